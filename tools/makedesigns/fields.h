#pragma once
// Small finite-field tools: the quadratic character of a prime field and
// maximal-length sequences over GF(3).

#include <vector>

namespace mkd {

bool isPrime(int q);

// chi[x] for x = 0..q-1 over the prime field GF(q): 0 for 0, +1 for a
// non-zero square, -1 otherwise.
std::vector<int> quadraticCharacter(int q);

// One period (3^m - 1 symbols) of a maximal-length linear recurring sequence
// over GF(3) of degree m: the first primitive polynomial found in a fixed
// search order drives it, so the result is always the same.
std::vector<int> mSequence3(int m);

} // namespace mkd
