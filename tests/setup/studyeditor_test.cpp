// The study editor on its scratch study: factors, response variables and a
// design chosen in turn, the checks of OK, replication changes, the partial
// reflection and what a design demands of the run plan.

#include "windowfixture.h"

#include "model/studycopy.h"
#include "platform/specialvalues.h"
#include "guibase/frmlist.h"
#include "setup/frmselfac.h"
#include "setup/frmstudy.h"
#include "designs/frmdessel.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "support/testpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace vx::test {
namespace {

// Runs the editor on the scratch study against a problem with a two-level factor that has an
// abbreviation, one without, a three-level factor and a noise factor. The design window is
// replaced by a hook that applies whatever the test has put in design, so a test can pick a design
// without going through the table.
class StudyEditorTest : public SetupWindowTest {
protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"10", "20"}, QStringLiteral("T"));
        addFactor(QStringLiteral("f2"), QStringLiteral("Time"), {"5", "9"});
        addFactor(QStringLiteral("f3"), QStringLiteral("Line"), {"a", "b", "c"}, {}, FactorNonNumeric);
        addFactor(QStringLiteral("f4"), QStringLiteral("Batch"), {"1", "2"}, {}, FactorNoise);
        addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"), QStringLiteral("Y"));
        addRespVar(QStringLiteral("v2"), QStringLiteral("Purity"));
        saved = frmStudy::designSelection();
        // Stands in for the design window. With no design set it returns false, as if nothing were
        // chosen; otherwise it writes the design straight into the study being edited and returns
        // true.
        frmStudy::designSelection() = [this](QWidget*) {
            ++designsOpened;
            if (!design) return false;
            design(*app().DlgStudy);
            return true;
        };
        // Filling the problem above must not count as a change, so that a flag found set later was
        // set by what the test did.
        app().ThisProblem()->bChanged = false;
    }
    void TearDown() override {
        // The hook is shared by all editors and captures this fixture, so it has to be put back
        // before the fixture goes away.
        frmStudy::designSelection() = saved;
        SetupWindowTest::TearDown();
    }

    // The editor on a new study (the scratch study cleared).
    std::unique_ptr<frmStudy> editNew() {
        // An empty CurKey is what makes the editor treat the scratch study as a new one; with "s1"
        // in it the same window edits a stored study.
        auto s = app().TempStudy();
        s->Clear();
        app().DlgStudy = s;
        app().CurKey.clear();
        return open<frmStudy>();
    }
    // The editor on a copy of the document's study s1.
    std::unique_ptr<frmStudy> editStored() {
        // The editor gets a copy, so the stored study shows what the document would keep if
        // nothing were saved. storeStudy must have run first, because stored is dereferenced here.
        CopyStudy(*app().TempStudy(), *stored);
        app().DlgStudy = app().TempStudy();
        app().CurKey = QStringLiteral("s1");
        return open<frmStudy>();
    }
    // The document's study s1 over Temp and Time with the 2x2 design.
    void storeStudy(int reps, bool withData) {
        stored = makeStudy({"f1", "f2"}, {"v1"}, {}, reps);
        stored->sName = QStringLiteral("Stored");
        // The design comes first, as it supplies the runs; then the replication count is set and
        // the array is sized from both. Values written before SetDataArray would have no fitting
        // array to go to.
        twoByTwoDesign(*stored);
        stored->iReps = static_cast<int16_t>(reps);
        stored->SetDataArray();
        if (withData)
            for (int k = 1; k <= reps; ++k) {
                // Replication 3, run 4 holds 34, so the tests can tell from a value which cell it
                // belongs to.
                for (int i = 1; i <= 4; ++i) stored->SetData(1, i, k, float(10 * k + i));
                stored->AddNote(2, k, QStringLiteral("rep ") + QString::number(k));
            }
        app().ThisProblem()->Studies.add(stored, QStringLiteral("s1"));
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        // The old text is selected so that the first key replaces it. The keys arrive one by one,
        // so typing "10" passes through "1", and the editor sees that state as well.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Moves the focus on from the replication box and lets its change apply.
    void leaveReps(frmStudy& w) {
        // A typed count is applied when the box loses the focus, not at each key; the pending
        // events are then run so that the result can be checked at once.
        w.txtName->setFocus(Qt::TabFocusReason);
        settle();
    }
    // Chooses the entry of the partial-reflection list as the user does.
    static void choosePartial(frmStudy& w, int index) {
        // Moves by arrow keys, one entry at a time. Going from 0 to 2 therefore passes through
        // entry 1, and the editor has to cope with every choice on the way. If the index is
        // already right, no key is sent.
        w.cmbPartial->setFocus();
        while (w.cmbPartial->currentIndex() < index) QTest::keyClick(w.cmbPartial, Qt::Key_Down);
        while (w.cmbPartial->currentIndex() > index) QTest::keyClick(w.cmbPartial, Qt::Key_Up);
    }
    // Levels of the first two factors for each run, such as "21" for Temp high and Time low.
    // Further factors are not shown.
    static QStringList runs(const Study& s) {
        QStringList r;
        for (const auto& t : s.Treatments) r << QString::number(t->GetLevel(1)) + QString::number(t->GetLevel(2));
        return r;
    }

    std::function<bool(QWidget*)> saved;
    // What the hook does to the study; empty until a test sets it, which the hook answers as a
    // cancelled choice.
    std::function<void(Study&)> design;
    int designsOpened = 0;
    // The document's own study, set by storeStudy and compared with the scratch copy.
    std::shared_ptr<Study> stored;
};

TEST_F(StudyEditorTest, NewStudyFromFactorsResponseVariablesAndADesign) {
    auto w = editNew();
    EXPECT_EQ(w->windowTitle(), text("AddStu"));
    EXPECT_EQ(w->txtReps->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->chkRandom->isChecked());
    EXPECT_FALSE(w->cmbPartial->isEnabled());
    typeInto(w->txtName, QStringLiteral("First trial"));

    // The design button does nothing before there are factors.
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    // The count proves that the hook was not even called, which an unchanged label alone would not
    // show.
    EXPECT_EQ(designsOpened, 0);

    // The handler has to be in place before the click that opens the window, since the window is
    // worked and closed while that click is still being handled. The flag tells afterwards whether
    // it ran.
    auto picked = whenShown<frmSelFac>([](frmSelFac& d) {
        QTest::mouseClick(d.cmdLR, Qt::LeftButton); // Temp
        QTest::mouseClick(d.cmdLR, Qt::LeftButton); // Time
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdFactors, Qt::LeftButton);
    ASSERT_TRUE(*picked);
    EXPECT_EQ(w->lblFactors->text(), QStringLiteral("T, Time"));

    auto ticked = whenShown<frmList>([this](frmList& d) {
        EXPECT_EQ(d.windowTitle(), text("SRVmsg"));
        // The problem has two response variables, yet the list has three boxes: those for the
        // variables are numbered from 1.
        ASSERT_EQ(d.chkItem.size(), 3);
        tick(d.chkItem[2]); // Purity
        tick(d.chkItem[1]); // Yield
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdRespVars, Qt::LeftButton);
    ASSERT_TRUE(*ticked);
    // In the problem's order, not the order ticked.
    EXPECT_EQ(w->lblRespVars->text(), QStringLiteral("Y, Purity"));

    design = [](Study& s) { twoByTwoDesign(s); };
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    EXPECT_EQ(w->lblDesign->text(), QStringLiteral("4-run Full factorial"));
    EXPECT_TRUE(w->cmdViewDes->isEnabled());
    EXPECT_TRUE(w->cmbPartial->isEnabled());
    // The blank entry for no reflection, plus Temp and Time.
    EXPECT_EQ(w->cmbPartial->count(), 3);

    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // An empty DlgText goes with a full store; a mere change of texts is reported as "TextChange"
    // instead.
    EXPECT_TRUE(app().DlgText.isEmpty());
    const Study& s = *app().DlgStudy;
    EXPECT_EQ(s.sName, QStringLiteral("First trial"));
    EXPECT_EQ(s.sDesignName, QStringLiteral("4-run Full factorial"));
    // The study keeps the factors' keys, not their names, so renaming a factor does not touch it.
    EXPECT_EQ(s.Factors.item(2)->sText, QStringLiteral("f2"));
    EXPECT_EQ(s.iSequence, SequenceRandom);
    EXPECT_EQ(s.dataArray().rvCount(), 2);
    EXPECT_EQ(s.dataArray().runCount(), 4);
    EXPECT_EQ(s.dataArray().repCount(), 2);
    EXPECT_TRUE(app().ThisProblem()->bChanged);
}

// A factor list that wraps once the editor is open stays clear of the
// description box and shows whole; a list of forty factors scrolls to its
// last name.
TEST_F(StudyEditorTest, ALongFactorListShowsWholeOrScrolls) {
    // With the four factors of the fixture this makes forty.
    for (int f = 5; f <= 40; ++f)
        addFactor(QStringLiteral("f%1").arg(f), QStringLiteral("Zone heater %1").arg(f), {"1", "2"});
    auto w = editNew();
    // A negative count stands for the button that moves all remaining factors at once. The events
    // are run at the end so that the layout is up to date before places are measured.
    const auto pick = [&](int count) {
        auto picked = whenShown<frmSelFac>([count](frmSelFac& d) {
            for (int i = 0; i < count; ++i) QTest::mouseClick(d.cmdLR, Qt::LeftButton);
            if (count < 0) QTest::mouseClick(d.cmdLRMany, Qt::LeftButton);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->cmdFactors, Qt::LeftButton);
        ASSERT_TRUE(*picked);
        QApplication::processEvents();
    };
    // The widgets have different parents, so their places are brought into the window's
    // coordinates before they are compared.
    const auto placeIn = [&](QWidget* c) { return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()); };
    // A scroll area keeps its content inside a viewport, so the label's parent is the viewport and
    // the area itself is one step further up.
    auto* box = qobject_cast<QScrollArea*>(w->lblFactors->parentWidget()->parentWidget());
    ASSERT_TRUE(box);
    const QRect before = placeIn(box);

    pick(5);
    // The noise factor Batch is passed over, so the five picks go from Line straight to the zone
    // heaters.
    EXPECT_EQ(w->lblFactors->text(), "T, Time, Line, Zone heater 5, Zone heater 6");
    EXPECT_EQ(placeIn(box), before);
    EXPECT_FALSE(placeIn(box).intersects(placeIn(w->txtDesc)));
    EXPECT_FALSE(placeIn(box).intersects(placeIn(w->lblRespVars)));
    // The height that the wrapped text needs at the label's width must fit into the visible part;
    // then there is nothing to scroll, which the next check confirms.
    EXPECT_LE(w->lblFactors->heightForWidth(w->lblFactors->width()), box->viewport()->height());
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);

    pick(-1); // all the others
    ASSERT_TRUE(w->lblFactors->text().endsWith(QStringLiteral("Zone heater 40")));
    EXPECT_EQ(placeIn(box), before);
    // The label has every line; what the box does not show it scrolls to.
    const int need = w->lblFactors->heightForWidth(w->lblFactors->width());
    EXPECT_GE(w->lblFactors->height(), need);
    // The scroll range plus the visible height is the lowest point that can be reached, so it must
    // cover the whole wrapped text or the last names could not be seen.
    EXPECT_GE(box->verticalScrollBar()->maximum() + box->viewport()->height(), need);
}

TEST_F(StudyEditorTest, OkWithoutAChangeAndWithOnlyANewName) {
    storeStudy(2, false);
    auto other = makeStudy({"f1"}, {"v1"}, {});
    other->sName = QStringLiteral("Other");
    other->sKey = QStringLiteral("s2");
    app().ThisProblem()->Studies.add(other, QStringLiteral("s2"));
    {
        auto w = editStored();
        EXPECT_EQ(w->windowTitle(), text("EditStu"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        // With nothing edited, OK closes the window like Cancel, so the caller has nothing to
        // store.
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_TRUE(messages().isEmpty());
    }
    {
        auto w = editStored();
        typeInto(w->txtName, QStringLiteral("Other"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);

        EXPECT_EQ(messages(), QStringList{text("STUerr1")});
        EXPECT_TRUE(w->txtName->hasFocus());
        // Names are compared exactly, so "other" is accepted beside "Other".
        typeInto(w->txtName, QStringLiteral("other"));
        w->txtDesc->setFocus();
        QTest::keyClicks(w->txtDesc, QStringLiteral("why"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        // Only the name and the description changed, and DlgText tells the caller so.
        EXPECT_EQ(app().DlgText, QStringLiteral("TextChange"));
        EXPECT_EQ(app().DlgStudy->sName, QStringLiteral("other"));
        EXPECT_EQ(app().DlgStudy->sDesc, QStringLiteral("why"));
    }
}

// A copy opens without a key and already filled in. OK must check it although nothing was typed,
// unlike a stored study left unchanged, because its name still equals that of the original.
TEST_F(StudyEditorTest, ACopyIsEditedFromTheStartAndItsNameIsChecked) {
    storeStudy(2, false);
    CopyStudyDesign(*app().TempStudy(), *stored);
    app().TempStudy()->SetDataArray();
    app().TempStudy()->sName = QStringLiteral("Stored");
    app().DlgStudy = app().TempStudy();
    app().CurKey.clear();
    auto w = open<frmStudy>();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{text("STUerr1")});
    typeInto(w->txtName, QStringLiteral("Copy of Stored"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(app().DlgText.isEmpty());
}

TEST_F(StudyEditorTest, RefusalsOfOkFocusTheirControl) {
    auto w = editNew();
    const struct {
        const char* message;
        QWidget* focus;
    } steps[] = {{"QCKerr1", w->txtName}, {"SFerr1", w->cmdFactors}};
    tick(w->chkRandom); // an edit: OK checks
    // Each refusal is cured before the next click, so the checks are met one after the other:
    // name, factors, then below response variables and design. Typing the name again in the second
    // round does no harm.
    for (const auto& step : steps) {
        forgetBoxes();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{text(step.message)});
        EXPECT_TRUE(step.focus->hasFocus()) << step.message;
        typeInto(w->txtName, QStringLiteral("Named"));
    }
    // The factor goes straight into the scratch study, past the selection window, which works
    // because OK checks the study and not the labels.
    app().DlgStudy->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f1")}));
    forgetBoxes();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{text("STUerr3")});
    EXPECT_TRUE(w->cmdRespVars->hasFocus());
    app().DlgStudy->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v1")}));
    forgetBoxes();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{text("QCKerr4")});
    EXPECT_TRUE(w->cmdDesign->hasFocus());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StudyEditorTest, FewerReplicationsOfAStudyWithDataAskOnceAndKeepTheRest) {
    storeStudy(3, true);
    auto w = editStored();
    // Each of these controls would change what the existing values mean, so they are locked once
    // there are data. The number of replications can still be changed.
    for (QWidget* locked : std::initializer_list<QWidget*>{w->cmdFactors, w->cmdDesign, w->cmbPartial,
                                                           w->cmdRespVars, w->chkRandom})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // The answer must be queued before typing, because the question comes up during the first
    // edit, here the Backspace that empties the box. The "2" typed after it asks nothing more.
    rec->answers.push_back(Answer::Yes);
    w->txtReps->setFocus();
    QTest::keyClick(w->txtReps, Qt::Key_End);
    QTest::keyClick(w->txtReps, Qt::Key_Backspace);
    QTest::keyClick(w->txtReps, Qt::Key_2);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::WarnYesNo);
    EXPECT_EQ(rec->shown[0].text, text("STUmsg3"));
    leaveReps(*w);
    const Study& s = *app().DlgStudy;
    EXPECT_EQ(s.iReps, 2);
    EXPECT_EQ(s.dataArray().repCount(), 2);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.GetData(1, i, k), float(10 * k + i));
    // The note of the third replication goes with its values.
    EXPECT_EQ(s.Notes.count(), 2);
    // The document's study is untouched until the caller stores the scratch one.
    EXPECT_EQ(stored->iReps, 3);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Still one box in all: neither leaving the field nor OK repeats the question.
    EXPECT_EQ(rec->shown.size(), 1u);
}

// 4,096 runs of 9 replications hold 36,864 values of one response variable,
// more than the statistics can count; the editor must still see the data.
TEST_F(StudyEditorTest, AFullStudyTooLargeForTheStatisticsStaysLockedAndKeepsItsData) {
    constexpr int Factors = 12, Runs = 4096, Reps = 9;
    std::vector<std::vector<int>> runs;
    for (int r = 0; r < Runs; ++r) {
        std::vector<int> codes;
        // The twelve bits of r give the levels, the first factor from the highest bit, so the
        // 4,096 runs cover every combination once.
        for (int f = 0; f < Factors; ++f) codes.push_back((r >> (Factors - 1 - f)) & 1 ? 2 : 1);
        runs.push_back(codes);
    }
    // Ten factors, f5 to f14, join f1 and f2 to make twelve. The fixture's f3 and f4 are left out,
    // being a three-level and a noise factor.
    for (int f = 5; f <= Factors + 2; ++f)
        addFactor(QStringLiteral("f%1").arg(f), QStringLiteral("F%1").arg(f), {"1", "2"});
    stored = makeStudy({"f1", "f2", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14"},
                       {"v1"}, runs, Reps);
    stored->sName = QStringLiteral("Large");
    stored->iDesFlag = DesFactorial | DesTwoLevel | DesReflectable;
    for (int k = 1; k <= Reps; ++k)
        for (int i = 1; i <= Runs; ++i) stored->SetData(1, i, k, float(i + k));
    app().ThisProblem()->Studies.add(stored, QStringLiteral("s1"));
    // Sets the scene: the statistics give up on this study, so the editor cannot learn from them
    // whether there are data.
    EXPECT_FALSE(app().TheStats().Compute(*stored));
    EXPECT_TRUE(app().TheStats().tooManyObservations());

    auto w = editStored();
    for (QWidget* locked : std::initializer_list<QWidget*>{w->cmdFactors, w->cmdDesign, w->cmbPartial,
                                                           w->cmdRespVars, w->chkRandom})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    rec->answers.push_back(Answer::Yes);
    // While being typed, "10" reads "1" for a moment. Were that applied, replications 2 to 9 would
    // be lost; the values checked below show that they are not.
    typeInto(w->txtReps, QStringLiteral("10"));
    leaveReps(*w);
    EXPECT_EQ(messages(), QStringList{text("STUmsg3")});
    const Study& s = *app().DlgStudy;
    ASSERT_EQ(s.iReps, 10);
    for (int k = 1; k <= Reps; ++k)
        for (int i : {1, 128, 129, 4096}) EXPECT_EQ(s.GetData(1, i, k), float(i + k)) << i << " " << k;
    // The added replication is there, up to its last run, and holds no values.
    EXPECT_EQ(s.GetData(1, 4096, 10), MissingValue);
}

TEST_F(StudyEditorTest, ReplicationsOutsideOneToThirtyAreRefused) {
    storeStudy(3, true);
    auto w = editStored();
    rec->answers.push_back(Answer::Yes);
    typeInto(w->txtReps, QStringLiteral("3")); // the question comes with the first change
    EXPECT_EQ(messages(), QStringList{text("STUmsg3")});
    for (const char* typed : {"ab", "0", "31"}) {
        forgetBoxes();
        // The question was already answered above, so the only box expected in each round is the
        // refusal.
        typeInto(w->txtReps, QString::fromLatin1(typed));
        leaveReps(*w);
        EXPECT_EQ(messages(), QStringList{text("QCKerr3") + QStringLiteral(" 30")}) << typed;
        EXPECT_TRUE(w->txtReps->hasFocus());
        EXPECT_EQ(app().DlgStudy->iReps, 3);
        // Replication 3, run 4 would be the first to go if a refused count had been applied in
        // part.
        EXPECT_EQ(app().DlgStudy->GetData(1, 4, 3), 34.0f);
    }
    // OK refuses the box as it stands, and still nothing changed.
    forgetBoxes();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{text("QCKerr3") + QStringLiteral(" 30")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app().DlgStudy->iReps, 3);
}

TEST_F(StudyEditorTest, AnsweringNoRestoresTheCountAndALaterEditAsksNoMore) {
    storeStudy(3, true);
    auto w = editStored();
    rec->answers.push_back(Answer::No);
    typeInto(w->txtReps, QStringLiteral("4"));
    // No puts the old count back into the box at once, without waiting for the focus to leave.
    EXPECT_EQ(w->txtReps->text(), QStringLiteral("3"));
    typeInto(w->txtReps, QStringLiteral("4"));
    leaveReps(*w);
    // One question per window: the second edit goes through without asking, even though the first
    // answer was No.
    EXPECT_EQ(rec->shown.size(), 1u);
    const Study& s = *app().DlgStudy;
    EXPECT_EQ(s.iReps, 4);
    EXPECT_EQ(s.GetData(1, 1, 4), MissingValue);
    // The third place in the added replication holds run 3, as in standard order.
    EXPECT_EQ(s.GetSeq(3, 4), 3);
    EXPECT_EQ(s.GetData(1, 1, 3), 31.0f);
}

TEST_F(StudyEditorTest, PartialReflectionFollowsTheLastChoice) {
    storeStudy(2, false);
    auto w = editStored();
    ASSERT_TRUE(w->cmbPartial->isEnabled());
    EXPECT_EQ(w->cmbPartial->itemText(1), QStringLiteral("Temp"));
    const Study& s = *app().DlgStudy;
    const QStringList plain = runs(s);
    // The plain runs are 11, 12, 21, 22. Reflecting on Temp swaps the first digit in each run and
    // leaves the order of the runs alone.
    choosePartial(*w, 1);
    EXPECT_EQ(runs(s), (QStringList{"21", "22", "11", "12"}));
    choosePartial(*w, 2);
    // Only the second digit is swapped compared with the plain runs, so the reflection on Temp was
    // undone first. With both in force the list would start with 22.
    EXPECT_EQ(runs(s), (QStringList{"12", "11", "22", "21"}));
    choosePartial(*w, 0);
    EXPECT_EQ(runs(s), plain);
    choosePartial(*w, 2);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(s.sPartial, QStringLiteral("f2"));
    // Opened again, the reflection shows and undoes as it should.
    stored->sPartial = s.sPartial;
    // The stored runs are now the reflected ones, so the editor must show Time on opening and undo
    // it from there, not reflect a second time.
    CopyStudy(*stored, s);
    auto again = editStored();
    EXPECT_EQ(again->cmbPartial->currentText(), QStringLiteral("Time"));
    choosePartial(*again, 0);
    EXPECT_EQ(runs(*app().DlgStudy), plain);
}

TEST_F(StudyEditorTest, AChangedFactorSelectionDiscardsTheDesign) {
    storeStudy(2, false);
    auto w = editStored();
    // A reflection is in force before the factors are reopened, so the test also sees whether it
    // goes together with the design.
    choosePartial(*w, 1);
    // Confirmed without a change: the design stays.
    auto same = whenShown<frmSelFac>([](frmSelFac& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    QTest::mouseClick(w->cmdFactors, Qt::LeftButton);
    ASSERT_TRUE(*same);
    EXPECT_EQ(app().DlgStudy->iNumRuns, 4);
    // A mere reordering: the design and the reflection go.
    auto reordered = whenShown<frmSelFac>([](frmSelFac& d) {
        // Moves the first chosen factor behind the second. The same factors in another order still
        // count as a change, since the runs store levels by position.
        d.moveUsed(0, 1);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdFactors, Qt::LeftButton);
    ASSERT_TRUE(*reordered);
    EXPECT_EQ(w->lblFactors->text(), QStringLiteral("Time, T"));
    EXPECT_TRUE(w->lblDesign->text().isEmpty());
    EXPECT_EQ(app().DlgStudy->iNumRuns, 0);
    EXPECT_EQ(w->cmbPartial->currentIndex(), 0);
    EXPECT_FALSE(w->cmdViewDes->isEnabled());
    // The factors remain but the design is gone, so OK stops at the design check.
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{text("QCKerr4")});
    // A new design carries no reflection of its own.
    design = [](Study& s) { twoByTwoDesign(s); };
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    // The list already stands at the blank entry, so no key is sent; plain runs show that the
    // earlier reflection on Temp was not applied to the new design.
    choosePartial(*w, 0);
    EXPECT_EQ(runs(*app().DlgStudy), (QStringList{"11", "12", "21", "22"}));
}

TEST_F(StudyEditorTest, DesignsDecideReplicationsAndRunOrder) {
    storeStudy(2, false);
    auto w = editStored();
    // An unstructured design forces one replication and a fixed order, and locks both controls as
    // well as the view of the design.
    design = [](Study& s) { twoByTwoDesign(s, DesUnstructured); };
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    EXPECT_EQ(w->txtReps->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->txtReps->isEnabled());
    EXPECT_FALSE(w->chkRandom->isChecked());
    EXPECT_FALSE(w->chkRandom->isEnabled());
    EXPECT_FALSE(w->cmdViewDes->isEnabled());
    // A blocked design also forces one replication but insists on random order. It brings its
    // blocking factor along, and the label must pick that up.
    design = [](Study& s) {
        twoByTwoDesign(s, DesBlocked);
        s.Factors.add(std::make_shared<Item>(Item{QStringLiteral("f4")}));
    };
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    EXPECT_EQ(w->txtReps->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->chkRandom->isChecked());
    EXPECT_FALSE(w->chkRandom->isEnabled());
    EXPECT_EQ(w->lblFactors->text(), QStringLiteral("T, Time.  Blocking: Batch"));
    // A design without those demands gives the controls back.
    design = [](Study& s) { twoByTwoDesign(s); };
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    EXPECT_TRUE(w->txtReps->isEnabled());
    EXPECT_TRUE(w->chkRandom->isEnabled());
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // The controls come back, but the old count of 2 does not: the study keeps the 1 that the
    // earlier designs put there.
    EXPECT_EQ(app().DlgStudy->iReps, 1);
    EXPECT_EQ(app().DlgStudy->dataArray().repCount(), 1);
}

TEST_F(StudyEditorTest, ResponseVariablesFollowTheProblemAndLoseTheirTransforms) {
    storeStudy(2, false);
    // The study starts with a transform on Yield, so the check below can tell a reset entry from
    // one carried over.
    stored->StudyRespVars.item(1)->iType = XformLog10;
    auto w = editStored();
    auto ticked = whenShown<frmList>([](frmList& d) {
        EXPECT_TRUE(d.chkItem[1]->isChecked());
        tick(d.chkItem[2]);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdRespVars, Qt::LeftButton);
    ASSERT_TRUE(*ticked);
    const Study& s = *app().DlgStudy;
    ASSERT_EQ(s.StudyRespVars.count(), 2);
    // Yield was chosen before and still is, yet its transform is gone, because confirming a
    // changed selection drops it.
    EXPECT_EQ(s.StudyRespVars.item(1)->iType, XformNone);
    // Cancelled: nothing changes.
    auto cancelled = whenShown<frmList>([](frmList& d) {
        // Ticking box 1 again clears it, so without the Cancel the study would be left with one
        // response variable.
        tick(d.chkItem[1]);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdRespVars, Qt::LeftButton);
    ASSERT_TRUE(*cancelled);
    EXPECT_EQ(s.StudyRespVars.count(), 2);
}

TEST_F(StudyEditorTest, WithOneResponseVariableThereIsNothingToChoose) {
    app().ThisProblem()->RespVars.remove(QStringLiteral("v2"));
    auto w = editNew();
    // The handler only closes the window if it appears after all, so that a failure is reported
    // instead of leaving the test waiting.
    EXPECT_FALSE(shownDuring<frmList>([](frmList& d) { d.reject(); },
                                      [&] { QTest::mouseClick(w->cmdRespVars, Qt::LeftButton); }));
}


// The design step through the real selection table, as the user takes it:
// the full factorial row chosen and built into the scratch study.
TEST_F(StudyEditorTest, TheSelectionTableBuildsTheChosenDesign) {
    paths::setProgramFolder(builtFolder()); // DESIGNS.db beside the program
    // Puts back the real selection that SetUp replaced. TearDown assigns it once more, which
    // changes nothing.
    frmStudy::designSelection() = saved;
    auto s = app().TempStudy();
    s->Clear();
    s->Factors.add(std::make_shared<Item>(QStringLiteral("f1")));
    s->Factors.add(std::make_shared<Item>(QStringLiteral("f2")));
    app().DlgStudy = s;
    app().CurKey.clear();
    auto w = open<frmStudy>();

    auto chosen = whenShown<frmDesSel>([](frmDesSel& d) {
        int row = -1;
        // Row 0 is the heading. The row is found by its text, so the test does not depend on where
        // the table lists the design.
        for (int r = 1; r < d.grdSel->rows(); ++r)
            if (d.grdSel->text(r, 0).contains(QStringLiteral("Full factorial"))) row = r;
        ASSERT_GT(row, 0);
        d.grdSel->select(row, 0);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdDesign, Qt::LeftButton);
    ASSERT_TRUE(*chosen);
    EXPECT_EQ(w->lblDesign->text(), QStringLiteral("4-run Full factorial"));
    EXPECT_EQ(s->iNumRuns, 4);
    EXPECT_EQ(s->Treatments.count(), 4);
    // Two main effects and their interaction, the three contrasts that four runs allow.
    EXPECT_EQ(s->Contrasts.count(), 3);
    EXPECT_TRUE(w->cmdViewDes->isEnabled());
    // The program folder is a global setting and would otherwise still point to the build folder
    // in the tests that follow.
    paths::setProgramFolder(QString());
}

} // namespace
} // namespace vx::test
