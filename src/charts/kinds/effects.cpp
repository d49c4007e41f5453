// Effects and response plots: their drawings, and what a click on their
// points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vx {

namespace {

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

// The level texts of a response plot's node, from the front; "" when
// missing. A point made without its list (an older caller) gives the
// comma-separated fields of its text.
QString field(const DataPoint& p, int i) {
    const QStringList fields = p.sParts.isEmpty() ? p.sId.split(u',') : p.sParts;
    return i < fields.size() ? fields[i] : QString();
}

} // namespace

// The values tell the point from the chart's others (at least NumSF
// figures).
QString effects1PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    const QString value = pointValue(c, &DataPoint::fY, p.fY, s);
    if (p.sId2.isEmpty())
        return QStringLiteral("Average for ") + c.sXlabel + Eq + p.sId + QStringLiteral(" is ") + value;
    return QStringLiteral("Run = ") + p.sId2 + Sep + c.sXlabel + Eq + p.sId + Sep + c.sYlabel + Eq +
           value;
}

QString effects2PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return c.sXlabel + Eq + p.sId + Sep + c.sText2 + Eq + p.sId2 + Sep + c.sYlabel + Eq +
           pointValue(c, &DataPoint::fY, p.fY, s);
}

QString response2PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    return c.sXlabel + Eq + field(p, 0) + Sep + c.sYlabel + Eq + field(p, 1) + Sep + c.sText2 + Eq +
           p.sId2;
}

QString response3PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    if (p.sId2.isEmpty()) return {};
    return c.sXlabel + Eq + field(p, 0) + Sep + c.sYlabel + Eq + field(p, 1) + Sep + c.sText1 + Eq +
           field(p, 2) + Sep + c.sText2 + Eq + p.sId2;
}

// ------------------------------------------------------------ renderers

namespace {

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// Runs a statement of a response plot; one that fails is skipped and the
// drawing goes on.
template <class Fn> void step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

// A slightly different shade of the plot's colour: each colour byte
// flipped in the given bits.
CanvasColour shade(CanvasColour area, CanvasColour bits) {
    return area ^ bits;
}

// The values of a response plot's nodes stand opaque on their nodes, in one
// font: the axis texts' size made smaller, down to the legible floor, until
// the widest value fits between neighbouring nodes `apart` device units
// apart with a gap to spare. Where even that font leaves neighbours too
// close, every other value of a row stands under its node instead of on
// it, which doubles the room. Returns the font's height and how far the
// values reach out from their nodes with the gap they keep: the plot keeps
// that much inside its sides, and the level texts beside the outer nodes
// stand beyond it.
struct NodeFont {
    int32_t height = 0;
    int32_t reach = 0;
    bool stagger = false;
    friend bool operator==(const NodeFont&, const NodeFont&) = default;
};

NodeFont nodeFont(Chart& c, int32_t apart) {
    c.SetFontSize(5);
    const int32_t gap = c.textGap();
    const auto widest = [&] {
        int32_t w = 0;
        for (const DataPoint& dp : c.DataPoints)
            if (dp.bJoined && !dp.sId2.isEmpty()) w = std::max(w, ChartTextExtent(dp.sId2).width);
        return w;
    };
    const int32_t floor = std::max(1, c.legibleHeight());
    for (int32_t h = drawState().FontHeight; widest() > apart - gap && h > floor;) SetChartFont(--h);
    return {drawState().FontHeight, widest() / 2 + gap, widest() > apart - gap};
}

// Where the node values stand in the current font: each at its node or,
// staggered, under it on every other column, moved only as far as keeps it
// in the cell; an empty box for a value that would meet one placed before
// it or a level name (a gap apart at the least), or that has none.
std::vector<QRect> nodeBoxes(const Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                             bool stagger, const std::vector<QRect>& names) {
    const int32_t gap = c.textGap();
    const int32_t cellLeft = c.ox + c.textPad(), cellRight = c.ox + c.iWidth - c.textPad();
    std::vector<QRect> boxes;
    std::vector<QRect> placed = names;
    for (const auto& [dp, at] : nodes) {
        boxes.emplace_back();
        if (dp->sId2.isEmpty()) continue;
        const CanvasSize e = ChartTextExtent(dp->sId2);
        const int32_t ascent = e.ascent > 0 ? e.ascent : e.height * 4 / 5;
        const bool under = stagger && std::llround(dp->fX) % 2 == 0;
        const int32_t left = std::max(cellLeft, std::min(at.x - e.width / 2, cellRight - e.width));
        // Under its node it keeps clear of its neighbours' descents.
        const QRect box(left, under ? at.y + (e.height - ascent) + 1 : at.y - ascent, e.width, e.height);
        const QRect spaced = box.adjusted(-gap, -1, gap, 1);
        if (std::any_of(placed.begin(), placed.end(), [&](const QRect& p) { return spaced.intersects(p); }))
            continue;
        placed.push_back(box);
        boxes.back() = box;
    }
    return boxes;
}

// The font of the node values made smaller, no further than the legible
// floor, until every value has its place, also where the nodes of an
// oblique box stand close on the page; where the floor leaves some without,
// the largest font in which every value has its place staggered, and where
// none does, the floor in the way that places more.
void fitNodeFont(const Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                 const std::vector<QRect>& names, NodeFont& font) {
    const auto missing = [&](bool stagger) {
        const std::vector<QRect> boxes = nodeBoxes(c, nodes, stagger, names);
        int n = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!nodes[i].first->sId2.isEmpty() && boxes[i].isEmpty()) ++n;
        return n;
    };
    const int32_t floor = std::max(1, c.legibleHeight());
    const auto largest = [&](bool stagger) {
        int32_t h = font.height;
        SetChartFont(h);
        while (missing(stagger) > 0 && h > floor) SetChartFont(--h);
        return missing(stagger) == 0;
    };
    const int32_t start = font.height;
    font.stagger = false;
    if (!largest(false)) {
        const int atFloor = missing(false);
        font.height = start;
        // Failing, largest leaves the floor's font.
        font.stagger = largest(true) || missing(true) < atFloor;
    }
    font.height = drawState().FontHeight;
}

// The node values where nodeBoxes puts them, clear of the names and of
// every text the chart has laid out before them (its titles, the key).
// The values stand where they are put: the layout neither thins nor
// shrinks them; one without a place is left to its node's read-out.
void drawNodeValues(Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                    const std::vector<QRect>& columns, NodeFont font, const ChartStyle& s) {
    std::vector<QRect> names = columns;
    for (const QRect& r : c.GatheredTextBoxes()) names.push_back(r);
    fitNodeFont(c, nodes, names, font);
    const std::vector<QRect> boxes = nodeBoxes(c, nodes, font.stagger, names);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const QRect& box = boxes[i];
        if (box.isEmpty()) continue;
        const bool under = box.top() > nodes[i].second.y;
        c.DrawText(box.left() + box.width() / 2, under ? box.top() : nodes[i].second.y, nodes[i].first->sId2,
                   (under ? AlignTopCentre : AlignBaseCentre) | AlignOpaque, s.ChartAxisText,
                   Chart::TextPlace::Fixed, {box.left(), box.left() + box.width(), false});
    }
}

// Whether the values stand staggered, some under their nodes, clear of
// these names: the grid then gives those under its bottom row their line.
bool valuesStagger(const Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                   const std::vector<QRect>& names, NodeFont font) {
    fitNodeFont(c, nodes, names, font);
    return font.stagger;
}

int32_t staggerLine(const Chart& c, const NodeFont& font) {
    return font.height * 6 / 5 + 1 + c.textGap();
}

// The names of a response plot's levels along its axes (X across, Y up, Z
// in depth), each at its level's place.
struct LevelNames {
    std::vector<QString> axis[3];
};

LevelNames levelNames(const Chart& c) {
    LevelNames out;
    const bool three = c.ChartType == ChartResponse3;
    const int16_t counts[3] = {c.xAxisCount, c.yAxisCount, three ? c.zAxisCount : int16_t(0)};
    for (int a = 0; a < 3; ++a)
        out.axis[a].resize(static_cast<size_t>(std::max<int16_t>(0, counts[a])));
    const auto put = [&](int a, double level, const QString& name) {
        const auto i = static_cast<int64_t>(std::llround(level)) - 1;
        if (i >= 0 && i < static_cast<int64_t>(out.axis[a].size()) && out.axis[a][size_t(i)].isEmpty())
            out.axis[a][size_t(i)] = name;
    };
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        if (three) {
            if (dp.fX > 0) put(0, dp.fX, dp.sId);
            if (dp.fY > 0) put(1, dp.fY, dp.sId);
            if (dp.fZ > 0) put(2, dp.fZ, dp.sId);
        } else {
            if (dp.fY == 0) put(0, dp.fX, dp.sId);
            if (dp.fX == 0) put(1, dp.fY, dp.sId);
        }
    }
    return out;
}

// What a response plot shows besides its level names: the values at its
// nodes and its titles. A level name shortened reads as none of them
// ("...03" would read as the value "-1085.9503" too).
std::vector<QString> shownBesideLevels(const Chart& c) {
    std::vector<QString> out{c.sTitle, c.sXlabel, c.sYlabel, c.sText1};
    for (const DataPoint& dp : c.DataPoints)
        if (dp.bJoined && !dp.sId2.isEmpty()) out.push_back(dp.sId2);
    out.erase(std::remove(out.begin(), out.end(), QString()), out.end());
    return out;
}

// The row of the level names under the front columns, laid out with the
// chart's other rows of names.
void addColumnNames(Chart& c, const std::vector<QString>& names) {
    Chart::NameRow row;
    row.fontSize = 10.0 / 3.0;
    row.apartFrom = shownBesideLevels(c);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty()) continue;
        const double at = static_cast<double>(i + 1);
        row.names.push_back(names[i]);
        row.at.push_back(at);
        row.from.push_back(at - 0.5);
        row.to.push_back(at + 0.5);
    }
    if (!row.names.empty()) c.addNameRow(std::move(row));
}

// The level names the plot writes beside it (those of the rows, left of the
// grid; those of the depth, right of it): a row of the chart's names that
// it fits itself, and that the key names where they find no room (whole,
// where `givesWay`, in the height the plot gives up for it; by letters,
// where `letters`).
void addBesideNames(Chart& c, const std::vector<QString>& names, bool toKey, bool givesWay = false,
                    bool letters = false) {
    Chart::NameRow row;
    row.letterMarks = letters;
    row.place = ChartNamePlace::Beside;
    row.fontSize = 10.0 / 3.0;
    row.toKey = toKey;
    row.plotGivesWay = givesWay;
    row.apartFrom = shownBesideLevels(c);
    for (size_t i = 0; i < names.size(); ++i) {
        row.names.push_back(names[i]);
        row.at.push_back(static_cast<double>(i + 1));
        row.from.push_back(0);
        row.to.push_back(0);
    }
    c.addNameRow(std::move(row));
}

const Chart::NameRow* besideRow(const Chart& c, size_t n) {
    for (const Chart::NameRow& r : c.nameRows())
        if (r.place == ChartNamePlace::Beside && n-- == 0) return &r;
    return nullptr;
}

NameMeasure canvasMeasure() {
    return [](const QString& text, int32_t height) {
        SetChartFont(height);
        return ChartTextExtent(text).width;
    };
}

// A column of names beside the plot as it stands: in one font, from the
// names' own down to the legible floor, each on as few lines (up to three)
// as keep it to its width, none on its neighbours, all above `foot`.
// `topOf` gives where a name of so many lines in that font starts. Where
// one column of them does not find room even in the least font, they stand
// staggered in lanes, each name in the lane after its neighbour's: the
// rows' sideways, so that neighbours apart across need not be apart in
// height; the depth's (which step across) one under the other. As many
// lanes as the names need, where the room holds them: in a box a line or
// two high, the marks of five or six rows, or the names of as many levels
// in depth, stand apart only in four or more.
struct ColumnForm {
    bool fits = false;
    int32_t font = 0;
    std::vector<QStringList> lines;
    std::vector<int32_t> top;
    int32_t width = 0;          // what it takes across, from its place
    std::vector<int32_t> shift; // each name's lane: how far out from its place
    // Whether names stand off their places, moved down to keep apart
    // (floorColumn with a foot).
    bool offPlaces = false;
};

// Whether each text has a key mark's form (capitals, or a whole number of
// a few figures): the marks the key names a column's names by, or names
// as short.
bool markLike(const std::vector<QString>& texts) {
    static const QRegularExpression form(QStringLiteral("^([A-Z]{1,2}|[1-9][0-9]{0,2})$"));
    return !texts.empty() &&
           std::all_of(texts.begin(), texts.end(), [](const QString& t) { return form.match(t).hasMatch(); });
}

// The gap between two lanes of a column. Two names of neighbouring rows,
// one in each lane, stand half a line further apart than texts on a line,
// so that they never read as one text; marks, a letter or a number each,
// read apart at the gap between texts, as they do side by side under the
// plot.
int32_t laneGap(const Chart& c, int32_t h, bool marks) {
    return marks ? c.textGap() : h / 2 + c.textGap();
}

// What a shortened name of a column, broken onto lines, must not read as a
// line alone: the chart's names and the texts its rows keep apart from.
std::vector<QString> columnReadAgainst(const Chart& c) {
    std::vector<QString> against;
    for (const Chart::NameRow& r : c.nameRows()) {
        against.insert(against.end(), r.names.begin(), r.names.end());
        against.insert(against.end(), r.apartFrom.begin(), r.apartFrom.end());
    }
    return against;
}

// A column's name on up to three lines of the width; a shortened one keeps
// to one line where a line of it alone would read as another of `against`
// ("B..." of "...Ofen B..." beside "Batch ... Ofen C ...").
QStringList columnLines(const QString& text, int32_t within, int32_t h, const NameMeasure& measure,
                        const std::vector<QString>& against) {
    QStringList lines = linesWithin(text, 3, within, h, measure);
    if (lines.size() > 1 && !linesReadApart(text, lines, against)) lines = linesWithin(text, 1, within, h, measure);
    return lines;
}

// Where the names start from places that move across (the depth's, each
// right of the one before), `leftOf` gives where each starts: names apart
// across need not be apart in height. Without it the names end at one
// place (the rows', left of the grid) and their lanes go out leftwards.
// With `closeMarks` (the two-factor plot's rows), lanes of marks stand the
// gap between texts apart (laneGap).
ColumnForm fitColumn(Chart& c, const std::vector<QString>& names, const std::vector<int32_t>& across,
                     const std::function<int32_t(size_t, int, int32_t)>& topOf, int32_t foot,
                     const std::function<int32_t(size_t)>& leftOf = {}, const std::vector<QRect>& taken = {},
                     int32_t laneFoot = INT32_MIN, bool steep = false, bool closeMarks = false) {
    ColumnForm form;
    c.SetFontSize(10.0 / 3.0);
    NameRules rules;
    rules.font = drawState().FontHeight;
    rules.floor = std::min(rules.font, c.legibleHeight());
    const NameMeasure measure = canvasMeasure();
    const int32_t lowest = c.oy + c.textPadY(), highest = std::min(foot, c.oy + c.iHeight - c.textPadY());
    // One lane to a lane for each name, their steps hung by the first step
    // of the depth's places, then, where `steep`, by the steepest (below).
    const int lanesMost = static_cast<int>(names.size());
    const bool marks = closeMarks && markLike(names);
    const std::vector<QString> against = columnReadAgainst(c);
    const int tries = leftOf && steep ? 2 : 1;
    for (int k = 0; k < tries * lanesMost; ++k)
        for (const int32_t h : nameFonts(rules)) {
            const bool steepest = k >= lanesMost;
            const int lanes = k % lanesMost + 1;
            // Names of one column further apart than the lines of one, to
            // read as two; the depth's, each from its own place, by the gap
            // between lines.
            const int32_t pitch = nameLinePitch(h), gap = pitch - h + (leftOf ? 0 : nameStackGap(h));
            const int32_t apart = lanes > 1 ? laneGap(c, h, marks) : 0;
            ColumnForm f{true, h, {}, {}, 0, {}};
            // Each name's lines, and the widest of them: a lane's width.
            int32_t lane = 0;
            for (size_t i = 0; i < names.size() && f.fits; ++i) {
                const int32_t within = leftOf ? across[i] : (across[i] - (lanes - 1) * apart) / lanes;
                QStringList lines = within > 0 ? columnLines(names[i], within, h, measure, against) : QStringList();
                f.fits = !lines.isEmpty();
                for (const QString& l : lines)
                    lane = std::max(lane, measure(l, h));
                f.lines.push_back(std::move(lines));
            }
            // How far each of the depth's places stands over the one before:
            // that of the first two, else (tried last, where `steep`) the
            // most of them: each place is rounded to a whole unit, so that
            // lanes hung by the first may meet by one.
            int32_t rise = 0;
            for (size_t i = 1; leftOf && i < names.size(); ++i) {
                const int32_t step = std::max(0, topOf(i - 1, 1, h) - topOf(i, 1, h));
                if (i == 1 || steepest) rise = std::max(i == 1 ? 0 : rise, step);
            }
            std::vector<QRect> blocks;
            for (size_t i = 0; i < names.size() && f.fits; ++i) {
                const auto n = static_cast<int>(f.lines[i].size());
                const int32_t lower = static_cast<int32_t>(i % static_cast<size_t>(lanes));
                // The depth's lanes hang one under the other below the
                // names' places, away from the box.
                const int32_t top = topOf(i, n, h) + (leftOf ? lower * ((n - 1) * pitch + h + gap + rise) : 0);
                int32_t wide = 0;
                for (const QString& l : f.lines[i])
                    wide = std::max(wide, measure(l, h));
                const int32_t shift = leftOf ? 0 : lower * (lane + apart);
                f.width = std::max(f.width, shift + wide);
                f.top.push_back(top);
                f.shift.push_back(shift);
                const QRect block = leftOf ? QRect(leftOf(i) + shift, top, wide, (n - 1) * pitch + h)
                                   : lanes > 1 ? QRect(-shift - wide, top, wide, (n - 1) * pitch + h)
                                               : QRect(0, top, 1, (n - 1) * pitch + h); // one column
                blocks.push_back(block);
                // A lane hung under the others may reach down past the
                // rows under the plot, clear of their names, to `laneFoot`.
                const int32_t bottom = lower > 0 && leftOf ? std::max(highest, laneFoot) : highest;
                f.fits = top >= lowest && top + (n - 1) * pitch + h <= bottom && shift + wide <= across[i] &&
                         std::none_of(taken.begin(), taken.end(), [&](const QRect& r) {
                             return block.adjusted(-gap, -gap, gap, gap).intersects(r);
                         });
            }
            // Names in neighbouring lanes keep the lanes' gap across (where
            // it is less than the gap over and under them: marks').
            const int32_t aside = lanes > 1 && !leftOf ? std::min(gap, apart) : gap;
            for (size_t i = 0; i < blocks.size() && f.fits; ++i)
                for (size_t j = i + 1; j < blocks.size() && f.fits; ++j)
                    f.fits = !blocks[i].adjusted(-aside, -gap, aside, gap).intersects(blocks[j]);
            if (f.fits) return f;
        }
    return form;
}

// How far out from its place a name of the column stands.
int32_t laneShift(const ColumnForm& form, size_t i) {
    return i < form.shift.size() ? form.shift[i] : 0;
}

// Draws a column of names as fitted, or as the layout left them: their
// marks where the key names them, what tells them apart where the cell
// holds no key. Each line starts at `x` (its end, for `right`) from the
// top the column gives it.
void drawColumn(Chart& c, const ColumnForm& form,
                const std::function<int32_t(size_t)>& xOf, bool right, const ChartStyle& s) {
    drawState().TextAngle = 0;
    SetChartFont(form.font);
    const int32_t pitch = nameLinePitch(form.font);
    const int32_t cellLeft = c.ox + c.textPad(), cellRight = c.ox + c.iWidth - c.textPad();
    for (size_t i = 0; i < form.lines.size(); ++i) {
        const int32_t x = xOf(i) + (right ? -1 : 1) * laneShift(form, i);
        for (qsizetype j = 0; j < form.lines[i].size(); ++j) {
            const Chart::TextRoom room = right ? Chart::TextRoom{cellLeft, std::max(x, cellLeft + 1), false}
                                               : Chart::TextRoom{x, std::max(cellRight, x + 1), false};
            c.DrawText(x, form.top[i] + static_cast<int32_t>(j) * pitch, form.lines[i][j],
                       right ? AlignTopRight : AlignTopLeft, s.ChartAxisText, Chart::TextPlace::Fixed, room);
        }
    }
}

// What a column beside the plot shows: its names, or the marks the key
// names them by, or the parts that tell them apart.
std::vector<QString> columnTexts(const Chart::NameRow* row, const std::vector<QString>& names) {
    if (!row || !row->toKey) return names;
    if (row->keyed) return row->marks;
    std::vector<QString> out;
    for (const QStringList& l : row->form.shown)
        out.push_back(l.join(u' '));
    return out.size() == names.size() ? out : names;
}

// The response plots' ranges: the levels 1 .. count of each axis, a step
// of one level.
void levelRanges(Chart& c) {
    c.fXMin = 1;
    c.fXMax = c.xAxisCount;
    c.fXMajor = 1;
    c.fYMin = 1;
    c.fYMax = c.yAxisCount;
    c.fYMajor = 1;
}

// The run numbers beside the run points of a one-factor plot: each right of
// its marker inside the plot, or left of it where only that side holds it,
// level with it, and those of one position one under the other
// where they would stand on each other, no further than two lines from
// their points and inside the plot's height; each keeps to the stretch
// before the next position, and one that finds no such place, or would
// stand on a line or a marker, is left to the point's read-out. (The names
// of the series of a two-factor plot are a row of the chart's names.)
void drawRunLabels(Chart& c, const ChartStyle& s) {
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    const int32_t offset = c.labelOffset();
    std::vector<const DataPoint*> labelled;
    for (const DataPoint& dp : c.DataPoints)
        if ((dp.idf & 2) && !dp.sId2.isEmpty() && dp.fY != MissingValue) labelled.push_back(&dp);
    std::stable_sort(labelled.begin(), labelled.end(), [&](const DataPoint* a, const DataPoint* b) {
        return a->fX != b->fX ? a->fX < b->fX : c.DataToY(a->fY) < c.DataToY(b->fY);
    });
    const int32_t pitch = font + 1;
    const int32_t highest = c.iPlotTop + font, lowest = c.iPlotBottom - font / 5;
    int32_t below = INT32_MIN; // the baseline of the label above, at this position
    for (size_t i = 0; i < labelled.size(); ++i) {
        const DataPoint& dp = *labelled[i];
        if (i == 0 || dp.fX != labelled[i - 1]->fX) below = INT32_MIN;
        const int32_t wanted = std::max(c.DataToY(dp.fY) + font / 3, highest);
        const int32_t base = below == INT32_MIN ? wanted : std::max(wanted, below + pitch);
        if (base > lowest || base - wanted > 2 * pitch) continue;
        below = base;
        // Right of the marker where the stretch up to the plot's right edge
        // holds it, else left of the marker, back to the stretch after the
        // position before.
        const int32_t px = c.DataToX(dp.fX), width = drawCanvas().textExtent(dp.sId2).width;
        const int32_t right = std::min({c.ox + c.iWidth - c.textPad(), c.iPlotRight - 1, c.DataToX(dp.fX + 2) - offset});
        const int32_t left = std::max(c.iPlotLeft + 1, c.DataToX(dp.fX - 2) + offset);
        if (px + offset + width > right && px - offset - width >= left) {
            c.DrawText(px - offset, base, dp.sId2, AlignBaseRight, s.ChartAxisText, Chart::TextPlace::Label,
                       {left, px - offset});
        } else {
            const int32_t x = px + offset;
            c.DrawText(x, base, dp.sId2, AlignBaseLeft, s.ChartAxisText, Chart::TextPlace::Label,
                       {x, std::max(right, x + 1)});
        }
    }
}

// The names of the series of a two-factor plot, level with their last
// points right of the plot, under the second factor's name.
void addSeriesNames(Chart& c) {
    Chart::NameRow row;
    row.place = ChartNamePlace::AtEnds;
    row.heading = c.sText2;
    for (const DataPoint& dp : c.DataPoints) {
        if (!(dp.idf & 2) || dp.sId2.isEmpty() || dp.fY == MissingValue) continue;
        row.names.push_back(dp.sId2);
        row.at.push_back(dp.fX);
        row.from.push_back(dp.fY);
        row.to.push_back(dp.fY);
    }
    if (!row.names.empty() || !row.heading.isEmpty()) c.addNameRow(std::move(row));
}

// A one-factor plot writes the run numbers beside its run points: a level
// name shortened reads as none of them ("...04..." would read as run 104
// too).
void keepNamesApartFromRuns(Chart& c) {
    std::vector<QString> runs;
    for (const DataPoint& dp : c.DataPoints)
        if ((dp.idf & 2) && !dp.sId2.isEmpty()) runs.push_back(dp.sId2);
    c.keepNamesApartFrom(runs);
}

// The X range of the levels (0 .. xAxisCount), widened where the plot is
// so narrow that the half step round the outer levels leaves their markers
// (the widest, a triangle, 1.7 radii either way) on the frame: the range
// reaches out as far as keeps each a marker's reach and a pixel inside it.
void keepOuterMarkersIn(Chart& c) {
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    double first = c.fXMax, last = c.fXMin;
    for (const DataPoint& dp : c.DataPoints) {
        first = std::min(first, dp.fX);
        last = std::max(last, dp.fX);
    }
    const double edge = std::min(first - c.fXMin, c.fXMax - last);
    const double base = c.fXMax - c.fXMin;
    const double width = c.iPlotRight - c.iPlotLeft;
    const double reach = nearest(1.7 * c.markerRadius()) + 2;
    if (edge < 0 || base <= 0 || width <= 0 || edge * width >= reach * base) return;
    // (edge + d) * width / (base + 2 d) = reach; a plot narrower than two
    // reaches keeps its levels to its middle half.
    const double d = width > 2 * reach ? (reach * base - edge * width) / (width - 2 * reach) : base / 2;
    c.fXMin -= d;
    c.fXMax += d;
}

} // namespace

// Kinds 4 and 5: the level averages (and run averages) against the level
// positions, the filter caption above; the names of a two-factor plot's
// series in a column right of the plot under the second factor's name.
void drawEffectsPlot(Chart& c, const ChartStyle& s) {
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    c.addCategoryNames();
    if (c.ChartType == ChartEffects2) addSeriesNames(c);
    else keepNamesApartFromRuns(c);
    // The scale kept from the first drawing keeps the markers of this one
    // off the frame too, and the X range keeps them off its sides at the
    // width the names leave the plot.
    c.fitNames([&] {
        c.FitYLabels();
        if (c.widenKeptYScale()) c.FitYLabels();
        keepOuterMarkersIn(c);
    });
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    // A Y title wider than the cell reads by its first and last words,
    // as it reads as no other text of the chart, before it is cut at the
    // cell's edge (cut, "Temperatur der Vorwärmzone ..." read as a level
    // name of that start).
    const QString yTitle = c.sYlabel;
    c.SetFontSize(5);
    if (drawCanvas().textExtent(yTitle).width > c.iWidth - 2 * c.textPad())
        for (const QString& t : titleTexts(c, yTitle, true))
            if (drawCanvas().textExtent(t).width <= c.iWidth - 2 * c.textPad()) {
                c.sYlabel = t;
                break;
            }
    if (const int32_t over = c.endsHeadingOver(); over > 0) {
        // The series' heading stands on lines of its own over the plot:
        // the Y title keeps its line over them.
        const QString shown = c.sYlabel;
        c.sYlabel.clear();
        c.DrawYAxis(false);
        c.SetFontSize(5);
        c.DrawText(c.iPlotLeft, c.iPlotTop - over - c.axisFontHeight(), shown, AlignBaseRight, s.ChartAxisText);
    } else {
        c.DrawYAxis(false);
    }
    c.sYlabel = yTitle;
    c.DrawXAxis();
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    if (c.ChartType != ChartEffects2) drawRunLabels(c, s);
    c.drawNames();
    if (!c.sText1.isEmpty())
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.captionBaseline(1), c.sText1,
                   AlignBaseCentre, s.ChartTitles);
    // A one-factor plot with a second factor's name (an older caller's
    // chart) writes it over the plot at the right.
    if (!c.sText2.isEmpty() && c.ChartType != ChartEffects2) {
        c.SetFontSize(5);
        c.DrawText(c.ox + c.iWidth - c.textPad(), c.iPlotTop - c.axisFontHeight(), c.sText2,
                   AlignBaseRight, s.ChartAxisText);
    }
}

// The boxes a column of names takes, which the node values keep clear of.
std::vector<QRect> columnBoxes(const ColumnForm& form, const std::function<int32_t(size_t)>& xOf, bool right) {
    std::vector<QRect> out;
    const NameMeasure measure = canvasMeasure();
    const int32_t pitch = nameLinePitch(form.font);
    for (size_t i = 0; i < form.lines.size(); ++i) {
        int32_t w = 0;
        for (const QString& l : form.lines[i])
            w = std::max(w, measure(l, form.font));
        const int32_t x = xOf(i) + (right ? -1 : 1) * laneShift(form, i);
        out.emplace_back(right ? x - w : x, form.top[i], w, static_cast<int32_t>(form.lines[i].size()) * pitch);
    }
    return out;
}

// Where the first line of a name of the rows starts: the end rows' names
// keep inside the grid's height, the others stand about their rows; a name
// of one line has its baseline on its row.
int32_t rowNameTop(int32_t y, size_t i, size_t count, int lines, int32_t h) {
    const int32_t pitch = nameLinePitch(h), ascent = h * 4 / 5;
    if (i == 0) return y - ascent - (lines - 1) * pitch;
    if (i + 1 == count) return y - ascent;
    return y - ascent - (lines - 1) * pitch / 2;
}

// A column fitted where neither the names whole nor the key find room: in
// the least font, each on as few lines as keep it to its width, and, where
// they would stand on one another, only every n-th of them. With a `foot`
// (the rows' column, whose places step down a front), the names may first
// stand off their places, each pushed down from the one over it as far as
// keeps them apart, the top one at its place and the lowest above the foot,
// but only where each still stands nearer its own place than any other
// name's (an end name beyond the end place, less than a step off it): three
// rows 8 pixels apart take names 11 pixels apart, and the middle one stands
// 3 pixels under its row, the lowest 6 under its own, so that every row is
// named and read by the place nearest its name, where every other one
// stood before.
ColumnForm floorColumn(Chart& c, const std::vector<QString>& texts, const std::vector<int32_t>& across,
                       const std::function<int32_t(size_t, int, int32_t)>& topOf, int32_t foot = INT32_MIN) {
    const int32_t h = c.legibleHeight(), pitch = nameLinePitch(h), gap = pitch - h + nameStackGap(h);
    const NameMeasure measure = canvasMeasure();
    const std::vector<QString> against = columnReadAgainst(c);
    std::vector<QStringList> lines;
    for (size_t i = 0; i < texts.size(); ++i) {
        QStringList l = columnLines(texts[i], across[i], h, measure, against);
        lines.push_back(l.isEmpty() ? QStringList{texts[i]} : l);
    }
    if (foot != INT32_MIN && texts.size() > 1) {
        // (The first name stands lowest.)
        const size_t n = texts.size();
        ColumnForm f{true, h, lines, std::vector<int32_t>(n), 0, {}};
        const auto tall = [&](size_t i) { return static_cast<int32_t>(lines[i].size() - 1) * pitch + h; };
        for (size_t k = n; k-- > 0 && f.fits;) {
            const int32_t place = topOf(k, static_cast<int>(lines[k].size()), h);
            f.top[k] = k + 1 < n ? std::max(place, f.top[k + 1] + tall(k + 1) + gap) : place;
            const int32_t off = f.top[k] - place;
            // The step from this place to the next one up (the one over
            // it, for the lowest).
            const int32_t step = topOf(k == 0 ? 0 : k - 1, 1, h) - topOf(k == 0 ? 1 : k, 1, h);
            f.fits = k == 0 ? off < step : 2 * off < step;
            f.offPlaces = f.offPlaces || off > 0;
            for (const QString& l : lines[k])
                f.width = std::max(f.width, measure(l, h));
        }
        if (f.fits && f.top[0] + tall(0) <= std::min(foot, c.oy + c.iHeight - c.textPadY())) return f;
    }
    for (size_t every = 1;; ++every) {
        ColumnForm f{true, h, {}, {}, 0, {}};
        int32_t last = INT32_MAX;
        bool apart = true;
        for (size_t i = 0; i < texts.size(); ++i) {
            const bool shown = i % every == 0;
            f.lines.push_back(shown ? lines[i] : QStringList{});
            const int32_t top = topOf(i, static_cast<int>(lines[i].size()), h);
            f.top.push_back(top);
            if (!shown) continue;
            for (const QString& l : lines[i])
                f.width = std::max(f.width, measure(l, h));
            // The names stand one over the other, the first lowest.
            const int32_t bottom = top + static_cast<int32_t>(lines[i].size() - 1) * pitch + h;
            apart = apart && (last == INT32_MAX || bottom + gap <= last);
            last = top;
        }
        if (apart || every >= texts.size()) return f;
    }
}

// The top of the first row of names under the plot (where the columns
// beside it end).
int32_t underRowTop(const Chart& c) {
    for (const Chart::NameRow& r : c.nameRows())
        if (r.place == ChartNamePlace::UnderPlot) return r.top;
    return c.oy + c.iHeight - c.textPadY();
}

// A title of a response plot as it may stand: whole, else what tells it
// from the plot's other titles (their shared start and end dropped), read
// as none of the chart's other texts (not for one to be read by its start:
// the Y title, over the box), else its first and last words.
std::vector<QString> titleTexts(const Chart& c, const QString& title, bool keepStart) {
    std::vector<QString> titles{title};
    for (const QString& t : {c.sXlabel, c.sYlabel, c.sText1})
        if (t != title && !t.isEmpty()) titles.push_back(t);
    // (Nor may it read as the chart's own title or its held factors.)
    std::vector<QString> others;
    for (const QString& t : {c.sTitle, c.sText2})
        if (t != title && !t.isEmpty()) others.push_back(t);
    for (const DataPoint& dp : c.DataPoints)
        for (const QString& t : {dp.sId, dp.sId2})
            if (!t.isEmpty()) others.push_back(t);
    std::vector<QString> out{title};
    if (!keepStart) {
        const std::vector<QString> parts = c.tellingParts(titles, others);
        if (!parts.empty() && parts.front() != title) out.push_back(parts.front());
    }
    // Read by its start: its first words, "..." and its last words
    // ("Druck im...07"), as it reads as no other text of the chart; the
    // longer first.
    titles.insert(titles.end(), others.begin(), others.end());
    const QStringList words = title.split(u' ', Qt::SkipEmptyParts);
    std::vector<QString> cuts;
    for (qsizetype k = 1; k < words.size(); ++k)
        for (qsizetype m = 1; k + m < words.size(); ++m) {
            const QString shown = QStringList(words.mid(0, k)).join(u' ') + QStringLiteral("...") +
                                  QStringList(words.mid(words.size() - m)).join(u' ');
            if (!readsAs(shown, title)) continue;
            if (std::any_of(titles.begin() + 1, titles.end(), [&](const QString& o) { return o != title && readsAs(shown, o); }))
                continue;
            cuts.push_back(shown);
        }
    std::stable_sort(cuts.begin(), cuts.end(), [](const QString& x, const QString& y) { return x.size() > y.size(); });
    out.insert(out.end(), cuts.begin(), cuts.end());
    return out;
}

// A title read by its start and the end its shortest telling form keeps,
// with less and less of its start ("Kühlmit...Feiertag" of
// "Kühlmittelfluss...Feiertag"), each as it reads as the title and as no
// other text (`readsAsOther`): the widest first. None where that form keeps
// no end.
std::vector<QString> endCuts(const QString& title, const QString& shortest,
                             const std::function<bool(const QString&)>& readsAsOther) {
    std::vector<QString> out;
    const qsizetype dots = shortest.indexOf(QStringLiteral("..."));
    if (dots < 0) return out;
    const QString tail = shortest.mid(dots + 3);
    for (qsizetype kept = title.size() - tail.size() - 1; kept > 0; --kept) {
        const QString head = title.left(kept).trimmed();
        if (head.isEmpty()) break;
        const QString shown = head + QStringLiteral("...") + tail;
        if (!readsAs(shown, title) || readsAsOther(shown)) continue;
        if (out.empty() || out.back() != shown) out.push_back(shown);
    }
    return out;
}

// A title read by its start and by what tells it from the plot's other
// titles, their shared start and end dropped ("Anpr...S 04..." of
// "Anpressdruck S 04 Schicht" beside "Anpressdruck S 03 Schicht"), with
// less and less of its start, each as it reads as the title and as no
// other text (`readsAsOther`): the longest first. None where what tells it
// apart is its first word.
std::vector<QString> tellingCuts(const Chart& c, const QString& title,
                                 const std::function<bool(const QString&)>& readsAsOther) {
    static const QString dots = QStringLiteral("...");
    std::vector<QString> titles{title}, others;
    for (const QString& t : {c.sXlabel, c.sYlabel, c.sText1})
        if (t != title && !t.isEmpty()) titles.push_back(t);
    for (const QString& t : {c.sTitle, c.sText2})
        if (t != title && !t.isEmpty()) others.push_back(t);
    for (const DataPoint& dp : c.DataPoints)
        for (const QString& t : {dp.sId, dp.sId2})
            if (!t.isEmpty()) others.push_back(t);
    std::vector<QString> out;
    const std::vector<QString> parts = c.tellingParts(titles, others);
    if (parts.empty()) return out;
    QString core = parts.front();
    const bool lead = core.startsWith(dots), trail = core.endsWith(dots);
    if (lead) core = core.mid(dots.size());
    if (trail) core.chop(dots.size());
    core = core.trimmed();
    // (A part that keeps the title's start, "Kühlmittelflus Nachtschicht...",
    // tells it apart by its last word.)
    if (!lead) core = core.mid(core.lastIndexOf(u' ') + 1);
    const qsizetype at = core.isEmpty() ? -1 : title.indexOf(core);
    // That part whole, then with fewer of its first words (those the other
    // titles share too: "...Ofen B..." of "...Stick Ofen B..."), then, where
    // its last word is a word of letters, by that word's first letters
    // ("Te...Spät...").
    const QStringList words = core.split(u' ', Qt::SkipEmptyParts);
    std::vector<std::pair<QString, qsizetype>> tails; // each with where in the title it starts
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QString rest = QStringList(words.mid(k)).join(u' ');
        tails.emplace_back(dots + rest + (trail ? dots : QString()), at < 0 ? -1 : title.indexOf(rest, at));
    }
    if (!words.isEmpty() && std::all_of(words.back().begin(), words.back().end(), [](QChar ch) { return ch.isLetter(); })) {
        const qsizetype last = tails.back().second;
        for (qsizetype n = words.back().size() - 1; n >= 2; --n)
            tails.emplace_back(dots + words.back().left(n) + dots, last);
    }
    for (const auto& [tail, from] : tails)
        for (qsizetype kept = from - 1; kept > 0; --kept) {
            const QString head = title.left(kept).trimmed();
            if (head.isEmpty()) break;
            const QString shown = head + tail;
            if (!readsAs(shown, title) || readsAsOther(shown)) continue;
            // (Nor as the chart's own title or its held factors.)
            if (std::any_of(others.begin(), others.end(), [&](const QString& o) { return o != title && readsAs(shown, o); }))
                continue;
            if (std::find(out.begin(), out.end(), shown) == out.end()) out.push_back(shown);
        }
    std::stable_sort(out.begin(), out.end(), [](const QString& x, const QString& y) { return x.size() > y.size(); });
    return out;
}

QString titleWithin(const Chart& c, const QString& title, int32_t width, bool keepStart) {
    Canvas& canvas = drawCanvas();
    if (canvas.textExtent(title).width <= width) return title;
    for (const QString& t : titleTexts(c, title, keepStart))
        if (canvas.textExtent(t).width <= width) return t;
    return title;
}

// A title standing on lines upwards from a baseline: its lines, their font
// and the widest of them.
struct TitleForm {
    QStringList lines;
    int32_t font = 0;
    int32_t width = 0;
};

// The first of the texts (a title whole on up to `most` lines, else its
// shortening on one) that keeps to `width` in a font from the rules' own
// down to their floor, its lines stacked up from `base` under `ceiling`;
// no lines where none does.
TitleForm titleUpwards(const std::vector<QString>& texts, int32_t width, int32_t base, int32_t ceiling,
                       const NameRules& rules, int most = 3) {
    const NameMeasure measure = canvasMeasure();
    for (size_t i = 0; i < texts.size(); ++i)
        for (const int32_t h : nameFonts(rules)) {
            const QStringList lines = linesWithin(texts[i], i == 0 ? most : 1, width, h, measure);
            // (A shortening stands on one line, to read as one.)
            if (i > 0 && lines.size() > 1) continue;
            if (lines.isEmpty()) continue;
            if (base - static_cast<int32_t>(lines.size() - 1) * nameLinePitch(h) - h * 4 / 5 <= ceiling) continue;
            TitleForm form{lines, h, 0};
            for (const QString& l : lines)
                form.width = std::max(form.width, measure(l, h));
            return form;
        }
    return {};
}

// Whether a block of text lines in a font `h` high, placed by the kind
// itself, would stand on one of the texts `taken` or read with it as one:
// beside another text it keeps the gap between texts, and over or under
// one it keeps half a line more than a text's own lines stand apart (a
// title a line over another, from the same side, reads as its first line).
// The chart's own titles over the cell, in their font and colour, keep
// the gap alone.
bool standsOnOrWith(const Chart& c, const QRect& block, const std::vector<QRect>& taken, int32_t h) {
    const int32_t gap = c.textGap(), apart = std::max(gap, nameLinePitch(h) - h + h / 2);
    const QRect spaced = block.adjusted(-gap, -gap, gap, gap), lined = block.adjusted(-gap, -apart, gap, apart);
    return std::any_of(taken.begin(), taken.end(), [&](const QRect& r) {
        return (r.top() > c.titleFoot() ? lined : spaced).intersects(r);
    });
}

// Draws a title's lines from `x`, the last on `base`; `opaque`, each on
// its own ground, blanking the lines under it.
void drawTitleUpwards(Chart& c, const TitleForm& form, int32_t x, int32_t base, const ChartStyle& s,
                      bool opaque = false) {
    drawState().TextAngle = 0;
    SetChartFont(form.font);
    const int32_t pitch = nameLinePitch(form.font);
    const auto n = static_cast<int32_t>(form.lines.size());
    const int align = AlignBaseLeft | (opaque ? AlignOpaque : 0);
    for (int32_t j = 0; j < n; ++j)
        c.DrawText(x, base - (n - 1 - j) * pitch, form.lines[j], align, s.ChartAxisText,
                   Chart::TextPlace::Fixed, {x, std::max(c.ox + c.iWidth - c.textPad(), x + form.width)});
}

// The boxes of the names under the plot, as laid out.
std::vector<QRect> underNames(Chart& c) {
    std::vector<QRect> out;
    const NameMeasure measure = canvasMeasure();
    for (const Chart::NameRow& r : c.nameRows()) {
        if (r.place != ChartNamePlace::UnderPlot) continue;
        if (r.spread) {
            // Side by side off their places: where they are drawn.
            std::vector<std::vector<size_t>> onLines;
            std::vector<std::vector<int32_t>> widths;
            const std::vector<std::vector<int32_t>> lefts = c.spreadStarts(r, onLines, widths);
            const int32_t pitch = nameLinePitch(r.form.font);
            for (size_t j = 0; j < lefts.size(); ++j)
                for (size_t k = 0; k < lefts[j].size(); ++k)
                    if (widths[j][k] > 0)
                        out.emplace_back(lefts[j][k] - 1, r.top + static_cast<int32_t>(j) * pitch, widths[j][k] + 2,
                                         pitch);
            if (!lefts.empty()) continue;
        }
        for (size_t i = 0; i < r.names.size() && i < r.form.shown.size(); ++i) {
            int32_t w = 0;
            for (const QString& l : r.form.shown[i])
                w = std::max(w, measure(l, r.form.font));
            if (r.form.turned) w = r.form.font;
            const int32_t x = c.DataToX(r.at[i]);
            out.emplace_back(x - w / 2 - 1, r.top, w + 2, std::max(1, r.form.depth));
        }
    }
    return out;
}

// Where the rows of names under the plot end (and the key starts).
int32_t underRowsFoot(const Chart& c) {
    int32_t foot = INT32_MIN;
    for (const Chart::NameRow& r : c.nameRows())
        if (r.place == ChartNamePlace::UnderPlot) foot = std::max(foot, r.top + r.form.depth);
    return foot;
}

// Kind 10: the grid of level combinations, the measure written at each
// node; no line leaves the last column or the top row. The names of the
// columns stand under them, those of the rows left of the grid, each level
// with its row; where they find no room whole, the key names them.
void drawResponsePlot2(Chart& c, const ChartStyle& s) {
    levelRanges(c);
    const LevelNames names = levelNames(c);
    const std::vector<QString>& rowNames = names.axis[1];
    const int32_t left0 = c.iPlotLeft, right0 = c.iPlotRight, top0 = c.iPlotTop, bottom0 = c.iPlotBottom;
    NodeFont font;
    int32_t column = 0; // what the rows' names take left of the grid
    // Where the rows stand too close for their names one over the other
    // even in lanes, every other row's name stands right of the grid
    // (`split`): on each side they are then two rows apart.
    bool split = false;
    int32_t columnRight = 0; // what the names right of the grid take
    // Where the rows' names find no room beside the values of the first
    // column, they come up to the grid, and those values stand where they
    // keep clear of the names (else they are left to their nodes'
    // read-out): a value without its place is read on a click, a row
    // without its name is not read at all.
    bool tight = false;
    // The part of its width the grid keeps from the rows' names: a third,
    // or, where no way leaves every name standing so, a quarter (`narrow`):
    // more of its values are then left to their nodes' read-out.
    int32_t keeps = 3;
    // The rows marked by letters, their key right of the grid (below).
    bool beside = false;
    // Beside that key, the grid gives its names the room its values would
    // take: the key as narrow as its height holds it, and no room kept for
    // the values beside or under the grid.
    bool lean = false;
    const auto rowGapX = [&] {
        return std::max(c.PctToWidth(4), (tight ? 0 : font.reach) + c.textGap());
    };
    // The grid's sides: the values' reach inside them beyond half of each
    // margin (the other half stays for the names beside the plot), and the
    // rows' names left of it.
    const auto sides = [&] {
        const int32_t width = right0 - left0;
        const int32_t leftHalf = (left0 - c.ox) / 2, rightHalf = (c.ox + c.iWidth - right0) / 2;
        const auto inset = [&](int32_t half) { return std::clamp(font.reach - half, 0, width / 4); };
        for (int pass = 0; pass < 3; ++pass) {
            c.iPlotLeft = left0 + inset(leftHalf);
            if (column > 0)
                c.iPlotLeft = std::max(c.iPlotLeft, c.ox + c.textPad() + column + rowGapX());
            c.iPlotRight = right0 - inset(rightHalf);
            if (columnRight > 0)
                c.iPlotRight = std::min(c.iPlotRight, c.ox + c.iWidth - c.textPad() - columnRight - rowGapX());
            // Where the grid gives its names the room its values would
            // take (`lean`), it keeps none for them left of its first
            // column: it reaches to the rows' names (those values stand
            // only where they keep clear of them, and are read by a click
            // elsewhere).
            if (lean) c.iPlotLeft = std::max(c.ox + c.textPad() + column + rowGapX(), left0);
            c.iPlotLeft = std::min(c.iPlotLeft, c.iPlotRight - width / keeps);
            const int32_t inner = c.iPlotRight - c.iPlotLeft;
            if (pass < 2) font = nodeFont(c, c.xAxisCount > 1 ? inner / (c.xAxisCount - 1) : inner);
        }
    };
    bool toKey = false;
    ColumnForm rows, rowsRight;
    std::vector<QString> rowTexts = rowNames;
    // Where the key under the grid cannot hold the rows' names with the
    // columns' (`sideKey`): the rows marked A, B, C ... and their own key
    // right of the grid, from the top row's height (or higher, beside the
    // Y title's line, where it needs) down to the foot of the names under
    // the grid, the grid giving up the width it takes.
    NameKeyForm sideKey;
    int32_t sideKeyTop = 0; // where the key starts, as fitted
    int32_t sideShift = 0; // how far right of its place the names under the grid move it
    std::vector<QString> rowMarks;
    for (size_t i = 0; i < rowNames.size(); ++i)
        rowMarks.push_back(keyMark(static_cast<int>(i), true));
    // The space a line of that key keeps under its letters, and how deep
    // its letters reach from its top (its depth less that space under its
    // last line).
    const auto sideKeyLeading = [](int32_t font) { return nameLinePitch(font) - font; };
    const auto sideKeyInk = [&](const NameKeyForm& form) { return form.depth - sideKeyLeading(form.font); };
    const auto sideKeyBox = [&] {
        return sideKey.fits
                   ? QRect(c.DataToX(c.xAxisCount) + rowGapX() + sideShift, sideKeyTop, sideKey.width(), sideKey.depth)
                   : QRect();
    };
    const auto rowX = [&](size_t) { return c.DataToX(1) - rowGapX(); };
    const auto rightX = [&](size_t) { return c.DataToX(c.xAxisCount) + rowGapX(); };
    const auto rowTop = [&](size_t i, int lines, int32_t h) {
        return rowNameTop(c.DataToY(static_cast<double>(i + 1)), i, rowTexts.size(), lines, h);
    };
    // A column of the rows' names (or marks) left or right of the grid.
    const auto rowsColumn = [&](const std::vector<QString>& texts, const std::vector<int32_t>& across,
                                const std::function<int32_t(size_t, int, int32_t)>& topOf) {
        return fitColumn(c, texts, across, topOf, underRowTop(c), {}, {}, INT32_MIN, false, true);
    };
    // The names of one side, split, fitted in `width` (or at the floor),
    // each at its row.
    const auto fitSide = [&](bool right, int32_t width, bool floor) {
        std::vector<size_t> at;
        std::vector<QString> texts;
        for (size_t i = right ? 1 : 0; i < rowTexts.size(); i += 2) {
            at.push_back(i);
            texts.push_back(rowTexts[i]);
        }
        const auto topOf = [&](size_t k, int lines, int32_t h) { return rowTop(at[k], lines, h); };
        const std::vector<int32_t> across(texts.size(), width);
        return floor ? floorColumn(c, texts, across, topOf) : rowsColumn(texts, across, topOf);
    };
    // The boxes of the names on both sides.
    const auto nameBoxes = [&] {
        std::vector<QRect> out = columnBoxes(rows, rowX, true);
        for (const QRect& r : columnBoxes(rowsRight, rightX, false)) out.push_back(r);
        if (beside && sideKey.fits) out.push_back(sideKeyBox());
        return out;
    };
    bool drop = false;
    // One way of laying the grid out: the rows' names whole (false) or as
    // the key leaves them (its marks, or what tells them apart). Returns
    // what it leaves out (twice the names left out of the rows and of the
    // columns, and one more where the rows' names do not all stand);
    // `fitted` whether it leaves nothing out.
    bool fitted = false;
    const auto layOut = [&](bool key, bool close, bool apart, bool narrow, bool shares, bool aside, bool sparing) {
        c.keySharesOnLines(shares);
        // (Beside its rows' key, a quarter, or a sixth.)
        keeps = aside ? (narrow ? 6 : 4) : narrow ? 4 : 3;
        beside = aside;
        lean = aside && sparing;
        sideKey = {};
        sideShift = 0;
        toKey = key && !aside;
        tight = close;
        split = apart;
        column = columnRight = 0;
        rowsRight = {};
        drop = false;
        fitted = false;
        for (int pass = 0; pass < 6; ++pass) {
            step([&] {
                c.iPlotTop = top0;
                c.iPlotBottom = bottom0;
                sides();
                c.clearNameRows();
                addColumnNames(c, names.axis[0]);
                addBesideNames(c, rowNames, toKey, false, shares);
                c.fitNames(nullptr);
                // Values staggered under the bottom row's nodes keep clear
                // of the names under the grid.
                if (drop) c.iPlotBottom -= staggerLine(c, font);
            });
            rowTexts = beside ? rowMarks : columnTexts(besideRow(c, 0), rowNames);
            // No wider than the grid can give up: it keeps a third of its
            // width (a quarter, `narrow`).
            const int32_t gapX = rowGapX();
            const int32_t budget = std::min(std::max(left0 - c.ox - c.textPad() - c.PctToWidth(4),
                                                     c.PctToWidth(30) - c.textPad() - gapX),
                                            c.iPlotRight - (right0 - left0) / keeps - gapX - c.ox - c.textPad());
            // Where they find no room in that, the grid gives them more of
            // its width (it keeps as much still).
            const int32_t wider = c.iPlotRight - (right0 - left0) / keeps - gapX - c.ox - c.textPad();
            if (split) {
                // Split, each side has half of what the grid gives up, and
                // both sides' names one font.
                const int32_t each = (c.iWidth - 2 * c.textPad() - 2 * gapX - (right0 - left0) / keeps) / 2;
                rows = fitSide(false, each, false);
                rowsRight = fitSide(true, each, false);
                fitted = rows.fits && rowsRight.fits && rows.font == rowsRight.font;
                if (!fitted) {
                    rows = fitSide(false, each, true);
                    rowsRight = fitSide(true, each, true);
                }
            } else {
                rows = rowsColumn(rowTexts, std::vector<int32_t>(rowTexts.size(), budget), rowTop);
                if (!rows.fits && wider > budget)
                    rows = rowsColumn(rowTexts, std::vector<int32_t>(rowTexts.size(), wider), rowTop);
                fitted = rows.fits;
                if (!rows.fits)
                    rows = floorColumn(c, rowTexts, std::vector<int32_t>(rowTexts.size(), std::max(budget, wider)), rowTop);
            }
            if (beside) {
                // The rows' key right of the grid: as wide as the grid
                // leaves it where it keeps its least width, from where the
                // top row's name would start down to the foot of the names
                // under the grid (beside their row, right of its last
                // column; over those that reach past the grid, else moved
                // right of them). Its marks read as none of the columns'
                // names or marks. Once fitted it keeps its place and width
                // through the passes that follow (the grid settles to it).
                c.SetFontSize(10.0 / 3.0);
                NameRules rules;
                rules.font = drawState().FontHeight;
                rules.floor = std::min(rules.font, c.legibleHeight());
                rules.mayGroup = rules.groupFirst = rules.mayBreakShared = rules.mayWrapShared = true;
                rules.entriesAfterShared = true;
                const int32_t rowTop = c.DataToY(c.yAxisCount) - rules.font * 4 / 5;
                if (!sideKey.fits) sideKeyTop = rowTop;
                const int32_t under = underRowsFoot(c);
                const int32_t foot = under == INT32_MIN ? c.DataToY(1) : under;
                int32_t reach = 0, over = foot;
                for (const QRect& r : underNames(c))
                    if (const int32_t past = r.right() + 1 + c.textGap() - (c.DataToX(c.xAxisCount) + gapX); past > 0) {
                        reach = std::max(reach, past);
                        over = std::min(over, r.top() - c.textGap());
                    }
                const int32_t cellRight = c.ox + c.iWidth - c.textPad();
                const int32_t least = c.ox + c.textPad() + rows.width + gapX + (right0 - left0) / keeps;
                const auto shown = [&](const std::vector<QString>& texts) {
                    return std::any_of(rowMarks.begin(), rowMarks.end(), [&](const QString& m) {
                        return std::find(texts.begin(), texts.end(), m) != texts.end();
                    });
                };
                bool clash = shown(names.axis[0]);
                for (const Chart::NameRow& r : c.nameRows()) clash = clash || shown(r.marks);
                // The key in a width and a height, where it keeps to them.
                // Its room ends where the texts beside or under it end (the
                // foot of the names under the grid, or a gap over them), so
                // it is measured to the foot of its last line's letters: the
                // space a line keeps under its letters for the next may
                // fall past that foot, where nothing stands.
                const auto keyIn = [&](int32_t width, int32_t room) {
                    rules.room = room + sideKeyLeading(rules.font);
                    if (width <= 0 || room <= 0) return NameKeyForm{};
                    const NameKeyForm form = fitNameKey(rowMarks, rowNames, width, rules, canvasMeasure());
                    return form.fits && sideKeyInk(form) <= room && form.width() <= width ? form : NameKeyForm{};
                };
                // Where it finds no room from the top row down, it starts
                // as much higher as it needs, right of the Y title's line,
                // up to the foot of the chart's title.
                const int32_t highest = c.titleFoot() + c.textGap();
                // (As narrow as its height holds it, `lean`, in all of it.)
                const int tries = reach > 0 ? 2 : 1;
                for (int k = 0; k < (lean ? 1 : 2) * tries && !clash && !sideKey.fits; ++k) {
                    const bool moved = k % tries == 1, high = lean || k >= tries;
                    const int32_t shift = moved ? reach : 0, bottom = moved ? foot : over;
                    const int32_t top = high ? std::min(rowTop, highest) : rowTop;
                    const int32_t width = cellRight - least - gapX - shift;
                    NameKeyForm form = keyIn(width, bottom - top);
                    if (!form.fits) continue;
                    // Where the grid needs the width, the key as narrow as
                    // its height holds it: the grid keeps the rest, for
                    // the marks under its columns and its values.
                    if (lean) {
                        int32_t lo = 1, hi = form.width();
                        while (lo < hi) {
                            const int32_t mid = lo + (hi - lo) / 2;
                            if (NameKeyForm f = keyIn(mid, bottom - top); f.fits) {
                                hi = f.width();
                                form = std::move(f);
                            } else {
                                lo = mid + 1;
                            }
                        }
                    }
                    sideKey = form;
                    sideShift = shift;
                    sideKeyTop = std::min(rowTop, bottom - sideKeyInk(form));
                }
                fitted = fitted && sideKey.fits;
            }
            // (Beside a key as narrow as its height holds it, the grid
            // keeps its height for the rows' marks: no line under it for
            // values staggered, which are read by a click.)
            if (!drop && !lean) {
                std::vector<std::pair<DataPoint*, CanvasPoint>> at;
                for (DataPoint& dp : c.DataPoints)
                    if (dp.bJoined) at.emplace_back(&dp, CanvasPoint{c.DataToX(dp.fX), c.DataToY(dp.fY)});
                if (valuesStagger(c, at, nameBoxes(), font)) {
                    drop = true;
                    continue;
                }
            }
            // The column as wide as the names take: narrower too, where
            // the key's marks take the place of names laid out before
            // (in the first passes; then only wider, so that it settles).
            const int32_t right = beside ? (sideKey.fits ? sideShift + sideKey.width() : 0) : rowsRight.width;
            const bool settled = rows.width <= column && right <= columnRight;
            if (settled && ((rows.width == column && right == columnRight) || pass >= 3)) break;
            column = rows.width;
            columnRight = right;
        }
        // What the rows' names and the columns' names leave out.
        int lost = 0;
        for (const ColumnForm* f : {&rows, &rowsRight})
            for (const QStringList& l : f->lines)
                lost += l.isEmpty() ? 1 : 0;
        // Marks that no key names name nothing, nor a key past the cell.
        if (beside && (!sideKey.fits || sideKeyBox().right() >= c.ox + c.iWidth - c.textPad()))
            lost += static_cast<int>(rowNames.size());
        // A name whose place leaves it no room inside the cell is lost too.
        for (const QRect& r : nameBoxes())
            lost += r.width() > 0 && (r.left() < c.ox + c.textPad() || r.right() >= c.ox + c.iWidth - c.textPad()) ? 1 : 0;
        for (const Chart::NameRow& r : c.nameRows())
            if (r.place == ChartNamePlace::UnderPlot && r.every > 1) {
                const auto n = static_cast<int>(r.names.size());
                lost += n - (n + r.every - 1) / r.every;
            }
        // (Of two ways that leave as many out, the one whose rows all
        // stand.)
        lost = 2 * lost + (fitted ? 0 : 1);
        fitted = lost == 0;
        return lost;
    };
    // The names whole where they stand so; else as the key leaves them;
    // else the same up to the grid's first column; else every other one
    // right of the grid; where none shows them all, the way that leaves
    // fewer out (the key takes the grid's height, which the rows' names
    // need too).
    struct Way {
        bool key, close, apart, narrow = false, shares = false, aside = false, lean = false;
    };
    std::vector<Way> ways{{false, false, false}, {true, false, false}, {false, true, false}, {true, true, false}};
    if (rowNames.size() > 2) {
        ways.push_back({false, true, true});
        ways.push_back({true, true, true});
    }
    // Then the same with the grid narrower, taken only where it leaves
    // fewer names out; then all of those with a key that states what runs
    // of its names share on lines of their own, its entries going on after
    // them, and marks the rows by letters, not by the numbers after the
    // columns' ("10", "11"): fewer lines and narrower marks, which the
    // grid's height and the rows' lanes give the rows' names. (Only there:
    // a letter is wider than a digit, and a key of single digits that holds
    // two entries a line may hold only one with letters.)
    for (size_t i = 0, n = ways.size(); i < n; ++i)
        ways.push_back({ways[i].key, ways[i].close, ways[i].apart, true});
    for (size_t i = 0, n = ways.size(); i < n; ++i)
        ways.push_back({ways[i].key, ways[i].close, ways[i].apart, ways[i].narrow, true});
    // Last, where none of those names every row, the rows' own key right of
    // the grid, the columns' key under it as before (whole or stating what
    // its names share on lines), the grid a quarter of its width or a sixth.
    // Then the same with that key as narrow as its height holds it and the
    // grid keeping no room for its values (`lean`): the grid's width and
    // height go to the marks under its columns and beside its rows.
    for (const bool lean : {false, true})
        for (const bool narrow : {false, true})
            for (const bool shares : {false, true})
                ways.push_back({false, true, false, narrow, shares, true, lean});
    Way best = ways.front();
    int least = INT_MAX;
    for (const Way& w : ways) {
        const int lost = layOut(w.key, w.close, w.apart, w.narrow, w.shares, w.aside, w.lean);
        if (fitted) {
            least = -1;
            break;
        }
        if (lost < least) {
            least = lost;
            best = w;
        }
    }
    if (least >= 0) layOut(best.key, best.close, best.apart, best.narrow, best.shares, best.aside, best.lean);
    step([&] {
        DrawRect(c.DataToX(1), c.DataToY(1), c.DataToX(c.xAxisCount), c.DataToY(c.yAxisCount),
                 shade(s.ChartArea, 0x080808), shade(s.ChartArea, 0x080808));
    });
    std::vector<std::pair<DataPoint*, CanvasPoint>> nodes;
    for (DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
            if (dp.fX < c.xAxisCount) DrawLine(x, y, c.DataToX(dp.fX + 1), y, s.ChartAxes);
            if (dp.fY < c.yAxisCount) DrawLine(x, y, x, c.DataToY(dp.fY + 1), s.ChartAxes);
            nodes.emplace_back(&dp, CanvasPoint{x, y});
            dp.iWhereX = static_cast<int16_t>(x);
            dp.iWhereY = static_cast<int16_t>(y);
        });
    }
    step([&] {
        c.SetFontSize(5);
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.captionFoot(0), c.sXlabel,
                   AlignBottomCentre, s.ChartAxisText);
        // Over the values and the names of the top row.
        const int32_t over = c.iPlotTop - std::max(font.height, rows.font) * 4 / 5 - c.textGap() -
                             drawState().FontHeight / 5;
        c.DrawText(c.iPlotLeft, std::min(c.captionBaseline(1.5f), over), c.sYlabel, AlignBaseRight, s.ChartAxisText);
    });
    std::vector<QRect> boxes;
    step([&] {
        c.drawNames();
        drawColumn(c, rows, rowX, true, s);
        drawColumn(c, rowsRight, rightX, false, s);
        if (beside && sideKey.fits)
            c.drawKeyForm(sideKey, rightX(0) + sideShift, sideKeyTop, c.ox + c.iWidth - c.textPad());
        boxes = nameBoxes();
    });
    // The values last, clear of the level names and the titles.
    step([&] { drawNodeValues(c, nodes, boxes, font, s); });
}

// Kind 11: the same grid in an oblique box, the third factor's levels
// receding at 40 degrees behind the front face; the walls first, the grid
// and the values on top. An odd whole part of fValue turns the titles. The
// names of the depth's levels stand right of the box, each level with its
// depth; the box gives up the room they take.
void drawResponsePlot3(Chart& c, const ChartStyle& s) {
    // (Its ways of laying out measure the same texts over and over.)
    const KnownTextExtents extents;
    const bool rotated = static_cast<int64_t>(std::floor(c.fValue)) % 2 != 0;
    double dx = 0, dy = 0;
    NodeFont font;
    const LevelNames names = levelNames(c);
    const std::vector<QString>& rowNames = names.axis[1];
    const std::vector<QString>& depthNames = names.axis[2];
    const int32_t left = c.iPlotLeft, right = c.PctToX(84), top0 = c.iPlotTop, bottom0 = c.iPlotBottom;
    const int32_t cellRight = c.ox + c.iWidth - c.textPad();
    const double a = 0.698f;
    // How far the box recedes, as a part of the front's width: cos(a), the
    // depth at 40 degrees as deep as the front is wide, times `recession`
    // (the depth's share of the box set by its levels against the rows',
    // where every way at 1 leaves a name out).
    double recession = 1;
    // The most the box's depth rises, in pixels, where a round sets it (0:
    // as deep as the recession makes it).
    double depthAtMost = 0;
    // The recession of the box as laid out (less than `recession` where
    // depthAtMost holds it).
    double boxRecession = 1;
    const auto recedeRatio = [&] { return std::cos(a) * boxRecession; };
    int32_t column = 0, depthColumn = 0; // what the names beside the box take
    // What the box keeps across when the names beside it take room: a third
    // of its width, and, where its columns' names do not stand whole, no
    // less than lets the key's marks of its columns stand under them apart
    // in the least font.
    const int32_t markKeep = [&] {
        int32_t mark = 0;
        for (int i = 0; i < c.xAxisCount; ++i)
            mark = std::max(mark, canvasMeasure()(keyMark(i, false), c.legibleHeight()));
        const int32_t front = std::max(0, c.xAxisCount - 1) * (mark + 2 * c.textGap());
        return std::max((right - left) / 3, nearest(front * (1 + std::cos(a))));
    }();
    // (The marks' room only where the columns' names stand not whole.)
    int32_t keep = (right - left) / 3;
    // The least the Y title takes across: whole or read by its start, in
    // the least font; the box gives it that room over its left edge where
    // it finds none there (yReserve).
    int32_t yTitle = 0, yReserve = 0;
    // Where the best way leaves the Y title no room over the box's left edge
    // in a form that reads as it alone, the box lowered from the chart's
    // title so that the title stands over it (lowerForTitle): how far
    // (lowered).
    bool lowerForTitle = false;
    int32_t lowered = 0;
    if (!rotated && !c.sYlabel.isEmpty()) {
        const NameMeasure measure = canvasMeasure();
        yTitle = INT32_MAX;
        for (const QString& t : titleTexts(c, c.sYlabel, true))
            yTitle = std::min(yTitle, measure(t, c.legibleHeight()));
    }
    // The names beside the box stand beyond the reach of the values on its
    // outer nodes, so that those values stand whole; where every way of
    // laying the names out still leaves a level's name out, the ways are
    // tried again with the names claiming no room for those values (they
    // stand a gap from the box's edge, and a value that would meet a name
    // is left to its node's read-out): a name left out is not read at all.
    bool valuesGiveWay = false;
    const auto nameReach = [&] { return valuesGiveWay ? 0 : font.reach; };
    // The gap between the box and the names and titles beside it, and the
    // gap between the box's far edge and the deepest name's place.
    const auto besideGap = [&] { return std::max(c.PctToWidth(4), nameReach() + c.textGap()); };
    const auto depthGap = [&] { return std::max(c.PctToWidth(6), nameReach() + c.textGap()); };
    // The box and the values' font: the box keeps the values' reach inside
    // its sides, and the values fit between neighbours across and, receding,
    // in depth.
    const auto box = [&] {
        const int32_t inset = std::min(font.reach, (right - left) / 8);
        c.iPlotLeft = left + inset;
        if (column > 0)
            c.iPlotLeft = std::max(c.iPlotLeft, c.ox + c.textPad() + column + besideGap());
        const int32_t namesLeft = c.iPlotLeft;
        // The Y title over the box's left edge: room for it in some form,
        // clear of the values on that edge, as far as the depth's names
        // leave it (a name whose place falls outside the cell is lost; the
        // title finds a smaller form or stands higher).
        c.iPlotLeft = std::max(c.iPlotLeft, c.ox + c.textPad() + yReserve + font.reach + c.textGap());
        int32_t far = right - inset;
        if (depthColumn > 0) far = std::min(far, cellRight - depthColumn - depthGap());
        far = std::max(far, namesLeft + keep);
        c.iPlotLeft = std::min(c.iPlotLeft, far - keep);
        c.iPlotRight = std::max(c.iPlotLeft + 1, far);
        const double wide = c.iPlotRight - c.iPlotLeft;
        // (No deeper than depthAtMost where that is set: the depth dy of a
        // box W wide before it recedes is W sin(a) r / (1 + cos(a) r) at
        // recession r.)
        double r = recession;
        if (depthAtMost > 0 && wide * std::sin(a) * r / (1 + std::cos(a) * r) > depthAtMost)
            r = depthAtMost / (wide * std::sin(a) - depthAtMost * std::cos(a));
        boxRecession = r;
        const double w = wide / (1 + recedeRatio());
        dx = w * recedeRatio();
        dy = w * std::sin(a) * r;
        c.iPlotRight = nearest(c.iPlotRight - dx);
    };
    const auto geometry = [&] {
        for (int pass = 0; pass < 2; ++pass) {
            box();
            const int32_t across = c.xAxisCount > 1 ? (c.iPlotRight - c.iPlotLeft) / (c.xAxisCount - 1)
                                                    : c.iPlotRight - c.iPlotLeft;
            const int32_t deep = c.zAxisCount > 1 ? nearest(dx / (c.zAxisCount - 1)) : across;
            font = nodeFont(c, std::min(across, deep));
        }
        box();
    };
    levelRanges(c);
    const double xN = c.xAxisCount, yN = c.yAxisCount, zN = c.zAxisCount;
    const auto px = [&](double v) { return c.DataToX(v); };
    const auto py = [&](double v) { return c.DataToY(v); };
    // A depth of one level has no recession to spread its nodes along.
    const double depth = zN > 1 ? zN - 1 : 1;
    bool rowsToKey = false, depthToKey = false;
    // Whether the box gives the rows' names more than three tenths of the
    // cell where they find no room in that.
    bool wideRows = false;
    // Whether the titles stand where the names beside the box leave them
    // room, the box keeping none for them.
    bool titlesGiveWay = false;
    // Whether the box keeps the width in which the key's marks of its
    // columns stand side by side where the columns' names go to the key or
    // are shortened (markKeep); else only where they would be thinned out.
    bool marksSideBySide = true;
    // Whether the box gives up height for a key that names the depth's
    // levels whole (the rows' names beside it then find less).
    bool depthGivesWay = false;
    c.keyInLeastDepth(true);
    c.marksOffPlaces(false);
    c.keyClosesUp(false);
    c.keySharesOnLines(false);
    // Whether a layout tried sent the depth's names to the key, and
    // whether one sent any names there.
    bool depthKeyed = false, keyTaken = false;
    ColumnForm rows, deep;
    // Where the depth's names went to the key and the key under the box has
    // no room left for them: their marks at their places, and their key in
    // the room right of the box over the depth's title.
    NameKeyForm depthKey;
    std::vector<QString> rowTexts = rowNames, depthTexts = depthNames;
    // Where the depth's title, and the depth's key over it, start.
    const auto depthTitleX = [&] { return nearest(c.iPlotRight + besideGap() + dx); };
    const auto rowX = [&](size_t) { return px(1) - besideGap(); };
    const auto rowTop = [&](size_t i, int lines, int32_t h) {
        return rowNameTop(py(static_cast<double>(i + 1)), i, rowTexts.size(), lines, h);
    };
    const auto depthX = [&](size_t k) {
        return nearest(px(xN) + depthGap() + static_cast<double>(k) * dx / depth);
    };
    const auto depthTop = [&](size_t k, int, int32_t h) {
        return nearest(py(1) - static_cast<double>(k) * dy / depth) - h * 4 / 5;
    };
    // Where the depth's name k starts as laid out: at its place, or, where
    // it would pass the cell's side there by no more than a gap, that much
    // nearer the box: its place stands a gap beyond the values' reach, so
    // the values keep clear of it still.
    const auto depthAt = [&](size_t k) {
        const int32_t x = depthX(k);
        if (k >= deep.lines.size()) return x;
        const NameMeasure measure = canvasMeasure();
        int32_t w = 0;
        for (const QString& l : deep.lines[k])
            w = std::max(w, measure(l, deep.font));
        const int32_t over = x + laneShift(deep, k) + w - cellRight;
        return over > 0 && over <= c.textGap() ? x - over : x;
    };
    // How far the place of the depth's level k falls behind the box's far
    // edge, as a part of the box's width (the box's far edge less its
    // left): the depth's run across, less the level's share of it.
    const auto recedes = [&](size_t k) {
        return recedeRatio() / (1 + recedeRatio()) * (1 - static_cast<double>(k) / depth);
    };
    // The room of the depth's level k from its place to the cell's side,
    // where the column of the depth's names (right of the box's far edge)
    // is `column` wide and sets that edge.
    const auto roomBeside = [&](size_t k, int32_t column) {
        const double p = recedes(k);
        const double far = cellRight - depthGap() - column;
        return static_cast<int32_t>(std::floor(cellRight - depthGap() - p * c.iPlotLeft - (1 - p) * far));
    };
    // That key's room: its left edge where the depth's title starts, from
    // under the chart's title down to over the depth's title on one line.
    struct KeyRoom {
        int32_t left, top, bottom;
    };
    const auto depthKeyRoom = [&] {
        const int32_t before = drawState().FontHeight;
        c.SetFontSize(5);
        const int32_t h = drawState().FontHeight;
        SetChartFont(before);
        const int32_t base = nearest(py(1) - dy - c.PctToHeight(5));
        return KeyRoom{depthTitleX(), c.titleFoot() + 1 + c.textGap(), base - h * 4 / 5 - c.textGap()};
    };
    bool drop = false;
    // The Y title over the box's left edge, in its font: the room it finds
    // with its baseline at `base`, from the cell's left side to the values
    // on the box's receding top-left edge at the height of its foot (over
    // the whole box, the cell's width), never into the depth's column right
    // of the box; the baseline it starts from, over the values and the
    // names of the top row; and the highest it may rise to, under the
    // chart's title.
    const auto yTitleFont = [&] {
        const int32_t before = drawState().FontHeight;
        c.SetFontSize(5);
        const int32_t h = drawState().FontHeight;
        SetChartFont(before);
        return h;
    };
    // The depth's title climbs from over its deepest name as far as the
    // chart's title, and its key hangs from under the chart's title, both
    // from where the depth's title starts, or as far into the cell as the
    // depth's column needs where the box kept more than that leaves (the
    // title then looks for its place on the cell's right side): a Y title
    // standing over the box stops short of it.
    const auto depthSide = [&] {
        if (rotated || (c.sText1.isEmpty() && depthKey.entries.empty())) return cellRight;
        return std::min(depthTitleX(), cellRight - depthColumn) - c.textGap();
    };
    const auto yTitleRoom = [&](int32_t base, int32_t h) {
        const int32_t lowest = base + h / 5 + font.height * 4 / 5 + 1;
        const int32_t rise = std::max(0, c.iPlotTop - lowest);
        const int32_t side = std::min(cellRight, depthSide());
        if (rise > nearest(dy) + font.height) return std::max(c.ox + 1, side);
        const int32_t edge = dy > 0 ? nearest(c.iPlotLeft + dx * rise / dy) : c.iPlotLeft;
        return std::max(c.ox + 1, std::min(side, edge - font.reach - c.textGap()));
    };
    const auto yTitleBase = [&](int32_t h) {
        return std::min(c.iPlotTop - c.PctToHeight(5), c.iPlotTop - std::max(font.height, rows.font) * 4 / 5 - c.textGap() - h / 5);
    };
    const auto yTitleTop = [&](int32_t h) { return std::min(yTitleBase(h), c.titleFoot() + 1 + h * 4 / 5); };
    // What the Y title lacks of the room it needs in its least form, at
    // its highest.
    const auto yTitleShort = [&] {
        if (yTitle <= 0) return 0;
        const int32_t h = yTitleFont();
        return std::max(0, yTitle - (yTitleRoom(yTitleTop(h), h) - c.ox - c.textPad()));
    };
    // Whether the Y title, cut to the room it finds, would read as more
    // than one of the chart's level names: what a cut keeps of its start,
    // to the last whole word, in the least font.
    // How much of the Y title's start a cut to `room` keeps, its "..."
    // after it, in the font `font`.
    const auto yTitleCutKeeps = [&](int32_t room, int32_t font) {
        const NameMeasure measure = canvasMeasure();
        qsizetype kept = c.sYlabel.size();
        while (kept > 0 && measure(c.sYlabel.left(kept) + QStringLiteral("..."), font) > room) --kept;
        return kept;
    };
    // Whether a shortened Y title reads as a level name or another title.
    const auto readsAsOtherText = [&](const QString& shown) {
        for (const std::vector<QString>& axis : names.axis)
            for (const QString& n : axis)
                if (n != c.sYlabel && readsAs(shown, n)) return true;
        for (const QString& t : {c.sXlabel, c.sText1})
            if (!t.isEmpty() && t != c.sYlabel && readsAs(shown, t)) return true;
        return false;
    };
    // The Y title's narrowest forms that still read as it alone, tried
    // where its least form finds no room (drawn below): its start before
    // its last words, or before what tells it from the other titles; the
    // narrowest of them in the least font (worked out once, when first
    // asked).
    std::optional<int32_t> yTitleTelling;
    const auto yTitleTellingWidth = [&] {
        if (!yTitleTelling) {
            const NameMeasure measure = canvasMeasure();
            int32_t least = INT32_MAX;
            const std::vector<QString> texts = titleTexts(c, c.sYlabel, true);
            for (const QString& cut : endCuts(c.sYlabel, texts.back(), readsAsOtherText))
                least = std::min(least, measure(cut, c.legibleHeight()));
            for (const QString& cut : tellingCuts(c, c.sYlabel, readsAsOtherText))
                least = std::min(least, measure(cut, c.legibleHeight()));
            yTitleTelling = least;
        }
        return *yTitleTelling;
    };
    const auto yTitleCutReadsAsNames = [&] {
        if (yTitleShort() <= 0) return false;
        const int32_t h = yTitleFont();
        const int32_t room = yTitleRoom(yTitleTop(h), h) - c.ox - c.textPad();
        qsizetype kept = yTitleCutKeeps(room, c.legibleHeight());
        while (kept > 0 && !c.sYlabel[kept - 1].isSpace()) --kept;
        const QString shown = c.sYlabel.left(kept) + QStringLiteral("...");
        int alike = 0;
        for (const std::vector<QString>& axis : names.axis)
            for (const QString& n : axis)
                alike += readsAs(shown, n) ? 1 : 0;
        // (Not where a form that tells it apart finds that room.)
        return alike > 1 && yTitleTellingWidth() > room;
    };
    // What a layout leaves unshown: a name left out weighs most, names
    // shortened less.
    const auto loss = [&] {
        int lost = 0;
        for (const ColumnForm* f : {&rows, &deep})
            for (const QStringList& l : f->lines)
                lost += l.isEmpty() ? 1000 : 0;
        // Rows off their places weigh as one name left out: the ways that
        // name them at their places are still tried, and stand where they
        // do; they are read by their nearest places, not at them.
        if (rows.offPlaces) lost += 1000;
        // A name whose place leaves it no room inside the cell is lost too.
        const int32_t cellLeft = c.ox + c.textPad();
        for (const QRect& r : columnBoxes(rows, rowX, true))
            lost += r.width() > 0 && r.left() < cellLeft ? 1000 : 0;
        for (const QRect& r : columnBoxes(deep, depthAt, false))
            lost += r.width() > 0 && r.left() + r.width() > cellRight ? 1000 : 0;
        for (const Chart::NameRow& r : c.nameRows()) {
            const auto n = static_cast<int>(r.names.size());
            if (r.place == ChartNamePlace::UnderPlot && !r.form.shown.empty()) {
                // Those between every n-th are left out, and so is one of
                // them that found no room even whole: it is drawn as it was
                // laid out, with no line.
                lost += 1000 * (n - shownNames(r));
            } else if (r.every > 1) {
                lost += 1000 * (n - (n + r.every - 1) / r.every);
            }
            if (r.shortened) lost += 10 * n;
        }
        // A Y title that finds no room to read as itself, cut to the start
        // that names of the chart share, reads as one of them. It weighs
        // less than a name left out: the drawing still looks for a place for
        // it elsewhere in the cell, and mostly finds one, where a name left
        // out is not read at all (weighed alike, a layout that left a name
        // out in its stead could stand).
        if (yTitleCutReadsAsNames()) lost += 500;
        return lost;
    };
    // The names a layout leaves out, as loss counts them: each by where it
    // stands (under the box, its columns'; beside its front, its rows';
    // beside its depth) and its place there.
    using LeftOut = std::set<std::pair<int, size_t>>;
    const auto leftOut = [&] {
        LeftOut out;
        const int32_t cellLeft = c.ox + c.textPad();
        const std::vector<QRect> rowBoxes = columnBoxes(rows, rowX, true), depthBoxes = columnBoxes(deep, depthAt, false);
        for (size_t i = 0; i < rows.lines.size(); ++i)
            if (rows.lines[i].isEmpty() || (rowBoxes[i].width() > 0 && rowBoxes[i].left() < cellLeft)) out.emplace(1, i);
        for (size_t k = 0; k < deep.lines.size(); ++k)
            if (deep.lines[k].isEmpty() || (depthBoxes[k].width() > 0 && depthBoxes[k].left() + depthBoxes[k].width() > cellRight))
                out.emplace(2, k);
        for (const Chart::NameRow& r : c.nameRows()) {
            const int at = &r == besideRow(c, 0) ? 1 : &r == besideRow(c, 1) ? 2 : 0;
            const auto every = static_cast<size_t>(std::max(1, r.every));
            const bool under = r.place == ChartNamePlace::UnderPlot && !r.form.shown.empty();
            for (size_t i = 0; i < r.names.size(); ++i) {
                const bool shown = i % every == 0 &&
                                   (!under || (i < r.form.shown.size() &&
                                               std::any_of(r.form.shown[i].begin(), r.form.shown[i].end(),
                                                           [](const QString& l) { return !l.isEmpty(); })));
                if (!shown) out.emplace(at, i);
            }
        }
        return out;
    };
    // Where the layout leaves names out or shortened, it is laid out again:
    // with the box giving the rows' names more of its width, then with the
    // titles standing where the level names leave them room (their own room
    // beside the box given up, which a small cell cannot spare without
    // losing a level's name), then both; the way that shows more stands
    // (laid out once more where it was not the last). Then each of these
    // with the box keeping no more width for the marks of its columns than
    // shows them all (staggered where they stand too close side by side):
    // in a small cell that width is what the rows' and the depth's names
    // need, and a name left out is not read at all. Last, where the depth's
    // names went to the key, the first four again with the box giving up
    // height for that key to name them whole (which leaves the rows' names
    // less of it). The key under the box stands in the fewest lines its
    // forms allow, for the box's height; where every way still leaves a
    // name out, each way again with the key in its first form that holds
    // it (the box's width and height then fall otherwise between the rows'
    // and the depth's names). Last, where a way tried sent names to the
    // key, the first twelve again with the key stating what runs of its
    // names share on lines of their own where that takes fewer lines: the
    // shared start broken over the dots and the shared end, the entries
    // going on after its colon ("Anpressdruck Sch / ... Kavität 1 – Größe:
    // 1 = Ost / 2 = West 3 = Mitte"). A key of three factors' long names
    // then leaves the box the height to name all three, where its entries
    // whole or one line each do not; elsewhere those lines cost the box
    // height its names need, so the way that shows more stands. Where every
    // way still leaves a name out, all of them again with the values giving
    // way to the names (nameReach); the way that shows more stands. Where
    // they still leave one out, those ways again in which the box keeps its
    // height, the values giving way, in a box whose depth takes its share of
    // the box's height by the depth's levels against the rows'
    // (balancedRecession): a box as deep as it is wide steps seven levels of
    // its depth a pixel or two apart where two rows stand a box's height
    // apart, and the other way round (a way in which the titles give way
    // stands there only where it leaves out no name the best way showed:
    // the titles then look for their places elsewhere). That depth is
    // measured on a box as laid out, and the ways' boxes differ: the ways
    // are laid out in the depth the last box laid out asks for, then in the
    // depth the best way's box asks for, then each in the depth its own box
    // asks for, each only where no round before tried it; the way that
    // shows more stands. Where they still leave one out, the ways again
    // from the best way's values and depth, marked as the best way with
    // one, two or three of the rules that follow more, each such marking
    // once and fewer rules first (nextMarking): the key's marks of the columns
    // of a box too narrow to hold each under its own column standing side
    // by side on one line in the columns' order, off their columns, not on
    // two to four staggered lines: each of those lines is one the key
    // under the box, or the box's height for the rows' and the depth's
    // names, then lacks; the way that shows more stands. Where they still
    // leave one out and a way sent the depth's names to a key under the box
    // that no form of it held, the ways again from the best way's values and
    // depth with the key's entries side by side a digit's width apart where
    // no form holds them two apart: four entries "1 = 02" of 23 pixels take
    // 122 of a key's 120 two apart, and each run of them a line more. The
    // way that shows more stands, and only where it leaves out none of the
    // names the best way showed: the key is one, and its closer entries may
    // move the room the rows' names, or other levels in depth, had to the
    // depth's names that found none. Where they still leave a level in
    // depth out and a way's key took other names but not the depth's, the
    // ways again from the best way's values and depth with the key weighing
    // each name it leaves beside the box as one left out (it then takes the
    // factor of more levels); the way that shows more stands, as the
    // closed-up key, only where it leaves out none of the names the best way
    // showed. Where they still leave a level in
    // depth out, the ways again from the best way's values and depth, the
    // box no deeper than the best way's less a line of the least font, then
    // two: the box's front stands at its floor there, and the key under it
    // that would name the depth lacks part of a line, which the depth gives
    // up (its levels, keyed, need only their marks' steps); the way that
    // shows more stands, as the closed-up key, only where it leaves out none
    // of the names the best way showed. Last, where the best
    // way still leaves the Y title only a cut that reads as other texts (the
    // title then stands cut or not at all), the ways again but those in which
    // the titles give way, from the best way's values and depth, with the box
    // lowered under the chart's title as far as the Y title needs to stand
    // over it (a quarter of the box's height at the most), not beside it; the
    // way that shows more stands. Each of these three rounds from the best way
    // is laid out once more, where the ways still leave out what called for
    // it, from the values of the way that showed the most in the box at 40
    // degrees, where the best way's values or depth differ from those: the
    // balanced depth that named the most in the ways as they were may name
    // less than 40 degrees with the marks off their columns or the box
    // lowered; the way that shows more stands.
    struct Attempt {
        bool wideRows, titlesGiveWay, marksSideBySide, depthGivesWay, firstKey, sharesOnLines;
    };
    static constexpr Attempt attempts[] = {
        {false, false, true, false, false, false}, {true, false, true, false, false, false},
        {false, true, true, false, false, false},  {true, true, true, false, false, false},
        {false, false, false, false, false, false}, {true, false, false, false, false, false},
        {false, true, false, false, false, false}, {true, true, false, false, false, false},
        {false, false, true, true, false, false},  {true, false, true, true, false, false},
        {false, true, true, true, false, false},   {true, true, true, true, false, false},
        {false, false, true, false, true, false},  {true, false, true, false, true, false},
        {false, true, true, false, true, false},   {true, true, true, false, true, false},
        {false, false, false, false, true, false}, {true, false, false, false, true, false},
        {false, true, false, false, true, false},  {true, true, false, false, true, false},
        {false, false, true, true, true, false},   {true, false, true, true, true, false},
        {false, true, true, true, true, false},    {true, true, true, true, true, false},
        {false, false, true, false, false, true},  {true, false, true, false, false, true},
        {false, true, true, false, false, true},   {true, true, true, false, false, true},
        {false, false, false, false, false, true}, {true, false, false, false, false, true},
        {false, true, false, false, false, true},  {true, true, false, false, false, true},
        {false, false, true, true, false, true},   {true, false, true, true, false, true},
        {false, true, true, true, false, true},    {true, true, true, true, false, true}};
    // What a pass is laid out from. Each pass widens the columns beside the
    // box to what the one before found them to need, and gives the titles
    // their room; where the box that leaves is too small for names that
    // stood in an earlier pass, the last pass that showed the most is laid
    // out once more and kept.
    struct PassFrom {
        int32_t column, depthColumn, yReserve, keep, lowered;
        bool rowsToKey, depthToKey, drop;
    };
    const auto passFrom = [&] {
        return PassFrom{column, depthColumn, yReserve, keep, lowered, rowsToKey, depthToKey, drop};
    };
    std::optional<std::pair<PassFrom, int>> bestPass;
    bool replaying = false, replayed = false;
    const int32_t keep0 = keep;
    int attempt = 0, best = 0, bestLoss = 0;
    bool settled = false; // the best way laid out once more
    // The balanced rounds (balancedRecession): 0 before them; 1 with the
    // depth the last box laid out asks for, 2 with the depth the best way's
    // box asks for, 3 with each way in the depth its own box asks for; each
    // round only where it tries a depth no round before it tried. Whichever
    // way the last box came from, one of them takes each way's own depth and
    // the best's, and none loses a name that the first round found.
    int balancedRound = 0;
    bool balancing = false; // in a balanced round
    std::vector<double> balancesTried;
    // The depth each way's own box asked for, where the values gave way in
    // a box at 40 degrees (0 where the way was not laid out so), measured
    // on the pass of the way that left the least out; and the best way's.
    std::array<double, std::size(attempts)> ownBalance{};
    std::array<int, std::size(attempts)> ownLoss{};
    double atBest = 1, fromBest = 1;
    // A way that states shared parts on lines of their own lays out as its
    // twin that does not (the same way otherwise, the key in its least
    // depth) where no key fitted in the twin may have stood otherwise with
    // those lines and it starts from the values' font the twin started
    // from (which sets its first box). Such a way is passed over: it would
    // change nothing but that font, which is left as the twin left it.
    struct Twin {
        bool tried = false, change = false;
        NodeFont from, to;
    };
    std::array<Twin, std::size(attempts)> twins{};
    const auto twinOf = [&](int n) {
        const Attempt& w = attempts[n];
        for (int t = 0; t < static_cast<int>(std::size(attempts)); ++t) {
            const Attempt& o = attempts[t];
            if (!o.sharesOnLines && !o.firstKey && o.wideRows == w.wideRows && o.titlesGiveWay == w.titlesGiveWay &&
                o.marksSideBySide == w.marksSideBySide && o.depthGivesWay == w.depthGivesWay)
                return t;
        }
        return -1;
    };
    const auto asTwin = [&](int n) -> const Twin* {
        if (!attempts[n].sharesOnLines || attempts[n].firstKey) return nullptr;
        const int t = twinOf(n);
        if (t < 0 || !twins[size_t(t)].tried || twins[size_t(t)].change || !(twins[size_t(t)].from == font)) return nullptr;
        // (In the last balanced round, only a twin laid out in the same depth.)
        if (balancing && balancedRound == 3 && ownBalance[size_t(t)] != ownBalance[size_t(n)]) return nullptr;
        return &twins[size_t(t)];
    };
    const auto watch = [&] {
        c.watchKeyShares(!attempts[attempt].sharesOnLines && !attempts[attempt].firstKey);
        twins[size_t(attempt)].from = font;
    };
    watch();
    // Whether the rows' names are fitted to the room the box as laid out
    // leaves left of it (holdRows), and whether that room, which their own
    // column cleared, is what kept them beside the box in the last pass
    // (heldRows): a way where it did is laid out again with the names
    // fitted only to their share, as marks where they find no room there,
    // and the one that shows more stands.
    bool holdRows = true, heldRows = false, bestHold = true, weighed = false, bestValues = false;
    bool bestLowered = false, bestTitleShort = false;
    // Whether the key's marks of the columns may stand side by side off
    // their columns (Chart::marksOffPlaces), in the way laid out and in the
    // best.
    bool marksOff = false, bestMarksOff = false;
    // Whether a pass of a way left those marks, at their columns, on more
    // than one line, thinned or out: where none did, standing off their
    // columns on one line gives the names under and beside the box nothing
    // more.
    bool marksCrowded = false;
    // So too for the key's entries closed up and the rows' marks in closer
    // lanes: whether a pass of a way left a key with no form that held its
    // entries two apart (keyCrowded), and the rows' marks with no room in
    // one lane (rowsCrowded). Where none did, either rule lays the ways out
    // as they were.
    bool keyCrowded = false, rowsCrowded = false;
    c.takeKeyWouldCloseUp();
    // Whether the key's entries may stand side by side a digit's width
    // apart where no form of it holds them two apart (Chart::keyClosesUp),
    // in the way laid out and in the best. A way with the key's entries so
    // stands only where it leaves out no name that the best way showed
    // (bestLeftOut): the names found are never paid for with other names
    // the best way showed.
    bool closeUp = false, bestCloseUp = false;
    LeftOut bestLeftOut{};
    // Whether the rows' marks stand in lanes the gap between texts apart
    // (the two-factor plot's rows), in the way laid out and in the best:
    // tried last, where every way still leaves a name out, and standing,
    // as the closed-up key, only where it leaves out no name the best way
    // showed. (Lanes of marks closer than names' lanes leave the box's
    // front more room, but take more lanes where the rows' budget is
    // shared with the deepest depth name.)
    bool rowsClose = false, bestRowsClose = false;
    // The rounds in a shallower box (shallower: how many lines of the least
    // font its depth gave up, from the depth the best way had before them,
    // shallowFrom; shallowing: in one of them): where the best way still
    // leaves a level in depth out, the key under the box that would name
    // the depth mostly lacks part of a line, and the box's front stands at
    // its floor; the box's depth (depthAtMost) gives a line up, then two,
    // and the depth's levels, keyed, need only their marks' steps. A way of
    // those rounds stands, as the closed-up key, only where it leaves out
    // no name the best way showed; the rounds before it are not tried again
    // after them. bestDy and bestAtMost: the best way's depth and its cap.
    int shallower = 0;
    bool shallowing = false;
    double bestDy = 0, shallowFrom = 0, bestAtMost = 0;
    int32_t bestYShort = 0; // what the best way's Y title lacks (yTitleShort)
    // Whether the key marks the rows by letters, as the two-factor plot's
    // rows, where numbers after the columns' and the depth's would take
    // two digits ("10", "11" ...): a letter is narrower, and lanes of them
    // take less of the room beside the box. In the way laid out and in the
    // best; tried last, where every way still leaves a name out and a way
    // marked the rows by numbers of two digits, and standing, as the
    // closed-up key, only where it leaves out no name the best way showed.
    bool rowLetters = false, bestRowLetters = false, rowsWideMarks = false;
    // So too for the depth's marks, where those after the columns' take
    // two digits ("9" … "16" after eight columns): the depth's steps up a
    // shallow box stand a pixel or two apart across, and lanes of marks of
    // two digits there need about twice the lanes of letters. Tried after
    // the rows' letters, from the best way, standing only as they do.
    bool depthLetters = false, bestDepthLetters = false, depthWideMarks = false;
    // Whether the key, with room for the names of the rows or of the depth
    // but not of both, weighs each name it leaves beside the box as one left
    // out (Chart::keyWeighsEachName), not each factor's row of them as one:
    // weighed so, a key took the two rows' names and left eight levels in
    // depth, a step of four pixels apart, to be thinned out beside the box,
    // where the rows would have stood beside a front of thirty. In the way
    // laid out and in the best; tried where every way still leaves a level
    // in depth out and a way's key took other names but not the depth's
    // (depthLeftByKey), and standing, as the closed-up key, only where it
    // leaves out no name the best way showed.
    bool weighEach = false, bestWeighEach = false, depthLeftByKey = false;
    double bestRecession = 1;
    // The values of the way that left the least out in the box at 40
    // degrees (flatLoss; flatWeighed where one was weighed). The balanced
    // rounds may leave the best in a depth in which a later round from the
    // best finds less room than it would at 40 degrees: such a round is laid
    // out from both (againFlat: still to come from there, where the best
    // way's values or depth differ; againLoss: the least loss that still
    // calls for it).
    bool flatValues = false, flatWeighed = false, againFlat = false;
    int flatLoss = 0, againLoss = 0;
    // The depth a round from the best tried, the values giving way, before
    // the one from the box at 40 degrees in the same state: the balanced
    // rounds after that one do not try it again (0 where none is).
    double againTried = 0;
    // The widths the rows' column held in the passes of this way.
    std::vector<int32_t> columnsHeld;
    // The recession at which the depth's steps up the box are as far apart
    // as the rows' steps up its front, in the height the box has: each
    // level's place as far from its neighbours in either, so that a column
    // of names or marks that finds room in one finds it in the other. 1
    // where that is within a sixth of the box as it stands; never less than
    // half or more than twice its depth.
    const auto balancedRecession = [&] {
        if (dy <= 0 || zN < 2 || yN < 2) return 1.0;
        const double height = c.iPlotBottom - c.iPlotTop + dy;
        const double want = height * (zN - 1) / (zN - 1 + yN - 1);
        const double r = std::clamp(recession * want / dy, 0.5, 2.0);
        return std::abs(r - 1) < 1.0 / 6 ? 1.0 : r;
    };
    // The ways laid out once more from the first, from the given values
    // and depth.
    const auto againFrom = [&](bool values, double depth) {
        balancing = false;
        valuesGiveWay = values;
        recession = depth;
        attempt = 0;
        twins = {};
        watch();
    };
    // From the best way's values and depth; then, where every way still
    // leaves at least `least` out, from those of the best way in the box
    // at 40 degrees where they differ.
    const auto againFromBest = [&](int least) {
        againFlat = flatWeighed && (flatValues != bestValues || bestRecession != 1);
        againLoss = least;
        againTried = 0;
        againFrom(bestValues, bestRecession);
    };
    const auto tried = [&](double r) {
        return r == 1 || std::find(balancesTried.begin(), balancesTried.end(), r) != balancesTried.end();
    };
    // Whether a way is passed over in the round: those that give the depth's
    // key height only where a way tried sent the depth's names to the key,
    // those that state shared parts on lines only where one took the key;
    // with the box balanced, not those that give up the box's height (they
    // answer the same want of room, and would take as long again), in the
    // last balanced round not those whose own depth a round before tried;
    // with the box lowered for the Y title, not those that give the titles'
    // room up. (Those that give up the titles' room are laid out with the
    // box balanced too: the depth's title claims a column right of the box
    // that the rows' names may need for a second lane, and the shallower
    // front of the box at 40 degrees holds the rows only in one; the two
    // together may name every row. Such a way stands only where it leaves
    // out no name the best way showed: see titlesBalanced.)
    const auto passedOver = [&](int n) {
        const Attempt& w = attempts[n];
        if ((w.depthGivesWay && !depthKeyed) || (w.sharesOnLines && !keyTaken)) return true;
        if ((recession != 1 || balancing) && !shallowing && w.depthGivesWay) return true;
        if (balancing && balancedRound == 3 && tried(ownBalance[size_t(n)] > 0 ? ownBalance[size_t(n)] : 1))
            return true;
        return lowerForTitle && w.titlesGiveWay;
    };
    // The next balanced round that tries a depth no round before it tried,
    // begun from its first way; false where none is left.
    const auto nextBalanced = [&] {
        if (!balancing) {
            balancedRound = 0;
            balancesTried.clear();
            if (againTried > 0) balancesTried.push_back(againTried);
            againTried = 0;
            fromBest = atBest;
        }
        while (balancedRound < 3) {
            ++balancedRound;
            balancing = true;
            double r = 1;
            if (balancedRound == 1) r = balancedRecession();
            if (balancedRound == 2) r = fromBest;
            if (balancedRound < 3 && tried(r)) continue;
            int first = 0;
            while (first < static_cast<int>(std::size(attempts)) && passedOver(first)) ++first;
            if (first == static_cast<int>(std::size(attempts))) continue;
            recession = balancedRound < 3 ? r : ownBalance[size_t(first)];
            valuesGiveWay = true;
            attempt = first;
            twins = {};
            watch();
            if (balancedRound < 3) balancesTried.push_back(r);
            return true;
        }
        // (The ways' own boxes are measured again in the round after.)
        balancing = false;
        ownBalance = {};
        ownLoss = {};
        return false;
    };
    // The rules of marking that a round from the best way may take beyond
    // the best way's own (its marking): the columns' marks off their places
    // (where they stood crowded at their columns), the key's entries closed
    // up (where a key held them two apart in no form), the rows' marks in
    // close lanes (where they found no room in one), the rows' letters and
    // the depth's
    // (where a way marked them by numbers of two digits), the key weighing
    // each name (where a way's key left the depth beside the box and a
    // level in depth is left out). Each marking is tried once: first the
    // best way's with one rule more, each in turn, then with two, then with
    // three (the columns' marks off their places with the key's entries
    // closed up and the depth's letters name a depth that no two of them
    // name). Markings of four rules more are not tried: with six rules
    // open they would add twenty-two rounds to the forty-one, each laying
    // out every way again, to mend what none of the smaller ones mended.
    enum MarkRule : unsigned { MarksOff, CloseUp, RowsClose, RowLetters, DepthLetters, WeighEach, MarkRules };
    std::vector<unsigned> markingsTried;
    constexpr int mostRulesMore = 3;
    const auto bestMarking = [&] {
        unsigned m = 0, k = 0;
        for (const bool on : {bestMarksOff, bestCloseUp, bestRowsClose, bestRowLetters, bestDepthLetters, bestWeighEach})
            m |= unsigned(on) << k++;
        return m;
    };
    const auto markWith = [&](unsigned m) {
        std::tie(marksOff, closeUp, rowsClose, rowLetters, depthLetters, weighEach) =
            std::make_tuple(bool(m >> MarksOff & 1), bool(m >> CloseUp & 1), bool(m >> RowsClose & 1),
                            bool(m >> RowLetters & 1), bool(m >> DepthLetters & 1), bool(m >> WeighEach & 1));
    };
    // The best way's marking (as a set of the rules, bestMarking), the
    // marks laid out with a marking, and the best way's marks and key in
    // the rounds from it.
    const auto takeBestsMarks = [&] { markWith(bestMarking()); };
    const auto markRuleOpen = [&](unsigned k) {
        switch (k) {
        case MarksOff: return marksCrowded;
        case CloseUp: return keyCrowded;
        case RowsClose: return rowsCrowded;
        case RowLetters: return rowsWideMarks;
        case DepthLetters: return depthWideMarks;
        case WeighEach:
            return depthLeftByKey &&
                   std::any_of(bestLeftOut.begin(), bestLeftOut.end(), [](const auto& o) { return o.first == 2; });
        default: return true;
        }
    };
    const auto nextMarking = [&] {
        const unsigned from = bestMarking();
        std::vector<unsigned> open;
        for (unsigned k = 0; k < MarkRules; ++k)
            if (!(from >> k & 1) && markRuleOpen(k)) open.push_back(k);
        // (The subsets of the open rules, fewer rules first, each size in
        // the order the rules come.)
        std::vector<unsigned> markings;
        for (unsigned subset = 1; subset < 1u << open.size(); ++subset) {
            unsigned m = from;
            for (size_t i = 0; i < open.size(); ++i)
                if (subset >> i & 1) m |= 1u << open[i];
            if (std::popcount(subset) <= mostRulesMore) markings.push_back(m);
        }
        std::stable_sort(markings.begin(), markings.end(),
                         [](unsigned x, unsigned y) { return std::popcount(x) < std::popcount(y); });
        for (const unsigned m : markings) {
            if (std::find(markingsTried.begin(), markingsTried.end(), m) != markingsTried.end()) continue;
            markingsTried.push_back(m);
            markWith(m);
            againFromBest(1000);
            return true;
        }
        return false;
    };
    const auto retry = [&](int& pass) {
        if (!replayed && bestPass && loss() > bestPass->second) {
            const PassFrom& b = bestPass->first;
            column = b.column;
            depthColumn = b.depthColumn;
            yReserve = b.yReserve;
            keep = b.keep;
            lowered = b.lowered;
            rowsToKey = b.rowsToKey;
            depthToKey = b.depthToKey;
            drop = b.drop;
            replaying = replayed = true;
            pass = 0;
            return true;
        }
        bestPass.reset();
        replayed = false;
        const int lost = loss();
        if (settled || lost == 0) return false;
        if (const auto w = size_t(attempt);
            recession == 1 && valuesGiveWay && !balancing && (ownBalance[w] == 0 || lost < ownLoss[w])) {
            ownBalance[w] = balancedRecession();
            ownLoss[w] = lost;
        }
        if (recession == 1 && !balancing && (!flatWeighed || lost < flatLoss)) {
            flatValues = valuesGiveWay;
            flatLoss = lost;
            flatWeighed = true;
        }
        const LeftOut out = leftOut();
        // (In a shallower box, nor where the Y title finds less of the room
        // its least form needs over the box's edge, which the depth rising
        // from it leaves, and no room for a narrower form that reads as it
        // alone: a title left out is not read either.)
        const auto titleRoomKept = [&] {
            if (yTitleShort() <= bestYShort) return true;
            const int32_t h = yTitleFont();
            return yTitleTellingWidth() <= yTitleRoom(yTitleTop(h), h) - c.ox - c.textPad();
        };
        // (A way giving up the titles' room in a box not at 40 degrees.)
        const bool titlesBalanced = attempts[attempt].titlesGiveWay && (recession != 1 || balancing) && !shallowing;
        const bool noneMore =
            ((!closeUp && !rowsClose && !rowLetters && !depthLetters && !weighEach && !shallowing && !titlesBalanced) ||
             std::includes(bestLeftOut.begin(), bestLeftOut.end(), out.begin(), out.end())) &&
            (!shallowing || titleRoomKept());
        if (!weighed || (lost < bestLoss && noneMore)) {
            if (recession == 1 && !balancing) atBest = balancedRecession();
            best = attempt;
            bestHold = holdRows;
            bestValues = valuesGiveWay;
            bestRecession = recession;
            bestDy = dy;
            bestAtMost = depthAtMost;
            bestYShort = yTitleShort();
            bestLowered = lowerForTitle;
            bestMarksOff = marksOff;
            bestCloseUp = closeUp;
            bestRowsClose = rowsClose;
            bestRowLetters = rowLetters;
            bestDepthLetters = depthLetters;
            bestWeighEach = weighEach;
            bestLeftOut = out;
            bestTitleShort = yTitleCutReadsAsNames();
            bestLoss = lost;
            weighed = true;
        }
        const bool held = holdRows;
        if (holdRows && heldRows) {
            holdRows = false;
        } else {
            holdRows = true;
            twins[size_t(attempt)].tried = true;
            twins[size_t(attempt)].change = c.keySharesChange();
            twins[size_t(attempt)].to = font;
            // (A way passed over as its twin counts as the last laid out,
            // which was not the best: the best is laid out again.)
            bool twinLast = false;
            int next = attempt + 1;
            for (; next < static_cast<int>(std::size(attempts)); ++next) {
                if (passedOver(next)) continue;
                const Twin* twin = asTwin(next);
                if (!twin) break;
                font = twin->to;
                twinLast = true;
            }
            if (next < static_cast<int>(std::size(attempts))) {
                attempt = next;
                if (balancing && balancedRound == 3) recession = ownBalance[size_t(next)];
                watch();
            } else if (!valuesGiveWay && bestLoss >= 1000 && shallower == 0) {
                // (Every way left a name out: the ways again, the values
                // giving way; one of them stands only where it shows more.
                // A twin is passed over only for its way of this round.)
                valuesGiveWay = true;
                attempt = 0;
                twins = {};
                watch();
            } else if (againFlat && bestLoss >= againLoss) {
                // (The round laid out again from the best way, in the same
                // state, from the values of the best way in the box at 40
                // degrees; the balanced rounds after it pass over the depth
                // the round from the best tried.)
                againFlat = false;
                if (recession != 1 && valuesGiveWay) againTried = recession;
                againFrom(flatValues, 1);
            } else if ((balancing || recession == 1) && bestLoss >= 1000 && shallower == 0 && nextBalanced()) {
                // (Every way still left a name out: the ways once more in
                // the balanced box, after any round in the box at 40
                // degrees; one of them stands only where it shows more.)
            } else if (bestLoss >= 1000 && shallower == 0 && nextMarking()) {
                // (Every way still left a name out: the ways once more from
                // the best way's values and depth, marked as the best way
                // with up to three more of the marks' rules; one of them
                // stands only where it shows more and, but for the columns'
                // marks off their places, leaves out no name the best
                // showed.)
            } else if (const double giveUp = (shallower + 1) * nameLinePitch(c.legibleHeight());
                       shallower < 2 && bestLoss >= 1000 && !lowerForTitle &&
                       std::any_of(bestLeftOut.begin(), bestLeftOut.end(), [](const auto& o) { return o.first == 2; }) &&
                       (shallower > 0 ? shallowFrom : bestDy) > giveUp) {
                // (Every way still left a level in depth out: the ways once
                // more from the best way's values and recession, the box no
                // deeper than the best way's box less a line of the least
                // font, then two; one of them stands only where it shows
                // more and leaves out no name the best showed.)
                if (shallower == 0) shallowFrom = bestDy;
                ++shallower;
                shallowing = true;
                takeBestsMarks();
                depthAtMost = shallowFrom - giveUp;
                againFrom(bestValues, bestRecession);
            } else if (!lowerForTitle && bestLoss > 0 && bestTitleShort && !rotated) {
                shallowing = false;
                // (The best way leaves the Y title a cut that reads as other
                // texts: the ways once more with the box lowered under it;
                // one of them stands only where it shows more.)
                lowerForTitle = true;
                depthAtMost = bestAtMost;
                takeBestsMarks();
                againFromBest(1);
            } else {
                if (!twinLast && best == attempt && bestHold == held && bestValues == valuesGiveWay &&
                    bestRecession == recession && bestLowered == lowerForTitle && bestMarksOff == marksOff &&
                    bestCloseUp == closeUp && bestRowsClose == rowsClose && bestAtMost == depthAtMost &&
                    bestRowLetters == rowLetters && bestDepthLetters == depthLetters && bestWeighEach == weighEach)
                    return false;
                attempt = best;
                holdRows = bestHold;
                valuesGiveWay = bestValues;
                recession = bestRecession;
                lowerForTitle = bestLowered;
                takeBestsMarks();
                depthAtMost = bestAtMost;
                shallowing = false;
                settled = true;
                c.watchKeyShares(false);
            }
        }
        wideRows = attempts[attempt].wideRows;
        titlesGiveWay = attempts[attempt].titlesGiveWay;
        marksSideBySide = attempts[attempt].marksSideBySide;
        depthGivesWay = attempts[attempt].depthGivesWay;
        c.keyInLeastDepth(!attempts[attempt].firstKey);
        c.keySharesOnLines(attempts[attempt].sharesOnLines);
        column = depthColumn = yReserve = lowered = 0;
        columnsHeld.clear();
        keep = keep0;
        rowsToKey = depthToKey = drop = false;
        pass = 0;
        return true;
    };
    // A pass cut short, that sent names to the key or staggered the values,
    // left its layout unfinished (the names that found no room still stand
    // in it unfitted): it is laid out again even where it was the last, so
    // that a way is weighed, and drawn, only as laid out whole. (Each of
    // those turns comes once in a way.)
    bool cutShort = false;
    for (int pass = 0; pass < 7 || cutShort || retry(pass); ++pass) {
        cutShort = false;
        step([&] {
            c.iPlotTop = top0 + lowered;
            c.iPlotBottom = bottom0;
            geometry();
            c.iPlotTop = nearest(c.iPlotTop + dy);
            c.clearNameRows();
            c.marksOffPlaces(marksOff);
            c.keyClosesUp(closeUp);
            c.keyWeighsEachName(weighEach);
            addColumnNames(c, names.axis[0]);
            addBesideNames(c, rowNames, rowsToKey, false, rowLetters);
            addBesideNames(c, depthNames, depthToKey, depthGivesWay, depthLetters);
            c.fitNames(nullptr);
            // Where the values stand staggered, those under the front
            // row's nodes keep clear of the names under the box.
            if (drop) c.iPlotBottom -= staggerLine(c, font);
        });
        rowTexts = columnTexts(besideRow(c, 0), rowNames);
        depthTexts = columnTexts(besideRow(c, 1), depthNames);
        // (Whether a column beside the box went to the key as numbers of
        // two digits.)
        const auto wideMarks = [](const Chart::NameRow* r) {
            return r && r->keyed && std::any_of(r->marks.begin(), r->marks.end(), [](const QString& m) {
                       return m.size() > 1 && m[0].isDigit();
                   });
        };
        rowsWideMarks = rowsWideMarks || wideMarks(besideRow(c, 0));
        depthWideMarks = depthWideMarks || wideMarks(besideRow(c, 1));
        for (const Chart::NameRow& r : c.nameRows())
            keyTaken = keyTaken || r.keyed;
        if (const Chart::NameRow* r = besideRow(c, 1); r && r->toKey && !r->keyed && c.keyMarkCount() > 0)
            depthLeftByKey = true;
        for (const Chart::NameRow& r : c.nameRows())
            if (r.place == ChartNamePlace::UnderPlot && r.keyed && !marksOff &&
                (!r.form.fits || r.form.lines > 1 || r.every > 1))
                marksCrowded = true;
        keyCrowded = c.takeKeyWouldCloseUp() || keyCrowded;
        // The two columns share what the box can give up (it keeps a third
        // of its width): the rows' names take no more than the depth's
        // leave, and the depth's no more than the rows' then leave.
        const int32_t rowGapX = besideGap();
        const int32_t shared = cellRight - c.ox - c.textPad() - rowGapX - depthGap() - keep;
        int32_t budget = std::min(std::max(left - c.ox - c.textPad() - c.PctToWidth(4),
                                           c.PctToWidth(30) - c.textPad() - rowGapX),
                                  shared - depthColumn);
        // (Never less than the box as laid out leaves left of it: the rows'
        // names are drawn in that room. Their marks always take it.)
        heldRows = false;
        if ((holdRows || rowsToKey) && rowX(0) - c.ox - c.textPad() > budget) {
            budget = rowX(0) - c.ox - c.textPad();
            heldRows = !rowsToKey;
        }
        rows = fitColumn(c, rowTexts, std::vector<int32_t>(rowTexts.size(), budget), rowTop, underRowTop(c), {}, {},
                         INT32_MIN, false, rowsClose);
        if (wideRows && !rows.fits && shared - depthColumn > budget) {
            budget = shared - depthColumn;
            rows = fitColumn(c, rowTexts, std::vector<int32_t>(rowTexts.size(), budget), rowTop, underRowTop(c), {},
                             {}, INT32_MIN, false, rowsClose);
        }
        // (Marks found no room in one lane: closer lanes would stand
        // otherwise.)
        if (!rowsClose && markLike(rowTexts) &&
            (!rows.fits || std::any_of(rows.shift.begin(), rows.shift.end(), [](int32_t x) { return x != 0; })))
            rowsCrowded = true;
        // The depth's names: each from its place to the cell's side, in
        // the box that leaves them the most the box can still give up (it
        // keeps a third of its width) and the rows' names leave them. (A
        // name nearer the front gains less than the box gives up: its place
        // recedes with the box's depth.) The deepest, whose place stands
        // the depth's gap beyond the box's far edge, may pass the cell's
        // side there by a gap, standing that much nearer the box (depthAt):
        // that gap is its room too.
        std::vector<int32_t> across;
        const int32_t taken = rows.fits ? std::max(column, rows.width) : column;
        const int32_t most = std::min(shared - taken, cellRight - depthGap() - (c.iPlotLeft + keep));
        for (size_t k = 0; k < depthTexts.size(); ++k)
            across.push_back(std::max(0, roomBeside(k, most) + (k + 1 == depthTexts.size() ? c.textGap() : 0)));
        // (Their marks or what tells them apart, where the names whole
        // found no room, also in lanes hung by the depth's steepest step.)
        deep = fitColumn(c, depthTexts, across, depthTop, underRowTop(c), depthX, underNames(c), underRowsFoot(c),
                         depthToKey);
        bool again = false;
        if (!rows.fits && !rowsToKey) {
            rowsToKey = again = true;
            column = 0;
        }
        if (!deep.fits && !depthToKey) {
            depthToKey = depthKeyed = again = true;
            depthColumn = 0;
        }
        cutShort = again;
        if (again) continue;
        if (!rows.fits)
            rows = floorColumn(c, rowTexts, std::vector<int32_t>(rowTexts.size(), budget), rowTop, underRowTop(c));
        depthKey = {};
        if (!deep.fits && depthToKey) {
            std::vector<QString> marks;
            for (size_t k = 0; k < depthNames.size(); ++k)
                marks.push_back(keyMark(static_cast<int>(c.keyMarkCount() + k), false));
            const ColumnForm marked = fitColumn(c, marks, across, depthTop, underRowTop(c), depthX, underNames(c),
                                                underRowsFoot(c));
            const KeyRoom room = depthKeyRoom();
            if (marked.fits && room.bottom > room.top) {
                c.SetFontSize(10.0 / 3.0);
                NameRules rules;
                rules.font = drawState().FontHeight;
                rules.floor = std::min(rules.font, c.legibleHeight());
                rules.room = room.bottom - room.top;
                rules.mayGroup = rules.groupFirst = rules.mayBreakShared = true;
                const NameKeyForm key = fitNameKey(marks, depthNames, cellRight - room.left, rules, canvasMeasure());
                if (key.fits && key.depth <= rules.room && key.width() <= cellRight - room.left) {
                    depthKey = key;
                    deep = marked;
                }
            }
        }
        if (!deep.fits) deep = floorColumn(c, depthTexts, across, depthTop);
        if (!drop) {
            std::vector<std::pair<DataPoint*, CanvasPoint>> at;
            for (DataPoint& dp : c.DataPoints)
                if (dp.bJoined)
                    at.emplace_back(&dp, CanvasPoint{nearest(px(dp.fX) + (dp.fZ - 1) * dx / depth),
                                                     nearest(py(dp.fY) - (dp.fZ - 1) * dy / depth)});
            std::vector<QRect> boxes = columnBoxes(rows, rowX, true);
            for (const QRect& r : columnBoxes(deep, depthAt, false)) boxes.push_back(r);
            if (valuesStagger(c, at, boxes, font)) {
                drop = cutShort = true;
                continue;
            }
        }
        if (replaying) {
            replaying = false;
            pass = 7;
            continue;
        }
        if (const int lost = loss(); !bestPass || lost <= bestPass->second) bestPass.emplace(passFrom(), lost);
        // What the deepest takes beyond its place, and the widest of the
        // rows' names.
        int32_t deepWidth = 0;
        if (!deep.lines.empty()) {
            const NameMeasure measure = canvasMeasure();
            // A name wider than its room where the box gives up the most it
            // can stands in no box: it claims none of the column, which the
            // rows' names would lose to it for nothing.
            const auto standsAtMost = [&](size_t k, int32_t wide) { return k >= across.size() || wide <= across[k]; };
            for (const QString& l : deep.lines.back())
                if (const int32_t wide = laneShift(deep, deep.lines.size() - 1) + measure(l, deep.font);
                    standsAtMost(deep.lines.size() - 1, wide))
                    deepWidth = std::max(deepWidth, wide);
            // A name nearer the front that passes the cell's side stands
            // further out the more the box gives up, its depth receding
            // less: the column is what lets it stand in the box it leaves
            // (the box's far edge is the cell's side less the column; the
            // name's place falls behind that edge by its share of the
            // depth's run across, a fixed part of the box's width); only
            // where the column sets the box's far edge, and as far as the
            // box can give up.
            const int32_t farGap = depthGap();
            const bool setsFar = depthColumn > 0 && std::abs(c.iPlotRight + dx - (cellRight - farGap - depthColumn)) <= 1;
            for (size_t k = 0; k < deep.lines.size(); ++k)
                for (const QString& l : deep.lines[k]) {
                    const int32_t wide = laneShift(deep, k) + measure(l, deep.font);
                    if (!standsAtMost(k, wide)) continue;
                    int32_t need = wide - (depthX(deep.lines.size() - 1) - depthX(k));
                    if (need > depthColumn && setsFar) {
                        const double p = recedes(k);
                        const double far = std::max<double>((cellRight - farGap - wide - p * c.iPlotLeft) / (1 - p),
                                                            c.iPlotLeft + keep);
                        need = std::max(need, static_cast<int32_t>(std::ceil(cellRight - farGap - far)));
                    }
                    deepWidth = std::max(deepWidth, need);
                }
        }
        // The depth's title stands over its deepest name: the least it
        // takes across (whole on up to three lines of the least font under
        // the chart's title, else what tells it from the other titles).
        if (!rotated && !c.sText1.isEmpty()) {
            NameRules least;
            least.font = least.floor = c.legibleHeight();
            const TitleForm title = titleUpwards(titleTexts(c, c.sText1), INT32_MAX / 2,
                                                 nearest(py(1) - dy - c.PctToHeight(5)), c.titleFoot(), least);
            int32_t narrowest = title.width;
            if (title.lines.size() == 1 && title.lines.front() == c.sText1) {
                const NameMeasure measure = canvasMeasure();
                for (const int n : {2, 3}) {
                    const QStringList lines = wrapName(c.sText1, n, least.font, measure);
                    if (nearest(py(1) - dy - c.PctToHeight(5)) - static_cast<int32_t>(lines.size() - 1) * nameLinePitch(least.font) -
                            least.font * 4 / 5 <= c.titleFoot())
                        break;
                    int32_t w = 0;
                    for (const QString& l : lines)
                        w = std::max(w, measure(l, least.font));
                    narrowest = std::min(narrowest, w);
                }
            }
            if (!titlesGiveWay) deepWidth = std::max(deepWidth, narrowest);
        }
        if (!depthKey.entries.empty()) deepWidth = std::max(deepWidth, depthKey.width());
        // The Y title's room over the box's left edge, as high as the
        // chart's title lets it stand (drawn below): the box gives up what
        // it lacks, each pass, as the box and the names change.
        bool reserve = false;
        if (!rotated && !titlesGiveWay && !lowerForTitle) {
            if (const int32_t lacks = yTitleShort(); lacks > 0) {
                yReserve = std::max(yTitle, yReserve + lacks);
                reserve = true;
            }
        }
        // Or, with the box lowered for it, the height it lacks there: the
        // box's receding top-left edge leaves the title more room the higher
        // it stands over the box, and all the cell's width a line of the
        // values over the box's top (yTitleRoom); the box keeps three
        // quarters of its height.
        if (!rotated && lowerForTitle && yTitleShort() > 0) {
            const int32_t h = yTitleFont();
            const int32_t rise = c.iPlotTop - (yTitleTop(h) + h / 5 + font.height * 4 / 5 + 1);
            const int32_t clear = nearest(dy) + font.height + 1;
            const int32_t need = c.ox + c.textPad() + yTitle + font.reach + c.textGap() - c.iPlotLeft;
            const int32_t want = dx > 0 ? std::min(clear, static_cast<int32_t>(std::ceil(need * dy / dx))) : clear;
            const int32_t most = (bottom0 - top0) / 4;
            if (const int32_t more = std::min(std::max(1, want - rise), most - lowered); more > 0) {
                lowered += more;
                reserve = true;
            }
        }
        if (keep < markKeep)
            for (const Chart::NameRow& r : c.nameRows())
                if (r.place == ChartNamePlace::UnderPlot &&
                    (r.every > 1 || (marksSideBySide && (r.keyed || r.shortened)))) {
                    keep = markKeep;
                    reserve = true;
                }
        // The rows' column is what their names take as they stand now: where
        // they went to the key as marks, or stand in fewer lanes in the box
        // the column left, it gives back what it took for them before (kept,
        // it would push the box and the depth's names past the cell).
        // Where the names would take back a width the column held in an
        // earlier pass of this way, the passes swing between two boxes (the
        // names in one take the width the other leaves, and the other way
        // round): the column then takes the middle of the two, so that the
        // passes close in on a box between them.
        int32_t next = rows.width;
        if (next != column && std::find(columnsHeld.begin(), columnsHeld.end(), next) != columnsHeld.end())
            next = (next + column + 1) / 2;
        columnsHeld.push_back(column);
        const bool wider = reserve || next != column || deepWidth > depthColumn;
        // (Settled: the layout is weighed, and tried again or kept.)
        if (!wider) pass = 7;
        column = next;
        depthColumn = std::max(depthColumn, deepWidth);
    }
    const auto far = [&](int32_t v, double d) { return nearest(v + d); };
    const auto project = [&](double x, double y, double z) {
        return CanvasPoint{nearest(px(x) + (z - 1) * dx / depth), nearest(py(y) - (z - 1) * dy / depth)};
    };
    auto& poly = drawState().PolyPoints;
    const auto wall = [&](CanvasColour colour, std::array<CanvasPoint, 4> corners) {
        step([&] {
            for (size_t i = 0; i < 4; ++i)
                poly[i] = corners[i];
            DrawMarkerPolygon(1, colour, colour);
        });
    };
    step([&] {
        wall(shade(s.ChartArea, 0x080808),
             {CanvasPoint{far(px(xN), dx), far(py(yN), -dy)}, CanvasPoint{far(px(xN), dx), far(py(1), -dy)},
              CanvasPoint{far(px(1), dx), far(py(1), -dy)}, CanvasPoint{far(px(1), dx), far(py(yN), -dy)}});
        wall(shade(s.ChartArea, 0x181818),
             {CanvasPoint{px(1), py(1)}, CanvasPoint{far(px(1), dx), far(py(1), -dy)},
              CanvasPoint{far(px(1), dx), far(py(yN), -dy)}, CanvasPoint{px(1), py(yN)}});
        wall(shade(s.ChartArea, 0x303030),
             {CanvasPoint{px(1), py(1)}, CanvasPoint{far(px(1), dx), far(py(1), -dy)},
              CanvasPoint{far(px(xN), dx), far(py(1), -dy)}, CanvasPoint{px(xN), py(1)}});
    });
    for (const DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const CanvasPoint a = project(dp.fX, dp.fY, dp.fZ);
            const auto to = [&](CanvasPoint b) { DrawLine(a.x, a.y, b.x, b.y, s.ChartAxes); };
            if (dp.fX != xN) to(project(dp.fX + 1, dp.fY, dp.fZ));
            if (dp.fY != yN) to(project(dp.fX, dp.fY + 1, dp.fZ));
            if (dp.fZ != zN && zN > 1) to(project(dp.fX, dp.fY, dp.fZ + 1));
        });
    }
    std::vector<std::pair<DataPoint*, CanvasPoint>> nodes;
    for (DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const CanvasPoint a = project(dp.fX, dp.fY, dp.fZ);
            nodes.emplace_back(&dp, a);
            dp.iWhereX = static_cast<int16_t>(a.x);
            dp.iWhereY = static_cast<int16_t>(a.y);
        });
    }
    // The place a Y title left to stand last keeps over the box's left
    // edge: where it stands cut when it finds no other, so no title placed
    // before it takes it.
    std::optional<QRect> yTitleHeld;
    // Whether a line of a title's shortening broken onto lines reads, on
    // its own, as another of the chart's level names or titles: a line cut
    // short is read as the start, end or part of a name ("G..." under
    // "...Sc Ofen" beside columns "Glühen mit Sti 06" and "Glühen mit Sti
    // 07" reads as both of them).
    const auto lineReadsAsOther = [&](const QString& title, const QStringList& lines) {
        std::vector<QString> others;
        for (const std::vector<QString>& axis : names.axis)
            for (const QString& n : axis)
                if (!n.isEmpty() && n != title) others.push_back(n);
        for (const QString& t : {c.sTitle, c.sXlabel, c.sYlabel, c.sText1, c.sText2})
            if (!t.isEmpty() && t != title) others.push_back(t);
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return std::any_of(others.begin(), others.end(), [&](const QString& o) { return readsAs(l, o); });
        });
    };
    // A title that finds no room in its own place: the nearest place up or
    // down the cell's right side, else its left side (the left first where
    // `leftFirst`), clear of the box, of the texts laid out before it and
    // of a place held for another title, whole, else its shortenings, as
    // wide as the cell beside the box holds them (or, `across` the cell, as
    // wide as the cell), on up to `most` lines, in a font from the rules'
    // own down to their floor. (The first of the texts is the title whole;
    // a shortening stands on lines only where none of them, on its own,
    // reads as another name or title: else on one line.)
    const auto clearPlace = [&](const std::vector<QString>& texts, const NameRules& rules, int32_t base, bool leftFirst,
                                int most, bool across) -> std::optional<std::tuple<TitleForm, int32_t, int32_t>> {
        std::vector<QRect> taken = c.GatheredTextBoxes();
        if (yTitleHeld) taken.push_back(*yTitleHeld);
        const QRect boxTaken(QPoint(c.iPlotLeft, nearest(c.iPlotTop - dy)), QPoint(nearest(c.iPlotRight + dx), c.iPlotBottom));
        const int32_t highest = c.titleFoot() + 1, lowest = c.oy + c.iHeight - c.textPadY();
        const int32_t gap = c.textGap();
        const int32_t width = across ? cellRight - c.ox - c.textPad()
                                     : std::max(cellRight - nearest(c.iPlotRight + dx), c.iPlotLeft - c.ox - c.textPad());
        for (const int32_t h : nameFonts(rules)) {
            const int32_t pitch = nameLinePitch(h);
            for (size_t i = 0; i < texts.size(); ++i) {
                TitleForm f = titleUpwards({texts[i]}, width, lowest + h, INT32_MIN / 2, NameRules{h, h}, most);
                if (i > 0 && f.lines.size() > 1 && lineReadsAsOther(texts.front(), f.lines))
                    f = titleUpwards({texts[i]}, width, lowest + h, INT32_MIN / 2, NameRules{h, h}, 1);
                if (f.lines.isEmpty()) continue;
                const auto n = static_cast<int32_t>(f.lines.size());
                const int32_t tall = (n - 1) * pitch + h;
                const int32_t rightSide = cellRight - f.width, leftSide = c.ox + c.textPad();
                const int32_t first = leftFirst ? leftSide : rightSide, second = leftFirst ? rightSide : leftSide;
                for (int32_t d = 0; d <= lowest - highest; ++d)
                    for (const auto& [l, b] : {std::pair{first, base + d}, std::pair{first, base - d},
                                               std::pair{second, base + d}, std::pair{second, base - d}}) {
                        const QRect block(l, b - (n - 1) * pitch - h * 4 / 5, f.width, tall);
                        if (block.top() < highest || block.bottom() > lowest) continue;
                        if (block.adjusted(-gap, -gap, gap, gap).intersects(boxTaken) ||
                            standsOnOrWith(c, block, taken, h))
                            continue;
                        return std::tuple{f, l, b};
                    }
            }
        }
        return std::nullopt;
    };
    // The baseline over the box's left edge of a Y title whose cut there
    // would read as another title or a level name: it is placed last.
    std::optional<int32_t> yTitleLater;
    step([&] {
        if (rotated) {
            drawState().TextAngle = 400;
            c.SetFontSize(5);
            c.DrawText(nearest(c.iPlotLeft - c.PctToWidth(6) + dx / 2), nearest(c.iPlotTop - dy / 2),
                       c.sText1, AlignBaseCentre, s.ChartAxisText);
            drawState().TextAngle = 900;
            c.SetFontSize(5);
            c.DrawText(c.PctToX(0.5f), nearest((c.iPlotTop + c.iPlotBottom) / 2.0), c.sYlabel,
                       AlignTopCentre, s.ChartAxisText);
            drawState().TextAngle = 0;
            c.SetFontSize(5);
        } else {
            c.SetFontSize(5);
            const int32_t h = drawState().FontHeight;
            int32_t baseline = yTitleBase(h);
            const auto roomTo = [&](int32_t base) { return yTitleRoom(base, h); };
            // Higher up, where the edge leaves it more room, as far as the
            // chart's title.
            const int32_t width = drawCanvas().textExtent(c.sYlabel).width;
            while (roomTo(baseline) - c.ox - c.textPad() < width && baseline - h * 4 / 5 > c.titleFoot() + 1)
                --baseline;
            NameRules rules;
            rules.font = h;
            rules.floor = std::min(rules.font, c.legibleHeight());
            // (The place it takes is held from the depth's title, which
            // looks for a place of its own later and would take it.)
            const auto hold = [&](int32_t right, int32_t wide, int lines, int32_t font) {
                yTitleHeld = QRect(QPoint(std::max(c.ox + c.textPad(), right - wide),
                                          baseline - (lines - 1) * nameLinePitch(font) - font * 4 / 5),
                                   QPoint(right, baseline + font / 5));
            };
            if (roomTo(baseline) - c.ox - c.textPad() >= width) {
                c.DrawText(c.iPlotLeft, baseline, c.sYlabel, AlignBaseRight, s.ChartAxisText,
                           Chart::TextPlace::Free, {c.ox, roomTo(baseline)});
                hold(std::min(c.iPlotLeft, roomTo(baseline)), width, 1, h);
            } else {
                // In a smaller font, down to the legible floor, else its
                // first and last words, as they read as no other text of the
                // chart; cut only where neither finds room.
                const int32_t room = roomTo(baseline) - c.ox - c.textPad();
                TitleForm form = titleUpwards(titleTexts(c, c.sYlabel, true), room, baseline, c.titleFoot(), rules, 1);
                // Where none finds room there, it is cut to the room over
                // the edge, where that cut still reads as no other title or
                // level name; else it is placed once the names and the
                // depth's title stand (below).
                // (A cut that says nothing is no form: a title of one word
                // is not cut to a stump, nor one to less than two letters,
                // and would be left out where it stands.)
                const auto cutReadsAsOthers = [&] {
                    const qsizetype kept = yTitleCutKeeps(room, rules.floor);
                    if (kept == 0 || !c.sYlabel.trimmed().contains(u' ') || c.sYlabel.left(kept).trimmed().size() < 2)
                        return true;
                    return readsAsOtherText(c.sYlabel.left(kept) + QStringLiteral("..."));
                };
                if (form.lines.isEmpty() && cutReadsAsOthers()) {
                    yTitleLater = baseline;
                    yTitleHeld = QRect(QPoint(c.ox + c.textPad(), baseline - h * 4 / 5),
                                       QPoint(std::min(c.iPlotLeft, roomTo(baseline)), baseline + h / 5));
                } else if (form.lines.isEmpty()) {
                    c.DrawText(c.iPlotLeft, baseline, c.sYlabel, AlignBaseRight, s.ChartAxisText,
                               Chart::TextPlace::Free, {c.ox, roomTo(baseline)});
                } else {
                    drawTitleUpwards(c, form, std::max(c.ox + c.textPad(), std::min(c.iPlotLeft, roomTo(baseline)) - form.width),
                                     baseline, s);
                    hold(std::max(c.ox + c.textPad(), std::min(c.iPlotLeft, roomTo(baseline)) - form.width) + form.width,
                         form.width, static_cast<int>(form.lines.size()), form.font);
                }
            }
        }
    });
    drawState().TextAngle = 0;
    step([&] {
        c.SetFontSize(5);
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.captionFoot(0), c.sXlabel,
                   AlignBottomCentre, s.ChartAxisText);
    });
    std::vector<QRect> boxes;
    step([&] {
        c.drawNames();
        drawColumn(c, rows, rowX, true, s);
        // A depth's name whose place leaves it too little of the cell is
        // left to the read-out, not cut to a part that other names share.
        const NameMeasure measure = canvasMeasure();
        std::vector<int32_t> depthLeft;
        for (size_t k = 0; k < deep.lines.size(); ++k)
            depthLeft.push_back(depthAt(k));
        for (size_t k = 0; k < deep.lines.size(); ++k)
            for (const QString& l : deep.lines[k])
                if (depthLeft[k] + laneShift(deep, k) + measure(l, deep.font) > cellRight) {
                    deep.lines[k].clear();
                    break;
                }
        const auto depthLeftOf = [&](size_t k) { return k < depthLeft.size() ? depthLeft[k] : depthX(k); };
        drawColumn(c, deep, depthLeftOf, false, s);
        if (!depthKey.entries.empty()) {
            const KeyRoom room = depthKeyRoom();
            c.drawKeyForm(depthKey, room.left, room.top, cellRight);
        }
        boxes = columnBoxes(rows, rowX, true);
        for (const QRect& r : columnBoxes(deep, depthLeftOf, false)) boxes.push_back(r);
    });
    // The depth's title over its deepest name, clear of the values of the
    // far column. Where it is wider than the cell leaves right of the box,
    // it breaks between its words onto up to three lines upwards, as far
    // as the chart's title, in a smaller font down to the legible floor;
    // else what tells it from the other titles stands on one line. Where
    // neither finds room there (the box kept what it cannot give up), it
    // stands at the nearest place up or down the cell's right side, else
    // its left side, that is clear of the box and of the texts laid out
    // before it; where there is none, in the least font on its own ground
    // (the box's lines under it blanked, not run through it) at the nearest
    // place that keeps clear of those texts, whole, else by what tells it
    // from the other titles; the values clear of it.
    step([&] {
        if (rotated || c.sText1.isEmpty()) return;
        const int32_t x = depthTitleX();
        const int32_t base = nearest(py(1) - dy - c.PctToHeight(5));
        c.SetFontSize(5);
        NameRules rules;
        rules.font = drawState().FontHeight;
        rules.floor = std::min(rules.font, c.legibleHeight());
        const std::vector<QString> texts = titleTexts(c, c.sText1);
        // (Under the depth's key where it stands there.)
        const int32_t highest = depthKey.entries.empty() ? c.titleFoot()
                                                         : depthKeyRoom().top + depthKey.depth + c.textGap();
        TitleForm form = titleUpwards(texts, cellRight - x, base, highest, rules);
        int32_t left = x, foot = base;
        bool opaque = false;
        if (form.lines.isEmpty()) {
            if (const auto at = clearPlace(texts, rules, base, false, 3, false)) std::tie(form, left, foot) = *at;
        }
        if (form.lines.isEmpty()) {
            // Its own ground blanks the box's lines under it, never a text:
            // it stands at the place nearest its own (across and up or down
            // the cell) that keeps clear of the texts laid out before it,
            // whole, else by what tells it from the other titles; left out
            // where no form finds such a place.
            opaque = true;
            std::vector<QRect> taken = c.GatheredTextBoxes();
            if (yTitleHeld) taken.push_back(*yTitleHeld);
            const NameMeasure measure = canvasMeasure();
            const int32_t h = rules.floor, pitch = nameLinePitch(h);
            const int32_t cellLeft = c.ox + c.textPad(), lowest = c.oy + c.iHeight - c.textPadY();
            std::vector<TitleForm> forms;
            TitleForm whole{wrapName(c.sText1, 3, h, measure), h, 0};
            for (const QString& l : whole.lines)
                whole.width = std::max(whole.width, measure(l, h));
            forms.push_back(whole);
            for (size_t i = 1; i < texts.size(); ++i)
                if (const TitleForm f = titleUpwards({texts[i]}, cellRight - cellLeft, lowest + h, INT32_MIN / 2,
                                                     NameRules{h, h}, 1);
                    !f.lines.isEmpty())
                    forms.push_back(f);
            form = {};
            for (const TitleForm& f : forms) {
                const auto n = static_cast<int32_t>(f.lines.size());
                const int32_t from = std::max(cellLeft, std::min(x, cellRight - f.width));
                std::optional<std::pair<int32_t, int32_t>> nearestClear;
                int32_t nearestAway = INT32_MAX;
                for (int32_t l = cellLeft; l + f.width <= cellRight; ++l)
                    for (int32_t b = c.titleFoot() + 1 + (n - 1) * pitch + h * 4 / 5 + 1; b + h / 5 <= lowest; ++b) {
                        const int32_t away = std::abs(l - from) + std::abs(b - base);
                        if (away >= nearestAway) continue;
                        const QRect block(l, b - (n - 1) * pitch - h * 4 / 5, f.width, (n - 1) * pitch + h);
                        if (standsOnOrWith(c, block, taken, h)) continue;
                        nearestClear = std::pair{l, b};
                        nearestAway = away;
                    }
                if (nearestClear) {
                    form = f;
                    std::tie(left, foot) = *nearestClear;
                    break;
                }
            }
        }
        if (!form.lines.isEmpty()) drawTitleUpwards(c, form, left, foot, s, opaque);
    });
    // Such a Y title stands elsewhere in the cell, on one line, whole or
    // read by its start, clear of what stands there; over the box's left
    // edge, cut to the room there, only where no place holds it: as much of
    // its start as the room holds before the last words that tell it from
    // the other texts, in the least font, as it reads as no other text.
    step([&] {
        if (!yTitleLater) return;
        c.SetFontSize(5);
        const int32_t h = drawState().FontHeight;
        NameRules rules;
        rules.font = h;
        rules.floor = std::min(rules.font, c.legibleHeight());
        const std::vector<QString> texts = titleTexts(c, c.sYlabel, true);
        yTitleHeld.reset();
        // (Then, narrower still, its start before what tells it from the
        // other titles, where its last words do not: "An...S 04...".)
        std::vector<QString> cuts = endCuts(c.sYlabel, texts.back(), readsAsOtherText);
        for (const QString& cut : tellingCuts(c, c.sYlabel, readsAsOtherText))
            if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
        const auto endCut = [&]() -> std::optional<TitleForm> {
            const int32_t room = yTitleRoom(*yTitleLater, rules.floor) - c.ox - c.textPad();
            const NameMeasure measure = canvasMeasure();
            for (const QString& shown : cuts)
                if (const int32_t w = measure(shown, rules.floor); w <= room) return TitleForm{{shown}, rules.floor, w};
            return std::nullopt;
        };
        if (const auto at = clearPlace(texts, rules, *yTitleLater, true, 1, true)) {
            const auto& [form, left, foot] = *at;
            drawTitleUpwards(c, form, left, foot, s);
        } else if (const auto form = endCut()) {
            drawTitleUpwards(c, *form,
                             std::max(c.ox + c.textPad(), std::min(c.iPlotLeft, yTitleRoom(*yTitleLater, h)) - form->width),
                             *yTitleLater, s);
        } else {
            // Never cut to its start alone where the other titles share
            // it: its first and last words in the least font, else less of
            // its start before those last words, on their own ground over
            // the box's edge where they keep clear of the texts there; cut
            // to the room only where none finds a place.
            const NameMeasure measure = canvasMeasure();
            const QString& least = texts.back();
            std::vector<QString> forms;
            if (least != c.sYlabel && !readsAsOtherText(least)) forms.push_back(least);
            for (const QString& cut : cuts)
                if (measure(cut, rules.floor) < measure(least, rules.floor)) forms.push_back(cut);
            const std::vector<QRect> taken = c.GatheredTextBoxes();
            const int32_t gap = c.textGap();
            bool placed = false;
            for (const QString& shown : forms) {
                if (placed) break;
                const int32_t w = measure(shown, rules.floor);
                const int32_t left =
                    std::max(c.ox + c.textPad(), std::min(c.iPlotLeft, yTitleRoom(*yTitleLater, rules.floor)) - w);
                if (left + w > cellRight) continue;
                // As high as it stood, else lower, as far as the box's top
                // face (its lines blanked under it).
                for (int32_t base = *yTitleLater; !placed && base - rules.floor * 4 / 5 <= c.iPlotTop; ++base) {
                    const QRect block(left - gap, base - rules.floor * 4 / 5 - gap, w + 2 * gap, rules.floor + 2 * gap);
                    if (std::any_of(taken.begin(), taken.end(), [&](const QRect& r) { return block.intersects(r); }))
                        continue;
                    drawTitleUpwards(c, TitleForm{{shown}, rules.floor, w}, left, base, s, true);
                    placed = true;
                }
            }
            // Else such a shorter form elsewhere in the cell.
            if (!placed) {
                if (const auto at = clearPlace(cuts, rules, *yTitleLater, true, 1, true)) {
                    const auto& [form, left, foot] = *at;
                    drawTitleUpwards(c, form, left, foot, s);
                    placed = true;
                }
            }
            if (!placed) {
                c.SetFontSize(5);
                c.DrawText(c.iPlotLeft, *yTitleLater, c.sYlabel, AlignBaseRight, s.ChartAxisText,
                           Chart::TextPlace::Fixed, {c.ox, yTitleRoom(*yTitleLater, h)});
            }
        }
    });
    // The values last, clear of the level names and the titles.
    step([&] { drawNodeValues(c, nodes, boxes, font, s); });
}

} // namespace vx
