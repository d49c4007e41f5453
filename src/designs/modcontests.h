#pragma once
// Arithmetic on contrasts as vectors of their per-run coefficients: sum,
// run-by-run product, orthogonality, copy, negation, the alias test, and the
// position of a contrast letter.
//
// A contrast's length is half the length of its coefficient text, rounded
// half to even. None of these routines reports anything: a step that fails
// (a product the coefficient coding cannot hold) is skipped.

#include "model/contrast.h"

#include <QString>

namespace vx {

// The number of runs a contrast holds.
int ContrastLength(const Contrast& a);

// The sum of a's coefficients. Coefficients are whole thousandths, so the sum
// is formed exactly and a set such as (0.1, 0.2, -0.3) sums to exactly 0.
float ContrastSum(const Contrast& a);

// When the lengths agree, a := a times b run by run; otherwise nothing.
// A product the coefficient coding cannot hold exactly (beyond 99 in size,
// or not a whole number of thousandths) leaves that run's entry as it was;
// the result is false when that happened or the lengths differ.
bool ContrastMultiply(Contrast& a, const Contrast& b);

// True when the lengths agree and the dot product is exactly 0. Decided in
// whole thousandths with 64-bit sums, never rounded: (0.3, 0.3) is not
// orthogonal to itself, and no term is lost to overflow.
bool IsOrthogonal(const Contrast& a, const Contrast& b);

// b's coefficients := a copy of a's; b's other fields stay.
void ContrastCopy(const Contrast& a, Contrast& b);

// Every coefficient of a := minus itself.
void ContrastNegate(Contrast& a);

// +1 when b equals a run by run, -1 when b equals minus a, 0 otherwise and
// for different lengths. The first run decides which sign the rest must
// follow; comparisons are exact.
int AliasSign(const Contrast& a, const Contrast& b);

// The position (1..52) of s in the contrast letters A..Z a..z, case
// sensitive; 0 when it does not occur there. For a single letter this is the
// number of the study factor it names; an empty text gives 1.
int LetterIndex(const QString& s);

} // namespace vx
