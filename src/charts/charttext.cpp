// The texts of a chart: each kept inside its cell and clear of the others.
// While a chart draws, its texts wait; when the drawing is done they are laid
// out together, the fixed ones (tick labels, point labels, legends) first,
// then the free ones (title, axis titles, captions) in the room those leave.

#include "charts/chart.h"

#include "charts/drawprimitives.h"
#include "charts/kinds/kinds.h"
#include "charts/namelayout.h"
#include "platform/numtext.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vx {

namespace {

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// Where the reference point of an align code lies on the text: the share of
// its length before the point, and whether it is on the text's top, its
// baseline or its bottom.
double lengthBefore(int align) {
    switch (align) {
    case AlignBaseCentre:
    case AlignTopCentre:
    case AlignBottomCentre: return 0.5;
    case AlignBaseRight:
    case AlignTopRight: return 1;
    default: return 0;
    }
}

enum class VAlign { Top, Baseline, Bottom };

VAlign verticalAlign(int align) {
    switch (align) {
    case AlignBaseLeft:
    case AlignBaseRight:
    case AlignBaseCentre: return VAlign::Baseline;
    case AlignBottomCentre: return VAlign::Bottom;
    default: return VAlign::Top;
    }
}

// A stretch of one coordinate, from lo up to hi.
struct Span {
    int32_t lo = 0;
    int32_t hi = 0;
};

const QString Dots = QStringLiteral("...");

// Where a text of a row starts to differ from the one most like it: the
// start of the word in which it leaves their common beginning ("01" of "Lot
// Nordwerk 01" beside "Lot Nordwerk 02"). 0 when it differs from the others
// from its start.
qsizetype differingTail(const QString& text, const std::vector<QString>& others) {
    qsizetype tail = 0;
    for (const QString& o : others) {
        if (o == text) continue;
        qsizetype i = 0;
        while (i < text.size() && i < o.size() && text[i] == o[i]) ++i;
        while (i > 0 && !text[i - 1].isSpace()) --i;
        tail = std::max(tail, i);
    }
    return tail;
}

// The text shortened with "..." to the width in the canvas's font: a text
// whose end from `tail` on tells it from its neighbours keeps that end;
// another keeps its start, cut between words where a word holds a figure.
// A number is never cut. Empty when nothing that reads fits.
QString shortened(Canvas& canvas, const QString& text, qsizetype tail, int32_t width) {
    if (isNameNumber(text)) return {};
    const QString end = tail > 0 ? text.mid(tail) : QString();
    const QString head = tail > 0 ? text.left(tail) : text;
    const auto fits = [&](qsizetype n) {
        return canvas.textExtent(head.left(n) + Dots + end).width <= width;
    };
    // Where even the end does not fit, the start may tell the text apart,
    // when it reaches into the word where it differs.
    if (tail > 0 && !fits(0)) {
        const QString start = shortened(canvas, text, 0, width);
        const qsizetype kept = start.size() - Dots.size();
        return kept > tail ? start : QString();
    }
    if (!fits(0)) return {};
    qsizetype lo = 0, hi = head.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // A text shortened before kept what it needs to read as its own: it is
    // not cut into its "..." nor, where they open it, to its end alone
    // (not "....." or "...04" of "...Söhne 04", which may read as other
    // names).
    if (const qsizetype dots = head.indexOf(Dots);
        (dots >= 0 && lo > dots && lo <= dots + Dots.size()) || (dots == 0 && lo == 0))
        return {};
    if (tail == 0) {
        // No figure of a number is cut off its others.
        const auto wordStart = [&](qsizetype i) {
            while (i > 0 && !head[i - 1].isSpace()) --i;
            return i;
        };
        const qsizetype from = wordStart(lo);
        qsizetype to = lo;
        while (to < head.size() && !head[to].isSpace()) ++to;
        const QString word = head.mid(from, to - from);
        if (lo < to && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            lo = from;
    }
    // What is left must still say something: a word is not cut to a stump
    // ("Me..." of "Mean"), a name keeps two letters, and more than signs
    // are left (not " = ..." of " = 5000010").
    const QString kept = head.left(lo) + end;
    if (tail == 0 && (!head.trimmed().contains(u' ') || head.left(lo).trimmed().size() < 2)) return {};
    if (std::none_of(kept.begin(), kept.end(), [](QChar c) { return c.isLetterOrNumber(); })) return {};
    return head.left(lo) + Dots + end;
}

} // namespace

// A text keeps three pixels of the screen from the cell's edge at the
// least (as much of a printed page): its frame is no underline.
int32_t Chart::textPad() const {
    return std::max(nearest(3 * drawState().PixelUnits), PctToWidth(0.5f));
}

int32_t Chart::textPadY() const {
    return std::max(nearest(3 * drawState().PixelUnits), PctToHeight(0.5f));
}

int32_t Chart::legibleHeight() const {
    // Six points: eight pixels of the screen.
    return nearest(8 * drawState().PixelUnits);
}

int32_t Chart::textGap() const {
    return std::max(2, PctToWidth(1));
}

// A text centred on its place in a row reaches no further than half way to
// a neighbour, less half the gap that keeps them apart.
int32_t Chart::centredHalfRoom(int32_t apart) const {
    return apart / 2 - (textGap() + 1) / 2;
}

int32_t Chart::lineGap(int32_t fontHeight) const {
    return std::max(captionGap(), fontHeight / 5);
}

int Chart::niceStep(double atLeast) {
    for (int step = 1; step < 1000000; step *= 10)
        for (const int m : {1, 2, 5})
            if (m * step >= atLeast) return m * step;
    return 1000000;
}

QStringList Chart::BreakCaption(const QString& text, const QString& separator) {
    if (text.isEmpty()) return {};
    Canvas& canvas = drawCanvas();
    const int32_t width = iWidth - 2 * textPad();
    const QString end = separator.trimmed();
    const QStringList items = text.split(separator);
    QStringList lines;
    QString line;
    // Appends a piece to the line, or starts a new line with it where the
    // line would grow too wide.
    const auto add = [&](const QString& piece) {
        const QString joined = line.isEmpty() ? piece : line + u' ' + piece;
        if (!line.isEmpty() && canvas.textExtent(joined).width > width) {
            lines << line;
            line = piece;
        } else {
            line = joined;
        }
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = i + 1 < items.size() ? items[i] + end : items[i];
        const QString joined = line.isEmpty() ? item : line + u' ' + item;
        if (canvas.textExtent(joined).width <= width) {
            line = joined;
            continue;
        }
        // On a line of its own where it fits one; else word by word.
        if (canvas.textExtent(item).width <= width) {
            if (!line.isEmpty()) lines << line;
            line = item;
            continue;
        }
        // A value keeps to its name: "=" and the word after it go with the
        // word before.
        QStringList words;
        const QStringList parts = item.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (parts[k] == u"=" && !words.isEmpty()) {
                words.back() += QStringLiteral(" =");
                if (k + 1 < parts.size()) words.back() += u' ' + parts[++k];
            } else {
                words << parts[k];
            }
        }
        for (const QString& word : words)
            add(word);
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

QStringList Chart::CaptionLines(const QString& text, const QString& separator, int first, int after) {
    if (text.isEmpty()) return {};
    const auto fits = [&](qsizetype lines) {
        return plotTopUnder(static_cast<float>(first - 1 + lines + after)) <= oy + iHeight / 2;
    };
    SetFontSize(5);
    QStringList lines = BreakCaption(text, separator);
    if (fits(lines.size())) return lines;
    const int32_t font = drawState().FontHeight;
    SetChartFont(std::max({1, font * 3 / 5, std::min(font, legibleHeight())}));
    lines = BreakCaption(text, separator);
    qsizetype most = lines.size();
    while (most > 1 && !fits(most)) --most;
    if (most < lines.size()) {
        // The rest on the last line, which the layout shortens.
        const QStringList rest = lines.mid(most - 1);
        lines = lines.mid(0, most - 1);
        lines << rest.join(u' ');
    }
    return lines;
}

void Chart::FitFont(const std::vector<std::pair<QString, int32_t>>& texts) {
    Canvas& canvas = drawCanvas();
    const int32_t font = drawState().FontHeight;
    const int32_t smallest = smallestFont(font);
    const auto fits = [&] {
        return std::all_of(texts.begin(), texts.end(), [&](const auto& t) {
            return canvas.textExtent(t.first).width <= t.second;
        });
    };
    for (int32_t h = font; !fits() && h > smallest;)
        SetChartFont(--h);
}

void Chart::DrawText(int32_t x, int32_t y, const QString& text, int align, CanvasColour colour,
                     TextPlace place, TextRoom room) {
    const DrawState& d = drawState();
    const PendingText t{x, y, text, align, colour, place, room, d.FontHeight, d.TextAngle};
    if (m_gathering)
        m_pending.push_back(t);
    else
        placeText(t);
}

std::vector<QRect> Chart::GatheredTextBoxes() {
    DrawState& d = drawState();
    Canvas& canvas = drawCanvas();
    const int32_t font = d.FontHeight;
    const int16_t turn = d.TextAngle;
    const QRect cell(QPoint(ox + textPad(), oy + textPadY()),
                     QPoint(ox + iWidth - textPad(), oy + iHeight - textPadY()));
    std::vector<QRect> boxes;
    for (const PendingText& t : m_pending) {
        if (t.text.isEmpty() || !t.shown) continue;
        d.TextAngle = t.angle;
        SetChartFont(t.height);
        const CanvasSize size = canvas.textExtent(t.text);
        const int align = t.align & ~AlignOpaque;
        const VAlign v = verticalAlign(align);
        const int32_t ascent = size.ascent > 0 ? size.ascent : size.height * 4 / 5;
        const double top = v == VAlign::Top ? 0 : v == VAlign::Bottom ? -size.height : -ascent;
        QRect r = turnedBounds(t.x, t.y, -lengthBefore(align) * size.width, top, size.width,
                               size.height, t.angle);
        if (r.width() >= cell.width()) {
            r.setLeft(cell.left());
            r.setRight(cell.right());
        } else if (r.left() < cell.left()) {
            r.moveLeft(cell.left());
        } else if (r.right() > cell.right()) {
            r.moveRight(cell.right());
        }
        if (r.top() < cell.top())
            r.moveTop(cell.top());
        else if (r.bottom() > cell.bottom())
            r.moveBottom(cell.bottom());
        boxes.push_back(r);
    }
    d.TextAngle = turn;
    SetChartFont(font);
    return boxes;
}

void Chart::KeepTextsClearOf(const QRect& box) {
    m_placed.push_back(box);
}

void Chart::layOutTexts() {
    fitRows();
    for (const TextPlace place : {TextPlace::Fixed, TextPlace::Label, TextPlace::Free})
        for (const PendingText& t : m_pending)
            if (t.place == place && t.shown) placeText(t);
    m_pending.clear();
    drawState().TextAngle = 0;
}

void Chart::fitRows() {
    // Level texts by their line and alignment: one row of those centred or
    // starting on one line, one column of those ending at one place.
    std::map<std::tuple<bool, int32_t, int>, std::vector<PendingText*>> rows;
    for (PendingText& t : m_pending) {
        if (t.place != TextPlace::Fixed || t.angle != 0 || t.text.isEmpty()) continue;
        const int align = t.align & ~AlignOpaque;
        const bool column = align == AlignBaseRight || align == AlignTopRight;
        rows[{column, column ? t.x : t.y, align}].push_back(&t);
    }
    for (auto& [key, row] : rows) {
        // The same text twice in one place reads as one.
        std::vector<PendingText*> distinct;
        for (PendingText* t : row) {
            const bool again = std::any_of(distinct.begin(), distinct.end(), [&](const PendingText* d) {
                return d->x == t->x && d->y == t->y && d->text == t->text;
            });
            if (again)
                t->shown = false;
            else
                distinct.push_back(t);
        }
        if (distinct.size() >= 2) fitRow(distinct, std::get<0>(key));
    }
}

void Chart::fitRow(std::vector<PendingText*>& row, bool column) {
    Canvas& canvas = drawCanvas();
    const int32_t gap = textGap();
    const Span cell{ox + textPad(), ox + iWidth - textPad()};
    std::sort(row.begin(), row.end(), [&](const PendingText* a, const PendingText* b) {
        return column ? a->y < b->y : a->x < b->x;
    });
    std::vector<QString> texts;
    for (const PendingText* t : row)
        if (std::find(texts.begin(), texts.end(), t->text) == texts.end()) texts.push_back(t->text);
    // Texts whose font their kind chose keep it and the rooms they were
    // given; shortened, they keep what tells them apart all the same.
    if (std::any_of(row.begin(), row.end(), [](const PendingText* t) { return !t->room.shrink; })) {
        for (PendingText* t : row)
            t->tail = differingTail(t->text, texts);
        return;
    }
    const int align = row.front()->align & ~AlignOpaque;
    const bool centred = align == AlignBaseCentre || align == AlignTopCentre || align == AlignBottomCentre;
    const auto widthAt = [&](const QString& text, int32_t h) {
        SetChartFont(h);
        return canvas.textExtent(text).width;
    };
    // The room of each text shown when every n-th is: its own, and no
    // further than half way to its shown neighbours (up to the next one for
    // a text that starts at its place).
    const auto roomOf = [&](size_t i, size_t n) {
        const PendingText& t = *row[i];
        Span r = cell;
        if (!t.room.empty() && (n == 1 || column)) {
            r.lo = std::max(r.lo, t.room.from);
            r.hi = std::min(r.hi, t.room.to);
        }
        if (column) return r;
        const PendingText* prev = i >= n ? row[i - n] : nullptr;
        const PendingText* next = i + n < row.size() ? row[i + n] : nullptr;
        if (centred) {
            // As far either way as to the nearer neighbour: a text stays
            // over its place, moved only by the cell's edge.
            int32_t half = INT32_MAX;
            if (prev) half = std::min(half, centredHalfRoom(t.x - prev->x));
            if (next) half = std::min(half, centredHalfRoom(next->x - t.x));
            if (half != INT32_MAX) {
                r.lo = std::max(r.lo, t.x - half);
                r.hi = std::min(r.hi, t.x + half);
            }
        } else {
            r.lo = std::max(r.lo, t.x);
            if (next) r.hi = std::min(r.hi, next->x - gap);
        }
        return r;
    };
    // The tallest font from `from` down to `floor` in which the texts of a
    // column shown every n-th keep the room of a line apart (a fifth of
    // the font between their glyphs, as lines of text stand); 0 when even
    // the floor is too tall.
    const auto apartFont = [&](size_t n, int32_t from, int32_t floor) -> int32_t {
        int32_t pitch = INT32_MAX;
        for (size_t i = n; i < row.size(); i += n)
            pitch = std::min(pitch, std::abs(row[i]->y - row[i - n]->y));
        for (int32_t h = from; h >= floor; --h)
            if (pitch == INT32_MAX || h + lineGap(h) <= pitch) return h;
        return 0;
    };
    // Columns share one font; rows and columns may also show every second,
    // fifth, ... text, as far as that lets every one shown be told apart
    // and, in a column, keep its neighbours a line's room away.
    for (size_t n = 1;; n = static_cast<size_t>(niceStep(static_cast<double>(n) + 1))) {
        const bool last = column ? n >= row.size() : n * 2 > row.size();
        std::vector<Span> rooms(row.size());
        int32_t font = 0;
        for (size_t i = 0; i < row.size(); i += n) {
            const PendingText& t = *row[i];
            rooms[i] = roomOf(i, n);
            const int32_t width = rooms[i].hi - rooms[i].lo;
            const int32_t floor = t.room.shrink ? smallestFont(t.height) : t.height;
            // The largest font from its own down to the floor that fits.
            int32_t lo = floor, hi = t.height;
            while (lo < hi) {
                const int32_t mid = (lo + hi + 1) / 2;
                if (widthAt(t.text, mid) <= width)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            font = font == 0 ? lo : std::min(font, lo);
        }
        const auto readable = [&](size_t i) {
            const PendingText& t = *row[i];
            const int32_t width = rooms[i].hi - rooms[i].lo;
            if (widthAt(t.text, font) <= width) return true;
            return !shortened(canvas, t.text, differingTail(t.text, texts), width).isEmpty();
        };
        bool all = true;
        for (size_t i = 0; i < row.size() && all; i += n)
            all = readable(i);
        if (column) {
            // The column's floor: the lowest any of its texts may take.
            int32_t floor = font;
            for (size_t i = 0; i < row.size(); i += n) {
                const PendingText& t = *row[i];
                floor = std::min(floor, t.room.shrink ? smallestFont(t.height) : t.height);
            }
            const int32_t apart = apartFont(n, font, floor);
            if (apart == 0 && !last) continue;
            if (apart > 0) font = apart;
        } else if (!all && !last) {
            continue;
        }
        for (size_t i = 0; i < row.size(); ++i) {
            PendingText& t = *row[i];
            t.shown = i % n == 0;
            t.height = font;
            t.room = {rooms[i].lo, rooms[i].hi, false};
            t.tail = differingTail(t.text, texts);
        }
        return;
    }
}

// ------------------------------------------------------------ placing one text

namespace {

// A level text, or one turned upright, is fitted along its line: in line
// coordinates `along` runs the way the text reads and `across` the way its
// glyphs stand down (for an upright text: up the page, and to the right).
struct LineFrame {
    bool upright = false;
    Span cellAlong, cellAcross;
    int32_t s0 = 0, t0 = 0; // the reference point

    Span along(const QRect& r) const {
        return upright ? Span{-(r.top() + r.height()), -r.top()} : Span{r.left(), r.left() + r.width()};
    }
    Span across(const QRect& r) const {
        return upright ? Span{r.left(), r.left() + r.width()} : Span{r.top(), r.top() + r.height()};
    }
};

// Where a text's glyphs stand on its line: their start along it, their
// baseline, and how far they reach up and down from it. What is placed is
// the glyphs, the font's height with four fifths of it above the baseline
// (a font's cell also holds its leading): a text aligned by its top or its
// bottom has its glyphs' top or bottom there, and the glyphs are moved as
// far as keeps them inside the cell.
struct Ink {
    int32_t lo = 0, base = 0, ascent = 0, up = 0, down = 0;

    void place(const LineFrame& f, CanvasSize size, int32_t fontHeight, double before, VAlign v) {
        ascent = size.ascent > 0 ? size.ascent : size.height * 4 / 5;
        const int32_t font = std::max(1, fontHeight);
        up = std::min(ascent, font * 4 / 5);
        down = std::min(size.height - ascent, font - font * 4 / 5);
        lo = f.s0 - nearest(before * size.width);
        base = f.t0;
        if (v == VAlign::Top) base = f.t0 + up;
        if (v == VAlign::Bottom) base = f.t0 - down;
        if (base + down > f.cellAcross.hi) base = f.cellAcross.hi - down;
        if (base - up < f.cellAcross.lo) base = f.cellAcross.lo + up;
    }
};

} // namespace

void Chart::placeText(const PendingText& t) {
    DrawState& d = drawState();
    const int16_t turn = d.TextAngle;
    d.TextAngle = t.angle;
    SetChartFont(t.height);
    if (t.text.isEmpty())
        DrawChartText(t.x, t.y, t.text, int(t.align), t.colour);
    else if (t.angle != 0 && t.angle != 900)
        placeSlantedText(t);
    else
        placeLineText(t);
    d.TextAngle = turn;
}

// A text at another turn than level or upright only shrinks, and then is
// shortened, until its bounds lie in the cell (and, for a free text, clear
// of the texts before it).
void Chart::placeSlantedText(const PendingText& t) {
    Canvas& canvas = drawCanvas();
    const int align = t.align & ~AlignOpaque;
    const double before = lengthBefore(align);
    const VAlign valign = verticalAlign(align);
    const double above = valign == VAlign::Top ? 0 : valign == VAlign::Bottom ? 1 : 0.8;
    const QRect cell(QPoint(ox + textPad(), oy + textPadY()),
                     QPoint(ox + iWidth - textPad() - 1, oy + iHeight - textPadY() - 1));
    // The bounds of the turned box about its reference point.
    const auto bounds = [&](CanvasSize z) {
        return turnedBounds(t.x, t.y, -before * z.width, -above * z.height, z.width, z.height, t.angle);
    };
    const auto fits = [&](CanvasSize z) {
        const QRect r = bounds(z);
        if (!cell.contains(r)) return false;
        if (t.place == TextPlace::Fixed) return true;
        const auto corners =
            turnedCorners(t.x, t.y, -before * z.width, -above * z.height, z.width, z.height, t.angle);
        return std::none_of(m_placed.begin(), m_placed.end(),
                            [&](const QRect& p) { return boxesOverlap(corners, rectCorners(p), 0); });
    };
    QString text = t.text;
    CanvasSize size = canvas.textExtent(text);
    for (int32_t h = t.height; !fits(size) && h > smallestFont(t.height);) {
        SetChartFont(--h);
        size = canvas.textExtent(text);
    }
    if (!fits(size)) {
        // The longest start of the text that fits with "..." after it; a
        // number is left out whole.
        if (isNameNumber(t.text)) return;
        qsizetype lo = 0, hi = t.text.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fits(canvas.textExtent(t.text.left(mid) + Dots)))
                lo = mid;
            else
                hi = mid - 1;
        }
        text = titleCut(t.text, lo == 0 ? QString() : t.text.left(lo) + Dots,
                        [&](const QString& form) { return fits(canvas.textExtent(form)); });
        if (text.isEmpty()) return;
        size = canvas.textExtent(text);
    }
    if (!fits(size)) return;
    DrawChartText(t.x, t.y, text, int(t.align), t.colour);
    m_placed.push_back(bounds(size));
}

int32_t Chart::smallestFont(int32_t height) const {
    return std::max({1, height * 3 / 5, std::min(height, legibleHeight())});
}

// The stretch of its line (lo .. hi) a free text may take: its room, less
// what the texts placed before it and the lines that cross its line take on
// the side of it where they lie (judged from where it would stand in its
// room, from `start` on and `width` long). `top` and `bottom` are its
// glyphs' band across the line.
void Chart::keepRoomClear(bool upright, int32_t& lo, int32_t& hi, int32_t start, int32_t width, int32_t top,
                          int32_t bottom) const {
    const LineFrame f{upright, {}, {}, 0, 0};
    const int32_t gap = textGap();
    const int32_t centre = width >= hi - lo ? (lo + hi) / 2 : std::clamp(start, lo, hi - width) + width / 2;
    const auto keepClear = [&](int32_t from, int32_t to) {
        if (to <= lo || from >= hi) return;
        if ((from + to) / 2 <= centre)
            lo = std::max(lo, to + gap);
        else
            hi = std::min(hi, from - gap);
    };
    // Lines of level texts may touch; an upright text keeps clear of the
    // level ones beside it (a caption's first letter and the Y title's
    // last would read as one).
    const int32_t touch = upright ? 0 : 1;
    for (const QRect& p : m_placed) {
        const Span ps = f.along(p), pt = f.across(p);
        if (pt.hi - touch <= top || pt.lo + touch >= bottom) continue;
        keepClear(ps.lo, ps.hi);
    }
    if (upright) return;
    // A line that runs across a level text's line is kept clear of where it
    // crosses the glyphs' band; one along the line itself cannot be kept
    // clear of by moving.
    const int32_t bandTop = top + 1, bandBottom = bottom - 1;
    for (const auto& [a, b] : m_drawnLines) {
        if (std::min(a.y, b.y) > bandBottom || std::max(a.y, b.y) < bandTop || a.y == b.y) continue;
        const auto xAt = [&](int32_t y) {
            y = std::clamp(y, std::min(a.y, b.y), std::max(a.y, b.y));
            return a.x + static_cast<double>(b.x - a.x) * (y - a.y) / (b.y - a.y);
        };
        keepClear(static_cast<int32_t>(std::floor(std::min(xAt(bandTop), xAt(bandBottom)))),
                  static_cast<int32_t>(std::ceil(std::max(xAt(bandTop), xAt(bandBottom)))));
    }
}

// A title of the chart cut to its start may read as another of its titles
// that starts alike ("Temperatur der Vorwärmzone ..." of two factors, or of
// a factor and the response): it then reads by its first and last words,
// or by as much of its start as fits before its last words, else before
// what it shares with none of the other titles, in a form that fits and
// reads as no other text of the chart. Any other cut stays as it is.
QString Chart::titleCut(const QString& text, const QString& cut, const std::function<bool(const QString&)>& fits) const {
    if (cut.isEmpty() || text.isEmpty()) return cut;
    const QString titles[] = {sTitle, sXlabel, sYlabel, sText1, sText2};
    if (std::find(std::begin(titles), std::end(titles), text) == std::end(titles)) return cut;
    std::vector<QString> others;
    for (const QString& o : titles)
        if (!o.isEmpty() && o != text) others.push_back(o);
    for (const DataPoint& dp : DataPoints)
        for (const QString& o : {dp.sId, dp.sId2})
            if (!o.isEmpty() && o != text) others.push_back(o);
    const auto alone = [&](const QString& shown) {
        return std::none_of(others.begin(), others.end(), [&](const QString& o) { return readsAs(shown, o); });
    };
    if (alone(cut)) return cut;
    // Its first and last words, the longer first; else as much of its
    // start as fits before its last words, the fewest of them first.
    for (const QString& form : titleTexts(*this, text, true))
        if (form != text && readsAs(form, text) && alone(form) && fits(form)) return form;
    // The most of `form(n)`, n from `lo` to `hi`, that fits (the least
    // where none does).
    const auto longest = [&](qsizetype lo, qsizetype hi, const std::function<QString(qsizetype)>& form) {
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fits(form(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype m = 1; m < words.size(); ++m) {
        const QString end = QStringList(words.mid(words.size() - m)).join(u' ');
        const QString head = text.left(text.size() - end.size()).trimmed();
        const auto form = [&](qsizetype n) { return head.left(n) + Dots + end; };
        if (!fits(form(2))) break;
        const qsizetype lo = longest(2, head.size() - 1, form);
        if (lo < 2 || head.left(lo).trimmed().size() < 2) continue;
        const QString shown = form(lo);
        if (readsAs(shown, text) && alone(shown)) return shown;
    }
    // Else by what tells it from the other titles ("...ö2...",
    // "...Spätschicht"): after as much of its start as fits; without its
    // start where it need not keep it (a depth's or a response's title);
    // and there, where even that is too wide, by the first letters of that
    // part ("...Spät...").
    // Its neighbours are the other titles; where they share no start with
    // it all together (two factors "Batch … ö1 …" and "Batch … ö2 …" beside
    // a response that ends as they do), those its cut reads as: what it
    // shares with them is dropped, the rest are names it must not read as.
    std::vector<QString> unnamed{sText2};
    for (const DataPoint& dp : DataPoints)
        for (const QString& o : {dp.sId, dp.sId2})
            if (!o.isEmpty()) unnamed.push_back(o);
    const auto partAmong = [&](bool readAlike, bool middles) -> QString {
        std::vector<QString> named{text}, rest = unnamed;
        for (const QString& o : {sXlabel, sYlabel, sText1})
            if (!o.isEmpty() && o != text) (!readAlike || readsAs(cut, o) ? named : rest).push_back(o);
        const std::vector<QString> telling = tellingParts(named, rest, middles);
        return telling.empty() || !telling.front().startsWith(Dots) ? QString() : telling.front();
    };
    const bool keepStart = text == sTitle || text == sXlabel || text == sYlabel;
    // As `longest`, but none where even the least does not fit or what
    // fits reads as another text.
    const auto most = [&](qsizetype from, qsizetype to, const std::function<QString(qsizetype)>& form) -> QString {
        if (to < from || !fits(form(from))) return {};
        const QString shown = form(longest(from, to, form));
        return readsAs(shown, text) && alone(shown) ? shown : QString();
    };
    // By one of those parts: after as much of the start as fits, else
    // (`startless`) the part alone or its first letters.
    const auto byPart = [&](const QString& part, bool withStart, bool startless) -> QString {
        QString core = part.mid(Dots.size()).trimmed();
        if (core.endsWith(Dots)) core = core.left(core.size() - Dots.size()).trimmed();
        if (const qsizetype at = text.indexOf(core); withStart && at > 2) {
            const QString shown = most(2, at - 1, [&](qsizetype n) { return text.left(n).trimmed() + part; });
            if (!shown.isEmpty()) return shown;
        }
        if (!startless) return {};
        if (fits(part) && readsAs(part, text) && alone(part)) return part;
        // (Its first two letters lead them where the part alone reads as a
        // title that holds this one too: the chart's own.)
        const auto letters = [&](const QString& start) {
            return most(2, core.size() - 1, [&](qsizetype k) { return start + Dots + core.left(k).trimmed() + Dots; });
        };
        for (const QString& start : {text.left(2).trimmed(), QString()})
            if (start.size() == 2 || start.isEmpty())
                if (const QString shown = letters(start); !shown.isEmpty()) return shown;
        return {};
    };
    // The part that drops the most of what the titles share first; where no
    // form of it fits, one that keeps more of their start or of their end
    // but is narrower itself ("...03 Linie..." where "...2026-11-03 03..."
    // must keep the date for its "03" to tell it apart).
    std::vector<QString> parts;
    for (const bool middles : {false, true})
        for (const bool readAlike : {false, true}) {
            const QString part = partAmong(readAlike, middles);
            if (part.isEmpty() || std::find(parts.begin(), parts.end(), part) != parts.end()) continue;
            parts.push_back(part);
            if (const QString shown = byPart(part, true, !keepStart); !shown.isEmpty()) return shown;
        }
    // A title that keeps its start where it can (the chart's, its axes')
    // drops the start it shares with the others where even two letters of
    // it do not fit beside what tells it apart: "...03 L..." tells which
    // factor it is; "Batch ..." would read as every one of them.
    if (keepStart)
        for (const QString& part : parts)
            if (const QString shown = byPart(part, false, true); !shown.isEmpty()) return shown;
    return cut;
}

QString Chart::titleCut(const QString& text, const QString& cut, int32_t width) const {
    Canvas& canvas = drawCanvas();
    return titleCut(text, cut, [&](const QString& form) { return canvas.textExtent(form).width <= width; });
}

// Makes the text fit the width: a smaller font, as near the room as the
// width follows the height, down to the smallest a text may take; then the
// ellipsis. False when nothing that still reads fits: the text is left out.
bool Chart::fitToWidth(const PendingText& t, QString& text, CanvasSize& size, int32_t width) {
    Canvas& canvas = drawCanvas();
    if (size.width <= width) return true;
    if (t.room.shrink) {
        const int32_t smallest = smallestFont(t.height);
        int32_t h = std::max<int32_t>(
            smallest, static_cast<int32_t>(int64_t(t.height) * std::max(width, 0) / std::max(1, size.width)));
        SetChartFont(h);
        size = canvas.textExtent(text);
        while (h > smallest && size.width > width) {
            SetChartFont(--h);
            size = canvas.textExtent(text);
        }
    }
    if (size.width <= width) return true;
    text = titleCut(text, shortened(canvas, text, t.tail, width), width);
    if (text.isEmpty()) return false;
    size = canvas.textExtent(text);
    return true;
}

// Whether a point's label would stand on a text, a marker or a line (one
// that joins points, an axis, a tick): texts and markers may touch it, a
// line may pass its edge. A label on its own box (`opaque`) blanks the lines
// under it.
bool Chart::labelCovers(const QRect& box, bool opaque) const {
    const QRect inside = box.adjusted(1, 1, -1, -1);
    if (std::any_of(m_placed.begin(), m_placed.end(), [&](const QRect& p) { return inside.intersects(p); }) ||
        std::any_of(m_marks.begin(), m_marks.end(), [&](const QRect& m) { return inside.intersects(m); }))
        return true;
    if (opaque) return false;
    // A line meets the ink up to its far edges: a rectangle's right and
    // bottom are its last pixels, one short of where the ink ends.
    const QRect ink = inside.adjusted(0, 0, 1, 1);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const auto& l) { return segmentCrosses(l.first, l.second, ink); }) ||
           std::any_of(m_drawnLines.begin(), m_drawnLines.end(), [&](const auto& l) {
               return segmentCrosses(QPoint(l.first.x, l.first.y), QPoint(l.second.x, l.second.y), ink);
           });
}

void Chart::placeLineText(const PendingText& t) {
    Canvas& canvas = drawCanvas();
    const int align = t.align & ~AlignOpaque;
    const double before = lengthBefore(align);
    const VAlign valign = verticalAlign(align);
    const Span cellX{ox + textPad(), ox + iWidth - textPad()};
    const Span cellY{oy + textPadY(), oy + iHeight - textPadY()};
    LineFrame f;
    f.upright = t.angle == 900;
    f.cellAlong = f.upright ? Span{-cellY.hi, -cellY.lo} : cellX;
    f.cellAcross = f.upright ? cellX : cellY;
    f.s0 = f.upright ? -t.y : t.x;
    f.t0 = f.upright ? t.x : t.y;
    Span room = f.cellAlong;
    if (!t.room.empty()) {
        const Span r = f.upright ? Span{-t.room.to, -t.room.from} : Span{t.room.from, t.room.to};
        room.lo = std::max(room.lo, r.lo);
        room.hi = std::min(room.hi, r.hi);
    }
    QString text = t.text;
    CanvasSize size = canvas.textExtent(text);
    Ink ink;
    ink.place(f, size, drawState().FontHeight, before, valign);
    if (t.place == TextPlace::Free)
        keepRoomClear(f.upright, room.lo, room.hi, ink.lo, size.width, ink.base - ink.up, ink.base + ink.down);
    const int32_t width = room.hi - room.lo;
    if (size.width > width) {
        if (!fitToWidth(t, text, size, width)) return;
        ink.place(f, size, drawState().FontHeight, before, valign);
    }
    int32_t lo = ink.lo;
    if (lo + size.width > room.hi) lo = room.hi - size.width;
    if (lo < room.lo) lo = room.lo;
    // The reference point that puts the baseline there, as the canvas
    // aligns by its font's cell.
    const int32_t s = lo + nearest(before * size.width);
    int32_t n = ink.base;
    if (valign == VAlign::Top) n = ink.base - ink.ascent;
    if (valign == VAlign::Bottom) n = ink.base + (size.height - ink.ascent);
    const int32_t inkTop = ink.base - ink.up, inkHeight = ink.up + ink.down;
    const QRect box = f.upright ? QRect(inkTop, -(lo + size.width), inkHeight, size.width)
                                : QRect(lo, inkTop, size.width, inkHeight);
    if (t.place == TextPlace::Label && labelCovers(box, (t.align & AlignOpaque) != 0)) return;
    DrawChartText(f.upright ? n : s, f.upright ? -s : n, text, int(t.align), t.colour);
    m_placed.push_back(box);
}

} // namespace vx
