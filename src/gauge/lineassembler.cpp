#include "gauge/lineassembler.h"

#include "platform/cp1252.h"

namespace vx::kvcomm {

std::optional<QString> LineAssembler::take(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 32 || code == '\t') {
        // One character appended in place: a gauge streams its lines byte by
        // byte, and a string per byte would cost an allocation each.
        if (sLineBuffer.size() < MaxLine) sLineBuffer += cp1252::decode(byte);
        return std::nullopt;
    }
    if (sLineBuffer.isEmpty()) return std::nullopt;
    QString line;
    line.swap(sLineBuffer);
    return line;
}

QString MaskedReading(const QString& line, int start, int length) {
    if (start < 0 || length <= 0 || start >= line.size()) return {};
    return line.mid(start, length);
}

} // namespace vx::kvcomm
