#pragma once
// Flood fills: the scan-line fill shared by the canvases that can read their
// pixels, and FillMask for those that cannot (the printer, the metafiles),
// which keeps what the page drew and finds a fill's region in a drawing of
// the page in two colours.
//
// A region is the 4-connected pixels around a seed that are not border
// pixels, as horizontal spans. Pixels are tested once each; the caller
// paints the spans (so the fill colour may well be the border colour).

#include "charts/recordingcanvas.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

struct FillSpan {
    int32_t y;
    int32_t x1; // first column
    int32_t x2; // last column, inclusive
};

// A block of a region: columns left .. right - 1, rows top .. bottom - 1.
struct FillBlock {
    int32_t left, top, right, bottom;
};

// The spans (in rows from the top, each row left to right) as blocks: spans
// of consecutive rows that cover the same columns become one block, in the
// order of their top rows. Painting the blocks paints the spans.
std::vector<FillBlock> fillBlocks(const std::vector<FillSpan>& spans);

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

// The fills of a page that cannot be read back. Every drawing call of the
// page goes to page() as well; a fill draws the page again into a mask of
// one byte a pixel, set where the border colour is, and finds the region
// there. The mask is kept and brought up to date while the fills use one
// border colour (a contour plot's fills all do), so the page is drawn into
// it once, and a fill's own work is bounded by its region: the spans found
// are marked in the mask while the fill runs and cleared after it.
//
// The mask is drawn as the image canvas draws (no smoothing), so a region
// is the one a fill on an image of the page would paint.
class FillMask {
public:
    FillMask(int32_t width, int32_t height);
    ~FillMask();
    FillMask(const FillMask&) = delete;
    FillMask& operator=(const FillMask&) = delete;

    RecordingCanvas& page() { return m_page; }

    // The region of a fill at (x, y) up to the border colour, in rows from
    // the top. The fill is kept as painted in the page's current brush, so
    // later masks see it: a canvas asks only for fills it paints (a null
    // brush paints nothing).
    const std::vector<FillSpan>& fill(int32_t x, int32_t y, CanvasColour border);
    // The last fill's region with the border pixels round it (diagonal
    // neighbours too), in rows from the top, for a page that draws its
    // lines again over its fills: the fills then meet under the lines, and
    // no background shows beside a line that a reader places a little
    // apart from where the mask has it.
    std::vector<FillSpan> lastFillWithEdges() const;

private:
    class Mask;
    uint8_t* row(int32_t y);

    RecordingCanvas m_page;
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_store; // the mask's pixels
    QImage m_image;               // painting on them
    uint8_t* m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    std::unique_ptr<Mask> m_mask;
    CanvasColour m_border = 0;
    size_t m_drawn = 0; // the page's calls that the mask holds
    std::vector<std::pair<int32_t, int32_t>> m_seeds; // kept from fill to fill
    // The spans of each fill the page holds, in its order, rows sorted.
    std::vector<std::vector<FillSpan>> m_fills;
};

} // namespace vx
