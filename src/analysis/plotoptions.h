#pragma once
// The settings of the plots of level averages and of the contrast screening
// charts, as values edited by their option dialogs: read from the study,
// checked and written back without a window (see analysisoptions.h for the
// pattern and OptionCheck).

#include "analysis/analysisoptions.h"

#include <QString>
#include <cstdint>
#include <vector>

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

// ------------------------------------------------------------ effects plot

struct FxOptions {
    QString rvKey; // empty: no response variable chosen
    QString f1Key, f2Key; // f2Key empty: one factor
    QString filters = QStringLiteral("0;0");

    static FxOptions from(const AnalysisSettings& settings);
    // The first failing check decides: no response variable "FXerr2", no
    // factor "FXerr1".
    OptionCheck validate() const;
    void storeIn(AnalysisSettings& settings) const;
    bool operator==(const FxOptions&) const = default;
};

// A choice of factors from the check list (the ticked keys joined by ","):
// one or two, else "FXerr1".
OptionCheck CheckFxFactorChoice(const QString& keys);

// ---------------------------------------------------------- response plot

struct ResponseOptions {
    QString rvKey; // empty: no response variable chosen
    QString f1Key, f2Key, f3Key; // f3Key empty: two factors
    int16_t measure = 0; // AnovaMeasure
    int16_t flag = 0;    // 1: the titles of a three-factor plot turned

    static ResponseOptions from(const AnalysisSettings& settings);
    // The first failing check decides: no response variable "FXerr2", no
    // factors "RPerr3".
    OptionCheck validate() const;
    void storeIn(AnalysisSettings& settings) const;
    bool operator==(const ResponseOptions&) const = default;
};

// A choice of the factor picker (the ticked keys in study order, joined by
// ","): fewer than two "RPerr1" and nothing taken; more than three
// "RPerr2", and the first three are taken all the same.
struct ResponseFactorChoice {
    OptionCheck check;
    bool taken = false;
    QString f1Key, f2Key, f3Key;
};
ResponseFactorChoice ChooseResponseFactors(const QString& keys);
// Cycle: two factors swap; three rotate, the second becoming the first.
void CycleResponseFactors(QString& f1Key, QString& f2Key, QString& f3Key);
// Whether the MSD can be measured against the target: a number, neither
// to maximise nor to minimise, nor missing.
bool NumericTarget(float target);

// ------------------------------------------------------------ data filters

// One row of the data filter dialog: its filter text "f;l", the factor's
// name (the all-data text for "0;0"), the level's name and its tick.
struct FilterRow {
    QString filter;
    QString name;
    QString level;
    bool ticked = false;
};
inline constexpr int MaxFilters = 6;
inline constexpr int MaxExcludedFactors = 6;

// The rows offered: all data, then every level of every study factor that
// `excluded` (a comma list of study-factor numbers, at most six) does not
// name. The filters of `ticked` tick their rows in list order: a filter
// that is not offered ticks nothing, and neither does any filter after it.
// Raises VxError (subscript) for more than six excluded numbers.
std::vector<FilterRow> FilterRowsOffered(const Study& study, const QString& excluded,
                                         const QString& ticked);
// The ticked rows' filters in row order, joined by ","; one to six, else
// "ANOMerr1" (none) or "MCerr1" (more than six).
QString FilterChoice(const std::vector<FilterRow>& rows);
OptionCheck CheckFilterChoice(const std::vector<FilterRow>& rows);
// The study-factor numbers of the factor keys that are not empty, joined by
// "," (the factors a plot's filters must not split).
QString FilterExcludeList(const Study& study, const QString& f1Key, const QString& f2Key);
// The filters of a list in words ("All Data", "Temp = 150"), joined by ", ".
QString FiltersText(const Study& study, const QString& filters);

} // namespace vx
