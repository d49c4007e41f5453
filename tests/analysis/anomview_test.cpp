// The ANOM and pairwise nodes of the problem tree, driven offscreen: the
// charts on the page and a click on a point, the ANOM options with the
// chart picker's refusals, and the pairwise options. The suite runs under a
// decimal-comma locale too: the alpha levels read back exactly there.

#include "views/dispatcher.h"
#include "analysisdialogs/frmanom.h"
#include "analysisdialogs/frmpairwise.h"
#include "anovafixture.h"
#include "charts/chartpage.h"
#include "mainwindow/analysiscommands.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "guibase/frmlist.h"
#include "support/dialogdriver.h"
#include "support/pressdocument.h"
#include "support/userlocale.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace vx::test {
namespace {

// s1: the 2^3 design in standard order with three replications from the
// formula of anovafixture.h, ANOM of Yield with the one-way pair and the
// main effect of Factor 1. s2: eight runs of five two-level factors, two
// replications, nothing chosen yet.
std::shared_ptr<Problem> makeAnomDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 5, true);
    const auto s = AddReplicatedAndScreeningStudies(*p, [](int r, int k) {
                       return formulaValue({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, 0}, k, 0);
                   }).first;
    s->ANOM_sRVkey = QStringLiteral("v1");
    s->ANOM_fAlpha = 0.05f;
    s->ANOM_sCharts = QStringLiteral("1WX,1WR,f1");
    s->PAIRWISE_sRVkey = QStringLiteral("v1");
    p->bChanged = false;
    return p;
}

class AnomViewTest : public AnalysisViewTest {
protected:
    frmMain& open() { return openDocument(makeAnomDocument); }
    static QPoint pointOf(const Chart& c, int i) {
        const DataPoint& p = c.DataPoints[size_t(i)];
        return QPoint(p.iWhereX, p.iWhereY);
    }
    static void tick(QCheckBox* box, bool on) {
        box->setChecked(on);
    }
};

TEST_F(AnomViewTest, TheNodeShowsTheThreeChartsAndAClickNamesTheRun) {
    frmMain& m = open();
    click(QStringLiteral("z1+1"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "ANOM");
    const ChartPage& page = chartPage();
    // The page fills its fourth cell with a blank chart.
    ASSERT_EQ(page.Charts.count(), 4);
    EXPECT_EQ(page.Charts.item(4)->ChartType, ChartBlank);
    EXPECT_EQ(page.Charts.item(1)->sTextType, "X-bar");
    EXPECT_EQ(page.Charts.item(2)->sTextType, "Range");
    EXPECT_EQ(page.Charts.item(3)->sTitle, "Main-effect ANOM of Factor 1");

    // The limits and the points are on the screen.
    const QImage& image = m.picMain->image();
    image.save(buildTreeFile(QStringLiteral("tests/anom_page.png")));
    const Chart& x = *page.Charts.item(1);
    ASSERT_GT(x.fUpperLimit, x.fCentreLine);
    const QColor limits = colorFromBgr(settings().ChartLimits);
    for (const float limit : {x.fUpperLimit, x.fLowerLimit}) {
        const int y = x.DataToY(limit);
        int onLine = 0;
        for (int px = x.iPlotLeft; px < x.iPlotRight; ++px)
            onLine += image.pixelColor(px, y) == limits;
        EXPECT_GT(onLine, (x.iPlotRight - x.iPlotLeft) / 4) << limit;
    }
    // Every point is drawn on the plot area.
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(image.pixelColor(pointOf(x, i)), colorFromBgr(settings().ChartArea)) << i;

    // A press on the third run's average names it; with Ctrl its settings.
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, pointOf(x, 2));
    ASSERT_TRUE(m.lblMsg->isVisible());
    EXPECT_TRUE(m.lblMsg->text().startsWith(QStringLiteral("Run = 3, Y (X-bar) = "))) << m.lblMsg->text().toStdString();
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, pointOf(x, 2));
    QTest::mousePress(m.picMain, Qt::LeftButton, Qt::ControlModifier, pointOf(x, 2));
    EXPECT_EQ(m.lblMsg->text(), "F1 = 10\r\nF2 = 20\r\nF3 = 10");
    QTest::mouseRelease(m.picMain, Qt::LeftButton, Qt::ControlModifier, pointOf(x, 2));
}

// The picker refuses an empty choice and more than six charts, reopening
// each time; a choice it takes shows in words, and OK writes every setting.
TEST_F(AnomViewTest, TheOptionsPickTheChartsAndReadAlphaBackExactly) {
    open();
    app().CurStudy = doc->Studies.item(2);
    std::vector<QString> messages;
    int shown = 0;
    // Every list the picker opens: first nothing, then everything, then the
    // one-way pair and four factors.
    std::function<void(frmList&)> pick = [&](frmList& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), "Choose the ANOM charts");
        EXPECT_EQ(d.chkItem.size(), 7); // the template, the one-way entry, five factors
        for (int i = 1; i < d.chkItem.size(); ++i)
            tick(d.chkItem[i], shown == 2 || (shown == 3 && i < 6));
        if (shown < 3) whenShown<frmList>(pick);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    };
    auto ran = whenShown<frmANOM>([&](frmANOM& d) {
        EXPECT_EQ(d.windowTitle(), "ANOM analysis: Screening");
        QStringList levels;
        for (int i = 0; i < d.cmbAlpha->count(); ++i)
            levels << d.cmbAlpha->itemText(i);
        // In the user's number format: "0,05" in a decimal-comma locale.
        EXPECT_EQ(levels, (QStringList{shownNumber("0.01"), shownNumber("0.05"), shownNumber("0.10")}));
        EXPECT_EQ(d.cmbAlpha->currentText(), shownNumber("0.10")); // a new study's level
        EXPECT_TRUE(d.lblCharts->text().isEmpty());
        EXPECT_TRUE(d.chkExclude->isEnabled());
        EXPECT_FALSE(d.cmbSG->isEnabled());
        EXPECT_FALSE(d.changed());
        whenShown<frmList>(pick);
        QTest::mouseClick(d.cmdCharts, Qt::LeftButton);
        for (const ShownBox& b : rec->shown)
            messages.push_back(b.text);
        EXPECT_EQ(d.chartList(), "1WX,1WR,f1,f2,f3,f4");
        EXPECT_EQ(d.lblCharts->text(), "One-way ANOM (all runs), Factor 1 (main effect), Factor 2 "
                                       "(main effect), Factor 3 (main effect), Factor 4 (main effect)");
        EXPECT_TRUE(d.changed());
        d.cmbAlpha->setCurrentIndex(1);
        d.optSG[1]->click();
        EXPECT_TRUE(d.cmbSG->isEnabled());
        d.cmbSG->setCurrentIndex(2);
        d.chk1in5->click();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    app().CurAnalysis = 1;
    int mode = 0; // edit
    ShowEditAnalysis(*w->analysis, mode);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], GetText("ANOMerr1"));
    EXPECT_EQ(messages[1], GetText("ANOMmsg2") + u' ' + GetText("ANOMerr2"));
    const Study& s = *doc->Studies.item(2);
    EXPECT_EQ(s.ANOM_sRVkey, "v1");
    EXPECT_EQ(s.ANOM_fAlpha, 0.05f); // exactly, in every locale
    EXPECT_EQ(s.ANOM_sCharts, "1WX,1WR,f1,f2,f3,f4");
    EXPECT_EQ(s.ANOM_iSubgrouping, 3);
    EXPECT_EQ(s.ANOM_flags, 2);
    EXPECT_TRUE(doc->bChanged);
    // And the charts are drawn with those settings.
    EXPECT_EQ(app().CurView, "ANOM");
    EXPECT_EQ(chartPage().Charts.count(), 6);
}

// Choosing the longest chart list there can be (the one-way pair and four
// factors of long names) moves and shrinks no control: the chart text shows
// whole and the subgrouping frame keeps its option buttons.
TEST_F(AnomViewTest, TheLongestChartListMovesNoControl) {
    open();
    const char* names[] = {"Temperature zone", "Pressure setting", "Feed rate (mm/s)", "Coolant mixture",
                           "Operator shift"};
    for (int f = 1; f <= 5; ++f) doc->Factors.item(f)->sName = QString::fromUtf8(names[f - 1]);
    app().CurStudy = doc->Studies.item(2);
    auto ran = whenShown<frmANOM>([&](frmANOM& d) {
        const QList<QWidget*> controls{static_cast<QWidget*>(d.fraSG), d.optSG[0], d.optSG[1], d.cmbSG, d.chkExclude, d.chk1in5, d.cmdOK};
        QList<QRect> before;
        for (QWidget* c : controls) before << QRect(c->mapTo(&d, QPoint(0, 0)), c->size());
        whenShown<frmList>([](frmList& list) {
            for (int i = 1; i < list.chkItem.size(); ++i) tick(list.chkItem[i], i < 6);
            QTest::mouseClick(list.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdCharts, Qt::LeftButton);
        ASSERT_EQ(d.chartList(), "1WX,1WR,f1,f2,f3,f4");
        QApplication::processEvents();
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* c = controls[i];
            EXPECT_EQ(QRect(c->mapTo(&d, QPoint(0, 0)), c->size()), before[i]) << c->objectName().toStdString();
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
        }
        for (QRadioButton* o : d.optSG) EXPECT_TRUE(d.fraSG->contentsRect().contains(QRect(o->pos(), o->size())));
        // The whole text, with nothing to scroll.
        EXPECT_GE(d.lblCharts->height(), d.lblCharts->heightForWidth(d.lblCharts->width()));
        EXPECT_TRUE(d.lblCharts->visibleRegion().boundingRect().contains(d.lblCharts->rect()));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    rec->answers = {Answer::Yes}; // discard the change
    frmANOM().showModal();
    EXPECT_TRUE(*ran);
}

// OK refuses an empty chart list with its message and stays open.
TEST_F(AnomViewTest, OkWithoutChartsIsRefused) {
    open();
    app().CurStudy = doc->Studies.item(2);
    auto ran = whenShown<frmANOM>([this](frmANOM& d) {
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(rec->shown.empty());
        EXPECT_EQ(rec->shown.back().text, GetText("ANOMerr1"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    frmANOM().showModal();
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(doc->Studies.item(2)->ANOM_sCharts.isEmpty());
}

TEST_F(AnomViewTest, ThePairwiseNodeAndItsOptions) {
    frmMain& m = open();
    doc->Studies.item(1)->PAIRWISE_fAlpha = 0.1f; // not offered: nothing selected
    auto ran = whenShown<frmPairwise>([this](frmPairwise& d) {
        EXPECT_EQ(d.windowTitle(), "Pairwise comparison: Replicated");
        EXPECT_EQ(d.cmbRV->currentText(), "Yield");
        EXPECT_EQ(d.cmbAlpha->count(), 2);
        EXPECT_EQ(d.cmbAlpha->currentIndex(), -1);
        EXPECT_TRUE(d.optAlgorithm[0]->isChecked());
        EXPECT_EQ(d.optAlgorithm[1]->text(), "Duncan's Multiple Range Test");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(rec->shown.back().text, GetText("ANOMerr4"));
        d.cmbAlpha->setCurrentIndex(0);
        EXPECT_EQ(d.cmbAlpha->currentText(), shownNumber("0.01"));
        d.optAlgorithm[1]->click();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z1+8"), Qt::RightButton);
    ASSERT_TRUE(*ran);
    const Study& s = *doc->Studies.item(1);
    EXPECT_EQ(s.PAIRWISE_fAlpha, 0.01f);
    EXPECT_EQ(s.PAIRWISE_iAlgorithm, 1);
    EXPECT_EQ(app().CurView, "Pairwise");
    ASSERT_EQ(chartPage().Charts.count(), 1);
    const Chart& c = *chartPage().Charts.item(1);
    EXPECT_EQ(c.DataPoints.size(), 8u);
    EXPECT_EQ(c.sText1, "using Duncan's Multiple Range Test");
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, pointOf(c, 0));
    EXPECT_TRUE(m.lblMsg->text().endsWith(QStringLiteral(", Run = 1"))) << m.lblMsg->text().toStdString();
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, pointOf(c, 0));
}

// A response with one excluded cell has data, so the list offers it, but it
// is unbalanced and cannot be compared: the dialog opens on the balanced
// one, and OK with the unbalanced one says why and stays open instead of
// opening again and again.
TEST_F(AnomViewTest, ThePairwiseOptionsOfferABalancedResponseAndSayWhyAnotherIsRefused) {
    open();
    doc = PressTrial({{QStringLiteral("Yield"), 50}, {QStringLiteral("Cost"), 10}}, 2);
    const auto s = AddPressStudy(*doc, {.key = QStringLiteral("s1"),
                                        .name = QStringLiteral("Two"),
                                        .design = QStringLiteral("2^2"),
                                        .reps = 2,
                                        .responses = 2});
    for (int r = 1; r <= 4; ++r)
        for (int k = 1; k <= 2; ++k) {
            s->SetData(1, r, k, float(10 * r + k));
            s->SetData(2, r, k, float(r * r + k));
        }
    s->SetFlag(1, 3, 2, DataExcluded);
    w->ProblemToTree();

    // A dialog that opens again once the test has closed it is counted and
    // cancelled, so that a loop of them ends.
    bool handled = false;
    int reopened = 0;
    QTimer guard;
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        auto* d = qobject_cast<frmPairwise*>(QApplication::activeModalWidget());
        if (!handled || !d) return;
        ++reopened;
        d->reject();
    });
    guard.start();
    struct Case {
        const char* what;
        const char* choose; // chosen in the list before OK; null: as it comes
        QStringList boxes;
    };
    const Case cases[] = {
        {"the unbalanced response refused, then the balanced one", "Yield",
         {FormatPercentS(GetText("PWCerr3"), "Yield")}},
        {"confirmed as it comes", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->PAIRWISE_sRVkey = QStringLiteral("v1");
        doc->bChanged = false;
        rec->shown.clear();
        handled = false;
        reopened = 0;
        QStringList offered;
        QString chosenAtOpening;
        auto ran = whenShown<frmPairwise>([&](frmPairwise& d) {
            for (int i = 0; i < d.cmbRV->count(); ++i) offered << d.cmbRV->itemText(i);
            chosenAtOpening = d.cmbRV->currentText();
            if (c.choose) {
                d.cmbRV->setCurrentIndex(d.cmbRV->findText(QString::fromLatin1(c.choose)));
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                EXPECT_TRUE(d.isVisible());
                d.cmbRV->setCurrentIndex(d.cmbRV->findText(QStringLiteral("Cost")));
            }
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            handled = true;
        });
        click(QStringLiteral("z1+8"));
        ASSERT_TRUE(*ran);
        EXPECT_EQ(offered, (QStringList{"Yield", "Cost"}));
        EXPECT_EQ(chosenAtOpening, "Cost");
        QStringList boxes;
        for (const auto& b : rec->shown) boxes << b.text;
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(reopened, 0);
        EXPECT_EQ(s->PAIRWISE_sRVkey, "v2");
        EXPECT_TRUE(doc->bChanged);
        EXPECT_EQ(app().CurView, "Pairwise");
    }
}

// The items of a multi-chart page: an ANOM chart by its option and the
// pairwise comparison.
TEST_F(AnomViewTest, MultiChartItems) {
    open();
    Study& s = *doc->Studies.item(1);
    app().CurStudy = doc->Studies.item(1);
    s.sMultiChart = QStringLiteral("2+f2,17+0,2+1WR");
    ShowMultiChart(*w->analysis);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "MultiChart");
    const ChartPage& page = chartPage();
    ASSERT_GE(page.Charts.count(), 3);
    EXPECT_EQ(page.Charts.item(1)->sTitle, "Main-effect ANOM of Factor 2");
    EXPECT_EQ(page.Charts.item(2)->ChartType, ChartPairwise);
    EXPECT_EQ(page.Charts.item(3)->sTextType, "Range");
}

} // namespace
} // namespace vx::test
