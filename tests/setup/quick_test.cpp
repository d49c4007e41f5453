// The quick-study window driven offscreen: its grid's editing rules, its
// messages in turn, the problem OK leaves, and Cancel's empty problem.

#include "windowfixture.h"

#include "model/randomgen.h"
#include "platform/flexgrid.h"
#include "setup/frmquick.h"
#include "support/gridtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

namespace vx::test {
namespace {

class QuickWindowTest : public SetupWindowTest {
protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        fakeDesignSelection();
    }

    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A factor row typed cell by cell, name first (grid row 2 is factor 1).
    static void typeRow(frmQuick& w, int row, const QString& name, const QStringList& levels) {
        typeCell(w.grdFactors, row, 1, name);
        for (int i = 0; i < levels.size(); ++i)
            typeCell(w.grdFactors, row, 2 + i, levels[i]);
    }
    static QStringList rowTexts(const frmQuick& w, int row) {
        QStringList t;
        for (int c = 1; c <= 9; ++c)
            t << w.grdFactors->text(row, c);
        while (!t.isEmpty() && t.last().isEmpty())
            t.removeLast();
        return t;
    }
    // The replication count picked from the list as the user does.
    static void chooseReps(frmQuick& w, int n) {
        w.cmbReps->setFocus();
        for (int i = 0; i < n; ++i)
            QTest::keyClick(w.cmbReps, Qt::Key_Down);
    }
    static QStringList levelNames(const Factor& f) {
        QStringList names;
        for (const Level& l : f.Levels)
            names << l.sName;
        return names;
    }
    // A window filled with everything OK needs but the design.
    std::unique_ptr<frmQuick> filled() {
        auto w = open<frmQuick>();
        type(w->txtName, QStringLiteral("Screening"));
        typeRow(*w, 2, QStringLiteral("Temp"), {"10", "20"});
        typeRow(*w, 3, QStringLiteral("Time"), {"5", "9"});
        type(w->txtRV, QStringLiteral("Yield"));
        chooseReps(*w, 2);
        return w;
    }
};

TEST_F(QuickWindowTest, OpensWithItsHeadingsAndNothingChosen) {
    app().TempStudy()->sName = QStringLiteral("left over");
    auto w = open<frmQuick>();
    EXPECT_EQ(w->windowTitle(), text("QCKcap"));
    FlexGrid& g = *w->grdFactors;
    EXPECT_EQ(g.rows(), 18);
    EXPECT_EQ(g.cols(), 10);
    EXPECT_EQ(g.text(1, 1), text("Name"));
    QString levels = text("levels");
    levels[0] = levels[0].toUpper();
    EXPECT_EQ(g.text(0, 2), levels);
    EXPECT_EQ(g.text(0, 9), levels);
    EXPECT_EQ(g.text(1, 9), QStringLiteral("8"));
    EXPECT_EQ(g.text(17, 0), QStringLiteral("16"));
    ASSERT_EQ(w->cmbReps->count(), 30);
    EXPECT_EQ(w->cmbReps->itemText(0), QStringLiteral("  1"));
    EXPECT_EQ(w->cmbReps->itemText(29), QStringLiteral("  30"));
    EXPECT_EQ(w->cmbReps->currentIndex(), -1);
    EXPECT_TRUE(w->lblDesign->text().isEmpty());
    EXPECT_FALSE(w->cmdViewDes->isEnabled());
    EXPECT_EQ(w->txtRV->maxLength(), 16);
    EXPECT_TRUE(app().TempStudy()->sName.isEmpty());
}

// Names and levels of their longest show whole; the grid with them.
TEST_F(QuickWindowTest, LongNamesAndLevelsShowWhole) {
    auto w = open<frmQuick>();
    typeRow(*w, 2, QStringLiteral("Temperature zone"), {"ABCDEF", "WWWWWW"});
    typeRow(*w, 3, QStringLiteral("WWWWWWWWWWWWWWWW"), {"MMMMMM", "1.2345"});
    FlexGrid& g = *w->grdFactors;
    EXPECT_EQ(g.text(2, 1), "Temperature zone");
    EXPECT_TRUE(cutTexts(g).isEmpty()) << cutTexts(g).join(u'\n').toStdString();
    EXPECT_GE(g.width(), g.horizontalHeader()->length());
    EXPECT_TRUE(w->rect().contains(QRect(g.mapTo(w.get(), QPoint(0, 0)), g.size())));
}

// Eight long levels widen the grid past the screen: the dialog stays whole on
// the screen and the grid scrolls sideways to its last level instead.
TEST_F(QuickWindowTest, EightLongLevelsKeepTheWindowOnTheScreen) {
    auto w = open<frmQuick>();
    w->show();
    QStringList lots;
    for (int i = 1; i <= 8; ++i)
        lots << QStringLiteral("Lot Nordwerk 0%1").arg(i);
    typeRow(*w, 2, QStringLiteral("Lot of the Nordwerk plant, line"), lots);
    typeRow(*w, 3, QStringLiteral("Temperature offset of the zone"), {"-40", "40"});
    FlexGrid& g = *w->grdFactors;
    const QRect area = w->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w->frameGeometry()))
        << w->frameGeometry().width() << " in " << area.width();
    EXPECT_TRUE(cutTexts(g).isEmpty()) << cutTexts(g).join(u'\n').toStdString();
    EXPECT_LT(g.width(), g.horizontalHeader()->length());
    EXPECT_TRUE(g.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(w->rect().contains(QRect(g.mapTo(w.get(), QPoint(0, 0)), g.size())));
    EXPECT_TRUE(w->rect().contains(w->cmdCancel->geometry()));
    EXPECT_EQ(rowTexts(*w, 2).mid(1), lots);
}

TEST_F(QuickWindowTest, RowsAndLevelsCloseUpWhenEmptied) {
    auto w = open<frmQuick>();
    // Seven factors; the fifth loses its name.
    for (int r = 2; r <= 8; ++r)
        typeRow(*w, r, QStringLiteral("F%1").arg(r - 1), {"1", "2"});
    typeCell(w->grdFactors, 6, 1, QString());
    EXPECT_EQ(rowTexts(*w, 6), (QStringList{"F6", "1", "2"}));
    EXPECT_EQ(rowTexts(*w, 7), (QStringList{"F7", "1", "2"}));
    EXPECT_TRUE(rowTexts(*w, 8).isEmpty());

    // Levels 1 to 5; the third goes.
    typeRow(*w, 2, QStringLiteral("F1"), {"1", "2", "3", "4", "5"});
    typeCell(w->grdFactors, 2, 4, QStringLiteral("  "));
    EXPECT_EQ(rowTexts(*w, 2), (QStringList{"F1", "1", "2", "4", "5"}));
    // An emptied first level leaves a gap; vetting skips it.
    typeCell(w->grdFactors, 3, 2, QString());
    EXPECT_EQ(rowTexts(*w, 3), (QStringList{"F2", "", "2"}));

    // Back from another control onto the current cell, Delete empties it too.
    FlexGrid& g = *w->grdFactors;
    g.select(3, 1);
    QTest::keyClick(&g, Qt::Key_Escape);
    ASSERT_FALSE(g.isEditing());
    QTest::keyClick(&g, Qt::Key_Delete);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(rowTexts(*w, 3), (QStringList{"F3", "1", "2"}));
}

TEST_F(QuickWindowTest, ALevelNeedsTheOneBeforeItAndARowTheRowAbove) {
    auto w = open<frmQuick>();
    FlexGrid& g = *w->grdFactors;
    typeRow(*w, 2, QStringLiteral("Temp"), {"10"});
    // The third level with the second empty: not typed.
    typeCell(&g, 2, 4, QStringLiteral("30"));
    EXPECT_TRUE(g.text(2, 4).isEmpty());
    // The second level can always be typed.
    typeCell(&g, 2, 3, QStringLiteral("20"));
    typeCell(&g, 2, 4, QStringLiteral("30"));
    EXPECT_EQ(rowTexts(*w, 2), (QStringList{"Temp", "10", "20", "30"}));

    // Row 3 has a name only: moving below it is refused.
    typeCell(&g, 3, 1, QStringLiteral("Time"));
    g.setFocus();
    g.select(3, 1);
    QTest::keyClick(&g, Qt::Key_Escape);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(messages(), QStringList{text("QCKerra")});
    EXPECT_EQ(g.row(), 3);
    forgetBoxes();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(5, 1).center());
    EXPECT_EQ(messages(), QStringList{text("QCKerra")});
    EXPECT_EQ(g.row(), 3);
    forgetBoxes();
    // Complete, the row below is open.
    typeCell(&g, 3, 2, QStringLiteral("5"));
    typeCell(&g, 3, 3, QStringLiteral("9"));
    g.select(3, 1);
    QTest::keyClick(&g, Qt::Key_Escape);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.row(), 4);
    EXPECT_TRUE(messages().isEmpty());
}

// A factor typed as the user types it, each cell ended by Enter: the name,
// then its levels side by side; Enter on an empty level, or on the last one,
// goes on to the next factor's name. Every Enter key does the same.
TEST_F(QuickWindowTest, EnterMovesOnToTheNextLevelThenTheNextFactor) {
    for (const EnterPress& p : EnterPresses) {
        SCOPED_TRACE(p.what);
        auto w = open<frmQuick>();
        FlexGrid& g = *w->grdFactors;
        g.setFocus(Qt::OtherFocusReason);
        g.select(2, 1);
        const auto enter = [&](const QString& typed) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), p.key, p.mods);
        };
        for (const char* t : {"Temp", "Low", "High", ""})
            enter(QString::fromLatin1(t));
        EXPECT_EQ(g.row(), 3);
        EXPECT_EQ(g.col(), 1);
        for (const char* t : {"Line speed", "1", "2", "3", "4", "5", "6", "7", "8"})
            enter(QString::fromLatin1(t));
        EXPECT_EQ(g.row(), 4);
        EXPECT_EQ(g.col(), 1);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(rowTexts(*w, 2), (QStringList{"Temp", "Low", "High"}));
        EXPECT_EQ(rowTexts(*w, 3),
                  (QStringList{"Line speed", "1", "2", "3", "4", "5", "6", "7", "8"}));
        // An incomplete factor keeps the cell below closed, as Down does.
        enter(QStringLiteral("Spare"));
        enter(QString());
        enter(QString());
        EXPECT_EQ(messages(), QStringList{text("QCKerra")});
        EXPECT_EQ(g.row(), 4);
        forgetBoxes();
    }
}

TEST_F(QuickWindowTest, OkShowsEachMessageInTurnThenBuildsTheStudy) {
    settings().SortLevels = 1;
    app().Random.seed(11);
    auto w = open<frmQuick>();
    const auto step = [&](const char* key, QWidget* focus) {
        click(w->cmdOK);
        EXPECT_TRUE(w->isVisible()) << key;
        const QString expected =
            qstrcmp(key, "QCKerr3") == 0 ? text(key) + QStringLiteral(" 30") : text(key);
        EXPECT_EQ(messages(), QStringList{expected}) << key;
        if (focus) {
            EXPECT_TRUE(focus->hasFocus()) << key;
        }
        forgetBoxes();
    };
    step("QCKerr1", w->txtName);
    type(w->txtName, QStringLiteral("Screening"));
    step("QCKerr9", nullptr);
    EXPECT_TRUE(w->grdFactors->hasGridFocus());
    typeRow(*w, 2, QStringLiteral("Temp"), {"10", "2", "5"});
    typeRow(*w, 3, QStringLiteral("Line"), {"1", "1.0"});
    step("QCKerr7", nullptr);
    typeCell(w->grdFactors, 3, 3, QStringLiteral("high"));
    step("QCKerr2", w->txtRV);
    type(w->txtRV, QStringLiteral("Yield"));
    step("QCKerr3", w->cmbReps);
    chooseReps(*w, 3);
    EXPECT_EQ(w->cmbReps->currentText(), QStringLiteral("  3"));
    step("QCKerr4", w->cmdDesign);
    EXPECT_TRUE(app().ThisProblem()->Studies.isEmpty());
    EXPECT_FALSE(app().ThisProblem()->bChanged);

    click(w->cmdDesign);
    EXPECT_EQ(designsOpened, 1);
    EXPECT_EQ(w->lblDesign->text(), QStringLiteral("4-run Full factorial"));
    EXPECT_TRUE(w->cmdViewDes->isEnabled());
    click(w->cmdOK);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(w->isVisible());

    const Problem& p = *app().ThisProblem();
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(p.sDesc, text("QCKmsg1") + u' ' +
                           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    ASSERT_EQ(p.Factors.count(), 2);
    // Sorted by value with SortLevels on; a text level makes the factor
    // non-numeric, its numbers still normalised.
    EXPECT_EQ(levelNames(*p.Factors.item(1)), (QStringList{"2", "5", "10"}));
    EXPECT_EQ(p.Factors.item(1)->iFlag, 0);
    EXPECT_EQ(levelNames(*p.Factors.item(2)), (QStringList{"1", "high"}));
    EXPECT_EQ(p.Factors.item(2)->iFlag, FactorNonNumeric);
    ASSERT_EQ(p.RespVars.count(), 1);
    EXPECT_EQ(p.RespVars.item(QStringLiteral("v1"))->sName, QStringLiteral("Yield"));
    const auto s = p.Studies.item(QStringLiteral("s1"));
    EXPECT_EQ(s->sName, QStringLiteral("Screening"));
    EXPECT_EQ(s->iReps, 3);
    EXPECT_EQ(s->StudyRespVars.count(), 1);
    EXPECT_EQ(s->dataArray().repCount(), 3);
}

TEST_F(QuickWindowTest, LevelsAsTypedWithoutSortLevels) {
    settings().SortLevels = 0;
    auto w = filled();
    typeRow(*w, 2, QStringLiteral("Temp"), {"10", "2", "5"});
    click(w->cmdDesign);
    click(w->cmdOK);
    ASSERT_FALSE(w->isVisible()) << messages().join(u'|').toStdString();
    EXPECT_EQ(levelNames(*app().ThisProblem()->Factors.item(1)), (QStringList{"10", "2", "5"}));
}

TEST_F(QuickWindowTest, ChangingTheGridAfterTheDesignClearsIt) {
    auto w = filled();
    click(w->cmdDesign);
    ASSERT_EQ(w->lblDesign->text(), QStringLiteral("4-run Full factorial"));
    // Typing the same text again changes nothing.
    typeCell(w->grdFactors, 2, 1, QStringLiteral("Temp"));
    EXPECT_FALSE(w->lblDesign->text().isEmpty());
    // A third factor: the design was for two.
    typeRow(*w, 4, QStringLiteral("Speed"), {"1", "2"});
    EXPECT_TRUE(w->lblDesign->text().isEmpty());
    EXPECT_FALSE(w->cmdViewDes->isEnabled());
    EXPECT_TRUE(app().TempStudy()->sDesignName.isEmpty());
    EXPECT_TRUE(app().TempStudy()->Treatments.isEmpty());
    click(w->cmdOK);
    EXPECT_EQ(messages(), QStringList{text("QCKerr4")});
    EXPECT_TRUE(w->cmdDesign->hasFocus());
}

TEST_F(QuickWindowTest, TheDesignButtonVetsFirst) {
    auto w = open<frmQuick>();
    typeRow(*w, 2, QStringLiteral("Temp"), {"10"});
    click(w->cmdDesign);
    EXPECT_EQ(messages(), QStringList{text("QCKerr8")});
    EXPECT_EQ(designsOpened, 0);
    EXPECT_TRUE(w->lblDesign->text().isEmpty());
}

TEST_F(QuickWindowTest, CancelEscapeAndTheCloseBoxLeaveAnEmptyProblem) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        auto w = filled();
        // A failed OK leaves a partly built problem behind.
        click(w->cmdOK);
        forgetBoxes();
        ASSERT_FALSE(app().ThisProblem()->Factors.isEmpty());
        if (how == 0) click(w->cmdCancel);
        if (how == 1) QTest::keyClick(w->txtRV, Qt::Key_Escape);
        if (how == 2) w->close();
        EXPECT_FALSE(w->isVisible());
        const Problem& p = *app().ThisProblem();
        EXPECT_TRUE(p.Factors.isEmpty());
        EXPECT_TRUE(p.RespVars.isEmpty());
        EXPECT_TRUE(p.Studies.isEmpty());
        EXPECT_FALSE(p.bChanged);
        EXPECT_TRUE(rec->shown.empty());
    }
}

} // namespace
} // namespace vx::test
