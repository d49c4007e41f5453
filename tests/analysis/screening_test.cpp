// The contrast screening charts as the view fills them: the estimate of
// each contrast, the ranking and lumping of the scree and Pareto charts,
// the plotting positions of the normal plot, the chart list, and the
// errors that end a call.
//
// Reference values: data/screening_reference.json, written by
// data/screening_reference.py (statsmodels, run by hand): a 2^4 with two
// replications, effects = 2 x the coefficients of the +-1 coded full
// interaction OLS, SS(C) from anova_lm; with an observation missing, the
// single-df contrast of the cell means weighted by their counts (f_test of
// y ~ C(run) - 1); plotting positions as R's ppoints(n, a = 0.5); with runs
// measured once and so left out of the standard deviations and the MSD, the
// effects as differences of pandas group means of the runs left.

#include "analysis/anovatable.h"
#include "analysis/screening.h"
#include "chartviewfixture.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "platform/specialvalues.h"

#include <cmath>

namespace vx::test {
namespace {

QJsonObject screeningReference() {
    return analysisReference("screening_reference.json");
}

class ScreeningTest : public ChartViewTest {
protected:

    // A 2x2 in the order (1,1), (2,1), (1,2), (2,2) with contrasts A, B and
    // AB, two replications.
    std::shared_ptr<Study> twoByTwo(const std::vector<std::vector<float>>& data, int reps = 2) {
        auto s = numericStudy({{"1", "2"}, {"1", "2"}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, reps, data);
        addContrast(*s, QStringLiteral("A"), 1, {-1, 1, -1, 1});
        addContrast(*s, QStringLiteral("B"), 2, {-1, -1, 1, 1});
        addContrast(*s, QStringLiteral("AB"), 0, {1, -1, -1, 1});
        s->ANOVA_sRVkey = QStringLiteral("v1");
        return s;
    }

    // The 2^4 of the reference, in standard order, with its 15 contrasts.
    std::shared_ptr<Study> sixteenRuns(const QJsonObject& ref) {
        std::vector<std::vector<int>> runs;
        for (int r = 0; r < 16; ++r)
            runs.push_back({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, (r >> 3 & 1) + 1});
        std::vector<std::vector<float>> data;
        for (const QJsonValue& run : ref[QStringLiteral("data")].toArray())
            data.push_back({float(run.toArray()[0].toDouble()), float(run.toArray()[1].toDouble())});
        auto s = numericStudy({{"1", "2"}, {"1", "2"}, {"1", "2"}, {"1", "2"}}, runs, 2, data);
        for (const QJsonValue& w : ref[QStringLiteral("words")].toArray()) {
            const QString word = w.toString();
            std::vector<float> coefs;
            for (int r = 0; r < 16; ++r) {
                float v = 1;
                for (const QChar letter : word)
                    v *= (r >> (letter.unicode() - 'A') & 1) ? 1.0f : -1.0f;
                coefs.push_back(v);
            }
            addContrast(*s, word, word.size() == 1 ? word[0].unicode() - 'A' + 1 : 0, coefs);
        }
        s->ANOVA_sRVkey = QStringLiteral("v1");
        return s;
    }

    void run(Study& s, const QString& charts, int cutoff = 10) {
        SetupScreePlot(chartPage(), s, stats, charts, cutoff);
    }
};

// The worked example: averages 10, 14, 11, 15 of two replications give A
// an effect of 4, SS(C) 32 and a Pareto bar of 2.
TEST_F(ScreeningTest, TheWorkedExample) {
    auto s = twoByTwo({{9, 11}, {13, 15}, {10, 12}, {14, 16}});
    run(*s, QStringLiteral("0,2"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartScree, ChartPareto}));
    const Chart& scree = chartAt(1);
    ASSERT_FALSE(scree.DataPoints.empty());
    EXPECT_EQ(scree.DataPoints[0].sId2, u"A");
    EXPECT_FLOAT_EQ(scree.DataPoints[0].fY, 32.0f);
    const Chart& pareto = chartAt(2);
    EXPECT_EQ(pareto.DataPoints[0].sId, u"A");
    EXPECT_FLOAT_EQ(pareto.DataPoints[0].fY, 2.0f);
    EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
}

// Effects, sums of squares and plotting positions of a 2^4 with two
// replications, complete and with one observation missing (each run
// weighted by its observations), against statsmodels.
TEST_F(ScreeningTest, ContrastsMatchStatsmodels) {
    const QJsonObject ref = screeningReference();
    ASSERT_FALSE(ref.isEmpty());
    for (const char* part : {"complete", "missing"}) {
        SCOPED_TRACE(part);
        fresh();
        auto s = sixteenRuns(ref);
        if (QLatin1String(part) == QLatin1String("missing"))
            s->SetData(1, ref[QStringLiteral("missingRun")].toInt(),
                       ref[QStringLiteral("missingRep")].toInt(), MissingValue);
        const QJsonObject expected = ref[QString::fromLatin1(part)].toObject();
        run(*s, QStringLiteral("0,1,2"), 15);
        ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartScree, ChartNormalEffects, ChartPareto}));
        const auto close = [](float got, double want) {
            EXPECT_NEAR(got, want, 1e-4 * std::max(1.0, std::fabs(want)));
        };
        const Chart& scree = chartAt(1);
        ASSERT_EQ(scree.DataPoints.size(), 15u);
        for (const DataPoint& p : scree.DataPoints)
            close(p.fY, expected[p.sId2].toObject()[QStringLiteral("ss")].toDouble());
        const Chart& normal = chartAt(2);
        const QJsonArray positions = ref[QStringLiteral("normal")].toArray();
        ASSERT_EQ(normal.DataPoints.size(), 15u);
        for (const DataPoint& p : normal.DataPoints) {
            close(p.fX, expected[p.sId2].toObject()[QStringLiteral("effect")].toDouble());
            close(p.fY, positions[p.iSeqPtr - 1].toDouble());
        }
        const Chart& pareto = chartAt(3);
        for (const DataPoint& p : pareto.DataPoints)
            close(p.fY, std::fabs(expected[p.sId].toObject()[QStringLiteral("effect")].toDouble()) / 2);
        EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
    }
}

// Fifteen contrasts and a cutoff of 10: the ten largest one by one, the
// five others lumped at 11, the axis of 12 positions; every contrast's
// scratch key ends at -2.
TEST_F(ScreeningTest, TheCutoffLumpsTheSmallest) {
    const QJsonObject ref = screeningReference();
    ASSERT_FALSE(ref.isEmpty());
    auto s = sixteenRuns(ref);
    run(*s, QStringLiteral("0,2"), 10);
    for (const int i : {1, 2}) {
        SCOPED_TRACE(i);
        const Chart& c = chartAt(i);
        EXPECT_EQ(c.xAxisCount, 12);
        ASSERT_EQ(c.DataPoints.size(), 11u);
        double rest = 0;
        std::vector<double> keys;
        for (const QJsonValue& w : ref[QStringLiteral("words")].toArray()) {
            const QJsonObject e = ref[QStringLiteral("complete")].toObject()[w.toString()].toObject();
            keys.push_back(i == 1 ? e[QStringLiteral("ss")].toDouble()
                                  : std::fabs(e[QStringLiteral("effect")].toDouble()) / 2);
        }
        std::sort(keys.begin(), keys.end(), std::greater<>());
        for (size_t k = 10; k < keys.size(); ++k)
            rest += keys[k];
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(c.DataPoints[size_t(k)].fX, float(k + 1));
            EXPECT_NEAR(c.DataPoints[size_t(k)].fY, keys[size_t(k)], 1e-3);
        }
        const DataPoint& lumped = c.DataPoints[10];
        EXPECT_EQ(lumped.fX, 11.0f);
        EXPECT_NEAR(lumped.fY, rest, 1e-3);
        const QString pooled = QStringLiteral("5 ") + uiText("pooledt", "pooled term(s)");
        EXPECT_EQ(i == 1 ? lumped.sId : lumped.sId2, pooled);
        EXPECT_EQ(i == 1 ? lumped.sId2 : lumped.sId, uiText("Other", "Other"));
    }
    // Scree bars: labelled, the first alone and the rest joined.
    const Chart& scree = chartAt(1);
    for (size_t k = 0; k < scree.DataPoints.size(); ++k) {
        EXPECT_EQ(scree.DataPoints[k].bJoined, k > 0);
        EXPECT_EQ(scree.DataPoints[k].idf, 2);
        EXPECT_EQ(scree.DataPoints[k].iDotType, 1);
    }
    for (const auto& c : s->Contrasts) {
        EXPECT_EQ(c->fCSum, -2.0f);
        EXPECT_EQ(c->fChat, -2.0f);
    }
}

// No more contrasts than the cutoff: no lumped bar, n + 1 positions; equal
// sums of squares keep the contrasts' order.
TEST_F(ScreeningTest, FewContrastsAndTies) {
    // A and B of equal size, AB zero.
    auto s = twoByTwo({{10, 10}, {12, 12}, {12, 12}, {14, 14}});
    run(*s, QStringLiteral("0,2"));
    for (const int i : {1, 2}) {
        const Chart& c = chartAt(i);
        EXPECT_EQ(c.xAxisCount, 4);
        ASSERT_EQ(c.DataPoints.size(), 3u);
        EXPECT_EQ(i == 1 ? c.DataPoints[0].sId2 : c.DataPoints[0].sId, u"A");
        EXPECT_EQ(i == 1 ? c.DataPoints[1].sId2 : c.DataPoints[1].sId, u"B");
    }
}

// The list decides the charts and their order.
TEST_F(ScreeningTest, TheChartList) {
    struct Case {
        const char* list;
        std::vector<int32_t> kinds;
    };
    for (const Case& k : {Case{"2,0", {ChartPareto, ChartScree}},
                          Case{"1,1", {ChartNormalEffects, ChartNormalEffects}},
                          Case{"", {}}, Case{"3", {}}, Case{"x", {ChartScree}}}) {
        SCOPED_TRACE(k.list);
        fresh();
        auto s = twoByTwo({{9, 11}, {13, 15}, {10, 12}, {14, 16}});
        run(*s, QString::fromLatin1(k.list));
        EXPECT_EQ(kinds(), k.kinds);
    }
}

// The normal plot: every contrast, whatever the cutoff, marked for the
// fitted line.
TEST_F(ScreeningTest, TheNormalPlotFields) {
    auto s = twoByTwo({{9, 11}, {13, 15}, {10, 12}, {14, 16}});
    run(*s, QStringLiteral("1"), 1);
    const Chart& c = chartAt(1);
    EXPECT_EQ(c.xAxisCount, -1);
    EXPECT_EQ(c.fValue, -1.0f);
    EXPECT_EQ(c.sTextType, u"LHNPP");
    EXPECT_EQ(c.DataPoints.size(), 3u);
    EXPECT_EQ(c.sText1, QStringLiteral("Yield (") + uiText("RespAvgs", "averages") + u')');
}

// Measures other than the averages: a run without a measure is left out
// (standard deviations of a one-observation run; the MSD of a run without
// a standard deviation), never taken at the missing value.
TEST_F(ScreeningTest, RunsWithoutAMeasureAreLeftOut) {
    auto s = twoByTwo({{9, 11}, {13, 17}, {10, MissingValue}, {14, 20}});
    s->ANOVA_iVariable = 1;
    run(*s, QStringLiteral("1"));
    const Chart& c = chartAt(1);
    ASSERT_EQ(c.DataPoints.size(), 3u);
    // SDs sqrt(2), sqrt(8), -, sqrt(18): A is the average of sqrt 8 and
    // sqrt 18 at +1 less sqrt 2, the one run left at -1.
    const float a = (std::sqrt(8.0f) + std::sqrt(18.0f)) / 2 - std::sqrt(2.0f);
    EXPECT_NEAR(c.DataPoints[0].fX, a, 1e-5);
    for (const DataPoint& p : c.DataPoints)
        EXPECT_LT(std::fabs(p.fX), 10.0f);

    // MSD about the target 10: (10 - ybar)^2 + s^2 per run with an SD.
    chartPage().gphStart();
    app().ThisProblem()->RespVars.item(QStringLiteral("v1"))->fTarget = 10;
    s->ANOVA_iVariable = 2;
    run(*s, QStringLiteral("1"));
    const Chart& m = chartAt(1);
    ASSERT_EQ(m.DataPoints.size(), 3u);
    const float msd1 = 0 + 2, msd2 = 25 + 8, msd4 = 49 + 18;
    EXPECT_NEAR(m.DataPoints[0].fX, (msd2 + msd4) / 2 - msd1, 1e-3);
    EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
}

// What ends the call: a contrast of zeros, an observation of 0 under the
// MSD of a target to maximise, a target to minimise, a contrast left with
// runs on one side only in an effect chart. The error box names the
// procedure; a chart already started stays.
TEST_F(ScreeningTest, ErrorsEndTheCall) {
    {
        auto s = twoByTwo({{9, 11}, {13, 15}, {10, 12}, {14, 16}});
        addContrast(*s, QStringLiteral("C"), 0, {0, 0, 0, 0});
        run(*s, QStringLiteral("1,0"));
        ASSERT_EQ(kinds(), std::vector<int32_t>{ChartNormalEffects});
        EXPECT_EQ(chartAt(1).DataPoints.size(), 3u);
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_TRUE(rec->shown[0].text.endsWith(u" [SetupScreePlot]"));
    }
    {
        // Standard deviations with runs 2 and 4, A's plus side, measured
        // once: over the runs left A takes one value, so it has neither a
        // sum of squares nor an effect. The scree plot is drawn; the effect
        // charts stop at A. The table shows A's sum of squares of 0 on no
        // degree of freedom and leaves its effect empty.
        fresh();
        auto s = twoByTwo({{9, 11}, {13, MissingValue}, {10, 14}, {14, MissingValue}});
        s->ANOVA_iVariable = 1;
        s->ANOVA_fAlpha = 0.05f;
        run(*s, QStringLiteral("0,1"));
        ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartScree, ChartNormalEffects}));
        EXPECT_EQ(chartAt(1).DataPoints.size(), 3u);
        EXPECT_TRUE(chartAt(2).DataPoints.empty());
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_TRUE(rec->shown[0].text.startsWith(u"Contrast A has runs with data on one side"))
            << rec->shown[0].text.toStdString();
        const AnovaTable t = ComputeANOVA(*s, stats);
        EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        ASSERT_FALSE(t.lines.empty());
        const AnovaLine& a = t.lines.front();
        EXPECT_EQ(a.word, u"A");
        EXPECT_EQ(a.ss, 0.0f);
        EXPECT_EQ(a.df, 0.0f);
        EXPECT_EQ(a.effect, MissingValue);
        EXPECT_TRUE(t.grid.text(a.row, 7).isEmpty());
    }
    struct Case {
        float target;
        float first;
    };
    for (const Case k : {Case{TargetMax, 0}, Case{TargetMin, 9}, Case{MissingValue, 9}}) {
        SCOPED_TRACE(k.target);
        fresh();
        auto s = twoByTwo({{k.first, 11}, {13, 15}, {10, 12}, {14, 16}});
        app().ThisProblem()->RespVars.item(QStringLiteral("v1"))->fTarget = k.target;
        s->ANOVA_iVariable = 2;
        run(*s, QStringLiteral("0"));
        EXPECT_TRUE(kinds().empty());
        ASSERT_EQ(rec->shown.size(), 1u);
        if (k.target != TargetMax) {
            EXPECT_TRUE(rec->shown[0].text.startsWith(MsdTargetText()))
                << rec->shown[0].text.toStdString();
        }
    }
}

// Runs measured once have no standard deviation, and no MSD about a numeric
// target: they are left out, and the runs left are no longer balanced. A
// contrast's effect is then still the average of the measure at +1 less its
// average at -1 over the runs left, in the ANOVA table and in the charts
// alike; the table says under it how many runs were left out, and why.
TEST_F(ScreeningTest, EffectsOverTheRunsLeftAreTheDifferenceOfTheirAverages) {
    const QJsonObject ref = screeningReference();
    const QJsonObject dropped = ref[QStringLiteral("dropped")].toObject();
    ASSERT_FALSE(dropped.isEmpty());
    const QJsonArray singles = dropped[QStringLiteral("singles")].toArray();
    for (const char* measure : {"sd", "msd"}) {
        SCOPED_TRACE(measure);
        fresh();
        auto s = sixteenRuns(ref);
        for (const QJsonValue& run : singles)
            s->SetData(1, run.toInt(), 2, MissingValue);
        app().ThisProblem()->RespVars.item(QStringLiteral("v1"))->fTarget =
            float(dropped[QStringLiteral("target")].toDouble());
        s->ANOVA_iVariable = QLatin1String(measure) == QLatin1String("sd") ? MeasureStdDevs
                                                                            : MeasureMSD;
        s->ANOVA_fAlpha = 0.05f;
        const QJsonObject expected = dropped[QString::fromLatin1(measure)].toObject();
        const auto effect = [&](const QString& word) {
            return expected[word].toObject()[QStringLiteral("effect")].toDouble();
        };
        const auto close = [](float got, double want) {
            return std::fabs(got - want) <= 1e-4 * std::max(1.0, std::fabs(want));
        };

        run(*s, QStringLiteral("1,2"), 15);
        ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartNormalEffects, ChartPareto}));
        ASSERT_EQ(chartAt(1).DataPoints.size(), 15u);
        for (const DataPoint& p : chartAt(1).DataPoints)
            EXPECT_TRUE(close(p.fX, effect(p.sId2))) << p.sId2.toStdString() << ": " << p.fX;
        for (const DataPoint& p : chartAt(2).DataPoints)
            EXPECT_TRUE(close(p.fY, std::fabs(effect(p.sId)) / 2)) << p.sId.toStdString();
        EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();

        const AnovaTable t = ComputeANOVA(*s, stats);
        EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        int rows = 0;
        for (const AnovaLine& l : t.lines) {
            if (l.kind != AnovaLine::Kind::Contrast) continue;
            SCOPED_TRACE(l.word.toStdString());
            ++rows;
            EXPECT_TRUE(close(l.effect, effect(l.word))) << l.effect;
            EXPECT_TRUE(close(l.ss, expected[l.word].toObject()[QStringLiteral("ss")].toDouble()));
            EXPECT_EQ(t.grid.text(l.row, 7), FormatSF(l.effect));
        }
        EXPECT_EQ(rows, 15);
        EXPECT_EQ(t.leftOut, singles.size());
        // One empty row below the total, then the note across the table.
        const int note = t.lines.back().row + 2;
        ASSERT_LT(note, t.grid.rows);
        EXPECT_EQ(t.grid.text(note, 1),
                  "Left out: 4 of the 16 runs, those with fewer than two observations (a "
                  "standard deviation needs two).");
        EXPECT_TRUE(t.grid.mergeRow[std::size_t(note)]);
    }
}

// A complete study keeps its figures, and a study without a run left out
// has no note; an observation missing from a run keeps the run in the
// averages. A run without any observation leaves the averages too.
TEST_F(ScreeningTest, TheNoteNamesTheRunsWithoutAMeasure) {
    auto s = twoByTwo({{9, 11}, {13, 15}, {10, 12}, {14, 16}});
    s->ANOVA_fAlpha = 0.05f;
    AnovaTable t = ComputeANOVA(*s, stats);
    EXPECT_EQ(t.leftOut, 0);
    EXPECT_EQ(t.grid.rows, t.lines.back().row + 3);

    // Run 3 in the transformed column has no value: log10 of a negative.
    fresh();
    s = twoByTwo({{9, 11}, {13, 15}, {-1, -2}, {14, 16}});
    s->StudyRespVars.item(1)->iType = 1;
    s->ANOVA_sRVkey = QStringLiteral("v1*");
    s->ANOVA_fAlpha = 0.05f;
    t = ComputeANOVA(*s, stats);
    EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.leftOut, 1);
    EXPECT_EQ(t.grid.text(t.lines.back().row + 2, 1),
              "Left out: 1 of the 4 runs, those with no observation.");
}

// The ANOVA table measures the MSD as the charts do: a target to minimise
// gives no table but the same sentence.
TEST_F(ScreeningTest, TheAnovaRefusesTheSameTargets) {
    auto s = twoByTwo({{9, 11}, {13, 15}, {10, 12}, {14, 16}});
    app().ThisProblem()->RespVars.item(QStringLiteral("v1"))->fTarget = TargetMin;
    s->ANOVA_iVariable = 2;
    const AnovaTable t = ComputeANOVA(*s, stats);
    EXPECT_TRUE(t.error.startsWith(MsdTargetText())) << t.error.toStdString();
    EXPECT_TRUE(t.lines.empty());
}

} // namespace
} // namespace vx::test
