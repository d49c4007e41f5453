// What the accessory windows compute without a window: the test panel's
// generator and shuffle, the relaxation window's automaton, and the
// preferences' checks on OK.

#include "frame/automaton.h"
#include "frame/prefschecks.h"
#include "frame/random.h"
#include "frame/sysinfo.h"
#include "platform/ui.h"
#include "support/recordingui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace vx;

namespace {

std::vector<int> sequence(Random& r, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(r.GetNextInSequence());
    return out;
}

// The expected values follow from x := 965 x + 1 mod 65536 worked by hand
// from the seed (0 -> 1 -> 966 -> 14687 -> 17180 -> 63629).
TEST(RandomSequence, TheGeneratorRunsItsSixteenBitCycle) {
    Random r;
    r.Init(0, 10);
    for (int expected : {1, 966, 14687, 17180, 63629})
        EXPECT_EQ(r.GetRnd(), static_cast<float>(expected / 65535.0)) << expected;

    // Seeds keep their low 16 bits only.
    Random a, b;
    a.Init(65536, 10);
    b.Init(0, 10);
    EXPECT_EQ(sequence(a, 20), sequence(b, 20));

    // 965 x 63974 + 1 = 65535 mod 65536: the top of the range is reached.
    r.setState(63974);
    EXPECT_EQ(r.GetRnd(), 1.0f);
    r.setState(63974);
    EXPECT_EQ(r.GetNextInt1ToN(7), 7);

    // The whole cycle: every state once before the first comes back.
    std::vector<bool> seen(65536, false);
    r.setState(0);
    for (int i = 0; i < 65536; ++i) {
        r.GetRnd();
        ASSERT_FALSE(seen[std::size_t(r.state())]) << i;
        seen[std::size_t(r.state())] = true;
    }
}

TEST(RandomSequence, ShufflesOfOneToTen) {
    Random r;
    r.Init(0, 10);
    EXPECT_EQ(sequence(r, 10), (std::vector<int>{1, 2, 4, 5, 10, 3, 6, 7, 8, 9}));
    // After n elements the next call shuffles afresh from the generator as it stands.
    EXPECT_EQ(sequence(r, 10), (std::vector<int>{2, 4, 3, 6, 5, 1, 9, 7, 10, 8}));
    r.Init(12345, 10);
    EXPECT_EQ(sequence(r, 10), (std::vector<int>{8, 7, 9, 3, 5, 6, 2, 10, 4, 1}));

    r.Init(99, 1);
    EXPECT_EQ(sequence(r, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_ANY_THROW(r.Init(0, 0));
}

TEST(Automaton, RowsFollowTheRule) {
    // Row 0: black with one red pixel in the middle.
    const AutomatonRow first = FirstAutomatonRow(101);
    for (std::size_t x = 0; x < first.size(); ++x) EXPECT_EQ(first[x], x == 50 ? 1 : 0) << x;
    EXPECT_EQ(FirstAutomatonRow(100)[50], 1);

    // A sum of 1 gives digit 2 of the rule, 3 (blue): three blue pixels under the red one.
    const AutomatonRow second = NextAutomatonRow(QStringLiteral("0303132022"), first);
    for (std::size_t x = 0; x < second.size(); ++x) {
        const int expected = x == 0 || x == 100 ? Background : (x >= 49 && x <= 51 ? 3 : 0);
        EXPECT_EQ(second[x], expected) << x;
    }
    // Ten zeros: everything below row 0 is black, the edges keep the background.
    AutomatonRow row = first;
    for (int y = 1; y < 5; ++y) {
        row = NextAutomatonRow(QStringLiteral("0000000000"), row);
        for (std::size_t x = 1; x + 1 < row.size(); ++x) ASSERT_EQ(row[x], 0);
        EXPECT_EQ(row.front(), Background);
    }

    EXPECT_EQ(GetColourNumber(qRgb(0, 0, 255)), 3);
    EXPECT_EQ(GetColourNumber(qRgb(0, 255, 0)), 2);
    EXPECT_EQ(GetColourNumber(qRgb(255, 0, 0)), 1);
    EXPECT_EQ(GetColourNumber(qRgb(255, 255, 255)), 0);
    EXPECT_EQ(GetColourNumber(qRgb(0, 0, 254)), 0);

    for (const char* rule : {"0303132022", "3333333333"}) EXPECT_TRUE(IsAutomatonRule(QString::fromLatin1(rule)));
    for (const char* rule : {"030313202", "0303132024", "03031320221", "03031a2022"})
        EXPECT_FALSE(IsAutomatonRule(QString::fromLatin1(rule))) << rule;
}

TEST(PreferenceChecks, NumbersAreReadRoundedAndChecked) {
    auto& rec = test::installRecorder();
    const struct {
        const char* text;
        int low, high, fallback;
        int expected;
        bool refused;
    } cases[] = {
        {"7.5", 2, 7, 4, 4, true},   // rounds to 8
        {"6.5", 2, 7, 4, 6, false},  // half to even
        {"2.5", 2, 7, 4, 2, false},
        {"", 1, 30, 2, 2, true},     // reads as 0
        {"  12 reps", 1, 30, 2, 12, false},
        {"3", 4, 32, 16, 16, true},
        {"33", 8, 32, 10, 10, true},
        {"100", 10, 99, 90, 90, true},
        {"99", 10, 99, 90, 99, false},
        {"10", 10, 99, 90, 10, false},
        {"99999999", 1, 30, 2, 2, true}, // too large for a setting: out of range
        {"-5", 1, 30, 2, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rec.shown.clear();
        EXPECT_EQ(CheckedPrefNumber(QString::fromLatin1(c.text), c.low, c.high, QStringLiteral("bad"),
                                    int16_t(c.fallback)),
                  c.expected);
        ASSERT_EQ(rec.shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(rec.shown[0].kind, BoxKind::Error);
        }
    }
    setUi(nullptr);
}

TEST(PreferenceChecks, HeaderLinesAndReportNumbers) {
    using P = std::array<QString, 3>;
    EXPECT_EQ(SplitHeaderLine(QStringLiteral("a|b|c")), (P{"a", "b", "c"}));
    EXPECT_EQ(SplitHeaderLine(QStringLiteral("only left")), (P{"only left", "", ""}));
    EXPECT_EQ(SplitHeaderLine(QStringLiteral("a|b|c|dropped")), (P{"a", "b", "c"}));
    EXPECT_EQ(SplitHeaderLine(QStringLiteral("|x|")), (P{"", "x", ""}));
    EXPECT_EQ(JoinHeaderLine({}, QStringLiteral("x"), {}), u"|x|");
    EXPECT_EQ(JoinHeaderLine({}, {}, {}), u"||");

    EXPECT_EQ(ReportNumberAfterOK(true, 57), 57);
    EXPECT_EQ(ReportNumberAfterOK(false, 57), -1);
    EXPECT_EQ(ReportNumberAfterOK(true, -1), 1);
    EXPECT_EQ(ReportNumberText(7), u"(007)");
    EXPECT_EQ(ReportNumberText(1234), u"(1234)");
}

TEST(SystemInformation, TheFirstKnownToolOnThePath) {
    EXPECT_TRUE(FindSystemInfoTool(QString()).isEmpty());
    QTemporaryDir a, b;
    const auto tool = [](const QTemporaryDir& d, const QString& name, bool executable) {
        QFile f(d.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    tool(a, QStringLiteral("kinfocenter"), true);
    tool(b, QStringLiteral("hardinfo"), false); // not executable: no tool
    const QString path = b.path() + u':' + a.path();
    EXPECT_EQ(FindSystemInfoTool(path), a.filePath(QStringLiteral("kinfocenter")));
    tool(b, QStringLiteral("hardinfo"), true);
    // Earlier tools in the list win, wherever on the PATH they are.
    EXPECT_EQ(FindSystemInfoTool(a.path() + QStringLiteral("::") + b.path()),
              b.filePath(QStringLiteral("hardinfo")));
    // Relative folders are never searched.
    EXPECT_TRUE(FindSystemInfoTool(QStringLiteral("relative:.")).isEmpty());
}

} // namespace
