#pragma once
// Colours as the settings file stores them: one 32-bit number laid out
// 0x00BBGGRR (red in the low byte).

#include <QColor>
#include <cstdint>

namespace vx {

inline QColor colorFromBgr(int32_t bgr) {
    const auto v = static_cast<uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

inline int32_t bgrFromColor(const QColor& c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) |
                                (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}

} // namespace vx
