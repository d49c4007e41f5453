#pragma once
// The runs of a study ranked by one response, largest first, with each run's
// factor settings and where each setting lies in its factor's range (0 to
// 100, the colour scale of the rank-order window).
//
// A factor is measured by value (the number its setting text reads as) in a
// study with centre points or axial points, a central composite or a
// free-form study, and otherwise by level code on the scale 1 to its number
// of levels.

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class Statistics;
class Study;

struct RankScale {
    bool byValue = false;
    std::vector<float> lo, hi; // element f - 1 for study factor f
};

// The ends of every factor's scale. Raises a type-mismatch error when a
// factor measured by value has a setting that is not a number.
RankScale RankScaleOf(const Study& study);

// Where x lies between lo and hi, in percent rounded half to even; 50 for
// a factor that has one setting only.
int RankPercent(float x, float lo, float hi);

struct RankRow {
    int run = 0;
    int rep = 0;         // 1 with run averages
    QString label;       // "3", or "3b" for the second replication of run 3
    float value = 0;     // MissingValue for a run without data
    QStringList settings; // the factors' setting texts
    std::vector<int> percent;
};

// Every run (averages) or every observation, ranked by the response column
// of `key` ("*" for the transformed values), largest first; among equal
// values the later run, then the later replication, comes first, and runs
// without data come last. Recomputes stats for that column
// (Statistics::ComputeRV) and configures the study for it. The study's data
// and flags are not touched.
std::vector<RankRow> RankRuns(Study& study, Statistics& stats, const QString& key, bool averages);

} // namespace vx
