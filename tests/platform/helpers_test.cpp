#include "platform/filenames.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "support/userlocale.h"

#include "platform/numtext.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

using namespace vx;

TEST(Helpers, TextToValue) {
    struct Case { const char* text; float want; const char* trimmed; };
    const Case cases[] = {
        {"  minimum  ", TargetMin, "minimum"}, {"max", TargetMax, "max"},
        {"Maximize", TargetMax, "Maximize"},   {"MAX 5", TargetMax, "MAX 5"},
        {"MA", InvalidValue, "MA"},            {"", MissingValue, ""},
        {"   ", MissingValue, ""},             {"1e3", 1000.0f, "1e3"},
        {" -2.5 ", -2.5f, "-2.5"},             {"12abc", InvalidValue, "12abc"},
        {"1,234.5", InvalidValue, "1,234.5"},
        {"1e40", InvalidValue, "1e40"},
    };
    for (const Case& c : cases) {
        QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(TextToValue(t), c.want) << c.text;
        EXPECT_EQ(t, QString::fromLatin1(c.trimmed)) << c.text;
    }
}

TEST(Helpers, ValueToTextReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {TargetMax, "MAXimize"}, {TargetMin, "MINimize"}, {MissingValue, ""},
        {InvalidValue, "!"},     {0.000004f, "4E-06"},     {-0.00002f, "-0.00002"},
        {2.5f, "2.5"},           {1234567.0f, "1234567"}};
    for (auto [x, want] : cases) {
        EXPECT_EQ(ValueToText(x), test::shownNumber(QString::fromLatin1(want))) << want;
        EXPECT_EQ(TextToValue(ValueToText(x)), x) << want;
    }
}

// A stored value shown as itself reads back as the very same single, in the
// fewest figures that do (up to nine): singles seven figures cannot tell
// apart keep their own texts.
TEST(Helpers, WholeValueTextReadsBackAsTheSameSingle) {
    const std::pair<float, const char*> cases[] = {
        {5000006.5f, "5000006.5"},      {5000005.5f, "5000005.5"},
        {1000009.5f, "1000009.5"},      {123456.789f, "123456.79"}, // 123456.7890625
        {16777216.0f, "16777216"},      {999999424.0f, "999999424"},
        {20000000.0f, "20000000"},      {-4999999.5f, "-4999999.5"},
        {51564928.0f, "51564928"},      {-42007352.0f, "-42007352"},
        {0.1f, "0.1"},                  {2.5f, "2.5"},
        {4e-6f, "4E-06"},               {-1.2345678e-6f, "-1.2345678E-06"},
        {0.0f, "0"},                    {1e-5f, "0.00001"},
        {TargetMax, "MAXimize"},        {TargetMin, "MINimize"},
        {MissingValue, ""},             {InvalidValue, "!"}};
    for (auto [x, want] : cases) {
        const QString shown = WholeValueText(x);
        EXPECT_EQ(shown, test::shownNumber(QString::fromLatin1(want))) << want;
        EXPECT_EQ(std::bit_cast<uint32_t>(TextToValue(shown)), std::bit_cast<uint32_t>(x)) << want;
    }
    // Singles of every size a measurement may take, drawn from their bits.
    std::mt19937 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        const auto bits = uint32_t(random());
        const float x = std::bit_cast<float>(bits);
        if (!std::isfinite(x) || x == 0.0f || std::fabs(x) >= 1e9f || std::fabs(x) < 1e-30f)
            continue;
        const QString shown = WholeValueText(x);
        ASSERT_EQ(std::bit_cast<uint32_t>(TextToValue(shown)), bits) << shown.toStdString();
        // The fewest significant figures that read back: one fewer would not.
        const QString mantissa = shown.section(u'E', 0, 0);
        QString digits;
        for (const QChar ch : mantissa)
            if (ch.isDigit()) digits += ch;
        while (digits.startsWith(u'0')) digits.remove(0, 1);
        if (!mantissa.contains(num::userDecimalPoint()))
            while (digits.endsWith(u'0')) digits.chop(1);
        const auto figures = digits.size();
        ASSERT_LE(figures, 9) << shown.toStdString();
        // A whole number's every digit is its own: 51564928 is not
        // "51564930", though that reads back as the same single.
        const bool whole = !mantissa.contains(num::userDecimalPoint()) && !shown.contains(u'E');
        if (whole) ASSERT_EQ(num::userNumber(shown).value(), double(x)) << shown.toStdString();
        if (figures > 1) {
            const double fewer = num::wholeNumber(num::generalText(double(x), int(figures) - 1)).value();
            ASSERT_TRUE(float(fewer) != x || (whole && fewer != double(x))) << shown.toStdString();
        }
    }
}

TEST(Helpers, NumberFormats) {
    struct Case { QString got; const char* want; };
    const Case cases[] = {
        {FormatFixed(3, 1234.5678f), "1234.568"},
        {FormatFixed(2, 0.004f), "0.004"},
        {FormatFixed(2, -0.004f), "-0.004"},
        {FormatFixed(2, -0.0), "0.00"},
        {FormatFixed(0, 2.4f), "2"},
        {FormatFixed(2, -1.5f), "-1.50"},
        {FormatFixed(2, MissingValue), ""},
        {FormatPValue(3, 0.0456f), "0.046"},
        {FormatPValue(3, 0.0004f), "<0.001"},
        {FormatPValue(3, 0.001f), "0.001"},
        {FormatPValue(3, MissingValue), ""},
        {FormatSFn(4, 0.123456f), "0.1235"},
        // No digit before the point is shown as a 0 standing in for it.
        {FormatSFn(4, 123456.0f), "123456"},
        {FormatSFn(3, 5000006.0f), "5000006"},
        {FormatSFn(3, -4999994.0f), "-4999994"},
        {FormatCarried(5000006.0f), "5000006"},
        {FormatCarried(0.04049998f), "0.0405"},
        {FormatSFn(4, 2.5f), "2.5"},
        {FormatSFn(4, 1234.5f), "1234"},
        {FormatSFn(4, 0.0f), "0"},
        {FormatSFn(4, -0.0123456f), "-0.01235"},
        {FormatSFn(4, 0.0000012f), "1.2E-06"},
        {FormatSFn(4, 1000.0f), "1000"},
        {FormatSFn(2, 99.9f), "100"},
        {FormatSFn(4, MissingValue), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, test::shownNumber(QString::fromLatin1(c.want))) << c.want;
    EXPECT_EQ(FormatSFnStored(4, 0.123456f), QStringLiteral("0.1235"));
    EXPECT_EQ(ValueToStoredText(-0.00002f), QStringLiteral("-0.00002"));
}

// Every number format takes the value in double precision and shows a value
// that is not 0 with its figures, in exponent form where the fixed form
// would show none: a response near 4e-6 has sums of squares near 6e-12, an
// LSD near 5e-7 and residuals near 7e-6, none of them "0".
TEST(Helpers, AValueThatIsNotZeroIsNeverShownAsZero) {
    struct Case { QString got; const char* want; };
    const double flat[] = {7.4e-6, 7.2e-6, 7.0e-6};
    const Case cases[] = {
        {FormatSFn(4, 6.1e-12), "6.1E-12"},
        {FormatSFn(4, 1.75e-6), "1.75E-06"},
        {FormatSFn(4, 5.0802e-7), "5.08E-07"},
        {FormatSFn(4, -3.148e-11), "-3.148E-11"},
        {FormatSFn(4, 7.2634e-6), "7.263E-06"},
        {FormatSFn(4, 1.2e-5), "0.000012"},
        {FormatSFn(4, 0.0), "0"},
        // A double is shown as itself, not as the single nearest to it.
        {FormatSFn(9, 250000.1547), "250000.155"},
        {FormatSFn(7, 250000.1547), "250000.2"},
        {FormatFixed(3, 4.2e-6), "4.2E-06"},
        {FormatFixed(1, 0.0437), "0.04"},
        {FormatFixed(3, 0.0), "0.000"},
        {FormatCarried(3.5e-9), "3.5E-09"},
        {FormatPValue(3, 2e-9), "<0.001"},
        {FormatSFDistinct(4, 3e-13, std::vector<double>{2.5}), "3E-13"},
        {FormatSFTogether(4, flat)[1], "7.2E-06"},
        {ValueToText(4e-6f), "4E-06"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, test::shownNumber(QString::fromLatin1(c.want))) << c.want;
    // Values near 7e-6 need no more than the figures asked for: a net's
    // labels or a contour's levels of such a response.
    EXPECT_EQ(FiguresToTellApart(4, flat), 4);
    EXPECT_EQ(FiguresToTellApart(2, std::vector<float>{7.4e-6f, 7.2e-6f}), 2);
}

// Neighbouring values get as many figures as it takes to part them, never
// fewer than asked: levels near 5,000,000 or on a nearly flat surface; values
// near 1e-9 part at the figures asked for.
TEST(Helpers, FiguresToTellApart) {
    struct Case {
        const char* what;
        int n;
        std::vector<double> values;
        int figures;
        std::vector<const char*> texts; // of the values at that count
    };
    const Case cases[] = {
        {"enough already", 4, {1, 2, 3}, 4, {"1", "2", "3"}},
        {"one value", 4, {5e6f}, 4, {"5000000"}},
        {"equal values", 4, {2.5f, 2.5f}, 4, {"2.5", "2.5"}},
        {"near 5,000,000", 4, {4999990, 5000000, 5000010}, 4, {"4999990", "5000000", "5000010"}},
        {"a half apart", 4, {4999999.5f, 5000000}, 8, {"4999999.5", "5000000"}},
        {"nearly flat", 4, {100.0002f, 100.0004f}, 7, {"100.0002", "100.0004"}},
        {"near 1e-9", 4, {1e-9f, 2e-9f}, 4, {"1E-09", "2E-09"}},
        {"neighbouring singles", 2, {1.0f, std::nextafter(1.0f, 2.0f)}, 8, {"1", "1.0000001"}},
        {"missing ignored", 4, {1, MissingValue, 2}, 4, {"1", "", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = FiguresToTellApart(c.n, c.values);
        EXPECT_EQ(n, c.figures);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(FormatSFn(n, c.values[i]), test::shownNumber(QString::fromLatin1(c.texts[i])));
    }
}

// Figures enough to tell a value from its neighbours: at least n, small
// values keep theirs, and only rounding noise against larger neighbours
// reads 0.
TEST(Helpers, FiguresThatTellNeighboursApart) {
    struct Case {
        float x;
        std::vector<double> among;
        const char* want;
    };
    const Case cases[] = {
        {1.2345678f, {}, "1.235"},
        {1.5e-9f, {2.0e-9f, 1.2e-9f}, "1.5E-09"},
        {2.34e-9f, {2.36e-9f}, "2.34E-09"},
        {100.0001f, {100.0f, 99.0f}, "100.0001"},
        {5000001.0f, {5000000.0f, 5000002.0f}, "5000001"},
        {1.368f, {1.368f, MissingValue}, "1.368"},
        {-0.0123456f, {-0.0123457f}, "-0.0123456"},
        {0.0f, {1.0f}, "0"},
        {3e-13f, {2.5f, -1.0f}, "3E-13"},
        // Two residuals equal but for the rounding of their computation.
        {0.0350001f, {0.0349999f, 0.1f, -0.05f}, "0.035"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(FormatSFDistinctStored(4, c.x, c.among), QString::fromLatin1(c.want));
        EXPECT_EQ(FormatSFDistinct(4, c.x, c.among), test::shownNumber(QString::fromLatin1(c.want)));
    }
    EXPECT_EQ(FormatSFDistinct(4, MissingValue, std::vector<float>{1.0f}), QString());
    EXPECT_EQ(FormatSFDistinct(6, 2.5f, std::vector<float>{}), test::shownNumber(QStringLiteral("2.5")));
}

// Values shown side by side (a read-out's limits, the cells of a plot) share
// one figure count that parts them all, and never fewer figures than the
// digits before the point: 5,000,004.2 is never written "5000000".
TEST(Helpers, ValuesShownTogetherShareOneFigureCount) {
    struct Case {
        const char* what;
        int n;
        std::vector<double> values;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"limits near -5,000,000", 4, {-5000007.0f, -5000005.5f, -5000004.0f},
         {"-5000007", "-5000006", "-5000004"}},
        {"limits within one unit", 4, {4999999.5f, 5000000.0f, 5000000.5f},
         {"4999999.5", "5000000", "5000000.5"}},
        {"equal limits", 4, {5000000.0f, 5000000.0f}, {"5000000", "5000000"}},
        {"near 1e-6", 4, {1.2e-6f, 1.5e-6f, 1.9e-6f}, {"1.2E-06", "1.5E-06", "1.9E-06"}},
        {"enough already", 4, {12.3456f, 2.5f, -40.0f}, {"12.35", "2.5", "-40"}},
        {"small beside large values", 4, {3e-13f, 2.5f}, {"3E-13", "2.5"}},
        {"missing passed over", 4, {MissingValue, 1.0f}, {"", "1"}},
        // Cells of a plot beside cells beyond 1e7: the larger in exponent
        // form, the others still with every digit before their point.
        {"beside values beyond 1e7", 4, {7883588.333, 2.0123e7, -4144091.425, 6599666.125},
         {"7883588", "2.012E+07", "-4144091", "6599666"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QString> stored = FormatSFTogetherStored(c.n, c.values);
        const std::vector<QString> shown = FormatSFTogether(c.n, c.values);
        ASSERT_EQ(stored.size(), c.values.size());
        ASSERT_EQ(shown.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(stored[i], QString::fromLatin1(c.texts[i]));
            EXPECT_EQ(shown[i], test::shownNumber(QString::fromLatin1(c.texts[i])));
        }
    }
    // A value alone keeps the digits before its point too.
    EXPECT_EQ(FormatSFDistinctStored(4, 5000004.0f, std::vector<float>{}), QStringLiteral("5000004"));
    EXPECT_EQ(FormatSFDistinctStored(4, -123456.7f, std::vector<float>{1.0f}), QStringLiteral("-123457"));
}

// Typed "47,5" in a decimal-comma locale is 47.5 and shows as it was typed.
TEST(Helpers, ValuesInADecimalCommaLocale) {
    test::ScopedUserLocale de(test::german());
    EXPECT_EQ(TextToValue(QStringLiteral("47,5")), 47.5f);
    EXPECT_EQ(TextToValue(QStringLiteral("47.5")), 47.5f);
    EXPECT_EQ(TextToValue(QStringLiteral("1.234,5")), InvalidValue);
    EXPECT_EQ(TextToSingle(QStringLiteral("0,05")), 0.05f);
    EXPECT_EQ(TextToSingle(QStringLiteral("1.000,5")), 0.0f);
    EXPECT_EQ(ValueToText(47.5f), QStringLiteral("47,5"));
    EXPECT_EQ(FormatFixed(2, 0.05f), QStringLiteral("0,05"));
    EXPECT_EQ(FormatPValue(3, 0.0004f), QStringLiteral("<0,001"));
    EXPECT_EQ(FormatSFn(4, 1234.5f), QStringLiteral("1234"));
    EXPECT_EQ(FormatSFn(4, -0.0123456f), QStringLiteral("-0,01235"));
    EXPECT_EQ(FormatSFn(4, 4.123e-6), QStringLiteral("4,123E-06"));
    EXPECT_EQ(FormatFixed(3, 4.2e-6), QStringLiteral("4,2E-06"));
    EXPECT_EQ(ValueToText(4e-6f), QStringLiteral("4E-06"));
}

TEST(Helpers, Paths) {
    struct Case { QString got; const char* want; };
    const Case cases[] = {
        {JoinPath(QStringLiteral("/data/"), QStringLiteral("a.vrq")), "/data/a.vrq"},
        {JoinPath(QStringLiteral("/data"), QStringLiteral("a.vrq")), "/data/a.vrq"},
        {JoinPath(QStringLiteral("/data"), QStringLiteral("/a.vrq")), "/data/a.vrq"},
        {JoinPath(QString(), QStringLiteral("a.vrq")), "a.vrq"},
        {JoinPath(QStringLiteral("/data/"), QString()), "/data/"},
        {GetFName(QStringLiteral("a.vrq")), ""},
        {GetFName(QStringLiteral("/x/a.vrq")), "a.vrq"},
        {GetFPath(QStringLiteral("/x/a.vrq")), "/x/"},
        {GetFPath(QStringLiteral("a.vrq")), ""},
        {GetFExt(QStringLiteral("/x.y/readme")), ""},
        {GetFExt(QStringLiteral("a.b.vrq")), "VRQ"},
        {GetFExt(QStringLiteral("name.")), ""},
        {GetFExt(QStringLiteral("noext")), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromLatin1(c.want)) << c.want;

    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("x.txt"));
    EXPECT_FALSE(FileExists(f));
    QFile file(f);
    file.open(QIODevice::WriteOnly);
    file.close();
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(FileExists(dir.path())); // a folder is not a file
    EXPECT_FALSE(FileExists(QString()));
}

TEST(Helpers, ListsAndTexts) {
    QString l = QStringLiteral("a,b,c");
    EXPECT_EQ(PopCommaItem(l), u"a");
    EXPECT_EQ(l, u"b,c");
    l = QStringLiteral("single");
    EXPECT_EQ(PopCommaItem(l), u"single");
    EXPECT_TRUE(l.isEmpty());
    EXPECT_TRUE(PopCommaItem(l).isEmpty());
    QString b = QStringLiteral("x| y");
    EXPECT_EQ(PopBarItem(b), u"x");
    EXPECT_EQ(b, u" y"); // items are not trimmed

    QString list;
    AddCommaItem(list, QStringLiteral("a"));
    EXPECT_EQ(list, u"a");
    AddCommaItem(list, QString());
    EXPECT_EQ(list, u"a,");
    QString bars = QStringLiteral("1");
    AddBarItem(bars, QStringLiteral("2"));
    EXPECT_EQ(bars, u"1|2");

    EXPECT_EQ(Capitalise(QStringLiteral("yield")), u"Yield");
    EXPECT_EQ(Capitalise(QString()), QString());
    EXPECT_EQ(StripStar(QStringLiteral("v1*")), u"v1");
    EXPECT_EQ(StripStar(QStringLiteral("v1")), u"v1");
    EXPECT_EQ(StripStar(QStringLiteral("v1**")), u"v1*");
    const std::pair<int, const char*> roman[] = {{0, ""},   {3, "III"}, {4, "IV"},
                                                 {9, "IX"}, {10, "Full"}, {-1, "Full"}};
    for (auto [r, want] : roman) EXPECT_EQ(ResolutionText(r), QString::fromLatin1(want));
    EXPECT_EQ(MinOf(2, 3), 2);
    EXPECT_EQ(MaxOf(2.5, 1.0), 2.5);
}
