// The drawings of the contour plot, the response-surface net and the
// scattergram: the contour bands filled on the image and on the printer's
// PDF page, bounded by the lines; the net's walls, cells, axes and legend;
// the scattergram's points, fitted line and texts.

#include "charts/printcanvas.h"
#include "chartfixture.h"
#include "platform/numtext.h"
#include "stats/regress.h"
#include "support/chartchecks.h"
#include "support/firstrunpage.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

namespace vx::test {
namespace {

constexpr CanvasColour TargetColour = 0x00A000;

class SurfaceKindsTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        settings().ChartLimits = TargetColour;
    }

    static void add(Chart& c, float x, float y, const char* id, bool joined, float z = 0) {
        auto p = point(x, y, 0, joined);
        p->sId = QString::fromLatin1(id);
        p->fZ = z;
        c.AddDataUnconsidered(p);
    }
    // Contour lines at Temp 3 and 6 across the plot (0 .. 10 both ways),
    // labelled "50.5" at the foot of the second; seeds of the three bands
    // (the first twice: the later one paints), one seed on a line; the
    // target contour across at Time 7.
    static std::unique_ptr<Chart> contour() {
        auto c = chart(ChartContour);
        c->SetupContourScales(0, 10, 0, 10);
        c->sText1 = QStringLiteral("Yield");
        c->sXlabel = QStringLiteral("Temp");
        c->sYlabel = QStringLiteral("Time");
        for (const float x : {3.0f, 6.0f}) {
            add(*c, x, 0, "", false);
            add(*c, x, 10, "", true);
        }
        c->DataPoints[2].sId2 = QStringLiteral("50.5");
        add(*c, 1.5f, 5, "COL", false, 0);
        add(*c, 2, 8, "COL", false, 10.9f);
        add(*c, 3, 5, "COL", false, 60);
        add(*c, 4.5f, 5, "COL", false, 40.7f);
        add(*c, 8, 5, "COL", false, 75); // blue, as the default lines are
        add(*c, 0, 7, "T", false);
        add(*c, 10, 7, "T", true);
        return c;
    }

    // The chart above with labels of their own: a line of one point at
    // (x, y) for each, a level of its own, its label the text.
    static std::unique_ptr<Chart>
    contourLabelled(std::initializer_list<std::tuple<float, float, const char*>> labels) {
        auto c = contour();
        c->DataPoints[2].sId2.clear();
        float level = 100;
        for (const auto& [x, y, text] : labels) {
            add(*c, x, y, "", false, ++level);
            c->DataPoints.back().sId2 = QString::fromLatin1(text);
        }
        return c;
    }

    static QImage onImage(Chart& c) {
        QImage image = blankImage(c.iWidth, c.iHeight);
        DrawErrors errors;
        {
            ImageCanvas canvas(image);
            c.Draw(canvas, style(), errors);
        }
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        return image;
    }

    // The chart on a PDF page of its size in points through the printer's
    // canvas, read back by poppler at `scale` pixels a point.
    QImage onPdf(Chart& c, int scale) {
        const QString pdf = dir.filePath(QStringLiteral("contour.pdf"));
        DrawErrors errors;
        {
            QPdfWriter writer(pdf);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QSizeF(c.iWidth, c.iHeight), QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            PrintCanvas canvas(&writer);
            c.Draw(canvas, style(), errors);
        }
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        const QString png = dir.filePath(QStringLiteral("contour"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(72 * scale), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, png});
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
        return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
};

// The bands take the rainbow colours of their seeds' marks (the later seed
// of a band painting over the earlier, the blue of 75 % moved off the line
// colour by a bit), the seed on a line paints nothing, the fills stop at the
// lines and the frame, and the target contour lies over them: on the image
// and on the printer's page alike.
TEST_F(SurfaceKindsTest, ContourBandsFillUpToTheLinesOnImageAndPrinter) {
    const ChartStyle s = style();
    ASSERT_EQ(s.ChartAxes, RainbowColour(75, false)); // the default blue
    for (const int scale : {0, 4}) {
        SCOPED_TRACE(scale ? "printer" : "image");
        auto c = contour();
        const QImage image = scale ? onPdf(*c, scale) : onImage(*c);
        const int k = scale ? scale : 1;
        ASSERT_EQ(image.size(), QSize(600 * k, 400 * k));
        // The pixel of a data point. The page strokes a line of one unit
        // about the unit's corner, where the image fills the unit: a quarter
        // of a unit in hits both.
        const auto at = [&](float x, float y) {
            const int off = scale ? scale / 4 : 0;
            return image.pixelColor(c->DataToX(x) * k + off, c->DataToY(y) * k + off);
        };
        const auto near = [&](const QColor& got, CanvasColour want) {
            const QColor w = colour(want);
            return std::abs(got.red() - w.red()) <= 2 && std::abs(got.green() - w.green()) <= 2 &&
                   std::abs(got.blue() - w.blue()) <= 2;
        };
        const struct {
            float x, y;
            CanvasColour want;
        } probes[] = {
            {1.5f, 5, RainbowColour(10, false)}, {0.3f, 0.3f, RainbowColour(10, false)},
            {4.5f, 5, RainbowColour(40, false)}, {5.7f, 9.7f, RainbowColour(40, false)},
            {8, 5, RainbowColour(75, false) ^ 1}, {9.7f, 0.3f, RainbowColour(75, false) ^ 1},
            {3, 5, s.ChartAxes},   {6, 2, s.ChartAxes}, // the lines
            {4.5f, 7, TargetColour}, {1, 7, TargetColour}, {9, 7, TargetColour},
        };
        for (const auto& p : probes)
            EXPECT_TRUE(near(at(p.x, p.y), p.want)) << p.x << ", " << p.y << ": " << at(p.x, p.y).name().toStdString();
        // Nothing anywhere in the seed on the line's colour, nothing outside
        // the frame filled.
        const QColor onLine = colour(RainbowColour(60, false));
        int painted = 0;
        for (int y = 0; y < image.height(); y += k)
            for (int x = 0; x < image.width(); x += k)
                if (near(image.pixelColor(x, y), RainbowColour(60, false))) ++painted;
        EXPECT_EQ(painted, 0) << onLine.name().toStdString();
        EXPECT_TRUE(near(image.pixelColor(5 * k, 5 * k), s.ChartBackground));
        EXPECT_TRUE(near(at(5, 10.6f), s.ChartBackground)); // above the plot
    }
}

// What is drawn, in order: the lines in the axes colour before the fills,
// each fill bounded by that colour, the target line after them in the
// limits colour; the labels' formats from the ranges; ticks on the right and
// at the top at the labelled values; the line label beside its point.
TEST_F(SurfaceKindsTest, ContourDrawsLinesFillsTargetAndLabelsInOrder) {
    auto c = contour();
    const RecordingCanvas rc = drawn(*c);
    const ChartStyle s = style();
    const auto& ops = rc.ops();
    size_t firstFill = ops.size(), lastFill = 0, target = 0;
    std::vector<CanvasColour> fills;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == CanvasOp::FloodFill) {
            firstFill = std::min(firstFill, i);
            lastFill = i;
            EXPECT_EQ(ops[i].colour, s.ChartAxes);
            EXPECT_EQ(ops[i].brushStyle, BrushStyle::Solid);
            fills.push_back(ops[i].brushColour);
        }
        if (ops[i].kind == CanvasOp::LineTo && ops[i].penColour == TargetColour) target = i;
    }
    EXPECT_EQ(fills, (std::vector<CanvasColour>{RainbowColour(0, false), RainbowColour(10, false),
                                                RainbowColour(60, false), RainbowColour(40, false),
                                                RainbowColour(75, false) ^ 1}));
    EXPECT_GT(target, lastFill);
    // The two contour lines, up the plot in the axes colour, before the fills.
    int lines = 0;
    for (size_t i = 0; i < firstFill; ++i)
        if (ops[i].kind == CanvasOp::LineTo && ops[i].a == ops[i].c && ops[i].a != c->iPlotLeft &&
            ops[i].b == c->iPlotTop && ops[i].d == c->iPlotBottom) {
            EXPECT_EQ(ops[i].penColour, s.ChartAxes);
            ++lines;
        }
    EXPECT_EQ(lines, 2);

    EXPECT_EQ(c->sXFormat, QStringLiteral("#########0"));
    EXPECT_EQ(c->sYFormat, QStringLiteral("#########0"));
    // 0, 2, ... 10 on each side.
    int right = 0, top = 0;
    for (const CanvasOp& op : rc.ops(CanvasOp::LineTo)) {
        if (op.c == c->iPlotRight && op.a == c->iPlotRight + c->PctToWidth(1.5f) && op.b == op.d) ++right;
        if (op.d == c->iPlotTop && op.b == c->iPlotTop - c->PctToHeight(1.5f) && op.a == op.c) ++top;
    }
    EXPECT_EQ(right, 6);
    EXPECT_EQ(top, 6);

    const CanvasOp* label = textOp(rc, QStringLiteral("50.5"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->a, c->DataToX(6) + c->PctToWidth(0.5f));
    EXPECT_EQ(label->b, c->DataToY(0) - c->PctToWidth(1));
    const CanvasOp* caption = textOp(rc, QStringLiteral("Yield"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->b, c->PctToY(8.5f));
}

// Line labels stay whole inside the cell (a line ending at the plot's
// right edge once had its label cut there) and clear of each other (two
// lines ending close together once ran their labels into one text). Three
// lines ending a few pixels apart leave no room for their labels beside
// them: each is marked with its level's key and the key beside the plot
// names the levels. Boxes by the recording's rule for text, as the renderer
// measured them.
TEST_F(SurfaceKindsTest, ContourLabelsStayWholeInTheCellAndApart) {
    auto c = contourLabelled({{10.0f, 5.0f, "5000020.125"},
                              {4.0f, 10.0f, "5000005"},
                              {4.3f, 10.0f, "5000010"},
                              {4.6f, 10.0f, "5000015"}});
    const RecordingCanvas rc = drawn(*c);
    std::vector<QRect> boxes;
    QStringList texts;
    for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
        texts << op.text;
        if (!op.textOpaque && !op.text.contains(QStringLiteral(" = "))) continue;
        const QRect box = RecordingCanvas::textBox(op);
        EXPECT_TRUE(QRect(1, 1, 598, 398).contains(box)) << op.text.toStdString();
        for (const QRect& other : boxes) EXPECT_FALSE(box.intersects(other)) << op.text.toStdString();
        boxes.push_back(box);
    }
    for (const char* key : {"A", "B", "C", "D"}) EXPECT_TRUE(texts.contains(QString::fromLatin1(key))) << key;
    for (const char* entry : {"A = 5000020.125", "B = 5000005", "C = 5000010", "D = 5000015"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(entry))) << entry;
}

// A line label meets no tick of the right or top side (a tick before
// "1000.6" made it read "-1000.6"), and each is written on a background of
// its own, dark on light, whatever band or line lies under it (black on the
// blue band, struck through by its own line, once could not be read).
TEST_F(SurfaceKindsTest, ContourLabelsKeepOffTheTicksAndReadOnAnyBand) {
    auto c = contourLabelled({{10.0f, 3.6f, "1000.6"},
                              {10.0f, 7.7f, "1000.8"},
                              {5.6f, 10.0f, "1000.4"},
                              {8.0f, 5.0f, "1000.7"}});
    const RecordingCanvas rc = drawn(*c);
    std::vector<QRect> ticks;
    for (const CanvasOp& op : rc.ops(CanvasOp::LineTo)) {
        if (op.c == c->iPlotRight && op.a > op.c && op.b == op.d)
            ticks.emplace_back(QPoint(op.c, op.b), QPoint(op.a, op.b));
        if (op.d == c->iPlotTop && op.b < op.d && op.a == op.c)
            ticks.emplace_back(QPoint(op.a, op.b), QPoint(op.a, op.d));
    }
    EXPECT_EQ(ticks.size(), 12u);
    // Relative luminance and contrast of two colours (the WCAG 2 formulas).
    const auto luminance = [](CanvasColour bgr) {
        double l = 0;
        for (const auto& [shift, weight] : {std::pair{0, 0.2126}, std::pair{8, 0.7152}, std::pair{16, 0.0722}}) {
            const double v = double((bgr >> shift) & 0xFF) / 255;
            l += weight * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    int labels = 0;
    for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
        if (!op.text.startsWith(QStringLiteral("1000."))) continue;
        ++labels;
        SCOPED_TRACE(op.text.toStdString());
        const QRect box = RecordingCanvas::textBox(op);
        for (const QRect& t : ticks) EXPECT_FALSE(box.intersects(t)) << t.x() << ", " << t.y();
        EXPECT_TRUE(op.textOpaque);
        const double a = luminance(op.textColour), b = luminance(op.textBack);
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
    }
    EXPECT_EQ(labels, 4);
}

// A net of n x n cells over 0 .. 1 both ways, laid down as the view lays
// it, z = x + y (0 .. 2, scaled 0 .. 2 in steps of 0.5), or z0 + zScale
// times that.
void addNet(Chart& c, int n, float z0 = 0, float zScale = 1) {
    const float d = 1.0f / float(n);
    for (int j = 1; j <= n; ++j) {
        const float y = 1 - float(j) * d;
        float a = 0, b = d;
        for (int k = 0; k <= n; ++k) {
            const float x = float(k) * d;
            c.AddLinePoint(x, y + a, z0 + zScale * (x + y + a), 1, k < n);
            c.AddLinePoint(x, y + b, z0 + zScale * (x + y + b), 1, k < n);
            std::swap(a, b);
        }
    }
}

// A net of n x n cells over 0 .. 1 both ways, each strip's two edges in
// turn, every point where `at` puts (x, y): its factors' values and the
// response there.
void addNetAt(Chart& c, int n, const std::function<std::array<float, 3>(float, float)>& at) {
    for (int j = 1; j <= n; ++j) {
        const float y = 1 - float(j) / float(n);
        for (int k = 0; k <= n; ++k) {
            const float x = float(k) / float(n);
            for (const float v : {y, y + 1.0f / float(n)}) {
                const std::array<float, 3> p = at(x, v);
                c.AddLinePoint(p[0], p[1], p[2], 1, k < n);
            }
        }
    }
}

// A chart's texts: its title, the factors', the response's and the held
// factors' line.
struct NetTexts {
    QString title, x, y, response, held;
};

// Six nets of n x n cells on the page (emptied first), seen at 40 and 25
// degrees, shaded, filled and coloured by height, each with these texts and
// its points where `at` puts them.
void addSixNets(ChartPage& page, const NetTexts& texts, int n,
                const std::function<std::array<float, 3>(float, float)>& at) {
    page.gphStart();
    for (int i = 0; i < 6; ++i) {
        Chart& c = *page.NewChart(ChartSurfaceNet);
        c.RSMsettings(40, 25, int16_t(n), 7);
        c.sTitle = texts.title;
        c.sXlabel = texts.x;
        c.sYlabel = texts.y;
        c.sText1 = texts.response;
        c.sText2 = texts.held;
        addNetAt(c, n, at);
    }
}

// Walls only with shading: the back and side walls in the area colour
// turned by 08 and 18 each way, the floor's fill by 30; without shading the
// floor alone, in the area colour. Then one polygon per cell.
TEST_F(SurfaceKindsTest, NetWallsOnlyWithShading) {
    const ChartStyle s = style();
    for (const uint8_t flags : {uint8_t(3), uint8_t(2)}) {
        SCOPED_TRACE(int(flags));
        auto c = chart(ChartSurfaceNet);
        c->RSMsettings(40, 25, 3, flags);
        addNet(*c, 3);
        const auto polys = drawn(*c).ops(CanvasOp::Polygon);
        const bool shaded = flags & 1;
        ASSERT_EQ(polys.size(), size_t(shaded ? 3 : 1) + 9);
        if (shaded) {
            EXPECT_EQ(polys[0].penColour, s.ChartArea ^ 0x080808);
            EXPECT_EQ(polys[0].brushColour, s.ChartArea ^ 0x080808);
            EXPECT_EQ(polys[1].penColour, s.ChartArea ^ 0x181818);
            EXPECT_EQ(polys[1].brushColour, s.ChartArea ^ 0x181818);
        }
        const CanvasOp& floor = polys[shaded ? 2 : 0];
        EXPECT_EQ(floor.penColour, s.ChartAxes);
        EXPECT_EQ(floor.brushColour, shaded ? s.ChartArea ^ 0x303030 : s.ChartArea);
        // The floor's first corner is the box's origin, the top of the back
        // wall at the top of the plot, and the box centred across it.
        const Chart& g = *c;
        const double sa = std::sin(g.fViewAlpha), ca = std::cos(g.fViewAlpha);
        const double sb = std::sin(g.fViewBeta), cb = std::cos(g.fViewBeta);
        const double size = std::min((g.iPlotRight - g.iPlotLeft) / (ca + cb),
                                     (g.iPlotBottom - g.iPlotTop) / (1 + sa + sb));
        EXPECT_NEAR(floor.points[0].y - size * (1 + sb), g.iPlotTop, 1);
        EXPECT_NEAR(floor.points[0].x + floor.points[2].x, g.iPlotLeft + g.iPlotRight, 2);
    }
}

// The cells' pens and brushes by the rainbow and hide-net switches, filled
// or outlined; a cell's rainbow colour is that of the mean of two opposite
// corners on the scaled response range.
TEST_F(SurfaceKindsTest, NetCellsColouredByTheSwitches) {
    const ChartStyle s = style();
    const auto cellColour = [](const Chart& c, size_t i) {
        const double zc = (c.LinePoints[i].fZ + c.LinePoints[i + 2].fZ) / 2.0;
        return RainbowColour(int(std::floor(100 * zc / 2)), false);
    };
    for (const uint8_t flags : {0, 2, 4, 6, 8, 10, 12, 14}) {
        SCOPED_TRACE(int(flags));
        auto c = chart(ChartSurfaceNet);
        c->RSMsettings(30, 30, 2, flags);
        addNet(*c, 2);
        const auto polys = drawn(*c).ops(CanvasOp::Polygon);
        ASSERT_EQ(polys.size(), 5u); // the floor and four cells
        const bool rainbow = flags & 4, hide = flags & 8, filled = flags & 2;
        const size_t firsts[] = {0, 2, 6, 8}; // each strip's two cells
        for (size_t k = 0; k < 4; ++k) {
            const CanvasOp& cell = polys[k + 1];
            const CanvasColour colour = cellColour(*c, firsts[k]);
            const CanvasColour pen = rainbow ? (hide ? colour : s.ChartDataLine)
                                             : (hide ? s.ChartDataBlobs : s.ChartDataLine);
            EXPECT_EQ(cell.penColour, pen) << k;
            EXPECT_EQ(cell.brushStyle, filled ? BrushStyle::Solid : BrushStyle::Null) << k;
            if (filled) {
                EXPECT_EQ(cell.brushColour, rainbow ? colour : s.ChartDataBlobs) << k;
            }
        }
    }
}

// With the rainbow the box ends at 80 % and a legend row stands for every
// response step; the ticks of the first factor start a step after its
// lowest value. Too few points draw no cell, a flat response and a view
// angle of 90 degrees draw without a fault.
TEST_F(SurfaceKindsTest, NetLegendTicksAndOddNets) {
    auto c = chart(ChartSurfaceNet);
    c->RSMsettings(40, 25, 2, 7);
    addNet(*c, 2);
    RecordingCanvas rc = drawn(*c);
    EXPECT_EQ(c->iPlotRight, c->PctToX(80));
    std::vector<CanvasColour> legend;
    for (const CanvasOp& r : rc.ops(CanvasOp::Rectangle))
        if (r.a == c->PctToX(85)) legend.push_back(r.brushColour);
    EXPECT_EQ(legend, (std::vector<CanvasColour>{RainbowColour(0, false), RainbowColour(25, false),
                                                 RainbowColour(50, false), RainbowColour(75, false),
                                                 RainbowColour(100, false)}));
    for (const char* t : {" = 0", " = 0.5", " = 2"})
        EXPECT_NE(textOp(rc, shownNumber(t)), nullptr) << t;
    // 0 .. 1 in steps of 0.2: the first factor from 0.2, the second from 0.
    EXPECT_EQ(textOp(rc, QStringLiteral("0")) != nullptr, true);
    int zeros = 0;
    for (const QString& t : rc.texts()) zeros += t == u"0";
    EXPECT_EQ(zeros, 2); // the second factor's and the response's
    EXPECT_NE(textOp(rc, shownNumber("0.2")), nullptr);

    struct Odd {
        const char* what;
        int points;
        float z;
        int16_t alpha;
    };
    for (const Odd& o : {Odd{"three points", 3, 1, 40}, Odd{"flat", 8, 5, 40},
                         Odd{"90 degrees", 8, 1, 90}}) {
        SCOPED_TRACE(o.what);
        auto n = chart(ChartSurfaceNet);
        n->RSMsettings(o.alpha, o.alpha, 2, 1);
        for (int i = 0; i < o.points; ++i)
            n->AddLinePoint(float(i % 2), float(i / 2 % 2), o.z, 1, i % 4 < 2);
        const auto polys = drawn(*n).ops(CanvasOp::Polygon);
        EXPECT_GE(polys.size(), 3u); // walls and floor at least
        if (o.points < 4) {
            EXPECT_EQ(polys.size(), 3u);
        }
    }
}

// A response near 5,000,000: every tick and legend row tells its value from
// its neighbours (three or four figures once read "5000000" on all of them),
// the legend's rows whole inside the cell of a small chart; the factors'
// ticks keep their short texts.
TEST_F(SurfaceKindsTest, NetTicksFarFromZeroTellTheirValuesApart) {
    auto c = chart(ChartSurfaceNet, 400, 300);
    c->RSMsettings(40, 25, 2, 7);
    addNetAt(*c, 4, [](float x, float y) { return std::array<float, 3>{x, y, 5e6f + 40 * (x + y) / 2}; });
    const RecordingCanvas rc = drawn(*c);
    QStringList ticks, legend;
    for (const QString& t : rc.texts()) {
        QString number = t;
        const bool row = number.startsWith(QStringLiteral(" = "));
        if (row) number.remove(0, 3);
        const std::optional<double> v = num::userNumber(number);
        if (v && *v > 4e6) (row ? legend : ticks) << number;
    }
    for (const QStringList* texts : {&ticks, &legend}) {
        EXPECT_GE(texts->size(), 5);
        EXPECT_EQ(QSet<QString>(texts->begin(), texts->end()).size(), texts->size())
            << texts->join(u' ').toStdString();
    }
    EXPECT_NE(textOp(rc, shownNumber("0.2")), nullptr);
    for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
        if (op.text.startsWith(QStringLiteral(" = "))) {
            EXPECT_LE(op.a + std::lround(0.5 * op.font.height * double(op.text.size())), 399)
                << op.text.toStdString();
        }
    }
}

// The rainbow's legend takes the room its values need: in a small cell (a
// page of six at 1,024 x 768) with values near -2,000,000 every row's value
// once was left out and the box's corner and a tick label ran under the
// colour boxes. Every row's value shown, and the box, its labels and every
// other text clear of the legend's boxes and values.
TEST_F(SurfaceKindsTest, RainbowLegendTakesTheRoomOfItsValues) {
    for (const QSize size : {QSize(341, 357), QSize(200, 200), QSize(600, 400)}) {
        SCOPED_TRACE(size.width());
        auto c = chart(ChartSurfaceNet, size.width(), size.height());
        c->RSMsettings(40, 25, 4, 7);
        const int n = 4;
        for (int j = 1; j <= n; ++j) {
            const float y = 0.5f - 0.4f * float(j) / n;
            for (int k = 0; k <= n; ++k) {
                const float x = 0.1f + 0.4f * float(k) / n;
                for (const float v : {y, y + 0.4f / n})
                    c->AddLinePoint(x, v, -2e6f + 30 * x - 20 * v, 1, k < n);
            }
        }
        const RecordingCanvas rc = drawn(*c);
        const auto boxOf = [](const CanvasOp& op) {
            const int h = op.font.height, w = int(std::lround(0.5 * h * double(op.text.size())));
            const int left = op.hAlign == TextHAlign::Right ? op.a - w : op.hAlign == TextHAlign::Centre ? op.a - w / 2 : op.a;
            const int top = op.vAlign == TextVAlign::Top ? op.b : op.b - h;
            return QRect(left, top, w, op.vAlign == TextVAlign::Top ? h : h + h / 4);
        };
        std::vector<QRect> legend;
        for (const CanvasOp& r : rc.ops(CanvasOp::Rectangle))
            if (r.c - r.a == c->PctToWidth(4) && r.d - r.b == c->PctToHeight(4))
                legend.emplace_back(QPoint(r.a, r.b), QPoint(r.c, r.d));
        ASSERT_GE(legend.size(), 3u);
        int values = 0;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
            const QRect box = boxOf(op);
            EXPECT_TRUE(QRect(0, 0, size.width(), size.height()).contains(box)) << op.text.toStdString();
            if (op.text.startsWith(QStringLiteral(" = "))) {
                ++values;
                continue;
            }
            for (const QRect& l : legend)
                EXPECT_FALSE(box.intersects(l)) << op.text.toStdString() << " on the legend";
        }
        EXPECT_EQ(values, int(legend.size()));
        // The floor and the cells end left of the legend.
        for (const CanvasOp& poly : rc.ops(CanvasOp::Polygon))
            for (const CanvasPoint& p : poly.points)
                EXPECT_LT(p.x, legend.front().left());
    }
}

// Where the legend's room holds fewer rows a line apart than the response
// has steps (nine here), it labels every second step or fewer: each value
// whole in the cell, clear of the others and by a colour box of its own, the
// values on an even, wider step of the scale from its lowest. Under four
// held factors' lines (the first-run window's pane) the last rows were once
// drawn on each other at the cell's foot, and in a cell so small that 7 % of
// it is less than a line the rows stood closer than a line. With room, every
// step keeps its row.
TEST_F(SurfaceKindsTest, RainbowLegendThinsItsRowsToItsRoom) {
    struct Cell {
        int w, h;
        int held; // the held factors' lines over the net
    };
    const Cell cells[] = {{126, 140, 4}, {126, 100, 0}, {200, 90, 0}, {120, 240, 14}, {100, 200, 0}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, %3 held").arg(cell.w).arg(cell.h).arg(cell.held).toStdString());
        auto c = chart(ChartSurfaceNet, cell.w, cell.h);
        c->RSMsettings(40, 25, 4, 7);
        QStringList held;
        for (int k = 0; k < cell.held; ++k) held << QStringLiteral("Schicht %1 = Linie 3 – Ofen").arg(k + 1);
        if (cell.held) c->sText2 = QStringLiteral("Subject to: ") + held.join(Regress::ConditionSeparator);
        addNet(*c, 4, 3.02e-6f, 0.35e-6f); // 3E-06 .. 3.8E-06 in nine steps of 1E-07
        const RecordingCanvas rc = drawn(*c);
        std::vector<QRect> values, boxes;
        std::vector<double> shown;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
            if (!op.text.startsWith(QStringLiteral(" = "))) continue;
            const int h = op.font.height, w = int(std::lround(0.5 * h * double(op.text.size())));
            values.emplace_back(op.a, op.b - h, w, h); // a line's height over the baseline
            const std::optional<double> v = num::userNumber(op.text.mid(3));
            ASSERT_TRUE(v) << op.text.toStdString();
            shown.push_back(*v);
        }
        for (const CanvasOp& r : rc.ops(CanvasOp::Rectangle))
            if (r.c - r.a == c->PctToWidth(4)) boxes.emplace_back(QPoint(r.a, r.b), QPoint(r.c, r.d));
        ASSERT_GE(values.size(), 2u);
        ASSERT_EQ(boxes.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_TRUE(QRect(0, 0, cell.w, cell.h).contains(values[i])) << shown[i];
            EXPECT_TRUE(QRect(0, 0, cell.w, cell.h).contains(boxes[i])) << shown[i];
            for (size_t j = i + 1; j < values.size(); ++j)
                EXPECT_FALSE(values[i].intersects(values[j])) << shown[i] << " on " << shown[j];
        }
        const double step = shown[1] - shown[0];
        EXPECT_LT(shown.front(), 3.0e-6 + step);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i] - shown[i - 1], step, 1e-12) << shown[i];
        EXPECT_NEAR(step, std::max(1.0, std::round(step / 1e-7)) * 1e-7, 1e-12);
        if (cell.h == 240) {
            EXPECT_EQ(shown.size(), 9u);
        }
    }
}

// Six nets to a page in the first-run window's pane (cells of 126 x 173)
// and at 600 x 400, and one alone: no text on another, a marker, a line or
// a tick, whatever the held factors' lines and the width of the legend's
// values. With two held lines and values near 20,000,000 the box could
// neither end left of the legend (the response's labels and the legend's
// values took the cell's width) nor give all eight rows room under it, and
// its second factor's label "150" stood on the row " = 2.0011E+07".
TEST_F(SurfaceKindsTest, NetTextsStayApartSixToAPage) {
    struct Net {
        const char* what;
        int held;
        double z0, dz; // the response from z0 over the net, dz across it
    };
    const Net nets[] = {{"near 2e7, two held", 2, 2.001e7, 7000},
                        {"near 2e7, four held", 4, 2.001e7, 7000},
                        {"near 2e7, none held", 0, 2.001e7, 7000},
                        {"near 3e-6, two held", 2, 3.02e-6, 0.7e-6}};
    const PageTarget targets[] = {{"window of 600 x 400", FirstRunPaneWidth, FirstRunPaneHeight, TargetScreen, true, 96},
                                  {"600 x 400", 600, 400, TargetScreen, true, 96}};
    for (const Net& net : nets) {
        SCOPED_TRACE(net.what);
        ChartPage& page = chartPage();
        const QStringList conditions = {QStringLiteral("Temperatur der Vorwär Mitte Stufe 2 – Öl = 0.0625"),
                                        QStringLiteral("Schicht = Spät"), QStringLiteral("Linie = 3"),
                                        QStringLiteral("Ofen = A")};
        const QString held =
            net.held ? QStringLiteral("Subject to: ") + conditions.mid(0, net.held).join(Regress::ConditionSeparator)
                     : QString();
        const NetTexts texts{QStringLiteral("Chth Zeit"), QStringLiteral("Z&A"), QStringLiteral("Z&B"),
                             QStringLiteral("Zeit"), held};
        // 3.3 .. 3.6 by 150 .. 165, the response rising across both.
        addSixNets(page, texts, 4, [&](float x, float y) {
            return std::array<float, 3>{3.3f + 0.3f * x, 150 + 15 * y, float(net.z0 + net.dz * (x + y) / 2)};
        });
        for (const PageTarget& t : targets)
            for (const PageFault& f : drawAndCheckPage(page, t, style()))
                ADD_FAILURE() << t.name << ", chart " << f.chart << ": " << checkName(f.check) << ": " << f.text;
        bool first = true;
        for (const auto& c : page.Charts) {
            c->bVisible = first;
            first = false;
        }
        for (const PageFault& f : drawAndCheckPage(page, targets[0], style()))
            ADD_FAILURE() << "alone, " << checkName(f.check) << ": " << f.text;
    }
}

// Six nets in the first-run window whose factors' titles share their start
// and, with the response's, their end: a factor's title with no room whole
// is cut to what tells it from the titles it would read as, not to the
// start the two factors share ("Batch 2026-11-03 ...").
TEST_F(SurfaceKindsTest, NetTitleCutKeepsWhatTellsItFromTheOtherFactor) {
    const PageTarget pane{"window of 600 x 400", FirstRunPaneWidth, FirstRunPaneHeight, TargetScreen, true, 96};
    ChartPage& page = chartPage();
    const NetTexts texts{QStringLiteral("Chth Kühlmittelfluss der 02 Kavität 1 – Größe"),
                         QStringLiteral("Batch 2026-11-03 ö1 Kavität 1 – Größe"),
                         QStringLiteral("Batch 2026-11-03 ö2 Kavität 1 – Größe"),
                         QStringLiteral("Kühlmittelfluss der 02 Kavität 1 – Größe"),
                         QStringLiteral("Subject to: Batch 2026-11-03 ü1 Kavität 1 – Größe = 0.125") +
                             Regress::ConditionSeparator +
                             QStringLiteral("Batch 2026-11-03 ü2 Kavität 1 – Größe = 1250")};
    addSixNets(page, texts, 10, [](float x, float y) {
        return std::array<float, 3>{7.3f + 1.05f * x, 1.5f + 10.5f * y, 249999.875f + 0.2655f * (x + y)};
    });
    for (const PageFault& f : drawAndCheckPage(page, pane, style()))
        ADD_FAILURE() << "chart " << f.chart << ": " << checkName(f.check) << ": " << f.text;
}

// Whatever the view angles and the cell, the net's titles are there (whole
// or shortened), wholly inside the chart's cell, clear of every other text
// and of the edges of the floor and the cells: at 85 and 5 degrees the
// second factor's title once ran over its tick labels and out at the cell's
// foot, and in a 200-pixel cell (six charts in the first-run window) a long
// title found no room beside its axis and was left out. Boxes by the
// recording's rule for text, as the renderer measured them.
TEST_F(SurfaceKindsTest, NetTitlesStayInTheCellClearOfTicksAndLines) {
    struct NetCell {
        int w, h;
        QStringList titles;
    };
    const NetCell cells[] = {
        {600, 400, {QStringLiteral("Temperature"), QStringLiteral("Press"), QStringLiteral("Yield (SD)")}},
        {200, 200,
         {QStringLiteral("Temperature offset from setpoint (K)"), QStringLiteral("Mould wall thickness near the gate"),
          QStringLiteral("Tensile strength after 48 h ageing (N/mm2)")}},
    };
    for (const NetCell& cell : cells)
        for (const auto& [alpha, beta] : {std::pair{85, 5}, std::pair{5, 85}, std::pair{85, 85},
                                          std::pair{5, 5}, std::pair{40, 25}}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 at %3/%4").arg(cell.w).arg(cell.h).arg(alpha).arg(beta).toStdString());
            auto c = chart(ChartSurfaceNet, cell.w, cell.h);
            c->RSMsettings(int16_t(alpha), int16_t(beta), 2, 7);
            c->sXlabel = cell.titles[0];
            c->sYlabel = cell.titles[1];
            c->sText1 = cell.titles[2];
            addNet(*c, 4);
            const RecordingCanvas rc = drawn(*c);
            std::vector<std::pair<QString, QRect>> titled, others;
            for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
                const int h = op.font.height, w = int(std::lround(0.5 * h * double(op.text.size())));
                const int left = op.hAlign == TextHAlign::Right ? op.a - w : op.a;
                const int top = op.vAlign == TextVAlign::Top ? op.b : op.b - h;
                const QRect box(left, top, w, op.vAlign == TextVAlign::Top ? h : h + h / 4);
                const qsizetype dots = op.text.indexOf(QStringLiteral("..."));
                const bool title = std::any_of(cell.titles.begin(), cell.titles.end(), [&](const QString& t) {
                    return t == op.text || (dots > 0 && t.startsWith(op.text.left(dots)));
                });
                if (title) {
                    EXPECT_TRUE(QRect(0, 0, cell.w, cell.h).contains(box)) << op.text.toStdString();
                    titled.emplace_back(op.text, box);
                } else if (!op.text.startsWith(u' ')) { // the legend's rows stand apart
                    others.emplace_back(op.text, box);
                }
            }
            ASSERT_EQ(titled.size(), 3u);
            for (size_t i = 0; i < titled.size(); ++i) {
                const auto& [text, box] = titled[i];
                for (size_t j = i + 1; j < titled.size(); ++j)
                    EXPECT_FALSE(box.intersects(titled[j].second)) << text.toStdString();
                for (const auto& [other, at] : others)
                    EXPECT_FALSE(box.intersects(at)) << text.toStdString() << " over " << other.toStdString();
                // The factors' titles keep off the edges that show: the
                // floor's and the cells' (a wall's edge is in its fill).
                if (text == cell.titles[2]) continue;
                const QRect inside = box.adjusted(1, 1, -1, -1);
                for (const CanvasOp& poly : rc.ops(CanvasOp::Polygon)) {
                    if (poly.penColour == poly.brushColour) continue;
                    for (size_t k = 0; k < poly.points.size(); ++k) {
                        const CanvasPoint a = poly.points[k], b = poly.points[(k + 1) % poly.points.size()];
                        EXPECT_FALSE(segmentCrosses(QPoint(a.x, a.y), QPoint(b.x, b.y), inside))
                            << text.toStdString() << " on an edge";
                    }
                }
            }
        }
}

// The scattergram: the plot area in the area colour, the Y title over the
// axis and the plot's left edge where it was, the points with their
// markers, the fitted line in the data-line colour, the caption in the
// title colour; without line points the points alone.
TEST_F(SurfaceKindsTest, ScattergramPointsLineAndTexts) {
    settings().ChartDataLine = 0x008080; // apart from the axes
    const ChartStyle s = style();
    for (const bool line : {true, false}) {
        SCOPED_TRACE(line);
        auto c = chart(ChartScattergram);
        c->sXlabel = QStringLiteral("Temp");
        c->sYlabel = QStringLiteral("Yield");
        c->sText1 = QStringLiteral("Caption");
        for (int i = 0; i < 4; ++i) c->AddData(point(float(10 * (i + 1)), float(20 + i), 2));
        if (line)
            for (int k = 0; k <= 10; ++k) c->AddLinePoint(10 + 3.0f * float(k), 20 + 0.3f * float(k), 0, 1, k > 0);
        const int32_t left = c->iPlotLeft;
        const RecordingCanvas rc = drawn(*c);
        EXPECT_EQ(c->iPlotLeft, left);
        EXPECT_EQ(rc.ops(CanvasOp::Rectangle)[1].brushColour, s.ChartArea);
        int fitted = 0;
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            fitted += op.penColour == s.ChartDataLine;
        EXPECT_EQ(fitted, line ? 10 : 0);
        for (const DataPoint& p : c->DataPoints) {
            EXPECT_EQ(p.iWhereX, c->DataToX(p.fX));
            EXPECT_EQ(p.iWhereY, c->DataToY(p.fY));
        }
        const CanvasOp* title = textOp(rc, QStringLiteral("Yield"));
        ASSERT_NE(title, nullptr);
        // A line of the axis font (3.75 % of the height) above the plot.
        EXPECT_EQ(title->b, c->iPlotTop - c->PctToHeight(3.75f));
        EXPECT_EQ(title->a, c->iPlotLeft);
        const CanvasOp* caption = textOp(rc, QStringLiteral("Caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->textColour, s.ChartTitles);
    }
}

} // namespace
} // namespace vx::test
