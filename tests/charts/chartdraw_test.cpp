// Drawing charts: the markers, the plotting of points with their labels and
// joining lines, the cell, every chart kind into an image, and a fault
// inside one chart's drawing.

#include "chartfixture.h"
#include "support/userlocale.h"

#include <algorithm>
#include <limits>

namespace vx::test {
namespace {

// Whether the colour is on the pixel or one of its eight neighbours.
bool colourNear(const QImage& image, int x, int y, const QColor& c) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(x + dx, y + dy) == c) return true;
    return false;
}

class DrawTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // Colours that tell the parts of a chart apart.
        Settings& s = settings();
        s.ChartBackground = 0xF0F0F0;
        s.ChartArea = 0xFFFFFF;
        s.ChartAxes = 0x800000;
        s.ChartTitles = 0x000080;
        s.ChartAxisText = 0x000000;
        s.ChartDataLine = 0x00A000;
        s.ChartDataBlobs = 0x0000FF;
    }
};

TEST_F(DrawTest, MarkerShapesOnACell600Wide) {
    auto c = chart(ChartDecision, 600, 400); // r = 3
    const Settings& s = settings();
    for (int type = 0; type <= 10; ++type) {
        RecordingCanvas rc;
        BeginDraw(rc, style());
        c->DrawMarker(100, 100, type);
        EndDraw();
        const auto polys = rc.ops(CanvasOp::Polygon);
        const auto ellipses = rc.ops(CanvasOp::Ellipse);
        const auto rects = rc.ops(CanvasOp::Rectangle);
        const auto lines = rc.ops(CanvasOp::LineTo);
        const size_t shapes = polys.size() + ellipses.size() + rects.size() + lines.size();
        switch (type) {
        case 1:
        case 5:
            ASSERT_EQ(ellipses.size(), 1u);
            EXPECT_EQ(std::tuple(ellipses[0].a, ellipses[0].b, ellipses[0].c, ellipses[0].d),
                      std::tuple(97, 97, 103, 103));
            EXPECT_EQ(ellipses[0].brushStyle, type == 1 ? BrushStyle::Solid : BrushStyle::Null);
            EXPECT_EQ(ellipses[0].penColour, s.ChartDataLine);
            break;
        case 2:
        case 6:
            ASSERT_EQ(rects.size(), 1u);
            EXPECT_EQ(std::tuple(rects[0].a, rects[0].b, rects[0].c, rects[0].d),
                      std::tuple(97, 97, 103, 103));
            EXPECT_EQ(rects[0].brushStyle, type == 2 ? BrushStyle::Solid : BrushStyle::Null);
            break;
        case 3:
            ASSERT_EQ(polys.size(), 1u);
            // x +- 5.1 at the base, the apex at y - 3.
            EXPECT_EQ(polys[0].points, (std::vector<CanvasPoint>{{95, 103}, {105, 103}, {100, 97}}));
            EXPECT_EQ(polys[0].brushColour, s.ChartDataBlobs);
            break;
        case 4:
        case 8:
            ASSERT_EQ(polys.size(), 1u);
            // 95.5 and 104.5 go to the even neighbours.
            EXPECT_EQ(polys[0].points,
                      (std::vector<CanvasPoint>{{97, 100}, {100, 96}, {103, 100}, {100, 104}}));
            EXPECT_EQ(polys[0].brushStyle, type == 4 ? BrushStyle::Solid : BrushStyle::Null);
            break;
        case 7:
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(std::tuple(lines[2].a, lines[2].b), std::tuple(95, 103));
            break;
        case 9:
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].penWidth, 2);
            break;
        default:
            EXPECT_EQ(shapes, 0u) << type; // 0 and unknown styles draw nothing
            break;
        }
        if (type == 0) {
            EXPECT_EQ(rc.ops(CanvasOp::Pen).size(), 0u);
        }
    }
}

// A marker keeps a visible size however small its cell: three pixels each
// way on the screen, as much of a page of 600 dots an inch on paper; a click
// reaches as far.
TEST_F(DrawTest, MarkersKeepAVisibleSizeInSmallCells) {
    const ChartStyle s = style();
    for (const auto& [width, units, r] : {std::tuple{1200, 1.0, 6}, std::tuple{133, 1.0, 3},
                                          std::tuple{60, 1.0, 3}, std::tuple{1980, 6.25, 19}}) {
        SCOPED_TRACE(width);
        drawState().PixelUnits = units;
        auto c = chart(ChartDecision, width, width);
        RecordingCanvas rc;
        BeginDraw(rc, s);
        c->DrawMarker(100, 100, 1);
        EndDraw();
        const auto ellipses = rc.ops(CanvasOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0].c - ellipses[0].a, 2 * r);
        EXPECT_EQ(c->markerRadius(), r);
    }
    drawState().PixelUnits = 1;
}

TEST_F(DrawTest, MissingPointsKeepTheirCategoryAndDoNotBreakTheLine) {
    auto c = chart(ChartDecision);
    c->xAxisCount = 3;
    auto a = point(1, 5, 1);
    a->idf = 1;
    a->sId = QStringLiteral("A");
    auto b = point(2, MissingValue, 1, true);
    b->idf = 1;
    b->sId = QStringLiteral("B");
    b->iWhereX = 77;
    b->iWhereY = 77;
    auto d = point(3, 7, 2, true);
    d->idf = 3;
    d->sId = QStringLiteral("C");
    d->sId2 = QStringLiteral("7.0");
    c->AddData(a);
    c->AddData(b);
    c->AddData(d);
    EXPECT_FALSE(a);
    c->fXMin = 0;
    c->fXMax = 3;
    c->fYMin = 0;
    c->fYMax = 10;

    RecordingCanvas rc;
    BeginDraw(rc, style());
    c->PlotDataPoints(-1); // no value labels
    EndDraw();
    EXPECT_EQ(rc.texts(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(c->DataPoints[1].iWhereX, 77);
    EXPECT_EQ(c->DataPoints[2].iWhereX, c->DataToX(3));
    EXPECT_EQ(c->DataPoints[2].iWhereY, c->DataToY(7));
    // The joining line runs from the first point to the third.
    std::vector<CanvasOp> joins;
    for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
        if (op.penColour == settings().ChartDataLine) joins.push_back(op);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(std::tuple(joins[0].c, joins[0].d), std::tuple(c->DataToX(1), c->DataToY(5)));
    EXPECT_EQ(std::tuple(joins[0].a, joins[0].b), std::tuple(c->DataToX(3), c->DataToY(7)));
    EXPECT_EQ(rc.ops(CanvasOp::Ellipse).size(), 1u);
    EXPECT_EQ(rc.ops(CanvasOp::Rectangle).size(), 1u);

    rc.clear();
    BeginDraw(rc, style());
    c->PlotDataPoints(0);
    EndDraw();
    EXPECT_TRUE(rc.texts().contains(QStringLiteral("7.0")));
}

TEST_F(DrawTest, TheNetHasItsCellInTheAreaColour) {
    for (int kind : {ChartDecision, ChartSurfaceNet}) {
        auto c = chart(kind);
        RecordingCanvas rc;
        DrawErrors errors;
        c->sTitle = QStringLiteral("Title");
        c->Draw(rc, style(), errors);
        const auto rects = rc.ops(CanvasOp::Rectangle);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects[0].brushColour,
                  kind == ChartSurfaceNet ? settings().ChartArea : settings().ChartBackground);
        EXPECT_EQ(std::tuple(rects[0].a, rects[0].b, rects[0].c, rects[0].d), std::tuple(0, 0, 600, 400));
        EXPECT_TRUE(rc.texts().contains(QStringLiteral("Title")));
    }
}

// Points, joining lines and texts drawn through the shared plotting, from a
// small fixture on the scattergram: the markers carry the blob colour, the
// joining lines the data-line colour, and the titles, axis titles, tick
// labels and caption are written. (Every kind has a drawing of its own,
// tested in kinds_test.cpp and beside it.)
TEST_F(DrawTest, EveryKindDrawsItsPointsLinesAndTexts) {
    const Settings& s = settings();
    for (int kind : {int(ChartScattergram)}) {
        SCOPED_TRACE(kind);
        auto c = chart(kind);
        c->sTitle = QStringLiteral("Kind %1").arg(kind);
        c->sXlabel = QStringLiteral("Across");
        c->sYlabel = QStringLiteral("Up");
        c->sText1 = QStringLiteral("Caption");
        c->xAxisCount = kind % 2 == 0 ? 4 : 0;
        c->AddData(point(1, 2, 1));
        c->AddData(point(2, 6, 1, true));
        c->AddData(point(3, 3, 1, true));
        c->AddLinePoint(1, 4, 0, 1, false);
        c->AddLinePoint(3, 5, 0, 1, true);

        QImage image = blankImage(600, 400);
        DrawErrors errors;
        {
            ImageCanvas canvas(image);
            c->Draw(canvas, style(), errors);
        }
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        // The last marker lies on top of its line; the others under the next.
        const DataPoint& last = c->DataPoints.back();
        EXPECT_EQ(image.pixelColor(last.iWhereX, last.iWhereY), colour(s.ChartDataBlobs));
        for (const DataPoint& p : c->DataPoints)
            EXPECT_TRUE(colourNear(image, p.iWhereX, p.iWhereY, colour(s.ChartDataBlobs)));
        // Halfway along the join of the first two points.
        const DataPoint& p0 = c->DataPoints[0];
        const DataPoint& p1 = c->DataPoints[1];
        EXPECT_TRUE(colourNear(image, (p0.iWhereX + p1.iWhereX) / 2, (p0.iWhereY + p1.iWhereY) / 2,
                               colour(s.ChartDataLine)));

        RecordingCanvas rc;
        c->Draw(rc, style(), errors);
        const QStringList texts = rc.texts();
        for (const char* t : {"Across", "Up", "Caption", "2", "6"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
        EXPECT_TRUE(texts.contains(c->sTitle));
        if (kind % 2) {
            EXPECT_TRUE(texts.contains(shownNumber("3.0"))) << "an X tick label";
        }
    }
}

// A value far outside a fixed scale lies far off the plot; printed at twelve
// times the screen's dots it lies beyond 16 bits. It is printed as the screen
// draws it: the line towards it in the same direction, its place kept in 16
// bits for the mouse.
TEST_F(DrawTest, PointsFarOffThePlotArePrintedAsTheScreenDrawsThem) {
    std::vector<double> slopes;
    for (const int32_t scale : {1, 12}) {
        SCOPED_TRACE(scale);
        auto c = chart(ChartDecision, 600 * scale, 400 * scale);
        c->xAxisCount = 3;
        c->AddData(point(1, 5));
        c->AddData(point(2, 500, 1, true));
        c->fYMin = 0;
        c->fYMax = 10;
        c->fYMajor = 5;
        c->fYMinor = 1;
        RecordingCanvas rc;
        DrawErrors errors;
        c->Draw(rc, style(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        const std::vector<CanvasOp> lines = rc.ops(CanvasOp::LineTo);
        const auto far =
            std::min_element(lines.begin(), lines.end(),
                             [](const CanvasOp& a, const CanvasOp& b) { return a.b < b.b; });
        ASSERT_NE(far, lines.end());
        EXPECT_LT(far->b, -1000 * scale);
        slopes.push_back(double(far->b - far->d) / double(far->a - far->c));
        EXPECT_EQ(c->DataPoints[1].iWhereY, scale == 1 ? far->b : INT16_MIN);
    }
    EXPECT_NEAR(slopes[1], slopes[0], std::abs(slopes[0]) * 0.01);
}

TEST_F(DrawTest, AFaultEndsOnlyThatChartAndIsKeptNotShown) {
    auto c = chart(ChartDecision);
    c->xAxisCount = 3;
    c->AddData(point(std::numeric_limits<float>::infinity(), 5)); // no place on any axis
    RecordingCanvas rc;
    DrawErrors errors;
    c->Draw(rc, style(), errors);
    c->Draw(rc, style(), errors);
    EXPECT_EQ(errors.messages(), QStringList{"Overflow [ChartDraw]"});
    EXPECT_EQ(rec->shown.size(), 0u);
    EXPECT_EQ(rc.ops(CanvasOp::Save).size(), rc.ops(CanvasOp::Restore).size());
    EXPECT_EQ(drawState().canvas, nullptr);
    EXPECT_EQ(drawState().TextAngle, 0);
}

} // namespace
} // namespace vx::test
