#pragma once
// Checks of the whole catalogue before it is written: every base table sums
// to zero, is pairwise orthogonal and keeps its alias words, every entry fits
// the program's coefficient coding, every situation builds an orthogonal
// design for every factor set it admits, every fraction's stored resolution
// and word-length pattern follow from its words. Throws on the first fault.

#include "catalogue.h"

namespace mkd {

void checkCatalogue(const Catalogue& cat);

} // namespace mkd
