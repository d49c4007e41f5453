#pragma once
// What the fuzz targets share: a quiet user interface (every question is
// answered OK, every box is dropped), a scratch folder that lives as long as
// the process, and a database built from a fuzz input.
//
// A database input is either the bytes of an SQLite file (it starts with
// SQLite's own header; truncated and damaged pages reach the reader as they
// are), or a small text description that the target builds into a fresh
// file, so that the fuzzer can reach wrong tables, wrong column types, Nulls
// and huge counts without having to keep SQLite's page checksums right:
//   T name col col ...     a table (columns without declared types)
//   R value value ...      a row of the last table; "~" is Null, a number is
//                          stored as a number, anything else as text
// Fields are separated by TAB. Names and values are bound or quoted, never
// pasted into SQL, so no input can make the builder run a statement of its own.

#include "platform/ui.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace vx::fuzz {

class SilentUi : public Ui {
public:
    Answer show(BoxKind, const QString&, const QString&, int) override { return Answer::Ok; }
};

// Installs the quiet interface once.
void installSilentUi();

// A folder for the inputs written to disk, removed when the process ends,
// and a file in it.
QString scratchFolder();
QString scratchFile(const QString& name);

// Writes bytes to a file; false when that failed.
bool writeFile(const QString& path, const uint8_t* data, size_t size);

// Makes the database file `path` from the input, as described above. False
// when there is nothing to hand the reader (the file could not be written).
bool buildDatabase(const uint8_t* data, size_t size, const QString& path);

} // namespace vx::fuzz
