#pragma once
// The screening charts of a study's contrasts, for the response and the
// measure of its ANOVA settings. Each token of a comma list adds one chart:
//   "0" the scree plot of the contrast sums of squares, largest first;
//   "1" the normal probability plot of the contrast effects;
//   "2" the Pareto chart of the half effects, largest first.
// A token is read by its leading number (an empty or non-numeric token is
// 0); any other value adds nothing. The scree and Pareto charts show the
// `cutoff` largest contrasts one by one and lump the rest into one bar.
//
// Each contrast is estimated as the ANOVA's contrast section estimates it,
// over the runs that have a measure: its sum of squares with each run
// weighted by its good observations when the measure is the run average,
// its effect the difference between the averages of the measure on its two
// sides. A contrast that no run with a measure reaches has no estimate, and
// one left with runs on one side only has no effect for the effect charts;
// either ends the call like any other error: the error box under the tag
// "SetupScreePlot", the charts added so far kept.

#include <QString>

namespace vx {

class ChartPage;
class Statistics;
class Study;

void SetupScreePlot(ChartPage& page, Study& study, Statistics& stats, QString charts, int cutoff);
// The same for CurStudy and TheStats on the main window's page, with the
// ParetoCutoff setting.
void SetupScreePlot(const QString& charts);

} // namespace vx
