// The data grid driven as the user drives it: laid out, loaded, typed into,
// read back into its study. Expected cells are worked by hand from the layout
// rules for the fixture (F = 2; Y transformed, Z not; R = 2; N = 4).

#include "datagridfixture.h"

#include "frame/helpers.h"
#include "frame/language.h"
#include "platform/vxerror.h"
#include "support/shippedtext.h"
#include "support/userlocale.h"

#include <cmath>

using namespace vx;
using namespace vx::test;

namespace {

// The columns of Y rep p, Y* rep p, Z rep p and the notes column, by layout.
struct Cols {
    int y1, y2, ys1, ys2, z1, z2, notes;
};
const Cols grouped{3, 4, 5, 6, 7, 8, 9};
const Cols right{3, 6, 4, 7, 5, 8, 9};

} // namespace

TEST_F(DataGridTest, HeadingsAndCodesOfEachLayout) {
    show(GridGroupedByResponse);
    EXPECT_EQ(grid->rows(), 6);
    EXPECT_EQ(grid->cols(), 10);
    EXPECT_EQ(grid->fixedRows(), 2);
    EXPECT_EQ(grid->fixedCols(), 3);
    EXPECT_EQ(grid->text(0, 1), "Treatments");
    EXPECT_EQ(grid->text(0, 3), "Y");
    EXPECT_EQ(grid->text(0, 5), "Y*");
    EXPECT_EQ(grid->text(1, 4), "Rep #2");
    EXPECT_EQ(grid->text(1, 0), "Run");
    EXPECT_EQ(grid->text(1, 2), "B");
    EXPECT_EQ(grid->text(1, 9), "Notes");
    EXPECT_EQ(grid->text(4, 0), "3");
    EXPECT_EQ(grid->text(4, 2), "Long");
    EXPECT_EQ(grid->colData(5), 101);
    EXPECT_EQ(grid->rowData(1), 1);
    EXPECT_EQ(grid->colWidth(9), 4000);
    EXPECT_EQ(grid->colWidth(0), 600);
    EXPECT_TRUE(grid->mergeRow(0));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 3);
    EXPECT_TRUE(grid->isEditable());

    show(GridSectionsRight);
    EXPECT_EQ(grid->text(0, 3), "Rep #1");
    EXPECT_EQ(grid->text(0, 6), "Rep #2");
    EXPECT_EQ(grid->text(1, 4), "Y*");
    EXPECT_EQ(grid->text(1, 8), "Z");

    show(GridSectionsBeneath);
    EXPECT_EQ(grid->rows(), 12);
    EXPECT_EQ(grid->fixedRows(), 0);
    EXPECT_EQ(grid->text(6, 0), "Rep #2");
    EXPECT_EQ(grid->text(6, 3), "Results");
    EXPECT_EQ(grid->text(7, 4), "Y*");
    EXPECT_EQ(grid->text(10, 0), "3");
    EXPECT_EQ(grid->rowData(7), 1);
    EXPECT_EQ(grid->rowData(10), 0);
    EXPECT_EQ(grid->cellBackColor(6, 5), QColor(224, 224, 224));
    EXPECT_EQ(grid->colWidth(6), 800);
    EXPECT_EQ(grid->row(), 2);

    // A locked study is laid out in full but cannot be edited.
    study->LockMe();
    show(GridGroupedByResponse);
    EXPECT_EQ(grid->text(1, 9), "Notes");
    EXPECT_EQ(grid->text(0, 3), "Y");
    EXPECT_FALSE(grid->isEditable());
}

TEST_F(DataGridTest, LoadingWritesValuesTransformsFlagsAndNotes) {
    study->SetFlag(1, 2, 2, DataExtrapolated);
    study->AddNote(3, 1, "first");
    study->AddNote(3, 2, "second");
    struct Case {
        int mode;
        Cols c;
    };
    for (const Case& cs : {Case{GridGroupedByResponse, grouped}, Case{GridSectionsRight, right}}) {
        show(cs.mode);
        EXPECT_EQ(grid->text(4, cs.c.y2), "32");
        EXPECT_EQ(grid->text(4, cs.c.z1), "301");
        EXPECT_EQ(grid->text(4, cs.c.ys2), FormatSF(float(std::log10(32.0))));
        EXPECT_EQ(grid->text(4, cs.c.ys2), shownNumber("1.505"));
        EXPECT_EQ(grid->cellBackColor(4, cs.c.ys2), colorFromBgr(Yellow));
        EXPECT_EQ(grid->cellBackColor(4, cs.c.y2), colorFromBgr(White));
        // Run 2 replication 2 of Y is extrapolated: raw and transformed cells
        // carry the colour, Z's cells do not.
        EXPECT_EQ(grid->cellForeColor(3, cs.c.y2), colorFromBgr(Red));
        EXPECT_EQ(grid->cellForeColor(3, cs.c.ys2), colorFromBgr(Red));
        EXPECT_EQ(grid->cellForeColor(3, cs.c.z2), QColor(Qt::black));
        // One notes cell per run: the later note shows.
        EXPECT_EQ(grid->text(4, cs.c.notes), "second");
    }
    show(GridSectionsBeneath);
    EXPECT_EQ(grid->text(4, 6), "first");
    EXPECT_EQ(grid->text(10, 6), "second");
    EXPECT_EQ(grid->text(10, 3), "32");
    EXPECT_EQ(grid->cellForeColor(9, 3), colorFromBgr(Red));

    // Six significant digits survive; a missing value is an empty cell.
    study->SetData(2, 1, 1, 123.456f);
    study->SetData(1, 1, 1, MissingValue);
    show(GridGroupedByResponse);
    EXPECT_EQ(grid->text(2, 7), shownNumber("123.456"));
    EXPECT_EQ(grid->text(2, 3), "");
    EXPECT_EQ(grid->text(2, 5), "");
}

TEST_F(DataGridTest, TypedEntriesAreJudgedAndStored) {
    show(GridGroupedByResponse);
    struct Case {
        QString typed;
        int allowMissing;
        QString shown; // the cell's text afterwards
        bool changes;
        QString why; // the message of a refused entry
    };
    const auto notANumber = [](const char* typed) {
        return FormatPercentS(FormatPercentS(shippedEnglish("MNmsgp"), typed),
                              runInDecimalCommaLocale() ? "',' or '.'" : "'.'");
    };
    const QString outOfRange = shippedEnglish("MNmsgq");
    const Case cases[] = {
        {"12.50", 1, shownNumber("12.5"), true, {}},
        {"1e3", 1, "1000", true, {}},
        {"999999424", 1, "999999424", true, {}},
        {"abc", 1, "21", false, notANumber("abc")},
        {"max", 1, "21", false, notANumber("max")},
        {"1.234,5", 1, "21", false, notANumber("1.234,5")}, // grouping is no number
        {"999999488", 1, "21", false, FormatPercentS(outOfRange, "999999488")},
        {"1e12", 1, "21", false, FormatPercentS(outOfRange, "1e12")},
        {"", 0, "21", false, shippedEnglish("MNmsgr")},
        {"", 1, "", true, {}},
        {" 21 ", 1, "21", false, {}}, // the same text again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        grid->setText(3, 3, "21");
        settings().AllowMissing = int16_t(c.allowMissing);
        app().ThisProblem()->bChanged = false;
        rec->shown.clear();
        typeInto(3, 3, c.typed);
        EXPECT_EQ(grid->text(3, 3), c.shown);
        EXPECT_EQ(changed(), c.changes);
        // A refused entry says why; an accepted one says nothing.
        EXPECT_EQ(boxes(), c.why.isEmpty() ? QStringList() : QStringList{c.why});
    }
    // A transformed cell follows its raw cell: Y* rep 1 lies R columns right.
    typeInto(3, 3, "100");
    EXPECT_EQ(grid->text(3, 5), "2");
    typeInto(3, 3, "");
    EXPECT_EQ(grid->text(3, 5), "");
    // The notes column takes free text and marks the document.
    app().ThisProblem()->bChanged = false;
    typeInto(2, 9, "odd smell");
    EXPECT_EQ(grid->text(2, 9), "odd smell");
    EXPECT_TRUE(changed());

    // Read back into the study when the grid loses the focus.
    focusOther();
    EXPECT_EQ(study->GetData(1, 2, 1), MissingValue);
    ASSERT_EQ(study->Notes.count(), 1);
    EXPECT_EQ(study->Notes.item(1)->sText, "odd smell");
}

// Typed with the user's decimal comma, a value is stored as the number and
// shown as typed; the transformed partner and a paste follow the same rule.
TEST_F(DataGridTest, ADecimalCommaIsTheDecimalPointWhereTheUserWritesIt) {
    ScopedUserLocale de(german());
    show(GridGroupedByResponse);
    typeInto(3, 3, "47,5");
    EXPECT_EQ(grid->text(3, 3), "47,5");
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(grid->text(3, 5), FormatSF(float(std::log10(47.5))));
    EXPECT_TRUE(grid->text(3, 5).contains(u','));
    typeInto(4, 3, "2.25");
    EXPECT_EQ(grid->text(4, 3), "2,25");
    focusOther();
    EXPECT_EQ(study->GetData(1, 2, 1), 47.5f);
    EXPECT_EQ(study->GetData(1, 3, 1), 2.25f);
    // Loaded again, the grid shows the user's format, the numeric levels of
    // the treatments alike.
    Factor& temp = *app().ThisProblem()->Factors.item(QStringLiteral("f1"));
    temp.Levels[0].sName = QStringLiteral("1.5");
    temp.Levels[1].sName = QStringLiteral("2.5");
    show(GridGroupedByResponse);
    EXPECT_EQ(grid->text(3, 3), "47,5");
    EXPECT_EQ(grid->text(2, 1), "1,5");
    EXPECT_EQ(grid->text(3, 1), "2,5");
    EXPECT_EQ(grid->text(3, 2), "Short");
}

TEST_F(DataGridTest, CellsThatCannotBeEdited) {
    study->SetFlag(2, 1, 1, DataExtrapolated);
    show(GridSectionsBeneath);
    focusGrid();
    struct Case {
        int row, col;
        bool editable;
    };
    const Case cases[] = {
        {2, 3, true},   // Y run 1
        {2, 4, false},  // Y*: transformed
        {2, 5, false},  // Z run 1: extrapolated
        {7, 3, false},  // a heading row of replication 2
        {8, 5, true},   // Z run 1 replication 2
        {8, 6, true},   // notes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        grid->cancelEdit();
        grid->select(c.row, c.col);
        EXPECT_EQ(grid->startEdit(), c.editable);
    }
    grid->cancelEdit();
    // Factor columns are fixed in designed studies.
    EXPECT_FALSE(grid->moveTo(2, 1) && grid->col() == 1);
}

TEST_F(DataGridTest, AValueTypedIntoAnExcludedCellIsANewMeasurement) {
    // Y of run 2 and Z of run 3, replication 1, were excluded; they keep
    // their values 21 and 301 but read as missing.
    study->SetFlag(1, 2, 1, DataExcluded);
    study->SetFlag(2, 3, 1, DataExcluded | DataRanked);
    show(GridGroupedByResponse);
    const QColor excluded(150, 150, 150);
    EXPECT_EQ(grid->text(3, 3), "");
    EXPECT_EQ(grid->cellBackColor(3, 3), excluded);
    EXPECT_EQ(grid->cellBackColor(4, 7), excluded);
    EXPECT_EQ(grid->cellBackColor(3, 4), colorFromBgr(White));

    typeInto(3, 3, "5.5");
    EXPECT_EQ(grid->text(3, 3), shownNumber("5.5"));
    EXPECT_EQ(grid->cellBackColor(3, 3), colorFromBgr(White));
    focusOther();
    EXPECT_EQ(study->GetData(1, 2, 1), 5.5f);
    EXPECT_EQ(study->GetFlag(1, 2, 1), 0);
    // The cell nobody typed into stays excluded with its value, and the
    // study is not full.
    EXPECT_EQ(study->GetFlag(2, 3, 1), DataExcluded | DataRanked);
    EXPECT_EQ(study->dataArray().cell(2, 3, 1).value, 301.0f);
    EXPECT_FALSE(study->bDataFull);
    // It still looks excluded after a highlight comes and goes.
    dg->HighlightGridEntry(3, 1, true);
    dg->HighlightGridEntry(3, 1, false);
    EXPECT_EQ(grid->cellBackColor(4, 7), excluded);
    EXPECT_EQ(grid->cellBackColor(4, 3), colorFromBgr(White));
    show(GridGroupedByResponse);
    EXPECT_EQ(grid->text(3, 3), shownNumber("5.5"));
    EXPECT_EQ(grid->cellBackColor(3, 3), colorFromBgr(White));
}

TEST_F(DataGridTest, EnterMovesByTheNavigationSetting) {
    struct Case {
        int navigation, row, col, toRow, toCol;
    };
    // Grouped layout: rows 2..5, columns 3..9.
    const Case cases[] = {
        {0, 2, 3, 3, 3}, // down
        {0, 5, 3, 2, 4}, // last row: page up, then right
        {1, 2, 3, 2, 4}, // right
        {1, 2, 9, 3, 3}, // notes column: first data column of the next row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.navigation << " " << c.row << "," << c.col);
        settings().Navigation = int16_t(c.navigation);
        show(GridGroupedByResponse);
        typeInto(c.row, c.col, "5");
        EXPECT_EQ(grid->row(), c.toRow);
        EXPECT_EQ(grid->col(), c.toCol);
        EXPECT_TRUE(grid->isEditing());
    }
}

TEST_F(DataGridTest, AnErrorDuringEnterNavigationIsReportedAndEditingGoesOn) {
    settings().Navigation = 1;
    show(GridGroupedByResponse);
    // Something else that watches the cursor fails once, on the step that
    // Enter in the notes column takes back to the first data column.
    bool failOnce = true;
    QObject::connect(grid, &FlexGrid::enterCell, [&](int, int col) {
        if (failOnce && col == 3) {
            failOnce = false;
            throw VxError::subscript();
        }
    });
    typeInto(2, 9, "note");
    EXPECT_EQ(boxes(), QStringList({"Subscript out of range [KeyPressEdit]"}));
    EXPECT_EQ(grid->text(2, 9), "note");
    // The step's quiet moving is over: a cell entered starts its edit again.
    grid->cancelEdit();
    grid->moveTo(4, 4);
    EXPECT_TRUE(grid->isEditing());
}

TEST_F(DataGridTest, ReadBackGoesToTheGridsOwnStudyInEveryLayout) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        study->ZapNotes();
        study->AddNote(3, 1, "first");
        study->AddNote(3, 2, "second");
        show(mode);
        const GridLayout& g = dg->layout();
        grid->setText(g.rowOf(4, 2), g.colOf(3, 2), "77"); // Z run 4 replication 2
        // The tree moves the current study before the focus leaves the grid.
        auto otherStudy = std::make_shared<Study>(*study);
        app().CurStudy = otherStudy;
        focusGrid();
        focusOther();
        app().CurStudy = study;
        EXPECT_EQ(study->GetData(2, 4, 2), 77.0f);
        EXPECT_EQ(otherStudy->GetData(2, 4, 2), 402.0f);
        // Every replication's note survives the round trip.
        ASSERT_EQ(study->Notes.count(), 2);
        EXPECT_EQ(study->Notes.item(1)->iRep, 1);
        EXPECT_EQ(study->Notes.item(1)->sText, "first");
        EXPECT_EQ(study->Notes.item(2)->iRep, 2);
        EXPECT_EQ(study->Notes.item(2)->sText, "second");
        study->SetData(2, 4, 2, 402.0f);
    }
    // In a horizontal layout an edited note replaces the note it showed.
    show(GridSectionsRight);
    grid->setText(4, 9, "changed");
    focusGrid();
    focusOther();
    ASSERT_EQ(study->Notes.count(), 2);
    EXPECT_EQ(study->Notes.item(1)->sText, "first");
    EXPECT_EQ(study->Notes.item(2)->sText, "changed");
    EXPECT_EQ(study->Notes.item(2)->iRep, 2);

    // Outside the data view nothing is read back.
    grid->setText(4, 9, "");
    app().CurView = QStringLiteral("Study");
    focusGrid();
    focusOther();
    EXPECT_EQ(study->Notes.count(), 2);
}

TEST_F(DataGridTest, FreeFormRowsBecomeRunsAndNothingTypedIsLost) {
    showEmptyFreeForm();
    EXPECT_EQ(grid->rows(), 502);
    EXPECT_EQ(grid->fixedCols(), 1);
    EXPECT_EQ(grid->text(501, 0), "500");
    EXPECT_EQ(grid->colData(4), 101);
    // Grid runs 1 to 3 complete, 4 without its Z, 5 complete, 6 without its
    // B setting, 7 only a note, 8 with a B setting that is no number.
    const char* rows[][4] = {{"1", "10", "5", "50"}, {"2", "20", "6", "60"},
                             {"3", "30", "7", "70"}, {"4", "40", "8", ""},
                             {"5", "50", "9", "90"}, {"6", "", "10", "100"},
                             {"", "", "", ""},       {"8", "abc", "12", "120"}};
    for (int i = 0; i < 8; ++i)
        for (int c : {1, 2, 3, 5})
            grid->setText(i + 2, c, rows[i][c == 5 ? 3 : c - 1]);
    grid->setText(8, 6, "spare");
    focusGrid();
    focusOther();
    // A missing response is a missing observation; a missing setting is no run.
    ASSERT_EQ(study->iNumRuns, 5);
    EXPECT_EQ(study->Treatments.item(5)->sTlist, "5|50");
    EXPECT_EQ(study->GetData(2, 4, 1), MissingValue);
    EXPECT_EQ(study->GetData(1, 5, 1), 9.0f);
    EXPECT_EQ(study->GetData(2, 5, 1), 90.0f);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(study->Treatments.item(i)->sTlist.contains("-1E+09"));
    EXPECT_EQ(study->Notes.count(), 0);
    // The user is told once, the rows named as the grid numbers them.
    EXPECT_EQ(boxes(), QStringList({FormatPercentS(shippedEnglish("MNmsgo"), "6, 7, 8")}));
    // They stay in the grid, and leaving it again says nothing new.
    focusGrid();
    EXPECT_EQ(grid->text(7, 1), "6");
    EXPECT_EQ(grid->text(8, 6), "spare");
    focusOther();
    EXPECT_EQ(boxes().size(), 1);

    // Back in the study's grid, as the tree shows it: the runs from the top,
    // the rows still to complete at their places among them (here below them).
    show(GridSectionsBeneath);
    EXPECT_EQ(grid->text(6, 1), "5");
    EXPECT_EQ(grid->text(7, 1), "6");
    EXPECT_EQ(grid->text(7, 3), "10");
    EXPECT_EQ(grid->text(8, 6), "spare");
    EXPECT_EQ(grid->text(9, 2), "abc");
    EXPECT_EQ(grid->text(10, 1), "");
    focusGrid();
    focusOther();
    EXPECT_EQ(boxes().size(), 1);
    ASSERT_EQ(study->iNumRuns, 5);

    // Completed, a row becomes the next run, with its note.
    typeInto(7, 2, "60");
    typeInto(8, 1, "7");
    typeInto(8, 2, "70");
    focusOther();
    ASSERT_EQ(study->iNumRuns, 7);
    EXPECT_EQ(study->Treatments.item(6)->sTlist, "6|60");
    EXPECT_EQ(study->GetData(1, 6, 1), 10.0f);
    ASSERT_EQ(study->Notes.count(), 1);
    EXPECT_EQ(study->Notes.item(1)->iRun, 7);
    EXPECT_EQ(boxes().size(), 1); // only row 9 is left, and it was named

    // Later replications, which the grid does not show, stay with their runs
    // when a row is emptied and the runs move up, also when the grid has not
    // been shown again since the last read-back.
    study->SetData(1, 3, 2, 333.0f);
    study->SetData(1, 5, 2, 555.0f);
    show(GridSectionsBeneath);
    EXPECT_EQ(grid->text(4, 2), "30");
    for (int c = 1; c < 7; ++c)
        grid->setText(3, c, "");
    focusGrid();
    focusOther();
    ASSERT_EQ(study->iNumRuns, 6);
    EXPECT_EQ(study->GetData(1, 2, 1), 7.0f);
    EXPECT_EQ(study->GetData(1, 2, 2), 333.0f);
    for (int c = 1; c < 7; ++c)
        grid->setText(4, c, "");
    focusGrid();
    focusOther();
    ASSERT_EQ(study->iNumRuns, 5);
    EXPECT_EQ(study->GetData(1, 3, 2), 555.0f);
}

// A run whose setting is emptied waits at its place among the runs: shown
// again, the grid has it there, every message names that row, and the setting
// typed back makes it the same run, with its number, values and notes.
TEST_F(DataGridTest, AFreeFormRunWaitingForItsSettingKeepsItsPlaceAndNumber) {
    showEmptyFreeForm();
    // Columns: A, B, Y, Y*, Z, notes.
    for (int i = 1; i <= 5; ++i) {
        grid->setText(i + 1, 1, QString::number(i));
        grid->setText(i + 1, 2, QString::number(10 * i));
        grid->setText(i + 1, 3, QString::number(100 + i));
        grid->setText(i + 1, 5, QString::number(200 + i));
    }
    grid->setText(3, 6, "run two");
    focusGrid();
    focusOther();
    ASSERT_EQ(study->iNumRuns, 5);
    study->SetData(1, 2, 2, 777.0f); // replication 2, which the grid does not show
    study->AddNote(2, 2, "second of two");

    show(GridSectionsBeneath);
    typeInto(3, 1, "");
    focusOther();
    ASSERT_EQ(study->iNumRuns, 4);
    EXPECT_EQ(boxes(), QStringList({FormatPercentS(shippedEnglish("MNmsgo"), "2")}));
    const QString waitingAtTwo = study->sName + QStringLiteral(": 2\n");
    EXPECT_TRUE(dg->runsWaitingText().contains(waitingAtTwo)) << dg->runsWaitingText().toStdString();

    // Shown again, as a click on the data node shows it: at its place.
    show(GridSectionsBeneath);
    EXPECT_EQ(grid->text(3, 1), "");
    EXPECT_EQ(grid->text(3, 2), "20");
    EXPECT_EQ(grid->text(3, 6), "run two");
    EXPECT_EQ(grid->text(2, 1), "1");
    EXPECT_EQ(grid->text(4, 1), "3");
    EXPECT_EQ(grid->text(6, 1), "5");
    EXPECT_EQ(grid->text(7, 1), "");
    EXPECT_TRUE(dg->runsWaitingText().contains(waitingAtTwo)) << dg->runsWaitingText().toStdString();
    focusGrid();
    focusOther();
    EXPECT_EQ(boxes().size(), 1); // nothing new to say

    typeInto(3, 1, "2");
    focusOther();
    ASSERT_EQ(study->iNumRuns, 5);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(study->Treatments.item(i)->sTlist, QString::number(i) + u'|' + QString::number(10 * i));
        EXPECT_EQ(study->GetData(1, i, 1), float(100 + i));
        EXPECT_EQ(study->GetData(2, i, 1), float(200 + i));
    }
    EXPECT_EQ(study->GetData(1, 2, 2), 777.0f);
    ASSERT_EQ(study->Notes.count(), 2);
    for (const auto& n : study->Notes) {
        EXPECT_EQ(n->iRun, 2);
        EXPECT_EQ(n->sText, n->iRep == 1 ? "run two" : "second of two");
    }
    EXPECT_TRUE(dg->runsWaitingText().isEmpty());
}

TEST_F(DataGridTest, GaugeReadingsAndHighlights) {
    show(GridGroupedByResponse);
    dg->gaugeReading("55.5");
    EXPECT_FALSE(changed()); // the grid does not have the focus
    focusGrid();
    grid->moveTo(2, 3);
    dg->gaugeReading("55.5");
    EXPECT_TRUE(changed());
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editText(), "55.5");
    ASSERT_TRUE(grid->finishEdit());
    EXPECT_EQ(grid->text(2, 3), shownNumber("55.5")); // a gauge reading has "."

    // A locked study's grid takes no reading and stays unchanged.
    study->LockMe();
    show(GridGroupedByResponse);
    app().ThisProblem()->bChanged = false;
    focusOther();
    focusGrid();
    dg->gaugeReading("1");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(changed());

    // The highlight colours the raw cells of both variables, never Y*.
    dg->HighlightGridEntry(3, 2, true);
    EXPECT_EQ(grid->cellBackColor(4, 4), colorFromBgr(Cyan));
    EXPECT_EQ(grid->cellBackColor(4, 8), colorFromBgr(Cyan));
    EXPECT_EQ(grid->cellBackColor(4, 6), colorFromBgr(Yellow));
    EXPECT_EQ(grid->cellBackColor(4, 3), colorFromBgr(White));
    dg->HighlightGridEntry(3, 2, false);
    EXPECT_EQ(grid->cellBackColor(4, 4), colorFromBgr(White));
}

TEST_F(DataGridTest, ToggleHidesAndShowsTheFactorColumns) {
    for (int mode : {0, 1, 2}) {
        show(mode);
        dg->FactorColumnsShown = true;
        dg->ToolsToggle();
        EXPECT_EQ(grid->colWidth(1), 0);
        EXPECT_EQ(grid->colWidth(2), 0);
        EXPECT_EQ(grid->colWidth(3), 800);
        dg->ToolsToggle();
        EXPECT_EQ(grid->colWidth(2), 800);
    }
}
