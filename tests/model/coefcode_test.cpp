#include "model/coefcode.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(CoefCode, RoundTripsWhatTheCodingHolds) {
    for (float v : {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 99.0f, -99.0f, 1.682f, -1.682f, 0.1f,
                    -0.1f, 8.191f, -8.192f, 0.5f, 2.5f, 1.414f}) {
        const auto pair = coef::encode(v);
        ASSERT_TRUE(pair.has_value()) << v;
        ASSERT_EQ(pair->size(), 2);
        EXPECT_LT(pair->at(0).unicode(), 128);
        EXPECT_LT(pair->at(1).unicode(), 128);
        EXPECT_EQ(coef::decode(pair->at(0), pair->at(1)), v) << v;
    }
    // Zero is the pair (0, 64).
    EXPECT_EQ(*coef::encode(0.0f), coef::zeroPair());
    EXPECT_EQ(coef::zeroPair().at(1).unicode(), 64);
    // More than three decimals: stored to three.
    EXPECT_EQ(coef::decode(coef::encode(1.68179f)->at(0), coef::encode(1.68179f)->at(1)), 1.682f);
}

TEST(CoefCode, RefusesValuesThatWouldReadBackAsOthers) {
    // 0.05 would read back as 50 and 150 as 0.15.
    for (float v : {0.05f, -0.05f, 150.0f, 100.0f, -100.0f, 8.5f, 9000.0f})
        EXPECT_FALSE(coef::canEncode(v)) << v;
}

TEST(CoefCode, ContrastLetters) {
    EXPECT_EQ(coef::contrastLetter(1), u"A");
    EXPECT_EQ(coef::contrastLetter(26), u"Z");
    EXPECT_EQ(coef::contrastLetter(27), u"a");
    EXPECT_EQ(coef::contrastLetter(52), u"z");
    EXPECT_TRUE(coef::contrastLetter(53).isEmpty());
    EXPECT_TRUE(coef::contrastLetter(0).isEmpty());
    EXPECT_EQ(coef::letterIndex(u'c'), 29);
    EXPECT_EQ(coef::letterIndex(u'1'), 0);
}
