// The multi-chart report node in the main window, offscreen: the dialog
// opens when the study has no list yet or the list is edited, and the page
// shows the charts chosen.

#include "analysisdialogs/frmmchart.h"
#include "charts/chartpage.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

namespace vx::test {
namespace {

// s1: eight runs of three factors with three replications, its ANOM set up.
std::shared_ptr<Problem> makePageDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 3);
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"), .name = QStringLiteral("Replicated"),
                                .design = QStringLiteral("Eight runs"), .factors = 3, .runs = 8,
                                .reps = 3});
    FillFirstResponse(*s, [](int r, int k) { return float(20 + 3 * (r % 3) + r + k); });
    s->ANOM_sRVkey = s->PAIRWISE_sRVkey = QStringLiteral("v1");
    s->ANOM_fAlpha = 0.05f;
    s->ANOM_sCharts = QStringLiteral("1WX");
    p->bChanged = false;
    return p;
}

// The row of the entry; -1 when the dialog does not offer it.
int rowOf(const frmMChart& d, const char* entry) {
    for (int r = 0; r < d.grdMChart->rows(); ++r)
        if (d.grdMChart->text(r, 1) == QString::fromLatin1(entry)) return r;
    return -1;
}

// Ticks the row's box as the user does, with a click.
void tick(frmMChart& d, int row) {
    FlexGrid& g = *d.grdMChart;
    const QRect cell = g.visualRect(g.model()->index(row, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
}

class MultiChartViewTest : public AnalysisViewTest {};

} // namespace

// Charts named by factors of long names read whole without scrolling
// sideways, and the dialog stays on the screen.
TEST_F(MultiChartViewTest, LongFactorNamesReadWholeInTheList) {
    openDocument([] {
        auto p = makePageDocument();
        for (int f = 1; f <= 3; ++f)
            p->Factors.item(f)->sName = QStringLiteral("Hold pressure at the gate of the mould, stage %1").arg(f);
        return p;
    });
    auto ran = whenShown<frmMChart>([](frmMChart& d) {
        const FlexGrid& g = *d.grdMChart;
        EXPECT_LE(g.horizontalHeader()->length(), g.viewport()->width());
        // The tick column holds a whole box with the cell's margins.
        QStyleOptionButton box;
        box.initFrom(&g);
        EXPECT_GE(g.columnWidth(0), g.style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, &g) + 3 + 4);
        EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
        d.cmdCancel->click();
    });
    click(QStringLiteral("e1+3"));
    EXPECT_TRUE(*ran);
}

// Only the tick column takes input: a click, a double click, F2 or typed
// keys on a chart's text leave its name and its entry as they were.
TEST_F(MultiChartViewTest, OnlyTheTicksTakeInput) {
    openDocument(makePageDocument);
    Study& s = *doc->Studies.item(1);
    auto ran = whenShown<frmMChart>([](frmMChart& d) {
        FlexGrid& g = *d.grdMChart;
        ASSERT_GE(g.rows(), 2);
        const QString text = g.text(1, 2), entry = g.text(1, 1);
        const QPoint at = g.visualRect(g.model()->index(1, 2)).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(&g, QStringLiteral("xy"));
        QTest::keyClick(&g, Qt::Key_Return);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        g.select(1, 2);
        QTest::keyClick(&g, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("w"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        g.select(1, 1); // the hidden entry
        EXPECT_FALSE(g.startEdit(QStringLiteral("q")));
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.text(1, 2), text);
        EXPECT_EQ(g.text(1, 1), entry);
        EXPECT_FALSE(d.changed());
        tick(d, 1);
        EXPECT_TRUE(d.changed());
        d.cmdOK->click();
    });
    click(QStringLiteral("e1+3"));
    ASSERT_TRUE(*ran);
    EXPECT_EQ(s.sMultiChart, "02+1WR");
}

TEST_F(MultiChartViewTest, ThePageShowsTheChartsChosen) {
    openDocument(makePageDocument);
    Study& s = *doc->Studies.item(1);
    auto ran = whenShown<frmMChart>([this](frmMChart& d) {
        EXPECT_EQ(d.windowTitle(), "Varidex - MultiChart");
        EXPECT_GE(d.grdMChart->rows(), 7);
        // Nothing ticked: refused.
        d.cmdOK->click();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(rec->shown.back().text, GetText(QStringLiteral("MCerr1")));
        // Seven ticked: refused too.
        for (int r = 0; r < 7; ++r) tick(d, r);
        EXPECT_TRUE(d.changed());
        d.cmdOK->click();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(boxesShown(), 2);
        for (int r = 0; r < 7; ++r) tick(d, r);
        tick(d, rowOf(d, "02+1WX"));
        tick(d, rowOf(d, "19+0"));
        d.cmdOK->click();
    });
    click(QStringLiteral("e1+3"));
    ASSERT_TRUE(*ran);
    EXPECT_EQ(s.sMultiChart, "02+1WX,19+0");
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(app().CurView, "MultiChart");
    ChartPage& page = chartPage();
    ASSERT_EQ(page.Charts.count(), 2);
    EXPECT_EQ(page.Charts.item(1)->sTextType, "X-bar");
    EXPECT_EQ(page.Charts.item(2)->ChartType, ChartRun);

    // With a list the node draws the page at once; the right button opens
    // the dialog, with the list ticked, and its close box draws nothing.
    page.gphStart();
    click(QStringLiteral("e1+3"));
    EXPECT_EQ(page.Charts.count(), 2);
    page.gphStart();
    ran = whenShown<frmMChart>([](frmMChart& d) {
        EXPECT_EQ(d.grdMChart->cellChecked(rowOf(d, "02+1WX"), 0), CheckState::Checked);
        EXPECT_EQ(d.grdMChart->cellChecked(rowOf(d, "02+1WR"), 0), CheckState::Unchecked);
        d.close();
    });
    click(QStringLiteral("e1+3"), Qt::RightButton);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(page.Charts.count(), 0);
    EXPECT_EQ(s.sMultiChart, "02+1WX,19+0");
    EXPECT_EQ(boxesShown(), 2);
}

} // namespace vx::test
