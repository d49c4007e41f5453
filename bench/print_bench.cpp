// Composing a printed document: the data grid of a free-form study (500 rows
// of 12 columns) laid out as a table, in the worst case of three
// compositions (portrait, landscape, portrait again), as Print does it.

#include "platform/printdoc.h"

#include <benchmark/benchmark.h>

namespace {

vx::PrintTable grid(int rows, int cols) {
    vx::PrintTable t;
    t.resize(rows, cols);
    t.fixedRows = 1;
    t.fixedCols = 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            t.cell(r, c).text = r == 0 ? QStringLiteral("Column %1").arg(c)
                                       : QString::number(r * 0.125 + c, 'g', 6);
    return t;
}

} // namespace

static void BM_ComposeDataGridThreeTimes(benchmark::State& state) {
    const vx::PrintTable table = grid(501, 12);
    int pages = 0;
    for (auto _ : state) {
        vx::PrintDoc d;
        d.FontName = QStringLiteral("DejaVu Sans");
        d.Header = QStringLiteral("Acme| |Date: 1/1/2025");
        for (auto o : {vx::PrintOrientation::Portrait, vx::PrintOrientation::Landscape,
                       vx::PrintOrientation::Portrait}) {
            d.Orientation = o;
            d.StartDoc();
            d.Paragraph(QStringLiteral("Problem: Moulding trial"));
            d.Table(table);
            d.EndDoc();
        }
        pages = d.PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ComposeDataGridThreeTimes)->Unit(benchmark::kMillisecond);
