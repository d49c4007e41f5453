#include "mainwindow/cliptext.h"

#include <gtest/gtest.h>

using namespace vx;

// Text from a Windows program ends lines with CR LF, from a Linux program
// with LF, and from an old Mac program with CR; all read the same.
TEST(ClipText, SplitsOnEveryLineEnd) {
    const QList<QStringList> twoByTwo = {{"1.5", "2"}, {"3", ""}};
    struct Case {
        const char* text;
        QList<QStringList> want;
    };
    const Case cases[] = {
        {"1.5\t2\r\n3\t\t\r\n", twoByTwo},
        {"1.5\t2\n3\t\t\n", twoByTwo},
        {"1.5\t2\r3\t\t\r", twoByTwo},
        {"1.5\t2\n3\t\t", twoByTwo},     // no line end after the last line
        {"1.5\t2\r\n3\t\t\n", twoByTwo}, // mixed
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
