// The keyed tree, shown offscreen and clicked like the problem tree.

#include "platform/keytree.h"
#include "platform/vxerror.h"

#include <QApplication>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include "support/errors.h"

using vx::KeyTree;

namespace {

QIcon swatch(Qt::GlobalColor c) {
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

// The top of a problem tree: a root, three folders, two factors and a study
// with its data node and one analysis.
void fill(KeyTree& t) {
    t.addPicture("problem", swatch(Qt::red));
    t.addPicture("factor", swatch(Qt::green));
    t.addNode("", "P", "Pilot Studies", "problem");
    t.addNode("P", "F", "Factors", "factor");
    t.addNode("P", "V", "Response variables");
    t.addNode("P", "S", "Studies");
    t.addNode("F", "f1", "Speed");
    t.addNode("F", "f3", "Feed");
    t.addNode("S", "s12", "Trial");
    t.addNode("s12", "d12", "Data");
    t.addNode("s12", "a12", "Analysis");
    t.addNode("a12", "z12+13", "Scree");
}

} // namespace

TEST(KeyTree, NodesByKey) {
    KeyTree t;
    fill(t);
    EXPECT_EQ(t.count(), 10);
    EXPECT_EQ(t.topLevelItemCount(), 1);
    QTreeWidgetItem* scree = t.node("z12+13");
    EXPECT_EQ(KeyTree::nodeKey(scree), "z12+13");
    EXPECT_EQ(KeyTree::nodeKey(scree->parent()), "a12");
    // Children keep the order they were added in.
    EXPECT_EQ(KeyTree::nodeKey(t.node("F")->child(1)), "f3");
    EXPECT_EQ(t.fullPath(scree), "Pilot Studies\\Studies\\Trial\\Analysis\\Scree");
    t.setPathSeparator("/");
    EXPECT_EQ(t.fullPath(t.node("F")), "Pilot Studies/Factors");
    // Keys are case-sensitive: the folder "F" is not the factor "f".
    EXPECT_EQ(t.find("f"), nullptr);
    EXPECT_NE(t.find("F"), t.find("f1"));

    struct Case {
        std::function<void()> call;
        int error;
    };
    const Case cases[] = {
        {[&] { t.addNode("F", "f1", "again"); }, vx::ErrDuplicateKey},
        {[&] { t.addNode("X", "x1", "orphan"); }, vx::ErrInvalidCall},
        {[&] { t.addNode("F", "f9", "pic", "nosuch"); }, vx::ErrInvalidCall},
        {[&] { t.node("f2"); }, vx::ErrInvalidCall},
        {[&] { t.removeNode("f2"); }, vx::ErrInvalidCall},
        {[&] { t.setNodeText("f2", "x"); }, vx::ErrInvalidCall},
        {[&] { t.setNodePicture("f1", "nosuch"); }, vx::ErrInvalidCall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::test::errorNumberOf(c.call), c.error);
    EXPECT_EQ(t.count(), 10); // nothing was added by a failed call
    EXPECT_EQ(t.find("f9"), nullptr);

    // Removing a node takes the nodes below it too, keys included.
    t.removeNode("s12");
    EXPECT_EQ(t.count(), 6);
    for (const char* gone : {"s12", "d12", "a12", "z12+13"})
        EXPECT_FALSE(t.contains(gone));
    EXPECT_EQ(t.node("S")->childCount(), 0);
    t.addNode("S", "s12", "Trial again"); // the key is free again
    delete t.node("F")->takeChild(0);     // nodes removed behind the map's back
    EXPECT_FALSE(t.contains("f1"));
    t.clear();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.topLevelItemCount(), 0);
    EXPECT_TRUE(t.hasPicture("factor")); // pictures outlive a clear
}

TEST(KeyTree, TextBoldPicturesAndExpansion) {
    KeyTree t;
    fill(t);
    t.setNodeText("P", "Renamed");
    EXPECT_EQ(t.nodeText("P"), "Renamed");
    t.setNodeBold("F", true);
    EXPECT_TRUE(t.nodeBold("F"));
    EXPECT_FALSE(t.nodeBold("f1"));

    EXPECT_EQ(t.nodePicture("P"), "problem");
    EXPECT_FALSE(t.node("P")->icon(0).isNull());
    EXPECT_EQ(t.nodePicture("V"), "");
    EXPECT_TRUE(t.node("V")->icon(0).isNull());
    t.setNodePicture("P", "");
    EXPECT_TRUE(t.node("P")->icon(0).isNull());
    // A picture added later reaches the nodes that name it.
    t.setNodePicture("s12", "factor");
    const qint64 before = t.node("s12")->icon(0).cacheKey();
    t.addPicture("factor", swatch(Qt::blue));
    EXPECT_NE(t.node("s12")->icon(0).cacheKey(), before);

    QSignalSpy expanded(&t, &QTreeWidget::itemExpanded);
    t.setNodeExpanded("P", true);
    t.setNodeExpanded("S", true);
    EXPECT_TRUE(t.isNodeExpanded("S"));
    EXPECT_FALSE(t.isNodeExpanded("a12"));
    ASSERT_EQ(expanded.count(), 2); // expansion by code is reported too
    EXPECT_EQ(KeyTree::nodeKey(expanded.last().at(0).value<QTreeWidgetItem*>()), "S");

    t.selectNode("f3");
    EXPECT_EQ(KeyTree::nodeKey(t.selectedNode()), "f3");
}

TEST(KeyTree, ClicksReportTheNodeAndTheButton) {
    KeyTree t;
    fill(t);
    t.resize(300, 300);
    for (const char* k : {"P", "F", "S", "s12"})
        t.setNodeExpanded(k, true);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));

    QSignalSpy click(&t, &KeyTree::nodeClick);
    QSignalSpy down(&t, &KeyTree::mouseDown);
    auto clickNode = [&](const char* key, Qt::MouseButton b) {
        QTest::mouseClick(t.viewport(), b, {}, t.visualItemRect(t.node(key)).center());
    };
    struct Case {
        const char* key;
        Qt::MouseButton button;
    };
    for (const Case c :
         {Case{"f3", Qt::LeftButton}, Case{"s12", Qt::RightButton}, Case{"d12", Qt::LeftButton}}) {
        clickNode(c.key, c.button);
        ASSERT_GE(click.count(), 1);
        EXPECT_EQ(KeyTree::nodeKey(click.last().at(0).value<QTreeWidgetItem*>()), c.key);
        EXPECT_EQ(click.last().at(1).value<Qt::MouseButton>(), c.button);
        EXPECT_EQ(t.lastMouseButton(), c.button);
        EXPECT_EQ(KeyTree::nodeKey(t.selectedNode()), c.key); // a right click selects too
    }
    EXPECT_EQ(click.count(), 3);
    EXPECT_EQ(down.count(), 3);

    // The expand mark beside a node opens it without a node click.
    QTreeWidgetItem* analysis = t.node("a12");
    const QRect r = t.visualItemRect(analysis);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, QPoint(r.left() - 8, r.center().y()));
    EXPECT_TRUE(analysis->isExpanded());
    EXPECT_EQ(click.count(), 3);
    EXPECT_EQ(down.count(), 4);

    // The keyboard moves the selection without a button.
    t.selectNode("f1");
    QTest::keyClick(&t, Qt::Key_Down);
    ASSERT_EQ(click.count(), 4);
    EXPECT_EQ(KeyTree::nodeKey(click.last().at(0).value<QTreeWidgetItem*>()), "f3");
    EXPECT_EQ(click.last().at(1).value<Qt::MouseButton>(), Qt::NoButton);
}
