// The chart page: grids of one to six charts, the header band, pages too full
// or empty, the screen's layout kept through other targets, the mouse on the
// page (click, zoom, selection), annotation labels, and the marker and
// rainbow helpers.

#include "chartfixture.h"

#include <cmath>
#include <limits>

namespace vx::test {
namespace {

class PageTest : public ChartTest {
protected:
    ChartPage& page = chartPage();

    void addCharts(int n, int kind = ChartDecision) {
        for (int i = 0; i < n; ++i) {
            auto c = page.NewChart(kind);
            c->sTitle = QStringLiteral("Chart %1").arg(i + 1);
        }
    }
    DrawErrors draw(Canvas& canvas, int32_t w, int32_t h, int32_t target = TargetScreen) {
        DrawErrors errors;
        int32_t height = h;
        page.gphDrawAll(canvas, w, height, target, style(), errors);
        lastHeight = height;
        return errors;
    }
    std::pair<int32_t, int32_t> cell(int i) const {
        const auto c = page.Charts.item(i);
        return {c->ox, c->oy};
    }
    int32_t lastHeight = 0;
};

TEST_F(PageTest, GridsOfOneToSixCharts) {
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        int n;
        int cols, rows, total;
        Cells cells;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {{0, 0}}},
        {2, 1, 2, 2, {{0, 0}, {0, 300}}},
        {3, 2, 2, 4, {{0, 0}, {0, 300}, {450, 0}, {450, 300}}},
        {4, 2, 2, 4, {{0, 0}, {0, 300}, {450, 0}, {450, 300}}},
        {5, 3, 2, 6, {{0, 0}, {0, 300}, {300, 0}, {300, 300}, {600, 0}, {600, 300}}},
        {6, 3, 2, 6, {{0, 0}, {0, 300}, {300, 0}, {300, 300}, {600, 0}, {600, 300}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        page.gphStart();
        addCharts(k.n);
        RecordingCanvas rc;
        EXPECT_TRUE(draw(rc, 900, 600).empty());
        EXPECT_EQ(page.PageCols, k.cols);
        EXPECT_EQ(page.PageRows, k.rows);
        ASSERT_EQ(page.Charts.count(), k.total);
        for (int i = 1; i <= k.total; ++i)
            EXPECT_EQ(cell(i), k.cells[static_cast<size_t>(i - 1)]) << i;
        EXPECT_EQ(page.CellWidth, 900 / k.cols);
        EXPECT_EQ(page.CellHeight, 600 / k.rows);
        if (k.total > k.n) {
            EXPECT_EQ(page.Charts.item(k.total)->ChartType, ChartBlank);
        }
        // A second drawing counts the blank chart and adds nothing.
        draw(rc, 900, 600);
        EXPECT_EQ(page.Charts.count(), k.total);
    }
}

TEST_F(PageTest, TheHeaderBand) {
    Settings& s = settings();
    s.Headers[1] = QStringLiteral("Left|Centre|Right|not drawn");
    s.Headers[2] = QStringLiteral("only left");
    s.Headers[3] = QStringLiteral("||far right");
    addCharts(1);

    struct Case {
        int32_t target;
        int16_t flag;
        int32_t band;
    };
    // The printer always has the band; the screen with flag bit 1; the files
    // with bit 2. With the defaults it is 8 % of the page.
    const Case cases[] = {{TargetPrinter, 0, 80}, {TargetScreen, 2, 0}, {TargetScreen, 1, 80},
                          {TargetWmf, 2, 80},     {TargetBitmap, 1, 0}};
    for (const Case& k : cases) {
        s.HeadersFlag = k.flag;
        drawState().PrintMarginX = drawState().PrintMarginY = 0;
        RecordingCanvas rc;
        draw(rc, 1000, 1000, k.target);
        // The band is undone after another target; the screen's stays.
        EXPECT_EQ(lastHeight, 1000 - k.band) << k.target;
        const auto chart = page.Charts.item(1);
        if (k.target == TargetScreen) {
            EXPECT_EQ(page.BandHeight, k.band);
            EXPECT_EQ(chart->oy, k.band);
        }
        if (k.band == 0) continue;

        const auto texts = rc.ops(CanvasOp::Text);
        ASSERT_GE(texts.size(), 5u);
        // Four lines 20 apart, the first baseline 13 below the band's top,
        // in a font 15 high.
        const std::tuple<QString, int32_t, int32_t, TextHAlign> expected[] = {
            {"Left", 4, 13, TextHAlign::Left},
            {"Centre", 500, 13, TextHAlign::Centre},
            {"Right", 996, 13, TextHAlign::Right},
            {"only left", 4, 33, TextHAlign::Left},
            {"far right", 996, 53, TextHAlign::Right}};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(texts[i].text, std::get<0>(expected[i]));
            EXPECT_EQ(texts[i].a, std::get<1>(expected[i])) << i;
            EXPECT_EQ(texts[i].b, std::get<2>(expected[i])) << i;
            EXPECT_EQ(texts[i].hAlign, std::get<3>(expected[i])) << i;
            EXPECT_EQ(texts[i].font.height, 15);
            EXPECT_EQ(texts[i].textColour, s.HeaderText);
        }
        const auto band = rc.ops(CanvasOp::Rectangle)[0];
        EXPECT_EQ(std::tuple(band.a, band.b, band.c, band.d), std::tuple(0, 0, 1000, 80));
        EXPECT_EQ(band.brushColour, s.HeaderBackground);
    }
}

TEST_F(PageTest, MoreThanSixChartsAreReportedAndNoneIsNoFault) {
    RecordingCanvas rc;
    EXPECT_TRUE(draw(rc, 900, 600).empty()); // an empty page
    page.AddLabel(QStringLiteral("still drawn")).Tag = QStringLiteral("0.5|0.5|0.05");
    rc.clear();
    EXPECT_TRUE(draw(rc, 900, 600).empty());
    EXPECT_EQ(rc.texts(), QStringList{"still drawn"});

    addCharts(8);
    rc.clear();
    const DrawErrors errors = draw(rc, 900, 600);
    ASSERT_EQ(errors.messages().size(), 1u);
    EXPECT_TRUE(errors.text().contains(QStringLiteral("at most six"))) << errors.text().toStdString();
    EXPECT_TRUE(errors.text().contains(QStringLiteral("8"))) << errors.text().toStdString();
    EXPECT_TRUE(errors.text().endsWith(QStringLiteral("[gphDrawAll]")));
    QStringList titles;
    for (const QString& t : rc.texts())
        if (t.startsWith(QStringLiteral("Chart "))) titles << t;
    EXPECT_EQ(titles.size(), 6);
    EXPECT_EQ(page.Charts.count(), 8); // no blank chart for a full page
    // The charts left off lie nowhere on the page.
    for (int i = 7; i <= 8; ++i) {
        const auto c = page.Charts.item(i);
        EXPECT_LT(c->ox + page.CellWidth, 0);
    }
    EXPECT_EQ(rec->shown.size(), 0u); // nothing is shown from inside a drawing
}

// Six decision charts on a page whose cells are narrow for their captions:
// a caption too wide for its cell is drawn smaller (the limits' line keeps
// its upper limit) or, beyond that, cut; none reaches the next cell.
TEST_F(PageTest, CaptionsStayInsideTheirCells) {
    const QString group = QStringLiteral("Grouped by temperature of the mould cavity at the "
                                         "second injection stage, measured at the gate");
    const QString using_ = QStringLiteral("Using the pooled within-group standard deviation");
    for (int i = 0; i < 6; ++i) {
        auto c = page.NewChart(ChartDecision);
        c->xAxisCount = 3;
        c->AddData(point(1, 100));
        c->AddData(point(2, 120));
        c->SetLimits(98.76543f, 110.1234f, 121.4815f);
        c->sText1 = group;
        c->sText2 = using_;
    }
    RecordingCanvas rc;
    ASSERT_TRUE(draw(rc, 600, 600).empty());
    ASSERT_EQ(page.CellWidth, 200);
    int limits = 0, cut = 0;
    for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
        const bool caption = op.text.startsWith(QStringLiteral("LDL=")) ||
                             op.text.startsWith(group.left(10)) ||
                             op.text.startsWith(using_.left(10));
        if (!caption) continue;
        SCOPED_TRACE(op.text.toStdString());
        // The recording canvas's measure: half the font's height a character.
        const auto w = static_cast<int32_t>(
            std::lround(0.5 * std::max(1, op.font.height) * static_cast<double>(op.text.size())));
        int32_t left = op.a;
        if (op.hAlign == TextHAlign::Centre) left -= w / 2;
        if (op.hAlign == TextHAlign::Right) left -= w;
        const int32_t cellLeft = op.a / page.CellWidth * page.CellWidth;
        EXPECT_GE(left, cellLeft);
        EXPECT_LE(left + w, cellLeft + page.CellWidth);
        if (op.text.startsWith(QStringLiteral("LDL="))) {
            ++limits;
            EXPECT_TRUE(op.text.contains(QStringLiteral("UDL="))) << "shrunk, not cut";
        }
        if (op.text.endsWith(QStringLiteral("..."))) ++cut;
    }
    EXPECT_EQ(limits, 6);
    EXPECT_EQ(cut, 6); // the group's text is too long for any legible font
}

TEST_F(PageTest, AFaultInOneChartLeavesTheOthersDrawn) {
    addCharts(2);
    page.Charts.item(1)->xAxisCount = 2;
    page.Charts.item(1)->AddData(point(std::numeric_limits<float>::infinity(), 1)); // no place
    RecordingCanvas rc;
    const DrawErrors errors = draw(rc, 800, 600);
    EXPECT_EQ(errors.messages(), QStringList{"Overflow [ChartDraw]"});
    EXPECT_TRUE(rc.texts().contains(QStringLiteral("Chart 2")));
}

TEST_F(PageTest, OtherTargetsLeaveTheScreensLayoutForTheMouse) {
    addCharts(2, ChartScree);
    auto c = page.Charts.item(2);
    c->AddData(point(1, 5));
    c->DataPoints[0].sId = QStringLiteral("A");
    QImage screen = blankImage(800, 600);
    {
        ImageCanvas canvas(screen);
        draw(canvas, 800, 600);
    }
    const int16_t x = c->DataPoints[0].iWhereX, y = c->DataPoints[0].iWhereY;
    ASSERT_FALSE(page.ChartClick(x, y, false, style()).isEmpty());

    QImage printed = blankImage(4000, 3000);
    {
        ImageCanvas canvas(printed);
        drawState().PrintMarginX = 200;
        drawState().PrintMarginY = 150;
        draw(canvas, 3600, 2700, TargetPrinter);
    }
    EXPECT_EQ(page.PageTarget, TargetScreen);
    EXPECT_EQ(page.CellWidth, 800);
    EXPECT_EQ(page.PageHeight, 600);
    EXPECT_EQ(c->oy, 300);
    EXPECT_EQ(c->iWidth, 800);
    EXPECT_EQ(std::tuple(c->DataPoints[0].iWhereX, c->DataPoints[0].iWhereY), std::tuple(x, y));
    EXPECT_EQ(page.ChartClick(x, y, false, style()), QStringLiteral("A, SS(C) = 5"));
}

TEST_F(PageTest, ClicksZoomAndSelections) {
    addCharts(1);
    RecordingCanvas rc;
    draw(rc, 800, 600);
    page.ToggleZoom(100, 100); // one chart: nothing
    EXPECT_FALSE(page.ChartsZoomed);

    page.gphStart();
    int erased = 0;
    page.labelsErased = [&] { ++erased; };
    addCharts(4, ChartNormalEffects);
    auto npp = page.Charts.item(3); // column 1, row 0
    npp->sTextType = QStringLiteral("LHNPP");
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
        npp->AddData(point(v, MissingValue));
    npp->RankForNPP();
    npp->fYMin = -2; // normal scores, as the plot of effects has them
    npp->fYMax = 2;
    draw(rc, 800, 600);
    // A point on a cell's edge lies in no cell.
    EXPECT_EQ(page.ChartClick(400, 100, false, style()), QString());

    // A rectangle over two cells fits nothing; one inside the plot of
    // effects is normalised in the caller's variable and fits the line.
    SelectionRect across{300, 100, 500, 120};
    EXPECT_FALSE(page.ApplySelectionRect(across));
    SelectionRect inside{npp->iPlotRight, npp->iPlotBottom, npp->iPlotLeft, npp->iPlotTop};
    EXPECT_TRUE(page.ApplySelectionRect(inside));
    EXPECT_EQ(std::tuple(inside.left, inside.top, inside.right, inside.bottom),
              std::tuple(npp->iPlotLeft, npp->iPlotTop, npp->iPlotRight, npp->iPlotBottom));
    SelectionRect other{10, 10, 20, 20}; // a plot of another kind
    page.Charts.item(1)->sTextType = QStringLiteral("X-bar");
    EXPECT_FALSE(page.ApplySelectionRect(other));

    page.AddLabel(QStringLiteral("a label"));
    page.ToggleZoom(500, 100);
    EXPECT_TRUE(page.ChartsZoomed);
    EXPECT_TRUE(page.Labels.empty());
    EXPECT_EQ(erased, 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(page.Charts.item(i)->bVisible, i == 3) << i;
    draw(rc, 800, 600);
    EXPECT_EQ(npp->ox, 0);
    EXPECT_EQ(npp->iWidth, 800); // alone on the page
    page.ToggleZoom(1, 1);
    EXPECT_FALSE(page.ChartsZoomed);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(page.Charts.item(i)->bVisible);
    page.labelsErased = nullptr;
}

TEST_F(PageTest, LabelsKeepTheirPlaceAsFractionsOfTheChartArea) {
    addCharts(1);
    RecordingCanvas rc;
    draw(rc, 800, 600);
    AnnotationLabel& l = page.AddLabel(QStringLiteral(" note "));
    EXPECT_EQ(l.index, 1);
    l.Tag = page.SetLabelTag(100, 50, 80, 20);
    EXPECT_EQ(l.Tag, QStringLiteral("0.175|0.1|0.03333334"));
    AnnotationLabel& hidden = page.AddLabel(QStringLiteral("gone"));
    EXPECT_EQ(hidden.index, 2);
    hidden.Tag = l.Tag;
    hidden.hidden = true;

    page.LabelFontName = QStringLiteral("Label Face");
    rc.clear();
    draw(rc, 800, 600);
    auto texts = rc.ops(CanvasOp::Text);
    ASSERT_EQ(texts.back().text, QStringLiteral(" note "));
    EXPECT_EQ(std::tuple(texts.back().a, texts.back().b), std::tuple(140, 60));
    EXPECT_EQ(texts.back().font.height, 15);
    EXPECT_EQ(texts.back().font.face, QStringLiteral("Label Face"));
    EXPECT_TRUE(texts.back().textOpaque);
    EXPECT_EQ(texts.back().textBack, settings().LabelBackground);
    EXPECT_FALSE(rc.texts().contains(QStringLiteral("gone")));

    // On a printed page with its band the label keeps its place in the
    // charts' area: 0.1 of the 920 below the band.
    rc.clear();
    drawState().PrintMarginX = drawState().PrintMarginY = 0;
    draw(rc, 1000, 1000, TargetPrinter);
    texts = rc.ops(CanvasOp::Text);
    EXPECT_EQ(std::tuple(texts.back().a, texts.back().b), std::tuple(175, 80 + 92));
}

TEST_F(PageTest, TheResetBetweenTestsStartsThePageAndTheDrawingAfresh) {
    addCharts(2);
    RecordingCanvas rc;
    draw(rc, 800, 600);
    page.ToggleZoom(1, 1);
    page.AddLabel(QStringLiteral("note"));
    page.LabelFontName = QStringLiteral("Label Face");
    int told = 0;
    page.labelsErased = [&told] { ++told; };
    DrawState& d = drawState();
    d.ChartFontName = QStringLiteral("Other Face");
    d.TextAngle = 900;
    d.PrintMarginX = d.PrintMarginY = 7;
    const int serial = page.pageSerial();

    resetAppState();
    EXPECT_EQ(page.Charts.count(), 0);
    EXPECT_FALSE(page.ChartsZoomed);
    EXPECT_TRUE(page.Labels.empty());
    EXPECT_TRUE(page.LabelFontName.isEmpty());
    EXPECT_FALSE(page.labelsErased);
    EXPECT_EQ(std::tuple(page.PageCols, page.PageRows, page.CellWidth, page.PageTarget),
              std::tuple(0, 0, 0, 0));
    EXPECT_GT(page.pageSerial(), serial);
    EXPECT_EQ(told, 0); // the window that was told is gone with the state
    EXPECT_EQ(d.ChartFontName, DrawState().ChartFontName);
    EXPECT_EQ(std::tuple(d.TextAngle, d.PrintMarginX, d.PrintMarginY), std::tuple(0, 0, 0));
    EXPECT_EQ(d.canvas, nullptr);
}

TEST_F(PageTest, MarkerIndexAndRainbow) {
    EXPECT_EQ(MarkerIndex(1), 1);
    EXPECT_EQ(MarkerIndex(8), 8);
    EXPECT_EQ(MarkerIndex(9), 0);
    EXPECT_EQ(MarkerIndex(0), 0);
    const auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
    const std::pair<int, int32_t> ramp[] = {{0, rgb(255, 0, 0)},   {25, rgb(255, 255, 0)},
                                            {50, rgb(0, 255, 0)},  {75, rgb(0, 0, 255)},
                                            {100, rgb(255, 0, 255)}, {10, rgb(255, 102, 0)},
                                            {30, rgb(204, 255, 0)}};
    for (const auto& [v, c] : ramp)
        EXPECT_EQ(RainbowColour(v, settings().RainbowScheme != 0), c) << v;
    settings().RainbowScheme = 1;
    EXPECT_EQ(RainbowColour(0, settings().RainbowScheme != 0), rgb(255, 0, 255));
    EXPECT_EQ(RainbowColour(100, settings().RainbowScheme != 0), rgb(255, 0, 0));
    EXPECT_EQ(RainbowColour(90, settings().RainbowScheme != 0), rgb(255, 102, 0));
}

} // namespace
} // namespace vx::test
