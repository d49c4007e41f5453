#include "frame/reportwriter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The bytes a report writes: its lines as given, through a buffer.
QByteArray written(int mode, int width, const std::function<void(Report&)>& body,
                   int* lines = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Report r(mode, width);
    r.RepOpen(buffer);
    body(r);
    const int n = r.RepClose();
    if (lines) *lines = n;
    return buffer.data();
}

const QString R = QString(RepMarkRight);
const QString Rule = QString(RepMarkRuleRight);
const QString RuleLeft = QString(RepMarkRule);

TEST(Report, LaysOutRowsInEachMode) {
    const struct {
        const char* what;
        int mode;
        int width;
        QStringList columns;
        QString row;
        bool truncate;
        QByteArray expected;
    } cases[] = {
        {"empty row", ReportTabs, 10, {"a", "b"}, "", false, "\r\n"},
        {"empty row", ReportFloating, 10, {"a", "b"}, "", false, "\r\n"},
        {"empty row", ReportFixed, 10, {"a", "b"}, "", false, "\r\n"},
        {"TAB after every field, the last too", ReportTabs, 10, {"", "", ""}, "x|" + R + "y|z",
         false, "x\ty\tz\t\r\n"},
        {"TAB rule is 7 dashes", ReportTabs, 10, {"", ""}, Rule + "|a", false, "-------\ta\t\r\n"},
        {"floating starts 1, 4, 8; right field ends a blank before the next column",
         ReportFloating, 10, {"ab", "abc"}, "x|" + R + "yz", false, "x   yz\r\n"},
        {"floating rule 245: w - 1 dashes from the start", ReportFloating, 10, {"abcd", "x"},
         Rule, false, "----\r\n"},
        {"floating rule 244 the same", ReportFloating, 10, {"abcd"}, RuleLeft, false, "----\r\n"},
        {"fixed: 12 characters cut to 8 and _", ReportFixed, 10, {"", ""}, "abcdefghijkl|x",
         true, "abcdefgh_ x\r\n"},
        {"fixed: 9 characters kept", ReportFixed, 10, {"", ""}, "abcdefghi|x", true,
         "abcdefghi x\r\n"},
        // A field longer than its column pushes what follows to the right,
        // a blank between them; a later field takes its own column again
        // where there is room.
        {"fixed: uncut field pushes the next one", ReportFixed, 10, {"", "", ""},
         "abcdefghijklmn|xy|z", false, "abcdefghijklmn xy   z\r\n"},
        {"fixed: right field ends on the column's last character, a blank before the next",
         ReportFixed, 10, {"", ""}, R + "abc|x", false, "       abc x\r\n"},
        {"fixed: a right field too wide for the room left is pushed", ReportFixed, 6,
         {"", "", ""}, "Temperature|" + R + "1.25|" + R + "pH", false,
         "Temperature 1.25 pH\r\n"},
        {"fixed: blanks at a field's ends cover nothing", ReportFixed, 4, {"", "", ""},
         "abcdef|  x  |y", false, "abcdef x y\r\n"},
        {"floating: two long names", ReportFloating, 10, {"ab", "abc", "a"},
         "Yield--->|Cost--->|" + R + "z", false, "Yield---> Cost---> z\r\n"},
        {"fixed rule 245: 9 dashes ending the column", ReportFixed, 10, {"", ""}, "|" + Rule,
         false, "           ---------\r\n"},
        {"fixed rule 244: 9 dashes from the column's start", ReportFixed, 10, {"", ""},
         "|" + RuleLeft + "|x", false, "          --------- x\r\n"},
        // Letters whose 8-bit codes lie above 241 are text, not marks; the
        // file is UTF-8, as the editors that open it read it.
        {"ò ô € kept whole, in UTF-8", ReportFixed, 10, {"", "", ""},
         QString::fromUtf8("òlig|ôté|€uro"), false,
         "\xC3\xB2lig      \xC3\xB4t\xC3\xA9       \xE2\x82\xACuro\r\n"},
        {"ü in UTF-8", ReportTabs, 10, {""}, QString::fromUtf8("ü"), false, "\xC3\xBC\t\r\n"},
        {"a bar at the end adds no field", ReportTabs, 10, {"", ""}, "a|", false, "a\t\r\n"},
        {"two bars give an empty field", ReportTabs, 10, {"", "", ""}, "a||b", false,
         "a\t\tb\t\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int lines = 0;
        const QByteArray out = written(c.mode, c.width, [&](Report& r) {
            r.RepFormatColumns(c.columns);
            r.RepSendFormatted(c.row, c.truncate);
        }, &lines);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(lines, 1);
    }
}

TEST(Report, UnderlinesTheLastLineAndCountsEveryLine) {
    int lines = 0;
    const QByteArray out = written(ReportTabs, 10, [](Report& r) {
        r.RepUnderline(); // nothing sent yet: an empty line
        r.RepSend(QStringLiteral("Results"));
        r.RepUnderline();
        r.RepLF();
    }, &lines);
    EXPECT_EQ(out, QByteArray("\r\nResults\r\n-------\r\n\r\n"));
    EXPECT_EQ(lines, 4);
}

TEST(Report, AFieldHoldingABarStaysOneField) {
    const QByteArray out = written(ReportFixed, 6, [](Report& r) {
        r.RepFormatColumns(QStringList{"", "", ""});
        r.RepSendFormatted(ReportRow{{"A|B"}, ReportField::right("|"), {"c"}}, true);
    });
    EXPECT_EQ(out, QByteArray("A|B        | c\r\n"));
}

TEST(Report, WritesRowsOfAnyWidth) {
    // 250 fixed columns of 2: the last field at column 499.
    QStringList columns;
    ReportRow row;
    for (int i = 1; i <= 250; ++i) {
        columns << QString();
        row.push_back({QString(QChar(u'a' + (i - 1) % 26))});
    }
    const QByteArray out = written(ReportFixed, 2, [&](Report& r) {
        r.RepFormatColumns(columns);
        r.RepSendFormatted(row, true);
    });
    ASSERT_EQ(out.size(), 499 + 2);
    EXPECT_EQ(out.at(498), 'a' + 249 % 26);

    // A field past the end of the layout goes on in the last column's width:
    // the fifth field of a two-column layout of 100 starts at 401.
    const QByteArray far = written(ReportFixed, 100, [](Report& r) {
        r.RepFormatColumns(QStringList{"", ""});
        r.RepSendFormatted(QStringLiteral("a||||z"), false);
    });
    ASSERT_EQ(far.size(), 401 + 2);
    EXPECT_EQ(far.at(400), 'z');
}

TEST(Report, OpensAndEmptiesAFileAndTellsWhenItCannot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rep.TXT"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content that is longer\r\n");
    }
    Report r(ReportFixed, 10);
    ASSERT_TRUE(r.RepOpen(path));
    EXPECT_TRUE(r.RepSend(QStringLiteral("new")));
    EXPECT_EQ(r.RepClose(), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new\r\n"));

    Report bad(ReportFixed, 10);
    EXPECT_FALSE(bad.RepOpen(dir.filePath(QStringLiteral("no/such/folder/rep.TXT"))));
    EXPECT_FALSE(bad.RepSend(QStringLiteral("x")));
    EXPECT_EQ(bad.RepClose(), 0);
}

} // namespace
