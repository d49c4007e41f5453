// The run-chart node driven offscreen: the chart on the page, its options
// dialog (what it offers for a flat response or one replication, and that
// only OK writes the study), and a label's text asked for on the page.

#include "analysis/runchart.h"
#include "analysisdialogs/frmrunchart.h"
#include "analysisdialogs/frmtextlabel.h"
#include "charts/chartpage.h"
#include "support/dialogdriver.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vx::test {
namespace {

// s1: four runs of two replications with different run averages; s2: four
// runs of one replication whose observations are all 7.
std::shared_ptr<Problem> makeRunDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 2);
    auto s1 = AddPressStudy(*p, {.key = QStringLiteral("s1"), .name = QStringLiteral("Drift"),
                                 .design = QStringLiteral("Four runs"), .runs = 4, .reps = 2});
    FillFirstResponse(*s1, [](int r, int k) { return float(10 + 2 * r + k); });
    auto s2 = AddPressStudy(*p, {.key = QStringLiteral("s2"), .name = QStringLiteral("Flat"),
                                 .design = QStringLiteral("Four runs"), .runs = 4, .reps = 1});
    FillFirstResponse(*s2, [](int, int) { return 7.0f; });
    p->bChanged = false;
    return p;
}

class RunChartViewTest : public AnalysisViewTest {
protected:
    frmMain& open() { return openDocument(makeRunDocument); }
};

} // namespace

TEST_F(RunChartViewTest, TheNodeDrawsAndItsOptionsAreWrittenOnOK) {
    open();
    click(QStringLiteral("z1+15"));
    EXPECT_EQ(app().CurView, "RunChart");
    ASSERT_EQ(chartPage().Charts.count(), 1);
    EXPECT_EQ(chartPage().Charts.item(1)->sTitle, "Run chart of averages");

    auto ran = whenShown<frmRunChart>([](frmRunChart& d) {
        EXPECT_EQ(d.windowTitle(), "Run chart: Drift");
        EXPECT_TRUE(d.optScaling[0]->isChecked());
        EXPECT_TRUE(d.optScaling[1]->isEnabled());
        EXPECT_TRUE(d.chkShowRange->isEnabled());
        EXPECT_FALSE(d.changed());
        d.optScaling[1]->click();
        d.chkShowRange->click();
        d.chk1in5->click();
        EXPECT_TRUE(d.changed());
        d.cmdOK->click();
    });
    click(QStringLiteral("z1+15"), Qt::RightButton);
    ASSERT_TRUE(*ran);
    const Study& s = *doc->Studies.item(1);
    EXPECT_EQ(s.RUN_iScaling, 1);
    EXPECT_EQ(s.RUN_flags, RunLabelEveryFifth | RunShowRange);
    EXPECT_TRUE(doc->bChanged);
    EXPECT_TRUE(app().DialogOK);
    // Drawn again: the coded averages and the range chart.
    ASSERT_EQ(chartPage().Charts.count(), 2);
    EXPECT_EQ(chartPage().Charts.item(1)->DataPoints.front().fY, -1.0f);
    EXPECT_EQ(chartPage().Charts.item(2)->sTextType, "Range");
    EXPECT_EQ(boxesShown(), 0);

    // Opened again and confirmed untouched: the document's flag is not set.
    doc->bChanged = false;
    ran = whenShown<frmRunChart>([](frmRunChart& d) {
        EXPECT_TRUE(d.optScaling[1]->isChecked());
        EXPECT_TRUE(d.chk1in5->isChecked());
        EXPECT_TRUE(d.chkShowRange->isChecked());
        d.cmdOK->click();
    });
    click(QStringLiteral("z1+15"), Qt::RightButton);
    ASSERT_TRUE(*ran);
    EXPECT_FALSE(doc->bChanged);
    EXPECT_TRUE(app().DialogOK);

    // Both boxes cleared: no flag stays.
    ran = whenShown<frmRunChart>([](frmRunChart& d) {
        d.chk1in5->click();
        d.chkShowRange->click();
        d.cmdOK->click();
    });
    click(QStringLiteral("z1+15"), Qt::RightButton);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(s.RUN_flags, 0);
    EXPECT_TRUE(doc->bChanged);
}

// A flat response of one replication stored with coded scaling and the range
// bit: the dialog offers the actual values, keeps the disabled range box, and
// Cancel leaves the study as it was.
TEST_F(RunChartViewTest, AFlatResponseIsOfferedTheActualValues) {
    open();
    Study& s = *doc->Studies.item(2);
    s.RUN_iScaling = 1;
    s.RUN_flags = RunShowRange;
    app().CurStudy = doc->Studies.item(2);
    for (const bool ok : {false, true}) {
        auto ran = whenShown<frmRunChart>([ok](frmRunChart& d) {
            EXPECT_TRUE(d.optScaling[0]->isChecked());
            EXPECT_FALSE(d.optScaling[1]->isEnabled());
            EXPECT_FALSE(d.chkShowRange->isEnabled());
            EXPECT_TRUE(d.chkShowRange->isChecked());
            (ok ? d.cmdOK : d.cmdCancel)->click();
        });
        EXPECT_TRUE(frmRunChart().showModal() == ok);
        ASSERT_TRUE(*ran);
        if (!ok) {
            EXPECT_EQ(s.RUN_iScaling, 1);
            EXPECT_FALSE(doc->bChanged);
        }
    }
    // OK stores what the dialog showed, a change of the document.
    EXPECT_EQ(s.RUN_iScaling, 0);
    EXPECT_EQ(s.RUN_flags, RunShowRange);
    EXPECT_TRUE(doc->bChanged);
}

TEST_F(RunChartViewTest, ALabelIsPlacedOnlyOnOKWithText) {
    frmMain& m = open();
    click(QStringLiteral("z1+15"));
    for (const char* text : {"", "Mould changed"}) {
        auto ran = whenShown<frmTextLabel>([text](frmTextLabel& d) {
            d.txtLabel->setText(QString::fromLatin1(text));
            d.cmdOK->click();
        });
        m.toolButton(QStringLiteral("AddLabel"))->trigger();
        ASSERT_TRUE(*ran);
    }
    ASSERT_EQ(chartPage().Labels.size(), 1u);
    EXPECT_EQ(chartPage().Labels.front().caption, " Mould changed ");
}

} // namespace vx::test

namespace vx::test {
namespace {

// A 2^3 of two replications whose run 3 holds a value near the largest a
// cell can: what overflows on the way says so in words, never "Overflow".
std::shared_ptr<Problem> makeHugeValueDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 3);
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"), .name = QStringLiteral("Huge"),
                                .design = QStringLiteral("2^3"), .factors = 3, .runs = 8,
                                .reps = 2});
    AddInteractionContrasts(*s);
    for (QString* key : {&s->ANOM_sRVkey, &s->RESPONSE_sRVkey, &s->FXPLOT_sRVkey, &s->ANOVA_sRVkey,
                         &s->MMP_sRVkey, &s->REGRESS_sRVkey, &s->RESIDUAL_sRVkey,
                         &s->PAIRWISE_sRVkey})
        *key = QStringLiteral("v1");
    s->ANOM_fAlpha = 0.05f;
    s->ANOVA_fAlpha = 0.05f;
    s->PAIRWISE_fAlpha = 0.05f;
    s->ANOM_sCharts = QStringLiteral("1WX,1WR,f1");
    s->RESPONSE_sF1Key = s->FXPLOT_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sF2Key = QStringLiteral("f2");
    FillFirstResponse(*s, [](int r, int k) { return r == 2 && k == 1 ? 3e38f : float(100 + 3 * r + k); });
    p->bChanged = false;
    return p;
}

class HugeValueViewTest : public AnalysisViewTest {};

} // namespace

// Each view that drew its charts into "Overflow [ChartDraw]" (the ANOM,
// the effects and marginal-means plots, the run chart) says instead which
// value is too large, and shows nothing of it.
TEST_F(HugeValueViewTest, AValueTooLargeToAnalyseIsNamedNotOverflowed) {
    openDocument(makeHugeValueDocument);
    const QString says = QStringLiteral(
        "Yield of run 3, replication 1 holds 3E+38, a value too large to analyse: the analyses "
        "square and sum the values, and beyond 1E+17 in size that passes the largest number they "
        "can hold - cannot perform this analysis");
    for (const char* node : {"z1+1", "z1+4", "z1+8", "z1+15"}) {
        SCOPED_TRACE(node);
        const QString key = QString::fromLatin1(node);
        EXPECT_EQ(boxesDuring(key, [&] { click(key); }), QStringList{key + u' ' + says});
    }
}

} // namespace vx::test
