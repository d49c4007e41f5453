// Pairwise comparison of run averages: the grouping rules on hand-made
// averages, and the whole comparison of a textbook experiment by the least
// significant difference and by Duncan's multiple range test, with missing
// cells, equal averages and the cases that cannot be compared.

#include "analysis/pairwise.h"
#include "anovafixture.h"
#include "charts/chartpage.h"
#include "platform/specialvalues.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

std::vector<double> positions(std::initializer_list<double> means) {
    std::vector<double> v{0.0};
    v.insert(v.end(), means);
    return v;
}

struct GroupingCase {
    const char* name;
    std::vector<double> means;
    double lsd;
    std::vector<int> reach; // from position 1
    std::vector<std::array<int, 3>> lines; // from, to, row
};

TEST(PairwiseGrouping, LeastSignificantDifference) {
    const GroupingCase cases[] = {
        {"two pairs share the first row", positions({10, 11, 14, 15}), 2, {2, 0, 4, 0},
         {{1, 2, 1}, {3, 4, 1}}},
        {"groups meeting at a position take two rows", positions({10, 11, 12}), 1.5f, {2, 3, 0},
         {{1, 2, 1}, {2, 3, 2}}},
        {"a difference equal to the LSD is no difference", positions({10, 12, 14.5f}), 2,
         {2, 0, 0}, {{1, 2, 1}}},
        {"a group inside an earlier one is dropped", positions({1, 2, 3, 9}), 2, {3, 3, 0, 0},
         {{1, 3, 1}}},
        {"nothing differs", positions({5, 5, 5}), 0, {3, 3, 0}, {{1, 3, 1}}},
    };
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> reach = LsdReach(c.means, c.lsd);
        EXPECT_EQ(std::vector<int>(reach.begin() + 1, reach.end()), c.reach);
        std::vector<std::array<int, 3>> lines;
        for (const GroupLine& g : PlaceGroupLines(reach))
            lines.push_back({g.from, g.to, g.row});
        EXPECT_EQ(lines, c.lines);
    }
}

// Groups that overlap eleven deep need eleven rows.
TEST(PairwiseGrouping, RowsGrowWithTheGroups) {
    std::vector<double> means{0.0};
    for (int i = 0; i < 22; ++i)
        means.push_back(double(i));
    const std::vector<GroupLine> lines = PlaceGroupLines(LsdReach(means, 10.5f));
    ASSERT_EQ(lines.size(), 12u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(lines[i].row, int(i) + 1);
    EXPECT_EQ(lines[10].row, 11);
    EXPECT_EQ(lines[11].row, 1);
}

// Duncan's ranges grow with the number of averages they span: 10 and 13
// are three apart, within the range for 2 averages but not beyond.
TEST(PairwiseGrouping, DuncanTakesTheRangeOfTheSpan) {
    const std::vector<double> means = positions({10, 13, 14, 17.5});
    const std::vector<double> span{0, 0, 3, 3.5, 4};
    const std::vector<int> reach = DuncanReach(means, span);
    EXPECT_EQ(std::vector<int>(reach.begin() + 1, reach.end()), (std::vector<int>{2, 3, 0, 0}));
}

// Montgomery, Design and Analysis of Experiments (5th ed.), Example 3.1 and
// section 3.5.7: the tensile strength of a fibre at five cotton contents,
// five specimens each; MSE = 8.06 on 20 degrees of freedom.
class PairwiseTest : public ChartAnalysisTest {
protected:
    void SetUp() override {
        ChartAnalysisTest::SetUp();
        addFactor(values({QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                          QStringLiteral("30"), QStringLiteral("35")}));
        for (int l = 1; l <= 5; ++l) {
            auto t = std::make_shared<Treatment>();
            t->Centralise(1);
            t->SetLevel(1, l);
            study->Treatments.add(t);
        }
        study->iNumRuns = 5;
        study->iReps = 5;
        study->SetDataArray();
        const float data[5][5] = {{7, 7, 15, 11, 9},
                                  {12, 17, 12, 18, 18},
                                  {14, 18, 18, 19, 19},
                                  {19, 25, 22, 19, 23},
                                  {7, 10, 11, 15, 11}};
        for (int run = 1; run <= 5; ++run)
            for (int k = 1; k <= 5; ++k)
                study->SetData(1, run, k, data[run - 1][k - 1]);
        study->PAIRWISE_sRVkey = QStringLiteral("v1");
        study->PAIRWISE_fAlpha = 0.05f;
    }

    const Chart* compare(int algorithm) {
        chartPage().gphStart();
        study->PAIRWISE_iAlgorithm = int16_t(algorithm);
        Pairwise(chartPage(), *study, stats);
        return chartPage().Charts.count() ? chartPage().Charts.item(1).get() : nullptr;
    }
    // The group lines as (smallest, largest average, row).
    static std::vector<std::array<float, 3>> groups(const Chart& c) {
        std::vector<std::array<float, 3>> out;
        for (size_t i = 0; i + 1 < c.LinePoints.size(); i += 2)
            out.push_back({c.LinePoints[i].fX, c.LinePoints[i + 1].fX, c.LinePoints[i].fY});
        return out;
    }
};

// The published grouping of both tests: 15 % with 35 % and 20 % with 25 %
// do not differ; every other pair does. LSD = t(0.025, 20)·√(2·8.06/5) =
// 3.745 (scipy.stats.t.ppf(0.975, 20) = 2.0859634).
TEST_F(PairwiseTest, TheTextbookGroupingByLsdAndByDuncan) {
    const std::vector<std::array<float, 3>> published{{9.8f, 10.8f, 1}, {15.4f, 17.6f, 1}};
    const Chart* lsd = compare(0);
    ASSERT_NE(lsd, nullptr);
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(lsd->ChartType, ChartPairwise);
    EXPECT_EQ(lsd->xAxisCount, -1);
    EXPECT_EQ(lsd->fValue, 0.05f);
    EXPECT_EQ(lsd->sText1, "using Least Significant Difference");
    EXPECT_EQ(lsd->sText2, "LSD = " + shownNumber("3.745"));
    ASSERT_EQ(lsd->DataPoints.size(), 5u);
    EXPECT_EQ(lsd->DataPoints[3].sId2, "4");
    EXPECT_FLOAT_EQ(lsd->DataPoints[3].fX, 21.6f);
    EXPECT_EQ(groups(*lsd), published);

    const Chart* duncan = compare(1);
    ASSERT_NE(duncan, nullptr);
    EXPECT_EQ(duncan->sText1, "using Duncan's Multiple Range Test");
    EXPECT_EQ(duncan->sText2, "Std error of an average = " + shownNumber("1.27")); // √(8.06 / 5) = 1.2696
    EXPECT_EQ(groups(*duncan), published);

    // Any other algorithm: the averages and the title only.
    const Chart* plain = compare(2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->DataPoints.size(), 5u);
    EXPECT_TRUE(plain->sText1.isEmpty());
    EXPECT_TRUE(plain->sText2.isEmpty());
    EXPECT_TRUE(plain->LinePoints.empty());
}

// A missing cell in every run leaves the study balanced: the pooled error
// takes the good cells only, 4 per run and 15 degrees of freedom; MSE = 9.8
// and LSD = t(0.025, 15)·√(2·9.8/4) = 4.718 (scipy.stats.t.ppf(0.975, 15)).
TEST_F(PairwiseTest, MissingCellsStayOutOfThePooledError) {
    for (int run = 1; run <= 5; ++run)
        study->SetData(1, run, 5, MissingValue);
    const Chart* c = compare(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sText2, "LSD = " + shownNumber("4.718"));
    EXPECT_EQ(groups(*c).size(), 4u);
}

// Equal averages stack in one bin and form one group; one replication
// cannot be compared.
TEST_F(PairwiseTest, EqualAveragesAndOneReplication) {
    for (int run = 1; run <= 5; ++run)
        for (int k = 1; k <= 5; ++k)
            study->SetData(1, run, k, float(10 + k));
    const Chart* c = compare(0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(rec->shown.empty());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(c->DataPoints[i].fY, -0.4f * float(i));
    EXPECT_EQ(groups(*c), (std::vector<std::array<float, 3>>{{13, 13, 1}}));

    study->iReps = 1;
    study->SetDataArray();
    for (int run = 1; run <= 5; ++run)
        study->SetData(1, run, 1, float(run));
    EXPECT_EQ(compare(0), nullptr);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, "The number of replications must be greater than 1 to perform "
                                  "this analysis [Pairwise]");
}

// What the tables cannot give is said on the chart: no t point for a tail
// of 0.15, no Duncan's range for more than 100 averages. The dots stay and
// no group is drawn from a value that was not found.
TEST_F(PairwiseTest, ValuesTheTablesLackDrawNoGroups) {
    study->PAIRWISE_fAlpha = 0.3f;
    const Chart* c = compare(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sText2, "No comparison: the statistical tables give no value here");
    EXPECT_EQ(c->DataPoints.size(), 5u);
    EXPECT_TRUE(c->LinePoints.empty());
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral("[ReadtPercent]")));

    rec->shown.clear();
    study->PAIRWISE_fAlpha = 0.05f;
    for (int l = 1; l <= 96; ++l) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(1);
        t->SetLevel(1, l % 5 + 1);
        study->Treatments.add(t);
    }
    study->iNumRuns = 101;
    study->SetDataArray();
    for (int run = 1; run <= 101; ++run)
        for (int k = 1; k <= 5; ++k)
            study->SetData(1, run, k, float(run + k));
    c = compare(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DataPoints.size(), 101u);
    EXPECT_TRUE(c->LinePoints.empty());
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, "Duncan's test can compare at most 100 averages [Pairwise]");
}

} // namespace
} // namespace vx::test
