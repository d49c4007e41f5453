// The table of chart kinds, by ChartType code.

#include "charts/kinds/kinds.h"

#include "platform/numtext.h"

#include <array>

namespace vx {

namespace {

constexpr int KindCount = 22;

constexpr std::array<ChartKindRow, KindCount> Kinds = {{
    /* 0 blank cell */ {},
    /* 1 input-process-output diagram */ {.draw = drawIPODiagram},
    /* 2 decision-limit chart */ {.draw = drawDecisionChart, .pointText = decisionPointText},
    /* 3 marginal means */ {.draw = drawMarginalMeans, .pointText = marginalMeansPointText},
    /* 4 effects, one factor */ {.draw = drawEffectsPlot, .pointText = effects1PointText},
    /* 5 effects, two factors */ {.draw = drawEffectsPlot, .pointText = effects2PointText},
    /* 6 residuals by run */ {.draw = drawResidualsByRun, .pointText = residualsByRunText},
    /* 7 residuals by factor */ {.draw = drawResidualsByFactor, .pointText = residualsByFactorText},
    /* 8 residuals by predicted */
    {.draw = drawResidualsByPredicted, .pointText = residualsByPredictedText},
    /* 9 normal plot of residuals */ {.draw = drawNormalPlot, .pointText = normalResidualsText},
    /* 10 response, two factors */
    {.draw = drawResponsePlot2, .pointText = response2PointText, .reach = 4},
    /* 11 response, three factors */
    {.draw = drawResponsePlot3, .pointText = response3PointText, .reach = 4},
    /* 12 response-surface net */ {.draw = drawResponseNet},
    /* 13 scree plot */ {.draw = drawScreePlot, .pointText = screePointText},
    /* 14 normal plot of effects */ {.draw = drawNormalPlot, .pointText = normalEffectsText},
    /* 15 contour plot */ {.draw = drawContourPlot, .hit = contourHit},
    /* 16 normal plot of regression residuals */
    {.draw = drawNormalPlot, .pointText = normalRegResidualsText},
    /* 17 pairwise comparisons */ {.draw = drawPairwiseChart, .pointText = pairwisePointText},
    /* 18 Pareto chart */ {.draw = drawParetoChart, .hit = paretoHit},
    /* 19 run chart */ {.draw = drawRunChart, .pointText = runPointText},
    /* 20 regression residuals by factor */
    {.draw = drawRegResidualsByFactor, .pointText = regResidualsByFactorText},
    /* 21 scattergram */ {.draw = drawScattergram},
}};

} // namespace

const ChartKindRow& chartKind(int32_t chartType) {
    static const ChartKindRow none;
    if (chartType < 0 || chartType >= KindCount) return none;
    return Kinds[static_cast<size_t>(chartType)];
}

int clickedRun(double value) {
    const auto r = num::toInt16(value);
    return r ? static_cast<int>(*r) : 0;
}

} // namespace vx
