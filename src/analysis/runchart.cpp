/*
 * Plots the per-run averages of a study's responses, and on request their ranges, as one series
 * per response. SetupRunChart recomputes the statistics first, because both the points and their
 * scales are read from them. It then opens a chart and has addSeries fill it, once per measure.
 * The work runs inside Guarded, so the error thrown for a zero divisor ends the call there.
 * RunChartHasFlatResponse computes nothing itself and relies on statistics already worked out for
 * the study.
 */
#include "analysis/runchart.h"

#include "charts/chart.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <algorithm>
#include <memory>

namespace vx {

namespace {

// What one series is scaled by.
struct SeriesScale {
    double centre, low, high, sd;
};

enum class RunMeasure { Averages, Ranges };

// Ranges are coded from 0, not from the smallest range: with a largest range of 8, a range of 6
// codes to 2 * 6 / 8 - 1 = 0.5. Both measures use SigInd as the sigma unit.
SeriesScale seriesScale(const Statistics& st, int rv, RunMeasure m) {
    if (m == RunMeasure::Averages) return {st.AvgAvg(rv), st.MinAvg(rv), st.MaxAvg(rv), st.SigInd(rv)};
    return {st.RngAvg(rv), 0.0, st.MaxRng(rv), st.SigInd(rv)};
}

// A floating-point division by zero would give an infinity or a NaN and plot it, so an exact 0 is
// turned into an error instead.
double divided(double numerator, double divisor) {
    if (divisor == 0.0) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    return numerator / divisor;
}

void addSeries(Chart& c, const Study& s, const Statistics& st, RunMeasure m) {
    const int n = std::min(s.StudyRespVars.count(), RunChartMaxSeries);
    const bool everyFifth = s.RUN_flags & RunLabelEveryFifth;
    for (int rv = 1; rv <= n; ++rv) {
        const QString name = s.GetPRVName2(s.StudyRespVars.item(rv)->sKey);
        const SeriesScale k = seriesScale(st, rv, m);
        for (int r = 1; r <= s.iNumRuns; ++r) {
            auto dp = std::make_unique<DataPoint>();
            // The first series numbers the runs under the axis; the others'
            // points share its positions and add no tick or number of their
            // own, so that the axis reads as numbered runs and is thinned out
            // as such where the numbers do not all fit.
            const bool numbered = rv == 1 && (!everyFifth || r % 5 == 0);
            // With the every-fifth flag the numbered runs are 5, 10, 15 and so on; run 1 then has
            // no number.
            if (numbered) dp->sId = QString::number(r);
            double y = m == RunMeasure::Averages ? st.SampAvg(r, rv) : st.SampRng(r, rv);
            // A missing value passes through unscaled, since scaling would turn the marker into an
            // ordinary number.
            if (y != MissingValue) {
                // Coded: with low 10 and high 20, an average of 15 becomes 0 and the ends become
                // -1 and +1. Sigma: with centre 15 and sd 2, a value of 18 becomes 1.5. Any other
                // scaling leaves the actual value.
                if (s.RUN_iScaling == 1)
                    y = 2.0 * divided(y - k.low, k.high - k.low) - 1.0;
                else if (s.RUN_iScaling == 2)
                    y = divided(y - k.centre, k.sd);
            }
            dp->sId2 = name;
            dp->iDotType = static_cast<int16_t>(MarkerIndex(rv));
            dp->idf = numbered ? 1 : 0;
            dp->fX = r;
            dp->fY = y;
            // Run 1 starts a new line; otherwise each series would be tied to the last run of the
            // one before.
            dp->bJoined = r > 1;
            c.AddData(dp);
        }
    }
}

QString scaleTitle(int scaling) {
    switch (scaling) {
    case 0:
        return GetText(QStringLiteral("Actual"));
    case 1:
        return GetText(QStringLiteral("Coded"));
    case 2:
        return GetText(QStringLiteral("Sigma"));
    default:
        return {};
    }
}

} // namespace

void SetupRunChart(ChartPage& page, const Study& s, Statistics& st) {
    Guarded(QStringLiteral("SetupRunChart"), [&] {
        st.Compute(s);
        const QString yTitle = scaleTitle(s.RUN_iScaling);
        const auto start = [&](const QString& titleKey, const char* textType) {
            auto c = page.NewChart(ChartRun);
            c->sTitle = GetText(titleKey);
            c->xAxisCount = static_cast<int16_t>(s.iNumRuns + 1);
            c->sXlabel = GetText(QStringLiteral("RunNo"));
            c->sYlabel = yTitle;
            // The renderer and the point texts tell the kinds apart by this
            // text, so it is never translated.
            c->sTextType = QString::fromLatin1(textType);
            return c;
        };
        auto averages = start(s.iReps == 1 ? QStringLiteral("Cht5") : QStringLiteral("Cht6"), "Mean");
        addSeries(*averages, s, st, RunMeasure::Averages);

        bool anyRange = false;
        for (int rv = 1; rv <= s.StudyRespVars.count(); ++rv)
            if (st.RngAvg(rv) > 0.0f) anyRange = true;
        if ((s.RUN_flags & RunShowRange) && s.iReps != 1 && anyRange) {
            auto ranges = start(QStringLiteral("Cht7"), "Range");
            addSeries(*ranges, s, st, RunMeasure::Ranges);
        }
    });
}

void SetupRunChart() {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupRunChart(chartPage(), *a.CurStudy, a.TheStats());
}

// The equality matches the zero divisor addSeries would meet when coding averages. Ranges are not
// looked at.
bool RunChartHasFlatResponse(const Study& s, const Statistics& st) {
    const int n = std::min(s.StudyRespVars.count(), RunChartMaxSeries);
    for (int rv = 1; rv <= n; ++rv)
        if (st.MinAvg(rv) == st.MaxAvg(rv)) return true;
    return false;
}

} // namespace vx
