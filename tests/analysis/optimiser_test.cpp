// The optimiser: the ordered search against a dense grid, ranges and
// restraints, fixed factors, the second pass, a factor that only a power
// names, a model it cannot evaluate, and the Monte-Carlo method.
//
// Reference: data/optimiser_reference.py (numpy, run by hand; its output
// data/optimiser_reference.json is read here): study b's quadratics in two
// and three factors, coded and not, evaluated on 2001 points per factor.

#include "analysis/optimiser.h"
#include "frame/language.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"
#include "stats/regressfixture.h"
#include "support/fakeprogress.h"

#include <random>

using namespace vx;
using namespace vx::test;

namespace {

QJsonObject optimiserReference() {
    QFile f(sourceTreeFile(QStringLiteral("tests/analysis/data/optimiser_reference.json")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

class OptimiserTest : public RegressFixture {
protected:
    void TearDown() override { setProgress(nullptr); }

    // Study b with the model of these terms and coefficients, not refitted.
    void load(const QStringList& codes, const std::vector<double>& beta, int flags) {
        s = fromReference(QStringLiteral("b"));
        setModel(*s, codes, flags);
        for (std::size_t i = 0; i < beta.size(); ++i)
            s->REGRESS_Rterms.item(int(i) + 1)->fBeta = float(beta[i]);
        model.Init(*s);
    }
    // The quadratic in two factors, uncoded.
    void loadQuadratic() {
        load({"0", "1", "2", "1,2", "1,1"}, {120.0, -0.8, 1.5, -0.01, 0.0024}, 0);
    }

    std::shared_ptr<Study> s;
    Regress model;
};

} // namespace

// MAX (also the number 1e9), MIN and a number reach the grid's best value to
// within the model's change over one second-pass cell; MAX and MIN also its
// point, to within that cell and one grid step.
TEST_F(OptimiserTest, OrderedSearchAgreesWithADenseGrid) {
    const QJsonObject ref = optimiserReference();
    const QJsonArray cases = ref[QStringLiteral("cases")].toArray();
    ASSERT_EQ(cases.size(), 4);
    const int n = ref[QStringLiteral("net")].toInt();
    for (const QJsonValue& cv : cases) {
        const QJsonObject c = cv.toObject();
        SCOPED_TRACE(c[QStringLiteral("name")].toString().toStdString());
        QStringList codes;
        for (const QJsonValue& t : c[QStringLiteral("terms")].toArray())
            codes << t.toString();
        load(codes, referenceNumbers(c[QStringLiteral("beta")]), c[QStringLiteral("flags")].toInt());
        const double tol = c[QStringLiteral("tolerance")].toDouble();
        const std::vector<double> ranges = referenceNumbers(c[QStringLiteral("ranges")]);
        const double eps = 1e-5 * 100; // single-precision evaluation of values near 50

        struct Goal {
            QString target;
            const char* ref;
        };
        for (const Goal& g : {Goal{"MAXimize", "max"}, Goal{"1e9", "max"}, Goal{"min", "min"}}) {
            SCOPED_TRACE(g.target.toStdString());
            Optimiser opt(model, *s);
            ASSERT_TRUE(opt.Prepare(g.target, false, {}));
            ASSERT_TRUE(opt.Solve(Optimiser::Method::Ordered, n));
            const QJsonObject r = c[QLatin1String(g.ref)].toObject();
            const double want = r[QStringLiteral("value")].toDouble();
            EXPECT_NEAR(opt.bestValue(), want, tol + eps);
            const std::vector<double> point = referenceNumbers(r[QStringLiteral("point")]);
            ASSERT_EQ(opt.factors().size(), point.size());
            for (std::size_t f = 0; f < point.size(); ++f)
                EXPECT_NEAR(opt.factors()[f].fBest, point[f],
                            2 * ranges[f] / (n * n) + ranges[f] / 2000)
                    << f;
        }
        const QJsonObject t = c[QStringLiteral("target")].toObject();
        Optimiser opt(model, *s);
        ASSERT_TRUE(opt.Prepare(QString::number(t[QStringLiteral("target")].toDouble()), false, {}));
        ASSERT_TRUE(opt.Solve(Optimiser::Method::Ordered, n));
        EXPECT_LE(std::fabs(opt.bestValue() - t[QStringLiteral("target")].toDouble()),
                  t[QStringLiteral("distance")].toDouble() + tol + eps);
    }
}

TEST_F(OptimiserTest, RangesAndRestraints) {
    loadQuadratic();
    using R = SolveRelation;
    struct Case {
        const char* name;
        bool widen;
        std::vector<SolveRestraint> rows;
        Optimiser::Error error;
        int row;
        float timeLow, timeHigh;
    };
    const Case cases[] = {
        {"levels", false, {}, Optimiser::Error::None, -1, 10, 20},
        {"+/- 50%", true, {}, Optimiser::Error::None, -1, 5, 25},
        {"greater then less", false, {{"Time", R::Greater, "12"}, {"Time", R::Less, "15"}},
         Optimiser::Error::None, -1, 12, 15},
        {"less above, greater below", false, {{"Time", R::Less, "30"}, {"Time", R::Greater, "2"}},
         Optimiser::Error::None, -1, 10, 20},
        {"equal", false, {{"Time", R::Equal, "12.5"}}, Optimiser::Error::None, -1, 12.5f, 12.5f},
        {"bound at the end fixes", false, {{"Time", R::Less, "10"}}, Optimiser::Error::None, -1, 10, 10},
        {"blank rows skipped", false, {{"", R::Equal, ""}, {"Time", R::Blank, "x"}},
         Optimiser::Error::None, -1, 10, 20},
        {"less below", false, {{"Time", R::Less, "5"}}, Optimiser::Error::RestraintRange, 0, 0, 0},
        {"greater above", false, {{}, {"Time", R::Greater, "25"}}, Optimiser::Error::RestraintRange, 1, 0, 0},
        {"equal outside", false, {{"Time", R::Equal, "21"}}, Optimiser::Error::RestraintRange, 0, 0, 0},
        {"second row against the first's range", false,
         {{"Time", R::Greater, "12"}, {"Time", R::Less, "11"}}, Optimiser::Error::RestraintRange, 1, 0, 0},
        {"empty value", false, {{"Time", R::Less, " "}}, Optimiser::Error::RestraintValue, 0, 0, 0},
        {"value no number", false, {{"Temp", R::Other, "abc"}}, Optimiser::Error::RestraintValue, 0, 0, 0},
        // A name that is no model factor's (a part of one, another case)
        // is refused, never skipped.
        {"no such factor", false, {{"Time", R::Less, "15"}, {"Tim", R::Equal, "12"}},
         Optimiser::Error::RestraintFactor, 1, 0, 0},
        {"factor names match exactly", false, {{"time", R::Equal, "12"}},
         Optimiser::Error::RestraintFactor, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Optimiser opt(model, *s);
        const Optimiser::Check check = opt.Prepare(QStringLiteral("max"), c.widen, c.rows);
        EXPECT_EQ(check.error, c.error);
        EXPECT_EQ(check.row, c.row);
        if (c.error != Optimiser::Error::None) continue;
        ASSERT_EQ(opt.factors().size(), 2u);
        EXPECT_EQ(opt.factors()[1].sName, "Time");
        EXPECT_EQ(opt.factors()[1].fLow, c.timeLow);
        EXPECT_EQ(opt.factors()[1].fHigh, c.timeHigh);
        EXPECT_EQ(opt.factors()[0].fLow, c.widen ? 125.0f : 150.0f);
    }
    for (const char* bad : {"", "  ", "most"}) {
        Optimiser opt(model, *s);
        EXPECT_EQ(opt.Prepare(QString::fromLatin1(bad), false, {}).error, Optimiser::Error::Target);
    }
}

// A fixed factor takes its one value in both passes: N^1 + (N + 1)^1 points
// for the other factor, and exactly the restraint's value in the result.
TEST_F(OptimiserTest, AFixedFactorKeepsItsValue) {
    loadQuadratic();
    Optimiser opt(model, *s);
    ASSERT_TRUE(opt.Prepare(QStringLiteral("MIN"), false, {{"Time", SolveRelation::Equal, "12.5"}}));
    ASSERT_TRUE(opt.Solve(Optimiser::Method::Ordered, 20));
    EXPECT_EQ(opt.evaluations(), 20 + 21);
    EXPECT_EQ(opt.factors()[1].fBest, 12.5f);
    EXPECT_TRUE(opt.ResultText().contains(QStringLiteral("Time = ") + ValueToText(12.5f)));
    EXPECT_TRUE(opt.ResultText().startsWith(QStringLiteral("Best value ") +
                                            FormatSFn(4, opt.bestValue()) + QStringLiteral(" at ")));
}

// With an odd N the second pass's points miss the first pass's best; the
// result is still at least as good as every first-pass point.
TEST_F(OptimiserTest, TheSecondPassNeverLosesTheFirstPassBest) {
    loadQuadratic();
    for (int n : {5, 7, 9}) {
        SCOPED_TRACE(n);
        Optimiser opt(model, *s);
        ASSERT_TRUE(opt.Prepare(QStringLiteral("max"), false, {}));
        ASSERT_TRUE(opt.Solve(Optimiser::Method::Ordered, n));
        float firstBest = -1e30f;
        std::vector<float> v(32, MissingValue);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                v[1] = 150.0f + (float(i) + 0.5f) * (50.0f / float(n));
                v[2] = 10.0f + (float(j) + 0.5f) * (10.0f / float(n));
                firstBest = std::max(firstBest, model.EvaluateRegressionEquation(v));
            }
        EXPECT_GE(opt.bestValue(), firstBest);
        EXPECT_EQ(opt.evaluations(), n * n + (n + 1) * (n + 1));
        v[1] = opt.factors()[0].fBest;
        v[2] = opt.factors()[1].fBest;
        EXPECT_EQ(model.EvaluateRegressionEquation(v), opt.bestValue());
    }
}

// Speed x Speed without a Speed term: Speed is searched like any factor,
// and is restrained like any. 50 + 0.1 Temp - 2 Speed^2 over Temp 150 .. 200
// and Speed 1 .. 3 is largest at (200, 1), 68, and smallest at (150, 3),
// 47; with Speed held at 2 the largest is 62. The second pass reaches the
// ranges' ends, so the search meets these points.
TEST_F(OptimiserTest, AFactorOnlyAPowerNamesIsSearched) {
    load({"0", "1", "3,3"}, {50, 0.1, -2}, 0);
    struct Case {
        const char* target;
        std::vector<SolveRestraint> rows;
        float value, temp, speed;
    };
    const QString speed = s->GetFactorName(3);
    const std::vector<SolveRestraint> held{{speed, SolveRelation::Equal, QStringLiteral("2")}};
    for (const Case& c : {Case{"max", {}, 68, 200, 1}, Case{"min", {}, 47, 150, 3},
                          Case{"max", held, 62, 200, 2}}) {
        SCOPED_TRACE(c.target);
        Optimiser opt(model, *s);
        ASSERT_TRUE(opt.Prepare(QString::fromLatin1(c.target), false, c.rows));
        ASSERT_EQ(opt.factors().size(), 2u);
        EXPECT_EQ(opt.factors()[1].sName, speed);
        ASSERT_TRUE(opt.Solve(Optimiser::Method::Ordered, 20));
        EXPECT_NEAR(opt.bestValue(), c.value, 1e-3);
        EXPECT_NEAR(opt.factors()[0].fBest, c.temp, 1e-3);
        EXPECT_NEAR(opt.factors()[1].fBest, c.speed, 1e-5);
    }
}

// A term naming a factor the study does not have reads it as missing at
// every point: refused, naming it, instead of reporting the invalid value
// as a prediction. A model of the constant alone has nothing to vary.
TEST_F(OptimiserTest, AModelItCannotEvaluateIsRefused) {
    load({"0", "1", "1,4"}, {50, 0.1, 0.01}, 0);
    Optimiser opt(model, *s);
    const auto check = opt.Prepare(QStringLiteral("max"), false, {});
    EXPECT_EQ(check.error, Optimiser::Error::MissingFactor);
    EXPECT_EQ(check.factor, QStringLiteral("4"));
    load({"0"}, {50}, 0);
    Optimiser none(model, *s);
    EXPECT_EQ(none.Prepare(QStringLiteral("max"), false, {}).error, Optimiser::Error::NoFactor);
}

TEST_F(OptimiserTest, StopEndsTheOrderedSearchWithItsBestSoFar) {
    loadQuadratic();
    setProgress(std::make_unique<StopAfterSteps>(10));
    Optimiser opt(model, *s);
    ASSERT_TRUE(opt.Prepare(QStringLiteral("max"), false, {}));
    EXPECT_FALSE(opt.Solve(Optimiser::Method::Ordered, 20));
    EXPECT_EQ(opt.evaluations(), 10);
    // The first ten points vary Temp alone, at Time's first cell centre.
    EXPECT_EQ(opt.factors()[1].fBest, 10.25f);
}

// Seeded, stopped after 10,000 samples: the result names its best sample,
// which no ordered search result beats by more than its tolerance.
TEST_F(OptimiserTest, MonteCarloRunsUntilStopped) {
    loadQuadratic();
    Optimiser ordered(model, *s);
    ASSERT_TRUE(ordered.Prepare(QStringLiteral("max"), false, {}));
    ASSERT_TRUE(ordered.Solve(Optimiser::Method::Ordered, 20));

    setProgress(std::make_unique<StopAfterSteps>(10000));
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Optimiser opt(model, *s);
    ASSERT_TRUE(opt.Prepare(QStringLiteral("max"), false, {}));
    int improvements = 0;
    QString lastProgress;
    EXPECT_FALSE(opt.Solve(Optimiser::Method::MonteCarlo, 20, [&] { return u(gen); }, [&] {
        ++improvements;
        lastProgress = opt.ProgressText();
    }));
    EXPECT_EQ(opt.samples(), 10000);
    EXPECT_GT(improvements, 0);
    EXPECT_TRUE(lastProgress.endsWith(QStringLiteral(").  Still working...")));
    EXPECT_LE(opt.bestValue(), ordered.bestValue() + 1e-3f);
    EXPECT_GT(opt.bestValue(), ordered.bestValue() - 0.5f);
    std::vector<float> v(32, MissingValue);
    v[1] = opt.factors()[0].fBest;
    v[2] = opt.factors()[1].fBest;
    EXPECT_EQ(model.EvaluateRegressionEquation(v), opt.bestValue());
    EXPECT_TRUE(opt.ResultText().contains(FormatSFn(4, opt.bestValue())));
}

// The single-precision steps of the search leave noise in the last digits
// of a point (Time 19.99999 for the range's end 20, Temp 197.3001 for the
// bound 197.3): the result gives the values to the NumSF setting's figures.
TEST_F(OptimiserTest, TheResultIsGivenToTheSignificantFigures) {
    loadQuadratic();
    Optimiser opt(model, *s);
    ASSERT_TRUE(opt.Prepare(QStringLiteral("min"), false,
                            {{"Time", SolveRelation::Greater, "11.1"},
                             {"Temp", SolveRelation::Less, "197.3"}}));
    ASSERT_TRUE(opt.Solve(Optimiser::Method::Ordered, 20));
    ASSERT_NE(opt.factors()[1].fBest, 20.0f); // the noise is there
    EXPECT_TRUE(opt.ResultText().endsWith(QStringLiteral(" at Temp = ") + num::userText("197.3") +
                                          QStringLiteral(", Time = 20")))
        << opt.ResultText().toStdString();
    EXPECT_TRUE(opt.ResultText().startsWith(QStringLiteral("Best value ") +
                                            FormatSFn(4, opt.bestValue()) + QStringLiteral(" at")));
}
