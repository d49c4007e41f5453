#pragma once
// The checks behind the OK buttons of a user-defined design: enough chosen
// treatments, levels no treatment uses, and the user's contrast columns
// (numbers a contrast can hold, not all zero, summing to zero, orthogonal to
// every column before them).

#include "model/contrast.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vx {

class Study;

// A message of the catalogue with the texts that replace its "%s" in order.
struct CheckMessage {
    QString key;
    QStringList args;
    // The text in the catalogue's words.
    QString text() const;
};

// At least 4 treatments, and at least one per study factor.
std::optional<CheckMessage> CheckTreatmentCount(int treatments, int factors);

// True when a level 1..n of some study factor is used by none of the
// study's treatments.
bool HasUnusedLevel(const Study& study);

// One contrast column as typed: its letter and the text of each run's cell.
struct UserColumn {
    QString name;
    QStringList cells;
};

struct ContrastCheck {
    // The columns accepted, in order, up to the first refused one.
    std::vector<Contrast> accepted;
    std::optional<CheckMessage> message;
};

// Checks the columns from left to right over `runs` runs; columns whose cells
// are all empty are skipped. A column is refused for, in this order: a cell
// that is empty or not a number, the first such cell from the top
// ("UD3err1"); an entry above 99 in size ("UD3err2"); an entry a contrast
// cannot hold, a decimal below 0.1 or above 8.191 in size ("UD3err6"); every
// entry zero ("UD3err3"); a sum other than zero ("UD3err4"); an accepted
// column it is not orthogonal to ("UD3err5"). The first refusal ends the
// check. Numbers are read with "." as the decimal point.
ContrastCheck CheckUserContrasts(const std::vector<UserColumn>& columns, int runs);

} // namespace vx
