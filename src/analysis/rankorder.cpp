/*
 * Lists the runs of a study, or each replication of them, from the largest response to the
 * smallest, with every factor setting also given as a percentage of that factor's range.
 * RankScaleOf finds the ranges first, either from the natural values of the runs or from the level
 * numbers; RankRuns sorts the responses and places each setting with RankPercent. Both must use
 * the same kind of value, so byValue travels with the scale.
 */
#include "analysis/rankorder.h"

#include "model/factor.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>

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
            // Starts inverted so that the first setting replaces both ends. Without runs hi stays
            // below lo, and RankPercent then answers 50.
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
    // A factor that never changes has no range, so this avoids a division by zero and puts it in
    // the middle. The negated form also catches a NaN bound.
    if (!(hi > lo)) return 50;
    const float p = (x - lo) * 100.0f / (hi - lo);
    // Level 2 on a scale from 1 to 9 gives 12.5, which rounds to the even 12.
    return int(num::roundHalfEven(double(p)));
}

std::vector<RankRow> RankRuns(Study& study, Statistics& stats, const QString& key, bool averages) {
    const RankScale scale = RankScaleOf(study);
    // The response must be configured before ComputeRV, and both must run before the values are
    // read below. The study and stats passed in stay set to this response.
    study.ConfigureRV(key);
    stats.ComputeRV(study);
    const int runs = study.iNumRuns;
    const int n = averages ? 1 : study.iReps;
    const int k = study.Factors.count();
    // Run averages rank in double precision: near 5,000,000 singles would
    // tie averages that differ.
    struct Entry {
        double value;
        int run, rep;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(runs) * size_t(n));
    for (int run = 1; run <= runs; ++run)
        for (int rep = 1; rep <= n; ++rep)
            entries.push_back(
                {averages ? stats.SampAvgRV(run) : double(study.GetDataRV(run, rep)), run, rep});
    // Largest first; among equal values the later run, then the later
    // replication. A value that is not a number goes last.
    const auto order = [](double v) { return std::isnan(v) ? -HUGE_VAL : v; };
    // std::sort needs a consistent order, which a raw NaN would break; order() maps it to minus
    // infinity.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const double ka = order(a.value), kb = order(b.value);
        if (ka != kb) return ka > kb;
        return a.run != b.run ? a.run > b.run : a.rep > b.rep;
    });

    std::vector<RankRow> rows;
    rows.reserve(entries.size());
    for (const Entry& e : entries) {
        RankRow row;
        row.run = e.run;
        row.rep = e.rep;
        // Narrowed to single only after the sort, so rows that show the same value may still have
        // ranked apart.
        row.value = float(e.value);
        row.label = QString::number(e.run);
        // Replication 2 of run 3 is labelled "3b"; with one entry per run the number stands alone.
        if (n != 1) row.label += QChar(u'a' + (e.rep - 1));
        for (int f = 1; f <= k; ++f) {
            row.settings << study.GetTreatmentLevelText(f, e.run);
            const float x = settingOf(study, scale.byValue, f, e.run);
            // Factors count from 1 but the scale's vectors from 0.
            row.percent.push_back(RankPercent(x, scale.lo[size_t(f - 1)], scale.hi[size_t(f - 1)]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vx
