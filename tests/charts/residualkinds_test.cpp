// The drawings of the residual charts and the normal probability plots, on
// the recording canvas: where the zero line of the residuals lies, the
// probability grid, the points by rank, and the reference line, set by the
// chart's slope or fitted with a selection rectangle, cut at the plot's
// sides only.

#include "chartfixture.h"

#include "platform/numtext.h"
#include "stats/normaldist.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

constexpr CanvasColour DataLine = 0x00C000;
constexpr CanvasColour Axes = 0x404040;
constexpr CanvasColour Titles = 0x800000;

class ResidualKindsTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        settings().ChartDataLine = DataLine;
        settings().ChartAxes = Axes;
        settings().ChartTitles = Titles;
    }
    // The lines drawn in the data-line colour (the markers here are
    // rectangles and ellipses).
    static std::vector<CanvasOp> dataLines(const RecordingCanvas& rc) {
        std::vector<CanvasOp> out;
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            if (op.penColour == DataLine) out.push_back(op);
        return out;
    }
    static bool hasAxisLineAt(const RecordingCanvas& rc, const Chart& c, int32_t y) {
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            if (op.penColour == Axes && op.b == y && op.d == y && op.c == c.iPlotLeft &&
                op.a == c.iPlotRight)
                return true;
        return false;
    }
    // A normal plot of the values, ranked as the views rank them.
    static std::unique_ptr<Chart> normalPlot(int kind, std::initializer_list<float> xs, float value) {
        auto c = chart(kind);
        c->sText1 = QStringLiteral("for Yield");
        c->fValue = value;
        for (const float x : xs)
            c->AddData(point(x, MissingValue, 2));
        c->RankForNPP();
        return c;
    }
    static int32_t round(double v) { return static_cast<int32_t>(num::roundHalfEven(v)); }
};

// Residuals all above zero: the by-factor and predicted-value charts take
// their range down to 0, so the zero line is the plot's bottom edge; the
// run-order chart keeps its range and draws the zero line below the plot.
TEST_F(ResidualKindsTest, TheZeroLineOfResidualsAllPositive) {
    for (const int kind : {ChartResidualsByRun, ChartResidualsByFactor, ChartResidualsByPredicted,
                           ChartRegResidualsByFactor}) {
        SCOPED_TRACE(kind);
        auto c = chart(kind);
        const bool categories = kind == ChartResidualsByRun || kind == ChartResidualsByFactor;
        c->xAxisCount = categories ? 4 : -1;
        for (int i = 1; i <= 3; ++i) {
            auto p = point(float(i) * 1.5f, 1.0f + float(i), 2);
            p->idf = kind == ChartResidualsByFactor ? 2 : 0;
            p->sId2 = QStringLiteral("L%1").arg(i);
            c->AddData(p);
        }
        const RecordingCanvas rc = drawn(*c);
        if (kind == ChartResidualsByRun) {
            // 2 .. 4 and a step more below, where the lowest residual's
            // marker would lie on the frame.
            EXPECT_EQ(c->fYMin, 1.5f);
            EXPECT_GT(c->iAxisY, c->iPlotBottom);
        } else {
            EXPECT_EQ(c->fYMin, 0.0f);
            EXPECT_EQ(c->iAxisY, c->iPlotBottom);
        }
        EXPECT_EQ(c->iAxisY, c->DataToY(0));
        EXPECT_TRUE(hasAxisLineAt(rc, *c, c->iAxisY));
        if (categories) {
            EXPECT_EQ(c->fXMin, 0.0f);
            EXPECT_EQ(c->fXMax, 4.0f);
        }
        // The level names of the ANOVA model's chart hang under the plot,
        // their glyphs' tops where its category ticks end.
        const CanvasOp* label = textOp(rc, QStringLiteral("L2"));
        ASSERT_EQ(label != nullptr, kind == ChartResidualsByFactor);
        if (label) {
            EXPECT_EQ(label->vAlign, TextVAlign::Top);
            EXPECT_NEAR(label->b, c->iPlotBottom + c->PctToHeight(1.5f), 2);
        }
    }
}

// The value axes are scaled and labelled under the plot, whose zero line
// runs through the points.
TEST_F(ResidualKindsTest, ValueAxesAreLabelled) {
    for (const int kind : {ChartResidualsByPredicted, ChartRegResidualsByFactor}) {
        SCOPED_TRACE(kind);
        auto c = chart(kind);
        c->xAxisCount = -1;
        for (const auto& [x, y] : {std::pair{10.0f, -1.0f}, {20.0f, 1.5f}, {9.5f, 0.0f}, {20.5f, 0.0f}})
            c->AddData(point(x, y, 2));
        const RecordingCanvas rc = drawn(*c);
        const CanvasOp* label = textOp(rc, QStringLiteral("20"));
        ASSERT_NE(label, nullptr) << rc.texts().join(u'|').toStdString();
        EXPECT_EQ(label->b, c->iAxisY + c->PctToHeight(1.5f));
        // Under the plot, off the points about the zero line.
        EXPECT_EQ(c->iAxisY, c->iPlotBottom);
        EXPECT_GT(RecordingCanvas::textBox(*label).top(), c->iPlotBottom);
    }
    // A factor of categories: its level names under the plot too.
    auto c = chart(ChartRegResidualsByFactor);
    c->xAxisCount = 4;
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (int l = 1; l <= 3; ++l) {
        c->AddData(point(float(l), float(l) - 2.0f, 2));
        auto name = point(float(l), MissingValue, 0);
        name->idf = 1;
        name->sId = QString::fromLatin1(names[l - 1]);
        c->AddData(name);
    }
    const RecordingCanvas rc = drawn(*c);
    for (const char* n : names) {
        const CanvasOp* label = textOp(rc, QString::fromLatin1(n));
        ASSERT_NE(label, nullptr) << n;
        EXPECT_GT(RecordingCanvas::textBox(*label).top(), c->iPlotBottom) << n;
    }
}

// The captions of the run-order and predicted-value charts, centred over
// the plot in the titles' colour; the other kinds write none.
TEST_F(ResidualKindsTest, Captions) {
    struct Case {
        int kind;
        bool text1, text2;
    };
    for (const Case k : {Case{ChartResidualsByRun, true, true},
                         Case{ChartResidualsByPredicted, true, false},
                         Case{ChartResidualsByFactor, false, false},
                         Case{ChartRegResidualsByFactor, false, false}}) {
        SCOPED_TRACE(k.kind);
        auto c = chart(k.kind);
        c->xAxisCount = k.kind == ChartResidualsByRun || k.kind == ChartResidualsByFactor ? 2 : -1;
        c->sText1 = QStringLiteral("first");
        c->sText2 = QStringLiteral("second");
        c->AddData(point(1, -1, 2));
        c->AddData(point(1.5f, 2, 2));
        const RecordingCanvas rc = drawn(*c);
        const CanvasOp* t1 = textOp(rc, QStringLiteral("first"));
        const CanvasOp* t2 = textOp(rc, QStringLiteral("second"));
        ASSERT_EQ(t1 != nullptr, k.text1);
        ASSERT_EQ(t2 != nullptr, k.text2);
        if (t1) {
            EXPECT_EQ(t1->b, c->PctToY(8.5f));
            EXPECT_EQ(t1->a, round((c->iPlotLeft + c->iPlotRight) / 2.0));
            EXPECT_EQ(t1->textColour, Titles);
        }
        if (t2) {
            EXPECT_EQ(t2->b, c->PctToY(13.5f));
        }
    }
}

// fValue 0: the frame, the probability grid, the X axis and the caption,
// and no point.
TEST_F(ResidualKindsTest, ANormalPlotOfNoSpreadShowsItsFrameOnly) {
    auto c = normalPlot(ChartNormalResiduals, {0, 0, 0, 0}, 0);
    const RecordingCanvas rc = drawn(*c);
    // The cell and the plot, and no marker.
    EXPECT_EQ(rc.ops(CanvasOp::Rectangle).size(), 2u);
    EXPECT_TRUE(dataLines(rc).empty());
    EXPECT_NE(textOp(rc, QStringLiteral("for Yield")), nullptr);
    const char* labels[] = {"0.99", "0.95", "0.90", "0.70", "0.50", "0.30", "0.10", "0.05", "0.01"};
    float last = -1;
    for (const char* l : labels) {
        const CanvasOp* t = textOp(rc, shownNumber(QString::fromLatin1(l)));
        ASSERT_NE(t, nullptr) << l;
        EXPECT_EQ(t->a, c->PctToX(10.5f));
        EXPECT_GT(float(t->b), last) << "top to bottom";
        last = float(t->b);
    }
    // The 0.5 row is the middle of the normal scores.
    const CanvasOp* half = textOp(rc, shownNumber(QStringLiteral("0.50")));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->b, c->ProbToY(0.5f));
    for (const DataPoint& p : c->DataPoints)
        EXPECT_EQ(p.iWhereX, 0);
}

// A positive fValue: every point at its value and plotting position, and
// the line through the origin with fValue units per normal score, from the
// bottom edge to the top edge while it stays inside, cut at a side it
// leaves through.
TEST_F(ResidualKindsTest, TheReferenceLineIsCutAtTheSidesOnly) {
    for (const float slope : {0.1f, 2.0f}) {
        SCOPED_TRACE(slope);
        auto c = normalPlot(ChartNormalRegResiduals, {-1, -0.5f, 0.25f, 1}, slope);
        const RecordingCanvas rc = drawn(*c);
        for (const DataPoint& p : c->DataPoints) {
            EXPECT_EQ(p.iWhereX, c->DataToX(p.fX));
            EXPECT_EQ(p.iWhereY, c->ProbToY(p.fY));
        }
        // The normal score of 0.999 is 3.0902 (R's qnorm).
        EXPECT_EQ(c->fFitXTop, double(NormalInverse(0.999f)) * slope);
        EXPECT_EQ(c->fFitXBottom, double(NormalInverse(0.001f)) * slope);
        EXPECT_NEAR(c->fFitXTop / slope, 3.0902, 1e-3);
        const auto lines = dataLines(rc);
        ASSERT_EQ(lines.size(), 1u);
        const CanvasOp& l = lines[0];
        const int32_t x1 = c->DataToX(c->fFitXBottom), x2 = c->DataToX(c->fFitXTop);
        if (slope < 1) {
            EXPECT_EQ(std::tuple(l.c, l.d, l.a, l.b),
                      std::tuple(x1, c->iPlotBottom, x2, c->iPlotTop));
        } else {
            ASSERT_LT(x1, c->iPlotLeft);
            ASSERT_GT(x2, c->iPlotRight);
            const int32_t y1 = round(c->iPlotBottom + double(c->iPlotTop - c->iPlotBottom) *
                                                          (c->iPlotLeft - x1) / (x2 - x1));
            // The second cut runs along the line from the first end as cut.
            const int32_t y2 = round(c->iPlotTop - double(c->iPlotTop - y1) * (x2 - c->iPlotRight) /
                                                       (x2 - c->iPlotLeft));
            EXPECT_EQ(std::tuple(l.c, l.d, l.a, l.b),
                      std::tuple(c->iPlotLeft, y1, c->iPlotRight, y2));
            EXPECT_LT(y1, c->iPlotBottom);
            EXPECT_GT(y2, c->iPlotTop);
        }
    }
}

// The effects' plot (fValue -1) shows its points without a line until one
// is fitted with a selection rectangle; the next drawing shows that line.
TEST_F(ResidualKindsTest, TheEffectsPlotDrawsTheLineFittedByARectangle) {
    auto c = normalPlot(ChartNormalEffects, {-3, -1, -0.5f, 0.1f, 0.4f, 1.2f, 4}, -1);
    c->sTextType = QStringLiteral("LHNPP");
    RecordingCanvas rc = drawn(*c);
    EXPECT_TRUE(dataLines(rc).empty());
    for (const DataPoint& p : c->DataPoints)
        EXPECT_EQ(p.iWhereX, c->DataToX(p.fX));
    ASSERT_TRUE(c->ComputeLOBF(c->iPlotLeft, c->iPlotTop, c->iPlotRight, c->iPlotBottom));
    rc = drawn(*c);
    const auto lines = dataLines(rc);
    ASSERT_EQ(lines.size(), 1u);
    // The fitted ends are kept: a negative fValue never replaces them.
    EXPECT_LT(c->fFitXBottom, c->fFitXTop);
    // Each end on the top or bottom edge, or where the line leaves by a side.
    const CanvasOp& l = lines[0];
    EXPECT_TRUE(l.d == c->iPlotBottom || l.c == c->iPlotLeft);
    EXPECT_TRUE(l.b == c->iPlotTop || l.a == c->iPlotRight);
}

// Hundreds of residuals put the outermost ranks ((i - 0.5) / n) about as far
// out as the axis's tail probabilities 0.001 and 0.999: the axis reaches
// further, so that no marker sits on the frame, and the reference line
// still runs from the bottom edge to the top edge.
TEST_F(ResidualKindsTest, TheOutermostOfManyRanksKeepOffTheFrame) {
    for (const int n : {100, 480, 2000}) {
        SCOPED_TRACE(n);
        auto c = chart(ChartNormalResiduals);
        c->fValue = 1;
        for (int i = 0; i < n; ++i)
            c->AddData(point(float(i % 37) - 18, MissingValue, 2));
        c->RankForNPP();
        const RecordingCanvas rc = drawn(*c);
        // The diamond reaches 1.5 radii up and down (DrawMarker).
        const int32_t reach = round(1.5 * c->markerRadius());
        for (const DataPoint& p : c->DataPoints) {
            EXPECT_GT(p.iWhereY - reach, c->iPlotTop) << p.fY;
            EXPECT_LT(p.iWhereY + reach, c->iPlotBottom) << p.fY;
        }
        // Never narrower than the tails' scores.
        EXPECT_GE(c->fYMax, double(NormalInverse(0.999f)));
        EXPECT_LE(c->fYMin, double(NormalInverse(0.001f)));
        const auto lines = dataLines(rc);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].d, c->iPlotBottom);
        EXPECT_EQ(lines[0].b, c->iPlotTop);
    }
}

// A point whose rank names no point is left out; the others are drawn.
TEST_F(ResidualKindsTest, APointWithoutAValidRankIsSkipped) {
    auto c = normalPlot(ChartNormalResiduals, {-1, 0, 1}, 1);
    c->DataPoints[1].iSeqPtr = 9;
    const RecordingCanvas rc = drawn(*c);
    int drawn = 0;
    for (const DataPoint& p : c->DataPoints)
        drawn += p.iWhereX != 0;
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(dataLines(rc).size(), 1u);
}

} // namespace
} // namespace vx::test
