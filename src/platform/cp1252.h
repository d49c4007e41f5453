#pragma once
// The 8-bit text of the document and cue-card files: windows-1252, with its
// five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) mapped to the C1 code
// points of the same value, so every byte value survives a decode/encode trip.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx::cp1252 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
QChar decode(char byte);

// Characters that have no byte in the code page become '?'.
QByteArray encode(const QString& text);

// True when every character of the text has a byte of its own.
bool encodable(const QString& text);

// The characters of the text that have no byte, each once, in the order of
// their first appearance (a character beyond U+FFFF whole, its two halves
// together).
QStringList unencodable(const QString& text);

} // namespace vx::cp1252
