#pragma once
// The relaxation window's picture: a one-dimensional cellular automaton of
// four colours, one generation per pixel row. A rule is ten digits 0 to 3:
// digit s + 1 is the colour a cell takes when the colours of the three cells
// above it (above-left, above, above-right) add up to s.

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

namespace vx {

// The four colours: 0 black, 1 red, 2 green, 3 blue.
QColor AutomatonColour(int number);
// 3 for the blue, 2 for the green, 1 for the red, 0 for any other colour
// (black and the picture's background included).
int GetColourNumber(QRgb colour);

// A cell of a row: its colour number, or Background for the pixels that keep
// the picture's background colour (the edges of every row after the first),
// which count as 0 for the row below.
inline constexpr int8_t Background = -1;
using AutomatonRow = std::vector<int8_t>;

// True for ten digits 0 to 3.
bool IsAutomatonRule(const QString& rule);
// Row 0 of a picture w pixels wide: black, with one red pixel at w / 2
// (a half rounded to even).
AutomatonRow FirstAutomatonRow(int w);
// The row below `above`: cells 1 to w - 2 from the rule, the edges background.
AutomatonRow NextAutomatonRow(const QString& rule, const AutomatonRow& above);

} // namespace vx
