#pragma once
// The codes of a study's analyses, its reports and the items of its
// multi-chart page. An analysis or report code follows the "+" in the key of
// its tree node and is the current analysis while it is shown. The items of
// the multi-chart list carry codes of their own (mostly the kind of the chart
// an item stands for): they are not analysis codes, and an item of code 3 is
// a marginal means chart, not the residuals.

namespace vx {

enum AnalysisType : int {
    AnalysisANOM = 1,
    AnalysisANOVA = 2,
    AnalysisResiduals = 3, // residual charts of the ANOVA model
    AnalysisEffectsPlot = 4,
    AnalysisResponsePlot = 5,
    AnalysisMarginalMeans = 6, // marginal means plot
    AnalysisRegression = 7,
    AnalysisPairwise = 8, // pairwise comparison of treatment means
    AnalysisRegressionResiduals = 9,
    AnalysisContour = 10,
    AnalysisResponseSurface = 11,
    // 12 is not assigned.
    AnalysisScree = 13, // scree, normal probability and Pareto plots of the contrasts
    AnalysisCalculator = 14,
    AnalysisRunChart = 15,
    // No tree node: 16 and 17 only name the response lists of the rank-order
    // window and the non-linearity test; 18 is reached by its own command.
    AnalysisRankOrder = 16,
    AnalysisNonLinearity = 17,
    AnalysisScattergram = 18,
};

enum ReportType : int {
    ReportIPO = 1, // input-process-output diagram
    ReportStatistics = 2,
    ReportMultiChart = 3,
    ReportWorksheet = 4, // data-collection worksheet
};

// Codes of the entries of Study.sMultiChart ("code+option").
enum MultiChartItem : int {
    MultiChartANOM = 2,
    MultiChartMeans = 3, // marginal means or standard deviations
    MultiChartEffects = 5,
    MultiChartResidualsByRun = 6,  // ANOVA-model residuals against run order
    MultiChartResidualsByFit = 8,  // ANOVA-model residuals against predicted values
    MultiChartResidualsNormal = 9, // normal plot of the ANOVA-model residuals
    MultiChartResponse = 11,
    MultiChartSurface = 12, // response-surface net
    MultiChartScree = 13,
    MultiChartEffectsNormal = 14, // normal plot of the contrast effects
    MultiChartContour = 15,
    MultiChartRegressionResiduals = 16,
    MultiChartPairwise = 17,
    MultiChartRunChart = 19,
};

} // namespace vx
