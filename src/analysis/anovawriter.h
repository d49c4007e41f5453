#pragma once
// What the sections of the ANOVA table share while they write: the growing
// table, its colours, the current row and the significance test of a row.
// Internal to the ANOVA table's sources.

#include "analysis/anovatable.h"

#include <QColor>
#include <QStringList>

namespace vx::anova {

class Writer {
public:
    Writer(AnovaTable& out, int cols);

    AnovaTable& out;
    int cols;
    int cur = 0; // the current row
    QColor titles, highlights;

    void text(int row, int col, const QString& t);
    QString text(int row, int col) const;
    void back(int row, int col1, int col2, const QColor& c);
    void bold(int row, int col1, int col2);
    // One text across columns 0 .. cols-1 of a merged row, on the title colour.
    void titleRow(int row, const QString& t);
    // The heading row from "|"-separated captions, column 0 first.
    void captions(const QString& captions);
    // A section's title row and its repeated captions (columns 1 to 9).
    void sectionHeading(const QString& title);
    // "*" in column starCol and the highlight of column fCol when F passes
    // fcrit strictly; the p-value in column pCol. Fills the line's test.
    void test(AnovaLine& line, float f, float df1, float errDF, float fcrit, int fCol, int starCol,
              int pCol);
    // The end of the table: two empty rows below the current one; every
    // cell left-aligned, column 0 centred (a title row reads from the left).
    void finish();

private:
    void ensure(int row);
};

// The table of a blocked design (anovablocked.cpp).
inline constexpr int BlockedColumns = 9;
void writeBlockedTable(Study& study, Statistics& stats, Writer& w, const QString& rvName);

// Degrees of freedom as plain text.
QString dfText(float df);
// The upper alpha point of F; a failure raises.
float upperPoint(float alpha, float df1, float df2);

} // namespace vx::anova
