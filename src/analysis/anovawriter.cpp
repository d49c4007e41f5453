#include "analysis/anovawriter.h"

#include "frame/appstate.h"
#include "platform/bgrcolor.h"
#include "platform/valuetext.h"
#include "stats/fdist.h"

#include <cmath>

namespace vx::anova {

Writer::Writer(AnovaTable& table, int columns) : out(table), cols(columns) {
    const Settings& s = settings();
    titles = colorFromBgr(s.ANOVATitles);
    highlights = colorFromBgr(s.ANOVAHighlights);
    out.grid.clear();
    out.grid.layout(1, cols);
    out.grid.fixedRows = 1;
    out.grid.mergeCells = true;
}

void Writer::ensure(int row) {
    if (row >= out.grid.rows) out.grid.resizeRows(row + 1);
}

void Writer::text(int row, int col, const QString& t) {
    ensure(row);
    out.grid.cell(row, col).text = t;
}

QString Writer::text(int row, int col) const {
    return row < out.grid.rows ? out.grid.text(row, col) : QString();
}

void Writer::back(int row, int col1, int col2, const QColor& c) {
    ensure(row);
    for (int col = col1; col <= col2; ++col)
        out.grid.cell(row, col).back = c;
}

void Writer::bold(int row, int col1, int col2) {
    ensure(row);
    for (int col = col1; col <= col2; ++col)
        out.grid.cell(row, col).bold = true;
}

void Writer::titleRow(int row, const QString& t) {
    ensure(row);
    out.grid.mergeRow[size_t(row)] = true;
    for (int col = 0; col < cols; ++col)
        text(row, col, t);
    back(row, 0, cols - 1, titles);
}

void Writer::captions(const QString& captions) {
    const QStringList parts = captions.split(u'|');
    for (int col = 0; col < cols && col < parts.size(); ++col)
        text(0, col, parts[col]);
}

void Writer::sectionHeading(const QString& title) {
    titleRow(cur, title);
    ++cur;
    for (int col = 1; col <= 9 && col < cols; ++col)
        text(cur, col, text(0, col));
    back(cur, 0, cols - 1, titles);
    ++cur;
}

void Writer::test(AnovaLine& line, float f, float df1, float errDF, float fcrit, int fCol,
                  int starCol, int pCol) {
    line.f = f;
    if (f > fcrit) {
        line.significant = true;
        text(line.row, starCol, QStringLiteral("*"));
        back(line.row, fCol, fCol, highlights);
    }
    line.p = 1.0f - FProb(f, df1, errDF);
    text(line.row, pCol, FormatPValue(3, line.p));
}

void Writer::finish() {
    out.grid.resizeRows(cur + 3);
    for (int r = 0; r < out.grid.rows; ++r)
        for (int col = 0; col < cols; ++col)
            out.grid.cell(r, col).align =
                col == 0 && !out.grid.mergeRow[size_t(r)] ? Qt::AlignHCenter : Qt::AlignLeft;
}

QString dfText(float df) {
    return QString::number(std::lround(df));
}

float upperPoint(float alpha, float df1, float df2) {
    return FValue(1.0f - alpha, df1, df2);
}

} // namespace vx::anova
