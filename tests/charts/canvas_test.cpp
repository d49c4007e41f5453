// The canvases and the drawing primitives: flood fills on an image and on a
// device that cannot be read back, text in a box, the primitives' pens,
// brushes, fonts and text alignment, and the print area.

#include "charts/printcanvas.h"
#include "chartfixture.h"
#include "platform/vxerror.h"

#include <climits>
#include <cmath>

namespace vx::test {
namespace {

constexpr int32_t Blue = 0xFF0000;  // 0x00BBGGRR
constexpr int32_t Red = 0x0000FF;

class CanvasTest : public ChartTest {
protected:
    // The drawing on an image through the printer canvas, which must come
    // out as the image canvas draws it.
    template <class Draw>
    static QImage drawnAsOnAnImage(const Draw& draw, int w, int h) {
        QImage viaImage = blankImage(w, h);
        QImage viaPrinter = blankImage(w, h);
        {
            ImageCanvas c(viaImage);
            draw(c);
        }
        {
            PrintCanvas c(&viaPrinter);
            draw(c);
        }
        EXPECT_EQ(viaImage, viaPrinter);
        return viaPrinter;
    }
};

// A square outline in blue from (10, 10) to (50, 50), with a gap in its
// right side when leaky, and a second closed square far away.
void drawSquares(Canvas& c, bool leaky) {
    c.setPen(PenStyle::Solid, 1, Blue);
    c.setBrush(BrushStyle::Null, 0);
    if (leaky) {
        c.moveTo(49, 30);
        c.lineTo(49, 10);
        c.lineTo(10, 10);
        c.lineTo(10, 49);
        c.lineTo(49, 49);
        c.lineTo(49, 34);
    } else {
        c.rectangle(10, 10, 50, 50);
    }
    c.rectangle(70, 10, 90, 30);
}

TEST_F(CanvasTest, FloodFillOnAnImageStopsAtTheBorderColour) {
    QImage image = blankImage(100, 60);
    {
        ImageCanvas c(image);
        drawSquares(c, false);
        c.setBrush(BrushStyle::Solid, Red);
        c.floodFill(30, 30, Blue);
        // A seed on the border paints nothing.
        c.floodFill(70, 20, Blue);
    }
    EXPECT_EQ(image.pixelColor(30, 30), colour(Red));
    EXPECT_EQ(image.pixelColor(11, 11), colour(Red));
    EXPECT_EQ(image.pixelColor(48, 48), colour(Red));
    EXPECT_EQ(image.pixelColor(10, 30), colour(Blue)); // the border stays
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(70, 20), colour(Blue));
}

TEST_F(CanvasTest, FloodFillLeaksThroughAGapAndANullBrushPaintsNothing) {
    QImage image = blankImage(100, 60);
    {
        ImageCanvas c(image);
        drawSquares(c, true);
        c.setBrush(BrushStyle::Null, 0);
        c.floodFill(30, 30, Blue);
        EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
        c.setBrush(BrushStyle::Solid, Red);
        c.floodFill(30, 30, Blue);
    }
    EXPECT_EQ(image.pixelColor(30, 30), colour(Red));
    EXPECT_EQ(image.pixelColor(5, 5), colour(Red)); // outside, through the gap
    EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::white)); // the closed square held
}

// The printer cannot be read back: its fills go through a mask of the page.
// Drawn on an image treated as such a device, the page must come out as the
// image canvas draws it, fills included.
TEST_F(CanvasTest, PrintCanvasFillsThroughItsMaskAsTheImageCanvasDoes) {
    const auto draw = [](Canvas& c) {
        drawSquares(c, false);
        c.setPen(PenStyle::Solid, 1, 0x00FF00);
        c.moveTo(20, 20);
        c.lineTo(40, 45); // a line of another colour does not bound the fill
        c.setBrush(BrushStyle::Solid, Red);
        c.floodFill(30, 30, Blue);
        c.setBrush(BrushStyle::Solid, 0x00FFFF);
        c.floodFill(80, 20, Blue);
        // A second border colour: a mask of its own, which must hold the
        // fills bounded by the first.
        c.setPen(PenStyle::Solid, 1, 0x00FF00);
        c.setBrush(BrushStyle::Null, 0);
        c.rectangle(55, 35, 95, 58);
        c.setBrush(BrushStyle::Solid, 0xFF00FF);
        c.floodFill(60, 40, 0x00FF00);
        c.setBrush(BrushStyle::Solid, 0x808080);
        c.floodFill(2, 2, Blue);
    };
    const QImage viaPrinter = drawnAsOnAnImage(draw, 100, 60);
    EXPECT_EQ(viaPrinter.pixelColor(80, 20), colour(0x00FFFF));
    EXPECT_EQ(viaPrinter.pixelColor(30, 30), colour(Red));
    // The last fill, bounded by blue only, painted over the green square and
    // what it held.
    EXPECT_EQ(viaPrinter.pixelColor(2, 2), colour(0x808080));
    EXPECT_EQ(viaPrinter.pixelColor(55, 40), colour(0x808080));
    EXPECT_EQ(viaPrinter.pixelColor(70, 45), colour(0x808080));
}

// A line of one unit sets the pixels of the platform's rule: one a step
// along its longer way, from its first point up to, not including, its
// last, each the nearest to the true line across, and each touching the
// one before at least at a corner: no fill slips through it. (Qt's own
// line from (768, 241) to (769, 239) sets no pixel in row 240.) The
// printer's mask draws them alike.
TEST_F(CanvasTest, LinesSetOnePixelAStepAndLeaveNoGap) {
    struct Line {
        CanvasPoint from, to;
        QSize page;
    };
    std::vector<Line> lines{{{768, 241}, {769, 239}, {1024, 768}},
                            {{3, 700}, {1020, 5}, {1024, 768}}};
    for (int dx = -9; dx <= 9; ++dx)
        for (int dy = -9; dy <= 9; ++dy)
            lines.push_back({{10, 10}, {10 + dx, 10 + dy}, {21, 21}});
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << l.to.x - l.from.x << ", " << l.to.y - l.from.y);
        const QImage image = drawnAsOnAnImage(
            [&](Canvas& c) {
                c.setPen(PenStyle::Solid, 1, Blue);
                c.moveTo(l.from.x, l.from.y);
                c.lineTo(l.to.x, l.to.y);
            },
            l.page.width(), l.page.height());
        const int dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
        const bool alongX = std::abs(dx) >= std::abs(dy);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            painted += int(std::count_if(row, row + image.width(),
                                         [](QRgb p) { return (p & 0xFFFFFF) != 0xFFFFFF; }));
        }
        EXPECT_EQ(painted, steps);
        int before = 0;
        for (int i = 0; i < steps; ++i) {
            // The one pixel of step i, across the longer way.
            const double ideal = (alongX ? l.from.y + double(i) * dy / steps
                                         : l.from.x + double(i) * dx / steps);
            const int along = (alongX ? l.from.x + (dx < 0 ? -i : i) : l.from.y + (dy < 0 ? -i : i));
            int found = INT_MIN;
            for (int a = int(std::floor(ideal - 0.5)); a <= int(std::ceil(ideal + 0.5)); ++a) {
                const QPoint p = alongX ? QPoint(along, a) : QPoint(a, along);
                if (image.pixelColor(p) == colour(Blue)) found = a;
            }
            ASSERT_NE(found, INT_MIN) << "step " << i;
            EXPECT_LE(std::abs(found - ideal), 0.5) << "step " << i;
            if (i > 0) {
                EXPECT_LE(std::abs(found - before), 1) << "step " << i;
            }
            before = found;
        }
    }
}

// A fill stays on its side of a slanted line of short pieces, steep and
// diagonal in turn (where Qt's own lines part at a joint), on the image and
// on the printer.
TEST_F(CanvasTest, AFillStaysOnItsSideOfALineOfPieces) {
    const auto draw = [](Canvas& c) {
        c.setPen(PenStyle::Solid, 1, Blue);
        c.setBrush(BrushStyle::Null, 0);
        c.rectangle(0, 0, 300, 300);
        c.moveTo(250, 0);
        for (int k = 1; k <= 100; ++k) {
            c.lineTo(250 - 2 * k + 1, 3 * k - 1);
            c.lineTo(250 - 2 * k, 3 * k);
        }
        c.setBrush(BrushStyle::Solid, Red);
        c.floodFill(20, 280, Blue);
    };
    const QImage image = drawnAsOnAnImage(draw, 300, 300);
    EXPECT_EQ(image.pixelColor(20, 280), colour(Red));
    int leaked = 0;
    for (int y = 1; y < 299; ++y)
        for (int x = 252 - 2 * y / 3; x < 299; ++x)
            leaked += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(leaked, 0);
}

// Bands like a contour plot's, with edges on and beside the 64-pixel words
// the mask is searched in, slanted and curved borders, a fill in the border
// colour itself, seeds on a border and off the page, and a second border
// colour after them: the printer's fills paint what the image's do.
TEST_F(CanvasTest, PrintCanvasFillsBandsOfAPageAsTheImageCanvasDoes) {
    const auto draw = [](Canvas& c) {
        c.setPen(PenStyle::Solid, 1, Blue);
        c.setBrush(BrushStyle::Null, 0);
        c.rectangle(3, 2, 397, 158);
        for (const int32_t x : {63, 64, 65, 127, 129, 191, 192, 256, 319})
            c.rectangle(x, 10 + x % 7, x + 1 + x % 5, 150);
        c.moveTo(3, 150);
        c.lineTo(396, 20); // a slanted border through every band
        c.ellipse(200, 40, 380, 140);
        c.setPen(PenStyle::Dash, 1, Blue);
        c.moveTo(10, 80);
        c.lineTo(390, 90); // dashes leave gaps for the fill to pass
        int32_t colour = 0x102030;
        for (int32_t x = 5; x < 396; x += 9) {
            for (const int32_t y : {12, 60, 100, 148}) {
                c.setBrush(BrushStyle::Solid, colour);
                c.floodFill(x, y, Blue);
                colour = (colour * 7 + 0x0A0B0C) & 0xFFFFFF;
            }
        }
        c.setBrush(BrushStyle::Solid, Blue); // becomes border for later fills
        c.floodFill(300, 90, Blue);
        c.floodFill(-5, 90, Blue);
        c.floodFill(3, 2, Blue);
        c.setBrush(BrushStyle::Solid, Red);
        c.floodFill(280, 95, Blue);
        c.setPen(PenStyle::Solid, 1, 0x00FF00);
        c.setBrush(BrushStyle::Null, 0);
        c.rectangle(20, 20, 120, 60);
        c.setBrush(BrushStyle::Solid, 0x808000);
        c.floodFill(70, 40, 0x00FF00);
        c.floodFill(390, 155, 0x00FF00);
    };
    const QImage viaPrinter = drawnAsOnAnImage(draw, 400, 160);
    EXPECT_EQ(viaPrinter.pixelColor(70, 40), colour(0x808000));
}

// A region's outline must hold every time the page is drawn: the same page
// gives the same region, again and again (a mask that now and then loses an
// outline's pixel lets a fill out of its frame).
TEST_F(CanvasTest, AFillMaskFindsTheSameRegionEveryTime) {
    std::vector<FillSpan> first;
    for (int i = 0; i < 300; ++i) {
        FillMask mask(800, 600);
        Canvas& c = mask.page();
        c.setPen(PenStyle::Solid, 1, Blue);
        c.setBrush(BrushStyle::Null, 0);
        c.rectangle(100, 100, 700, 500);
        c.moveTo(100, 400);
        c.lineTo(699, 150);
        c.setBrush(BrushStyle::Solid, Red);
        const std::vector<FillSpan> spans = mask.fill(600, 450, Blue);
        ASSERT_FALSE(spans.empty());
        ASSERT_GT(spans.front().y, 100) << i;
        ASSERT_LT(spans.back().y, 499) << i;
        if (i == 0) first = spans;
        ASSERT_EQ(spans.size(), first.size()) << i;
    }
}

TEST_F(CanvasTest, TextBoxWrapsAtBlanksAndEndsCutTextWithAnEllipsis) {
    RecordingCanvas c;
    c.setFont(CanvasFont{QStringLiteral("Arial"), 10}); // 5 units per character
    using Lines = std::vector<QString>;
    EXPECT_EQ(textBoxLines(c, 50, 25, QStringLiteral("one two three four five")),
              (Lines{"one two", "three f..."}));
    EXPECT_EQ(textBoxLines(c, 50, 40, QStringLiteral("one two three four five")),
              (Lines{"one two", "three four", "five"}));
    EXPECT_EQ(textBoxLines(c, 50, 40, QStringLiteral("abcdefghijklmnop & q")),
              (Lines{"abcdefg...", "& q"}));
    EXPECT_EQ(textBoxLines(c, 50, 40, QStringLiteral("a\r\nb\nc")), (Lines{"a", "b", "c"}));
    // Not even one line fits.
    EXPECT_TRUE(textBoxLines(c, 50, 9, QStringLiteral("a")).empty());
}

TEST_F(CanvasTest, ChartTextAlignmentAndTheOpaqueBit) {
    RecordingCanvas c;
    BeginDraw(c, style());
    int align = AlignBaseCentre | AlignOpaque;
    DrawChartText(10, 20, QStringLiteral("first"), align, Blue);
    EXPECT_EQ(align, AlignBaseCentre);
    DrawChartText(10, 20, QStringLiteral("second"), align, Blue);
    for (int code : {int(AlignBaseLeft), int(AlignBaseRight), int(AlignTopCentre),
                     int(AlignBottomCentre), int(AlignTopLeft), int(AlignTopRight), 9})
        DrawChartText(0, 0, QString::number(code), code, Blue);
    EndDraw();

    const auto texts = c.ops(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_TRUE(texts[0].textOpaque);
    EXPECT_EQ(texts[0].textBack, settings().ChartArea);
    EXPECT_EQ(texts[0].textColour, Blue);
    EXPECT_FALSE(texts[1].textOpaque);
    const std::pair<TextHAlign, TextVAlign> expected[] = {
        {TextHAlign::Centre, TextVAlign::Baseline}, {TextHAlign::Centre, TextVAlign::Baseline},
        {TextHAlign::Left, TextVAlign::Baseline},   {TextHAlign::Right, TextVAlign::Baseline},
        {TextHAlign::Centre, TextVAlign::Top},      {TextHAlign::Centre, TextVAlign::Bottom},
        {TextHAlign::Left, TextVAlign::Top},        {TextHAlign::Right, TextVAlign::Top},
        {TextHAlign::Left, TextVAlign::Top}};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].hAlign, expected[i].first) << i;
        EXPECT_EQ(texts[i].vAlign, expected[i].second) << i;
    }
}

TEST_F(CanvasTest, ChartFontFaceTurnAndHeight) {
    RecordingCanvas c;
    BeginDraw(c, style());
    const QString face31(31, u'F');
    drawState().ChartFontName = face31;
    SetChartFont(12);
    DrawChartText(0, 0, QStringLiteral("a"), AlignBaseLeft, Blue);
    drawState().ChartFontName = QString(40, u'G');
    drawState().TextAngle = 900;
    SetChartFont(15);
    EndDraw();
    const auto fonts = c.ops(CanvasOp::Font);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font.face, face31);
    EXPECT_EQ(fonts[0].font.height, 12);
    EXPECT_EQ(fonts[0].font.escapement, 0);
    EXPECT_EQ(fonts[0].font.weight, 400);
    EXPECT_EQ(fonts[1].font.face, QString(31, u'G'));
    EXPECT_EQ(fonts[1].font.escapement, 900);
}

// Fonts set one after another with nothing drawn between them (a layout
// measuring its texts in turn) record as the last one set; the text drawn
// after them is drawn in it.
TEST_F(CanvasTest, FontsSetWithNothingDrawnBetweenRecordAsTheLast) {
    RecordingCanvas c;
    BeginDraw(c, style());
    for (const int32_t h : {9, 12, 8, 15, 11})
        SetChartFont(h);
    DrawChartText(0, 0, QStringLiteral("a"), AlignBaseLeft, Blue);
    SetChartFont(8);
    EndDraw();
    const auto fonts = c.ops(CanvasOp::Font);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font.height, 11);
    EXPECT_EQ(fonts[1].font.height, 8);
    const auto texts = c.ops(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.height, 11);
}

// The extents known while a layout measures stay those of the font each
// was measured in: a text measured again in another height, or on a canvas
// whose font a new bracket set back, is measured afresh.
TEST_F(CanvasTest, KnownTextExtentsKeepEachFontApart) {
    RecordingCanvas c;
    BeginDraw(c, style());
    const KnownTextExtents known;
    const QString text = QStringLiteral("Anpressdruck");
    SetChartFont(10);
    const CanvasSize at10 = ChartTextExtent(text);
    SetChartFont(20);
    const CanvasSize at20 = ChartTextExtent(text);
    EXPECT_EQ(at20.width, c.textExtent(text).width);
    EXPECT_EQ(at20.height, c.textExtent(text).height);
    EXPECT_GT(at20.width, at10.width);
    SetChartFont(10);
    EXPECT_EQ(ChartTextExtent(text).width, at10.width);
    // A new bracket sets the canvas's font back to what it was before.
    BeginDraw(c, style());
    EXPECT_EQ(ChartTextExtent(text).width, c.textExtent(text).width);
    EXPECT_NE(ChartTextExtent(text).width, at10.width);
    EndDraw();
}

TEST_F(CanvasTest, PrimitivesLetGoOfTheirPensAndBrushes) {
    RecordingCanvas c;
    BeginDraw(c, style());
    auto& poly = drawState().PolyPoints;
    poly[0] = {0, 0};
    poly[1] = {10, 0};
    poly[2] = {10, 10};
    poly[3] = {0, 10};
    DrawMarkerPolygon(0, Blue, Red);
    DrawMarkerPolygon(1, Blue, Red);
    DrawRect(1, 2, 3, 4, Blue, Red);
    DrawThickRect(1, 2, 3, 4, Blue, Red);
    DrawDashedLine(0, 0, 5, 5, Red);
    EndDraw();

    const auto polys = c.ops(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].brushStyle, BrushStyle::Null); // hollow: what lies inside shows
    EXPECT_EQ(polys[1].brushStyle, BrushStyle::Solid);
    EXPECT_EQ(polys[1].brushColour, Red);
    EXPECT_EQ(polys[0].points.size(), 4u);
    const auto rects = c.ops(CanvasOp::Rectangle);
    EXPECT_EQ(rects[0].penWidth, 1);
    EXPECT_EQ(rects[1].penWidth, 2);
    EXPECT_EQ(c.ops(CanvasOp::LineTo)[0].penStyle, PenStyle::Dash);
    // After each shape no pen or brush of its own is left selected, and the
    // bracket hands the canvas back as it found it.
    const auto& ops = c.ops();
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        if (ops[i].kind != CanvasOp::Polygon && ops[i].kind != CanvasOp::Rectangle &&
            ops[i].kind != CanvasOp::LineTo)
            continue;
        EXPECT_EQ(ops[i + 1].kind, CanvasOp::Pen) << i;
        EXPECT_EQ(ops[i + 1].style, static_cast<int>(PenStyle::Null)) << i;
    }
    EXPECT_EQ(ops.front().kind, CanvasOp::Save);
    EXPECT_EQ(ops.back().kind, CanvasOp::Restore);
    EXPECT_EQ(ops.back().penStyle, PenStyle::Solid); // as before the drawing
}

TEST_F(CanvasTest, PrintArea) {
    struct Case {
        float margins;
        int16_t aspect;
        int32_t paneW, paneH;
        int32_t w, h, marginX, marginY;
    };
    const Case cases[] = {
        {5, 0, 600, 400, 3600, 2700, 200, 150},
        {5, 1, 600, 400, 3600, 2400, 200, 150},
        {5, 1, 400, 600, 1800, 2700, 200, 150}, // a tall pane cuts the width
        {0, 0, 600, 400, 4000, 3000, 0, 0},
    };
    for (const Case& k : cases) {
        settings().PrinterMargins = k.margins;
        settings().RetainAspect = k.aspect;
        int32_t w = 4000, h = 3000;
        SetPrintArea(w, h, k.paneW, k.paneH, style());
        EXPECT_EQ(w, k.w) << k.margins << " " << k.aspect;
        EXPECT_EQ(h, k.h);
        EXPECT_EQ(drawState().PrintMarginX, k.marginX);
        EXPECT_EQ(drawState().PrintMarginY, k.marginY);
    }
    settings().RetainAspect = 1;
    int32_t w = 4000, h = 3000;
    EXPECT_THROW(SetPrintArea(w, h, 0, 400, style()), VxError);
}

} // namespace
} // namespace vx::test
