// Every chart kind drawn from studies of the seeded generator of factory-like
// data (long names that share a start and differ in the middle or at the
// end, 2 to 8 levels, responses from 1e-7 to 1e7 at offsets, empty cells),
// as the analyses build them: each chart alone and six to a page, on pages
// of 600 x 400, 1,024 x 768 and 1,600 x 1,200 and on paper. The suite runs
// in English and again under de_DE.UTF-8. Every drawing is checked as the
// stress test of the chart engine checks its fixtures (chartchecks.h): every
// name of a category, a group, a series or a limit shown, none alike, no
// text on another, a marker, a line, a tick or the frame, one font a row;
// and every figure a chart states of its points equals its double-precision
// reference worked here from the stored singles (each the decimal number
// its shortest text names, as the grid shows it), to the figures shown.
//
// Many seeds each run: a fixed list and one new seed, printed with a failure
// (VARIDEX_FACTORY_SEED=<seed> replays it).

#include "analysis/anom.h"
#include "analysis/chartsettings.h"
#include "analysis/contourplot.h"
#include "analysis/effectsplot.h"
#include "analysis/ipo.h"
#include "analysis/marginalmeans.h"
#include "analysis/pairwise.h"
#include "analysis/prerequisites.h"
#include "analysis/residuals.h"
#include "analysis/responseplot.h"
#include "analysis/responsesurface.h"
#include "analysis/runchart.h"
#include "analysis/scattergram.h"
#include "analysis/screening.h"
#include "charts/chartkind.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "charts/measuredrecording.h"
#include "chartviewfixture.h"
#include "frame/settings.h"
#include "model/analysiscodes.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/specialvalues.h"
#include "support/chartchecks.h"
#include "support/chartreading.h"
#include "support/factorystudy.h"
#include "support/firstrunpage.h"
#include "support/statedfigure.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace vx::test {
namespace {

// The pages of the issue: a page of 600 x 400, the chart pane of the
// first-run window of that size (the problem tree beside it; the main
// window's tests hold it to what the window gives), a 1,024 x 768 screen
// and a 1,600 x 1,200 one, and a printed page.
const std::vector<PageTarget>& factoryTargets() {
    static const std::vector<PageTarget> targets = {
        {"600 x 400", 600, 400, TargetScreen, true, 96},
        {"window of 600 x 400", FirstRunPaneWidth, FirstRunPaneHeight, TargetScreen, true, 96},
        {"1,024 x 768", 1024, 768, TargetScreen, true, 96},
        {"1,600 x 1,200", 1600, 1200, TargetScreen, true, 96},
        {"paper", 6600, 4600, TargetPrinter, true, 600},
    };
    return targets;
}

// The checks that still find faults on generated studies, with the defect
// each waits for: their faults are told (counted, under "pending:"), not
// failed, until the change that mends the defect takes its row off this
// list.
struct OpenCheck {
    int32_t kind;
    PageCheck check;
    const char* defect;
    const char* target = nullptr; // on that target only; on every one when none
};

const std::vector<OpenCheck>& openChecks() {
    static const std::vector<OpenCheck> open = {
        // In the chart pane of the first-run window (cells of about 126 x 173
        // six to a page).
        {ChartMarginalMeans, PageCheck::Names, "marginal plots' names in the first-run window", "window of 600 x 400"},
        {ChartEffects2, PageCheck::Names, "names in the first-run window", "window of 600 x 400"},
        {ChartResponse2, PageCheck::Names, "response plots in the first-run window", "window of 600 x 400"},
        {ChartResponse3, PageCheck::Names, "response plots in the first-run window", "window of 600 x 400"},
        {ChartResponse3, PageCheck::ReadsApart, "response plots in the first-run window", "window of 600 x 400"},
        {ChartResponse3, PageCheck::Missing, "response plots in the first-run window", "window of 600 x 400"},
        // Level names shortened to a middle word that another factor's
        // levels also hold ("...03..." of two factors).
        {ChartEffects2, PageCheck::ReadsApart, "shortenings alike across factors in the first-run window", "window of 600 x 400"},
        // The series' factor, cut in its column where lines of its own over
        // the plot would leave the plot too low for its markers.
        {ChartEffects2, PageCheck::Missing, "series' factor in the first-run window", "window of 600 x 400"},
    };
    return open;
}

const OpenCheck* openCheck(int32_t kind, PageCheck check, const std::string& target = {}) {
    for (const OpenCheck& o : openChecks())
        if (o.kind == kind && o.check == check && (!o.target || target == o.target)) return &o;
    return nullptr;
}

// Where each chart's drawing starts among the recorded operations of a page
// of `charts` charts drawn in w x h, and where the last ends: each starts
// with its cell's frame.
std::vector<size_t> cellStarts(const MeasuredRecording& rc, size_t charts, int32_t w, int32_t h) {
    const ChartStyle s = chartStyleFromSettings();
    const int32_t cellW = w / (charts <= 2 ? 1 : charts <= 4 ? 2 : 3), cellH = h / (charts <= 1 ? 1 : 2);
    std::vector<size_t> starts;
    for (size_t i = 0; i < rc.ops().size(); ++i) {
        const CanvasOp& op = rc.ops()[i];
        if (op.kind == CanvasOp::Rectangle && op.c - op.a == cellW && op.d - op.b == cellH && op.penColour == s.ChartAxes)
            starts.push_back(i);
    }
    starts.push_back(rc.ops().size());
    return starts;
}

// ------------------------------------------------------------ references

// A shown figure stands for the value within half a unit of its last
// figure.
::testing::AssertionResult readsAsRounded(const QString& shown, double value) {
    const auto figure = readShownFigure(shown.trimmed());
    if (!figure) return ::testing::AssertionFailure() << '"' << shown.toStdString() << "\" is no number";
    if (std::fabs(figure->value - value) <= figure->halfUnit * (1 + 1e-9) + std::fabs(value) * 1e-15)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << shown.toStdString() << "\" for " << value;
}

// The figure a click read-out ends with ("... = 250000.07", "... is 4.751E-06").
QString lastFigure(const QString& readout) {
    const QStringList words = readout.trimmed().split(u' ');
    return words.isEmpty() ? QString() : words.back();
}

// A mean worked in double precision.
struct Mean {
    double sum = 0;
    int n = 0;
    void add(double v) {
        sum += v;
        ++n;
    }
    double value() const { return sum / n; }
};

// The stored observations of a run of response column 1, in double, each
// as it is typed.
std::vector<double> observations(const Study& s, int run) {
    std::vector<double> out;
    for (int rep = 1; rep <= s.iReps; ++rep) {
        const float y = s.GetData(1, run, rep);
        if (y > MissingValue) out.push_back(typedValue(y));
    }
    return out;
}

// The run's average and, of two observations or more, its standard
// deviation (divisor n - 1), in double from the stored singles.
std::optional<double> runAverage(const Study& s, int run) {
    const std::vector<double> y = observations(s, run);
    if (y.empty()) return std::nullopt;
    Mean m;
    for (const double v : y) m.add(v);
    return m.value();
}

std::optional<double> runDeviation(const Study& s, int run) {
    const std::vector<double> y = observations(s, run);
    if (y.size() < 2) return std::nullopt;
    const double mean = *runAverage(s, run);
    double ss = 0;
    for (const double v : y) ss += (v - mean) * (v - mean);
    return std::sqrt(ss / double(y.size() - 1));
}

// Level l of study factor f by the text the charts name it with (a number
// in the user's notation); 0 for none.
int levelOf(const Study& s, int f, const QString& name) {
    const QString key = s.GetFactorKey(f);
    for (int l = 1; l <= s.GetPFactorLevelsCount(key); ++l)
        if (s.GetPFactorLevelText(key, l) == name) return l;
    return 0;
}

// The study factor a chart's text names: its name or abbreviation, or a
// title ending in its name.
int factorNamed(const Study& s, const QString& text) {
    for (int f = 1; f <= s.Factors.count(); ++f)
        if (text == s.GetFactorName(f) || text == s.GetFactorAbbr(f)) return f;
    for (int f = 1; f <= s.Factors.count(); ++f)
        if (text.endsWith(u' ' + s.GetFactorName(f))) return f;
    return 0;
}

// The figures a chart states of its points (their click read-outs), each
// against its reference: the main effects of ANOM (averages of the
// observations at each level), of the effects plot (one factor: averages of
// the run averages; two factors: of the observations of each cell) and of
// the marginal means plot of main effects (averages of the run averages, or
// of the run standard deviations, at each level). Formulas: the definitions of these
// charts; every sum in double from the stored singles.
std::vector<std::string> figureFaults(const Chart& c, const Study& s, const ChartStyle& style) {
    std::vector<std::string> faults;
    const ChartKindRow& row = chartKind(c.ChartType);
    if (!row.pointText) return faults;
    const auto check = [&](const DataPoint& p, const std::optional<double>& want) {
        if (!want) return;
        const QString text = row.pointText(c, p, false, style);
        const auto r = readsAsRounded(lastFigure(text), *want);
        if (!r) faults.push_back(text.toStdString() + ": " + r.message());
    };
    const int runs = s.iNumRuns;
    if (c.ChartType == ChartDecision && c.sTextType == u"Main") {
        const int f = factorNamed(s, c.sTitle);
        if (f == 0) return faults;
        Mean all;
        for (int run = 1; run <= runs; ++run)
            for (const double y : observations(s, run)) all.add(y);
        for (const DataPoint& p : c.DataPoints) {
            const int l = levelOf(s, f, p.sId);
            if (l == 0) {
                faults.push_back("a point of no level: " + p.sId.toStdString());
                continue;
            }
            Mean m;
            for (int run = 1; run <= runs; ++run)
                if (s.GetTreatmentLevel(f, run) == l)
                    for (const double y : observations(s, run)) m.add(y);
            if (m.n > 0 && p.fY != MissingValue) check(p, m.value());
        }
    } else if (c.ChartType == ChartEffects1) {
        const int f = factorNamed(s, c.sXlabel);
        for (const DataPoint& p : c.DataPoints) {
            if (!(p.idf & 1) || p.fY == MissingValue) continue;
            const int l = levelOf(s, f, p.sId);
            Mean m;
            for (int run = 1; run <= runs; ++run)
                if (s.GetTreatmentLevel(f, run) == l)
                    if (const auto a = runAverage(s, run)) m.add(*a);
            if (m.n > 0) check(p, m.value());
        }
    } else if (c.ChartType == ChartEffects2) {
        const int f1 = factorNamed(s, c.sXlabel), f2 = factorNamed(s, c.sText2);
        for (const DataPoint& p : c.DataPoints) {
            if (p.fY == MissingValue) continue;
            const int l1 = levelOf(s, f1, p.sId), l2 = levelOf(s, f2, p.sId2);
            Mean m;
            for (int run = 1; run <= runs; ++run)
                if (s.GetTreatmentLevel(f1, run) == l1 && s.GetTreatmentLevel(f2, run) == l2)
                    for (const double y : observations(s, run)) m.add(y);
            if (m.n > 0) check(p, m.value());
        }
    } else if (c.ChartType == ChartResponse2 || c.ChartType == ChartResponse3) {
        // Each node: the average of every observation of its cell, each
        // read as the number entered (the shortest decimal that the stored
        // single holds, as the run statistics read it), or of the standard
        // deviations of its runs.
        const auto entered = [](double y) {
            char text[40];
            for (int digits = 1; digits <= 9; ++digits) {
                std::snprintf(text, sizeof text, "%.*g", digits, y);
                if (static_cast<float>(std::strtod(text, nullptr)) == static_cast<float>(y)) break;
            }
            return std::strtod(text, nullptr);
        };
        const bool three = c.ChartType == ChartResponse3;
        const int f[3] = {factorNamed(s, c.sXlabel), factorNamed(s, c.sYlabel), three ? factorNamed(s, c.sText1) : 0};
        const bool sd = s.RESPONSE_iVariable == 1;
        if (s.RESPONSE_iVariable > 1) return faults;
        for (const DataPoint& p : c.DataPoints) {
            if (!p.bJoined || p.sId2.isEmpty()) continue;
            int l[3] = {0, 0, 0};
            for (int k = 0; k < (three ? 3 : 2); ++k)
                for (int v = 1; k < p.sParts.size() && v <= s.GetPFactorLevelsCount(s.GetFactorKey(f[k])); ++v)
                    if (s.GetPFactorLevelText(s.GetFactorKey(f[k]), v) == p.sParts[k]) l[k] = v;
            Mean m;
            for (int run = 1; run <= runs; ++run) {
                bool in = true;
                for (int k = 0; k < (three ? 3 : 2); ++k)
                    in = in && s.GetTreatmentLevel(f[k], run) == l[k];
                if (!in) continue;
                if (sd) {
                    if (const auto v = runDeviation(s, run)) m.add(*v);
                } else {
                    for (const double y : observations(s, run)) m.add(entered(y));
                }
            }
            check(p, m.n > 0 ? std::optional<double>(m.value()) : std::nullopt);
            if (m.n == 0) faults.push_back("a value for a node without one: " + p.sId2.toStdString());
        }
    } else if (c.ChartType == ChartMarginalMeans) {
        const bool sd = c.sTextType == u"SD";
        for (const DataPoint& p : c.DataPoints) {
            if (p.iDotType == 0 || p.fY == MissingValue) continue;
            int f = 0;
            for (int k = 1; k <= s.Factors.count() && f == 0; ++k)
                if (s.GetFactorAbbr(k) == p.sId2) f = k;
            const int l = f ? levelOf(s, f, p.sId) : 0;
            if (l == 0) continue;
            Mean m;
            for (int run = 1; run <= runs; ++run)
                if (s.GetTreatmentLevel(f, run) == l)
                    if (const auto v = sd ? runDeviation(s, run) : runAverage(s, run)) m.add(*v);
            if (m.n > 0) check(p, m.value());
        }
    }
    return faults;
}

// ------------------------------------------------------------ the analyses

// The seeds whose faults of a test's strict kind fail though their check is
// open: every seed the test names (the day's new study and replayed seeds
// told, their faults pending), or only `seeds` where given, or with `every`
// every seed run.
struct StrictFor {
    std::set<uint64_t> seeds;
    bool every = false;
};
const StrictFor NamedSeeds{}, EverySeed{.seeds = {}, .every = true};

class FactoryStressTest : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        paths::setProgramFolder(builtFolder());
    }
    void TearDown() override {
        paths::setProgramFolder(QString());
        ChartViewTest::TearDown();
    }

    // Adds every chart the analyses make of the study that they are ready
    // for, each analysis on its first response.
    void addEveryChart(const FactoryStudy& f) {
        Study& s = *f.study;
        const QString rv = f.responses.front().key;
        ChartPage& page = chartPage();
        const auto ready = [&](int code) { return IsAnalysisReady(s, stats, code); };
        s.ANOM_sRVkey = s.ANOVA_sRVkey = s.MMP_sRVkey = s.RESPONSE_sRVkey = s.RESIDUAL_sRVkey = s.PAIRWISE_sRVkey =
            s.FXPLOT_sRVkey = s.REGRESS_sRVkey = rv;
        s.ANOM_fAlpha = 0.05f;
        s.PAIRWISE_fAlpha = 0.05f;
        const int k = s.Factors.count();
        stats.Compute(s);
        // Each analysis is ready once its dialog has stored its charts, as
        // the user's choice does.
        QString anom = s.iReps > 1 ? QStringLiteral("1WX,1WR") : QStringLiteral("1WX");
        for (int i = 1; i <= k; ++i) anom += u',' + s.GetFactorKey(i);
        s.ANOM_sCharts = anom;
        if (ready(AnalysisANOM)) {
            // Grouped by the first factor for odd seeds, in run order for even.
            s.ANOM_iSubgrouping = int16_t(f.seed % 2);
            SetupANOM(page, s, stats, anom);
        }
        s.FXPLOT_sF1Key = s.GetFactorKey(1);
        s.FXPLOT_sF2Key.clear();
        if (ready(AnalysisEffectsPlot)) SetupFXPlot(page, s, stats, QStringLiteral("0;0"));
        if (k >= 2) {
            s.FXPLOT_sF1Key = s.GetFactorKey(1);
            s.FXPLOT_sF2Key = s.GetFactorKey(2);
            if (ready(AnalysisEffectsPlot)) SetupFXPlot(page, s, stats, QStringLiteral("0;0"));
        }
        s.MMP_flags = 1;
        if (ready(AnalysisMarginalMeans)) SetupMMP(page, s, stats, QStringLiteral("X,S"));
        s.ANOVA_sCharts = QStringLiteral("0,1,2");
        if (ready(AnalysisScree)) SetupScreePlot(page, s, stats, s.ANOVA_sCharts, 32);
        s.RESIDUAL_sCharts = QStringLiteral("-3,-2,-1,1");
        if (ready(AnalysisResiduals)) SetupResiduals1l(page, s, stats, s.RESIDUAL_sCharts);
        if (k >= 2) {
            s.RESPONSE_sF1Key = s.GetFactorKey(1);
            s.RESPONSE_sF2Key = s.GetFactorKey(2);
            s.RESPONSE_sF3Key = k >= 3 ? s.GetFactorKey(3) : QString();
            if (ready(AnalysisResponsePlot)) SetupResponsePlot(page, s, stats);
        }
        if (ready(AnalysisRunChart)) SetupRunChart(page, s, stats);
        if (ready(AnalysisPairwise)) Pairwise(page, s, stats);
        SetupIPO(page, s);
        addModelCharts(f);
    }

    // The charts of a linear model of the numeric factors: its residuals,
    // the scattergram, and, with two free factors, the contour plot and the
    // net over the first two (the others held at their lowest levels).
    void addModelCharts(const FactoryStudy& f) {
        Study& s = *f.study;
        std::vector<int> numeric;
        for (int i = 1; i <= s.Factors.count(); ++i)
            if (!(s.GetPFactorFlag(s.GetFactorKey(i)) & FactorNonNumeric)) numeric.push_back(i);
        if (numeric.empty()) return;
        s.REGRESS_Rterms.clear();
        const auto term = [&](const QString& code, float value) {
            auto t = std::make_shared<Rterm>();
            t->sTerm = code;
            t->fBeta = 0;
            t->fValue = value;
            s.REGRESS_Rterms.add(t);
        };
        term(QStringLiteral("0"), NoFactorValue);
        for (size_t i = 0; i < numeric.size(); ++i)
            term(QString::number(numeric[i]),
                 i < 2 ? FreeFactorValue : s.FGetMinLevel(s.GetFactorKey(numeric[i])));
        s.REGRESS_iFlag = 0;
        ChartPage& page = chartPage();
        s.REGRESS_RES_sCharts = QStringLiteral("-3,-2,-1,") + QString::number(numeric.front());
        if (IsAnalysisReady(s, stats, AnalysisRegressionResiduals))
            SetupResiduals2(page, s, stats, s.REGRESS_RES_sCharts);
        if (GetRSMFactors(s, stats) == 1) {
            if (IsAnalysisReady(s, stats, AnalysisContour)) SetupContourPlot(page, s, stats, QString(), nullptr);
            // The net in rainbow colours, with its legend, for odd seeds.
            s.REGRESS_RSM_flags = int16_t(f.seed % 2 ? 7 : 3);
            if (IsAnalysisReady(s, stats, AnalysisResponseSurface)) SetupRSM(page, s, stats);
        }
        if (numeric.size() == 1 && IsAnalysisReady(s, stats, AnalysisScattergram))
            SetupScattergram(page, s, stats);
    }

    // Reports each fault once: a failure, or told as pending where the
    // check waits for another change.
    void report(const std::vector<PageFault>& faults, const std::vector<std::shared_ptr<Chart>>& shown,
                const std::string& where, const std::string& target) {
        for (const PageFault& f : faults) {
            const std::string kind = f.chart < shown.size() ? shown[f.chart]->sTitle.toStdString() : "";
            const std::string line = where + " | " + kind + " (kind " + std::to_string(f.kind) + "): " +
                                     checkName(f.check) + ": " + f.text;
            if (!told.insert(line).second) continue;
            if (const OpenCheck* open = strict.count(f.kind) ? nullptr : openCheck(f.kind, f.check, target))
                pending[open->defect] += 1;
            else
                ADD_FAILURE() << line;
        }
    }

    // Draws the charts of `shown` alone or together (the others hidden) on
    // every target.
    void drawShown(const std::vector<std::shared_ptr<Chart>>& all, const std::vector<std::shared_ptr<Chart>>& shown,
                   const std::string& what) {
        for (const auto& c : all)
            c->bVisible = std::find(shown.begin(), shown.end(), c) != shown.end();
        for (const PageTarget& t : factoryTargets())
            report(drawAndCheckPage(chartPage(), t, chartStyleFromSettings()), shown, what + ", " + t.name, t.name);
    }

    // The study of a seed, drawn afresh with the settings of a first run.
    FactoryStudy studyOf(uint64_t seed) {
        fresh();
        ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
        settings().NumSF = 4;
        paths::setProgramFolder(builtFolder());
        return makeFactoryStudy(seed);
    }

    // Every chart the analyses make of the study, alone and six to a page,
    // on every target; their figures against the references.
    // The study installed and every chart the analyses make of it.
    std::vector<std::shared_ptr<Chart>> everyChartOf(const FactoryStudy& f) {
        f.install();
        addEveryChart(f);
        std::vector<std::shared_ptr<Chart>> all;
        for (const auto& c : chartPage().Charts) all.push_back(c);
        return all;
    }

    void checkEveryChart(const FactoryStudy& f) {
        const std::vector<std::shared_ptr<Chart>> all = everyChartOf(f);
        ASSERT_FALSE(all.empty()) << boxTexts().join(u'|').toStdString();
        const ChartStyle style = chartStyleFromSettings();
        for (size_t i = 0; i < all.size(); ++i) {
            drawShown(all, {all[i]}, "alone");
            for (const std::string& fault : figureFaults(*all[i], *f.study, style)) {
                const std::string line = "figures of " + all[i]->sTitle.toStdString() + ": " + fault;
                if (const OpenCheck* open = openCheck(all[i]->ChartType, PageCheck::Figures))
                    pending[open->defect] += 1;
                else
                    ADD_FAILURE() << line;
            }
        }
        // Six to a page, as the multi-chart page shows them.
        for (const auto& [from, shown] : pagesOfSix(all))
            drawShown(all, shown, "six from " + std::to_string(from));
        for (const auto& c : all) c->bVisible = true;
    }

    // The pages of six charts the multi-chart page shows of them: from
    // every sixth on, the last six where they do not come out even.
    static std::vector<std::pair<size_t, std::vector<std::shared_ptr<Chart>>>>
    pagesOfSix(const std::vector<std::shared_ptr<Chart>>& all) {
        std::vector<std::pair<size_t, std::vector<std::shared_ptr<Chart>>>> pages;
        for (size_t i = 0; all.size() >= 6 && i < all.size(); i += 6) {
            const size_t from = std::min(i, all.size() - 6);
            pages.emplace_back(from, std::vector<std::shared_ptr<Chart>>(all.begin() + std::ptrdiff_t(from),
                                                                         all.begin() + std::ptrdiff_t(from + 6)));
        }
        return pages;
    }

    // The study of a seed, its charts six to a page on the target as the
    // multi-chart page shows them, each page's faults given to `faults`.
    // With `aloneFirst`, each chart of a page is drawn alone first on every
    // target, as the views show them: its scale is kept from those drawings.
    void eachSixToAPage(uint64_t seed, const PageTarget& target, bool aloneFirst,
                        const std::function<void(size_t, const std::vector<std::shared_ptr<Chart>>&,
                                                 const std::vector<PageFault>&)>& faults) {
        const FactoryStudy f = studyOf(seed);
        ASSERT_TRUE(f.study) << f.describe();
        SCOPED_TRACE(f.describe());
        const std::vector<std::shared_ptr<Chart>> all = everyChartOf(f);
        const auto show = [&](const std::vector<std::shared_ptr<Chart>>& these) {
            for (const auto& c : all)
                c->bVisible = std::find(these.begin(), these.end(), c) != these.end();
        };
        for (const auto& [from, shown] : pagesOfSix(all)) {
            for (const auto& c : aloneFirst ? shown : std::vector<std::shared_ptr<Chart>>{}) {
                show({c});
                for (const PageTarget& t : factoryTargets()) drawAndCheckPage(chartPage(), t, chartStyleFromSettings());
            }
            show(shown);
            faults(from, shown, drawAndCheckPage(chartPage(), target, chartStyleFromSettings()));
        }
        show(all);
    }

    // Each fault of a page of six that `fails` picks, failed.
    void failSixToAPage(uint64_t seed, const PageTarget& target, const std::function<bool(const PageFault&)>& fails,
                        bool aloneFirst = false) {
        eachSixToAPage(seed, target, aloneFirst,
                       [&](size_t from, const std::vector<std::shared_ptr<Chart>>&, const std::vector<PageFault>& page) {
                           for (const PageFault& fault : page)
                               if (fails(fault))
                                   ADD_FAILURE() << "six from " << from << ": " << checkName(fault.check) << ": "
                                                 << fault.text;
                       });
    }

    // Every chart of each seed's study checked as the sweep of every chart
    // checks them, the faults of charts of `kind` failed though their
    // checks are open.
    void checkEveryChartStrictly(std::initializer_list<uint64_t> seeds, int32_t kind) {
        strict = {kind};
        forEachFactorySeed(seeds, [&](uint64_t seed) {
            const FactoryStudy f = studyOf(seed);
            ASSERT_TRUE(f.study) << f.describe();
            SCOPED_TRACE(f.describe());
            checkEveryChart(f);
        });
    }

    // The two-factor effects plots' names left out or read alike on the
    // first-run window's pages of six, each chart drawn alone first, failed;
    // with `titles`, their titles and headings missing too.
    void failEffectsNames(uint64_t seed, bool titles = false) {
        failSixToAPage(
            seed, factoryTargets()[1],
            [titles](const PageFault& fault) {
                return fault.kind == ChartEffects2 &&
                       (fault.check == PageCheck::Names || fault.check == PageCheck::ReadsApart ||
                        (titles && fault.check == PageCheck::Missing));
            },
            true);
    }

    // The faults that `picks` picks of the pages of six in the first-run
    // window's chart pane, each chart drawn alone first, reported (those of
    // open checks counted as pending).
    void reportSixInWindow(uint64_t seed, const std::function<bool(const PageFault&)>& picks) {
        const PageTarget& window = factoryTargets()[1];
        eachSixToAPage(seed, window, true,
                       [&](size_t from, const std::vector<std::shared_ptr<Chart>>& shown,
                           const std::vector<PageFault>& page) {
                           std::vector<PageFault> ours;
                           std::copy_if(page.begin(), page.end(), std::back_inserter(ours), picks);
                           report(ours, shown, "six from " + std::to_string(from) + ", " + window.name, window.name);
                       });
    }

    // Picks the name checks' faults of one kind of chart.
    static std::function<bool(const PageFault&)> namesOf(int32_t kind) {
        return [kind](const PageFault& fault) { return fault.kind == kind && fault.check == PageCheck::Names; };
    }

    // reportSixInWindow for each seed of `seeds`, where the faults of `kind`
    // fail though their check is open for the seeds `strictFor` takes.
    void reportEachInWindow(std::initializer_list<uint64_t> seeds, int32_t kind, const StrictFor& strictFor,
                            const std::function<bool(const PageFault&)>& picks) {
        const std::set<uint64_t> named = strictFor.seeds.empty() ? std::set<uint64_t>(seeds) : strictFor.seeds;
        forEachFactorySeed(seeds, [&](uint64_t seed) {
            strict.clear();
            if (strictFor.every || named.count(seed)) strict = {kind};
            reportSixInWindow(seed, picks);
        });
    }

    QTemporaryDir dir;
    std::set<int32_t> strict; // kinds whose faults fail though their checks are open
    std::set<std::string> told;
    std::map<std::string, int> pending;
};

// Every chart of every analysis of the study of each seed, alone and six to
// a page, on every page and on paper.
TEST_F(FactoryStressTest, EveryChartOfGeneratedStudies) {
    // (202882772850: a response plot's row names shortened to read as its
    // node values; 802474645396, 821891218347, 998088416547: response plots
    // six to a page whose level names went missing; 622962769212,
    // 191479877420: a three-factor plot six to a page whose box gave the
    // depth's title the room its level names needed, or left them past the
    // cell's edge; 120490307387: a two-factor plot's eight row names, every
    // other one left out; 705329358570: a depth of seven levels whose lanes
    // met by a unit; 619897779974: seven depth names the key found no room
    // for, where the box could give it up. Marginal plots six to a page:
    // 159479902734, 237073422055, 279996814667, factor names left out where
    // the level names took the room; 411981586753, a shortened level name
    // broken onto lines that alone read as other names' starts;
    // 807495510938, a key entry's shortened name on two lines;
    // 805387329003, names shortened on paper where a lower plot holds their
    // key. 404462697467, 413854658543, 574874380512, 846091153423: a
    // three-factor plot six to a page at 600 x 400 whose key of long names
    // sharing starts and ends, whole one to an entry, found no room for the
    // rows' or the depth's names. 421684977391: its Y title, left too little
    // room by the last widening of the box's columns, cut to the start that
    // the rows' names share. 32744571323, 329325057016, 401499465557,
    // 41196286809, 612937025259, 930855919986: a front depth name the box
    // gave up too little for, the widening of the depth's column checked
    // before it had settled; 798500650135: one fitted to more room than the
    // box could give up; 151416620050: a box squeezed for a Y title whose
    // cut reads as no other name. 285436330166, 44839991795: a three-factor
    // plot six to a page at 600 x 400 whose key grouped the depth's names
    // with the columns' under the end they share alone, one near-whole
    // entry a line, and found no room for them; 864516676418: one whose
    // box kept the Y title's room and left the deepest name's place past
    // the cell's edge. 517448380637, 526580374938: a Y title that found no
    // room over the box's left edge in any form, cut to the start that the
    // depth's names share. 617001107917: a two-factor effects plot six to a
    // page in the first-run window whose layout passes swung between two
    // widths of its column of series names and drew its level names fitted
    // to the wider plot on the narrower one; 515839392469: one six to a
    // page on paper whose key took the largest font and left the series
    // names shortened where a smaller key let them stand whole.
    // 185145229844: a two-factor effects plot whose first series had no
    // runs at one level, which went unnamed, and the one name left stood
    // past the plot under the column of series names.
    // 527141870934: a three-factor plot six to a page at 600 x 400 whose Y
    // title found no place in its cell and was cut over the box's left edge
    // to the start its columns' names share. 459041776622: residuals in run
    // order in the first-run window whose response, cut at its end, read
    // with the line under it as one cut text. 395521828639: a three-factor
    // plot six to a page at 600 x 400 whose depth's title found no place
    // clear of the box and was drawn through the box's lines. 707197012638:
    // a two-factor effects plot whose keyed level names took the marks "1"
    // to "8" beside a series named "1". 574403432367: a three-factor plot
    // six to a page at 600 x 400 whose deepest depth mark, a pixel past the
    // cell at its place, was left out; 252086405783: one on paper whose
    // depth names went to a key of shortened entries where the box could
    // give up the height to name them whole. 558460754533: one six to a
    // page at 600 x 400 whose depth names went to a key under the box that
    // had no room left for them, and were shown shortened and thinned.
    // 599440652421: a response plot's node whose observations were read,
    // one of them, as the single's binary digits (-35987928) and not as the
    // -3.598793E+07 typed, so its mean fell on -27672500 and showed
    // "-2.7672E+07" for -27672500.5. 457086763831: residuals against
    // predicted values that differ by a rounding alone at 5e6, whose X scale
    // had steps too fine to count and so no labels. 397658004757,
    // 525353568173, 643237191773: a three-factor plot six to a page in the
    // first-run window whose Y title, left to stand last, found the place
    // over the box's left edge taken by the depth's title and was cut there
    // on top of it. Marginal plots six to a page in the first-run window:
    // 587656807379, a Y title with no room for its first and last words, cut
    // to the start its level names share; 645386869759, a key fitted from
    // the cell's left drawn right of the Y title once the factor names stood
    // shortened in their row, its last entries cut to "...". 237073422055,
    // 844182249570: the contour plot's and the surface net's factor titles
    // in the first-run window cut to the start that both share ("Temperatur
    // der Vorwärmzone ..."); 852558386518: the one-factor effects plot's and
    // the scatter plot's; 522013759679: the two-factor response plot's.
    // 349225626355: a three-factor plot whose columns' key marks "1", "2",
    // "3" stood beside a depth level shown whole as "1", so "1" read as both.
    // 491648684821, 682867960349: a surface net in the first-run window
    // whose response or factor title, with no room for its last words, was
    // cut to the start its factors share; 368743300286: a three-factor plot
    // at 600 x 400 whose depth title read by a letter the chart's own title
    // holds too. 306217730433: an ANOM chart of run averages six to a page
    // in the first-run window whose group names, fitted side by side before
    // the last fitting of its scale set their places closer, were drawn
    // centred on those places, one on the other ("0.125" over "0.375").
    // 68943194034: residuals against predicted values that differ
    // by tenths at 1.2e7, six to a page in the first-run window, whose X
    // labels on every third step, asked for by a step's rounded room, stood
    // a pixel or two too close and were thinned to one; 289601089269: the
    // pairwise comparison's scale at -2e6 likewise. 879463028336: residuals
    // against predicted values of a regression, 4999999.444 to .456 in the
    // first-run window, whose labels of three decimals were too wide for
    // two to stand apart centred on their ticks: one label was left.
    // 182830265169: marginal plots at 600 x 400 of two factors that share
    // level names, each name keyed by one mark under both factors, whose
    // marks "1" to "4" were taken for two ticks that read alike.
    // 885069142900: a two-factor effects plot six to a page in the
    // first-run window, its plot 26 pixels high under a tall key, whose
    // scale kept from the drawing alone took a step at each end and still
    // left a marker on the frame, and so was kept as it was.
    // 185819899494: the diagram six to a page at 600 x 400 of a response
    // named as a factor, the names alike but for a word in the middle,
    // whose output was cut to "...ö2...", which reads as that factor's
    // "...ö2... (5)" too. 38772141715: a surface net six to a page in the
    // first-run window under four held factors' lines, whose colour legend
    // of nine steps kept its rows a line apart past the cell's foot, the
    // last two drawn on each other ("= 3.7E-06" over "= 3.8E-06").
    // 89571589473: marginal plots six to a page at 600 x 400 whose level
    // name of two factors was keyed by one mark shortened to what tells it
    // apart ("2 = ...Wochenende"), read as two ticks alike. 764779639721:
    // a two-factor effects plot six to a page in the first-run window whose
    // series' factor stood on lines of its own over the plot, leaving the
    // plot too low to keep its markers off the frame. 428635608291: a
    // three-factor plot six to a page at 600 x 400 whose depth's title,
    // finding no room beside the box, stood on three lines a line under the
    // Y title cut over the box's left edge, from the same left, and read
    // with it as one text ("Temper...V Ofen G... Temperatur der V Ofen H
    // zone – furnace B"). 184436693145: a two-factor effects plot alone in
    // the first-run window whose one level with data, near the plot's
    // right end, had a stretch as wide again past the plot, and its name
    // centred under it ran on into the last series name beside the plot.
    // 871196425897: a surface net six to a page in the first-run window
    // under two held factors' lines, whose box, squeezed between its
    // response's labels and a legend of values near 2e7, could neither end
    // left of the legend nor leave its eight rows room under it, and whose
    // second factor's label stood on a row ("150" over " = 2.0011E+07").
    // 903394663689: an ANOM chart of run averages six to a page in the
    // first-run window whose eight groups' letters, of unequal widths ("G"
    // a pixel wider than the stretch a mark had on two staggered lines),
    // took a third line, for which its cell under three lines of limit
    // figures had no room: all eight groups were left out.
    // 338570777673: marginal plots six to a page in the first-run window
    // whose key of every level, its runs kept to one factor, took the Y
    // title's column and left it no form that reads as it.
    // 216411922374, 437691876979: a three-factor plot six to a page in the
    // first-run window whose box, lowered for its Y title, let the title
    // stand over it as far as the cell's side, across the column where the
    // depth's title looks for its place; the depth's title, finding none
    // clear, stood on it ("Walzstraße 06...– Messstelle µ" over
    // "Walzstraße"). 340638960246: a surface net six to a page in the
    // first-run window whose second factor's title "OfenB", placed clear
    // of the tick label "160" but closer than the gap the chart's texts
    // keep, was left out when it was laid out. 113900003477: a surface net
    // six to a page in the first-run window whose first factor's title,
    // sharing its start with the second's and its end with the response's
    // too, was cut to the start the factors share ("Batch 2026-11-03 ...").)
    forEachFactorySeed({1, 2, 3, 5, 8, 13, 21, 34, 202882772850, 802474645396, 821891218347, 998088416547,
                        622962769212, 191479877420, 120490307387, 705329358570, 619897779974, 159479902734,
                        237073422055, 279996814667, 411981586753, 805387329003, 807495510938, 404462697467,
                        413854658543, 574874380512, 846091153423, 421684977391, 32744571323, 329325057016,
                        401499465557, 41196286809, 612937025259, 930855919986, 798500650135, 151416620050,
                        285436330166, 44839991795, 864516676418, 517448380637, 526580374938,
                        617001107917, 515839392469, 185145229844, 527141870934, 459041776622,
                        395521828639, 707197012638, 574403432367, 252086405783, 558460754533, 599440652421,
                        457086763831, 397658004757, 525353568173, 643237191773, 587656807379,
                        645386869759, 844182249570, 852558386518, 522013759679, 349225626355,
                        491648684821, 682867960349, 368743300286, 306217730433, 68943194034,
                        289601089269, 879463028336, 182830265169, 885069142900, 185819899494,
                        38772141715, 89571589473, 764779639721, 428635608291, 184436693145,
                        871196425897, 903394663689, 338570777673, 216411922374, 437691876979,
                        340638960246, 113900003477},
                       [&](uint64_t seed) {
        const FactoryStudy f = studyOf(seed);
        ASSERT_TRUE(f.study) << f.describe();
        SCOPED_TRACE(f.describe());
        checkEveryChart(f);
    });
    for (const auto& [defect, count] : pending)
        std::cout << "pending: " << count << " faults of " << defect << '\n';
}

// The effects plots and the surface nets six to a page in the first-run
// window's chart pane (cells of about 126 x 173). The column of the series
// names beside a two-factor plot leaves the plot the width its levels
// need, so that no marker stands on the frame or under a tick label, and a
// name the column cannot hold stands on no other (548355278738,
// 552103534124, 660077397101, 818310793196: the plot squeezed to a few
// pixels, its outer markers over the frame and the tick labels;
// 113349008121, 582188782076: names more than the column holds pushed onto
// its heading). The net's second factor's labels stand clear of the
// rainbow's legend and inside the cell where their ticks put them
// (152349875337: a label on the legend's values; 307905377064,
// 662687420312: a label pushed back onto its tick; 693917786181: the box a
// few pixels wide beside the legend, its top label cutting the held
// factor's line short; 956175255179: the plot's top a line's descent under
// the fourth held line, the response's top label up in it and the line
// pushed aside and cut to "Ofen A..."). A
// one-factor plot's level names shortened read as none of its run numbers
// (536512917077: "...04..." for "Batch 2026-11-03 04 Stufe 2 – Öl" and
// run 104). A Y title wider than the cell reads by its first and last
// words (565465575330: the response "Temperatur der Vorwärmzone
// Spätschicht" cut to "Temperatur der Vorwärmzone ...", the start its
// factor's levels share).
TEST_F(FactoryStressTest, EffectsPlotsAndNetsSixToAPageInTheFirstRunWindow) {
    forEachFactorySeed({548355278738, 552103534124, 660077397101, 818310793196, 113349008121, 582188782076,
                        152349875337, 307905377064, 662687420312, 693917786181, 536512917077, 565465575330,
                        956175255179},
                       [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets()[1], [](const PageFault& fault) {
            return (fault.kind == ChartEffects1 || fault.kind == ChartEffects2 || fault.kind == ChartSurfaceNet) &&
                   (fault.check == PageCheck::OnMark || fault.check == PageCheck::Frame ||
                    fault.check == PageCheck::Overlap ||
                    (fault.kind != ChartEffects2 && fault.check == PageCheck::ReadsApart));
        });
    });
}

// The response plots of two factors six to a page in the first-run window's
// chart pane (cells of about 126 x 173): every level of the rows is named,
// whole, by what tells it apart or through the key, and no name shown reads
// as another. The key takes the grid's height, which the rows' names need
// too, so it names them only where that shows more of them (113349008121,
// 509840806742, 75720094862: eight, seven and six numeric levels along Y,
// keyed, the grid too low for their marks, every other one left out); where
// neither way finds the names room beside the values of the first column,
// they come up to the grid and those values give way (582188782076,
// 179207574065, 627839029770, 444217407217, 989758584649: seven or eight
// long names left out; 120490307387: also cut to "...01..." that the other
// factor's levels read as). Where the rows stand too close for their names
// one over the other even in lanes, every other row's name stands right of
// the grid (511547841087, 548355278738, 800949002926: eight, six and seven
// rows in a grid lowered by the key of its columns, every other name left
// out). A key of level names that share a start states it once over
// entries of what tells them apart, side by side, and leaves the grid the
// height its rows' names need (552103534124, 807495510938, 297449685701,
// 956098649251: five to eight rows "Walzstraße ...", "Batch 2026-11-03 ..."
// whose key of whole names, under that of the columns, left the grid too
// low for them, every other one or more left out). Where the line naming
// a shared start and end is wider than the key, the start stands on a line
// of its own over "... end:" (539667443650, 712309447315, 764779639721:
// eight rows "Batch 2026-11- ß1 Schicht – Messstelle µ" ... and the like,
// keyed whole an entry a line or not at all, every other one left out).
// Where no way leaves every row's name standing beside a grid that keeps a
// third of its width, the grid keeps a quarter (243984597685: five rows
// "...Frühschicht..." to "...Feiertag..." at the least font, one of them
// two pixels wider than a third left it and dropped when drawn). The key
// has the cell's width: the Y title stands on a line over the grid, not in
// a column up the cell's left side that the key would keep right of
// (211297327602: eight rows "Walzstraße Ofen A Linie 3 – Ofen A" ..., the
// key of the columns kept right of where such a column would stand, an
// entry a line, and no room left for the rows' entries: four left out).
// Where the key of both factors is too deep for any of those ways, its
// entries go on after the line of what their names share, and the rows'
// marks are letters (110124487914, 448808767206: eight rows "Druck im
// Gießwerk Süd zone – furnace B" ... and seven "Heat treatm Nord Schicht –
// Messstelle µ" ..., shortened beside a grid too low for them, four and
// three left out). Where the key under the grid cannot hold both factors'
// levels even so, the rows' key stands right of the grid, which gives up
// its width (624211351269, 515839392469, 131586831167, 423907886705,
// 303539817701, 670499544231: seven or eight rows "Walzstraße Spätschicht"
// ..., "Glühen mit Stickstoff Wochenende" ... whose ends read as the
// columns' too, so that only their names whole could stand beside the
// grid, every other one or more left out; the key of both needed 90 to
// 117 pixels where 88 were left). Where the grid gives its width to that
// key so that its eight columns' marks stack on three lines, which take
// the rows' height, the key is as narrow as its height holds it and the
// grid keeps no room for its values beside and under it (452411852205:
// six rows "Temperatur der Vorwä 03 Linie 3 – Ofen A" ..., the grid 25
// pixels wide beside the key and half the rows' marks left out, so that a
// way leaving two rows out of each page was drawn). That key is measured to
// the foot of its last line's letters, not to the space a line keeps under
// them (838974210973, 935188107789: eight rows "Lieferant Müller & Söhne
// Spätschicht" ... and "... Süd" ..., whose key of ten lines needed 90
// pixels where 89 stood free down to the foot of the columns' marks; the
// layouts left four or five rows out of each page). Where the rows stand
// too close for their letters one over the other, the letters' two lanes
// stand the gap between texts apart, not half a line more as names' lanes
// do (759493922097: seven rows "Batch 20 Frühschicht Kavität 1 – Größe"
// ... beside a key 74 pixels wide for "... Kavität 1 – Größe:", the grid
// left 16 pixels beside lanes that far apart, too narrow for its eight
// columns' marks, and the rows' letters in one column: three left out).
TEST_F(FactoryStressTest, TwoFactorResponsePlotsNameEveryRowInTheFirstRunWindow) {
    forEachFactorySeed({113349008121, 509840806742, 75720094862, 582188782076, 179207574065, 627839029770,
                        444217407217, 989758584649, 120490307387, 511547841087, 548355278738, 800949002926,
                        552103534124, 807495510938, 297449685701, 956098649251, 539667443650, 712309447315,
                        764779639721, 243984597685, 211297327602, 110124487914, 448808767206, 624211351269,
                        515839392469, 131586831167, 423907886705, 303539817701, 670499544231, 452411852205,
                        838974210973, 935188107789, 759493922097},
                       [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets()[1], [](const PageFault& fault) {
            return fault.kind == ChartResponse2 &&
                   (fault.check == PageCheck::Names || fault.check == PageCheck::ReadsApart);
        });
    });
}

// In the first-run window's pane, a two-factor response plot whose key
// names both factors' levels marks its rows by letters and its columns by
// numbers: a mark tells which factor it names, and the rows' marks are no
// wider than a letter (110124487914, 448808767206: the rows' marks were the
// numbers after the columns', "6" to "13").
TEST_F(FactoryStressTest, TwoFactorResponsePlotsMarkTheirRowsByLettersInTheFirstRunWindow) {
    const PageTarget& window = factoryTargets()[1];
    forEachFactorySeed({110124487914, 448808767206}, [&](uint64_t seed) {
        const FactoryStudy f = studyOf(seed);
        ASSERT_TRUE(f.study) << f.describe();
        const std::vector<std::shared_ptr<Chart>> all = everyChartOf(f);
        int keyedRows = 0;
        for (const auto& [from, shown] : pagesOfSix(all)) {
            for (const auto& c : all)
                c->bVisible = std::find(shown.begin(), shown.end(), c) != shown.end();
            if (std::none_of(shown.begin(), shown.end(), [](const auto& c) { return c->ChartType == ChartResponse2; }))
                continue;
            MeasuredRecording rc;
            DrawErrors errors;
            drawState() = DrawState{};
            int32_t w = window.width, h = window.height;
            chartPage().gphDrawAll(rc, w, h, window.target, chartStyleFromSettings(), errors);
            ASSERT_TRUE(errors.empty()) << errors.text().toStdString();
            const std::vector<size_t> starts = cellStarts(rc, shown.size(), w, h);
            ASSERT_EQ(starts.size(), shown.size() + 1) << "six from " << from;
            for (size_t k = 0; k < shown.size(); ++k) {
                if (shown[k]->ChartType != ChartResponse2) continue;
                std::vector<const CanvasOp*> ops;
                for (size_t i = starts[k]; i < starts[k + 1]; ++i) ops.push_back(&rc.ops()[i]);
                const std::map<QString, QStringList> key = readKey(readTexts(ops, window.measured));
                for (const ExpectedNames& row : expectedNames(*shown[k])) {
                    const bool rows = row.what == "levels along Y";
                    for (const auto& [mark, names] : key)
                        for (const QString& name : row.names)
                            if (names.contains(name)) {
                                EXPECT_EQ(mark[0].isLetter(), rows) << "six from " << from << ": " << mark.toStdString()
                                                                    << " = " << name.toStdString();
                                keyedRows += rows ? 1 : 0;
                            }
                }
            }
        }
        for (const auto& c : all) c->bVisible = true;
        if (seed == 110124487914 || seed == 448808767206) {
            EXPECT_GT(keyedRows, 0) << "no row keyed";
        }
    });
}

// Names shortened in the first-run window's chart pane read as what they
// name alone: the levels under a chart of residuals by a factor as none of
// its points' runs (354441706584, 404462697467: "...03..." read as run
// 103/1 too), and the series beside a two-factor effects plot's ends by
// what tells them apart, not cut at the column's edge to what they share
// (989758584649: eight batches "Batch 2026-11-03 01" to "... 08" each
// shown "...2026-11-03 ..."). Where the series' names find no room in a
// column beside the plot's height, the column reaches down beside the
// names under the plot and the key, which keep left of it, so that the
// plot need not keep a line for each series in its own height and gives
// the levels' names and their key the room they need (627839029770,
// 660077397101, 818310793196, 113349008121: level names left out under
// the plot, series names pushed onto the column's heading).
TEST_F(FactoryStressTest, ShortenedNamesReadApartInTheFirstRunWindow) {
    forEachFactorySeed({354441706584, 404462697467, 989758584649, 627839029770, 660077397101, 818310793196,
                        113349008121},
                       [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets()[1], [](const PageFault& fault) {
            return (fault.kind == ChartResidualsByFactor && fault.check == PageCheck::ReadsApart) ||
                   (fault.kind == ChartEffects2 && fault.check == PageCheck::Names);
        });
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' names stand in a column beside the plot and whose level
// names need the key: where the plot's height holds the column but leaves
// the key no room, the column reaches down beside the key as wide as it
// stood beside the plot, and the key's short entries stand side by side
// (543334362199, 924718008081, 434621705926, 179207574065, 377875790134:
// every level name left out, or all but one, the column squeezed to the
// width of marks where it reached down).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeyTheirLevelsInTheFirstRunWindow) {
    forEachFactorySeed({543334362199, 924718008081, 434621705926, 179207574065, 377875790134}, [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets()[1], namesOf(ChartEffects2), true);
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose level or series names share a start (and an end) keys them in a
// key that states what they share once, over short entries side by side,
// rather than an entry a line that finds no room (193771892822,
// 160058292479: eight series "Druck im Gießwer Ofen A Linie 3 – Ofen A"
// ... cut to "...Gießwer Ofen..." at the column's edge; 800949002926,
// 764779639721: level names left out; 264120930190: series keyed
// "...ä1...", an entry that reads as none of them).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeyWhatTheirNamesShareInTheFirstRunWindow) {
    forEachFactorySeed({193771892822, 160058292479, 800949002926, 764779639721, 264120930190}, [&](uint64_t seed) {
        failEffectsNames(seed);
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose level and series names both need the key: every name is shown
// (678913541013, 243984597685: the levels took the key, their shared start
// broken onto a line of its own, and left the series' column no room, which
// then cut every series and left out every level; 40655127496: a key of
// levels that share only a start too wide for its line given up, the levels
// left out; 134207680610: a column widened past the plot's room to hold its
// series' names out of their key, which left the plot too narrow for either
// of its two level names).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsLeaveNoNamesOutForTheKeyInTheFirstRunWindow) {
    forEachFactorySeed({678913541013, 243984597685, 40655127496, 134207680610}, [&](uint64_t seed) {
        failEffectsNames(seed);
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose column of series names beside it widens for its heading or its
// names: the plot keeps its outer markers their reach inside the frame and a
// key's mark under each place before the column takes more, so that its
// level names stand, whole or through the key (888331163046, 784616387371,
// 639671303758, 123720634069: a plot of two levels squeezed to a step's
// width, its two places drawn one on the other and both level names left
// out; 319368332901, 888288342269: level names left out beside a heading
// that took the plot's room in a form wider than the room it keeps would
// have held). A heading that no form holds in that room still reads apart
// from the chart's other titles (565519072121, 11735729085: wrapped in the
// narrower column, its lines cut to starts that other titles share).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeepRoomForTheirLevelsInTheFirstRunWindow) {
    forEachFactorySeed({888331163046, 784616387371, 639671303758, 123720634069, 319368332901, 888288342269,
                        565519072121, 11735729085},
                       [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose level names take the key's first marks and whose series' names
// find no form in the column beside the plot: the column reaches down
// beside the key as wide as the series' own marks, which follow the
// levels' ("9" to "12" after eight levels), and the key names every series
// in full (494381771163, 550615846002, 680577128419: a column as wide as
// the marks "1" to "4" held no "10", so no way keyed the series, and their
// shortened names were cut at the column's edge to "...Of...";
// 680748277225, 185667324446: series or level names left out).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeySeriesAfterTheirLevelsInTheFirstRunWindow) {
    forEachFactorySeed({494381771163, 550615846002, 680577128419, 680748277225, 185667324446},
                       [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' names differ in a middle word that every name also ends
// with ("Walzstraße Ofen A Linie 3 – Ofen A" … "… Ofen H …"): the column
// names them by that word and the next, "...A Linie...", where the middle
// word alone would read as every series and the start or the end kept
// whole is too wide (211297327602, 395181643024, 998088416547: each series
// cut to "Walzstraß..." or left out). Where two letters of the word that
// tells a series apart are too wide for the column, its first letter alone
// does ("...W..." beside "...Fei...", "...Sp..."; 548355278738,
// 381416041438, 176314838874: the series "... Wochenende zone – furnace B"
// left out).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameSeriesByAMiddleInTheFirstRunWindow) {
    reportEachInWindow({211297327602, 395181643024, 998088416547, 548355278738, 381416041438, 176314838874},
                       ChartEffects2, NamedSeeds,
                       [](const PageFault& fault) {
        return fault.kind == ChartEffects2 && (fault.check == PageCheck::Names || fault.check == PageCheck::ReadsApart);
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series are numbers, seven or so, too many for the plot's height: the
// column reaching down beside the key is as wide as the widest number,
// which no form shortens (258426750725: "187.5" and "307.5", 947074139825:
// "0.21875" and "0.71875" left out of a column as wide as the key's marks;
// 450814917259: eight series "0.0035" ... "0.014", where the layout that
// named them all left the series' factor out of the heading over them).
// Where the key names the numbers by marks in a column as narrow as those,
// the column stays that narrow (567722503268: six series "0.0625" ...
// "15.1875", each left out where the column took the widest one's width
// and the key beside it found no room). Beside the plot too, the column
// widens as far as its widest number, past a marker's width a step where
// it must (853509090628: the same six beside eight places, a Y scale of
// 38 pixels and a key of the levels under the plot; the column stopped at
// 19 pixels where "15.1875" takes 29, and every series was left out).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameNumericSeriesWholeInTheFirstRunWindow) {
    reportEachInWindow({258426750725, 947074139825, 450814917259, 567722503268, 853509090628}, ChartEffects2,
                       NamedSeeds,
                       [](const PageFault& fault) {
        return fault.kind == ChartEffects2 && (fault.check == PageCheck::Names || fault.check == PageCheck::Missing);
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose levels are numbers that stand side by side in no line under the
// plot: each stands whole under its place, on lines in turn, rather than in
// a key whose lines the series' column needs (663338446310: "A = 920" ...
// "H = 1760" four lines deep, and three of seven series left out).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameNumericLevelsUnderTheirPlacesInTheFirstRunWindow) {
    forEachFactorySeed({663338446310}, [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' names find no form in the column beside the plot even
// shortened: the plot keeps no line of its height for each of them, and
// the level names take that room in the key (838974210973, 303539817701,
// 297449685701: every level left out for a column that cut its names
// anyway). The series' names are still left out where the cell holds no
// more (pending).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameTheirLevelsBesideSeriesThatFindNoFormInTheFirstRunWindow) {
    reportEachInWindow({838974210973, 303539817701, 297449685701}, ChartEffects2, NamedSeeds,
                       [](const PageFault& fault) {
        return fault.kind == ChartEffects2 && fault.check == PageCheck::Names &&
               fault.text.find("categories missing") != std::string::npos;
    });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' factor finds no whole lines in the column beside the plot:
// the heading over the column names that factor by its start and what
// tells it apart, on lines of the column, or else whole on lines of its own
// over the plot; never cut at the column's edge (617734680256, 964453295049:
// "Temperatur / der Vorwärm..." read as every series, or every level, that
// begins so; 138636094623, 207026577997: lines cut to "ß2 ... 3 – ...";
// 494381771163: "ZäB" cut away beside a column of marks 9 px wide).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameTheirSeriesFactorInTheFirstRunWindow) {
    forEachFactorySeed({617734680256, 964453295049, 138636094623, 207026577997, 494381771163},
                       [&](uint64_t seed) { failEffectsNames(seed, true); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' names find no form in the column beside the plot: each
// shows the run of its characters that keeps to the column and reads as it
// alone, not its start cut at the column's edge (552103534124: "...Schw..."
// five times, where "...Nord" would read as a level of the other factor
// too). Beside the key, the column's marks are no lines of the key's
// entries (424888247760, 516711897647, 705122434129, 503982823499: read as
// "...Süd 6", "...Nord... 11.2", "...s Ofen C... ...C Stufe 2 – Öl").
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameEachSeriesApartInTheFirstRunWindow) {
    forEachFactorySeed({552103534124, 424888247760, 516711897647, 705122434129, 503982823499},
                       [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series find no whole or shortened form in the column beside the
// plot, but each a run of its letters that reads as it alone ("...Späts...",
// "...Feiertag") and the column's height for all of them: they stand so, a
// form of the column's own, not a column counted as cut whole, which a
// layout that left the levels out, or more of the series, outweighed
// (297449685701, 956098649251, 466550471805, 656126046939: three series
// left out; 935188107789: seven levels left out). Where names of the levels
// are left out, the plot keeps no line for each series either where that
// names more, and a series that keeps to the column in no form is left out,
// not cut to what its neighbours read, so that the count of names left out
// is what the layout weighs (89824519104, 578554248953: five and seven
// levels left out).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameSeriesByTheirTellingRunsInTheFirstRunWindow) {
    forEachFactorySeed({297449685701, 956098649251, 466550471805, 656126046939, 935188107789, 89824519104,
                        578554248953},
                       [&](uint64_t seed) { failEffectsNames(seed); });
}

// The same plot in the pane where the column's width was set by something
// other than its names. Series named by numbers ("3.3", "9.6"), whole at any
// width, ran short only of height under a heading on three lines; reaching
// down beside the key, the column kept that heading's width and left the
// key of the levels no room (984950125927: three series left out). Series
// named by their runs stood in the widest column tried, which squeezed the
// plot to a few pixels and left its own places' names out (994254068186:
// "-40" and "40" left out): the runs stand in the narrowest column that
// holds them. Numbers whole beside the plot but short of its height keep,
// reaching down, the width they take themselves: a column no wider than
// the plot's places leave (seven to nine pixels for eight places) holds no
// number, and a number is never cut (49863467335: "240", "262.5", "307.5"
// left out; 707197012638: "0.625", "0.875", "1").
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeepTheirColumnAsNarrowAsItsNamesInTheFirstRunWindow) {
    forEachFactorySeed({984950125927, 994254068186, 49863467335, 707197012638},
                       [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series stand as the runs that tell them apart ("...Feiertag...")
// in a column that leaves the plot's markers apart: the column takes no
// more for a shortened form, which squeezed the plot to a marker's width a
// step and left its places' names no room once the rows under it were
// fitted to that width (485212482348: "Anpressdruck Schweißkopf Süd" and
// "… Nord", two levels keyed "1" and "2" under the wider plot, left out).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeepTheirMarkersApartForSeriesNamedByTheirRunsInTheFirstRunWindow) {
    forEachFactorySeed({485212482348}, [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose levels and series both go to the key, which with the plot's least
// height leaves the key a line or two short: where names are still left
// out, the key states its series' shared part with their first entry after
// its colon and its entries a digit apart, and the layout that names more
// stands (962065958445: seven series "Druck im Gießwerkze 02 Kavität 1 –
// Größe" … "… 08 …" beside eight numeric levels keyed A to H, whose key
// needed nine lines where the cell left eight; 855097831101: four series
// "Batch 2026-11-03 Nord Linie 3 – Ofen A" … "… Mitte …", whose telling
// words the levels share, all left out). The second shows its fault only
// where every chart of the study is drawn before its pages: its charts are
// checked so, the effects plots' faults failed.
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsCloseUpTheirKeyWhereNamesAreLeftOutInTheFirstRunWindow) {
    forEachFactorySeed({962065958445}, [&](uint64_t seed) { failEffectsNames(seed); });
    checkEveryChartStrictly({855097831101}, ChartEffects2);
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' factor its column holds, whole or cut to what tells it
// apart, only once the plot's markers crowd one another: the heading
// stands there, or over the plot, as the layout that names more of the
// series and the places has it, not as it was tried first. In the column
// on three lines it left the plot a few pixels and its places' names no
// room (87254555301: "0.0035" and "0.005" left out; 897686767521: "Druck
// im Gießwerkzeug Süd" and "… Nord"; 807495510938: a series); over the
// plot, the line it took cost a sixth series its place in the column
// (528441671119: "Glühen mit Stickstoff ä1" left out under "OfenB").
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsWeighWhereTheirSeriesHeadingStandsInTheFirstRunWindow) {
    forEachFactorySeed({87254555301, 897686767521, 807495510938, 528441671119},
                       [&](uint64_t seed) { failEffectsNames(seed, true); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' heading stands over the plot and leaves it too low for its
// markers, and whose column, reaching down beside the key as narrow as its
// names, holds the heading in no form: the rows under the plot and the key
// leave the plot what it lacks under the heading, where that names as much,
// rather than the heading being cut at the column's edge to what reads as
// no factor (903394663689: three series keyed "9" to "11" a line's pitch
// apart beside a plot of 6 pixels, then the heading cut to "mi... Li..."
// and the eight levels left without what they share; 713249089814: the
// heading "Vorschub / der Fräse für / Maß Ofen E" cut to nothing beside a
// column of marks 11 pixels wide). Where no layout with the plot so kept
// names as much, the column reaching down widens until the heading holds
// in a form that reads as it alone (474358250786: "Kühlmittelfluss / der
// Spin ß1 / Stufe 2 – Öl" cut to nothing beside the marks "9" to "16" in a
// column of 9 pixels; it stands as "Kü...Spin / ß1..."). The last two show
// their faults only where every chart of the study is drawn before its
// pages: their charts are checked so, the effects plots' faults failed.
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsKeepTheirPlotUnderTheSeriesHeadingInTheFirstRunWindow) {
    forEachFactorySeed({903394663689}, [&](uint64_t seed) { failEffectsNames(seed, true); });
    checkEveryChartStrictly({713249089814, 474358250786}, ChartEffects2);
}

// A two-factor effects plot six to a page in the first-run window's pane
// of one place, squeezed by its series' column to a marker's width or two:
// its X range widens to keep the marker off the frame, and the place's name
// under it still has the plot's width, not the half the range leaves its
// step (569449739448: "7.3" left out under a plot 16 pixels wide beside a
// heading on three lines).
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsNameTheirOnePlaceAcrossTheNarrowPlotInTheFirstRunWindow) {
    forEachFactorySeed({569449739448}, [&](uint64_t seed) { failEffectsNames(seed); });
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose levels share a start and an end ("Lieferant Frühschicht zone –
// furnace B" ...) and whose series are numbers: the levels' key states what
// they share once over short entries where that takes fewer lines than the
// names whole, an entry a line or two, and leaves the plot the height its
// column of series needs (924714657309: a key of six lines, "607.5" and
// "1822.5" left out). 117055406904's key of two levels went from four lines
// to three, which gave "1012.5" its line; its seventh series, "37.5", found
// none under the column's heading on two lines (seven numbers and their
// gaps in 99 pixels where the column had 96) until numbers, which read
// each as itself, stood a line's pitch apart where their gaps left one out.
TEST_F(FactoryStressTest, TwoFactorEffectsPlotsStateWhatTheirLevelsShareOnceInTheFirstRunWindow) {
    reportEachInWindow({924714657309, 117055406904}, ChartEffects2, NamedSeeds,
                       [](const PageFault& fault) {
        return fault.kind == ChartEffects2 && (fault.check == PageCheck::Names || fault.check == PageCheck::ReadsApart);
    });
}

// A chart of residuals by a factor six to a page in the first-run window's
// pane, its scale kept from its drawings alone in larger cells: the scale
// reaches far enough for the markers of its highest and lowest residuals
// to keep off the frame of the lower plot (800949002926: a marker on the
// plot's top edge).
TEST_F(FactoryStressTest, ResidualsByFactorKeepTheirMarkersOffTheFrameInTheFirstRunWindow) {
    forEachFactorySeed({800949002926}, [&](uint64_t seed) {
        failSixToAPage(
            seed, factoryTargets()[1],
            [](const PageFault& fault) { return fault.kind == ChartResidualsByFactor; }, true);
    });
}

// A hardening shop's seven lines whose names differ only in the middle, and
// two night-shift batches that differ in their last letter, near 250,000:
// in the first-run window's six-chart page every line and batch is named,
// whole, by what tells it apart or through a key.
TEST_F(FactoryStressTest, SevenLinesThatDifferInTheMiddleAndTwoBatchesAtTheEnd) {
    FactoryShape shape;
    shape.minFactors = shape.maxFactors = 2;
    shape.maxLevels = 7;
    shape.allText = true;
    shape.designs = FactoryFull;
    shape.emptyCells = shape.emptyRuns = 0;
    shape.minResponses = shape.maxResponses = 1;
    shape.minReps = shape.maxReps = 2;
    // The first seed that draws a factor of seven levels and one of two.
    FactoryStudy f;
    for (uint64_t seed = 1; seed < 2000 && !f.study; ++seed) {
        fresh();
        f = makeFactoryStudy(seed, shape);
        if (f.study && (f.study->Factors.count() != 2 || f.study->GetNumLevels(1) != 7 ||
                        f.study->GetNumLevels(2) != 2))
            f.study.reset();
    }
    ASSERT_TRUE(f.study);
    ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
    settings().NumSF = 4;
    paths::setProgramFolder(builtFolder());
    const QString line = QStringLiteral("Härterei Halle %1 – Durchlaufband 2");
    const QStringList lines = {QStringLiteral("Nord"), QStringLiteral("Süd"),   QStringLiteral("Ost"),
                               QStringLiteral("West"), QStringLiteral("Mitte"), QStringLiteral("Hafen"),
                               QStringLiteral("Berg")};
    Problem& p = *f.problem;
    const auto factor = [&](int i) { return p.Factors.item(f.study->GetFactorKey(i)); };
    factor(1)->sName = QStringLiteral("Härterei Halle und Durchlaufband");
    factor(2)->sName = QStringLiteral("Charge");
    for (int l = 0; l < 7; ++l)
        factor(1)->Levels[size_t(l)].sName = line.arg(lines[l]);
    factor(2)->Levels[0].sName = QStringLiteral("Charge 2026-12-01 Nachtschicht A");
    factor(2)->Levels[1].sName = QStringLiteral("Charge 2026-12-01 Nachtschicht B");
    // Near 250,000, each run a little apart.
    f.responses.front().offset = 250000;
    f.responses.front().spread = 0.15;
    for (int run = 1; run <= f.study->iNumRuns; ++run)
        for (int rep = 1; rep <= f.study->iReps; ++rep)
            f.study->SetData(1, run, rep, float(250000 + 0.15 * ((run * 7 + rep * 3) % 11 - 5)));
    f.install();
    SCOPED_TRACE(f.describe());
    // The decision-limit charts name every line and batch here, on every
    // target.
    strict = {ChartDecision};
    checkEveryChart(f);
    for (const auto& [defect, count] : pending)
        std::cout << "pending: " << count << " faults of " << defect << '\n';
}

// The three-factor response plot six to a page on paper: the box gives its
// level names the width they need whole before they are shortened (seeds
// 404462697467, 81491634489: the rows' or the depth's names shortened in
// cells with room for them whole).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsSixToAPageOnPaper) {
    forEachFactorySeed({404462697467, 81491634489}, [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets().back(),
                       [](const PageFault& fault) { return fault.kind == ChartResponse3; });
    });
}

// The three-factor response plot six to a page at 600 x 400: a Y title that
// finds no room over the box's edge nor anywhere clear in its cell stands by
// its first and last words in the least font, never cut to the start that
// the X and depth titles share (395521828639: "Temperatur ..." beside
// "Temperatur der Vorwärmzone Spätschicht" and "... Wochenende").
TEST_F(FactoryStressTest, ThreeFactorResponsePlotTitlesReadApartSixToAPage) {
    const auto target = std::find_if(factoryTargets().begin(), factoryTargets().end(),
                                     [](const PageTarget& t) { return std::string(t.name) == "600 x 400"; });
    ASSERT_NE(target, factoryTargets().end());
    ASSERT_TRUE(target->measured);
    forEachFactorySeed({395521828639}, [&](uint64_t seed) {
        const FactoryStudy f = studyOf(seed);
        ASSERT_TRUE(f.study) << f.describe();
        const std::vector<std::shared_ptr<Chart>> all = everyChartOf(f);
        const auto show = [&](const std::vector<std::shared_ptr<Chart>>& these) {
            for (const auto& c : all)
                c->bVisible = std::find(these.begin(), these.end(), c) != these.end();
        };
        // Drawn as the stress test draws them: each chart alone first, then
        // each page on the targets before this one.
        for (const auto& c : all) {
            show({c});
            for (const PageTarget& t : factoryTargets()) drawAndCheckPage(chartPage(), t, chartStyleFromSettings());
        }
        for (const auto& [from, shown] : pagesOfSix(all)) {
            show(shown);
            for (auto t = factoryTargets().begin(); t != target; ++t)
                drawAndCheckPage(chartPage(), *t, chartStyleFromSettings());
            MeasuredRecording rc;
            DrawErrors errors;
            drawState() = DrawState{};
            int32_t w = target->width, h = target->height;
            chartPage().gphDrawAll(rc, w, h, TargetScreen, chartStyleFromSettings(), errors);
            const std::vector<size_t> starts = cellStarts(rc, shown.size(), w, h);
            ASSERT_EQ(starts.size(), shown.size() + 1) << "six from " << from;
            for (size_t k = 0; k < shown.size(); ++k) {
                const Chart& c = *shown[k];
                if (c.ChartType != ChartResponse3) continue;
                const QStringList titles{c.sXlabel, c.sYlabel, c.sText1};
                for (size_t i = starts[k]; i < starts[k + 1]; ++i) {
                    const CanvasOp& op = rc.ops()[i];
                    if (op.kind != CanvasOp::Text || !op.text.contains(QStringLiteral("..."))) continue;
                    const auto alike = std::count_if(titles.begin(), titles.end(), [&](const QString& t) {
                        return !t.isEmpty() && shortenedFrom(op.text, t);
                    });
                    EXPECT_LE(alike, 1) << "six from " << from << ": \"" << op.text.toStdString()
                                        << "\" reads as more than one title";
                }
            }
        }
        show(all);
    });
}

// The same in the first-run window's chart pane, where even two letters of
// the Y title's start do not fit beside what tells it from the X and depth
// titles (265287283914: "Batch 2026-11-03 02/03/04 Linie 3 – Ofen A", the
// Y title cut to "Batch ..."): it drops the start the three share and reads
// by what tells it apart ("...03 L...").
TEST_F(FactoryStressTest, ThreeFactorResponsePlotTitlesReadApartInTheFirstRunWindow) {
    forEachFactorySeed({265287283914}, [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets()[1], [](const PageFault& fault) {
            return fault.kind == ChartResponse3 &&
                   (fault.check == PageCheck::Missing || fault.check == PageCheck::ReadsApart);
        });
    });
}

// A three-factor response plot six to a page in the first-run window's
// pane whose columns are numbers that stand side by side under the box in
// no line: each stands whole at its column (nudged off it on lines in turn
// where it must), rather than in the key whose lines the rows' names need
// (107554434189: four rows left out, "Lieferant Müller & Söhne
// Spätschicht" …).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsNameNumericColumnsAtTheirPlacesInTheFirstRunWindow) {
    reportEachInWindow({107554434189}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// So too where the fault shows only with every chart of the study drawn
// before its pages (129322462176: three levels in depth left out,
// "Walzstraße Wochenende" …).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsOfEveryChartNameNumericColumnsAtTheirPlaces) {
    checkEveryChartStrictly({129322462176}, ChartResponse3);
}

// The three-factor response plot six to a page in the first-run window's
// chart pane (cells of about 126 x 173): where the box, kept wide enough
// for the key's marks of its columns to stand side by side, leaves the
// names of its rows and of its depth too little room even as marks, the
// box keeps only the width that shows those marks staggered, and the rows'
// and the depth's names stand (358412107288: four rows keyed, every other
// mark left out, the deepest level's name past the cell; 194046779928:
// seven columns' names shortened alike; 220846757143, 414450223245: three
// or four rows and three depths left out). The key under the box takes the
// fewest lines its entries allow (in columns, side by side, or under what
// they share stated once), so that the box keeps the height its rows' and
// its depth's marks need (99915570018, 446476466474: three or four rows'
// marks left out of a box 14 or 16 high, under a key of its columns and
// rows an entry a line; 131269520725: three depths left out). Where a box
// of a line or two takes the rows' or the depth's names apart only in more
// than three lanes, they stand in as many as they need (335740000970,
// 395234163763, 587865256328: every other row's name or mark left out of a
// box 14 to 17 high; 143844172879, 328604932456, 472056885199: four, one
// and three levels in depth left out). The rows' column takes what their
// names take as they stand in the last box laid out, and their room is never
// less than that box leaves left of it: a column kept at the width of five
// lanes, or of names that went on to the key as marks, pushed the box and
// the depth's names past the cell, and rows with no room planned beside a
// box that left them some were thinned (754055154142: three rows' marks
// left out of a box 18 high; 62855764657, 507147739899, 814321878577: two
// rows' names left out; 343836062806, 930855919986: one and two levels in
// depth left out). Where that room, which the rows' own column cleared, is
// what keeps their names beside the box, the way is laid out again with
// the names fitted to their share alone (as marks where they find none),
// and the one that shows more stands: held there, names as wide as the
// column left the box too little for the depth's names, and the ways that
// sent them to the key kept too little room for their marks (417591204166:
// four of the rows' six marks left out). Where the rows' names would take
// back a width their column held in an earlier pass, the column takes the
// middle of the two: the passes swung between a wide column, whose box
// left the key room for the rows' names, and their marks' column, whose
// wider box left it none, and the depth's names were left past the cell's
// edge (363509273428: both levels in depth left out).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsNameEveryLevelInTheFirstRunWindow) {
    // (The day's new study is told, its faults pending while the check of
    // these names is open.)
    reportEachInWindow({358412107288, 194046779928, 220846757143, 414450223245, 99915570018, 446476466474,
                        131269520725, 335740000970, 395234163763, 587865256328, 143844172879, 328604932456,
                        472056885199, 754055154142, 62855764657, 507147739899, 814321878577, 343836062806,
                        930855919986, 417591204166, 363509273428, 723436110023, 888288342269},
                       ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
    // Where the room a name finds there is less than its column planned,
    // it reads as itself alone or not at all: a row's name already
    // shortened, "...Söhne 04", is not cut again into its dots (".....04",
    // or "...04" beside other names ending so: 544909931053); a Y title that
    // finds no place by its first and last words stands by less of its start
    // before its last word, not cut to the start the rows' names share
    // ("Kühlmi...", 517448380637). Where neither finds a place, it stands by
    // its start before what tells it from the other titles, whole or by its
    // first letters ("Anpr...S 04...", "Te...Spät..."), its last word where
    // that part keeps the titles' start ("Kühlmittel...Nacht...") and fewer
    // of that part's words where the other titles share them too
    // ("Gl...Ofen B..."), not cut to a start that other titles or names share
    // ("Anpres...", 842037612227; "Tem...", 250041091706; "An...",
    // 883257722238; "Te...", 158536034436; "Heat tr...", 980902025133;
    // "Küh...", 256186497862; "Glühen mit...", 397658004757). A title placed
    // where it finds room stands half a line clear of the texts over and
    // under it, not a line under another title from the same left, where
    // the two read as one ("T...Vorwär Innen... Temperatur der Vorwär Oben
    // Stufe 2 – Öl", 895809052679).
    reportEachInWindow({544909931053, 517448380637, 842037612227, 250041091706, 883257722238, 158536034436,
                        980902025133, 256186497862, 397658004757, 895809052679},
                       ChartResponse3, NamedSeeds, [](const PageFault& fault) {
        return fault.kind == ChartResponse3 && fault.check == PageCheck::ReadsApart;
    });
    // A Y title standing over the box's left edge holds its place from the
    // depth's title, which looks for a place of its own after it: the depth's
    // title took it and the Y title was left out ("OfenB", 972931574350;
    // "ZäB", 409497683395), once the rows' column gave back its room. A Y
    // title of one word that the room over the box's left edge does not hold
    // whole is placed elsewhere in the cell, as a title that no cut there
    // reads as: a word is not cut to a stump, and "Härte" cut over the
    // edge was left out (351405235239, 371279597851, 618536699735,
    // 685213286820).
    reportEachInWindow({972931574350, 409497683395, 351405235239, 371279597851, 618536699735, 685213286820},
                       ChartResponse3, NamedSeeds, [](const PageFault& fault) {
        return fault.kind == ChartResponse3 && fault.check == PageCheck::Missing;
    });
}

// Six to a page in the first-run window, the three-factor plot's layouts
// were weighed with a Y title whose plain cut reads as the level names
// counted as lost as a level's name, though the title then stands by a
// form that tells it apart or finds a place elsewhere in the cell. Ties
// went to layouts that leave a name out in its stead: 686310729851 lost
// three levels in depth where two rows' names were the least (3 > 2),
// 489268355942 all seven where three columns and three rows were (7 > 6),
// 110819599374 a level in depth more (2 > 1). The Y title stands in each.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsLoseNoLevelNameForAYTitleThatFindsAForm) {
    const std::pair<uint64_t, size_t> most[] = {{686310729851, 2}, {489268355942, 6}, {110819599374, 1}};
    for (const auto& [seed, names] : most) {
        std::set<std::string> lost, title;
        eachSixToAPage(seed, factoryTargets()[1], true,
                       [&](size_t, const std::vector<std::shared_ptr<Chart>>&, const std::vector<PageFault>& page) {
                           for (const PageFault& f : page) {
                               if (f.kind != ChartResponse3) continue;
                               if (f.check == PageCheck::Names) lost.insert(f.text);
                               if (f.check == PageCheck::Missing || f.check == PageCheck::ReadsApart) title.insert(f.text);
                           }
                       });
        EXPECT_LE(lost.size(), names) << seed;
        EXPECT_TRUE(title.empty()) << seed << ": " << (title.empty() ? std::string() : *title.begin());
    }
}

// The three-factor response plot six to a page in the first-run window,
// where the key under its box names the levels of two or three factors with
// long names: what a run of them shares stands once, its start broken onto
// a line of its own where it is wider than the key, and the entries go on
// after its colon. Each of these studies left levels unnamed (5, 7, 6, 5
// and 4 names), the key's entries whole or one line each taking the box's
// height that their marks needed.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsKeyWhatTheirNamesShareInTheFirstRunWindow) {
    reportEachInWindow({104931801137, 186734425522, 216461279594, 177789314667, 164772427060}, ChartResponse3,
                       EverySeed, namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window,
// its node values wide ("1.2344943E+07", "-0.00002765", "0.0004322"): the
// names beside the box stood beyond the reach of the values on its outer
// nodes in every way tried, which left them a column a few pixels wide, so
// rows' marks were thinned to every other one ("7.5" and "67.5" of five
// rows, 164504756667; "165" and "225", 180399664048) and rows' or depth's
// names were left out (7, 5, 5, 6 names in 274856380395, 238045540749,
// 351856064662, 100969405514). Where every way leaves a name out, the
// names now claim no room for those values, and each value that would
// meet a name is left to its node's read-out.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsNameTheirLevelsBeforeTheirValuesInTheFirstRunWindow) {
    // (The day's new study is told, its faults pending.)
    reportEachInWindow({164504756667, 180399664048, 274856380395, 238045540749, 351856064662, 100969405514},
                       ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window,
// seven or eight levels on one of its rows or its depth and two or three
// on the other: the box receded as deep as it was wide, so the many
// levels stood a pixel or two apart, where no names or marks find room,
// while the few stood a box's height apart. Six of eight depth levels were
// left out in 437691876979 ("1287.5" … "1475") and 421222610565
// ("Walzstraße Spätschicht" …), three of seven rows in 362083799584
// ("Glühen mit Sticks Nord zone – furnace B" …), and in 230179397010 two
// rows ("195", "262.5") with six columns. Where every way leaves a name
// out, the box now takes the depth the levels ask for against the rows'.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsShareTheirHeightByTheirLevelsInTheFirstRunWindow) {
    reportEachInWindow({437691876979, 421222610565, 362083799584, 230179397010}, ChartResponse3, EverySeed,
                       namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window,
// every way leaving a name out in the box at 40 degrees: the ways were laid
// out again in one balanced depth only, the one the box laid out last asked
// for, though the ways' boxes ask for other depths. In these studies the
// depth some other way's box asks for names more: four levels in depth were
// left out in 309061385898 ("0.1875" ...), five in 523902995795 ("Batch
// 2026-11-03 Ofen B Stufe 2 – Öl" ...), three rows in 584276985874
// ("Walzstraße ß2" ...) and in 972931574350 ("Lieferant Müller & Söhne 03"
// ...), four levels in depth in 470248882798 (three now). The ways are now
// laid out in the depths the last box, the best way's box and each way's own
// box ask for; the one that shows the most stands. In 931444513734 the best
// way's depth then named more than 40 degrees, and the round with the
// columns' marks off their columns, laid out from the best way's depth
// only, named the depth's levels 05 to 07 in no way ("Temperatur der
// Vorwärmzone 05" ...), where at 40 degrees it named all: the rounds laid
// out again from the best way are laid out from the best at 40 degrees too.
// (The most names each still leaves out.)
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsTryTheDepthEachBoxAsksForInTheFirstRunWindow) {
    const std::pair<uint64_t, size_t> most[] = {{309061385898, 1}, {523902995795, 1}, {584276985874, 1},
                                                {972931574350, 0}, {470248882798, 3}, {931444513734, 0}};
    for (const auto& [seed, names] : most) {
        std::set<std::string> lost;
        eachSixToAPage(seed, factoryTargets()[1], true,
                       [&](size_t, const std::vector<std::shared_ptr<Chart>>&, const std::vector<PageFault>& page) {
                           for (const PageFault& f : page)
                               if (f.kind == ChartResponse3 && f.check == PageCheck::Names) lost.insert(f.text);
                       });
        EXPECT_LE(lost.size(), names) << seed << ": " << (lost.empty() ? std::string() : *lost.begin());
    }
}

// The three-factor response plot six to a page in the first-run window, the
// depth's names sent to the key under the box: in no way did a form of the key
// hold them, its entries two digits' widths apart (four entries "1 = 02" ...
// of 23 pixels a line take 122 of its 120; 400539239533), and the depth's
// names stood thinned out where they found no room: three levels in depth were
// left out in 400539239533 ("Druck im Gießwerkzeu 06 zone – furnace B" ...),
// three in 252137188978 ("Anpressdruck Schweißkopf Feiertag" ...) and four in
// 129583886265 ("Anpressdruck Schweiß 04 zone – furnace B" ...), the last two
// on two pages. Where every way still leaves a name out and one found no key
// for the depth's names, the ways are laid out again with the key's entries a
// digit's width apart where no form holds them two apart; one of them stands
// only where it shows more and leaves out none of the names the best way
// showed. Every level is named.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsCloseUpTheirKeyForTheDepthInTheFirstRunWindow) {
    reportEachInWindow({400539239533, 252137188978, 129583886265}, ChartResponse3, NamedSeeds,
                       namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window, its
// box's front at its floor in every way: the key under the box that would
// name the depth's levels lacked part of a line, which the box's depth, rising
// over the front, kept, and the depth's levels stood thinned out beside the
// box: "Temperatu Nachtschicht zone – furnace B", "… Sonderschicht …" and "…
// Wochenende …" on two pages (459974279511), "Walzstraße Nachtschicht Stufe 2
// – Öl" and two more (362592048954), "Glühen mi Sonderschicht zone – furnace
// B" and "… Wochenende …" (207238017576). Where a level in depth is still left
// out, the ways are laid out again in a box a line of the least font
// shallower, then two; one of them stands only where it shows more, leaves
// out none of the names the best way showed and leaves the Y title no less
// room. Every level is named.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsGiveTheirDepthsKeyTheBoxsDepthInTheFirstRunWindow) {
    reportEachInWindow({459974279511, 362592048954, 207238017576}, ChartResponse3, NamedSeeds,
                       namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window, its
// key under the box with room for the names of its two rows or of its eight
// levels in depth, not both: weighing a factor's names left beside the box
// as one, the key took the rows' and the depth's names, a step of four
// pixels apart up the box, stood thinned out ("Anpressdruck Schweiß 02 Linie
// 3 – Ofen A" and five more on two pages, 824068419727; "Walzstraße
// Spätschicht", "… Nachtschicht", "… Feiertag" and "… Sonderschicht" on two
// pages, 10890735763). Where a level in depth is still left out, the ways
// are laid out again with the key weighing each name it leaves beside the
// box; the rows then stand beside the front. Every level is named.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsKeyTheFactorOfMoreLevelsInTheFirstRunWindow) {
    reportEachInWindow({824068419727, 10890735763}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// So too for the rows' names, where the key under the box holds the
// columns' and the depth's names and leaves the box's front too little for
// the rows: with the key's entries two digits apart the rows stood thinned
// out, though no way had sent the depth's names to a key that found no
// form ("Heat treatment soak ß2 Kavität 1 – Größe" and three more,
// 405643267783; "Anpressdruck Schweißkopf 03", "… 05", "… 07",
// 779541584343; "Kühlmittelfluss der ä2 Kavität 1 – Größe" and "… ö2" on
// two pages, 843424499035; the numeric rows "-0.4375" and "0.3125",
// 528731107506). The closer key is tried wherever every way still leaves a
// name out.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsCloseUpTheirKeyForTheRowsInTheFirstRunWindow) {
    reportEachInWindow({405643267783, 779541584343, 843424499035, 528731107506}, ChartResponse3, NamedSeeds,
                       namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window, the
// depth's names sent to the key under the box: where names were still left
// out, the box's front kept 15 % of its cell (26 pixels of 173), and no way
// found the key with the depth's names, a line at a time, room under it (in
// 523700342883, below, a pixel short of its last line: 63 pixels of ink in
// 62), so a whole factor's names stood thinned out beside the box: four
// levels in depth were left out in 730791146441 ("Lieferant Müller & Söhne
// Wochenende" ...). Where names are still left out, the box's front now gives
// up its height down to three lines of the axis font, as the decision charts
// and marginal plots do. Every level is named.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsGiveTheirKeyTheBoxsHeightForTheDepthInTheFirstRunWindow) {
    reportEachInWindow({730791146441}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// So too where the fault shows only with every chart of the study drawn
// before its pages: four levels in depth were left out in 523700342883 ("Heat
// treatment soak 03" ...).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsOfEveryChartGiveTheirKeyTheBoxsHeightForTheDepth) {
    checkEveryChartStrictly({523700342883}, ChartResponse3);
}

// The three-factor response plot six to a page in the first-run window, its
// rows' names gone to the key: their marks stood in lanes half a line
// further apart than the gap between texts, as names in lanes do, though a
// letter or a number each reads apart at that gap, as the marks under the
// box do. Three lanes of single marks needed 27 pixels where the box left
// 22, and every way left a row out ("Kühlmitte Sonderschicht Linie 3 – Ofen
// A", 35396085381; "Anpressdr Wochenende Linie 3 – Ofen A" and "… Probelauf
// …", 855153071695; "Temperatur der Vorwärmzone Ost", "… Mitte", "… Innen"
// on two pages, 236618456175). Where every way still leaves a name out, the
// ways are laid out once more with the marks' lanes the gap between texts
// apart. Only there: closer lanes take more of them where the rows share
// their room with the deepest depth name, and may name every row but leave
// the Y title no room over the box's left edge except a cut that reads as
// the column names ("Temper...", which reads as all seven columns
// "Temperatur der Vorwä Ofen B Stufe 2 – Öl" …, 428635608291, whose every
// fault of the plot fails).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsStandTheirRowsMarksCloseInTheFirstRunWindow) {
    reportEachInWindow({35396085381, 855153071695, 236618456175}, ChartResponse3, NamedSeeds,
                       namesOf(ChartResponse3));
    reportEachInWindow({428635608291}, ChartResponse3, NamedSeeds,
                       [](const PageFault& fault) { return fault.kind == ChartResponse3; });
}

// The three-factor response plot six to a page in the first-run window, its
// rows' names gone to the key after the depth's and the columns' marks: the
// rows took numbers of two digits ("9" to "15" after a depth of eight levels
// in 302857584779), twice as wide as a letter, and their lanes beside a box
// a few pixels a row high passed the cell's side, so every way left rows out
// ("Vorschub der Fräse für Maß 03", "… 04", "… 07"). Where every way still
// leaves a name out and a way numbered the rows past nine, the ways are laid
// out once more with the rows marked by letters, as the two-factor plot's
// rows are.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsMarkTheirRowsByLettersInTheFirstRunWindow) {
    reportEachInWindow({302857584779}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window, its
// rows' names where neither they nor the key find room beside the box: three
// numeric rows 8 pixels apart up a front of 16, where names of the least
// font need 11, stood every other one ("0.005" left out, 285436330166; so
// "Kühlmittelfluss Ofen D Linie 3 – Ofen A" and "… Ofen F …" on two pages,
// 949412000935). The names now stand off their places where that keeps each
// nearer its own place than any other: the top one at its row, each under
// it pushed down as far as keeps them apart, the lowest above the names
// under the box. Every level is named. In 174689521454 four of the depth's
// six levels were left out ("Druck im Gieß Spätschicht Stufe 2 – Öl" and
// three more, on two pages); with the rows' three names beside the box so,
// a way whose key names the depth stands.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsStandTheirRowsNamesNearTheirPlacesInTheFirstRunWindow) {
    reportEachInWindow({285436330166, 949412000935, 174689521454}, ChartResponse3, NamedSeeds,
                       namesOf(ChartResponse3));
}

// So too for the depth's marks: after eight columns a depth of eight levels
// took "9" to "16" in the key, and beside a box 11 pixels deep their steps
// stood under two pixels apart across, so lanes of two digits found no
// room and only "9" and "16" stood ("Temperatur der Vorwärmzone 02" to
// "… 07" left out, 748107169811; in 524241291565 four columns were left
// out, "Druck im Gießwerkzeug 03 Stufe 2 – Öl" to "… 06"). Where a way
// numbered the depth past nine, the ways are laid out once more with the
// depth marked by letters.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsMarkTheirDepthByLettersInTheFirstRunWindow) {
    reportEachInWindow({748107169811, 524241291565}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window, its
// rows' names too many for one lane beside the box's front: in 897362449625
// seven rows "Anpressdruck Schweißkopf Süd" … stand shortened ("...Süd", 27
// px), and only every other one in one lane. Two lanes need about 60 px and
// a front of 33. The depth's title claimed a column right of the box, which
// left the rows 55 px; with the titles giving way the rows had 72 px, but the
// box at 40 degrees had a front of 26. Only the balanced box (a front of 36)
// together with the titles giving way names every row, and the balanced
// rounds passed over the ways in which the titles give way.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsGiveTheirRowsTheTitlesRoomInABalancedBoxInTheFirstRunWindow) {
    reportEachInWindow({897362449625}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// So too where the fault shows only with every chart of the study drawn
// before its pages: "Druck im Gießwerkzeug 03", "… 05", "… 07" were left out
// on two pages (125160621464).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsOfEveryChartMarkTheirRowsByLetters) {
    checkEveryChartStrictly({125160621464}, ChartResponse3);
}

// The three-factor response plot six to a page in the first-run window,
// its rows' names finding no room beside the box only in the last pass a
// way was laid out in: that pass stopped where it sent them to the key,
// their names still standing unfitted over each other, and the way was
// weighed as it stood, as though it named every level. It stood as the
// best and was drawn so: three rows' names ("-2.75", "-1.5", "-0.25",
// 480772903394) were left out. A way is now weighed, and drawn, only as
// laid out whole.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsDrawTheWayTheyWeighedInTheFirstRunWindow) {
    reportEachInWindow({480772903394}, ChartResponse3, EverySeed, [](const PageFault& fault) {
        return fault.kind == ChartResponse3 && fault.check == PageCheck::Names &&
               fault.text.rfind("levels along Y missing", 0) == 0;
    });
}

// The three-factor response plot six to a page in the first-run window,
// its Y title of two or more long words that share their start or end with
// the other titles and the level names: the box kept no room for it over its
// left edge in any way that named every level, so the title stood cut to a
// start the other titles share ("Kühl...", 53899039185) or, with no form
// that reads as it alone ("Walzstraße..." and "...Spätschicht" both read as
// other texts), was left out (645794187836); in two studies the best way
// left such a cut and a level's name out as well ("Druck im Gießwerkzeug
// West" in depth, 574874380512; rows that read alike, 365040544675). Where
// the best way still leaves the title only such a cut, the box now gives up
// height under the chart's title so that the Y title stands over it; that
// way stands only where it shows more. Every level is named and the title
// stands whole.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsLowerTheirBoxForTheYTitleInTheFirstRunWindow) {
    reportEachInWindow({645794187836, 53899039185, 574874380512, 365040544675}, ChartResponse3, NamedSeeds,
                       [](const PageFault& fault) { return fault.kind == ChartResponse3; });
}

// The three-factor response plot six to a page in the first-run window: its
// weighing of a layout counted a row of column names thinned out to every
// n-th as showing those, though the one it kept had found no room even
// whole and was drawn with no line. A way that left all five columns'
// names out ("Temperatur der Vorwär Außen Stufe 2 – Öl" …) so weighed as
// leaving four out and won over ways that lose four depth names and name
// every column (600185797405). The columns are named now (the four depth
// names that way loses are still pending).
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsWeighTheColumnNamesTheyDrawInTheFirstRunWindow) {
    reportEachInWindow({600185797405}, ChartResponse3, NamedSeeds, [](const PageFault& fault) {
        return fault.kind == ChartResponse3 && fault.check == PageCheck::Names &&
               fault.text.find("along X") != std::string::npos;
    });
}

// The three-factor response plot six to a page in the first-run window, its
// box too narrow for the key's marks of its columns each under its own
// column: the marks stood on two to four staggered lines, and the key under
// the box found no room left for the columns' names, which were shortened
// and thinned to every other one ("...ä1", "...ö1", "...ü1" of five:
// 305805043565). Where every way leaves a name out, the marks stand side by
// side on one line in the columns' order, off their columns.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsMarkNarrowColumnsOnOneLineInTheFirstRunWindow) {
    reportEachInWindow({305805043565}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window,
// the box as narrow as it may be beside the rows' names: the deepest depth
// name was fitted to the room from its place to the cell's side, though a
// name that passes that side by no more than a gap stands that much nearer
// the box. The deepest level's mark "6" passed it by two pixels, so the marks
// stood thinned and "5" was left out (599440652421); elsewhere three
// levels' names each were left out the same way ("Glühen mit Stickstoff
// Nachtschicht" …, 874523440051; "Batch 2026-11-03 Spätschicht" …,
// 21158553751; "Lieferant Müller Ost Linie 3 – Ofen A" …, 981171524574).
// That gap now counts as their room: every level in depth is named.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsGiveTheirDepthNamesTheGapAtTheCellsSideInTheFirstRunWindow) {
    reportEachInWindow({599440652421, 874523440051, 21158553751, 981171524574}, ChartResponse3, NamedSeeds,
                       namesOf(ChartResponse3));
}

// The three-factor response plot six to a page in the first-run window,
// its depth's title finding no room over its deepest name nor a clear place
// at the cell's sides: it stood whole on its own ground where it would
// have started, which blanks the box's lines under it, and over the rows'
// names beside the box as well ("...Mitte", "...Ost" under "Temperatur der
// Vorwä 05 zone – furnace B", 570409765851). Its ground covers no text: it
// stands at the nearest place clear of them, and is not left out.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsKeepTheDepthsTitleOffTheirNamesInTheFirstRunWindow) {
    reportEachInWindow({570409765851}, ChartResponse3, NamedSeeds, [](const PageFault& fault) {
        return fault.kind == ChartResponse3 &&
               (fault.check == PageCheck::Overlap || fault.check == PageCheck::Missing);
    });
}

// The three-factor response plot six to a page in the first-run window, its
// depth's title finding no room over its deepest name: at the clear place it
// found instead it stood shortened and broken onto three lines, "...Sc" /
// "Ofen" / "G...", and the last line read as both columns "Glühen mit Sti
// 06" and "Glühen mit Sti 07" (913019355709). A shortening stands on lines
// there only where none of them, on its own, reads as another name or
// title; else on one line. Kept to one line everywhere, the depth's title
// found no shortening that fits and took the room the Y title, placed last,
// stands in beside the box, which was then cut to a start the rows' names
// share ("Tempera...", 617734680256); the others are studies whose titles
// share their starts and ends alike.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsKeepAShortenedTitleOnOneLineInTheFirstRunWindow) {
    reportEachInWindow({913019355709, 617734680256, 514502550001, 186705204545, 881419628485, 418019689971},
                       ChartResponse3, EverySeed, [](const PageFault& fault) {
        return fault.kind == ChartResponse3 &&
               (fault.check == PageCheck::ReadsApart || fault.check == PageCheck::Missing ||
                (fault.check == PageCheck::Names && fault.text.find(" alike: ") != std::string::npos));
    });
}

// The three-factor response plot six to a page in the first-run window: its
// depth's names, shortened to what tells them apart ("...Ofen B...",
// "...Ofen C..."), stood beside the box broken onto two lines each, and
// each line alone ("...Ofen", "B...") read as both names (204791223107). A
// shortened name in a column beside the box breaks onto lines only where
// none of them alone reads as another name; else it keeps to one line, or
// the key names it.
TEST_F(FactoryStressTest, ThreeFactorResponsePlotsBreakShortenedNamesBesideTheBoxOnlyApartInTheFirstRunWindow) {
    reportEachInWindow({204791223107}, ChartResponse3, NamedSeeds, namesOf(ChartResponse3));
}

// The decision-limit charts and the pairwise comparison six to a page in
// the first-run window's chart pane (cells of about 126 x 173), where their
// captions, names and scales have the least room: the Y title kept clear of
// the limits' read-out it would touch (152349875337, 342990869146), the
// names of groups of runs over the plot clear of the Y scale's highest label
// beside it (179207574065, 859038343311), the markers off the frame of a
// plot lower than the one its scale was kept from (113349008121), groups'
// names shortened to what no run's number reads as ("...02..." as run 102,
// 721725477367), and the pairwise chart's scale with two labels at the
// least (5052048441, 819568557322, 841241696697). The decision charts name
// every category, group and limit there, none alike (their faults fail
// though the check of names is open for the others): levels shortened to
// "...D..." read as "UDL" and "LDL" (167004484758, 958048071685); a key
// under the Y title, once the plot had the room of the empty caption line,
// cut the title to a start the levels share (550924077210);
// eight long levels or numbers whose marks took four staggered lines where
// two held them, leaving the key no room (998088416547, 548355278738); the
// names of the groups at the plot's ends, fitted off their middles, drawn
// centred past its edge and left out (589424490211, 534457213487); a Y
// title too long for its column cut at its end to the start that the levels
// share ("Batch 2026-11-03...", 185667324446); the lines of a group's name
// over the plot each moved alone to keep inside its width, read as names
// of their own ("...Ofen" beside "A...", 906529327121). Under the lines of
// their captions: the names of eight groups of runs left out where a plot
// of three lines of its font would leave them the room for their key
// (906529327121, 444217407217); seven or eight long levels or groups whose
// key, an entry a line, found no room where one that states their shared
// start and end once, short entries side by side under it, does
// (624211351269, 297449685701, 39290213908, 705127326473), its line of
// what they share, wider than the key, broken after their start
// (409497683395). Six to eight groups of runs named by shifts under one
// start and end, under three lines of the limits' figures: their key, two
// digits' width between entries, took six lines where the room held five,
// and every group was left out; the entries share lines a digit apart
// (257710938883, 830207022311, and 859038343311, whose seven marks stand
// side by side on one line, each over its group). Where marks in two
// staggered lines leave even that key too little, the subgrouping caption
// gives way to the names (179207574065, 528441671119, 924718008081), and
// then the limits' caption (452411852205, 551666179935).
TEST_F(FactoryStressTest, DecisionAndPairwiseChartsInTheFirstRunWindow) {
    const std::set<uint64_t> named = {167004484758, 958048071685, 550924077210, 998088416547, 548355278738,
                                      589424490211, 534457213487, 185667324446, 906529327121, 444217407217,
                                      624211351269, 297449685701, 39290213908,  705127326473, 409497683395,
                                      257710938883, 830207022311, 859038343311, 179207574065, 528441671119,
                                      924718008081, 452411852205, 551666179935};
    reportEachInWindow({152349875337, 342990869146, 179207574065, 859038343311, 113349008121, 721725477367,
                        5052048441, 819568557322, 841241696697, 167004484758, 958048071685, 550924077210,
                        998088416547, 548355278738, 589424490211, 534457213487, 185667324446, 906529327121,
                        444217407217, 624211351269, 297449685701, 39290213908, 705127326473, 409497683395,
                        257710938883, 830207022311, 528441671119, 924718008081, 452411852205, 551666179935},
                       ChartDecision, {.seeds = named}, [](const PageFault& fault) {
        return fault.kind == ChartDecision || fault.kind == ChartPairwise;
    });
}

// The decision charts of every chart of a study, each alone on every target
// and six to a page, name every level (their faults fail though the check of
// names is open for the others): seven or eight levels sharing a start, six
// to a page in the first-run window under three lines of captions, whose
// marks stand in two staggered lines and whose key states the shared start
// once; the room of a gap of rows counted between those lines, though they
// are drawn a line's pitch apart, left the key a unit or two short and every
// level unnamed (348741651968, 956098649251, 815101143622, 974973138999).
TEST_F(FactoryStressTest, DecisionChartsOfEveryChartNameEachLevel) {
    strict = {ChartDecision};
    forEachFactorySeed({348741651968, 956098649251, 815101143622, 974973138999}, [&](uint64_t seed) {
        const FactoryStudy f = studyOf(seed);
        ASSERT_TRUE(f.study) << f.describe();
        SCOPED_TRACE(f.describe());
        checkEveryChart(f);
    });
}

// The marginal means and deviations six to a page in the first-run window's
// chart pane (cells of about 126 x 173), every level and factor named whole,
// through a key or by what tells it apart, none alike: the levels of nine
// positions under a plot that starts under the title where the lines over
// it hold nothing (590579914264); no name cut at the cell's edge to a start
// seven levels share (800949002926: "Walzstraße Ofen..."); a Y title that
// the key leaves too short a column read by its first and last words, not
// cut to the start three levels share (195185102483: "Druck im
// Gießwerkzeu..."); and a key of short entries side by side, leaving the
// factors' names their row (193203314357). A key of levels that share a
// start states it once over entries of what tells them apart, side by
// side, and leaves the factor's name its line (502042836987, 574380817809,
// 343192219338: levels such as "Walzstraße Süd" ... "Walzstraße Oben"
// keyed one a line, a factor's name under them left out). Factors' names
// each wider than the stretch of their two levels stand side by side,
// nudged off their middles, where the row's width holds them together
// (311967563091, 415591965744: "ZäA" to "ZäD", "Zeit", "Härte", "Maß",
// "Druck" under a plot of eight places, every other one left out). A key of
// levels that share a start and an end too wide together for one of its
// lines states the start on a line and "... end:" on the next, rather than
// each level whole on two lines of its own (910491749394, 725266975757,
// 935674215898, 897023974646: "Glühen mit Ofen A Schicht – Messstelle µ"
// ... keyed so, the factor's name or most level names left out). Factors'
// names that stand so only shortened to what tells them apart, or only on
// two or three lines in turn, stand so rather than every other one be left
// out, the layout giving them those lines where the cell has them
// (370558396854: "...01" to "...04" over two levels each; 862462550672:
// "...Maß Ofen B", "...Maß Ofen C", "...Maß Ofen D" over two and three;
// 192955874299: "...Frühschicht" to "...Wochenende", on three lines); two
// of them on neighbouring lines never start at one place, where they would
// read as one name on two lines (127089598350: "...C" over "...D";
// 300648030974: "...Söhne 04" over "...Söhne 05"). A key of levels
// shortened to what tells them apart that would reach under the Y title
// and leave it no form that reads as it alone keeps right of it, or is not
// taken: the title cut to its start read as every level whose start the
// key leaves out (582022236538: "Vorschub der Frä..." beside
// "1 = ...f ö2 zone – furnace B"). Nor does
// the key start where the first of the factors' names side by side over
// it starts, where it would read as those names' next line (459041776622:
// "OfenA" over "Lieferant Müller Ofen", "... zone – furnace B:"). A name
// on lines in turn that would start where a name on the line over it
// starts moves off that start, as far as its neighbours and its own
// stretch let it, rather than the row be thinned (413078685235:
// "...Feiertag" over "...Sonderschicht" three units apart, so only
// "...Wochenende" of four factors stood). A factor's name that no room
// held even whole counts as left out in the choice between layouts
// (837749002928: the one factor's name of eight levels, thinned to none,
// weighed as shown, so no layout that names it was looked for). Where the
// cell is a line or two short of the key and both rows, the plot gives up
// its height down to three lines of its axis font, a run's entries start
// after what they share where they fit there ("Walzstraße Ofen ...: 1 = A
// 2 = B"), and where no other form of the key holds it, its entries stand
// a digit apart, rather than names be left out (643237191773,
// 683304090662, 713820294293: three of four factors' names left out, a
// line or two short of their lines in turn or of their key; 510346768356:
// seven of eight levels left out, their key on eleven lines where the cell
// held ten). A run of the key keeps to one factor's levels where that
// takes no more lines (468560797755: two factors' levels under "Glühen mit
// ...:", an entry a line, two of four factors' names "OfenB", "OfenD" left
// out for the two lines that took). The levels' marks stand side by side
// on one line, each off its place only as far as its neighbours make it,
// both ways, where two staggered lines of them took the line the factors'
// key needed (575798017488, 476550181624: "Vorschub ... zone – furnace B:"
// and "Batch 2026-11-03 ...:" left out, three of four factors' names
// missing; pushed rightwards only, the last marks stood past their
// places), and a pixel apart where a scale of wide labels leaves the
// places too close for a text gap between them (982697905637,
// 51916734443: "MaßB" to "MaßD" and three shifts of "Anpressdruck
// Schweißkopf" left out). The factors' names on lines in turn may keep,
// after what tells them apart, a word of what they share at their end,
// dots on both sides, where that is narrower than keeping all of that end
// (376496277819: "...B Stufe 2 – Öl" ... 57 pixels wide each, where two
// to a line had 111, so that three of four factors' names were left out
// under a levels' key of eight lines; "...B Stufe...", 40 pixels, stands
// two to a line, on two lines). Where the factors' names side by side fill
// their line from the key's left edge and the key is as wide as the cell,
// the key keeps left of the first name rather than start where it starts
// (824641088925: "MaßA" over "Druck im Gießwerkzeug ...:" read as that
// heading's first line, and "Druck im Gießwerkzeug ä1", "... ä2" were left
// out). A key's entry of a level name shortened stands on one line where
// a line of it alone would read as other names (121145782297: "H =
// ...Ofen" over "G...", whose second line alone read as the start of the
// levels "Glühen mit Ofen F ...", "... G ...").
TEST_F(FactoryStressTest, MarginalPlotsSixToAPageInTheFirstRunWindow) {
    reportEachInWindow({590579914264, 800949002926, 195185102483, 193203314357, 502042836987, 574380817809,
                        343192219338, 311967563091, 415591965744, 910491749394, 725266975757, 935674215898,
                        897023974646, 370558396854, 862462550672, 582022236538, 192955874299, 127089598350,
                        300648030974, 459041776622, 413078685235, 837749002928, 643237191773,
                        683304090662, 713820294293, 510346768356, 468560797755, 575798017488,
                        476550181624, 982697905637, 51916734443, 376496277819, 824641088925,
                        121145782297},
                       ChartMarginalMeans, EverySeed,
                       [](const PageFault& fault) { return fault.kind == ChartMarginalMeans; });
}

// The marginal plots of every chart of a study, each alone on every target
// and six to a page, name every level apart (their faults fail though the
// check of names is open for the others): a key's entry of a level name
// shortened stands on one line where a line of it alone would read as
// other names (849364059804: six to a page in the first-run window, "E =
// ...Ofen" over "G...", whose second line alone read as the start of the
// levels "Glühen mit Sticks Mitte ...", "... Außen ..." too).
TEST_F(FactoryStressTest, MarginalPlotsOfEveryChartNameEachLevelApart) {
    checkEveryChartStrictly({849364059804}, ChartMarginalMeans);
}

// The diagram, the screening charts and the contour plot six to a page in
// the first-run window's chart pane (cells of about 126 x 173): a factor
// named as a response ("Härte") keeps its count on the line under its name
// rather than be cut to what reads as the response too (351405235239,
// 492723402344, 800949002926: "Härte..."); a screening chart's caption
// wider than the cell reads by its first and last words (784616387371,
// 852558386518: the response cut to "Temperatur der Vorwärmzone ...", the
// start of a factor's name). A contour plot's key of its levels leaves
// the plot a fifth of the cell and the width its scale's two labels need,
// naming every second level (or third, ...) where the key of all would
// take more (782751958509, 742526876820, 791978406789: the plot a few pixels
// wide beside the key, one label on its scale, the key's second column cut
// to "H = ..."; 334169136146, 516929401754, 585780139900: the plot a pixel
// high over the key, its scale's labels on one another).
TEST_F(FactoryStressTest, DiagramScreeningAndContourChartsInTheFirstRunWindow) {
    forEachFactorySeed({351405235239, 492723402344, 800949002926, 784616387371, 852558386518, 782751958509,
                        742526876820, 791978406789, 334169136146, 516929401754, 585780139900},
                       [&](uint64_t seed) {
        failSixToAPage(seed, factoryTargets()[1], [](const PageFault& fault) {
            return fault.kind == ChartIPO || fault.kind == ChartScree || fault.kind == ChartNormalEffects ||
                   fault.kind == ChartPareto || fault.kind == ChartContour;
        });
    });
}

// Every numeric X scale shows at least two labels, whole and apart, where
// its values lie close together far from zero, in the first-run window's
// chart pane (cells of about 126 x 173), each chart drawn alone first so
// that the pane keeps the scale of those drawings: labels such as
// "12344898.65" on every third step of 16.5 pixels stood 49 pixels apart
// where 51 were asked for, and the row kept one of them (68943194034:
// residuals against predicted values that differ by tenths at 1.2e7;
// 289601089269: the pairwise comparison of two means at -2e6). Where no
// two labels stand apart centred on their ticks, those at the ends move in
// from the cell's edges over their ticks and the labels shown drop the
// decimals their values do not need (879463028336: predicted values
// 4999999.444 to .456 on steps of 0.002, labels of 47 pixels in a plot of
// 97, and one label left).
TEST_F(FactoryStressTest, ScalesFarFromZeroKeepTwoLabelsInTheFirstRunWindow) {
    forEachFactorySeed({68943194034, 289601089269, 879463028336}, [&](uint64_t seed) {
        failSixToAPage(
            seed, factoryTargets()[1],
            [](const PageFault& fault) {
                return fault.check == PageCheck::ReadsApart && fault.text.find("on the X scale") != std::string::npos;
            },
            true);
    });
}

} // namespace

} // namespace vx::test
