// The design viewer's table, and its lines in the print log.

#include "designfixture.h"

#include "designs/designview.h"
#include "support/userlocale.h"

using namespace vx;
using namespace vx::test;

namespace {

// Each test builds a small study, turns it into a DesignView and compares the grid cell by cell.
// chooseKind lists the designs for the factors added so far and builds the chosen one into the
// study, so factors must come first; tests then change the study by hand to reach rarer cases. The
// grid has three heading rows, then one row per run, then the alias rows. Its columns are the run
// number, one per factor, one per contrast and a spare one at the end.
class DesignViewTest : public DesignTest {
protected:
    bool chooseKind(QStringView tag, const QString& runs = {}) {
        const DesignTable t = list();
        return ChooseDesign(*study, rowOf(t, tag, runs), t.cls, env());
    }
    QStringList row(const DesignView& v, int r) const {
        QStringList out;
        for (int c = 0; c < v.cells.columnCount(); ++c)
            out << v.cells.cellText(r, c);
        return out;
    }
};

TEST_F(DesignViewTest, AFractionShowsRunsContrastsAndAliases) {
    addFactors({levels(2), levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::TwoKP));
    // A word that names a factor outside the study is not shown.
    study->Contrasts.item(1)->sAliases = QStringLiteral("BC,-AZ,ABC");
    const DesignView v = BuildDesignView(*study, false);
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(v.runs, 4);
    EXPECT_EQ(v.factors, 3);
    EXPECT_EQ(v.contrasts, 3);
    // Contrast 1 has the longest list: BC and ABC remain of its three words, so two alias rows are
    // needed. The other contrasts have one word each and leave the second row blank.
    EXPECT_EQ(v.aliasRows, 2);
    // Four runs, three heading rows and two alias rows; below, three factors, three contrasts, and
    // the run and spare columns.
    ASSERT_EQ(v.cells.rowCount(), 4 + 3 + 2);
    ASSERT_EQ(v.cells.columnCount(), 3 + 3 + 2);
    EXPECT_EQ(row(v, 0), QStringList({"", "Treatments", "Treatments", "Treatments", "Contrasts",
                                      "Contrasts", "Contrasts", "Contrasts"}));
    EXPECT_EQ(row(v, 1), QStringList({"", "F1", "F2", "F3", "A", "B", "C", ""}));
    EXPECT_EQ(row(v, 2), QStringList({"Run", "", "", "", "F1", "F2", "F3", ""}));
    // Level 1 (10) is coded -1 and level 2 (20) is coded 1. F3 follows the product of the other
    // two: -1 times -1 is 1, hence 20.
    EXPECT_EQ(row(v, 3), QStringList({"1", "10", "10", "20", "-1", "-1", "1", ""}));
    EXPECT_EQ(row(v, 6), QStringList({"4", "20", "20", "20", "1", "1", "1", ""}));
    EXPECT_EQ(row(v, 7), QStringList({"", "", "", "Alias:", "BC", "AC", "AB", ""}));
    // ABC takes the second alias row because the dropped word leaves no gap.
    EXPECT_EQ(row(v, 8), QStringList({"", "", "", "", "ABC", "", "", ""}));
    EXPECT_TRUE(v.contrastsColoured);
    EXPECT_TRUE(v.aliasesWritten);
    EXPECT_TRUE(v.cells.isMergedRow(0));
    EXPECT_EQ(v.meanings[0], "1v2");
    // Column 0 is the run number and columns 1 to 3 are the factors, so column 4 is contrast 1.
    EXPECT_EQ(v.contrastAt(4), 1);
    EXPECT_EQ(v.contrastAt(7), 0); // the spare column
}

TEST_F(DesignViewTest, EntriesWithAndWithoutPlus) {
    addFactors({levels(3), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    study->AddCentrePoints(1);
    // A fraction at run 1 of the fifth contrast, to test a coefficient that is not a whole number.
    study->Contrasts.item(5)->fSetLevel(1, 0.5f);
    // Run 1 then the centre run (7).
    const DesignView plain = BuildDesignView(*study, false);
    // With two factors, contrast k stands in column 2 + k, so mid(3, 5) takes all five contrasts.
    // Run n stands in row n + 2.
    EXPECT_EQ(row(plain, 3).mid(3, 5), QStringList({"-1", "1", "-1", "1", shownNumber("0.5")}));
    EXPECT_EQ(row(plain, 9).mid(3, 5), QStringList({"0", "0", "0", "0", "0"}));
    const DesignView plus = BuildDesignView(*study, true);
    EXPECT_EQ(row(plus, 3).mid(3, 5), QStringList({"-1", "+1", "-1", "+1", shownNumber("+0.5")}));
    // Zero gets no sign even when plus signs are asked for.
    EXPECT_EQ(row(plus, 9).mid(3, 5), QStringList({"0", "0", "0", "0", "0"}));
    // An interaction has no main factor.
    EXPECT_EQ(plain.cells.cellText(2, 2 + 4), "");
    EXPECT_EQ(plain.cells.cellText(2, 2 + 1), "F1");
    EXPECT_EQ(plain.aliasRows, 0);
    EXPECT_FALSE(plain.aliasesWritten);
}

TEST_F(DesignViewTest, AStudyWithoutADesignShowsItsHeadingsAlone) {
    addFactors({levels(2), levels(2)});
    const DesignView v = BuildDesignView(*study, false);
    ASSERT_EQ(v.cells.rowCount(), 3);
    // With no contrasts, the one Contrasts heading belongs to the spare column.
    EXPECT_EQ(row(v, 0), QStringList({"", "Treatments", "Treatments", "Contrasts"}));
    EXPECT_FALSE(v.contrastsColoured);
}

TEST_F(DesignViewTest, AFreeFormDesignShowsItsRunsAlone) {
    addFactors({levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::Unstructured));
    auto t = std::make_shared<Treatment>();
    // Here the treatment holds the values themselves, separated by a bar, not level numbers.
    t->sTlist = QStringLiteral("12.5|17");
    study->Treatments.add(t);
    study->iNumRuns = 1;
    auto c = std::make_shared<Contrast>();
    c->sName = QStringLiteral("A");
    c->sAliases = QStringLiteral("B");
    study->Contrasts.add(c);
    const DesignView v = BuildDesignView(*study, false);
    // Three headings and one run: the contrast added above gets no column, and its alias no row.
    ASSERT_EQ(v.cells.rowCount(), 4);
    EXPECT_EQ(row(v, 3), QStringList({"1", shownNumber("12.5"), "17", "", ""}));
    EXPECT_EQ(row(v, 1), QStringList({"", "F1", "F2", "", ""}));
    EXPECT_FALSE(v.contrastsColoured);
    EXPECT_FALSE(v.aliasesWritten);
}

TEST_F(DesignViewTest, LogLinesWriteEachHeadingOnce) {
    // Four runs, two factors, three contrasts, no aliases: 7 lines of 7 fields.
    addFactors({levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    const QStringList lines = DesignLogLines(BuildDesignView(*study, false).cells);
    ASSERT_EQ(lines.size(), 7);
    for (const QString& l : lines)
        EXPECT_EQ(l.split(u'\t').size(), 7) << l.toStdString();
    // A repeated heading is written at its first column only, but its tabs stay, so the fields
    // still line up with the lines below.
    EXPECT_EQ(lines[0], "\tTreatments\t\tContrasts\t\t\t");
    EXPECT_EQ(lines[1], "\tF1\tF2\tA\tB\tAB\t");
    EXPECT_EQ(lines[3], "1\t10\t10\t-1\t-1\t1\t");
}

TEST_F(DesignViewTest, AnErrorStopsTheTableWhereItIs) {
    addFactors({levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    // Run 3 now has a level for factor 1 alone, so filling fails at grid row 5.
    study->Treatments.item(3)->sTlist = QStringLiteral("1"); // factor 2 missing
    const DesignView v = BuildDesignView(*study, false);
    // The error is shown as a message and the call still returns a view, holding what was filled
    // before the failure.
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith("[LoadViewDesign]"));
    EXPECT_EQ(v.cells.cellText(4, 2), "20"); // run 2 was shown
    // Contrast headings are filled after the runs, so a failure among the runs leaves them blank.
    EXPECT_EQ(v.cells.cellText(1, 3), "");   // contrasts never were
}

} // namespace
