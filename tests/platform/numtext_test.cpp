#include "platform/numtext.h"
#include "support/userlocale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vx;

TEST(NumText, RoundHalfEven) {
    const std::pair<double, double> cases[] = {{2.5, 2},  {3.5, 4},   {-2.5, -2}, {0.5, 0},
                                               {1.5, 2},  {2.4999, 2}, {2.5001, 3}, {-3.5, -4}};
    for (auto [x, want] : cases) EXPECT_EQ(num::roundHalfEven(x), want) << x;
}

TEST(NumText, Int16RangeAndRounding) {
    EXPECT_EQ(num::toInt16(32767.4).value(), 32767);
    EXPECT_FALSE(num::toInt16(32767.5).has_value()); // rounds to 32768
    EXPECT_EQ(num::toInt16(-32768).value(), -32768);
    EXPECT_FALSE(num::toInt16(70000).has_value());
    EXPECT_FALSE(num::toInt16(NAN).has_value());
}

// The C library's number locale is set from the environment by QApplication;
// number text must not follow it.
TEST(NumText, LeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"42", 42},      {"  7abc", 7},  {"2.5", 2.5},   {"-3.5x", -3.5}, {"abc", 0},
        {"", 0},         {".5", 0.5},    {"1e3", 1000},  {"1e", 1},       {"1e+", 1},
        {"+8", 8},       {"-", 0},       {"12 34", 12},  {"3280", 3280},  {"1.5e-1q", 0.15},
        // Beyond a double's range, as strtod reads it.
        {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400x", 0}};
    for (auto [text, want] : cases)
        EXPECT_DOUBLE_EQ(num::leadingNumber(QString::fromLatin1(text)), want) << text;
}

TEST(NumText, WholeNumber) {
    EXPECT_DOUBLE_EQ(num::wholeNumber(QStringLiteral(" 2.5 ")).value(), 2.5);
    EXPECT_DOUBLE_EQ(num::wholeNumber(QStringLiteral("-1e3")).value(), -1000);
    for (const char* bad : {"", " ", "2.5x", "red", "1,5", "1e", "--1", "&HFF"})
        EXPECT_FALSE(num::wholeNumber(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(NumText, HexOrNumber) {
    const std::pair<const char*, double> cases[] = {
        {"&H00C0C0C0", 12632256}, {"&HFF", 255},        {"&hff", 255},  {"&H0", 0},
        {"&HFFFFFFFF", -1},       {"&H80FFFF", 8454143}, {"255", 255},  {"&HFFFF", -1}};
    for (auto [text, want] : cases)
        EXPECT_DOUBLE_EQ(num::hexOrNumber(QString::fromLatin1(text)).value(), want) << text;
    for (const char* bad : {"red", "&H", "&HXYZ", "&H123456789"})
        EXPECT_FALSE(num::hexOrNumber(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(NumText, HexText) {
    EXPECT_EQ(num::hexText(0xC0C0C0), QStringLiteral("&HC0C0C0"));
    EXPECT_EQ(num::hexText(0), QStringLiteral("&H0"));
    EXPECT_EQ(num::hexText(255), QStringLiteral("&HFF"));
    EXPECT_EQ(num::hexText(-1), QStringLiteral("&HFFFFFFFF"));
}

TEST(NumText, SingleTextIsShortAndReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},          {1.0f, "1"},           {-2.5f, "-2.5"},
        {123500.0f, "123500"},  {0.1235f, "0.1235"},   {1e9f, "1E+09"},
        {-1e9f, "-1E+09"},      {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.00001f, "0.00001"},  {0.000001f, "1E-06"},  {3.4028235e38f, "3.402823E+38"},
        {0.0f, "0"},            {1.0f / 3.0f, "0.3333333"}};
    for (auto [x, want] : cases) EXPECT_EQ(num::singleText(x), QString::fromLatin1(want)) << x;
    // Up to seven significant figures, values read back exactly when seven suffice.
    for (float x : {0.1f, 2.718282f, 99.99f, 1e-5f, 0.001f, 4.965f, 6.02e23f}) {
        const float back = static_cast<float>(num::wholeNumber(num::singleText(x)).value());
        EXPECT_EQ(back, x) << x;
    }
}

TEST(NumText, OutOfRangeReadsAsTheCLibraryReadsIt) {
    // Too large: an infinity; too small: zero. Only the magnitude of the
    // first significant digit, exponent included, decides which.
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> cases[] = {
        {"1e999", inf},     {"-1e999", -inf},    {"999e306", inf},     {"0.00001e315", inf},
        {"1e-999", 0.0},    {"-1e-999", -0.0},   {"0.0001e-321", 0.0}, {"12345e-330", 0.0},
        {"0.000e999", 0.0}, {"1.5e308", 1.5e308}};
    for (auto [text, want] : cases)
        EXPECT_EQ(num::leadingNumber(QString::fromLatin1(text)), want) << text;
    EXPECT_FALSE(num::wholeNumber(QStringLiteral("1e999")).has_value());
    EXPECT_EQ(num::wholeNumber(QStringLiteral("1e-999")).value(), 0.0);
}

TEST(NumText, GeneralTextDigits) {
    EXPECT_EQ(num::generalText(2.0 / 3.0, 3), QStringLiteral("0.667"));
    EXPECT_EQ(num::generalText(-1234567890.0, 4), QStringLiteral("-1.235E+09"));
    // More figures than a double holds are capped, not written past the buffer.
    EXPECT_TRUE(num::generalText(1.0 / 3.0, 200).startsWith(u"0.33333333333333331"));
}

// Typed numbers: the user's decimal separator and "." both mark the point;
// a grouping separator makes the text no number.
TEST(NumText, UserNumberReadsBothPointsAndNoGrouping) {
    struct Case { const char* text; std::optional<double> german, c; };
    const Case cases[] = {
        {"47,5", 47.5, std::nullopt},   {"47.5", 47.5, 47.5},       {" -0,25 ", -0.25, std::nullopt},
        {",5", 0.5, std::nullopt},      {"1,5e3", 1500, std::nullopt}, {"12", 12, 12},
        {"1.234,5", std::nullopt, std::nullopt}, {"1,234.5", std::nullopt, std::nullopt},
        {"1.234.567", std::nullopt, std::nullopt}, {"1,2,3", std::nullopt, std::nullopt},
        {"1 234", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},  {"1,", 1, std::nullopt}};
    for (const Case& c : cases) {
        {
            test::ScopedUserLocale de(test::german());
            EXPECT_EQ(num::userNumber(QString::fromLatin1(c.text)), c.german) << c.text;
        }
        test::ScopedUserLocale plain(QLocale::c());
        EXPECT_EQ(num::userNumber(QString::fromLatin1(c.text)), c.c) << c.text;
    }
}

TEST(NumText, UserTextShowsTheUsersSeparatorAndStoredTextNever) {
    {
        test::ScopedUserLocale de(test::german());
        EXPECT_EQ(num::userSingleText(47.5f), QStringLiteral("47,5"));
        EXPECT_EQ(num::userSingleText(-1.5e-9f), QStringLiteral("-1,5E-09"));
        EXPECT_EQ(num::userSingleText(1234567.0f), QStringLiteral("1234567")); // no grouping
        EXPECT_EQ(num::singleText(47.5f), QStringLiteral("47.5"));
        EXPECT_EQ(num::wholeNumber(QStringLiteral("47,5")), std::nullopt);
    }
    test::ScopedUserLocale plain(QLocale::c());
    EXPECT_EQ(num::userSingleText(47.5f), QStringLiteral("47.5"));
}

// A settings value reads back whichever separator the file holds.
TEST(NumText, LeadingNumberWithACommaAsWell) {
    for (const char* text : {"0.05", "0,05", " 0,05x"})
        EXPECT_DOUBLE_EQ(num::leadingNumber(QString::fromLatin1(text), u','), 0.05) << text;
    EXPECT_DOUBLE_EQ(num::leadingNumber(QStringLiteral("0,05")), 0.0);
}
