// The offset identity: data measured near 5,000,000 and the same data less
// 5,000,000 give every analysis the same effects, the same sums of squares
// and spreads, and means that differ by 5,000,000 exactly, to the figures
// the analyses keep. The offset data are what a study stores (singles near
// 5e6, in steps of 0.5); the data without the offset are those singles less
// 5e6 worked in double precision, which singles hold exactly, so the
// identity is exact in principle and any difference is the analysis's own
// arithmetic. Where an analysis hands a single-precision value on (a chart's
// point, a table's value), that value may differ from its exact value by its
// own rounding; nothing else is allowed beyond 1e-4 of the data's spread
// (of the total sum of squares for sums of squares).

#include "analysis/anom.h"
#include "analysis/anovatable.h"
#include "analysis/effectsplot.h"
#include "analysis/marginalmeans.h"
#include "analysis/residuals.h"
#include "analysis/responseplot.h"
#include "analysis/screening.h"
#include "anovafixture.h"
#include "charts/chartpage.h"
#include "platform/specialvalues.h"
#include "stats/regress.h"

#include <cmath>
#include <functional>

namespace vx::test {
namespace {

constexpr double OffsetAt = 5'000'000.0;

// One figure an analysis gives: whether it carries the data's level (a mean,
// a centre line, an intercept) or not (an effect, a sum of squares, a
// spread), and the size against which 1e-4 is allowed.
struct OffsetFigure {
    std::string name;
    double value = 0;
    bool level = false;
    double scale = 1;
    // Half a unit of what the analysis kept: a single's last place, or the
    // last figure of a text.
    double kept = 0;
};

double halfUlp(double v) {
    const float f = float(v);
    return 0.5 * double(std::nextafter(std::fabs(f), INFINITY) - std::fabs(f));
}

class OffsetIdentityTest : public ChartAnalysisTest {
protected:
    void SetUp() override {
        ChartAnalysisTest::SetUp();
        for (QString* key : {&study->ANOM_sRVkey, &study->FXPLOT_sRVkey, &study->MMP_sRVkey,
                             &study->RESPONSE_sRVkey, &study->REGRESS_sRVkey})
            *key = QStringLiteral("v1");
        study->ANOM_fAlpha = 0.05f;
        study->RESPONSE_sF1Key = QStringLiteral("f1");
        study->RESPONSE_sF2Key = QStringLiteral("f3");
    }

    // 2 x 2 x 4 levels, 16 runs of two replications, numeric settings; or
    // with `centre` > 0, 2 x 2 x 2 levels of one replication and that many
    // centre runs.
    void build(int centre = 0) {
        if (centre == 0) {
            addFactors({values({"150", "180"}), values({"20", "35"}),
                        values({"2.5", "3", "3.5", "4"})});
            fullFactorial(2);
        } else {
            addFactors({values({"150", "180"}), values({"20", "35"}), values({"2.5", "4"})});
            fullFactorial(1, centre);
        }
        // What the measurements near 5e6 are: effects of a few units, noise
        // of about one, stored as singles.
        unsigned seed = 20261;
        double sum = 0, sum2 = 0;
        int n = 0;
        for (int run = 1; run <= study->iNumRuns; ++run) {
            const int a = study->GetTreatmentLevel(1, run), b = study->GetTreatmentLevel(2, run),
                      c = study->GetTreatmentLevel(3, run);
            for (int rep = 1; rep <= study->iReps; ++rep) {
                seed = seed * 1103515245u + 12345u;
                const double noise = double((seed >> 8) % 2001) / 1000.0 - 1.0;
                const double y = OffsetAt + 2.42 * (a == 2 ? 1 : -1) - 1.3 * (b == 2 ? 1 : -1) +
                                 0.7 * c - 0.35 * c * c + 0.9 * (a == b ? 1 : -1) + 1.9 * noise;
                const float stored = float(y);
                m_offset.push_back(stored);
                const double without = double(stored) - OffsetAt;
                sum += without;
                sum2 += without * without;
                ++n;
            }
        }
        const double mean = sum / n;
        m_spread = std::sqrt((sum2 - n * mean * mean) / (n - 1));
        m_totalSS = m_spread * m_spread * (n - 1);
    }

    // Puts the data in, with or without the offset.
    void store(bool withOffset) {
        size_t i = 0;
        for (int run = 1; run <= study->iNumRuns; ++run)
            for (int rep = 1; rep <= study->iReps; ++rep, ++i) {
                const float v = withOffset ? m_offset[i] : float(double(m_offset[i]) - OffsetAt);
                // The shift is exact: the test's own premise.
                ASSERT_EQ(double(v), withOffset ? double(m_offset[i]) : double(m_offset[i]) - OffsetAt);
                study->SetData(1, run, rep, v);
            }
    }

    using Collect = std::function<void(std::vector<OffsetFigure>&)>;

    // Runs the analysis on both data sets and compares figure by figure.
    void expectIdentity(const char* analysis, const Collect& collect) {
        SCOPED_TRACE(analysis);
        std::vector<OffsetFigure> plain, shifted;
        store(false);
        collect(plain);
        store(true);
        collect(shifted);
        EXPECT_TRUE(rec->shown.empty()) << rec->shown.front().text.toStdString();
        ASSERT_EQ(plain.size(), shifted.size());
        ASSERT_FALSE(plain.empty());
        for (size_t i = 0; i < plain.size(); ++i) {
            const OffsetFigure& p = plain[i];
            const OffsetFigure& s = shifted[i];
            ASSERT_EQ(p.name, s.name);
            const double want = p.value + (p.level ? OffsetAt : 0.0);
            const double allowed = 1e-4 * p.scale + p.kept + s.kept;
            EXPECT_LE(std::fabs(s.value - want), allowed)
                << p.name << ": " << s.value << (p.level ? " less the offset " : " against ")
                << p.value;
        }
    }

    // Figures of singles: a level carries the offset; `scale` is the spread
    // unless given.
    void level(std::vector<OffsetFigure>& out, std::string name, double v) {
        out.push_back({std::move(name), v, true, m_spread, halfUlp(v)});
    }
    void spread(std::vector<OffsetFigure>& out, std::string name, double v) {
        out.push_back({std::move(name), v, false, m_spread, halfUlp(v)});
    }
    void sumOfSquares(std::vector<OffsetFigure>& out, std::string name, double v) {
        out.push_back({std::move(name), v, false, m_totalSS, halfUlp(v)});
    }

    Collect anovaFigures() {
        return [&](std::vector<OffsetFigure>& out) {
            const AnovaTable t = ComputeANOVA(*study, stats);
            EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
            sumOfSquares(out, "MSE", t.mse);
            for (const AnovaLine& l : t.lines) {
                const std::string name = l.source.toStdString() + " (" + l.word.toStdString() + ")";
                if (l.ss != MissingValue) sumOfSquares(out, name + " SS", l.ss);
                if (l.ms != MissingValue) sumOfSquares(out, name + " MS", l.ms);
                if (l.effect != MissingValue) spread(out, name + " effect", l.effect);
                if (l.percent != MissingValue) out.push_back({name + " %", l.percent, false, 100, 0});
            }
        };
    }

    const Chart& chart(int i) const { return *chartPage().Charts.item(i); }

    // Every point and limit of every chart drawn; `levels` says, chart by
    // chart, whether its values carry the data's level.
    void chartFigures(std::vector<OffsetFigure>& out, const std::vector<bool>& levels,
                      bool scree = false) {
        EXPECT_EQ(chartPage().Charts.count(), int(levels.size()));
        for (int k = 1; k <= chartPage().Charts.count() && k <= int(levels.size()); ++k) {
            const Chart& c = chart(k);
            const bool lv = levels[size_t(k - 1)];
            const std::string tag = c.sTitle.toStdString() + " #" + std::to_string(k);
            int i = 0;
            for (const DataPoint& p : c.DataPoints) {
                // A group's label, not a value.
                if (p.iDotType == 0 && p.sId.isEmpty()) continue;
                const std::string name = tag + " point " + std::to_string(++i) + " " +
                                         p.sId.toStdString() + " " + p.sId2.toStdString();
                if (c.ChartType == ChartNormalEffects) {
                    spread(out, name, p.fX);
                    continue;
                }
                if (p.fY == MissingValue) continue;
                if (scree)
                    sumOfSquares(out, name, p.fY);
                else if (lv)
                    level(out, name, p.fY);
                else
                    spread(out, name, p.fY);
            }
            for (const auto& [v, n] : {std::pair{c.fLowerLimit, "lower"},
                                       std::pair{c.fCentreLine, "centre"},
                                       std::pair{c.fUpperLimit, "upper"}}) {
                if (v == MissingValue || c.ChartType != ChartDecision) continue;
                if (lv)
                    level(out, tag + " " + n, v);
                else
                    spread(out, tag + " " + n, v);
            }
            for (const LinePoint& p : c.LinePoints)
                level(out, tag + " line point", p.fY);
        }
    }

    std::vector<float> m_offset;
    double m_spread = 0, m_totalSS = 0;
};

TEST_F(OffsetIdentityTest, AnomChartsAreTheSameAtAnOffset) {
    build();
    expectIdentity("ANOM", [&](std::vector<OffsetFigure>& out) {
        chartPage().gphStart();
        SetupANOM(chartPage(), *study, stats, QStringLiteral("1WX,1WR,f1,f2,f3"));
        chartFigures(out, {true, false, true, true, true});
    });
}

TEST_F(OffsetIdentityTest, AnovaTablesAreTheSameAtAnOffset) {
    build();
    for (int measure : {MeasureAverages, MeasureStdDevs}) {
        SCOPED_TRACE(measure);
        study->ANOVA_iVariable = int16_t(measure);
        expectIdentity("ANOVA", anovaFigures());
    }
}

// The curvature is the base design's mean less the centre runs' mean, and
// the centre runs' variance the error term.
TEST_F(OffsetIdentityTest, TheCurvatureOfCentrePointsIsTheSameAtAnOffset) {
    build(4);
    expectIdentity("ANOVA with centre points", anovaFigures());
}

TEST_F(OffsetIdentityTest, EffectsPlotsAreTheSameAtAnOffset) {
    build();
    for (const char* second : {"", "f2"}) {
        study->FXPLOT_sF1Key = QStringLiteral("f3");
        study->FXPLOT_sF2Key = QString::fromLatin1(second);
        expectIdentity("effects plot", [&](std::vector<OffsetFigure>& out) {
            chartPage().gphStart();
            SetupFXPlot(chartPage(), *study, stats, QString::fromLatin1(AllDataFilter));
            chartFigures(out, {true});
        });
    }
}

TEST_F(OffsetIdentityTest, MarginalMeansAreTheSameAtAnOffset) {
    build();
    for (int flags : {0, 1}) {
        study->MMP_flags = int16_t(flags);
        expectIdentity("marginal means", [&](std::vector<OffsetFigure>& out) {
            chartPage().gphStart();
            SetupMMP(chartPage(), *study, stats, QStringLiteral("X,S"));
            chartFigures(out, {true, false});
        });
    }
}

// The plot shows each cell as text: the identity holds to its last figure.
TEST_F(OffsetIdentityTest, ResponsePlotsAreTheSameAtAnOffset) {
    build();
    const auto shown = [](const QString& text, double& unit) {
        QString t = text;
        t.replace(u',', u'.');
        const qsizetype e = t.indexOf(u'E', 0, Qt::CaseInsensitive);
        const QString mantissa = e < 0 ? t : t.left(e);
        const int exponent = e < 0 ? 0 : t.mid(e + 1).toInt();
        const qsizetype dot = mantissa.indexOf(u'.');
        int place = 0;
        if (dot >= 0) {
            place = -int(mantissa.size() - dot - 1);
        } else {
            // A whole number's trailing zeros may be no figures.
            for (qsizetype i = mantissa.size() - 1; i > 0 && mantissa[i] == u'0'; --i)
                ++place;
        }
        unit = std::pow(10.0, place + exponent);
        bool ok = false;
        const double v = t.toDouble(&ok);
        EXPECT_TRUE(ok) << text.toStdString();
        return v;
    };
    for (int measure : {MeasureAverages, MeasureStdDevs}) {
        study->RESPONSE_iVariable = int16_t(measure);
        expectIdentity("response plot", [&](std::vector<OffsetFigure>& out) {
            chartPage().gphStart();
            SetupResponsePlot(chartPage(), *study, stats);
            ASSERT_EQ(chartPage().Charts.count(), 1);
            for (const DataPoint& p : chart(1).DataPoints) {
                if (p.sId2.isEmpty()) continue;
                double unit = 0;
                const double v = shown(p.sId2, unit);
                out.push_back({p.sId.toStdString(), v, measure == MeasureAverages, m_spread,
                               0.5 * unit + halfUlp(v)});
            }
        });
    }
}

TEST_F(OffsetIdentityTest, ScreeningChartsAreTheSameAtAnOffset) {
    build();
    for (int measure : {MeasureAverages, MeasureStdDevs}) {
        study->ANOVA_iVariable = int16_t(measure);
        expectIdentity("screening", [&](std::vector<OffsetFigure>& out) {
            chartPage().gphStart();
            SetupScreePlot(chartPage(), *study, stats, QStringLiteral("0"), 20);
            chartFigures(out, {false}, true);
            chartPage().gphStart();
            SetupScreePlot(chartPage(), *study, stats, QStringLiteral("1,2"), 20);
            chartFigures(out, {false, false});
        });
    }
}

TEST_F(OffsetIdentityTest, RegressionFitsAreTheSameAtAnOffset) {
    build();
    study->REGRESS_Rterms.clear();
    for (const char* term : {"0", "1", "2", "3", "1,2", "3,3"}) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(term);
        study->REGRESS_Rterms.add(t);
    }
    for (int flags : {0, int(RegressCoded)}) {
        SCOPED_TRACE(flags);
        study->REGRESS_iFlag = int16_t(flags);
        expectIdentity("regression", [&](std::vector<OffsetFigure>& out) {
            Regress model;
            const RegressResult r = FitStudyModel(model, *study, stats);
            ASSERT_TRUE(r.ok()) << r.reason.toStdString();
            // The intercept carries the level, in double precision.
            out.push_back({"intercept", model.GetBeta(1), true, m_spread, 0});
            level(out, "intercept as stored", model.terms()[0]->fBeta);
            for (int i = 2; i <= model.NumTerms(); ++i) {
                const std::string name = "term " + std::to_string(i);
                // Uncoded coefficients are per unit of their factors.
                out.push_back({name, model.GetBeta(i), false, m_spread / 100, 0});
                out.push_back({name + " t", model.GetStat(i, 3), false, 1, halfUlp(model.GetStat(i, 3))});
            }
            sumOfSquares(out, "SSE", model.fSSE);
            sumOfSquares(out, "MSE", model.fMSE);
            out.push_back({"R squared", model.fRSquared, false, 1, halfUlp(model.fRSquared)});
        });
    }
}

// The residuals of a regression, studentised or not, on every residual chart
// and as the fitted values they come from: the same at an offset, as the
// fit's double-precision constant is subtracted and not a single's rounding
// of it (half a unit near 5,000,000).
TEST_F(OffsetIdentityTest, RegressionResidualsAreTheSameAtAnOffset) {
    build();
    study->REGRESS_Rterms.clear();
    for (const char* term : {"0", "1", "2", "3", "1,2"}) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(term);
        study->REGRESS_Rterms.add(t);
    }
    for (int flags : {0, int(RegressCoded), int(RegressStudentised), int(RegressCoded | RegressStudentised)}) {
        SCOPED_TRACE(flags);
        study->REGRESS_iFlag = int16_t(flags);
        expectIdentity("regression residuals", [&](std::vector<OffsetFigure>& out) {
            Regress model;
            ASSERT_TRUE(FitStudyModel(model, *study, stats).ok());
            const auto fitted = model.EvaluateRuns();
            for (int run = 1; run <= study->iNumRuns; ++run)
                out.push_back({"fitted " + std::to_string(run), fitted[size_t(run)], true, m_spread, 0});
            chartPage().gphStart();
            // The normal plot, run order and against predicted.
            SetupResiduals2(chartPage(), *study, stats, QStringLiteral("-3,-2,-1"));
            ASSERT_EQ(chartPage().Charts.count(), 3);
            for (int k = 1; k <= 3; ++k) {
                int i = 0;
                for (const DataPoint& p : chart(k).DataPoints) {
                    const std::string name = "chart " + std::to_string(k) + " point " + std::to_string(++i);
                    // The normal plot holds the residual in x; the others in y,
                    // against the prediction (a level) in the third.
                    if (k == 1) {
                        spread(out, name, p.fX);
                    } else if (p.fY != MissingValue) {
                        spread(out, name, p.fY);
                        if (k == 3) level(out, name + " x", p.fX);
                    }
                }
            }
        });
    }
}

} // namespace
} // namespace vx::test
