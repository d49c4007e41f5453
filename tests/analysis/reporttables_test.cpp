// The tables of the printed reports, built without a window: the worksheet
// in both run orders, the treatments, results and factor-range tables, and
// the reports composed from them.

#include "analysis/reporttables.h"
#include "cataloguefixture.h"
#include "platform/specialvalues.h"
#include "support/recordingui.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "stats/statistics.h"
#include "platform/valuetext.h"
#include "support/factorystudy.h"
#include "support/testpaths.h"
#include "support/userlocale.h"

#include <bit>

namespace vx::test {

namespace {

// Reads as many cells as the table has columns, so comparing the result with a written-out list
// checks the column count as well as the texts. The row must exist; callers assert the row count
// first or know it from the layout.
QStringList rowTexts(const GridTable& g, int r) {
    QStringList cells;
    for (int c = 0; c < g.cols; ++c) cells << g.text(r, c);
    return cells;
}

} // namespace

// Holds the factors and responses from which each test builds its own study. Run levels are
// 1-based indices into the level lists given here: {2, 1, 2} over f1, f2, f3 means 220, 40, B.
class PrintTablesTest : public CatalogueStudyTest {
protected:
    // The base class is set up first because the add calls build on its state. Resin and Cost are
    // given no short name, so the tables must fall back on the full one, while Temperature and
    // Pressure head their columns as Temp and Pr.
    void SetUp() override {
        CatalogueStudyTest::SetUp();
        addFactor("f1", "Temperature", {"180", "220"}, "Temp");
        addFactor("f2", "Pressure", {"40", "60"}, "Pr");
        addFactor("f3", "Resin", {"A", "B"});
        addRespVar("v1", "Yield", "Y");
        addRespVar("v2", "Cost");
    }

    // 2^3 in standard order, one response, replicated.
    std::shared_ptr<Study> eightRuns(int reps, std::initializer_list<const char*> rvs = {"v1"}) {
        // The first factor changes fastest, so run 2 differs from run 1 in temperature only, and
        // run 5 is the first with resin B. No observation is entered, and the tests that use this
        // study need none.
        auto s = makeStudy({"f1", "f2", "f3"}, rvs,
                           {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1},
                            {1, 1, 2}, {2, 1, 2}, {1, 2, 2}, {2, 2, 2}},
                           reps);
        // Replication 1 in the order 3, 1, 4, 2, 7, 5, 8, 6; replication 2 reversed.
        const int order[8] = {3, 1, 4, 2, 7, 5, 8, 6};
        // The first argument of SetSeq is the place in the running order and the last is the run
        // done there: place 1 of replication 1 holds run 3. In replication 2, 9 - k gives run 8 at
        // place 1 and run 1 at place 8.
        for (int k = 1; k <= 8; ++k) {
            s->SetSeq(k, 1, order[k - 1]);
            if (reps > 1) s->SetSeq(k, 2, 9 - k);
        }
        return s;
    }
};

// By run, a run takes one line and its replications stand side by side: two heading rows and 8
// runs make 10 rows; run, three factors, response name and two replications make 7 columns.
TEST_F(PrintTablesTest, WorksheetByRunHasAColumnPerReplication) {
    auto s = eightRuns(2);
    s->iSequence = SequenceByRun;
    GridTable g;
    SetupWorksheet(*s, g);
    ASSERT_EQ(g.rows, 10);
    ASSERT_EQ(g.cols, 7);
    EXPECT_EQ(g.fixedRows, 2);
    EXPECT_EQ(g.fixedCols, 0);
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"", "Factor", "", "", "Response", "Rep", "Rep"}));
    EXPECT_EQ(rowTexts(g, 1), (QStringList{"Run", "Temp", "Pr", "Resin", "", "a", "b"}));
    EXPECT_EQ(rowTexts(g, 2),
              (QStringList{"   1", "180", "40", "A", "Y", "_______ ", "_______ "}));
    EXPECT_EQ(rowTexts(g, 9),
              (QStringList{"   8", "220", "60", "B", "Y", "_______ ", "_______ "}));
    // Row 0 merges; so does the response column, which repeats one name.
    EXPECT_TRUE(g.mergeCells);
    EXPECT_TRUE(g.mergeRow[0]);
    EXPECT_TRUE(g.mergeCol[4]);
    // Column 4 must be the sole merged column. Equal neighbours elsewhere, such as the level 40 in
    // runs 1 and 2, have to stay separate cells.
    EXPECT_EQ(std::count(g.mergeCol.begin(), g.mergeCol.end(), true), 1);
    EXPECT_EQ(g.rowHeight, 400);
    for (const PrintCell& c : g.cells) EXPECT_EQ(c.align, Qt::AlignLeft);
}

// In random order each replication of a run gets its own line, in the order it is to be done: 2
// heading rows and 8 x 2 lines make 18 rows. The replication columns give way to a single Value
// column, and the letter after the run number tells the replications apart.
TEST_F(PrintTablesTest, WorksheetInRandomOrderFollowsEachReplication) {
    auto s = eightRuns(2);
    s->iSequence = SequenceRandom;
    GridTable g;
    SetupWorksheet(*s, g);
    ASSERT_EQ(g.rows, 18);
    ASSERT_EQ(g.cols, 6);
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"", "Factor", "", "", "Response", "Value"}));
    QStringList labels;
    for (int r = 2; r < 18; ++r) labels << g.text(r, 0);
    EXPECT_EQ(labels, (QStringList{"  3a", "  1a", "  4a", "  2a", "  7a", "  5a", "  8a", "  6a",
                                   "  8b", "  7b", "  6b", "  5b", "  4b", "  3b", "  2b", "  1b"}));
    // Run 3 is 180, 60, A.
    EXPECT_EQ(rowTexts(g, 2), (QStringList{"  3a", "180", "60", "A", "Y", "_______ "}));

    // One replication: the label is the run number alone.
    auto single = eightRuns(1);
    // The same table object still holds the 18 rows from above, so a count of 10 also shows that
    // the call lays it out anew. Without a letter the number is padded to four places, the width
    // that number and letter share otherwise.
    SetupWorksheet(*single, g);
    EXPECT_EQ(g.rows, 10);
    EXPECT_EQ(g.text(2, 0), QStringLiteral("   3"));
}

TEST_F(PrintTablesTest, WorksheetGivesEachResponseARow) {
    auto s = eightRuns(1, {"v1", "v2"});
    s->iSequence = SequenceByRun;
    GridTable g;
    SetupWorksheet(*s, g);
    ASSERT_EQ(g.rows, 8 * 2 + 2);
    EXPECT_EQ(rowTexts(g, 2), (QStringList{"   1", "180", "40", "A", "Y", "_______ "}));
    // The second response leaves run and levels blank, since they are those of the line above.
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"", "", "", "", "Cost", "_______ "}));
    EXPECT_EQ(rowTexts(g, 4).first(), QStringLiteral("   2"));
    // With two responses the names alternate down the column, so it is not merged as it is for a
    // single response.
    EXPECT_FALSE(g.mergeCol[4]);
}

TEST_F(PrintTablesTest, WorksheetOfAFreeFormStudyIsEmpty) {
    auto s = eightRuns(1);
    s->iDesFlag = DesUnstructured;
    GridTable g;
    // The table starts with rows of its own, so that a count of zero proves the call cleared it
    // and did not merely leave it untouched.
    g.layout(3, 3);
    SetupWorksheet(*s, g);
    EXPECT_EQ(g.rows, 0);
    EXPECT_TRUE(rec->shown.empty());
}

// One heading row and one line per run, in run order whatever the sequence set in the study. Run 6
// has the levels {2, 1, 2}, hence 220, 40, B.
TEST_F(PrintTablesTest, TreatmentsTableListsTheLevels) {
    auto s = eightRuns(1);
    GridTable g;
    SetupStats1(*s, g);
    ASSERT_EQ(g.rows, 9);
    ASSERT_EQ(g.cols, 4);
    EXPECT_EQ(g.fixedRows, 1);
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"Run", "Temp", "Pr", "Resin"}));
    EXPECT_EQ(rowTexts(g, 6), (QStringList{"   6", "220", "40", "B"}));
    EXPECT_EQ(g.rowHeight, 320);
}

// Reference values from numpy 1.24 (mean, ptp, std with ddof=1) on the same
// numbers, shown to four significant figures.
TEST_F(PrintTablesTest, ResultsTableHasTheRunStatistics) {
    // Three replications give each response six columns, a to c and then mean, range and standard
    // deviation; with the run column that makes 13. The rows are two headings, four runs and the
    // summary.
    auto s = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 3);
    const float y[4][3] = {{12.1f, 12.5f, 11.9f}, {14.0f, 13.2f, 13.8f},
                           {10.4f, MissingValue, 10.9f}, {15.3f, 15.9f, 16.4f}};
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 3; ++k) {
            s->SetData(1, i, k, y[i - 1][k - 1]);
            // Cost is chosen to be checked by hand: run i holds 100i + 1 to 100i + 3, so each run
            // has range 2 and standard deviation 1, and the grand mean is (102 + 202 + 302 + 402)
            // / 4 = 252.
            s->SetData(2, i, k, float(100 * i + k));
        }
    Statistics stats;
    GridTable g;
    SetupStats2(*s, stats, g);
    ASSERT_EQ(g.rows, 4 + 3);
    ASSERT_EQ(g.cols, 2 * (3 + 3) + 1);
    EXPECT_EQ(g.fixedRows, 2);
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"", "Yield", "Yield", "Yield", "", "", "", "Cost",
                                           "Cost", "Cost", "", "", ""}));
    EXPECT_EQ(rowTexts(g, 1), (QStringList{"Run", "a", "b", "c", "Mean", "Range", "Std Dev", "a",
                                           "b", "c", "Mean", "Range", "Std Dev"}));
    EXPECT_EQ(rowTexts(g, 2), (shownNumbers(QStringList{"   1", "12.1", "12.5", "11.9", "12.17", "0.6",
                                           "0.3055", "101", "102", "103", "102", "2", "1"})));
    EXPECT_EQ(rowTexts(g, 3).mid(1, 6),
              (shownNumbers(QStringList{"14", "13.2", "13.8", "13.67", "0.8", "0.4163"})));
    // The missing cell is empty; its run's figures come from the other two.
    EXPECT_EQ(rowTexts(g, 4).mid(1, 6), (shownNumbers(QStringList{"10.4", "", "10.9", "10.65", "0.5", "0.3536"})));
    EXPECT_EQ(rowTexts(g, 5).mid(1, 6),
              (shownNumbers(QStringList{"15.3", "15.9", "16.4", "15.87", "1.1", "0.5508"})));
    // Summary: "Mean:" beside each Mean column, then the grand mean, the
    // mean range and the mean standard deviation; the row is bold.
    EXPECT_EQ(rowTexts(g, 6), (shownNumbers(QStringList{"", "", "", "Mean:", "13.31", "0.75", "0.4065", "", "",
                                           "Mean:", "252", "2", "1"})));
    // The whole summary row is bold, its blank cells included; the last run, just above it, is
    // not.
    for (int c = 0; c < g.cols; ++c) EXPECT_TRUE(g.cell(6, c).bold) << c;
    EXPECT_FALSE(g.cell(5, 4).bold);
    // Written cells right-aligned from row 1 on, except the run column.
    EXPECT_EQ(g.cell(1, 0).align, Qt::AlignLeft);
    EXPECT_EQ(g.cell(2, 0).align, Qt::AlignLeft);
    EXPECT_EQ(g.cell(1, 5).align, Qt::AlignRight);
    EXPECT_EQ(g.cell(2, 1).align, Qt::AlignRight);
    EXPECT_EQ(g.cell(0, 1).align, Qt::AlignLeft);
}

// A single value has no spread, so the range and standard deviation columns are dropped and three
// columns remain. Runs 3 and 4 repeat the levels of runs 1 and 2 but stay runs of their own.
TEST_F(PrintTablesTest, ResultsTableWithOneReplication) {
    auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {2}}, 1);
    const float z[4] = {3.5f, 4.25f, 5.0f, 2.75f};
    for (int i = 1; i <= 4; ++i) s->SetData(1, i, 1, z[i - 1]);
    Statistics stats;
    GridTable g;
    SetupStats2(*s, stats, g);
    ASSERT_EQ(g.cols, 3);
    EXPECT_EQ(rowTexts(g, 1), (QStringList{"Run", "a", "Mean"}));
    EXPECT_EQ(rowTexts(g, 3), (shownNumbers(QStringList{"   2", "4.25", "4.25"})));
    // numpy: mean 3.875.
    EXPECT_EQ(rowTexts(g, 6), (shownNumbers(QStringList{"", "Mean:", "3.875"})));
}

// The printed statistics show each observation as the stored single itself:
// every observation's text reads back as that single, in studies drawn from
// the factory generator.
TEST_F(PrintTablesTest, ResultsTableShowsEachObservationWhole) {
    forEachFactorySeed({1, 2, 3, 5, 8, 13, 21, 34, 55, 89}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed);
        const Study& s = *f.study;
        Statistics stats;
        GridTable g;
        SetupStats2(s, stats, g);
        // k is the number of columns per response: R replications plus three statistics, or plus
        // the mean alone when R is 1. With R = 3, replication 1 of response 2 is in column 1 + 6 +
        // 0 = 7. Run 1 is in row 2, below the two headings.
        const int R = s.iReps, k = R > 1 ? R + 3 : R + 1;
        for (int v = 1; v <= s.StudyRespVars.count(); ++v)
            for (int run = 1; run <= s.iNumRuns; ++run)
                for (int rep = 1; rep <= R; ++rep) {
                    const float x = s.GetData(v, run, rep);
                    const QString text = g.text(run + 1, 1 + (v - 1) * k + rep - 1);
                    // The bits are compared, not the values, so a lost sign of zero would show
                    // too. A failed ASSERT leaves only this lambda; the description it prints
                    // identifies the study.
                    ASSERT_EQ(std::bit_cast<uint32_t>(TextToValue(text)), std::bit_cast<uint32_t>(x))
                        << f.describe() << ": response " << v << " run " << run << " rep " << rep
                        << " shows " << text.toStdString() << " for " << x;
                }
    });
    // Seven figures cannot tell these apart.
    auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 2);
    // Singles of this size are 0.5 apart, so both values are stored exactly and need an eighth
    // figure in print. The small value checks that the exponent form is used where it is due.
    s->SetData(1, 1, 1, 5000006.5f);
    s->SetData(1, 1, 2, 5000005.5f);
    s->SetData(1, 2, 1, 1000009.5f);
    s->SetData(1, 2, 2, 4e-6f);
    Statistics stats;
    GridTable g;
    SetupStats2(*s, stats, g);
    EXPECT_EQ(rowTexts(g, 2).mid(1, 2), shownNumbers({"5000006.5", "5000005.5"}));
    EXPECT_EQ(rowTexts(g, 3).mid(1, 2), shownNumbers({"1000009.5", "4E-06"}));
}

// With no observation entered there is nothing to summarise: the table gets no rows, not even
// headings, and the user is shown no message.
TEST_F(PrintTablesTest, ResultsTableWithoutDataIsEmpty) {
    auto s = makeStudy({"f1"}, {"v1", "v2"}, {{1}, {2}}, 2);
    Statistics stats;
    GridTable g;
    SetupStats2(*s, stats, g);
    EXPECT_EQ(g.rows, 0);
    EXPECT_TRUE(rec->shown.empty());
}

// A free-form study has no level indices. Each treatment carries its settings as text, one per
// factor in the study's order, separated by a bar, and the ranges are computed from those texts.
TEST_F(PrintTablesTest, FactorRangesOfAFreeFormStudy) {
    auto s = makeStudy({"f1", "f2"}, {"v1"}, {}, 1);
    s->iDesFlag = DesUnstructured;
    for (const char* run : {"180|1.5", "220|2.25", "200|3", "190|2"}) {
        auto t = std::make_shared<Treatment>();
        t->sTlist = QString::fromLatin1(run);
        s->Treatments.add(t);
    }
    // The study was made with no runs, so the count has to be set to match the treatments added by
    // hand.
    s->iNumRuns = 4;
    GridTable g;
    SetupStats3(*s, g);
    ASSERT_EQ(g.rows, 3);
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"Factor", "Min", "Max", "Mean"}));
    // numpy: means 197.5 and 2.1875.
    EXPECT_EQ(rowTexts(g, 1), (shownNumbers(QStringList{"Temp", "180", "220", "197.5"})));
    EXPECT_EQ(rowTexts(g, 2), (shownNumbers(QStringList{"Pr", "1.5", "3", "2.1875"})));
    EXPECT_EQ(g.cell(0, 1).align, Qt::AlignRight);
    EXPECT_EQ(g.cell(2, 3).align, Qt::AlignRight);

    // A setting that is no number ends the table there, with a message.
    s->Treatments.item(3)->sTlist = QStringLiteral("200|high");
    // Items count from 1, so the third run was changed, and its temperature of 200 was kept. The
    // first factor is finished before the second is read, which is why its row is still complete;
    // the failing factor leaves its whole row blank, name included.
    SetupStats3(*s, g);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(" [SetupStats3]")));
    EXPECT_EQ(rowTexts(g, 1), (shownNumbers(QStringList{"Temp", "180", "220", "197.5"})));
    EXPECT_EQ(rowTexts(g, 2), (QStringList{"", "", "", ""}));
}

// The statistics report and the worksheet as they print: title, heading
// lines, then each table under its lines; a free-form study adds the factor
// ranges.
TEST_F(PrintTablesTest, ReportsAreComposedInPrintOrder) {
    Problem& p = *app().ThisProblem();
    p.sName = QStringLiteral("Moulding");
    auto s = eightRuns(2);
    s->sName = QStringLiteral("Screening");
    s->sDesignName = QStringLiteral("2^3 full factorial");
    Statistics stats;

    const PrintedReport r = ComposeStatsReport(p, *s, stats);
    EXPECT_EQ(r.title, QStringLiteral("Varidex for Windows - Statistics report"));
    ASSERT_EQ(r.heading.size(), 3u);
    EXPECT_EQ(r.heading[0].label, QStringLiteral("Problem: "));
    EXPECT_EQ(r.heading[0].value, QStringLiteral("Moulding"));
    EXPECT_EQ(r.heading[1].value, QStringLiteral("Screening"));
    EXPECT_EQ(r.heading[2].label, QStringLiteral("Design: "));
    EXPECT_EQ(r.heading[2].value, QStringLiteral("2^3 full factorial"));
    // The study has no observations, so its results table is empty, yet it keeps its place in the
    // report together with the lines above it.
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.parts[0].above, QStringList{QStringLiteral("Treatment table")});
    EXPECT_EQ(rowTexts(r.parts[0].table, 0), (QStringList{"Run", "Temp", "Pr", "Resin"}));
    EXPECT_EQ(r.parts[1].above, (QStringList{" ", " ", "Results"}));
    GridTable results;
    // The table built directly is the yardstick: the report must hold what the setup function
    // gives for the same study.
    SetupStats2(*s, stats, results);
    EXPECT_EQ(r.parts[1].table.rows, results.rows);

    const PrintedReport w = ComposeWorksheetReport(p, *s);
    EXPECT_EQ(w.title, QStringLiteral("Varidex for Windows - Data collection worksheet"));
    // The worksheet adds the run order to the three heading lines of the statistics report,
    // because the same study prints differently in each order.
    ASSERT_EQ(w.heading.size(), 4u);
    EXPECT_EQ(w.heading[3].label, QStringLiteral("Run order: "));
    EXPECT_EQ(w.heading[3].value, s->sSequence());
    ASSERT_EQ(w.parts.size(), 1u);
    EXPECT_TRUE(w.parts[0].above.isEmpty());
    GridTable sheet;
    SetupWorksheet(*s, sheet);
    EXPECT_EQ(w.parts[0].table.rows, sheet.rows);
    EXPECT_EQ(rowTexts(w.parts[0].table, 1), rowTexts(sheet, 1));

    EXPECT_TRUE(rec->shown.empty());

    // The same statistics object serves a second study of another shape here. The factor ranges
    // come third, after the treatments and results, and the mean temperature is (180 + 220) / 2 =
    // 200.
    auto ff = makeStudy({"f1", "f2"}, {"v1"}, {}, 1);
    ff->iDesFlag = DesUnstructured;
    for (const char* run : {"180|1.5", "220|2.25"}) {
        auto t = std::make_shared<Treatment>();
        t->sTlist = QString::fromLatin1(run);
        ff->Treatments.add(t);
    }
    ff->iNumRuns = 2;
    const PrintedReport free = ComposeStatsReport(p, *ff, stats);
    ASSERT_EQ(free.parts.size(), 3u);
    EXPECT_EQ(free.parts[2].above, (QStringList{" ", " ", "Factor ranges"}));
    EXPECT_EQ(rowTexts(free.parts[2].table, 1), (QStringList{"Temp", "180", "220", "200"}));
    EXPECT_TRUE(rec->shown.empty());
}

} // namespace vx::test
