#pragma once
// The plain-text summary of a document: lines ended by CR LF, in UTF-8 (it
// is read in other programs; the document file keeps its own encoding).

#include "platform/safewrite.h"

#include <QByteArray>
#include <QString>

namespace vx {

// The lines are gathered in memory and the file is written whole at close(),
// so a failed export leaves an earlier one as it was.
class ExportFile {
public:
    explicit ExportFile(const QString& path) : m_file(path) {}

    // Starts the new file; false (with errorString()) when it cannot be made.
    bool open() { return m_file.open(); }
    QString errorString() const { return m_file.error(); }
    bool line(const QString& text);
    // Writes the file; false (with errorString()) when it could not be written.
    bool close() { return m_file.write(m_bytes) && m_file.commit(); }

    // The text followed by blanks up to the width (longer texts stay whole).
    static QString left(const QString& text, int width) { return text.leftJustified(width, u' '); }
    // Blanks followed by the text.
    static QString right(const QString& text, int width) { return text.rightJustified(width, u' '); }

private:
    SafeFile m_file;
    QByteArray m_bytes;
};

} // namespace vx
