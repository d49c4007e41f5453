// The chart page in the main window's chart pane, driven as the user drives
// it: pressing on a point reads it, Alt and release pins the text as a label,
// labels are dragged and hidden, a rectangle fits a line, the right button
// zooms, and the chart tools of the toolbar do their work.

#include "support/firstrunpage.h"
#include "support/testpaths.h"
#include "analysisdialogs/frmtextlabel.h"
#include "chartdemopage.h"
#include "charts/chartpage.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "windowfixture.h"
#include "support/dialogdriver.h"
#include "support/userlocale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <limits>

namespace vx::test {
namespace {

class ChartPaneTest : public MainWindowTest {
protected:
    frmMain& showPage() {
        frmMain& m = window();
        m.resize(1100, 800);
        buildDemoPage(chartPage());
        m.ShowGraphView(QStringLiteral("Demo"), 3);
        m.RedrawCharts();
        return m;
    }
    static std::shared_ptr<Chart> chartAt(int i) { return chartPage().Charts.item(i); }
    static QPoint pointOf(const Chart& c, int i) {
        const DataPoint& p = c.DataPoints[static_cast<size_t>(i)];
        return QPoint(p.iWhereX, p.iWhereY);
    }
    bool enabled(frmMain& m, const char* key) {
        return m.toolButton(QString::fromLatin1(key))->isEnabled();
    }
    // Answers the text-label dialog the command opens.
    void answerTextLabel(const QString& text, bool ok) {
        QTimer::singleShot(0, [text, ok] {
            auto* dlg = qobject_cast<frmTextLabel*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            dlg->txtLabel->setText(text);
            (ok ? dlg->cmdOK : dlg->cmdCancel)->click();
        });
    }
};

// The window a first run opens gives its chart pane the page the chart
// stress tests draw: what the user sees in it is what those tests check.
TEST_F(ChartPaneTest, TheFirstRunWindowGivesTheChartPaneTheStressTestsPage) {
    frmMain& m = window();
    buildDemoPage(chartPage());
    m.ShowGraphView(QStringLiteral("Demo"), 3);
    m.RedrawCharts();
    QApplication::processEvents();
    EXPECT_EQ(m.size(), QSize(settings().MainWidth, settings().MainHeight));
    EXPECT_EQ(m.picMain->size(), QSize(FirstRunPaneWidth, FirstRunPaneHeight));
    EXPECT_EQ(chartPage().PageWidth, m.picMain->width());
    EXPECT_EQ(chartPage().PageHeight, m.picMain->height());
}

TEST_F(ChartPaneTest, APageOfFourChartsShowsAndAClickReadsAPoint) {
    frmMain& m = showPage();
    const ChartPage& page = chartPage();
    EXPECT_EQ(page.PageCols, 2);
    EXPECT_EQ(page.PageRows, 2);
    EXPECT_EQ(page.PageWidth, m.picMain->width());
    const Settings& s = settings();
    const QImage& image = m.picMain->image();
    const Chart& anom = *chartAt(1);
    const QPoint last = pointOf(anom, 7);
    EXPECT_EQ(image.pixelColor(last), colorFromBgr(s.ChartDataBlobs));
    EXPECT_EQ(image.pixelColor(anom.ox + 1, anom.oy + 1), colorFromBgr(s.ChartBackground));
    // The page, as the user sees it.
    image.save(vx::test::buildTreeFile(QStringLiteral("tests/chartpane_page.png")));

    const QPoint p = pointOf(anom, 2);
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, p);
    ASSERT_TRUE(m.lblMsg->isVisible());
    EXPECT_EQ(m.lblMsg->text(), "Run = 3, Gloss (X-bar) = " + shownNumber("85.1"));
    EXPECT_EQ(m.lblMsg->y() + m.lblMsg->height() + 4, p.y()); // above the pointer
    EXPECT_EQ(m.lblMsg->x() + m.lblMsg->width() / 2, p.x());
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, p);
    EXPECT_FALSE(m.lblMsg->isVisible());
    EXPECT_TRUE(m.lblMsg->text().isEmpty());
    EXPECT_EQ(m.annotationLabel(1), nullptr);

    // Near the top left the text stays 4 pixels inside the pane.
    DataPoint& corner = chartAt(1)->DataPoints[0];
    corner.iWhereX = 3;
    corner.iWhereY = 3;
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(m.lblMsg->pos(), QPoint(4, 4));
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(boxesShown(), 0);
}

// A text wider than a narrow pane wraps and lies whole inside it, at the
// pane's edges as in its middle.
TEST_F(ChartPaneTest, AReadOutWiderThanThePaneStaysWholeInsideIt) {
    frmMain& m = showPage();
    chartAt(1)->sYlabel = QStringLiteral("Gloss of the moulded lid after ageing ").repeated(4);
    m.resize(420, 360);
    m.RedrawCharts();
    const QRect pane = m.picMain->rect();
    for (const int i : {0, 4, 7}) {
        const QPoint p = pointOf(*chartAt(1), i);
        QTest::mousePress(m.picMain, Qt::LeftButton, {}, p);
        ASSERT_TRUE(m.lblMsg->isVisible()) << i;
        EXPECT_TRUE(m.lblMsg->text().startsWith(QStringLiteral("Run = "))) << i;
        EXPECT_TRUE(pane.adjusted(4, 4, -4, -4).contains(m.lblMsg->geometry())) << i;
        QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, p);
    }
}

TEST_F(ChartPaneTest, AltPinsTheTextAsALabelThatIsDraggedAndHidden) {
    frmMain& m = showPage();
    const QPoint p = pointOf(*chartAt(1), 4);
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, p);
    const QPoint msgAt = m.lblMsg->pos();
    // Alt with Ctrl pins nothing.
    QTest::mouseRelease(m.picMain, Qt::LeftButton, Qt::AltModifier | Qt::ControlModifier, p);
    EXPECT_EQ(m.annotationLabel(1), nullptr);
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, p);
    QTest::mouseRelease(m.picMain, Qt::LeftButton, Qt::AltModifier, p);
    QLabel* label = m.annotationLabel(1);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Run = 5, Gloss (X-bar) = " + shownNumber("83.7"));
    EXPECT_EQ(label->pos(), msgAt);
    const AnnotationLabel* stored = chartPage().label(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Tag, chartPage().SetLabelTag(label->x(), label->y(), label->width(),
                                                   label->height()));

    // Dragged by a point inside it, it keeps that offset to the pointer.
    const QPoint grab(6, 5);
    QTest::mousePress(label, Qt::LeftButton, {}, grab);
    const QPoint target(500, 420);
    QTest::mouseMove(label, target - label->pos());
    QTest::mouseRelease(label, Qt::LeftButton, {}, target - label->pos());
    EXPECT_EQ(label->pos(), target - grab);
    EXPECT_EQ(stored->Tag, chartPage().SetLabelTag(label->x(), label->y(), label->width(),
                                                   label->height()));
    EXPECT_EQ(m.iLabelGrabX, 6);
    EXPECT_EQ(m.iLabelGrabY, 5);

    // Redrawn, the label is part of the page; hidden, it is gone from it.
    const QRect where = label->geometry().adjusted(-4, -20, 4, 4);
    const QColor labelBack = colorFromBgr(settings().LabelBackground);
    const auto labelPixels = [&] {
        int n = 0;
        for (int x = where.left(); x <= where.right(); ++x)
            for (int y = where.top(); y <= where.bottom(); ++y)
                n += m.picMain->image().pixelColor(x, y) == labelBack;
        return n;
    };
    EXPECT_EQ(labelPixels(), 0);
    m.RedrawCharts();
    EXPECT_FALSE(label->isVisible());
    EXPECT_GT(labelPixels(), 20);
    label->show();
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(stored->hidden);
    m.RedrawCharts();
    EXPECT_EQ(labelPixels(), 0);
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(ChartPaneTest, RightButtonZoomsAndTheToolbarUnzooms) {
    frmMain& m = showPage();
    EXPECT_FALSE(enabled(m, "UnZoom"));
    const Chart& run = *chartAt(3);
    const QPoint inRun(run.ox + 40, run.oy + 40);
    QTest::mouseClick(m.picMain, Qt::RightButton, {}, inRun);
    EXPECT_TRUE(chartPage().ChartsZoomed);
    EXPECT_TRUE(enabled(m, "UnZoom"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(chartAt(i)->bVisible, i == 3) << i;
    EXPECT_EQ(run.ox, 0);
    EXPECT_EQ(run.iWidth, m.picMain->width());
    QTest::mouseClick(m.picMain, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(chartPage().ChartsZoomed);
    EXPECT_FALSE(enabled(m, "UnZoom"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(chartAt(i)->bVisible) << i;

    QTest::mouseClick(m.picMain, Qt::RightButton, {}, inRun);
    m.toolButton(QStringLiteral("UnZoom"))->trigger();
    EXPECT_FALSE(chartPage().ChartsZoomed);
    EXPECT_NEAR(run.iWidth, m.picMain->width() / 2.0, 0.5);

    // A page of one chart: the zoom changes nothing but the page is drawn.
    chartPage().gphStart();
    auto single = chartPage().NewChart(ChartScattergram);
    single->sTitle = QStringLiteral("Alone");
    m.ShowGraphView(QStringLiteral("Demo"), 3);
    m.ZoomChart(10, 10);
    EXPECT_FALSE(chartPage().ChartsZoomed);
    EXPECT_FALSE(enabled(m, "UnZoom"));
    EXPECT_EQ(single->iWidth, m.picMain->width());
    // Erasing no labels removes nothing and draws the page again.
    single->ox = -1;
    m.toolButton(QStringLiteral("EraseLabels"))->trigger();
    EXPECT_EQ(single->ox, 0);

    // A property sheet does not zoom.
    m.ShowProblem();
    QTest::mouseClick(m.picMain, Qt::RightButton, {}, inRun);
    EXPECT_FALSE(chartPage().ChartsZoomed);
}

TEST_F(ChartPaneTest, ADraggedRectangleFitsALineOnThePlotOfEffects) {
    frmMain& m = showPage();
    Chart& npp = *chartAt(2);
    ASSERT_EQ(npp.sTextType, QStringLiteral("LHNPP"));
    // Normal scores up the plot, as the plot of effects has them.
    npp.fYMin = -2.5f;
    npp.fYMax = 2.5f;
    npp.fYMajor = 0;
    m.RedrawCharts();
    // From an empty place inside the plot to its opposite corner.
    const QPoint from(npp.iPlotRight - 1, npp.iPlotBottom - 1);
    const QPoint to(npp.iPlotLeft + 1, npp.iPlotTop + 1);
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, from);
    EXPECT_EQ(m.iSelecting, 1);
    QTest::mouseMove(m.picMain, to);
    EXPECT_EQ(m.picMain->rubberBand(), QRect(to, from));
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, to);
    EXPECT_EQ(m.iSelecting, 0);
    EXPECT_TRUE(m.picMain->rubberBand().isNull());
    // Every point lay inside: all marked as fitted, and a line found.
    for (const DataPoint& p : npp.DataPoints)
        EXPECT_EQ(p.iDotType, 1);
    EXPECT_NE(npp.fFitXTop, MissingValue);
}

TEST_F(ChartPaneTest, LabelToolsAddAndEraseLabels) {
    frmMain& m = showPage();
    ASSERT_TRUE(enabled(m, "AddLabel") && enabled(m, "EraseLabels"));
    answerTextLabel(QStringLiteral("ignored"), false);
    m.toolButton(QStringLiteral("AddLabel"))->trigger();
    EXPECT_EQ(m.annotationLabel(1), nullptr);
    EXPECT_TRUE(app().DlgText.isEmpty());

    for (const char* text : {"Mould changed", "Second"}) {
        answerTextLabel(QString::fromLatin1(text), true);
        m.toolButton(QStringLiteral("AddLabel"))->trigger();
    }
    QLabel* first = m.annotationLabel(1);
    QLabel* second = m.annotationLabel(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), QStringLiteral(" Mould changed "));
    EXPECT_EQ(first->pos(), QPoint(16, 16));
    EXPECT_EQ(second->pos(), QPoint(16, 16));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(chartPage().Labels.size(), 2u);

    m.toolButton(QStringLiteral("EraseLabels"))->trigger();
    EXPECT_EQ(m.annotationLabel(1), nullptr);
    EXPECT_EQ(m.annotationLabel(2), nullptr);
    EXPECT_TRUE(chartPage().Labels.empty());
    EXPECT_NE(m.lblAnnotate, nullptr); // the template stays
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(ChartPaneTest, TheResizedPaneIsDrawnAgainAndFaultsAreToldOnce) {
    frmMain& m = showPage();
    const int before = chartPage().CellWidth;
    m.resize(m.width() - 200, m.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return chartPage().CellWidth != before; }));
    EXPECT_NEAR(chartPage().CellWidth, m.picMain->width() / 2.0, 0.5);

    // A chart that cannot be drawn (a point at no number has no place on
    // the page): told after the drawing, once for the page.
    chartAt(1)->AddData(demoPoint(std::numeric_limits<float>::quiet_NaN(), 85, 1, false));
    m.RedrawCharts();
    EXPECT_EQ(boxesShown(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxesShown() == 1; }));
    EXPECT_EQ(rec->shown[0].text, QStringLiteral("Overflow [ChartDraw]"));
    m.resize(m.width() + 100, m.height());
    m.RedrawCharts();
    settle();
    EXPECT_EQ(boxesShown(), 1);
}

} // namespace
} // namespace vx::test
