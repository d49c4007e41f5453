#pragma once
// Descriptive statistics of one study: for every response variable and run the
// number of good observations and the run's average, range and standard
// deviation; for every response variable the grand average, the average run
// range and run standard deviation, the standard deviation of the individual
// observations, counts, extremes and data-state bits.
//
// A good observation is any value the study returns other than MissingValue
// (empty and excluded cells both count as missing). Results describe the last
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
    float SampAvg(int run, int rv) const; // MissingValue when the run has none
    float SampRng(int run, int rv) const; // MissingValue when the run has fewer than 2
    float SampSig(int run, int rv) const; // divisor n - 1; MissingValue below 2
    float MaxAvg(int rv) const; // largest run average; -1e9 when none
    float MinAvg(int rv) const; // smallest run average; 1e9 when none
    float MaxRng(int rv) const; // largest run range; -1e9 when none
    int flag(int rv) const;
    float AvgAvg(int rv) const; // mean of every good observation
    float RngAvg(int rv) const; // sum of run ranges / GoodSamps
    float SigAvg(int rv) const; // sum of run standard deviations / GoodSamps
    float SigInd(int rv) const; // standard deviation of the individual observations
    int GoodObs(int rv) const;
    int GoodSamps(int rv) const; // runs with at least one good observation
    // The smallest and largest good observation rounded to a whole number,
    // halves to even; 1e9 and -1e9 when there is none. Returned as a float so
    // that measurements beyond the 16-bit range keep their size.
    float ObsMin(int rv) const;
    float ObsMax(int rv) const;

    // The same for rv = 1, after ComputeRV.
    int ObsGoodPerRunRV(int run) const { return ObsGoodPerRun(run, 1); }
    float SampAvgRV(int run) const { return SampAvg(run, 1); }
    float SampRngRV(int run) const { return SampRng(run, 1); }
    float SampSigRV(int run) const { return SampSig(run, 1); }
    float MaxAvgRV() const { return MaxAvg(1); }
    float MinAvgRV() const { return MinAvg(1); }
    float MaxRngRV() const { return MaxRng(1); }
    int FlagRV() const { return flag(1); }
    float AvgAvgRV() const { return AvgAvg(1); }
    float RngAvgRV() const { return RngAvg(1); }
    float SigAvgRV() const { return SigAvg(1); }
    int GoodObsRV() const { return GoodObs(1); }
    int GoodSampsRV() const { return GoodSamps(1); }

    // The last computation gave up because a response variable has more good
    // observations, or a run more replications, than a 16-bit count holds
    // (MaxObservations). Its callers must not read that as "no data".
    bool tooManyObservations() const { return m_tooMany; }
    static constexpr int MaxObservations = 32767;

    // The run count of the last computation.
    int runCount() const { return m_runs; }

    // A float as the decimal number its shortest text of at most seven
    // significant digits names: 0.1f becomes the double nearest 0.1.
    static double decimalDouble(float x);

private:
    struct RunResult {
        int16_t good = 0;
        float avg = 0, rng = 0, sig = 0;
    };
    struct RvResult {
        int16_t flag = 0;
        float obsMin = 0, obsMax = 0, avgAvg = 0, rngAvg = 0, sigAvg = 0;
        int16_t goodObs = 0, goodSamps = 0;
    };

    template <class Get> bool computeAll(int nRV, int nRuns, int nReps, bool withSigInd, Get get);
    const RunResult& run(int run, int rv) const;
    template <class Pick, class Better>
    float scan(int v, float start, Pick pick, Better better) const;
    const RvResult& rv(int rv) const;

    bool m_haveResults = false;
    bool m_tooMany = false;
    int m_runs = 0;
    int m_nRV = 0;
    std::vector<RunResult> m_run; // rv-major: (rv - 1) * m_runs + run - 1
    std::vector<RvResult> m_rv;
    std::vector<float> m_sigInd;
};

} // namespace vx
