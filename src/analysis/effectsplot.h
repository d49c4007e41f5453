#pragma once
// The effects plot of a study's response (FXPLOT settings): one chart per
// data filter of a comma list ("factor;level", "0;0" all runs), of the
// averages at the levels of the first factor (kind 4), or, with a second
// factor, one series of cell averages per level of the second (kind 5).
//
// The one-factor chart averages the run averages of the runs at a level
// (each run once) and shows every run's average beside them; the
// two-factor chart averages the good observations of all runs in a cell.
// A level or cell without data has no point; the line of its series is
// drawn on to the next point. An error ends the call with the error box
// under the tag "SetupFXPlot"; the charts added so far stay.

#include <QString>

namespace vx {

class ChartPage;
class Statistics;
class Study;

void SetupFXPlot(ChartPage& page, Study& study, Statistics& stats, QString filters);
// The same for CurStudy and TheStats on the main window's page.
void SetupFXPlot(const QString& filters);

} // namespace vx
