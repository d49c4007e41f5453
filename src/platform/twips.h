#pragma once
// Twips (1/1440 of a logical inch) to and from device pixels. Column widths,
// row heights and a few window measures are kept in twips so that stored
// values mean the same on screens of any resolution.

#include <cmath>

namespace vx {

inline constexpr int TwipsPerInch = 1440;

// A positive measure never rounds down to 0 pixels: 0 is reserved for
// "hidden" wherever widths and heights are concerned.
inline int twipsToPixels(int twips, int dpi) {
    if (twips <= 0 || dpi <= 0) return 0;
    const int px = static_cast<int>(std::lround(static_cast<double>(twips) * dpi / TwipsPerInch));
    return px > 0 ? px : 1;
}

inline int pixelsToTwips(int pixels, int dpi) {
    if (pixels <= 0 || dpi <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * TwipsPerInch / dpi));
}

} // namespace vx
