#include "designs/recipecoding.h"
#include "platform/vxerror.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::recipe;

namespace {

std::vector<TreatmentRow> rowsOfClasses(std::initializer_list<int> classes) {
    std::vector<TreatmentRow> rows;
    int idx = 1;
    for (int l : classes)
        rows.push_back({idx++, l, QString::number(idx), {}, {}});
    return rows;
}

} // namespace

TEST(RecipeCoding, RowsServeFactorsByLevelCountThenStudyOrder) {
    struct Case {
        std::vector<int> levels;
        std::initializer_list<int> classes;
        std::vector<int> served;
    };
    const Case cases[] = {
        // Factors of 2, 3 and 2 levels take the places 1, 3, 2.
        {{2, 3, 2}, {2, 2, 3}, {0, 2, 1}},
        // A first row of class 3 is passed over; the three-level factor
        // then finds no row.
        {{2, 3, 2}, {3, 2, 2}, {1, -1, 2}},
        // Five to eight levels are one class.
        {{6, 2}, {2, 8}, {1, 0}},
        {{4, 4, 2}, {2, 4, 4, 4}, {1, 2, 0}},
        {{2, 2, 2}, {2, 2}, {0, 1, -1}},
        {{}, {2}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assignTreatmentRows(rowsOfClasses(c.classes), c.levels), c.served);
    EXPECT_EQ(levelClass(2), 2);
    EXPECT_EQ(levelClass(4), 4);
    EXPECT_EQ(levelClass(5), 8);
    EXPECT_EQ(levelClass(8), 8);
}

TEST(RecipeCoding, PositionLists) {
    EXPECT_EQ(listPositions("3,5"), (std::vector<int>{3, 5}));
    EXPECT_EQ(listPositions("12"), (std::vector<int>{12}));
    EXPECT_EQ(listPositions(""), (std::vector<int>{}));
    EXPECT_EQ(listPositions(" 4x,7"), (std::vector<int>{4, 7}));
}

TEST(RecipeCoding, FoldList) {
    EXPECT_FALSE(foldTable("N").has_value());
    const auto t = foldTable("135,616,674,678");
    ASSERT_TRUE(t.has_value());
    for (int m = 5; m <= 8; ++m)
        for (int code = 1; code <= 5; ++code)
            EXPECT_EQ(t->level[m][code], code);
    EXPECT_EQ(t->level[5][6], 1);
    EXPECT_EQ(t->level[5][7], 3);
    EXPECT_EQ(t->level[5][8], 5);
    EXPECT_EQ(t->level[6][7], 1);
    EXPECT_EQ(t->level[6][8], 6);
    EXPECT_EQ(t->level[7][8], 4);
    // Not a digit, or missing: 0.
    const auto odd = foldTable("1x");
    EXPECT_EQ(odd->level[5][6], 1);
    EXPECT_EQ(odd->level[5][7], 0);
    EXPECT_EQ(odd->level[5][8], 0);
    EXPECT_EQ(odd->level[6][8], 0);
}

TEST(RecipeCoding, LevelCodes) {
    const auto fold = foldTable("135,616,674,678");
    struct Case {
        std::vector<float> entries;
        int levels;
        int level;
    };
    const Case cases[] = {
        {{-1}, 2, 1},        {{1}, 2, 2},
        {{0.5f}, 2, 2}, // anything but -1 is the second level
        {{-1}, 3, 1},        {{0}, 3, 2},
        {{1}, 3, 3},         {{-1, -1}, 4, 1},
        {{-1, 1}, 4, 2},     {{1, -1}, 4, 3},
        {{1, 1}, 4, 4},      {{0, 0}, 3, 2}, // code 4 of a three-level factor
        {{1, 1, -1}, 6, 1},                  // code 7: second digit of the second item
        {{1, 1, 1}, 6, 6},                   // code 8: third digit
        {{1, -1, 1}, 6, 6},                  // code 6 keeps its value
        {{1, 1, 1}, 8, 8},   {{1, 1, 1}, 5, 5},
        {{1, -1, -1}, 5, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelCode(c.entries, c.levels, fold), c.level)
            << c.levels << " levels, first entry " << c.entries[0];
    // An eight-level factor never needs the fold list.
    EXPECT_EQ(levelCode({1, 1, 1}, 8, std::nullopt), 8);
}

TEST(RecipeCoding, CodesWithoutALevelAreErrors) {
    try {
        levelCode({1, 1, 1}, 6, std::nullopt);
        FAIL() << "no error";
    } catch (const VxError& e) {
        EXPECT_EQ(e.description(), u"Logic Error - Mod8 missing");
    }
    // A damaged fold list would put the factor at its centre or beyond its
    // levels.
    EXPECT_THROW(levelCode({1, 1, 1}, 5, foldTable("13x,616,674,678")), VxError);
    EXPECT_THROW(levelCode({1, 1, 1}, 5, foldTable("139,616,674,678")), VxError);
    // A two-level factor given two coding contrasts has no level for code 3.
    EXPECT_THROW(levelCode({1, -1}, 2, foldTable("135,616,674,678")), VxError);
}
