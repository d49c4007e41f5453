#pragma once
// Descriptive statistics of one study: for every response variable and run the
// number of good observations and the run's average, range and standard
// deviation; for every response variable the grand average, the average run
// range and run standard deviation, the standard deviation of the individual
// observations, counts, extremes and data-state bits.
//
// A good observation is any value the study returns other than MissingValue
// (empty and excluded cells both count as missing). The observations are
// singles; every result is worked and kept in double precision, so that
// data near 5,000,000 keep the figures of their spread and their means. Results describe the last
// Compute or ComputeRV; an accessor asked for a response variable or run
// outside that computation raises "Subscript out of range".

#include <cstdint>
#include <vector>

namespace vx {

class Study;

// Data-state bits of flag(rv).
enum StatsFlags : int {
    StatsComplete = 1, // no observation missing
    StatsNoData = 2,   // no good observation at all
    StatsBalanced = 4, // every run with good observations has the same number of them
};

class Statistics {
public:
    // Erases every result; accessors fail until the next computation. Why the
    // last computation failed (tooManyObservations) stays.
    void Clear();
    // All response variables 1..StudyRespVars.count() of the study. False,
    // without a message, when the study has no data array or a count passes
    // the 16-bit range (tooManyObservations() then says so); the results
    // filled so far stay.
    bool Compute(const Study& study);
    // The one response column the study was configured to deliver
    // (Study::ConfigureRV), stored as rv = 1. SigInd keeps Compute's results.
    bool ComputeRV(const Study& study);

    int ObsGoodPerRun(int run, int rv) const;
    double SampAvg(int run, int rv) const; // MissingValue when the run has none
    double SampRng(int run, int rv) const; // MissingValue when the run has fewer than 2
    double SampSig(int run, int rv) const; // divisor n - 1; MissingValue below 2
    double MaxAvg(int rv) const; // largest run average; -1e9 when none
    double MinAvg(int rv) const; // smallest run average; 1e9 when none
    double MaxRng(int rv) const; // largest run range; -1e9 when none
    int flag(int rv) const;
    double AvgAvg(int rv) const; // mean of every good observation
    // The mean run range and the mean run standard deviation, over the runs
    // that have one (two or more good observations); 0 when none has.
    double RngAvg(int rv) const;
    double SigAvg(int rv) const;
    double SigInd(int rv) const; // standard deviation of the individual observations
    int GoodObs(int rv) const;
    int GoodSamps(int rv) const; // runs with at least one good observation
    // The smallest and largest good observation rounded to a whole number,
    // halves to even; 1e9 and -1e9 when there is none. Returned as a float so
    // that measurements beyond the 16-bit range keep their size.
    float ObsMin(int rv) const;
    float ObsMax(int rv) const;
    // The smallest good observation as it is stored, unrounded; 1e9 when
    // there is none.
    float SmallestObs(int rv) const;

    // The same for rv = 1, after ComputeRV.
    int ObsGoodPerRunRV(int run) const { return ObsGoodPerRun(run, 1); }
    double SampAvgRV(int run) const { return SampAvg(run, 1); }
    double SampRngRV(int run) const { return SampRng(run, 1); }
    double SampSigRV(int run) const { return SampSig(run, 1); }
    double MaxAvgRV() const { return MaxAvg(1); }
    double MinAvgRV() const { return MinAvg(1); }
    double MaxRngRV() const { return MaxRng(1); }
    int FlagRV() const { return flag(1); }
    double AvgAvgRV() const { return AvgAvg(1); }
    double RngAvgRV() const { return RngAvg(1); }
    double SigAvgRV() const { return SigAvg(1); }
    int GoodObsRV() const { return GoodObs(1); }
    int GoodSampsRV() const { return GoodSamps(1); }

    // The last computation gave up because a response variable has more good
    // observations, or a run more replications, than a 16-bit count holds
    // (MaxObservations). Its callers must not read that as "no data".
    bool tooManyObservations() const { return m_tooMany; }
    static constexpr int MaxObservations = 32767;

    // The run count of the last computation.
    int runCount() const { return m_runs; }

    // A float as the decimal number its shortest text that reads back as the
    // same float names: 0.1f becomes the double nearest 0.1, and 5000001.5f
    // stays 5000001.5.
    static double decimalDouble(float x);

private:
    struct RunResult {
        int16_t good = 0;
        double avg = 0, rng = 0, sig = 0;
    };
    struct RvResult {
        int16_t flag = 0;
        float obsMin = 0, obsMax = 0;
        double avgAvg = 0, rngAvg = 0, sigAvg = 0;
        int16_t goodObs = 0, goodSamps = 0;
    };

    template <class Get> bool computeAll(int nRV, int nRuns, int nReps, bool withSigInd, Get get);
    const RunResult& run(int run, int rv) const;
    template <class Pick, class Better>
    double scan(int v, double start, Pick pick, Better better) const;
    const RvResult& rv(int rv) const;

    bool m_haveResults = false;
    bool m_tooMany = false;
    int m_runs = 0;
    int m_nRV = 0;
    std::vector<RunResult> m_run; // rv-major: (rv - 1) * m_runs + run - 1
    std::vector<RvResult> m_rv;
    std::vector<double> m_sigInd;
};

} // namespace vx
