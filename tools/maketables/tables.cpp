#include "tables.h"

#include "maxdeviation.h"
#include "rangedist.h"
#include "studentized.h"

#include <algorithm>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace maketables {

namespace {

void appendRange(std::vector<int>& out, int from, int to, int step) {
    for (int x = from; x <= to; x += step) out.push_back(x);
}

// Whole-number rows for degrees of freedom: every value up to 30, then
// steps that widen as the tabulated values flatten (they change like 1/v),
// so that linear interpolation between rows errs by a few parts in 10^4 at
// most; the rows end at `last`.
std::vector<int> degreeRows(int last) {
    std::vector<int> v;
    appendRange(v, 1, 30, 1);
    appendRange(v, 32, 50, 2);
    appendRange(v, 55, 100, 5);
    appendRange(v, 110, 200, 10);
    for (int x : {225, 250, 300, 350, 400, 500, 600, 700, 800, 1000, 1250, 1500, 2000, 2500, 3000,
                  4000, 5000, 7500, 10000, 15000, 20000, 30000, 50000, 100000, 200000, 500000,
                  1000000})
        if (x < last) v.push_back(x);
    v.push_back(last);
    return v;
}

// As "%.7g" writes it, with "." whatever the locale.
std::string numberName(double x) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

} // namespace

double roundStored(double x) {
    if (x == 0.0 || !std::isfinite(x)) return x;
    // Six significant figures, rounded as the decimal text rounds them.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 5);
    double v = x;
    std::from_chars(buf, res.ptr, v);
    return v;
}

std::vector<int> subgroupSizes() {
    std::vector<int> n;
    appendRange(n, 2, 30, 1);
    return n;
}

std::vector<int> anomMeans() {
    std::vector<int> k;
    appendRange(k, 2, 30, 1);
    k.insert(k.end(), {32,   35,   40,   45,   50,   60,    70,    80,    90,   100,
                       120,  150,  200,  250,  300,  400,   500,   700,   1000, 1500,
                       2000, 3000, 5000, 7000, 10000, 15000, 20000, 32767});
    return k;
}

std::vector<int> anomDegrees() {
    // Up to a million: past the degrees of freedom of 32767 subgroups of 30.
    return degreeRows(1000000);
}

std::vector<int> anomAlphasX100() { return {1, 5, 10}; }

std::vector<int> fNumerators() {
    std::vector<int> v;
    appendRange(v, 1, 20, 1);
    v.insert(v.end(), {24, 30, 40, 50, 60, 80, 100, 120, 200, 500, 1000});
    return v;
}

// The largest 16-bit count.
std::vector<int> fDenominators() { return degreeRows(32767); }

std::vector<double> tTailProbabilities() {
    return {0.25, 0.1, 0.05, 0.025, 0.01, 0.005, 0.0025, 0.001, 0.0005};
}

std::vector<int> tDegrees() { return fDenominators(); }

std::vector<int> duncanMeans() { return {2, 3, 4, 5, 6, 7, 8, 10, 14, 20, 30, 50, 100}; }

std::vector<int> duncanDegrees() { return degreeRows(32767); }

Table tableB() {
    Table t{"TableB", {{"n", true}, {"k", true}, {"v", false}, {"d2", false}}, {}, {"n", "k"}};
    for (int n : subgroupSizes()) {
        const RangeMoments m = rangeMoments(n);
        for (int k = 1; k <= LastRegularK; ++k) {
            const ChiFit fit = patnaik(m, k);
            t.rows.push_back({double(n), double(k), roundStored(fit.v), roundStored(fit.d2)});
        }
        // Past the regular rows v grows by d2^2 / (2 d3^2) per subgroup, the
        // limit of Patnaik's v / k, and d2* tends to d2.
        const double perSubgroup = m.d2 * m.d2 / (2.0 * m.d3 * m.d3);
        t.rows.push_back(
            {double(n), double(ExtrapolationK), roundStored(perSubgroup), roundStored(m.d2)});
    }
    return t;
}

Table tableC() {
    Table t{"TableC",
            {{"n", true}, {"D1", false}, {"D2", false}, {"D3", false}, {"D4", false}},
            {},
            {"n"}};
    for (int n : subgroupSizes()) {
        const RangeMoments m = rangeMoments(n);
        // A factor that would be negative does not exist: 0.
        auto factor = [](double x) { return x > 0.0 ? roundStored(x) : 0.0; };
        t.rows.push_back({double(n), factor(m.d2 - 3.0 * m.d3), factor(m.d2 + 3.0 * m.d3),
                          factor(1.0 - 3.0 * m.d3 / m.d2), factor(1.0 + 3.0 * m.d3 / m.d2)});
    }
    return t;
}

Table tableD() {
    const std::vector<int> ks = anomMeans();
    const std::vector<int> vs = anomDegrees();
    const std::vector<int> alphas = anomAlphasX100();

    // The largest degrees of freedom TableB can hand out must lie inside.
    const RangeMoments last = rangeMoments(subgroupSizes().back());
    const double maxV = patnaik(last, LastRegularK).v +
                        (32767 - LastRegularK) * last.d2 * last.d2 / (2.0 * last.d3 * last.d3);
    if (maxV > vs.back()) throw std::logic_error("TableD rows end below TableB's largest v");

    Table t{"TableD", {{"Alphax100", true}, {"v", true}}, {}, {"Alphax100", "v"}};
    for (int k : ks) t.columns.push_back({std::to_string(k), false});
    for (int a : alphas)
        for (int v : vs) {
            std::vector<double> row(2 + ks.size());
            row[0] = a;
            row[1] = v;
            t.rows.push_back(std::move(row));
        }

    std::vector<Studentizer> studentizers;
    for (int v : vs) studentizers.emplace_back(v);
    for (size_t j = 0; j < ks.size(); ++j) {
        const GridCdf F = maxDeviationCdfGrid(ks[j]);
        for (size_t ia = 0; ia < alphas.size(); ++ia)
            for (size_t iv = 0; iv < vs.size(); ++iv) {
                const double H = studentizers[iv].quantile(F, 1.0 - alphas[ia] / 100.0);
                t.rows[ia * vs.size() + iv][2 + j] = roundStored(H);
            }
    }
    return t;
}

Table tableF(double alpha, const std::string& name) {
    Table t{name, {{"v2", true}}, {}, {"v2"}};
    const std::vector<int> v1s = fNumerators();
    for (int v1 : v1s) t.columns.push_back({std::to_string(v1), false});
    for (int v2 : fDenominators()) {
        std::vector<double> row{double(v2)};
        for (int v1 : v1s) {
            const boost::math::fisher_f_distribution<double> d(v1, v2);
            row.push_back(roundStored(quantile(complement(d, alpha))));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

Table tPercent() {
    Table t{"tPercent", {{"v", true}}, {}, {"v"}};
    const std::vector<double> ps = tTailProbabilities();
    for (double p : ps) t.columns.push_back({numberName(p * 1000.0), false});
    for (int v : tDegrees()) {
        std::vector<double> row{double(v)};
        const boost::math::students_t_distribution<double> d(v);
        for (double p : ps) row.push_back(roundStored(quantile(complement(d, p))));
        t.rows.push_back(std::move(row));
    }
    return t;
}

Table duncan(double alpha, const std::string& name) {
    const std::vector<int> ps = duncanMeans();
    Table t{name, {{"f", true}}, {}, {"f"}};
    for (int p : ps) t.columns.push_back({std::to_string(p), false});
    std::vector<GridCdf> ranges;
    for (int p : ps) ranges.push_back(rangeCdfGrid(p));
    for (int f : duncanDegrees()) {
        const Studentizer S(f);
        std::vector<double> row{double(f)};
        double previous = 0.0;
        for (size_t i = 0; i < ps.size(); ++i) {
            // The studentized range at the protection level (1 - alpha)^(p-1),
            // never below the range for fewer means.
            const double level = std::pow(1.0 - alpha, ps[i] - 1);
            const double r = std::max(previous, S.quantile(ranges[i], level));
            row.push_back(roundStored(r));
            previous = r;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::vector<Table> allTables() {
    std::vector<Table> all;
    all.push_back(tableB());
    all.push_back(tableC());
    all.push_back(tableD());
    all.push_back(tableF(0.01, "TableF01"));
    all.push_back(tableF(0.05, "TableF05"));
    all.push_back(tableF(0.10, "TableF10"));
    all.push_back(tPercent());
    all.push_back(duncan(0.01, "Duncan01"));
    all.push_back(duncan(0.05, "Duncan05"));
    return all;
}

} // namespace maketables
