// The Edit menu's data commands on the data grid: the clipboard text, paste
// with its questions and checks, clear, extrapolate and wipe.
//
// The extrapolation examples are worked by hand with exact fractions:
// one replication, P1Q1 = 10, P1Q2 = 14, P2Q1 missing, P2Q2 = 22 gives
// 46/3 + (22 - 46/3) + (10 - 46/3) = 50/3; three replications 5, missing, 7
// give 6.

#include "datagridfixture.h"

#include "platform/valuetext.h"
#include "frame/language.h"
#include "support/shippedtext.h"
#include "support/testpaths.h"
#include "support/userlocale.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QGuiApplication>

using namespace vx;
using namespace vx::test;

namespace {

class DataEditTest : public DataGridTest {
protected:
    void TearDown() override { CloseLanguage(); }
    QString clip() const { return QGuiApplication::clipboard()->text(); }
    void setClip(const QString& t) { QGuiApplication::clipboard()->setText(t); }
};

} // namespace

TEST_F(DataEditTest, CopyGivesTabsAndLineEndsWithTheAcknowledgement) {
    ASSERT_TRUE(OpenLanguage(vx::test::builtFile(QStringLiteral("VRXlang.db")), "English"));
    study->SetData(2, 2, 1, MissingValue);
    settings().ClipAcknowledge = 1;
    show(GridGroupedByResponse);
    dg->EditCopy();
    // Y rep 1, Y rep 2, Z rep 1, Z rep 2: transformed columns and notes are never copied.
    EXPECT_EQ(clip(), "11\t12\t101\t102\r\n"
                      "21\t22\t\t202\r\n"
                      "31\t32\t301\t302\r\n"
                      "41\t42\t401\t402\r\n");
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Info);
    EXPECT_EQ(rec->shown[0].text, "4 " + FormatPercentS(GetText("MNmsg2"), "4"));
    EXPECT_EQ(rec->shown[0].text, "4 fields per line; lines copied to the clipboard: 4.");

    // The level names lead each line when asked for; replications beneath
    // each other give one line per run and replication.
    settings().ClipAcknowledge = 0;
    settings().CtrlCLevels = 1;
    show(GridSectionsBeneath);
    dg->EditCopy();
    const QStringList lines = clip().split("\r\n");
    ASSERT_EQ(lines.size(), 9); // 8 lines and the empty piece after the last CR LF
    EXPECT_EQ(lines[0], "Lo\tShort\t11\t101");
    EXPECT_EQ(lines[5], "Hi\tShort\t22\t202");
}

TEST_F(DataEditTest, PasteQuestionsAndRefusals) {
    show(GridGroupedByResponse);
    struct Case {
        QString text;
        std::vector<Answer> answers;
        QStringList boxes;
        bool pasted;
    };
    const Case cases[] = {
        // A second line with one TAB more: nothing is pasted.
        {"1\t2\t3\t4\r\n1\t2\t3\t4\t5\r\n1\t2\t3\t4\r\n1\t2\t3\t4\r\n", {},
         {shippedEnglish("MNmsg5")}, false},
        // Fewer lines than runs: asked; Cancel stops, OK pastes.
        {"1\t2\t3\t4\r\n", {Answer::Cancel}, {shippedEnglish("MNmsg3")}, false},
        {"1\t2\t3\t4\r\n", {Answer::Ok}, {shippedEnglish("MNmsg3")}, true},
        // Fewer fields than expected.
        {"1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3", {Answer::Cancel},
         {shippedEnglish("MNmsg6")}, false},
        {"1\t2\t3\t4\t5\r\n1\t2\t3\t4\t5\r\n1\t2\t3\t4\t5\r\n1\t2\t3\t4\t5", {Answer::Cancel},
         {shippedEnglish("MNmsg7")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        study->SetData(1, 1, 1, 11.0f); // a paste is stored at once
        show(GridGroupedByResponse);
        rec->shown.clear();
        rec->answers.assign(c.answers.begin(), c.answers.end());
        app().ThisProblem()->bChanged = false;
        setClip(c.text);
        dg->EditPaste();
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(grid->text(2, 3), c.pasted ? "1" : "11");
        EXPECT_EQ(changed(), c.pasted);
    }
    // With OK on fewer lines, the runs without a line keep their cells.
    EXPECT_EQ(grid->text(3, 3), "21");
}

TEST_F(DataEditTest, PastedValuesPassTheChecksOfTypedOnes) {
    study->SetFlag(2, 2, 1, DataExtrapolated);
    show(GridGroupedByResponse);
    setClip("max\t0.000001\t1e12\t7\r\n"
            "2\t3\t99\t8\r\n"
            "letters\t\t5\t6\r\n"
            "1\t2\t3\t4\r\n");
    dg->EditPaste();
    // The fields that were no numbers became missing values, and the one
    // that fell on the extrapolated cell is not taken; the user hears of both.
    EXPECT_EQ(boxes(), QStringList({FormatPercentS(shippedEnglish("MNmsgl"), "4") + "\n" +
                                    FormatPercentS(shippedEnglish("MNmsgs"), "3") + "\n" +
                                    FormatPercentS(shippedEnglish("MNmsgn"), "1")}));
    EXPECT_EQ(grid->text(2, 3), "");      // "max" is no measurement
    EXPECT_EQ(grid->text(2, 4), "1E-06"); // kept with its value
    EXPECT_EQ(grid->text(2, 7), "");      // out of range
    EXPECT_EQ(grid->text(2, 8), "7");
    EXPECT_EQ(grid->text(3, 7), "201");   // extrapolated: kept
    EXPECT_EQ(grid->text(3, 3), "2");
    EXPECT_EQ(grid->text(3, 5), shownNumber("0.301")); // the transformed cell follows
    EXPECT_EQ(grid->text(4, 3), "");      // letters
    // Read back: nothing pasted reached the extrapolated cell.
    focusGrid();
    focusOther();
    EXPECT_EQ(study->GetData(2, 2, 1), 201.0f);
    EXPECT_EQ(study->GetData(1, 1, 1), MissingValue);
    EXPECT_EQ(study->GetData(1, 2, 1), 2.0f);

    // Without AllowMissing an empty or refused field leaves the cell alone,
    // and the user is told once how many were not taken and why. An empty
    // field on an empty cell changes nothing and is not counted.
    settings().AllowMissing = 0;
    show(GridGroupedByResponse);
    rec->shown.clear();
    setClip("x\t\t\r\n\t\t\r\n\t\t\r\n\t\t\r\n"); // three fields a line: asked, OK
    dg->EditPaste();
    EXPECT_EQ(grid->text(3, 3), "2");
    EXPECT_EQ(grid->text(2, 4), "1E-06"); // the stored measurement, never "0"
    // Y1, Y2 and Z1 of runs 1 to 4 hold 2 + 3 + 1 + 3 values, one of them
    // extrapolated.
    EXPECT_EQ(boxes(),
              QStringList({shippedEnglish("MNmsg6"),
                           FormatPercentS(shippedEnglish("MNmsgl"), "9") + "\n" +
                               FormatPercentS(shippedEnglish("MNmsgm"), "8") + "\n" +
                               FormatPercentS(shippedEnglish("MNmsgn"), "1")}));

    // A locked study's grid takes nothing.
    study->LockMe();
    show(GridGroupedByResponse);
    setClip("9\t9\t9\t9\r\n9\t9\t9\t9\r\n9\t9\t9\t9\r\n9\t9\t9\t9\r\n");
    dg->EditPaste();
    EXPECT_EQ(grid->text(3, 3), "2");
}

// A spreadsheet copies a row whose last cells are blank with a TAB at its
// end: the block is not ragged, and its blank cells are missing values, as
// an emptied cell is. Fields that are no numbers over measured values empty
// those cells too, and the paste says how many; nothing is lost in silence.
TEST_F(DataEditTest, BlankAndNonNumericPastedFieldsBecomeMissingAndAreCounted) {
    show(GridGroupedByResponse);
    setClip("42.2\t\t\t\r\n"
            "21\t\t201\t\r\n"
            "\t\t\t\r\n"
            "41\t42\t401\t402\r\n");
    dg->EditPaste();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(grid->text(2, 3), shownNumber("42.2"));
    EXPECT_EQ(grid->text(2, 4), "");
    EXPECT_EQ(grid->text(2, 8), "");
    EXPECT_EQ(grid->text(3, 7), "201");
    EXPECT_EQ(grid->text(4, 3), "");
    EXPECT_EQ(study->GetData(1, 1, 1), 42.2f);
    EXPECT_EQ(study->GetData(1, 1, 2), MissingValue);
    EXPECT_EQ(study->GetData(2, 3, 1), MissingValue);
    EXPECT_EQ(study->GetData(2, 4, 2), 402.0f);

    // Letters over a full grid: every cell emptied, and counted.
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 2; ++k)
            for (int v = 1; v <= 2; ++v) study->SetData(v, i, k, float(i + k));
    show(GridGroupedByResponse);
    setClip("a\tb\tc\td\r\ne\tf\tg\th\r\ni\tj\tk\tl\r\nm\tn\to\tp\r\n");
    dg->EditPaste();
    EXPECT_EQ(boxes(), QStringList({FormatPercentS(shippedEnglish("MNmsgl"), "16") + "\n" +
                                    FormatPercentS(shippedEnglish("MNmsgs"), "16")}));
    EXPECT_EQ(grid->text(5, 8), "");
    EXPECT_TRUE(study->IsArrayEmpty());
}

// In a decimal-comma locale copy writes the user's format, for a
// spreadsheet of that locale; paste reads the comma and the point alike, and
// a number with a thousands separator is no number (missing, as letters are).
TEST_F(DataEditTest, CopyAndPasteInADecimalCommaLocale) {
    ScopedUserLocale de(german());
    study->SetData(1, 1, 1, 11.5f);
    show(GridGroupedByResponse);
    dg->EditCopy();
    EXPECT_TRUE(clip().startsWith("11,5\t12\t101\t102\r\n"));
    setClip("47,5\t2.25\t1.000,5\t7\r\n");
    rec->shown.clear();
    dg->EditPaste();
    EXPECT_EQ(grid->text(2, 3), "47,5");
    EXPECT_EQ(grid->text(2, 4), "2,25");
    EXPECT_EQ(grid->text(2, 7), "");
    EXPECT_EQ(grid->text(2, 8), "7");
    focusGrid();
    focusOther();
    EXPECT_EQ(study->GetData(1, 1, 1), 47.5f);
    EXPECT_EQ(study->GetData(1, 1, 2), 2.25f);
}

TEST_F(DataEditTest, PasteSkipsHeadingsAndPasteToCursorStartsThere) {
    show(GridSectionsBeneath);
    setClip("1\t2\r\n3\t4\r\n5\t6\r\n7\t8\r\n9\t10\r\n11\t12\r\n13\t14\r\n15\t16\r\n");
    dg->EditPaste();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(grid->text(2, 3), "1");
    EXPECT_EQ(grid->text(2, 5), "2"); // Y* skipped
    EXPECT_EQ(grid->text(8, 3), "9"); // replication 2 after its headings
    EXPECT_EQ(grid->text(11, 5), "16");

    show(GridGroupedByResponse);
    grid->select(4, 7);
    setClip("70\t80\r\n90\t100\r\n");
    dg->EditPasteToCursor();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->text(4, 7), "70");
    EXPECT_EQ(grid->text(5, 8), "100");
    EXPECT_EQ(grid->text(3, 7), "4"); // the first paste, stored in the study
    EXPECT_EQ(grid->row(), 4);
    // Three lines from the last run are more than fit: asked.
    grid->select(5, 7);
    setClip("1\t1\r\n1\t1\r\n1\t1\r\n");
    rec->answers = {Answer::Cancel};
    dg->EditPasteToCursor();
    EXPECT_EQ(boxes(), QStringList{shippedEnglish("MNmsg4")});
    EXPECT_EQ(grid->text(5, 7), "90");
}

// Ctrl+V and Shift+Insert put a block of fields (two replications of eight
// runs, as Mockmill copies them) into the grid from the current cell, also
// from the editor that a current cell opens, which takes a single value.
TEST_F(DataEditTest, ThePasteKeysPasteABlockFromTheCurrentCell) {
    struct Key { Qt::Key key; Qt::KeyboardModifiers mods; const char* what; };
    for (const Key& k : {Key{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                         Key{Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"}}) {
        SCOPED_TRACE(k.what);
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(editing ? "in the editor" : "on the grid");
            show(GridGroupedByResponse);
            focusGrid();
            grid->select(2, 3);
            if (editing && !grid->isEditing()) grid->startEdit();
            if (!editing && grid->isEditing()) grid->cancelEdit();
            ASSERT_EQ(grid->isEditing(), editing);
            setClip("409\t420\r\n240\t261\r\n");
            QWidget* target = editing ? grid->editor() : static_cast<QWidget*>(grid);
            QTest::keyClick(target, k.key, k.mods);
            EXPECT_TRUE(rec->shown.empty()) << boxes().join(u'\n').toStdString();
            EXPECT_EQ(grid->text(2, 3), "409");
            EXPECT_EQ(grid->text(2, 4), "420");
            EXPECT_EQ(grid->text(3, 4), "261");
            rec->shown.clear();
        }
    }
    // A single value goes into the editor, to be finished as typed.
    show(GridGroupedByResponse);
    focusGrid();
    grid->select(2, 3);
    if (!grid->isEditing()) grid->startEdit();
    auto* ed = qobject_cast<QLineEdit*>(grid->editor());
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    setClip("12,5");
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(ed->text(), "12,5");
}

TEST_F(DataEditTest, ClearData) {
    study->AddNote(1, 1, "a note");
    study->SetSeq(1, 1, 2);
    study->SetSeq(2, 1, 1);
    show(GridGroupedByResponse);
    rec->answers = {Answer::No};
    dg->EditClear();
    EXPECT_EQ(study->GetData(1, 1, 1), 11.0f);
    EXPECT_FALSE(changed());
    rec->answers = {Answer::Yes};
    dg->EditClear();
    EXPECT_EQ(boxes(), (QStringList{shippedEnglish("MNmsg1"), shippedEnglish("MNmsg1")}));
    EXPECT_TRUE(study->IsArrayEmpty());
    EXPECT_EQ(study->Notes.count(), 0);
    EXPECT_EQ(study->GetSeq(1, 1), 1);
    EXPECT_EQ(grid->text(2, 3), "");
    EXPECT_TRUE(changed());
}

TEST_F(DataEditTest, ExtrapolationExamples) {
    // One replication.
    auto one = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 1);
    const float y[] = {10, MissingValue, 14, 22};
    for (int i = 1; i <= 4; ++i) {
        one->SetData(1, i, 1, y[i - 1]);
        one->SetData(2, i, 1, float(i));
    }
    app().CurStudy = one;
    show(GridGroupedByResponse);
    dg->EditExtrapolate();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_NEAR(one->GetData(1, 2, 1), 50.0 / 3.0, 1e-4);
    EXPECT_EQ(one->GetFlag(1, 2, 1), DataExtrapolated);
    EXPECT_EQ(one->GetFlag(1, 1, 1), 0);
    EXPECT_EQ(grid->text(3, 3), shownNumber("16.666666")); // the single of 50/3, whole
    EXPECT_EQ(grid->cellForeColor(3, 3), colorFromBgr(Red));
    EXPECT_TRUE(changed());

    // Three replications: the run's average.
    auto three = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}}, 3);
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k) {
            three->SetData(1, i, k, float(i * 10 + k));
            three->SetData(2, i, k, float(k));
        }
    three->SetData(1, 2, 1, 5.0f);
    three->SetData(1, 2, 2, MissingValue);
    three->SetData(1, 2, 3, 7.0f);
    app().CurStudy = three;
    show(GridGroupedByResponse);
    dg->EditExtrapolate();
    EXPECT_EQ(three->GetData(1, 2, 2), 6.0f);
    EXPECT_EQ(three->GetFlag(1, 2, 2), DataExtrapolated);
}

TEST_F(DataEditTest, ExtrapolationIsAllOrNothing) {
    // Y run 1 could be filled, but Z run 4 has no value at all.
    study->SetData(1, 1, 2, MissingValue);
    study->SetData(2, 4, 1, MissingValue);
    study->SetData(2, 4, 2, MissingValue);
    show(GridGroupedByResponse);
    dg->EditExtrapolate();
    EXPECT_EQ(boxes(), QStringList{shippedEnglish("MNerr3")});
    EXPECT_EQ(study->GetData(1, 1, 2), MissingValue);
    EXPECT_EQ(study->GetFlag(1, 1, 2), 0);
    EXPECT_FALSE(changed());

    // Free-form and central-composite designs cannot be extrapolated.
    for (int bits : {int(DesUnstructured), int(DesCentralComposite)}) {
        rec->shown.clear();
        study->iDesFlag = int16_t(bits);
        dg->EditExtrapolate();
        EXPECT_EQ(boxes(), QStringList{shippedEnglish("MNerr1")});
    }
    EXPECT_EQ(study->GetData(1, 1, 2), MissingValue);
}

TEST_F(DataEditTest, WipeReadsTheGridBackFirst) {
    show(GridGroupedByResponse);
    dg->EditWipe();
    EXPECT_TRUE(rec->shown.empty()); // nothing extrapolated: no question

    study->SetFlag(1, 3, 1, DataExtrapolated | DataRanked);
    show(GridGroupedByResponse);
    grid->setText(2, 7, "555"); // typed, not yet read back
    rec->answers = {Answer::Yes};
    dg->EditWipe();
    EXPECT_EQ(boxes(), QStringList{shippedEnglish("MNmsg8")});
    EXPECT_EQ(study->GetData(1, 3, 1), MissingValue);
    EXPECT_EQ(study->GetFlag(1, 3, 1), DataRanked);
    EXPECT_EQ(study->GetData(2, 1, 1), 555.0f);
    EXPECT_EQ(grid->text(2, 7), "555");
    EXPECT_EQ(grid->text(4, 3), "");
    EXPECT_TRUE(changed());
}
