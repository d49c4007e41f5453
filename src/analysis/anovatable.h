#pragma once
// The analysis-of-variance table of a study, computed into a plain table that
// the main window copies into its grid, with every number also kept as a
// value (AnovaLine) for the print log's neighbours and for tests.
//
// The table analyses one measure per run of the study's ANOVA response
// column (the transformed values for a key ending in "*"): the run averages,
// the run standard deviations or the mean-square deviation from the
// response's target. It has up to three sections: the one-way analysis of
// the runs (replicated averages), the contrast analysis (one row per
// contrast, a curvature row with centre points) and the factor analysis
// (contrasts gathered by factor, for full factorials with a factor of more
// than two levels). A blocked design gets the additive analysis of its run
// averages instead (BlockStats).
//
// The error term: the pooled within-run variance with replications; with one
// replication the contrasts marked pooled, or else the variance of the centre
// points. Pooling applies only to an unreplicated, unblocked design: marks
// left from such a state do not touch a replicated table.

#include "stats/gridtable.h"
#include "platform/specialvalues.h"

#include <QString>
#include <vector>

namespace vx {

class Contrast;
class Statistics;
class Study;

// The measures a table can analyse (Study::ANOVA_iVariable).
enum AnovaMeasure : int { MeasureAverages = 0, MeasureStdDevs = 1, MeasureMSD = 2 };

// The value a contrast sees in one run, and the run's weight: for averages
// the run's number of good observations, else 1. MissingValue when the run
// has nothing to give; such a run adds nothing to any contrast. Kept in
// double precision: a single holds a run average near 5,000,000 only to
// the nearest 0.5.
struct RunValue {
    double y = MissingValue;
    float n = 1;
};

// The response's target for the mean-square deviation, on the scale of the
// column the key names: a numeric target of a transformed column is
// transformed like the observations. A target to minimise, or none, gives no
// MSD: VxError with MsdTargetText().
float MsdTarget(const Study& study, const QString& rvKey);
QString MsdTargetText();

// The measure of every run of the column last computed into stats
// (Statistics::ComputeRV of the study's configured column). target is the
// response's target on the column's own scale (needed for the MSD only).
// Raises VxError for an observation of 0 under the MSD of a target to
// maximise.
std::vector<RunValue> MeasureRunValues(const Study& study, const Statistics& stats, int measure,
                                       float target);

// One contrast over the runs' values: chat = sum of c*y, csum = sum of c^2/n
// and sumAbs = sum of |c| over the runs with a value (c the contrast's entry
// in the run).
//
// The sum of squares is that of the contrast centred on the runs with a
// value, d = c - mean(c) over those runs: (sum of d*y)^2 / (sum of d^2/n).
// With every run present a contrast's entries sum to 0 and this is
// chat^2/csum; with runs left out the entries left need not, and chat^2/csum
// would then count part of the runs' common level as the contrast's. A
// contrast that takes one value over the runs left has a sum of squares of
// 0 and nothing to estimate.
//
// The effect is the |c|-weighted average of y over the runs with c > 0 less
// that over the runs with c < 0: for a +-1 contrast the difference between
// the averages at its two levels. When every run has a value it is
// 2*chat/sumAbs (the two sides of a contrast weigh the same); when runs are
// left out the sides no longer balance, and 2*chat/sumAbs would mix the
// difference with the average of the side left heavier.
//
// A contrast that no run with a value reaches (csum 0) does not reach the
// data: its sum of squares is 0 and its effect MissingValue. One that takes
// a single value over the runs left (dsum 0) is not estimable either; when
// those runs stand on one side of it, it has no effect (MissingValue).
//
// Kept in double precision, as the run values are.
struct SummedContrast {
    double chat = 0, csum = 0, sumAbs = 0;
    double dsum = 0; // sum of d^2/n, d the contrast centred on the runs left
    double ss = 0;
    double effect = MissingValue;
    bool reaches() const { return csum > 0; }
    bool estimable() const { return dsum > 0; }
    bool hasEffect() const { return effect != MissingValue; }
};
SummedContrast SumContrast(const Contrast& contrast, const std::vector<RunValue>& values);
// The runs without a value, which every contrast leaves out.
int RunsLeftOut(const std::vector<RunValue>& values);

// Whether the study's contrast marks pool them into the error term: one
// replication and a design that is not blocked.
bool PoolingApplies(const Study& study);

// One numeric row of the table.
struct AnovaLine {
    enum class Section { OneWay, Contrasts, Factors, Blocked };
    enum class Kind { Between, Within, Contrast, Curvature, Error, Total, Term };
    Section section = Section::Contrasts;
    Kind kind = Kind::Contrast;
    int row = 0;     // its row in the table
    QString word;    // the contrast word of a contrast row
    QString source;  // column 1
    float ss = MissingValue, df = MissingValue, ms = MissingValue;
    float f = MissingValue, p = MissingValue; // MissingValue: no test
    float effect = MissingValue, percent = MissingValue;
    bool significant = false;
};

struct AnovaTable {
    GridTable grid;
    std::vector<AnovaLine> lines;
    // The error term the table used (both 0 without one) and whether it is
    // the pooled contrasts.
    float mse = 0, errDF = 0;
    bool pooled = false;
    // The runs without a value of the measure, left out of every contrast
    // (the table says so under its last row).
    int leftOut = 0;
    // What the error box says afterwards; empty when all went well. A failure
    // leaves the rows written before it.
    QString error;
};

// The table of the study's ANOVA settings. Configures the study's response
// column, leaves stats holding that column only (ComputeRV) and overwrites
// the working values fChat, fCSum and fCSS of the pooled contrasts; the
// caller has checked IsAnalysisReady(2).
AnovaTable ComputeANOVA(Study& study, Statistics& stats);

} // namespace vx
