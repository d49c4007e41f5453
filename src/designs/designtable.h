#pragma once
// The design selection table without its window: the classification of a
// study's factors and the rows of every design that suits them, in the order
// the table shows them.

#include "designs/design.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vx {

class Problem;
class Study;

// A full factorial is offered, and built, only up to this many runs. Its
// contrasts hold one coefficient per run for each of its runs - 1 degrees of
// freedom, so the table grows with the square of the runs; at this size it
// is about a million coefficients, which builds, shows and saves at once.
// (Twice the runs would be four times the work, and from 16384 runs on a
// contrast no longer fits into the document file at all.)
inline constexpr int32_t MaxFullFactorialRuns = 1024;

// What the table knows of the study's factors.
struct FactorClassification {
    int16_t iNumFactors = 0;
    int16_t iNum2 = 0; // factors with exactly 2, 3 and 4 levels
    int16_t iNum3 = 0;
    int16_t iNum4 = 0;
    int16_t iNumOver4 = 0; // every other level count
    int32_t lFullRuns = 1; // runs of the full factorial, capped at 1,000,000
    bool bAllNumeric = true;
    int16_t iTwoLevelNumeric = 0; // DesTwoLevel when every factor is numeric with 2 levels
    // Tested against a database situation's Flags: 3 for numeric three-level
    // factors whose middle levels are centred, 5 for numeric two-level factors.
    int16_t situationMask = 0;

    bool everyFactorTwoLevel() const { return iNum3 + iNum4 + iNumOver4 == 0; }
};

// Classifies the study's factors by their level counts and flags (its locked
// copies when it is locked). The centring test of three-level factors reads
// the problem's factors. Raises when a factor key names no factor.
FactorClassification ClassifyFactors(const Study& study, const Problem& problem);

struct DesignTable {
    FactorClassification cls;
    std::vector<Design> Designs; // the rows in table order
    bool bNoiseOffered = false;  // a randomized-block row is offered
    bool bLatinOffered = false;  // a Latin-square row is offered
};

// Lists the designs for the study (DesSelLoad). designsPath names the designs
// database, empty for the one beside the program; it is opened only for a
// study of more than one factor. When the database cannot be opened, or any
// other step fails, the cause is reported and no row is listed.
DesignTable ListDesigns(const Study& study, const Problem& problem,
                        const QString& designsPath = {});

// Adds a Latin-square row for each pair of the problem's noise factors with n
// levels (each pair once, the smaller key first), leaving out the study's own
// factor. Errors are reported under CheckForLatinSquares and end the step.
void CheckForLatinSquares(DesignTable& table, const Problem& problem, int n,
                          const QString& studyFactorKey);

} // namespace vx
