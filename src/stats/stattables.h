#pragma once
// Readers of the statistical-tables database TABLES.db beside the program:
// the analysis-of-means constants (TableB, TableC, TableD), upper F points
// (TableF01, TableF05, TableF10), t percentage points (tPercent) and
// Duncan's significant studentized ranges (Duncan01, Duncan05).
//
// Each reader looks one value or one row up with linear interpolation
// between tabulated rows and columns. The file is opened read-only at the
// first look-up and kept open while it stays as it was on disk; one that
// changes is opened again. A look-up that fails shows the error box (the error's description
// and the reader's tag) and hands back a result the caller can tell from a
// tabulated value (an empty optional, or false with the outputs left as they
// were), so that an analysis never draws limits from a value it did not get.
// A file that cannot be opened is reported under the tag "Open Db".

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vx {

// Closes the kept tables: the next look-up opens the file again (for a
// caller that rewrites the file faster than its time stamps can tell).
void ForgetOpenTables();

// For subgroup size n and k subgroups: the degrees of freedom v of the mean
// range and its divisor d2. Past the last regular k of n, v grows by the
// extrapolation row's v per further subgroup and d2 = dN (1 + 1 / (4 v)).
// False (v and d2 unchanged) when the look-up fails.
bool ReadTableB(int16_t n, int16_t k, float& v, float& d2);

// The range-chart factor named column ("D3", "D4", ...) for subgroup size n;
// MissingValue where the factor does not exist (the table holds 0). Empty
// when the look-up fails.
std::optional<float> ReadTableC(int16_t n, const QString& column);

// The analysis-of-means critical value H for alpha (0.01, 0.05 or 0.1), v
// degrees of freedom (need not be whole) and k means: the decision limits
// are the grand average +/- H times the standard error of one mean.
// Interpolates across the k columns, then between the whole-v rows.
// False (h unchanged) when the look-up fails.
bool ReadTableD(float alpha, float v, int16_t k, float& h);

// The upper F point at alpha 0.01, 0.05 or 0.1 for dfNum and dfDen degrees
// of freedom, interpolated between columns and rows. Any other alpha shows
// "Invalid alpha level for ANOVA". Empty when the look-up fails.
std::optional<float> ReadTableF(float alpha, float dfNum, float dfDen);

// The t point exceeded with tail probability p (0.05, 0.025, 0.005, 0.1 ...)
// at v degrees of freedom, interpolated between rows. The column is the one
// named by p x 1000 ("25" for 0.025); a p computed in single precision that
// misses the name only by its rounding still finds its column. Empty when the
// look-up fails.
std::optional<float> ReadtPercent(int16_t v, float p);

// The caller's array of Duncan's ranges: first index 0 to 3, second 0 to 14.
using DuncanRanges = std::array<std::array<float, 15>, 4>;

// Fills ranges for f error degrees of freedom from Duncan01 (alpha exactly
// 0.01) or Duncan05 (any other alpha):
//  row 1: element 0 is 0, element i (1 to 13) the number of means p of
//         column i;
//  row 2: element 0 the f of the table row used (the first at or above f),
//         element i the significant range for p at the requested f;
//  row 3: the row below, when f lies between two rows (element 0 its f);
//         otherwise unchanged.
// False when the look-up fails; the elements written before the failure stay.
bool ReadDuncanRow(int16_t f, float alpha, DuncanRanges& ranges);

} // namespace vx
