#pragma once
// Numbers to and from text. Two sides, and nothing else in the program
// converts: stored text (document and settings files, level names, packed
// strings, the text export) is locale-free with "." as the decimal point;
// user text (what is typed, shown, printed and copied) uses the user's
// decimal separator, and reading it takes "." as well. Neither side knows
// grouping separators. Every routine here is pure but for the user's locale.

#include <QString>
#include <cstdint>
#include <optional>

namespace vx::num {

// Rounds to the nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double x);

// Rounds half-to-even into a 16-bit integer; empty when the result does not fit.
std::optional<int16_t> toInt16(double x);
// The same into 32 bits.
std::optional<int32_t> toInt32(double x);

// The leading number of a text: leading blanks skipped, then the longest
// prefix that forms a decimal number (sign, digits, point, exponent); the rest
// is ignored. A text that does not begin with a number gives 0.
// `alsoPoint` is read as the decimal point besides "." (a settings file read
// back whichever separator it holds passes ",").
double leadingNumber(const QString& text, QChar alsoPoint = u'.');

// The whole text (blanks around it allowed) as a decimal number.
std::optional<double> wholeNumber(const QString& text, QChar alsoPoint = u'.');

// The user's decimal separator (of the default locale).
QChar userDecimalPoint();

// The whole text (blanks around it allowed) as a number the user typed: the
// user's decimal separator and "." both mark the decimal point, at most one
// of them in the number; grouping separators make it no number.
std::optional<double> userNumber(const QString& text);

// A number in stored text shown in the user's format: its decimal point
// becomes the user's decimal separator. Other characters stay.
QString userText(const QString& storedText);
// singleText in the user's format.
QString userSingleText(float x);

// The whole text as a number, where a leading "&H" introduces hexadecimal
// digits ("&H00C0C0C0" is 12632256; eight digits wrap into 32 bits as a
// signed value, "&HFFFFFFFF" is -1). Otherwise as wholeNumber.
std::optional<double> hexOrNumber(const QString& text);

// A 32-bit value as "&H" and upper-case hexadecimal digits without leading
// zeros ("&HC0C0C0", "&H0"); negative values show their 32-bit pattern.
QString hexText(int32_t value);

// The shortest general decimal text, of at most seven significant figures,
// that reads back as the same single-precision value where seven figures can
// say it. Fixed notation from 1e-5 up to 1e7, else "1.5E+09" / "1E-06".
QString singleText(float x);

// The shortest general decimal text, of at most nine significant figures,
// that reads back as the same single-precision value, as nine always do
// ("5000006.5", "123456.79", "4E-06"). Fixed notation from 1e-5 up to 1e9,
// the largest values a measurement may take, with every digit before the
// point its own ("16777216", "999999424", never "999999400").
QString wholeSingleText(float x);

// A double with at most `digits` significant figures, in the same style.
QString generalText(double x, int digits);

} // namespace vx::num
