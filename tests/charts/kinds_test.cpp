// The drawings of the charts of values against categories or runs: the
// decision-limit chart's captions and limits, the marginal means chart's
// category texts, the run chart's legend, and the pairwise chart's middle
// axis and alpha text.

#include "chartfixture.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

using KindsTest = ChartTest;

TEST_F(KindsTest, DecisionChartCaptions) {
    struct Case {
        const char* name;
        float lower, upper;
        const char* caption; // "" for none
    };
    const Case cases[] = {
        {"both limits", 8, 12, "LDL=8, Mean=10, UDL=12"},
        {"no lower limit", MissingValue, 12, "LDL= --, Mean=10, UDL=12"},
        {"no upper limit", 8, MissingValue, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = chart(ChartDecision);
        c->xAxisCount = 3;
        c->sText1 = QStringLiteral("Run order");
        c->sText2 = QStringLiteral("v=14, H=2.5, alpha=0.05");
        c->AddData(point(1, 9));
        c->AddData(point(2, 11, 1, true));
        // Above the upper limit, so that its label keeps clear of the
        // captions over the plot.
        c->AddData(point(3, 15, 1, true));
        c->SetLimits(k.lower, 10, k.upper);
        const RecordingCanvas rc = drawn(*c);
        const QStringList texts = rc.texts();
        const bool any = std::any_of(texts.begin(), texts.end(),
                                     [](const QString& t) { return t.startsWith(u"LDL="); });
        EXPECT_EQ(any, *k.caption != 0);
        if (*k.caption) {
            const CanvasOp* caption = textOp(rc, QString::fromLatin1(k.caption));
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->b, c->PctToY(8.5f));
        }
        const CanvasOp* t2 = textOp(rc, c->sText2);
        const CanvasOp* t1 = textOp(rc, c->sText1);
        ASSERT_NE(t2, nullptr);
        ASSERT_NE(t1, nullptr);
        EXPECT_EQ(t2->b, c->PctToY(13.5f));
        EXPECT_EQ(t1->b, c->PctToY(18.5f));
        EXPECT_EQ(t1->a, c->iPlotRight);
    }
}

// Limits that differ by category come as line points and are drawn in the
// limits colour.
TEST_F(KindsTest, DecisionChartDrawsLimitsByCategory) {
    settings().ChartLimits = 0x0000C0;
    auto c = chart(ChartDecision);
    c->xAxisCount = 4;
    c->AddData(point(1, 9));
    c->AddData(point(3, 11, 1, true));
    c->AddLinePoint(0.4f, 12, 0, 1, false);
    c->AddLinePoint(1.6f, 12, 0, 1, true);
    c->AddLinePoint(2.4f, 13, 0, 2, false);
    c->AddLinePoint(3.6f, 13, 0, 2, true);
    const RecordingCanvas rc = drawn(*c);
    int limitLines = 0;
    for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
        if (op.penColour == 0x0000C0 && op.b == op.d) ++limitLines;
    EXPECT_EQ(limitLines, 2);
}

TEST_F(KindsTest, MarginalMeansCategoryTextsShrinkWithAPositiveValue) {
    std::vector<int32_t> heights;
    for (const float value : {-1.0f, 0.0f, 2.0f}) {
        auto c = chart(ChartMarginalMeans);
        c->xAxisCount = 2;
        c->fValue = value;
        auto p = point(1, 5, 0);
        p->sId2 = QStringLiteral("Low");
        c->AddData(p);
        c->AddData(point(1, 6, 1));
        const RecordingCanvas rc = drawn(*c);
        // The group's name under the plot, in the row under its levels'.
        const CanvasOp* t = textOp(rc, QStringLiteral("Low"));
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->b, c->iPlotBottom);
        EXPECT_LT(t->b, c->oy + c->iHeight);
        heights.push_back(t->font.height);
        EXPECT_EQ(c->bSmallXFont, value > 0);
    }
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_NEAR(heights[2] * 2.0, heights[0], 1.0);
}

TEST_F(KindsTest, RunChartLegendTakesItsLinesAbove) {
    for (const auto& [series, lines] : {std::pair{1, 1}, {2, 2}, {3, 2}, {6, 4}, {8, 4}}) {
        SCOPED_TRACE(series);
        auto c = chart(ChartRun);
        c->xAxisCount = 3;
        for (int s = 1; s <= series; ++s)
            for (int run = 1; run <= 2; ++run) {
                auto p = point(float(run), float(s + run), s, run > 1);
                if (run == 1) p->sId2 = QStringLiteral("R%1").arg(s);
                c->AddData(p);
            }
        const RecordingCanvas rc = drawn(*c);
        EXPECT_EQ(c->iLinesAbove, lines);
        EXPECT_EQ(c->iPlotTop, c->PctToY(6.0f + 5.0f * float(lines)));
        for (int s = 1; s <= series; ++s)
            EXPECT_NE(textOp(rc, QStringLiteral("= R%1").arg(s)), nullptr) << s;
    }
    // A ninth series has no place in the legend.
    auto c = chart(ChartRun);
    c->xAxisCount = 2;
    for (int s = 1; s <= 9; ++s)
        c->AddData(point(1, float(s)));
    RecordingCanvas rc;
    DrawErrors errors;
    c->Draw(rc, style(), errors);
    EXPECT_FALSE(errors.empty());
}

// The axis runs through the middle of the plot whatever the data; the Y
// range is -12 .. +12 unless more rows or a deeper stack need more, and the
// alpha is always written.
TEST_F(KindsTest, PairwiseChartKeepsItsAxisInTheMiddle) {
    for (const int rows : {2, 15}) {
        SCOPED_TRACE(rows);
        auto c = chart(ChartPairwise);
        c->xAxisCount = -1;
        c->fValue = 0.05f;
        c->AddData(point(3, 0));
        c->AddData(point(3, -0.4f));
        c->AddData(point(9, 0));
        for (int r = 1; r <= rows; ++r) {
            c->AddLinePoint(3, float(r), 0, 1, false);
            c->AddLinePoint(9, float(r), 0, 1, true);
        }
        const RecordingCanvas rc = drawn(*c);
        EXPECT_EQ(c->fYMax, rows <= 11 ? 12.0f : float(rows + 1));
        EXPECT_EQ(c->fYMin, -c->fYMax);
        EXPECT_NEAR(c->iAxisY, (c->iPlotTop + c->iPlotBottom) / 2.0, 1.0);
        const CanvasOp* alpha = textOp(rc, "alpha = " + shownNumber("0.05"));
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->a, c->iPlotRight);
        // Each group line and an end stroke at both of its ends.
        int strokes = 0;
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            if (op.a == op.c && op.b != op.d) ++strokes;
        EXPECT_GE(strokes, 2 * rows);
    }
}

} // namespace
// The input-process-output diagram: the process box across the middle, each
// input's label right-aligned before its arrowhead, the outputs' labels
// beyond the box, the process text wrapped inside the box.
TEST_F(KindsTest, InputProcessOutputDiagram) {
    for (const int factors : {1, 20}) {
        SCOPED_TRACE(factors);
        auto c = chart(ChartIPO, 800, 600);
        c->xAxisCount = int16_t(factors + 2);
        c->yAxisCount = 3;
        c->sText1 = QStringLiteral("Moulding\r\n\r\n") + QStringLiteral("a long description ").repeated(80);
        for (int f = 1; f <= factors; ++f) {
            auto p = point(4, float(f), 0, true);
            p->sId = f == 1 ? QStringLiteral("Temp") : QStringLiteral("F%1").arg(f);
            c->AddData(p);
        }
        auto out = point(0, 1, 0, false);
        out->sId = QStringLiteral("Yield");
        c->AddData(out);
        const RecordingCanvas rc = drawn(*c);
        const Settings& st = settings();

        const int32_t left = c->PctToX(27.5f), right = c->PctToX(72.5f);
        const auto rects = rc.ops(CanvasOp::Rectangle);
        const auto box = std::find_if(rects.begin(), rects.end(),
                                      [&](const CanvasOp& op) { return op.a == left && op.c == right; });
        ASSERT_NE(box, rects.end());
        EXPECT_EQ(box->penWidth, 2);
        EXPECT_EQ(box->penColour, st.ChartAxes);
        EXPECT_EQ(box->brushColour, st.ChartArea);

        // Rows 0 .. factors + 1 from the top: factor 1 in row 1.
        c->fYMin = float(factors + 1);
        c->fYMax = 0;
        const int32_t y = c->DataToY(1);
        const CanvasOp* temp = textOp(rc, QStringLiteral("Temp (4) "));
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->hAlign, TextHAlign::Right);
        EXPECT_EQ(temp->a, left - c->PctToWidth(3.5f));
        EXPECT_EQ(temp->textColour, st.ChartAxisText);
        if (factors == 1) {
            EXPECT_EQ(temp->b, y - c->PctToHeight(1.5f));
        } else {
            // Rows too close for that: every label stands between its own
            // arrow and the arrow of the row above, clear of both.
            for (int f = 1; f <= factors; ++f) {
                const CanvasOp* label =
                    textOp(rc, (f == 1 ? QStringLiteral("Temp") : QStringLiteral("F%1").arg(f)) +
                                   QStringLiteral(" (4) "));
                ASSERT_NE(label, nullptr) << f;
                const QRect box = RecordingCanvas::textBox(*label);
                EXPECT_LT(box.top() + box.height(), c->DataToY(float(f))) << f;
                EXPECT_GT(box.top(), c->DataToY(float(f - 1))) << f;
            }
        }
        // 5 points, or 5 x 16 / 20 = 4 with 20 factors.
        EXPECT_EQ(temp->font.height, c->PctToHeight((factors > 16 ? 4.0f : 5.0f) * 0.75f));
        const CanvasOp* yield = textOp(rc, QStringLiteral("Yield"));
        ASSERT_NE(yield, nullptr);
        EXPECT_EQ(yield->hAlign, TextHAlign::Left);
        EXPECT_EQ(yield->a, c->PctToX(76));
        const auto heads = rc.ops(CanvasOp::Polygon);
        EXPECT_EQ(heads.size(), size_t(factors + 1));
        EXPECT_EQ(heads[0].points.front(), (CanvasPoint{left, y}));

        // No footnote without a footnote text: the title and the labels.
        EXPECT_EQ(rc.ops(CanvasOp::Text).size(), size_t(factors + 2));

        // The process text in the box, 16 pixels in, on a clear background;
        // what does not fit ends in "...".
        const auto boxes = rc.ops(CanvasOp::TextBox);
        ASSERT_EQ(boxes.size(), 1u);
        const CanvasOp& text = boxes[0];
        EXPECT_EQ(std::tuple(text.a, text.b, text.c, text.d),
                  std::tuple(left + 16, c->iPlotTop + 16, right - 16, c->iPlotBottom - 16));
        EXPECT_EQ(text.textColour, st.ChartAxisText);
        EXPECT_FALSE(text.textOpaque);
        RecordingCanvas measure;
        measure.setFont(text.font);
        const auto lines = textBoxLines(measure, text.c - text.a, text.d - text.b, text.text);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], QStringLiteral("Moulding"));
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_TRUE(lines.back().endsWith(QStringLiteral("...")));
        for (const QString& l : lines) EXPECT_LE(measure.textExtent(l).width, text.c - text.a);
    }
}

// An output's label keeps off every arrowhead ("Tensile strength" once ran
// into its own), with long names, few or many outputs, in small and large
// cells.
TEST_F(KindsTest, InputProcessOutputLabelsClearOfTheArrowheads) {
    const QString names[] = {QStringLiteral("Tensile strength"),
                             QStringLiteral("Elongation at break of the film, lot Nordwerk 01"),
                             QStringLiteral("Yield"), QStringLiteral("Haze")};
    for (const QSize size : {QSize(600, 400), QSize(300, 200), QSize(1000, 740)})
        for (const int outputs : {1, 4, 9}) {
            SCOPED_TRACE(size.width());
            SCOPED_TRACE(outputs);
            auto c = chart(ChartIPO, size.width(), size.height());
            c->xAxisCount = 3;
            c->yAxisCount = int16_t(outputs + 2);
            auto in = point(2, 1, 0, true);
            in->sId = QStringLiteral("Temp");
            c->AddData(in);
            for (int k = 1; k <= outputs; ++k) {
                auto out = point(0, float(k), 0, false);
                out->sId = names[(k - 1) % 4];
                c->AddData(out);
            }
            const RecordingCanvas rc = drawn(*c);
            std::vector<QRect> heads;
            for (const CanvasOp& op : rc.ops(CanvasOp::Polygon)) {
                QPolygon poly;
                for (const CanvasPoint& p : op.points) poly << QPoint(p.x, p.y);
                heads.push_back(poly.boundingRect());
            }
            EXPECT_EQ(heads.size(), size_t(outputs + 1));
            // Each output's name, on one line or broken onto a few.
            QStringList lines;
            for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
                if (op.hAlign != TextHAlign::Left) continue;
                lines << op.text;
                const QRect box = RecordingCanvas::textBox(op);
                for (const QRect& h : heads)
                    EXPECT_FALSE(box.intersects(h)) << op.text.toStdString();
            }
            const QString shown = lines.join(u' ');
            for (int k = 1; k <= outputs; ++k) {
                const QString& name = names[(k - 1) % 4];
                const bool cut = std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                    return l.contains(QStringLiteral("...")) && readsAs(l, name);
                });
                EXPECT_TRUE(shown.contains(name) || cut) << name.toStdString() << " in " << shown.toStdString();
            }
            EXPECT_GE(lines.size(), outputs);
        }
}

// A response named as one of the factors, among names alike but for a word
// in the middle, in cells too small for them whole: its label, its lines
// read together, is shortened to what reads as the response and not as
// that factor's label with its count ("...ö2..." read as both).
TEST_F(KindsTest, InputProcessOutputShortensAResponseNamedAsAFactorApart) {
    const auto name = [](const QString& word) {
        return QStringLiteral("Kühlmittelfluss der Spin ") + word + QStringLiteral(" Stufe 2 \u2013 Öl");
    };
    const std::vector<std::pair<QString, int>> inputs = {{name(QStringLiteral("ö1")), 4},
                                                         {name(QStringLiteral("ö2")), 5},
                                                         {name(QStringLiteral("ü1")), 3}};
    const QString response = name(QStringLiteral("ö2"));
    for (const QSize size : {QSize(200, 200), QSize(200, 130), QSize(260, 170)}) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        auto c = chart(ChartIPO, size.width(), size.height());
        c->xAxisCount = int16_t(inputs.size() + 2);
        c->yAxisCount = 3;
        for (size_t f = 0; f < inputs.size(); ++f) {
            auto p = point(float(inputs[f].second), float(f + 1), 0, true);
            p->sId = inputs[f].first;
            c->AddData(p);
        }
        auto out = point(0, 1, 0, false);
        out->sId = response;
        c->AddData(out);
        const RecordingCanvas rc = drawn(*c);
        QStringList lines;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text))
            if (op.hAlign == TextHAlign::Left) lines << op.text;
        const QString shown = lines.join(u' ');
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown == response || readsAs(shown, response)) << shown.toStdString();
        for (const auto& [input, levels] : inputs)
            EXPECT_FALSE(readsAs(shown, input + QStringLiteral(" (%1)").arg(levels))) << shown.toStdString();
    }
}

TEST_F(KindsTest, InputProcessOutputFootnote) {
    auto c = chart(ChartIPO);
    c->xAxisCount = 3;
    c->yAxisCount = 3;
    c->sText2 = QStringLiteral("* noise factor");
    const RecordingCanvas rc = drawn(*c);
    const CanvasOp* note = textOp(rc, c->sText2);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(std::tuple(note->a, note->b), std::tuple(c->PctToX(50), c->PctToY(95)));
    EXPECT_EQ(note->hAlign, TextHAlign::Centre);
}

} // namespace vx::test
