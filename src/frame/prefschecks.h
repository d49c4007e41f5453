#pragma once
// The rules of the preferences dialog that need no window: how a number box
// is read and checked on OK, how a page-header line is split into its
// left, centre and right pieces and joined again, and how the report
// numbering follows the naming option.

#include <QString>
#include <array>
#include <cstdint>

namespace vx {

// A number box as OK reads it: the leading decimal number of the text
// (0 when it does not begin with one), rounded to the nearest integer, an
// exact half to the even one. Accepted when it lies from low to high;
// otherwise the error box shows `error` and the fallback is the result. A
// number too large for a setting is out of range like any other.
int16_t CheckedPrefNumber(const QString& text, int low, int high, const QString& error,
                          int16_t fallback);

// The three pieces of a page-header line, taken off in turn at the bars: a
// line without a bar is all left piece, text after a third bar is dropped.
std::array<QString, 3> SplitHeaderLine(const QString& line);
// left & "|" & centre & "|" & right: always two bars.
QString JoinHeaderLine(const QString& left, const QString& centre, const QString& right);

// ReportNumber after OK: -1 for the same name each time; numbering on keeps
// the number reached, or starts at 1 from -1.
int16_t ReportNumberAfterOK(bool numbered, int16_t reportNumber);
// The report number as the dialog shows it: "(007)", "(1234)".
QString ReportNumberText(int reportNumber);

} // namespace vx
