#include "model/keyedlist.h"

#include <gtest/gtest.h>
#include "support/errors.h"

using namespace vx;

namespace {
struct Obj {
    int v = 0;
};
auto make(int v) { return std::make_shared<Obj>(Obj{v}); }

} // namespace

TEST(KeyedList, PositionsFromOneKeysUniqueAndCaseBlind) {
    KeyedList<Obj> l;
    l.add(make(1), QStringLiteral("f1"));
    l.add(make(2));
    l.add(make(3), QStringLiteral("f3"));
    EXPECT_EQ(l.count(), 3);
    EXPECT_EQ(l.item(1)->v, 1);
    EXPECT_EQ(l.item(3)->v, 3);
    EXPECT_EQ(l.item(QStringLiteral("F3"))->v, 3);
    EXPECT_EQ(l.indexOf(QStringLiteral("f3")), 3);
    EXPECT_EQ(l.find(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(l.indexOf(QString()), 0);

    struct Case { const char* what; std::function<void()> fn; int err; };
    const Case cases[] = {
        {"position 0", [&] { l.item(0); }, ErrSubscript},
        {"past the end", [&] { l.item(4); }, ErrSubscript},
        {"unknown key", [&] { l.item(QStringLiteral("f9")); }, ErrInvalidCall},
        {"duplicate key", [&] { l.add(make(9), QStringLiteral("F1")); }, ErrDuplicateKey},
        {"remove unknown key", [&] { l.remove(QStringLiteral("x")); }, ErrInvalidCall},
        {"remove position 4", [&] { l.remove(4); }, ErrSubscript},
    };
    for (const Case& c : cases) EXPECT_EQ(vx::test::errorNumberOf(c.fn), c.err) << c.what;
    EXPECT_EQ(l.count(), 3); // a refused add leaves the list as it was
}

TEST(KeyedList, RemoveAndInsertKeepOrderAndKeys) {
    KeyedList<Obj> l;
    for (int i = 1; i <= 4; ++i) l.add(make(i), QStringLiteral("k%1").arg(i));
    l.remove(QStringLiteral("k2"));
    l.remove(1);
    l.insert(1, make(7), QStringLiteral("k7"));
    std::vector<int> seen;
    for (const auto& o : l) seen.push_back(o->v);
    EXPECT_EQ(seen, (std::vector<int>{7, 3, 4}));
    EXPECT_EQ(l.keyAt(2), u"k3");
    // A removed key can be used again.
    l.add(make(2), QStringLiteral("k2"));
    EXPECT_EQ(l.item(QStringLiteral("k2"))->v, 2);
}

TEST(KeyedList, MembersAreSharedNotCopied) {
    KeyedList<Obj> a, b;
    auto o = make(1);
    a.add(o);
    b.add(o);
    a.item(1)->v = 5;
    EXPECT_EQ(b.item(1)->v, 5);
}
