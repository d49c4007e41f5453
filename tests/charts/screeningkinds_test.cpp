// The drawings of the scree plot and the Pareto chart on the recording
// canvas: the bars' colours along the rainbow, their click areas, the
// labelled points of the scree plot and the response caption.

#include "chartfixture.h"

#include "charts/measuredrecording.h"
#include "platform/numtext.h"
#include "support/chartchecks.h"
#include "support/chartreading.h"
#include "support/userlocale.h"

#include <set>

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

// The words of the contrasts of a two-level design of `factors` factors in
// standard order: A, B, AB, C, AC, BC, ABC, ...
QStringList contrastWords(int factors) {
    QStringList words;
    for (int bits = 1; bits < (1 << factors); ++bits) {
        QString w;
        for (int f = 0; f < factors; ++f)
            if (bits & (1 << f)) w += QChar(u'A' + f);
        words << w;
    }
    return words;
}

// A screening study's scree plot as the analysis draws it, six to a page on
// a 1,024 x 768 screen: three large sums of squares, then a flat tail of
// contrasts and "Other". The words of the tail are placed from the last
// point back, each beside its own point; two of them once stood with no
// gap between them ("CEOther"), reading as one word.
TEST_F(ScreeningKindsTest, ScreeWordsOfAFlatTailStandAWordGapApart) {
    const QStringList words = {"A", "C", "BE", "BG", "B", "AD", "EG", "CE", "BF", "AB", "Other"};
    const float sums[] = {100172, 39800, 13689, 110, 25, 20.25f, 22.56f, 12.25f, 18.06f, 10.56f, 560};
    const auto charts = sixToAPage(
        ChartScree,
        {.title = QStringLiteral("Scree plot of contrast sums of squares"), .xLabel = QStringLiteral("Contrast"),
         .yLabel = QStringLiteral("SS(C)"), .text1 = QStringLiteral("Schichtdicke Lack (averages)")},
        words, [&](Chart& c, qsizetype i) {
            DataPoint* p = addPoint(c, float(i + 1), sums[i], 1, i > 0);
            p->idf = 2;
            p->sId2 = words[i];
        });
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1600, 1200}, std::pair{600, 400}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const MeasuredRecording rc = measuredPage(w, h);
        for (const auto& c : charts) {
            std::vector<const CanvasOp*> mine = textsInCell(rc, *c);
            std::erase_if(mine, [&](const CanvasOp* op) { return !words.contains(op->text); });
            EXPECT_EQ(mine.size(), size_t(words.size()));
            const std::vector<ReadText> texts = readTexts(mine, true);
            // A word's gap: the text layout's gap between words on a line.
            const double gap = c->textGap();
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(texts[i].bounds.adjusted(-gap, 0, gap, 0).intersects(texts[j].bounds))
                        << texts[i].op->text.toStdString() << " and " << texts[j].op->text.toStdString()
                        << " less than a word's gap apart";
        }
    }
}

// Six Pareto charts of effects to a page, as the screening view builds them
// with a cut-off of 32: every contrast of a 2^5 design (31 bars of up to
// five letters) at 1,024 x 768, and of a 2^7 design (32 bars of up to seven
// letters and "Other") at 1,024 x 768 and 1,600 x 1,200. Bars some eight
// pixels wide each keep their name, whole under the bar or through the key,
// and the page's checks find nothing.
TEST_F(ScreeningKindsTest, ParetoSixToAPageNamesEveryBar) {
    struct Case {
        int factors;
        int32_t w, h;
    };
    for (const Case& k : {Case{5, 1024, 768}, Case{7, 1024, 768}, Case{7, 1600, 1200}}) {
        const std::string where = "2^" + std::to_string(k.factors) + " at " + std::to_string(k.w) + " x " + std::to_string(k.h);
        SCOPED_TRACE(where);
        QStringList words = contrastWords(k.factors);
        // The largest 32 of the 2^7 design: the longer words among them.
        if (words.size() > 32) {
            QStringList largest;
            for (qsizetype i = words.size() - 1; largest.size() < 32; i -= 3) largest << words[i];
            largest << QStringLiteral("Other");
            words = largest;
        }
        const auto charts = sixToAPage(
            ChartPareto,
            {.title = QStringLiteral("Pareto chart of effects"), .xLabel = QStringLiteral("Contrasts"),
             .yLabel = QStringLiteral("l-hat/2"), .text1 = QStringLiteral("Yield (averages)")},
            words, [&](Chart& c, qsizetype i) {
                DataPoint* p = addPoint(c, float(i + 1), 250000.0f / float(i + 2), 0);
                p->sId = words[i];
                p->sId2 = QStringLiteral("source of ") + words[i];
            });
        for (const PageTarget& t : std::vector<PageTarget>{{"screen", k.w, k.h, TargetScreen, true, 96}})
            for (const PageFault& f : drawAndCheckPage(chartPage(), t, style()))
                ADD_FAILURE() << "chart " << f.chart << ": " << checkName(f.check) << ": " << f.text;
        const MeasuredRecording rc = measuredPage(k.w, k.h);
        for (const auto& c : charts) {
            for (const ExpectedNames& row : expectedNames(*c)) {
                const NameReading r = readNames(readTexts(textsInCell(rc, *c), true), row);
                EXPECT_TRUE(r.missing.isEmpty()) << "missing " << r.missing.join(QStringLiteral(" / ")).toStdString();
                EXPECT_TRUE(r.shortened.isEmpty()) << "shortened " << r.shortened.join(QStringLiteral(" / ")).toStdString();
            }
        }
    }
}

} // namespace
} // namespace vx::test
