// The wizard's pages driven offscreen one at a time: what each stores, what
// it refuses, which result it reports, and that its close box is Cancel.

#include "windowfixture.h"

#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "setup/frmselfac.h"
#include "setup/frmwiz01.h"
#include "setup/frmwiz02.h"
#include "setup/frmwiz03.h"
#include "setup/frmwiz04.h"
#include "setup/frmwiz05.h"
#include "setup/frmwiz06.h"
#include "setup/frmwiz07.h"
#include "setup/frmwiz08.h"
#include "support/userlocale.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace vx::test {
namespace {

class WizardPageTest : public SetupWindowTest {
protected:
    // Selecting first makes the typed text replace the old one. With an empty text no key is sent
    // and the old text stays, so emptying a box takes clear() instead.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The page was left with that result.
    static void expectLeft(const WizardPage& w, int result) {
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.iRtn, result);
    }
    // The page stayed after showing the message of that key.
    void expectRefused(const WizardPage& w, const char* key) {
        EXPECT_TRUE(w.isVisible());
        // While a page is open its result stays at Cancel, also after a refused Next, so closing
        // it at that point reports Cancel.
        EXPECT_EQ(w.iRtn, WizardCancel);
        EXPECT_EQ(messages(), QStringList{text(key)});
        // Empties the record, so that the next check in the same test sees its own message alone.
        forgetBoxes();
    }
    // The keys come in the order of the collection, which the test on editing a factor relies on.
    static QStringList factorKeys() {
        QStringList keys;
        for (const auto& f : app().ThisProblem()->Factors)
            keys << f->sKey;
        return keys;
    }
    static QStringList levelNames(const Factor& f) {
        QStringList names;
        for (const Level& l : f.Levels)
            names << l.sName;
        return names;
    }
    // Reads column 1 of rows 1 to 8, blank rows included, so the list has eight entries whatever
    // was typed.
    static QStringList gridLevels(const frmWiz02& w) {
        QStringList rows;
        for (int r = 1; r <= 8; ++r)
            rows << w.grdLevels->text(r, 1);
        return rows;
    }
    void addFactors(int n) {
        for (int i = 1; i <= n; ++i)
            addFactor(QStringLiteral("f%1").arg(i), QStringLiteral("F%1").arg(i), {"1", "2"});
    }
};

// ---------------------------------------------------------------- page 1

TEST_F(WizardPageTest, ProblemPageNeedsANameAndStoresBothTexts) {
    auto w = open<frmWiz01>();
    EXPECT_EQ(w->windowTitle(), text("WIZ1cap"));
    // The first page has no Previous button at all, so its pointer is null and must not be
    // clicked.
    EXPECT_EQ(w->cmdPrevious, nullptr);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("New Problem"));
    // The page opens in its name box: typing goes there.
    EXPECT_TRUE(w->txtName->hasFocus());
    w->txtName->clear();
    click(w->cmdNext);
    expectRefused(*w, "WIZerr1");
    type(w->txtName, QStringLiteral("Bearing wear"));
    w->txtDesc->setPlainText(QStringLiteral("why it wears"));
    // Return in the name box does the work of the Next button.
    QTest::keyClick(w->txtName, Qt::Key_Return);
    expectLeft(*w, WizardNext);
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Bearing wear"));
    EXPECT_EQ(app().ThisProblem()->sDesc, QStringLiteral("why it wears"));
}

TEST_F(WizardPageTest, CancelEscapeAndTheCloseBoxAreCancel) {
    // Each round leaves a fresh page by another route: the Cancel button, the Escape key, then the
    // close box.
    for (int how = 0; how < 3; ++how) {
        auto w = open<frmWiz01>();
        type(w->txtName, QStringLiteral("Other"));
        if (how == 0) click(w->cmdCancel);
        if (how == 1) QTest::keyClick(w->txtName, Qt::Key_Escape);
        if (how == 2) w->close();
        expectLeft(*w, WizardCancel);
        // The typed name must not have reached the document, which still has the name it started
        // with.
        EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("New Problem"));
    }
}

// ---------------------------------------------------------------- page 2

TEST_F(WizardPageTest, FactorPageReadsItsLevelsAndStartsAgainOnANewFactor) {
    auto w = open<frmWiz02>();
    EXPECT_EQ(w->lblFactorName->text(), FormatPercentS(text("WIZmsg1"), QStringLiteral("16")));
    // The key the factor will get is settled when the page opens, before anything is stored.
    EXPECT_EQ(w->factorKey(), QStringLiteral("f1"));
    EXPECT_TRUE(w->txtName->hasFocus());
    type(w->txtName, QStringLiteral("Temp"));
    // Rows 2 and 4 stay blank on purpose. The page packs the rows and normalises the numbers, so
    // 1.50, 10 with a leading blank, and 0010 become 1.5, 10 and 10 in rows 1 to 3, and the last
    // two collide.
    typeCell(w->grdLevels, 1, 1, QStringLiteral("1.50"));
    typeCell(w->grdLevels, 3, 1, QStringLiteral(" 10"));
    typeCell(w->grdLevels, 5, 1, QStringLiteral("0010"));
    click(w->cmdAdd);
    // Two levels alike after the normalisation: the grid shows the packed rows.
    EXPECT_EQ(messages(), QStringList{text("WIZerr5")});
    forgetBoxes();
    EXPECT_TRUE(w->grdLevels->hasGridFocus());
    EXPECT_EQ(gridLevels(*w), (QStringList{"1.5", "10", "10", "", "", "", "", ""}));
    // The packed grid now holds the second 10 in row 3, so that is the row to correct, not row 5
    // where it was typed.
    typeCell(w->grdLevels, 3, 1, QStringLiteral("5"));
    click(w->cmdAdd);
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(factorKeys(), QStringList{"f1"});
    // Items count from 1, and levels keep the order in which they were entered: 5 stays after 10.
    EXPECT_EQ(levelNames(*app().ThisProblem()->Factors.item(1)), (QStringList{"1.5", "10", "5"}));
    // Ready for the next one.
    EXPECT_TRUE(w->txtName->text().isEmpty());
    EXPECT_EQ(gridLevels(*w), QStringList(8, QString()));
    EXPECT_EQ(w->factorKey(), QStringLiteral("f2"));
    EXPECT_TRUE(w->txtName->hasFocus());
    // Add stores the factor and keeps the page open for another, where Next would leave it.
    EXPECT_TRUE(w->isVisible());

    // Opened again on the factor, its levels fill rows 1 to 3.
    auto again = open<frmWiz02>();
    again->SetKey(QStringLiteral("f1"));
    EXPECT_FALSE(again->isNewFactor());
    EXPECT_EQ(again->txtName->text(), QStringLiteral("Temp"));
    // The stored level is 1.5, but the reopened grid shows it in the form that shownNumber gives,
    // so the expected text goes through that helper.
    EXPECT_EQ(gridLevels(*again), (QStringList{shownNumber("1.5"), "10", "5", "", "", "", "", ""}));
}

TEST_F(WizardPageTest, FactorPageTakesEightLevelsOfSixCharactersEach) {
    auto w = open<frmWiz02>();
    type(w->txtName, QStringLiteral("Line"));
    for (int r = 1; r <= 8; ++r)
        typeCell(w->grdLevels, r, 1, QStringLiteral("L%1").arg(r));
    // Typing stops at six characters.
    typeCell(w->grdLevels, 8, 1, QStringLiteral("abcdefgh"));
    // The new text replaces L8 in the last row, and its final two characters, g and h, are not
    // taken.
    EXPECT_EQ(w->grdLevels->text(8, 1), QStringLiteral("abcdef"));
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    const Factor& f = *app().ThisProblem()->Factors.item(1);
    EXPECT_EQ(f.levelCount(), 8);
    // Levels such as L1 are not numbers, so the factor is flagged as non-numeric.
    EXPECT_EQ(f.iFlag, FactorNonNumeric);
}

// Levels typed one after the other, each ended by Enter: every Enter key
// (the keypad's too, with Shift or Ctrl) takes the next level a row lower,
// and Enter on the last row keeps the level there.
TEST_F(WizardPageTest, EnterInTheLevelGridMovesToTheNextLevel) {
    for (const EnterPress& p : EnterPresses) {
        SCOPED_TRACE(p.what);
        auto w = open<frmWiz02>();
        type(w->txtName, QStringLiteral("Conveyor speed"));
        FlexGrid* g = w->grdLevels;
        g->setFocus(Qt::OtherFocusReason);
        g->select(1, 1);
        const QStringList levels = {"Low", "Mid", "High", "L4", "L5", "L6", "L7", "Top"};
        for (const QString& level : levels) {
            // The focused widget is looked up again for every key, since editing a cell can move
            // the focus away from the grid itself.
            QTest::keyClicks(QApplication::focusWidget(), level);
            QTest::keyClick(QApplication::focusWidget(), p.key, p.mods);
        }
        EXPECT_EQ(gridLevels(*w), levels);
        // The eighth Enter has no row below to go to, so the selection stays on row 8.
        EXPECT_EQ(g->row(), 8);
        EXPECT_TRUE(w->isVisible());
        click(w->cmdAdd);
        EXPECT_TRUE(messages().isEmpty());
        ASSERT_EQ(app().ThisProblem()->Factors.count(), 1);
        EXPECT_EQ(levelNames(*app().ThisProblem()->Factors.item(1)), levels);
        // The next kind of Enter starts without factors again. Otherwise the count of 1 and the
        // look at item 1 would fail or read the wrong factor.
        app().ThisProblem()->Factors.clear();
    }
}

TEST_F(WizardPageTest, FactorPageLevelCases) {
    struct Case {
        QStringList typed;
        const char* key; // the message, or null when stored
        QStringList stored;
    };
    // 1.0 and 1 are the same level once normalised and are refused. A and a differ by case and are
    // both kept. 10, 2, 5 is stored unsorted. A blank row followed by 7 leaves a single level,
    // which is refused with another message.
    const Case cases[] = {
        {{"1.0", "1"}, "WIZerr5", {}},
        {{"A", "a"}, nullptr, {"A", "a"}},
        {{"10", "2", "5"}, nullptr, {"10", "2", "5"}},
        {{"", "7"}, "WIZerr4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join(u',').toStdString());
        // Each case must find no factor, because the checks below expect either an empty
        // collection or the new factor as item 1.
        app().ThisProblem()->Factors.clear();
        auto w = open<frmWiz02>();
        type(w->txtName, QStringLiteral("F"));
        for (int r = 0; r < c.typed.size(); ++r)
            typeCell(w->grdLevels, r + 1, 1, c.typed[r]);
        click(w->cmdNext);
        if (c.key) {
            expectRefused(*w, c.key);
            EXPECT_TRUE(w->grdLevels->hasGridFocus());
            EXPECT_TRUE(app().ThisProblem()->Factors.isEmpty());
        } else {
            expectLeft(*w, WizardNext);
            EXPECT_EQ(levelNames(*app().ThisProblem()->Factors.item(1)), c.stored);
        }
    }
}

TEST_F(WizardPageTest, EditingTheFirstOfThreeFactorsStoresItLastUnderItsKey) {
    addFactors(3);
    auto w = open<frmWiz02>();
    w->SetKey(QStringLiteral("f1"));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("F1"));
    type(w->txtName, QStringLiteral("First"));
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    // The edited factor keeps its key but loses its place: f1, f2, f3 becomes f2, f3, f1. Code
    // that goes by position must not expect it to stay first.
    EXPECT_EQ(factorKeys(), (QStringList{"f2", "f3", "f1"}));
    EXPECT_EQ(app().ThisProblem()->Factors.item(3)->sName, QStringLiteral("First"));
}

TEST_F(WizardPageTest, NextOnABlankFactorPageGoesOnOnlyOnceAFactorExists) {
    {
        auto w = open<frmWiz02>();
        click(w->cmdNext);
        expectRefused(*w, "WIZerr2");
        EXPECT_TRUE(w->txtName->hasFocus());
    }
    // From here on a factor exists, so a page that is entirely blank may be passed, but one that
    // was begun still needs a name.
    addFactors(1);
    {
        // A description alone is not a blank page.
        auto w = open<frmWiz02>();
        type(w->txtDesc, QStringLiteral("just a note"));
        click(w->cmdNext);
        expectRefused(*w, "WIZerr2");
    }
    auto w = open<frmWiz02>();
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    // Passing the blank page stored nothing, and f1 is still the only factor.
    EXPECT_EQ(factorKeys(), QStringList{"f1"});
}

TEST_F(WizardPageTest, PreviousOnTheFactorPageAsksBeforeRemovingTheFactors) {
    addFactors(2);
    auto w = open<frmWiz02>();
    // The answer has to be in place before the click, because the question is asked and answered
    // while the click is being handled.
    rec->answers = {Answer::No};
    click(w->cmdPrevious);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::PlainYesNo);
    EXPECT_EQ(rec->shown[0].title, QStringLiteral("Varidex Wizard"));
    // One question made of two texts, each on its own line.
    EXPECT_EQ(rec->shown[0].text, text("WIZerr6a") + QStringLiteral("\r\n") + text("WIZerr6b"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(factorKeys().size(), 2);
    rec->answers = {Answer::Yes};
    click(w->cmdPrevious);
    expectLeft(*w, WizardPrevious);
    // Yes removes all the factors at once, not just the last one added.
    EXPECT_TRUE(factorKeys().isEmpty());
}

// ---------------------------------------------------------------- pages 3 and 5

TEST_F(WizardPageTest, TheFactorListHoldsEveryFactorAndTheLastIsPickable) {
    addFactors(32);
    app().ThisProblem()->Factors.item(1)->sDesc = QStringLiteral("hot");
    auto w = open<frmWiz03>();
    ASSERT_EQ(w->lstFactors->count(), 32);
    // An entry shows the name, the description and, in brackets, the number of levels: F1, hot and
    // 2 for this factor.
    EXPECT_EQ(w->lstFactors->item(0)->text(),
              QStringLiteral("F1 - hot (2 ") + text("levels") + QStringLiteral(")"));
    // Nothing is picked when the list opens. That is why Previous without a pick reports an empty
    // key, while a picked entry reports its own.
    EXPECT_TRUE(w->lstFactors->selectedItems().isEmpty());
    click(w->cmdPrevious);
    expectLeft(*w, WizardPrevious);
    EXPECT_TRUE(w->sKey.isEmpty());

    auto picked = open<frmWiz03>();
    picked->lstFactors->setFocus();
    // End moves to the last of the 32 entries, which must hand back f32.
    QTest::keyClick(picked->lstFactors, Qt::Key_End);
    click(picked->cmdPrevious);
    EXPECT_EQ(picked->sKey, QStringLiteral("f32"));
}

TEST_F(WizardPageTest, TheResponseVariableListHoldsEveryOneAndTheLastIsPickable) {
    for (int i = 1; i <= 21; ++i)
        addRespVar(QStringLiteral("v%1").arg(i), QStringLiteral("Y%1").arg(i));
    auto w = open<frmWiz05>();
    ASSERT_EQ(w->lstRVs->count(), 21);
    // List rows count from 0, so row 20 is the twenty-first variable. The dash stays even when
    // there is no description.
    EXPECT_EQ(w->lstRVs->item(20)->text(), QStringLiteral("Y21 - "));
    w->lstRVs->setFocus();
    QTest::keyClick(w->lstRVs, Qt::Key_End);
    click(w->cmdPrevious);
    EXPECT_EQ(w->sKey, QStringLiteral("v21"));
    auto next = open<frmWiz05>();
    click(next->cmdNext);
    expectLeft(*next, WizardNext);
}

// ---------------------------------------------------------------- page 4

TEST_F(WizardPageTest, ResponseVariablePageTargetsAndRefusals) {
    {
        auto w = open<frmWiz04>();
        EXPECT_EQ(w->lblName->text(), FormatPercentS(text("WIZmsg2"), QStringLiteral("16")));
        click(w->cmdNext);
        expectRefused(*w, "WIZerr7");
        EXPECT_TRUE(w->txtName->hasFocus());
        type(w->txtName, QStringLiteral("Wear"));
        // The name is now valid, so the refusal that follows is about the target alone, and the
        // focus goes to the target box.
        type(w->txtTarget, QStringLiteral("abc"));
        click(w->cmdNext);
        expectRefused(*w, "WIZerr9");
        EXPECT_TRUE(w->txtTarget->hasFocus());
        // The word max is accepted as a target and stored as the special value TargetMax, where
        // abc was refused.
        type(w->txtTarget, QStringLiteral("max"));
        type(w->txtUnits, QStringLiteral("um"));
        click(w->cmdNext);
        expectLeft(*w, WizardNext);
    }
    // The collection can be asked by key, as here, or by a position that starts at 1.
    const auto v1 = app().ThisProblem()->RespVars.item(QStringLiteral("v1"));
    EXPECT_EQ(v1->fTarget, TargetMax);
    EXPECT_EQ(v1->sUnits, QStringLiteral("um"));
    {
        auto w = open<frmWiz04>();
        EXPECT_EQ(w->respVarKey(), QStringLiteral("v2"));
        type(w->txtName, QStringLiteral("Noise"));
        click(w->cmdNext);
        expectLeft(*w, WizardNext);
        // A target box left empty is not an error: it is stored as MissingValue.
        EXPECT_EQ(app().ThisProblem()->RespVars.item(QStringLiteral("v2"))->fTarget, MissingValue);
    }
    {
        // Empty once one exists: on without storing anything.
        auto w = open<frmWiz04>();
        click(w->cmdNext);
        expectLeft(*w, WizardNext);
        EXPECT_EQ(app().ThisProblem()->RespVars.count(), 2);
    }
    // Opened on v1 it shows its values, the target as text.
    auto w = open<frmWiz04>();
    w->SetKey(QStringLiteral("v1"));
    EXPECT_EQ(w->txtTarget->text(), ValueToText(TargetMax));
    // v2 already has the name Noise, so renaming v1 to it is refused. The name check holds when
    // editing as well as when adding.
    type(w->txtName, QStringLiteral("Noise"));
    click(w->cmdNext);
    expectRefused(*w, "WIZerr8");
}

TEST_F(WizardPageTest, PreviousOnTheResponseVariablePageAsksBeforeRemovingThem) {
    addRespVar(QStringLiteral("v1"), QStringLiteral("Y"));
    auto w = open<frmWiz04>();
    rec->answers = {Answer::No};
    click(w->cmdPrevious);
    EXPECT_TRUE(w->isVisible());
    // Answering No leaves the page open, and the question is the one box shown so far.
    EXPECT_EQ(messages(), QStringList{text("WIZerra") + QStringLiteral("\r\n") + text("WIZerr6b")});
    rec->answers = {Answer::Yes};
    click(w->cmdPrevious);
    expectLeft(*w, WizardPrevious);
    EXPECT_TRUE(app().ThisProblem()->RespVars.isEmpty());
}

// ---------------------------------------------------------------- page 6

TEST_F(WizardPageTest, StudyNamePageGivesTheStudyItsKey) {
    addFactors(1);
    // With the scratch study and the current key both empty there is nothing to lose, so Previous
    // needs no question.
    app().TempStudy()->Clear();
    app().CurKey.clear();
    auto w = open<frmWiz06>();
    // Nothing prepared yet: back without a question.
    click(w->cmdPrevious);
    expectLeft(*w, WizardPrevious);
    EXPECT_TRUE(rec->shown.empty());

    w = open<frmWiz06>();
    click(w->cmdNext);
    expectRefused(*w, "WIZerrb");
    type(w->txtName, QStringLiteral("Trial"));
    w->txtDesc->setPlainText(QStringLiteral("first"));
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    // The study gets its key when Next is accepted, and it must be the same in the current key and
    // in the scratch study, because the later pages work on from both.
    EXPECT_EQ(app().CurKey, QStringLiteral("s1"));
    EXPECT_EQ(app().TempStudy()->sKey, QStringLiteral("s1"));
    EXPECT_EQ(app().TempStudy()->sName, QStringLiteral("Trial"));
    EXPECT_EQ(app().TempStudy()->sDesc, QStringLiteral("first"));

    // Shown again it holds the texts; back now asks first.
    w = open<frmWiz06>();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Trial"));
    // The same button that went back silently at the start of this test now has a prepared study
    // to lose, so it asks.
    rec->answers = {Answer::No};
    click(w->cmdPrevious);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(messages(), QStringList{text("WIZerrd") + QStringLiteral("\r\n") + text("WIZerr6b")});
    rec->answers = {Answer::Yes};
    click(w->cmdPrevious);
    expectLeft(*w, WizardPrevious);
}

// ---------------------------------------------------------------- page 7

class StudyPagesTest : public WizardPageTest {
protected:
    // Sets up what the page before would have left: a named scratch study with key s1, which is
    // also the current key. The problem has two factors of two levels and one response variable to
    // choose from.
    void SetUp() override {
        WizardPageTest::SetUp();
        addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"10", "20"});
        addFactor(QStringLiteral("f2"), QStringLiteral("Time"), {"5", "9"});
        addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
        app().TempStudy()->Clear();
        app().CurKey = QStringLiteral("s1");
        app().TempStudy()->sKey = QStringLiteral("s1");
        app().TempStudy()->sName = QStringLiteral("Trial");
        fakeDesignSelection();
    }
    // Every factor chosen through the factor selection.
    void chooseAll(frmWiz07& w, bool all = true) {
        // The handler is set up before the click because the factor selection opens and is
        // answered within it. The flag can therefore be checked straight afterwards.
        auto picked = whenShown<frmSelFac>([all](frmSelFac& d) {
            // With all set to false one factor is moved back out, which takes a choice of two down
            // to one.
            QTest::mouseClick(all ? d.cmdLRMany : d.cmdRL, Qt::LeftButton);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        click(w.img1);
        // A failed ASSERT leaves this helper only. The calling test goes on.
        ASSERT_TRUE(*picked);
    }
};

TEST_F(StudyPagesTest, FactorsThenADesignAndAnotherChoiceOfFactorsClearsIt) {
    auto w = open<frmWiz07>();
    // The dialogs opened from this page work on the scratch study itself, not on a copy.
    EXPECT_EQ(app().DlgStudy, app().TempStudy());
    // No factors yet: the design arrow opens nothing, Next refuses.
    click(w->img3);
    EXPECT_EQ(designsOpened, 0);
    click(w->cmdNext);
    expectRefused(*w, "WIZerre");

    chooseAll(*w);
    ASSERT_EQ(w->lstFactors->count(), 2);
    EXPECT_EQ(w->lstFactors->item(0)->text(), QStringLiteral("Temp"));
    click(w->cmdNext);
    expectRefused(*w, "WIZerrf");
    click(w->img3);
    EXPECT_EQ(designsOpened, 1);
    // Two factors of two levels each give 2 x 2 = 4 runs.
    EXPECT_EQ(w->lblDesign->text(), QStringLiteral("4-run Full factorial"));
    EXPECT_EQ(w->lblRuns->text(), QStringLiteral("4"));

    // Factors changed after the design: the design goes.
    chooseAll(*w, false);
    EXPECT_EQ(w->lstFactors->count(), 1);
    EXPECT_TRUE(w->lblDesign->text().isEmpty());
    EXPECT_EQ(w->lblRuns->text(), QStringLiteral("0"));
    EXPECT_TRUE(app().TempStudy()->sDesignName.isEmpty());
    EXPECT_TRUE(app().TempStudy()->Treatments.isEmpty());
    click(w->cmdNext);
    // The same refusal as before any design was picked: a cleared design counts as none.
    expectRefused(*w, "WIZerrf");

    chooseAll(*w);
    click(w->img3);
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    // Back on the page later, it shows what was chosen.
    auto again = open<frmWiz07>();
    // The new window finds the factors and the design in the scratch study, so they outlast the
    // page that chose them.
    EXPECT_EQ(again->lstFactors->count(), 2);
    EXPECT_EQ(again->lblDesign->text(), QStringLiteral("4-run Full factorial"));
}

// ---------------------------------------------------------------- page 8

class LastPageTest : public StudyPagesTest {
protected:
    // Completes the scratch study as the page before would leave it, with both factors chosen and
    // a two by two design.
    void SetUp() override {
        StudyPagesTest::SetUp();
        Study& s = *app().TempStudy();
        s.Factors.add(std::make_shared<Item>(Item{QStringLiteral("f1")}));
        s.Factors.add(std::make_shared<Item>(Item{QStringLiteral("f2")}));
        twoByTwoDesign(s);
        scratch = app().TempStudy();
    }
    // Held on its own because finishing puts another study in the place of the scratch one. The
    // test can then still tell which object was stored.
    std::shared_ptr<Study> scratch;
};

TEST_F(LastPageTest, FinishWithTheDefaultsStoresARandomisedStudy) {
    // A fixed seed makes the shuffled order the same in every run, so the check for a changed
    // order cannot fail by chance.
    app().Random.seed(7);
    auto w = open<frmWiz08>();
    EXPECT_EQ(w->cmdNext->text(), QStringLiteral("Finish"));
    EXPECT_EQ(w->txtReps->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->chkRnd->isChecked());
    EXPECT_EQ(w->grdRVs->cellChecked(0, 0), CheckState::Checked);
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    const auto s = app().ThisProblem()->Studies.item(QStringLiteral("s1"));
    // The document receives the scratch object itself, so the wizard must go on with a new one.
    // Otherwise later edits would change the stored study.
    EXPECT_EQ(s, scratch);
    EXPECT_NE(app().TempStudy(), scratch);
    EXPECT_EQ(s->StudyRespVars.count(), 1);
    EXPECT_EQ(s->iReps, 2);
    EXPECT_EQ(s->iSequence, SequenceRandom);
    bool shuffled = false;
    for (int k = 1; k <= 2; ++k)
        shuffled = shuffled || runOrder(*s, k) != std::vector<int>{1, 2, 3, 4};
    EXPECT_TRUE(shuffled);
}

// The long caption of the randomise box is read whole at the narrowest the
// page may be, as on a 1024 x 768 screen, where a window opens no wider
// than two thirds of it: the caption wraps within the page. A click on its
// second line ticks the box too.
TEST_F(LastPageTest, TheRandomiseCaptionIsWhole) {
    auto w = open<frmWiz08>();
    w->resize(w->minimumWidth(), w->height());
    // The layout adjusts through posted events. Delivering them now settles the sizes before they
    // are measured.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCheckBox* box = w->chkRnd;
    // Whole-number division makes the limit 682 pixels.
    EXPECT_LE(w->width(), 1024 * 2 / 3);
    EXPECT_LE(box->mapTo(w.get(), QPoint(box->width(), 0)).x(), w->width());
    // A box that wraps its caption is whole when it is tall enough for its width; one that does
    // not wrap is whole when it is wide enough.
    const bool whole = box->hasHeightForWidth() ? box->height() >= box->heightForWidth(box->width())
                                                : box->width() >= box->sizeHint().width();
    EXPECT_TRUE(whole) << box->width() << " x " << box->height();
    // Three pixels above the bottom edge falls on the last line of the caption. The box starts
    // ticked, so a click that works clears it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(LastPageTest, WithoutRandomisingTheStudyRunsInStandardOrder) {
    auto w = open<frmWiz08>();
    // The box starts ticked, so this one click turns randomising off.
    tick(w->chkRnd);
    type(w->txtReps, QStringLiteral("3"));
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    const Study& s = *app().ThisProblem()->Studies.item(1);
    EXPECT_EQ(s.iSequence, SequenceByRun);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(runOrder(s, k), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LastPageTest, ReplicationsOutsideOneToThirtyAreRefused) {
    const QString refusal = text("QCKerr3") + QStringLiteral(" 30");
    auto w = open<frmWiz08>();
    // One value just below the range, one just above it and one that is no number all give the
    // same message.
    for (const char* typed : {"0", "31", "abc"}) {
        type(w->txtReps, QString::fromLatin1(typed));
        click(w->cmdNext);
        EXPECT_TRUE(w->isVisible()) << typed;
        EXPECT_EQ(messages(), QStringList{refusal}) << typed;
        forgetBoxes();
    }
    EXPECT_TRUE(app().ThisProblem()->Studies.isEmpty());
    type(w->txtReps, QStringLiteral("2.5"));
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    // A fraction is not refused. It is cut to a whole number, so 2.5 is stored as 2 replications.
    EXPECT_EQ(app().ThisProblem()->Studies.item(1)->iReps, 2);
}

TEST_F(LastPageTest, EveryResponseVariableHasARowAndTheLastCanBeChosen) {
    for (int i = 2; i <= 21; ++i)
        addRespVar(QStringLiteral("v%1").arg(i), QStringLiteral("Y%1").arg(i));
    auto w = open<frmWiz08>();
    ASSERT_EQ(w->grdRVs->rows(), 21);
    // Rows count from 0 here, so row 20 is the last of 21. Column 0 holds the tick and column 2
    // the name.
    EXPECT_EQ(w->grdRVs->text(20, 2), QStringLiteral("Y21"));
    w->grdRVs->setFocus();
    // Space toggles the tick. The first row starts ticked and is cleared, the last is set, and so
    // v21 must be the only variable in the stored study.
    for (int r : {0, 20}) {
        w->grdRVs->select(r, 0);
        QTest::keyClick(w->grdRVs, Qt::Key_Space);
    }
    // Names are not typed over.
    w->grdRVs->select(20, 2);
    QTest::keyClicks(w->grdRVs, QStringLiteral("x"));
    EXPECT_EQ(w->grdRVs->text(20, 2), QStringLiteral("Y21"));
    click(w->cmdNext);
    expectLeft(*w, WizardNext);
    const Study& s = *app().ThisProblem()->Studies.item(1);
    ASSERT_EQ(s.StudyRespVars.count(), 1);
    EXPECT_EQ(s.StudyRespVars.item(1)->sKey, QStringLiteral("v21"));
}

TEST_F(LastPageTest, FinishWithoutAResponseVariableIsRefused) {
    auto w = open<frmWiz08>();
    w->grdRVs->setFocus();
    w->grdRVs->select(0, 0);
    // The only row starts ticked, so this leaves the study without a response variable.
    QTest::keyClick(w->grdRVs, Qt::Key_Space);
    click(w->cmdNext);
    expectRefused(*w, "WIZerrg");
    // A refused Finish must not leave a half-made study in the document.
    EXPECT_TRUE(app().ThisProblem()->Studies.isEmpty());
}

} // namespace
} // namespace vx::test
