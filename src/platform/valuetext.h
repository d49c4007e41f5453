#pragma once
// Values and their texts: typed values and targets, and the number formats
// of tables and charts. These are the user's side (platform/numtext.h):
// typed text reads the user's decimal separator and "."; shown text has the
// user's separator. The ...Stored forms write "." for what is stored or
// parsed again.

#include <QString>
#include <vector>

namespace vx {

// The value of a typed number or target. Trims the caller's text in place.
// "MAX..." gives TargetMax, "MIN..." TargetMin, empty MissingValue, a
// number its value, anything else InvalidValue.
float TextToValue(QString& text);
inline float TextToValue(const QString& text) {
    QString t = text;
    return TextToValue(t);
}
// The text shown for a value: "MAXimize", "MINimize", "" (missing), "!"
// (invalid), "0" below 1e-5 in size, else the general decimal text.
QString ValueToText(float x);
QString ValueToStoredText(float x);
// The value when the text is a number, else 0.
float TextToSingle(const QString& text);

QString FormatFixed(int n, float x);
QString FormatPValue(int n, float p);
// n significant figures; FormatSF (frame/helpers.h) takes n from the NumSF setting.
QString FormatSFn(int n, float x);
QString FormatSFnStored(int n, float x);
// x in n significant figures, or in as many more (up to nine) as it takes to
// tell it apart from each value of `among` that differs from it: a read-out
// or label that stands beside its neighbours. Small values keep their
// figures; only one below a millionth of the largest size among x and its
// neighbours (the rounding left by a computation) reads "0", and neighbours
// nearer to x than a hundred-thousandth of the spread of all of them count
// as x itself. Missing values among the neighbours are passed over.
QString FormatSFDistinct(int n, float x, const std::vector<float>& among);
QString FormatSFDistinctStored(int n, float x, const std::vector<float>& among);

template <class T> T MinOf(const T& a, const T& b) { return a < b ? a : b; }
template <class T> T MaxOf(const T& a, const T& b) { return a > b ? a : b; }

} // namespace vx
