#pragma once
// The design builders. Each builds the design of one kind of table row into
// the study of its build context: the runs (Treatments, iNumRuns) and the
// contrasts. None names the design or sets its bits; the choice does that
// (designchoice.h). Each reports its own errors under its name and returns
// false when nothing usable was built; what it added by then stays in the
// study it was given, which is why the choice builds into a copy.

#include "designs/design.h"
#include "designs/designtable.h"

#include <QString>
#include <functional>

namespace vx {

class Problem;
class RandomGen;
class Study;

struct BuildContext {
    Study& study;                     // the study built into
    Design& row;                      // the chosen row; the recipe builder rewrites iFlag
    const FactorClassification& cls;  // of the study's factors
    const Problem& problem;           // the open document: noise factors
    QString designsPath;              // the designs database; empty: beside the program
    RandomGen& random;                // draws of the shuffled Latin square
    bool standardLatinSquare = false; // keep the Latin square unshuffled
};

// 2^(k-p) fraction from the generator words of the database ("2KP").
bool Get2kpDesign(BuildContext& ctx);
// Every combination of the factors' levels, with one contrast per degree of
// freedom ("FULLYX"; also the start of the edited fraction and of a
// user-defined design). Refused beyond MaxFullFactorialRuns.
bool GetFullyCrossed(BuildContext& ctx);
// One factor at all its levels ("SINGLE").
bool GetSingleFactorDesign(BuildContext& ctx);
// The single factor crossed with a noise factor as blocks ("BLOCK1").
bool GetBlocked1(BuildContext& ctx);
// The single factor in a Latin square over two noise factors ("BLOCK2").
bool GetLatinSquare(BuildContext& ctx);
// Free-form runs, entered later with the data ("UNSTRUCTURED").
bool GetUnstructuredDesign(BuildContext& ctx);
// A recipe of the designs database (any other kind).
bool GetDatabaseDesign(BuildContext& ctx);

// The builders that need a dialog of their own ("USER", "2FRACT"), supplied
// by the windows that hold those dialogs.
struct DialogBuilders {
    std::function<bool(BuildContext&)> userDesign;
    std::function<bool(BuildContext&)> fractionalDesign;
};

// Whether a builder exists for the row's kind; the dialog kinds need theirs.
bool CanBuild(const Design& row, const DialogBuilders& dialogs);

// Runs the builder of the row's kind (compared exactly, with case).
bool BuildDesign(BuildContext& ctx, const DialogBuilders& dialogs);

} // namespace vx
