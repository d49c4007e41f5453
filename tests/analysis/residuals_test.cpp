// The residual charts of the ANOVA model and of the regression model, as
// the views fill them: which charts the tokens give, their points and
// texts, the fitted values of blocked designs, studentised residuals by the
// fit's rows, and what a refused fit or a bad factor token does.
//
// Reference values: the ANOVA model's residuals are statsmodels OLS
// residuals (y ~ C(run) for an unblocked study, the additive model fitted to
// the run averages for a blocked one and a Latin square), computed by
// data/anova_residuals.py, run by hand; its output data/anova_residuals.json
// is read here. The regression's studentised residuals are statsmodels'
// resid_studentized_internal of the regression tests' study a
// (tests/stats/data/regress_reference.json).

#include "analysis/chartsettings.h"
#include "analysis/residuals.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/recordingcanvas.h"
#include "model/factor.h"
#include "model/studyfixture.h"
#include "platform/specialvalues.h"
#include "stats/regress.h"
#include "stats/regressfixture.h"
#include "stats/statistics.h"
#include "support/recordingui.h"
#include "support/testpaths.h"
#include "support/userlocale.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <type_traits>
#include <map>

namespace vx::test {
namespace {

constexpr float M = MissingValue;

QJsonObject readJson(const char* path) {
    QFile f(sourceTreeFile(QString::fromLatin1(path)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

const QJsonObject& anovaReference() {
    static const QJsonObject doc = readJson("tests/analysis/data/anova_residuals.json");
    return doc;
}

class ResidualsTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        fresh();
    }
    // A fresh application state for the next study of a test.
    void fresh() {
        resetAppState();
        settings().NumSF = 4;
        rec = &installRecorder();
        chartPage().gphStart();
    }
    void TearDown() override {
        chartPage().gphStart();
        setUi(nullptr);
    }

    // The study of numericStudy in run order, both residual analyses on Yield.
    std::shared_ptr<Study> build(const std::vector<std::vector<QString>>& levels,
                                 const std::vector<std::vector<int>>& runs, int reps,
                                 const std::vector<std::vector<float>>& data) {
        auto s = numericStudy(levels, runs, reps, data);
        s->iSequence = SequenceByRun;
        s->RESIDUAL_sRVkey = QStringLiteral("v1");
        s->REGRESS_sRVkey = QStringLiteral("v1");
        return s;
    }

    std::shared_ptr<Study> fromJson(const QJsonObject& st, const std::vector<std::vector<QString>>& levels) {
        return build(levels, referenceRuns(st), st[QStringLiteral("reps")].toInt(), referenceData(st));
    }

    // The study a of the regression reference: a 2^3 with three centre runs,
    // 2 replications, its model of every interaction and A x A, coded.
    std::shared_ptr<Study> regressionStudyA() {
        const QJsonObject st = regressReference()[QStringLiteral("studies")].toObject()[QStringLiteral("a")].toObject();
        auto s = fromJson(st, {{"150", "200"}, {"10", "20"}, {"1", "3"}});
        for (const char* code : {"0", "1", "2", "3", "1,2", "1,3", "2,3", "1,2,3", "1,1"}) {
            auto t = std::make_shared<Rterm>();
            t->sTerm = QString::fromLatin1(code);
            s->REGRESS_Rterms.add(t);
        }
        s->REGRESS_iFlag = RegressCoded;
        return s;
    }

    static const Chart& chartAt(int i) { return *chartPage().Charts.item(i); }
    static std::vector<int32_t> kinds() {
        std::vector<int32_t> out;
        for (const auto& c : chartPage().Charts)
            out.push_back(c->ChartType);
        return out;
    }
    // The residual of each point by its run and replication texts.
    static std::map<std::pair<int, int>, float> byRunRep(const Chart& c, bool residualInX) {
        std::map<std::pair<int, int>, float> out;
        for (const DataPoint& p : c.DataPoints)
            out[{p.sId.toInt(), p.sId2.toInt()}] = residualInX ? p.fX : p.fY;
        return out;
    }

    Statistics stats;
    RecordingUi* rec = nullptr;
};

// ------------------------------------------------------------ ANOVA model

// The residuals of the normal plot and of the chart against predicted values
// equal statsmodels': against the run averages unblocked, against the
// additive model fitted to the run averages for a blocked design and a
// Latin square (a run without data left out of that fit).
TEST_F(ResidualsTest, AnovaResidualsMatchStatsmodels) {
    struct Case {
        const char* name;
        int flags;
        std::vector<std::vector<QString>> levels;
    };
    const std::vector<QString> three = {"1", "2", "3"};
    const Case cases[] = {
        {"plain", 0, {{"10", "20"}, {"1", "2"}}},
        {"blocked", DesBlocked, {three, three}},
        {"latin", DesBlocked | DesLatinSquare, {three, three, three}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        const QJsonObject st = anovaReference()[QStringLiteral("studies")].toObject()[QString::fromLatin1(k.name)].toObject();
        ASSERT_FALSE(st.isEmpty());
        auto s = fromJson(st, k.levels);
        s->iDesFlag = int16_t(k.flags);
        SetupResiduals1l(chartPage(), *s, stats, QStringLiteral("-1,-3"));
        ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartResidualsByPredicted, ChartNormalResiduals}));
        const auto predicted = byRunRep(chartAt(1), false);
        const auto normal = byRunRep(chartAt(2), true);
        const QJsonArray expected = st[QStringLiteral("residuals")].toArray();
        ASSERT_EQ(predicted.size(), size_t(expected.size()));
        double ss = 0;
        for (const QJsonValue& v : expected) {
            const QJsonArray e = v.toArray();
            const std::pair key{e[0].toInt(), e[1].toInt()};
            const double r = e[2].toDouble();
            ss += r * r;
            ASSERT_TRUE(predicted.count(key)) << key.first << "/" << key.second;
            EXPECT_NEAR(predicted.at(key), r, 2e-4) << key.first << "/" << key.second;
            EXPECT_NEAR(normal.at(key), r, 2e-4);
            // The point's x is its run's fitted value.
            for (const DataPoint& p : chartAt(1).DataPoints) {
                if (p.sId.toInt() == key.first) {
                    EXPECT_FLOAT_EQ(p.fX, s->GetDataRV(key.first, p.sId2.toInt()) - p.fY);
                }
            }
        }
        EXPECT_NEAR(chartAt(2).fValue, std::sqrt(ss / double(expected.size() - 1)), 1e-4);
        EXPECT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
    }
}

// Tokens in order, a token twice, a token that names no factor; the texts
// and the fields of each chart.
TEST_F(ResidualsTest, AnovaChartsFollowTheTokens) {
    auto s = build({{"10", "20"}, {"1", "2"}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 2,
                   {{10, 12}, {20, 21}, {11, M}, {25, 27}});
    SetupResiduals1l(chartPage(), *s, stats, QStringLiteral("-3,-2,-1,1,2,2,0,7,x"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartNormalResiduals, ChartResidualsByRun,
                                             ChartResidualsByPredicted, ChartResidualsByFactor,
                                             ChartResidualsByFactor, ChartResidualsByFactor}));
    EXPECT_EQ(chartAt(1).sTitle, "Normal probability plot of residuals");
    EXPECT_EQ(chartAt(1).sText1, "for Yield");
    EXPECT_EQ(chartAt(1).xAxisCount, -1);
    const Chart& run = chartAt(2);
    EXPECT_EQ(run.sTitle, "Residuals in run order");
    EXPECT_EQ(run.sText2, "Run order: by run within replication");
    // The missing observation (run 3, replication 2) leaves no gap.
    ASSERT_EQ(run.DataPoints.size(), 7u);
    EXPECT_EQ(run.xAxisCount, 7);
    QStringList order;
    for (const DataPoint& p : run.DataPoints) {
        order << p.sId2;
        EXPECT_EQ(p.fX, float(order.size()));
        EXPECT_EQ(p.idf, 1);
    }
    EXPECT_EQ(order, (QStringList{"1/1", "2/1", "3/1", "4/1", "1/2", "2/2", "4/2"}));
    EXPECT_EQ(chartAt(3).sTitle, "Residuals against predicted Yield");
    EXPECT_EQ(chartAt(3).sXlabel, "Y");
    const Chart& f1 = chartAt(4);
    EXPECT_EQ(f1.sTitle, "Residuals by levels of Temp");
    EXPECT_EQ(f1.sText1, "Yield");
    EXPECT_EQ(f1.xAxisCount, 3);
    // Deviations from the level means: level 1 of Temp holds 10, 12, 11.
    ASSERT_EQ(f1.DataPoints.size(), 7u);
    EXPECT_EQ(f1.DataPoints[0].fY, 10.0f - 11.0f);
    EXPECT_EQ(f1.DataPoints[0].sId, "1/1");
    EXPECT_EQ(f1.DataPoints[0].sId2, "10");
    EXPECT_EQ(f1.DataPoints[1].sId2, "");
    EXPECT_EQ(f1.DataPoints[3].sId2, "20");
    EXPECT_EQ(f1.DataPoints[3].fX, 2.0f);
    EXPECT_EQ(chartAt(6).sTitle, "Residuals by levels of Time");
}

// One replication, unblocked: every run is fitted by its own observation,
// so the normal plot has no spread; the by-factor chart still shows the
// deviations from the level means. A single residual is drawn alone.
TEST_F(ResidualsTest, AnovaEdgeCases) {
    auto s = build({{"10", "20"}}, {{1}, {2}, {1}, {2}}, 1, {{10}, {20}, {12}, {21}});
    s->iSequence = SequenceRandom;
    SetupResiduals1l(chartPage(), *s, stats, QStringLiteral("-3,-2,1"));
    const Chart& normal = chartAt(1);
    EXPECT_EQ(normal.fValue, 0.0f);
    for (const DataPoint& p : normal.DataPoints)
        EXPECT_EQ(p.fX, 0.0f);
    EXPECT_EQ(chartAt(2).sText2, "Random run order");
    std::vector<float> deviations;
    for (const DataPoint& p : chartAt(3).DataPoints)
        deviations.push_back(p.fY);
    EXPECT_EQ(deviations, (std::vector<float>{-1, 1, -0.5f, 0.5f}));

    fresh();
    auto one = build({{"10", "20"}}, {{1}, {2}}, 2, {{10, M}, {M, M}});
    SetupResiduals1l(chartPage(), *one, stats, QStringLiteral("-3"));
    ASSERT_EQ(chartAt(1).DataPoints.size(), 1u);
    EXPECT_EQ(chartAt(1).fValue, -1.0f) << "its point without a reference line";
    EXPECT_EQ(chartAt(1).DataPoints[0].fY, 0.5f);
    EXPECT_TRUE(rec->shown.empty());
}

// ------------------------------------------------------ regression model

// Studentised residuals against statsmodels' internally studentised ones,
// each observation by its own row of the fit, in every chart.
TEST_F(ResidualsTest, StudentisedRegressionResidualsMatchStatsmodels) {
    auto s = regressionStudyA();
    s->REGRESS_iFlag |= RegressStudentised;
    SetupResiduals2(chartPage(), *s, stats, QStringLiteral("-3,-1,1"));
    ASSERT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartNormalRegResiduals, ChartResidualsByPredicted,
                                             ChartRegResidualsByFactor}));
    QJsonArray expected;
    for (const QJsonValue& c : regressReference()[QStringLiteral("cases")].toArray())
        if (c[QStringLiteral("name")].toString() == u"a coded")
            expected = c[QStringLiteral("resid_studentized_internal")].toArray();
    ASSERT_EQ(expected.size(), 22);
    const auto normal = byRunRep(chartAt(1), true);
    const auto predicted = byRunRep(chartAt(2), false);
    for (int row = 1; row <= 22; ++row) {
        // Rows run by run, replication within run.
        const std::pair key{(row + 1) / 2, 2 - row % 2};
        const double r = expected[row - 1].toDouble();
        EXPECT_NEAR(normal.at(key), r, 2e-4) << row;
        EXPECT_NEAR(predicted.at(key), r, 2e-4) << row;
    }
    EXPECT_EQ(chartAt(1).sText1, "Regression model of Yield");
    EXPECT_EQ(chartAt(2).sTitle, "Residuals against predicted Yield");
    // The centre runs sit at the midpoint of Temp's two levels; two markless
    // points widen the axis by 5 % of the settings' range either side.
    const Chart& f = chartAt(3);
    EXPECT_EQ(f.sTitle, "Residuals for factor Temp");
    EXPECT_EQ(f.sXlabel, "A");
    ASSERT_EQ(f.DataPoints.size(), 24u);
    EXPECT_EQ(f.DataPoints[16].fX, 175.0f);
    EXPECT_EQ(f.DataPoints[22].fX, 147.5f);
    EXPECT_EQ(f.DataPoints[23].fX, 202.5f);
    EXPECT_EQ(f.DataPoints[23].iDotType, 0);
    EXPECT_EQ(f.DataPoints[23].fY, 0.0f);
}

// Three replications: the observation of run 2 in replication 1 is row 4 of
// the fit; a missing observation before it moves it to row 3.
TEST_F(ResidualsTest, StudentisingTakesTheObservationsRowOfTheFit) {
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap);
        fresh();
        auto s = build({{"10", "20", "30"}}, {{1}, {2}, {3}, {1}}, 3,
                       {{5, 6, gap ? M : 5.5f}, {9, 8.5f, 9.2f}, {14, 13, 12.5f}, {4.8f, 5.9f, 5.1f}});
        for (const char* code : {"0", "1"}) {
            auto t = std::make_shared<Rterm>();
            t->sTerm = QString::fromLatin1(code);
            s->REGRESS_Rterms.add(t);
        }
        s->REGRESS_iFlag = RegressCoded | RegressStudentised;
        SetupResiduals2(chartPage(), *s, stats, QStringLiteral("-1"));
        Regress model;
        Statistics own;
        ASSERT_TRUE(FitStudyModel(model, *s, own));
        // The residual and its studentising in double precision, kept as
        // the chart keeps a point.
        const double raw = 9.0 - model.EvaluateRE(2);
        const auto points = byRunRep(chartAt(1), false);
        using Kept = std::remove_cvref_t<decltype(points.at({2, 1}))>;
        EXPECT_EQ(points.at({2, 1}), Kept(raw * model.GetStudentCoeff(gap ? 3 : 4)));
        EXPECT_EQ(model.rows()[gap ? 2 : 3].run, 2);
    }
}

// The model of the runs' standard deviations: no run-order chart, the
// replication "0" on every point, " (SD)" after the names, the residuals
// never studentised, and the runs' averages across the predicted chart.
TEST_F(ResidualsTest, RunSDModel) {
    auto s = regressionStudyA();
    s->REGRESS_Rterms.clear();
    for (const char* code : {"0", "1", "2", "3"}) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(code);
        s->REGRESS_Rterms.add(t);
    }
    s->REGRESS_iFlag = RegressRunSD | RegressCoded | RegressStudentised;
    SetupResiduals2(chartPage(), *s, stats, QStringLiteral("-3,-2"));
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartNormalRegResiduals});
    const Chart& c = chartAt(1);
    EXPECT_EQ(c.sText1, "Regression model of Yield (SD)");
    ASSERT_EQ(c.DataPoints.size(), 11u);
    Regress model;
    ASSERT_TRUE(FitStudyModel(model, *s, stats));
    for (const DataPoint& p : c.DataPoints) {
        EXPECT_EQ(p.sId2, "0");
        const int run = p.sId.toInt();
        // The standard deviation as the fit takes it, a single.
        EXPECT_EQ(p.fX, double(float(stats.SampSigRV(run))) - model.EvaluateRE(run));
    }
    chartPage().gphStart();
    SetupResiduals2(chartPage(), *s, stats, QStringLiteral("-1,2"));
    EXPECT_EQ(chartAt(1).sTitle, "Residuals against predicted Yield (SD)");
    EXPECT_EQ(chartAt(1).DataPoints[0].fX, stats.SampAvgRV(1));
    EXPECT_EQ(chartAt(2).sTitle, "Residuals for factor Time (SD)");
}

// A refused fit charts nothing: its reason is shown once.
TEST_F(ResidualsTest, ARefusedFitChartsNothing) {
    auto s = build({{"10", "20"}, {"low", "high"}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 1,
                   {{5}, {7}, {6}, {9}});
    for (const char* code : {"0", "1", "2"}) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(code);
        t->fBeta = 3;
        s->REGRESS_Rterms.add(t);
    }
    s->REGRESS_iFlag = RegressCoded;
    SetupResiduals2(chartPage(), *s, stats, QStringLiteral("-3,-1"));
    EXPECT_EQ(chartPage().Charts.count(), 0);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, "Insufficent D.O.F. to compute this equation");
    EXPECT_EQ(s->REGRESS_Rterms.item(2)->fBeta, 3.0f);

}

// A factor of categories has no values to place its runs by: each residual
// stands at its level's position, 1 to the number of levels, named by the
// level under the axis, and a click tells the level. So does a factor one
// of whose levels is not a number. A centre run names no level and has no
// place.
TEST_F(ResidualsTest, RegressionResidualsByAFactorOfCategories) {
    for (const bool flagged : {true, false}) {
        SCOPED_TRACE(flagged);
        fresh();
        auto s = build({{"10", "20"}, {"Steel", "Brass", flagged ? "Alu" : "2.5"}},
                       {{1, 1}, {2, 2}, {1, 3}, {2, 1}, {1, 2}, {2, 3}, {0, 0}}, 2,
                       {{5, 5.5f}, {7, 7.2f}, {6, 6.1f}, {9, 8.7f}, {4, 4.6f}, {8, 8.2f}, {6.5f, 6.7f}});
        if (flagged) app().ThisProblem()->Factors.item(QStringLiteral("f2"))->iFlag = FactorNonNumeric;
        for (const char* code : {"0", "1"}) {
            auto t = std::make_shared<Rterm>();
            t->sTerm = QString::fromLatin1(code);
            s->REGRESS_Rterms.add(t);
        }
        s->REGRESS_iFlag = RegressCoded;
        SetupResiduals2(chartPage(), *s, stats, QStringLiteral("2,-1"));
        ASSERT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
        ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartRegResidualsByFactor, ChartResidualsByPredicted}));
        Chart& c = *chartPage().Charts.item(1);
        EXPECT_EQ(c.sTitle, "Residuals for factor Time");
        EXPECT_EQ(c.xAxisCount, 4);

        Regress model;
        Statistics own;
        ASSERT_TRUE(FitStudyModel(model, *s, own));
        const int level[] = {1, 2, 3, 1, 2, 3};
        std::map<std::pair<int, int>, float> at;
        QStringList names;
        std::vector<float> ends;
        for (const DataPoint& p : c.DataPoints) {
            if (p.fY != M) {
                const int run = p.sId.toInt(), rep = p.sId2.toInt();
                at[{run, rep}] = p.fX;
                EXPECT_EQ(p.fY, decltype(p.fY)(double(s->GetDataRV(run, rep)) - model.EvaluateRE(run)));
            } else if (p.idf & 1) {
                EXPECT_EQ(p.fX, float(names.size() + 1));
                names << p.sId;
            } else {
                ends.push_back(p.fX);
            }
        }
        ASSERT_EQ(at.size(), 12u);
        for (int run = 1; run <= 6; ++run)
            for (int rep = 1; rep <= 2; ++rep)
                EXPECT_EQ(at.at({run, rep}), float(level[run - 1])) << run;
        EXPECT_EQ(names, QStringList({"Steel", "Brass", flagged ? "Alu" : shownNumber("2.5")}));
        EXPECT_EQ(ends, (std::vector<float>{0, 4}));

        // Drawn: the names under the axis; clicked: the level of the point.
        RecordingCanvas rc;
        DrawErrors errors;
        int32_t height = 600;
        chartPage().gphDrawAll(rc, 800, height, TargetScreen, chartStyleFromSettings(), errors);
        EXPECT_TRUE(errors.empty()) << errors.messages().join(u' ').toStdString();
        for (const QString& name : names)
            EXPECT_TRUE(rc.texts().contains(name)) << name.toStdString();
        const DataPoint& brass = c.DataPoints[2]; // run 2, replication 1
        ASSERT_EQ(brass.sId, "2");
        EXPECT_EQ(chartPage().ChartClick(brass.iWhereX, brass.iWhereY, false, chartStyleFromSettings()),
                  QStringLiteral("Residual = ") + chartStyleFromSettings().formatSF(brass.fY) + QStringLiteral(", B = Brass, Run = 2"));
    }
}

} // namespace
} // namespace vx::test
