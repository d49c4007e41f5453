// Where runs, replications, response columns and notes sit in each layout of
// the data grid. Expected addresses are worked by hand from the layout rules
// for a study with factors A and B, response variables Y (log-transformed)
// and Z, and 2 replications.

#include "model/studyfixture.h"

#include "mainwindow/gridlayout.h"

using namespace vx;
using namespace vx::test;

namespace {

class GridLayoutTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        addFactor("f1", "Temp", {"Lo", "Hi"}, "A");
        addFactor("f2", "Time", {"Lo", "Hi"}, "B");
        addRespVar("v1", "Yield", "Y");
        addRespVar("v2", "Cost", "Z");
        study = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 2);
        study->StudyRespVars.item(1)->iType = XformLog10;
    }
    std::vector<int> codes(const GridLayout& g) {
        std::vector<int> out;
        for (int c = 0; c < g.cols(); ++c)
            out.push_back(g.colData(c));
        return out;
    }
    std::shared_ptr<Study> study;
};

} // namespace

TEST_F(GridLayoutTest, SizesAndColumnCodesOfEachLayout) {
    struct Case {
        int mode;
        bool freeForm;
        int runs;
        GridLayout::Kind kind;
        int rows, cols, fixedRows, fixedCols;
        std::vector<int> codes;
    };
    using K = GridLayout::Kind;
    const Case cases[] = {
        {GridGroupedByResponse, false, 4, K::GroupedByResponse, 6, 10, 2, 3,
         {0, 0, 0, 1, 1, 101, 101, 2, 2, 0}},
        {GridSectionsRight, false, 4, K::SectionsRight, 6, 10, 2, 3,
         {0, 0, 0, 1, 101, 2, 1, 101, 2, 0}},
        {GridSectionsBeneath, false, 4, K::SectionsBeneath, 12, 7, 0, 3, {0, 0, 0, 1, 101, 2, 0}},
        {GridSectionsBeneath, true, 4, K::FreeForm, 502, 7, 2, 1, {0, 0, 0, 1, 101, 2, 0}},
        {GridGroupedByResponse, false, 0, K::GroupedByResponse, 502, 10, 2, 3,
         {0, 0, 0, 1, 1, 101, 101, 2, 2, 0}},
        {GridSectionsRight, false, 0, K::SectionsRight, 2, 10, 2, 3,
         {0, 0, 0, 1, 101, 2, 1, 101, 2, 0}},
        {GridSectionsBeneath, false, 0, K::SectionsBeneath, 4, 7, 0, 3, {0, 0, 0, 1, 101, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " free " << c.freeForm
                                        << " runs " << c.runs);
        study->iNumRuns = int16_t(c.runs);
        study->iDesFlag = c.freeForm ? DesUnstructured : 0;
        const GridLayout g = GridLayout::of(*study, c.mode);
        EXPECT_EQ(g.kind(), c.kind);
        EXPECT_EQ(g.rows(), c.rows);
        EXPECT_EQ(g.cols(), c.cols);
        EXPECT_EQ(g.fixedRows(), c.fixedRows);
        EXPECT_EQ(g.fixedCols(), c.fixedCols);
        EXPECT_EQ(g.notesCol(), c.cols - 1);
        EXPECT_EQ(codes(g), c.codes);
    }
    EXPECT_FALSE(GridLayout::of(*study, 3).isValid());
}

TEST_F(GridLayoutTest, CellsOfRunsAndReplications) {
    // (mode, run, rep, position) -> (row, col), F = 2.
    struct Case {
        int mode, run, rep, pos, row, col;
    };
    const Case cases[] = {
        {GridGroupedByResponse, 3, 2, 1, 4, 4},  // Y rep 2
        {GridGroupedByResponse, 3, 2, 2, 4, 6},  // Y* rep 2: R columns right of Y rep 2
        {GridGroupedByResponse, 1, 1, 3, 2, 7},  // Z rep 1
        {GridSectionsRight, 3, 2, 1, 4, 6},
        {GridSectionsRight, 3, 2, 2, 4, 7},      // Y* next to Y
        {GridSectionsRight, 4, 1, 3, 5, 5},
        {GridSectionsBeneath, 3, 2, 1, 10, 3},   // run 3 of replication 2 is row 10
        {GridSectionsBeneath, 1, 1, 3, 2, 5},
        {GridSectionsBeneath, 4, 2, 2, 11, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " run " << c.run);
        const GridLayout g = GridLayout::of(*study, c.mode);
        EXPECT_EQ(g.rowOf(c.run, c.rep), c.row);
        EXPECT_EQ(g.colOf(c.pos, c.rep), c.col);
        const auto cell = g.cellAt(c.row, c.col);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->run, c.run);
        EXPECT_EQ(cell->rep, c.rep);
        EXPECT_EQ(cell->pos, c.pos);
    }
}

TEST_F(GridLayoutTest, EveryResponseCellRoundTripsAndNothingElseIsOne) {
    for (int mode : {0, 1, 2}) {
        for (bool freeForm : {false, true}) {
            study->iDesFlag = freeForm ? DesUnstructured : 0;
            const GridLayout g = GridLayout::of(*study, mode);
            int found = 0;
            for (int r = 0; r < g.rows(); ++r)
                for (int c = 0; c < g.cols(); ++c) {
                    const auto cell = g.cellAt(r, c);
                    if (!cell) continue;
                    ++found;
                    EXPECT_EQ(g.rowOf(cell->run, cell->rep), r);
                    EXPECT_EQ(g.colOf(cell->pos, cell->rep), c);
                    EXPECT_FALSE(g.isHeadingRow(r));
                    const auto& p = g.position(cell->pos);
                    EXPECT_EQ(g.colData(c), p.transformed ? p.rv + 100 : p.rv);
                }
            EXPECT_EQ(found, g.runRows() * g.repCount() * 3) << "mode " << mode;
        }
    }
}

TEST_F(GridLayoutTest, HeadingRowsNotesAndTransformedPartners) {
    const GridLayout beneath = GridLayout::of(*study, GridSectionsBeneath);
    std::vector<int> headings;
    for (int r = 0; r < beneath.rows(); ++r)
        if (beneath.isHeadingRow(r)) headings.push_back(r);
    EXPECT_EQ(headings, (std::vector<int>{0, 1, 6, 7}));
    const auto owner = beneath.noteOwnerAt(10);
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->run, 3);
    EXPECT_EQ(owner->rep, 2);
    EXPECT_FALSE(beneath.noteOwnerAt(6).has_value());
    EXPECT_EQ(beneath.pairedTransformedCol(3), 4);
    EXPECT_EQ(beneath.pairedTransformedCol(5), -1); // Z has no transform

    const GridLayout grouped = GridLayout::of(*study, GridGroupedByResponse);
    EXPECT_EQ(grouped.noteOwnerAt(4)->rep, 0); // one notes cell for every replication
    EXPECT_EQ(grouped.pairedTransformedCol(4), 6);
    EXPECT_EQ(grouped.pairedTransformedCol(7), -1);
    EXPECT_EQ(grouped.rawPosition(2), 3);
    EXPECT_EQ(grouped.transformedPosition(1), 2);
    EXPECT_EQ(grouped.transformedPosition(2), 0);
}
