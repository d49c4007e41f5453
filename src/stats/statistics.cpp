// Descriptive statistics. Sums are kept in double precision and standard
// deviations are taken about the mean in a second pass, so that data with a
// large mean and a small spread (values near 10000 differing by 0.01, or
// near 5,000,000 differing by 0.5) keep their spread; the results are kept
// in double precision too, since a single near 5,000,000 holds a mean only
// to the nearest 0.5.

#include "stats/statistics.h"

#include "model/study.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace vx {

namespace {

constexpr float StartMin = 1e9f;
constexpr float StartMax = -1e9f;

// The sample standard deviation of values about their mean.
double spread(const std::vector<double>& values, double mean) {
    double ss = 0.0;
    for (double v : values)
        ss += (v - mean) * (v - mean);
    return std::sqrt(ss / double(values.size() - 1));
}

} // namespace

double Statistics::decimalDouble(float x) {
    char buf[32];
    // The fewest figures that read back as x: a fixed count of seven
    // figures would move 5000001.5f to 5000002. The plain form picks the
    // fewest characters, and writes a whole single beyond 2^24 with every
    // digit of its binary value ("-35987928" where the grid shows the
    // -3.598793E+07 typed); the scientific form keeps only the figures.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    double d = x;
    std::from_chars(buf, res.ptr, d);
    return d;
}

void Statistics::Clear() {
    m_haveResults = false;
    m_nRV = 0;
    m_run.clear();
    m_rv.clear();
    m_sigInd.clear();
}

bool Statistics::Compute(const Study& study) {
    m_tooMany = false;
    if (!study.hasDataArray()) return false;
    const int nRV = study.StudyRespVars.count();
    return computeAll(nRV, study.iNumRuns, study.iReps, true,
                      [&](int rv, int run, int rep) { return study.GetData(rv, run, rep); });
}

bool Statistics::ComputeRV(const Study& study) {
    m_tooMany = false;
    if (!study.hasDataArray()) return false;
    return computeAll(1, study.iNumRuns, study.iReps, false,
                      [&](int, int run, int rep) { return study.GetDataRV(run, rep); });
}

template <class Get>
bool Statistics::computeAll(int nRV, int nRuns, int nReps, bool withSigInd, Get get) {
    try {
        m_runs = std::max(nRuns, 0);
        m_nRV = std::max(nRV, 0);
        m_run.assign(std::size_t(m_nRV) * m_runs, RunResult{});
        m_rv.assign(m_nRV, RvResult{});
        if (withSigInd) m_sigInd.assign(m_nRV, 0.0);
        m_haveResults = true;

        std::vector<double> runValues;
        std::vector<double> allValues; // raw single values, for SigInd
        for (int rv = 1; rv <= m_nRV; ++rv) {
            RvResult& out = m_rv[rv - 1];
            out.flag = StatsComplete | StatsNoData | StatsBalanced;
            out.obsMin = StartMin;
            out.obsMax = StartMax;
            int previous = 0;
            int goodObs = 0;
            int spreadRuns = 0; // runs of two or more, which have a range and a deviation
            double grandSum = 0.0, rangeSum = 0.0, sigSum = 0.0;
            allValues.clear();

            for (int r = 1; r <= m_runs; ++r) {
                RunResult& rr = m_run[std::size_t(rv - 1) * m_runs + r - 1];
                runValues.clear();
                double s1 = 0.0;
                float runMin = StartMin, runMax = StartMax;
                for (int rep = 1; rep <= nReps; ++rep) {
                    const float x = get(rv, r, rep);
                    if (x == MissingValue) {
                        out.flag &= ~StatsComplete;
                        continue;
                    }
                    const double d = decimalDouble(x);
                    runValues.push_back(d);
                    allValues.push_back(double(x));
                    s1 += d;
                    if (x < runMin) runMin = x;
                    if (x > runMax) runMax = x;
                    out.flag &= ~StatsNoData;
                }
                const int n = int(runValues.size());
                grandSum += s1;
                goodObs += n;
                if (n > MaxObservations || goodObs > MaxObservations) {
                    m_tooMany = true;
                    return false;
                }
                out.goodObs = int16_t(goodObs);
                rr.good = int16_t(n);
                rr.avg = rr.rng = rr.sig = MissingValue;
                if (n == 0) continue;

                ++out.goodSamps;
                const double mean = s1 / n;
                rr.avg = mean;
                if (n > 1) {
                    ++spreadRuns;
                    rr.rng = decimalDouble(runMax) - decimalDouble(runMin);
                    rangeSum += rr.rng;
                    rr.sig = spread(runValues, mean);
                    sigSum += rr.sig;
                }
                if (runMin < out.obsMin) out.obsMin = runMin;
                if (runMax > out.obsMax) out.obsMax = runMax;
                if (n != previous) {
                    if (previous > 0) out.flag &= ~StatsBalanced;
                    previous = n;
                }
            }

            if (goodObs > 0) out.avgAvg = grandSum / goodObs;
            if (withSigInd && goodObs > 1) {
                double sum = 0.0;
                for (double v : allValues)
                    sum += v;
                m_sigInd[rv - 1] = spread(allValues, sum / goodObs);
            }
            // The means of the ranges and deviations there are: a run of one
            // observation has neither, and counting it would pull them
            // towards 0.
            if (spreadRuns > 0) {
                out.rngAvg = rangeSum / spreadRuns;
                out.sigAvg = sigSum / spreadRuns;
            }
        }
        return true;
    } catch (...) {
        // A data array that does not match the study ends the computation.
        return false;
    }
}

const Statistics::RunResult& Statistics::run(int run, int rv) const {
    if (!m_haveResults || rv < 1 || rv > m_nRV || run < 1 || run > m_runs)
        throw VxError::subscript();
    return m_run[std::size_t(rv - 1) * m_runs + run - 1];
}

const Statistics::RvResult& Statistics::rv(int rv) const {
    if (!m_haveResults || rv < 1 || rv > m_nRV) throw VxError::subscript();
    return m_rv[rv - 1];
}

int Statistics::ObsGoodPerRun(int r, int v) const { return run(r, v).good; }
double Statistics::SampAvg(int r, int v) const { return run(r, v).avg; }
double Statistics::SampRng(int r, int v) const { return run(r, v).rng; }
double Statistics::SampSig(int r, int v) const { return run(r, v).sig; }

// The largest (or smallest) defined run result, or the start value when no run has one.
template <class Pick, class Better>
double Statistics::scan(int v, double start, Pick pick, Better better) const {
    rv(v);
    double m = start;
    for (int r = 1; r <= m_runs; ++r) {
        const double a = pick(run(r, v));
        if (a > MissingValue && better(a, m)) m = a;
    }
    return m;
}

double Statistics::MaxAvg(int v) const {
    return scan(v, StartMax, [](const RunResult& r) { return r.avg; }, std::greater<double>());
}

double Statistics::MinAvg(int v) const {
    return scan(v, StartMin, [](const RunResult& r) { return r.avg; }, std::less<double>());
}

double Statistics::MaxRng(int v) const {
    return scan(v, StartMax, [](const RunResult& r) { return r.rng; }, std::greater<double>());
}

int Statistics::flag(int v) const { return rv(v).flag; }
double Statistics::AvgAvg(int v) const { return rv(v).avgAvg; }
double Statistics::RngAvg(int v) const { return rv(v).rngAvg; }
double Statistics::SigAvg(int v) const { return rv(v).sigAvg; }
int Statistics::GoodObs(int v) const { return rv(v).goodObs; }
int Statistics::GoodSamps(int v) const { return rv(v).goodSamps; }

double Statistics::SigInd(int v) const {
    if (!m_haveResults || v < 1 || v > int(m_sigInd.size())) throw VxError::subscript();
    return m_sigInd[v - 1];
}

// nearbyint rounds halves to even in the default rounding mode.
float Statistics::ObsMin(int v) const { return std::nearbyint(rv(v).obsMin); }
float Statistics::ObsMax(int v) const { return std::nearbyint(rv(v).obsMax); }
float Statistics::SmallestObs(int v) const { return rv(v).obsMin; }

} // namespace vx
