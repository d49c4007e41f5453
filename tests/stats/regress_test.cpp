// The regression model: its fit and statistics, its refusals, the equation
// text and the evaluations of the fitted equation.
//
// Reference values: statsmodels OLS (params, bse, tvalues, pvalues on N - p
// degrees of freedom, rsquared, rsquared_adj, mse_resid, ssr,
// hat_matrix_diag, resid_studentized_internal), computed by
// data/regress_reference.py, which is run by hand; its output
// data/regress_reference.json is read here. The figures of the
// ill-conditioned quadratic (study c) come from exact rational arithmetic in
// the same script.

#include "platform/vxerror.h"
#include "stats/regressfixture.h"
#include "stats/tdist.h"
#include "support/errors.h"
#include "support/userlocale.h"

#include <cmath>

using namespace vx;
using namespace vx::test;

namespace {

constexpr float M = MissingValue;

using RegressTest = RegressFixture;

} // namespace

TEST_F(RegressTest, ReferenceFileIsThere) {
    ASSERT_EQ(regressReference()[QStringLiteral("cases")].toArray().size(), 13);
}

// Every case of the reference: coded, uncoded (every figure that of the fit
// in the factors' own units, which for a model that is not hierarchical is
// another fit than the coded one), the run-SD model (N - p = 2, and rows
// whose hat value is 1), the quadratic at 10000 .. 10020 and a central
// composite design with its axial runs.
TEST_F(RegressTest, FitsAgreeWithStatsmodels) {
    for (const QJsonValue& cv : regressReference()[QStringLiteral("cases")].toArray()) {
        const QJsonObject c = cv.toObject();
        const QString name = c[QStringLiteral("name")].toString();
        SCOPED_TRACE(name.toStdString());
        auto s = fromReference(c[QStringLiteral("study")].toString());
        QStringList codes;
        for (const QJsonValue& t : c[QStringLiteral("terms")].toArray())
            codes << t.toString();
        const int flags = c[QStringLiteral("flags")].toInt();
        setModel(*s, codes, flags);

        Regress model;
        const RegressResult r = FitStudyModel(model, *s, stats);
        ASSERT_TRUE(r.ok()) << r.reason.toStdString();
        const int p = codes.size();
        const int n = c[QStringLiteral("rows")].toInt();
        ASSERT_EQ(int(model.rows().size()), n);
        ASSERT_EQ(model.NumTerms(), p);
        // The run-SD cases of study a are fitted with N - p = 2, the
        // degrees of freedom of their t values.
        if ((flags & RegressRunSD) && c[QStringLiteral("study")].toString() == u"a") {
            EXPECT_EQ(n - p, 2);
        }

        // Coefficients: to a share of the term's part of the prediction, as
        // a term whose true coefficient is near 0 has no relative precision.
        const std::vector<double> params = referenceNumbers(c[QStringLiteral("params")]);
        double yMax = 0;
        for (const auto& row : model.rows())
            yMax = std::max(yMax, double(std::fabs(row.rep ? s->GetDataRV(row.run, row.rep)
                                                           : stats.SampSigRV(row.run))));
        for (int i = 1; i <= p; ++i) {
            double colMax = 1;
            if (!(flags & RegressCoded))
                for (int k : Regress::termEntries(codes[i - 1]))
                    if (k > 0) colMax *= s->FGetMaxLevel(s->GetFactorKey(k));
            const double tol = 1e-8 * std::fabs(params[i - 1]) + 1e-10 * yMax / colMax;
            EXPECT_NEAR(model.GetBeta(i), params[i - 1], tol) << "term " << i;
            EXPECT_EQ(model.GetStat(i, 1), float(model.GetBeta(i)));
            EXPECT_EQ(s->REGRESS_Rterms.item(i)->fBeta, float(model.GetBeta(i)));
        }

        const std::vector<double> bse = referenceNumbers(c[QStringLiteral("bse")]);
        const std::vector<double> tv = referenceNumbers(c[QStringLiteral("tvalues")]);
        const std::vector<double> pv = referenceNumbers(c[QStringLiteral("pvalues")]);
        for (int i = 1; i <= p; ++i) {
            EXPECT_NEAR(model.GetStat(i, 4), bse[i - 1], 2e-6 * bse[i - 1]) << "se " << i;
            // A coefficient near 0 has a t value near 0 of no relative precision.
            EXPECT_NEAR(model.GetStat(i, 3), tv[i - 1], 2e-6 * tv[i - 1] + 1e-9) << "t " << i;
            // The series for the t distribution is summed in single precision.
            EXPECT_NEAR(model.GetStat(i, 2), pv[i - 1], 3e-6) << "p " << i;
            EXPECT_GE(model.GetStat(i, 2), 0.0f) << "p " << i;
        }
        EXPECT_NEAR(model.fRSquared, c[QStringLiteral("rsquared")].toDouble(), 1e-6);
        EXPECT_NEAR(model.fRSquaredAdj, c[QStringLiteral("rsquared_adj")].toDouble(), 1e-6);
        const double mse = c[QStringLiteral("mse_resid")].toDouble();
        const double ssr = c[QStringLiteral("ssr")].toDouble();
        EXPECT_NEAR(model.fMSE, mse, 1e-6 * mse);
        EXPECT_NEAR(model.fSSE, ssr, 1e-6 * ssr);

        const std::vector<double> hat = referenceNumbers(c[QStringLiteral("hat_matrix_diag")]);
        const std::vector<double> stud =
            referenceNumbers(c[QStringLiteral("resid_studentized_internal")]);
        for (int row = 1; row <= n; ++row) {
            EXPECT_NEAR(model.hat(row), hat[row - 1], 1e-6) << "row " << row;
            const RegressRow& at = model.rows()[row - 1];
            if (std::isnan(stud[row - 1])) {
                // The fit passes through the row.
                EXPECT_EQ(model.GetStudentCoeff(row), 0.0f) << "row " << row;
                continue;
            }
            // The prediction is the fit's own, in double precision: the
            // quadratic at 10000 too, whose single coefficients would
            // predict no better than their own rounding.
            const double y = at.rep ? double(s->GetDataRV(at.run, at.rep)) : stats.SampSigRV(at.run);
            const double res = y - model.EvaluateRE(at.run);
            const double tol = (flags & RegressCoded) ? 1e-4 : 1e-3;
            EXPECT_NEAR(res * model.GetStudentCoeff(row), stud[row - 1], tol) << "row " << row;
        }
    }
}

// The two-sided probability of a t value, against scipy's t.sf: never below
// 0, where the series summed in single precision passes 1 for a large t.
TEST_F(RegressTest, TwoSidedProbabilityStaysWithinZeroAndOne) {
    const QJsonArray cases = regressReference()[QStringLiteral("probabilities")].toArray();
    ASSERT_FALSE(cases.isEmpty());
    for (const QJsonValue& v : cases) {
        const QJsonArray c = v.toArray();
        const float t = float(c[0].toDouble());
        const int df = c[1].toInt();
        SCOPED_TRACE(testing::Message() << "t " << t << ", df " << df);
        const float p = Regress::TwoSidedProbability(t, df);
        EXPECT_NEAR(p, c[2].toDouble(), 3e-6);
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
        EXPECT_EQ(Regress::TwoSidedProbability(-t, df), p);
    }
    // The case that went below 0.
    ASSERT_LT(2.0 - 2.0 * TProb(20.0f, 13.0f), 0.0);
}

TEST_F(RegressTest, RowsFollowRunsThenReplicationsAndSkipMissingValues) {
    auto s = build({{"1", "2", "3"}}, {{1}, {2}, {3}}, 3,
                   {{1.0f, M, 1.5f}, {2.2f, 2.4f, 2.1f}, {M, 3.3f, M}});
    setModel(*s, {"0", "1", "1,1"}, RegressCoded);
    Regress model;
    ASSERT_TRUE(FitStudyModel(model, *s, stats));
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 3}, {2, 1},
                                                       {2, 2}, {2, 3}, {3, 2}};
    ASSERT_EQ(model.rows().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(model.rows()[i].run, expected[i].first);
        EXPECT_EQ(model.rows()[i].rep, expected[i].second);
    }
    // Run 3's one observation lies on the saturated quadratic: h = 1.
    EXPECT_EQ(model.GetStudentCoeff(6), 0.0f);
    EXPECT_GT(model.GetStudentCoeff(1), 0.0f);
    EXPECT_EQ(errorNumberOf([&] { model.GetStudentCoeff(7); }), ErrSubscript);
    EXPECT_EQ(errorNumberOf([&] { model.GetStat(4, 1); }), ErrSubscript);
    EXPECT_EQ(errorNumberOf([&] { model.GetBeta(0); }), ErrSubscript);
}

// Refusals: each a result with its text; the study's coefficients untouched
// and no statistics left to read.
TEST_F(RegressTest, RefusedFitsKeepTheCoefficients) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Study>()> make;
        RegressRefusal refusal;
        QString reason;
        int term;
    };
    const std::vector<std::vector<QString>> lv3 = {{"150", "200"}, {"10", "20"}, {"1", "3"}};
    const Case cases[] = {
        {"a 2^(3-1) with C = AB fitting A, B, C, A x B",
         [&] {
             auto s = build(lv3, {{1, 1, 2}, {2, 1, 1}, {1, 2, 1}, {2, 2, 2}}, 2,
                            {{10.1f, 10.4f}, {12.3f, 12.0f}, {9.2f, 9.9f}, {14.5f, 14.1f}});
             setModel(*s, {"0", "1", "2", "3", "1,2"}, 0);
             return s;
         },
         RegressRefusal::Aliased,
         "The term A x B is aliased with the terms before it, so the model cannot be fitted", 5},
        {"the 2^3 with centre runs fitting A x A and B x B",
         [&] {
             auto s = fromReference(QStringLiteral("a"));
             setModel(*s, termsA + QStringList{"2,2"}, RegressCoded);
             return s;
         },
         RegressRefusal::Aliased,
         "The term B x B is aliased with the terms before it, so the model cannot be fitted", 10},
        {"N - p = 1: the run-SD model with a centre run measured once",
         [&] {
             auto s = fromReference(QStringLiteral("a"));
             s->SetData(1, 11, 2, M);
             setModel(*s, termsA, RegressRunSD | RegressCoded);
             return s;
         },
         RegressRefusal::DegreesOfFreedom, "Insufficent D.O.F. to compute this equation", 0},
        {"the run-SD model at one replication",
         [&] {
             auto s =
                 build(lv3, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}}, 1, {{1}, {2}, {3}, {4}});
             setModel(*s, {"0", "1"}, RegressRunSD);
             return s;
         },
         RegressRefusal::DegreesOfFreedom, "Insufficent D.O.F. to compute this equation", 0},
        {"no term",
         [&] {
             auto s = fromReference(QStringLiteral("a"));
             setModel(*s, {}, 0);
             return s;
         },
         RegressRefusal::NoTerms, "Subscript out of range [ComputeRegression]", 0},
        {"a term naming no study factor",
         [&] {
             auto s = fromReference(QStringLiteral("a"));
             setModel(*s, {"0", "1", "1,4"}, 0);
             return s;
         },
         RegressRefusal::BadTerm,
         "The term \"1,4\" names a factor the study does not have [ComputeRegression]", 0},
        {"every value the same",
         [&] {
             auto s = build({{"1", "2", "3"}}, {{1}, {2}, {3}}, 2, {{4, 4}, {4, 4}, {4, 4}});
             setModel(*s, {"0", "1"}, RegressCoded);
             return s;
         },
         RegressRefusal::ConstantResponse,
         "Every value fitted is the same, so the model has nothing to explain [ComputeRegression]",
         0},
        {"an exact fit",
         [&] {
             auto s = build({{"1", "2", "3"}}, {{1}, {2}, {3}}, 2, {{5, 5}, {7, 7}, {9, 9}});
             setModel(*s, {"0", "1"}, 0);
             return s;
         },
         RegressRefusal::PerfectFit,
         "The model fits every value exactly, so its coefficients have no standard errors "
         "[ComputeRegression]",
         0},
        {"a value that is no number, as a damaged document can hold",
         [&] {
             auto s = build({{"1", "2", "3"}}, {{1}, {2}, {3}}, 2, {{5, 6}, {7, NAN}, {9, 8}});
             setModel(*s, {"0", "1"}, RegressCoded);
             return s;
         },
         RegressRefusal::Error,
         "Run 2 holds a value that is not a finite number [ComputeRegression]", 0},
        {"a factor whose levels are not numbers",
         [&] {
             auto s = build({{"1", "2"}, {"Red", "Blue"}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 2,
                            {{1, 2}, {3, 4}, {5, 7}, {7, 9}});
             setModel(*s, {"0", "1", "2"}, RegressCoded);
             return s;
         },
         RegressRefusal::NonNumeric,
         "The settings of the factor Time are not numbers, so it cannot enter a regression model "
         "[ComputeRegression]",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = c.make();
        const std::vector<float> before = betas(*s);
        Regress model;
        const RegressResult r = FitStudyModel(model, *s, stats);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.term, c.term);
        EXPECT_EQ(betas(*s), before);
        EXPECT_EQ(errorNumberOf([&] { model.GetStat(1, 1); }), ErrSubscript);
        EXPECT_EQ(model.fMSE, 0.0f);
        EXPECT_TRUE(model.rows().empty());
    }
}

// A fitted model refitted with an aliased term keeps its earlier coefficients.
TEST_F(RegressTest, RefusalAfterAFitKeepsThatFitsCoefficients) {
    auto s = fromReference(QStringLiteral("a"));
    setModel(*s, termsA, RegressCoded);
    Regress model;
    ASSERT_TRUE(FitStudyModel(model, *s, stats));
    const std::vector<float> fitted = betas(*s);
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("2,2")));
    const RegressResult r = FitStudyModel(model, *s, stats);
    EXPECT_EQ(r.refusal, RegressRefusal::Aliased);
    std::vector<float> now = betas(*s);
    now.pop_back();
    EXPECT_EQ(now, fitted);
}

// The regression dialog fits terms and a mode of its own without writing them
// to the study.
TEST_F(RegressTest, TheDialogsOwnTermsAndModeLeaveTheStudyAlone) {
    auto s = fromReference(QStringLiteral("b"));
    setModel(*s, {"0", "1"}, RegressCoded);
    Regress model;
    model.Init(*s);
    model.ZapTerms();
    auto a = regressTerm(QStringLiteral("0")), b = regressTerm(QStringLiteral("1")),
         c = regressTerm(QStringLiteral("1,1"));
    for (const auto& t : {a, b, c})
        model.AddTerm(t);
    ASSERT_TRUE(model.Compute(QStringLiteral("v1"), 0, stats));
    EXPECT_FALSE(model.coded());
    EXPECT_EQ(s->REGRESS_iFlag, RegressCoded);
    EXPECT_EQ(betas(*s), (std::vector<float>{7.0f, 7.0f}));
    EXPECT_EQ(a->fBeta, float(model.GetBeta(1)));
    // Uncoded coefficients: the evaluation reads the factor's own units.
    const float at175 = model.EvaluateRE(2);
    const float direct = a->fBeta + b->fBeta * 175.0f + c->fBeta * 175.0f * 175.0f;
    EXPECT_NEAR(at175, direct, 1e-3);
}

TEST_F(RegressTest, EquationText) {
    auto s = fromReference(QStringLiteral("a"));
    s->REGRESS_Rterms.clear();
    for (auto [code, beta] : std::initializer_list<std::pair<const char*, float>>{
             {"0", 12.3f}, {"1", 1.5f}, {"2", -0.25f}, {"3", -5.551115e-16f}, {"1,3", 0.0f}, {"1,2", 0.1f}})
        s->REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), beta));
    s->ConfigureRV(QStringLiteral("v1"));
    Regress model;
    model.Init(*s);
    EXPECT_EQ(model.GetRegressionEquation(), shownNumber(QStringLiteral("Y = 12.3 + 1.5A - 0.25B + 0.1A x B")));
    s->REGRESS_iFlag = RegressRunSD;
    model.Init(*s);
    EXPECT_EQ(model.GetRegressionEquation(),
              shownNumber(QStringLiteral("Y (SD) = 12.3 + 1.5A - 0.25B + 0.1A x B")));
    // A small coefficient of a product of large settings is a real term:
    // shown in exponent form, never dropped.
    s->REGRESS_iFlag = 0;
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1,2,3"), -5.833e-6f));
    model.Init(*s);
    EXPECT_EQ(model.GetRegressionEquation(),
              shownNumber(QStringLiteral("Y = 12.3 + 1.5A - 0.25B + 0.1A x B - 5.83E-06A x B x C")));
    EXPECT_EQ(model.FactorListToText(QStringLiteral("1,2,2")), QStringLiteral("A x B x B"));
    EXPECT_EQ(model.FactorListToText(QString()), QString());
    EXPECT_EQ(model.GetFactorList(), (std::vector<Regress::ModelFactor>{
                                         {"Temp", 1}, {"Time", 2}, {"Speed", 3}}));
    // A factor that only a product or a power names is listed too, after
    // those of their own terms, in the order the terms name them; each once.
    s->REGRESS_Rterms.clear();
    for (const char* code : {"0", "3,3", "2", "1,3", "2,2"})
        s->REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), 1.0f));
    model.Init(*s);
    EXPECT_EQ(model.GetFactorList(), (std::vector<Regress::ModelFactor>{
                                         {"Time", 2}, {"Speed", 3}, {"Temp", 1}}));
}

TEST_F(RegressTest, EvaluateRegressionEquation) {
    auto s = fromReference(QStringLiteral("a"));
    s->REGRESS_Rterms.clear();
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("0"), 2.0f));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1"), 3.0f));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1,2"), 0.5f));
    Regress model;
    model.Init(*s);
    std::vector<float> v = {M, 2.0f, 4.0f, M};
    EXPECT_EQ(model.EvaluateRegressionEquation(v), 2.0f + 6.0f + 4.0f); // C unused may be missing
    v[2] = M;
    EXPECT_EQ(model.EvaluateRegressionEquation(v), InvalidValue);
    const std::vector<float> shortValues = {M, 1.0f};
    EXPECT_EQ(errorNumberOf([&] { model.EvaluateRegressionEquation(shortValues); }), ErrSubscript);
}

// The evaluation of every run at once is EvaluateRE run by run, coded and
// uncoded, centre runs included.
TEST_F(RegressTest, EvaluateRunsIsEvaluateREOfEachRun) {
    for (int flags : {int(RegressCoded), 0}) {
        auto s = fromReference(QStringLiteral("a"));
        setModel(*s, termsA, flags);
        Regress model;
        ASSERT_TRUE(FitStudyModel(model, *s, stats));
        const std::vector<double> all = model.EvaluateRuns();
        ASSERT_EQ(all.size(), std::size_t(s->iNumRuns) + 1);
        for (int run = 1; run <= s->iNumRuns; ++run)
            EXPECT_EQ(all[std::size_t(run)], model.EvaluateRE(run)) << flags << " run " << run;
    }
}

// ---- The fold into the ten constants.

namespace {

// A model of the 2^3 study's three factors, with its terms' coefficients and
// each factor's role: FreeFactorValue or the held value in its own units.
void cubicModel(Study& s, bool coded, float heldC) {
    s.REGRESS_Rterms.clear();
    const std::pair<const char*, float> terms[] = {
        {"0", 5.0f},      {"1", 2.0f},      {"2", -1.5f},  {"3", 0.75f},     {"1,2", 0.4f},
        {"1,1", 0.3f},    {"2,2", -0.2f},   {"1,3", 0.6f}, {"1,1,1", 0.05f}, {"1,1,2", -0.07f},
        {"1,2,2", 0.02f}, {"2,2,2", 0.01f}, {"2,3", -0.3f}};
    for (auto [code, beta] : terms) {
        const QString c = QString::fromLatin1(code);
        float v = NoFactorValue;
        if (c == u"1" || c == u"2") v = FreeFactorValue;
        if (c == u"3") v = heldC;
        s.REGRESS_Rterms.add(regressTerm(c, beta, v));
    }
    s.REGRESS_iFlag = coded ? RegressCoded : 0;
}

} // namespace

TEST_F(RegressTest, FastEvaluateAgreesWithTheEquationOnAGrid) {
    auto s = fromReference(QStringLiteral("a"));
    for (bool coded : {true, false}) {
        SCOPED_TRACE(coded ? "coded" : "uncoded");
        cubicModel(*s, coded, 2.5f);
        Regress model;
        model.Init(*s);
        ASSERT_TRUE(model.SetupFastConstants());
        const float c = coded ? s->FValueToCode(QStringLiteral("f3"), 2.5f) : 2.5f;
        // The axes in the model's units.
        const float x0 = coded ? -1.0f : 150.0f, dx = coded ? 0.1f : 2.5f;
        const float y0 = coded ? -1.0f : 10.0f, dy = coded ? 0.1f : 0.5f;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const float x = x0 + dx * i, y = y0 + dy * j;
                const std::vector<float> v = {M, x, y, c};
                const float z = model.EvaluateRegressionEquation(v);
                EXPECT_NEAR(model.FastEvaluate(x, y), z, 2e-6 * std::max(1.0f, std::fabs(z)))
                    << x << ", " << y;
            }
    }
}

TEST_F(RegressTest, FoldEdgeCases) {
    auto s = fromReference(QStringLiteral("a"));
    Regress model;
    auto fold = [&](std::initializer_list<std::tuple<const char*, float, float>> terms, int flags) {
        s->REGRESS_Rterms.clear();
        for (auto [code, beta, value] : terms)
            s->REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), beta, value));
        s->REGRESS_iFlag = int16_t(flags);
        model.Init(*s);
        const RegressResult r = model.SetupFastConstants();
        return std::make_pair(r, std::vector<float>(model.constants(), model.constants() + 10));
    };
    const float F = FreeFactorValue, N = NoFactorValue;

    // A full quadratic in A and B, C held at 3 (coded +1): C's term folds into c0.
    auto [r1, c1] = fold({{"0", 10, N},
                          {"1", 2, F},
                          {"2", 3, F},
                          {"3", 4, 3.0f},
                          {"1,2", 0.5f, N},
                          {"1,1", 0.25f, N},
                          {"2,2", -0.5f, N}},
                         RegressCoded);
    ASSERT_TRUE(r1);
    EXPECT_EQ(c1, (std::vector<float>{14, 2, 3, 0.5f, 0.25f, -0.5f, 0, 0, 0, 0}));
    // Uncoded, C's held value is its own.
    auto [r2, c2] = fold({{"0", 10, N}, {"1", 2, F}, {"2", 3, F}, {"3", 4, 3.0f}}, 0);
    EXPECT_EQ(c2[0], 22.0f);

    // A x C, A free and C held at 1.5: coefficient x 1.5 goes to c1.
    auto [r3, c3] = fold({{"0", 1, N}, {"1", 2, F}, {"2", 0, F}, {"3", 0, 1.5f}, {"1,3", 4, N}}, 0);
    EXPECT_EQ(c3[1], 2.0f + 4.0f * 1.5f);

    // A^3 to c6, A^2 B to c7; degree 4 in the free factors is dropped.
    auto [r4, c4] = fold({{"0", 1, N},
                          {"1", 0, F},
                          {"2", 0, F},
                          {"1,1,1", 6, N},
                          {"1,1,2", 7, N},
                          {"1,1,1,1", 100, N},
                          {"1,1,1,2", 100, N},
                          {"1,1,2,2", 100, N}},
                         0);
    ASSERT_TRUE(r4);
    EXPECT_EQ(c4, (std::vector<float>{1, 0, 0, 0, 0, 0, 6, 7, 0, 0}));

    // One free factor: y = 5 + 2A keeps its constant in c0.
    auto [r5, c5] = fold({{"0", 5, N}, {"1", 2, F}}, 0);
    ASSERT_TRUE(r5);
    EXPECT_EQ(c5, (std::vector<float>{5, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(model.FastEvaluate(3.0f, 0.0f), 11.0f);

    // A product with a factor neither held nor free: the fold fails with its reason.
    auto [r6, c6] = fold({{"0", 5, N}, {"1", 2, F}, {"2", 1, F}, {"1,3", 4, N}}, 0);
    EXPECT_EQ(r6.refusal, RegressRefusal::LogicError1);
    EXPECT_EQ(r6.reason, QStringLiteral("Logic error #1"));
    EXPECT_EQ(c6, std::vector<float>(10, 0.0f));
    // ... and a single-factor term marked as no factor is neither.
    auto [r7, c7] = fold({{"0", 5, N}, {"1", 2, F}, {"2", 1, F}, {"3", 4, N}}, 0);
    EXPECT_EQ(r7.refusal, RegressRefusal::LogicError1);
}

TEST_F(RegressTest, PackConstantsIsStoredText) {
    auto s = fromReference(QStringLiteral("a"));
    s->REGRESS_Rterms.clear();
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("0"), 1.5f));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1"), 0.25f, FreeFactorValue));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("2"), 0.0f, FreeFactorValue));
    Regress model;
    model.Init(*s);
    EXPECT_EQ(model.PackConstants(), QStringLiteral("0|0|0|0|0|0|0|0|0|0|0"));
    ASSERT_TRUE(model.SetupFastConstants());
    // "." in every locale: the chart reads the text back.
    EXPECT_EQ(model.PackConstants(), QStringLiteral("0|1.5|0.25|0|0|0|0|0|0|0|0"));
    s->REGRESS_Rterms.item(1)->fBeta = 1.5e9f;
    s->REGRESS_iFlag = RegressCoded;
    model.Init(*s);
    ASSERT_TRUE(model.SetupFastConstants());
    EXPECT_EQ(model.PackConstants(), QStringLiteral("1|1.5E+09|0.25|0|0|0|0|0|0|0|0"));
    // A constant that seven figures cannot say is written whole: near
    // 250,000 "249999.5" once stood for 249999.515625, and the click read
    // out another surface than the one drawn.
    s->REGRESS_Rterms.item(1)->fBeta = 249999.515625f;
    s->REGRESS_iFlag = 0;
    model.Init(*s);
    ASSERT_TRUE(model.SetupFastConstants());
    EXPECT_EQ(model.PackConstants(), QStringLiteral("0|249999.52|0.25|0|0|0|0|0|0|0|0"));
}

TEST_F(RegressTest, ConditionsAndHeldValues) {
    auto s = fromReference(QStringLiteral("a"));
    s->REGRESS_Rterms.clear();
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("0"), 1.0f));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1"), 1.0f, FreeFactorValue));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("2"), 1.0f, 12.5f));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("3"), 1.0f, 2.0f));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("2,3"), 1.0f, NoFactorValue));
    Regress model;
    model.Init(*s);
    EXPECT_EQ(model.GetConditions(0), shownNumber(QStringLiteral("Subject to: Time = 12.5; Speed = 2")));
    EXPECT_EQ(model.GetConditions(2), QStringLiteral("Subject to: Speed = 2"));
    EXPECT_EQ(model.SetmRTerm(3, 1.0f), 2.0f);
    EXPECT_EQ(s->REGRESS_Rterms.item(4)->fValue, 1.0f);
    EXPECT_EQ(model.SetmRTerm(2, FreeFactorValue), 12.5f);
    EXPECT_EQ(model.SetmRTerm(3, FreeFactorValue), 1.0f);
    EXPECT_EQ(model.GetConditions(0), QString());
    // No single-factor term of factor 4: nothing changes.
    EXPECT_EQ(model.SetmRTerm(4, 3.0f), MissingValue);
    EXPECT_EQ(s->REGRESS_Rterms.item(5)->fValue, NoFactorValue);
}

