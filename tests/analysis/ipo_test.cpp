// The input-process-output diagram's chart: its texts, rows and points.

#include "analysis/ipo.h"
#include "charts/chart.h"
#include "charts/chartpage.h"
#include "frame/language.h"
#include "cataloguefixture.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

namespace vx::test {

// Builds studies from a small catalogue of three factors and two responses, has SetupIPO turn each
// into a chart on the shared chart page, and checks the chart's texts, axis counts and points. The
// base SetUp runs before the catalogue is filled, and the studies refer to its entries by key.
// They have no runs, as the diagram needs none.
class IpoTest : public CatalogueStudyTest {
protected:
    void SetUp() override {
        CatalogueStudyTest::SetUp();
        addFactor("f1", "Temperature", {"180", "200", "220", "240"}, "Temp");
        addFactor("f2", "Pressure", {"40", "60"});
        addFactor("f3", "Humidity", {"low", "high"}, "Hum", FactorNoise);
        addRespVar("v1", "Yield", "Y");
        addRespVar("v2", "Cost");
    }

    // Clears the page first, so the count of 1 covers this call's chart alone. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<Chart> diagram(const Study& s) {
        chartPage().gphStart();
        SetupIPO(chartPage(), s);
        EXPECT_EQ(chartPage().Charts.count(), 1);
        return chartPage().Charts.item(1);
    }
};

TEST_F(IpoTest, FactorsGoInAndResponsesComeOut) {
    auto s = makeStudy({"f1", "f2", "f3"}, {"v1", "v2"}, {});
    s->sName = QStringLiteral("Moulding");
    const auto c = diagram(*s);
    EXPECT_EQ(c->ChartType, ChartIPO);
    EXPECT_EQ(c->sTitle, QStringLiteral("Input-process-output diagram"));
    EXPECT_EQ(c->xAxisCount, 5);
    EXPECT_EQ(c->yAxisCount, 4);
    EXPECT_EQ(c->sText1, QStringLiteral("Moulding"));
    // A noise factor is starred, and the footnote explains the star.
    EXPECT_EQ(c->sText2, QStringLiteral("* noise factor"));
    struct P {
        QString sId;
        float fX, fY;
        bool joined;
        bool operator==(const P&) const = default;
    };
    std::vector<P> points;
    for (const DataPoint& p : c->DataPoints) points.push_back({p.sId, p.fX, p.fY, p.bJoined});
    // A factor's fX is its number of levels, so Temp with four gets 4; a response has 0 and is not
    // joined. fY counts from 1 on each side, and an item without a short name shows its full one.
    EXPECT_EQ(points, (std::vector<P>{{"Temp", 4, 1, true},
                                      {"Pressure", 2, 2, true},
                                      {"Hum*", 2, 3, true},
                                      {"Y", 0, 1, false},
                                      {"Cost", 0, 2, false}}));
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(IpoTest, TheDescriptionFollowsTheNameAfterAnEmptyLine) {
    auto s = makeStudy({"f1", "f2"}, {"v1"}, {});
    s->sName = QStringLiteral("Moulding");
    s->sDesc = QStringLiteral("Cycle time trial");
    const auto c = diagram(*s);
    EXPECT_EQ(c->sText1, QStringLiteral("Moulding\r\n\r\nCycle time trial"));
    // Neither f1 nor f2 is a noise factor, so there is no footnote.
    EXPECT_TRUE(c->sText2.isEmpty());
}

} // namespace vx::test
