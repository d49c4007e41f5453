#pragma once
// The multi-chart list of a study (Study.sMultiChart): entries "NN+option"
// joined by ",", each a MultiChartItem code in two digits and the option of
// its chart; and the rows the multi-chart dialog offers, computed from the
// study's ready analyses.

#include "analysis/analysisoptions.h"
#include "model/analysiscodes.h"

#include <QString>
#include <optional>
#include <vector>

namespace vx {

class Statistics;
class Study;

// "02+1WX": the code in two digits (the last two of code + 100), "+" and the
// option.
QString MultiChartEntry(MultiChartItem code, const QString& option);

struct MultiChartParts {
    int code = 0;
    QString option;
    bool operator==(const MultiChartParts&) const = default;
};
// The code (the number before the first "+") and the option (all after it);
// nothing for an entry without "+".
std::optional<MultiChartParts> ParseMultiChartEntry(const QString& entry);

// The most charts a page shows.
inline constexpr int MultiChartMaxItems = 6;

struct MultiChartRow {
    QString entry; // as the list stores it
    QString text;  // what the user reads
    bool checked = false;
};

// Every chart the study's analyses can give now, in the dialog's order, each
// checked when the study's list holds its entry. stats
// holds the study's statistics; the regression's free factors are recorded
// in the study as the readiness test finds them.
std::vector<MultiChartRow> MultiChartRows(Study& study, const Statistics& stats);

// A choice of `count` rows: none or more than six is "MCerr1".
OptionCheck CheckMultiChartChoice(int count);

} // namespace vx
