// maketables OUTPUT: computes the statistical tables and writes them as the
// SQLite file OUTPUT (the build writes TABLES.db beside the program).

#include "dbwriter.h"
#include "tables.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: maketables OUTPUT\n");
        return 2;
    }
    try {
        maketables::writeDatabase(argv[1], maketables::allTables());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "maketables: %s\n", e.what());
        return 1;
    }
    return 0;
}
