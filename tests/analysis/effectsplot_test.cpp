// The effects plot as the view fills it: one chart per filter, the level
// averages of run averages (one factor) and the cell averages of
// observations (two factors) against pandas, the point fields, and levels
// or cells without data.
//
// Reference values: data/effects_plot.json, written by data/effects_plot.py
// (pandas group means), run by hand.

#include "analysis/effectsplot.h"
#include "chartviewfixture.h"
#include "frame/language.h"
#include "platform/specialvalues.h"

namespace vx::test {
namespace {

class EffectsPlotTest : public ChartViewTest {
protected:
    // The reference study: A of three levels, B and C of two, two
    // replications, some observations missing; the effects plot of A.
    std::shared_ptr<Study> referenceStudy(const QJsonObject& ref, bool twoFactors) {
        std::vector<std::vector<int>> runs;
        for (const QJsonValue& r : ref[QStringLiteral("runs")].toArray())
            runs.push_back({r.toArray()[0].toInt(), r.toArray()[1].toInt(), r.toArray()[2].toInt()});
        std::vector<std::vector<float>> data;
        for (const QJsonValue& r : ref[QStringLiteral("data")].toArray()) {
            data.emplace_back();
            for (const QJsonValue& v : r.toArray())
                data.back().push_back(v.isNull() ? MissingValue : float(v.toDouble()));
        }
        auto s = numericStudy({{"1", "2", "3"}, {"10", "20"}, {"5", "6"}}, runs, 2, data);
        s->FXPLOT_sRVkey = QStringLiteral("v1");
        s->FXPLOT_sF1Key = QStringLiteral("f1");
        if (twoFactors) s->FXPLOT_sF2Key = QStringLiteral("f2");
        return s;
    }
    void run(Study& s, const QString& filters) { SetupFXPlot(chartPage(), s, stats, filters); }
};

// One factor: a run point per run with data, then the level points, each
// the average of its runs' averages, for all data and for C at level 1.
TEST_F(EffectsPlotTest, OneFactorAveragesRunAverages) {
    const QJsonObject ref = analysisReference("effects_plot.json");
    ASSERT_FALSE(ref.isEmpty());
    auto s = referenceStudy(ref, false);
    run(*s, QStringLiteral("0;0,3;1"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartEffects1, ChartEffects1}));
    for (const int i : {1, 2}) {
        SCOPED_TRACE(i);
        const Chart& c = chartAt(i);
        const QJsonObject want = ref[QLatin1String(i == 1 ? "all" : "c1")].toObject();
        EXPECT_EQ(c.xAxisCount, 6);
        EXPECT_EQ(c.sXlabel, "A");
        EXPECT_EQ(c.sYlabel, "Y");
        EXPECT_EQ(c.sText1, i == 1 ? uiText("AllData", "All data")
                                   : uiText("Filterby", "Filtered by") + QStringLiteral(" Speed = 5"));
        const QJsonObject runs = want[QStringLiteral("runs")].toObject();
        size_t k = 0;
        for (; k < c.DataPoints.size() && c.DataPoints[k].iDotType == 9; ++k) {
            const DataPoint& p = c.DataPoints[k];
            EXPECT_EQ(p.idf, 2);
            EXPECT_FALSE(p.bJoined);
            EXPECT_NEAR(p.fY, runs[p.sId2].toDouble(), 1e-4) << p.sId2.toStdString();
        }
        EXPECT_EQ(k, size_t(runs.size()));
        const QJsonObject one = want[QStringLiteral("one")].toObject();
        ASSERT_EQ(c.DataPoints.size() - k, 3u);
        for (int j = 1; j <= 3; ++j, ++k) {
            const DataPoint& p = c.DataPoints[k];
            EXPECT_EQ(p.fX, float(2 * j - 1));
            EXPECT_EQ(p.idf, 1);
            EXPECT_EQ(p.iDotType, 1);
            EXPECT_EQ(p.bJoined, j > 1);
            EXPECT_EQ(p.sId, QString::number(j));
            EXPECT_NEAR(p.fY, one[QString::number(j)].toDouble(), 1e-4);
        }
    }
    EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
}

// Two factors: one series per level of B of the cell averages of the
// observations; the first series labels the levels, the last level names
// its series; the filter narrows the runs.
TEST_F(EffectsPlotTest, TwoFactorsAverageObservations) {
    const QJsonObject ref = analysisReference("effects_plot.json");
    ASSERT_FALSE(ref.isEmpty());
    auto s = referenceStudy(ref, true);
    run(*s, QStringLiteral("0;0,3;1"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartEffects2, ChartEffects2}));
    for (const int i : {1, 2}) {
        SCOPED_TRACE(i);
        const Chart& c = chartAt(i);
        EXPECT_EQ(c.sText2, "B");
        const QJsonObject two = ref[QLatin1String(i == 1 ? "all" : "c1")].toObject()[QStringLiteral("two")].toObject();
        ASSERT_EQ(c.DataPoints.size(), 6u);
        for (size_t n = 0; n < 6; ++n) {
            const DataPoint& p = c.DataPoints[n];
            const int k = int(n) / 3 + 1, j = int(n) % 3 + 1;
            EXPECT_NEAR(p.fY, two[QStringLiteral("%1,%2").arg(k).arg(j)].toDouble(), 1e-4);
            EXPECT_EQ(p.idf, (k == 1 ? 1 : 0) + (j == 3 ? 2 : 0));
            EXPECT_EQ(p.iDotType, MarkerIndex(k));
            EXPECT_EQ(p.bJoined, j > 1);
            EXPECT_EQ(p.sId, QString::number(j));
            EXPECT_EQ(p.sId2, k == 1 ? "10" : "20");
        }
    }
}

// A level without data has no point and the next is joined over it; a
// cell without data likewise; an empty list makes no chart.
TEST_F(EffectsPlotTest, GapsAndEmptyLists) {
    auto s = numericStudy({{"1", "2", "3"}, {"1", "2"}}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}, 1,
                          {{10}, {MissingValue}, {14}, {11}, {MissingValue}, {15}});
    s->FXPLOT_sRVkey = QStringLiteral("v1");
    s->FXPLOT_sF1Key = QStringLiteral("f1");
    run(*s, QStringLiteral(""));
    EXPECT_TRUE(kinds().empty());
    run(*s, QStringLiteral("0;0"));
    const Chart& one = chartAt(1);
    ASSERT_EQ(one.DataPoints.size(), 6u); // four runs, two levels
    EXPECT_EQ(one.DataPoints[5].fX, 5.0f);
    EXPECT_TRUE(one.DataPoints[5].bJoined);
    s->FXPLOT_sF2Key = QStringLiteral("f2");
    run(*s, QStringLiteral("0;0"));
    const Chart& two = chartAt(2);
    ASSERT_EQ(two.DataPoints.size(), 4u);
    EXPECT_EQ(two.DataPoints[1].fX, 5.0f);
    EXPECT_TRUE(two.DataPoints[1].bJoined);
    EXPECT_EQ(two.DataPoints[1].idf, 3);
    EXPECT_FALSE(two.DataPoints[2].bJoined);
    EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
}

} // namespace
} // namespace vx::test
