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

// The caption lines above the plot of a decision chart (the limits
// read-out, the line of v, H and alpha, and the order of the runs) when
// each takes one line; the lines of group names stand under them.
constexpr int DecisionCaptionLines = 3;

// A caption of items joined by ", " (a read-out of figures) on as few
// lines as hold it in the cell's width, in the smallest font a caption is
// made: broken after a separator, never inside an item, so that no figure
// is lost. Empty for no caption.
QStringList brokenCaption(Chart& c, const QString& text) {
    if (text.isEmpty()) return {};
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    SetChartFont(std::max({1, font * 3 / 5, std::min(font, c.legibleHeight())}));
    Canvas& canvas = drawCanvas();
    const int32_t width = c.iWidth - 2 * c.textPad();
    const QStringList items = text.split(Sep);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = i + 1 < items.size() ? items[i] + u',' : items[i];
        const QString joined = line.isEmpty() ? item : line + u' ' + item;
        if (!line.isEmpty() && canvas.textExtent(joined).width > width) {
            lines << line;
            line = item;
        } else {
            line = joined;
        }
    }
    lines << line;
    c.SetFontSize(5);
    return lines;
}

// Whether each group's name fits over its own stretch of the axis, in the
// axis font made as small as a text may be made; else they take two lines,
// each name over its own stretch and the next one's.
bool groupNamesFitOneLine(Chart& c, const std::vector<RunGroup>& groups) {
    c.SetFontSize(5);
    const int32_t step = std::abs(c.DataToX(1) - c.DataToX(0));
    const int32_t font = drawState().FontHeight;
    for (const RunGroup& g : groups) {
        const int32_t room = std::abs(c.DataToX(g.last) - c.DataToX(g.first)) + step - c.textGap();
        const int64_t width = drawCanvas().textExtent(g.name).width;
        if (width * 3 / 5 > room && font > 0) return false;
    }
    return true;
}

// The names of the groups over the plot, clear of the points and lines in
// it: each starts over its group's first position and keeps to its stretch
// (on two lines, to its own and the next group's).
void drawGroupNames(Chart& c, const ChartStyle& s, const std::vector<RunGroup>& groups, int lines,
                    int captions) {
    c.SetFontSize(5);
    const int32_t step = std::abs(c.DataToX(1) - c.DataToX(0));
    const auto left = [&](size_t i) {
        return i < groups.size() ? c.DataToX(groups[i].first) - step / 2 : c.iPlotRight;
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        const int line = static_cast<int>(i) % lines;
        const int32_t from = left(i) + c.textGap() / 2;
        const int32_t to = left(i + static_cast<size_t>(lines)) - c.textGap() / 2;
        const int32_t y = c.captionBaseline(static_cast<double>(captions + line + 1));
        c.DrawText(from, y, groups[i].name, AlignBaseLeft, s.ChartAxisText, Chart::TextPlace::Fixed,
                   {from, to});
    }
}

} // namespace

// Values by category with the decision limits, the limits caption and the
// chart's two caption lines. Line points (tags 1 and 2) are limits that
// differ by category. The names of the groups of runs take a line (or two)
// of their own above the plot.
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
    const QStringList limitsLines = brokenCaption(c, c.sText2);
    const int readoutCount = std::max<int>(1, static_cast<int>(readoutLines.size()));
    const int captions = readoutCount + std::max<int>(1, static_cast<int>(limitsLines.size())) + 1;
    int lines = 0;
    if (!groups.empty()) {
        c.fXMin = 0;
        c.fXMax = c.xAxisCount;
        lines = groupNamesFitOneLine(c, groups) ? 1 : 2;
    }
    c.iLinesAbove = static_cast<int16_t>(captions + lines);
    c.SetScaling();
    c.FitLinesBelow();
    // The captions are laid out before the axis titles: in a small cell
    // those give way to them.
    c.SetYScale();
    c.SetFontSize(5);
    const int32_t centre = centreOf(c.iPlotLeft, c.iPlotRight);
    for (int i = 0; i < static_cast<int>(readoutLines.size()); ++i)
        c.DrawText(centre, c.captionBaseline(static_cast<double>(1 + i)), readoutLines[i], AlignBaseCentre,
                   s.ChartAxisText);
    for (int i = 0; i < static_cast<int>(limitsLines.size()); ++i)
        c.DrawText(centre, c.captionBaseline(static_cast<double>(1 + readoutCount + i)), limitsLines[i],
                   AlignBaseCentre, s.ChartAxisText);
    if (!c.sText1.isEmpty())
        c.DrawText(c.iPlotRight, c.captionBaseline(static_cast<double>(captions)), c.sText1, AlignBaseRight,
                   s.ChartAxisText);
    c.DrawCategoryAxes();
    c.PlotDataPoints(-1);
    if (lines > 0) drawGroupNames(c, s, groups, lines, captions);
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
    step([&] { c.SetYScale(); });
    step([&] {
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    });
    c.bSmallXFont = c.fValue > 0;
    // Levels at 1 .. count, a step clear of the frame at either end.
    c.fXMin = 0;
    c.fXMax = static_cast<double>(c.xAxisCount + 1);
    step([&] { c.DrawYAxisScaled(true); });
    step([&] { c.DrawXAxis(); });
    step([&] { c.PlotDataPoints(-1); });
    // The group texts, each under its own stretch of the axis: up to half
    // way to its neighbours.
    std::vector<int32_t> groups;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.iDotType == 0) step([&] { groups.push_back(c.DataToX(dp.fX)); });
    size_t g = 0;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.iDotType != 0 || g >= groups.size()) continue;
        const int32_t x = groups[g];
        const int32_t half = c.textGap() / 2;
        const int32_t from = g > 0 ? (groups[g - 1] + x) / 2 + half : c.ox;
        const int32_t to = g + 1 < groups.size() ? (x + groups[g + 1]) / 2 - half : c.ox + c.iWidth;
        ++g;
        step([&] {
            c.DrawText(x, c.captionFoot(1), dp.sId2, AlignBottomCentre, s.ChartAxisText,
                       Chart::TextPlace::Fixed, {from, to});
        });
    }
    // A chart left empty says why, in the middle of its plot.
    if (!c.sText2.isEmpty())
        step([&] {
            c.SetFontSize(5);
            c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), centreOf(c.iPlotTop, c.iPlotBottom), c.sText2,
                       AlignBaseCentre, s.ChartAxisText, Chart::TextPlace::Free, {c.iPlotLeft, c.iPlotRight});
        });
}

// One series per response by run, with a legend of two columns above the
// plot: the point of each series at run 1 names the series.
void drawRunChart(Chart& c, const ChartStyle& s) {
    std::vector<QString> legend;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.fX != 1.0f) continue;
        if (static_cast<int>(legend.size()) == MaxRunSeries) throw VxError::subscript();
        legend.push_back(QStringLiteral("= ") + dp.sId2);
    }
    const int n = static_cast<int>(legend.size());
    c.iLinesAbove = static_cast<int16_t>(num::roundHalfEven((n + 1) / 2.0));
    c.SetScaling();
    c.FitLinesBelow();
    c.DrawCategoryAxes();
    c.PlotDataPoints(3);
    c.SetFontSize(5);
    const int32_t half = static_cast<int32_t>(num::roundHalfEven((c.iPlotRight - c.iPlotLeft) / 2.0));
    const int32_t first = c.iPlotLeft + 3 * c.PctToWidth(2);
    // A name keeps to its column: the first ends before the second's marker,
    // the second at the cell's edge. All stand in one font.
    const auto room = [&](int i) {
        const bool second = i % 2 == 0;
        const int32_t x = (second ? first + half : first) + c.labelOffset();
        const int32_t to = second || i == n ? c.ox + c.iWidth - c.textPad()
                                            : first + half - c.labelOffset();
        return Chart::TextRoom{x, to, false};
    };
    std::vector<std::pair<QString, int32_t>> rooms;
    for (int i = 1; i <= n; ++i)
        rooms.emplace_back(legend[static_cast<size_t>(i - 1)], room(i).to - room(i).from);
    c.FitFont(rooms);
    for (int i = 1; i <= n; ++i) {
        const int32_t x = i % 2 == 0 ? first + half : first;
        const int32_t y = c.captionBaseline(static_cast<double>((i - 1) / 2 + 1));
        c.DrawMarker(x, y - c.PctToHeight(5.0f / 3.0f), MarkerIndex(i));
        c.DrawText(x + c.labelOffset(), y, legend[static_cast<size_t>(i - 1)], AlignBaseLeft,
                   s.ChartAxisText, Chart::TextPlace::Fixed, room(i));
    }
}

// The averages on a value axis through the middle of the plot, stacked
// below it, and above it the lines that join averages that do not differ,
// each end marked by a short stroke.
void drawPairwiseChart(Chart& c, const ChartStyle& s) {
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    // -12 .. +12, widened alike both ways when more group rows or a deeper
    // stack of dots need it, so that the axis stays in the middle.
    double reach = 12;
    for (const LinePoint& lp : c.LinePoints)
        reach = std::max(reach, lp.fY + 1);
    for (const DataPoint& dp : c.DataPoints)
        if (dp.fY != MissingValue) reach = std::max(reach, -dp.fY + 1);
    c.fYMin = -reach;
    c.fYMax = reach;
    c.iAxisY = c.DataToY(0);
    c.SetXRange();
    c.DrawXAxis();
    c.DrawXScale(true);
    c.PlotDataPoints(-1);
    c.DrawLineSeries(1, 1, s.ChartDataLine);
    const int32_t stroke = c.PctToHeight(0.75f);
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
    c.DrawText(c.iPlotRight, c.captionBaseline(2), QStringLiteral("alpha = ") + num::userSingleText(c.fValue),
               AlignBaseRight, s.ChartAxisText);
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
