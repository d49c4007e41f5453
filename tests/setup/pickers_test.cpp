// The factor picker and the checked list: they return exactly the selection,
// in the order they define, and nothing on Cancel or the close box.

#include "windowfixture.h"

#include "guibase/frmlist.h"
#include "setup/frmselfac.h"
#include "guibase/zqlist.h"
#include "support/errors.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace vx::test {
namespace {

// Sets up four factors, one response variable and a study using f2 and f4. The tests keep their
// own pointer to that study, so they can read the selection after the picker has closed.
class FactorPickerTest : public SetupWindowTest {
protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        // The counter is raised before it is used, so the keys are f1 Temp, f2 Time, f3 Speed and
        // f4 Batch. The key lists expected below rest on this order.
        for (const char* name : {"Temp", "Time", "Speed", "Batch"})
            addFactor(u'f' + QString::number(++n), QString::fromLatin1(name), {"1", "2"}, {},
                      QString::fromLatin1(name) == u"Batch" ? FactorNoise : 0);
        addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
        // The study uses Time and the noise factor Batch of its blocked design.
        study = makeStudy({"f2", "f4"}, {"v1"}, {});
        app().DlgStudy = study;
        // Cleared last, after the setup calls, so that a set flag seen later points to the picker.
        app().ThisProblem()->bChanged = false;
    }
    static QStringList entries(const QListWidget* list) {
        QStringList e;
        for (int i = 0; i < list->count(); ++i) e << list->item(i)->text();
        return e;
    }
    // A study's factor entry holds the key of the problem's factor in sText, so this gives the
    // stored selection in its stored order.
    QStringList studyKeys() const {
        QStringList keys;
        for (const auto& item : study->Factors) keys << item->sText;
        return keys;
    }
    // Moves the entry at row from to row to with real mouse events. They go to the viewport,
    // because that is the widget of an item view that receives them.
    void drag(frmSelFac& w, int from, int to) {
        QWidget* v = w.lstUsed->viewport();
        const QPoint a = w.lstUsed->visualItemRect(w.lstUsed->item(from)).center();
        // A target row equal to the count has no entry to aim at. The release point is then 2
        // pixels above the bottom of the viewport, which lies below the last entry only while the
        // list does not fill its height.
        const QPoint b = to < w.lstUsed->count() ? w.lstUsed->visualItemRect(w.lstUsed->item(to)).center()
                                                 : QPoint(a.x(), v->height() - 2);
        QTest::mousePress(v, Qt::LeftButton, {}, a);
        QTest::mouseMove(v, b);
        QTest::mouseRelease(v, Qt::LeftButton, {}, b);
    }
    int n = 0;
    std::shared_ptr<Study> study;
};

TEST_F(FactorPickerTest, ListsTheStudysFactorsWithoutNoiseFactors) {
    auto w = open<frmSelFac>();
    EXPECT_EQ(w->windowTitle(), text("SFcap"));
    EXPECT_EQ(entries(w->lstUsed), QStringList{"Time"});
    // Time is missing here because it is already used, and Batch because it is a noise factor.
    EXPECT_EQ(entries(w->lstAvailable), (QStringList{"Temp", "Speed"}));
    // The first available factor is selected, so ">" moves it.
    QTest::mouseClick(w->cmdLR, Qt::LeftButton);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Time", "Temp"}));
    // With Temp moved away, Speed has become row 0 and is the current entry.
    EXPECT_EQ(w->lstAvailable->currentRow(), 0);
    // Nothing selected: nothing moves, either way.
    w->lstAvailable->clearSelection();
    QTest::mouseClick(w->cmdLR, Qt::LeftButton);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Time", "Temp"}));
    w->lstUsed->clearSelection();
    QTest::mouseClick(w->cmdRL, Qt::LeftButton);
    EXPECT_EQ(w->lstUsed->count(), 2);
    // Chosen with the mouse, moved with ">".
    QTest::mouseClick(w->lstAvailable->viewport(), Qt::LeftButton, {},
                      w->lstAvailable->visualItemRect(w->lstAvailable->item(0)).center());
    QTest::mouseClick(w->cmdLR, Qt::LeftButton);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Time", "Temp", "Speed"}));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The noise factor leaves with the rewritten selection; the document's
    // factors carry no mark and the document is not marked.
    EXPECT_EQ(studyKeys(), (QStringList{"f2", "f1", "f3"}));
    // Only the mark's bit is tested, since Batch carries FactorNoise in the same iFlag.
    for (const auto& f : app().ThisProblem()->Factors) EXPECT_EQ(f->iFlag & FactorUsedMark, 0);
    EXPECT_FALSE(app().ThisProblem()->bChanged);
}

// The first pass presses OK on an untouched list, the second changes the list and then presses
// Escape. Both end as Rejected, and f4 is still in the study, whereas an accepted selection would
// have dropped it.
TEST_F(FactorPickerTest, WithoutAChangeOkLeavesTheStudyAsItWas) {
    for (bool cancel : {false, true}) {
        auto w = open<frmSelFac>();
        if (cancel) {
            QTest::mouseClick(w->cmdLRMany, Qt::LeftButton);
            QTest::keyClick(w->lstUsed, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        }
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(studyKeys(), (QStringList{"f2", "f4"}));
    }
    // The close box, through the modal run the callers use.
    app().DialogOK = true;
    // The handler must be in place before showModal, which does not return until the dialog has
    // closed. The flag behind closed shows that the handler really ran.
    auto closed = whenShown<frmSelFac>([](frmSelFac& d) {
        QTest::mouseClick(d.cmdRLMany, Qt::LeftButton);
        d.close();
    });
    frmSelFac w;
    EXPECT_FALSE(w.showModal());
    EXPECT_TRUE(*closed);
    // DialogOK was set to true beforehand, so false here proves that the modal run wrote it.
    EXPECT_FALSE(app().DialogOK);
    EXPECT_EQ(studyKeys(), (QStringList{"f2", "f4"}));
}

TEST_F(FactorPickerTest, AllAndNoneThenOkIsRefused) {
    auto w = open<frmSelFac>();
    QTest::mouseClick(w->cmdLRMany, Qt::LeftButton);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Time", "Temp", "Speed"}));
    QTest::mouseClick(w->cmdRLMany, Qt::LeftButton);
    // The entries come back in the order they had in the used list, not in the problem's order,
    // which would put Temp first.
    EXPECT_EQ(entries(w->lstAvailable), (QStringList{"Time", "Temp", "Speed"}));
    EXPECT_EQ(w->lstUsed->count(), 0);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // An empty used list is refused with a message and the picker stays open, so a study cannot be
    // left without factors this way.
    EXPECT_EQ(messages(), QStringList{text("SFerr1")});
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FactorPickerTest, DraggingReordersTheUsedFactors) {
    auto w = open<frmSelFac>();
    QTest::mouseClick(w->cmdLRMany, Qt::LeftButton); // Time, Temp, Speed
    // The dragged entry ends at the row it is dropped on: Time leaves row 0, the others move up,
    // and Time lands at row 2. Dragging from 2 to 0 undoes this.
    drag(*w, 0, 2);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Temp", "Speed", "Time"}));
    drag(*w, 2, 0);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Time", "Temp", "Speed"}));
    // Below the last entry: to the bottom.
    drag(*w, 0, 3);
    EXPECT_EQ(entries(w->lstUsed), (QStringList{"Temp", "Speed", "Time"}));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(studyKeys(), (QStringList{"f1", "f3", "f2"}));
}

TEST_F(FactorPickerTest, AReorderingAloneIsAChange) {
    auto w = open<frmSelFac>();
    // This first run stores f2, f1, f3. The second picker therefore opens with the same three
    // factors in use, and the drag changes nothing but their order.
    QTest::mouseClick(w->cmdLRMany, Qt::LeftButton);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    auto again = open<frmSelFac>();
    drag(*again, 2, 0);
    QTest::mouseClick(again->cmdOK, Qt::LeftButton);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(studyKeys(), (QStringList{"f3", "f2", "f1"}));
}

TEST_F(FactorPickerTest, FactorsOfOneNameResolveToTheFirst) {
    addFactor(QStringLiteral("f9"), QStringLiteral("Temp"), {"1", "2"});
    auto w = open<frmSelFac>();
    QTest::mouseClick(w->cmdLRMany, Qt::LeftButton);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // The used list reads Time, Temp, Speed, Temp. Both Temp entries give f1, the first factor of
    // that name, so f9 does not appear.
    EXPECT_EQ(studyKeys(), (QStringList{"f2", "f1", "f3", "f1"}));
}

// ---------------------------------------------------------------- checked list

using CheckedListTest = SetupWindowTest;

TEST_F(CheckedListTest, OkReturnsTheTicksInItemOrder) {
    ZqList list;
    list.Init();
    list.Add(QStringLiteral("Yield"), QStringLiteral("v1"), true);
    list.Add(QStringLiteral("Purity"), QStringLiteral("v2"), false);
    list.Add(QStringLiteral("Cost"), QStringLiteral("v3"), false);
    // Each item adds 240 twips to a fixed 1320, so three items give 2040.
    EXPECT_EQ(list.windowHeight(), 3 * 240 + 1320);
    auto shown = whenShown<frmList>([](frmList& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Choose"));
        // Entry 0 is the hidden template that the others are placed from, so three items make four
        // boxes and item i sits at index i.
        ASSERT_EQ(d.chkItem.size(), 4);
        EXPECT_FALSE(d.chkItem[0]->isVisible());
        // One column, 240 twips apart, below the template.
        EXPECT_EQ(d.twips(d.chkItem[3]->y() - d.chkItem[2]->y()), 240);
        EXPECT_EQ(d.chkItem[1]->x(), d.chkItem[0]->x());
        EXPECT_EQ(d.pos(), QPoint(d.pixels(1440), d.pixels(720)));
        tick(d.chkItem[1]);
        // Three clicks on an unticked box leave it ticked, while the single click on the first box
        // clears its initial tick. What counts is the state at OK.
        tick(d.chkItem[3]);
        tick(d.chkItem[3]);
        tick(d.chkItem[3]);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(list.Show(QStringLiteral("Choose"), 1440, 720));
    EXPECT_TRUE(*shown);
    EXPECT_FALSE(list.IsKeyChecked(QStringLiteral("v1")));
    EXPECT_TRUE(list.IsKeyChecked(QStringLiteral("v3")));
    // Keys are compared with regard to case.
    EXPECT_FALSE(list.IsKeyChecked(QStringLiteral("V3")));
    list.Add(QStringLiteral("Yield again"), QStringLiteral("v1"), true);
    // The later of two items with one key.
    EXPECT_TRUE(list.IsKeyChecked(QStringLiteral("v1")));
    // Only ticked items are joined, in the order they were added: the first v1 is unticked and
    // left out, the later one follows v3. Keys are joined by a bare comma, texts by a comma and a
    // blank.
    EXPECT_EQ(list.GetCheckedKeys(), QStringLiteral("v3,v1"));
    EXPECT_EQ(list.GetCheckedString(), QStringLiteral("Cost, Yield again"));
}

// An entry longer than the list's width widens the list to the left: every
// entry shows whole and the right edge stays where it was asked for.
TEST_F(CheckedListTest, LongEntriesWidenTheList) {
    ZqList list;
    list.Init();
    list.Add(QStringLiteral("Melt temperature of the second barrel zone (main effect)"), QStringLiteral("f1"), false);
    list.Add(QStringLiteral("Speed"), QStringLiteral("f2"), false);
    auto shown = whenShown<frmList>([](frmList& d) {
        // Starts at 1 to pass over the hidden template.
        for (int i = 1; i < d.chkItem.size(); ++i) {
            EXPECT_GE(d.chkItem[i]->width(), d.chkItem[i]->sizeHint().width()) << i;
            EXPECT_LE(d.chkItem[i]->geometry().right(), d.width()) << i;
        }
        // The right edge is the requested left position plus the standard width, both turned into
        // pixels separately as here, so that rounding cannot upset the comparison.
        EXPECT_EQ(d.x() + d.width(), d.pixels(4320) + d.pixels(ZqList::WindowWidth));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    list.Show(QStringLiteral("Choose"), 4320, 720);
    EXPECT_TRUE(*shown);
}

// The ticks made in the window reach the list however it is closed, so a caller must look at the
// result of Show before using the checked keys.
TEST_F(CheckedListTest, CancelAndTheCloseBoxReturnFalseButTheTicksAreCopied) {
    for (bool closeBox : {false, true}) {
        ZqList list;
        list.Init();
        list.Add(QStringLiteral("a"), QStringLiteral("1"), false);
        list.Add(QStringLiteral("b"), QStringLiteral("2"), false);
        list.Add(QStringLiteral("c"), QStringLiteral("3"), false);
        auto shown = whenShown<frmList>([closeBox](frmList& d) {
            tick(d.chkItem[1]);
            tick(d.chkItem[3]);
            if (closeBox)
                d.close();
            else
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        EXPECT_FALSE(list.Show(QStringLiteral("x"), 0, 0));
        EXPECT_TRUE(*shown);
        EXPECT_EQ(list.GetCheckedKeys(), QStringLiteral("1,3"));
    }
}

TEST_F(CheckedListTest, EmptyAndFullLists) {
    ZqList empty;
    empty.Init();
    EXPECT_EQ(empty.windowHeight(), 1320);
    auto shown = whenShown<frmList>([](frmList& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    // OK on an empty list still returns true, so true alone does not mean that something was
    // chosen.
    EXPECT_TRUE(empty.Show(QStringLiteral("x"), 0, 0));
    EXPECT_TRUE(*shown);
    EXPECT_TRUE(empty.GetCheckedKeys().isEmpty());
    EXPECT_TRUE(empty.GetCheckedString().isEmpty());

    ZqList full;
    full.Init();
    for (int i = 1; i <= ZqList::MaxItems; ++i)
        full.Add(QString::number(i), QString::number(i), i % 2 == 0);
    // The list is full at 50 items: 50 times 240 plus 1320 is 13320.
    EXPECT_EQ(full.windowHeight(), 13320);
    // One item too many raises ErrSubscript, and the count below shows that the list is unchanged
    // by the failed call.
    EXPECT_EQ(errorNumberOf([&] { full.Add(QStringLiteral("51"), QStringLiteral("51"), true); }),
              ErrSubscript);
    EXPECT_EQ(full.count(), 50);
}

} // namespace
} // namespace vx::test
