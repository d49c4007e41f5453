#include "analysis/analysisoptions.h"

#include "analysis/anovatable.h"
#include "analysis/runchart.h"
#include "analysis/xformsetup.h"
#include "frame/language.h"
#include "model/study.h"
#include "stats/regress.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

namespace vx {

OptionCheck OptionCheck::refused(const QString& key) {
    return {key, GetText(key)};
}

OptionCheck OptionCheck::refused(const char* key, const char* english) {
    return {QString::fromLatin1(key), uiText(key, english)};
}

// ------------------------------------------------------------------ ANOM

QStringList AnomChartTokens(QString list) {
    QStringList out;
    while (!list.isEmpty())
        out << PopCommaItem(list);
    return out;
}

QString AnomOneWayKey(const Study& study) {
    return study.iReps == 1 ? AnomOneWayAverages : AnomOneWayAverages + u',' + AnomOneWayRanges;
}

QString AnomTokenText(const Study& study, const QString& token) {
    if (token == AnomOneWayAverages || token == AnomOneWayKey(study))
        return uiText("ANOMmsg3", "One-way ANOM (all runs)");
    return study.GetPFactorName(token) + uiText("ANOMmsg4", " (main effect)");
}

QString AnomChartsText(const Study& study, const QString& charts) {
    QStringList texts;
    for (const QString& token : AnomChartTokens(charts)) {
        if (token == AnomOneWayRanges) continue;
        try {
            texts << AnomTokenText(study, token);
        } catch (const VxError&) {
            // A factor the study no longer holds names no chart.
        }
    }
    return texts.join(QStringLiteral(", "));
}

OptionCheck CheckAnomChartChoice(const QString& keys, const QString& oneWayKey) {
    const QStringList chosen = AnomChartTokens(keys);
    if (chosen.isEmpty()) return OptionCheck::refused(QStringLiteral("ANOMerr1"));
    if (chosen.size() <= AnomMaxCharts) return {};
    OptionCheck check = OptionCheck::refused(QStringLiteral("ANOMerr2"));
    // Say why one entry counted twice.
    if (oneWayKey.contains(u',') && chosen.contains(AnomOneWayRanges))
        check.message = GetText(QStringLiteral("ANOMmsg2")) + u' ' + check.message;
    return check;
}

AnomOptions AnomOptions::from(const AnalysisSettings& s) {
    AnomOptions o;
    o.rvKey = s.ANOM_sRVkey;
    o.alpha = s.ANOM_fAlpha;
    o.charts = s.ANOM_sCharts;
    o.subgrouping = s.ANOM_iSubgrouping;
    o.excludeOutOfControl = s.ANOM_flags & 1;
    o.labelEveryFifth = s.ANOM_flags & 2;
    return o;
}

OptionCheck AnomOptions::validate(const Study& study) const {
    QString key;
    if (rvKey.isEmpty()) key = QStringLiteral("ANOMerr3");
    if (!(alpha > 0.0f)) key = QStringLiteral("ANOMerr4");
    if (AnomChartsText(study, charts).isEmpty()) key = QStringLiteral("ANOMerr1");
    return key.isEmpty() ? OptionCheck{} : OptionCheck::refused(key);
}

int16_t AnomOptions::flags() const {
    return int16_t((excludeOutOfControl ? 1 : 0) + (labelEveryFifth ? 2 : 0));
}

void AnomOptions::storeIn(AnalysisSettings& s) const {
    s.ANOM_sRVkey = rvKey;
    s.ANOM_fAlpha = alpha;
    s.ANOM_sCharts = charts;
    s.ANOM_iSubgrouping = subgrouping;
    s.ANOM_flags = flags();
}

// ------------------------------------------------------------------ ANOVA

AnovaOptions AnovaOptions::from(const Study& study) {
    AnovaOptions o;
    o.rvKey = study.ANOVA_sRVkey;
    o.alpha = study.ANOVA_fAlpha;
    o.measure = study.ANOVA_iVariable;
    for (const auto& c : study.Contrasts)
        o.pooled.push_back(c->bPooled);
    return o;
}

OptionCheck AnovaOptions::validate() const {
    QString key;
    if (rvKey.isEmpty()) key = QStringLiteral("ANOMerr3");
    if (!(alpha > 0.0f && alpha < 1.0f)) key = QStringLiteral("ANOVAerr1");
    return key.isEmpty() ? OptionCheck{} : OptionCheck::refused(key);
}

bool AnovaOptions::nothingPooled(const Study& study) const {
    if (!PoolingApplies(study)) return false;
    for (bool p : pooled)
        if (p) return false;
    return true;
}

QString AnovaNothingPooledText() {
    return uiText("ANOVAmsg1", "No contrast is pooled. Press OK again to go on without pooling.");
}

bool AnovaOptions::storeIn(Study& s) const {
    // The dialog may have put something else in place of a stored setting
    // (the first response for one no longer listed, averages for a measure
    // the design cannot give): writing it changes the document too.
    bool differs = s.ANOVA_sRVkey != rvKey || s.ANOVA_fAlpha != alpha || s.ANOVA_iVariable != measure;
    if (PoolingApplies(s))
        for (int i = 1; i <= s.Contrasts.count() && size_t(i) <= pooled.size(); ++i) {
            Contrast& c = *s.Contrasts.item(i);
            differs = differs || c.bPooled != pooled[size_t(i - 1)];
            c.bPooled = pooled[size_t(i - 1)];
        }
    s.ANOVA_sRVkey = rvKey;
    s.ANOVA_fAlpha = alpha;
    s.ANOVA_iVariable = measure;
    return differs;
}

// ------------------------------------------------------------- pairwise

PairwiseOptions PairwiseOptions::from(const AnalysisSettings& s) {
    return {s.PAIRWISE_sRVkey, s.PAIRWISE_fAlpha, s.PAIRWISE_iAlgorithm};
}

OptionCheck PairwiseOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused(QStringLiteral("FXerr2"));
    if (!(alpha > 0.0f)) return OptionCheck::refused(QStringLiteral("ANOMerr4"));
    return {};
}

void PairwiseOptions::storeIn(AnalysisSettings& s) const {
    s.PAIRWISE_sRVkey = rvKey;
    s.PAIRWISE_fAlpha = alpha;
    s.PAIRWISE_iAlgorithm = algorithm;
}

// ------------------------------------------------------------ run chart

RunChartOptions RunChartOptions::from(const AnalysisSettings& s, bool flatResponse) {
    RunChartOptions o;
    o.scaling = flatResponse ? int16_t(0) : s.RUN_iScaling;
    o.labelEveryFifth = s.RUN_flags & RunLabelEveryFifth;
    o.showRange = s.RUN_flags & RunShowRange;
    return o;
}

int16_t RunChartOptions::flags() const {
    return int16_t((labelEveryFifth ? RunLabelEveryFifth : 0) | (showRange ? RunShowRange : 0));
}

void RunChartOptions::storeIn(AnalysisSettings& s) const {
    s.RUN_iScaling = scaling;
    s.RUN_flags = flags();
}

// ------------------------------------------------------- transformation

XformOptions XformOptions::from(const StudyRespVar& r) {
    return {r.iType, ParamText(r.fParam1), ParamText(r.fParam2)};
}

OptionCheck XformOptions::validate() const {
    if (!ParamFromText(a)) return OptionCheck::refused("XFMerr1", "The value a must be a number.");
    if (!ParamFromText(b)) return OptionCheck::refused("XFMerr2", "The value b must be a number.");
    return {};
}

void XformOptions::storeIn(Study& study, StudyRespVar& r) const {
    const auto pa = ParamFromText(a);
    const auto pb = ParamFromText(b);
    if (!pa || !pb) throw VxError(ErrInvalidCall, validate().message);
    r.iType = type;
    r.fParam1 = *pa;
    r.fParam2 = *pb;
    if (r.iType == XformNone) study.ZapAnalysisByRV(r.sKey + u'*');
}


// ------------------------------------------------------------- residuals

namespace {

ResidualChartRow factorRow(const Study& s, int n) {
    return {QString::number(n), uiText("RESfac", "Residuals by levels of") + u' ' + s.GetFactorName(n)};
}

ResidualChartRow normalRow() {
    return {QStringLiteral("-3"), uiText("NPP", "Normal probability plot")};
}

ResidualChartRow runOrderRow() {
    return {QStringLiteral("-2"), uiText("RESot", "Residuals in run order")};
}

ResidualChartRow predictedRow() {
    return {QStringLiteral("-1"), uiText("RESfit", "Residuals against predicted values")};
}

int chartCount(const QString& charts) {
    return static_cast<int>(AnomChartTokens(charts).size());
}

} // namespace

std::vector<ResidualChartRow> ResidualChartsOffered(const Study& s) {
    const bool blocked = s.iDesFlag & DesBlocked;
    const bool unstructured = s.iDesFlag & DesUnstructured;
    std::vector<ResidualChartRow> rows{normalRow()};
    if (s.iReps > 1 || unstructured) rows.push_back(runOrderRow());
    rows.push_back(predictedRow());
    if (!(s.iDesFlag & DesCentralComposite) && (s.iReps > 1 || blocked) && !unstructured)
        for (int n = 1; n <= s.Factors.count(); ++n)
            rows.push_back(factorRow(s, n));
    return rows;
}

std::vector<ResidualChartRow> RegressionResidualChartsOffered(const Study& s) {
    std::vector<ResidualChartRow> rows{normalRow()};
    if (!(s.REGRESS_iFlag & RegressRunSD)) rows.push_back(runOrderRow());
    rows.push_back(predictedRow());
    for (int n = 1; n <= s.Factors.count(); ++n)
        rows.push_back(factorRow(s, n));
    return rows;
}

std::vector<bool> ResidualChartsTicked(const std::vector<ResidualChartRow>& offered,
                                       const QString& stored, bool byValue) {
    std::vector<bool> ticked(offered.size(), false);
    const auto value = [](const QString& t) { return num::roundHalfEven(num::leadingNumber(t)); };
    for (const QString& token : AnomChartTokens(stored))
        for (size_t i = 0; i < offered.size(); ++i) {
            if (byValue ? value(offered[i].token) != value(token) : offered[i].token != token)
                continue;
            ticked[i] = true;
            if (byValue) break;
        }
    return ticked;
}

QString ResidualChartList(const std::vector<ResidualChartRow>& offered,
                          const std::vector<bool>& ticked) {
    QString list;
    for (size_t i = 0; i < offered.size() && i < ticked.size(); ++i)
        if (ticked[i]) AddCommaItem(list, offered[i].token);
    return list;
}

ResidualOptions ResidualOptions::from(const AnalysisSettings& s) {
    return {s.RESIDUAL_sRVkey, s.RESIDUAL_sCharts};
}

OptionCheck ResidualOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused(QStringLiteral("REGerr1"));
    const int n = chartCount(charts);
    if (n < 1 || n > ResidualMaxCharts) return OptionCheck::refused(QStringLiteral("MCerr1"));
    return {};
}

void ResidualOptions::storeIn(AnalysisSettings& s) const {
    s.RESIDUAL_sRVkey = rvKey;
    s.RESIDUAL_sCharts = charts;
}

RegressionResidualOptions RegressionResidualOptions::from(const AnalysisSettings& s) {
    return {s.REGRESS_RES_sCharts, (s.REGRESS_iFlag & RegressStudentised) != 0};
}

OptionCheck RegressionResidualOptions::validate() const {
    const int n = chartCount(charts);
    if (n < 1 || n > ResidualMaxCharts)
        return {QStringLiteral("RSRerr1"), QStringLiteral("You must select between 1 and 6 charts!")};
    return {};
}

void RegressionResidualOptions::storeIn(AnalysisSettings& s) const {
    s.REGRESS_RES_sCharts = charts;
    s.REGRESS_iFlag = static_cast<int16_t>(studentised ? s.REGRESS_iFlag | RegressStudentised
                                                       : s.REGRESS_iFlag & ~RegressStudentised);
}

} // namespace vx
