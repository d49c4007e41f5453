#pragma once
// The settings that an analysis's option dialog edits, as one value each:
// read from the study, checked, and written back, without a window. A
// default-made value holds the defaults of a fresh study's settings. The
// dialogs only map their controls to a value and back; what OK refuses and
// what it writes is decided here.
//
// A check gives the UI-text key of the refusal and the message to show (the
// catalogue's text of the key, or the key itself when the catalogue has
// none); an accepted value gives neither.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vx {

struct AnalysisSettings;
class Study;
struct StudyRespVar;

struct OptionCheck {
    QString key;
    QString message;
    bool passed() const { return key.isEmpty(); }
    static OptionCheck refused(const QString& key);
    // Refused with the English text while the catalogue has none.
    static OptionCheck refused(const char* key, const char* english);
};

// ------------------------------------------------------------------ ANOM

// The chart tokens of an ANOM chart list: "1WX" the one-way chart of the run
// averages, "1WR" the one-way range chart, a factor key the main-effects
// chart of that factor.
inline const QString AnomOneWayAverages = QStringLiteral("1WX");
inline const QString AnomOneWayRanges = QStringLiteral("1WR");
inline constexpr int AnomMaxCharts = 6;

// The comma-separated tokens of a chart list, in order.
QStringList AnomChartTokens(QString list);
// The key of the one-way entry of the chart picker: "1WX" with one
// replication, else "1WX,1WR" (the averages and the ranges: two charts).
QString AnomOneWayKey(const Study& study);
// A token (or the one-way key) in words: the one-way text, or the factor's
// name followed by the main-effect text. Raises VxError for a factor key the
// study does not hold.
QString AnomTokenText(const Study& study, const QString& token);
// A chart list in words, as the dialog's label shows it: the texts of its
// tokens joined by ", ", "1WR" left out (the one-way text stands for it), a
// token that names no factor of the study left out too.
QString AnomChartsText(const Study& study, const QString& charts);
// A choice of the chart picker (the ticked keys joined by ","): none is
// "ANOMerr1", more than six tokens "ANOMerr2" (noting, when the one-way pair
// is among them, that the one-way entry counts twice).
OptionCheck CheckAnomChartChoice(const QString& keys, const QString& oneWayKey);

struct AnomOptions {
    QString rvKey;     // empty: no response variable chosen
    float alpha = 0.1f; // 0: no level chosen
    QString charts;
    int16_t subgrouping = 0; // 0 run order, n the runs ordered by study factor n
    bool excludeOutOfControl = false;
    bool labelEveryFifth = false;

    static AnomOptions from(const AnalysisSettings& settings);
    // Every check runs, each replacing the one before: no response variable
    // "ANOMerr3", no alpha level "ANOMerr4", a chart list that shows no chart
    // in words "ANOMerr1".
    OptionCheck validate(const Study& study) const;
    void storeIn(AnalysisSettings& settings) const;
    int16_t flags() const;
    bool operator==(const AnomOptions&) const = default;
};

// ------------------------------------------------------------------ ANOVA

struct AnovaOptions {
    QString rvKey;       // empty: no response variable chosen
    float alpha = 0.1f;  // from the text typed; a text that is no number reads 0
    int16_t measure = 0; // AnovaMeasure
    std::vector<bool> pooled; // the contrasts' marks, in the study's order

    // The settings and the pooled marks of the study's contrasts.
    static AnovaOptions from(const Study& study);
    // Both checks run, the second replacing the first: no response variable
    // "ANOMerr3", an alpha not strictly between 0 and 1 "ANOVAerr1".
    OptionCheck validate() const;
    // Pooling applies to the study and no contrast is marked: OK shows the
    // notice (ANOVAmsg1) once before it goes on.
    bool nothingPooled(const Study& study) const;
    // Writes the settings, and the pooled marks when pooling applies to the
    // study; true when anything written differs from what the study held.
    bool storeIn(Study& study) const;
    bool operator==(const AnovaOptions&) const = default;
};

// The notice that nothing is pooled.
QString AnovaNothingPooledText();

// ------------------------------------------------------------- pairwise

struct PairwiseOptions {
    QString rvKey;       // empty: no response variable chosen
    float alpha = 0.05f; // 0: no level chosen
    int16_t algorithm = 0; // 0 least significant difference, 1 Duncan's test

    static PairwiseOptions from(const AnalysisSettings& settings);
    // The first failing check decides: no response variable "FXerr2", no
    // alpha level "ANOMerr4".
    OptionCheck validate() const;
    void storeIn(AnalysisSettings& settings) const;
    bool operator==(const PairwiseOptions&) const = default;
};

// ------------------------------------------------------------ run chart

struct RunChartOptions {
    int16_t scaling = 0; // RUN_iScaling: 0 actual, 1 coded, 2 sigma units
    bool labelEveryFifth = false;
    bool showRange = false;

    // The stored settings. With a flat response (RunChartHasFlatResponse)
    // coded scaling cannot be drawn, and the actual values are offered instead.
    static RunChartOptions from(const AnalysisSettings& settings, bool flatResponse = false);
    void storeIn(AnalysisSettings& settings) const;
    int16_t flags() const; // RUN_flags
    bool operator==(const RunChartOptions&) const = default;
};

// ------------------------------------------------------- transformation

// The transformation of one response variable of a study.
struct XformOptions {
    int16_t type = 0; // XformType
    QString a, b;     // the parameters as typed

    static XformOptions from(const StudyRespVar& response);
    // The first failing check decides: a that is no number "XFMerr1", b that
    // is no number "XFMerr2" (an empty text reads as 0).
    OptionCheck validate() const;
    // Writes the type and the parameters into the response. Without a
    // transformation no analysis of the study keeps the transformed values
    // of the response. Raises VxError for parameters validate() refuses.
    void storeIn(Study& study, StudyRespVar& response) const;
    bool operator==(const XformOptions&) const = default;
};


// ------------------------------------------------------------- residuals

// The residual charts offered by the two residual dialogs, as rows of their
// check-box grids: "-3" the normal probability plot, "-2" the residuals
// against run order, "-1" against the predicted values, a study-factor
// number by that factor.
struct ResidualChartRow {
    QString token;
    QString text;
};
inline constexpr int ResidualMaxCharts = 6;

// The ANOVA model's offer: the normal plot; run order when the study is
// replicated or unstructured; predicted values; each factor when the design
// is neither central composite nor unstructured and is replicated or
// blocked.
std::vector<ResidualChartRow> ResidualChartsOffered(const Study& study);
// The regression model's offer: the normal plot, run order unless the model
// is of the runs' standard deviations, predicted values, every factor.
std::vector<ResidualChartRow> RegressionResidualChartsOffered(const Study& study);
// The rows a stored chart list ticks. By value (the ANOVA model's dialog):
// each token ticks the first row of its rounded numeric value; otherwise a
// token ticks every row of the same text. A token that is not offered
// ticks nothing.
std::vector<bool> ResidualChartsTicked(const std::vector<ResidualChartRow>& offered,
                                       const QString& stored, bool byValue);
// The tokens of the ticked rows, in row order, joined by ",".
QString ResidualChartList(const std::vector<ResidualChartRow>& offered,
                          const std::vector<bool>& ticked);

struct ResidualOptions {
    QString rvKey; // empty: no response variable chosen
    QString charts;

    static ResidualOptions from(const AnalysisSettings& settings);
    // The first failing check decides: no response variable "REGerr1", no
    // chart or more than six "MCerr1".
    OptionCheck validate() const;
    void storeIn(AnalysisSettings& settings) const;
    bool operator==(const ResidualOptions&) const = default;
};

struct RegressionResidualOptions {
    QString charts;
    bool studentised = false; // bit 4 of REGRESS_iFlag

    static RegressionResidualOptions from(const AnalysisSettings& settings);
    // No chart or more than six: "You must select between 1 and 6 charts!".
    OptionCheck validate() const;
    // The chart list and bit 4; the model's own bits stay.
    void storeIn(AnalysisSettings& settings) const;
    bool operator==(const RegressionResidualOptions&) const = default;
};

} // namespace vx
