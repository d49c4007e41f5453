// makedesigns: writes the designs database from design mathematics.
//
//   makedesigns <output file>
//
// Builds every table in memory, checks it (see selfcheck.h) and only then
// writes the file; any fault ends the run with a message and status 1, so the
// build never ships a database that the checks reject.

#include "catalogue.h"
#include "dbwriter.h"
#include "selfcheck.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedesigns <output file>\n");
        return 2;
    }
    try {
        const mkd::Catalogue cat = mkd::buildCatalogue();
        mkd::checkCatalogue(cat);
        mkd::writeDatabase(cat, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedesigns: %s\n", e.what());
        return 1;
    }
    return 0;
}
