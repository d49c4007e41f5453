#include "model/factor.h"
#include "platform/specialvalues.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace vx;

namespace {

Factor factorOf(std::initializer_list<const char*> levels, int flags = 0) {
    Factor f;
    f.iFlag = static_cast<int16_t>(flags);
    for (const char* l : levels)
        f.Levels.push_back(Level{QString::fromLatin1(l), {}, 0.0f});
    return f;
}

} // namespace

// Expected codes worked by hand from 2 (x - mean) / (max - min).
TEST(LevelCoding, CodesDecodesAndConvertsOnTheMeanCentredScale) {
    struct Case {
        std::initializer_list<const char*> levels;
        std::vector<float> coded;
        float x, xCode;    // ValueToCode(x) = xCode
        float c, cNatural; // GetDeCoded(c) = cNatural
    };
    const Case cases[] = {
        // Equal spacing: mean 20, width 20.
        {{"10", "20", "30"}, {-1.0f, 0.0f, 1.0f}, 15.0f, -0.5f, 0.5f, 25.0f},
        // Unequal spacing: mean 3, width 5; the scale is centred on the mean.
        {{"1", "2", "6"}, {-0.8f, -0.4f, 1.2f}, 4.0f, 0.4f, 1.2f, 6.0f},
        // Two levels, not in order: mean 1.5, width 3.
        {{"3", "0"}, {1.0f, -1.0f}, 0.75f, -0.5f, -2.0f, -1.5f},
        // Every level equal: no width, so everything sits at the centre.
        {{"5", "5"}, {0.0f, 0.0f}, 7.0f, 0.0f, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        const Factor f = factorOf(c.levels);
        for (std::size_t i = 0; i < c.coded.size(); ++i)
            EXPECT_FLOAT_EQ(f.GetCoded(int(i) + 1), c.coded[i])
                << *c.levels.begin() << " level " << i + 1;
        EXPECT_FLOAT_EQ(f.ValueToCode(c.x), c.xCode) << *c.levels.begin();
        EXPECT_FLOAT_EQ(f.GetDeCoded(c.c), c.cNatural) << *c.levels.begin();
        // Where the scale has a width, decoding undoes coding.
        if (f.GetMaxLevel() > f.GetMinLevel()) {
            EXPECT_FLOAT_EQ(f.GetDeCoded(f.ValueToCode(c.x)), c.x) << *c.levels.begin();
        }
    }
}

TEST(LevelCoding, MiddleOfThreeEquallySpacedLevelsIsExactlyZero) {
    // The design selection tests this with ==.
    EXPECT_EQ(factorOf({"10", "20", "30"}).GetCoded(2), 0.0f);
    EXPECT_EQ(factorOf({"-1", "0", "1"}).GetCoded(2), 0.0f);
}

TEST(LevelCoding, EdgeCases) {
    const Factor text = factorOf({"10", "20"}, FactorNonNumeric);
    EXPECT_EQ(text.GetCoded(1), MissingValue);
    EXPECT_EQ(text.ValueToCode(15.0f), MissingValue);
    EXPECT_EQ(text.GetDeCoded(0.0f), MissingValue);

    const Factor f = factorOf({"10", "20", "30"});
    EXPECT_EQ(f.GetCoded(0), 0.0f);
    EXPECT_EQ(f.GetCoded(4), 0.0f);

    const Factor none = factorOf({});
    EXPECT_EQ(none.GetCoded(1), 0.0f);
    EXPECT_EQ(none.ValueToCode(1.0f), MissingValue);
    EXPECT_EQ(none.GetDeCoded(0.0f), MissingValue);
}

TEST(LevelCoding, SortNumericLevelsMovesEachLevelAsAWhole) {
    struct Case {
        std::vector<const char*> names;
        std::vector<const char*> sorted;
    };
    const Case cases[] = {
        {{"30", "10", "20"}, {"10", "20", "30"}},
        {{"2.5", "-1", "10", "0"}, {"-1", "0", "2.5", "10"}},
        {{"10", "20", "30"}, {"10", "20", "30"}}, // already sorted
        {{"7"}, {"7"}},                           // a single level
        {{}, {}},
    };
    for (const Case& c : cases) {
        Factor f;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            f.Levels.push_back(Level{QString::fromLatin1(c.names[i]),
                                     QStringLiteral("about ") + QString::fromLatin1(c.names[i]),
                                     float(i) + 0.5f});
        const Factor before = f;
        f.SortNumericLevels();
        ASSERT_EQ(f.levelCount(), int(c.sorted.size()));
        for (std::size_t i = 0; i < c.sorted.size(); ++i) {
            const Level& l = f.Levels[i];
            EXPECT_EQ(l.sName, QString::fromLatin1(c.sorted[i]));
            // The description and code still belong to the name.
            EXPECT_EQ(l.sDesc, QStringLiteral("about ") + l.sName);
            for (const Level& b : before.Levels)
                if (b.sName == l.sName) {
                    EXPECT_EQ(l.fCode, b.fCode);
                }
        }
    }
}
