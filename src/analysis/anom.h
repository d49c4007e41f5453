#pragma once
// The analysis of means (ANOM) of a study's response variable: one
// decision-limit chart per item of a chart list.
//   "1WX"  the run averages around the grand average, with the decision
//          limits X̿ ± H·R̄ / (d2·√n);
//   "1WR"  the run ranges with the range-chart limits D3·R̄ and D4·R̄;
//   a factor key: the average at each level of that factor around the
//          grand average, each level's limits from its own count.
// The divisor d2, the degrees of freedom v and the critical value H come
// from the statistical tables. A value the tables do not give is never
// replaced by 0: its limits are left off and the chart says so.

#include <QString>

namespace vx {

class ChartPage;
class Statistics;
class Study;

// Adds the charts of the comma list `charts` to the page, in list order,
// for the study's ANOM settings (response, alpha, subgrouping, flags).
// stats is recomputed for the chosen response. An error ends the call with
// the error box (tag "SetupANOM"); the charts added so far stay.
void SetupANOM(ChartPage& page, Study& study, Statistics& stats, QString charts);

// The same for CurStudy and TheStats on the main window's page.
void SetupANOM(const QString& charts);

} // namespace vx
