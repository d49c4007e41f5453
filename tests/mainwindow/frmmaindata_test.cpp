// The data view inside the main window: reached from the tree, edited and
// read back when the focus moves to the tree, the Edit menu's state, the
// Toggle button, gauge readings and the collection window opened from the
// data node's right button.

#include "windowfixture.h"

#include "mainwindow/datagrid.h"
#include "mainwindow/frmcollect.h"
#include "model/specialvalues.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace vx;
using namespace vx::test;

namespace {

class DataViewTest : public MainWindowTest {
protected:
    std::shared_ptr<Study> s1() { return app().ThisProblem()->Studies.item(QStringLiteral("s1")); }
};

} // namespace

TEST_F(DataViewTest, TypedValuesReachTheStudyWhenTheTreeTakesTheFocus) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    click(QStringLiteral("d1"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    FlexGrid* g = m.grdMain;
    // Grouped by response (the default): 2 factors, v1 with its transform, v2.
    EXPECT_EQ(g->rows(), 11);
    EXPECT_EQ(g->cols(), 10);
    EXPECT_EQ(g->colData(5), 101);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 3);

    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(m.bGridFocus);
    g->moveTo(3, 8); // v2, run 2, replication 2
    ASSERT_TRUE(g->isEditing());
    auto* ed = qobject_cast<QLineEdit*>(g->editor());
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("4.25"));
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(app().ThisProblem()->bChanged);

    click(QStringLiteral("s1"));
    EXPECT_FALSE(m.bGridFocus);
    EXPECT_EQ(s1()->GetData(2, 2, 2), 4.25f);
}

TEST_F(DataViewTest, EditMenuOffersDataCommandsOnlyInTheDataView) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    const QList<QAction*> data = {m.mnuEditCopy, m.mnuEditPaste, m.mnuEditClear,
                                  m.mnuEditExtrapolate, m.mnuEditWipe};
    click(QStringLiteral("s1"));
    emit m.mnuEdit->aboutToShow();
    for (QAction* a : data)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(m.mnuEditPasteToC->isEnabled());
    click(QStringLiteral("d1"));
    emit m.mnuEdit->aboutToShow();
    for (QAction* a : data)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(m.toolButton(QStringLiteral("Toggle"))->isEnabled());

    // Toggle hides the factor columns and shows them again.
    m.toolButton(QStringLiteral("Toggle"))->trigger();
    EXPECT_EQ(m.grdMain->colWidth(1), 0);
    EXPECT_FALSE(m.bShowTreatments);
    m.toolButton(QStringLiteral("Toggle"))->trigger();
    EXPECT_EQ(m.grdMain->colWidth(1), 800);
}

TEST_F(DataViewTest, GaugeReadingsGoToTheFocusedGridOnly) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    click(QStringLiteral("d1"));
    app().ThisProblem()->bChanged = false;
    m.kvd_dataready(QStringLiteral("12.5")); // the tree has the focus
    EXPECT_FALSE(app().ThisProblem()->bChanged);
    m.grdMain->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    m.grdMain->moveTo(2, 3);
    m.kvd_dataready(QStringLiteral("12.5"));
    EXPECT_TRUE(app().ThisProblem()->bChanged);
    EXPECT_EQ(m.grdMain->editText(), QStringLiteral("12.5"));
}

TEST_F(DataViewTest, TheDataNodesRightButtonOpensTheCollectionWindow) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    const auto study = s1();
    const int run = study->GetSeq(1, 1);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmCollect*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->iCollectRun, run);
        // The run due is highlighted in the main grid.
        EXPECT_EQ(m.grdMain->cellBackColor(run + 1, 3),
                  colorFromBgr(settings().ANOVAHighlights));
        w->grdResults->cancelEdit();
        w->grdResults->setText(1, 1, QStringLiteral("3.5"));
        w->grdResults->setText(2, 1, QStringLiteral("7"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QTest::mouseClick(w->cmdQuit, Qt::LeftButton);
    });
    click(QStringLiteral("d1"), Qt::RightButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(study->GetData(1, run, 1), 3.5f);
    EXPECT_EQ(study->GetData(2, run, 1), 7.0f);
    EXPECT_EQ(m.grdMain->text(run + 1, 7), QStringLiteral("7"));
    EXPECT_EQ(m.grdMain->cellBackColor(run + 1, 3), colorFromBgr(settings().DataGrid));
    EXPECT_TRUE(app().ThisProblem()->bChanged);
}
