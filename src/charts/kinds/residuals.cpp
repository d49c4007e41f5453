// Residual and probability plots: their drawings, and what a click on their
// points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "charts/namelayout.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "stats/normaldist.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

} // namespace

// The values of the click texts tell the point from the chart's others:
// residuals by their residuals, settings and predictions by theirs.
QString residualsByRunText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return QStringLiteral("Residual = ") + pointValue(c, &DataPoint::fY, p.fY, s) +
           QStringLiteral(", Run/Rep = ") + p.sId2;
}

QString residualsByFactorText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return QStringLiteral("Residual = ") + pointValue(c, &DataPoint::fY, p.fY, s) +
           QStringLiteral(", Run/Rep = ") + p.sId;
}

QString residualsByPredictedText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    QString text = QStringLiteral("Residual = ") + pointValue(c, &DataPoint::fY, p.fY, s) + Sep +
                   c.sXlabel + Eq + pointValue(c, &DataPoint::fX, p.fX, s) +
                   QStringLiteral(", Run = ") + p.sId;
    if (p.sId2 != u"0") text += QStringLiteral(", Rep = ") + p.sId2;
    return text;
}

QString normalResidualsText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s) {
    if (bCtrl) return s.runSettings(clickedRun(num::leadingNumber(p.sId)));
    return QStringLiteral("Residual = ") + pointValue(c, &DataPoint::fX, p.fX, s) +
           QStringLiteral(", Run = ") + p.sId + QStringLiteral(", Rep = ") + p.sId2;
}

QString normalEffectsText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return p.sId + QStringLiteral(", Effect = ") + pointValue(c, &DataPoint::fX, p.fX, s);
}

QString normalRegResidualsText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    QString text = QStringLiteral("Residual = ") + pointValue(c, &DataPoint::fX, p.fX, s) +
                   QStringLiteral(", Run = ") + p.sId;
    if (p.sId2 != u"0") text += QStringLiteral(", Rep = ") + p.sId2;
    return text;
}

// A factor of categories is placed by level position: the level is told
// by the name under the axis at that position, the point without a value
// there.
QString regResidualsByFactorText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    QString setting = pointValue(c, &DataPoint::fX, p.fX, s);
    if (c.xAxisCount > 0)
        for (const DataPoint& name : c.DataPoints)
            if (name.fY == MissingValue && (name.idf & 1) && name.fX == p.fX) setting = name.sId;
    return QStringLiteral("Residual = ") + pointValue(c, &DataPoint::fY, p.fY, s) + Sep +
           c.sXlabel + Eq + setting + QStringLiteral(", Run = ") + p.sId;
}

// ------------------------------------------------------------ renderers

namespace {

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

int32_t rounded(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// Residuals scatter about zero: a range that stays on one side of it is
// widened to reach it, so that the zero line lies inside the plot.
void widenToZero(Chart& c) {
    if (c.fYMin > 0) c.fYMin = 0;
    if (c.fYMax < 0) c.fYMax = 0;
}

// What the four residual kinds share: the plot area, the Y axis with its
// title above it, and the X axis drawn as the zero line of the residuals.
enum class ResidualX { Categories, Values };

void residualFrame(Chart& c, const ChartStyle& s, bool widen, ResidualX x) {
    if (widen) widenToZero(c);
    if (x == ResidualX::Categories) {
        c.fXMin = 0;
        c.fXMax = c.xAxisCount;
    } else {
        c.SetXRange();
        // Settings by level position keep half a step inside the frame.
        if (c.xAxisCount > 0) {
            c.fXMin -= 0.5f;
            c.fXMax += 0.5f;
        }
    }
    // The names of levels under the plot take the room they need from it.
    // Levels' residuals (whose range reaches zero) keep their markers off
    // the frame also where a scale kept from a larger drawing meets a lower
    // plot.
    c.fitNames([&] {
        c.FitYLabels();
        if (widen && x == ResidualX::Categories && c.widenKeptYScale()) c.FitYLabels();
    });
    // Positions keep their markers off the frame at the plot's width.
    if (x == ResidualX::Categories) c.SetCategoryRange();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.DrawYAxis(false);
    c.iAxisY = c.DataToY(0);
    c.DrawXAxis();
}

void residualCaption(Chart& c, const ChartStyle& s, const QString& text, double line) {
    if (text.isEmpty()) return;
    c.SetFontSize(5);
    c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.captionBaseline(line), text, AlignBaseCentre,
               s.ChartTitles);
}

// Runs a step of the normal plot; one that fails is left out and the
// drawing goes on.
template <class Fn> void step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

// The probabilities of the normal plot's grid, top to bottom.
constexpr double GridProbabilities[] = {0.99f, 0.95f, 0.9f, 0.7f, 0.5f, 0.3f, 0.1f, 0.05f, 0.01f};
// The normal-score axis runs between these tail probabilities, or further
// where the outermost ranks need it (normalScoreReach).
constexpr double TailProbability = 0.001f;

// How far the normal-score axis must reach either way for the outermost
// ranks' markers to keep off the frame: where many points put those ranks
// near the tail probabilities, beyond them.
double normalScoreReach(const Chart& c) {
    double outermost = 0;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.iSeqPtr >= 1 && dp.fY > 0 && dp.fY < 1)
            outermost = std::max(outermost, std::fabs(static_cast<double>(NormalInverse(static_cast<float>(dp.fY)))));
    // The tallest marker (the diamond) reaches 1.5 radii up and down.
    const double room = num::roundHalfEven(1.5 * c.markerRadius()) + 1;
    const double height = c.iPlotBottom - c.iPlotTop;
    return height > 2 * room ? outermost * height / (height - 2 * room) : 0;
}

} // namespace

// Kind 6. The range is the residuals' own: when they are all of one sign
// the zero line may lie outside the plot, and it is drawn there all the same.
//
// Its two caption lines (the response, the run order) are two texts: where
// the cell's lines stand no further apart than the lines of one text, the
// second stands lower by the gap that parts two names of a column, and the
// plot starts that much lower (else a response cut short would read on into
// "Random run order").
void drawResidualsByRun(Chart& c, const ChartStyle& s) {
    double second = 2;
    if (!c.sText1.isEmpty() && !c.sText2.isEmpty()) {
        c.SetFontSize(5);
        const int32_t h = drawState().FontHeight;
        const int32_t apart = nameLinePitch(h) + nameStackGap(h);
        const int32_t first = c.captionBaseline(1);
        while (c.captionBaseline(second) - first < apart && second < 3) second += 0.05;
        if (second > 2) c.iPlotTop = std::max(c.iPlotTop, c.plotTopUnder(second));
    }
    residualFrame(c, s, false, ResidualX::Categories);
    c.DrawYScale(true);
    c.DrawXScale(false);
    c.PlotDataPoints(-1);
    // A response cut short keeps its first and last words.
    c.SetFontSize(5);
    residualCaption(c, s, titleWithin(c, c.sText1, c.iWidth - 2 * c.textPad(), true), 1);
    residualCaption(c, s, c.sText2, second);
}

// Kind 7: the levels' names under the plot, each within its level's
// stretch of the axis (the points carry them as their labels).
void drawResidualsByFactor(Chart& c, const ChartStyle& s) {
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    c.addCategoryNames(true);
    // Each point keeps its run and replication ("103/1") for its read-out:
    // a level name shortened reads as none of them ("...03..." would read
    // as run 103 too).
    std::vector<QString> runs;
    for (const DataPoint& dp : c.DataPoints)
        if (!dp.sId.isEmpty()) runs.push_back(dp.sId);
    c.keepNamesApartFrom(runs);
    residualFrame(c, s, true, ResidualX::Categories);
    c.DrawXScale(false);
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    c.drawNames();
}

// Kind 8: the X axis is the zero line; the scale stands under the plot,
// off the points about zero.
void drawResidualsByPredicted(Chart& c, const ChartStyle& s) {
    residualFrame(c, s, true, ResidualX::Values);
    c.iAxisY = c.iPlotBottom; // the zero line drawn, the scale goes under the plot
    c.DrawXScale(true);
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    residualCaption(c, s, c.sText1, 1);
}

// Kind 20.
void drawRegResidualsByFactor(Chart& c, const ChartStyle& s) {
    // The scale's line and the X title's under the plot.
    if (c.iLinesBelow < 2) {
        c.iLinesBelow = 2;
        c.SetScaling();
        c.FitLinesBelow();
    }
    // Levels by position are named under the plot.
    if (c.xAxisCount > 0) {
        c.SetXRange();
        c.fXMin -= 0.5f;
        c.fXMax += 0.5f;
        c.addCategoryNames();
    }
    residualFrame(c, s, true, ResidualX::Values);
    c.iAxisY = c.iPlotBottom; // the zero line drawn, the scale and the levels go under the plot
    c.DrawXScale(false);
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    c.drawNames();
}

// Kinds 9, 14 and 16: values against normal scores, with the probability
// grid as the only Y axis. fValue > 0 is the slope of the reference line
// through the origin (data units per normal score); 0 draws the frame
// alone; below 0 the line is the one fitted with a selection rectangle, if
// any. Every step that fails is left out.
void drawNormalPlot(Chart& c, const ChartStyle& s) {
    // The probabilities' labels left of the grid: the plot's left edge moves
    // to give the widest of them room in the cell.
    step([&] {
        c.SetFontSize(5);
        int32_t widest = 0;
        for (const double p : GridProbabilities)
            widest = std::max(widest, drawCanvas().textExtent(FormatFixed(2, p)).width);
        c.iPlotLeft = std::max(c.iPlotLeft, c.ox + c.textPad() + widest + c.PctToWidth(1.5f));
    });
    step([&] {
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartAxes, s.ChartArea);
    });
    c.fYMin = NormalInverse(TailProbability);
    c.fYMax = NormalInverse(1 - TailProbability);
    step([&] {
        const double reach = normalScoreReach(c);
        c.fYMin = std::min(c.fYMin, -reach);
        c.fYMax = std::max(c.fYMax, reach);
    });
    step([&] { c.SetFontSize(5); });
    for (const double p : GridProbabilities)
        step([&] {
            const int32_t y = c.ProbToY(p);
            const int32_t x = c.iPlotLeft - c.PctToWidth(1.5f);
            DrawLine(x, y, c.iPlotRight, y, s.ChartAxes);
            c.DrawText(x, y, FormatFixed(2, p), AlignBaseRight, s.ChartAxisText,
                       Chart::TextPlace::Fixed, {c.ox, x});
        });
    step([&] { c.SetXRange(); });
    step([&] { c.DrawXAxis(); });
    step([&] { c.DrawXScale(true); });
    // A caption wider than the cell reads by its first and last words, as
    // it reads as no other text of the chart, before it is cut (cut, the
    // response "Temperatur der Vorwärmzone ..." would read as the
    // contrasts' factors of that start).
    step([&] {
        c.SetFontSize(5);
        residualCaption(c, s, titleWithin(c, c.sText1, c.iWidth - 2 * c.textPad(), true), 1);
    });
    if (c.fValue == 0) return;
    if (c.fValue > 0) {
        c.fFitXTop = c.fYMax * c.fValue;
        c.fFitXBottom = c.fYMin * c.fValue;
    }
    const auto n = static_cast<int>(c.DataPoints.size());
    for (int i = 0; i < n; ++i)
        step([&] {
            // The point of rank i + 1: ranks are a permutation, so each
            // point is drawn once; a rank outside the points draws nothing.
            const int k = c.DataPoints[static_cast<size_t>(i)].iSeqPtr;
            if (k < 1 || k > n) return;
            DataPoint& dp = c.DataPoints[static_cast<size_t>(k - 1)];
            const int32_t x = c.DataToX(dp.fX);
            const int32_t y = c.ProbToY(dp.fY);
            c.DrawMarker(x, y, dp.iDotType);
            dp.iWhereX = static_cast<int16_t>(x);
            dp.iWhereY = static_cast<int16_t>(y);
        });
    if (!(c.fFitXTop > MissingValue)) return;
    step([&] {
        // The line runs from the bottom edge to the top edge; where it leaves
        // the plot through a side it is cut there.
        int32_t x1 = c.DataToX(c.fFitXBottom), y1 = c.iPlotBottom;
        int32_t x2 = c.DataToX(c.fFitXTop), y2 = c.iPlotTop;
        if (x2 == x1) {
            // A vertical line needs no cut; outside the plot it is not drawn.
            if (x1 < c.iPlotLeft || x1 > c.iPlotRight) return;
        } else {
            if (x1 < c.iPlotLeft) {
                y1 = rounded(c.iPlotBottom + static_cast<double>(y2 - c.iPlotBottom) *
                                                 (c.iPlotLeft - x1) / (x2 - x1));
                x1 = c.iPlotLeft;
            }
            if (x2 > c.iPlotRight) {
                y2 = rounded(c.iPlotTop -
                             static_cast<double>(y2 - y1) * (x2 - c.iPlotRight) / (x2 - x1));
                x2 = c.iPlotRight;
            }
        }
        DrawLine(x1, y1, x2, y2, s.ChartDataLine);
    });
}

} // namespace vx
