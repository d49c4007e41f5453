// The response-surface net and the scattergram built from a study's model:
// the net's layout and values, the scattergram's observations and curve,
// both fitted on the data as it is, and the models they refuse.
//
// Reference: data/surface_reference.py (statsmodels OLS fit and predict,
// run by hand; its output data/surface_reference.json is read here).

#include "analysis/contourplot.h"
#include "analysis/prerequisites.h"
#include "analysis/responsesurface.h"
#include "analysis/scattergram.h"
#include "analysis/surfaceoptions.h"
#include "charts/chart.h"
#include "charts/chartpage.h"
#include "stats/regressfixture.h"
#include "support/recordingui.h"

using namespace vx;
using namespace vx::test;

namespace {

QJsonObject surfaceReference() {
    static const QJsonObject doc = [] {
        QFile f(sourceTreeFile(QStringLiteral("tests/analysis/data/surface_reference.json")));
        if (!f.open(QIODevice::ReadOnly)) return QJsonObject();
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return doc;
}

QStringList strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& x : v.toArray()) out << x.toString();
    return out;
}

// Statsmodels' predictions against single-precision coefficients folded
// into a cubic and evaluated in single precision.
void expectNear(float actual, double expected, const std::string& where) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::max(1.0, std::fabs(expected))) << where;
}

class SurfaceViewTest : public RegressFixture {
protected:
    void TearDown() override {
        chartPage().gphStart();
        CloseLanguage();
        setUi(nullptr);
    }
    // The study built, then the catalogue and the message recorder.
    void ready(std::shared_ptr<Study> study) {
        s = std::move(study);
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        rec = &installRecorder();
        chartPage().gphStart();
    }
    // The model of these terms (coefficients 7, not fitted) in the mode;
    // single-factor terms free unless held.
    void model(const QStringList& terms, int flags, const std::map<QString, float>& held = {}) {
        setModel(*s, terms, flags);
        for (const auto& t : s->REGRESS_Rterms) {
            if (t->sTerm.contains(u',') || t->sTerm == u"0") continue;
            const auto h = held.find(t->sTerm);
            t->fValue = h == held.end() ? FreeFactorValue : h->second;
        }
    }
    std::shared_ptr<Chart> only() {
        EXPECT_EQ(chartPage().Charts.count(), 1);
        return chartPage().Charts.count() == 1 ? chartPage().Charts.item(1) : nullptr;
    }
    QStringList errors() const {
        QStringList out;
        for (const ShownBox& b : rec->shown) out << b.text;
        return out;
    }

    std::shared_ptr<Study> s;
    RecordingUi* rec = nullptr;
};

// The scattergram's study: Temp at 10 .. 40 and Time at 1/2, 8 runs of two
// replications.
std::shared_ptr<Study> scatterStudy(Problem& p) {
    const QJsonObject st = surfaceReference()[QStringLiteral("scatter_study")].toObject();
    std::vector<std::vector<QString>> levels;
    for (const QJsonValue& f : st[QStringLiteral("levels")].toArray()) {
        levels.emplace_back();
        for (const QJsonValue& l : f.toArray()) levels.back().push_back(QString::number(l.toInt()));
    }
    return AddRegressStudy(p, levels, referenceRuns(st), st[QStringLiteral("reps")].toInt(),
                           referenceData(st));
}

} // namespace

// The default net: 10 strips of 22 points from the top of Time down, the
// first 20 of each joined, on the factors' own values; every value the
// model's prediction there, Speed held, whether the model is coded or not.
// The stored coefficients (7) are not those of the data: the net is fitted.
TEST_F(SurfaceViewTest, NetIsTheFittedModelOnTheDefaultGrid) {
    for (const QJsonValue& cv : surfaceReference()[QStringLiteral("net")].toArray()) {
        const QJsonObject ref = cv.toObject();
        const bool coded = ref[QStringLiteral("coded")].toBool();
        SCOPED_TRACE(coded ? "coded" : "uncoded");
        ready(fromReference(QStringLiteral("a")));
        model(strings(ref[QStringLiteral("terms")]), coded ? RegressCoded : 0,
              {{QStringLiteral("3"), float(ref[QStringLiteral("held")].toDouble())}});
        s->sRSM_f1Key = QStringLiteral("f1");
        s->sRSM_f2Key = QStringLiteral("f2");
        SetupRSM(chartPage(), *s, stats);
        EXPECT_EQ(errors(), QStringList());
        const auto c = only();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->ChartType, ChartSurfaceNet);
        EXPECT_EQ(c->sTitle, QStringLiteral("Response surface of Y"));
        EXPECT_EQ(c->sText1, QStringLiteral("Y"));
        EXPECT_EQ(c->sXlabel, QStringLiteral("A"));
        EXPECT_EQ(c->sYlabel, QStringLiteral("B"));
        EXPECT_EQ(c->sText2, shownNumber("Subject to: Speed = 2.5"));
        // RSMsettings(40, 25, 10, 3).
        EXPECT_FLOAT_EQ(c->fViewAlpha, 40 * 0.01745f);
        EXPECT_FLOAT_EQ(c->fViewBeta, 25 * 0.01745f);
        EXPECT_EQ(c->iNetSize, 10);
        EXPECT_TRUE(c->bShadeWalls && c->bNetFilled);
        EXPECT_FALSE(c->bRainbow || c->bHideNet);

        ASSERT_EQ(c->LinePoints.size(), 220u);
        const QJsonArray z = ref[QStringLiteral("z")].toArray();
        for (size_t i = 0; i < 220; ++i) {
            const LinePoint& lp = c->LinePoints[i];
            const size_t strip = i / 22, k = i % 22;
            EXPECT_EQ(lp.bJoined, k < 20) << i;
            EXPECT_EQ(lp.iTag, 1);
            // Column k / 2; the strip's lower or upper edge, zig-zagging.
            const int col = int(k / 2);
            const bool upper = (k % 2 == 1) == (col % 2 == 0);
            const int row = 10 - int(strip) - (upper ? 0 : 1);
            EXPECT_NEAR(lp.fX, 150 + 5 * col, 1e-4) << i;
            EXPECT_NEAR(lp.fY, 10 + row, 1e-4) << i;
            expectNear(lp.fZ, z[row].toArray()[col].toDouble(), "point " + std::to_string(i));
        }
    }
}

// The label of a run-SD model and of a transformed response; no held factor
// leaves the conditions empty.
TEST_F(SurfaceViewTest, NetLabelsFollowTheModel) {
    ready(fromReference(QStringLiteral("a")));
    model({"0", "1", "2"}, RegressRunSD);
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    SetupRSM(chartPage(), *s, stats);
    auto c = only();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sTitle, QStringLiteral("Response surface of Y (SD)"));
    EXPECT_EQ(c->sText2, QString());

    ready(fromReference(QStringLiteral("a")));
    s->StudyRespVars.item(1)->iType = XformLog10;
    model({"0", "1", "2"}, 0);
    s->REGRESS_sRVkey = QStringLiteral("v1*");
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    SetupRSM(chartPage(), *s, stats);
    c = only();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sText1, QStringLiteral("Y*"));
    // The net of a log10 model: below 2 where the data lie about 50.
    ASSERT_FALSE(c->LinePoints.empty());
    EXPECT_NEAR(c->LinePoints[0].fZ, 1.7, 0.05);
}

// What the net refuses: a fit that the data cannot carry, a model with a
// third free factor (C only in a product: free, as a new model's factors
// are), a net size outside the dialog's range. Each
// says why once and adds no chart; the stored coefficients stay.
TEST_F(SurfaceViewTest, NetRefusalsSayWhyAndDrawNothing) {
    const struct {
        const char* what;
        QStringList terms;
        int netSize;
        QString message;
    } cases[] = {
        {"B x B aliased with A x A", {"0", "1", "2", "1,1", "2,2"}, 10,
         Regress::aliasedReason(QStringLiteral("B x B"))},
        {"A x C, C a third free factor", {"0", "1", "2", "1,3"}, 10,
         QStringLiteral("Logic error #1")},
        {"net size 0", {"0", "1", "2"}, 0, QStringLiteral("The net size 0 is not between 10 and 40")},
        {"net size 32767", {"0", "1", "2"}, 32767,
         QStringLiteral("The net size 32767 is not between 10 and 40")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ready(fromReference(QStringLiteral("a")));
        model(c.terms, RegressCoded);
        s->REGRESS_RSM_iNetSize = int16_t(c.netSize);
        s->sRSM_f1Key = QStringLiteral("f1");
        s->sRSM_f2Key = QStringLiteral("f2");
        SetupRSM(chartPage(), *s, stats);
        EXPECT_EQ(errors(), QStringList{c.message});
        EXPECT_EQ(chartPage().Charts.count(), 0);
    }
}

// Temp only in its square (B, C, A x A, as the best-model search leaves a
// model with its hierarchy off): the set-up offers Temp like any factor of
// the model, after those of their own terms, free as fitted; on an axis or
// held, the net and the contour plot are the model's prediction, coded or
// not. Stepping Temp over the contour charts holds it at each value and
// puts its held value back.
TEST_F(SurfaceViewTest, AFactorOnlyASquareNamesIsAnAxisOrHeld) {
    // Coded units as the model's: 2 (x - centre) / (highest - lowest).
    const auto code = [](float x, float lo, float hi) {
        return 2 * (x - (lo + hi) / 2) / (hi - lo);
    };
    for (const QJsonValue& cv : surfaceReference()[QStringLiteral("square_only")].toArray()) {
        const QJsonObject ref = cv.toObject();
        const bool coded = ref[QStringLiteral("coded")].toBool();
        for (const bool tempHeld : {false, true}) {
            SCOPED_TRACE(std::string(coded ? "coded" : "uncoded") +
                         (tempHeld ? ", Temp held" : ", Temp free"));
            const QJsonObject c =
                ref[tempHeld ? QStringLiteral("held") : QStringLiteral("axis")].toObject();
            ready(fromReference(QStringLiteral("a")));
            model(strings(ref[QStringLiteral("terms")]), coded ? RegressCoded : 0);
            RsmOptions o = RsmOptions::from(*s);
            ASSERT_EQ(o.rows.size(), 3u);
            EXPECT_EQ(o.rows[2].name, QStringLiteral("Temp"));
            EXPECT_EQ(o.rows[2].model.factor, 1);
            EXPECT_TRUE(o.rows[2].axis);
            RsmRow& held = o.rows[tempHeld ? 2 : 1];
            held.axis = false;
            held.value = shownNumber(QString::number(c[QStringLiteral("held")].toDouble()));
            ASSERT_TRUE(o.validate().key.isEmpty());
            o.storeIn(*s);
            // Time, then Temp or Speed, as the fold takes them.
            stats.Compute(*s);
            ASSERT_EQ(GetRSMFactors(*s, stats), 1);
            EXPECT_EQ(s->sRSM_f1Key, QStringLiteral("f2"));
            EXPECT_EQ(s->sRSM_f2Key, tempHeld ? QStringLiteral("f3") : QStringLiteral("f1"));
            const QString conditions =
                shownNumber(tempHeld ? "Subject to: Temp = 160" : "Subject to: Speed = 2.5");
            const float ylo = tempHeld ? 1 : 150, yhi = tempHeld ? 3 : 200;
            const QJsonArray z = c[QStringLiteral("z")].toArray();
            // The prediction at node (i, j): Time 10 + i, y at a tenth of its span.
            const auto expected = [&](float x, float y) {
                const int i = int(std::lround(x - 10));
                const int j = int(std::lround((y - ylo) / (yhi - ylo) * 10));
                return z[j].toArray()[i].toDouble();
            };

            SetupRSM(chartPage(), *s, stats);
            EXPECT_EQ(errors(), QStringList());
            auto net = only();
            ASSERT_TRUE(net);
            EXPECT_EQ(net->sText2, conditions);
            ASSERT_EQ(net->LinePoints.size(), 220u);
            for (const LinePoint& lp : net->LinePoints)
                expectNear(lp.fZ, expected(lp.fX, lp.fY),
                           "net at " + std::to_string(lp.fX) + ", " + std::to_string(lp.fY));

            chartPage().gphStart();
            settings().ContourCellSize = 20;
            SetupContourPlot(chartPage(), *s, stats, QString(), nullptr);
            EXPECT_EQ(errors(), QStringList());
            auto contour = only();
            ASSERT_TRUE(contour);
            EXPECT_EQ(contour->sText1, conditions);
            // The packed cubic ("coded|c0|...|c9", a coded one followed by
            // its axes' scales) at every node.
            const QStringList packed = contour->sText3.split(u'|');
            ASSERT_EQ(packed.size(), coded ? 15 : 11);
            EXPECT_EQ(packed[0], coded ? QStringLiteral("1") : QStringLiteral("0"));
            for (int i = 0; i <= 10; ++i)
                for (int j = 0; j <= 10; ++j) {
                    const float x = 10.0f + float(i), y = ylo + (yhi - ylo) * float(j) / 10;
                    const double X = coded ? code(x, 10, 20) : x, Y = coded ? code(y, ylo, yhi) : y;
                    double k[10];
                    for (int n = 0; n < 10; ++n) k[n] = packed[n + 1].toDouble();
                    const double v = k[0] + k[1] * X + k[2] * Y + k[3] * X * Y + k[4] * X * X +
                                     k[5] * Y * Y + k[6] * X * X * X + k[7] * X * X * Y +
                                     k[8] * X * Y * Y + k[9] * Y * Y * Y;
                    EXPECT_NEAR(v, expected(x, y), 2e-5 * std::fabs(expected(x, y)))
                        << i << ", " << j;
                }
            if (!tempHeld) continue;

            chartPage().gphStart();
            s->CONTOUR_KeyFactor = QStringLiteral("f1");
            SetupContourPlot(chartPage(), *s, stats, QStringLiteral("150|200"), nullptr);
            EXPECT_EQ(errors(), QStringList());
            ASSERT_EQ(chartPage().Charts.count(), 2);
            EXPECT_EQ(chartPage().Charts.item(1)->sText1, QStringLiteral("Subject to: Temp = 150"));
            EXPECT_EQ(chartPage().Charts.item(2)->sText1, QStringLiteral("Subject to: Temp = 200"));
            EXPECT_EQ(s->productFactorValue(1), 160.0f);
        }
    }
}

// 8 runs of two replications: 16 points at Temp's settings, labelled with
// their runs, and 101 curve points from the lowest setting to the highest,
// each the model's prediction with Time held, coded or not.
TEST_F(SurfaceViewTest, ScattergramPlotsEveryObservationAndTheFittedCurve) {
    const QJsonObject st = surfaceReference()[QStringLiteral("scatter_study")].toObject();
    const std::vector<std::vector<float>> data = referenceData(st);
    for (const QJsonValue& cv : surfaceReference()[QStringLiteral("scatter")].toArray()) {
        const QJsonObject ref = cv.toObject();
        const bool coded = ref[QStringLiteral("coded")].toBool();
        SCOPED_TRACE(coded ? "coded" : "uncoded");
        resetAppState();
        ready(scatterStudy(*app().ThisProblem()));
        model(strings(ref[QStringLiteral("terms")]), coded ? RegressCoded : 0,
              {{QStringLiteral("2"), float(ref[QStringLiteral("held")].toDouble())}});
        SetupScattergram(chartPage(), *s, stats);
        EXPECT_EQ(errors(), QStringList());
        const auto c = only();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->ChartType, ChartScattergram);
        EXPECT_EQ(c->sTitle, QStringLiteral("Scattergram"));
        EXPECT_EQ(c->sXlabel, QStringLiteral("A"));
        EXPECT_EQ(c->sYlabel, QStringLiteral("Y"));
        EXPECT_EQ(c->sText1, QString());

        ASSERT_EQ(c->DataPoints.size(), 16u);
        for (size_t i = 0; i < 16; ++i) {
            const DataPoint& dp = c->DataPoints[i];
            const size_t run = i / 2;
            EXPECT_EQ(dp.sId, QString::number(run + 1));
            EXPECT_EQ(dp.fX, float(10 * (run % 4 + 1)));
            EXPECT_EQ(dp.fY, data[run][i % 2]);
            EXPECT_EQ(dp.iDotType, 2);
            EXPECT_FALSE(dp.bJoined);
        }
        const QJsonArray curve = ref[QStringLiteral("curve")].toArray();
        ASSERT_EQ(c->LinePoints.size(), 101u);
        for (size_t k = 0; k < 101; ++k) {
            const LinePoint& lp = c->LinePoints[k];
            EXPECT_EQ(lp.bJoined, k > 0);
            EXPECT_EQ(lp.iTag, 1);
            EXPECT_NEAR(lp.fX, 10 + 0.3 * k, 1e-4);
            expectNear(lp.fY, curve[int(k)].toDouble(), "curve point " + std::to_string(k));
        }
    }
}

// The points are those of the model's response column, transformed for a
// key with "*" (not the first response's stored values); the curve only
// comes with a model whose one free factor is the study's first.
TEST_F(SurfaceViewTest, ScattergramFollowsTheModelsResponseAndFactor) {
    ready(scatterStudy(*app().ThisProblem()));
    s->StudyRespVars.item(1)->iType = XformLog10;
    s->REGRESS_sRVkey = QStringLiteral("v1*");
    const struct {
        const char* what;
        QStringList terms;
        std::map<QString, float> held;
        bool curve;
    } cases[] = {
        {"A free, B held", {"0", "1", "2"}, {{QStringLiteral("2"), 1.0f}}, true},
        {"A and B free", {"0", "1", "2"}, {}, false},
        {"B free, A held", {"0", "1", "2"}, {{QStringLiteral("1"), 20.0f}}, false},
        {"A in a square only, free as any factor", {"0", "1,1"}, {}, true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        chartPage().gphStart();
        model(t.terms, 0, t.held);
        SetupScattergram(chartPage(), *s, stats);
        const auto c = only();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->sYlabel, QStringLiteral("Y*"));
        ASSERT_EQ(c->DataPoints.size(), 16u);
        EXPECT_FLOAT_EQ(c->DataPoints[0].fY, std::log10(s->GetData(1, 1, 1)));
        EXPECT_EQ(c->LinePoints.size(), t.curve ? 101u : 0u);
    }
    EXPECT_EQ(errors(), QStringList());
}

// A refused fit is said once and leaves the observations without a curve;
// a setting that is not a number ends the chart at its run.
TEST_F(SurfaceViewTest, ScattergramRefusalsAndBadSettings) {
    ready(scatterStudy(*app().ThisProblem()));
    // Seven terms on the standard deviations of eight runs.
    model({"0", "1", "1,1", "1,1,1", "2", "1,2", "1,1,2"}, RegressRunSD,
          {{QStringLiteral("2"), 1.0f}});
    SetupScattergram(chartPage(), *s, stats);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Insufficent D.O.F. to compute this equation")});
    auto c = only();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->DataPoints.size(), 16u);
    EXPECT_TRUE(c->LinePoints.empty());

    rec->shown.clear();
    chartPage().gphStart();
    model({"0", "1"}, 0);
    app().ThisProblem()->Factors.item(QStringLiteral("f1"))->Levels[2].sName = QStringLiteral("hot");
    SetupScattergram(chartPage(), *s, stats);
    // The model says why it cannot be fitted; the chart, where it stops.
    ASSERT_EQ(errors().size(), 2);
    EXPECT_TRUE(errors()[0].endsWith(QStringLiteral("[ComputeRegression]")));
    EXPECT_EQ(errors()[1], QStringLiteral("Type mismatch [SetupScattergram]"));
    c = only();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->DataPoints.size(), 4u); // runs 1 and 2; run 3 is at "hot"
}
