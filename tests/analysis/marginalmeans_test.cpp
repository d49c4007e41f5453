// The marginal means plot as the view fills it: level and contrast-value
// means of the run averages and run standard deviations against pandas,
// the positions of points and group labels, the chart list, the flags, and
// levels or values that no run reaches.
//
// Reference values: data/marginal_means.json, written by
// data/marginal_means.py (pandas group means of each run's average and
// standard deviation, each run once), run by hand.

#include "analysis/marginalmeans.h"
#include "chartviewfixture.h"
#include "frame/language.h"
#include "platform/specialvalues.h"

namespace vx::test {
namespace {

QJsonObject meansReference() {
    return analysisReference("marginal_means.json");
}

class MarginalMeansTest : public ChartViewTest {
protected:

    // The study of the reference: A of three levels, B of two, two centre
    // runs, two replications, the contrasts A linear and B.
    std::shared_ptr<Study> referenceStudy(const QJsonObject& ref) {
        std::vector<std::vector<int>> runs;
        for (const QJsonValue& r : ref[QStringLiteral("runs")].toArray())
            runs.push_back({r.toArray()[0].toInt(), r.toArray()[1].toInt()});
        std::vector<std::vector<float>> data;
        for (const QJsonValue& r : ref[QStringLiteral("data")].toArray()) {
            data.emplace_back();
            for (const QJsonValue& v : r.toArray())
                data.back().push_back(v.isNull() ? MissingValue : float(v.toDouble()));
        }
        auto s = numericStudy({{"1", "2", "3"}, {"1", "2"}}, runs, 2, data);
        std::vector<float> alin, b;
        for (const auto& r : runs) {
            alin.push_back(r[0] == 0 ? 0.0f : float(r[0] - 2));
            b.push_back(r[1] == 0 ? 0.0f : float(2 * r[1] - 3));
        }
        addContrast(*s, QStringLiteral("A"), 1, alin);
        auto cb = addContrast(*s, QStringLiteral("B"), 2, b);
        cb->sAliases = QStringLiteral("ACD");
        s->MMP_sRVkey = QStringLiteral("v1");
        return s;
    }
    void run(Study& s, const QString& charts) { SetupMMP(chartPage(), s, stats, charts); }
    static std::vector<QString> types() {
        std::vector<QString> out;
        for (const auto& c : chartPage().Charts)
            out.push_back(c->sTextType);
        return out;
    }
    // The level points (with a marker or without a value) of a chart.
    static std::vector<const DataPoint*> levels(const Chart& c) {
        std::vector<const DataPoint*> out;
        for (const DataPoint& p : c.DataPoints)
            if (p.idf & 1) out.push_back(&p);
        return out;
    }
    static std::vector<const DataPoint*> labels(const Chart& c) {
        std::vector<const DataPoint*> out;
        for (const DataPoint& p : c.DataPoints)
            if (!(p.idf & 1)) out.push_back(&p);
        return out;
    }
};

// Main effects and contrasts only, means and deviations, against pandas;
// positions 1 to 5 with labels at 2 and 4.5; contrast values -1, 0, 1.
TEST_F(MarginalMeansTest, MeansMatchPandas) {
    const QJsonObject ref = meansReference();
    ASSERT_FALSE(ref.isEmpty());
    for (const int flags : {1, 0}) {
        SCOPED_TRACE(flags);
        fresh();
        auto s = referenceStudy(ref);
        s->MMP_flags = int16_t(flags);
        run(*s, QStringLiteral("X,S"));
        ASSERT_EQ(types(), (std::vector<QString>{"Mean", "SD"}));
        const QJsonObject part = ref[QLatin1String(flags ? "main" : "contrasts")].toObject();
        for (const int i : {1, 2}) {
            const Chart& c = chartAt(i);
            const QJsonArray want = part[QLatin1String(i == 1 ? "avg" : "sd")].toArray();
            const auto pts = levels(c);
            ASSERT_EQ(pts.size(), size_t(want.size()));
            EXPECT_EQ(c.xAxisCount, want.size());
            for (size_t k = 0; k < pts.size(); ++k) {
                EXPECT_EQ(pts[k]->fX, float(k + 1));
                EXPECT_NEAR(pts[k]->fY, want[int(k)].toDouble(), 1e-5);
                EXPECT_EQ(pts[k]->iDotType, 1);
            }
            const auto lab = labels(c);
            ASSERT_EQ(lab.size(), 2u);
            if (flags) {
                EXPECT_EQ(c.sXlabel, uiText("Effects", "Main effects"));
                EXPECT_EQ(lab[0]->fX, 2.0f);
                EXPECT_EQ(lab[1]->fX, 4.5f);
                EXPECT_EQ(lab[0]->sId2, "A");
                EXPECT_EQ(pts[0]->sId, "1");
                EXPECT_FALSE(pts[0]->bJoined);
                EXPECT_TRUE(pts[1]->bJoined);
                EXPECT_FALSE(pts[3]->bJoined);
            } else {
                EXPECT_EQ(c.sXlabel, uiText("Contrasts", "Contrasts"));
                EXPECT_EQ(pts[0]->sId, "-1");
                EXPECT_EQ(pts[1]->sId, "0");
                EXPECT_EQ(pts[2]->sId, "1");
                EXPECT_EQ(lab[0]->fX, 2.0f);
                EXPECT_EQ(lab[1]->fX, 5.0f);
                // Aliased contrasts are marked.
                EXPECT_EQ(lab[1]->sId2, "B..");
                EXPECT_EQ(s->Contrasts.item(1)->fChat, 3.0f);
            }
            EXPECT_EQ(lab[0]->iDotType, 0);
        }
        // The deviations' axis reaches 0; the means' does not.
        EXPECT_EQ(chartAt(2).fYMin, 0.0f);
        EXPECT_GT(chartAt(1).fYMin, 5.0f);
        EXPECT_TRUE(rec->shown.empty());
    }
}

// The list: "S,X" in that order, the same token twice, unknown tokens
// nothing; flags 9 ask for the small font, 1 not.
TEST_F(MarginalMeansTest, TheChartListAndFlags) {
    struct Case {
        const char* list;
        std::vector<QString> types;
    };
    for (const Case& k : {Case{"S,X", {"SD", "Mean"}}, Case{"X,X", {"Mean", "Mean"}},
                          Case{"", {}}, Case{"x", {}}, Case{" X", {}}}) {
        SCOPED_TRACE(k.list);
        fresh();
        auto s = referenceStudy(meansReference());
        run(*s, QString::fromLatin1(k.list));
        EXPECT_EQ(types(), k.types);
    }
    for (const int flags : {9, 1}) {
        fresh();
        auto s = referenceStudy(meansReference());
        s->MMP_flags = int16_t(flags);
        run(*s, QStringLiteral("X"));
        EXPECT_EQ(chartAt(1).fValue, flags == 9 ? 1.0f : 0.0f);
        EXPECT_EQ(chartAt(1).sTitle, uiText("Chta", "Marginal means"));
        EXPECT_EQ(chartAt(1).sYlabel, "Y");
    }
}

// A level no run reaches, and a contrast value whose runs have no data:
// each keeps its place with no value; the next value of its group is
// joined to the last one drawn; later points and the labels stay in place.
TEST_F(MarginalMeansTest, LevelsWithoutDataKeepTheirPlace) {
    // Level 2 of A is used by no run.
    auto s = numericStudy({{"1", "2", "3"}, {"1", "2"}}, {{1, 1}, {3, 1}, {1, 2}, {3, 2}}, 1,
                          {{10}, {12}, {11}, {13}});
    s->MMP_sRVkey = QStringLiteral("v1");
    run(*s, QStringLiteral("X"));
    const auto pts = levels(chartAt(1));
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts[1]->fY, MissingValue);
    EXPECT_EQ(pts[1]->fX, 2.0f);
    EXPECT_EQ(pts[1]->sId, "2");
    EXPECT_FLOAT_EQ(pts[2]->fY, 12.5f);
    EXPECT_TRUE(pts[2]->bJoined);
    EXPECT_EQ(pts[4]->fX, 5.0f);
    EXPECT_EQ(labels(chartAt(1))[1]->fX, 4.5f);
    EXPECT_GT(chartAt(1).fYMin, 5.0f);

    // The centre runs, the only runs of value 0, have no data; a first
    // level without data leaves the next one unjoined.
    fresh();
    auto t = referenceStudy(meansReference());
    for (int r : {7, 8})
        for (int k : {1, 2})
            t->SetData(1, r, k, MissingValue);
    for (int r : {1, 4})
        for (int k : {1, 2})
            t->SetData(1, r, k, MissingValue);
    t->MMP_flags = 0;
    run(*t, QStringLiteral("X"));
    const auto c = levels(chartAt(1));
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0]->fY, MissingValue);
    EXPECT_FALSE(c[1]->bJoined);
    EXPECT_EQ(c[4]->fY, MissingValue);
    EXPECT_EQ(c[4]->fX, 5.0f);
    EXPECT_EQ(c[5]->fX, 6.0f);
    EXPECT_TRUE(c[5]->bJoined);
    EXPECT_EQ(chartAt(1).xAxisCount, 6);
    EXPECT_TRUE(rec->shown.empty());
}

} // namespace
} // namespace vx::test
