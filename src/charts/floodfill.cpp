#include "charts/floodfill.h"

#include "charts/paintercanvas.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

namespace vx {

std::vector<FillBlock> fillBlocks(std::vector<FillSpan> spans) {
    std::sort(spans.begin(), spans.end(), [](const FillSpan& a, const FillSpan& b) {
        return std::tie(a.x1, a.x2, a.y) < std::tie(b.x1, b.x2, b.y);
    });
    std::vector<FillBlock> blocks;
    for (const FillSpan& s : spans) {
        if (!blocks.empty()) {
            FillBlock& last = blocks.back();
            if (last.left == s.x1 && last.right == s.x2 + 1 && last.bottom == s.y) {
                last.bottom = s.y + 1;
                continue;
            }
        }
        blocks.push_back({s.x1, s.y, s.x2 + 1, s.y + 1});
    }
    std::sort(blocks.begin(), blocks.end(), [](const FillBlock& a, const FillBlock& b) {
        return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
    return blocks;
}

namespace {

// Rows of the mask: one bit a pixel, the lowest bit of a byte first.
bool bitAt(const uint8_t* row, int32_t x) {
    return (row[x >> 3] >> (x & 7)) & 1;
}

void setBits(uint8_t* row, int32_t x1, int32_t x2, bool on) {
    for (int32_t x = x1; x <= x2;) {
        if ((x & 7) == 0 && x + 7 <= x2) {
            const int32_t bytes = (x2 + 1 - x) >> 3;
            std::memset(row + (x >> 3), on ? 0xFF : 0x00, static_cast<size_t>(bytes));
            x += bytes << 3;
            continue;
        }
        const auto bit = static_cast<uint8_t>(1u << (x & 7));
        if (on)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= static_cast<uint8_t>(~bit);
        ++x;
    }
}

uint64_t word64(const uint8_t* row, int32_t x) {
    return qFromLittleEndian<uint64_t>(row + (x >> 3));
}

// The first column from x up to end - 1 whose bit is `set`; end if none.
// Whole words of the other value are skipped at once.
int32_t findRight(const uint8_t* row, int32_t x, int32_t end, bool set) {
    while (x < end) {
        if ((x & 63) == 0 && x + 64 <= end) {
            const uint64_t w = set ? word64(row, x) : ~word64(row, x);
            if (w == 0) {
                x += 64;
                continue;
            }
            return x + std::countr_zero(w);
        }
        if (bitAt(row, x) == set) return x;
        ++x;
    }
    return end;
}

// The last column from x down to begin whose bit is `set`; begin - 1 if none.
int32_t findLeft(const uint8_t* row, int32_t x, int32_t begin, bool set) {
    while (x >= begin) {
        if ((x & 63) == 63 && x - 63 >= begin) {
            const uint64_t w = set ? word64(row, x - 63) : ~word64(row, x - 63);
            if (w == 0) {
                x -= 64;
                continue;
            }
            return x - std::countl_zero(w);
        }
        if (bitAt(row, x) == set) return x;
        --x;
    }
    return begin - 1;
}

} // namespace

// The mask: the page drawn in two colours, its bit set where the border
// colour is. The page's fills are painted from their spans.
class FillMask::Mask : public PainterCanvas {
public:
    Mask(FillMask& owner, CanvasColour border)
        : PainterCanvas(&owner.m_image), m_owner(owner), m_border(border) {
        setSmoothText(false);
        reapply();
    }

    void floodFill(int32_t, int32_t, CanvasColour) override {
        if (m_next >= m_owner.m_fills.size()) return;
        const bool on = state().brushColour == m_border;
        for (const FillSpan& s : m_owner.m_fills[m_next])
            setBits(m_owner.row(s.y), s.x1, s.x2, on);
        ++m_next;
    }

protected:
    QColor paintColour(CanvasColour colour) const override {
        return colour == m_border ? Qt::white : Qt::black;
    }

private:
    FillMask& m_owner;
    CanvasColour m_border;
    size_t m_next = 0; // the page's fill that the next replayed one is
};

FillMask::FillMask(int32_t width, int32_t height) : m_width(width), m_height(height) {}

FillMask::~FillMask() {
    // The mask paints on the image: it goes first.
    m_mask.reset();
}

uint8_t* FillMask::row(int32_t y) {
    return m_bits + static_cast<ptrdiff_t>(y) * m_bytesPerLine;
}

std::vector<FillSpan> FillMask::fill(int32_t x, int32_t y, CanvasColour border) {
    std::vector<FillSpan> spans;
    if (m_width < 1 || m_height < 1) return spans;
    if (!m_mask || border != m_border) {
        m_mask.reset();
        // The default colour table of a one-bit image is black, then white.
        m_image = QImage(m_width, m_height, QImage::Format_MonoLSB);
        m_image.fill(0);
        m_bits = m_image.bits();
        m_bytesPerLine = m_image.bytesPerLine();
        m_mask = std::make_unique<Mask>(*this, border);
        m_border = border;
        m_drawn = 0;
    }
    m_page.replay(*m_mask, m_drawn);
    m_drawn = m_page.ops().size();

    if (x < 0 || y < 0 || x >= m_width || y >= m_height || bitAt(row(y), x)) return spans;

    // Spans are marked in the mask as they are found, so that each pixel is
    // looked at about once, and cleared again at the end.
    std::vector<std::pair<int32_t, int32_t>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        uint8_t* r = row(sy);
        if (bitAt(r, sx)) continue;
        const int32_t x1 = findLeft(r, sx, 0, true) + 1;
        const int32_t x2 = findRight(r, sx, m_width, true) - 1;
        setBits(r, x1, x2, true);
        spans.push_back({sy, x1, x2});
        for (const int32_t ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= m_height) continue;
            const uint8_t* n = row(ny);
            for (int32_t p = findRight(n, x1, x2 + 1, false); p <= x2;
                 p = findRight(n, findRight(n, p, x2 + 1, true), x2 + 1, false))
                seeds.emplace_back(p, ny);
        }
    }
    for (const FillSpan& s : spans)
        setBits(row(s.y), s.x1, s.x2, false);
    std::sort(spans.begin(), spans.end(), [](const FillSpan& a, const FillSpan& b) {
        return std::tie(a.y, a.x1) < std::tie(b.y, b.x1);
    });
    m_page.floodFill(x, y, border);
    m_fills.push_back(spans);
    return spans;
}

} // namespace vx
