#pragma once
// Writes tables into a new SQLite file. The same tables give the same bytes:
// nothing time- or machine-dependent goes into the file.

#include "tables.h"

#include <string>
#include <vector>

namespace maketables {

// Writes the tables into a fresh file at path (replacing it only once the
// whole file is written). Throws std::runtime_error on failure.
void writeDatabase(const std::string& path, const std::vector<Table>& tables);

} // namespace maketables
