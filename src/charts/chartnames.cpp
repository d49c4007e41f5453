// The names a chart shows for its categories, the groups of them and its
// series: laid out before the plot is drawn, so that the plot gives up the
// room they take, and drawn with the chart's other texts.

#include "charts/chart.h"

#include "charts/canvas.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>

namespace vx {

namespace {

// A way whose key leaves the Y axis's title, as it is drawn, no form that
// reads as it stands only where every way does: a deeper key there (its
// runs kept to one factor, a plot squeezed for it) costs more than the
// names it holds.
constexpr int YTitleUnsound = 1 << 29;

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// The gap between rows of names, and between them and the key.
int32_t rowGap(int32_t font) {
    return std::max(1, font / 4);
}

} // namespace

// What names stacked beside the ends of series take at the least: a line
// each in the least font, a gap between them.
int32_t Chart::stackLeast(const NameRow& row) {
    if (row.names.empty()) return 0;
    const int32_t floor = nameRules(row, 0).floor;
    const auto n = static_cast<int32_t>(row.names.size());
    return n * nameLinePitch(floor) + (n - 1) * nameStackGap(floor);
}

int32_t Chart::endsLeast(const NameRow& row) {
    const int32_t least = stackLeast(row);
    if (!m_endsWhole || row.names.empty()) return least;
    NameRules whole = nameRules(row, INT32_MAX / 2);
    whole.font = whole.floor;
    const NameRowForm form = fitNameStack(row.names, endsColumnWidth(row), whole, nameMeasure());
    return form.fits ? std::max(least, form.depth) : least;
}

int32_t Chart::columnMarksWidth(const NameRow& row, int32_t floor, const NameMeasure& measure,
                                bool afterOthers) const {
    int32_t w = 0;
    // (Before the chart's other rows are laid out, their names may yet take
    // the key's first marks: the column's own follow theirs, "9" to "12"
    // after eight levels.)
    size_t first = m_keyMarks.size();
    if (afterOthers) {
        size_t others = 0;
        for (const NameRow& r : m_nameRows)
            if (&r != &row && r.place != ChartNamePlace::AtEnds) others += r.names.size();
        first = std::max(first, others);
    }
    for (int i = 0; i < static_cast<int>(row.names.size()); ++i)
        for (const bool letters : {false, true})
            w = std::max(w, measure(keyMark(static_cast<int>(first) + i, letters), floor));
    return w;
}

int32_t Chart::placeSteps() const {
    std::vector<double> at;
    for (const DataPoint& dp : DataPoints)
        at.push_back(dp.fX);
    std::sort(at.begin(), at.end());
    if (at.empty()) return 1;
    const double span = at.back() - at.front();
    double step = 0;
    for (size_t i = 1; i < at.size(); ++i)
        if (const double d = at[i] - at[i - 1]; d > 1e-9 * span && (step == 0 || d < step)) step = d;
    if (step <= 0) return 1;
    return static_cast<int32_t>(std::lround(span / step)) + 1;
}

bool Chart::endsBesideRows() const {
    return std::none_of(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) {
        return r.place == ChartNamePlace::UnderPlot && r.every > 1;
    });
}

void Chart::addNameRow(NameRow row) {
    m_nameRows.push_back(std::move(row));
}

void Chart::addCategoryNames(bool labels, bool severalFactors) {
    struct Named {
        double at;
        QString name;
        QString factor; // of the levels of several factors: the point's group
    };
    std::vector<Named> named;
    for (const DataPoint& dp : DataPoints) {
        const bool has = labels ? (dp.idf & 2) != 0 : (dp.idf & 1) != 0;
        const QString& text = labels ? dp.sId2 : dp.sId;
        if (!has || text.isEmpty()) continue;
        const bool again = std::any_of(named.begin(), named.end(),
                                       [&](const Named& n) { return n.at == dp.fX && n.name == text; });
        if (!again) named.push_back({dp.fX, text, severalFactors ? dp.sId2 : QString()});
    }
    (labels ? m_labelNames : m_categoryNames) = true;
    if (named.empty()) return;
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) { return a.at < b.at; });
    // Each keeps to half the narrowest step between two places either way;
    // a name alone (the one level with data) to the plot's width, which
    // is all its own: a step as wide either way would reach past the plot
    // under what stands beside it.
    double step = 0;
    for (size_t i = 1; i < named.size(); ++i) {
        const double d = named[i].at - named[i - 1].at;
        if (d > 0 && (step == 0 || d < step)) step = d;
    }
    if (step == 0) step = std::max(1.0, fXMax - fXMin);
    const bool alone = named.size() == 1 && fXMin < named.front().at && named.front().at < fXMax;
    NameRow row;
    row.fontSize = bSmallXFont ? 2.5 : 5;
    row.keyWhatNeeds = row.plotGivesWay = severalFactors;
    for (const Named& n : named) {
        if (severalFactors)
            row.part.push_back(row.part.empty() || named[row.part.size() - 1].factor == n.factor
                                   ? (row.part.empty() ? 0 : row.part.back())
                                   : row.part.back() + 1);
        row.names.push_back(n.name);
        row.at.push_back(n.at);
        row.from.push_back(alone ? fXMin : n.at - step / 2);
        row.to.push_back(alone ? fXMax : n.at + step / 2);
    }
    addNameRow(std::move(row));
}

void Chart::keepNamesApartFrom(const std::vector<QString>& texts) {
    for (NameRow& row : m_nameRows) row.apartFrom.insert(row.apartFrom.end(), texts.begin(), texts.end());
}

NameMeasure Chart::nameMeasure() {
    // Kept: the layout asks for the same few texts, and how they wrap, many
    // times over, at the one face it measures in.
    return KeptNameMeasure([](const QString& text, int32_t height) {
        SetChartFont(height);
        return ChartTextExtent(text).width;
    });
}

std::vector<QString> Chart::tellingParts(const std::vector<QString>& names, const std::vector<QString>& others,
                                        bool middles) const {
    return m_tellingParts ? (*m_tellingParts)(names, others, middles) : vx::tellingParts(names, others, middles);
}

NameRules Chart::nameRules(const NameRow& row, int32_t room) {
    SetFontSize(row.fontSize);
    NameRules r;
    r.font = drawState().FontHeight;
    r.floor = std::min(r.font, legibleHeight());
    r.room = room;
    r.mayTurn = row.mayTurn && row.place == ChartNamePlace::UnderPlot;
    r.turnRoom = PctToHeight(30);
    r.apart = textGap();
    return r;
}

NameSpan Chart::nameBounds(const NameRow& row) const {
    NameSpan b{ox + textPad(), ox + iWidth - textPad()};
    // Names over the plot stand over it: left of it the Y scale's highest
    // label reaches up beside them.
    if (row.place == ChartNamePlace::OverPlot) b = {std::max(b.lo, iPlotLeft), std::min(b.hi, iPlotRight)};
    // Under the plot, left of a column of names that reaches down; where
    // it keeps beside the plot, left of where it starts, as it stands
    // beside the rows under the plot too.
    if (row.place == ChartNamePlace::UnderPlot && m_endsReserve > 0) b.hi -= m_endsReserve + textGap();
    if (row.place == ChartNamePlace::UnderPlot && m_endsReserve == 0 &&
        std::any_of(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) {
            return r.place == ChartNamePlace::AtEnds && !r.names.empty();
        }))
        b.hi = std::min(b.hi, iPlotRight + labelOffset() - textGap());
    b.hi = std::max(b.hi, b.lo);
    return b;
}

std::vector<NameSpan> Chart::nameStretches(const NameRow& row) const {
    const int32_t gap = textGap();
    const NameSpan bounds = nameBounds(row);
    const int32_t lo = bounds.lo, hi = bounds.hi;
    // The first and last places of a row under the plot (see below).
    const bool under = row.place == ChartNamePlace::UnderPlot && !row.names.empty();
    const double first = under ? *std::min_element(row.from.begin(), row.from.end()) : 0;
    const double last = under ? *std::max_element(row.to.begin(), row.to.end()) : 0;
    std::vector<NameSpan> out;
    for (size_t i = 0; i < row.names.size(); ++i) {
        NameSpan s;
        if (row.place == ChartNamePlace::AtEnds) {
            s = {iPlotRight + labelOffset(), hi};
        } else {
            s = {DataToX(row.from[i]) + gap / 2, DataToX(row.to[i]) - (gap + 1) / 2};
            // Under the plot, the outermost stretches reach the frame where
            // the X range is wider than the places (keeping the outer
            // markers off the frame): no place stands between.
            if (under) {
                if (row.from[i] <= first) s.lo = std::min(s.lo, iPlotLeft + gap / 2);
                if (row.to[i] >= last) s.hi = std::max(s.hi, iPlotRight - (gap + 1) / 2);
            }
            // A stretch that the cell's edge cuts keeps its middle over its
            // place; one over the plot keeps to the plot's width, where its
            // name may stand off its middle (it names the whole stretch), as
            // does the one name of a row under it, which no neighbour's
            // reads as its own.
            const int32_t at = DataToX(row.at[i]);
            const int32_t half = std::min({at - std::max(s.lo, lo), std::min(s.hi, hi) - at});
            if (row.place == ChartNamePlace::UnderPlot && half >= 0 && row.names.size() > 1) s = {at - half, at + half};
            s.lo = std::max(s.lo, lo);
            s.hi = std::min(s.hi, hi);
        }
        s.hi = std::max(s.hi, s.lo);
        out.push_back(s);
    }
    return out;
}

// Whether the key, as it stands, reaches under the Y axis's title and
// leaves it too little of its column to stand whole. With `unread`, only
// where the column left holds no shortening of the title that reads as it
// alone either (its start alone, "Vorschub der Frä...", reads as every
// level name that begins so). The column starts under the chart's title,
// or with `asDrawn`, at the cell's top where that title keeps right of it,
// as the title is drawn. (The response plots write their Y title on a line
// over the grid or the box, not up the cell's left side: their key has the
// cell's width.)
bool Chart::keyCutsYTitle(bool unread, bool asDrawn) {
    if (ChartType == ChartResponse2 || ChartType == ChartResponse3 || sYlabel.isEmpty() || m_key.entries.empty() ||
        m_key.width() <= ox + iWidth - textPad() - iPlotLeft)
        return false;
    const int32_t before = drawState().FontHeight;
    const auto back = qScopeGuard([&] { SetChartFont(before); });
    const NameMeasure measure = nameMeasure();
    int32_t top = titleFoot();
    if (asDrawn && !sTitle.isEmpty()) {
        SetFontSize(6);
        const int32_t half = (measure(sTitle, drawState().FontHeight) + 1) / 2;
        SetFontSize(5);
        if ((iPlotLeft + iPlotRight) / 2 - half > ox + PctToHeight(1) + drawState().FontHeight)
            top = oy + textPadY() - textGap();
    }
    SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    const int32_t left = asDrawn ? keyLeftEdge() : std::max(ox + textPad(), m_keyLeft);
    if (left >= ox + PctToHeight(1) + font) return false;
    const int32_t length = measure(sYlabel, font);
    const int32_t titleLine = sXlabel.isEmpty() ? 0 : axisFontHeight() + captionGap();
    const int32_t keyTop = oy + iHeight - textPadY() - titleLine - m_key.depth - rowGap(m_key.font);
    const int32_t column = keyTop - top - 2 * textGap();
    if (length <= column) return false;
    if (!unread) return true;
    const int32_t least = smallestFont(font);
    const QString none = QStringLiteral("...");
    return Chart::titleCut(sYlabel, none, [&](const QString& form) { return measure(form, least) <= column; }) == none;
}

int32_t Chart::yTitleRight() {
    const int32_t before = drawState().FontHeight;
    SetFontSize(5);
    const int32_t right = ox + PctToHeight(1) + drawState().FontHeight + textGap();
    SetChartFont(before);
    return right;
}

NameSpan Chart::spreadBounds(const NameRow& row) {
    NameSpan bounds = nameBounds(row);
    // Clear of the Y title's column beside the scale.
    if (!sYlabel.isEmpty()) bounds.lo = std::min(std::max(bounds.lo, yTitleRight()), bounds.hi);
    return bounds;
}

std::vector<int32_t> Chart::spreadNames(const NameRow& row, const std::vector<int32_t>& widths, int32_t spare,
                                        const std::vector<size_t>& which, int32_t leastLeft, int32_t apart) {
    NameSpan bounds = spreadBounds(row);
    // (Right of a text the first name would read on from, where asked.)
    if (leastLeft != INT32_MIN) bounds.lo = std::min(std::max(bounds.lo, leastLeft), bounds.hi);
    const int32_t gap = apart > 0 ? apart : textGap();
    std::vector<size_t> names = which;
    if (names.empty())
        for (size_t i = 0; i < row.at.size(); ++i) names.push_back(i);
    if (widths.empty() || widths.size() != names.size()) return {};
    int32_t total = gap * static_cast<int32_t>(widths.size() - 1);
    for (const int32_t w : widths)
        total += w;
    if (total + spare > bounds.width()) return {};
    // Each text's left edge less what the texts before it and their gaps
    // take: side by side, these never fall. Neighbours that would stand on
    // one another share one such offset, half way between the most and the
    // least any of them asks, so that a run of them spreads from its places'
    // middle both ways, each end as far off its place as the other (pushed
    // one way only, the last of a long run would stand past its place).
    const size_t n = widths.size();
    struct Block {
        double lo, hi; // the least and the most offset its texts ask
        size_t count;
        double at() const { return (lo + hi) / 2; }
    };
    std::vector<Block> blocks;
    std::vector<int32_t> before(n);
    int32_t taken = 0;
    for (size_t i = 0; i < n; ++i) {
        before[i] = taken;
        taken += widths[i] + gap;
        const double asked = DataToX(row.at[names[i]]) - widths[i] / 2 - before[i];
        blocks.push_back({asked, asked, 1});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].at() > blocks.back().at()) {
            const Block last = blocks.back();
            blocks.pop_back();
            Block& merged = blocks.back();
            merged = {std::min(merged.lo, last.lo), std::max(merged.hi, last.hi), merged.count + last.count};
        }
    }
    // Inside the bounds: the first from their left edge, the last ending
    // at their right edge at the most.
    const int32_t most = bounds.hi - (taken - gap);
    std::vector<int32_t> left;
    for (const Block& b : blocks)
        for (size_t k = 0; k < b.count; ++k) {
            const auto offset = static_cast<int32_t>(std::floor(b.at()));
            left.push_back(std::clamp(offset, bounds.lo, std::max(bounds.lo, most)) + before[left.size()]);
        }
    return left;
}

namespace {

// The names of a row on `lines` lines in turn: those of each line, in order.
std::vector<std::vector<size_t>> namesInTurn(size_t count, int lines) {
    std::vector<std::vector<size_t>> out(static_cast<size_t>(std::max(1, lines)));
    for (size_t i = 0; i < count; ++i)
        out[i % out.size()].push_back(i);
    return out;
}

} // namespace

std::vector<std::vector<int32_t>> Chart::spreadLines(const NameRow& row,
                                                     const std::vector<std::vector<size_t>>& onLines,
                                                     const std::vector<std::vector<int32_t>>& widths, int32_t spare,
                                                     bool clearOnly, int32_t lastLeastLeft) {
    const NameSpan bounds = spreadBounds(row);
    const std::vector<NameSpan> stretches = nameStretches(row);
    const int32_t gap = textGap();
    // Two names one line apart that start this close read as the lines of
    // one name ("...C" over "...D").
    const int32_t close = gap + 2;
    std::vector<std::vector<int32_t>> lefts;
    for (size_t j = 0; j < onLines.size(); ++j) {
        const std::vector<size_t>& line = onLines[j];
        const std::vector<int32_t>& w = widths[j];
        std::vector<int32_t> left =
            spreadNames(row, w, spare, line, j + 1 == onLines.size() ? lastLeastLeft : INT32_MIN, row.form.apart);
        if (left.empty()) return {};
        if (!lefts.empty()) {
            const std::vector<int32_t>& above = lefts.back();
            const auto clashes = [&](int32_t x) {
                return std::any_of(above.begin(), above.end(), [&](int32_t a) { return std::abs(a - x) <= close; });
            };
            for (size_t k = 0; k < line.size(); ++k) {
                if (!clashes(left[k])) continue;
                const int32_t lo = k == 0 ? bounds.lo : left[k - 1] + w[k - 1] + gap;
                const int32_t hi = (k + 1 == line.size() ? bounds.hi - spare : left[k + 1] - gap) - w[k];
                const NameSpan& own = stretches[line[k]];
                std::optional<int32_t> best;
                for (const int32_t a : above)
                    for (const int32_t x : {a + close + 1, a - close - 1}) {
                        if (x < lo || x > hi || clashes(x) || x >= own.hi || x + w[k] <= own.lo) continue;
                        if (!best || std::abs(x - left[k]) < std::abs(*best - left[k])) best = x;
                    }
                if (best)
                    left[k] = *best;
                else if (clearOnly)
                    return {};
            }
        }
        lefts.push_back(std::move(left));
    }
    return lefts;
}

std::vector<std::vector<int32_t>> Chart::spreadStarts(const NameRow& row, std::vector<std::vector<size_t>>& onLines,
                                                      std::vector<std::vector<int32_t>>& widths,
                                                      int32_t lastLeastLeft) {
    // Side by side as they were fitted, on each of their lines (a name's
    // line is its last); over the plot, a row that would overlap, on one.
    if (onLines.empty()) {
        onLines = namesInTurn(row.names.size(), row.spread ? std::max(1, row.form.lines) : 1);
        const NameMeasure measure = nameMeasure();
        widths.clear();
        for (const std::vector<size_t>& line : onLines) {
            widths.emplace_back();
            for (const size_t i : line) {
                const bool blank = i >= row.form.shown.size() || row.form.shown[i].isEmpty();
                widths.back().push_back(blank ? 0 : measure(row.form.shown[i].back(), row.form.font));
            }
        }
    }
    return spreadLines(row, onLines, widths, 0, false, lastLeastLeft);
}

bool Chart::spreadsInTurn(const NameRow& row, const std::vector<QString>& texts, int lines, int32_t font,
                          bool marks) {
    if (texts.size() != row.names.size()) return false;
    const NameMeasure measure = nameMeasure();
    const std::vector<NameSpan> stretches = nameStretches(row);
    const std::vector<std::vector<size_t>> onLines = namesInTurn(texts.size(), lines);
    std::vector<std::vector<int32_t>> widths;
    for (const std::vector<size_t>& line : onLines) {
        widths.emplace_back();
        for (const size_t i : line)
            widths.back().push_back(measure(texts[i], font));
    }
    // (A unit or two to spare: the plot's last fitting may move the
    // places. A mark is a letter or two: one starting near one on the line
    // over it reads as no line of a name.)
    const std::vector<std::vector<int32_t>> lefts = spreadLines(row, onLines, widths, 2, !marks);
    if (lefts.empty()) return false;
    for (size_t j = 0; j < onLines.size(); ++j)
        for (size_t k = 0; k < onLines[j].size(); ++k) {
            const size_t i = onLines[j][k];
            const int32_t left = lefts[j][k], middle = left + widths[j][k] / 2;
            if (marks ? middle < DataToX(row.from[i]) || middle > DataToX(row.to[i])
                      : left >= stretches[i].hi || left + widths[j][k] <= stretches[i].lo)
                return false;
        }
    return true;
}

void Chart::spreadRow(NameRow& row, const std::vector<QString>& texts, int lines) {
    row.form.shown.clear();
    for (size_t i = 0; i < texts.size(); ++i)
        row.form.shown.push_back(QStringList(static_cast<qsizetype>(i % size_t(lines)), QString()) << texts[i]);
    row.form.lines = lines;
    row.every = 1;
    row.shortened = texts != row.names;
    row.spread = true;
}

void Chart::spreadThinnedRows() {
    for (NameRow& row : m_nameRows) {
        if (row.every <= 1 || row.names.size() < 2 || row.form.turned ||
            (row.place != ChartNamePlace::UnderPlot && row.place != ChartNamePlace::OverPlot))
            continue;
        const int32_t h = row.form.font;
        // The names whole, else what tells them apart ("...01", "...03" for
        // factors that share all but their ends), which reads as none of
        // the chart's other names; each on one line, else on more in turn,
        // as many as the depth the layout gave the row holds.
        std::vector<QString> others = row.apartFrom;
        for (const NameRow& r : m_nameRows)
            if (&r != &row) others.insert(others.end(), r.names.begin(), r.names.end());
        const std::vector<QString> parts = tellingParts(row.names, others);
        const int most = std::clamp(row.form.depth / std::max(1, nameLinePitch(h)), 1, 3);
        bool done = false;
        for (const std::vector<QString>* t : {static_cast<const std::vector<QString>*>(&row.names), &parts})
            for (int n = 1; n <= most && !done && !t->empty(); ++n)
                if (spreadsInTurn(row, *t, n, h)) {
                    spreadRow(row, *t, n);
                    done = true;
                }
    }
}

// One row through the steps: its names whole; a key's marks and the names
// whole in the key; the names shortened to what tells them apart; marks and
// those in the key; each of these again in staggered lines where the places
// are too close for any side by side; in the marginal plots, all of them
// side by side nudged off their places, on up to three lines in turn; and,
// only where the cell holds none of these, every n-th name. `room` is what
// the rows and the key may still take across; what this row and its
// entries in the key take is taken from it.
void Chart::fitNameRow(NameRow& row, int32_t& room, const std::vector<NameSpan>& stretches,
                       const NameRules& rules) {
    row.spread = row.pieces = row.shortOfHeight = false;
    row.lost = static_cast<int>(row.names.size());
    const NameMeasure measure = nameMeasure();
    const bool stack = row.place == ChartNamePlace::AtEnds;
    const bool beside = row.place == ChartNamePlace::Beside;
    int32_t stackWidth = INT32_MAX;
    for (const NameSpan& s : stretches)
        stackWidth = std::min(stackWidth, s.width());
    const bool across = row.place != ChartNamePlace::AtEnds && !beside;
    // A stretch widened about its middle: centred on it inside the cell;
    // over the plot, inside the plot's width.
    const NameSpan bounds = nameBounds(row);
    const bool over = row.place == ChartNamePlace::OverPlot;
    const auto keptWithin = [&](int32_t at, int32_t half) {
        if (over) return NameSpan{std::max(at - half, bounds.lo), std::max(std::min(at + half, bounds.hi), bounds.lo)};
        half = std::max(0, std::min({half, at - bounds.lo, bounds.hi - at}));
        return NameSpan{at - half, at + half};
    };
    // Names in staggered lines, two to four, each name a line of names
    // lower than the one before it on the row: each has the stretch of as
    // many places as there are lines. Upright only.
    const auto staggered = [&](const std::vector<QString>& names, const NameRules& r, bool marks) {
        NameRowForm form;
        // First as many stretches as there are lines; then, for the key's
        // marks where no count of lines holds them so, as many places'
        // unrounded widths less one gap (a stretch of a few pixels loses a
        // pixel or two to the rounding of its ends, which the lines would
        // multiply), before the marks take more lines. Whole names keep the
        // first: the plot's width may yet change by a unit or two once they
        // are fitted, and a name on a line keeps its gap from the next one
        // on it only so.
        for (int32_t lines = 2; lines <= std::min<int32_t>(4, int32_t(names.size())); ++lines) {
            for (int pass = 0; pass < (marks ? 2 : 1); ++pass) {
                std::vector<NameSpan> wider;
                for (size_t i = 0; i < stretches.size(); ++i) {
                    // Centred on its place, inside the cell (over the plot,
                    // inside its width).
                    const NameSpan& st = stretches[i];
                    const int32_t at = (st.lo + st.hi) / 2;
                    const double place = std::fabs(row.to[i] - row.from[i]) * (iPlotRight - iPlotLeft) /
                                         std::max(1e-300, std::fabs(fXMax - fXMin));
                    const int32_t most = pass == 1 ? static_cast<int32_t>((lines * place - textGap()) / 2)
                                                   : st.width() * lines / 2;
                    wider.push_back(keptWithin(at, most));
                }
                // The lines are drawn a line's pitch apart, as the lines of a
                // wrapped name are. A decision chart, whose rows and key share
                // what its caption lines leave of a small cell, counts them so;
                // the other kinds keep a gap of rows between them in the room
                // they take.
                const int32_t between = ChartType == ChartDecision ? 0 : rowGap(r.font);
                NameRules upright = r;
                upright.mayTurn = false;
                upright.room = (r.room - (lines - 1) * between) / lines;
                form = vx::fitNameRow(names, wider, upright, measure);
                if (!form.fits) continue;
                const int each = form.lines;
                for (size_t i = 0; i < form.shown.size(); ++i) {
                    const int down = static_cast<int>(i % size_t(lines)) * each;
                    form.shown[i] = QStringList(down, QString()) + form.shown[i];
                }
                form.lines = each * lines;
                form.depth = lines * form.depth + (lines - 1) * between;
                return form;
            }
            // Marks over the plot of unequal widths (a "G" beside an "F") that
            // equal stretches do not hold on these lines: side by side on each
            // line in turn, each nudged off its group's middle only as far as
            // its neighbours make it and still over its group's runs, as on one
            // line, before they take a line more.
            if (marks && over)
                for (const int32_t h : nameFonts(r)) {
                    const int32_t between = ChartType == ChartDecision ? 0 : rowGap(h);
                    const int32_t depth = lines * nameLinePitch(h) + (lines - 1) * between;
                    if (depth > r.room) continue;
                    if (!spreadsInTurn(row, names, lines, h, true)) continue;
                    NameRowForm spread{true, h, false, lines, {}, depth};
                    for (size_t i = 0; i < names.size(); ++i)
                        spread.shown.push_back(QStringList(static_cast<qsizetype>(i % size_t(lines)), QString())
                                               << names[i]);
                    spread.spread = true;
                    return spread;
                }
        }
        return form;
    };
    // Marks over the plot too wide for their groups' stretches: side by
    // side on one line, each nudged off its group's middle only as far as
    // its neighbours make it and still over its group's runs (a mark is a
    // digit or two; groups of a few runs each leave it a few pixels), in
    // the largest font that holds them so. The drawing sets them side by
    // side again from where the places stand then. So too the marks of the
    // levels under a marginal plot, and there, where a text gap between
    // them does not hold them so, a pixel apart (a letter's glyph keeps
    // clear of its edges) before they take a second line that the key and
    // the factors' names need.
    // (The three-factor plot's columns' marks, where its layout lets them
    // stand off their columns: in their order under the box, as near their
    // columns as they stand side by side.)
    const bool offPlaces = ChartType == ChartResponse3 && m_marksOffPlaces && !over;
    std::vector<int32_t> markGaps{textGap()};
    if (!over && ChartType == ChartMarginalMeans && textGap() > 1) markGaps.push_back(1);
    const auto marksSideBySide = [&](const std::vector<QString>& marks, const NameRules& r) {
        for (const int32_t gap : markGaps) {
            for (const int32_t h : nameFonts(r)) {
                const int32_t depth = nameLinePitch(h);
                if (depth > r.room) continue;
                std::vector<int32_t> widths;
                for (const QString& m : marks)
                    widths.push_back(measure(m, h));
                const std::vector<int32_t> left = spreadNames(row, widths, 2, {}, INT32_MIN, gap);
                if (left.empty()) continue;
                bool onGroups = true;
                for (size_t i = 0; i < marks.size() && onGroups && !offPlaces; ++i) {
                    const int32_t middle = left[i] + widths[i] / 2;
                    onGroups = middle >= DataToX(row.from[i]) && middle <= DataToX(row.to[i]);
                }
                if (!onGroups) continue;
                NameRowForm form{true, h, false, 1, {}, depth};
                for (const QString& m : marks)
                    form.shown.push_back({m});
                if (gap != textGap()) form.apart = gap;
                return form;
            }
        }
        return NameRowForm{};
    };
    // A shortened name stands on one line: a line of it alone ("D...")
    // would read as the start of other names.
    bool oneLine = false;
    const auto fit = [&](const std::vector<QString>& names, int32_t within, const NameRules& in,
                          bool stagger = false, bool marks = false) {
        if (beside) {
            // Where the kind puts them: their marks take no room of the rows.
            NameRowForm form{true, in.font, false, 1, {}, 0};
            for (const QString& n : names)
                form.shown.push_back({n});
            return form;
        }
        NameRules r = in;
        if (across) r.room = within;
        if (oneLine) r.mayWrap = false;
        if (stagger) return staggered(names, r, marks);
        if (stack) return fitNameStack(names, stackWidth, r, measure);
        NameRowForm form = vx::fitNameRow(names, stretches, r, measure);
        if (!form.fits && marks && (over || ChartType == ChartMarginalMeans || offPlaces)) {
            form = marksSideBySide(names, r);
            form.spread = form.fits && !over;
        }
        return form;
    };
    const auto take = [&](NameRowForm form) {
        row.form = std::move(form);
        row.spread = row.form.spread;
        if (across) room -= row.form.depth + rowGap(row.form.font);
    };
    // A row under the plot has the line its chart kept for it at the least.
    if (row.place == ChartNamePlace::UnderPlot)
        room = std::max(room, nameLinePitch(rules.font) + 2 * rowGap(rules.font));
    const auto whole = [&](const std::vector<QString>& names, bool stagger = false) {
        if (beside) return false; // the kind found no room for them
        NameRowForm form = fit(names, room - rowGap(rules.font), rules, stagger);
        if (!form.fits) return false;
        take(std::move(form));
        return true;
    };
    // The key with the names that `toKey` picks added, the others standing
    // whole in the row, in the rules' fonts; false where its room cannot
    // hold it.
    const auto keyLeft = [&] { return std::max(ox + textPad(), m_keyLeft); };
    const auto keyedWith = [&](const std::vector<QString>& names, const std::vector<bool>& toKey,
                               const NameRules& in, bool stagger = false) {
        // A mark never reads as a name the row shows whole, nor as one of
        // the names beside the ends of series, which stand with no axis to
        // tell them from the marks (a series "1" beside the categories'
        // "1 = ..."): digits give way to letters where one of those the row
        // would take is such a name. Nor does it read as a name shown whole
        // beside the plot (a depth level "1"): such a mark is passed over.
        const auto shownAs = [&](const QString& m, auto&& at) {
            return std::any_of(m_nameRows.begin(), m_nameRows.end(), [&](const NameRow& r) {
                return at(r) &&
                       std::any_of(r.names.begin(), r.names.end(), [&](const QString& n) { return n.trimmed() == m; });
            });
        };
        const auto clashes = [&](const QString& m) {
            if (std::find(names.begin(), names.end(), m) != names.end()) return true;
            return shownAs(m, [](const NameRow& r) { return r.place == ChartNamePlace::AtEnds; });
        };
        const auto taken = [&](const QString& m) {
            return clashes(m) || shownAs(m, [&](const NameRow& r) {
                       return &r != &row && r.place == ChartNamePlace::Beside && !r.toKey;
                   });
        };
        const auto marksOf = [&](bool letters) {
            int count = 0;
            for (const QString& m : m_keyMarks)
                count += (m[0].isLetter() == letters) ? 1 : 0;
            return count;
        };
        bool letters = row.letterMarks || std::any_of(row.names.begin(), row.names.end(), isNameNumber);
        const auto keying = static_cast<int>(std::count(toKey.begin(), toKey.end(), true));
        for (int i = 0, first = marksOf(false); !letters && i < keying; ++i)
            letters = clashes(keyMark(first + i, false));
        int count = marksOf(letters);
        const auto nextMark = [&] {
            QString m;
            do
                m = keyMark(count++, letters);
            while (taken(m));
            return m;
        };
        std::vector<QString> keyMarks = m_keyMarks, keyNames = m_keyNames, marks;
        for (size_t i = 0; i < names.size(); ++i) {
            const QString& n = names[i];
            if (!toKey[i]) {
                marks.push_back(n);
                continue;
            }
            const auto it = std::find(keyNames.begin(), keyNames.end(), n);
            if (it != keyNames.end()) {
                marks.push_back(keyMarks[static_cast<size_t>(it - keyNames.begin())]);
                continue;
            }
            marks.push_back(nextMark());
            keyMarks.push_back(marks.back());
            keyNames.push_back(n);
        }
        const int32_t oldKey = m_key.entries.empty() ? 0 : m_key.depth + rowGap(m_key.font);
        NameRowForm form = fit(marks, room + oldKey - rowGap(rules.font), in, stagger, true);
        if (!form.fits) return false;
        NameRules keyRules = rules;
        keyRules.room = room + oldKey - (across ? form.depth + rowGap(form.font) : 0) - rowGap(rules.font);
        // (The three-factor plot's key holds the names of three rows of
        // long level names in a corner of the cell; the decision chart's,
        // those of many levels or groups under the lines of its captions;
        // the two-factor effects plot's, those of its levels and of its
        // series under a plot that keeps the height of the series' column.
        // The marginal plots, the two-factor plot and the two-factor effects
        // plot state a shared start first wherever that takes fewer lines
        // than the names whole (a line the effects plot's key gives back is
        // one of the plot's height, where its column of series needs a line
        // for each); in all but the three-factor plot, a shared start and
        // end too wide for one line stand on two, which still takes fewer
        // lines than levels that share both keyed one a line or two. The
        // marginal plots' key, under rows of both the levels' and the
        // factors' names in a cell a few lines too low for them, starts a
        // run's entries after what they share where they fit there, as the
        // three-factor plot's does in its layouts that break what they
        // share.)
        keyRules.mayGroup = ChartType == ChartResponse3 || ChartType == ChartResponse2 || ChartType == ChartEffects2 ||
                            ChartType == ChartMarginalMeans || ChartType == ChartDecision;
        keyRules.groupFirst = ChartType == ChartMarginalMeans || ChartType == ChartResponse2 || ChartType == ChartEffects2;
        keyRules.leastDepth = ChartType == ChartResponse3 && m_keyLeastDepth;
        keyRules.mayBreakShared = keyRules.mayGroup && (ChartType != ChartResponse3 || m_keySharesOnLines);
        const bool responsePlot = ChartType == ChartResponse2 || ChartType == ChartResponse3;
        keyRules.mayWrapShared = ChartType == ChartEffects2 || (responsePlot && m_keySharesOnLines);
        keyRules.entriesAfterShared =
            ChartType == ChartMarginalMeans || (responsePlot && m_keySharesOnLines) || m_keyCloser;
        keyRules.entriesTogether = ChartType == ChartMarginalMeans;
        keyRules.mayReadAsMarks = ChartType != ChartEffects2;
        // (Only in the decision charts, whose key of groups of runs shares
        // a small cell with the lines of their captions, and in the
        // marginal plots, whose key of several factors' levels shares one
        // with the rows of the levels' marks and the factors' names: a
        // line the key gives up there is the line a factor's names on
        // lines in turn need. Elsewhere a key a line shallower moves the
        // room the other rows are fitted in: the three-factor plot's box
        // gave it to the depth's names and lost them, the two-factor
        // effects plot's series were shortened. The three-factor plot asks
        // for it only in the layouts it tries last, where every way still
        // left a name out; the
        // two-factor effects plot, with its entries after what they share,
        // only in those it tries where its names are still left out.)
        keyRules.mayCloseUp = ChartType == ChartDecision || ChartType == ChartMarginalMeans ||
                              (ChartType == ChartResponse3 && m_keyClosesUp) || m_keyCloser;
        // The part each keyed name is of, where its row names several
        // factors' levels (-1 for the others).
        if (std::any_of(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) { return !r.part.empty(); }))
            for (const QString& n : keyNames) {
                int part = -1;
                for (size_t r = 0; r < m_nameRows.size() && part < 0; ++r) {
                    const NameRow& named = m_nameRows[r];
                    if (named.part.size() != named.names.size()) continue;
                    const auto at = std::find(named.names.begin(), named.names.end(), n);
                    if (at != named.names.end())
                        part = static_cast<int>(r) * 4096 + named.part[static_cast<size_t>(at - named.names.begin())];
                }
                keyRules.parts.push_back(part);
            }
        // What a shortened entry broken onto lines must not read as, a line
        // alone: the chart's names and the texts the row keeps apart from.
        for (const NameRow& r : m_nameRows)
            keyRules.readAgainst.insert(keyRules.readAgainst.end(), r.names.begin(), r.names.end());
        keyRules.readAgainst.insert(keyRules.readAgainst.end(), row.apartFrom.begin(), row.apartFrom.end());
        if (m_watchKeyShares && ChartType == ChartResponse3 && !m_keySharesOnLines)
            keyRules.sharesWouldChange = &m_keySharesChange;
        if (ChartType == ChartResponse3) keyRules.closeUpWould = &m_keyWouldCloseUp;
        // The three-factor plot's key under the box counts the depth its
        // letters reach: its last line's space under them lies in the gap
        // kept before the axis title anyway, and in a cell a few lines too
        // low for three factors' keys that pixel is what a key with the
        // depth's names lacks. (The room gains the least font's space, so
        // that a key in any font keeps its letters in the room.)
        const bool inkOnly = ChartType == ChartResponse3;
        const auto leading = [](int32_t font) { return nameLinePitch(font) - font; };
        if (inkOnly) keyRules.room += leading(keyRules.floor);
        NameKeyForm key =
            fitNameKey(keyMarks, keyNames, ox + iWidth - textPad() - m_endsReserve - keyLeft(), keyRules, measure);
        if (!key.fits) return false;
        if (inkOnly) key.depth -= leading(key.font);
        // Beside the ends, the marks keep to the column's height that the
        // key leaves the plot: marks pushed onto the heading would be left
        // out.
        if (stack && !stagger && !m_endsDown) {
            NameRules left = in;
            left.room = in.room - std::max(0, key.depth + rowGap(key.font) - oldKey);
            if (!fitNameStack(marks, stackWidth, left, measure).fits) return false;
        }
        room += oldKey;
        take(std::move(form));
        m_key = key;
        m_keyMarks = std::move(keyMarks);
        m_keyNames = std::move(keyNames);
        room -= m_key.depth + rowGap(m_key.font);
        row.keyed = true;
        row.marks = std::move(marks);
        return true;
    };
    const auto keyed = [&](const std::vector<QString>& names, bool stagger = false) {
        if (!row.keyWhatNeeds || !across)
            return keyedWith(names, std::vector<bool>(names.size(), true), rules, stagger);
        // Only the names that stand whole in no way down to the least font
        // go to the key, and with one of them the other levels of its
        // factor, so that a factor's levels read alike; the others stand
        // whole in the largest font that holds them, their marks in it. Where
        // no font holds them and the key, those that a font does not hold go
        // to the key too.
        const int most = rules.mayWrap && !oneLine ? std::max(1, rules.maxLines) : 1;
        // A name stands whole at h on its lines in its stretch, or turned.
        const auto stands = [&](size_t i, int32_t h) {
            if (!linesWithin(names[i], most, stretches[i].width(), h, measure).isEmpty()) return true;
            return rules.mayTurn && stretches[i].width() >= h &&
                   measure(names[i], h) <= std::min(room - rowGap(rules.font), rules.turnRoom);
        };
        const auto toKeyAt = [&](int32_t h) {
            std::vector<bool> toKey;
            for (size_t i = 0; i < names.size(); ++i)
                toKey.push_back(!stands(i, h));
            for (size_t i = 0; i < names.size() && row.part.size() == names.size(); ++i)
                if (toKey[i])
                    for (size_t j = 0; j < names.size(); ++j)
                        if (row.part[j] == row.part[i]) toKey[j] = true;
            return toKey;
        };
        const std::vector<bool> atFloor = toKeyAt(rules.floor);
        for (const bool perFont : {false, true})
            for (const int32_t h : nameFonts(rules)) {
                NameRules at = rules;
                at.font = at.floor = h;
                if (keyedWith(names, perFont ? toKeyAt(h) : atFloor, at, stagger)) return true;
            }
        return false;
    };
    // Before they are shortened, the names whole in a key for which the plot
    // gives up more of its height; where that key reaches under the Y axis's
    // title and leaves it too little of its column to stand whole, the key
    // keeps right of the title (keyCutsYTitle).
    const auto titleCut = [&](bool unread = false) { return keyCutsYTitle(unread, false); };
    // The texts the row's names must read apart from: the other rows'
    // names and what the chart shows elsewhere.
    const auto otherNames = [&] {
        std::vector<QString> others;
        for (const NameRow& r : m_nameRows)
            if (&r != &row) others.insert(others.end(), r.names.begin(), r.names.end());
        others.insert(others.end(), row.apartFrom.begin(), row.apartFrom.end());
        return others;
    };
    // (Beside the ends, one a line: a shortening there may keep dots on
    // both sides of a middle.)
    const auto telling = [&] { return tellingParts(row.names, otherNames(), stack); };
    if (whole(row.names)) return;
    // Where asked, numbers stand whole before they go to the key: each
    // reads as itself under its place. On staggered lines, else side by
    // side in the least font on lines in turn, each nudged off its place
    // only as far as its neighbours make it and still over its own stretch
    // (the last one under a plot whose column of series reaches down would
    // reach past the plot's edge into the column).
    if (m_numbersStaggered && across && stretches.size() > 1 &&
        std::all_of(row.names.begin(), row.names.end(), isNameNumber)) {
        if (whole(row.names, true)) return;
        const int32_t h = rules.floor;
        for (int lines = 1; lines <= 4; ++lines) {
            const int32_t depth = lines * nameLinePitch(h);
            if (depth > room - rowGap(h)) break;
            if (!spreadsInTurn(row, row.names, lines, h)) continue;
            take({true, h, false, lines, {}, depth});
            spreadRow(row, row.names, lines);
            return;
        }
    }
    // (Leaving the key to the names beside the ends: shortened, where
    // that stands, before the key.)
    if (m_keyForEnds && across) {
        if (const std::vector<QString> parts = telling(); !parts.empty()) {
            oneLine = row.shortened = true;
            if (whole(parts)) return;
            oneLine = row.shortened = false;
        }
    }
    {
        // A key that reaches under the Y axis's title and cuts it keeps
        // right of the title, with the names whole or else shortened to
        // what tells them apart; where neither fits there, it stays.
        const NameRow before = row;
        const NameKeyForm key = m_key;
        const std::vector<QString> keyMarks = m_keyMarks, keyNames = m_keyNames;
        const int32_t roomBefore = room, leftBefore = m_keyLeft;
        // (Not beside the effects plot's column of series names: the key
        // there is fitted again with the column's later passes, and one
        // moved right of the title left level names out.)
        if (keyed(row.names)) {
            if (ChartType == ChartEffects2 || !titleCut()) return;
            const NameRow under = row;
            const NameKeyForm keyUnder = m_key;
            const std::vector<QString> marksUnder = m_keyMarks, namesUnder = m_keyNames;
            const int32_t roomUnder = room;
            SetFontSize(5);
            const int32_t rightOfTitle = yTitleRight();
            const auto restart = [&] {
                row = before;
                m_key = key;
                m_keyMarks = keyMarks;
                m_keyNames = keyNames;
                room = roomBefore;
                m_keyLeft = std::max(leftBefore, rightOfTitle);
            };
            restart();
            if (keyed(row.names)) return;
            const std::vector<QString> parts = telling();
            if (!parts.empty()) {
                restart();
                oneLine = true;
                row.shortened = true;
                // Standing in the row, the names leave the key as it was,
                // fitted from its own left: moved right of the title it
                // would reach past the cell.
                if (whole(parts)) {
                    m_keyLeft = leftBefore;
                    return;
                }
                if (keyed(parts)) return;
                oneLine = false;
            }
            row = under;
            m_key = keyUnder;
            m_keyMarks = marksUnder;
            m_keyNames = namesUnder;
            room = roomUnder;
            m_keyLeft = leftBefore;
            return;
        }
    }
    // The row, the key and the room as they stand, to go back to after a
    // form tried.
    struct Kept {
        NameRow row;
        NameKeyForm key;
        std::vector<QString> marks, names;
        int32_t room, keyLeft;
    };
    const auto keep = [&] { return Kept{row, m_key, m_keyMarks, m_keyNames, room, m_keyLeft}; };
    const auto goBack = [&](const Kept& k) {
        row = k.row;
        m_key = k.key;
        m_keyMarks = k.marks;
        m_keyNames = k.names;
        room = k.room;
    };
    if (row.plotGivesWay && (across || (beside && row.toKey)) && m_plotSpare > 0) {
        room += m_plotSpare;
        const Kept before = keep();
        bool done = keyed(row.names);
        if (done && titleCut()) {
            goBack(before);
            SetFontSize(5);
            m_keyLeft = yTitleRight();
            done = keyed(row.names);
            if (!done) {
                goBack(before);
                m_keyLeft = before.keyLeft;
            }
        }
        const int32_t left = room;
        m_plotSpare = done ? std::clamp(left, 0, m_plotSpare) : m_plotSpare;
        room = left - m_plotSpare;
        if (done) return;
    }
    // A key of names shortened that reaches under the Y axis's title and
    // leaves it no form that reads as it alone keeps right of the title,
    // and where it does not fit there it is not taken: the title cut to its
    // start would read as the names whose shared start the key's entries
    // leave out ("Vorschub der Frä..." beside "1 = ...f ö2 zone – furnace B").
    const auto keyedClearOfTitle = [&](const std::vector<QString>& names, bool stagger = false) {
        const Kept before = keep();
        if (!keyed(names, stagger)) return false;
        if (!titleCut(true)) return true;
        goBack(before);
        SetFontSize(5);
        m_keyLeft = std::max(before.keyLeft, yTitleRight());
        if (keyed(names, stagger)) return true;
        goBack(before);
        m_keyLeft = before.keyLeft;
        return false;
    };
    const std::vector<QString> parts = telling();
    row.shortened = !parts.empty();
    oneLine = true;
    if (row.shortened && (whole(parts) || keyedClearOfTitle(parts))) return;
    oneLine = false;
    // Names too many for their places side by side, even as marks: in two
    // staggered lines, whole, as marks, shortened, or as marks of those.
    if (across && stretches.size() > 1) {
        if (whole(row.names, true) || keyed(row.names, true)) {
            row.shortened = false;
            return;
        }
        oneLine = true;
        if (row.shortened && (whole(parts, true) || keyedClearOfTitle(parts, true))) return;
    }
    // Every n-th name, at the floor, on as many lines as its wider stretch
    // takes.
    const std::vector<QString>& shown = parts.empty() ? row.names : parts;
    NameRules least = rules;
    least.font = rules.floor;
    if (stack || beside) {
        // Beside the ends, the font's floor; what is too wide is cut (in the
        // column of series, left out: see below). Cut
        // at its end, a shortened name would lose what tells it apart and
        // keep what its neighbours share ("...2026-11-03 ..."): where the
        // parts that tell the names apart keep to the column, read as none
        // of the chart's other names but its numbers (a number is never
        // shortened, so "...05" stands for no level "1.05"), those stand.
        std::vector<QString> texts = shown;
        if (stack) {
            const auto within = [&](const std::vector<QString>& t) {
                return std::all_of(t.begin(), t.end(), [&](const QString& n) { return measure(n, rules.floor) <= stackWidth; });
            };
            const std::vector<QString> others = otherNames();
            std::vector<QString> words;
            std::copy_if(others.begin(), others.end(), std::back_inserter(words),
                         [](const QString& o) { return !isNameNumber(o); });
            const std::vector<QString> bare = tellingParts(row.names, words, true);
            if (!within(texts) && !bare.empty() && within(bare)) {
                texts = bare;
                row.shortened = true;
            }
            // A name still too wide shows the run of its characters that
            // keeps to the column and reads as it alone ("...f Nord"), not
            // its start cut at the column's edge, which its neighbours share
            // ("...Schw..." five times).
            for (size_t i = 0; i < texts.size(); ++i) {
                // (A number's run of figures reads as another number.)
                if (measure(texts[i], rules.floor) <= stackWidth || isNameNumber(row.names[i])) continue;
                const QString piece = tellingPiece(row.names[i], row.names, others, stackWidth, rules.floor, measure);
                if (piece.isEmpty()) continue;
                texts[i] = piece;
                row.shortened = true;
            }
        }
        NameRowForm form{true, rules.floor, false, 1, {}, 0};
        for (const QString& n : texts)
            form.shown.push_back({n});
        if (stack) {
            // Each keeping to the column, the names stand so where their
            // stack keeps to its height too: a form, though the last one
            // (a wider column may yet hold a better form of them). Where only
            // the height failed, the column reaching down beside the key at
            // this width may hold them.
            const auto n = static_cast<int32_t>(texts.size());
            const auto wide = static_cast<int32_t>(std::count_if(
                texts.begin(), texts.end(), [&](const QString& t) { return measure(t, rules.floor) > stackWidth; }));
            const int32_t pitch = nameLinePitch(rules.floor), gap = nameStackGap(rules.floor);
            const int32_t depth = n * pitch + (n - 1) * gap;
            // (Figures alone after the dots, "...05", read as a number's
            // end, not as the name they were cut from: no form.)
            const bool figures = std::any_of(texts.begin(), texts.end(), [](const QString& t) {
                const QString rest = QString(t).remove(QStringLiteral("...")).trimmed();
                return t.startsWith(QStringLiteral("...")) && !rest.isEmpty() &&
                       std::all_of(rest.begin(), rest.end(), [](QChar ch) { return ch.isDigit(); });
            });
            row.pieces = wide == 0 && depth <= rules.room && !figures;
            if (row.pieces) form.depth = depth;
            row.shortOfHeight = wide == 0 && depth > rules.room;
            // A name that keeps to the column in no form is left out: cut at
            // its edge, it would read as its neighbours too ("...20 ..." for
            // each of seven series), none of its runs reading as it alone.
            // The column's loss: those, and those its height leaves out.
            for (size_t i = 0; i < texts.size(); ++i)
                if (measure(texts[i], rules.floor) > stackWidth) form.shown[i].clear();
            const int32_t held = std::max(0, (rules.room + gap) / std::max(1, pitch + gap));
            row.lost = row.pieces ? 0 : wide + std::max(0, n - wide - held);
        }
        row.form = std::move(form);
        return;
    }
    // In the marginal plots, before every n-th name: all of them side by
    // side at the floor, each nudged off its place as little as keeps it
    // clear of its neighbours and still over its own stretch, whole, else
    // shortened; on one line, else on two or three in turn where the room
    // holds them. Each stands on one line there, never broken: last, a
    // shortening may keep dots on both sides of a middle where that is
    // narrower ("...B Stufe..." of "Anpressdruck Schweiß Ofen B Stufe 2 –
    // Öl"), as beside the ends of series.
    if (ChartType == ChartMarginalMeans && across && stretches.size() > 1) {
        const int32_t h = rules.floor;
        std::vector<QString> middles = tellingParts(row.names, otherNames(), true);
        if (middles == parts) middles.clear();
        for (const std::vector<QString>* t : {static_cast<const std::vector<QString>*>(&row.names), &parts,
                                              static_cast<const std::vector<QString>*>(&middles)})
            for (int lines = 1; lines <= 3 && !t->empty(); ++lines) {
                const int32_t depth = lines * nameLinePitch(h);
                if (depth > room - rowGap(h)) break;
                if (!spreadsInTurn(row, *t, lines, h)) continue;
                take({true, h, false, lines, {}, depth});
                spreadRow(row, *t, lines);
                return;
            }
    }
    for (int every = 2;; every = every == 2 ? 5 : every * 2) {
        std::vector<QString> names;
        std::vector<NameSpan> wider;
        for (size_t i = 0; i < shown.size(); i += static_cast<size_t>(every)) {
            names.push_back(shown[i]);
            const int32_t at = (stretches[i].lo + stretches[i].hi) / 2;
            // Inside the cell: a name wider than its stretch there would be
            // cut at the cell's edge to what its neighbours also read.
            wider.push_back(keptWithin(at, stretches[i].width() * every / 2));
        }
        least.room = std::max(room - rowGap(least.font), nameLinePitch(least.font));
        NameRowForm form = vx::fitNameRow(names, wider, least, measure);
        if (form.fits || static_cast<size_t>(every) >= shown.size()) {
            // Not even one name whole: none, rather than one cut.
            if (!form.fits) form = {true, least.font, false, 1, {QStringList()}, nameLinePitch(least.font)};
            // Back to every name's place: those between are not shown.
            std::vector<QStringList> all(shown.size());
            for (size_t i = 0, k = 0; i < shown.size(); i += static_cast<size_t>(every), ++k)
                all[i] = form.shown[k];
            form.shown = std::move(all);
            row.every = every;
            take(std::move(form));
            return;
        }
    }
}

int32_t Chart::leastNameRoom(size_t i, int32_t most) {
    const std::vector<QString> marks = m_keyMarks, names = m_keyNames;
    const NameKeyForm key = m_key;
    const int32_t spare = m_plotSpare;
    // What the row takes of `room` where it shows every name in it.
    const auto takes = [&](int32_t room) -> std::optional<int32_t> {
        m_keyMarks.clear();
        m_keyNames.clear();
        m_key = {};
        m_plotSpare = 0;
        NameRow row = m_nameRows[i];
        row.form = {};
        row.marks.clear();
        row.keyed = row.shortened = false;
        row.every = 1;
        int32_t left = room;
        fitNameRow(row, left, nameStretches(row), nameRules(row, room));
        if (row.every > 1) return std::nullopt;
        return room - left;
    };
    int32_t least = 0;
    if (const auto all = takes(most)) {
        // The least room that holds them, to a quarter of a line.
        const int32_t close = std::max(1, nameLinePitch(nameRules(m_nameRows[i], 0).floor) / 4);
        int32_t lo = 0, hi = most;
        least = *all;
        while (hi - lo > close) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (const auto t = takes(mid)) {
                hi = mid;
                least = *t;
            } else {
                lo = mid;
            }
        }
    }
    m_keyMarks = marks;
    m_keyNames = names;
    m_key = key;
    m_plotSpare = spare;
    return least;
}

Chart::NameDepths Chart::layOutNames() {
    // The rows of fewer names first, and where that leaves a row shortened
    // or thinned, the rows of more names first: the way that shows more.
    // Where a row laid out later is thinned, the rows before it leave it
    // the room in which it alone shows every name (they take a smaller
    // font, the key or shortened names instead of what would take it all).
    // Where names would still be left out, or names that the plot gives
    // way for would be shortened, the plot gives up more of its height to
    // them, down to three lines of its axis font: a lower plot reads, a
    // name left out does not.
    struct Way {
        NameDepths depths;
        std::vector<NameRow> rows;
        std::vector<QString> marks, names;
        NameKeyForm key;
        int32_t keyLeft = 0;
        int loss = 0;
        bool endsDown = false;
        int32_t endsReserve = 0;
    };
    std::optional<Way> best;
    m_endsDown = false;
    const int32_t plotRight = iPlotRight;
    const auto under = static_cast<size_t>(std::count_if(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) {
        return r.place == ChartNamePlace::UnderPlot;
    }));
    // Whether the plot gives up more: names left out, or shortened where it
    // gives way for them.
    const auto squeezeFor = [](const Way& w) {
        return w.loss >= 1000 || std::any_of(w.rows.begin(), w.rows.end(), [](const NameRow& r) {
                   return r.plotGivesWay && r.shortened;
               });
    };
    // Where names beside the ends of series are still cut or left out,
    // their column reaches down beside the rows under the plot and the key
    // to the X title's line, and the key keeps left of it: the plot then
    // need not keep a line for each of them in its own height.
    const bool ends = std::any_of(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) {
        return r.place == ChartNamePlace::AtEnds && !r.names.empty();
    });
    const bool endsNumbers = std::any_of(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) {
        return r.place == ChartNamePlace::AtEnds && std::any_of(r.names.begin(), r.names.end(), isNameNumber);
    });
    // Such a way is taken only where it names each series (whole, keyed or
    // by what tells them apart), none cut at the column's edge. Once a
    // layout of the chart has taken it, its further passes keep to it where
    // they can: the plot's width then stays the one the names were laid
    // out at.
    const bool keptDown = m_endsKeptDown && ends;
    // Whether the column beside the ends found no form for its names.
    const auto endsCut = [](const std::vector<NameRow>& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const NameRow& r) {
            return r.place == ChartNamePlace::AtEnds && !r.names.empty() && r.form.depth == 0;
        });
    };
    // Whether its names kept to the column's width and ran short of its
    // height only: reaching down at that width gives them the height.
    const auto endsShortOfHeight = [](const std::vector<NameRow>& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const NameRow& r) {
            return r.place == ChartNamePlace::AtEnds && !r.names.empty() && r.form.depth == 0 && r.shortOfHeight;
        });
    };
    // The width a column reaching down keeps from a way beside the plot:
    // the one it held its names in there. Names that stood whole in it and
    // ran short only of its height (or stood there only a line's pitch
    // apart, numbers without their gaps) keep just what they take
    // themselves: a width their heading took would only narrow the key
    // beside them, and less would leave out the numbers among them, which
    // are never cut.
    const auto endsDownWidth = [&](const Way& w) {
        int32_t whole = 0;
        bool any = false, wholeOnly = true;
        const NameMeasure measure = nameMeasure();
        for (const NameRow& r : w.rows) {
            if (r.place != ChartNamePlace::AtEnds || r.names.empty()) continue;
            any = true;
            wholeOnly = wholeOnly && ((r.form.depth == 0 && r.shortOfHeight) || r.form.close) && !r.shortened;
            for (const QStringList& lines : r.form.shown)
                for (const QString& l : lines) whole = std::max(whole, measure(l, r.form.font) + labelOffset());
        }
        return any && wholeOnly ? whole : w.depths.right;
    };
    const auto search = [&] {
        for (int round = 0; round < 2 && !best; ++round)
        for (const bool down : {false, true})
        for (const int squeeze : {0, 1, 2}) {
            if (!down && keptDown && round == 0) continue;
            if (down && (!ends || (best && best->loss < 1000))) break;
            // Reaching down, the column keeps the width in which it held its
            // names beside the plot (the plot gave that up already).
            if (down && best && !best->endsDown && (!endsCut(best->rows) || endsShortOfHeight(best->rows)))
                m_endsDownLeast = endsDownWidth(*best);
            m_endsDown = down;
            if (squeeze > 0 && (!best || !squeezeFor(*best))) continue;
            // Down to three lines of its axis font only where names would
            // still be left out under the lines of a decision chart's
            // captions, under a marginal plot, whose rows of levels and of
            // factors and whose key of both share a small cell, or under a
            // three-factor plot's box, whose key names the levels of two or
            // three factors a line at a time: a key a pixel or two short of
            // its last line leaves a whole factor's names out.
            const bool squeezesMost =
                ChartType == ChartDecision || ChartType == ChartMarginalMeans || ChartType == ChartResponse3;
            if (squeeze == 2 && (best->loss < 1000 || !squeezesMost)) continue;
            for (const bool fewerFirst : {true, false}) {
                if (best && best->loss == 0) break;
                std::vector<int32_t> reserve;
                for (int attempt = 0; attempt < 2; ++attempt) {
                    int32_t given = 0;
                    iPlotRight = plotRight;
                    NameDepths depths = layOutNames(fewerFirst, squeeze, reserve, &given);
                    bool cut = endsCut(m_nameRows);
                    // Reaching down as wide as the marks its names would
                    // take first in the key, a column whose names find no
                    // form there tries again as wide as the marks that
                    // follow those of the other rows' names ("9" to "12"
                    // after eight levels): those the key gives them where
                    // the levels took it first.
                    if (down && cut) {
                        m_endsAfterOthers = true;
                        iPlotRight = plotRight;
                        depths = layOutNames(fewerFirst, squeeze, reserve, &given);
                        cut = endsCut(m_nameRows);
                        m_endsAfterOthers = false;
                    }
                    // Where it finds none at those widths either and numbers
                    // are among its names, which no form shortens and marks
                    // as narrow as the column left out, it tries once more
                    // as wide as its widest number.
                    if (down && cut && endsNumbers) {
                        m_endsNumbersWhole = true;
                        iPlotRight = plotRight;
                        depths = layOutNames(fewerFirst, squeeze, reserve, &given);
                        cut = endsCut(m_nameRows);
                        m_endsNumbersWhole = false;
                    }
                    const int loss = nameLoss() + (keyCutsYTitle(true, true) ? YTitleUnsound : 0);
                    if (!(down && cut) && (!best || loss < best->loss))
                        best = Way{depths, m_nameRows, m_keyMarks, m_keyNames, m_key, m_keyLeft, loss, down, m_endsReserve};
                    if (attempt == 1 || under < 2) break;
                    // The thinned rows under the plot: what each alone takes.
                    reserve.assign(m_nameRows.size(), 0);
                    bool thinned = false;
                    for (size_t i = 0; i < m_nameRows.size(); ++i)
                        if (m_nameRows[i].place == ChartNamePlace::UnderPlot && m_nameRows[i].every > 1) {
                            reserve[i] = leastNameRoom(i, given);
                            thinned = thinned || reserve[i] > 0;
                        }
                    if (!thinned) break;
                }
            }
        }
    };
    // Names beside the ends shortened, with none left out: the plot keeps
    // the height they take whole, where that shows more.
    const auto endsShortened = [](const Way& w) {
        return !w.endsDown && std::any_of(w.rows.begin(), w.rows.end(), [](const NameRow& r) {
                   return r.place == ChartNamePlace::AtEnds && r.shortened && !r.keyed && r.form.depth > 0;
               });
    };
    // The names laid out again with `flag` set, the column beside the ends
    // not reaching down, in both orders and with each squeeze given: the
    // way that shows more stands.
    const auto layOutAgainWith = [&](bool& flag, std::initializer_list<int> squeezes) {
        m_endsDown = false;
        flag = true;
        for (const int squeeze : squeezes)
            for (const bool fewerFirst : {true, false}) {
                iPlotRight = plotRight;
                const NameDepths depths = layOutNames(fewerFirst, squeeze);
                if (const int loss = nameLoss() + (keyCutsYTitle(true, true) ? YTitleUnsound : 0); loss < best->loss)
                    best = Way{depths, m_nameRows, m_keyMarks, m_keyNames, m_key, m_keyLeft, loss, false, m_endsReserve};
            }
        flag = false;
    };
    const int32_t downLeast = m_endsDownLeast;
    // The ways weighed again by `weighAll` with `flag` set: the way that
    // shows more stands, the first where they show as much.
    const auto weighAgainWith = [&](bool& flag, const auto& weighAll) {
        std::optional<Way> first = std::move(best);
        const int32_t firstLeast = m_endsDownLeast;
        best.reset();
        m_endsDownLeast = downLeast;
        flag = true;
        weighAll();
        flag = false;
        if (!best || first->loss <= best->loss) {
            best = std::move(first);
            m_endsDownLeast = firstLeast;
        }
    };
    // Every way weighed, the best standing in `best`.
    const auto weigh = [&] {
        search();
        // Where the column still cuts its names, the rows across the plot
        // that took the key for their own names, a shortened form of which
        // would stand, may have left the column none: they leave it the
        // key, and the way that shows more stands.
        if (endsCut(best->rows)) weighAgainWith(m_keyForEnds, search);
        if (best->loss < 1000 && endsShortened(*best)) layOutAgainWith(m_endsWhole, {0});
        // Where the column finds no form for its names even so, or names
        // of the other rows are left out, the plot keeps no line of its
        // height for each of them, where that shows more: the rows under it
        // and the key may take that height for their own names.
        if (ends && best->loss >= 1000) layOutAgainWith(m_endsUnreserved, {0, 1});
    };
    // Where a two-factor effects plot still leaves names out, its levels'
    // and series' key shares the plot's height with the column of series
    // beside it: the ways are weighed again with a closer key, a run's
    // entries after the colon of what they share and entries a digit
    // apart, and the way that shows more stands. (Only there: elsewhere a
    // key a line shallower moves the room the other rows are fitted in, as
    // under fitNameRow's key.)
    const auto weighCloser = [&] {
        weigh();
        if (ChartType == ChartEffects2 && best->loss >= 1000) weighAgainWith(m_keyCloser, weigh);
    };
    weighCloser();
    // Where names are still left out and a row across the plot names its
    // places by numbers, the ways are weighed again with those numbers
    // whole at their places instead of in the key ("920" under its place
    // reads as itself; "A = 920" takes a line of the key for each two):
    // the key's room goes to the other names, and the way that shows more
    // stands.
    const bool numbersAcross = std::any_of(m_nameRows.begin(), m_nameRows.end(), [](const NameRow& r) {
        return r.place != ChartNamePlace::AtEnds && r.place != ChartNamePlace::Beside && r.names.size() > 1 &&
               std::all_of(r.names.begin(), r.names.end(), isNameNumber);
    });
    if (numbersAcross && best->loss >= 1000) weighAgainWith(m_numbersStaggered, weighCloser);
    m_nameRows = std::move(best->rows);
    m_keyMarks = std::move(best->marks);
    m_keyNames = std::move(best->names);
    m_key = std::move(best->key);
    m_keyLeft = best->keyLeft;
    m_endsDown = m_endsKeptDown = best->endsDown;
    m_endsReserve = best->endsReserve;
    iPlotRight = plotRight;
    return best->depths;
}

int shownNames(const ChartNameRow& row) {
    int shown = 0;
    for (size_t i = 0; i < row.names.size(); i += static_cast<size_t>(std::max(1, row.every)))
        if (i < row.form.shown.size() && std::any_of(row.form.shown[i].begin(), row.form.shown[i].end(),
                                                     [](const QString& l) { return !l.isEmpty(); }))
            ++shown;
    return shown;
}

int Chart::nameLoss() const {
    int loss = 0;
    for (const NameRow& row : m_nameRows) {
        if (row.every > 1) {
            const auto n = static_cast<int>(row.names.size());
            // Names whose places stand far enough apart for a mark each and
            // more (the names of groups of places), or so few that a key of
            // them would take half the cell at the most, could all have been
            // marked: leaving them out weighs far more than thinning names
            // crowded closer than their marks can stand.
            bool apart = true;
            for (size_t i = 1; i < row.at.size() && apart; ++i)
                apart = std::abs(DataToX(row.at[i]) - DataToX(row.at[i - 1])) >= 3 * legibleHeight();
            const bool few = n * (legibleHeight() + std::max(1, legibleHeight() / 8)) <= iHeight / 2;
            const bool roomy = row.place == ChartNamePlace::UnderPlot && (apart || few);
            // Those between every n-th are left out, and so is one of them
            // that the row found no room for even whole ("none, rather than
            // one cut").
            loss += (roomy ? 100000 : 1000) * (n - shownNames(row));
        }
        if (row.shortened) loss += 10;
        // Names beside the ends that no form holds: those too wide for the
        // column are left out, and so are those pushed onto its heading.
        if (row.place == ChartNamePlace::AtEnds && !row.names.empty() && row.form.depth == 0)
            loss += 1000 * std::max(1, row.lost);
        // Names beside the plot that the kind could not fit and the key did
        // not take may be left out by it: the plot gives up height first.
        // (Each of them, where the three-factor plot asks for it.)
        if (row.place == ChartNamePlace::Beside && row.toKey && !row.keyed)
            loss += 1000 * (ChartType == ChartResponse3 && m_keyWeighsEachName ? static_cast<int>(row.names.size()) : 1);
    }
    return loss;
}

int32_t Chart::endsColumnWidth(const NameRow& row, bool afterOthers) {
    const int32_t hi = ox + iWidth - textPad();
    const int32_t floor = nameRules(row, 0).floor;
    const int32_t roomy = std::max(columnMarksWidth(row, floor, nameMeasure(), afterOthers),
                                   hi - labelOffset() - iPlotLeft -
                                       placeSteps() * (2 * nearest(1.7 * markerRadius()) + 1 + textGap()));
    return std::min(std::max(hi - (m_namesRight + labelOffset()), iWidth * 3 / 10), roomy);
}

Chart::NameDepths Chart::layOutNames(bool fewerFirst, int squeezePlot, const std::vector<int32_t>& reserve,
                                     int32_t* roomGiven) {
    m_keyMarks.clear();
    m_keyNames.clear();
    m_key = {};
    m_keyLeft = 0;
    drawState().TextAngle = 0;
    const int32_t foot = oy + iHeight - textPadY();
    const int32_t titleLine = sXlabel.isEmpty() ? 0 : axisFontHeight() + captionGap();
    // Under the axis: its ticks, and the numbers of runs where those are
    // not a row of names.
    const bool numbers = !m_categoryNames && std::any_of(DataPoints.begin(), DataPoints.end(), [](const DataPoint& dp) {
        return (dp.idf & 1) && !dp.sId.isEmpty();
    });
    const int32_t tick = PctToHeight(1.5) + (numbers ? axisFontHeight() + captionGap() : 0);
    // The plot keeps a quarter of its cell, and three lines of the axis
    // font (where names would be left out, only a sixth or those lines,
    // and where they would still be, only those lines);
    // where names stand beside the ends of its series, the height they
    // take at the least (their heading, and a line each in the least
    // font), so that the rows and the key under the plot leave it to them.
    int32_t least = std::max(squeezePlot == 2 ? 0 : PctToHeight(squeezePlot == 1 ? 15 : 25), 3 * axisFontHeight());
    // (The column of those names reaches down beside the rows under the
    // plot, which take a line each at the least, to the key.)
    int32_t besideRows = tick;
    for (const NameRow& row : m_nameRows)
        if (row.place == ChartNamePlace::UnderPlot) {
            const int32_t floor = nameRules(row, 0).floor;
            besideRows += nameLinePitch(floor) + rowGap(floor);
        }
    // Reaching down beside the key, the column of names beside the ends of
    // the series takes the width it starts from, all of it: the plot gives
    // it up before the names under it are laid out, and holds the marks
    // that would follow theirs in the key (or, where it holds its numbers
    // whole, the widest of them in the least font).
    m_endsReserve = 0;
    for (const NameRow& row : m_nameRows)
        if (row.place == ChartNamePlace::AtEnds && !row.names.empty() && m_endsDown) {
            int32_t numbers = 0;
            if (m_endsNumbersWhole) {
                const int32_t floor = nameRules(row, 0).floor;
                const NameMeasure measure = nameMeasure();
                for (const QString& n : row.names)
                    if (isNameNumber(n)) numbers = std::max(numbers, measure(n, floor) + labelOffset());
            }
            m_endsReserve = std::max({m_endsReserve, endsColumnWidth(row, m_endsAfterOthers) + labelOffset(),
                                      m_endsDownLeast, numbers, m_endsHeadingLeast});
        }
    if (m_endsReserve > 0) iPlotRight = std::min(iPlotRight, ox + iWidth - textPad() - m_endsReserve);
    for (const NameRow& row : m_nameRows)
        if (row.place == ChartNamePlace::AtEnds && !m_endsDown) {
            const int32_t floor = nameRules(row, 0).floor;
            const int32_t head = row.heading.isEmpty()
                                     ? 0
                                     : static_cast<int32_t>(wrapName(row.heading, 3, floor, nameMeasure()).size()) *
                                               nameLinePitch(floor) +
                                           rowGap(floor);
            if (!m_endsUnreserved) least = std::max(least, 2 * textGap() + head + endsLeast(row) - besideRows);
        }
    int32_t room = foot - titleLine - tick - iPlotTop - least - m_headingOverKept;
    m_plotSpare = std::max(0, least - std::max(PctToHeight(100.0 / 6), 5 * axisFontHeight()));
    if (roomGiven) *roomGiven = room + m_plotSpare;
    NameDepths depths;
    for (NameRow& row : m_nameRows) {
        row.form = {};
        row.marks.clear();
        row.keyed = row.shortened = false;
        row.every = 1;
    }
    // The rows of fewer names first: a few names in the key cost little,
    // and a row of many takes what is left. What a row over the plot takes
    // beyond the line its renderer kept for it comes from the same room; a
    // row under it leaves the rows after it a line of their least font at
    // the least; names beside the ends of series stand one under the other
    // in the plot's height.
    std::vector<size_t> order(m_nameRows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Names beside the ends of series come last: they have the plot's
    // height that the rows over and under it leave.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const bool endsA = m_nameRows[a].place == ChartNamePlace::AtEnds;
        const bool endsB = m_nameRows[b].place == ChartNamePlace::AtEnds;
        if (endsA != endsB) return endsB;
        return fewerFirst ? m_nameRows[a].names.size() < m_nameRows[b].names.size()
                          : m_nameRows[a].names.size() > m_nameRows[b].names.size();
    });
    // What the rows laid out so far leave of the plot's height.
    const auto plotHeight = [&] {
        int32_t under = tick + titleLine;
        for (const NameRow& r : m_nameRows)
            if (r.place == ChartNamePlace::UnderPlot) under += r.form.depth + rowGap(r.form.font);
        if (!m_key.entries.empty()) under += m_key.depth + rowGap(m_key.font);
        const int32_t top = depths.over > 0 ? std::max(iPlotTop, depths.over + captionGap() + 1) : iPlotTop;
        return std::min(iPlotBottom, foot - under) - top;
    };
    // The height of the column beside the plot: the plot's, and that of the
    // rows under it down to the key where they keep to the plot's width
    // (none shows only every n-th name).
    const auto columnHeight = [&] {
        if (m_endsDown) {
            const int32_t top = depths.over > 0 ? std::max(iPlotTop, depths.over + captionGap() + 1) : iPlotTop;
            return foot - titleLine - top;
        }
        int32_t h = plotHeight();
        if (!endsBesideRows()) return h;
        h += tick;
        for (const NameRow& r : m_nameRows)
            if (r.place == ChartNamePlace::UnderPlot) h += r.form.depth + rowGap(r.form.font);
        return h;
    };
    for (size_t k = 0; k < order.size(); ++k) {
        NameRow& row = m_nameRows[order[k]];
        switch (row.place) {
        case ChartNamePlace::OverPlot: {
            const int32_t kept = std::max(0, iPlotTop - row.top);
            int32_t within = room + kept;
            fitNameRow(row, within, nameStretches(row), nameRules(row, within));
            room = within - kept;
            depths.over = std::max(depths.over, row.top + row.form.depth);
            break;
        }
        case ChartNamePlace::UnderPlot: {
            int32_t later = 0;
            for (size_t j = k + 1; j < order.size(); ++j)
                if (m_nameRows[order[j]].place == ChartNamePlace::UnderPlot) {
                    const int32_t floor = nameRules(m_nameRows[order[j]], 0).floor;
                    later += std::max(nameLinePitch(floor) + rowGap(floor),
                                      order[j] < reserve.size() ? reserve[order[j]] : 0);
                }
            int32_t within = room - later;
            // What the plot gives up beyond its quarter goes to the last
            // row: a row before it would leave it shortened or thinned.
            const int32_t spare = m_plotSpare;
            if (later > 0) m_plotSpare = 0;
            fitNameRow(row, within, nameStretches(row), nameRules(row, within));
            if (later > 0) m_plotSpare = spare;
            room = within + later;
            break;
        }
        case ChartNamePlace::Beside:
            // Only the names the kind leaves to the key take room: the key's.
            if (row.toKey) fitNameRow(row, room, {}, nameRules(row, room));
            break;
        case ChartNamePlace::AtEnds: {
            // A column right of the plot, under its heading: as wide as the
            // margin the plot leaves or three tenths of the cell, whichever
            // is wider; the plot gives up what the column takes.
            NameRules rules = nameRules(row, room);
            const int32_t hi = ox + iWidth - textPad();
            const NameMeasure measure = nameMeasure();
            // The plot keeps what its places need across: the widest
            // marker's width and a gap each step between them, so that the
            // markers stand apart and each place has room for its name or
            // mark under it (roomy). Only names that find no form in what
            // that leaves take more: first as far as the plot keeps a key's
            // mark and a gap under each place (marked), then down to a plot
            // whose neighbouring round markers just keep apart (tight); the
            // column keeps the width of its marks at the least. Both keep
            // the outer markers their reach inside the frame: a plot
            // narrower than that draws its outer places closer together,
            // down to one on the other, and leaves no room for their names
            // or marks. Only names that find no form even so squeeze it to
            // a step of a marker's width each (crowded), and numbers among
            // them, which no form shortens or breaks, as far as the widest
            // of them takes in the least font: narrower, the column could
            // hold them in no form at all, where the column reaching down
            // beside the key already takes that width.
            const auto column = [&](int32_t plot) {
                return std::max(columnMarksWidth(row, rules.floor, measure), hi - labelOffset() - iPlotLeft - plot);
            };
            const auto most = [&](int32_t perStep) { return column(placeSteps() * perStep); };
            const int32_t reach = nearest(1.7 * markerRadius()) + 2;
            // The widest key mark that the rows under the plot would take.
            int32_t placeMark = 0;
            for (const NameRow& r : m_nameRows)
                if (r.place == ChartNamePlace::UnderPlot)
                    for (int i = 0; i < static_cast<int>(r.names.size()); ++i)
                        for (const bool letters : {false, true})
                            placeMark = std::max(placeMark, measure(keyMark(i, letters), rules.floor));
            const auto apart = [&](int32_t perStep) { return column((placeSteps() - 1) * perStep + 2 * reach); };
            int32_t widest = endsColumnWidth(row);
            if (m_endsDown) widest = m_endsReserve - labelOffset();
            int32_t widestNumber = 0;
            for (const QString& n : row.names)
                if (isNameNumber(n)) widestNumber = std::max(widestNumber, measure(n, rules.floor));
            // Reaching down beside the key, the column keeps the width the
            // key was left.
            const int32_t roomy = m_endsDown ? widest : most(2 * nearest(1.7 * markerRadius()) + 1 + textGap()),
                          tight = m_endsDown ? widest : apart(2 * markerRadius() + 1),
                          crowded = m_endsDown ? widest
                                               : std::max({tight, most(2 * markerRadius() + 1), widestNumber}),
                          marked = m_endsDown ? widest
                                              : std::min(std::max(apart(placeMark + textGap() + 1), roomy), tight);
            const auto wide = [&](const QStringList& lines, int32_t h) {
                int32_t w = 0;
                for (const QString& l : lines) w = std::max(w, measure(l, h));
                return w;
            };
            row.headingLines.clear();
            row.headingFont = rules.font;
            row.headingOver = 0;
            int32_t headDepth = 0;
            if (!row.heading.isEmpty()) {
                // A heading that three lines of the least font do not hold
                // widens the column, to half the cell at the most. It leaves
                // the names under it a line each in the least font where it
                // can; where it cannot, it takes the first form that holds it.
                // It widens first only as far as the plot keeps a mark under
                // each place, then as far as its markers keep apart, and only
                // then further: only a heading that neither lines nor a form
                // cut to what tells it apart hold in the narrower room widens
                // it to the wider.
                const int32_t within = columnHeight() - 2 * textGap() - endsLeast(row);
                // In the column, at each of `rooms` in turn; `heldAt`, the
                // room that held it.
                int32_t heldAt = 0;
                // The chart's other texts that a cut heading must not read
                // as, gathered once, where a pass first needs them.
                std::vector<QString> others;
                bool othersGathered = false;
                const auto inColumn = [&](std::initializer_list<int32_t> rooms) {
                    for (const int32_t headRoom : rooms) {
                        QStringList first;
                        int32_t firstFont = rules.floor, firstWidth = widest;
                        bool held = false;
                        for (const int32_t wanted : {widest, iWidth * 2 / 5, iWidth / 2}) {
                            const int32_t width = std::min(std::max(wanted, widest), headRoom);
                            for (const int32_t h : nameFonts(rules)) {
                                const QStringList lines = linesWithin(row.heading, rules.maxLines, width, h, measure);
                                if (lines.isEmpty()) continue;
                                if (first.isEmpty()) {
                                    first = lines;
                                    firstFont = h;
                                    firstWidth = width;
                                }
                                if (static_cast<int32_t>(lines.size()) * nameLinePitch(h) + rowGap(h) <= within) {
                                    row.headingLines = lines;
                                    row.headingFont = h;
                                    widest = std::max(widest, width);
                                    held = true;
                                    break;
                                }
                            }
                            if (held) break;
                        }
                        if (!held && !first.isEmpty()) {
                            row.headingLines = first;
                            row.headingFont = firstFont;
                            widest = std::max(widest, firstWidth);
                        }
                        // A heading that no lines hold in the column's widest room
                        // would be cut when drawn, maybe to a start the chart's
                        // other titles share: it reads on one line by what tells it
                        // from them, where such a form fits.
                        if (row.headingLines.isEmpty()) {
                            const QString unread = QStringLiteral("...");
                            const QString form = titleCut(row.heading, unread, [&](const QString& f) {
                                return measure(f, rules.floor) <= headRoom;
                            });
                            if (form != unread) {
                                row.headingLines = QStringList{form};
                                row.headingFont = rules.floor;
                                widest = std::max(widest, measure(form, rules.floor));
                            }
                        }
                        if (!row.headingLines.isEmpty()) {
                            heldAt = headRoom;
                            break;
                        }
                    }
                    // Else a form that reads as it alone, broken onto its lines
                    // in the least font, no line nor lines read on from it
                    // reading as another text: its whole lines cut at the
                    // column's edge would keep the start it shares with the
                    // series ("Temperatur / der Vorwärm..." over names of
                    // "Temperatur der Vorwärmzone Ofen A" …).
                    if (row.headingLines.isEmpty()) {
                        if (!othersGathered) {
                            for (const QString& t : {sTitle, sXlabel, sYlabel, sText1, sText2})
                                if (!t.isEmpty() && t != row.heading) others.push_back(t);
                            for (const DataPoint& dp : DataPoints)
                                for (const QString& t : {dp.sId, dp.sId2})
                                    if (!t.isEmpty() && t != row.heading) others.push_back(t);
                            othersGathered = true;
                        }
                        const auto readApart = [&](const QStringList& lines) {
                            for (qsizetype i = 0; i < lines.size(); ++i)
                                for (qsizetype j = i; j < lines.size(); ++j) {
                                    const QString run = QStringList(lines.mid(i, j - i + 1)).join(u' ');
                                    if (run.contains(QStringLiteral("...")) &&
                                        std::any_of(others.begin(), others.end(),
                                                    [&](const QString& o) { return readsAs(run, o); }))
                                        return false;
                                }
                            return true;
                        };
                        const QString unread = QStringLiteral("...");
                        for (const int32_t headRoom : rooms) {
                            const auto onLines = [&](const QString& f) {
                                return linesWithin(f, rules.maxLines, headRoom, rules.floor, measure);
                            };
                            const QString form = titleCut(row.heading, unread, [&](const QString& f) {
                                const QStringList lines = onLines(f);
                                return !lines.isEmpty() && readApart(lines);
                            });
                            if (form == unread) continue;
                            row.headingLines = onLines(form);
                            row.headingFont = rules.floor;
                            widest = std::max(widest, wide(row.headingLines, rules.floor));
                            heldAt = headRoom;
                            break;
                        }
                    }
                };
                // On lines of its own over the plot, clear of the Y scale,
                // ending at the cell's edge: the plot gives up their height
                // (cut in the column, it would read as no factor: "ZäB" over
                // a column of marks a few pixels wide).
                const auto overPlot = [&] {
                    const int32_t overRoom = hi - iPlotLeft - textGap();
                    if (row.headingLines.isEmpty() && overRoom > 0 && m_headingOverPlot) {
                        QStringList lines;
                        int32_t font = rules.floor;
                        for (const int32_t h : nameFonts(rules))
                            if (lines = linesWithin(row.heading, 1, overRoom, h, measure); !lines.isEmpty()) {
                                font = h;
                                break;
                            }
                        if (lines.isEmpty()) lines = linesWithin(row.heading, rules.maxLines, overRoom, font, measure);
                        if (!lines.isEmpty()) {
                            const int32_t top = depths.over > 0 ? std::max(iPlotTop, depths.over + captionGap() + 1)
                                                                : iPlotTop;
                            row.headingLines = lines;
                            row.headingFont = font;
                            row.headingOver = static_cast<int32_t>(lines.size()) * nameLinePitch(font) + rowGap(font);
                            depths.over = top + row.headingOver - captionGap() - 1;
                        }
                    }
                };
                // Where the column holds the heading in no form (whole, or
                // cut to what tells it apart) before the plot's markers would
                // crowd one another, it may stand over the plot instead,
                // whose height it takes: a plot a few pixels wide leaves its
                // own places' names no room, and a plot a line lower its
                // series. Which of the two names more is weighed once the
                // whole layout stands (fitNames); the column comes first.
                if (m_headingOverFirst) {
                    inColumn({marked, tight});
                    if (row.headingLines.isEmpty()) overPlot();
                    if (row.headingLines.isEmpty()) inColumn({crowded});
                } else {
                    inColumn({marked, tight, crowded});
                    if (row.headingLines.isEmpty()) overPlot();
                }
                if (row.headingOver == 0 && heldAt > tight) m_headingCrowds = true;
                // Else its lines in the least font, the column as wide as
                // they take, down to a plot of a marker's width a step: cut
                // there, each line keeps as much as it can.
                if (row.headingLines.isEmpty()) {
                    row.headingLines = wrapName(row.heading, rules.maxLines, rules.floor, measure);
                    row.headingFont = rules.floor;
                    widest = std::max({widest, tight, std::min(crowded, wide(row.headingLines, rules.floor))});
                }
                if (row.headingOver == 0)
                    headDepth = static_cast<int32_t>(row.headingLines.size()) * nameLinePitch(row.headingFont) +
                                rowGap(row.headingFont);
            }
            rules.room = columnHeight() - 2 * textGap() - headDepth;
            // Names that neither stand whole, keyed nor shortened in the
            // column (they would be cut) widen it, to half the cell at the
            // most, first as far as the plot keeps its room, then as far as
            // it keeps a mark under each place, then as far as its
            // neighbouring markers keep apart, and only then further. Names
            // that went to the key widen it further, as far as the plot
            // keeps its room, where a wider column holds them without it:
            // their key would take the rows under the plot the room their
            // own names need. Names keyed only in a column wider than that
            // widen it on to the markers' room where that holds them
            // without the key.
            struct Keyed {
                NameRow row;
                NameKeyForm key;
                std::vector<QString> marks, names;
                int32_t room, width;
            };
            std::optional<Keyed> keyedAt;
            // The narrowest column in which the names stand as the runs that
            // tell them apart: a wider one holds no more of them, and the
            // plot it narrows would leave its own places' names no room.
            std::optional<Keyed> piecesAt;
            const NameKeyForm keyBefore = m_key;
            const std::vector<QString> marksBefore = m_keyMarks, namesBefore = m_keyNames;
            const int32_t roomBefore = room;
            int32_t tried = 0;
            bool held = false;
            bool keyedRoomy = false;
            for (const int32_t cap : {roomy, marked, tight, crowded}) {
                // (A plot squeezed for names kept out of the key could
                // leave its own names no room.)
                const bool squeezing = cap != roomy;
                if (squeezing && keyedRoomy) break;
                // A plot of a marker's width a step is only for names that
                // find no form in the room where its markers keep apart:
                // the runs that tell them apart, standing there, are one.
                // The rows under the plot were fitted to its width before
                // the column took it; once it stands that narrow, the next
                // pass finds their names no room (two level names, a mark
                // each, left out under a plot of two places at a step's
                // width, for a column that held its series shortened).
                if (cap > tight && piecesAt) break;
                for (const int32_t wanted : {widest, iWidth * 2 / 5, iWidth / 2}) {
                    const int32_t width = std::min(std::max(wanted, widest), std::max(cap, widest));
                    if (width <= tried) continue;
                    tried = width;
                    row.form = {};
                    row.marks.clear();
                    row.keyed = row.shortened = false;
                    fitNameRow(row, room, std::vector<NameSpan>(row.names.size(), NameSpan{hi - width, hi}), rules);
                    held = row.names.empty() ||
                           (row.form.depth > 0 && !row.pieces && (!row.keyed || (squeezing && cap >= tight)));
                    if (held) break;
                    if (row.form.depth > 0 && !row.pieces && !keyedAt) {
                        keyedAt = Keyed{row, m_key, m_keyMarks, m_keyNames, room, width};
                        keyedRoomy = !squeezing;
                    }
                    if (row.pieces && !piecesAt) piecesAt = Keyed{row, m_key, m_keyMarks, m_keyNames, room, width};
                    m_key = keyBefore;
                    m_keyMarks = marksBefore;
                    m_keyNames = namesBefore;
                    room = roomBefore;
                }
                if (held) break;
            }
            if (!held && !keyedAt) keyedAt = std::move(piecesAt);
            if (!held && keyedAt) {
                row = std::move(keyedAt->row);
                m_key = std::move(keyedAt->key);
                m_keyMarks = std::move(keyedAt->marks);
                m_keyNames = std::move(keyedAt->names);
                room = keyedAt->room;
                tried = keyedAt->width;
            }
            widest = std::max(widest, tried);
            // Marks whose names went to the key have the height that the
            // key leaves.
            if (row.keyed) {
                rules.room = columnHeight() - 2 * textGap() - headDepth;
                const NameRowForm marks = fitNameStack(row.marks, widest, rules, measure);
                if (marks.fits) row.form = marks;
            }
            // The heading in the names' font where that is smaller.
            if (row.headingOver == 0)
                row.headingFont = std::min(row.headingFont, row.form.font > 0 ? row.form.font : row.headingFont);
            row.width = row.headingOver > 0 ? 0 : std::min(widest, wide(row.headingLines, row.headingFont));
            for (const QStringList& lines : row.form.shown)
                row.width = std::max(row.width, std::min(widest, wide(lines, row.form.font)));
            if (row.width > 0) depths.right = std::max(depths.right, row.width + labelOffset());
            depths.right = std::max(depths.right, m_endsReserve);
            break;
        }
        }
    }
    depths.tick = tick;
    depths.under = tick + titleLine;
    for (const NameRow& row : m_nameRows)
        if (row.place == ChartNamePlace::UnderPlot) depths.under += row.form.depth + rowGap(row.form.font);
    if (!m_key.entries.empty()) depths.under += m_key.depth + rowGap(m_key.font);
    return depths;
}

void Chart::placeNameRows(const NameDepths& depths, int32_t top, int32_t bottom, int32_t right, bool axisAtBottom) {
    iPlotTop = depths.over > 0 ? std::max(top, depths.over + captionGap() + 1) : top;
    if (depths.right > 0) iPlotRight = std::min(right, ox + iWidth - textPad() - depths.right);
    iPlotBottom = std::min(bottom, oy + iHeight - textPadY() - depths.under);
    if (axisAtBottom) iAxisY = iPlotBottom;
    int32_t y = iPlotBottom + depths.tick;
    for (NameRow& row : m_nameRows) {
        if (row.place != ChartNamePlace::UnderPlot) continue;
        row.top = y;
        y += row.form.depth + rowGap(row.form.font);
    }
    m_keyTop = y;
}

void Chart::fitNames(const std::function<void()>& refit) {
    if (m_nameRows.empty()) {
        if (refit) refit();
        return;
    }
    // (The passes of a layout measure the same names in the same fonts
    // over and over.)
    const KnownTextExtents widths;
    const double yMin = fYMin, yMax = fYMax, yMajor = fYMajor, yMinor = fYMinor;
    const QString yFormat = sYFormat;
    const int32_t top = iPlotTop, bottom = iPlotBottom, plotRight = iPlotRight;
    const bool axisAtBottom = iAxisY == iPlotBottom;
    // The Y scale fitted afresh to the plot's height.
    const auto fitScale = [&] {
        fYMin = yMin;
        fYMax = yMax;
        fYMajor = yMajor;
        fYMinor = yMinor;
        sYFormat = yFormat;
        if (refit) refit();
    };
    fitScale();
    // The names are laid out in the height under the top that fitting the
    // scale keeps (the Y title's line over the plot moves it down), so that
    // what they were given is what the plot has.
    const int32_t fittedTop = std::max(top, iPlotTop);
    // The names are drawn where they were fitted: passes go on while the
    // plot's width moves. Where they swing between two widths (a column of
    // series names beside it that is narrower with the key the narrower
    // plot needs), they end at a layout made for a plot no wider than the
    // one drawn: names fitted to closer places stand apart where the places
    // are further apart, not the other way.
    const int32_t firstLeft = iPlotLeft, firstRight = iPlotRight;
    const auto lay = [&] {
        iPlotLeft = firstLeft;
        iPlotRight = firstRight;
        m_namesRight = plotRight;
        m_endsKeptDown = false;
        m_endsDownLeast = 0;
        for (int pass = 0; pass < 6; ++pass) {
            const int32_t left = iPlotLeft, right = iPlotRight;
            iPlotTop = fittedTop;
            iPlotBottom = bottom;
            const NameDepths depths = layOutNames();
            placeNameRows(depths, fittedTop, bottom, plotRight, axisAtBottom);
            fitScale();
            if (iPlotLeft == left && iPlotRight == right) break;
            if (pass >= 2 && iPlotLeft <= left && iPlotRight >= right) break;
        }
    };
    // A heading over the plot that, with the rows under it, leaves the plot
    // too low to hold its markers apart from the frame stands in its
    // column again, as far as that holds it. Where the column holds it in
    // no form (its lines wider than the column, cut at its edge to what
    // reads as no factor), the names are laid out once more, the rows under
    // the plot and the key leaving the plot what it lacked under the
    // heading: that layout stands where it names as much of the rest, and
    // the heading besides, over the plot or in a column that holds it.
    const auto weigh = [&] { return nameLoss() + (keyCutsYTitle(true, true) ? YTitleUnsound : 0); };
    const auto layWithHeading = [&] {
        lay();
        const int32_t lacks = 4 * markerRadius() - (iPlotBottom - iPlotTop);
        if (endsHeadingOver() == 0 || lacks <= 0) return;
        {
            m_headingOverPlot = false;
            const auto back = qScopeGuard([this] { m_headingOverPlot = true; });
            lay();
        }
        if (!endsHeadingCut()) return;
        Chart inColumnLaid = *this;
        const int32_t inColumnFont = drawState().FontHeight;
        const int inColumn = weigh();
        m_headingOverKept = lacks;
        lay();
        m_headingOverKept = 0;
        if (!endsHeadingCut() && iPlotBottom - iPlotTop >= 4 * markerRadius() && weigh() <= inColumn) return;
        *this = inColumnLaid;
        SetChartFont(inColumnFont);
        // Else, where the column reaches down beside the key, it widens a
        // step at a time, up to two fifths of the cell, until it holds its
        // heading in a form that reads as it alone; that layout stands where
        // it leaves out no more names (shortened ones stand).
        if (!m_endsDown) return;
        const auto back = qScopeGuard([this] {
            m_headingOverPlot = true;
            m_endsHeadingLeast = 0;
        });
        for (int32_t w = m_endsReserve + 2 * textGap(); w <= iWidth * 2 / 5; w += 2 * textGap()) {
            m_headingOverPlot = false;
            m_endsHeadingLeast = w;
            lay();
            if (!endsHeadingCut() && weigh() / 1000 <= inColumn / 1000) return;
            *this = inColumnLaid;
            SetChartFont(inColumnFont);
        }
    };
    m_headingCrowds = false;
    layWithHeading();
    // A heading of the series that its column held only once the plot's
    // markers crowd one another, in any way the layout tried, may stand
    // over the plot instead, which changes what each way names: the
    // layout that, standing, names more of the series and the places
    // stands (the column's where both name as much).
    if (m_headingCrowds) {
        // The column's layout, as it stood when weighed, stands again
        // where it wins, not laid out a third time.
        Chart inColumnLaid = *this;
        const int32_t inColumnFont = drawState().FontHeight;
        const int inColumn = weigh();
        m_headingOverFirst = true;
        layWithHeading();
        const int overPlot = weigh();
        m_headingOverFirst = false;
        if (overPlot >= inColumn) {
            *this = std::move(inColumnLaid);
            SetChartFont(inColumnFont);
        }
    }
}

bool Chart::endsHeadingCut() {
    const int32_t font = drawState().FontHeight;
    const auto back = qScopeGuard([font] { SetChartFont(font); });
    const NameMeasure measure = nameMeasure();
    for (const NameRow& row : m_nameRows) {
        if (row.place != ChartNamePlace::AtEnds || row.headingOver > 0) continue;
        // As drawn: from the column's left, clipped at its right.
        const std::vector<NameSpan> stretches = nameStretches(row);
        const NameSpan column = stretches.empty() ? NameSpan{iPlotRight + labelOffset(), ox + iWidth - textPad()}
                                                  : stretches.front();
        for (const QString& line : row.headingLines)
            if (measure(line, row.headingFont) > column.hi - column.lo) return true;
    }
    return false;
}

bool Chart::overlapsOverPlot(const NameRow& row) {
    // Names over the plot on one line each, side by side, were fitted to
    // the places of the plot as it stood then; the last fitting of its
    // scale may have set those places closer (a wider Y scale, and the
    // markers kept off the frame of a narrower plot), where names centred
    // on them would stand on one another. Such names stand side by side as
    // they were fitted, each as near its place as its neighbours leave it.
    if (row.place != ChartNamePlace::OverPlot || row.form.turned || row.names.size() < 2 ||
        row.form.shown.size() != row.names.size())
        return false;
    Canvas& canvas = drawCanvas();
    const NameSpan bounds = nameBounds(row);
    int32_t lastRight = INT32_MIN;
    for (size_t i = 0; i < row.names.size(); ++i) {
        const QStringList& lines = row.form.shown[i];
        if (lines.size() != 1 || lines.front().isEmpty()) return false;
        const int32_t w = canvas.textExtent(lines.front()).width;
        const int32_t half = (w + 1) / 2;
        const int32_t at = std::max(std::min(DataToX(row.at[i]), bounds.hi - half),
                                    std::min(bounds.lo + half, bounds.hi - half));
        if (at - half < lastRight + textGap()) return true;
        lastRight = at - half + w;
    }
    return false;
}

void Chart::drawNameRow(const NameRow& row) {
    const ChartStyle& s = drawStyle();
    DrawState& d = drawState();
    const std::vector<NameSpan> stretches = nameStretches(row);
    const int32_t font = row.form.font;
    const int32_t pitch = nameLinePitch(font);
    const auto shown = [&](size_t i) -> QStringList {
        if (i >= row.form.shown.size()) return {};
        return row.form.shown[i];
    };
    if (row.place == ChartNamePlace::AtEnds) {
        // In the column right of the plot, under the heading: each level
        // with its series' end, its lines about the point's height; those
        // that would stand on one another one under the other, inside the
        // plot's height.
        const NameSpan column = stretches.empty() ? NameSpan{iPlotRight + labelOffset(), ox + iWidth - textPad()}
                                                  : stretches.front();
        int32_t highest = iPlotTop + textGap();
        d.TextAngle = 0;
        if (row.headingOver > 0) {
            // Over the plot, each line ending at the cell's edge.
            SetChartFont(row.headingFont);
            const int32_t headPitch = nameLinePitch(row.headingFont);
            const int32_t right = ox + iWidth - textPad();
            for (qsizetype j = 0; j < row.headingLines.size(); ++j)
                DrawText(right, iPlotTop - row.headingOver + static_cast<int32_t>(j) * headPitch,
                         row.headingLines[j], AlignTopRight, s.ChartAxisText, TextPlace::Fixed,
                         {iPlotLeft + textGap(), right, false});
        } else if (!row.headingLines.isEmpty()) {
            SetChartFont(row.headingFont);
            const int32_t headPitch = nameLinePitch(row.headingFont);
            for (qsizetype j = 0; j < row.headingLines.size(); ++j)
                DrawText(column.lo, highest + static_cast<int32_t>(j) * headPitch, row.headingLines[j], AlignTopLeft,
                         s.ChartAxisText, TextPlace::Fixed, {column.lo, std::max(column.hi, column.lo + 1), false});
            highest += static_cast<int32_t>(row.headingLines.size()) * headPitch + rowGap(row.headingFont);
        }
        struct Block {
            size_t i;
            int32_t top, height;
        };
        std::vector<Block> blocks;
        for (size_t i = 0; i < row.names.size(); ++i) {
            const auto lines = static_cast<int32_t>(shown(i).size());
            if (lines == 0) continue;
            const int32_t h = lines * pitch;
            blocks.push_back({i, DataToY(row.from[i]) - h / 2, h});
        }
        std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) { return a.top < b.top; });
        const int32_t titleLine = sXlabel.isEmpty() ? 0 : axisFontHeight() + captionGap();
        const int32_t lowest = (m_endsDown ? oy + iHeight - textPadY() - titleLine
                                           : endsBesideRows() ? m_keyTop : iPlotBottom) -
                               textGap();
        const int32_t gap = row.form.close ? 0 : nameStackGap(font);
        // Down from the highest place, each under the one above; then up
        // from the lowest, each over the one below: a name moves only as
        // far as its neighbours and the plot's height make it.
        for (size_t j = 0; j < blocks.size(); ++j)
            blocks[j].top = std::max(blocks[j].top, j == 0 ? highest : blocks[j - 1].top + blocks[j - 1].height + gap);
        for (size_t j = blocks.size(); j-- > 0;)
            blocks[j].top = std::min(blocks[j].top, (j + 1 == blocks.size() ? lowest : blocks[j + 1].top - gap) -
                                                        blocks[j].height);
        d.TextAngle = 0;
        SetChartFont(font);
        for (const Block& b : blocks) {
            // Names more than the column's height holds (the layout found
            // them no form) leave out those pushed over its top, onto the
            // heading, rather than stand on it.
            if (b.top < highest) continue;
            const NameSpan& st = stretches[b.i];
            const QStringList lines = shown(b.i);
            for (qsizetype j = 0; j < lines.size(); ++j)
                DrawText(st.lo, b.top + static_cast<int32_t>(j) * pitch, lines[j], AlignTopLeft, s.ChartAxisText,
                         TextPlace::Fixed, {st.lo, std::max(st.hi, st.lo + 1), false});
        }
        return;
    }
    if (row.form.turned) {
        // Upright, reading upwards, ending at the row's top, the glyphs'
        // column over the place.
        d.TextAngle = 900;
        SetChartFont(font);
        const int32_t across = nearest((font * 4 / 5 - (font - font * 4 / 5)) / 2.0);
        for (size_t i = 0; i < row.names.size(); ++i) {
            const QStringList lines = shown(i);
            if (lines.isEmpty()) continue;
            DrawText(DataToX(row.at[i]) + across, row.top, lines.front(), AlignBaseRight, s.ChartAxisText,
                     TextPlace::Fixed, {row.top, row.top + std::max(1, row.form.depth), false});
        }
        d.TextAngle = 0;
        return;
    }
    d.TextAngle = 0;
    SetChartFont(font);
    Canvas& canvas = drawCanvas();
    if (row.spread || overlapsOverPlot(row)) {
        // The key's first line under the last row: a name of the row's last
        // line that starts where the key starts would read as the first
        // line of the key's text ("OfenA" over "Lieferant Müller Ofen").
        const bool overKey =
            !m_key.entries.empty() && row.place == ChartNamePlace::UnderPlot &&
            std::none_of(m_nameRows.begin(), m_nameRows.end(), [&](const NameRow& r) {
                return r.place == ChartNamePlace::UnderPlot && r.top > row.top;
            });
        std::vector<std::vector<size_t>> onLines;
        std::vector<std::vector<int32_t>> widths;
        std::vector<std::vector<int32_t>> left = spreadStarts(row, onLines, widths);
        if (overKey && !left.empty() && std::abs(left.back().front() - keyLeftEdge()) <= textGap() + 1) {
            std::vector<std::vector<int32_t>> clear =
                spreadStarts(row, onLines, widths, keyLeftEdge() + 2 * textGap() + 2);
            if (!clear.empty()) left = std::move(clear);
        }
        if (overKey && !left.empty()) m_overKeyStart = left.back().front();
        SetChartFont(font);
        if (!left.empty()) {
            for (size_t j = 0; j < onLines.size(); ++j)
                for (size_t k = 0; k < onLines[j].size(); ++k) {
                    const size_t i = onLines[j][k];
                    if (shown(i).isEmpty()) continue;
                    const int32_t x = left[j][k];
                    DrawText(x, row.top + static_cast<int32_t>(j) * pitch, shown(i).back(), AlignTopLeft,
                             s.ChartAxisText, TextPlace::Fixed, {x, x + std::max(1, widths[j][k]), false});
                }
            return;
        }
    }
    for (size_t i = 0; i < row.names.size(); ++i) {
        const QStringList lines = shown(i);
        const int32_t x = DataToX(row.at[i]);
        // The lines of a name share one middle: each moved alone to keep
        // inside the plot's width, they would read as names of their own
        // ("...Ofen" over "A...").
        int32_t widest = 0;
        for (const QString& l : lines)
            if (!l.isEmpty()) widest = std::max(widest, (canvas.textExtent(l).width + 1) / 2);
        for (qsizetype j = 0; j < lines.size(); ++j) {
            if (lines[j].isEmpty()) continue; // a staggered name's line left free
            // The stretch it was fitted to, which the last fitting of the
            // scale may have moved by a unit or two.
            const int32_t half = (canvas.textExtent(lines[j]).width + 1) / 2;
            int32_t at = x;
            if (row.place == ChartNamePlace::OverPlot) {
                // Over the plot, inside its width: a name of a group at its
                // end stands off its middle, as it was fitted.
                const NameSpan bounds = nameBounds(row);
                at = std::max(std::min(at, bounds.hi - widest), std::min(bounds.lo + widest, bounds.hi - widest));
            } else if (row.names.size() == 1) {
                // The one name of a row under the plot: under its place where
                // its stretch holds it so, else as near it as the stretch
                // lets it stand.
                const NameSpan& st = stretches[i];
                at = std::max(std::min(at, st.hi - widest), std::min(st.lo + widest, st.hi - widest));
            }
            TextRoom room{std::min(stretches[i].lo, at - half), std::max(stretches[i].hi, at + half), false};
            if (row.place == ChartNamePlace::OverPlot) {
                const NameSpan bounds = nameBounds(row);
                room = {std::max(room.from, bounds.lo), std::max(std::min(room.to, bounds.hi), bounds.lo + 1), false};
            }
            DrawText(at, row.top + static_cast<int32_t>(j) * pitch, lines[j], AlignTopCentre, s.ChartAxisText,
                     TextPlace::Fixed, room);
        }
    }
}

int32_t Chart::endsHeadingOver() const {
    int32_t over = 0;
    for (const NameRow& row : m_nameRows)
        if (row.place == ChartNamePlace::AtEnds) over = std::max(over, row.headingOver);
    return over;
}

int32_t Chart::keyLeftEdge() const {
    // Under the plot from its left edge, or from further left where the
    // columns need it.
    return std::max(
        {ox + textPad(), m_keyLeft, std::min(iPlotLeft, ox + iWidth - textPad() - m_endsReserve - m_key.width())});
}

void Chart::drawNameKey() {
    if (m_key.entries.empty()) return;
    const int32_t right = ox + iWidth - textPad() - m_endsReserve;
    int32_t left = keyLeftEdge();
    // Nor does the key start where a name side by side on the line over it
    // starts: it keeps right of that name where it has the room, else left
    // of it where that stays right of the Y axis's title (four short factor
    // names filled the line over a key as wide as the cell, and the first,
    // "MaßA", read as the first line of the key's heading).
    if (m_overKeyStart != INT32_MIN && std::abs(m_overKeyStart - left) <= textGap() + 1) {
        const int32_t apart = 2 * textGap() + 2;
        const int32_t leftmost = std::max(ox + textPad(), sYlabel.isEmpty() ? INT32_MIN : yTitleRight());
        if (m_overKeyStart + apart + m_key.width() <= right)
            left = m_overKeyStart + apart;
        else if (m_overKeyStart - apart >= leftmost)
            left = m_overKeyStart - apart;
    }
    drawKeyForm(m_key, left, m_keyTop, right);
}

void Chart::drawKeyForm(const NameKeyForm& key, int32_t left, int32_t top, int32_t right) {
    if (key.entries.empty()) return;
    const ChartStyle& s = drawStyle();
    drawState().TextAngle = 0;
    SetChartFont(key.font);
    const int32_t pitch = nameLinePitch(key.font);
    const auto count = static_cast<int>(key.entries.size());
    const int columns = std::max(1, key.columns);
    const int rows = (count + columns - 1) / columns;
    if (!key.placed.empty()) {
        // Each text has the room to the next on its line, or to `right`.
        for (const NameKeyForm::Placed& p : key.placed) {
            const int32_t from = left + p.x;
            int32_t to = right;
            for (const NameKeyForm::Placed& q : key.placed)
                if (q.line == p.line && q.x > p.x) to = std::min(to, left + q.x - 1);
            DrawText(from, top + p.line * pitch, p.text, AlignTopLeft, s.ChartAxisText, TextPlace::Fixed,
                     {from, std::max(to, from + 1), false});
        }
        return;
    }
    std::vector<int32_t> rowTop(static_cast<size_t>(rows) + 1, top);
    for (int r = 0; r < rows; ++r) {
        qsizetype tallest = 1;
        for (int i = r; i < count; i += rows)
            tallest = std::max(tallest, key.entries[static_cast<size_t>(i)].size());
        rowTop[static_cast<size_t>(r) + 1] = rowTop[static_cast<size_t>(r)] + static_cast<int32_t>(tallest) * pitch;
    }
    for (int i = 0; i < count; ++i) {
        const int32_t x = left + (i / rows) * key.columnWidth;
        const int32_t y = rowTop[static_cast<size_t>(i % rows)];
        const QStringList& lines = key.entries[static_cast<size_t>(i)];
        const int32_t to = std::min(ox + iWidth - textPad(), x + key.columnWidth);
        for (qsizetype j = 0; j < lines.size(); ++j) {
            const int32_t from = j == 0 ? x : x + key.indent;
            DrawText(from, y + static_cast<int32_t>(j) * pitch, lines[j], AlignTopLeft, s.ChartAxisText,
                     TextPlace::Fixed, {from, std::max(to, from + 1), false});
        }
    }
}

void Chart::drawNames() {
    m_overKeyStart = INT32_MIN;
    for (const NameRow& row : m_nameRows)
        if (row.place != ChartNamePlace::Beside) drawNameRow(row);
    drawNameKey();
    drawState().TextAngle = 0;
}

} // namespace vx
