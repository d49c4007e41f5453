#pragma once
// The response plot of a study's response (RESPONSE settings): one measure
// for every combination of the levels of two factors (a grid, kind 10) or
// three (the grid in depth, kind 11), written at its node. The measures:
// 0 the average of all the cell's observations, 1 the average of its runs'
// standard deviations, 2 the average of its runs' mean-square deviations
// from the response's target, as the ANOVA and the screening charts take
// them: a run without an MSD (fewer than two observations under a numeric
// target, none under a target to maximise) is left out. A target to
// minimise, or none, gives no MSD at all, nor does a numeric target in a
// study of one replication: the plot is refused with its reason.
//
// An error ends the call with the error box under the tag
// "SetupResponsePlot"; the chart stays with the points added so far.

namespace vx {

class ChartPage;
class Statistics;
class Study;

void SetupResponsePlot(ChartPage& page, Study& study, Statistics& stats);
// The same for CurStudy and TheStats on the main window's page.
void SetupResponsePlot();

} // namespace vx
