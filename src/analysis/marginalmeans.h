#pragma once
// The marginal means plot of a study's response (MMP settings): for every
// level of every study factor (main effects) or every value of every
// contrast column (contrasts only), the plain average over the runs there
// of the run averages ("X") or of the run standard deviations ("S"); each
// run counts once, however many observations it has. One chart per token
// of a comma list, in list order; other tokens add nothing.
//
// A level or contrast value that no run with a value reaches keeps its
// place on the axis, with its tick label and no value: the line of its
// group goes on from the last value drawn. An error ends the call with the
// error box under the tag "SetupMMP"; the charts added so far stay.

#include <QString>

namespace vx {

class ChartPage;
class Statistics;
class Study;

void SetupMMP(ChartPage& page, Study& study, Statistics& stats, QString charts);
// The same for CurStudy and TheStats on the main window's page.
void SetupMMP(const QString& charts);

} // namespace vx
