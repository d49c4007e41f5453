/*
 * Checks number formatting to the significant digits in settings().NumSF, and the order of the
 * recent files list, kept in slots 1 to 4 with the newest first.
 */
#include "frame/appstate.h"
#include "frame/helpers.h"
#include "support/userlocale.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(Helpers, FormatSFFollowsTheSetting) {
    resetAppState();
    settings().NumSF = 4;
    EXPECT_EQ(FormatSF(3.14159f), test::shownNumber("3.142"));
    settings().NumSF = 2;
    EXPECT_EQ(FormatSF(3.14159f), test::shownNumber("3.1"));
}

// An entry already listed moves to the top and those above it shift down one: adding c to A,e,d,c
// gives c,A,e,d. Only a new entry pushes out the fourth.
TEST(Helpers, RecentList) {
    resetAppState();
    auto& r = settings().RecentFiles;
    auto state = [&] {
        return QStringList{r[1], r[2], r[3], r[4]}.join(u',');
    };
    AddToRecentList(QStringLiteral("a"));
    AddToRecentList(QStringLiteral("b"));
    EXPECT_EQ(state(), u"b,a,,");
    AddToRecentList(QStringLiteral("a")); // second entry to the top
    EXPECT_EQ(state(), u"a,b,,");
    AddToRecentList(QStringLiteral("c"));
    AddToRecentList(QStringLiteral("d"));
    AddToRecentList(QStringLiteral("e")); // a full list drops the fourth entry
    EXPECT_EQ(state(), u"e,d,c,a");
    AddToRecentList(QStringLiteral("e"));
    EXPECT_EQ(state(), u"e,d,c,a");
    AddToRecentList(QStringLiteral("A")); // other letter case: a new entry
    EXPECT_EQ(state(), u"A,e,d,c");
    AddToRecentList(QStringLiteral("c"));
    EXPECT_EQ(state(), u"c,A,e,d");
}
