// The tree's key grammar and where a stored window placement comes back.

#include "mainwindow/placement.h"
#include "mainwindow/treekeys.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(TreeKeys, DecodesStudyAndCode) {
    struct Case {
        const char* key;
        const char* study;
        int code;
    } const cases[] = {
        {"z12+13", "s12", 13}, {"w12+f3", "s12", 0}, {"d12", "s12", 0},     {"s12", "s12", 0},
        {"e3+2", "s3", 2},     {"x7+v10", "s7", 0},  {"z1+99999", "s1", 0}, {"a4", "s4", 0},
    };
    for (const Case& c : cases) {
        const NodeKeyParts parts = decodeNodeKey(QString::fromLatin1(c.key));
        EXPECT_EQ(parts.studyKey, QString::fromLatin1(c.study)) << c.key;
        EXPECT_EQ(parts.code, c.code) << c.key;
    }
}

TEST(TreeKeys, NextKeyIsOneAboveTheLargestOfItsPrefix) {
    struct Case {
        const char* prefix;
        QStringList keys;
        const char* next;
    } const cases[] = {
        {"f", {"P", "F", "f1", "f3"}, "f4"},
        {"f", {"P", "F", "V", "S"}, "f1"},
        // Folders and study items never count for the item prefixes.
        {"f", {"F", "w2+f9", "f2"}, "f3"},
        {"s", {"s12", "S", "d12", "z12+7"}, "s13"},
        // A rest that is no 16-bit number is left out.
        {"v", {"v2", "v70000", "vx", "v"}, "v3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextNodeKey(QString::fromLatin1(c.prefix), c.keys), QString::fromLatin1(c.next))
            << c.keys.join(u',').toStdString();
}

TEST(Placement, StoredRectangleComesBackVisible) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    const QRect primary = screens.front();
    struct Case {
        QRect stored;
        bool kept;
    } const cases[] = {
        {QRect(20, 20, 600, 400), true},
        {QRect(2000, 100, 800, 600), true},   // on the second screen
        {QRect(-300, 20, 600, 400), true},    // partly off the left edge, title bar reachable
        {QRect(5000, 3000, 600, 400), false}, // off every screen
        {QRect(20, -500, 600, 400), false},   // title bar above the screen
        {QRect(1900, 1030, 600, 400), false}, // a sliver in a corner
        {QRect(-590, 20, 600, 400), false},   // ten pixels showing
    };
    for (const Case& c : cases) {
        const QRect r = visiblePlacement(c.stored, screens);
        if (c.kept) {
            EXPECT_EQ(r, c.stored);
        } else {
            EXPECT_TRUE(primary.contains(r)) << r.x() << "," << r.y();
            EXPECT_EQ(r.size(), c.stored.size());
        }
    }
}

TEST(Placement, MissingSizeGivesTheDefaultSize) {
    const QList<QRect> screens{QRect(0, 0, 800, 600)};
    for (const QRect& stored :
         {QRect(20, 20, 0, 0), QRect(20, 20, -5, 400), QRect(20, 20, 600, 3)}) {
        const QRect r = visiblePlacement(stored, screens);
        EXPECT_GE(r.width(), MinPlacedWidth);
        EXPECT_GE(r.height(), MinPlacedHeight);
        EXPECT_TRUE(screens.front().contains(r));
    }
    // A window larger than the only screen is cut to it when it must move.
    const QRect big = visiblePlacement(QRect(4000, 4000, 2000, 1500), screens);
    EXPECT_EQ(big, QRect(0, 0, 800, 600));
}

} // namespace
} // namespace vx
