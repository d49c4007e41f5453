#pragma once
// Pairwise comparison of a study's run averages: which averages do not
// differ at the study's alpha, by Fisher's least significant difference or
// by Duncan's multiple range test. One chart: the averages as dots on a value
// axis, stacked where they fall close together, and above the axis one line
// per group of averages that do not differ.
//
// The grouping works on the averages sorted ascending, at positions 1..N
// (element 0 of every vector below is unused). reach(i) is the position of
// the farthest average above i that does not differ from it; 0 when none.
// A difference equal to the critical value counts as no difference.

#include <vector>

namespace vx {

class ChartPage;
class Statistics;
class Study;

// Least significant difference: reach(i) is the last j, scanning upwards
// from i + 1, with mean(j) - mean(i) <= lsd.
std::vector<int> LsdReach(const std::vector<double>& means, double lsd);

// Duncan's test: span(p) is the least significant range of p averages (p =
// 2..N). Each average reaches the farthest one above it whose span passes.
std::vector<int> DuncanReach(const std::vector<double>& means, const std::vector<double>& span);

// One group line: from position `from` to position `to`, in row `row` (1 is
// nearest the axis).
struct GroupLine {
    int from = 0;
    int to = 0;
    int row = 0;
};

// Drops the groups that lie inside an earlier one and gives every remaining
// group the lowest row whose previous line ended before the group starts.
// There are as many rows as the groups need.
std::vector<GroupLine> PlaceGroupLines(std::vector<int> reach);

// Adds the chart of CurStudy's comparison settings (response, alpha,
// algorithm) to the page; stats is recomputed for the chosen response. An
// error ends the call with the error box (tag "Pairwise"); what was added to
// the chart before it stays.
void Pairwise(ChartPage& page, Study& study, Statistics& stats);
// The same for CurStudy and TheStats on the main window's page.
void Pairwise();

} // namespace vx
