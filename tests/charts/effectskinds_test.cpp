// The drawings of the effects and response plots on the recording canvas:
// the effects plot's captions, the response grid's lines and node texts,
// and the three-factor box with its walls and turned titles.

#include "chartfixture.h"

#include "charts/drawprimitives.h"

namespace vx::test {
namespace {

constexpr CanvasColour GridAxes = 0x404040;

class EffectsKindsTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        settings().ChartAxes = GridAxes;
    }
    // A response plot of nx x ny (x nz) nodes with their labels.
    static std::unique_ptr<Chart> response(int nx, int ny, int nz = 0) {
        auto c = chart(nz ? ChartResponse3 : ChartResponse2);
        c->xAxisCount = int16_t(nx);
        c->yAxisCount = int16_t(ny);
        c->zAxisCount = int16_t(nz);
        c->sXlabel = QStringLiteral("Across");
        c->sYlabel = QStringLiteral("Up");
        c->sText1 = QStringLiteral("Deep");
        for (int i = 1; i <= nx; ++i)
            for (int j = 1; j <= ny; ++j)
                for (int k = 1; k <= std::max(nz, 1); ++k) {
                    auto p = point(float(i), float(j), 0, true);
                    p->fZ = nz ? float(k) : 0.0f;
                    p->sId2 = QStringLiteral("v%1%2%3").arg(i).arg(j).arg(k);
                    c->AddData(p);
                }
        auto label = point(0, 0, 0);
        label->sId = QStringLiteral("both");
        c->AddData(label);
        return c;
    }
    static std::vector<CanvasOp> gridLines(const RecordingCanvas& rc) {
        std::vector<CanvasOp> out;
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            if (op.penColour == GridAxes) out.push_back(op);
        return out;
    }
};

// The filter caption over the plot in the titles' colour, the second
// factor's name heading the column of the series' names right of the plot
// (the plot giving up that width); neither when empty.
TEST_F(EffectsKindsTest, EffectsPlotCaptions) {
    for (const bool texts : {true, false}) {
        SCOPED_TRACE(texts);
        auto c = chart(ChartEffects2);
        c->xAxisCount = 4;
        if (texts) {
            c->sText1 = QStringLiteral("All data");
            c->sText2 = QStringLiteral("Time");
        }
        c->AddData(point(1, 2, 1));
        auto last = point(3, 4, 1, true);
        last->idf = 2;
        last->sId2 = QStringLiteral("Night shift");
        c->AddData(last);
        const RecordingCanvas rc = drawn(*c);
        EXPECT_EQ(c->fXMax, 4.0f);
        EXPECT_EQ(c->iPlotLeft, c->PctToX(12));
        const CanvasOp* t1 = textOp(rc, QStringLiteral("All data"));
        const CanvasOp* t2 = textOp(rc, QStringLiteral("Time"));
        const CanvasOp* name = textOp(rc, QStringLiteral("Night shift"));
        ASSERT_EQ(t1 != nullptr, texts);
        ASSERT_EQ(t2 != nullptr, texts);
        ASSERT_NE(name, nullptr);
        // The series' name right of the plot, clear of its frame.
        EXPECT_GT(RecordingCanvas::textBox(*name).left(), c->iPlotRight);
        EXPECT_LE(RecordingCanvas::textBox(*name).right(), c->ox + c->iWidth);
        if (texts) {
            EXPECT_EQ(t1->b, c->PctToY(8.5f));
            EXPECT_EQ(t1->textColour, settings().ChartTitles);
            // Over the series' name in its column, inside the plot's height.
            EXPECT_EQ(t2->a, name->a);
            EXPECT_LE(RecordingCanvas::textBox(*t2).bottom(), RecordingCanvas::textBox(*name).top());
            EXPECT_GE(RecordingCanvas::textBox(*t2).top(), c->iPlotTop);
        }
        for (const DataPoint& p : c->DataPoints)
            EXPECT_EQ(p.iWhereX, c->DataToX(p.fX));
    }
}

// Two factors: a line to the right from every node but the last column and
// one upward from every node but the top row; each node's value at the
// node, opaque; a label at (0, 0) names no column and no row of the grid,
// and is not written.
TEST_F(EffectsKindsTest, ResponseGridStopsAtTheEdges) {
    auto c = response(3, 2);
    const RecordingCanvas rc = drawn(*c);
    const auto lines = gridLines(rc);
    // 2 x 2 lines across, 3 x 1 upward.
    EXPECT_EQ(lines.size(), 7u);
    for (const CanvasOp& op : lines) {
        EXPECT_LE(std::max(op.a, op.c), c->DataToX(3));
        EXPECT_GE(std::min(op.b, op.d), c->DataToY(2));
    }
    for (const DataPoint& p : c->DataPoints) {
        if (!p.bJoined) continue;
        const CanvasOp* t = textOp(rc, p.sId2);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->textOpaque);
        EXPECT_EQ(p.iWhereX, c->DataToX(p.fX));
        EXPECT_EQ(p.iWhereY, c->DataToY(p.fY));
    }
    EXPECT_EQ(rc.texts().count(QStringLiteral("both")), 0);
}

// Three factors: the three walls before any grid line; an even whole part
// of fValue writes the Y title level, an odd one turns it upright and the
// third factor's title at 40 degrees; the text turn is 0 afterwards.
TEST_F(EffectsKindsTest, ResponseBoxWallsAndTitles) {
    for (const float value : {0.0f, 1.0f, 3.5f}) {
        SCOPED_TRACE(value);
        auto c = response(2, 2, 3);
        c->fValue = value;
        const RecordingCanvas rc = drawn(*c);
        int firstLine = -1, lastWall = -1, walls = 0;
        for (size_t i = 0; i < rc.ops().size(); ++i) {
            const CanvasOp& op = rc.ops()[i];
            if (op.kind == CanvasOp::Polygon) {
                lastWall = int(i);
                ++walls;
            }
            if (op.kind == CanvasOp::LineTo && op.penColour == GridAxes && firstLine < 0) firstLine = int(i);
        }
        EXPECT_EQ(walls, 3);
        EXPECT_LT(lastWall, firstLine);
        const CanvasOp* up = textOp(rc, QStringLiteral("Up"));
        const CanvasOp* deep = textOp(rc, QStringLiteral("Deep"));
        ASSERT_NE(up, nullptr);
        ASSERT_NE(deep, nullptr);
        const bool turned = value != 0.0f;
        EXPECT_EQ(up->font.escapement, turned ? 900 : 0);
        EXPECT_EQ(deep->font.escapement, turned ? 400 : 0);
        EXPECT_EQ(drawState().TextAngle, 0);
        // Every node was placed.
        for (const DataPoint& p : c->DataPoints) {
            if (p.bJoined) {
                EXPECT_NE(p.iWhereX, 0);
            }
        }
    }
}

} // namespace
} // namespace vx::test
