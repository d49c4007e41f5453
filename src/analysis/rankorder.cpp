#include "analysis/rankorder.h"

#include "model/factor.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "stats/statistics.h"

namespace vx {

namespace {

bool measuredByValue(const Study& study) {
    // Axial runs hold natural values too: their codes are no place on a level scale.
    return study.iDesFlag &
           (DesCentrePoints | DesCentralComposite | DesUnstructured | DesAxialPoints);
}

float settingOf(const Study& study, bool byValue, int f, int run) {
    if (byValue) return levelValue(study.GetTreatmentLevelName(f, run));
    return float(study.GetTreatmentLevel(f, run));
}

} // namespace

RankScale RankScaleOf(const Study& study) {
    RankScale s;
    s.byValue = measuredByValue(study);
    const int k = study.Factors.count();
    for (int f = 1; f <= k; ++f) {
        float lo = 1, hi = float(study.GetNumLevels(f));
        if (s.byValue) {
            lo = 1e9f;
            hi = -1e9f;
            for (int run = 1; run <= study.iNumRuns; ++run) {
                const float x = settingOf(study, true, f, run);
                if (x < lo) lo = x;
                if (x > hi) hi = x;
            }
        }
        s.lo.push_back(lo);
        s.hi.push_back(hi);
    }
    return s;
}

int RankPercent(float x, float lo, float hi) {
    if (!(hi > lo)) return 50;
    const float p = (x - lo) * 100.0f / (hi - lo);
    return int(num::roundHalfEven(double(p)));
}

std::vector<RankRow> RankRuns(Study& study, Statistics& stats, const QString& key, bool averages) {
    const RankScale scale = RankScaleOf(study);
    study.ConfigureRV(key);
    stats.ComputeRV(study);
    const int runs = study.iNumRuns;
    const int n = averages ? 1 : study.iReps;
    const int k = study.Factors.count();
    // Which observations are listed already, by run and replication.
    std::vector<char> listed(size_t(runs + 1) * size_t(n + 1), 0);
    auto mark = [&](int run, int rep) -> char& { return listed[size_t(run) * size_t(n + 1) + rep]; };

    std::vector<RankRow> rows;
    rows.reserve(size_t(runs) * size_t(n));
    for (int i = 0; i < runs * n; ++i) {
        float best = -1e9f;
        int bestRun = 0, bestRep = 0;
        for (int run = 1; run <= runs; ++run)
            for (int rep = 1; rep <= n; ++rep) {
                if (mark(run, rep)) continue;
                const float v = averages ? stats.SampAvgRV(run) : study.GetDataRV(run, rep);
                // The first unlisted value starts the search, so even values
                // below -1e9 are listed.
                if (bestRun == 0 || v >= best) {
                    best = v;
                    bestRun = run;
                    bestRep = rep;
                }
            }
        if (bestRun == 0) break;
        mark(bestRun, bestRep) = 1;
        RankRow row;
        row.run = bestRun;
        row.rep = bestRep;
        row.value = best;
        row.label = QString::number(bestRun);
        if (n != 1) row.label += QChar(u'a' + (bestRep - 1));
        for (int f = 1; f <= k; ++f) {
            row.settings << study.GetTreatmentLevelName(f, bestRun);
            const float x = settingOf(study, scale.byValue, f, bestRun);
            row.percent.push_back(RankPercent(x, scale.lo[size_t(f - 1)], scale.hi[size_t(f - 1)]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vx
