/*
 * Decides whether an analysis can be shown or edited, and finds the axis factors of the surface
 * plots. The caller fills the statistics first with ComputeStudyStats; DataTests then reads their
 * flags by response position, and holds turns a lookup that throws into a failed check.
 * IsAnalysisReady judges the settings stored for one analysis, while GetAnalysisError mostly asks
 * whether the study's data and design allow it at all, and leans on IsAnalysisReady where one
 * analysis builds on another. The overloads without a study pass on CurStudy and TheStats.
 */
#include "analysis/prerequisites.h"

#include "analysis/surfaceoptions.h"
#include "model/analysiscodes.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "stats/statistics.h"

#include <cmath>
#include <functional>

namespace vx {

namespace {

const QString NoDataText = QStringLiteral("There is no data - cannot perform this analysis");
const QString SetupRegressionText = QStringLiteral("You must setup the Regression Equation first");
const QString CentralCompositeText =
    QStringLiteral("Analysis is not available for Central Composite Designs");

// One check; one that cannot be made fails.
bool holds(const std::function<bool()>& check) {
    // Catches everything, because the lookups in a study or its statistics may throw for a key or
    // position they do not hold. The caller sees a plain no and can go on with its other checks.
    try {
        return check();
    } catch (...) {
        return false;
    }
}

// One step of a sentence search; a step that fails leaves the sentence as it was.
void step(const std::function<void()>& fn) {
    // This holds for a sentence search because setting the sentence is the last thing the passed
    // function does. A function that changes something earlier keeps that change when it fails
    // later.
    try {
        fn();
    } catch (...) {
    }
}

// The data tests of one response-variable position.
struct DataTests {
    // Both are borrowed references, so a DataTests must not outlive the study and statistics it
    // was made from. The positions passed to its tests count from 1.
    const Study& s;
    const Statistics& st;

    bool complete(int p) const { return st.flag(p) & StatsComplete; }
    bool hasData(int p) const { return !(st.flag(p) & StatsNoData); }
    // Asks for data as well as the balance bit, so a response marked as having no data cannot pass
    // on that bit alone.
    bool balanced(int p) const { return hasData(p) && (st.flag(p) & StatsBalanced); }
    // Compares the count of good samples with the number of runs: with 8 runs, 7 good samples fail
    // and 8 pass.
    bool everyRun(int p) const { return st.GoodSamps(p) >= s.iNumRuns; }

    // The key names a response column of the study whose variable passes
    // the test. A key the study no longer has (its transformed column
    // included) is no choice at all: the analysis is set up afresh.
    bool names(const QString& key, bool (DataTests::*test)(int) const) const {
        // The test comes last in the chain, so it runs only for a position above 0 whose column
        // exists. The key lookup is inside holds too, so an unknown key that throws gives false
        // like one that returns 0.
        return holds([&] {
            const int p = s.GetRVnum(key);
            return p > 0 && s.hasRVColumn(key) && (this->*test)(p);
        });
    }
    // Each position has its own holds, so one that throws counts as a miss and the search goes on
    // to the next.
    bool anyPosition(bool (DataTests::*test)(int) const) const {
        for (int p = 1; p <= s.StudyRespVars.count(); ++p)
            if (holds([&] { return (this->*test)(p); })) return true;
        return false;
    }
};

// The measure the ANOVA analyses must have something to work on: standard
// deviations need replications, and the mean-square deviation needs a
// numeric target (with replications, for the run deviations it takes) or a
// target to maximise. The table of a blocked design analyses run averages
// whatever the measure says.
bool anovaMeasureFits(const Study& s) {
    // Comes before the look at the measure: a blocked design with one replication passes with
    // measure 1, where an unblocked one fails.
    if (s.iDesFlag & DesBlocked) return true;
    switch (s.ANOVA_iVariable) {
    case 0: return true;
    case 1: return s.iReps >= 2;
    case 2: {
        // The key may end in a star, which is taken off because the target is looked up under the
        // plain key.
        const float target = s.GetPRVTarget(StripStar(s.ANOVA_sRVkey));
        // Decided before the replication test, so a response to maximise passes with a single
        // replication, while a numeric target needs at least two.
        if (target == TargetMax) return true;
        return target > MissingValue && target != TargetMin && s.iReps >= 2;
    }
    default: return false;
    }
}

bool anovaGroup(const Study& s, const DataTests& t) {
    // Each check below can only take ready away, so their order does not affect the answer. The
    // negated range test on alpha also refuses a NaN.
    bool ready = t.names(s.ANOVA_sRVkey, &DataTests::everyRun);
    // A level of 1 or more has no upper F point.
    if (!(s.ANOVA_fAlpha > 0.0f && s.ANOVA_fAlpha < 1.0f)) ready = false;
    // The target lookup inside may throw, and holds turns that into not ready.
    if (!holds([&] { return anovaMeasureFits(s); })) ready = false;
    return ready;
}

bool regressionGroup(const Study& s, const DataTests& t) {
    bool ready = t.names(s.REGRESS_sRVkey, &DataTests::hasData);
    // Equal counts mean that no quantitative factor is left to fit. A study without factors is
    // refused as well, since 0 equals 0.
    if (s.CountDiscrete() == s.Factors.count()) ready = false;
    if (s.REGRESS_Rterms.isEmpty()) ready = false;
    return ready;
}

} // namespace

void ComputeStudyStats(const Study& study, Statistics& stats) {
    if (!stats.Compute(study)) stats.Clear();
}

void ComputeStudyStats() {
    AppState& a = app();
    if (a.CurStudy) ComputeStudyStats(*a.CurStudy, a.TheStats());
}

QStringList RVComboEntries(const Study& study, const Statistics& stats, int code) {
    QStringList out;
    const DataTests t{study, stats};
    for (const auto& srv : study.StudyRespVars) {
        // Each variable is handled in its own step, so one that cannot be looked up is left out
        // and the rest still appear. The returns inside leave only this function, not the loop.
        step([&] {
            const int p = study.GetRVnum(srv->sKey);
            if (p <= 0) return;
            bool suits = false;
            if (code == AnalysisANOM)
                suits = holds([&] { return t.complete(p); });
            else if (code == AnalysisANOVA)
                suits = holds([&] { return t.everyRun(p); });
            else
                suits = holds([&] { return t.hasData(p); });
            if (!suits) return;
            const QString name = study.GetPRVName(srv->sKey);
            if (name.isEmpty()) return;
            out << name;
            // A transformed variable gives two entries, for example "Yield" and "Yield*"; one with
            // iType 0 gives only the first.
            if (srv->iType > 0) out << name + u'*';
        });
    }
    return out;
}

bool IsResponseBalanced(const Study& s, const Statistics& st, const QString& key) {
    return DataTests{s, st}.names(key, &DataTests::balanced);
}

bool IsAnalysisReady(const Study& s, const Statistics& st, int code) {
    const DataTests t{s, st};
    bool ready = true;
    switch (code) {
    case AnalysisANOM:
        ready = t.names(s.ANOM_sRVkey, &DataTests::complete) && s.ANOM_fAlpha > 0.0f &&
                !s.ANOM_sCharts.isEmpty();
        break;
    case AnalysisANOVA:
        ready = anovaGroup(s, t);
        break;
    case AnalysisResiduals:
        ready = t.names(s.RESIDUAL_sRVkey, &DataTests::hasData) && !s.RESIDUAL_sCharts.isEmpty();
        break;
    case AnalysisEffectsPlot:
        ready = t.names(s.FXPLOT_sRVkey, &DataTests::hasData) && !s.FXPLOT_sF1Key.isEmpty();
        break;
    case AnalysisResponsePlot:
        ready = t.names(s.RESPONSE_sRVkey, &DataTests::hasData) && !s.RESPONSE_sF1Key.isEmpty() &&
                !s.RESPONSE_sF2Key.isEmpty();
        break;
    case AnalysisMarginalMeans:
        ready = t.names(s.MMP_sRVkey, &DataTests::hasData);
        break;
    case AnalysisRegression:
        ready = regressionGroup(s, t);
        break;
    case AnalysisPairwise:
        ready = IsResponseBalanced(s, st, s.PAIRWISE_sRVkey) && s.PAIRWISE_fAlpha > 0.0f;
        break;
    case AnalysisRegressionResiduals:
        // Needs the whole regression to be ready, then a choice of charts of its own.
        ready = regressionGroup(s, t) && !s.REGRESS_RES_sCharts.isEmpty();
        break;
    case AnalysisScree:
        // Rests on the ANOVA settings, because the screening charts have no response or alpha of
        // their own here. The limit of 3 contrasts must agree with the one in GetAnalysisError.
        ready = anovaGroup(s, t) && !s.ANOVA_sCharts.isEmpty() && s.Contrasts.count() >= 3;
        break;
    case AnalysisCalculator:
        // A model whose response the study no longer has is set up afresh.
        ready = !s.REGRESS_Rterms.isEmpty() && s.hasRVColumn(s.REGRESS_sRVkey);
        break;
    case AnalysisRunChart:
        // No response is stored for the run chart, so any one with data is enough.
        ready = t.anyPosition(&DataTests::hasData);
        break;
    default: // the contour plot, the response surface and every code without checks
        break;
    }
    return ready;
}

QString StatsLimitText() {
    return uiText("STATerr1", "A response variable of this study has more than 32767 "
                              "observations, more than the statistics can count - cannot "
                              "perform this analysis");
}

QString OversizeValueText(const Study& s) {
    if (!s.hasDataArray()) return {};
    const DataArray& a = s.dataArray();
    // Bounded by both the array and the study's list, so that neither is read past its end when
    // their counts differ.
    for (int r = 1; r <= a.rvCount() && r <= s.StudyRespVars.count(); ++r)
        for (int i = 1; i <= a.runCount(); ++i)
            for (int k = 1; k <= a.repCount(); ++k) {
                const float x = s.GetData(r, i, k);
                // A missing value is a marker and not a measurement, so it is passed over whatever
                // its size. A value exactly at the limit is still accepted.
                if (x == MissingValue || std::fabs(x) <= LargestAnalysedValue) continue;
                QString name;
                // If the name cannot be found the sentence is still returned, with an empty name.
                step([&] { name = s.GetPRVName(s.StudyRespVars.item(r)->sKey); });
                QString text = uiText("STATerr2", "%s of run %s, replication %s holds %s, a "
                                                  "value too large to analyse: the analyses "
                                                  "square and sum the values, and beyond %s in "
                                                  "size that passes the largest number they can "
                                                  "hold - cannot perform this analysis");
                // The pieces follow the order of the placeholders in the sentence: variable, run,
                // replication, value, limit. Changing one order means changing the other.
                for (const QString& piece :
                     {name, QString::number(i), QString::number(k), num::userSingleText(x),
                      num::userSingleText(LargestAnalysedValue)})
                    ReplacePercentS(text, piece);
                return text;
            }
    return {};
}

QString GetAnalysisError(const Study& s, const Statistics& st, int code) {
    // Statistics that gave up on a count say nothing about the data: the
    // study may well be full.
    if (st.tooManyObservations()) return StatsLimitText();
    const DataTests t{s, st};
    QString msg;
    // These helpers overwrite msg instead of keeping the first finding. Where a case runs several
    // tests in a row the last one that fails decides the sentence, so their order sets the
    // priority.
    const auto noDataStep = [&] {
        if (!t.anyPosition(&DataTests::hasData)) msg = NoDataText;
    };
    const auto centralCompositeStep = [&] {
        if (s.iDesFlag & DesCentralComposite) msg = CentralCompositeText;
    };
    switch (code) {
    case AnalysisANOM:
        // One incomplete response variable is enough for the refusal here, whereas IsAnalysisReady
        // looks only at the chosen one.
        for (int p = 1; p <= s.StudyRespVars.count(); ++p)
            step([&] {
                if (!t.complete(p))
                    msg = QStringLiteral("Cannot perform ANOM without a complete data set");
            });
        // Runs last so that the design, which no further data entry can cure, is named before
        // incomplete data.
        centralCompositeStep();
        break;
    case AnalysisANOVA:
        // Starts from the refusal and clears it as soon as one response variable qualifies. A
        // position whose statistics cannot be read leaves the refusal standing.
        msg = QStringLiteral("At least one full replication is missing - cannot perform ANOVA");
        for (int p = 1; p <= s.StudyRespVars.count(); ++p)
            step([&] {
                if (st.GoodSamps(p) == s.iNumRuns) msg.clear();
            });
        break;
    case AnalysisResiduals:
        // A blocked design leaves before both tests below, so it can be edited even with one
        // replication or without data.
        if (s.iDesFlag & DesBlocked) return {};
        noDataStep();
        if (s.iReps == 1)
            msg = QStringLiteral(
                "The number of replications must be greater than 1 to perform residuals analysis");
        break;
    case AnalysisEffectsPlot:
    case AnalysisResponsePlot:
    case AnalysisMarginalMeans:
        noDataStep();
        centralCompositeStep();
        break;
    case AnalysisRegression:
        noDataStep();
        if (s.CountDiscrete() == s.Factors.count())
            msg = QStringLiteral("There are no quantitative factors - cannot perform regression");
        break;
    case AnalysisPairwise:
        // Begins refused like ANOVA, and one balanced response variable clears it. The replication
        // test must stay after the loop: with iReps 1 a balanced variable would otherwise wipe out
        // its sentence.
        msg = QStringLiteral("Cannot perform a Pairwise Comparison when the study is unbalanced");
        for (int p = 1; p <= s.StudyRespVars.count(); ++p)
            step([&] {
                if (t.balanced(p)) msg.clear();
            });
        if (s.iReps == 1)
            msg = QStringLiteral(
                "The number of replications must be greater than 1 to perform this analysis");
        break;
    case AnalysisRegressionResiduals:
        if (!IsAnalysisReady(s, st, AnalysisRegression)) msg = SetupRegressionText;
        break;
    case AnalysisContour:
    case AnalysisResponseSurface:
        // An else chain, so here the first failing test decides: a missing equation is reported
        // before too few factors, and those before a model that is not ready.
        if (s.REGRESS_Rterms.isEmpty())
            msg = QStringLiteral("You must compute a Regression Equation first");
        else if (ModelFactors(s).size() < 2)
            msg = QStringLiteral("You need at least two factors to use this analysis");
        // Without a model ready to fit (its response gone from the study, or
        // without data) the plot's options could be confirmed for ever
        // without a plot.
        else if (!IsAnalysisReady(s, st, AnalysisRegression))
            msg = SetupRegressionText;
        break;
    case AnalysisScree:
        if (!IsAnalysisReady(s, st, AnalysisANOVA))
            msg = QStringLiteral(
                "Before you can perform this analysis you need to setup the ANOVA parameters");
        // Replaces the ANOVA sentence when both apply, since setting up the ANOVA parameters would
        // not help with too few contrasts.
        if (s.Contrasts.count() < 3)
            msg = QStringLiteral("There are less than 3 contrasts - cannot perform analysis");
        break;
    case AnalysisCalculator:
        if (s.REGRESS_Rterms.isEmpty())
            msg = QStringLiteral("You must compute a Regression Equation first");
        else if (!s.hasRVColumn(s.REGRESS_sRVkey))
            msg = SetupRegressionText;
        break;
    case AnalysisRunChart:
        noDataStep();
        break;
    default:
        break;
    }
    return msg;
}

int GetRSMFactors(Study& s, const Statistics& st) {
    // Leaves before any key is written, so a regression that is not ready keeps the axis keys
    // recorded earlier.
    if (!IsAnalysisReady(s, st, AnalysisRegression)) return -1;
    int count = 0;
    // In the order the fold takes the free factors as x and y.
    for (const ModelFactor& m : ModelFactors(s)) {
        if (FactorSetting(s, m) != FreeFactorValue) continue;
        // Counted before the key is looked up, so a lookup that fails leaves the old key in place
        // but the factor still counts. With three free factors the first two keys are recorded,
        // the third is only counted, and the result is 0.
        ++count;
        step([&] {
            const QString key = s.Factors.item(m.factor)->sText;
            if (count == 1)
                s.sRSM_f1Key = key;
            else if (count == 2)
                s.sRSM_f2Key = key;
        });
    }
    if (count == 2) return 1;
    return count > 2 ? 0 : -1;
}

bool IsAnalysisReady(int code) {
    AppState& a = app();
    return a.CurStudy && IsAnalysisReady(*a.CurStudy, a.TheStats(), code);
}

QString GetAnalysisError(int code) {
    AppState& a = app();
    // Without a current study the answer is the empty string, the same as for an analysis that can
    // be edited, so a caller must know by other means that a study is open.
    return a.CurStudy ? GetAnalysisError(*a.CurStudy, a.TheStats(), code) : QString();
}

int GetRSMFactors() {
    AppState& a = app();
    return a.CurStudy ? GetRSMFactors(*a.CurStudy, a.TheStats()) : -1;
}

} // namespace vx
