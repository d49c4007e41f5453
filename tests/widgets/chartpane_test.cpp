// The drawing pane: what is drawn stays in its image and on the screen.

#include "platform/chartpane.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using vx::ChartPane;

namespace {

// How many pixels of a region of the image differ from a colour.
int inked(const QImage& image, const QRect& area, const QColor& back) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != back) ++n;
    return n;
}

} // namespace

TEST(ChartPane, DrawingStaysInTheImageAcrossResizes) {
    ChartPane pane;
    pane.resize(200, 100);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    EXPECT_EQ(pane.image().size(), QSize(200, 100));

    const QColor back(255, 255, 224);
    pane.setBackColor(back); // clears to the new colour
    EXPECT_EQ(pane.image().pixelColor(150, 50), back);
    {
        ChartPane::Painter p(pane);
        p.fillRect(QRect(10, 10, 20, 20), Qt::blue);
    }
    EXPECT_EQ(pane.image().pixelColor(15, 15), QColor(Qt::blue));
    // The screen shows the image.
    EXPECT_EQ(pane.grab().toImage().pixelColor(15, 15), QColor(Qt::blue));

    QSignalSpy resized(&pane, &ChartPane::resized);
    pane.resize(300, 150);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.last().at(0).toSize(), QSize(300, 150));
    EXPECT_EQ(pane.image().size(), QSize(300, 150));
    EXPECT_EQ(pane.image().pixelColor(15, 15), QColor(Qt::blue)); // kept
    EXPECT_EQ(pane.image().pixelColor(250, 120), back);           // new area

    pane.resize(20, 20);
    EXPECT_EQ(pane.image().pixelColor(15, 15), QColor(Qt::blue));
    pane.cls();
    EXPECT_EQ(pane.image().pixelColor(15, 15), back);
}

TEST(ChartPane, PrintedLinesMoveThePrintPosition) {
    ChartPane pane;
    pane.resize(300, 120);
    pane.setBackColor(Qt::white);
    pane.setForeColor(Qt::black);
    const int line = pane.lineHeight();
    ASSERT_GE(line, pane.textHeight());

    // A label and its value on one line, then the next line below.
    QFont bold = pane.font();
    bold.setBold(true);
    pane.setFont(bold);
    pane.printText("Name: ", false);
    const qreal labelEnd = pane.printPosition().x();
    EXPECT_GT(labelEnd, 0);
    EXPECT_EQ(pane.printPosition().y(), 0);
    bold.setBold(false);
    pane.setFont(bold);
    pane.printText("Pilot");
    EXPECT_EQ(pane.printPosition(), QPointF(0, line));
    pane.printText("Desc: ");
    EXPECT_EQ(pane.printPosition(), QPointF(0, 2 * line));

    const QImage& img = pane.image();
    const int labelW = static_cast<int>(labelEnd);
    EXPECT_GT(inked(img, QRect(0, 0, labelW, line), Qt::white), 0);
    EXPECT_GT(inked(img, QRect(labelW, 0, pane.textWidth("Pilot"), line), Qt::white), 0);
    EXPECT_GT(inked(img, QRect(0, line, labelW, line), Qt::white), 0);
    EXPECT_EQ(inked(img, QRect(0, 2 * line, 300, 120 - 2 * line), Qt::white), 0);
    pane.cls();
    EXPECT_EQ(pane.printPosition(), QPointF(0, 0));
}

TEST(ChartPane, SelectionRectangleLeavesTheDrawingAlone) {
    ChartPane pane;
    pane.resize(100, 100);
    pane.setBackColor(Qt::white);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    const QImage before = pane.image().copy();
    pane.setRubberBand(QPoint(60, 70), QPoint(20, 10)); // corners in any order
    EXPECT_EQ(pane.rubberBand(), QRect(20, 10, 41, 61));
    const QRect leftEdge(20, 10, 1, 61);
    EXPECT_GT(inked(pane.grab().toImage(), leftEdge, Qt::white), 10);
    EXPECT_EQ(pane.image(), before);
    pane.clearRubberBand();
    EXPECT_EQ(inked(pane.grab().toImage(), leftEdge, Qt::white), 0);
}

TEST(ChartPane, MouseButtonsAndPositions) {
    ChartPane pane;
    pane.resize(100, 100);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QSignalSpy down(&pane, &ChartPane::mouseDown);
    QSignalSpy move(&pane, &ChartPane::mouseMove);
    QSignalSpy up(&pane, &ChartPane::mouseUp);

    QTest::mousePress(&pane, Qt::RightButton, Qt::AltModifier, QPoint(30, 40));
    QTest::mouseRelease(&pane, Qt::RightButton, Qt::AltModifier | Qt::ControlModifier,
                        QPoint(35, 45));
    QTest::mousePress(&pane, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&pane, QPoint(50, 60));

    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(down.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::AltModifier);
    EXPECT_EQ(down.at(0).at(2).toPointF(), QPointF(30, 40));
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(up.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(up.at(0).at(2).toPointF(), QPointF(35, 45));
    ASSERT_GE(move.count(), 1);
    EXPECT_EQ(move.last().at(0).value<Qt::MouseButtons>(), Qt::LeftButton);
    EXPECT_EQ(move.last().at(2).toPointF(), QPointF(50, 60));
}
