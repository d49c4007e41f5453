/*
 * Draws decision-limit charts for a study, one per item of a comma list, through a builder that
 * lives for a single call. The builder first selects the response and recomputes the statistics,
 * then looks up v and d2 once; the charts read those results, so this order has to stay. The two
 * charts over runs share one plotting pass, which also decides which runs count towards the centre
 * line, while a factor chart averages the observations level by level. A table lookup that gives
 * nothing travels as an empty optional, and the chart then keeps its centre line and carries a
 * note.
 */
#include "analysis/anom.h"

#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"
#include "stats/stattables.h"
#include "stats/statistics.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

namespace {

// The standard error of a mean of `count` observations from the mean range:
// R̄ / d2 / √count.
double standardError(double meanRange, float d2, int count) {
    // With a mean range of 4, a d2 of 2 and 4 observations this is 4 / 2 / 2 = 1. Callers must
    // rule out a d2 or a count of 0 beforehand.
    return meanRange / d2 / std::sqrt(static_cast<double>(count));
}

QString noLimitsText() {
    return uiText("ANOMnolim", "No decision limits: the statistical tables give no value here");
}

// Holds references, so the page, study and statistics must outlive it; SetupANOM makes one as a
// temporary for each call.
class AnomBuilder {
public:
    AnomBuilder(ChartPage& page, Study& study, Statistics& stats)
        : m_page(page), m_s(study), m_st(stats) {}

    void run(QString charts) {
        m_s.ConfigureRV(m_s.ANOM_sRVkey);
        m_st.ComputeRV(m_s);
        if (m_s.iReps > 1) {
            float v = 0, d2 = 0;
            // d2 is a divisor later, so a value that is not positive counts as not found. v and d2
            // are stored together or not at all, which lets criticalValue test d2 alone.
            if (ReadTableB(m_s.iReps, m_s.iNumRuns, v, d2) && d2 > 0) {
                m_v = v;
                m_d2 = d2;
            }
        }
        // The list is used up from the front. Whatever is not one of the two fixed names is taken
        // as a factor key, and an unknown key throws, which also drops the items after it.
        while (!charts.isEmpty()) {
            const QString item = PopCommaItem(charts);
            if (item == u"1WX")
                averagesChart();
            else if (item == u"1WR")
                rangesChart();
            else
                mainEffectsChart(item);
        }
    }

private:
    // Worked in double precision: a single near 5,000,000 holds a sum or a
    // mean of the data only to the nearest 0.5 or coarser.
    struct OneWay {
        double grandAverage = 0;
        double meanRange = 0;
        int kept = 0; // runs left in the centre-line statistics
    };

    std::shared_ptr<Chart> newOneWayChart(const char* titleKey, const char* title,
                                          const char* textType) {
        auto c = m_page.NewChart(ChartDecision);
        c->sTitle = uiText(titleKey, title);
        c->xAxisCount = static_cast<int16_t>(m_s.iNumRuns + 1);
        c->sXlabel = uiText("RunNo", "Run number");
        c->sYlabel = m_s.GetRVname2();
        c->sTextType = QString::fromLatin1(textType);
        return c;
    }

    // Plots every run, grouped by the subgrouping factor's levels or in run
    // order, and returns the centre-line statistics of the runs left in.
    OneWay plotRuns(Chart& c, bool ranges) {
        // Bounds this wide keep every ordinary range in, so no run is screened out unless the flag
        // below narrows them.
        double lowR = -1e9, highR = 1e9;
        if ((m_s.ANOM_flags & 1) && m_s.iReps > 1) {
            // The screening limits come from the statistics' mean range and are applied once; they
            // are not worked out again after runs drop out. With a D4 of 2 and a mean range of 5,
            // a run whose range is 11 lies above 10 and is left out.
            const double r0 = m_st.RngAvgRV();
            if (const auto d4 = ReadTableC(m_s.iReps, QStringLiteral("D4"))) highR = *d4 * r0;
            const auto d3 = ReadTableC(m_s.iReps, QStringLiteral("D3"));
            if (d3 && *d3 != MissingValue) lowR = *d3 * r0;
        }
        const int f = m_s.ANOM_iSubgrouping;
        int groups = 1;
        QString groupKey;
        if (f == 0) {
            if (!ranges) c.sText1 = uiText("RunOrder", "Run order");
        } else {
            groupKey = m_s.Factors.item(f)->sText;
            groups = m_s.GetPFactorLevelsCount(groupKey);
            if (!ranges)
                c.sText1 = uiText("FacOrder", "Grouped by") + u' ' + m_s.GetPFactorName2(groupKey);
        }
        const bool everyFifth = m_s.ANOM_flags & 2;
        int x = 0, count = 0, kept = 0;
        double sumAvg = 0, sumR = 0;
        for (int g = 1; g <= groups; ++g) {
            // In run order the first point already counts as joined, so it is not mistaken for the
            // start of a group and the empty groupKey is not looked up.
            bool joined = f == 0;
            for (int run = 1; run <= m_s.iNumRuns; ++run) {
                if (f != 0 && m_s.GetTreatmentLevel(f, run) != g) continue;
                auto dp = std::make_unique<DataPoint>();
                dp->bJoined = joined;
                ++count;
                dp->sId = QString::number(run);
                // The low bit is set on every point or, with flag 2, on each fifth; the count runs
                // on across groups. The first point of a group adds 2, so it carries 2 or 3.
                dp->idf = everyFifth && count % 5 != 0 ? 0 : 1;
                if (!joined) {
                    dp->idf += 2;
                    dp->sId2 = m_s.GetPFactorLevelText(groupKey, g);
                }
                // Positions follow the plotting order, not the run number, so groups stand side by
                // side without gaps.
                dp->fX = ++x;
                const double rng = m_st.SampRngRV(run);
                const double avg = m_st.SampAvgRV(run);
                dp->fY = ranges ? rng : avg;
                // A run outside the limits is still plotted, with its own dot type, but adds
                // nothing to either sum. The test is on the range even when the averages are
                // drawn, so both charts leave out the same runs.
                if (rng < lowR || rng > highR) {
                    dp->iDotType = 6;
                } else {
                    dp->iDotType = 1;
                    sumAvg += avg;
                    sumR += rng;
                    ++kept;
                }
                c.AddData(dp);
                joined = true;
            }
        }
        // Screening can remove every run, and the means below would then divide by 0.
        if (kept == 0)
            throw VxError(ErrDivisionByZero, QStringLiteral("No run is left for the centre line"));
        return {sumAvg / kept, sumR / kept, kept};
    }

    QString limitsCaption(float h) const {
        return QStringLiteral("v=") + FormatSF(m_v.value_or(0)) + QStringLiteral(", H=") + FormatSF(h) +
               QStringLiteral(", alpha=") + num::userSingleText(m_s.ANOM_fAlpha);
    }

    // H for k means; empty when the tables do not give it (the reader has
    // said why).
    std::optional<float> criticalValue(int k) const {
        // Covers m_v as well, since the two are set together; it is empty with one replication.
        if (!m_d2) return std::nullopt;
        float h = 0;
        if (!ReadTableD(m_s.ANOM_fAlpha, *m_v, static_cast<int16_t>(k), h)) return std::nullopt;
        return h;
    }

    void averagesChart() {
        auto c = newOneWayChart("Cht1", "ANOM chart of run averages", "X-bar");
        const OneWay w = plotRuns(*c, false);
        // Without replication there is no range to estimate the error from, so the points stand
        // without limits or a note.
        if (m_s.iReps <= 1) return;
        // H depends on how many means are compared, so the runs screened out are not counted.
        const auto h = criticalValue(w.kept);
        if (!h) {
            c->SetLimits(MissingValue, w.grandAverage, MissingValue);
            c->sText2 = noLimitsText();
            return;
        }
        const double sigma = standardError(w.meanRange, *m_d2, m_s.iReps);
        // With a grand average of 50, a sigma of 1 and an H of 2.5 the limits are 47.5 and 52.5.
        c->SetLimits(w.grandAverage - *h * sigma, w.grandAverage, w.grandAverage + *h * sigma);
        c->sText2 = limitsCaption(*h);
    }

    void rangesChart() {
        // One replication gives no ranges: there is no range chart to draw.
        if (m_s.iReps <= 1) return;
        auto c = newOneWayChart("Cht2", "ANOM chart of run ranges", "Range");
        const OneWay w = plotRuns(*c, true);
        c->ConsiderValue(0);
        double upper = MissingValue, lower = MissingValue;
        const auto d4 = ReadTableC(m_s.iReps, QStringLiteral("D4"));
        if (d4 && *d4 != MissingValue) {
            // Uses the mean range of the runs kept, which can differ from the one that screened
            // them.
            upper = *d4 * w.meanRange;
            c->ConsiderValue(upper);
        }
        const auto d3 = ReadTableC(m_s.iReps, QStringLiteral("D3"));
        // The tables hold no D3 for small subgroups: no lower limit, rightly.
        if (d3 && *d3 != MissingValue) lower = *d3 * w.meanRange;
        c->SetLimits(lower, w.meanRange, upper);
        // A D3 that is found but marked missing gets no note; a failed lookup of D3, or a D4
        // without a value, does.
        if (!d4 || *d4 == MissingValue || !d3) c->sText2 = noLimitsText();
    }

    void mainEffectsChart(const QString& key) {
        const int fn = m_s.GetFactorNum(key);
        // Factor numbers start at 1. Checking before NewChart keeps a bad key from leaving an
        // empty chart behind.
        if (fn < 1 || fn > m_s.Factors.count())
            throw VxError(ErrInvalidCall,
                          QStringLiteral("\"%1\" is not a factor of the study").arg(key));
        auto c = m_page.NewChart(ChartDecision);
        c->sTitle = uiText("MEANOM", "Main-effect ANOM of") + u' ' + m_s.GetPFactorName(key);
        const int levels = m_s.GetPFactorLevelsCount(key);
        c->xAxisCount = static_cast<int16_t>(2 * levels);
        c->sXlabel = uiText("Level", "Level");
        c->sYlabel = m_s.GetRVname2();
        c->sTextType = QStringLiteral("Main");

        // Indexed by level number, so slot 0 stays unused.
        std::vector<int> counts(static_cast<size_t>(levels) + 1, 0);
        bool joined = false;
        for (int j = 1; j <= levels; ++j) {
            double sum = 0;
            int m = 0;
            for (int run = 1; run <= m_s.iNumRuns; ++run) {
                if (m_s.GetTreatmentLevel(fn, run) != j) continue;
                for (int rep = 1; rep <= m_s.iReps; ++rep) {
                    const float y = m_s.GetDataRV(run, rep);
                    // The average is over single observations, so a run with more of them weighs
                    // more in its level.
                    if (y > MissingValue) {
                        sum += Statistics::decimalDouble(y);
                        ++m;
                    }
                }
            }
            counts[static_cast<size_t>(j)] = m;
            auto dp = std::make_unique<DataPoint>();
            dp->bJoined = joined;
            dp->fX = 2 * j - 1;
            // A level the design never sets has no average to plot.
            dp->fY = m > 0 ? sum / m : double(MissingValue);
            dp->iDotType = 1;
            dp->sId = m_s.GetPFactorLevelText(key, j);
            dp->idf = 1;
            c->AddData(dp);
            joined = true;
        }

        // The centre comes from the statistics and not from plotRuns, so the flag that screens out
        // runs has no effect here.
        const double centre = m_st.AvgAvgRV();
        if (m_s.iReps <= 1) {
            c->SetLimits(MissingValue, centre, MissingValue);
            return;
        }
        const auto h = criticalValue(levels);
        if (!h) {
            c->SetLimits(MissingValue, centre, MissingValue);
            c->sText2 = noLimitsText();
            return;
        }
        const double meanRange = m_st.RngAvgRV();
        // Levels without observations are ignored: counts of 8, 0 and 8 are equal and share one
        // pair of limits, while 8 and 4 are not. If every level is empty, common stays 0 and no
        // limits are computed.
        int common = 0;
        bool equal = true;
        for (int j = 1; j <= levels; ++j) {
            const int m = counts[static_cast<size_t>(j)];
            if (m == 0) continue;
            if (common == 0) common = m;
            equal = equal && m == common;
        }
        c->sText2 = limitsCaption(*h);
        if (equal && common > 0) {
            const double sigma = standardError(meanRange, *m_d2, common);
            c->SetLimits(centre - *h * sigma, centre, centre + *h * sigma);
            return;
        }
        // Levels of unequal counts have limits of their own: a short upper
        // (line 1) and lower (line 2) limit across each level's position.
        c->SetLimits(MissingValue, centre, MissingValue);
        for (int j = 1; j <= levels; ++j) {
            const int m = counts[static_cast<size_t>(j)];
            if (m == 0) continue;
            // A smaller count widens the limits: with an H of 2.5, a mean range of 4 and a d2 of
            // 2, 4 observations give 2.5 either side and 16 give 1.25.
            const double half = *h * standardError(meanRange, *m_d2, m);
            const double x = 2 * j - 1;
            // Levels stand 2 apart, so reaching 0.6 to each side leaves a gap: level 1 spans 0.4
            // to 1.6 and level 2 spans 2.4 to 3.6.
            c->AddLinePoint(x - 0.6, centre + half, 0, 1, false);
            c->AddLinePoint(x + 0.6, centre + half, 0, 1, true);
            c->AddLinePoint(x - 0.6, centre - half, 0, 2, false);
            c->AddLinePoint(x + 0.6, centre - half, 0, 2, true);
        }
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    std::optional<float> m_v, m_d2; // from TableB; empty without replications or when not found
};

} // namespace

// The list is taken by value because run consumes it.
void SetupANOM(ChartPage& page, Study& study, Statistics& stats, QString charts) {
    Guarded(QStringLiteral("SetupANOM"),
            [&] { AnomBuilder(page, study, stats).run(std::move(charts)); });
}

// Without a current study it returns quietly, before the page or the statistics are asked for.
void SetupANOM(const QString& charts) {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupANOM(chartPage(), *a.CurStudy, a.TheStats(), charts);
}

} // namespace vx
