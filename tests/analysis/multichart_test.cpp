// The multi-chart list's entries and the charts the multi-chart dialog
// offers for a study.

#include "analysis/multichart.h"
#include "frame/language.h"
#include "cataloguefixture.h"
#include "platform/specialvalues.h"
#include "stats/statistics.h"
#include "support/recordingui.h"
#include "support/testpaths.h"
#include "support/userlocale.h"

namespace vx::test {

TEST(MultiChartEntry, TwoDigitsAPlusAndTheOption) {
    EXPECT_EQ(MultiChartEntry(MultiChartANOM, QStringLiteral("1WX")), QStringLiteral("02+1WX"));
    EXPECT_EQ(MultiChartEntry(MultiChartRegressionResiduals, QStringLiteral("-3")),
              QStringLiteral("16+-3"));
    EXPECT_EQ(MultiChartEntry(MultiChartRunChart, QStringLiteral("0")), QStringLiteral("19+0"));
    EXPECT_EQ(ParseMultiChartEntry(QStringLiteral("02+1WX")), (MultiChartParts{2, "1WX"}));
    EXPECT_EQ(ParseMultiChartEntry(QStringLiteral("16+-3")), (MultiChartParts{16, "-3"}));
    EXPECT_EQ(ParseMultiChartEntry(QStringLiteral("15+")), (MultiChartParts{15, ""}));
    EXPECT_FALSE(ParseMultiChartEntry(QStringLiteral("19")));
}

class MultiChartTest : public CatalogueStudyTest {
protected:
    void SetUp() override {
        CatalogueStudyTest::SetUp();
        addFactor("f1", "Temperature", {"180", "220"}, "Temp");
        addFactor("f12", "Pressure", {"40", "60"}, "Pr");
        addRespVar("v1", "Yield", "Y");
    }

    // A 2 x 2 study with every observation, its ANOM, pairwise comparison,
    // effects plot and marginal means set up.
    std::shared_ptr<Study> study(int reps) {
        auto s = makeStudy({"f1", "f12"}, {"v1"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, reps);
        for (int i = 1; i <= 4; ++i)
            for (int k = 1; k <= reps; ++k) s->SetData(1, i, k, float(i * 3 + k * k));
        s->ANOM_sRVkey = s->PAIRWISE_sRVkey = s->FXPLOT_sRVkey = s->MMP_sRVkey = QStringLiteral("v1");
        s->ANOM_fAlpha = 0.05f;
        s->ANOM_sCharts = QStringLiteral("1WX");
        s->FXPLOT_sF1Key = QStringLiteral("f1");
        s->FXPLOT_sFilter = QStringLiteral("0;0,1;1,2;2");
        return s;
    }

    std::vector<MultiChartRow> rows(Study& s) {
        Statistics st;
        st.Compute(s);
        return MultiChartRows(s, st);
    }
    static QStringList entries(const std::vector<MultiChartRow>& rows) {
        QStringList e;
        for (const MultiChartRow& r : rows) e << r.entry;
        return e;
    }
};

TEST_F(MultiChartTest, TheReadyAnalysesOfferTheirChartsInOrder) {
    auto s = study(2);
    // The pairwise comparison and the main effect of f12, in the old form of
    // the code too, and an entry no longer offered.
    s->sMultiChart = QStringLiteral("02+1WX,17+0,02+f12,2+f1,13+0");
    const auto r = rows(*s);
    EXPECT_EQ(entries(r), (QStringList{"02+1WX", "02+1WR", "02+f1", "02+f12", "19+0", "17+0",
                                       "05+0;0", "05+1;1", "05+2;2", "03+X", "03+S"}));
    QStringList checked, texts;
    for (const MultiChartRow& row : r) {
        if (row.checked) checked << row.entry;
        texts << row.text;
    }
    // Only whole entries count: "2+f1" is not "02+f1", and f1 is not f12.
    EXPECT_EQ(checked, (QStringList{"02+1WX", "02+f12", "17+0"}));
    EXPECT_EQ(texts[0], GetText(QStringLiteral("MCmsg1")));
    EXPECT_EQ(texts[3], GetText(QStringLiteral("MEANOM")) + QStringLiteral(" Pressure"));
    EXPECT_EQ(texts[4], GetText(QStringLiteral("RunChart")));
    EXPECT_EQ(texts[7], GetText(QStringLiteral("MCmsgb")) + u' ' + s->FilterToText(QStringLiteral("1;1")));
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(MultiChartTest, OneReplicationHasNoRangeOrDeviationChart) {
    auto s = study(1);
    s->FXPLOT_sFilter.clear(); // no filter: no effects plot
    EXPECT_EQ(entries(rows(*s)), (QStringList{"02+1WX", "02+f1", "02+f12", "19+0", "17+0", "03+X"}));
}

TEST_F(MultiChartTest, AFreeFormStudyWithoutARegressionOffersNothing) {
    auto s = study(2);
    s->iDesFlag = DesUnstructured;
    EXPECT_TRUE(rows(*s).empty());
    EXPECT_FALSE(CheckMultiChartChoice(0).passed());
    EXPECT_EQ(CheckMultiChartChoice(7).key, QStringLiteral("MCerr1"));
    EXPECT_TRUE(CheckMultiChartChoice(1).passed());
    EXPECT_TRUE(CheckMultiChartChoice(6).passed());
}

// With a regression of two free factors: its residual charts (none in run
// order for a model of the deviations), then a contour plot at each value of
// the key factor, the value shown in the user's format, and the surface.
TEST_F(MultiChartTest, ARegressionOffersItsResidualContourAndSurfaceCharts) {
    auto s = study(2);
    s->iDesFlag = DesUnstructured;
    s->REGRESS_sRVkey = QStringLiteral("v1");
    for (const char* factor : {"1", "2"}) {
        auto term = std::make_shared<Rterm>();
        term->sTerm = QString::fromLatin1(factor);
        term->fValue = FreeFactorValue;
        s->REGRESS_Rterms.add(term);
    }
    s->CONTOUR_KeyFactor = QStringLiteral("f1");
    s->CONTOUR_KeyValues = QStringLiteral("180.5|200");
    const auto r = rows(*s);
    EXPECT_EQ(entries(r), (QStringList{"19+0", "16+-3", "16+-2", "16+-1", "16+1", "16+2",
                                       "15+180.5", "15+200", "12+0"}));
    EXPECT_EQ(r[6].text, GetText(QStringLiteral("Chtg")) + QStringLiteral(" Temperature = ") +
                             shownNumber(QStringLiteral("180.5")));
    s->REGRESS_iFlag = 1;
    EXPECT_FALSE(entries(rows(*s)).contains(QStringLiteral("16+-2")));
}

} // namespace vx::test
