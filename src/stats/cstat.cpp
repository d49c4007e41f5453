#include "stats/cstat.h"

#include "model/study.h"
#include "model/treatment.h"
#include "platform/specialvalues.h"
#include "stats/statistics.h"

#include <vector>

namespace vx {

namespace {

enum class RunGroup { Base, Centre, Neither };

// A centre run has every factor at its centre (code 0); an axial run stands
// outside both the base design and the centre, and a free-form run holds
// values, not codes, so it belongs to the base design.
RunGroup groupOf(const Study& study, int run) {
    const Treatment& t = *study.Treatments.item(run);
    if (t.isAxial()) return RunGroup::Neither;
    if (study.iDesFlag & DesUnstructured) return RunGroup::Base;
    const int k = study.Factors.count();
    if (k < 1 || t.sTlist.size() < k) return RunGroup::Base;
    for (int f = 1; f <= k; ++f)
        if (t.GetLevel(f) != 0) return RunGroup::Base;
    return RunGroup::Centre;
}

} // namespace

bool Cstat::Compute(const Study& study, int rv, const Statistics& stats) {
    return compute(
        study, [&](int run, int rep) { return study.GetData(rv, run, rep); },
        [&](int run) { return stats.SampSig(run, rv); });
}

bool Cstat::ComputeRV(const Study& study, const Statistics& stats) {
    return compute(
        study, [&](int run, int rep) { return study.GetDataRV(run, rep); },
        [&](int run) { return stats.SampSigRV(run); });
}

template <class Get, class Sig> bool Cstat::compute(const Study& study, Get get, Sig sig) {
    fFnum = fFmean = fFsum2 = fFvar = fFruns = 0;
    fCnum = fCmean = fCsum2 = fCvar = 0;
    sErrMsg.clear();
    bool ok = true;
    try {
        double fSum = 0, fSum2 = 0, varSum = 0, cSum2 = 0;
        int fN = 0, varRuns = 0, runs = 0;
        std::vector<double> centre;
        for (int run = 1; run <= study.iNumRuns; ++run) {
            const RunGroup group = groupOf(study, run);
            if (group == RunGroup::Neither) continue;
            const bool isCentre = group == RunGroup::Centre;
            if (!isCentre) {
                ++runs;
                const double s = sig(run);
                if (s > MissingValue) {
                    varSum += s * s;
                    ++varRuns;
                }
            }
            for (int rep = 1; rep <= study.iReps; ++rep) {
                const float stored = get(run, rep);
                if (stored == MissingValue) {
                    // A missing centre point only leaves the centre with fewer.
                    if (!isCentre) {
                        ok = false;
                        sErrMsg = QStringLiteral("Data is missing from the base design");
                    }
                    continue;
                }
                // Each observation as the run statistics read it, the
                // decimal its shortest text names, so that the curvature
                // and the centre points' variance add up with the sums of
                // squares taken from those statistics.
                const double x = Statistics::decimalDouble(stored);
                if (isCentre) {
                    centre.push_back(x);
                    cSum2 += x * x;
                } else {
                    ++fN;
                    fSum += x;
                    fSum2 += x * x;
                }
            }
        }
        fFruns = float(runs);
        fFnum = float(fN);
        fFsum2 = float(fSum2);
        if (fN > 0) fFmean = fSum / fN;
        if (varRuns > 0) fFvar = float(varSum / varRuns);
        const int cN = int(centre.size());
        fCnum = float(cN);
        fCsum2 = float(cSum2);
        if (cN > 0) {
            double sum = 0;
            for (double x : centre)
                sum += x;
            const double mean = sum / cN;
            fCmean = mean;
            if (cN > 1) {
                double ss = 0;
                for (double x : centre)
                    ss += (x - mean) * (x - mean);
                fCvar = float(ss / (cN - 1));
            }
        }
    } catch (...) {
        sErrMsg = QStringLiteral("Unknown error");
        return false;
    }
    return ok;
}

} // namespace vx
