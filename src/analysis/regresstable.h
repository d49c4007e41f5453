#pragma once
// The regression table of a study: its stored model refitted on its current
// data, laid out as the main window's grid shows it. A title; one row per
// term with its coefficient, standard error, t value and probability; the
// two R-squared values; then one row per observation (labelled "3a", "3b",
// ... with replications) or, in the run-SD model, one row per run, with the
// observed and predicted values, the residual and the studentised residual.
// The table grows with the model and the study: no row limit.

#include "stats/gridtable.h"
#include "stats/regress.h"

#include <QString>

namespace vx {

class Statistics;
class Study;

struct RegressTable {
    GridTable grid;
    // The fit. A refused fit leaves the title row alone: no statistic of a
    // model that was not fitted is shown.
    RegressResult fit;
    // What the error box says afterwards: the fit's reason when it was
    // refused, or a failure while writing (the rows written before it stay);
    // empty when all went well.
    QString error;
};

// Refits the study's stored model with FitStudyModel, which writes the
// coefficients to the study's terms, configures the model's response column
// and leaves stats holding that column only. The caller has checked
// IsAnalysisReady(7).
RegressTable ComputeRegressionTable(Study& study, Statistics& stats);

} // namespace vx
