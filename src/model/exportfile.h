#pragma once
// The plain-text summary of a document: lines ended by CR LF, 8-bit text as
// in the document file.

#include <QFile>
#include <QString>

namespace vx {

class ExportFile {
public:
    explicit ExportFile(const QString& path) : m_file(path) {}

    // Creates or replaces the file.
    bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    QString errorString() const { return m_file.errorString(); }
    bool line(const QString& text);
    void close() { m_file.close(); }

    // The text followed by blanks up to the width (longer texts stay whole).
    static QString left(const QString& text, int width) { return text.leftJustified(width, u' '); }
    // Blanks followed by the text.
    static QString right(const QString& text, int width) { return text.rightJustified(width, u' '); }

private:
    QFile m_file;
};

} // namespace vx
