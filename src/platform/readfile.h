#pragma once
// Reading a whole file that comes from outside (a document, a settings
// file): only a regular file is read, and only up to a size its reader can
// hold, so that a pipe cannot block the program for good and a link to a
// device cannot fill its memory. A refusal says why in a few words.

#include <QByteArray>
#include <QString>

namespace vx {

struct FileReading {
    bool ok = false;
    bool missing = false; // nothing is there by that name
    // Why the file was not read, completing "The file ... cannot be opened:"
    // ("it is a folder", "it is a pipe, a device or a socket, not a file").
    QString why;
};

// What keeps `path` from being read as a file, completing "... cannot be
// used:": "it is missing", "it is a folder, not a file", "it is a pipe, a
// device or a socket, not a file"; empty for a regular file (a link is
// followed). Nothing is opened.
QString NotARegularFile(const QString& path);

// Reads the whole file at `path` into `bytes` when it is a regular file (a
// link is followed) of at most `maxBytes` bytes. Nothing is opened that is
// not a regular file.
FileReading ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

} // namespace vx
