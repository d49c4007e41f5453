// The contour plot in the main window, offscreen: the tree's contour node
// and the multi-chart page's contour item, the progress window, and the
// main window's commands held off while a page is traced.

#include "analysis/contourplot.h"
#include "analysisdialogs/frmconprog.h"
#include "charts/chartpage.h"
#include "guibase/mainwindowlink.h"
#include "platform/chartpane.h"
#include "platform/numtext.h"
#include "contourfixture.h"
#include "support/fakeprogress.h"
#include "viewfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

namespace vx::test {
namespace {

// The stepped study, its charts at Speed 1 and 3.
std::shared_ptr<Problem> makeContourDocument() {
    auto p = std::make_shared<Problem>();
    app().setThisProblem(p);
    auto s = AddSteppedContourStudy(*p);
    s->CONTOUR_KeyValues = QStringLiteral("1|3");
    p->bChanged = false;
    return p;
}

class ContourWindowTest : public AnalysisViewTest {
protected:
    void SetUp() override {
        AnalysisViewTest::SetUp();
        settings().ContourCellSize = 20;
    }
    void TearDown() override {
        setProgress(nullptr);
        AnalysisViewTest::TearDown();
    }
    frmMain& open() { return openDocument(makeContourDocument); }
    static int contourCharts() {
        int n = 0;
        for (const auto& c : chartPage().Charts)
            n += c->ChartType == ChartContour;
        return n;
    }
};

// The node shows one chart per key value under the view "Contour", drawn on
// the pane; the page's contour item draws its one value.
TEST_F(ContourWindowTest, TheNodeAndThePageItem) {
    frmMain& m = open();
    click(QStringLiteral("z1+10"));
    EXPECT_EQ(boxesShown(), 0) << (boxesShown() ? rec->shown[0].text.toStdString() : "");
    EXPECT_EQ(app().CurView, "Contour");
    EXPECT_EQ(contourCharts(), 2);
    EXPECT_EQ(chartPage().Charts.item(2)->sText1, "Subject to: Speed = 3");
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/contour_page.png")));

    doc->Studies.item(1)->sMultiChart = QStringLiteral("15+2");
    click(QStringLiteral("e1+3"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "MultiChart");
    ASSERT_EQ(contourCharts(), 1);
    EXPECT_EQ(chartPage().Charts.item(1)->sText1, "Subject to: Speed = 2");
}

// The progress text: the catalogue's words, the name and the level in the
// user's format; the window shows while the setting asks for it and is
// gone afterwards.
TEST_F(ContourWindowTest, TheProgressWindow) {
    frmConProg form;
    EXPECT_EQ(form.windowTitle(), GetText(QStringLiteral("CONPcap")));
    form.Progress(12.5f, QStringLiteral("Yield"));
    EXPECT_EQ(form.lblConMsg->text(), GetText(QStringLiteral("CONPmsg1")) + QStringLiteral(" Yield = ") +
                                          num::userText(QStringLiteral("12.5")) +
                                          QStringLiteral(" ...."));

    frmMain& m = open();
    settings().ContourProgress = 1;
    QStringList seen;
    setProgress(std::make_unique<ActAtStep>(5, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmConProg*>(top); f && f->isVisible())
                seen << f->lblConMsg->text();
    }));
    click(QStringLiteral("z1+10"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(QStringLiteral(" Yield = "))) << seen[0].toStdString();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmConProg*>(top) && top->isVisible());
    EXPECT_TRUE(m.isEnabled());
}

// A click on another node while the page is traced does nothing: the tree,
// menus and toolbar are held off and the close box refused; afterwards all
// is given back and the click works again.
TEST_F(ContourWindowTest, CommandsAreHeldOffWhileTracing) {
    frmMain& m = open();
    bool held = false, treeOff = false, closed = true;
    QString nodeAfterClick;
    setProgress(std::make_unique<ActAtStep>(3, [&] {
        held = DocumentHold::active();
        treeOff = !m.sstv1->isEnabled() && !m.menuBar()->isEnabled() && !m.tbrMain->isEnabled();
        click(QStringLiteral("s1"));
        nodeAfterClick = KeyTree::nodeKey(m.CurNode);
        closed = m.close();
    }));
    click(QStringLiteral("z1+10"));
    EXPECT_TRUE(held);
    EXPECT_TRUE(treeOff);
    EXPECT_FALSE(closed);
    EXPECT_EQ(nodeAfterClick, "z1+10");
    EXPECT_EQ(app().CurView, "Contour");
    EXPECT_EQ(contourCharts(), 2);
    EXPECT_FALSE(DocumentHold::active());
    EXPECT_TRUE(m.sstv1->isEnabled());
    EXPECT_TRUE(m.menuBar()->isEnabled());
    EXPECT_TRUE(m.tbrMain->isEnabled());
    setProgress(nullptr);
    click(QStringLiteral("s1"));
    EXPECT_NE(app().CurView, "Contour");
}

} // namespace
} // namespace vx::test
