#pragma once
// Received bytes to lines. A byte of 32 or more, or TAB, is a character of
// the line (windows-1252); any other byte (CR, LF, ESC, ...) ends the line,
// and an empty line is no line, so CR LF ends one line, not two.
// A line keeps at most MaxLine characters: a gauge that never ends its line
// costs no more than that, and the rest of such a line is dropped until its end.

#include <QString>
#include <optional>

namespace vx::kvcomm {

class LineAssembler {
public:
    // Far above the 56 characters that a mask can reach.
    static constexpr qsizetype MaxLine = 1024;

    // Takes the next byte; returns the line that this byte completes.
    std::optional<QString> take(char byte);

    // Forgets the line being received.
    void clear() { sLineBuffer.clear(); }

    const QString& buffer() const { return sLineBuffer; }

private:
    QString sLineBuffer;
};

// The reading of a line: `length` characters from position `start` (counted
// from 0), shorter where the line ends first, empty when it ends before.
QString MaskedReading(const QString& line, int start, int length);

} // namespace vx::kvcomm
