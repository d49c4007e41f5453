#pragma once
// The checks of the designs database's base contrast tables: every contrast
// sums to zero, every alias word written beside a contrast equals it as the
// run-by-run product of its letters' contrasts (negated for a leading "-"),
// every two contrasts of a table are orthogonal, and every stored entry is a
// value a contrast can hold. The validator window shows the log lines.

#include "designs/designsdb.h"

#include <QString>
#include <functional>

namespace vx {

using LogLine = std::function<void(const QString&)>;

// Checks every table that Recipes names, once each in the order of first
// mention, writing "Table <name>", one line per finding and " - OK -" for a
// table without findings, then "Finished". A database that cannot be read
// ends the run: the error box shows the cause with the tag "StartValidate",
// no "Finished" line is written, and the result is false.
bool StartValidate(DesignsDb& db, const LogLine& addLogLine);

} // namespace vx
