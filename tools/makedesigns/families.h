#pragma once
// The design families of the catalogue. Each adds its base tables, recipes,
// situations and names.

#include "catalogue.h"

namespace mkd {

// Plackett-Burman designs from Hadamard matrices (Paley's two constructions
// and doubling), and the two-level orthogonal arrays L4 to L32.
void addTwoLevelScreening(Catalogue& cat);

// Three-level designs: the cyclic Plackett-Burman designs of 9 and 27 runs,
// the arrays L9 and L27 over GF(3), and L18 and L36 from difference schemes.
void addThreeLevelArrays(Catalogue& cat);

// Two-level arrays of 8, 16 and 32 runs carrying four-level factors on
// disjoint lines, or one factor of 5 to 8 levels on a plane.
void addHybrids(Catalogue& cat);

// Face-centred and rotatable central composite designs and Box-Behnken
// designs, with their centre runs.
void addResponseSurfaces(Catalogue& cat);

// Minimum-aberration two-level fractions.
void addFractions(Catalogue& cat);

// Orthogonal polynomial contrasts for 2 to 8 levels.
void addOrthogonalContrasts(Catalogue& cat);

} // namespace mkd
