#pragma once
// The run chart: run by run, the averages of each response variable of a
// study (the first eight, one series each) and, on request, their ranges, in
// actual values, coded to -1 .. +1, or in standard deviations from the grand
// average (RUN_iScaling, RUN_flags).

namespace vx {

class ChartPage;
class Statistics;
class Study;

// RUN_flags bits.
enum RunChartFlag : int {
    RunLabelEveryFifth = 2,
    RunShowRange = 4,
};

// The response variables a run chart shows.
inline constexpr int RunChartMaxSeries = 8;

// Adds the averages chart and, when asked for and some run has a range, the
// range chart to the page; stats is recomputed. A scaling that would divide
// by zero (a series whose run averages are all equal, coded; a standard
// deviation of 0, in sigma units) ends the call with the error box (tag
// "SetupRunChart"); what was added before stays.
void SetupRunChart(ChartPage& page, const Study& study, Statistics& stats);
// The same for CurStudy and TheStats on the main window's page.
void SetupRunChart();

// Whether some plotted response has equal smallest and largest run averages,
// so that coded scaling cannot be used (stats computed for the study).
bool RunChartHasFlatResponse(const Study& study, const Statistics& stats);

} // namespace vx
