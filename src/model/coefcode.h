#pragma once
// The two-character coding of a contrast coefficient, and the contrast letters.
//
// A coefficient v is stored as n = v + 8192 (whole v) or n = 1000 v + 8192
// rounded half to even (fractional v), split into two 7-bit character codes
// (n mod 128, n div 128). Reading gives m = n - 8192, the value m when
// |m| < 100 and m / 1000 otherwise. So whole values up to 99 in size and
// fractional values from 0.1 to 8.191 in size, to three decimals, come back;
// other values would come back as something else (0.05 as 50, 150 as 0.15)
// and are refused.

#include <QString>
#include <optional>

namespace vx::coef {

// A to Z, then a to z: letter i names study factor i.
inline constexpr char16_t kContrastLetters[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr int kMaxLetters = 52;

// Letter i (1..52), or the empty text outside that range.
QString contrastLetter(int i);
// The position of a letter (1..52), or 0.
int letterIndex(QChar c);

// The two characters of a coefficient, or empty when the value cannot be
// stored: outside the code range, or reading back as another value than the
// value rounded to three decimals.
std::optional<QString> encode(float v);
// The same into out[0] and out[1], without allocating; false (out untouched)
// when the value cannot be stored. For writing whole columns.
bool encodeInto(float v, QChar* out);
bool canEncode(float v);
// The pair for 0: codes 0 and 64.
QString zeroPair();

float decode(QChar low, QChar high);

} // namespace vx::coef
