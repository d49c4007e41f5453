// The ANOVA table against statsmodels 0.13.5 (ols + anova_lm, typ=1,
// sequential sums of squares) given the same observations (the formula of
// anovafixture.h). The F probabilities of the program are good to about
// 1e-3, so p-values are compared to that.

#include "analysis/anovatable.h"
#include "analysis/prerequisites.h"
#include "anovafixture.h"
#include "frame/language.h"
#include "stats/blockstats.h"
#include "stats/cstat.h"
#include "support/userlocale.h"

#include <cmath>

namespace vx::test {
namespace {

using Kind = AnovaLine::Kind;
using Section = AnovaLine::Section;

// A number the package printed, with its relative tolerance.
::testing::AssertionResult near(float got, double want, double rel = 2e-5) {
    if (std::fabs(got - want) <= rel * std::max(1.0, std::fabs(want)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want;
}

class AnovaTest : public AnalysisTest {
protected:
    AnovaTable compute() {
        ComputeStudyStats(*study, stats);
        EXPECT_TRUE(IsAnalysisReady(*study, stats, 2));
        return ComputeANOVA(*study, stats);
    }
    static const AnovaLine* line(const AnovaTable& t, Section s, Kind k, const QString& key = {}) {
        for (const AnovaLine& l : t.lines)
            if (l.section == s && l.kind == k && (key.isEmpty() || l.word == key || l.source == key))
                return &l;
        return nullptr;
    }
    static const AnovaLine& must(const AnovaTable& t, Section s, Kind k, const QString& key = {}) {
        const AnovaLine* l = line(t, s, k, key);
        if (!l) {
            ADD_FAILURE() << "no line " << key.toStdString();
            static const AnovaLine none;
            return none;
        }
        return *l;
    }
    struct Expected {
        const char* word;
        double ss, f, p;
        bool significant;
    };
    void expectContrasts(const AnovaTable& t, std::initializer_list<Expected> rows) {
        for (const Expected& e : rows) {
            SCOPED_TRACE(e.word);
            const AnovaLine& l = must(t, Section::Contrasts, Kind::Contrast, QString::fromLatin1(e.word));
            EXPECT_TRUE(near(l.ss, e.ss, 1e-4));
            EXPECT_EQ(l.df, 1);
            if (e.f < 0) {
                EXPECT_EQ(l.f, MissingValue);
                continue;
            }
            EXPECT_TRUE(near(l.f, e.f, 1e-4));
            EXPECT_NEAR(l.p, e.p, 2e-3);
            EXPECT_EQ(l.significant, e.significant);
            EXPECT_EQ(t.grid.text(l.row, 6), e.significant ? "*" : "");
        }
    }
};

TEST_F(AnovaTest, ReplicatedTwoLevelFactorialHasTheOneWayAndContrastSections) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(2);
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.grid.text(1, 1),
              " ANOVA of Yield (averages) at significance level alpha = " + shownNumber("0.05"));
    EXPECT_TRUE(t.grid.mergeRow[1]);
    EXPECT_EQ(t.grid.text(0, 1), "Source");

    // aov(y ~ C(run)): the runs as groups.
    const AnovaLine& between = must(t, Section::OneWay, Kind::Between);
    EXPECT_TRUE(near(between.ss, 139.4185937));
    EXPECT_EQ(between.df, 7);
    EXPECT_TRUE(near(between.f, 26.41832717, 1e-4));
    EXPECT_EQ(t.grid.text(between.row, 8), shownNumber("<0.001"));
    // The numbers are in the user's format: 139.4 is "139,4" with a decimal comma.
    EXPECT_EQ(t.grid.text(between.row, 2), shownNumber("139.4"));
    EXPECT_EQ(t.grid.text(between.row, 5), shownNumber("26.42"));
    const AnovaLine& within = must(t, Section::OneWay, Kind::Within);
    EXPECT_TRUE(near(within.ss, 6.03125));
    EXPECT_EQ(within.df, 8);
    EXPECT_EQ(t.grid.text(within.row, 1), "Within runs (error)");

    // aov(y ~ C(F1)*C(F2)*C(F3)).
    expectContrasts(t, {{"A", 114.2226563, 151.507772, 1.766e-06, true},
                        {"B", 15.50390625, 20.56476684, 0.0019121415, true},
                        {"C", 0.83265625, 1.104455959, 0.3239968871, false},
                        {"AB", 6.56640625, 8.70984456, 0.01839066424, true},
                        {"AC", 0.03515625, 0.04663212435, 0.8344351199, false},
                        {"BC", 1.12890625, 1.497409326, 0.255886021, false},
                        {"ABC", 1.12890625, 1.497409326, 0.255886021, false}});
    // The effect of a two-level contrast: the change of the average from its
    // low to its high level (sqrt(SS / 4) here, rising with A).
    EXPECT_TRUE(near(must(t, Section::Contrasts, Kind::Contrast, "A").effect, 5.34375, 1e-5));
    const AnovaLine& total = must(t, Section::Contrasts, Kind::Total);
    EXPECT_TRUE(near(total.ss, 139.4185937 + 6.03125, 1e-5));
    EXPECT_EQ(total.df, 15);
    EXPECT_TRUE(t.grid.cell(total.row, 1).bold);
    double percent = 0;
    for (const AnovaLine& l : t.lines)
        if (l.kind == Kind::Contrast) percent += l.percent;
    EXPECT_NEAR(percent, 100.0 * 139.4185937 / 145.4498437, 1e-3);
    // Two empty rows end the table; every factor has two levels: no factor section.
    EXPECT_EQ(t.grid.rows, total.row + 3);
    EXPECT_EQ(line(t, Section::Factors, Kind::Total), nullptr);
}

TEST_F(AnovaTest, SignificanceMarksFollowAlpha) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(2);
    study->ANOVA_fAlpha = 0.3f;
    const AnovaTable t = compute();
    EXPECT_EQ(t.grid.text(1, 0), " ANOVA of Yield (averages) at significance level alpha = " + shownNumber("0.3"));
    // p = 0.256 passes at 0.3, not at 0.05; p = 0.324 passes neither.
    EXPECT_TRUE(must(t, Section::Contrasts, Kind::Contrast, "BC").significant);
    EXPECT_FALSE(must(t, Section::Contrasts, Kind::Contrast, "C").significant);
}

TEST_F(AnovaTest, UnreplicatedDesignPoolsTheMarkedContrasts) {
    addFactors({levels(2), levels(2), levels(2), levels(2)});
    fullFactorial(1);
    contrast("ABCD").bPooled = true;
    contrast("BCD").bPooled = true;
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_TRUE(t.pooled);
    EXPECT_EQ(t.errDF, 2);
    // aov(y ~ all terms but x1:x2:x3:x4 and x2:x3:x4): F on (1, 2).
    expectContrasts(t, {{"A", 81, 35.87543253, 0.02676039821, true},
                        {"C", 9.61, 4.25633218, 0.1751825175, false},
                        {"ABC", 4.515625, 2, 0.2928932188, false}});
    EXPECT_EQ(line(t, Section::Contrasts, Kind::Contrast, "ABCD"), nullptr);
    const AnovaLine& error = must(t, Section::Contrasts, Kind::Error);
    EXPECT_EQ(error.source, "Pooled error");
    EXPECT_TRUE(near(error.ss, 4.515625));
    EXPECT_EQ(t.grid.text(error.row, 3), "2");
    EXPECT_EQ(must(t, Section::Contrasts, Kind::Total).df, 15);
    // The working values of the pooled contrasts hold their sums.
    EXPECT_TRUE(near(contrast("BCD").fCSS + contrast("ABCD").fCSS, 4.515625));
    EXPECT_EQ(line(t, Section::OneWay, Kind::Between), nullptr);
}

TEST_F(AnovaTest, UnreplicatedDesignWithoutPoolingHasNoTests) {
    addFactors({levels(2), levels(2), levels(2), levels(2)});
    fullFactorial(1);
    const AnovaTable t = compute();
    expectContrasts(t, {{"A", 81, -1, 0, false}});
    EXPECT_EQ(line(t, Section::Contrasts, Kind::Error), nullptr);
    const AnovaLine& total = must(t, Section::Contrasts, Kind::Total);
    EXPECT_EQ(total.df, 15);
    double percent = 0;
    for (const AnovaLine& l : t.lines)
        if (l.kind == Kind::Contrast) percent += l.percent;
    EXPECT_NEAR(percent, 100.0, 1e-3);
}

TEST_F(AnovaTest, PooledMarksOfAReplicatedStudyAreLeftAlone) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(2);
    contrast("A").bPooled = true;
    const AnovaTable t = compute();
    EXPECT_FALSE(t.pooled);
    EXPECT_TRUE(near(must(t, Section::Contrasts, Kind::Contrast, "A").ss, 114.2226563, 1e-4));
    EXPECT_EQ(must(t, Section::Contrasts, Kind::Total).df, 15);
}

TEST_F(AnovaTest, CentrePointsGiveTheErrorAndTheCurvatureRow) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(1, 4);
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    // aov(y ~ (x1+x2+x3)^3 + ctr): the centre indicator is the curvature,
    // the residual the pure error of the centre points on 3 df.
    expectContrasts(t, {{"A", 61.8828125, 40.1402027, 0.007951714628, true},
                        {"AB", 6.5703125, 4.261824324, 0.1309401775, false}});
    const AnovaLine& curve = must(t, Section::Contrasts, Kind::Curvature);
    EXPECT_TRUE(near(curve.ss, 78.3009375, 1e-5));
    EXPECT_TRUE(near(curve.f, 50.7897973, 1e-4));
    EXPECT_NEAR(curve.p, 0.005686549357, 2e-3);
    EXPECT_EQ(curve.percent, MissingValue);
    const AnovaLine& error = must(t, Section::Contrasts, Kind::Error);
    EXPECT_EQ(error.source, "Within runs (error)");
    EXPECT_EQ(error.df, 3);
    EXPECT_TRUE(near(error.ss, 4.625));
    // The curvature is not part of the total.
    const AnovaLine& total = must(t, Section::Contrasts, Kind::Total);
    EXPECT_EQ(total.df, 10);
    EXPECT_TRUE(near(total.ss, 61.8828125 + 4.1328125 + 0.4753125 + 6.5703125 + 0.3828125 +
                                   2.2578125 * 2 + 4.625,
                     1e-5));
}

TEST_F(AnovaTest, CentrePointsOfATransformedResponseAreOnTheTransformedScale) {
    // "Yield*" (log10) against a second response holding log10 of the same
    // observations: curvature, error and contrasts must agree.
    study->StudyRespVars.item(1)->iType = XformLog10;
    addResponse(QStringLiteral("v2"), QStringLiteral("LogYield"), 50.0f);
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(1, 4);
    for (int run = 1; run <= study->iNumRuns; ++run)
        study->SetData(2, run, 1, std::log10(study->GetData(1, run, 1)));
    study->ANOVA_sRVkey = QStringLiteral("v1*");
    const AnovaTable transformed = compute();
    study->ANOVA_sRVkey = QStringLiteral("v2");
    const AnovaTable logged = compute();
    ASSERT_TRUE(transformed.error.isEmpty()) << transformed.error.toStdString();
    ASSERT_TRUE(logged.error.isEmpty()) << logged.error.toStdString();
    for (Kind k : {Kind::Curvature, Kind::Error, Kind::Total})
        EXPECT_TRUE(near(must(transformed, Section::Contrasts, k).ss,
                         must(logged, Section::Contrasts, k).ss, 1e-4));
    EXPECT_TRUE(near(must(transformed, Section::Contrasts, Kind::Contrast, "A").f,
                     must(logged, Section::Contrasts, Kind::Contrast, "A").f, 1e-4));
}

// The terms of the factor section, in order: source (nullptr: not checked),
// sum of squares, degrees of freedom, F and its probability.
struct FactorTerm {
    const char* name;
    double ss, df, f, p;
};

// Checks the factor section's term rows and returns them.
std::vector<const AnovaLine*> expectFactorTerms(const AnovaTable& t,
                                                std::initializer_list<FactorTerm> terms) {
    std::vector<const AnovaLine*> rows;
    for (const AnovaLine& l : t.lines)
        if (l.section == Section::Factors && l.kind == Kind::Term) rows.push_back(&l);
    EXPECT_EQ(rows.size(), terms.size());
    size_t i = 0;
    for (const FactorTerm& term : terms) {
        if (i >= rows.size()) break;
        SCOPED_TRACE(i);
        const AnovaLine& row = *rows[i++];
        if (term.name) {
            EXPECT_EQ(row.source, term.name);
        }
        EXPECT_TRUE(near(row.ss, term.ss, 1e-4));
        EXPECT_EQ(row.df, term.df);
        EXPECT_TRUE(near(row.f, term.f, 1e-4));
        EXPECT_NEAR(row.p, term.p, 2e-3);
    }
    return rows;
}

TEST_F(AnovaTest, FactorSectionGathersTheContrastsOfAThreeLevelFactor) {
    addFactors({levels(3), levels(2)});
    fullFactorial(2);
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    // aov(y ~ C(F1)*C(F2)): the sequential sums of squares.
    const auto rows = expectFactorTerms(
        t, {{"Factor 1", 217.9479167, 2, 64.1809816, 8.9e-05},
            {"Factor 2", 0.5208333333, 1, 0.3067484663, 0.59969918},
            {nullptr, 13.88541667, 2, 4.088957055, 0.07579084131}});
    ASSERT_FALSE(rows.empty());
    const AnovaLine& error = must(t, Section::Factors, Kind::Error);
    EXPECT_TRUE(near(error.ss, 10.1875));
    EXPECT_EQ(error.df, 6);
    // Both sections end with the same total.
    EXPECT_TRUE(near(must(t, Section::Factors, Kind::Total).ss,
                     must(t, Section::Contrasts, Kind::Total).ss, 1e-5));
    EXPECT_EQ(t.grid.text(rows[0]->row - 2, 0), GetText("FacANOVA"));
}

// Two six-level factors cross with compact contrasts in place of their
// polynomials; the factor section must not depend on which basis it sums.
TEST_F(AnovaTest, FactorSectionOfTwoSixLevelFactorsCrossedWithCompactContrasts) {
    addFactors({levels(6), levels(6)});
    fullFactorial(2);
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    // R 4.2 summary(aov(y ~ factor(l1) * factor(l2))) on the same 72
    // observations; every probability printed as < 2.22e-16.
    expectFactorTerms(t, {{"Factor 1", 14478.41406, 5, 2047.77569, 0.0},
                          {"Factor 2", 2567.85156, 5, 363.18785, 0.0},
                          {nullptr, 1375.07031, 25, 38.89702, 0.0}});
    const AnovaLine& error = must(t, Section::Factors, Kind::Error);
    EXPECT_TRUE(near(error.ss, 50.90625));
    EXPECT_EQ(error.df, 36);
}

TEST_F(AnovaTest, IdenticalObservationsInEveryRunLeaveNoTable) {
    addFactors({levels(2), levels(2)});
    fullFactorial(2);
    for (int run = 1; run <= study->iNumRuns; ++run)
        for (int rep = 1; rep <= 2; ++rep) study->SetData(1, run, rep, float(run));
    const AnovaTable t = compute();
    EXPECT_EQ(t.error, GetText("MNerrc"));
    EXPECT_EQ(t.grid.rows, 1);
    EXPECT_TRUE(t.lines.empty());
}

TEST_F(AnovaTest, ATableOfHundredsOfContrastsKeepsEveryRow) {
    // 2^9 with 2 replications: 511 contrast rows, more than a fixed grid of
    // 400 rows would hold. The contrasts and the error split the total sum
    // of squares about the grand mean exactly.
    addFactors({levels(2), levels(2), levels(2), levels(2), levels(2), levels(2), levels(2),
                levels(2), levels(2)});
    fullFactorial(2);
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    int contrasts = 0;
    double sum = 0, sum2 = 0;
    for (const AnovaLine& l : t.lines)
        contrasts += l.section == Section::Contrasts && l.kind == Kind::Contrast;
    EXPECT_EQ(contrasts, 511);
    for (int run = 1; run <= study->iNumRuns; ++run)
        for (int rep = 1; rep <= 2; ++rep) {
            const double y = study->GetData(1, run, rep);
            sum += y;
            sum2 += y * y;
        }
    const AnovaLine& total = must(t, Section::Contrasts, Kind::Total);
    EXPECT_TRUE(near(total.ss, sum2 - sum * sum / 1024, 1e-4));
    EXPECT_EQ(total.df, 1023);
    EXPECT_GT(t.grid.rows, total.row);
    EXPECT_EQ(t.grid.text(total.row, 1), GetText("TOTAL"));
}

TEST_F(AnovaTest, StandardDeviationsHaveNoErrorTermAndNoTests) {
    addFactors({levels(2), levels(2)});
    fullFactorial(3);
    study->ANOVA_iVariable = MeasureStdDevs;
    const AnovaTable t = compute();
    EXPECT_EQ(t.grid.text(1, 0), " ANOVA of Yield (standard deviations) at significance level alpha = " + shownNumber("0.05"));
    EXPECT_EQ(line(t, Section::OneWay, Kind::Between), nullptr);
    EXPECT_EQ(line(t, Section::Contrasts, Kind::Error), nullptr);
    for (const AnovaLine& l : t.lines) {
        EXPECT_EQ(l.f, MissingValue);
        EXPECT_TRUE(t.grid.text(l.row, 8).isEmpty());
    }
    // The contrast of run standard deviations: A's is sum(c s)^2 / 4.
    ComputeStudyStats(*study, stats);
    double chat = 0;
    for (int run = 1; run <= 4; ++run)
        chat += contrast("A").fGetLevel(run) * stats.SampSig(run, 1);
    EXPECT_TRUE(near(must(t, Section::Contrasts, Kind::Contrast, "A").ss, chat * chat / 4, 1e-5));
}

// Standard deviations all alike, with two runs measured once and so left
// out: over the runs left every contrast explains nothing, whatever its
// entries there sum to. A contrast's sum of squares is taken about its own
// mean over the runs left.
TEST_F(AnovaTest, ContrastsOfEqualDeviationsOverTheRunsLeftHaveNoSumOfSquares) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(2);
    ASSERT_EQ(study->iNumRuns, 8);
    for (int run = 1; run <= 8; ++run) {
        study->SetData(1, run, 1, 5000000.0f + float(run));
        study->SetData(1, run, 2, 5000000.5f + float(run));
    }
    study->SetData(1, runOf({2, 1, 1}), 2, MissingValue);
    study->SetData(1, runOf({2, 2, 2}), 2, MissingValue);
    study->ANOVA_iVariable = MeasureStdDevs;
    const AnovaTable t = compute();
    EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.leftOut, 2);
    int rows = 0;
    for (const AnovaLine& l : t.lines) {
        if (l.kind != Kind::Contrast) continue;
        ++rows;
        SCOPED_TRACE(l.word.toStdString());
        EXPECT_EQ(l.ss, 0.0f);
        EXPECT_EQ(l.effect, 0.0f);
        // Nothing to share out.
        EXPECT_EQ(l.percent, MissingValue);
    }
    EXPECT_EQ(rows, 7);
}

// Contrasts that are not orthogonal over the values analysed (runs left
// out, unequal replications) have sums of squares that, each taken alone,
// do not add up: the TOTAL is then the values' own total sum of squares
// about their mean on count - 1 degrees of freedom (for the averages the
// observations', as the one-way section's; for the standard deviations the
// runs'), "% of SS" is of it, and a note under the table says so. Complete
// balanced data keep the total of the rows. The references: statsmodels
// 0.13.5, the sum of the rows of anova_lm(ols("y ~ C(run)")) on the same
// observations (of ols("y ~ 1") on the run deviations), and the test's own
// sum((y - mean(y))^2) on n - 1 degrees of freedom (Montgomery, Design and
// Analysis of Experiments, 8th ed., eq. 3.6).
TEST_F(AnovaTest, TheTotalOfContrastsNotOrthogonalIsTheValuesOwn) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(3);
    const QString note = GetText(QStringLiteral("ANOVAnotor"));
    ASSERT_FALSE(note.isEmpty());
    const auto noteShown = [&](const AnovaTable& t) {
        for (int row = 0; row < t.grid.rows; ++row)
            if (t.grid.text(row, 0) == note) return true;
        return false;
    };
    const auto totalOf = [](const std::vector<double>& v) {
        double m = 0, ss = 0;
        for (double y : v) m += y / double(v.size());
        for (double y : v) ss += (y - m) * (y - m);
        return ss;
    };
    {
        // Complete and balanced: the rows and the error make the total.
        const AnovaTable t = compute();
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        EXPECT_FALSE(noteShown(t));
        double sum = 0;
        for (const AnovaLine& l : t.lines)
            if (l.section == Section::Contrasts && (l.kind == Kind::Contrast || l.kind == Kind::Error))
                sum += l.ss;
        EXPECT_TRUE(near(must(t, Section::Contrasts, Kind::Total).ss, sum, 1e-5));
        EXPECT_EQ(must(t, Section::Contrasts, Kind::Total).df, 23);
    }

    // Averages of unequal replications: two cells empty.
    study->SetData(1, runOf({2, 1, 1}), 3, MissingValue);
    study->SetData(1, runOf({1, 2, 2}), 1, MissingValue);
    std::vector<double> obs;
    for (int run = 1; run <= 8; ++run)
        for (int k = 1; k <= 3; ++k)
            if (const float y = study->GetData(1, run, k); y != MissingValue) obs.push_back(y);
    ASSERT_EQ(obs.size(), 22u);
    // The values' own total, of the table and of statsmodels, and the
    // shares of it.
    const auto expectOwnTotal = [&](const std::vector<double>& values, double statsmodels) {
        const AnovaTable t = compute();
        EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        EXPECT_TRUE(noteShown(t));
        const AnovaLine& total = must(t, Section::Contrasts, Kind::Total);
        EXPECT_TRUE(near(total.ss, totalOf(values), 1e-6));
        EXPECT_TRUE(near(total.ss, statsmodels, 1e-6));
        EXPECT_EQ(total.df, float(values.size() - 1));
        EXPECT_EQ(t.grid.text(total.row, 3), QString::number(values.size() - 1));
        for (const AnovaLine& l : t.lines)
            if (l.kind == Kind::Contrast && l.percent != MissingValue) {
                EXPECT_NEAR(l.percent, 100 * l.ss / totalOf(values), 0.05) << l.word.toStdString();
            }
        return t;
    };
    // The one-way section's total is the same.
    const AnovaTable averages = expectOwnTotal(obs, 219.8433103890928);
    EXPECT_TRUE(near(must(averages, Section::OneWay, Kind::Total).ss, totalOf(obs), 1e-6));

    // Standard deviations with two runs of one observation left out: the
    // six run deviations about their mean, on 5 degrees of freedom.
    study->iReps = 2;
    study->SetDataArray();
    fill();
    study->SetData(1, runOf({2, 1, 1}), 2, MissingValue);
    study->SetData(1, runOf({2, 2, 2}), 2, MissingValue);
    study->ANOVA_iVariable = MeasureStdDevs;
    std::vector<double> sds;
    for (int run = 1; run <= 8; ++run) {
        const float a = study->GetData(1, run, 1), b = study->GetData(1, run, 2);
        if (a != MissingValue && b != MissingValue) sds.push_back(std::fabs(double(a) - b) / std::sqrt(2.0));
    }
    ASSERT_EQ(sds.size(), 6u);
    expectOwnTotal(sds, 1.4010416666666667);
}

// Replicated runs at the centre differ among themselves by more than any
// row holds (neither a contrast, nor the curvature, nor the error within
// runs), so the rows no longer make up the values' total, orthogonal as the
// contrasts are: the TOTAL is the values' own on count - 1 degrees of
// freedom, and the note says so. One replicated centre run leaves nothing
// out: the rows and the error make the total, the curvature outside it.
// The reference is the test's own sum((y - mean(y))^2) (Montgomery, Design
// and Analysis of Experiments, 8th ed., eq. 3.6).
class CentreRunsTest : public AnovaTest {
protected:
    // The 2^3 factorial in two replications with `centre` centre runs:
    // whether the note is shown, the values' own total, and the table.
    void check(int centre) {
        addFactors({levels(2), levels(2), levels(2)});
        fullFactorial(2, centre);
        std::vector<double> obs;
        for (int run = 1; run <= study->iNumRuns; ++run)
            for (int k = 1; k <= study->iReps; ++k) obs.push_back(study->GetData(1, run, k));
        ASSERT_EQ(obs.size(), size_t(2 * (8 + centre)));
        double m = 0, own = 0;
        for (double y : obs) m += y / double(obs.size());
        for (double y : obs) own += (y - m) * (y - m);
        const AnovaTable t = compute();
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        const QString note = GetText(QStringLiteral("ANOVAnotor"));
        bool noted = false;
        for (int row = 0; row < t.grid.rows; ++row) noted = noted || t.grid.text(row, 0) == note;
        const AnovaLine& total = must(t, Section::Contrasts, Kind::Total);
        const AnovaLine& curve = must(t, Section::Contrasts, Kind::Curvature);
        if (centre > 1) {
            EXPECT_TRUE(noted);
            EXPECT_TRUE(near(total.ss, own, 1e-6));
            EXPECT_EQ(total.df, float(obs.size() - 1));
        } else {
            EXPECT_FALSE(noted);
            EXPECT_TRUE(near(total.ss, own - curve.ss, 1e-5));
            EXPECT_EQ(total.df, float(obs.size() - 2));
        }
    }
};

TEST_F(CentreRunsTest, SeveralReplicatedCentreRunsLeaveTheTotalToTheValues) { check(3); }
TEST_F(CentreRunsTest, OneReplicatedCentreRunKeepsTheTotalOfTheRows) { check(1); }

TEST_F(AnovaTest, MsdOfAMaximisedTargetAveragesOneOverTheSquares) {
    addFactors({levels(2), levels(2)});
    fullFactorial(2);
    problem->RespVars.item(QStringLiteral("v1"))->fTarget = TargetMax;
    study->ANOVA_iVariable = MeasureMSD;
    ComputeStudyStats(*study, stats);
    study->ConfigureRV(QStringLiteral("v1"));
    stats.ComputeRV(*study);
    const std::vector<RunValue> v = MeasureRunValues(*study, stats, MeasureMSD, TargetMax);
    const double a = study->GetData(1, 2, 1), b = study->GetData(1, 2, 2);
    EXPECT_TRUE(near(v[1].y, (1 / (a * a) + 1 / (b * b)) / 2, 1e-6));
    // An observation of 0 has none: the table stops with a message.
    study->SetData(1, 3, 1, 0.0f);
    const AnovaTable t = compute();
    EXPECT_TRUE(t.error.endsWith(" [DrawANOVA]")) << t.error.toStdString();
}

TEST_F(AnovaTest, RandomisedBlockDesign) {
    addFactor(levels(4));
    addFactor(levels(3), false);
    study->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f2")}));
    for (int t = 1; t <= 4; ++t)
        for (int b = 1; b <= 3; ++b) {
            auto tr = std::make_shared<Treatment>();
            tr->Centralise(2);
            tr->SetLevel(1, t);
            tr->SetLevel(2, b);
            study->Treatments.add(tr);
        }
    study->iNumRuns = 12;
    study->iReps = 1;
    study->iDesFlag = DesBlocked;
    study->sDesignName = QStringLiteral("Randomized block");
    study->ANOVA_sRVkey = QStringLiteral("v1");
    study->ANOVA_fAlpha = 0.05f;
    study->ANOVA_iVariable = MeasureStdDevs; // not used by the blocked table
    study->SetDataArray();
    fill();
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.grid.cols, 9);
    EXPECT_EQ(t.grid.text(1, 0), " ANOVA of Yield at significance level alpha = " + shownNumber("0.05"));
    EXPECT_EQ(t.grid.text(2, 0), "Design: Randomized block");
    // aov(y ~ C(B) + C(Tr)).
    const AnovaLine& tr = must(t, Section::Blocked, Kind::Term, "Treatments (Factor 1)");
    EXPECT_TRUE(near(tr.ss, 572.1041667, 1e-5));
    EXPECT_EQ(tr.df, 3);
    EXPECT_TRUE(near(tr.f, 30.46990291, 1e-4));
    EXPECT_EQ(t.grid.text(tr.row, 7), shownNumber("<0.001"));
    EXPECT_EQ(t.grid.text(tr.row, 6), "*");
    const AnovaLine& bl = must(t, Section::Blocked, Kind::Term, "Blocks (Factor 2)");
    EXPECT_TRUE(near(bl.ss, 21.03125, 1e-5));
    EXPECT_EQ(bl.df, 2);
    const AnovaLine& er = must(t, Section::Blocked, Kind::Error);
    EXPECT_TRUE(near(er.ss, 37.55208333, 1e-4));
    EXPECT_EQ(er.df, 6);
    EXPECT_EQ(must(t, Section::Blocked, Kind::Total).df, 11);
}

TEST_F(AnovaTest, LatinSquare) {
    addFactor(levels(4));
    addFactor(levels(4), false);
    addFactor(levels(4), false);
    for (const char* k : {"f2", "f3"})
        study->Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(k)}));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            auto tr = std::make_shared<Treatment>();
            tr->Centralise(3);
            tr->SetLevel(1, (i + j) % 4 + 1);
            tr->SetLevel(2, i + 1);
            tr->SetLevel(3, j + 1);
            study->Treatments.add(tr);
        }
    study->iNumRuns = 16;
    study->iReps = 1;
    study->iDesFlag = DesBlocked | DesLatinSquare;
    study->ANOVA_sRVkey = QStringLiteral("v1");
    study->ANOVA_fAlpha = 0.05f;
    study->SetDataArray();
    fill();
    const AnovaTable t = compute();
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    // aov(y ~ C(R) + C(Col) + C(Tr)).
    const AnovaLine& tr = must(t, Section::Blocked, Kind::Term, "Treatments (Factor 1)");
    EXPECT_TRUE(near(tr.ss, 1049.855469, 1e-5));
    EXPECT_TRUE(near(tr.f, 56.3799035, 1e-4));
    EXPECT_TRUE(near(must(t, Section::Blocked, Kind::Term, "Factor 2").ss, 84.48046875, 1e-5));
    EXPECT_TRUE(near(must(t, Section::Blocked, Kind::Term, "Factor 3").ss, 7.08046875, 1e-4));
    const AnovaLine& er = must(t, Section::Blocked, Kind::Error);
    EXPECT_TRUE(near(er.ss, 37.2421875, 1e-4));
    EXPECT_EQ(er.df, 6);
}

TEST_F(AnovaTest, BlockStatisticsCountOnlyTheRunsThatHaveAnAverage) {
    addFactor(levels(4));
    addFactor(levels(3), false);
    study->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f2")}));
    for (int t = 1; t <= 4; ++t)
        for (int b = 1; b <= 3; ++b) {
            auto tr = std::make_shared<Treatment>();
            tr->Centralise(2);
            tr->SetLevel(1, t);
            tr->SetLevel(2, b);
            study->Treatments.add(tr);
        }
    study->iNumRuns = 12;
    study->iReps = 1;
    study->SetDataArray();
    fill();
    study->SetData(1, runOf({2, 3}), 1, MissingValue);
    study->ConfigureRV(QStringLiteral("v1"));
    stats.ComputeRV(*study);
    BlockStats b;
    b.Compute1(*study, stats);
    // aov(y ~ C(B) + C(Tr)) without the run (2, 3): treatments adjusted for blocks.
    EXPECT_TRUE(near(b.fTreatSS, 570.3914931, 1e-5));
    EXPECT_TRUE(near(b.fBlockSS, 24.81107955, 1e-5));
    EXPECT_TRUE(near(b.fErrorSS, 35.46788194, 1e-4));
    EXPECT_EQ(b.fErrorDF, 5);
    EXPECT_EQ(b.fTotalDF, 10);
    // The additive model's predictions (statsmodels' predict), also of the
    // run without an average.
    EXPECT_TRUE(near(b.GetPredicted1(runOf({2, 3})), 28.708333, 1e-6));
    EXPECT_TRUE(near(b.GetPredicted1(runOf({1, 1})), 19.857639, 1e-6));
}

TEST(CstatTest, CentreAndBaseRunsOnTheRawAndTransformedScale) {
    // Runs: two base runs of two observations, two centre runs.
    resetAppState();
    auto v = std::make_shared<RespVar>();
    v->sKey = QStringLiteral("v1");
    v->sName = QStringLiteral("Yield");
    app().ThisProblem()->RespVars.add(v, v->sKey);
    Study s;
    s.Clear();
    s.Factors.add(std::make_shared<Item>(Item{QStringLiteral("f1")}));
    s.StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v1"), XformLog10, 0.0f, 0.0f}));
    for (int code : {1, 2, 0, 0}) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(1);
        t->SetLevel(1, code);
        s.Treatments.add(t);
    }
    s.iNumRuns = 4;
    s.iReps = 2;
    s.SetDataArray();
    const float data[4][2] = {{10, 20}, {30, 50}, {100, 1000}, {10, MissingValue}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 2; ++k) s.SetData(1, r + 1, k + 1, data[r][k]);
    Statistics st;
    ASSERT_TRUE(st.Compute(s));
    Cstat c;
    EXPECT_TRUE(c.Compute(s, 1, st));
    EXPECT_EQ(c.fFnum, 4);
    EXPECT_EQ(c.fFmean, 27.5f);
    EXPECT_EQ(c.fFruns, 2);
    EXPECT_EQ(c.fFvar, (50.0f + 200.0f) / 2); // s^2 of (10, 20) and (30, 50)
    EXPECT_EQ(c.fCnum, 3);
    EXPECT_EQ(c.fCmean, 370.0f);
    EXPECT_NEAR(c.fCvar, 299700.0, 1e-2); // var(100, 1000, 10)
    // The transformed column: log10 of the same observations.
    s.ConfigureRV(QStringLiteral("v1*"));
    ASSERT_TRUE(st.ComputeRV(s));
    EXPECT_TRUE(c.ComputeRV(s, st));
    EXPECT_NEAR(c.fCmean, 2.0, 1e-6); // (2 + 3 + 1) / 3
    EXPECT_NEAR(c.fCvar, 1.0, 1e-6);
    // A base run without a deviation is not counted in the pooled variance.
    s.SetData(1, 2, 2, MissingValue);
    ASSERT_TRUE(st.Compute(s));
    EXPECT_FALSE(c.Compute(s, 1, st));
    EXPECT_EQ(c.sErrMsg, "Data is missing from the base design");
    EXPECT_EQ(c.fFvar, 50.0f);
    EXPECT_EQ(c.fFruns, 2);
}

} // namespace
} // namespace vx::test
