#pragma once
// Contrast letters as the program names them: A to Z, then a to z.

#include <string>

namespace mkd {

inline constexpr int kMaxLetters = 52;
// Generator words are multiplied as texts of at most 16 letters.
inline constexpr int kMaxFractionFactors = 16;

// Letter i, from 1.
std::string letter(int i);
// The position (1..52) of a letter, 0 for anything else.
int letterPosition(char c);

} // namespace mkd
