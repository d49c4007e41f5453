// Decision-limit charts and their kin: values by category with decision
// limits (ANOM, one-way X-bar and range charts), marginal means by level,
// pairwise comparisons and run charts.

#include "charts/kinds/kinds.h"

#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <optional>

namespace vx {

namespace {

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

// The most series a run chart's legend holds.
constexpr int MaxRunSeries = 8;

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

// A group of runs named above the plot: its first and last position.
struct RunGroup {
    QString name;
    double first = 0, last = 0;
};

// The groups the points name (a point with a value label starts one).
std::vector<RunGroup> runGroups(const Chart& c) {
    std::vector<RunGroup> out;
    for (const DataPoint& dp : c.DataPoints) {
        if ((dp.idf & 2) && !dp.sId2.isEmpty())
            out.push_back({dp.sId2, dp.fX, dp.fX});
        else if (!out.empty())
            out.back().last = dp.fX;
    }
    return out;
}

// A caption of items joined by ", " (a read-out of figures) on as few
// lines as hold it in the cell's width, in the smallest font a caption is
// made: broken after a separator, never inside an item, so that no figure
// is lost. Empty for no caption.
QStringList brokenCaption(Chart& c, const QString& text) {
    if (text.isEmpty()) return {};
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    SetChartFont(std::max({1, font * 3 / 5, std::min(font, c.legibleHeight())}));
    const QStringList lines = c.BreakCaption(text, Sep);
    c.SetFontSize(5);
    return lines;
}

// Whether the texts under the axis are names, or the numbers of runs (which
// may be shown every so many where they cannot all be).
bool categoriesAreNames(const Chart& c) {
    if (c.sTextType == u"Main") return true;
    for (const DataPoint& dp : c.DataPoints) {
        if (!(dp.idf & 1) || dp.sId.isEmpty()) continue;
        bool whole = false;
        dp.sId.toLongLong(&whole);
        if (!whole) return true;
    }
    return false;
}

// The names of the groups of runs over the plot, under the caption lines:
// each over its group's stretch of the axis.
void addGroupNames(Chart& c, const std::vector<RunGroup>& groups, int captions) {
    Chart::NameRow row;
    row.place = ChartNamePlace::OverPlot;
    row.mayTurn = false;
    // A group keyed by a letter reads as no run number under the axis, nor
    // as a category's digit in the key: a "2" over the plot would stand
    // over run 2.
    row.letterMarks = true;
    for (const RunGroup& g : groups) {
        row.names.push_back(g.name);
        row.at.push_back((g.first + g.last) / 2);
        row.from.push_back(g.first - 0.5);
        row.to.push_back(g.last + 0.5);
    }
    // A shortened name never reads as a run's number under the axis ("...02..."
    // as run 102).
    for (const DataPoint& dp : c.DataPoints)
        if (!dp.sId.isEmpty()) row.apartFrom.push_back(dp.sId);
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    row.top = c.captionBaseline(static_cast<double>(captions)) + (font - font * 4 / 5) + c.captionGap();
    c.addNameRow(std::move(row));
}

// The plot's rectangle and Y scale as they stand before its names are
// fitted, to fit them afresh from.
struct PlotFrame {
    int32_t left, top, right, bottom, axis;
    double yMin, yMax, yMajor, yMinor;
    QString yFormat;
    explicit PlotFrame(const Chart& c)
        : left(c.iPlotLeft), top(c.iPlotTop), right(c.iPlotRight), bottom(c.iPlotBottom), axis(c.iAxisY),
          yMin(c.fYMin), yMax(c.fYMax), yMajor(c.fYMajor), yMinor(c.fYMinor), yFormat(c.sYFormat) {}
    void restore(Chart& c) const {
        c.iPlotLeft = left;
        c.iPlotTop = top;
        c.iPlotRight = right;
        c.iPlotBottom = bottom;
        c.iAxisY = axis;
        c.fYMin = yMin;
        c.fYMax = yMax;
        c.fYMajor = yMajor;
        c.fYMinor = yMinor;
        c.sYFormat = yFormat;
    }
};

// The stretch the turned Y title has in its column beside the scale: the
// cell's height, less what the texts laid out so far (a key under the plot
// reaching left) take of the column, above or below the plot's middle.
NameSpan yTitleSpan(Chart& c, int32_t font) {
    const int32_t from = c.ox + c.PctToHeight(1), to = from + font;
    const int32_t middle = centreOf(c.iPlotTop, c.iPlotBottom);
    NameSpan span{c.oy + c.textPadY(), c.oy + c.iHeight - c.textPadY()};
    for (const QRect& r : c.GatheredTextBoxes()) {
        if (r.right() < from || r.left() > to) continue;
        if (r.top() >= middle)
            span.hi = std::min(span.hi, r.top() - c.textGap());
        else if (r.bottom() <= middle)
            span.lo = std::max(span.lo, r.bottom() + c.textGap());
    }
    span.hi = std::max(span.hi, span.lo);
    return span;
}

// The Y title, turned beside the scale, in the stretch of its column that
// the names under the plot leave it: where it does not stand whole there
// even in the smallest font a title is drawn in, it reads by its first and
// last words, as it reads as no other text of the chart, before it is cut
// ("Druck im Gießwerkzeu..." read as the levels of that start).
void drawYTitleBeside(Chart& c, const ChartStyle& s, const QString& yTitle) {
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    const NameSpan span = yTitleSpan(c, font);
    const int32_t least = std::max(font * 3 / 5, c.legibleHeight());
    Canvas& canvas = drawCanvas();
    const auto length = [&](const QString& t, int32_t h) {
        SetChartFont(h);
        const int32_t w = canvas.textExtent(t).width;
        c.SetFontSize(5);
        return w;
    };
    QString shown = yTitle;
    if (length(yTitle, least) > span.width())
        for (const QString& t : titleTexts(c, yTitle, true))
            if (length(t, least) <= span.width()) {
                shown = t;
                break;
            }
    if (shown == yTitle && length(yTitle, least) > span.width()) {
        // Where not even its first and last words fit, its last words after
        // as much of its first as fits, so long as that reads as no other
        // text of the chart: cut at its end it would keep only the start
        // it shares with level names.
        std::vector<QString> others{c.sTitle, c.sXlabel, c.sText1};
        for (const DataPoint& dp : c.DataPoints)
            others.insert(others.end(), {dp.sId, dp.sId2});
        const QStringList words = yTitle.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype m = words.size() - 1; m >= 1 && shown == yTitle; --m) {
            const QString end = QStringList(words.mid(words.size() - m)).join(u' ');
            for (qsizetype n = words.front().size() - 1; n >= 2; --n) {
                const QString t = yTitle.left(n) + QStringLiteral("...") + end;
                if (length(t, least) > span.width() || !readsAs(t, yTitle)) continue;
                if (std::any_of(others.begin(), others.end(),
                                [&](const QString& o) { return !o.isEmpty() && o != yTitle && readsAs(t, o); }))
                    break;
                shown = t;
                break;
            }
        }
    }
    // Over the plot's middle, or as near it as keeps it in its stretch.
    const int32_t half = (std::min(length(shown, font), span.width()) + 1) / 2;
    const int32_t at = std::clamp(centreOf(c.iPlotTop, c.iPlotBottom), span.lo + half, std::max(span.lo + half, span.hi - half));
    drawState().TextAngle = 900;
    c.DrawText(c.ox + c.PctToHeight(1), at, shown, AlignTopCentre, s.ChartAxisText);
    drawState().TextAngle = 0;
}

} // namespace

// Values by category with the decision limits, the limits caption and the
// chart's two caption lines. Line points (tags 1 and 2) are limits that
// differ by category. The names of the groups of runs take the lines they
// need over the plot, those of the categories under it, and those of the
// limits their margin.
void drawDecisionChart(Chart& c, const ChartStyle& s) {
    const std::vector<RunGroup> groups = runGroups(c);
    QString readout;
    if (c.fUpperLimit > MissingValue) {
        // The three in one figure count that tells them apart.
        const double limits[] = {c.fLowerLimit, c.fCentreLine, c.fUpperLimit};
        const std::vector<QString> shown = FormatSFTogether(s.NumSF, limits);
        const QString lower = c.fLowerLimit == MissingValue ? QStringLiteral(" --") : shown[0];
        readout = QStringLiteral("LDL=") + lower + QStringLiteral(", Mean=") + shown[1] +
                  QStringLiteral(", UDL=") + shown[2];
    }
    const QStringList readoutLines = brokenCaption(c, readout);
    QStringList limitsLines = brokenCaption(c, c.sText2);
    QString grouping = c.sText1;
    const int readoutCount = std::max<int>(1, static_cast<int>(readoutLines.size()));
    int captions = 0;
    const PlotFrame scale(c);
    const auto layOut = [&] {
        // The caption lines keep their order (the limits' figures, the
        // limits' caption, the subgrouping caption), a line left free for
        // one that is empty before one that is not; empty lines after the
        // last caption give their room to the plot and the names.
        captions = static_cast<int>(readoutLines.size());
        if (!limitsLines.isEmpty()) captions = readoutCount + static_cast<int>(limitsLines.size());
        if (!grouping.isEmpty()) captions = readoutCount + std::max<int>(1, static_cast<int>(limitsLines.size())) + 1;
        if (!groups.empty()) captions = std::max(captions, 1);
        // A line over the plot for the names of the groups, more where they
        // need it.
        scale.restore(c);
        c.clearNameRows();
        c.iLinesAbove = static_cast<int16_t>(captions + (groups.empty() ? 0 : 1));
        c.SetScaling();
        if (grouping.isEmpty() && groups.empty()) {
            // No line of its own for a caption that is not there: the plot
            // starts where the highest label of its scale, centred on its top,
            // keeps clear of the last caption line over it.
            c.iPlotTop = std::max(c.iPlotTop, c.plotTopUnder(captions + 0.5));
            c.iAxisY = c.iPlotBottom;
        }
        c.FitLinesBelow();
        c.FitLimitNames();
        c.SetCategoryRange();
        if (categoriesAreNames(c)) c.addCategoryNames();
        if (!groups.empty()) addGroupNames(c, groups, captions);
        // A shortened name never reads as a limit's name ("...D..." as "UDL"
        // and "LDL").
        c.keepNamesApartFrom(c.limitNames());
        // The captions are laid out before the axis titles: in a small cell
        // those give way to them. A scale kept from a taller plot takes the
        // steps that keep this plot's markers off its frame.
        c.fitNames([&] {
            c.SetYScale();
            c.KeepYMarkersOffFrame();
            c.SetYScale();
        });
    };
    layOut();
    // In a cell too low to name every group of runs (their marks over the
    // plot and the key under it), the captions under the limits' figures
    // give way to the names, the subgrouping caption first (the key names
    // the groups in full), then the limits' caption: a group left unnamed
    // leaves its points unread, a caption leaves out a setting the chart
    // alone shows.
    const auto groupsLeftOut = [&] {
        const auto& rows = c.nameRows();
        return std::any_of(rows.begin(), rows.end(), [](const Chart::NameRow& r) {
            return r.place == ChartNamePlace::OverPlot && r.every > 1;
        });
    };
    if (groupsLeftOut() && (!grouping.isEmpty() || !limitsLines.isEmpty())) {
        if (!grouping.isEmpty()) {
            grouping.clear();
            layOut();
        }
        if (groupsLeftOut() && !limitsLines.isEmpty()) {
            limitsLines.clear();
            layOut();
        }
        // (Where that still leaves groups out, the captions stand.)
        if (groupsLeftOut()) {
            grouping = c.sText1;
            limitsLines = brokenCaption(c, c.sText2);
            layOut();
        }
    }
    c.SetFontSize(5);
    const int32_t centre = centreOf(c.iPlotLeft, c.iPlotRight);
    for (int i = 0; i < static_cast<int>(readoutLines.size()); ++i)
        c.DrawText(centre, c.captionBaseline(static_cast<double>(1 + i)), readoutLines[i], AlignBaseCentre,
                   s.ChartAxisText);
    for (int i = 0; i < static_cast<int>(limitsLines.size()); ++i)
        c.DrawText(centre, c.captionBaseline(static_cast<double>(1 + readoutCount + i)), limitsLines[i],
                   AlignBaseCentre, s.ChartAxisText);
    if (!grouping.isEmpty())
        c.DrawText(c.iPlotRight, c.captionBaseline(static_cast<double>(captions)), grouping, AlignBaseRight,
                   s.ChartAxisText);
    // The scale first, its title after the names (a title cut at its end
    // would read as the start of names that share it).
    c.SetYScale();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.SetCategoryRange();
    const QString yTitle = c.sYlabel;
    c.sYlabel.clear();
    c.DrawYAxisScaled(true);
    c.sYlabel = yTitle;
    c.DrawXAxis();
    c.PlotDataPoints(-1);
    c.drawNames();
    if (!yTitle.isEmpty()) drawYTitleBeside(c, s, yTitle);
    for (const int16_t tag : {int16_t(1), int16_t(2)})
        c.DrawLineSeries(tag, 1, s.ChartLimits);
    c.DrawLimits();
}

// Means (or standard deviations) by level; the points drawn without a
// marker carry the texts of the categories under the axis. A step that
// fails is left out and the drawing goes on.
void drawMarginalMeans(Chart& c, const ChartStyle& s) {
    const auto step = [](auto&& fn) {
        try {
            fn();
        } catch (const std::exception&) {
        }
    };
    c.bSmallXFont = c.fValue > 0;
    // Levels at 1 .. count, a step clear of the frame at either end.
    c.fXMin = 0;
    c.fXMax = static_cast<double>(c.xAxisCount + 1);
    // The levels of several factors: those that stand whole keep their
    // places where others go to the key.
    step([&] { c.addCategoryNames(false, true); });
    // The names of the groups under those of their levels, each over its
    // group's stretch: a group of k levels whose name stands at o + (k + 1) / 2
    // holds the positions o + 1 .. o + k.
    step([&] {
        Chart::NameRow row;
        row.fontSize = c.bSmallXFont ? 2.5 : 5;
        row.plotGivesWay = true;
        double before = 0;
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.iDotType != 0) continue;
            const double k = std::max(1.0, 2 * (dp.fX - before) - 1);
            if (!dp.sId2.isEmpty()) {
                row.names.push_back(dp.sId2);
                row.at.push_back(dp.fX);
                row.from.push_back(before + 0.5);
                row.to.push_back(before + k + 0.5);
            }
            before += k;
        }
        if (!row.names.empty()) c.addNameRow(std::move(row));
    });
    // The scale fitted to this drawing's plot: one kept from a taller plot
    // may leave a marker on the frame of a shorter one. The two caption
    // lines kept over the plot hold nothing of this chart: where the names
    // under it would be left out, the plot starts under the title (half a
    // line down, for its highest label) and gives them that room.
    step([&] {
        const auto fit = [&] {
            c.fitNames([&] {
                c.SetYScale();
                c.KeepYMarkersOffFrame();
                c.SetYScale();
            });
        };
        const PlotFrame before(c);
        fit();
        const auto leftOut = [&] {
            const auto& rows = c.nameRows();
            return std::any_of(rows.begin(), rows.end(), [](const Chart::NameRow& r) { return r.every > 1; });
        };
        const int32_t higher = c.plotTopUnder(0.5);
        if (leftOut() && higher < before.top) {
            before.restore(c);
            c.iPlotTop = higher;
            fit();
        }
        // Names still thinned ("Härte" and "Druck" over two levels each)
        // stand all of them on their line where it holds them side by side.
        c.spreadThinnedRows();
    });
    step([&] {
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    });
    // The scale first, its title after the names (below).
    const QString yTitle = c.sYlabel;
    c.sYlabel.clear();
    step([&] { c.DrawYAxisScaled(true); });
    c.sYlabel = yTitle;
    step([&] { c.DrawXAxis(); });
    step([&] { c.PlotDataPoints(-1); });
    step([&] { c.drawNames(); });
    // The Y title, turned beside the scale, in the stretch of its column
    // that the names under the plot leave it.
    if (!yTitle.isEmpty()) step([&] { drawYTitleBeside(c, s, yTitle); });
    // A chart left empty says why, in the middle of its plot.
    if (!c.sText2.isEmpty())
        step([&] {
            c.SetFontSize(5);
            c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), centreOf(c.iPlotTop, c.iPlotBottom), c.sText2,
                       AlignBaseCentre, s.ChartAxisText, Chart::TextPlace::Free, {c.iPlotLeft, c.iPlotRight});
        });
}

namespace {

// The legend of a run chart: each entry "= name" beside its series' marker,
// in two columns or, where the names need the width, one; each broken
// between words onto up to three caption lines, all in one font, as small
// as it must be down to the legible floor; the plot keeps a third of the
// cell. Where the names do not fit so, the same with each name shortened
// to what tells it apart (after its "= "); then both again with the plot
// keeping only three lines of its axis font. Where nothing of that holds
// them, two columns of one line each, the names shortened.
struct RunLegend {
    int32_t font = 0;
    int columns = 2;
    std::vector<QStringList> lines;
    std::vector<int> firstLine; // the caption line of each entry's first line (from 1)
    int captionLines = 0;
    bool fromCell = false; // from the cell's left edge, not the plot's
};

struct RunLegendGeometry {
    int32_t first = 0, half = 0; // the first column's marker, and the step to the second
    int32_t textFrom(int i, int columns) const { return (columns == 2 && i % 2 == 1 ? first + half : first); }
};

RunLegendGeometry runLegendGeometry(const Chart& c, bool fromCell) {
    if (fromCell) {
        // Over the Y scale's labels too: the first marker a marker's width
        // in from the cell's edge, the columns halving what is left.
        const int32_t first = c.ox + c.textPad() + 2 * c.markerRadius();
        return {first, static_cast<int32_t>(num::roundHalfEven((c.ox + c.iWidth - c.textPad() - first) / 2.0))};
    }
    return {c.iPlotLeft + 3 * c.PctToWidth(2),
            static_cast<int32_t>(num::roundHalfEven((c.iPlotRight - c.iPlotLeft) / 2.0))};
}

RunLegend fitRunLegend(Chart& c, const std::vector<QString>& legend) {
    Canvas& canvas = drawCanvas();
    const NameMeasure measure = [&](const QString& t, int32_t h) {
        SetChartFont(h);
        return canvas.textExtent(t).width;
    };
    const auto n = static_cast<int>(legend.size());
    const int32_t right = c.ox + c.iWidth - c.textPad();
    c.SetFontSize(5);
    NameRules rules;
    rules.font = drawState().FontHeight;
    rules.floor = std::min(rules.font, c.legibleHeight());
    const int32_t pitch = c.axisFontHeight() + c.captionGap();
    // The caption lines the legend may take where the plot keeps `least`.
    const auto mostLines = [&](int32_t least) {
        return std::max((n + 1) / 2, (c.iPlotBottom - c.plotTopUnder(0) - least) / std::max(1, pitch));
    };
    const auto attempt = [&](const std::vector<QString>& entries, int most,
                             bool fromCell) -> std::optional<RunLegend> {
        const RunLegendGeometry g = runLegendGeometry(c, fromCell);
        for (const int32_t h : nameFonts(rules))
            for (const int columns : {2, 1}) {
                // Each column's names keep clear of the next column's marker.
                const int32_t width = columns == 2 ? std::min(g.half - 2 * c.labelOffset(),
                                                              right - (g.first + g.half + c.labelOffset()))
                                                   : right - (g.first + c.labelOffset());
                for (int wrap = 1; wrap <= 3; ++wrap) {
                    RunLegend out{h, columns, {}, {}, 0, fromCell};
                    for (const QString& entry : entries) {
                        QStringList l = linesWithin(entry, wrap, width, h, measure);
                        if (l.isEmpty()) break;
                        out.lines.push_back(std::move(l));
                    }
                    if (static_cast<int>(out.lines.size()) != n) continue;
                    for (int i = 0; i < n; i += columns) {
                        qsizetype tallest = 1;
                        for (int k = i; k < std::min(n, i + columns); ++k) {
                            out.firstLine.push_back(out.captionLines + 1);
                            tallest = std::max(tallest, out.lines[static_cast<size_t>(k)].size());
                        }
                        out.captionLines += static_cast<int>(tallest);
                    }
                    if (out.captionLines <= most) return out;
                }
            }
        return std::nullopt;
    };
    // The names shortened to what tells them apart, each after its "= ".
    std::vector<QString> names;
    for (const QString& entry : legend)
        names.push_back(entry.mid(2));
    std::vector<QString> shortened = c.tellingParts(names);
    for (QString& part : shortened)
        part = QStringLiteral("= ") + part;
    // Whole, then shortened; where neither fits, the legend reaches left
    // over the Y scale's labels, then the plot gives up height to it, down
    // to three lines of its axis font.
    for (const int32_t least : {std::max(c.PctToHeight(35), 3 * c.axisFontHeight()), 3 * c.axisFontHeight()})
        for (const bool fromCell : {false, true}) {
            if (auto out = attempt(legend, mostLines(least), fromCell)) return *out;
            if (!shortened.empty())
                if (auto out = attempt(shortened, mostLines(least), fromCell)) return *out;
        }
    RunLegend out{rules.floor, 2, {}, {}, (n + 1) / 2, true};
    for (int i = 0; i < n; ++i) {
        out.lines.push_back({shortened.empty() ? legend[static_cast<size_t>(i)] : shortened[static_cast<size_t>(i)]});
        out.firstLine.push_back(i / 2 + 1);
    }
    return out;
}

} // namespace

// One series per response by run, with a legend above the plot: the point
// of each series at run 1 names the series.
void drawRunChart(Chart& c, const ChartStyle& s) {
    std::vector<QString> legend;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.fX != 1.0f) continue;
        if (static_cast<int>(legend.size()) == MaxRunSeries) throw VxError::subscript();
        legend.push_back(QStringLiteral("= ") + dp.sId2);
    }
    const int n = static_cast<int>(legend.size());
    const auto fitLegend = [&] {
        c.iLinesAbove = static_cast<int16_t>(num::roundHalfEven((n + 1) / 2.0));
        c.SetScaling();
        c.FitLinesBelow();
        // The legend's columns stand over the plot, whose left edge the Y
        // scale's labels set: a trial scale gives it, and the scale is
        // fitted afresh to the plot's height once the legend has taken its
        // lines.
        const double yMin = c.fYMin, yMax = c.fYMax, yMajor = c.fYMajor, yMinor = c.fYMinor;
        const QString yFormat = c.sYFormat;
        c.SetYScale();
        const RunLegend out = fitRunLegend(c, legend);
        c.fYMin = yMin;
        c.fYMax = yMax;
        c.fYMajor = yMajor;
        c.fYMinor = yMinor;
        c.sYFormat = yFormat;
        // A legend over the Y scale's labels keeps a line clear of the top one.
        c.iLinesAbove = static_cast<int16_t>(std::max<int>(out.captionLines + (out.fromCell ? 1 : 0), c.iLinesAbove));
        c.SetScaling();
        c.FitLinesBelow();
        return out;
    };
    RunLegend fitted = fitLegend();
    // A scale kept from an earlier, larger drawing keeps the markers of this
    // lower plot off its frame too; its wider labels may move the plot's
    // left edge, so the legend is fitted again over the scale it now has.
    if (c.widenKeptYScale()) {
        fitted = fitLegend();
        c.widenKeptYScale();
    }
    c.DrawCategoryAxes();
    c.PlotDataPoints(3);
    const RunLegendGeometry g = runLegendGeometry(c, fitted.fromCell);
    const int32_t right = c.ox + c.iWidth - c.textPad();
    SetChartFont(fitted.font);
    for (int i = 0; i < n; ++i) {
        const int32_t x = g.textFrom(i, fitted.columns);
        const int32_t to = fitted.columns == 2 && i % 2 == 0 && i + 1 < n ? g.first + g.half - c.labelOffset() : right;
        const int line = fitted.firstLine[static_cast<size_t>(i)];
        const int32_t y = c.captionBaseline(static_cast<double>(line));
        c.DrawMarker(x, y - c.PctToHeight(5.0f / 3.0f), MarkerIndex(i + 1));
        const QStringList& lines = fitted.lines[static_cast<size_t>(i)];
        for (qsizetype j = 0; j < lines.size(); ++j)
            c.DrawText(x + c.labelOffset(), c.captionBaseline(static_cast<double>(line + j)), lines[j], AlignBaseLeft,
                       s.ChartAxisText, Chart::TextPlace::Fixed, {x + c.labelOffset(), std::max(to, x + c.labelOffset() + 1), false});
    }
}

// The averages on a value axis through the middle of the plot, stacked
// below it, and above it the lines that join averages that do not differ,
// each end marked by a short stroke. The scale stands under the plot, where
// the stacks cannot reach its ticks and labels.
void drawPairwiseChart(Chart& c, const ChartStyle& s) {
    c.SetXRange();
    // The plot reaches almost to the cell's sides (it has no Y scale): it
    // keeps half the scale's widest label in from each, so that the labels
    // at its ends stand over their ticks and two or more of them read apart;
    // a third of the cell's width it keeps at the least.
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t half = (c.widestXLabel() + 1) / 2;
        const int32_t least = c.iWidth / 3;
        const int32_t left = std::max(c.iPlotLeft, c.ox + c.textPad() + half);
        const int32_t right = std::min(c.iPlotRight, c.ox + c.iWidth - c.textPad() - half);
        if (right - left < least) break;
        c.iPlotLeft = left;
        c.iPlotRight = right;
    }
    // The difference's caption and alpha side by side over the plot, or
    // where they do not fit so, alpha on a line of its own under it: the
    // plot starts a line lower.
    c.SetFontSize(5);
    const QString alpha = QStringLiteral("alpha = ") + num::userSingleText(c.fValue);
    const auto wide = [](const QString& t) { return drawCanvas().textExtent(t).width; };
    const bool apart = c.sText2.isEmpty() ||
                       wide(c.sText2) + 2 * wide(QStringLiteral("0")) + wide(alpha) <= c.iPlotRight - c.iPlotLeft;
    if (!apart) c.iPlotTop = std::max(c.iPlotTop, c.plotTopUnder(3));
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    // -12 .. +12, widened alike both ways when more group rows or a deeper
    // stack of dots need it, so that the axis stays in the middle; and
    // further, as far as keeps the deepest dot and the highest row's strokes
    // off the frame.
    double high = 0, deep = 0;
    for (const LinePoint& lp : c.LinePoints)
        high = std::max(high, lp.fY);
    for (const DataPoint& dp : c.DataPoints)
        if (dp.fY != MissingValue) deep = std::max(deep, -dp.fY);
    double reach = std::max({12.0, high + 1, deep + 1});
    const int32_t radius = c.markerRadius(), stroke = c.PctToHeight(0.75f);
    const auto clear = [&] {
        c.fYMin = -reach;
        c.fYMax = reach;
        return c.DataToY(-deep) + radius + 1 < c.iPlotBottom && c.DataToY(high) - stroke - 1 > c.iPlotTop;
    };
    const double least = reach;
    while (!clear() && reach < 1000) reach *= 1.25;
    // A cell too low for any: the least range, as the rows ask it.
    if (!clear()) {
        reach = least;
        clear();
    }
    c.iAxisY = c.DataToY(0);
    c.DrawXAxis();
    const int32_t axis = c.iAxisY;
    c.iAxisY = c.iPlotBottom;
    c.DrawXScale(true);
    c.iAxisY = axis;
    c.PlotDataPoints(-1);
    c.DrawLineSeries(1, 1, s.ChartDataLine);
    for (const LinePoint& lp : c.LinePoints) {
        const int32_t x = c.DataToX(lp.fX);
        const int32_t y = c.DataToY(lp.fY);
        DrawLine(x, y - stroke, x, y + stroke, s.ChartDataLine);
    }
    c.SetFontSize(5);
    if (!c.sText1.isEmpty())
        c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.captionBaseline(1), c.sText1, AlignBaseCentre,
                   s.ChartTitles);
    if (!c.sText2.isEmpty())
        c.DrawText(c.iPlotLeft, c.captionBaseline(2), c.sText2, AlignBaseLeft, s.ChartAxisText);
    c.DrawText(c.iPlotRight, c.captionBaseline(apart ? 2 : 3), alpha, AlignBaseRight, s.ChartAxisText);
}

QString decisionPointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s) {
    if (c.sTextType == u"Main")
        return QStringLiteral("Level = ") + p.sId + Sep + c.sYlabel + QStringLiteral(" (Mean) = ") +
               pointValue(c, &DataPoint::fY, p.fY, s);
    if (bCtrl) return s.runSettings(clickedRun(num::leadingNumber(p.sId)));
    return QStringLiteral("Run = ") + p.sId + Sep + c.sYlabel + QStringLiteral(" (") + c.sTextType +
           QStringLiteral(") = ") + pointValue(c, &DataPoint::fY, p.fY, s);
}

QString marginalMeansPointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return p.sId2 + Eq + p.sId + Sep + c.sYlabel + QStringLiteral(" (") + c.sTextType +
           QStringLiteral(") = ") + pointValue(c, &DataPoint::fY, p.fY, s);
}

QString pairwisePointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s) {
    if (bCtrl) return s.runSettings(clickedRun(num::leadingNumber(p.sId2)));
    return c.sXlabel + Eq + pointValue(c, &DataPoint::fX, p.fX, s) + QStringLiteral(", Run = ") +
           p.sId2;
}

QString runPointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s) {
    if (bCtrl) return s.runSettings(clickedRun(num::leadingNumber(ValueToStoredText(p.fX))));
    if (c.sTextType == u"Range")
        return p.sId2 + QStringLiteral(" (range) = ") + pointValue(c, &DataPoint::fY, p.fY, s) +
               QStringLiteral(", Run = ") + ValueToText(p.fX);
    return p.sId2 + Eq + pointValue(c, &DataPoint::fY, p.fY, s) + QStringLiteral(", Run = ") +
           ValueToText(p.fX);
}

} // namespace vx
