// The design tool windows, driven offscreen with the shipped catalogue:
// advice, the designs table, the user-defined design's steps, the fraction
// editor with its factor assignment, and the validator.

#include "designfixture.h"

#include "designs/designwindows.h"
#include "designs/frmassign.h"
#include "designs/frmdeshelp2.h"
#include "designs/frmdessel.h"
#include "designs/frmdeswiz1.h"
#include "designs/frmfractional.h"
#include "designs/frmud1.h"
#include "designs/frmud2.h"
#include "designs/frmud3.h"
#include "designs/frmvalidate.h"
#include "frame/language.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "support/shippedtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace vx;
using namespace vx::test;

namespace {

// Runs `act` on the modal window that opens next.
void whenModal(std::function<void(QWidget*)> act) {
    // The zero timer cannot fire until an event loop runs. The loop of the modal window is the one
    // that runs it, while the click that opened the window is still blocked. So this must be
    // called before that click, and `act` must close the window or the click never returns.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* w = QApplication::activeModalWidget();
        // ASSERT in a lambda leaves just the lambda. The failure is recorded, but the test itself
        // carries on.
        ASSERT_TRUE(w);
        act(w);
    });
}

// Common ground for the window tests: a real language database, a program folder and a study the
// dialogs can find, plus helpers that drive the windows by mouse and keyboard. ContrastStepTest,
// FractionalWindowTest and ValidatorWindowTest build on it.
class ToolWindowTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        paths::setProgramFolder(builtFolder());
        // frmDesSel is constructed below without a study argument, so the fixture's study is set
        // as the application's dialog study first.
        app().DlgStudy = study;
    }
    void TearDown() override {
        // What SetUp added is undone before the base class takes down its own part.
        paths::setProgramFolder({});
        CloseLanguage();
        DesignTest::TearDown();
    }
    // Adds k two-level factors and chooses the FullyX row, which gives 2^k runs: k = 3 makes 8, k
    // = 9 makes 512. A failed ASSERT returns from this helper but does not stop the calling test.
    void fullFactorial(int k) {
        for (int i = 0; i < k; ++i)
            addFactor(levels(2));
        const DesignTable t = list();
        ASSERT_TRUE(choose(rowOf(t, designkind::FullyX), t));
    }
    // Waits until the window is active, because key clicks and focus depend on it. The same
    // pointer is returned so that a call can be chained, as both open() helpers do.
    template <class W> static W* show(W* w) {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The texts of the error and question boxes shown, in order.
    QStringList boxes() const {
        // The recorder keeps its entries for the whole test unless they are cleared, so comparing
        // this list also proves that no other box came up earlier.
        QStringList out;
        for (const ShownBox& b : rec->shown)
            out << b.text;
        return out;
    }
    // Selects before focusing, so the key reaches the grid with the wanted cell current. In column
    // 1 of the treatments table this toggles the run's check box.
    static void pressSpaceOn(FlexGrid* g, int row, int col) {
        g->select(row, col);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Space);
    }
};

// ------------------------------------------------------------ advice

TEST_F(ToolWindowTest, WizardShowsTheAdviceForTheFactors) {
    addFactors({levels(2), levels(2), levels(2)});
    frmDesSel d;
    d.DesSelLoad();
    show(&d);
    ASSERT_TRUE(d.cmdWizard->isEnabled());
    // Filled inside the handler and checked after the click, when the window has already closed.
    // Capturing them by reference works because the click blocks until then.
    QString factors, suggestion, title;
    whenModal([&](QWidget* w) {
        auto* wiz = qobject_cast<frmDesWiz1*>(w);
        ASSERT_TRUE(wiz);
        factors = wiz->lblFactors->text();
        suggestion = wiz->lblSuggestion->text();
        title = wiz->windowTitle();
        QTest::mouseClick(wiz->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(d.cmdWizard, Qt::LeftButton);
    // Three factors at 2 levels give 2 x 2 x 2 = 8 runs, the number the suggestion must name.
    EXPECT_EQ(factors, "3 numeric factors, each with 2 levels.");
    EXPECT_TRUE(suggestion.startsWith(QStringLiteral("A full factorial design with 8 runs")))
        << suggestion.toStdString();
    EXPECT_EQ(title, shippedEnglish("DW1Cap"));
    // Reading the advice must leave the study alone: no runs are created.
    EXPECT_TRUE(study->Treatments.isEmpty());
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(ToolWindowTest, AnEditedCardSaysSoInTheCaption) {
    frmDesWiz1 w;
    w.sFactors = QStringLiteral("One factor with 3 levels.");
    // The leading asterisk marks the card as edited. It and the outer spaces are dropped from the
    // label and the caption gains a word, while the double space inside the text stays.
    w.sSuggestion = QStringLiteral("*  Run it three times.  ") +
                    QStringLiteral("Then compare the levels with the pairwise tests. ").repeated(8);
    show(&w);
    // The whole advice shows, however long.
    EXPECT_GE(w.lblSuggestion->height(), w.lblSuggestion->heightForWidth(w.lblSuggestion->width()));
    EXPECT_EQ(w.windowTitle(), shippedEnglish("DW1Cap") + u' ' + shippedEnglish("Edited"));
    EXPECT_TRUE(w.lblSuggestion->text().startsWith(QStringLiteral("Run it three times.  Then")));
    EXPECT_FALSE(w.lblSuggestion->text().endsWith(u' '));
    EXPECT_EQ(w.lblFactors->text(), "One factor with 3 levels.");
}

TEST_F(ToolWindowTest, DesignsTableHoldsItsTwelveRows) {
    frmDesHelp2 w;
    show(&w);
    // One heading row and twelve designs.
    ASSERT_EQ(w.grd1->rows(), 13);
    EXPECT_EQ(w.grd1->text(0, 0), "Design name");
    EXPECT_EQ(w.grd1->text(0, 1), "Situations");
    EXPECT_EQ(w.grd1->text(1, 0), "User defined");
    EXPECT_EQ(w.grd1->text(12, 0), "Box-Behnken");
    // The three lines sit in one cell, joined by CR LF. Row heights are kept in twips, so the
    // check below converts them with the grid's own vertical DPI before comparing with the font.
    EXPECT_EQ(w.grd1->text(9, 1), "n factors @ 2 levels\r\n1 factor @ 2 levels, 4-7 factors @ 3 "
                                  "levels\r\n2-7 factors @ 3 levels");
    // The cell shows its three lines.
    EXPECT_GE(twipsToPixels(w.grd1->rowHeight(9), w.grd1->logicalDpiY()),
              3 * QFontMetrics(w.grd1->font()).lineSpacing());
    EXPECT_EQ(w.property("helpContext").toInt(), 89);
}

// ------------------------------------------------ user-defined design

TEST_F(ToolWindowTest, WithoutRunsTheExistingDesignCannotBeEdited) {
    // The constructor argument tells whether the study already has runs. With false, option 0 is
    // disabled and the default moves to option 1.
    frmUD1 none(false);
    EXPECT_FALSE(none.optHow[0]->isEnabled());
    EXPECT_TRUE(none.optHow[1]->isChecked());
    frmUD1 some(true);
    EXPECT_TRUE(some.optHow[0]->isEnabled());
    EXPECT_TRUE(some.optHow[0]->isChecked());
    EXPECT_EQ(some.windowTitle(), shippedEnglish("UD1cap"));
}

TEST_F(ToolWindowTest, TreatmentsFromTheFactorialNeedFourRows) {
    fullFactorial(3);
    // The second argument picks the start of the table, as these tests use it: 0 edits the
    // existing design, 1 gives an empty table, 2 starts from the full factorial.
    frmUD2 w(*study, 2);
    show(&w);
    EXPECT_TRUE(w.optUnused[0]->isVisible());
    EXPECT_TRUE(w.optUnused[0]->isChecked());
    for (int r = 1; r <= 5; ++r)
        pressSpaceOn(w.grd1, r, 1);
    // Eight runs less the five unchecked leave 3, one short of the four that OK demands.
    EXPECT_EQ(w.lblTotTs->text(), shippedEnglish("UD2msg2") + QStringLiteral(" 3"));
    // Washed out: greyed, still there, and can be checked again.
    EXPECT_EQ(w.grd1->cellBackColor(2, 2), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_GT(w.grd1->rowHeight(2), 0);
    // Once a row is unchecked, the way of treating unused rows is locked, so greyed and hidden
    // rows cannot be mixed.
    EXPECT_FALSE(w.optUnused[1]->isEnabled());
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{shippedEnglish("UD2err1")});
    EXPECT_TRUE(w.isVisible());
    // The refused OK wrote nothing: the study still has the factorial's eight runs.
    EXPECT_EQ(study->iNumRuns, 8);

    pressSpaceOn(w.grd1, 2, 1);
    EXPECT_EQ(w.grd1->cellChecked(2, 1), CheckState::Checked);
    EXPECT_EQ(w.grd1->cellBackColor(2, 2), QColor(255, 255, 255));
}

TEST_F(ToolWindowTest, MadeToDisappearRowsStayGoneUntilReset) {
    fullFactorial(3);
    frmUD2 w(*study, 2);
    show(&w);
    // The option has to be chosen before the first row is unchecked, since unchecking disables the
    // other choice.
    QTest::mouseClick(w.optUnused[1], Qt::LeftButton);
    ASSERT_TRUE(w.optUnused[1]->isChecked());
    pressSpaceOn(w.grd1, 2, 1);
    // Hiding a row means height zero. It keeps its index, so row 2 can still be addressed, and the
    // next key press must not check it again.
    EXPECT_EQ(w.grd1->rowHeight(2), 0);
    EXPECT_FALSE(w.optUnused[0]->isEnabled());
    pressSpaceOn(w.grd1, 2, 1);
    EXPECT_EQ(w.grd1->cellChecked(2, 1), CheckState::Unchecked);
    // Typing into a level cell is refused too.
    w.grd1->select(3, 2);
    EXPECT_FALSE(w.grd1->startEdit());

    // Reset brings back heights, check marks, the choice of option and the count of eight.
    QTest::mouseClick(w.cmdReset, Qt::LeftButton);
    EXPECT_GT(w.grd1->rowHeight(2), 0);
    EXPECT_EQ(w.grd1->cellChecked(2, 1), CheckState::Checked);
    EXPECT_TRUE(w.optUnused[0]->isEnabled());
    EXPECT_EQ(w.lblTotTs->text(), shippedEnglish("UD2msg2") + QStringLiteral(" 8"));
}

TEST_F(ToolWindowTest, AnUnusedLevelIsAskedAboutOnce) {
    fullFactorial(3);
    frmUD2 w(*study, 2);
    show(&w);
    // Runs 5 to 8 have the first factor at its second level: without them
    // level 2 of that factor goes unused.
    for (int r = 5; r <= 8; ++r)
        pressSpaceOn(w.grd1, r, 1);
    // No answer is queued, so the recorder gives the box's default and the window stays open with
    // the runs still unchecked.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton); // No, the default
    EXPECT_EQ(boxes(), QStringList{shippedEnglish("UD2msg1")});
    EXPECT_TRUE(w.isVisible());
    // A queued answer goes to the next box shown.
    rec->answers.push_back(Answer::Yes);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    // The list covers both clicks, so 2 means one question for each OK. Factors 2 and 3 still use
    // both levels and raise none.
    EXPECT_EQ(rec->shown.size(), 2u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Each digit is one factor's level number. The four runs left all start with 1, which is why
    // level 2 of the first factor went unused.
    EXPECT_EQ(runTexts(), QStringList({"111", "112", "121", "122"}));
}

TEST_F(ToolWindowTest, AnEmptyTableFillsFromTheTopWithTheLevelNames) {
    addFactors({levels(2), values({"red", "blue", "green"}, FactorNonNumeric)});
    frmUD2 w(*study, 1);
    show(&w);
    EXPECT_FALSE(w.optUnused[0]->isVisible());
    // With nothing to uncheck, the check box column is hidden. The factors still start at column
    // 2.
    EXPECT_EQ(w.grd1->colWidth(1), 0);
    // Selecting a cell may already open its editor, so startEdit is called just when needed. The
    // result is false if the cell refuses editing or the name is not in its list; in the second
    // case the edit is still finished, so no editor is left open.
    const auto pick = [&](int row, int col, const QString& name) {
        w.grd1->select(row, col);
        if (!w.grd1->isEditing() && !w.grd1->startEdit()) return false;
        const bool ok = w.grd1->setEditText(name);
        w.grd1->finishEdit();
        return ok;
    };
    w.grd1->select(1, 3);
    ASSERT_TRUE(w.grd1->startEdit());
    // The drop-down offers the factor's own level names, joined by bars.
    EXPECT_EQ(w.grd1->comboList(), "red|blue|green");
    w.grd1->cancelEdit();
    EXPECT_FALSE(pick(1, 3, QStringLiteral("purple")));
    ASSERT_TRUE(pick(1, 2, QStringLiteral("10")));
    EXPECT_FALSE(pick(3, 2, QStringLiteral("20"))); // row 2 is not filled yet
    EXPECT_TRUE(pick(1, 3, QStringLiteral("blue")));
    // Once both levels of row 1 are filled, the row has its run number and its check mark.
    EXPECT_EQ(w.grd1->text(1, 0), "1");
    EXPECT_EQ(w.grd1->cellChecked(1, 1), CheckState::Checked);
    EXPECT_TRUE(pick(2, 2, QStringLiteral("20")));
    // Row 2 has one of its two levels, so row 3 stays closed. The total below also counts complete
    // rows alone: 1, not 2.
    EXPECT_FALSE(pick(3, 2, QStringLiteral("20")));
    EXPECT_EQ(w.lblTotTs->text(), shippedEnglish("UD2msg2") + QStringLiteral(" 1"));
}

TEST_F(ToolWindowTest, AnExistingDesignIsEditedAndExtendedNeverShortened) {
    fullFactorial(2);
    // Cleared so that the flag shows just what the window does, not the setup before it.
    problem->bChanged = false;
    {
        // An OK without edits must not mark the problem as changed. The inner scope destroys this
        // window before the second one opens on the same study.
        frmUD2 w(*study, 0);
        show(&w);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton); // nothing changed
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(problem->bChanged);
    }
    frmUD2 w(*study, 0);
    show(&w);
    // A heading and 256 rows for runs, far more than the four in use, which leaves room to extend
    // the design.
    EXPECT_EQ(w.grd1->rows(), 257);
    EXPECT_EQ(w.grd1->colWidth(1), 0);
    w.grd1->select(1, 1);
    EXPECT_FALSE(w.grd1->startEdit());
    // Row 1 changes from 11 to 21, and row 5, the first free one, becomes 12. The rows between are
    // untouched, so the result is 21, 12, 21, 22, 12. Repeated runs are accepted without a
    // question.
    for (const auto& [row, col, name] : {std::tuple{1, 2, "20"}, {5, 2, "10"}, {5, 3, "20"}}) {
        w.grd1->select(row, col);
        ASSERT_TRUE(w.grd1->isEditing() || w.grd1->startEdit());
        ASSERT_TRUE(w.grd1->setEditText(QString::fromLatin1(name)));
        ASSERT_TRUE(w.grd1->finishEdit());
    }
    EXPECT_EQ(w.lblTotTs->text(), shippedEnglish("UD2msg2") + QStringLiteral(" 5"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << boxes().join(u'|').toStdString();
    EXPECT_EQ(runTexts(), QStringList({"21", "12", "21", "22", "12"}));
    EXPECT_TRUE(problem->bChanged);
}

TEST_F(ToolWindowTest, AnExistingDesignTooLongForTheTableSaysSo) {
    fullFactorial(9); // 512 runs
    frmUD2 w(*study, 0);
    // 2^9 = 512 runs exceed the 256 rows of the table. The message comes from the constructor,
    // before the window is shown, and the study keeps its runs.
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(" [ResetTable]")))
        << rec->shown[0].text.toStdString();
    EXPECT_EQ(study->iNumRuns, 512);
}

// The contrast step over the four runs of a 2 x 2 factorial.
class ContrastStepTest : public ToolWindowTest {
protected:
    // Two two-level factors give four runs. The window is held in the fixture so that setColumn()
    // and ok() work on the same one.
    frmUD3& open() {
        fullFactorial(2);
        w = std::make_unique<frmUD3>(*study, 2);
        return *show(w.get());
    }
    // j counts contrasts from 1 and contrastCol() turns it into a grid column. The entries are
    // written straight into the cells from row 1 down, without going through the editor.
    void setColumn(int j, QStringList entries) {
        for (int r = 1; r <= entries.size(); ++r)
            w->grd1->setText(r, w->contrastCol(j), entries[r - 1]);
    }
    // The message OK gives, empty when the window closed.
    QString ok() {
        // Cleared first, so that the message returned belongs to this click. A window that stays
        // open without a message gives "(open)", which cannot be mistaken for success.
        rec->shown.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        if (rec->shown.empty()) return w->isVisible() ? QStringLiteral("(open)") : QString();
        return rec->shown.back().text;
    }
    // Each argument replaces the first %s still left, so their order matters: {"C", "A"} puts C in
    // the first place.
    static QString text(const char* key, QStringList args = {}) {
        QString t = shippedEnglish(QString::fromLatin1(key));
        for (const QString& a : args)
            t.replace(t.indexOf(QStringLiteral("%s")), 2, a);
        return t;
    }
    std::unique_ptr<frmUD3> w;
};

TEST_F(ContrastStepTest, ShowsTheRunsBesideEmptyLetteredColumns) {
    frmUD3& d = open();
    EXPECT_EQ(d.grd1->rows(), 5);
    // Seven columns: 0 comes first, 1 and 2 hold the factor levels, 3 to 5 are contrasts A to C,
    // and 6 is the last one, which refuses editing. Four runs allow at most three independent
    // contrasts.
    EXPECT_EQ(d.grd1->cols(), 2 + 3 + 2);
    EXPECT_EQ(d.grd1->text(0, 3), "A");
    EXPECT_EQ(d.grd1->text(0, 5), "C");
    EXPECT_EQ(d.grd1->text(4, 2), "20");
    EXPECT_TRUE(d.grd1->text(1, 3).isEmpty()); // started from the factorial
    d.grd1->select(1, 1);
    EXPECT_FALSE(d.grd1->startEdit());
    d.grd1->select(1, 6);
    EXPECT_FALSE(d.grd1->startEdit());
    // Typed entries are taken.
    d.grd1->select(1, 3);
    d.grd1->setFocus();
    QTest::keyClicks(d.grd1, QStringLiteral("-1"));
    // Typing opens an editor that takes the focus, so Return goes to the focused widget rather
    // than to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.grd1->text(1, 3), "-1");
}

TEST_F(ContrastStepTest, ChecksEachColumnInTurn) {
    open();
    setColumn(1, {"1", "1", "-1", "-1"});
    // One blank entry among filled ones is an error, and the message names the column.
    setColumn(2, {"1", "", "1", "-1"});
    EXPECT_EQ(ok(), text("UD3err1", {"B"}));
    EXPECT_EQ(study->Contrasts.count(), 1); // A passed and stays till the next OK
    // The entries sum to zero, so size alone is at fault here. 99.5 is refused too, while 99
    // passes at the end of this test.
    setColumn(2, {"1", "-1", "100", "-100"});
    EXPECT_EQ(ok(), text("UD3err2"));
    setColumn(2, {"99.5", "-99.5", "1", "-1"});
    EXPECT_EQ(ok(), text("UD3err2"));
    setColumn(2, {"0", "0", "0", "0"});
    EXPECT_EQ(ok(), text("UD3err3", {"B"}));
    // 1 + 1 + 1 - 1 = 2, and the message gives that sum after the column name.
    setColumn(2, {"1", "1", "1", "-1"});
    EXPECT_EQ(ok(), text("UD3err4", {"B", "2"}));
    setColumn(2, {"1", "-1", "1", "-1"});
    // The same entries as A. The message names the later column first, then the one it repeats.
    setColumn(3, {"1", "1", "-1", "-1"});
    EXPECT_EQ(ok(), text("UD3err5", {"C", "A"}));
    // A decimal too fine for a contrast names its column.
    setColumn(3, {"0.05", "-0.05", "0.05", "-0.05"});
    EXPECT_EQ(ok(), text("UD3err6", {"C"}));
    setColumn(3, {"99", "-99", "-99", "99"});
    EXPECT_EQ(ok(), QString());
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C"}));
    // Stored just as typed, without scaling to unit size.
    EXPECT_EQ(column(3), (std::vector<float>{99, -99, -99, 99}));
}

TEST_F(ToolWindowTest, AUserDesignEndToEndThroughTheSelectionTable) {
    addFactors({levels(2), levels(2)});
    frmDesSel d;
    d.DesSelLoad();
    show(&d);
    ASSERT_EQ(d.grdSel->text(1, 0), "User-defined design");
    // Start from the factorial, keep all four runs, give two contrasts.
    whenModal([&](QWidget* w1) {
        auto* ud1 = qobject_cast<frmUD1*>(w1);
        ASSERT_TRUE(ud1);
        // The study has no runs yet, so editing an existing design is not offered.
        EXPECT_FALSE(ud1->optHow[0]->isEnabled());
        // Each handler queues the next one before clicking the OK that opens the next window. The
        // three modal loops then run inside each other and unwind from the innermost outwards.
        whenModal([&](QWidget* w2) {
            auto* ud2 = qobject_cast<frmUD2*>(w2);
            ASSERT_TRUE(ud2);
            EXPECT_EQ(ud2->grd1->rows(), 5);
            whenModal([&](QWidget* w3) {
                auto* ud3 = qobject_cast<frmUD3*>(w3);
                ASSERT_TRUE(ud3);
                // Both columns sum to zero, and so do their products: -1 + 1 - 1 + 1 = 0. That
                // makes them orthogonal, as checked at the end.
                const QStringList a{"-1", "-1", "1", "1"}, ab{"1", "-1", "-1", "1"};
                // The third contrast column stays blank. A wholly empty column is skipped, so the
                // study ends up with two contrasts.
                for (int r = 1; r <= 4; ++r) {
                    ud3->grd1->setText(r, ud3->contrastCol(1), a[r - 1]);
                    ud3->grd1->setText(r, ud3->contrastCol(2), ab[r - 1]);
                }
                QTest::mouseClick(ud3->cmdOK, Qt::LeftButton);
            });
            QTest::mouseClick(ud2->cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(ud1->optHow[2], Qt::LeftButton);
        QTest::mouseClick(ud1->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << boxes().join(u'|').toStdString();
    EXPECT_TRUE(app().DialogOK);
    EXPECT_EQ(study->sDesignName, "User-defined design");
    EXPECT_EQ(runTexts(), QStringList({"11", "12", "21", "22"}));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B"}));
    EXPECT_TRUE(contrastsOrthogonal(*study));
}

TEST_F(ToolWindowTest, ACancelledStepLeavesTheSelectionOpen) {
    addFactors({levels(2), levels(2)});
    frmDesSel d;
    d.DesSelLoad();
    show(&d);
    // Escape in the first step must lead back to the selection window with no runs stored and no
    // message.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(app().DialogOK);
    EXPECT_TRUE(study->Treatments.isEmpty());
    EXPECT_TRUE(rec->shown.empty());
}

// ----------------------------------------------------- fraction editor

class FractionalWindowTest : public ToolWindowTest {
protected:
    // Loads the editor with the 2^k factorial and keeps it in the fixture for colOf(), collapse()
    // and nameLists().
    frmFractional& open(int k) {
        fullFactorial(k);
        w = std::make_unique<frmFractional>(*study);
        return *show(w.get());
    }
    // Row 1 is hidden and holds each contrast's names, separated by commas. Just the first name is
    // compared, so "A" still finds its column after a collapse has made it "A,-BCD".
    int colOf(const QString& word) const {
        for (int c = 1; c < w->grd1->cols(); ++c)
            if (w->grd1->text(1, c).section(u',', 0, 0) == word && w->grd1->text(1, c) != "")
                return c;
        ADD_FAILURE() << "no column " << word.toStdString();
        return 0;
    }
    // Picks a remaining run where the column holds `value`, then Collapse.
    void collapse(const char* word, int value) {
        const int c = colOf(QString::fromLatin1(word));
        // Runs start at row 3, below three heading rows. Runs dropped by an earlier collapse have
        // height zero and are passed over.
        for (int r = 3; r < w->grd1->rows(); ++r)
            if (w->grd1->rowHeight(r) > 0 && w->grd1->text(r, c) == QString::number(value)) {
                // The selected cell supplies both parts of the collapse: its column is the
                // contrast and its value is the half that is kept.
                w->grd1->select(r, c);
                ASSERT_TRUE(w->cmdCollapse->isEnabled());
                QTest::mouseClick(w->cmdCollapse, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no run with " << word << " = " << value;
    }
    QString nameLists() const {
        QStringList out;
        // Column 0 and two columns for each factor come first, so contrasts start at 7 for three
        // factors. Columns merged into an alias group have width zero and are left out.
        for (int c = 2 * w->model().factors() + 1; c < w->grd1->cols(); ++c)
            if (w->grd1->colWidth(c) > 0) out << w->grd1->text(1, c);
        return out.join(QStringLiteral("; "));
    }
    std::unique_ptr<frmFractional> w;
};

TEST_F(FractionalWindowTest, LoadsTheFactorial) {
    frmFractional& d = open(3);
    EXPECT_EQ(d.windowTitle(), shippedEnglish("2KPcap"));
    EXPECT_EQ(d.grd1->rows(), 8 + 3);
    // Column 0, six factor columns and seven contrasts: 14 for three factors.
    EXPECT_EQ(d.grd1->cols(), 2 * 3 + 8);
    EXPECT_EQ(d.grd1->text(0, 1), "F1");
    EXPECT_EQ(d.grd1->text(2, 1), "A");
    EXPECT_EQ(d.grd1->text(2, 0), shippedEnglish("Run"));
    EXPECT_EQ(d.grd1->colWidth(2), 0);
    EXPECT_EQ(d.grd1->rowHeight(1), 0);
    EXPECT_EQ(d.cmbIgnore->count(), 2);
    EXPECT_EQ(d.cmbIgnore->currentText(), " 3");
    EXPECT_FALSE(d.cmdReset->isEnabled());
    EXPECT_FALSE(d.cmdReflect->isEnabled());
    EXPECT_TRUE(d.lblInfo->text().endsWith(QStringLiteral("Full")));
    EXPECT_EQ(d.property("helpContext").toInt(), 93);
}

TEST_F(FractionalWindowTest, TwoCollapsesThroughTheButtons) {
    frmFractional& d = open(4);
    d.grd1->select(3, 1);
    EXPECT_TRUE(d.cmdReflect->isEnabled());
    d.grd1->select(3, colOf("A"));
    // Collapse works on interactions and Reflect on factor columns, so a main effect column
    // enables neither.
    EXPECT_FALSE(d.cmdCollapse->isEnabled()); // a main effect
    EXPECT_FALSE(d.cmdReflect->isEnabled());
    const int abcd = colOf("ABCD");
    d.grd1->select(3, abcd);
    EXPECT_EQ(d.lblBasis->text(), "ABCD = " + d.grd1->text(3, abcd));

    // Of 16 runs, 8 remain. ABCD itself drops out, and the other 14 contrasts form seven alias
    // pairs.
    collapse("ABCD", 1);
    // Ignore level 3: every heading two lines.
    EXPECT_EQ(d.grd1->text(0, colOf("A")), "A\r\n-BCD");
    EXPECT_EQ(d.grd1->rowHeight(0), 2 * d.grd1->rowHeight(2));
    EXPECT_FALSE(d.cmbIgnore->isEnabled());
    EXPECT_TRUE(d.cmdReset->isEnabled());
    EXPECT_FALSE(d.cmdReflect->isEnabled());
    EXPECT_TRUE(d.lblBasis->text().isEmpty());

    // 8 runs become 4. The AB column drops out, and the six left merge into three groups of four
    // names.
    collapse("AB", 1);
    EXPECT_EQ(nameLists(), "A,-BCD,-B,ACD; C,-ABD,D,-ABC; AC,-BD,AD,-BC");
    EXPECT_EQ(d.lblCollapses->text(), "  ABCD=1  AB=1");
    // A now shares a column with B. Two main effects aliased with each other mean resolution II.
    EXPECT_TRUE(d.lblInfo->text().endsWith(QStringLiteral("II")));
    EXPECT_TRUE(d.lblInfo->text().contains(QStringLiteral("4")));
    // Below resolution III nothing collapses, wherever the cell is.
    for (int c = 1; c < d.grd1->cols(); ++c) {
        d.grd1->select(5, c);
        EXPECT_FALSE(d.cmdCollapse->isEnabled()) << c;
    }

    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(d.bRtn);
    EXPECT_EQ(study->iNumRuns, 4);
    // Each group is stored under its first name. C is the second contrast but the third factor,
    // hence iMain 3.
    EXPECT_EQ(contrastNames(), QStringList({"A", "C", "AC"}));
    EXPECT_EQ(study->Contrasts.item(2)->iMain, 3);
}

TEST_F(FractionalWindowTest, IgnoreLevelTwoShortensTheMainEffectHeadings) {
    frmFractional& d = open(4);
    // The level must be set before collapsing, because the list is disabled from then until Reset.
    d.cmbIgnore->setFocus();
    QTest::keyClick(d.cmbIgnore, Qt::Key_Up);
    ASSERT_EQ(d.cmbIgnore->currentText(), " 2");
    collapse("ABCD", 1);
    EXPECT_EQ(d.grd1->text(0, colOf("A")), "A");
    // A's alias has three letters and is left out of the heading, while AB keeps its two-letter
    // alias CD. That one heading is enough to make the row two lines high.
    EXPECT_EQ(d.grd1->text(0, colOf("AB")), "AB\r\n-CD");
    EXPECT_EQ(d.grd1->rowHeight(0), 2 * d.grd1->rowHeight(2));
}

TEST_F(FractionalWindowTest, OkAtLoadWritesTheFactorialAndCancelLeavesIt) {
    frmFractional& d = open(3);
    // Runs and contrast values are recorded before anything is clicked, as the reference for both
    // the cancelled and the accepted window.
    const QStringList runs = runTexts();
    std::vector<std::vector<float>> values;
    for (int c = 1; c <= 7; ++c)
        values.push_back(column(c));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.bRtn);
    EXPECT_EQ(runTexts(), runs);

    frmFractional again(*study);
    show(&again);
    QTest::mouseClick(again.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(again.bRtn);
    EXPECT_EQ(runTexts(), runs);
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C", "AB", "AC", "BC", "ABC"}));
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(column(c), values[size_t(c - 1)]) << c;
        // The first three contrasts are main effects numbered by factor; the interactions carry 0.
        EXPECT_EQ(study->Contrasts.item(c)->iMain, c <= 3 ? c : 0);
    }
}

TEST_F(FractionalWindowTest, ReflectThenResetKeepsTheExchange) {
    frmFractional& d = open(3);
    collapse("ABC", 1);
    d.grd1->select(3, 1);
    ASSERT_TRUE(d.cmdReflect->isEnabled());
    const QString before = d.grd1->text(3, 1);
    // Reflecting exchanges the two levels of factor 1, which turns the sign of the collapsed
    // contrast: ABC=1 becomes ABC=-1.
    QTest::mouseClick(d.cmdReflect, Qt::LeftButton);
    EXPECT_NE(d.grd1->text(3, 1), before);
    EXPECT_EQ(nameLists(), "A,BC; B,AC; C,AB");
    EXPECT_EQ(d.lblCollapses->text(), "  ABC=-1");

    rec->answers.push_back(Answer::Yes);
    QTest::mouseClick(d.cmdReset, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{shippedEnglish("2KPmsg3")});
    EXPECT_EQ(nameLists(), "A; B; C; AB; AC; BC; ABC");
    EXPECT_TRUE(d.lblCollapses->text().isEmpty());
    // Reset undoes the collapse but not the exchange, so the cell still differs from its first
    // value.
    EXPECT_NE(d.grd1->text(3, 1), before);
    EXPECT_FALSE(d.cmdReset->isEnabled());
    EXPECT_TRUE(d.cmbIgnore->isEnabled());
}

// ------------------------------------------------- factor assignment

TEST_F(FractionalWindowTest, DefactorAssignsFactorsToLettersOnOk) {
    frmFractional& d = open(3);
    collapse("ABC", 1);
    rec->answers.push_back(Answer::Ok);
    QTest::mouseClick(d.cmdDefactor, Qt::LeftButton);
    EXPECT_EQ(d.grd1->colWidth(1), 0);
    EXPECT_FALSE(d.cmdDefactor->isEnabled());
    // The level codes of the four remaining runs, taken in letter order before the factors are
    // assigned, for comparison with the study afterwards.
    std::vector<std::vector<int>> letterRuns;
    for (const auto& r : d.model().runs())
        if (r.shown) letterRuns.push_back(r.codes);

    QStringList assigned;
    whenModal([&](QWidget* w) {
        // This w is the modal window and hides the fixture's w, the editor that is waiting behind
        // it.
        auto* a = qobject_cast<frmAssign*>(w);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->lblCon.size(), 4u);
        EXPECT_EQ(a->lblCon[1]->text(), shippedEnglish("Contrast") + QStringLiteral(" A"));
        // A clicked letter turns white and must get this colour back when another letter is
        // chosen.
        const QColor saved = a->lblCon[1]->palette().color(QPalette::Window);
        // A, then B, then a factor: only B is assigned.
        QTest::mouseClick(a->lblCon[1], Qt::LeftButton);
        EXPECT_EQ(a->lblCon[1]->palette().color(QPalette::Window), QColor(Qt::white));
        QTest::mouseClick(a->lblCon[2], Qt::LeftButton);
        EXPECT_EQ(a->lblCon[1]->palette().color(QPalette::Window), saved);
        QTest::mouseClick(a->lblFactor[1], Qt::LeftButton);
        EXPECT_EQ(a->lstAssigned->count(), 1);
        EXPECT_EQ(a->lstAssigned->item(0)->text(), "B - Factor 1");
        // A letter left free is refused.
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
        // A and C have no factor yet, so OK is refused and B's assignment is kept.
        EXPECT_EQ(rec->shown.back().text, shippedEnglish("ASSerr1"));
        EXPECT_TRUE(a->isVisible());
        // Reassigning B frees factor 1 for A.
        QTest::mouseClick(a->lblCon[2], Qt::LeftButton);
        QTest::mouseClick(a->lblFactor[3], Qt::LeftButton);
        QTest::mouseClick(a->lblCon[1], Qt::LeftButton);
        QTest::mouseClick(a->lblFactor[1], Qt::LeftButton);
        QTest::mouseClick(a->lblCon[3], Qt::LeftButton);
        QTest::mouseClick(a->lblFactor[3], Qt::LeftButton); // taken: ignored
        // The click on the taken factor left C selected, so this one completes the pair.
        QTest::mouseClick(a->lblFactor[2], Qt::LeftButton);
        for (int i = 0; i < a->lstAssigned->count(); ++i)
            assigned << a->lstAssigned->item(i)->text();
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(assigned, QStringList({"A - Factor 1", "B - Factor 3", "C - Factor 2"}));
    EXPECT_TRUE(d.bRtn);
    // The study's factors are put in letter order, so B's factor 3 moves to second place. Level
    // codes then match by position: factor f of each run equals letter f.
    EXPECT_EQ(study->GetFactorKey(1), "f1");
    EXPECT_EQ(study->GetFactorKey(2), "f3");
    EXPECT_EQ(study->GetFactorKey(3), "f2");
    ASSERT_EQ(study->iNumRuns, 4);
    for (int r = 1; r <= 4; ++r)
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(study->Treatments.item(r)->GetLevel(f), letterRuns[size_t(r - 1)][size_t(f - 1)]);
}

TEST_F(FractionalWindowTest, ClosingTheAssignmentByItsFrameChangesNothing) {
    frmFractional& d = open(3);
    rec->answers.push_back(Answer::Ok);
    QTest::mouseClick(d.cmdDefactor, Qt::LeftButton);
    const QStringList runs = runTexts();
    whenModal([](QWidget* w) {
        auto* a = qobject_cast<frmAssign*>(w);
        ASSERT_TRUE(a);
        QTest::mouseClick(a->lblCon[1], Qt::LeftButton);
        QTest::mouseClick(a->lblFactor[2], Qt::LeftButton);
        // Closing without OK drops the pair just made. The editor's own OK still succeeds, with
        // the factors in their old order and the runs unchanged.
        a->close();
    });
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(d.bRtn);
    EXPECT_EQ(study->GetFactorKey(1), "f1");
    EXPECT_EQ(study->GetFactorKey(2), "f2");
    EXPECT_EQ(runTexts(), runs);
}

// ------------------------------------------------------------ validator

class ValidatorWindowTest : public ToolWindowTest {
protected:
    // Reads just the lines written, because the grid has more rows than the log has lines.
    QStringList log(const frmValidate& v) const {
        QStringList out;
        for (int r = 0; r < v.logLines(); ++r)
            out << v.grd1->text(r, 0);
        return out;
    }
};

TEST_F(ValidatorWindowTest, TheGeneratedDatabaseIsSoundAndRunsAppend) {
    frmValidate v(designsPath());
    show(&v);
    EXPECT_EQ(v.txtPrint->text(),
              QDir(paths::userDataFolder()).filePath(QStringLiteral("Validate.log")));
    EXPECT_TRUE(v.cmdPrint->isEnabled());
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    const QStringList first = log(v);
    ASSERT_GE(first.size(), 3);
    EXPECT_EQ(first.back(), "Finished");
    int tables = 0;
    // A sound table takes two lines, its name and the OK line. The loop condition leaves out the
    // closing "Finished", so the total is 2 x tables + 1.
    for (int i = 0; i + 1 < first.size(); i += 2) {
        EXPECT_TRUE(first[i].startsWith(QStringLiteral("Table "))) << first[i].toStdString();
        EXPECT_EQ(first[i + 1], " - OK -") << first[i].toStdString();
        ++tables;
    }
    EXPECT_EQ(first.size(), 2 * tables + 1);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    // A second run adds its lines below the first instead of clearing the log.
    EXPECT_EQ(log(v), first + first);
    EXPECT_GT(v.grd1->rows(), v.logLines());
    EXPECT_TRUE(rec->shown.empty());

    v.txtPrint->clear();
    EXPECT_FALSE(v.cmdPrint->isEnabled());
}

TEST_F(ValidatorWindowTest, LogsAWrongAliasAndPrintsAskingBeforeReplacing) {
    const QString db = makeDb(QStringLiteral(
        "CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT);"
        "INSERT INTO Recipes VALUES ('a', 'T4');"
        "CREATE TABLE T4 (Seq INTEGER, Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, r04 REAL,"
        " Alias TEXT);"
        "INSERT INTO T4 VALUES (1, 'A', -1, -1, 1, 1, NULL);"
        "INSERT INTO T4 VALUES (2, 'B', -1, 1, -1, 1, NULL);"
        "INSERT INTO T4 VALUES (3, 'C', -1, 1, 1, -1, '-AB,AB');"));
    frmValidate v(db);
    show(&v);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    // Multiplying A by B gives 1, -1, -1, 1, the reverse of C. So the alias -AB is right and AB is
    // wrong. Just the wrong one is logged, and the table gets no OK line.
    EXPECT_EQ(log(v), QStringList({"Table T4", "AB is not an alias of C", "Finished"}));

    QTemporaryDir dir;
    // The folder "out" does not exist yet, so printing has to create it.
    const QString path = dir.filePath(QStringLiteral("out/Validate.log"));
    v.txtPrint->setText(path);
    QTest::mouseClick(v.cmdPrint, Qt::LeftButton);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    // Every grid row is written, blank ones included, each ended by CR LF.
    EXPECT_EQ(text.count("\r\n"), v.grd1->rows());
    EXPECT_TRUE(text.startsWith("Table T4\r\nAB is not an alias of C\r\nFinished\r\n\r\n"));
    EXPECT_TRUE(rec->shown.empty());

    // An existing file is replaced only on Yes.
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QTest::mouseClick(v.cmdPrint, Qt::LeftButton); // No, the default
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log has grown by a second run, so an unchanged file proves that nothing was written
    // after No.
    EXPECT_EQ(f.readAll(), text);
    f.close();
    rec->answers.push_back(Answer::Yes);
    QTest::mouseClick(v.cmdPrint, Qt::LeftButton);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // "Finished" has 8 letters and CR LF adds 2, so the first log is taken whole. The second run's
    // "Table T4" must follow it directly.
    EXPECT_TRUE(f.readAll().startsWith(text.left(text.indexOf("Finished") + 10) + "Table T4"));
}

} // namespace
