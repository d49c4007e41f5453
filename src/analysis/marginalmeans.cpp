/*
 * Averages the run statistics of one response over groups of runs and plots the averages as joined
 * points. The response is configured and computed once, then each recognised token builds a chart
 * from the same statistics. A flag in the study's settings picks the groups, factor levels or
 * contrast values; the fill method adds the points and records how many axis positions each group
 * took, and the group labels are placed from those counts afterwards. The contrast path also
 * writes to the study's contrasts.
 */
#include "analysis/marginalmeans.h"

#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "stats/statistics.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

namespace {

constexpr int MainEffectsFlag = 1;
constexpr int ReducedFontFlag = 8;

// Averages a run statistic over the runs that pass and have it.
class GroupMean {
public:
    void add(double v) {
        // Written as a negated comparison so that a NaN is dropped along with MissingValue and
        // anything below it; one such value would otherwise spoil the whole average.
        if (!(v > MissingValue)) return;
        m_sum += v;
        ++m_n;
    }
    // MissingValue when no run gave a value.
    double value() const { return m_n > 0 ? m_sum / m_n : double(MissingValue); }

private:
    double m_sum = 0;
    int m_n = 0;
};

class MarginalMeans {
public:
    MarginalMeans(ChartPage& page, Study& study, Statistics& stats)
        : m_page(page), m_s(study), m_st(stats) {}

    // Takes the list by value because PopCommaItem shortens it until it is empty, which ends the
    // loop. The response must be configured and computed before the first token, since the fills
    // only read the run statistics. "S,X" gives the deviations chart first, then the means.
    void run(QString charts) {
        m_s.ConfigureRV(m_s.MMP_sRVkey);
        m_st.ComputeRV(m_s);
        while (!charts.isEmpty()) {
            const QString token = PopCommaItem(charts);
            if (token == u"X")
                build(false);
            else if (token == u"S")
                build(true);
        }
    }

private:
    double statistic(int run, bool sd) const { return sd ? m_st.SampSigRV(run) : m_st.SampAvgRV(run); }

    void build(bool sd) {
        auto c = m_page.NewChart(ChartMarginalMeans);
        const bool mainEffects = m_s.MMP_flags & MainEffectsFlag;
        c->sTitle = sd ? uiText("Chtb", "Marginal standard deviations") : uiText("Chta", "Marginal means");
        c->sXlabel = mainEffects ? uiText("Effects", "Main effects") : uiText("Contrasts", "Contrasts");
        c->sYlabel = m_s.GetRVname2();
        c->sTextType = sd ? QStringLiteral("SD") : QStringLiteral("Mean");
        c->fValue = (m_s.MMP_flags & ReducedFontFlag) ? 1.0f : 0.0f;
        std::vector<std::pair<int, QString>> groups; // positions and label of each group
        if (mainEffects) {
            int total = 0;
            for (const auto& item : m_s.Factors)
                total += m_s.GetPFactorLevelsCount(item->sText);
            c->xAxisCount = static_cast<int16_t>(total);
            mainEffectsFill(*c, sd, groups);
        } else {
            contrastsFill(*c, sd, groups);
        }
        // A run of one observation has no standard deviation: the chart says
        // so instead of showing empty axes.
        if (sd && m_s.iReps < 2)
            c->sText2 = uiText("MMPnoSD", "No standard deviations to show: one replication has none");
        // The group labels under the middle of their stretch of the axis; the
        // deviations' axis always reaches down to 0.
        int o = 0;
        // Here o counts the positions used by earlier groups. With groups of 2 and 3 levels the
        // first label falls at 0 + 0.5 + 1 = 1.5, between positions 1 and 2, and the second at 2 +
        // 1 + 1 = 4, the middle of 3 to 5.
        for (const auto& [k, label] : groups) {
            auto dp = std::make_unique<DataPoint>();
            dp->sId2 = label;
            dp->fX = o + (k - 1) / 2.0 + 1;
            if (sd)
                c->AddData(dp);
            else
                c->AddDataUnconsidered(dp);
            o += k;
        }
    }

    // One level point; a line joins it to the group's last point with a value.
    static void addLevel(Chart& c, int position, double value, const QString& tick,
                         const QString& label, bool& drawnInGroup) {
        auto dp = std::make_unique<DataPoint>();
        dp->sId = tick;
        dp->sId2 = label;
        dp->fX = position;
        dp->fY = value;
        dp->idf = 1;
        dp->iDotType = 1;
        // Read before the flag is updated, so the group's first point with a value starts a new
        // line. Values of missing, 5, missing, 7 give false, false, true, true.
        dp->bJoined = drawnInGroup;
        if (value != MissingValue) drawnInGroup = true;
        c.AddData(dp);
    }

    // The position p runs on across factors and advances for levels without runs too, so it ends
    // at the total that build() has already set as the axis count.
    void mainEffectsFill(Chart& c, bool sd, std::vector<std::pair<int, QString>>& groups) {
        int p = 0;
        for (int f = 1; f <= m_s.Factors.count(); ++f) {
            const QString key = m_s.Factors.item(f)->sText;
            const int levels = m_s.GetPFactorLevelsCount(key);
            const QString label = m_s.GetPFactorName2(key);
            bool drawn = false;
            for (int l = 1; l <= levels; ++l) {
                GroupMean mean;
                for (int r = 1; r <= m_s.iNumRuns; ++r)
                    if (m_s.GetTreatmentLevel(f, r) == l) mean.add(statistic(r, sd));
                addLevel(c, ++p, mean.value(), m_s.GetPFactorLevelText(key, l), label, drawn);
            }
            groups.emplace_back(levels, label);
        }
    }

    void contrastsFill(Chart& c, bool sd, std::vector<std::pair<int, QString>>& groups) {
        int p = 0;
        for (const auto& con : m_s.Contrasts) {
            // The values the contrast takes, each grouped by its nearest whole
            // number; a run counts for a value only when it equals it exactly.
            std::vector<int> values;
            for (int r = 1; r <= m_s.iNumRuns; ++r) {
                const int w = static_cast<int>(num::roundHalfEven(con->fGetLevel(r)));
                // Levels -1, 0.5 and 1 give the values -1, 0 and 1, as 0.5 rounds to the even 0.
                // The run at 0.5 opens the place for 0 but is not averaged there.
                if (std::find(values.begin(), values.end(), w) == values.end()) values.push_back(w);
            }
            // The values were gathered in run order; sorting makes the ticks ascend along the
            // axis.
            std::sort(values.begin(), values.end());
            // Stored in the study's own contrast, so the number of distinct values outlasts the
            // chart.
            con->fChat = static_cast<float>(values.size());
            const QString label = con->sName + (con->sAliases.isEmpty() ? QString() : QStringLiteral(".."));
            bool drawn = false;
            for (const int b : values) {
                GroupMean mean;
                for (int r = 1; r <= m_s.iNumRuns; ++r)
                    if (con->fGetLevel(r) == static_cast<float>(b)) mean.add(statistic(r, sd));
                addLevel(c, ++p, mean.value(), QString::number(b), label, drawn);
            }
            groups.emplace_back(static_cast<int>(values.size()), label);
        }
        // The count of positions is known only once the values of all contrasts have been
        // gathered, so the axis is sized here and not in build().
        c.xAxisCount = static_cast<int16_t>(p);
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
};

} // namespace

void SetupMMP(ChartPage& page, Study& study, Statistics& stats, QString charts) {
    Guarded(QStringLiteral("SetupMMP"), [&] { MarginalMeans(page, study, stats).run(std::move(charts)); });
}

void SetupMMP(const QString& charts) {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupMMP(chartPage(), *a.CurStudy, a.TheStats(), charts);
}

} // namespace vx
