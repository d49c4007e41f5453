#pragma once
// Two-level fractions 2^(k-p) of highest resolution and, among those, minimum
// aberration.
//
// The n = k - p base factors A, B, ... form a full factorial; each generated
// factor is the product of a set of base factors, a point of the projective
// space over GF(2) written as a bit mask (bit j for base factor j). The
// defining relation holds the products of every non-empty set of generators;
// its word-length pattern (A3, A4, ...) is compared lexicographically, the
// smallest being minimum aberration (which also gives the highest resolution).

#include <string>
#include <vector>

namespace mkd {

struct Fraction {
    int k = 0;
    int p = 0;
    int runs = 0;
    int resolution = 0;
    std::vector<unsigned> columns;  // the generator columns, bit masks over the base factors
    std::vector<int> wlp;           // wlp[len] = number of defining words of that length
    std::vector<std::string> words; // generator words: base letters then the generated letter
};

// Word-length pattern of a set of generator columns for k factors.
std::vector<int> wordLengthPattern(int k, const std::vector<unsigned>& columns);

// The minimum-aberration fraction, by a branch-and-bound search over the
// generator columns in a fixed order (deterministic). Partial patterns only
// grow as generators are added, so a branch whose pattern already exceeds the
// best found cannot lead to a better design.
Fraction minimumAberration(int k, int p);

} // namespace mkd
