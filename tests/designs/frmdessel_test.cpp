// The design selection window, driven offscreen with the shipped catalogue:
// rows, keys, OK, Cancel and what each leaves in the design study.

#include "designfixture.h"

#include "designs/designwindows.h"
#include "designs/frmdessel.h"
#include "frame/language.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "support/shippedtext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vx::test;

namespace {

// The tests open the window on a study of three two-level factors, send it real key and mouse
// events, and then read the dialog result, app().DialogOK and the study. The study reaches the
// window through app().DlgStudy, so it must be set before open(). Language texts must be loaded by
// then too, since the captions and messages come from them. Tests that need a failure change the
// window's path or dialogs after loading, or open it on a path that does not exist.
class DesSelTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        app().DlgStudy = study;
        addFactors({levels(2), levels(2), levels(2)});
    }
    void TearDown() override {
        // The window goes first, while the language and the study it uses still exist.
        w.reset();
        CloseLanguage();
        DesignTest::TearDown();
    }
    frmDesSel& open(const QString& path = designsPath()) {
        w = std::make_unique<frmDesSel>();
        // The path must be set before DesSelLoad, which reads the design table from it.
        w->designsPath = path;
        w->DesSelLoad();
        w->show();
        // Key events and focus need an active window, so the tests wait for it before sending any.
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    QStringList names() const {
        QStringList out;
        // Row 0 holds the headings, so the designs start at row 1.
        for (int r = 1; r < w->grdSel->rows(); ++r)
            out << w->grdSel->text(r, 0) + u'|' + w->grdSel->text(r, 1);
        return out;
    }
    std::unique_ptr<frmDesSel> w;
};

TEST_F(DesSelTest, ListsTheDesignsWithTheFirstSelected) {
    frmDesSel& d = open();
    EXPECT_EQ(d.windowTitle(), shippedEnglish("DScap"));
    EXPECT_EQ(d.grdSel->text(0, 0), "Design Name");
    EXPECT_EQ(d.grdSel->text(0, 1), "Runs");
    // Run counts follow the three two-level factors: the full factorial has 2 x 2 x 2 = 8 runs and
    // the half fraction 4.
    EXPECT_EQ(names(), QStringList({"User-defined design| -", "Free-form (unstructured) design|500 (max)",
                                    "Taguchi L4|4", "Central composite|20",
                                    "2^(3-1) fractional factorial|4",
                                    "Two-level fractional factorial (edited)| -",
                                    "Full factorial|8"}));
    EXPECT_EQ(d.iSelRow, 1);
    EXPECT_EQ(d.grdSel->row(), 1);
    EXPECT_TRUE(d.cmdWizard->isEnabled());
    EXPECT_TRUE(d.cmdOK->isEnabled());
    EXPECT_EQ(d.property("helpContext").toInt(), 89);
    // Every text fits its column.
    const QFontMetrics fm(d.grdSel->font());
    // Column widths are kept in twips, so this one is converted to pixels before it is compared
    // with the font's measure.
    const int runsWidth = twipsToPixels(d.grdSel->colWidth(1), d.grdSel->logicalDpiX());
    EXPECT_GE(d.grdSel->colWidth(0), 4005);
    EXPECT_GT(runsWidth, fm.horizontalAdvance(QStringLiteral("500 (max)")));
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(DesSelTest, ArrowsChooseARowAndEnterBuildsIt) {
    frmDesSel& d = open();
    d.grdSel->setFocus();
    // Row 1 is selected on opening, so four steps down reach row 5, the half fraction.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(d.grdSel, Qt::Key_Down);
    EXPECT_EQ(d.iSelRow, 5);
    // The chosen row shows whole, and one row is chosen at a time.
    EXPECT_EQ(d.grdSel->selection(), CellRange(5, 0, 5, 1));
    // In an ordinary grid Shift+Down would extend the selection and Right would move the current
    // cell; here neither may change anything.
    QTest::keyClick(d.grdSel, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(d.grdSel, Qt::Key_Right);
    EXPECT_EQ(d.grdSel->selection(), CellRange(5, 0, 5, 1));
    EXPECT_EQ(d.iSelRow, 5);
    QTest::keyClick(d.grdSel, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(app().DialogOK);
    EXPECT_EQ(study->sDesignName, "2^(3-1) fractional factorial");
    EXPECT_EQ(study->iNumRuns, 4);
    EXPECT_EQ(study->iDesFlag, 11);
}

TEST_F(DesSelTest, AClickOnARowThenOK) {
    frmDesSel& d = open();
    // The rectangle is relative to the viewport, so the click is sent there and not to the grid
    // itself.
    const QRect cell = d.grdSel->cellRect(7, 0);
    QTest::mouseClick(d.grdSel->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(d.iSelRow, 7);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(app().DialogOK);
    // The stored name puts the run count before the row's text, whereas the half fraction above
    // keeps its name as listed.
    EXPECT_EQ(study->sDesignName, "8-run Full factorial");
}

TEST_F(DesSelTest, CancelEscapeAndTheCloseBoxChangeNothing) {
    // An old design to keep.
    const DesignTable t = list();
    ASSERT_TRUE(choose(rowOf(t, designkind::FullyX), t));
    for (int how = 0; how < 3; ++how) {
        frmDesSel& d = open();
        // Another row is selected first, so a build by mistake would show: the study would then
        // have 4 runs instead of 8.
        d.grdSel->select(5, 0);
        if (how == 0) QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        if (how == 1) QTest::keyClick(d.grdSel, Qt::Key_Escape);
        if (how == 2) d.close();
        EXPECT_EQ(d.result(), QDialog::Rejected) << how;
        EXPECT_FALSE(app().DialogOK);
        EXPECT_EQ(study->sDesignName, "8-run Full factorial");
        EXPECT_EQ(study->iNumRuns, 8);
    }
}

TEST_F(DesSelTest, AKindWithoutItsDialogSaysSoAndStaysOpen) {
    frmDesSel& d = open();
    // Emptied after loading, so the table is still listed and only the choice of a kind that needs
    // a dialog is affected.
    d.dialogs = {}; // as for a kind whose dialog is missing
    QTest::mouseClick(d.cmdOK, Qt::LeftButton); // the first row: user-defined
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Info);
    EXPECT_EQ(rec->shown[0].text, shippedEnglish("DSmsg1"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(app().DialogOK);
    EXPECT_TRUE(study->sDesignName.isEmpty());
}

TEST_F(DesSelTest, AFailedBuildKeepsTheWindowOpenForAnotherChoice) {
    // The path is read again when a design is built, so changing it now leaves the listed rows
    // intact but makes the build fail.
    frmDesSel& d = open();
    // The database goes away after the table was read.
    d.designsPath = QStringLiteral("/nonexistent/DESIGNS.db");
    d.grdSel->select(7, 0);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // Only the last message is checked, as others may come before it.
    EXPECT_EQ(rec->shown.back().text, shippedEnglish("MNerrg"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(app().DialogOK);
    // The failed build must leave no treatments behind, or the next choice would start from a
    // partly filled study.
    EXPECT_TRUE(study->Treatments.isEmpty());
    // Another row needs no database.
    d.grdSel->select(2, 0);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(app().DialogOK);
    EXPECT_EQ(study->iDesFlag, DesUnstructured);
}

TEST_F(DesSelTest, WithoutTheDatabaseOnlyCancelLeadsOut) {
    frmDesSel& d = open(QStringLiteral("/nonexistent/DESIGNS.db"));
    // Only the heading row is left, so there is nothing for OK to build.
    EXPECT_EQ(d.grdSel->rows(), 1);
    EXPECT_FALSE(d.cmdOK->isEnabled());
    EXPECT_EQ(rec->shown.size(), 2u);
}

TEST_F(DesSelTest, ShowDesignSelectionAnswersWhetherADesignWasBuilt) {
    // ShowDesignSelection takes no path, so the database is found through the program folder. The
    // setting is global and is cleared at the end.
    paths::setProgramFolder(builtFolder());
    bool sawWindow = false;
    // The call below blocks until the window closes. The timer is queued first and fires inside
    // the window's own event loop, where it can act as the user.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmDesSel*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        sawWindow = true;
        d->grdSel->select(7, 0);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowDesignSelection(nullptr));
    // Shows that the answer came from the window and not from a call that returned without opening
    // it.
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(study->iNumRuns, 8);

    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    EXPECT_FALSE(ShowDesignSelection(nullptr));
    // Closing the second window returns false and leaves the first window's 8-run design in place.
    EXPECT_EQ(study->iNumRuns, 8);
    paths::setProgramFolder({});
}

} // namespace
