// The problem, response-variable and factor editors on their own: what OK
// stores, what it refuses, and that Cancel and the close box store nothing.

#include "windowfixture.h"

#include "platform/flexgrid.h"
#include "platform/specialvalues.h"
#include "setup/frmfactor.h"
#include "setup/frmproblem.h"
#include "setup/frmrv.h"
#include "setup/frmstudy.h"
#include "setup/frmwiz01.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vx::test {
namespace {

using EditorTest = SetupWindowTest;

// ---------------------------------------------------------------- problem

TEST_F(EditorTest, ProblemOkStoresWhatWasTypedAndMarksOnlyATypedChange) {
    Problem& p = *app().ThisProblem();
    p.sName = QStringLiteral("Old");
    p.sDesc = QStringLiteral("line 1\r\nline 2");
    {
        auto w = open<frmProblem>();
        EXPECT_EQ(w->windowTitle(), text("PRBcap"));
        EXPECT_EQ(w->txtName->text(), QStringLiteral("Old"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    EXPECT_FALSE(p.bChanged);
    EXPECT_EQ(p.sDesc, QStringLiteral("line 1\r\nline 2")); // untouched, byte for byte
    {
        // Typed, then typed back: still a change.
        auto w = open<frmProblem>();
        w->txtName->setFocus();
        QTest::keyClick(w->txtName, Qt::Key_X);
        QTest::keyClick(w->txtName, Qt::Key_Backspace);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    }
    EXPECT_TRUE(p.bChanged);
    {
        auto w = open<frmProblem>();
        w->txtName->setFocus();
        w->txtName->selectAll();
        QTest::keyClicks(w->txtName, QStringLiteral("   "));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    }
    EXPECT_EQ(p.sName, QStringLiteral("   "));
}

TEST_F(EditorTest, ProblemWithoutANameStaysOpen) {
    auto w = open<frmProblem>();
    w->txtName->selectAll();
    QTest::keyClick(w->txtName, Qt::Key_Delete);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{text("PRBerr1")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->txtName->hasFocus());
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("New Problem"));
}

TEST_F(EditorTest, CancelEscapeAndTheCloseBoxWriteNothing) {
    Problem& p = *app().ThisProblem();
    settings().ConfirmCancel = 1;
    auto typeName = [](frmProblem& w) {
        w.txtName->setFocus();
        QTest::keyClicks(w.txtName, QStringLiteral("zz"));
    };
    {
        auto w = open<frmProblem>();
        typeName(*w);
        // The question, answered No: the dialog stays.
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNo);
        EXPECT_TRUE(w->isVisible());
        rec->answers.push_back(Answer::Yes);
        QTest::keyClick(w->txtName, Qt::Key_Escape);
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_FALSE(w->isVisible());
    }
    forgetBoxes();
    {
        auto w = open<frmProblem>();
        typeName(*w);
        w->close(); // the close box: no question
        EXPECT_EQ(w->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(p.sName, QStringLiteral("New Problem"));
    EXPECT_FALSE(p.bChanged);
}

TEST_F(EditorTest, F1ShowsTheWindowsHelpPage) {
    std::vector<int> pages;
    shellHooks().showHelp = [&](int context) { pages.push_back(context); };
    auto w = open<frmProblem>();
    QTest::keyClick(w->txtDesc, Qt::Key_F1);
    auto rv = open<frmRV>();
    QTest::keyClick(rv->txtTarget, Qt::Key_F1);
    EXPECT_EQ(pages, (std::vector<int>{54, 75}));
    EXPECT_TRUE(w->isVisible());
}

// A clipboard that offers no format at all (nothing copied since the display
// started) is pasted as nothing, by every description box; text still pastes.
TEST_F(EditorTest, DescriptionBoxesPasteAnEmptyClipboardAsNothing) {
    app().DlgStudy = app().TempStudy();
    app().CurKey.clear();
    auto problem = open<frmProblem>();
    auto study = open<frmStudy>();
    auto wizard = open<frmWiz01>();
    QClipboard* clip = QGuiApplication::clipboard();
    for (QWidget* w : std::initializer_list<QWidget*>{problem.get(), study.get(), wizard.get()}) {
        SCOPED_TRACE(w->metaObject()->className());
        QApplication::setActiveWindow(w);
        auto* box = w->findChild<QPlainTextEdit*>(QStringLiteral("txtDesc"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->setPlainText(QStringLiteral("kept"));
        box->moveCursor(QTextCursor::End);
        clip->setMimeData(new QMimeData);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("kept"));
        clip->setText(QStringLiteral(" and pasted"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("kept and pasted"));
    }
    clip->clear();
}

// Ctrl+V of two lines into any name box keeps the first line.
TEST_F(EditorTest, NameBoxesTakeTheFirstLineOfPastedText) {
    app().DlgStudy = app().TempStudy();
    app().CurKey.clear();
    auto problem = open<frmProblem>();
    auto study = open<frmStudy>();
    auto wizard = open<frmWiz01>();
    app().TempRespVar()->Clear();
    app().CurRespVar = app().TempRespVar();
    app().CurKey = QStringLiteral("v2");
    auto rv = open<frmRV>();
    app().TempFactor()->Clear();
    app().CurKey = QStringLiteral("f9");
    app().DlgResult = 1;
    auto factor = open<frmFactor>();
    QClipboard* clip = QGuiApplication::clipboard();
    for (QWidget* w : std::initializer_list<QWidget*>{problem.get(), study.get(), wizard.get(),
                                                      rv.get(), factor.get()}) {
        SCOPED_TRACE(w->metaObject()->className());
        QApplication::setActiveWindow(w);
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->clear();
        clip->setText(QStringLiteral("Line1\nLine2"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("Line1"));
    }
    clip->clear();
}

// ---------------------------------------------------------------- response variable

class RespVarEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        stored = addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"), QStringLiteral("Y"));
        stored->fTarget = 5.0f;
        stored->sUnits = QStringLiteral("%");
        app().ThisProblem()->bChanged = false;
    }
    std::unique_ptr<frmRV> editNew() {
        app().TempRespVar()->Clear();
        app().CurRespVar = app().TempRespVar();
        app().CurKey = QStringLiteral("v2");
        return open<frmRV>();
    }
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    std::shared_ptr<RespVar> stored;
};

TEST_F(RespVarEditorTest, NewResponseVariableTakesTheTypedValues) {
    auto w = editNew();
    EXPECT_EQ(w->windowTitle(), text("RVcap"));
    EXPECT_EQ(w->txtName->toolTip(), QStringLiteral("Up to 16 characters"));
    EXPECT_EQ(w->txtAbbr->toolTip(), QStringLiteral("Up to 6 characters"));
    EXPECT_TRUE(w->txtTarget->toolTip().contains(QStringLiteral("MAX")));
    EXPECT_EQ(w->txtName->maxLength(), 16);
    EXPECT_EQ(w->txtAbbr->maxLength(), 6);
    type(w->txtName, QStringLiteral("Purity "));
    type(w->txtAbbr, QStringLiteral("Pur"));
    type(w->txtUnits, QStringLiteral("ppm"));
    type(w->txtTarget, QStringLiteral(" maximum"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
    const RespVar& rv = *app().TempRespVar();
    EXPECT_EQ(rv.sName, QStringLiteral("Purity "));
    EXPECT_EQ(rv.sAbbr, QStringLiteral("Pur"));
    EXPECT_EQ(rv.sUnits, QStringLiteral("ppm"));
    EXPECT_EQ(rv.fTarget, TargetMax);
    EXPECT_EQ(app().CurKey, QStringLiteral("v2"));
    EXPECT_TRUE(app().ThisProblem()->bChanged);
}

TEST_F(RespVarEditorTest, RefusalsShowTheirMessageAndFocusAndWriteNothing) {
    const struct {
        const char* name;
        const char* target;
        const char* message;
        QLineEdit* frmRV::*focus;
    } cases[] = {
        {"", "5", "Ferr1", &frmRV::txtName},
        {"Yield", "5", "WIZerr8", &frmRV::txtName},
        {"Purity", "high", "WIZerr9", &frmRV::txtTarget},
        {" ", "high", "WIZerr9", &frmRV::txtTarget},
    };
    for (const auto& c : cases) {
        forgetBoxes();
        auto w = editNew();
        type(w->txtName, QString::fromLatin1(c.name));
        type(w->txtTarget, QString::fromLatin1(c.target));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{text(c.message)}) << c.name << "/" << c.target;
        EXPECT_TRUE((w.get()->*c.focus)->hasFocus()) << c.message;
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(app().TempRespVar()->sName.isEmpty());
    }
}

TEST_F(RespVarEditorTest, EditingInPlaceAndReopeningTheTarget) {
    app().CurRespVar = stored;
    app().CurKey = QStringLiteral("v1");
    {
        auto w = open<frmRV>();
        EXPECT_EQ(w->txtTarget->text(), QStringLiteral("5"));
        type(w->txtUnits, QStringLiteral("percent"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    }
    EXPECT_EQ(stored->sUnits, QStringLiteral("percent"));
    EXPECT_EQ(stored->fTarget, 5.0f);
    EXPECT_TRUE(app().ThisProblem()->bChanged);
    {
        auto w = open<frmRV>();
        type(w->txtName, QStringLiteral("Changed"));
        w->close();
    }
    EXPECT_EQ(stored->sName, QStringLiteral("Yield"));
    EXPECT_TRUE(app().CurKey.isEmpty());
}

// ---------------------------------------------------------------- factor

class FactorEditorTest : public EditorTest {
protected:
    std::unique_ptr<frmFactor> editNew() {
        app().TempFactor()->Clear();
        app().CurKey = QStringLiteral("f9");
        app().DlgResult = 1;
        auto w = open<frmFactor>();
        w->txtName->setFocus();
        QTest::keyClicks(w->txtName, QStringLiteral("Speed"));
        return w;
    }
    static QStringList levels(const frmFactor& w) {
        QStringList l;
        for (int r = 1; r <= MaxLevels; ++r) l << w.grdLevels->text(r, 2);
        return l;
    }
};

TEST_F(FactorEditorTest, LevelsTypedIntoTheGridBecomeTheFactorsLevels) {
    auto w = editNew();
    EXPECT_EQ(w->windowTitle(), text("Fcap"));
    EXPECT_EQ(w->grdLevels->rows(), 9);
    EXPECT_EQ(w->grdLevels->text(0, 2), text("Value"));
    EXPECT_EQ(w->grdLevels->text(8, 0), QStringLiteral("8"));
    EXPECT_TRUE(w->cmdNext->isEnabled());
    typeCell(w->grdLevels, 1, 2, QStringLiteral("30"));
    typeCell(w->grdLevels, 2, 2, QStringLiteral("10.0"));
    typeCell(w->grdLevels, 2, 3, QStringLiteral("slow"));
    typeCell(w->grdLevels, 3, 2, QStringLiteral("20"));
    // The coding column follows the levels typed.
    EXPECT_EQ(w->grdLevels->text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(w->grdLevels->text(2, 1), QStringLiteral("-1"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    const Factor& f = *app().TempFactor();
    EXPECT_EQ(f.sName, QStringLiteral("Speed"));
    // Sorted by value, each description with its level.
    ASSERT_EQ(f.levelCount(), 3);
    EXPECT_EQ(f.level(1).sName, QStringLiteral("10"));
    EXPECT_EQ(f.level(1).sDesc, QStringLiteral("slow"));
    EXPECT_EQ(f.level(1).fCode, -1.0f);
    EXPECT_EQ(app().DlgResult, 0);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(FactorEditorTest, GridRefusesGapsAndClosesThemWhenALevelIsCleared) {
    auto w = editNew();
    // Row 2 cannot be typed before row 1; the coding column is worked out.
    w->grdLevels->setFocus();
    w->grdLevels->select(2, 2);
    EXPECT_FALSE(w->grdLevels->startEdit());
    w->grdLevels->select(1, 1);
    EXPECT_FALSE(w->grdLevels->startEdit());
    for (int r = 1; r <= 5; ++r) {
        typeCell(w->grdLevels, r, 2, QString::number(r * 10));
        typeCell(w->grdLevels, r, 3, QStringLiteral("d") + QString::number(r));
    }
    typeCell(w->grdLevels, 3, 2, QString());
    EXPECT_EQ(levels(*w), (QStringList{"10", "20", "40", "50", "", "", "", ""}));
    EXPECT_EQ(w->grdLevels->text(3, 3), QStringLiteral("d4"));
    EXPECT_TRUE(w->grdLevels->text(5, 3).isEmpty());
}

TEST_F(FactorEditorTest, RefusedLevelsKeepTheDialogOpenOnTheGrid) {
    const struct {
        std::vector<const char*> typed;
        QString message;
    } cases[] = {
        {{"1.0", "1"}, text("WIZerr5")},
        {{"1234567", "2"}, FormatPercentS(text("Ferr4"), QStringLiteral("6"))},
        {{"10"}, text("WIZerr4")},
    };
    for (const auto& c : cases) {
        forgetBoxes();
        auto w = editNew();
        int r = 0;
        for (const char* t : c.typed) typeCell(w->grdLevels, ++r, 2, QString::fromLatin1(t));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{c.message}) << c.typed[0];
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->grdLevels->hasGridFocus());
    }
    // Eight levels are accepted, and there is no ninth row.
    forgetBoxes();
    auto w = editNew();
    for (int r = 1; r <= 8; ++r) typeCell(w->grdLevels, r, 2, QString::number(r));
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(app().TempFactor()->levelCount(), 8);
    EXPECT_EQ(app().DlgResult, 1);
}

TEST_F(FactorEditorTest, DiscreteLevelsAndTheValueHeading) {
    auto w = editNew();
    tick(w->chkNumeric);
    EXPECT_EQ(w->grdLevels->text(0, 2), text("Name"));
    typeCell(w->grdLevels, 1, 2, QStringLiteral("high"));
    typeCell(w->grdLevels, 2, 2, QStringLiteral("low"));
    EXPECT_TRUE(w->grdLevels->text(1, 1).isEmpty());
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(app().TempFactor()->iFlag, FactorNonNumeric);
    EXPECT_EQ(app().TempFactor()->level(1).sName, QStringLiteral("high"));
}

TEST_F(FactorEditorTest, ChangedLevelCountOfAUsedFactorAsksBeforeTheStudiesGo) {
    auto f = addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"10", "20"});
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    for (const char* key : {"s1", "s2"}) {
        auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}});
        s->sKey = QString::fromLatin1(key);
        app().ThisProblem()->Studies.add(s, s->sKey);
    }
    auto editUsed = [&] {
        *app().TempFactor() = *f;
        app().CurKey = QStringLiteral("f1");
        app().DlgResult = 0;
        auto w = open<frmFactor>();
        EXPECT_FALSE(w->cmdNext->isEnabled());
        typeCell(w->grdLevels, 3, 2, QStringLiteral("30"));
        return w;
    };
    {
        auto w = editUsed();
        rec->answers.push_back(Answer::No);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::WarnYesNo);
        EXPECT_EQ(rec->shown[0].text, text("Fmsg2"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->grdLevels->hasGridFocus());
        EXPECT_EQ(app().ThisProblem()->Studies.count(), 2);
        rec->answers.push_back(Answer::Yes);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(app().ThisProblem()->Studies.count(), 0);
    EXPECT_EQ(app().TempFactor()->levelCount(), 3);
}

TEST_F(FactorEditorTest, CancelAndTheCloseBoxEmptyTheKey) {
    for (bool closeBox : {false, true}) {
        auto w = editNew();
        typeCell(w->grdLevels, 1, 2, QStringLiteral("1"));
        if (closeBox)
            w->close();
        else
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_TRUE(app().CurKey.isEmpty());
        EXPECT_TRUE(app().TempFactor()->sName.isEmpty()); // nothing was validated into it
    }
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
} // namespace vx::test
