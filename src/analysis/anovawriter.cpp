/*
 * Fills the ANOVA grid from the top down: a section heading moves the shared row cursor past
 * itself, while tests and remarks write into rows the caller names and leave the cursor alone.
 */
#include "analysis/anovawriter.h"

#include "frame/appstate.h"
#include "platform/bgrcolor.h"
#include "platform/valuetext.h"
#include "stats/fdist.h"

#include <cmath>

namespace vx::anova {

Writer::Writer(AnovaTable& table, int columns)
    : TableWriter(table.grid, columns, colorFromBgr(settings().ANOVATitles)), out(table),
      highlights(colorFromBgr(settings().ANOVAHighlights)) {}

void Writer::sectionHeading(const QString& title) {
    titleRow(cur, title);
    ++cur;
    // The captions are copied from row 0, which must hold them before the first section starts; a
    // table of 9 columns ends at column 8.
    for (int col = 1; col <= 9 && col < cols; ++col)
        text(cur, col, text(0, col));
    back(cur, 0, cols - 1, titles);
    ++cur;
}

void Writer::noteRow(int row, const QString& note) {
    for (int col = 0; col < cols; ++col)
        text(row, col, note);
    grid.mergeRow[size_t(row)] = true;
}

void Writer::test(AnovaLine& line, float f, float df1, float errDF, float fcrit, int fCol,
                  int starCol, int pCol) {
    // The row number in line must be set beforehand; an F equal to fcrit gets no star.
    line.f = f;
    if (f > fcrit) {
        line.significant = true;
        text(line.row, starCol, QStringLiteral("*"));
        back(line.row, fCol, fCol, highlights);
    }
    // In double precision: 1 - FProb in single precision lost the small
    // probabilities and was off by up to about 0.01 on many degrees of
    // freedom.
    line.p = float(FUpperTail(f, df1, errDF));
    text(line.row, pCol, FormatPValue(3, line.p));
}

QString dfText(float df) {
    return QString::number(std::lround(df));
}

float upperPoint(float alpha, float df1, float df2) {
    return float(FUpperPoint(alpha, df1, df2));
}

} // namespace vx::anova
