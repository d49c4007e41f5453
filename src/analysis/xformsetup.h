#pragma once
// The parameters of a response transformation, y' = log10(y + a) or
// ((y + a)^b - 1) / b: their text in the dialog and the values proposed from
// the data.

#include <QString>
#include <optional>

namespace vx {

class Study;
class StudyRespVar;

// a: none (0) when every observation is positive already, as both
// transforms take them as they are; otherwise the shift that brings the
// smallest observation m, exactly as stored, up to 1: 1 - m, as near as a
// single holds it and never so low that m + a is not positive.
float ProposedShift(float smallest);
// b: 1 for a study without replications, else 0 (the logarithm).
float ProposedExponent(int reps);

// The observations of one response variable that a transform leaves out:
// those with y + a at or below 0, of all the study's good observations.
struct LeftOutCount {
    int leftOut = 0;
    int observations = 0;
};
LeftOutCount CountLeftOut(const Study& study, int position, const StudyRespVar& transform);

// A parameter as typed: empty reads as 0, a number ("." as the decimal
// point, blanks around it allowed) as its single-precision value; anything
// else is empty.
std::optional<float> ParamFromText(const QString& text);
// The text of a stored parameter.
QString ParamText(float x);

} // namespace vx
