// The contour plot: the traced contour lines, the bands between them filled
// in the colours of their places on the rainbow, the target contour over the
// fills, the lines' labels; and what a click tells: the place in the units
// of the two axes and, when the chart holds its model, the value of the
// surface there.

#include "charts/kinds/kinds.h"

#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "model/factor.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "stats/regress.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace vx {

namespace {

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

// The colour of a band. A fill in the colour that bounds the fills would
// become a border for the fills after it, and one in the data-line colour
// could not be told from the lines: such a colour moves by its lowest bit.
CanvasColour bandColour(double mark, const ChartStyle& s) {
    CanvasColour colour = RainbowColour(static_cast<int>(std::trunc(mark)), s.RainbowReversed);
    if (colour == s.ChartDataLine || colour == s.ChartAxes) colour ^= 1;
    return colour;
}

// Whether a line of one colour can be seen on the other: about half the
// colour cube's edge apart.
bool standsOut(CanvasColour a, CanvasColour b) {
    const auto part = [](CanvasColour c, int shift) { return double((c >> shift) & 0xFF); };
    double d = 0;
    for (const int shift : {0, 8, 16})
        d += (part(a, shift) - part(b, shift)) * (part(a, shift) - part(b, shift));
    return d >= 128.0 * 128.0;
}

// The colour of each level's lines over the fills, by level: the axes'
// colour where it stands out from both bands the line parts, else the
// first of the axis texts' colour, black and white that does (failing all,
// the first that stands out from one of them). Bands are numbered from 1 below the lowest level, at
// 100 / (levels + 1) % of the ramp each, as the view places their seeds.
std::map<double, CanvasColour> lineColours(const Chart& c, const ChartStyle& s) {
    std::map<double, CanvasColour> colours;
    bool filled = false;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId.isEmpty()) colours[dp.fZ] = s.ChartAxes;
        filled = filled || dp.sId == u"COL";
    }
    if (!filled) return colours;
    const auto step = static_cast<double>(100.0 / static_cast<double>(colours.size() + 1));
    const auto band = [&](int k) { return bandColour(step * static_cast<double>(k), s); };
    int k = 1;
    for (auto& [level, colour] : colours) {
        const CanvasColour below = band(k), above = band(++k);
        const auto apart = [&](CanvasColour c) {
            return static_cast<int>(standsOut(c, below)) + static_cast<int>(standsOut(c, above));
        };
        int best = -1;
        for (const CanvasColour candidate :
             {s.ChartAxes, s.ChartAxisText, CanvasColour(0), CanvasColour(0xFFFFFF)})
            if (apart(candidate) > best) {
                best = apart(candidate);
                colour = candidate;
            }
    }
    return colours;
}

} // namespace

// ------------------------------------------------------------ line labels

namespace {

// A traced line as drawn: its level, its label and its points on the page.
struct DrawnLine {
    double level = 0;
    QString label;
    std::vector<QPoint> points;
};

std::vector<DrawnLine> drawnLines(const Chart& c) {
    std::vector<DrawnLine> lines;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId == u"COL") continue;
        if (!dp.bJoined || lines.empty()) lines.push_back({dp.fZ, dp.sId2, {}});
        lines.back().points.emplace_back(c.DataToX(dp.fX), c.DataToY(dp.fY));
    }
    return lines;
}

// A label placed: its text's start and baseline, and its box.
struct PlacedLabel {
    QString text;
    int32_t left, baseline;
    QRect box;
};

// Where the labels of a chart's lines go. Each stands inside the plot, clear
// of its frame, of the lines of other levels (its own line runs under its
// background), of the other labels and of the chart's texts, a gap apart
// from each: first where the line ends, beside that end, else on the line
// itself, nearest that end first. A line whose label finds no such place
// keeps none where another line of its level is labelled. Where a level
// keeps none at all, every line is labelled with its level's key (A, B, ...
// from the lowest level up) and a key beside the plot names the levels.
class ContourLabels {
public:
    ContourLabels(Chart& c, std::vector<QRect> texts) : m_c(c), m_texts(std::move(texts)) {}

    // Lays the labels out, narrowing the plot for a key where one is needed.
    void plan() {
        m_c.SetFontSize(10.0f / 3.0f);
        m_lines = drawnLines(m_c);
        m_keyed = false;
        m_keyLevels.clear();
        if (placeAll()) return;
        m_keyed = true;
        makeRoomForKey();
        m_lines = drawnLines(m_c);
        placeAll();
    }

    // The labels on the lines, on their own background, and the key.
    void draw(const ChartStyle& s) {
        Canvas& canvas = drawCanvas();
        m_c.SetFontSize(10.0f / 3.0f);
        for (const PlacedLabel& p : m_placed) {
            m_c.KeepTextsClearOf(p.box);
            canvas.save();
            canvas.setTextColour(s.LabelText);
            canvas.setTextBackground(true, s.LabelBackground);
            canvas.setTextAlign(TextHAlign::Left, TextVAlign::Baseline);
            canvas.textOut(p.left, p.baseline, p.text);
            canvas.restore();
        }
        for (const auto& [x, y, text] : m_key)
            m_c.DrawText(x, y, text, AlignTopLeft, s.ChartAxisText, ChartTextPlace::Fixed,
                         {x, m_c.ox + m_c.iWidth, false});
    }

private:
    // The levels of the labelled lines, lowest first (with a key, those the
    // key names), and the key of each.
    std::vector<double> levels() const {
        if (m_keyed && !m_keyLevels.empty()) return m_keyLevels;
        std::vector<double> out;
        for (const DrawnLine& l : m_lines)
            if (!l.label.isEmpty()) out.push_back(l.level);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    QString keyOf(double level) const {
        const std::vector<double> all = levels();
        const auto at = std::lower_bound(all.begin(), all.end(), level) - all.begin();
        return at < 26 ? QString(QChar(char16_t(u'A' + at))) : QString::number(at + 1);
    }
    QString textOf(const DrawnLine& l) const { return m_keyed ? keyOf(l.level) : l.label; }
    // Whether a line is named: by its label, or, with a key, where the key
    // names its level.
    bool labelled(const DrawnLine& l) const {
        if (l.label.isEmpty()) return false;
        if (!m_keyed) return true;
        const std::vector<double> all = levels();
        return std::binary_search(all.begin(), all.end(), l.level);
    }

    int32_t gap() const { return std::max(2, m_c.textGap() / 2); }

    QRect boxAt(int32_t left, int32_t top, const CanvasSize& e) const {
        return QRect(left, top, e.width, e.height);
    }

    // The box is inside the plot, clear of its frame, of the chart's texts,
    // of the labels placed and of every line but those of its level.
    bool clear(const QRect& box, double level) const {
        const QRect plot(QPoint(m_c.iPlotLeft, m_c.iPlotTop), QPoint(m_c.iPlotRight, m_c.iPlotBottom));
        if (!plot.adjusted(gap(), gap(), -gap(), -gap()).contains(box)) return false;
        const QRect apart = box.adjusted(-gap(), -gap(), gap(), gap());
        const auto meets = [&](const QRect& r) { return apart.intersects(r); };
        if (std::any_of(m_texts.begin(), m_texts.end(), meets)) return false;
        if (std::any_of(m_placed.begin(), m_placed.end(), [&](const PlacedLabel& p) { return meets(p.box); }))
            return false;
        const QRect near = box.adjusted(-1, -1, 1, 1);
        for (const DrawnLine& l : m_lines) {
            if (l.level == level) continue;
            for (size_t k = 1; k < l.points.size(); ++k)
                if (segmentCrosses(l.points[k - 1], l.points[k], near)) return false;
            if (l.points.size() == 1 && near.contains(l.points[0])) return false;
        }
        return true;
    }

    // The first clear place for the line's label: beside its labelled end,
    // right of it and then left (as a label has stood); then centred on the
    // line, step by step along it from that end; then just beside it, a
    // gap from it on any side (a short line in a corner of the plot).
    std::optional<PlacedLabel> placeOne(const DrawnLine& l) const {
        const QString text = textOf(l);
        const CanvasSize e = drawCanvas().textExtent(text);
        if (l.points.empty() || e.width <= 0) return std::nullopt;
        const int32_t ascent = e.ascent > 0 ? e.ascent : e.height * 4 / 5;
        const QPoint end = l.points.front();
        const int32_t side = m_c.PctToWidth(0.5f), rise = m_c.PctToWidth(1);
        const auto tryAt = [&](int32_t left, int32_t top) -> std::optional<PlacedLabel> {
            const QRect box = boxAt(left, top, e);
            if (clear(box, l.level)) return PlacedLabel{text, left, top + ascent, box};
            return std::nullopt;
        };
        for (const int32_t left : {end.x() + side, end.x() - side - e.width})
            if (auto p = tryAt(left, end.y() - rise - ascent)) return p;
        const auto centredAt = [&](double x, double y) {
            return tryAt(static_cast<int32_t>(std::lround(x - e.width / 2.0)),
                         static_cast<int32_t>(std::lround(y - e.height / 2.0)));
        };
        // Every half line's height along the line.
        std::vector<QPointF> along{end};
        const double step = std::max(1, e.height / 2);
        double t = step; // from the start of the stretch to the next place
        for (size_t k = 1; k < l.points.size(); ++k) {
            const QPoint a = l.points[k - 1], b = l.points[k];
            const double length = std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
            for (; t <= length; t += step)
                along.emplace_back(a.x() + t / length * (b.x() - a.x()), a.y() + t / length * (b.y() - a.y()));
            t -= length;
        }
        for (const QPointF& q : along)
            if (auto p = centredAt(q.x(), q.y())) return p;
        const double offX = e.width / 2.0 + gap() + 1, offY = e.height / 2.0 + gap() + 1;
        for (const QPointF& q : along)
            for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 0},
                                         std::pair{1, -1}, std::pair{-1, -1}, std::pair{1, 1}, std::pair{-1, 1}})
                if (auto p = centredAt(q.x() + dx * offX, q.y() + dy * offY)) return p;
        return std::nullopt;
    }

    // Places a label for every line it can, the longest line of each level
    // first; true when every level has one.
    bool placeAll() {
        m_placed.clear();
        std::vector<const DrawnLine*> order;
        for (const DrawnLine& l : m_lines) order.push_back(&l);
        const auto length = [](const DrawnLine* l) {
            double sum = 0;
            for (size_t k = 1; k < l->points.size(); ++k)
                sum += std::hypot(double(l->points[k].x() - l->points[k - 1].x()),
                                  double(l->points[k].y() - l->points[k - 1].y()));
            return sum;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](const DrawnLine* a, const DrawnLine* b) { return length(a) > length(b); });
        std::set<double> named;
        for (const DrawnLine* l : order) {
            if (!labelled(*l)) continue;
            if (auto p = placeOne(*l)) {
                m_placed.push_back(*p);
                named.insert(l->level);
            }
        }
        return named.size() == levels().size();
    }

    // The key stands right of the plot, past the ticks there, one level a
    // line from the plot's top down, in as many columns as it takes; or,
    // where that would leave the plot narrower than the key below it would
    // leave it low, under the plot's scale, above the X title, in as many
    // columns as the cell's width holds. The plot gives up the room, but
    // keeps a fifth of the cell's width and height, and beside the key the
    // width its scale's labels need to stand two apart: where the key of
    // every level would take more, it names every second level (then every
    // third, ...) from the lowest up, and the lines of the others are left
    // for the read-out of a click.
    void makeRoomForKey() {
        Canvas& canvas = drawCanvas();
        std::vector<double> all;
        for (const DrawnLine& l : m_lines)
            if (!l.label.isEmpty()) all.push_back(l.level);
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        std::vector<QString> labels;
        int32_t widest = 0, height = 1;
        for (const double level : all) {
            const auto line = std::find_if(m_lines.begin(), m_lines.end(), [&](const DrawnLine& l) {
                return l.level == level && !l.label.isEmpty();
            });
            labels.push_back(line->label);
        }
        for (size_t i = 0; i < all.size(); ++i) {
            // (Every entry is measured with the widest key it may take.)
            const CanvasSize e = canvas.textExtent(QStringLiteral("W = ") + labels[i]);
            widest = std::max(widest, e.width);
            height = std::max(height, e.height);
        }
        // A line's room between entries, as a column of texts keeps.
        const int32_t tall = std::max(height, drawState().FontHeight);
        const int32_t pitch = tall + m_c.lineGap(tall);
        const int32_t column = widest + m_c.textGap();
        const int32_t plotW = m_c.iPlotRight - m_c.iPlotLeft, plotH = m_c.iPlotBottom - m_c.iPlotTop;
        const int32_t right = m_c.ox + m_c.iWidth - m_c.textPad();
        const int32_t ticks = m_c.PctToWidth(1.5f) + m_c.textGap();
        const int32_t left = m_c.ox + m_c.textPad();
        // The plot's width beside a key of `count` entries, and its height
        // above one; the columns of each.
        struct Layout {
            int32_t besideW, belowH;
            int rows, below, belowRows;
        };
        const auto layout = [&](int count) {
            Layout l{};
            l.rows = std::max(1, plotH / pitch);
            const int columns = (count + l.rows - 1) / l.rows;
            const int32_t from = right - columns * column + m_c.textGap();
            l.besideW = std::max(1, std::min(plotW, from - ticks - m_c.iPlotLeft));
            l.below = std::max(1, std::min(count, (right - left + m_c.textGap()) / std::max(1, column)));
            l.belowRows = (count + l.below - 1) / l.below;
            l.belowH = plotH - l.belowRows * pitch;
            return l;
        };
        const auto kept = [&](size_t every) {
            std::vector<double> out;
            for (size_t i = 0; i < all.size(); i += every) out.push_back(all[i]);
            return out;
        };
        double lo = m_c.fXMin, hi = m_c.fXMax, major = 0, minor = 0;
        m_c.sXFormat = Chart::GetScale(lo, hi, major, minor);
        const int32_t scaleW = m_c.widestXLabel() + std::max(m_c.textGap(), drawState().FontHeight / 2);
        m_c.SetFontSize(10.0f / 3.0f);
        const int32_t leastW = std::max(m_c.iWidth / 5 + 1, scaleW * 3 / 2), leastH = m_c.iHeight / 5 + 1;
        const auto besideHolds = [&](const Layout& l) { return l.besideW >= std::min(plotW, leastW); };
        const auto belowHolds = [&](const Layout& l) { return l.belowH >= std::min(plotH, leastH); };
        size_t every = 1;
        while (every < all.size()) {
            const Layout l = layout(static_cast<int>(kept(every).size()));
            if (besideHolds(l) || belowHolds(l)) break;
            ++every;
        }
        m_keyLevels = kept(every);
        std::vector<QString> entries;
        for (size_t i = 0; i < all.size(); i += every)
            entries.push_back(keyOf(all[i]) + QStringLiteral(" = ") + labels[i]);
        const int count = static_cast<int>(entries.size());
        const Layout l = layout(count);
        const int rows = l.rows, below = l.below, belowRows = l.belowRows;
        const int32_t besideW = l.besideW, belowH = l.belowH;

        m_key.clear();
        const bool beside = besideHolds(l) == belowHolds(l) ? std::min(besideW, plotH) >= std::min(plotW, belowH)
                                                            : besideHolds(l);
        if (beside) {
            m_c.iPlotRight = m_c.iPlotLeft + besideW;
            for (int i = 0; i < count; ++i) {
                const int col = i / rows, row = i % rows;
                m_key.push_back({m_c.iPlotRight + ticks + col * column, m_c.iPlotTop + row * pitch, entries[i]});
            }
            return;
        }
        // The key's rows take the place of as many lines of the plot: the
        // scale follows the plot up and the key stands where it was, under
        // the scale's labels and over the X title.
        m_c.SetFontSize(5);
        const int32_t scaleLine = drawCanvas().textExtent(QStringLiteral("0")).height + 1;
        m_c.SetFontSize(10.0f / 3.0f);
        const int32_t top = m_c.iPlotBottom + m_c.PctToHeight(1.5f) + scaleLine - belowRows * pitch +
                            m_c.lineGap(tall);
        const int32_t bottom = m_c.iPlotTop + std::max(1, belowH);
        if (m_c.iAxisY == m_c.iPlotBottom) m_c.iAxisY = bottom;
        m_c.iPlotBottom = bottom;
        const int32_t spread = below * column - m_c.textGap();
        const int32_t start = left + std::max(0, (right - left - spread) / 2);
        for (int i = 0; i < count; ++i) {
            const int col = i % below, row = i / below;
            m_key.push_back({start + col * column, top + row * pitch, entries[i]});
        }
    }

    Chart& m_c;
    std::vector<QRect> m_texts;
    std::vector<DrawnLine> m_lines;
    std::vector<PlacedLabel> m_placed;
    std::vector<std::tuple<int32_t, int32_t, QString>> m_key;
    std::vector<double> m_keyLevels;
    bool m_keyed = false;
};

// ------------------------------------------------------------ the parts

// The plot's frame, the held factors' lines over it (in the font they were
// broken in), the axes and their scales; the labels' formats from the
// nice-number scale of each range, the chart keeping its exact ranges and
// steps.
void drawFrameAndScales(Chart& c, const ChartStyle& s, const QStringList& held, int32_t heldFont) {
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartAxes, s.ChartArea);
    SetChartFont(heldFont);
    for (qsizetype i = 0; i < held.size(); ++i)
        c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.captionBaseline(static_cast<float>(i + 1)), held[i],
                   AlignBaseCentre, s.ChartAxisText);
    c.SetFontSize(5);
    c.DrawYAxis(false);
    c.DrawXAxis();
    double lo = c.fYMin, hi = c.fYMax, major = 0, minor = 0;
    c.sYFormat = Chart::GetScale(lo, hi, major, minor);
    c.DrawYScale(true);
    lo = c.fXMin, hi = c.fXMax, major = 0, minor = 0;
    c.sXFormat = Chart::GetScale(lo, hi, major, minor);
    c.DrawXScale(true);
}

// Ticks on the right and at the top, at the labelled values.
void drawFarSideTicks(Chart& c, const ChartStyle& s) {
    const int32_t right = c.PctToWidth(1.5f);
    for (const double y : Chart::LabelledTickValues(c.fYMin, c.fYMax, c.fYMajor, c.fYMinor)) {
        const int32_t py = c.DataToY(y);
        DrawLine(c.iPlotRight, py, c.iPlotRight + right, py, s.ChartAxes);
    }
    const int32_t up = c.PctToHeight(1.5f);
    for (const double x : Chart::LabelledTickValues(c.fXMin, c.fXMax, c.fXMajor, c.fXMinor)) {
        const int32_t px = c.DataToX(x);
        DrawLine(px, c.iPlotTop, px, c.iPlotTop - up, s.ChartAxes);
    }
}

// Each band painted from its seeds, up to the lines and the frame.
void fillBands(Chart& c, const ChartStyle& s) {
    Canvas& canvas = drawCanvas();
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId != u"COL") continue;
        canvas.setBrush(BrushStyle::Solid, bandColour(dp.fZ, s));
        canvas.floodFill(c.DataToX(dp.fX), c.DataToY(dp.fY), s.ChartAxes);
        canvas.setBrush(BrushStyle::Null, 0);
    }
}

// On a page that is not pixels (the printer, a metafile) a band is a shape
// painted over the lines it stops at, and its edge may cover them: the
// lines and the frame go over the bands once more, each line in a colour
// that shows on both its bands (the fills stop at the axes' colour, which
// may be a band's own). On pixels they land where the first lines are.
void redrawLinesOverBands(Chart& c, const ChartStyle& s) {
    const std::map<double, CanvasColour> colours = lineColours(c, s);
    bool drawn = false;
    int32_t lastX = 0, lastY = 0;
    for (const DataPoint& dp : c.DataPoints) {
        if (!dp.sId.isEmpty()) continue;
        const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
        if (dp.bJoined && drawn) DrawLine(lastX, lastY, x, y, colours.at(dp.fZ));
        lastX = x;
        lastY = y;
        drawn = true;
    }
    Canvas& canvas = drawCanvas();
    canvas.setPen(PenStyle::Solid, 1, s.ChartAxes);
    canvas.rectangle(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom);
    canvas.setPen(PenStyle::Null, 0, 0);
}

} // namespace

// Kind 15. The frame and the contour lines are drawn in exactly ChartAxes,
// without smoothing (the canvases never smooth shapes), so that each fill
// stops at them; the target's line goes over the fills, the labels over all.
void drawContourPlot(Chart& c, const ChartStyle& s) {
    // The held factors on as many lines as they take, each whole; the Y
    // title's line under them.
    const QStringList held = c.CaptionLines(c.sText1, Regress::ConditionSeparator, 1, 1);
    const int32_t heldFont = drawState().FontHeight;
    c.iLinesAbove = static_cast<int16_t>(std::max<qsizetype>(1, held.size()) + 1);
    c.SetScaling();
    c.FitLinesBelow();
    c.FitYLabels();
    ContourLabels labels(c, c.GatheredTextBoxes());
    labels.plan();
    drawFrameAndScales(c, s, held, heldFont);
    drawFarSideTicks(c, s);
    c.PlotPointSet(false);
    fillBands(c, s);
    redrawLinesOverBands(c, s);
    c.PlotPointSet(true);
    labels.draw(s);
}

QString contourHit(const Chart& c, double X, double Y, const ChartStyle& s) {
    if (X < c.iPlotLeft || X > c.iPlotRight || Y < c.iPlotTop || Y > c.iPlotBottom) return {};
    if (c.iPlotRight == c.iPlotLeft || c.iPlotTop == c.iPlotBottom) return {};
    double x = c.fXMin + (X - static_cast<double>(c.iPlotLeft)) * (c.fXMax - c.fXMin) /
                            static_cast<double>(c.iPlotRight - c.iPlotLeft);
    double y = c.fYMin + (Y - static_cast<double>(c.iPlotBottom)) * (c.fYMax - c.fYMin) /
                            static_cast<double>(c.iPlotTop - c.iPlotBottom);
    // Each value with the figures that part its neighbours: the axis's
    // labelled values, the chart's levels.
    const QString text =
        c.sXlabel + QStringLiteral(" = ") +
        FormatSFn(stepFigures(c.fXMin, c.fXMax, c.fXMajor, s.NumSF), x) + QStringLiteral(", ") +
        c.sYlabel + QStringLiteral(" = ") +
        FormatSFn(stepFigures(c.fYMin, c.fYMax, c.fYMajor, s.NumSF), y);
    QString model = c.sText3;
    const bool coded = PopBarItem(model) == u"1";
    // A model that is not there gives the coordinates alone.
    const QString c0Text = PopBarItem(model);
    if (c0Text.isEmpty()) return text;
    // The whole cubic, as the plot was drawn from it, in double precision
    // as the plot was traced: a field that is not there reads 0. Each field
    // names the single the plot was drawn with ("249985.38" is 249985.375):
    // read as the decimal, a constant near 250,000 moves the value by 0.005.
    double k[10] = {static_cast<float>(num::leadingNumber(c0Text))};
    for (int i = 1; i < 10; ++i)
        k[i] = static_cast<float>(num::leadingNumber(PopBarItem(model)));
    // A coded model codes the point as the plot did, each axis by its
    // factor's own scale (mean and width of its levels); without that scale
    // the value there is not known.
    if (coded) {
        LevelCoding axis[2];
        for (LevelCoding& a : axis) {
            const auto mean = num::wholeNumber(PopBarItem(model));
            const auto width = num::wholeNumber(PopBarItem(model));
            if (!mean || !width) return text;
            a = {static_cast<float>(*mean), static_cast<float>(*width)};
        }
        x = axis[0].code(x);
        y = axis[1].code(y);
    }
    const double xs = x, ys = y;
    const double z = k[0] + k[1] * xs + k[2] * ys + k[3] * xs * ys + k[4] * xs * xs +
                     k[5] * ys * ys + k[6] * xs * xs * xs + k[7] * xs * xs * ys +
                     k[8] * xs * ys * ys + k[9] * ys * ys * ys;
    std::vector<double> levels;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.sId != u"COL") levels.push_back(dp.fZ);
    return text + QStringLiteral(", ") + c.sText2 + QStringLiteral(" = ") +
           FormatSFn(FiguresToTellApart(s.NumSF, levels), static_cast<double>(z));
}

int stepFigures(double lo, double hi, double step, int n) {
    return FiguresToTellApart(n, Chart::LabelledTickValues(lo, hi, step, step));
}

} // namespace vx
