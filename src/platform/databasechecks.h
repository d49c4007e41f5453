#pragma once
// The checks of the databases beside the program at start-up. Each check
// reads a whole file, so a file that passed before and is unchanged on disk
// since (the same FileStamp, for the same required tables) is not read
// again: what passed is kept in a small record in the user's cache folder.
// A file is recorded only when it was last written well before its check,
// so a change within the file system's timestamp step cannot hide behind an
// equal stamp. A damaged or missing record only means every file is checked.

#include "platform/sqldb.h"

#include <QString>
#include <vector>

namespace vx {

struct DatabaseCheck {
    QString path;
    std::vector<RequiredTable> tables;
};

class DatabaseChecks {
public:
    // Looks at the files and the record (a few stat calls and one small
    // read). `nowNs` is the wall-clock time the checks are taken to start,
    // in nanoseconds since the epoch; a negative value takes the clock's.
    DatabaseChecks(std::vector<DatabaseCheck> files, QString recordFile, qint64 nowNs = -1);

    // Whether every file passed before and is unchanged, so that run()
    // reads no database.
    bool allKnown() const;

    // One finding per file, in the order given (empty: it passed; else what
    // DatabaseDamage says). Reads the files not known to have passed and
    // rewrites the record when what it holds for these files changed. May
    // run on another thread than the one that made the object.
    std::vector<QString> run();

    // How many files the last run() read.
    int checked() const { return m_checked; }

private:
    struct Entry {
        DatabaseCheck check;
        QString key;  // the path and the required tables, hashed
        QString line; // the record line for the file as it is now; empty if it cannot be looked at
        qint64 touchedNs = 0;
        bool known = false;
    };
    std::vector<Entry> m_entries;
    QString m_recordFile;
    QStringList m_otherLines; // the record's lines for other files, kept, oldest first
    qint64 m_nowNs = 0;
    int m_checked = 0;
};

} // namespace vx
