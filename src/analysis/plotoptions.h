#pragma once
// The settings of the plots of level averages and of the contrast screening
// charts, as values edited by their option dialogs: read from the study,
// checked and written back without a window (see analysisoptions.h for the
// pattern and OptionCheck).

#include "analysis/analysisoptions.h"

#include <QString>
#include <cstdint>

namespace vx {

struct AnalysisSettings;
class Study;

// ------------------------------------------------------- screening charts

// Which of the three screening charts ANOVA_sCharts lists: "0" the scree
// plot, "1" the normal plot of effects, "2" the Pareto chart.
struct ScreeOptions {
    bool scree = false;
    bool normal = false;
    bool pareto = false;

    // Each token of the list read by its number; other values are ignored.
    static ScreeOptions from(const AnalysisSettings& settings);
    // The list in the fixed order "0", "1", "2".
    QString charts() const;
    // No chart: "ANOMerr1".
    OptionCheck validate() const;
    void storeIn(AnalysisSettings& settings) const;
    bool operator==(const ScreeOptions&) const = default;
};

// ------------------------------------------------------ marginal means

struct MmpOptions {
    QString rvKey; // empty: no response variable chosen
    bool mainEffects = true;
    bool reducedFont = false;
    bool stdDevChart = false;

    static MmpOptions from(const AnalysisSettings& settings);
    // No response variable: "ANOMerr3".
    OptionCheck validate() const;
    // The flags of the two choices alone (bit values 1 and 8); the chart of
    // deviations only with more than one replication.
    void storeIn(Study& study) const;
    bool operator==(const MmpOptions&) const = default;
};

} // namespace vx
