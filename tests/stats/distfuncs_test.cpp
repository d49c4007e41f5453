// The single-precision distribution functions against Boost.Math's
// distributions (an independent double-precision implementation), each to
// the accuracy its algorithm really has.

#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/fdist.h"
#include "stats/normaldist.h"
#include "stats/tdist.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>
#include "support/errors.h"

using namespace vx;

namespace {
const boost::math::normal_distribution<double> StdNormal;

} // namespace

TEST(NormalProb, AgreesWithTheNormalDistributionToItsApproximation) {
    // Abramowitz and Stegun 26.2.17 is good to 7.5e-8; single-precision
    // storage of the result adds up to half a unit near 1 (3e-8).
    for (double z = -8.0; z <= 8.0; z += 0.037) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(NormalProb(static_cast<float>(z)), cdf(StdNormal, static_cast<float>(z)), 1.5e-7);
    }
}

TEST(NormalProb, IsSymmetricAndHalfAtZero) {
    EXPECT_NEAR(NormalProb(0.0f), 0.5f, 1e-7f);
    for (float z : {0.1f, 0.5f, 1.0f, 1.96f, 3.0f, 5.0f})
        EXPECT_NEAR(NormalProb(-z), 1.0f - NormalProb(z), 1.2e-7f) << z;
}

TEST(NormalInverse, AgreesWithTheNormalQuantileToItsApproximation) {
    // Abramowitz and Stegun 26.2.23: absolute error below 4.5e-4.
    for (double p : {1e-7, 1e-5, 0.001, 0.01, 0.025, 0.05, 0.1, 0.2, 0.3, 0.4, 0.45, 0.55, 0.7,
                     0.9, 0.95, 0.975, 0.99, 0.999, 0.99999}) {
        const float pf = static_cast<float>(p);
        EXPECT_NEAR(NormalInverse(pf), quantile(StdNormal, static_cast<double>(pf)), 4.6e-4) << p;
    }
    EXPECT_EQ(NormalInverse(0.5f), 0.0f);
    EXPECT_NEAR(NormalInverse(0.975f), 1.959964f, 4.5e-4f);
}

TEST(NormalInverse, RaisesOutsideTheOpenUnitInterval) {
    for (float p : {0.0f, 1.0f, -0.5f, 1.5f, std::nanf("")})
        EXPECT_EQ(vx::test::errorNumberOf([&] { NormalInverse(p); }), ErrInvalidCall) << p;
}

TEST(TProb, AgreesWithStudentsTForWholeDegreesOfFreedom) {
    // The exact series summed in single precision: about 1.5e-6 up to 400 df.
    for (int df : {1, 2, 3, 4, 5, 6, 7, 10, 11, 29, 30, 100, 101, 399, 400})
        for (double t : {-30.0, -4.0, -2.0, -1.0, -0.3, 0.0, 0.2, 0.7, 1.5, 2.5, 6.0, 50.0}) {
            const boost::math::students_t_distribution<double> T(df);
            EXPECT_NEAR(TProb(static_cast<float>(t), static_cast<float>(df)), cdf(T, t), 2e-6)
                << "t=" << t << " df=" << df;
        }
}

TEST(TProb, MatchesTheClosedFormsOfOneAndTwoDegreesOfFreedom) {
    for (float t : {-5.0f, -1.0f, 0.0f, 0.5f, 2.0f, 12.0f}) {
        EXPECT_NEAR(TProb(t, 1.0f), 0.5 + std::atan(t) / std::numbers::pi, 2e-7) << t;
        EXPECT_NEAR(TProb(t, 2.0f), (1.0 + t / std::sqrt(t * t + 2.0)) / 2.0, 2e-7) << t;
        EXPECT_NEAR(TProb(-t, 7.0f), 1.0 - TProb(t, 7.0f), 2e-7) << t;
    }
    for (float df : {1.0f, 2.0f, 9.0f, 64.0f}) EXPECT_DOUBLE_EQ(TProb(0.0f, df), 0.5);
}

TEST(TProb, RaisesForDegreesOfFreedomItCannotCount) {
    EXPECT_EQ(vx::test::errorNumberOf([] { TProb(1.0f, 0.0f); }), 11); // division by zero
    EXPECT_EQ(vx::test::errorNumberOf([] { TProb(1.0f, -3.0f); }), ErrInvalidCall);
    EXPECT_EQ(vx::test::errorNumberOf([] { TProb(1.0f, 1e6f); }), ErrOverflow); // 16-bit term count
}

TEST(FProb, AgreesWithTheFDistributionToItsSeriesTolerance) {
    struct Regime {
        std::vector<int> df1, df2;
        double tol;
    };
    // The series tolerance (1e-5 for df1 = 1, 1e-3 otherwise) and the single-
    // precision log-gamma terms set the accuracy, which falls with the
    // degrees of freedom.
    const Regime regimes[] = {
        {{1}, {1, 2, 3, 5, 10, 30, 100}, 2.5e-4},
        {{2, 3, 4, 6, 10}, {1, 2, 3, 5, 8, 10}, 1.4e-3},
        {{2, 5, 12, 20, 30}, {1, 4, 15, 30}, 4e-3},
        {{40, 60, 100}, {1, 10, 60, 100}, 1.2e-2},
    };
    for (const Regime& r : regimes)
        for (int a : r.df1)
            for (int b : r.df2) {
                const boost::math::fisher_f_distribution<double> F(a, b);
                for (double f = 0.05; f < 300.0; f *= 1.7)
                    EXPECT_NEAR(FProb(static_cast<float>(f), a, b), cdf(F, static_cast<float>(f)),
                                r.tol)
                        << "f=" << f << " df=" << a << "," << b;
            }
}

TEST(FProb, BoundariesAndImpossibleArguments) {
    EXPECT_EQ(FProb(0.0f, 3.0f, 7.0f), 0.0f);
    EXPECT_EQ(FProb(-2.0f, 3.0f, 7.0f), 0.0f);
    EXPECT_EQ(FProb(INFINITY, 3.0f, 7.0f), 1.0f);
    EXPECT_EQ(FProb(1e38f, 1000.0f, 7.0f), 1.0f); // df1 * f overflows
    for (float df : {2.0f, 5.0f, 20.0f}) EXPECT_NEAR(FProb(1.0f, df, df), 0.5f, 1e-3f) << df;
    EXPECT_EQ(FProb(2.0f, 0.0f, 5.0f), MissingValue);
    EXPECT_EQ(FProb(2.0f, 5.0f, -1.0f), MissingValue);
    EXPECT_EQ(FProb(std::nanf(""), 5.0f, 5.0f), MissingValue);
}

TEST(FValue, GivesTheCriticalValuesOfTheAnalysisOfVariance) {
    // FValue(1 - alpha, df1, df2) is the critical F; its accuracy is FProb's.
    for (double p : {0.9, 0.95, 0.99})
        for (int a : {1, 2, 3, 4, 6, 10, 20})
            for (int b : {1, 2, 3, 5, 8, 12, 20, 40}) {
                const boost::math::fisher_f_distribution<double> F(a, b);
                const double exact = quantile(F, static_cast<double>(static_cast<float>(p)));
                EXPECT_NEAR(FValue(static_cast<float>(p), a, b), exact, 5e-3 * exact)
                    << "p=" << p << " df=" << a << "," << b;
            }
    // Published upper 5% point F(1, 10) = 4.96 (e.g. NIST/SEMATECH e-Handbook
    // of Statistical Methods, table of the F distribution: 4.965).
    EXPECT_NEAR(FValue(0.95f, 1.0f, 10.0f), 4.965f, 0.01f);
    for (float df : {1.0f, 4.0f, 9.0f, 30.0f}) EXPECT_NEAR(FValue(0.5f, df, df), 1.0f, 1e-4f) << df;
}

// The analysis of variance's probabilities in double precision: against
// SciPy 1.10.1's scipy.stats.f.sf and f.isf (values printed to 17 figures),
// small tails and hundreds of error degrees of freedom among them, and
// across a grid against Boost.Math's fisher_f complement and quantile.
TEST(FUpperTail, AgreesWithTheFDistributionInDoublePrecision) {
    struct Case {
        double f;
        int df1, df2;
        double want;
    };
    const Case tails[] = {
        {4.5, 1, 10, 0.05989032442555943},    {12.25, 1, 3, 0.039481037619282809},
        {2.0, 3, 200, 0.11524280144697285},   {1.05, 7, 400, 0.39548093855976657},
        {3.2, 2, 2, 0.23809523809523808},     {0.5, 5, 1, 0.78356277073031444},
        {40.14, 1, 3, 0.0079517714958495783}, {7.0, 12, 700, 4.3307468332270213e-12},
        {25.0, 1, 40, 1.1840065669659508e-05}, {1.5, 30, 30, 0.13621294866378905},
        {0.01, 4, 9, 0.9997602051144121},     {150.0, 3, 16, 6.3487593969514482e-12},
    };
    for (const Case& c : tails)
        EXPECT_NEAR(FUpperTail(c.f, c.df1, c.df2), c.want, 1e-12 * c.want)
            << "f=" << c.f << " df=" << c.df1 << "," << c.df2;
    const Case points[] = {
        {0.05, 1, 10, 4.9646027437307145}, {0.05, 3, 200, 2.6497516433979524},
        {0.01, 7, 400, 2.684163165992052}, {0.05, 1, 1, 161.44763879758827},
        {0.1, 12, 700, 1.5552286393878771},
    };
    for (const Case& c : points)
        EXPECT_NEAR(FUpperPoint(c.f, c.df1, c.df2), c.want, 1e-10 * c.want)
            << "alpha=" << c.f << " df=" << c.df1 << "," << c.df2;
    for (int a : {1, 2, 3, 7, 15, 40, 120})
        for (int b : {1, 2, 5, 12, 30, 200, 900}) {
            const boost::math::fisher_f_distribution<double> F(a, b);
            for (double f = 0.01; f < 500.0; f *= 1.9) {
                const double want = cdf(complement(F, f));
                EXPECT_NEAR(FUpperTail(f, a, b), want, 1e-11 * want + 1e-300)
                    << "f=" << f << " df=" << a << "," << b;
            }
            EXPECT_NEAR(FUpperPoint(0.05, a, b), quantile(complement(F, 0.05)),
                        1e-10 * quantile(complement(F, 0.05)))
                << "df=" << a << "," << b;
        }
    EXPECT_EQ(FUpperTail(0.0, 3, 7), 1.0);
    EXPECT_EQ(FUpperTail(INFINITY, 3, 7), 0.0);
    EXPECT_TRUE(std::isnan(FUpperTail(2.0, 0.0, 5.0)));
    EXPECT_THROW(FUpperPoint(0.0, 3, 7), VxError);
    EXPECT_THROW(FUpperPoint(0.05, -1, 7), VxError);
}

TEST(FValue, SettlesWhereNewtonsStepsCannot) {
    // Each case made the unbounded Newton iteration loop for ever (cycling
    // between neighbours at FProb's tolerance) or divide by a slope that is
    // 0 in single precision (far out in a heavy tail, or after a step left
    // the positive axis), or had no start value (a negative discriminant at
    // p = 0.5, a negative base for p < 0.5 with df2 <= 3). Each now returns,
    // close to the true quantile.
    struct Case {
        float p;
        float df1, df2;
    };
    const Case cases[] = {
        {0.9999f, 60.0f, 8.0f}, {0.9999f, 1.0f, 120.0f}, {0.99995f, 2.0f, 20.0f}, // cycling
        {0.99f, 1.0f, 1.0f},    {0.99f, 20.0f, 1.0f},    {0.995f, 8.0f, 2.0f},   // flat slope
        {0.5f, 1.0f, 4.0f},     {0.5f, 7.0f, 5.0f},      {0.1f, 5.0f, 2.0f},     // no start
    };
    for (const Case& c : cases) {
        const boost::math::fisher_f_distribution<double> F(c.df1, c.df2);
        const double exact = quantile(F, static_cast<double>(c.p));
        EXPECT_NEAR(FValue(c.p, c.df1, c.df2), exact, 5e-3 * exact)
            << "p=" << c.p << " df=" << c.df1 << "," << c.df2;
    }
    // A tiny alpha typed by the user: FProb cannot resolve the tail, but the
    // answer is finite, positive and at least FProb's crossing of p.
    const float f = FValue(0.9999999f, 7.0f, 7.0f);
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_GT(f, 0.0f);
    EXPECT_GE(FProb(f * 1.001f, 7.0f, 7.0f), 0.9999999f);
}

TEST(FValue, RaisesForImpossibleArguments) {
    EXPECT_EQ(vx::test::errorNumberOf([] { FValue(0.0f, 2.0f, 5.0f); }), ErrInvalidCall);
    EXPECT_EQ(vx::test::errorNumberOf([] { FValue(1.0f, 2.0f, 5.0f); }), ErrInvalidCall);
    EXPECT_EQ(vx::test::errorNumberOf([] { FValue(0.95f, 0.0f, 5.0f); }), 11);
    EXPECT_EQ(vx::test::errorNumberOf([] { FValue(0.95f, 3.0f, -5.0f); }), ErrInvalidCall);
}
