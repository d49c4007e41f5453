// The drawings of the scree plot and the Pareto chart on the recording
// canvas: the bars' colours along the rainbow, their click areas, the
// labelled points of the scree plot and the response caption.

#include "chartfixture.h"

#include "platform/numtext.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

constexpr CanvasColour ScreeningTitles = 0x800000;

class ScreeningKindsTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        settings().ChartTitles = ScreeningTitles;
    }
    // A Pareto chart of the bar heights, at positions 1, 2, ...
    static std::unique_ptr<Chart> pareto(std::initializer_list<float> heights, int16_t positions) {
        auto c = chart(ChartPareto);
        c->xAxisCount = positions;
        c->sText1 = QStringLiteral("Yield (averages)");
        int k = 0;
        for (const float h : heights) {
            auto p = point(float(++k), h, 0);
            p->sId = QStringLiteral("C%1").arg(k);
            p->sId2 = QStringLiteral("source %1").arg(k);
            c->AddData(p);
        }
        return c;
    }
    // The filled polygons (the bars), in drawing order.
    static std::vector<CanvasOp> bars(const RecordingCanvas& rc) { return rc.ops(CanvasOp::Polygon); }
};

// Bar i (from 0) takes the rainbow at i x 100 / xAxisCount, the other way
// round with the reversed scheme; bars follow the collection's order even
// when it is not by size, and stand on zero.
TEST_F(ScreeningKindsTest, ParetoBarsRunAlongTheRainbow) {
    for (const int scheme : {0, 1}) {
        SCOPED_TRACE(scheme);
        settings().RainbowScheme = int16_t(scheme);
        auto c = pareto({3, 5, 1}, 4);
        const RecordingCanvas rc = drawn(*c);
        const auto b = bars(rc);
        ASSERT_EQ(b.size(), 3u);
        EXPECT_EQ(c->fYMin, 0.0f);
        for (int i = 0; i < 3; ++i) {
            const int p = int(num::roundHalfEven(i * 100.0 / 4));
            EXPECT_EQ(b[size_t(i)].brushColour, CanvasColour(RainbowColour(p, scheme != 0)));
            const DataPoint& dp = c->DataPoints[size_t(i)];
            // Half a unit on each side of the position, from zero to the value.
            const auto& pts = b[size_t(i)].points;
            ASSERT_EQ(pts.size(), 4u);
            EXPECT_EQ(pts[0].x, c->DataToX(dp.fX - 0.5f));
            EXPECT_EQ(pts[0].y, c->DataToY(0));
            EXPECT_EQ(pts[1].y, c->DataToY(dp.fY));
            EXPECT_EQ(pts[2].x, c->DataToX(dp.fX + 0.5f));
            EXPECT_EQ(dp.iWhereX, c->DataToX(dp.fX));
            EXPECT_EQ(dp.iWhereY, c->DataToY(dp.fY));
            EXPECT_EQ(dp.fZ, float(dp.iWhereX - pts[0].x));
            // The contrast's word under the axis.
            const CanvasOp* label = textOp(rc, dp.sId);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->a, dp.iWhereX);
            EXPECT_EQ(label->b, c->iAxisY + c->PctToHeight(1.5f));
        }
        const CanvasOp* caption = textOp(rc, QStringLiteral("Yield (averages)"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->b, c->PctToY(8.5f));
        EXPECT_EQ(caption->textColour, ScreeningTitles);
    }
}

// A click answers with the bar's source when it lies within the half width
// and at or below the bar's top; above the top or beside the bar nothing.
TEST_F(ScreeningKindsTest, ParetoClicksFindBars) {
    auto c = pareto({3, 5, 1}, 4);
    drawn(*c);
    const DataPoint& b = c->DataPoints[1];
    const auto at = [&](float dx, float dy) {
        return c->Click(float(b.iWhereX) + dx, float(b.iWhereY) + dy, false, style());
    };
    EXPECT_EQ(at(0, 0), u"source 2");
    EXPECT_EQ(at(b.fZ, 5), u"source 2");
    EXPECT_EQ(at(-b.fZ, 5), u"source 2");
    EXPECT_EQ(at(0, -1), QString());
    // Beside the second bar's reach lies the third, lower, bar: above its
    // top nothing answers.
    EXPECT_EQ(at(b.fZ + 2, 0), QString());
}

// The scree plot: its points joined, each contrast's word up and to the
// right of its point, the caption over the plot; none without a caption.
TEST_F(ScreeningKindsTest, ScreePlotPointsAndCaption) {
    for (const bool caption : {true, false}) {
        SCOPED_TRACE(caption);
        auto c = chart(ChartScree);
        c->xAxisCount = 4;
        c->sYlabel = QStringLiteral("SS(C)");
        if (caption) c->sText1 = QStringLiteral("Yield (averages)");
        int k = 0;
        for (const float y : {32.0f, 8.0f, 2.0f}) {
            ++k;
            auto p = point(float(k), y, 1, k > 1);
            p->idf = 2;
            p->sId2 = QStringLiteral("W%1").arg(k);
            c->AddData(p);
        }
        const RecordingCanvas rc = drawn(*c);
        EXPECT_EQ(c->fXMin, 0.0f);
        EXPECT_EQ(c->fXMax, 4.0f);
        for (const DataPoint& dp : c->DataPoints) {
            const CanvasOp* label = textOp(rc, dp.sId2);
            ASSERT_NE(label, nullptr);
            EXPECT_GT(label->a, dp.iWhereX);
            EXPECT_LT(label->b, dp.iWhereY);
        }
        EXPECT_EQ(textOp(rc, QStringLiteral("Yield (averages)")) != nullptr, caption);
        // The Y title above the axis, the plot's left edge untouched.
        EXPECT_NE(textOp(rc, QStringLiteral("SS(C)")), nullptr);
        EXPECT_EQ(c->iPlotLeft, c->PctToX(12));
    }
}

// Sums of squares near 1e-9: each click tells its contrast's sum of
// squares in figures that set it apart from the others (never "0").
TEST_F(ScreeningKindsTest, ScreeClicksTellTinySumsOfSquaresApart) {
    settings().NumSF = 4;
    auto c = chart(ChartScree);
    c->xAxisCount = 5;
    const std::pair<const char*, float> contrasts[] = {
        {"A", 2.0e-9f}, {"B", 1.5e-9f}, {"AB", 1.2341e-9f}, {"C", 1.2343e-9f}};
    int k = 0;
    for (const auto& [name, ss] : contrasts) {
        ++k;
        auto p = point(float(k), ss, 1, k > 1);
        p->sId = QString::fromLatin1(name);
        c->AddData(p);
    }
    drawn(*c);
    const char* want[] = {"A, SS(C) = 2E-09", "B, SS(C) = 1.5E-09", "AB, SS(C) = 1.2341E-09",
                          "C, SS(C) = 1.2343E-09"};
    for (size_t i = 0; i < c->DataPoints.size(); ++i) {
        const DataPoint& dp = c->DataPoints[i];
        EXPECT_EQ(c->Click(dp.iWhereX, dp.iWhereY, false, style()), shownNumber(want[i]));
    }
}

} // namespace
} // namespace vx::test
