#pragma once
// Two-level orthogonal designs from Hadamard matrices. A design here is N runs
// by N - 1 columns of -1/+1, every column balanced and every two columns
// orthogonal: a normalised Hadamard matrix without its column of ones.

#include <vector>

namespace mkd {

using PmDesign = std::vector<std::vector<int>>; // [run][column], entries -1 or +1

// Paley's first construction for a prime q = 3 (mod 4), N = q + 1, in the
// cyclic form: run i is the generator row shifted i places, where the
// generator holds the quadratic character of 0, 1, ..., q-1 (that of 0 taken
// as +1); a last run has every column at -1.
PmDesign paleyCyclic(int q);

// Paley's second construction for a prime q = 1 (mod 4), N = 2(q + 1): the
// symmetric conference matrix of order q + 1 expanded by 2x2 blocks.
PmDesign paleyConference(int q);

// Sylvester's doubling [[H, H], [H, -H]] of a design's Hadamard matrix.
PmDesign doubled(const PmDesign& d);

// True when every column sums to 0 and every two columns are orthogonal.
bool isOrthogonalPm(const PmDesign& d);

} // namespace mkd
