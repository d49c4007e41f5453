#pragma once
// What the sections of the ANOVA table share while they write: the growing
// table (the shared table writer), its highlight colour and the significance
// test of a row.
// Internal to the ANOVA table's sources.

#include "analysis/anovatable.h"
#include "stats/gridtable.h"

#include <QColor>

namespace vx::anova {

class Writer : public TableWriter {
public:
    Writer(AnovaTable& out, int cols);

    AnovaTable& out;
    QColor highlights;

    // A section's title row and its repeated captions (columns 1 to 9).
    void sectionHeading(const QString& title);
    // A remark under the table: one text across a merged row, without the
    // title colour.
    void noteRow(int row, const QString& note);
    // "*" in column starCol and the highlight of column fCol when F passes
    // fcrit strictly; the p-value in column pCol. Fills the line's test.
    void test(AnovaLine& line, float f, float df1, float errDF, float fcrit, int fCol, int starCol,
              int pCol);
};

// The table of a blocked design (anovablocked.cpp).
inline constexpr int BlockedColumns = 9;
void writeBlockedTable(Study& study, Statistics& stats, Writer& w, const QString& rvName);

// Degrees of freedom as plain text.
QString dfText(float df);
// The upper alpha point of F; a failure raises.
float upperPoint(float alpha, float df1, float df2);

} // namespace vx::anova
