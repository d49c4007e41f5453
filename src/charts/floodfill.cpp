#include "charts/floodfill.h"

#include "charts/paintercanvas.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace vx {

std::vector<FillBlock> fillBlocks(const std::vector<FillSpan>& spans) {
    std::vector<FillBlock> blocks;
    // The blocks that reach the row before the current one, left to right,
    // and those that reach the current one.
    std::vector<size_t> above, here;
    int32_t row = INT32_MIN;
    size_t k = 0;
    for (const FillSpan& s : spans) {
        if (s.y != row) {
            above.swap(here);
            here.clear();
            if (s.y != row + 1) above.clear();
            row = s.y;
            k = 0;
        }
        while (k < above.size() && blocks[above[k]].left < s.x1)
            ++k;
        if (k < above.size() && blocks[above[k]].left == s.x1 &&
            blocks[above[k]].right == s.x2 + 1) {
            blocks[above[k]].bottom = s.y + 1;
            here.push_back(above[k]);
            continue;
        }
        here.push_back(blocks.size());
        blocks.push_back({s.x1, s.y, s.x2 + 1, s.y + 1});
    }
    return blocks;
}

namespace {

// Rows of the mask: one byte a pixel, 0xFF where the border colour is and 0
// elsewhere (the mask is drawn in two colours, unsmoothed), each row a whole
// number of 64-bit words, read eight pixels at a time. The top bit of a byte
// is its pixel's.
constexpr uint64_t TopBits = 0x8080808080808080u;

uint64_t flagsAt(const uint8_t* row, int32_t x, bool set) {
    const uint64_t w = qFromLittleEndian<uint64_t>(row + (x & ~7));
    return (set ? w : ~w) & TopBits;
}

bool bitAt(const uint8_t* row, int32_t x) {
    return row[x] & 0x80;
}

void setBits(uint8_t* row, int32_t x1, int32_t x2, bool on) {
    std::memset(row + x1, on ? 0xFF : 0x00, static_cast<size_t>(x2 - x1 + 1));
}

// The first column from x up to end - 1 whose pixel is `set`; end if none.
int32_t findRight(const uint8_t* row, int32_t x, int32_t end, bool set) {
    while (x < end) {
        const uint64_t f = flagsAt(row, x, set) & (~uint64_t(0) << ((x & 7) * 8));
        if (f != 0) return std::min(end, (x & ~7) + std::countr_zero(f) / 8);
        x = (x & ~7) + 8;
    }
    return end;
}

// The last column from x down to begin whose pixel is `set`; begin - 1 if none.
int32_t findLeft(const uint8_t* row, int32_t x, int32_t begin, bool set) {
    while (x >= begin) {
        const uint64_t f = flagsAt(row, x, set) & (~uint64_t(0) >> ((7 - (x & 7)) * 8));
        if (f != 0) return std::max(begin - 1, (x & ~7) + (63 - std::countl_zero(f)) / 8);
        x = (x & ~7) - 1;
    }
    return begin - 1;
}

// The spans in rows from the top, each row left to right: counted into
// their rows, then ordered within each (a row holds few).
std::vector<FillSpan> inRows(const std::vector<FillSpan>& spans) {
    if (spans.empty()) return {};
    int32_t top = spans.front().y, bottom = top;
    for (const FillSpan& s : spans) {
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);
    }
    std::vector<size_t> start(static_cast<size_t>(bottom - top) + 2, 0);
    for (const FillSpan& s : spans)
        ++start[static_cast<size_t>(s.y - top) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<FillSpan> out(spans.size());
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (const FillSpan& s : spans)
        out[next[static_cast<size_t>(s.y - top)]++] = s;
    for (size_t r = 0; r + 1 < start.size(); ++r)
        std::sort(out.begin() + static_cast<ptrdiff_t>(start[r]),
                  out.begin() + static_cast<ptrdiff_t>(start[r + 1]),
                  [](const FillSpan& a, const FillSpan& b) { return a.x1 < b.x1; });
    return out;
}

} // namespace

// The mask: the page drawn in two colours, set where the border
// colour is. The page's fills are painted from their spans.
class FillMask::Mask : public PainterCanvas {
public:
    Mask(FillMask& owner, CanvasColour border)
        : PainterCanvas(&owner.m_image), m_owner(owner), m_border(border) {
        setSmoothText(false);
        reapply();
    }

    // A fill the mask already shows (the last one found in it).
    void skipFill() { ++m_next; }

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

const std::vector<FillSpan>& FillMask::fill(int32_t x, int32_t y, CanvasColour border) {
    static const std::vector<FillSpan> none;
    if (m_width < 1 || m_height < 1) return none;
    if (!m_mask || border != m_border) {
        m_mask.reset();
        m_image = QImage();
        // Rows of whole words, so that they are read a word at a time; the
        // image is the page's size, so that shapes are drawn as on the page.
        // (Qt's one-bit images now and then lose a pixel of an outline.)
        m_bytesPerLine = (static_cast<qsizetype>(m_width) + 7) / 8 * 8;
        m_store.assign(static_cast<size_t>(m_bytesPerLine) * static_cast<size_t>(m_height), 0);
        m_bits = m_store.data();
        m_image = QImage(m_bits, m_width, m_height, m_bytesPerLine, QImage::Format_Grayscale8);
        m_mask = std::make_unique<Mask>(*this, border);
        m_border = border;
        m_drawn = 0;
    }
    m_page.replay(*m_mask, m_drawn);
    m_drawn = m_page.ops().size();

    if (x < 0 || y < 0 || x >= m_width || y >= m_height || bitAt(row(y), x)) return none;

    // Spans are marked in the mask as they are found, so that each pixel is
    // looked at about once, and cleared again at the end.
    std::vector<FillSpan> spans;
    std::vector<std::pair<int32_t, int32_t>>& seeds = m_seeds;
    seeds.assign(1, {x, y});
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
    // The page holds the fill from now on, and the mask shows it: painted
    // in the border colour, the region stays marked.
    m_page.floodFill(x, y, border);
    m_drawn = m_page.ops().size();
    m_mask->skipFill();
    if (m_page.ops().back().brushColour != border)
        for (const FillSpan& s : spans)
            setBits(row(s.y), s.x1, s.x2, false);
    m_fills.push_back(inRows(spans));
    return m_fills.back();
}

std::vector<FillSpan> FillMask::lastFillWithEdges() const {
    if (m_fills.empty() || m_fills.back().empty()) return {};
    const auto rowAt = [&](int32_t y) {
        return static_cast<const uint8_t*>(m_bits) + static_cast<ptrdiff_t>(y) * m_bytesPerLine;
    };
    std::vector<FillSpan> spans;
    for (const FillSpan& s : m_fills.back()) {
        // The ends of a span stop at the border (or the page's edge).
        const int32_t x1 = std::max(0, s.x1 - 1), x2 = std::min(m_width - 1, s.x2 + 1);
        spans.push_back({s.y, x1, x2});
        for (const int32_t ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= m_height) continue;
            const uint8_t* n = rowAt(ny);
            for (int32_t a = findRight(n, x1, x2 + 1, true); a <= x2;) {
                const int32_t b = findRight(n, a, x2 + 1, false);
                spans.push_back({ny, a, b - 1});
                a = findRight(n, b, x2 + 1, true);
            }
        }
    }
    // In rows, left to right, overlapping spans joined.
    std::sort(spans.begin(), spans.end(), [](const FillSpan& a, const FillSpan& b) {
        return a.y != b.y ? a.y < b.y : a.x1 < b.x1;
    });
    std::vector<FillSpan> joined;
    for (const FillSpan& s : spans) {
        if (!joined.empty() && joined.back().y == s.y && s.x1 <= joined.back().x2 + 1)
            joined.back().x2 = std::max(joined.back().x2, s.x2);
        else
            joined.push_back(s);
    }
    return joined;
}

} // namespace vx
