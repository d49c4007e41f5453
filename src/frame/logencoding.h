#pragma once
// The print log is UTF-8, which the editors that open it read. A log that an
// earlier version of the program, or an editor that saves Latin-1, wrote to
// has lines in windows-1252. Before a block is appended, each line that is
// not UTF-8, and only such a line, is turned into UTF-8: a line that is
// UTF-8 keeps its bytes, so a log of both never has its UTF-8 lines decoded
// a second time.
//
// The log is read in pieces, never whole, so a log of any size can be added
// to; and it is read only when it may have changed since the program last
// wrote to it: the log's stamp (FileStamp) after each block is kept in the
// user's cache folder, and a log with the same stamp is not read again. A
// missing or damaged record only means the log is read once more.

#include <QString>

namespace vx {

struct LogEncodingMend {
    bool ok = true;
    QString why;           // why the log could not be mended; it is then as it was
    qint64 bytesRead = 0;  // of the log, to find what to mend
    qint64 linesMended = 0;
};

// Turns the log's windows-1252 lines into UTF-8, in place. Nothing is read
// when the log is missing, no regular file, or known to be UTF-8.
LogEncodingMend MendLogEncoding(const QString& path);

// Records that the log, as it is now, is UTF-8 throughout.
void RememberLogIsUtf8(const QString& path);

// Whether `bytes` are UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsUtf8(const char* data, qsizetype size);

} // namespace vx
