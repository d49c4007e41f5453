#pragma once
// The renderers and click texts of the chart kinds, by family; the table of
// kinds (kindtable.cpp) names them. A family adds its file, its block here
// and its rows in the table.

#include "charts/canvas.h"
#include "charts/chartkind.h"
#include "charts/chartstyle.h"
#include "platform/valuetext.h"

#include <cmath>
#include <vector>

namespace vx {

// Calls fn for lo, lo + step, ... up to hi, give or take the rounding of the
// steps (as the labelled ticks are counted). Counted, so that a step too
// small to move the value ends too; nothing without a positive step.
template <class Fn> void forEachStep(double lo, double hi, double step, Fn&& fn) {
    constexpr int MaxSteps = 10000;
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return;
    for (int i = 0; i < MaxSteps; ++i) {
        const double at = lo + static_cast<double>(i) * step;
        // The step within a thousandth of a step of zero is zero, not the
        // rounding of the sum, which a label would show.
        const double v = std::fabs(at) < 1e-3 * step ? 0.0 : at;
        if (v > hi + step * 1e-4f) return;
        fn(v);
    }
}

// The significant figures, n at least, that tell the values forEachStep
// gives apart (an axis's ticks far from zero: 5000000, 5000005, ...).
int stepFigures(double lo, double hi, double step, int n);

// Texts kept inside their chart's cell (surfacenet.cpp). A text's box on
// the page, and whether two boxes share any pixel.
struct TextBox {
    double left, top, right, bottom;
};
bool Overlaps(const TextBox& a, const TextBox& b);
// Where a text anchored at (x, y) in one of the alignments top-left,
// top-right, baseline-left or baseline-right stands once moved as little as
// it takes to lie wholly inside the chart's cell (a text wider than the cell
// starts at its left edge): the anchor and the text's box, in the current
// font.
struct CellText {
    int32_t x, y;
    TextBox box;
};
CellText PlaceTextInCell(const Chart& c, int32_t x, int32_t y, const QString& text, int align);

// A value of a click text: in NumSF figures, or in as many more as tell it
// from the same value of the chart's other points.
inline QString pointValue(const Chart& c, double DataPoint::*field, double v, const ChartStyle& s) {
    std::vector<double> others;
    others.reserve(c.DataPoints.size());
    for (const DataPoint& dp : c.DataPoints)
        others.push_back(dp.*field);
    return FormatSFDistinct(s.NumSF, v, others);
}

// A title's texts, whole first, then its shortenings that read as no
// other text of the chart: what tells it from the chart's other titles
// (unless `keepStart`), then its first and last words, the longer first
// (effects.cpp).
std::vector<QString> titleTexts(const Chart& c, const QString& title, bool keepStart = false);
// The first of a title's texts that keeps to `width` in the current font;
// the title whole where none does.
QString titleWithin(const Chart& c, const QString& title, int32_t width, bool keepStart = false);

// The run number a click text holds (its leading number); 0 when it has
// none or it does not fit.
int clickedRun(double value);

// ipo.cpp: the input-process-output diagram (kind 1).
void drawIPODiagram(Chart& c, const ChartStyle& s);

// decision.cpp: values against categories or runs, with decision limits, a
// legend or comparison lines (kinds 2, 3, 17, 19).
void drawDecisionChart(Chart& c, const ChartStyle& s);
void drawMarginalMeans(Chart& c, const ChartStyle& s);
void drawPairwiseChart(Chart& c, const ChartStyle& s);
void drawRunChart(Chart& c, const ChartStyle& s);
QString decisionPointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString marginalMeansPointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString pairwisePointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString runPointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);

// effects.cpp: effects and response plots (kinds 4, 5, 10, 11).
void drawEffectsPlot(Chart& c, const ChartStyle& s);
void drawResponsePlot2(Chart& c, const ChartStyle& s);
void drawResponsePlot3(Chart& c, const ChartStyle& s);
QString effects1PointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString effects2PointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString response2PointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString response3PointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);

// residuals.cpp: residual and probability plots (kinds 6 to 9, 14, 16, 20).
void drawResidualsByRun(Chart& c, const ChartStyle& s);
void drawResidualsByFactor(Chart& c, const ChartStyle& s);
void drawResidualsByPredicted(Chart& c, const ChartStyle& s);
void drawRegResidualsByFactor(Chart& c, const ChartStyle& s);
void drawNormalPlot(Chart& c, const ChartStyle& s);
QString residualsByRunText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString residualsByFactorText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString residualsByPredictedText(const Chart& c, const DataPoint& p, bool bCtrl,
                                 const ChartStyle& s);
QString normalResidualsText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString normalEffectsText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString normalRegResidualsText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString regResidualsByFactorText(const Chart& c, const DataPoint& p, bool bCtrl,
                                 const ChartStyle& s);

// screening.cpp: scree and Pareto charts (kinds 13, 18).
void drawScreePlot(Chart& c, const ChartStyle& s);
void drawParetoChart(Chart& c, const ChartStyle& s);
QString screePointText(const Chart& c, const DataPoint& p, bool bCtrl, const ChartStyle& s);
QString paretoHit(const Chart& c, double X, double Y, const ChartStyle& s);

// contour.cpp: the contour plot (kind 15).
void drawContourPlot(Chart& c, const ChartStyle& s);
QString contourHit(const Chart& c, double X, double Y, const ChartStyle& s);

// surfacenet.cpp: the response-surface net (kind 12).
void drawResponseNet(Chart& c, const ChartStyle& s);

// scattergram.cpp: observations against a factor with the fitted line
// (kind 21).
void drawScattergram(Chart& c, const ChartStyle& s);

} // namespace vx
