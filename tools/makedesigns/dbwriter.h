#pragma once
// Writes the catalogue as the designs database (SQLite).

#include "catalogue.h"

#include <string>

namespace mkd {

// Writes to a temporary file beside `path` and renames it into place, so a
// failed run never leaves a half-written database. Throws on failure.
void writeDatabase(const Catalogue& cat, const std::string& path);

} // namespace mkd
