// The numerics of the tables generator: the range distribution and its
// moments, Patnaik's approximation, the largest deviation from the average,
// studentizing, and the writing of the file.

#include "dbwriter.h"
#include "maxdeviation.h"
#include "normal.h"
#include "rangedist.h"
#include "studentized.h"
#include "tables.h"

#include <QFile>
#include <QTemporaryDir>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace maketables;

TEST(RangeDistribution, MomentsMatchPublishedConstants) {
    // Exactly: the range of two is sqrt(2) |Z|.
    const RangeMoments two = rangeMoments(2);
    EXPECT_NEAR(two.d2, 2.0 / std::sqrt(Pi), 1e-12);
    EXPECT_NEAR(two.d3, std::sqrt(2.0 - 4.0 / Pi), 1e-10);
    // ASTM Manual on Presentation of Data and Control Chart Analysis,
    // factors for control charts (three decimals).
    const struct {
        int n;
        double d2, d3;
    } published[] = {{3, 1.693, 0.888}, {4, 2.059, 0.880}, {5, 2.326, 0.864}, {6, 2.534, 0.848},
                     {7, 2.704, 0.833}, {8, 2.847, 0.820}, {9, 2.970, 0.808}, {10, 3.078, 0.797},
                     {15, 3.472, -1},   {20, 3.735, -1},   {25, 3.931, -1}};
    for (const auto& p : published) {
        const RangeMoments m = rangeMoments(p.n);
        EXPECT_NEAR(m.d2, p.d2, 5e-4) << p.n;
        if (p.d3 > 0) {
            EXPECT_NEAR(m.d3, p.d3, 5e-4) << p.n;
        }
    }
}

TEST(RangeDistribution, CdfOfTwoIsTheHalfNormal) {
    for (double w : {0.1, 0.5, 1.0, 2.0, 4.0})
        EXPECT_NEAR(rangeCdf(w, 2), 2.0 * Phi(w / Sqrt2) - 1.0, 1e-13) << w;
}

TEST(Patnaik, DegreesOfFreedomAndDivisorMatchPublishedValues) {
    // A. J. Duncan, Quality Control and Industrial Statistics: d2* and v of
    // the mean range, and for many subgroups v = cd k with cd = 0.876,
    // 1.815, 2.738, 3.623, 5.267 and 7.453 for n = 2, 3, 4, 5, 7 and 10.
    const struct {
        int n, k;
        double v, d2;
    } published[] = {{2, 1, 1.0, 1.41}, {2, 2, 1.9, 1.28}, {3, 1, 2.0, 1.91}, {5, 1, 3.8, 2.48}};
    for (const auto& p : published) {
        const ChiFit f = patnaik(rangeMoments(p.n), p.k);
        EXPECT_NEAR(f.v, p.v, 0.05) << p.n << "," << p.k;
        EXPECT_NEAR(f.d2, p.d2, 0.005) << p.n << "," << p.k;
    }
    // n = 2, k = 1 is exact: sqrt(2) |Z| is chi with one degree of freedom.
    const ChiFit one = patnaik(rangeMoments(2), 1);
    EXPECT_NEAR(one.v, 1.0, 1e-9);
    EXPECT_NEAR(one.d2, std::sqrt(2.0), 1e-9);
    const std::pair<int, double> cd[] = {{2, 0.876}, {3, 1.815}, {4, 2.738},
                                         {5, 3.623}, {7, 5.267}, {10, 7.453}};
    for (auto [n, slope] : cd) {
        const RangeMoments m = rangeMoments(n);
        EXPECT_NEAR(m.d2 * m.d2 / (2 * m.d3 * m.d3), slope, 1.5e-3) << n;
        EXPECT_NEAR(patnaik(m, 2000).v - patnaik(m, 1000).v, 1000 * slope, 1000 * 1.5e-3) << n;
    }
}

TEST(MaxDeviation, TwoMeansStudentizeToStudentsT) {
    // |Z1 - Z2| / 2 is |N(0, 1/2)|, so H = t(alpha/2, v) / sqrt(2); this
    // checks the grid, its interpolation and the integration over S.
    const GridCdf F = maxDeviationCdfGrid(2);
    for (double v : {1.0, 2.0, 5.0, 30.0, 1e5})
        for (double alpha : {0.01, 0.05, 0.1}) {
            const boost::math::students_t_distribution<double> T(v);
            const double t = quantile(complement(T, alpha / 2));
            EXPECT_NEAR(Studentizer(v).quantile(F, 1 - alpha) * Sqrt2, t, 1e-6 * t)
                << "v=" << v << " alpha=" << alpha;
        }
}

TEST(MaxDeviation, ClosedFormAndTransformAgree) {
    // Small c, where the transform's slowly decaying tail weighs most, and
    // the region of the critical values.
    for (double c : {0.5, 2.2})
        EXPECT_NEAR(maxDeviationCdf(c, 4), maxDeviationCdfByTransform(c, 4), 1e-9) << c;
}

TEST(MaxDeviation, AgreesWithSimulation) {
    // A plain Monte Carlo estimate with a fixed seed; the tolerance is five
    // standard errors.
    std::mt19937_64 rng(20240611);
    std::normal_distribution<double> normal;
    const long samples = 200000;
    for (int k : {3, 6, 25}) {
        std::vector<double> largest(samples);
        std::vector<double> z(k);
        for (double& m : largest) {
            double sum = 0.0;
            for (double& x : z) sum += (x = normal(rng));
            m = 0.0;
            for (double x : z) m = std::max(m, std::fabs(x - sum / k));
        }
        const GridCdf F = maxDeviationCdfGrid(k);
        for (double c : {1.0, 1.8, 2.4, 3.0}) {
            const double p =
                double(std::count_if(largest.begin(), largest.end(), [c](double m) { return m <= c; })) /
                samples;
            EXPECT_NEAR(F(c), p, 5 * std::sqrt(p * (1 - p) / samples) + 1e-6) << k << " " << c;
        }
    }
}

TEST(StudentizedRange, MatchesPublishedPercentagePoints) {
    // H. L. Harter, "Tables of range and studentized range", Ann. Math.
    // Statist. 31 (1960): q(P; p, v), four significant figures.
    const struct {
        int p;
        double v, P, q;
    } published[] = {{3, 10, 0.95, 3.877}, {4, 10, 0.95, 4.327}, {5, 20, 0.95, 4.232},
                     {10, 10, 0.95, 5.599}, {3, 10, 0.99, 5.270}, {3, 1e6, 0.95, 3.314},
                     {10, 1e6, 0.95, 4.474}};
    for (const auto& x : published)
        EXPECT_NEAR(Studentizer(x.v).quantile(rangeCdfGrid(x.p), x.P), x.q, 1e-3)
            << x.p << " " << x.v << " " << x.P;
}

TEST(Tables, ShapesTheReadersRelyOn) {
    const Table b = tableB();
    // Every n: k = 1 .. LastRegularK, then the extrapolation row.
    ASSERT_EQ(b.rows.size(), subgroupSizes().size() * (LastRegularK + 1));
    EXPECT_EQ(b.rows[LastRegularK][1], ExtrapolationK);
    const Table t = tPercent();
    std::vector<std::string> names;
    for (const Column& c : t.columns) names.push_back(c.name);
    for (const char* needed : {"5", "25", "50", "100"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    EXPECT_EQ(duncanMeans().size(), 13u);
    EXPECT_EQ(duncanMeans().front(), 2);
}

TEST(Tables, TheFileIsTheSameEveryTime) {
    QTemporaryDir dir;
    const std::vector<Table> tables{tableC(), tPercent(), tableF(0.05, "TableF05")};
    const std::string a = dir.filePath(QStringLiteral("a.db")).toStdString();
    const std::string b = dir.filePath(QStringLiteral("b.db")).toStdString();
    writeDatabase(a, tables);
    writeDatabase(b, {tableC(), tPercent(), tableF(0.05, "TableF05")});
    QFile fa(QString::fromStdString(a)), fb(QString::fromStdString(b));
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
    EXPECT_GT(fa.size(), 0);
    EXPECT_EQ(fa.readAll(), fb.readAll());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(a + ".part")));
}
