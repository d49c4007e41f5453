/*
 * Averages one measure over the runs at each combination of the levels of two or three factors and
 * places the averages at the nodes of a chart. The run statistics are computed first; then the
 * factors are resolved and the measure is checked, all before a chart is created, so a refusal at
 * that stage adds none. The runs are then summed into flat arrays with one cell per combination,
 * and the node loops read those back as means. Factor order matters throughout: it fixes the axis,
 * the cell arithmetic and the order of the node points.
 */
#include "analysis/responseplot.h"

#include "analysis/anovatable.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace vx {

namespace {

QString msdRepsText() {
    return uiText("MSDerr2", "The mean-square deviation from a numeric target needs two or more "
                             "replications");
}

// The factors of the plot, in plot order.
struct PlotFactor {
    // The key reaches the factor's names and level count, while the number is what a run's
    // treatment level is looked up by.
    QString key;
    int number = 0;
    int levels = 1; // a missing third factor has one level, 1
};

// An instance serves one call of run(): the factor list is only appended to, so a second call
// would still hold the first call's factors.
class ResponsePlot {
public:
    ResponsePlot(ChartPage& page, Study& study, Statistics& stats)
        : m_page(page), m_s(study), m_st(stats) {}

    void run() {
        // The response has to be selected before the statistics are computed, since the run values
        // read further down are those of the configured response.
        m_s.ConfigureRV(m_s.RESPONSE_sRVkey);
        m_st.ComputeRV(m_s);
        const bool three = !m_s.RESPONSE_sF3Key.isEmpty();
        for (const QString& key : {m_s.RESPONSE_sF1Key, m_s.RESPONSE_sF2Key, m_s.RESPONSE_sF3Key}) {
            if (key.isEmpty()) continue;
            m_f.push_back({key, m_s.GetFactorNum(key), m_s.GetPFactorLevelsCount(key)});
        }
        if (m_f.size() < 2) throw VxError(ErrInvalidCall, QStringLiteral("The plot needs two factors"));
        const int measure = m_s.RESPONSE_iVariable;
        // A plot whose every node would stay empty says why instead.
        if (measure == MeasureMSD) {
            // Under TargetMax a single replication is enough; under another target the plot goes
            // on only with two or more.
            m_target = MsdTarget(m_s, m_s.RESPONSE_sRVkey);
            if (m_target != TargetMax && m_s.iReps < 2) throw VxError(ErrInvalidCall, msdRepsText());
        }
        static const char* suffixes[] = {" (Avg)", " (sd)", " (MSD)"};
        const QString suffix =
            measure >= 0 && measure <= 2 ? QString::fromLatin1(suffixes[measure]) : QString();
        auto c = m_page.NewChart(three ? ChartResponse3 : ChartResponse2);
        // Each factor gets one slot more than it has levels, for level 0. Factors of 3 and 2
        // levels need 4 * 3 = 12 cells; a third factor of 2 levels makes it 36.
        const int cells = (m_f[0].levels + 1) * (m_f[1].levels + 1) * (three ? m_f[2].levels + 1 : 1);
        m_sum.assign(static_cast<size_t>(cells), 0.0);
        m_count.assign(static_cast<size_t>(cells), 0);
        addRuns(measure);
        const int l3 = three ? m_f[2].levels : 1;
        std::vector<double> values;
        for (int i = 1; i <= m_f[0].levels; ++i)
            for (int j = 1; j <= m_f[1].levels; ++j)
                for (int k = 1; k <= l3; ++k) {
                    const size_t n = cell(i, j, three ? k : 0);
                    // A combination that no value reached gets MissingValue, which also avoids
                    // dividing zero by zero.
                    const double value = m_count[n] == 0 ? MissingValue : m_sum[n] / m_count[n];
                    auto dp = std::make_unique<DataPoint>();
                    dp->fX = i;
                    dp->fY = j;
                    QStringList names{levelName(0, i), levelName(1, j)};
                    if (three) {
                        dp->fZ = k;
                        names << levelName(2, k);
                    }
                    dp->sId = names.join(u',');
                    dp->sParts = names;
                    dp->bJoined = true;
                    values.push_back(value);
                    c->AddData(dp);
                }
        // The nodes read side by side: four figures, or as many more as tell
        // their values apart, and never a figure that is not the value's.
        const std::vector<QString> shown = FormatSFTogether(4, values);
        // Works by position: the chart's first points must be the nodes, in the order their values
        // were collected. The level-name points are therefore added only afterwards.
        for (size_t n = 0; n < values.size(); ++n) c->DataPoints[n].sId2 = shown[n];
        for (size_t f = 0; f < m_f.size(); ++f)
            for (int l = 1; l <= m_f[f].levels; ++l) {
                // A level-name point sets the coordinate of its own axis alone and carries no
                // joined mark, unlike a node.
                auto dp = std::make_unique<DataPoint>();
                (f == 0 ? dp->fX : f == 1 ? dp->fY : dp->fZ) = l;
                dp->sId = levelName(f, l);
                c->AddData(dp);
            }
        c->sTitle = uiText("Cht9", "Response plot of") + u' ' + m_s.GetRVname2() + suffix;
        c->xAxisCount = static_cast<int16_t>(m_f[0].levels);
        c->yAxisCount = static_cast<int16_t>(m_f[1].levels);
        c->sXlabel = m_s.GetPFactorName2(m_f[0].key);
        c->sYlabel = m_s.GetPFactorName2(m_f[1].key);
        if (three) {
            c->zAxisCount = static_cast<int16_t>(m_f[2].levels);
            c->sText1 = m_s.GetPFactorName2(m_f[2].key);
        }
        c->sText2 = m_s.GetRVname2();
        c->fValue = m_s.RESPONSE_iFlag;
    }

private:
    QString levelName(size_t f, int level) const { return m_s.GetPFactorLevelText(m_f[f].key, level); }

    // The cell of the levels; a level beyond its factor's is an error, a
    // centre run's 0 a cell that is never shown.
    size_t cell(int i, int j, int k) const {
        // The levels are read as digits of a mixed-radix number, the first factor being the most
        // significant. With 3 and 2 levels, cell(2, 1, 0) goes from 2 to 2 * 3 + 1 = 7. An absent
        // third factor counts as 0 levels, so it accepts only 0 and multiplies by 1.
        const int l[3] = {i, j, k};
        size_t n = 0;
        for (size_t f = 0; f < 3; ++f) {
            const int levels = f < m_f.size() ? m_f[f].levels : 0;
            if (l[f] < 0 || l[f] > levels) throw VxError::subscript();
            n = n * static_cast<size_t>(levels + 1) + static_cast<size_t>(l[f]);
        }
        return n;
    }

    void add(size_t n, double value) {
        // Written as a negated comparison so that a NaN is dropped too, along with missing values;
        // neither the sum nor the count changes.
        if (!(value > MissingValue)) return;
        m_sum[n] += value;
        ++m_count[n];
    }

    void addRuns(int measure) {
        std::vector<RunValue> perRun;
        if (measure == MeasureStdDevs) {
            perRun = MeasureRunValues(m_s, m_st, measure, 0);
        } else if (measure == MeasureMSD) {
            perRun = MeasureRunValues(m_s, m_st, measure, m_target);
        } else if (measure != MeasureAverages) {
            // An unknown measure adds nothing, so each node stays missing.
            return;
        }
        for (int run = 1; run <= m_s.iNumRuns; ++run) {
            const size_t n = cell(m_s.GetTreatmentLevel(m_f[0].number, run),
                                  m_s.GetTreatmentLevel(m_f[1].number, run),
                                  m_f.size() > 2 ? m_s.GetTreatmentLevel(m_f[2].number, run) : 0);
            // If one run of a cell holds 10 and 12 and another only 20, the node shows 42 / 3 =
            // 14, not 15.5, the mean of the two run averages.
            if (measure == MeasureAverages) {
                // Each observation weighs the same, however many its run has;
                // each is read as the run statistics read it.
                for (int rep = 1; rep <= m_s.iReps; ++rep)
                    if (const float y = m_s.GetDataRV(run, rep); y != MissingValue)
                        add(n, Statistics::decimalDouble(y));
            } else {
                // Here each run with a value weighs the same. The list is indexed by run number
                // less one, so it must hold an entry for every run, in run order.
                add(n, perRun[static_cast<size_t>(run - 1)].y);
            }
        }
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    std::vector<PlotFactor> m_f;
    float m_target = 0; // of the MSD
    // Parallel to m_count, both indexed by cell().
    std::vector<double> m_sum;
    std::vector<int> m_count;
};

} // namespace

void SetupResponsePlot(ChartPage& page, Study& study, Statistics& stats) {
    Guarded(QStringLiteral("SetupResponsePlot"), [&] { ResponsePlot(page, study, stats).run(); });
}

void SetupResponsePlot() {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupResponsePlot(chartPage(), *a.CurStudy, a.TheStats());
}

} // namespace vx
