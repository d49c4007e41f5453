#include "contrastfixture.h"
#include "designs/modcontests.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::contrastOf;
using vx::test::valuesOf;

TEST(ContrastArithmetic, SumIsExact) {
    struct Case {
        Contrast c;
        float sum;
    };
    const Case cases[] = {
        {contrastOf({-1, 1, -1, 1}), 0.0f},
        {contrastOf({-3, -1, 1, 3}), 0.0f},
        {contrastOf({1, 1, 1, 1}), 4.0f},
        {Contrast{}, 0.0f},
        // Added in single precision these leave a remainder; the coefficients
        // are whole thousandths, so their sum is exactly 0.
        {contrastOf({0.1f, 0.2f, -0.3f}), 0.0f},
        {contrastOf({1.414f, -1.414f, 0.5f, -0.5f}), 0.0f},
        {contrastOf({0.1f, 0.2f}), 0.3f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContrastSum(c.c), c.sum) << valuesOf(c.c).size();
}

TEST(ContrastArithmetic, OrthogonalityIsDecidedExactly) {
    struct Case {
        Contrast a, b;
        bool orthogonal;
    };
    const Case cases[] = {
        {contrastOf({-1, -1, 1, 1}), contrastOf({-1, 1, -1, 1}), true},
        {contrastOf({1, 2}), contrastOf({1, 2, 3}), false},
        // Products of 0.09 were once rounded away one by one.
        {contrastOf({0.3f, 0.3f}), contrastOf({0.3f, 0.3f}), false},
        {contrastOf({0.5f, -0.5f}), contrastOf({0.4f, 0.4f}), true},
        {contrastOf({1.682f, -1.682f, 0, 0}), contrastOf({0, 0, 1.682f, -1.682f}), true},
        // The running sum passes 32767 after four runs and comes back to 0;
        // no step may be lost.
        {contrastOf({99, 99, 99, 99, -99, -99, -99, -99}),
         contrastOf({99, 99, 99, 99, 99, 99, 99, 99}), true},
        {contrastOf({99, 99, 99, 99, -99, -99, -99, -98}),
         contrastOf({99, 99, 99, 99, 99, 99, 99, 99}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOrthogonal(c.a, c.b), c.orthogonal) << valuesOf(c.a)[0];
        if (ContrastLength(c.a) == ContrastLength(c.b)) {
            EXPECT_EQ(IsOrthogonal(c.b, c.a), c.orthogonal);
        }
    }
}

TEST(ContrastArithmetic, AliasSign) {
    const Contrast a = contrastOf({1, -1, -1, 1});
    EXPECT_EQ(AliasSign(a, contrastOf({-1, 1, 1, -1})), -1);
    EXPECT_EQ(AliasSign(a, a), 1);
    EXPECT_EQ(AliasSign(a, contrastOf({1, -1, 1, -1})), 0);
    EXPECT_EQ(AliasSign(a, contrastOf({1, -1, -1})), 0);
    EXPECT_EQ(AliasSign(Contrast{}, Contrast{}), 1);
    // The first run fixes the sign the others must follow.
    EXPECT_EQ(AliasSign(a, contrastOf({-1, 1, 1, 1})), 0);
    EXPECT_EQ(AliasSign(contrastOf({0, 1}), contrastOf({0, -1})), 0);
}

TEST(ContrastArithmetic, LetterIndex) {
    const std::pair<QString, int> cases[] = {
        {"A", 1}, {"Z", 26}, {"a", 27}, {"z", 52}, {"-", 0}, {"", 1}, {"AB", 1}, {"BA", 0},
    };
    for (const auto& [s, i] : cases)
        EXPECT_EQ(LetterIndex(s), i) << s.toStdString();
}

TEST(ContrastArithmetic, MultiplyCopyNegate) {
    Contrast a = contrastOf({-1, 1, -1, 1});
    EXPECT_TRUE(ContrastMultiply(a, contrastOf({-1, -1, 1, 1})));
    EXPECT_EQ(valuesOf(a), (std::vector<float>{1, -1, -1, 1}));

    EXPECT_FALSE(ContrastMultiply(a, contrastOf({2, 2, 2})));
    EXPECT_EQ(valuesOf(a), (std::vector<float>{1, -1, -1, 1}));

    // 50 x 50 cannot be held, nor can 1.414 x 1.414 = 1.999396: those runs
    // keep their values, the others multiply.
    Contrast big = contrastOf({50, 2, 1.414f, 1.5f});
    EXPECT_FALSE(ContrastMultiply(big, contrastOf({50, 3, 1.414f, 0.5f})));
    EXPECT_EQ(valuesOf(big), (std::vector<float>{50, 6, 1.414f, 0.75f}));
    Contrast exact = contrastOf({0.25f, -4});
    EXPECT_TRUE(ContrastMultiply(exact, contrastOf({4, 0.25f})));
    EXPECT_EQ(valuesOf(exact), (std::vector<float>{1, -1}));

    Contrast target = contrastOf({9, 9, 9, 9, 9}, "Q");
    target.sAliases = "AB";
    ContrastCopy(contrastOf({1.5f, -1.5f}), target);
    EXPECT_EQ(valuesOf(target), (std::vector<float>{1.5f, -1.5f}));
    EXPECT_EQ(target.sName, u"Q");
    EXPECT_EQ(target.sAliases, u"AB");

    ContrastNegate(target);
    EXPECT_EQ(valuesOf(target), (std::vector<float>{-1.5f, 1.5f}));
}

TEST(ContrastArithmetic, LengthIsHalfTheTextRoundedToEven) {
    Contrast c = contrastOf({1, -1, 1});
    EXPECT_EQ(ContrastLength(c), 3);
    c.sLevels.chop(1); // five characters: 2.5 runs rounds to 2
    EXPECT_EQ(ContrastLength(c), 2);
    Contrast d = contrastOf({1, -1, 1, -1});
    d.sLevels.chop(1); // seven characters: 3.5 rounds to 4, whose pair is incomplete
    EXPECT_EQ(ContrastLength(d), 4);
    EXPECT_EQ(ContrastSum(d), 1.0f);
    // A contrast of odd text length is never as long as another.
    EXPECT_FALSE(IsOrthogonal(contrastOf({1, -1, 1, 0}), d));
}
