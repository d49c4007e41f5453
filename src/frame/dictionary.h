#pragma once
// The language dictionary: the administrator's catalogue of the captions of
// the program's windows, one row of the table Forms per captioned control
// (Src = window & "." & control, Idx = its index in a control array or -1,
// English = the caption). "Build" writes a new catalogue that holds the
// captions alone; "Update" adds the missing controls to a copy of the
// catalogue in use. Both write into the user's data folder: the catalogue
// the program reads is never changed while it runs.

#include "platform/sqldb.h"

#include <QString>

namespace vx {

// The file names the two runs write.
inline constexpr const char* NewDictionaryName = "!VRXlang.db";

class LanguageDictionary {
public:
    enum class Outcome { Recorded, Present, NoLetters, TooLong, Failed };

    LanguageDictionary() = default;
    LanguageDictionary(const LanguageDictionary&) = delete;
    LanguageDictionary& operator=(const LanguageDictionary&) = delete;
    ~LanguageDictionary();

    // A new catalogue at `path` (a file there is replaced) with the tables
    // Forms and Strings and no language column beyond English.
    bool create(const QString& path);
    // `path` becomes a copy of the catalogue `source` (unless it is that very
    // file) and is opened for adding rows.
    bool openCopy(const QString& source, const QString& path);
    bool isNew() const { return m_new; }

    // Records one control. A caption without a letter A to Z gives no row; a
    // caption of 256 characters or more neither, after a "Dictionary maker"
    // message. A new catalogue gets a row for every other control; a copy
    // only for a control that has none yet (an existing row stays as it is).
    Outcome record(const QString& src, int idx, const QString& caption);

    // Makes the rows written permanent and closes the file; false when that failed.
    bool close();
    int rowsWritten() const { return m_rows; }
    QString path() const { return m_path; }
    QString lastError() const { return m_error; }

private:
    bool begin();
    SqlDb m_db;
    QString m_path;
    bool m_new = false;
    bool m_open = false;
    int m_rows = 0;
    QString m_error;
};

// True when the text holds a letter A to Z or a to z.
bool CaptionHasLetter(const QString& caption);

} // namespace vx
