#pragma once
// The scan-line flood fill shared by the canvases that can read their pixels:
// the region of 4-connected pixels around a seed that are not border pixels,
// as horizontal spans. Pixels are tested once each; the caller paints the
// spans (so the fill colour may well be the border colour).

#include <cstdint>
#include <vector>

namespace vx {

struct FillSpan {
    int32_t y;
    int32_t x1; // first column
    int32_t x2; // last column, inclusive
};

// isBorder(x, y) is asked only for pixels inside width x height. A seed
// outside the area or on a border pixel gives no span.
template <class IsBorder>
std::vector<FillSpan> floodFillSpans(int32_t width, int32_t height, int32_t seedX, int32_t seedY,
                                     IsBorder&& isBorder) {
    std::vector<FillSpan> spans;
    if (seedX < 0 || seedY < 0 || seedX >= width || seedY >= height) return spans;
    std::vector<uint8_t> done(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const auto at = [&](int32_t x, int32_t y) -> uint8_t& {
        return done[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    const auto open = [&](int32_t x, int32_t y) { return !at(x, y) && !isBorder(x, y); };

    std::vector<std::pair<int32_t, int32_t>> seeds{{seedX, seedY}};
    while (!seeds.empty()) {
        const auto [sx, y] = seeds.back();
        seeds.pop_back();
        if (!open(sx, y)) continue;
        int32_t x1 = sx, x2 = sx;
        while (x1 > 0 && open(x1 - 1, y)) --x1;
        while (x2 + 1 < width && open(x2 + 1, y)) ++x2;
        for (int32_t x = x1; x <= x2; ++x)
            at(x, y) = 1;
        spans.push_back({y, x1, x2});
        for (const int32_t ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height) continue;
            bool inRun = false;
            for (int32_t x = x1; x <= x2; ++x) {
                const bool o = open(x, ny);
                if (o && !inRun) seeds.emplace_back(x, ny);
                inRun = o;
            }
        }
    }
    return spans;
}

} // namespace vx
