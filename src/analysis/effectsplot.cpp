/*
 * Draws the averages of a study's response at the levels of one factor, or in the cells of two,
 * one chart per filter in a comma list. The public functions build a short-lived object inside the
 * error guard, and its run prepares the response once, then takes each filter in turn, sets up a
 * chart and hands it to the one-factor or two-factor routine. Those routines rely on the factor
 * numbers and the current filter being set beforehand, as they read them from members.
 */
#include "analysis/effectsplot.h"

#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/analysissettings.h"
#include "model/filter.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "stats/statistics.h"

#include <memory>
#include <optional>
#include <vector>

namespace vx {

namespace {

class EffectsPlot {
public:
    EffectsPlot(ChartPage& page, Study& study, Statistics& stats)
        : m_page(page), m_s(study), m_st(stats) {}

    // Takes its own copy of the list, as the loop eats it item by item until nothing is left; an
    // empty list adds no chart.
    void run(QString filters) {
        m_f1 = m_s.GetFactorNum(m_s.FXPLOT_sF1Key);
        m_f2 = m_s.GetFactorNum(m_s.FXPLOT_sF2Key);
        // The response is prepared ahead of the loop because the run averages, the single
        // observations and the axis title are all read after it.
        m_s.ConfigureRV(m_s.FXPLOT_sRVkey);
        m_st.ComputeRV(m_s);
        while (!filters.isEmpty()) {
            const QString item = PopCommaItem(filters);
            m_filter.InitnoRV(m_s, item, 0);
            const bool two = !m_s.FXPLOT_sF2Key.isEmpty();
            auto c = m_page.NewChart(two ? ChartEffects2 : ChartEffects1);
            const int levels = m_s.GetPFactorLevelsCount(m_s.FXPLOT_sF1Key);
            c->sTitle = uiText("FXPlot", "Effects plot");
            c->xAxisCount = static_cast<int16_t>(2 * levels);
            c->sXlabel = m_s.GetPFactorName2(m_s.FXPLOT_sF1Key);
            c->sYlabel = m_s.GetRVname2();
            c->sText1 = item == QLatin1String(AllDataFilter)
                            ? uiText("AllData", "All data")
                            : uiText("Filterby", "Filtered by") + u' ' + m_s.FilterToText(item);
            if (two) {
                c->sText2 = m_s.GetPFactorName2(m_s.FXPLOT_sF2Key);
                twoFactors(*c, levels);
            } else {
                oneFactor(*c, levels);
            }
        }
    }

private:
    // Levels count from 1 and sit on the odd places of an axis of twice their number: three levels
    // fall at 1, 3 and 5 of 6.
    double position(int level) const { return 2 * level - 1; }

    void oneFactor(Chart& c, int levels) {
        // Indexed by level number, so slot 0 stays unused.
        std::vector<double> sum(static_cast<size_t>(levels) + 1, 0.0);
        std::vector<int> count(static_cast<size_t>(levels) + 1, 0);
        for (int j = 1; j <= levels; ++j) {
            const QString name = m_s.GetPFactorLevelText(m_s.FXPLOT_sF1Key, j);
            for (int run = 1; run <= m_s.iNumRuns; ++run) {
                if (m_s.GetTreatmentLevel(m_f1, run) != j || !m_filter.bRunIsGood(run)) continue;
                const double a = m_st.SampAvgRV(run);
                // A run without an average must be dropped before the sum, or the marker value
                // would enter the mean.
                if (a == MissingValue) continue;
                sum[size_t(j)] += a;
                ++count[size_t(j)];
                auto dp = std::make_unique<DataPoint>();
                dp->sId = name;
                dp->sId2 = QString::number(run);
                dp->idf = 2;
                dp->iDotType = 9;
                dp->fX = position(j);
                dp->fY = a;
                c.AddData(dp);
            }
        }
        // The means follow all the single runs, and only they are joined; the first one drawn
        // starts the line, whichever level it has.
        bool joined = false;
        for (int j = 1; j <= levels; ++j) {
            if (count[size_t(j)] == 0) continue;
            auto dp = std::make_unique<DataPoint>();
            dp->sId = m_s.GetPFactorLevelText(m_s.FXPLOT_sF1Key, j);
            dp->idf = 1;
            dp->iDotType = 1;
            dp->fX = position(j);
            dp->fY = sum[size_t(j)] / count[size_t(j)];
            dp->bJoined = joined;
            c.AddData(dp);
            joined = true;
        }
    }

    void twoFactors(Chart& c, int levels) {
        const int levels2 = m_s.GetPFactorLevelsCount(m_s.FXPLOT_sF2Key);
        // Each level is named by the first series with a mean there, and
        // each series by its last mean: a cell without runs leaves neither
        // unnamed.
        std::vector<bool> named(static_cast<size_t>(levels) + 1, false);
        for (int k = 1; k <= levels2; ++k) {
            bool joined = false;
            std::optional<size_t> last;
            for (int j = 1; j <= levels; ++j) {
                double s = 0;
                int n = 0;
                for (int run = 1; run <= m_s.iNumRuns; ++run) {
                    if (m_s.GetTreatmentLevel(m_f2, run) != k || m_s.GetTreatmentLevel(m_f1, run) != j ||
                        !m_filter.bRunIsGood(run))
                        continue;
                    for (int rep = 1; rep <= m_s.iReps; ++rep) {
                        const float y = m_s.GetDataRV(run, rep);
                        if (y == MissingValue) continue;
                        // Every observation weighs the same here: a run with the single value 10
                        // and one with 20, 20, 20 give 70 / 4 = 17.5, where the one-factor chart
                        // gives 15.
                        s += Statistics::decimalDouble(y);
                        ++n;
                    }
                }
                if (n == 0) continue;
                auto dp = std::make_unique<DataPoint>();
                dp->idf = named[size_t(j)] ? 0 : 1;
                named[size_t(j)] = true;
                // Chosen by level number, not by series drawn, so a level keeps its marker from
                // chart to chart even when another has no data.
                dp->iDotType = static_cast<int16_t>(MarkerIndex(k));
                dp->fX = position(j);
                dp->fY = s / n;
                dp->sId = m_s.GetPFactorLevelText(m_s.FXPLOT_sF1Key, j);
                dp->sId2 = m_s.GetPFactorLevelText(m_s.FXPLOT_sF2Key, k);
                dp->bJoined = joined;
                // Read before the point is added, so the size is the index the point is about to
                // get.
                last = c.DataPoints.size();
                c.AddData(dp);
                joined = true;
            }
            // Adds the series bit without losing the level bit. With two levels each and the cell
            // of level 2 in series 1 empty, series 1 has one point, 1 then 3; series 2 has 0 and
            // then 3.
            if (last) c.DataPoints[*last].idf |= 2;
        }
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    Filter m_filter;
    int m_f1 = 0, m_f2 = 0;
};

} // namespace

void SetupFXPlot(ChartPage& page, Study& study, Statistics& stats, QString filters) {
    Guarded(QStringLiteral("SetupFXPlot"),
            [&] { EffectsPlot(page, study, stats).run(std::move(filters)); });
}

void SetupFXPlot(const QString& filters) {
    AppState& a = app();
    // Without a current study there is nothing to plot, and the call ends silently.
    if (!a.CurStudy) return;
    SetupFXPlot(chartPage(), *a.CurStudy, a.TheStats(), filters);
}

} // namespace vx
