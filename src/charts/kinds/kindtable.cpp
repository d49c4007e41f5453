// The table of chart kinds, by ChartType code.

#include "charts/kinds/kinds.h"

#include "platform/numtext.h"

#include <array>

namespace vx {

namespace {

// Each row names its kind, and the table is checked when it compiles: a
// row missing, doubled or out of place would otherwise draw some kind as a
// blank chart.
struct KindEntry {
    // Read only by the compile-time check below; chartKind finds a row by its index and never
    // looks at this code.
    ChartKind kind;
    ChartKindRow row;
};

// The array's size is fixed by ChartKindCount, so a row too many does not compile. A row too few
// does: the entry left over at the end is zeroed and carries the code of ChartBlank, which the
// check below refuses.
constexpr std::array<KindEntry, ChartKindCount> Kinds = {{
    {ChartBlank, {}},
    {ChartIPO, {.draw = drawIPODiagram}},
    {ChartDecision, {.draw = drawDecisionChart, .pointText = decisionPointText}},
    {ChartMarginalMeans, {.draw = drawMarginalMeans, .pointText = marginalMeansPointText}},
    {ChartEffects1, {.draw = drawEffectsPlot, .pointText = effects1PointText}},
    {ChartEffects2, {.draw = drawEffectsPlot, .pointText = effects2PointText}},
    {ChartResidualsByRun, {.draw = drawResidualsByRun, .pointText = residualsByRunText}},
    {ChartResidualsByFactor, {.draw = drawResidualsByFactor, .pointText = residualsByFactorText}},
    {ChartResidualsByPredicted,
     {.draw = drawResidualsByPredicted, .pointText = residualsByPredictedText}},
    {ChartNormalResiduals, {.draw = drawNormalPlot, .pointText = normalResidualsText}},
    {ChartResponse2, {.draw = drawResponsePlot2, .pointText = response2PointText, .reach = 4}},
    {ChartResponse3, {.draw = drawResponsePlot3, .pointText = response3PointText, .reach = 4}},
    {ChartSurfaceNet, {.draw = drawResponseNet}},
    {ChartScree, {.draw = drawScreePlot, .pointText = screePointText}},
    {ChartNormalEffects, {.draw = drawNormalPlot, .pointText = normalEffectsText}},
    {ChartContour, {.draw = drawContourPlot, .hit = contourHit}},
    {ChartNormalRegResiduals, {.draw = drawNormalPlot, .pointText = normalRegResidualsText}},
    {ChartPairwise, {.draw = drawPairwiseChart, .pointText = pairwisePointText}},
    {ChartPareto, {.draw = drawParetoChart, .hit = paretoHit}},
    {ChartRun, {.draw = drawRunChart, .pointText = runPointText}},
    {ChartRegResidualsByFactor,
     {.draw = drawRegResidualsByFactor, .pointText = regResidualsByFactorText}},
    {ChartScattergram, {.draw = drawScattergram}},
}};

// Compares each row's code with its index, as chartKind relies on the two being equal. With the
// rows of ChartSurfaceNet (12) and ChartScree (13) swapped, index 12 would hold code 13 and the
// build would stop.
constexpr bool everyKindInItsOwnRow() {
    for (size_t i = 0; i < Kinds.size(); ++i) {
        if (Kinds[i].kind != static_cast<ChartKind>(i)) return false;
        // Only the blank cell draws nothing of its own.
        if ((Kinds[i].row.draw == nullptr) != (Kinds[i].kind == ChartBlank)) return false;
    }
    return true;
}
static_assert(everyKindInItsOwnRow(),
              "the chart-kind table needs one row for each ChartKind, in the order of the codes");

} // namespace

// The row returned lives as long as the program, so the reference may be kept. A code outside the
// table gets an empty row whose draw is null, like that of ChartBlank, so test draw before calling
// it.
const ChartKindRow& chartKind(int32_t chartType) {
    static const ChartKindRow none;
    // The test for negatives must come before the cast below, which would turn -1 into a huge
    // index.
    if (chartType < 0 || chartType >= ChartKindCount) return none;
    return Kinds[static_cast<size_t>(chartType)].row;
}

int clickedRun(double value) {
    const auto r = num::toInt16(value);
    // A value such as 40000, above the 16-bit limit of 32767, gives 0, and normalResidualsText
    // passes that 0 on to runSettings as the run.
    return r ? static_cast<int>(*r) : 0;
}

} // namespace vx
