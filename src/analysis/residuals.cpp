#include "analysis/residuals.h"

#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/factor.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"
#include "stats/blockstats.h"
#include "stats/regress.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace vx {

namespace {

enum ResidualToken : int { TokenNormal = -3, TokenRunOrder = -2, TokenPredicted = -1 };

// A token's chart: its numeric value rounded to a whole number (0 for a
// text that does not begin with a number).
int tokenValue(const QString& token) {
    const auto v = num::toInt32(num::leadingNumber(token));
    return v ? *v : 0;
}

bool namesFactor(const Study& s, int n) {
    return n >= 1 && n <= s.Factors.count();
}

std::unique_ptr<DataPoint> residualPoint(double x, double y, QString id, QString id2, int16_t idf) {
    auto dp = std::make_unique<DataPoint>();
    dp->fX = x;
    dp->fY = y;
    dp->sId = std::move(id);
    dp->sId2 = std::move(id2);
    dp->idf = idf;
    dp->iDotType = 2;
    return dp;
}

// A point that places a text, or widens the axis, without a value.
std::unique_ptr<DataPoint> unvaluedPoint(double x, QString id, int16_t idf) {
    auto dp = residualPoint(x, MissingValue, std::move(id), {}, idf);
    dp->iDotType = 0;
    return dp;
}

QString runRep(int run, int rep) {
    return QString::number(run) + u'/' + QString::number(rep);
}

// The spread of the residuals about zero, the slope of the normal plot's
// reference line: the square root of their sum of squares over count - 1.
// One residual has no spread: the caller decides what its chart shows.
double residualSpread(double ss, int count) {
    if (count < 2) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    return std::sqrt(ss / (count - 1));
}

// ---------------------------------------------------------- ANOVA model

class AnovaResiduals {
public:
    AnovaResiduals(ChartPage& page, Study& study, Statistics& stats)
        : m_page(page), m_s(study), m_st(stats) {}

    void run(QString charts) {
        m_s.ConfigureRV(m_s.RESIDUAL_sRVkey);
        m_st.ComputeRV(m_s);
        if (m_s.iDesFlag & DesBlocked) {
            m_blocks.emplace();
            if (m_s.iDesFlag & DesLatinSquare)
                m_blocks->Compute2(m_s, m_st);
            else
                m_blocks->Compute1(m_s, m_st);
        }
        m_name = m_s.GetRVname();
        while (!charts.isEmpty()) {
            const int n = tokenValue(PopCommaItem(charts));
            switch (n) {
            case TokenNormal: normalPlot(); break;
            case TokenRunOrder: runOrder(); break;
            case TokenPredicted: predicted(); break;
            default:
                if (namesFactor(m_s, n)) byFactor(n);
                break;
            }
        }
    }

private:
    // In double precision, and so each residual below: a single holds a
    // run average near 5,000,000 only to the nearest 0.5.
    double fitted(int run) const {
        return m_blocks ? m_blocks->GetPredicted1(run) : m_st.SampAvgRV(run);
    }
    // An observation as the run statistics read it, which the fitted
    // values are made of; MissingValue for none.
    double observed(int run, int rep) const {
        const float y = m_s.GetDataRV(run, rep);
        return y > MissingValue ? Statistics::decimalDouble(y) : double(MissingValue);
    }
    QString forName() const { return uiText("for", "for") + u' ' + m_name; }

    void normalPlot() {
        auto c = m_page.NewChart(ChartNormalResiduals);
        c->sTitle = uiText("Chtc", "Normal probability plot of residuals");
        c->sText1 = forName();
        c->xAxisCount = -1;
        double ss = 0;
        int count = 0;
        for (int r = 1; r <= m_s.iNumRuns; ++r) {
            const double f = fitted(r);
            for (int p = 1; p <= m_s.iReps; ++p) {
                const double y = observed(r, p);
                if (!(y > MissingValue)) continue;
                const double e = y - f;
                c->AddData(residualPoint(e, MissingValue, QString::number(r), QString::number(p), 0));
                ss += e * e;
                ++count;
            }
        }
        // A single residual has no spread to draw a line with: its point
        // shows alone.
        c->fValue = count == 1 ? -1.0f : count == 0 ? 0.0f : residualSpread(ss, count);
        c->RankForNPP();
    }

    void runOrder() {
        auto c = m_page.NewChart(ChartResidualsByRun);
        c->sTitle = uiText("RESot", "Residuals in run order");
        c->sText1 = forName();
        c->sText2 = m_s.iSequence == SequenceRandom
                        ? uiText("Random", "Random run order")
                        : uiText("RunRep", "Run order: by run within replication");
        int k = 0;
        for (int p = 1; p <= m_s.iReps; ++p)
            for (int i = 1; i <= m_s.iNumRuns; ++i) {
                const int r = m_s.GetSeq(i, p);
                const double y = observed(r, p);
                if (!(y > MissingValue)) continue;
                ++k;
                c->AddData(residualPoint(k, y - fitted(r), {}, runRep(r, p), 1));
            }
        c->xAxisCount = static_cast<int16_t>(k);
    }

    void predicted() {
        auto c = m_page.NewChart(ChartResidualsByPredicted);
        c->sTitle = uiText("Chtf", "Residuals against predicted") + u' ' + m_name;
        c->sXlabel = m_s.GetRVname2();
        c->xAxisCount = -1;
        for (int r = 1; r <= m_s.iNumRuns; ++r) {
            const double f = fitted(r);
            for (int p = 1; p <= m_s.iReps; ++p) {
                const double y = observed(r, p);
                if (y > MissingValue)
                    c->AddData(residualPoint(f, y - f, QString::number(r), QString::number(p), 0));
            }
        }
    }

    void byFactor(int n) {
        auto c = m_page.NewChart(ChartResidualsByFactor);
        c->sTitle = uiText("Chte", "Residuals by levels of") + u' ' + m_s.GetFactorName(n);
        c->sText1 = m_name;
        const int levels = m_s.GetNumLevels(n);
        const QString key = m_s.GetFactorKey(n);
        for (int l = 1; l <= levels; ++l) {
            // Unblocked, an observation's fitted value here is the mean of
            // its factor level.
            double m = 0;
            if (!m_blocks) {
                double sum = 0;
                int count = 0;
                for (int r = 1; r <= m_s.iNumRuns; ++r) {
                    if (m_s.GetTreatmentLevel(n, r) != l) continue;
                    for (int p = 1; p <= m_s.iReps; ++p) {
                        const double y = observed(r, p);
                        if (y > MissingValue) {
                            sum += y;
                            ++count;
                        }
                    }
                }
                if (count > 0) m = sum / count;
            }
            QString label = m_s.GetPFactorLevelText(key, l);
            for (int r = 1; r <= m_s.iNumRuns; ++r) {
                if (m_s.GetTreatmentLevel(n, r) != l) continue;
                const double f = m_blocks ? fitted(r) : m;
                for (int p = 1; p <= m_s.iReps; ++p) {
                    const double y = observed(r, p);
                    if (!(y > MissingValue)) continue;
                    c->AddData(residualPoint(l, y - f, runRep(r, p), label, 2));
                    label.clear();
                }
            }
        }
        c->xAxisCount = static_cast<int16_t>(levels + 1);
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    std::optional<BlockStats> m_blocks;
    QString m_name;
};

// ----------------------------------------------------- regression model

class RegressionResiduals {
public:
    RegressionResiduals(ChartPage& page, Study& study, Statistics& stats)
        : m_page(page), m_s(study), m_st(stats) {}

    void run(QString charts) {
        m_runSD = m_s.REGRESS_iFlag & RegressRunSD;
        m_studentise = !m_runSD && (m_s.REGRESS_iFlag & RegressStudentised);
        // Residuals of a model that was not fitted would be those of
        // whatever the terms held before: the refusal is shown instead.
        if (const RegressResult fit = FitStudyModel(m_model, m_s, m_st); !fit) {
            ErrorBox(fit.reason);
            return;
        }
        const auto& rows = m_model.rows();
        for (size_t i = 0; i < rows.size(); ++i)
            m_row[{rows[i].run, rows[i].rep}] = static_cast<int>(i) + 1;
        m_suffix = m_runSD ? QStringLiteral(" (SD)") : QString();
        m_name = m_s.GetPRVDisplayName(m_s.REGRESS_sRVkey);
        while (!charts.isEmpty()) {
            const int n = tokenValue(PopCommaItem(charts));
            switch (n) {
            case TokenNormal: normalPlot(); break;
            case TokenRunOrder:
                if (!m_runSD) runOrder();
                break;
            case TokenPredicted: predicted(); break;
            default:
                if (namesFactor(m_s, n)) byFactor(n);
                break;
            }
        }
    }

private:
    // The residual of each observation (rep >= 1) or, in the run-SD model,
    // of the run's standard deviation (rep 0), in the fit's row order;
    // studentised where that applies. In double precision from the stored
    // single and the fit's value: a prediction rounded to a single would
    // move every residual near 1,000,000 by up to 0.03.
    template <class Fn> void forEachResidual(Fn&& fn) {
        for (int r = 1; r <= m_s.iNumRuns; ++r) {
            const double predicted = m_model.EvaluateRE(r);
            if (m_runSD) {
                // The standard deviation as the fit took it, a single.
                const float sd = float(m_st.SampSigRV(r));
                if (sd != MissingValue) fn(r, 0, predicted, double(sd) - predicted);
                continue;
            }
            for (int k = 1; k <= m_s.iReps; ++k) {
                const float y = m_s.GetDataRV(r, k);
                if (y != MissingValue) fn(r, k, predicted, residual(r, k, double(y) - predicted));
            }
        }
    }

    double residual(int run, int rep, double e) const {
        if (!m_studentise) return e;
        // The observation's own row of the fit: the fit skips what is
        // missing, so the row is not the run number in general.
        const auto it = m_row.find({run, rep});
        if (it == m_row.end()) throw VxError::subscript();
        return e * m_model.GetStudentCoeff(it->second);
    }

    void normalPlot() {
        auto c = m_page.NewChart(ChartNormalRegResiduals);
        c->sTitle = uiText("Chtc", "Normal probability plot of residuals");
        c->xAxisCount = -1;
        c->sText1 = uiText("RegOn", "Regression model of") + u' ' + m_name + m_suffix;
        double ss = 0;
        int count = 0;
        forEachResidual([&](int r, int k, double, double e) {
            c->AddData(residualPoint(e, MissingValue, QString::number(r), QString::number(k), 0));
            ss += e * e;
            ++count;
        });
        c->fValue = residualSpread(ss, count);
        c->RankForNPP();
    }

    void runOrder() {
        auto c = m_page.NewChart(ChartResidualsByRun);
        c->sTitle = uiText("RESot", "Residuals in run order");
        c->sText1 = uiText("for", "for") + u' ' + m_name;
        int position = 0;
        for (int k = 1; k <= m_s.iReps; ++k)
            for (int i = 1; i <= m_s.iNumRuns; ++i) {
                const int r = m_s.GetSeq(i, k);
                const float y = m_s.GetDataRV(r, k);
                if (y == MissingValue) continue;
                ++position;
                c->AddData(residualPoint(position, residual(r, k, double(y) - m_model.EvaluateRE(r)),
                                         {}, runRep(r, k), 1));
            }
        c->xAxisCount = static_cast<int16_t>(position);
    }

    void predicted() {
        auto c = m_page.NewChart(ChartResidualsByPredicted);
        c->sTitle = uiText("Chtf", "Residuals against predicted") + u' ' + m_s.GetRVname() + m_suffix;
        c->sXlabel = m_s.GetRVname2();
        c->xAxisCount = -1;
        forEachResidual([&](int r, int k, double predicted, double e) {
            const double x = m_runSD ? m_st.SampAvgRV(r) : predicted;
            c->AddData(residualPoint(x, e, QString::number(r), QString::number(k), 0));
        });
    }

    void byFactor(int n) {
        auto c = m_page.NewChart(ChartRegResidualsByFactor);
        c->sTitle = QStringLiteral("Residuals for factor ") + m_s.GetFactorName(n) + m_suffix;
        c->sXlabel = m_s.GetPFactorName2(m_s.GetFactorKey(n));
        c->xAxisCount = -1;
        if (!settingsAreNumbers(n)) {
            byLevel(*c, n);
            return;
        }
        float low = 1e9f, high = -1e9f;
        forEachResidual([&](int r, int k, double, double e) {
            const auto setting = num::wholeNumber(m_s.GetTreatmentLevelName(n, r));
            if (!setting) throw VxError::typeMismatch();
            const auto x = static_cast<float>(*setting);
            low = std::min(low, x);
            high = std::max(high, x);
            c->AddData(residualPoint(x, e, QString::number(r), QString::number(k), 0));
        });
        // Room of 5 % of the settings' range on either side.
        for (const float x : {low - 0.05f * (high - low), high + 0.05f * (high - low)}) {
            auto edge = residualPoint(x, 0, {}, {}, 0);
            edge->iDotType = 0;
            c->AddData(edge);
        }
    }

    // A factor whose levels are categories has no values to place its runs
    // by; so has one with a level that is not a number.
    bool settingsAreNumbers(int n) const {
        const QString key = m_s.GetFactorKey(n);
        if (m_s.GetPFactorFlag(key) & FactorNonNumeric) return false;
        for (int l = 1; l <= m_s.GetPFactorLevelsCount(key); ++l)
            if (!num::wholeNumber(m_s.GetPFactorLevelName(key, l))) return false;
        return true;
    }

    // The residuals placed by the position of their run's level, 1 to the
    // number of levels, each position named under the axis by its level; a
    // run whose setting is no level of the factor (a centre run) has no
    // place. The axis runs from 0 to one past the last level.
    void byLevel(Chart& c, int n) {
        const QString key = m_s.GetFactorKey(n);
        const int levels = m_s.GetPFactorLevelsCount(key);
        c.xAxisCount = static_cast<int16_t>(levels + 1);
        forEachResidual([&](int r, int k, double, double e) {
            // A free-form run names its setting; a designed run holds its
            // level's number, or a code for a centre or axial run.
            const int l = m_s.iDesFlag & DesUnstructured
                              ? m_s.GetLevelNumber(n, m_s.GetTreatmentLevelName(n, r))
                              : m_s.GetTreatmentLevel(n, r);
            if (l >= 1 && l <= levels)
                c.AddData(residualPoint(float(l), e, QString::number(r), QString::number(k), 0));
        });
        // The names and the two ends are points without a value: they are
        // neither drawn as markers nor found by a click, and leave the
        // residuals' range as it is.
        for (int l = 1; l <= levels; ++l)
            c.AddData(unvaluedPoint(float(l), m_s.GetPFactorLevelText(key, l), 1));
        for (const float x : {0.0f, float(levels + 1)})
            c.AddData(unvaluedPoint(x, {}, 0));
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    Regress m_model;
    std::map<std::pair<int, int>, int> m_row; // (run, rep) -> row of the fit
    bool m_runSD = false;
    bool m_studentise = false;
    QString m_suffix;
    QString m_name;
};

} // namespace

void SetupResiduals1l(ChartPage& page, Study& study, Statistics& stats, QString charts) {
    Guarded(QStringLiteral("SetupResiduals1l"),
            [&] { AnovaResiduals(page, study, stats).run(std::move(charts)); });
}

void SetupResiduals1l(const QString& charts) {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupResiduals1l(chartPage(), *a.CurStudy, a.TheStats(), charts);
}

void SetupResiduals2(ChartPage& page, Study& study, Statistics& stats, QString charts) {
    Guarded(QStringLiteral("SetupResiduals2"),
            [&] { RegressionResiduals(page, study, stats).run(std::move(charts)); });
}

void SetupResiduals2(const QString& charts) {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupResiduals2(chartPage(), *a.CurStudy, a.TheStats(), charts);
}

} // namespace vx
