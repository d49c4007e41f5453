// A new problem in one go through the main window: File > New (using Wizard)
// page by page, and the toolbar's Quick button, with the real design
// selection table; what the tree shows afterwards, and the document saved
// and opened again.

#include "windowfixture.h"

#include "designs/frmdessel.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "setup/frmquick.h"
#include "setup/frmselfac.h"
#include "setup/frmwiz01.h"
#include "setup/frmwiz02.h"
#include "setup/frmwiz03.h"
#include "setup/frmwiz04.h"
#include "setup/frmwiz05.h"
#include "setup/frmwiz06.h"
#include "setup/frmwiz07.h"
#include "setup/frmwiz08.h"
#include "support/dialogdriver.h"
#include "support/gridtyping.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace vx::test {
namespace {

// Selecting the old text first makes the typed keys replace it instead of joining it. With an
// empty text no key is sent, and the old text stays in the box.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void press(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// The full factorial row of the selection table, chosen and built.
void chooseFullFactorial(frmDesSel& d) {
    // Row 0 holds the headings, so the search starts at 1 and -1 means not found. The scan does
    // not stop at a hit: of several matching rows the last is taken.
    int row = -1;
    for (int r = 1; r < d.grdSel->rows(); ++r)
        if (d.grdSel->text(r, 0).contains(QStringLiteral("Full factorial"))) row = r;
    ASSERT_GT(row, 0);
    d.grdSel->select(row, 0);
    press(d.cmdOK);
}

class NewProblemTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        paths::setProgramFolder(builtFolder()); // the design table beside the program
    }
    void TearDown() override {
        // An empty folder is set again so that the one chosen in SetUp does not reach tests run
        // later in the same process.
        paths::setProgramFolder(QString());
        MainWindowTest::TearDown();
    }

    // Saved under a name, emptied, opened again: the same bytes.
    void expectSavedAndReopenedEqual() {
        const QString path = dir.filePath(QStringLiteral("new.VRQ"));
        // The answer for the file dialog has to be queued before the command runs, since the
        // command asks for the file while it is being triggered. Save As and Open each use up one
        // answer.
        dialogAnswers.push_back(path);
        w->mnuFileSaveAs->trigger();
        EXPECT_FALSE(app().ThisProblem()->bChanged);
        const QByteArray written = savedBytes();
        // Emptying the problem makes Open rebuild the study from the file; a study still in memory
        // could hide one that was not read.
        w->mnuFileNew->trigger();
        EXPECT_TRUE(app().ThisProblem()->Studies.isEmpty());
        dialogAnswers.push_back(path);
        w->mnuFileOpen->trigger();
        EXPECT_EQ(savedBytes(), written);
        EXPECT_EQ(childKeys(QStringLiteral("S")), QStringList{"s1"});
    }
    // Every node under the three folders of the tree.
    QStringList treeItems() const {
        QStringList all;
        for (const char* folder : {"F", "V", "S"})
            all << childKeys(QString::fromLatin1(folder));
        return all;
    }

    // Pages 1 to 3 of the wizard: a named problem with two two-level
    // factors; `then` runs on page 4.
    static void firstPages(std::function<void(frmWiz04&)> then) {
        // Each page's handler is set before the press that opens the page, because the page runs
        // inside that press; hence the nesting. The callback is captured by value, as this method
        // has already returned when the caller triggers the wizard.
        whenShown<frmWiz01>([then](frmWiz01& p1) {
            whenShown<frmWiz02>([then](frmWiz02& p2) {
                typeInto(p2.txtName, QStringLiteral("Temp"));
                typeCell(p2.grdLevels, 1, 1, QStringLiteral("180"));
                typeCell(p2.grdLevels, 2, 1, QStringLiteral("220"));
                // Add takes Temp with its levels 180 and 220 and leaves the page ready for another
                // factor. Time is typed but not added: Next takes it along, which is why page 3
                // lists two factors.
                press(p2.cmdAdd);
                typeInto(p2.txtName, QStringLiteral("Time"));
                typeCell(p2.grdLevels, 1, 1, QStringLiteral("5"));
                typeCell(p2.grdLevels, 2, 1, QStringLiteral("9"));
                whenShown<frmWiz03>([then](frmWiz03& p3) {
                    EXPECT_EQ(p3.lstFactors->count(), 2);
                    whenShown<frmWiz04>(then);
                    press(p3.cmdNext);
                });
                press(p2.cmdNext);
            });
            typeInto(p1.txtName, QStringLiteral("Oven trial"));
            press(p1.cmdNext);
        });
    }
};

TEST_F(NewProblemTest, WizardBuildsAProblemWithItsFirstStudy) {
    frmMain& m = window();
    // A failed assertion leaves just the handler it stands in, so the test needs a sign that the
    // last page was reached. The flag is shared because each lambda holds its own copy of the
    // pointer.
    auto finished = std::make_shared<bool>(false);
    firstPages([finished](frmWiz04& p4) {
        typeInto(p4.txtName, QStringLiteral("Hardness"));
        whenShown<frmWiz05>([finished](frmWiz05& p5) {
            whenShown<frmWiz06>([finished](frmWiz06& p6) {
                typeInto(p6.txtName, QStringLiteral("Screening"));
                whenShown<frmWiz07>([finished](frmWiz07& p7) {
                    whenShown<frmSelFac>([](frmSelFac& d) {
                        press(d.cmdLRMany);
                        press(d.cmdOK);
                    });
                    // The factor choice opens inside this press and the design table inside the
                    // press on img3, so each handler is set just before. Two factors at two levels
                    // give 2 x 2 = 4 runs, the number in the design label.
                    press(p7.img1);
                    whenShown<frmDesSel>(chooseFullFactorial);
                    press(p7.img3);
                    EXPECT_EQ(p7.lblDesign->text(), QStringLiteral("4-run Full factorial"));
                    whenShown<frmWiz08>([finished](frmWiz08& p8) {
                        *finished = true;
                        press(p8.cmdNext);
                    });
                    press(p7.cmdNext);
                });
                press(p6.cmdNext);
            });
            press(p5.cmdNext);
        });
        press(p4.cmdNext);
    });
    m.mnuNewWizard->trigger();
    ASSERT_TRUE(*finished);
    EXPECT_EQ(boxesShown(), 0);

    const Problem& p = *app().ThisProblem();
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("P")), QStringLiteral("Oven trial"));
    EXPECT_EQ(treeItems(), (QStringList{"f1", "f2", "v1", "s1"}));
    const auto s = p.Studies.item(QStringLiteral("s1"));
    EXPECT_EQ(s->sName, QStringLiteral("Screening"));
    EXPECT_EQ(s->iNumRuns, 4);
    // No page above sets the replications, so 2 is what the wizard gives by itself; 4 runs x 2
    // replications make the 8 places checked in the data array.
    EXPECT_EQ(s->iReps, 2);
    EXPECT_EQ(s->dataArray().runCount() * s->dataArray().repCount(), 8);
    expectSavedAndReopenedEqual();
}

TEST_F(NewProblemTest, WizardCancelledOnPageFourKeepsTheFactorsInView) {
    frmMain& m = window();
    auto cancelled = std::make_shared<bool>(false);
    firstPages([cancelled](frmWiz04& p4) {
        *cancelled = true;
        press(p4.cmdCancel);
    });
    m.mnuNewWizard->trigger();
    ASSERT_TRUE(*cancelled);
    EXPECT_EQ(treeItems(), (QStringList{"f1", "f2"}));
    EXPECT_TRUE(app().ThisProblem()->bChanged);

    // Leaving now asks first.
    rec->answers = {Answer::Cancel};
    m.mnuNewWizard->trigger();
    // The count runs from the start of the test, so a single box also shows that cancelling the
    // wizard asked nothing.
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(treeItems(), (QStringList{"f1", "f2"}));
}

TEST_F(NewProblemTest, QuickButtonAsksToSaveThenCancelLeavesAnEmptyProblem) {
    frmMain& m = window();
    QAction* quick = m.toolButton(QStringLiteral("Quick"));
    ASSERT_TRUE(quick->isEnabled());
    auto doc = app().ThisProblem();
    doc->sName = QStringLiteral("Unsaved work");
    doc->bChanged = true;
    rec->answers = {Answer::Cancel};
    quick->trigger();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Unsaved work"));
    rec->shown.clear();

    auto shown = whenShown<frmQuick>([](frmQuick& q) {
        typeInto(q.txtName, QStringLiteral("Screening"));
        typeCell(q.grdFactors, 2, 1, QStringLiteral("Temp"));
        typeCell(q.grdFactors, 2, 2, QStringLiteral("1"));
        typeCell(q.grdFactors, 2, 3, QStringLiteral("2"));
        typeInto(q.txtRV, QStringLiteral("Yield"));
        press(q.cmdOK); // no replications: refused, a partial problem stays behind
        press(q.cmdCancel);
    });
    // This answers the first box, the question about saving. The second box is the refusal of the
    // unfinished study, hence the index 1 below.
    rec->answers = {Answer::No};
    quick->trigger();
    ASSERT_TRUE(*shown);
    ASSERT_EQ(boxesShown(), 2);
    EXPECT_EQ(rec->shown[1].text, GetText(QStringLiteral("QCKerr3")) + QStringLiteral(" 30"));
    EXPECT_TRUE(treeItems().isEmpty());
    EXPECT_TRUE(app().ThisProblem()->Factors.isEmpty());
    EXPECT_FALSE(app().ThisProblem()->bChanged);
}

TEST_F(NewProblemTest, QuickStudyThroughTheButtonSavedAndReopened) {
    frmMain& m = window();
    auto done = whenShown<frmQuick>([](frmQuick& q) {
        typeInto(q.txtName, QStringLiteral("Screening"));
        typeCell(q.grdFactors, 2, 1, QStringLiteral("Temp"));
        typeCell(q.grdFactors, 2, 2, QStringLiteral("180"));
        typeCell(q.grdFactors, 2, 3, QStringLiteral("220"));
        typeCell(q.grdFactors, 3, 1, QStringLiteral("Time"));
        typeCell(q.grdFactors, 3, 2, QStringLiteral("5"));
        typeCell(q.grdFactors, 3, 3, QStringLiteral("9"));
        typeInto(q.txtRV, QStringLiteral("Yield"));
        q.cmbReps->setFocus();
        // One key press in the list picks one replication, checked below as iReps. Without it OK
        // would refuse the study, as in the test before.
        QTest::keyClick(q.cmbReps, Qt::Key_Down);
        whenShown<frmDesSel>(chooseFullFactorial);
        press(q.cmdDesign);
        press(q.cmdOK);
    });
    m.toolButton(QStringLiteral("Quick"))->trigger();
    ASSERT_TRUE(*done);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_TRUE(app().ThisProblem()->bChanged);
    EXPECT_EQ(treeItems(), (QStringList{"f1", "f2", "v1", "s1"}));
    const auto s = app().ThisProblem()->Studies.item(QStringLiteral("s1"));
    EXPECT_EQ(s->iReps, 1);
    EXPECT_EQ(s->iNumRuns, 4);
    expectSavedAndReopenedEqual();
}

} // namespace
} // namespace vx::test
