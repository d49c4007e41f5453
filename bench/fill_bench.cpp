// Flood fills on the printer: a landscape A4 page at 1,200 dpi (about
// 14,000 x 9,900 dots) of six contour-like charts, each a frame holding 49
// closed traced curves, filled band by band (50 fills a chart, 300 in all)
// as the contour plot fills its bands. Only the fills are timed; the lines
// and the PDF around them are not.

#include "charts/printcanvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

namespace {

constexpr int Rings = 49;
constexpr int Segments = 180;
constexpr vx::CanvasColour Border = 0x000000;

struct Plot {
    int32_t left, top, right, bottom;
    double cx() const { return (left + right) / 2.0; }
    double cy() const { return (top + bottom) / 2.0; }
    double radius(int ring) const {
        return (ring + 1) * (std::min(right - left, bottom - top) / 2.0 - 20) / Rings;
    }
};

// The charts' plots on a page of width x height dots, two rows of three.
std::vector<Plot> plots(int32_t width, int32_t height) {
    std::vector<Plot> out;
    const int32_t w = width / 3, h = height / 2;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 2; ++row)
            out.push_back(
                {col * w + w / 8, row * h + h / 6, col * w + w * 15 / 16, row * h + h * 9 / 10});
    return out;
}

void drawLines(vx::Canvas& c, const Plot& p) {
    c.setPen(vx::PenStyle::Solid, 1, Border);
    c.setBrush(vx::BrushStyle::Solid, 0xFFFFFF);
    c.rectangle(p.left, p.top, p.right, p.bottom);
    for (int ring = 0; ring < Rings; ++ring) {
        const double r = p.radius(ring);
        for (int i = 0; i <= Segments; ++i) {
            // Wavy rings, so that the bands' edges are slanted everywhere.
            const double a = 2 * std::numbers::pi * i / Segments;
            const double rr = r * (1 + 0.04 * std::sin(5 * a));
            const auto x = static_cast<int32_t>(std::lround(p.cx() + rr * std::cos(a)));
            const auto y = static_cast<int32_t>(std::lround(p.cy() + rr * std::sin(a)));
            if (i == 0)
                c.moveTo(x, y);
            else
                c.lineTo(x, y);
        }
    }
}

void fillBands(vx::Canvas& c, const Plot& p) {
    for (int band = 0; band <= Rings; ++band) {
        c.setBrush(vx::BrushStyle::Solid, 0x0000FF + band * 0x050300);
        if (band == 0) {
            c.floodFill(static_cast<int32_t>(p.cx()), static_cast<int32_t>(p.cy()), Border);
        } else if (band == Rings) {
            c.floodFill(p.left + 5, p.top + 5, Border);
        } else {
            const double r = (p.radius(band - 1) + p.radius(band)) / 2;
            c.floodFill(static_cast<int32_t>(std::lround(p.cx() + r)),
                        static_cast<int32_t>(std::lround(p.cy())), Border);
        }
    }
}

} // namespace

static void BM_PrintedContourPageOf300Fills(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {}));
        QPainter painter(&writer);
        const int32_t width = writer.width(), height = writer.height();
        {
            vx::PrintCanvas canvas(painter, width, height);
            const std::vector<Plot> charts = plots(width, height);
            for (const Plot& p : charts)
                drawLines(canvas, p);
            state.ResumeTiming();
            for (const Plot& p : charts)
                fillBands(canvas, p);
            state.PauseTiming();
        }
        painter.end();
        state.counters["dots"] = double(width) * height;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrintedContourPageOf300Fills)->Unit(benchmark::kMillisecond)->Iterations(2);
