// Measurements near 250,000 with a spread of 0.15: a single holds them only
// to the nearest 1/64, so a mean, a limit or a point kept as a single on its
// way to the screen loses the very figures that tell it apart. Every value
// an analysis puts into its chart (points, limits, nodes, read-outs) is
// checked against a double-precision reference the test computes from the
// stored singles, each read as the decimal number its shortest text names
// (what the grid shows and the user would type into another program):
// means and ranges by their definitions, the ANOM limits
// X̿ ± H R̄ / (d2 √n) and D3 R̄, R̄, D4 R̄ (Montgomery, Introduction to
// Statistical Quality Control, 7th ed., sec. 6.2 and 9.3; H, d2, D3 and D4
// from the statistical tables), the pooled within-run error and the least
// significant difference t(α/2, df) √(2 MSE / n) (Montgomery, Design and
// Analysis of Experiments, 8th ed., eq. 3.34).

#include "analysis/anom.h"
#include "analysis/chartsettings.h"
#include "analysis/effectsplot.h"
#include "analysis/marginalmeans.h"
#include "analysis/pairwise.h"
#include "analysis/prerequisites.h"
#include "analysis/residuals.h"
#include "analysis/responseplot.h"
#include "analysis/runchart.h"
#include "analysis/screening.h"
#include "anovafixture.h"
#include "charts/chartkind.h"
#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawerrors.h"
#include "charts/recordingcanvas.h"
#include "model/analysiscodes.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "stats/stattables.h"
#include "support/factorystudy.h"
#include "support/statedfigure.h"

#include <QRegularExpression>
#include <cmath>
#include <map>

namespace vx::test {
namespace {

// The shown number states `want` to its figures. A reference on a half of
// the last figure may fall either way by the rounding of its own arithmetic.
::testing::AssertionResult statesValue(const QString& shown, double want) {
    return statesFigure(shown, want, 1e-12 * std::fabs(want));
}

class LargeOffsetTest : public ChartAnalysisTest {
protected:
    void SetUp() override {
        ChartAnalysisTest::SetUp();
        settings().NumSF = 4;
        // Three levels of a numeric factor across, two of another, four
        // replications: 24 observations near 250,000, 0.15 apart at most
        // within a run.
        addFactors({values({"0.125", "0.25", "0.5"}), values({"150", "172.5"})});
        fullFactorial(4);
        unsigned seed = 2026;
        for (int run = 1; run <= study->iNumRuns; ++run) {
            const int a = study->GetTreatmentLevel(1, run), b = study->GetTreatmentLevel(2, run);
            for (int k = 1; k <= study->iReps; ++k) {
                seed = seed * 1103515245u + 12345u;
                const double noise = double((seed >> 8) % 1000) / 1000.0 - 0.5;
                const double y = 250000.0 + 0.03 * a - 0.02 * b + 0.11 * noise;
                study->SetData(1, run, k, float(y));
            }
        }
        for (QString* key : {&study->ANOM_sRVkey, &study->FXPLOT_sRVkey, &study->MMP_sRVkey,
                             &study->RESPONSE_sRVkey, &study->PAIRWISE_sRVkey, &study->RESIDUAL_sRVkey})
            *key = QStringLiteral("v1");
        study->ANOM_fAlpha = 0.05f;
        study->PAIRWISE_fAlpha = 0.05f;
    }

    // The observations of a run as typed.
    std::vector<double> observed(int run) const {
        std::vector<double> out;
        for (int k = 1; k <= study->iReps; ++k)
            if (const float y = study->GetData(1, run, k); y != MissingValue) out.push_back(typedValue(y));
        return out;
    }
    static double meanOf(const std::vector<double>& v) {
        double s = 0;
        for (double y : v) s += y;
        return s / double(v.size());
    }
    double runMean(int run) const { return meanOf(observed(run)); }
    double runRange(int run) const {
        const auto v = observed(run);
        return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
    }
    // Every observation of the runs that pass.
    double meanWhere(const std::function<bool(int run)>& pass) const {
        std::vector<double> all;
        for (int run = 1; run <= study->iNumRuns; ++run)
            if (pass(run))
                for (double y : observed(run)) all.push_back(y);
        return meanOf(all);
    }

    static const Chart& chartAt(int i) { return *chartPage().Charts.item(i); }
    QStringList boxTexts() const {
        QStringList out;
        for (const ShownBox& b : rec->shown) out << b.text;
        return out;
    }

    // The page drawn at 1024 x 768 through the recording canvas.
    static RecordingCanvas drawPage() {
        RecordingCanvas rc;
        DrawErrors errors;
        int32_t height = 768;
        chartPage().gphDrawAll(rc, 1024, height, TargetScreen, chartStyleFromSettings(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        return rc;
    }

    // The value a click on the point reads: the text after its name's
    // " = " (" is " for an effects plot's level), up to the next ", ".
    static QString readOut(const Chart& c, const DataPoint& p) {
        const QString text = chartKind(c.ChartType).pointText(c, p, false, chartStyleFromSettings());
        QString name;
        switch (c.ChartType) {
        case ChartDecision:
            name = c.sYlabel + QStringLiteral(" (") + (c.sTextType == u"Main" ? QStringLiteral("Mean") : c.sTextType) + u')';
            break;
        case ChartMarginalMeans: name = c.sYlabel + QStringLiteral(" (") + c.sTextType + u')'; break;
        case ChartEffects1:
        case ChartEffects2: name = c.sYlabel; break;
        case ChartRun: name = p.sId2; break;
        case ChartPairwise: name = c.sXlabel; break;
        default: name = QStringLiteral("Residual"); break;
        }
        // The value stands last but on the run chart, the pairwise chart and
        // the residual charts, where it comes first.
        const bool first = c.ChartType == ChartRun || c.ChartType == ChartPairwise ||
                           name == u"Residual";
        qsizetype at = first ? text.indexOf(name + QStringLiteral(" = "))
                             : text.lastIndexOf(name + QStringLiteral(" = "));
        if (c.ChartType == ChartEffects1 && p.sId2.isEmpty()) {
            at = text.lastIndexOf(QStringLiteral(" is "));
            name.clear();
            ++at;
        }
        if (at < 0) return text;
        QString value = text.mid(at + name.size() + 3);
        if (const qsizetype end = value.indexOf(QStringLiteral(", ")); end >= 0) value.truncate(end);
        return value;
    }

    // A chart value: the reference in double precision (a single would
    // miss it by up to 1/128), and its read-out states it.
    void expectPoint(const Chart& c, const DataPoint& p, double want, const char* what) {
        EXPECT_NEAR(p.fY, want, 1e-7) << what;
        EXPECT_TRUE(statesValue(readOut(c, p), want)) << what;
    }
};

// The ANOM charts: every run's average and range, the level averages, the
// three limits of each chart and the limits read-out above the plot.
TEST_F(LargeOffsetTest, AnomPointsAndLimitsKeepTheirFigures) {
    SetupANOM(chartPage(), *study, stats, QStringLiteral("1WX,1WR,f1"));
    ASSERT_EQ(chartPage().Charts.count(), 3) << boxTexts().join(u'|').toStdString();
    const int runs = study->iNumRuns, n = study->iReps;
    double grand = 0, rbar = 0;
    for (int run = 1; run <= runs; ++run) {
        grand += runMean(run) / runs;
        rbar += runRange(run) / runs;
    }
    float v = 0, d2 = 0, h = 0, hMain = 0;
    ASSERT_TRUE(ReadTableB(int16_t(n), int16_t(runs), v, d2));
    ASSERT_TRUE(ReadTableD(study->ANOM_fAlpha, v, int16_t(runs), h));
    ASSERT_TRUE(ReadTableD(study->ANOM_fAlpha, v, 3, hMain));
    const auto d4 = ReadTableC(int16_t(n), QStringLiteral("D4"));
    ASSERT_TRUE(d4);

    const Chart& x = chartAt(1);
    const Chart& r = chartAt(2);
    const Chart& m = chartAt(3);
    ASSERT_EQ(int(x.DataPoints.size()), runs);
    for (int run = 1; run <= runs; ++run) {
        expectPoint(x, x.DataPoints[size_t(run - 1)], runMean(run), "run average");
        expectPoint(r, r.DataPoints[size_t(run - 1)], runRange(run), "run range");
    }
    const double half = h * rbar / (d2 * std::sqrt(double(n)));
    const double mainHalf = hMain * rbar / (d2 * std::sqrt(double(runs / 3 * n)));
    struct Limits {
        const Chart& chart;
        double lower, centre, upper;
    };
    const Limits limits[] = {{x, grand - half, grand, grand + half},
                             {r, MissingValue, rbar, *d4 * rbar},
                             {m, grand - mainHalf, grand, grand + mainHalf}};
    for (const Limits& l : limits) {
        SCOPED_TRACE(l.chart.sTextType.toStdString());
        if (l.lower != MissingValue) {
            EXPECT_NEAR(l.chart.fLowerLimit, l.lower, 1e-7);
        }
        EXPECT_NEAR(l.chart.fCentreLine, l.centre, 1e-7);
        EXPECT_NEAR(l.chart.fUpperLimit, l.upper, 1e-7);
    }
    ASSERT_EQ(m.DataPoints.size(), 3u);
    for (int j = 1; j <= 3; ++j)
        expectPoint(m, m.DataPoints[size_t(j - 1)],
                    meanWhere([&](int run) { return study->GetTreatmentLevel(1, run) == j; }), "level average");

    // The read-outs above the plots: "LDL=…, Mean=…, UDL=…", each limit to
    // its figures.
    static const QRegularExpression form(QStringLiteral("^LDL=(\\S+), Mean=(\\S+), UDL=(\\S+)$"));
    int readOuts = 0;
    for (const CanvasOp& op : drawPage().ops(CanvasOp::Text)) {
        const auto match = form.match(op.text);
        if (!match.hasMatch()) continue;
        const Limits& l = limits[readOuts == 0 ? 0 : 2];
        SCOPED_TRACE(op.text.toStdString());
        EXPECT_TRUE(statesValue(match.captured(1), l.lower));
        EXPECT_TRUE(statesValue(match.captured(2), l.centre));
        EXPECT_TRUE(statesValue(match.captured(3), l.upper));
        ++readOuts;
    }
    EXPECT_EQ(readOuts, 2); // the range chart has no lower limit to read out
}

// The effects plot: each run's average and each level's average of them;
// with a second factor, each cell's average of its observations.
TEST_F(LargeOffsetTest, EffectsPlotPointsKeepTheirFigures) {
    study->FXPLOT_sF1Key = QStringLiteral("f1");
    SetupFXPlot(chartPage(), *study, stats, QStringLiteral("0;0"));
    study->FXPLOT_sF2Key = QStringLiteral("f2");
    SetupFXPlot(chartPage(), *study, stats, QStringLiteral("0;0"));
    ASSERT_EQ(chartPage().Charts.count(), 2) << boxTexts().join(u'|').toStdString();
    const Chart& one = chartAt(1);
    int runPoints = 0;
    for (const DataPoint& p : one.DataPoints) {
        const int j = int(p.fX + 1) / 2;
        if (!p.sId2.isEmpty()) {
            expectPoint(one, p, runMean(p.sId2.toInt()), "run point");
            ++runPoints;
            continue;
        }
        double sum = 0;
        int count = 0;
        for (int run = 1; run <= study->iNumRuns; ++run)
            if (study->GetTreatmentLevel(1, run) == j) sum += runMean(run), ++count;
        expectPoint(one, p, sum / count, "level point");
    }
    EXPECT_EQ(runPoints, study->iNumRuns);
    const Chart& two = chartAt(2);
    ASSERT_EQ(two.DataPoints.size(), 6u);
    for (const DataPoint& p : two.DataPoints) {
        const int j = int(p.fX + 1) / 2;
        const int k = p.sId2 == u"150" ? 1 : 2;
        expectPoint(two, p, meanWhere([&](int run) {
                        return study->GetTreatmentLevel(1, run) == j && study->GetTreatmentLevel(2, run) == k;
                    }),
                    "cell point");
    }
}

// The response plot: each node's text is its cell's average of the
// observations, the figures shown all the average's own.
TEST_F(LargeOffsetTest, ResponsePlotCellsKeepTheirFigures) {
    // Cells whose values the singles hold least well (250000.1 is kept as
    // 250000.09375), beside neighbours a hundredth away: the nodes show
    // hundredths.
    const double typed[] = {250000.1, 250000.11, 250000.2, 250000.3, 250000.05, 250000.06};
    for (int run = 1; run <= study->iNumRuns; ++run)
        for (int k = 1; k <= study->iReps; ++k) study->SetData(1, run, k, float(typed[run - 1]));
    study->RESPONSE_sF1Key = QStringLiteral("f1");
    study->RESPONSE_sF2Key = QStringLiteral("f2");
    study->RESPONSE_iVariable = 0;
    SetupResponsePlot(chartPage(), *study, stats);
    ASSERT_EQ(chartPage().Charts.count(), 1) << boxTexts().join(u'|').toStdString();
    const Chart& c = chartAt(1);
    int nodes = 0;
    for (const DataPoint& p : c.DataPoints) {
        if (p.sId2.isEmpty()) continue;
        const int i = int(p.fX), j = int(p.fY);
        const double want = meanWhere([&](int run) {
            return study->GetTreatmentLevel(1, run) == i && study->GetTreatmentLevel(2, run) == j;
        });
        EXPECT_TRUE(statesValue(p.sId2, want)) << i << ", " << j;
        ++nodes;
    }
    EXPECT_EQ(nodes, 6);
}

// The pairwise comparison: the pooled error of every observation about its
// own run's average, the least significant difference and Duncan's
// standard error from it, and each dot at its run's average.
TEST_F(LargeOffsetTest, PairwiseErrorAndDotsKeepTheirFigures) {
    double sse = 0;
    int df = 0;
    for (int run = 1; run <= study->iNumRuns; ++run) {
        const auto v = observed(run);
        const double m = meanOf(v);
        for (double y : v) sse += (y - m) * (y - m);
        df += int(v.size()) - 1;
    }
    const double mse = sse / df;
    const auto t = ReadtPercent(int16_t(df), study->PAIRWISE_fAlpha / 2);
    ASSERT_TRUE(t);
    for (const int algorithm : {0, 1}) {
        SCOPED_TRACE(algorithm);
        chartPage().gphStart();
        study->PAIRWISE_iAlgorithm = int16_t(algorithm);
        Pairwise(chartPage(), *study, stats);
        ASSERT_EQ(chartPage().Charts.count(), 1) << boxTexts().join(u'|').toStdString();
        const Chart& c = chartAt(1);
        const QString text = c.sText2;
        const double want = algorithm == 0 ? *t * std::sqrt(2 * mse / study->iReps)
                                           : std::sqrt(mse / study->iReps);
        EXPECT_TRUE(statesValue(text.mid(text.indexOf(QStringLiteral(" = ")) + 3), want))
            << text.toStdString();
        for (const DataPoint& p : c.DataPoints) {
            EXPECT_NEAR(p.fX, runMean(p.sId2.toInt()), 1e-7);
            EXPECT_TRUE(statesValue(readOut(c, p), runMean(p.sId2.toInt())));
        }
    }
}

// Marginal means, the run chart, the ANOVA model's residuals and the
// screening charts: each point from the stored singles in double precision.
TEST_F(LargeOffsetTest, OtherChartPointsKeepTheirFigures) {
    study->MMP_flags = 1;
    SetupMMP(chartPage(), *study, stats, QStringLiteral("X"));
    SetupRunChart(chartPage(), *study, stats);
    SetupResiduals1l(chartPage(), *study, stats, QStringLiteral("-2,1"));
    ASSERT_EQ(chartPage().Charts.count(), 4) << boxTexts().join(u'|').toStdString();

    // Marginal means of the levels: the average of the level's run averages.
    const Chart& mm = chartAt(1);
    int levelPoints = 0;
    for (const DataPoint& p : mm.DataPoints) {
        if (p.iDotType == 0) continue;
        const int pos = int(p.fX);
        const int f = pos <= 3 ? 1 : 2, l = pos <= 3 ? pos : pos - 3;
        double sum = 0;
        int count = 0;
        for (int run = 1; run <= study->iNumRuns; ++run)
            if (study->GetTreatmentLevel(f, run) == l) sum += runMean(run), ++count;
        expectPoint(mm, p, sum / count, "marginal mean");
        ++levelPoints;
    }
    EXPECT_EQ(levelPoints, 5);

    const Chart& run = chartAt(2);
    ASSERT_EQ(int(run.DataPoints.size()), study->iNumRuns);
    for (const DataPoint& p : run.DataPoints) expectPoint(run, p, runMean(int(p.fX)), "run chart");

    // Residuals in run order: each observation less its run's average,
    // which sum to 0 in each run; by level: less the level's average.
    const Chart& order = chartAt(3);
    std::map<int, double> sums;
    for (const DataPoint& p : order.DataPoints) {
        const QStringList rr = p.sId2.split(u'/');
        const int r = rr[0].toInt(), k = rr[1].toInt();
        const double want = typedValue(study->GetData(1, r, k)) - runMean(r);
        expectPoint(order, p, want, "residual");
        sums[r] += p.fY;
    }
    for (const auto& [r, sum] : sums) EXPECT_NEAR(sum, 0, 1e-9) << "run " << r;
    const Chart& byLevel = chartAt(4);
    for (const DataPoint& p : byLevel.DataPoints) {
        const QStringList rr = p.sId.split(u'/');
        const int r = rr[0].toInt(), k = rr[1].toInt();
        const int l = study->GetTreatmentLevel(1, r);
        const double want = typedValue(study->GetData(1, r, k)) -
                            meanWhere([&](int q) { return study->GetTreatmentLevel(1, q) == l; });
        expectPoint(byLevel, p, want, "residual by level");
    }
}

// The scree plot's sums of squares, (sum c ȳ)² / (sum c² / n) of complete
// data (Montgomery, eq. 3.29), in double precision to the last figures a
// read-out may show.
TEST_F(LargeOffsetTest, ScreePointsKeepTheirFigures) {
    study->ANOVA_sRVkey = QStringLiteral("v1");
    study->ANOVA_iVariable = 0;
    SetupScreePlot(chartPage(), *study, stats, QStringLiteral("0"), 20);
    ASSERT_EQ(chartPage().Charts.count(), 1) << boxTexts().join(u'|').toStdString();
    const Chart& c = chartAt(1);
    ASSERT_EQ(c.DataPoints.size(), size_t(study->Contrasts.count()));
    for (const DataPoint& p : c.DataPoints) {
        double chat = 0, csum = 0;
        for (int run = 1; run <= study->iNumRuns; ++run) {
            const double k = contrast(p.sId2).fGetLevel(run);
            chat += k * runMean(run);
            csum += k * k / study->iReps;
        }
        EXPECT_NEAR(p.fY, chat * chat / csum, 1e-10 * chat * chat / csum) << p.sId2.toStdString();
    }
}

// ------------------------------------------------- studies of the generator

// The chart values of studies drawn from the generator of factory-like
// studies (1 to 4 factors of 2 to 8 levels, responses from 1e-7 to 1e7 at
// offsets of either sign, empty cells and runs), many seeds each run: ANOM
// points and limits, effects-plot points, response-plot nodes, marginal
// means, run-chart points and the pairwise read-out, each against its
// reference from the stored singles, and each read-out to its figures.
class ChartFiguresTest : public LargeOffsetTest {
protected:
    void SetUp() override { ChartAnalysisTest::SetUp(); }

    // The reference and what the chart holds agree to the rounding of
    // double arithmetic on values of the response's size; the read-out
    // states the reference to its figures.
    void expectValue(const Chart& c, const DataPoint& p, double value, double want, double size,
                     const char* what) {
        ++checked;
        EXPECT_NEAR(value, want, 1e-11 * size) << what;
        EXPECT_TRUE(statesValue(readOut(c, p), want)) << what;
    }

    int checked = 0;
};

TEST_F(ChartFiguresTest, EveryChartValueOfAFactoryStudyIsItsReference) {
    int studies = 0;
    forEachFactorySeed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                        25, 26, 27, 28, 29, 30, 2026, 7104, 8102, 8107, 250000},
                       [&](uint64_t seed) {
        chartPage().gphStart();
        rec->shown.clear();
        FactoryStudy f = makeFactoryStudy(seed);
        ASSERT_TRUE(f.study);
        SCOPED_TRACE(f.describe());
        study = f.study;
        problem = f.problem;
        f.install();
        settings().NumSF = int16_t(3 + seed % 5);
        Study& s = *study;
        for (int r = 1; r <= s.StudyRespVars.count(); ++r) {
            ComputeStudyStats(s, stats);
            const QString key = s.StudyRespVars.item(r)->sKey;
            SCOPED_TRACE(key.toStdString());
            const FactoryResponse& scale = f.responses[size_t(r - 1)];
            const double size = std::fabs(scale.offset) + 10 * scale.spread;
            // The observations of response r, run by run, as typed.
            std::vector<std::vector<double>> obs(size_t(s.iNumRuns) + 1);
            for (int run = 1; run <= s.iNumRuns; ++run)
                for (int k = 1; k <= s.iReps; ++k)
                    if (const float y = s.GetData(r, run, k); y != MissingValue) obs[size_t(run)].push_back(typedValue(y));
            const auto mean = [&](int run) { return meanOf(obs[size_t(run)]); };
            const auto cellMean = [&](const std::function<bool(int)>& pass) {
                std::vector<double> all;
                for (int run = 1; run <= s.iNumRuns; ++run)
                    if (pass(run)) all.insert(all.end(), obs[size_t(run)].begin(), obs[size_t(run)].end());
                return all.empty() ? double(MissingValue) : meanOf(all);
            };
            const QString f1 = s.GetFactorKey(1);
            const int levels1 = s.GetNumLevels(1);

            // ANOM of complete data: run averages, level averages, limits.
            s.ANOM_sRVkey = key;
            s.ANOM_fAlpha = 0.05f;
            s.ANOM_iSubgrouping = 0;
            s.ANOM_flags = 0;
            s.ANOM_sCharts = QStringLiteral("1WX");
            if (IsAnalysisReady(s, stats, AnalysisANOM) && s.iReps > 1) {
                chartPage().gphStart();
                SetupANOM(chartPage(), s, stats, QStringLiteral("1WX,") + f1);
                ASSERT_EQ(chartPage().Charts.count(), 2) << boxTexts().join(u'|').toStdString();
                const Chart& x = chartAt(1);
                double grand = 0, rbar = 0;
                for (int run = 1; run <= s.iNumRuns; ++run) {
                    const auto& v = obs[size_t(run)];
                    grand += mean(run) / s.iNumRuns;
                    rbar += (*std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end())) /
                            s.iNumRuns;
                }
                for (int run = 1; run <= s.iNumRuns; ++run) {
                    const DataPoint& p = x.DataPoints[size_t(run - 1)];
                    expectValue(x, p, p.fY, mean(p.sId.toInt()), size, "ANOM run average");
                }
                float v = 0, d2 = 0, h = 0;
                if (ReadTableB(s.iReps, s.iNumRuns, v, d2) && ReadTableD(s.ANOM_fAlpha, v, int16_t(s.iNumRuns), h)) {
                    const double half = h * rbar / (d2 * std::sqrt(double(s.iReps)));
                    EXPECT_NEAR(x.fCentreLine, grand, 1e-11 * size);
                    EXPECT_NEAR(x.fUpperLimit, grand + half, 1e-11 * size);
                    EXPECT_NEAR(x.fLowerLimit, grand - half, 1e-11 * size);
                }
                const Chart& m = chartAt(2);
                for (const DataPoint& p : m.DataPoints) {
                    const int j = int(p.fX + 1) / 2;
                    const double want = cellMean([&](int run) { return s.GetTreatmentLevel(1, run) == j; });
                    if (want != MissingValue) expectValue(m, p, p.fY, want, size, "ANOM level average");
                }
                EXPECT_NEAR(m.fCentreLine, cellMean([](int) { return true; }), 1e-11 * size);
            }
            rec->shown.clear();

            // Effects plots: run points and level points of one factor, cell
            // points of two.
            s.FXPLOT_sRVkey = key;
            s.FXPLOT_sF1Key = f1;
            s.FXPLOT_sF2Key.clear();
            chartPage().gphStart();
            SetupFXPlot(chartPage(), s, stats, QStringLiteral("0;0"));
            if (s.Factors.count() >= 2) {
                s.FXPLOT_sF2Key = s.GetFactorKey(2);
                SetupFXPlot(chartPage(), s, stats, QStringLiteral("0;0"));
            }
            for (const auto& c : chartPage().Charts)
                for (const DataPoint& p : c->DataPoints) {
                    const int j = int(p.fX + 1) / 2;
                    if (c->ChartType == ChartEffects1 && !p.sId2.isEmpty()) {
                        expectValue(*c, p, p.fY, mean(p.sId2.toInt()), size, "effects run point");
                    } else if (c->ChartType == ChartEffects1) {
                        double sum = 0;
                        int n = 0;
                        for (int run = 1; run <= s.iNumRuns; ++run)
                            if (s.GetTreatmentLevel(1, run) == j && !obs[size_t(run)].empty()) sum += mean(run), ++n;
                        expectValue(*c, p, p.fY, sum / n, size, "effects level point");
                    } else {
                        int k = 0;
                        for (int l = 1; l <= s.GetNumLevels(2); ++l)
                            if (s.GetPFactorLevelText(s.GetFactorKey(2), l) == p.sId2) k = l;
                        expectValue(*c, p, p.fY, cellMean([&](int run) {
                                        return s.GetTreatmentLevel(1, run) == j && s.GetTreatmentLevel(2, run) == k;
                                    }), size, "effects cell point");
                    }
                }

            // The response plot's nodes: each cell's average of its
            // observations, to the figures shown.
            if (s.Factors.count() >= 2) {
                s.RESPONSE_sRVkey = key;
                s.RESPONSE_sF1Key = f1;
                s.RESPONSE_sF2Key = s.GetFactorKey(2);
                s.RESPONSE_sF3Key.clear();
                s.RESPONSE_iVariable = 0;
                chartPage().gphStart();
                SetupResponsePlot(chartPage(), s, stats);
                ASSERT_EQ(chartPage().Charts.count(), 1) << boxTexts().join(u'|').toStdString();
                for (const DataPoint& p : chartAt(1).DataPoints) {
                    if (!p.bJoined) continue;
                    const int i = int(p.fX), j = int(p.fY);
                    const double want = cellMean([&](int run) {
                        return s.GetTreatmentLevel(1, run) == i && s.GetTreatmentLevel(2, run) == j;
                    });
                    ++checked;
                    if (want == MissingValue)
                        EXPECT_TRUE(p.sId2.isEmpty()) << p.sId2.toStdString();
                    else
                        EXPECT_TRUE(statesValue(p.sId2, want)) << i << ", " << j;
                }
            }

            // Marginal means of the first factor's levels.
            s.MMP_sRVkey = key;
            s.MMP_flags = 1;
            chartPage().gphStart();
            SetupMMP(chartPage(), s, stats, QStringLiteral("X"));
            ASSERT_EQ(chartPage().Charts.count(), 1) << boxTexts().join(u'|').toStdString();
            for (const DataPoint& p : chartAt(1).DataPoints) {
                const int pos = int(p.fX);
                if (p.iDotType == 0 || pos > levels1 || p.fY == MissingValue) continue;
                double sum = 0;
                int n = 0;
                for (int run = 1; run <= s.iNumRuns; ++run)
                    if (s.GetTreatmentLevel(1, run) == pos && !obs[size_t(run)].empty()) sum += mean(run), ++n;
                expectValue(chartAt(1), p, p.fY, sum / n, size, "marginal mean");
            }

            // The run chart: every run's average of the response.
            chartPage().gphStart();
            SetupRunChart(chartPage(), s, stats);
            if (r <= RunChartMaxSeries && chartPage().Charts.count() > 0) {
                const Chart& c = chartAt(1);
                for (const DataPoint& p : c.DataPoints)
                    if (p.sId2 == s.GetPRVName2(key) && p.fY != MissingValue)
                        expectValue(c, p, p.fY, mean(int(p.fX)), size, "run chart");
            }

            // The pairwise read-out of balanced data.
            s.PAIRWISE_sRVkey = key;
            s.PAIRWISE_fAlpha = 0.05f;
            s.PAIRWISE_iAlgorithm = 0;
            ComputeStudyStats(s, stats);
            if (IsResponseBalanced(s, stats, key)) {
                double sse = 0;
                int df = 0, perRun = 0;
                for (int run = 1; run <= s.iNumRuns; ++run) {
                    const auto& v = obs[size_t(run)];
                    if (v.empty()) continue;
                    for (double y : v) sse += (y - mean(run)) * (y - mean(run));
                    df += int(v.size()) - 1;
                    if (perRun == 0 || int(v.size()) < perRun) perRun = int(v.size());
                }
                const auto t = df > 0 ? ReadtPercent(int16_t(df), s.PAIRWISE_fAlpha / 2) : std::nullopt;
                // Beyond the table the comparison says so instead.
                if (!t) rec->shown.clear();
                if (t) {
                    chartPage().gphStart();
                    Pairwise(chartPage(), s, stats);
                    ASSERT_EQ(chartPage().Charts.count(), 1) << boxTexts().join(u'|').toStdString();
                    const QString text = chartAt(1).sText2;
                    ++checked;
                    EXPECT_TRUE(statesValue(text.mid(text.indexOf(QStringLiteral(" = ")) + 3),
                                            *t * std::sqrt(2 * sse / df / perRun)))
                        << text.toStdString();
                }
            }
            EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
            rec->shown.clear();
        }
        ++studies;
    });
    if (factorySeedsReplayed()) return;
    EXPECT_GE(studies, 30);
    EXPECT_GE(checked, 1000);
}

} // namespace
} // namespace vx::test
