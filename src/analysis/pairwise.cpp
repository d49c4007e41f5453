/*
 * Compares the run averages of one response and draws them as dots, with lines joining the
 * averages that cannot be told apart. The within-run error is pooled first, then the averages are
 * sorted and the chosen method fills a reach array: for each average, the position of the furthest
 * higher one that does not differ from it, or 0. PlaceGroupLines turns that array into lines on
 * rows. The means and reach arrays count from 1 in ascending order of average, with slot 0 as
 * padding.
 */
#include "analysis/pairwise.h"

#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/stattables.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vx {

namespace {

constexpr int Bins = 200;

QString noTableText() {
    return uiText("PWCnotab", "No comparison: the statistical tables give no value here");
}

// The pooled within-run error of the configured response: the squared
// deviations of the good observations from their run's average, with one
// degree of freedom per observation less one per run that has any. Each
// observation is read as the run statistics read it, so that it deviates
// from its own run's average and the deviations of a run sum to 0.
struct PooledError {
    double sse = 0;
    int df = 0;
    // Taking the smallest count gives the largest standard error, so unequal runs widen the limits
    // rather than narrow them.
    int perRun = 0; // observations of an average (the smallest count of a run)
};

PooledError pooledError(const Study& s, const Statistics& st) {
    PooledError e;
    int good = 0, runs = 0;
    for (int run = 1; run <= s.iNumRuns; ++run) {
        const double a = st.SampAvgRV(run);
        // A run without an average counts neither as a run nor towards the observations, so it
        // does not disturb the degrees of freedom.
        if (a == MissingValue) continue;
        ++runs;
        int n = 0;
        for (int rep = 1; rep <= s.iReps; ++rep) {
            const float y = s.GetDataRV(run, rep);
            if (y == MissingValue) continue;
            const double d = Statistics::decimalDouble(y) - a;
            e.sse += d * d;
            ++n;
        }
        good += n;
        if (e.perRun == 0 || n < e.perRun) e.perRun = n;
    }
    // Runs with 3, 2 and 1 good observations give 6 - 3 = 3, and perRun 1. One observation in
    // every run gives 0, which Pairwise refuses.
    e.df = good - runs;
    return e;
}

} // namespace

// Needs ascending means: the difference then only grows with j, so the first one above the limit
// ends the search. Averages 10, 12, 13 and 20 with a limit of 3 give reaches 3, 3, 0 and 0.
std::vector<int> LsdReach(const std::vector<double>& means, double lsd) {
    const int n = static_cast<int>(means.size()) - 1;
    std::vector<int> reach(means.size(), 0);
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (means[j] - means[i] <= lsd)
                reach[i] = j;
            else
                break;
        }
    return reach;
}

// The limit depends on how many averages the pair spans, both ends included: positions 2 and 5 use
// span[4]. Because p runs downwards, the first hit for i is its furthest partner, and the test for
// 0 stops nearer ones from replacing it.
std::vector<int> DuncanReach(const std::vector<double>& means, const std::vector<double>& span) {
    const int n = static_cast<int>(means.size()) - 1;
    std::vector<int> reach(means.size(), 0);
    for (int p = n; p >= 2; --p)
        for (int i = 1; i < p; ++i)
            if (means[p] - means[i] <= span[p - i + 1] && reach[i] == 0) reach[i] = p;
    return reach;
}

std::vector<GroupLine> PlaceGroupLines(std::vector<int> reach) {
    const int n = static_cast<int>(reach.size()) - 1;
    // Drops a line that lies wholly within an earlier one, as it would show nothing new. Reaches
    // 3, 3, 0 and 0 leave the single line from 1 to 3.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (reach[j] <= reach[i]) reach[j] = 0;
    std::vector<GroupLine> lines;
    std::vector<int> rowEnd; // the position where each row's last line ended
    for (int i = 1; i < n; ++i) {
        if (reach[i] <= 0) continue;
        size_t row = 0;
        while (row < rowEnd.size() && rowEnd[row] >= i)
            ++row;
        if (row == rowEnd.size()) rowEnd.push_back(0);
        rowEnd[row] = reach[i];
        lines.push_back({i, reach[i], static_cast<int>(row) + 1});
    }
    return lines;
}

void Pairwise(ChartPage& page, Study& s, Statistics& st) {
    Guarded(QStringLiteral("Pairwise"), [&] {
        // The response must be chosen before ComputeRV, and both steps must come before
        // pooledError, which reads that response's data and averages.
        s.ConfigureRV(s.PAIRWISE_sRVkey);
        st.ComputeRV(s);
        const PooledError pe = pooledError(s, st);
        if (pe.df <= 0)
            throw VxError(ErrDivisionByZero,
                          uiText("PWCerr1", "The number of replications must be greater than 1 "
                                            "to perform this analysis"));
        // The table look-ups take 16-bit degrees of freedom, so a larger count is refused here.
        const auto df = num::toInt16(pe.df);
        if (!df) throw VxError(ErrOverflow, QStringLiteral("Too many observations to compare"));
        const double mse = pe.sse / pe.df;

        auto c = page.NewChart(ChartPairwise);
        c->sTitle = uiText("Cht4", "Pairwise comparison of treatment means");
        c->xAxisCount = -1;
        c->sXlabel = s.GetRVname();
        c->sYlabel.clear();
        c->fValue = s.PAIRWISE_fAlpha;

        // The dots, stacked downwards where averages share one of the bins.
        // Averages compared in double precision: near 5,000,000 singles
        // hold them only to the nearest 0.5.
        const double hi = st.MaxAvgRV(), lo = st.MinAvgRV();
        std::vector<int16_t> bins(Bins + 1, 0);
        std::vector<double> means{0.0};
        for (int run = 1; run <= s.iNumRuns; ++run) {
            const double a = st.SampAvgRV(run);
            if (a == MissingValue) continue;
            means.push_back(a);
            // Equal averages all fall into the first bin.
            int bin = 0;
            // Between 10 and 20, an average of 15 falls into bin 100 and the highest into bin 200,
            // which is why the array has Bins + 1 slots.
            if (hi > lo) bin = std::clamp(static_cast<int>(std::floor((a - lo) * Bins / (hi - lo))), 0, Bins);
            auto dp = std::make_unique<DataPoint>();
            dp->sId2 = QString::number(run);
            dp->iDotType = 1;
            dp->fX = a;
            // The first dot of a bin sits at 0, the next at -0.4, then -0.8. Dots stay at or below
            // zero while group lines use rows from 1 up, so the two do not overlap.
            dp->fY = -0.4f * static_cast<float>(bins[static_cast<size_t>(bin)]);
            ++bins[static_cast<size_t>(bin)];
            c->AddData(dp);
        }
        // Sorting starts after the padding slot, or its 0.0 would mix with the averages. The dots
        // already carry their run numbers and are unaffected.
        std::sort(means.begin() + 1, means.end());
        const int n = static_cast<int>(means.size()) - 1;
        const QString using_ = uiText("using", "using") + u' ';

        std::vector<int> reach;
        switch (s.PAIRWISE_iAlgorithm) {
        case 0: {
            c->sText1 = using_ + QStringLiteral("Least Significant Difference");
            // The comparison is two-sided, so half of alpha goes to each tail.
            const auto t = ReadtPercent(*df, s.PAIRWISE_fAlpha / 2);
            if (!t) {
                c->sText2 = noTableText();
                return;
            }
            // This is t times the standard error of a difference between two averages: mse 4 with
            // 2 observations each gives 2, and a t of 2.5 makes the limit 5.
            const double lsd = *t * std::sqrt(2.0 * mse / pe.perRun);
            c->sText2 = uiText("LSD", "LSD") + QStringLiteral(" = ") + FormatSFn(4, lsd);
            reach = LsdReach(means, lsd);
            break;
        }
        case 1: {
            const double se = std::sqrt(mse / pe.perRun);
            c->sText1 = using_ + QStringLiteral("Duncan's Multiple Range Test");
            c->sText2 = uiText("AvgStdE", "Std error of an average") + QStringLiteral(" = ") +
                        FormatSFn(4, se);
            DuncanRanges ranges{};
            if (!ReadDuncanRow(*df, s.PAIRWISE_fAlpha, ranges)) {
                c->sText2 = noTableText();
                return;
            }
            std::vector<double> span(means.size() + 1, 0.0);
            for (int p = 2; p <= n; ++p) {
                int idx = 1;
                // Finds the first table column whose number of averages (row 1) reaches p. Running
                // past column 13 means the table cannot serve this many averages.
                while (idx <= 13 && ranges[1][idx] < p)
                    ++idx;
                if (idx > 13 || ranges[1][idx] <= 0)
                    throw VxError(ErrSubscript,
                                  uiText("PWCerr2", "Duncan's test can compare at most %s averages")
                                      .replace(QStringLiteral("%s"), num::userSingleText(ranges[1][13])));
                float r = ranges[2][idx];
                // Between two tabulated counts the range is interpolated linearly: 11 lies halfway
                // between columns for 10 and 12. Column 1 has to hold the count 2, otherwise p = 2
                // would read column 0.
                if (ranges[1][idx] != p)
                    r = ranges[2][idx - 1] + (ranges[2][idx] - ranges[2][idx - 1]) *
                                                 (p - ranges[1][idx - 1]) /
                                                 (ranges[1][idx] - ranges[1][idx - 1]);
                span[p] = r * se;
            }
            reach = DuncanReach(means, span);
            break;
        }
        // Any other algorithm number leaves the chart with its dots but no method text or lines.
        default:
            return;
        }
        for (const GroupLine& g : PlaceGroupLines(reach)) {
            // Each line is a pair of points at the same row, with the last argument true on the
            // point that ends it.
            c->AddLinePoint(means[g.from], g.row, 0, 1, false);
            c->AddLinePoint(means[g.to], g.row, 0, 1, true);
        }
    });
}

void Pairwise() {
    AppState& a = app();
    if (!a.CurStudy) return;
    Pairwise(chartPage(), *a.CurStudy, a.TheStats());
}

} // namespace vx
