/*
 * Works out values for missing cells and, as a separate step, writes them into the study. The
 * computing function only reads the study and collects its results in a list, by one route for a
 * study without replicates and by another for a replicated one. Each failure returns with that
 * list empty, so passing a failed result to the applying function changes nothing.
 */
#include "mainwindow/extrapolation.h"

#include "model/study.h"
#include "platform/specialvalues.h"
#include "stats/statistics.h"

namespace vx {

Extrapolation computeExtrapolation(const Study& study, Statistics& stats) {
    Extrapolation out;
    if (study.iDesFlag & (DesUnstructured | DesCentralComposite)) {
        out.error = ExtrapolationError::DesignNotAllowed;
        return out;
    }
    // Has to run before either route below, since AvgAvg and SampAvg are read from these
    // statistics.
    if (!stats.Compute(study)) {
        out.error = stats.tooManyObservations() ? ExtrapolationError::TooManyObservations
                                                : ExtrapolationError::RunWithoutValues;
        return out;
    }
    const int nRV = study.StudyRespVars.count();
    const int N = study.iNumRuns;
    const int nF = study.Factors.count();

    if (study.iReps < 2) {
        for (int rv = 1; rv <= nRV; ++rv) {
            // The values as they stand while filling: earlier estimates count.
            std::vector<float> y(N + 1);
            for (int i = 1; i <= N; ++i)
                y[i] = study.GetData(rv, i, 1);
            // Worked in double precision and stored once as a single.
            const double grand = stats.AvgAvg(rv);
            for (int i = 1; i <= N; ++i) {
                // An excluded measurement is kept, not estimated.
                if (y[i] != MissingValue || (study.GetFlag(rv, i, 1) & DataExcluded)) continue;
                double est = grand;
                // Each factor shifts the estimate by its level's distance from the grand average:
                // with a grand average of 10 and level averages of 12 and 9, est goes from 10 to
                // 12 to 11.
                for (int f = 1; f <= nF; ++f) {
                    const int level = study.GetTreatmentLevel(f, i);
                    double sum = 0.0;
                    int n = 0;
                    for (int j = 1; j <= N; ++j)
                        if (study.GetTreatmentLevel(f, j) == level && y[j] > MissingValue) {
                            sum += y[j];
                            ++n;
                        }
                    if (n == 0) {
                        // Drops the estimates of earlier runs and response variables too, so that
                        // a failure never hands back a partial list.
                        out.cells.clear();
                        out.error = ExtrapolationError::LevelWithoutValues;
                        return out;
                    }
                    est += sum / n - grand;
                }
                y[i] = float(est);
                out.cells.push_back({rv, i, 1, y[i]});
            }
        }
        return out;
    }

    for (int rv = 1; rv <= nRV; ++rv)
        for (int i = 1; i <= N; ++i) {
            // Narrowed to single before the comparison with MissingValue; the same single is then
            // given to each missing replicate of the run.
            const float m = float(stats.SampAvg(i, rv));
            if (m == MissingValue) {
                out.cells.clear();
                out.error = ExtrapolationError::RunWithoutValues;
                return out;
            }
            for (int k = 1; k <= study.iReps; ++k)
                if (study.GetData(rv, i, k) == MissingValue &&
                    !(study.GetFlag(rv, i, k) & DataExcluded))
                    out.cells.push_back({rv, i, k, m});
        }
    return out;
}

void applyExtrapolation(Study& study, const Extrapolation& e) {
    for (const ExtrapolatedCell& c : e.cells) {
        study.SetData(c.rv, c.run, c.rep, c.value);
        // The flag is read back and combined, so bits already set on the cell survive.
        study.SetFlag(c.rv, c.run, c.rep, study.GetFlag(c.rv, c.run, c.rep) | DataExtrapolated);
    }
}

} // namespace vx
