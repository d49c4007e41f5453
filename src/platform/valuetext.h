#pragma once
// Values and their texts: typed values and targets, and the number formats
// of tables and charts. These are the user's side (platform/numtext.h):
// typed text reads the user's decimal separator and "."; shown text has the
// user's separator. The ...Stored forms write "." for what is stored or
// parsed again.

#include <QString>
#include <span>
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
// The text shown for a stored value: "MAXimize", "MINimize", "" (missing),
// "!" (invalid), else the general decimal text of the single. A value that
// is not 0 keeps its figures however small ("4E-06"): a stored value is
// never shown as 0 by rounding.
QString ValueToText(float x);
QString ValueToStoredText(float x);
// A stored value shown as itself (a measurement in the data grid, in print,
// in the statistics report): the special values as ValueToText, any other
// whole, in the shortest text that reads back as the same single (up to nine
// figures: "5000006.5", "4E-06"), so a value that is not 0 never reads "0"
// and two stored values never read alike.
QString WholeValueText(float x);
// The value when the text is a number, else 0.
float TextToSingle(const QString& text);

// The number formats of results. Each takes the value in double precision,
// as it was computed; a single passed in is shown as the value it holds.
// Every one shows a value that is not 0 with its significant figures, in
// exponent form where the fixed form would show none ("4.123E-06"), and
// reads "0" only for 0. MissingValue gives "".

// A computed single (a fitted coefficient, a value of a fitted equation) in
// the six significant figures a single carries: its seventh is the noise of
// the arithmetic (0.04049998 for 0.0405).
QString FormatCarried(double x);
inline constexpr int CarriedFigures = 6;

// n decimals; a value that is not 0 but would show none of its figures in
// them ("0.00" for 0.004) shows in n significant figures instead ("0.004",
// "4.2E-06").
QString FormatFixed(int n, double x);
QString FormatPValue(int n, double p);
// n significant figures, and never fewer than the digits before the point
// (5000006 to three figures reads "5000006"); FormatSF (frame/helpers.h)
// takes n from the NumSF setting. Beyond seven figures a value that a single
// holds exactly shows as the shortest text, of at most n figures, that
// reads back as that single.
QString FormatSFn(int n, double x);
QString FormatSFnStored(int n, double x);
// x in n significant figures, or in as many more (up to nine) as it takes to
// tell it apart from each value of `among` that differs from it, and never
// fewer than the digits before its point: a read-out or label that stands
// beside its neighbours. Neighbours nearer to x than a hundred-thousandth of
// the spread of all of them (the rounding left by a computation) count as x
// itself. Missing values among the neighbours are passed over.
QString FormatSFDistinct(int n, double x, std::span<const double> among);
QString FormatSFDistinct(int n, double x, std::span<const float> among);
QString FormatSFDistinctStored(int n, double x, std::span<const double> among);
QString FormatSFDistinctStored(int n, double x, std::span<const float> among);
// Values shown side by side (a read-out's limits, the cells of a plot), each
// in one figure count: n or more, as many as tell every two of them apart
// (by the same rule of sameness as FormatSFDistinct), and never fewer than
// the digits before the point of the largest, so that no figure shown is a
// zero standing in for another. "" for a missing value.
std::vector<QString> FormatSFTogether(int n, std::span<const double> values);
std::vector<QString> FormatSFTogether(int n, std::span<const float> values);
std::vector<QString> FormatSFTogetherStored(int n, std::span<const double> values);
std::vector<QString> FormatSFTogetherStored(int n, std::span<const float> values);

// The most significant figures FormatSFn takes: nine tell any two singles apart.
inline constexpr int MaxShownFigures = 9;
// The fewest significant figures, n or more, at which FormatSFn gives each
// distinct value of `values` a text of its own: neighbouring contour levels,
// an axis's ticks, the values a read-out must part. MissingValue and
// values that are not finite take no part.
int FiguresToTellApart(int n, std::span<const double> values);
int FiguresToTellApart(int n, std::span<const float> values);

template <class T> T MinOf(const T& a, const T& b) { return a < b ? a : b; }
template <class T> T MaxOf(const T& a, const T& b) { return a > b ? a : b; }

} // namespace vx
