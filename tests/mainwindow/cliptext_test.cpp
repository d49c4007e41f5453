#include "mainwindow/cliptext.h"

#include <gtest/gtest.h>

using namespace vx;

// Text from a Windows program ends lines with CR LF, from a Linux program
// with LF, and from an old Mac program with CR; all read the same. A TAB
// separates two fields, so a TAB at the end of a line ends an empty field:
// spreadsheets copy a row whose last cells are blank so.
TEST(ClipText, SplitsOnEveryLineEnd) {
    const QList<QStringList> twoByTwo = {{"1.5", "2"}, {"3", ""}};
    struct Case {
        const char* text;
        QList<QStringList> want;
    };
    const Case cases[] = {
        {"1.5\t2\r\n3\t\r\n", twoByTwo},
        {"1.5\t2\n3\t\n", twoByTwo},
        {"1.5\t2\r3\t\r", twoByTwo},
        {"1.5\t2\n3\t", twoByTwo},     // no line end after the last line
        {"1.5\t2\r\n3\t\n", twoByTwo}, // mixed
        // A spreadsheet's block whose last column is blank in some rows.
        {"42.20\t\t\r\n1\t2\t3\r\n\t\t\r\n", {{"42.20", "", ""}, {"1", "2", "3"}, {"", "", ""}}},
        {"", {{""}}},                    // an empty text is one empty line
        {"\n", {{""}}},                  // a last empty line is no line
        {"7\n\n", {{"7"}, {""}}},        // but an empty line before it is
        {"7\r\n\r\n8", {{"7"}, {""}, {"8"}}},
        {"\r\r", {{""}, {""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitClipText(QString::fromLatin1(c.text)), c.want) << c.text;
}

TEST(ClipText, CopyWritesCrLfAndReadsBack) {
    const QList<QStringList> lines = {{"12.5", "", "7"}, {"MAXimize"}};
    const QString text = joinClipText(lines);
    EXPECT_EQ(text, QStringLiteral("12.5\t\t7\r\nMAXimize\r\n"));
    EXPECT_EQ(splitClipText(text), lines);
}
