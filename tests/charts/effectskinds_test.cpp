// The drawings of the effects and response plots on the recording canvas:
// the effects plot's captions, the response grid's lines and node texts,
// and the three-factor box with its walls and turned titles.

#include "chartfixture.h"

#include "charts/chartpage.h"
#include "charts/drawprimitives.h"
#include "support/chartchecks.h"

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

// Three factors in a small cell, the box as narrow as it may be and the
// values' reach beside it: the deepest level's name passes the cell's side
// at its place by a pixel or two, less than the gap a name may stand nearer
// the box. Each of the depth's names stands whole, inside the cell and
// right of the box's front, none on another.
TEST_F(EffectsKindsTest, ResponseBoxDepthNamesTakeTheGapBesideTheCellsSide) {
    struct Case {
        int nx, ny, w, h;
        QStringList depth;
    };
    const Case cases[] = {
        {3, 3, 113, 150, {"0.0625", "0.1875", "0.5625"}},
        {3, 6, 128, 174, {"125", "250", "375", "500"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.depth.join(u' ').toStdString() + " in " + std::to_string(k.w) + " x " + std::to_string(k.h));
        auto c = chart(ChartResponse3, k.w, k.h);
        setTexts(*c, {.title = QStringLiteral("Response plot of Hardness"), .xLabel = QStringLiteral("Feed rate"),
                      .yLabel = QStringLiteral("Speed"), .text1 = QStringLiteral("Oven")});
        addResponseNodes(
            *c, k.nx, k.ny, int(k.depth.size()),
            [](int x, int y, int z) { return QStringLiteral("-2.7%1%2%3E+07").arg(x).arg(y).arg(z); },
            [&](int axis, int l) { return axis == 2 ? k.depth[l - 1] : QStringLiteral("1%1.6875").arg(l); });
        const RecordingCanvas rc = drawn(*c);
        std::vector<QRect> names;
        for (const QString& name : k.depth) {
            const CanvasOp* op = textOp(rc, name);
            if (!op) {
                ADD_FAILURE() << name.toStdString() << " is not drawn whole";
                continue;
            }
            const QRect r = rc.textBox(*op);
            EXPECT_GE(r.left(), c->iPlotRight) << name.toStdString();
            EXPECT_LE(r.right(), c->ox + c->iWidth) << name.toStdString();
            for (const QRect& other : names)
                EXPECT_FALSE(r.intersects(other)) << name.toStdString();
            names.push_back(r);
        }
    }
}

// An interaction plot as the effects view fills it: each series' points at
// the first factor's level positions 1, 3, 5 ..., its last point named.
void fillInteraction(Chart& c, const std::vector<QString>& levels, const std::vector<QString>& series,
                     const std::function<float(size_t, size_t)>& value) {
    c.sTitle = QStringLiteral("Effects plot");
    c.sText1 = QStringLiteral("All data");
    c.sXlabel = QStringLiteral("Vorschub der Fräse für Maß Mitte Stufe 2 – Öl");
    c.sYlabel = QStringLiteral("Temperatur der Vorwärmzone Linie 2");
    c.sText2 = QStringLiteral("Vorschub der Fräse für Maß Außen Stufe 2 – Öl");
    c.xAxisCount = static_cast<int16_t>(2 * levels.size());
    for (size_t k = 0; k < series.size(); ++k)
        for (size_t j = 0; j < levels.size(); ++j) {
            auto p = std::make_unique<DataPoint>();
            p->idf = (k == 0 ? 1 : 0) + (j + 1 == levels.size() ? 2 : 0);
            p->iDotType = static_cast<int16_t>(MarkerIndex(static_cast<int>(k) + 1));
            p->fX = static_cast<float>(2 * j + 1);
            p->fY = value(k, j);
            p->sId = levels[j];
            p->sId2 = series[k];
            p->bJoined = j > 0;
            c.AddData(p);
        }
}

// Six to a page in the first-run window, after a first drawing alone: the
// series' names (or their marks) keep to their column, one under the other,
// clear of the key the level names went to; the scale kept from the first
// drawing keeps every marker of the smaller plot off its frame. Many series
// whose names share their start, long level names, a highest value a few
// hundredths of the range under a round end.
TEST_F(EffectsKindsTest, InteractionNamesAndMarkersStaySixToAPage) {
    const std::vector<QString> levels = {
        QStringLiteral("Vorschub der Fräse für Maß Nachtschicht"), QStringLiteral("Vorschub der Fräse für Maß Wochenende"),
        QStringLiteral("Vorschub der Fräse für Maß Feiertag"), QStringLiteral("Vorschub der Fräse für Maß Sonderschicht")};
    for (const int count : {2, 5, 8}) {
        SCOPED_TRACE(count);
        std::vector<QString> series;
        for (const char* shift : {"Spätschicht", "Frühschicht", "Sonderschicht", "Probelauf", "Anfahren", "Feiertag",
                                  "Wochenende", "Nachtschicht"})
            if (static_cast<int>(series.size()) < count) series.push_back(QStringLiteral("Walzstraße ") + QString::fromUtf8(shift));
        ChartPage& page = chartPage();
        page.gphStart();
        for (int i = 0; i < 6; ++i)
            fillInteraction(*page.NewChart(ChartEffects2), levels, series, [&](size_t k, size_t j) {
                // 0 .. 97.6: a marker 2.4 % of the range under the top.
                return k == 0 && j == 1 ? 97.6f : float((k * 13 + j * 29) % 90);
            });
        const PageTarget alone{"1,024 x 768 alone", 1024, 768, TargetScreen, true, 96};
        const PageTarget six{"600 x 400 six", 600, 400, TargetScreen, true, 96};
        bool first = true;
        for (const auto& c : page.Charts) {
            c->bVisible = first;
            first = false;
        }
        drawAndCheckPage(page, alone, style());
        for (const auto& c : page.Charts) c->bVisible = true;
        for (const PageTarget& t : {six, PageTarget{"printed page six", 6600, 4600, TargetPrinter, true, 600}})
            for (const PageFault& f : drawAndCheckPage(page, t, style()))
                ADD_FAILURE() << t.name << ", chart " << f.chart << ": " << checkName(f.check) << ": " << f.text;
        // What a smaller plot widened stays as it is at the next drawing.
        const Chart& c = *page.Charts.item(1);
        const double lo = c.fYMin, hi = c.fYMax;
        drawAndCheckPage(page, six, style());
        EXPECT_EQ(c.fYMin, lo);
        EXPECT_EQ(c.fYMax, hi);
    }
}

} // namespace
} // namespace vx::test
