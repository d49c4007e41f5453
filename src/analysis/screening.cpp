/*
 * Estimates a study's contrasts from its run values and draws them as ranked or probability
 * charts. SetupScreePlot builds a Screening for one call; its run method configures the response,
 * computes the values per run and then draws one chart per token. The chart methods take their
 * numbers from estimate or effect, which throw when a contrast has no usable data, and Guarded
 * ends the call at that point. The scree and Pareto charts also write a mark into the study's own
 * contrasts, so drawing changes the study.
 */
#include "analysis/screening.h"

#include "analysis/anovatable.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

namespace {

enum ScreeToken : int { TokenScree = 0, TokenNormal = 1, TokenPareto = 2 };

// What a contrast's scratch key holds once the scree plot or the Pareto
// chart has ranked it: below every real key.
constexpr float Ranked = -2.0f;

// Only the leading number counts, so "2x" is read as 2. A number toInt32 cannot deliver falls back
// to 0, the scree plot.
int tokenValue(const QString& token) {
    const auto v = num::toInt32(num::leadingNumber(token));
    return v ? *v : 0;
}

QString measureLabel(int measure) {
    switch (measure) {
    case MeasureAverages: return uiText("RespAvgs", "averages");
    case MeasureStdDevs: return uiText("StdDevs", "standard deviations");
    case MeasureMSD: return uiText("MSD", "MSD");
    case 3: return uiText("snR", "S/N ratio");
    default: return {};
    }
}

// Lives for one call and keeps references to the page, study and statistics, which must outlive
// it. The chart methods depend on the label and run values that run sets.
class Screening {
public:
    Screening(ChartPage& page, Study& study, Statistics& stats, int cutoff)
        : m_page(page), m_s(study), m_st(stats), m_cutoff(cutoff) {}

    // The response is configured first because ComputeRV and GetRVname are not told which one to
    // use. The list is taken by value since popping items uses it up. A repeated token draws its
    // chart again: "0,0" gives two scree plots.
    void run(QString charts) {
        m_s.ConfigureRV(m_s.ANOVA_sRVkey);
        m_st.ComputeRV(m_s);
        const QString name = m_s.GetRVname();
        m_measure = m_s.ANOVA_iVariable;
        m_label = name + QStringLiteral(" (") + measureLabel(m_measure) + u')';
        // Only the averages, the standard deviations and the MSD are
        // measured per run.
        if (m_measure < MeasureAverages || m_measure > MeasureMSD)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The contrasts cannot be estimated for this measure"));
        // Only the MSD is measured against a target; for the other measures 0 is passed as a
        // filler.
        const float target = m_measure == MeasureMSD ? MsdTarget(m_s, m_s.ANOVA_sRVkey) : 0.0f;
        m_values = MeasureRunValues(m_s, m_st, m_measure, target);
        while (!charts.isEmpty()) {
            switch (tokenValue(PopCommaItem(charts))) {
            case TokenScree: scree(); break;
            case TokenNormal: normal(); break;
            case TokenPareto: pareto(); break;
            default: break;
            }
        }
    }

private:
    // The sum of squares needs only some run with data to reach the contrast; data on both sides
    // is demanded by effect alone. A contrast can thus appear in the scree plot and still stop the
    // other two charts.
    SummedContrast estimate(const Contrast& c) const {
        const SummedContrast sum = SumContrast(c, m_values);
        if (!sum.reaches())
            throw VxError(ErrDivisionByZero,
                          QStringLiteral("Contrast ") + c.sName +
                              QStringLiteral(" has no entry in any run with data: it cannot be "
                                             "estimated"));
        return sum;
    }

    // The effect of a contrast, for the charts that plot it.
    double effect(const Contrast& c) const {
        // Going through estimate first means a contrast without any data gets that message, not
        // the one about a single side.
        const SummedContrast sum = estimate(c);
        if (!sum.hasEffect())
            throw VxError(ErrDivisionByZero,
                          QStringLiteral("Contrast ") + c.sName +
                              QStringLiteral(" has runs with data on one side only: its effect "
                                             "cannot be estimated"));
        return sum.effect;
    }

    // One more than the positions used. With cutoff 10, 20 contrasts give min(20, 11) + 1 = 12,
    // for ten single contrasts, the lumped one and the extra; 7 contrasts give 8.
    int16_t axisCount() const {
        const int n = m_s.Contrasts.count();
        return static_cast<int16_t>(MinOf(n, m_cutoff + 1) + 1);
    }

    // The contrasts by falling key, each key kept in double precision as
    // computed; equal keys keep the order of the contrasts.
    std::vector<std::pair<Contrast*, double>> ranked(const std::function<double(const Contrast&)>& key) {
        // The pairs point at the study's own contrasts, which is how the callers can mark them.
        // All keys are computed before sorting, so a contrast that cannot be estimated throws
        // before any point is added.
        std::vector<std::pair<Contrast*, double>> out;
        for (const auto& c : m_s.Contrasts) out.emplace_back(c.get(), key(*c));
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        return out;
    }

    QString lumpedText(int m) const {
        return QString::number(m) + u' ' + uiText("pooledt", "pooled term(s)");
    }

    void scree() {
        auto chart = m_page.NewChart(ChartScree);
        chart->sTitle = uiText("Chti", "Scree plot of contrast sums of squares");
        chart->sXlabel = uiText("Contrast", "Contrast");
        chart->sYlabel = QStringLiteral("SS(C)");
        chart->sText1 = m_label;
        chart->xAxisCount = axisCount();
        const auto order = ranked([&](const Contrast& c) { return estimate(c).ss; });
        const int n = static_cast<int>(order.size());
        double lumped = 0;
        for (int k = 1; k <= n; ++k) {
            const auto& [c, ss] = order[size_t(k - 1)];
            // Lumped contrasts are marked as well as those drawn. The sum of squares itself stays
            // available in the pair.
            c->fCSum = Ranked;
            if (k <= m_cutoff) {
                auto dp = std::make_unique<DataPoint>();
                dp->fX = k;
                dp->fY = ss;
                dp->sId = m_s.GetContrastSource(*c);
                dp->sId2 = c->sName;
                dp->idf = 2;
                dp->iDotType = 1;
                dp->bJoined = k > 1;
                chart->AddData(dp);
            } else {
                // With cutoff 3 and sums 40, 25, 10, 4 and 1, the first three get points of their
                // own and 4 + 1 = 5 is lumped at position 4.
                lumped += ss;
            }
        }
        // Nothing is lumped when the contrasts fit within the cutoff or the rest add up to 0.
        // Inside this branch n is therefore above the cutoff, and the count in the text is
        // positive (5 - 3 = 2 above).
        if (lumped > 0) {
            auto dp = std::make_unique<DataPoint>();
            dp->fX = m_cutoff + 1;
            dp->fY = lumped;
            dp->sId = lumpedText(n - m_cutoff);
            dp->sId2 = uiText("Other", "Other");
            dp->idf = 2;
            dp->iDotType = 1;
            dp->bJoined = true;
            chart->AddData(dp);
        }
    }

    void normal() {
        auto chart = m_page.NewChart(ChartNormalEffects);
        chart->sTitle = uiText("Chtj", "Normal probability plot of effects");
        chart->sText1 = m_label;
        chart->xAxisCount = -1;
        chart->fValue = -1;
        chart->sTextType = QStringLiteral("LHNPP");
        for (const auto& c : m_s.Contrasts) {
            auto dp = std::make_unique<DataPoint>();
            // The effect keeps its sign here, unlike in the Pareto chart, because large effects of
            // either sign belong at opposite ends of the plot.
            dp->fX = effect(*c);
            dp->fY = MissingValue;
            dp->sId = m_s.GetContrastSource(*c);
            dp->sId2 = c->sName;
            dp->iDotType = 2;
            chart->AddData(dp);
        }
        // Must follow the last AddData: a point's place depends on its rank among all the effects.
        chart->RankForNPP();
    }

    void pareto() {
        auto chart = m_page.NewChart(ChartPareto);
        chart->sTitle = uiText("Chtk", "Pareto chart of effects");
        chart->sXlabel = uiText("Contrasts", "Contrasts");
        chart->sYlabel = QStringLiteral("l-hat/2");
        chart->sText1 = m_label;
        chart->xAxisCount = axisCount();
        // Ranking by absolute size puts an effect of -6 ahead of one of 4; the sign does not reach
        // the chart.
        const auto order = ranked([&](const Contrast& c) { return std::fabs(effect(c)); });
        const int n = static_cast<int>(order.size());
        double lumped = 0;
        for (int k = 1; k <= n; ++k) {
            const auto& [c, size] = order[size_t(k - 1)];
            // Uses fChat where the scree plot uses fCSum, so each chart leaves the other's mark
            // alone.
            c->fChat = Ranked;
            if (k <= m_cutoff) {
                auto dp = std::make_unique<DataPoint>();
                dp->fX = k;
                // Side averages of 12 and 8 give an effect of 4 and a bar of 2. The lumped bar
                // adds up such halves.
                dp->fY = size / 2;
                // The name comes first and the source second, the reverse of the scree plot; the
                // lumped bar below follows the same order.
                dp->sId = c->sName;
                dp->sId2 = m_s.GetContrastSource(*c);
                chart->AddData(dp);
            } else {
                lumped += size / 2;
            }
        }
        if (lumped > 0) {
            auto dp = std::make_unique<DataPoint>();
            dp->fX = m_cutoff + 1;
            dp->fY = lumped;
            dp->sId = uiText("Other", "Other");
            dp->sId2 = lumpedText(n - m_cutoff);
            chart->AddData(dp);
        }
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    // How many contrasts are drawn singly before the rest are lumped.
    int m_cutoff;
    int m_measure = 0;
    QString m_label;
    // Filled once by run and shared by every contrast of every chart in the call.
    std::vector<RunValue> m_values;
};

} // namespace

void SetupScreePlot(ChartPage& page, Study& study, Statistics& stats, QString charts, int cutoff) {
    Guarded(QStringLiteral("SetupScreePlot"),
            [&] { Screening(page, study, stats, cutoff).run(std::move(charts)); });
}

void SetupScreePlot(const QString& charts) {
    AppState& a = app();
    if (!a.CurStudy) return;
    // The ParetoCutoff setting governs the scree plot as well as the Pareto chart.
    SetupScreePlot(chartPage(), *a.CurStudy, a.TheStats(), charts, settings().ParetoCutoff);
}

} // namespace vx
