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

} // namespace

// Values by category with the decision limits, the limits caption and the
// chart's two caption lines. Line points (tags 1 and 2) are limits that
// differ by category.
void drawDecisionChart(Chart& c, const ChartStyle& s) {
    c.DrawCategoryAxes();
    c.PlotDataPoints(5);
    for (const int16_t tag : {int16_t(1), int16_t(2)})
        c.DrawLineSeries(tag, 1, s.ChartLimits);
    c.DrawLimits();
    c.SetFontSize(5);
    const int32_t centre = centreOf(c.iPlotLeft, c.iPlotRight);
    if (c.fUpperLimit > MissingValue) {
        // Each limit in the figures that tell it from the other two.
        const auto limit = [&](float v) {
            return FormatSFDistinct(s.NumSF, v, {c.fLowerLimit, c.fCentreLine, c.fUpperLimit});
        };
        const QString lower =
            c.fLowerLimit == MissingValue ? QStringLiteral(" --") : limit(c.fLowerLimit);
        c.DrawText(centre, c.PctToY(8.5f),
                   QStringLiteral("LDL=") + lower + QStringLiteral(", Mean=") +
                       limit(c.fCentreLine) + QStringLiteral(", UDL=") + limit(c.fUpperLimit),
                   AlignBaseCentre, s.ChartAxisText);
    }
    if (!c.sText2.isEmpty())
        c.DrawText(centre, c.PctToY(13.5f), c.sText2, AlignBaseCentre, s.ChartAxisText);
    if (!c.sText1.isEmpty())
        c.DrawText(c.iPlotRight, c.PctToY(18.5f), c.sText1, AlignBaseRight, s.ChartAxisText);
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
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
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
            c.DrawText(x, c.PctToY(95), dp.sId2, AlignBottomCentre, s.ChartAxisText,
                       Chart::TextPlace::Fixed, {from, to});
        });
    }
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
        const int32_t y = c.PctToY(6.0f + 5.0f * static_cast<float>((i - 1) / 2) + 2.5f);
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
    float reach = 12;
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
        c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.PctToY(8.5f), c.sText1, AlignBaseCentre,
                   s.ChartTitles);
    if (!c.sText2.isEmpty())
        c.DrawText(c.iPlotLeft, c.PctToY(13.5f), c.sText2, AlignBaseLeft, s.ChartAxisText);
    c.DrawText(c.iPlotRight, c.PctToY(13.5f), QStringLiteral("alpha = ") + num::userSingleText(c.fValue),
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
