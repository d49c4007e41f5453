#pragma once
// The parameters of a response transformation, y' = log10(y + a) or
// ((y + a)^b - 1) / b: their text in the dialog and the values proposed from
// the data.

#include <QString>
#include <optional>

namespace vx {

// a brings the smallest observation (already rounded to a whole number) up
// to 1 when it lies below: 1 - m for m up to 1, else 0.
float ProposedShift(float obsMin);
// b: 1 for a study without replications, else 0 (the logarithm).
float ProposedExponent(int reps);

// A parameter as typed: empty reads as 0, a number ("." as the decimal
// point, blanks around it allowed) as its single-precision value; anything
// else is empty.
std::optional<float> ParamFromText(const QString& text);
// The text of a stored parameter.
QString ParamText(float x);

} // namespace vx
