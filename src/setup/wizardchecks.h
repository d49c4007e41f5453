#pragma once
// What the setup wizard's pages check and store, without a window: a factor
// (page 2), a response variable (page 4) and the last touches of the study
// (page 8). Each answers the message to show and the control that takes the
// focus, as the item editors' checks do.

#include "setup/factorcheck.h"
#include "setup/itemchecks.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vx {

class Problem;
class RandomGen;
class Study;

// Page 2: a factor's name, description and the texts of its eight level rows.
struct WizardFactorForm {
    QString name;
    QString desc;
    std::array<QString, MaxLevels> levels;
};

struct WizardFactorCheck : EditorCheck {
    // The level rows were read: `levels` holds what the grid shows from now
    // on, the kept texts packed upwards (rows beyond them empty).
    bool levelsRead = false;
    std::array<QString, MaxLevels> levels;
};

// Adds the factor of page 2 under `key` to the problem (an existing factor
// under that key is replaced and so moves to the end). The name must not be
// blank and no other factor may have it (exact comparison); it is stored as
// typed, as is the description. Each level row is trimmed and a number
// written as the text of its single-precision value; empty rows are skipped
// and the levels keep the order of the rows (no sorting). A level that is
// not a number makes the factor non-numeric. At least two levels, no two
// alike. Nothing is stored when a check fails.
WizardFactorCheck WizardAddFactor(Problem& problem, const QString& key,
                                  const WizardFactorForm& form);

// Page 4: a response variable as typed.
struct WizardRespVarForm {
    QString name;
    QString desc;
    QString units;
    QString target;
};

struct WizardRespVarCheck : EditorCheck {
    bool stored = false; // false for a blank page left once one exists
};

// Adds the response variable of page 4 under `key` (an existing one under
// that key is replaced and moves to the end). A blank name while the problem
// already has a response variable stores nothing and passes. Otherwise the
// name must not be blank and no other response variable may have it, and the
// target must be a number, MAX..., MIN... or empty.
WizardRespVarCheck WizardAddRespVar(Problem& problem, const QString& key,
                                    const WizardRespVarForm& form);

// Page 8: the response variables checked (keys in row order), the
// replications as typed and the randomise box.
struct WizardStudyForm {
    QStringList respVars;
    QString reps;
    bool randomised = true;
};

// The replications typed on page 8: the number the text begins with, rounded
// to a whole one (halves to even); 0 when it does not begin with a number.
int WizardRepsFromText(const QString& text);

// Page 8's Finish on the scratch study: at least one response variable and
// 1 to 30 replications; then the replications, the run order, one response
// variable per key, a fresh data array and, for a randomised study, a random
// order of every replication. The study is left alone when a check fails.
EditorCheck WizardFinishStudy(Study& study, const WizardStudyForm& form, RandomGen& gen);

} // namespace vx
