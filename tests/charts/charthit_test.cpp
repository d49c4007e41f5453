// Hit testing: what a click on a chart describes, the ranks of a normal
// probability plot, and the line fitted through a dragged rectangle.

#include "chartfixture.h"
#include "model/docfixture.h"
#include "platform/vxerror.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

class HitTest : public ChartTest {
protected:
    // A point drawn at (x, y) on the chart.
    static DataPoint& drawnAt(Chart& c, int16_t x, int16_t y, float fx = 1, float fy = 2) {
        c.AddData(point(fx, fy));
        DataPoint& p = c.DataPoints.back();
        p.iWhereX = x;
        p.iWhereY = y;
        return p;
    }
};

TEST_F(HitTest, ToleranceIsHalfOfOnePercentOfTheWidth) {
    struct Case {
        int kind;
        int16_t allowNear;
        int hits;   // the farthest distance that hits
    };
    // On a cell 600 wide: 3 pixels; AllowNear four times that; response plots
    // four times again.
    const Case cases[] = {{ChartResidualsByRun, 0, 3},
                          {ChartResidualsByRun, 1, 12},
                          {ChartResponse2, 0, 12},
                          {ChartResponse2, 1, 48}};
    for (const Case& k : cases) {
        settings().AllowNear = k.allowNear;
        auto c = chart(k.kind);
        drawnAt(*c, 100, 100).sId = QStringLiteral("1,2");
        EXPECT_FALSE(c->Click(100.0f + k.hits, 100.0f - k.hits, false, style()).isEmpty()) << k.kind;
        EXPECT_TRUE(c->Click(100.0f + k.hits + 1, 100, false, style()).isEmpty()) << k.kind;
        EXPECT_TRUE(c->Click(100, 100.0f - k.hits - 1, false, style()).isEmpty()) << k.kind;
    }
}

TEST_F(HitTest, TheFirstPointAddedWinsAndUndrawnPointsLieNowhere) {
    auto c = chart(ChartScree);
    DataPoint& missing = drawnAt(*c, 100, 100, 1, MissingValue);
    missing.sId = QStringLiteral("never drawn");
    drawnAt(*c, 101, 100, 1, 4).sId = QStringLiteral("C1");
    drawnAt(*c, 100, 101, 1, 5).sId = QStringLiteral("C2");
    EXPECT_EQ(c->Click(100, 100, false, style()), QStringLiteral("C1, SS(C) = 4"));
    EXPECT_EQ(std::tuple(c->iX2, c->iY2), std::tuple(101, 100));
}

TEST_F(HitTest, TextsByKind) {
    struct Case {
        int kind;
        const char* textType;
        const char* sId;
        const char* sId2;
        float x, y;
        const char* expected;
    };
    const Case cases[] = {
        {ChartDecision, "Main", "L2", "", 2, 5.5f, "Level = L2, Gloss (Mean) = 5.5"},
        {ChartDecision, "X-bar", "7", "", 7, 5.5f, "Run = 7, Gloss (X-bar) = 5.5"},
        {ChartMarginalMeans, "SD", "220", "Temp", 1, 0.25f, "Temp = 220, Gloss (SD) = 0.25"},
        {ChartEffects1, "", "220", "", 1, 5.5f, "Average for Temp = 220 is 5.5"},
        {ChartEffects1, "", "220", "3", 1, 5.5f, "Run = 3, Temp = 220, Gloss = 5.5"},
        {ChartEffects2, "", "220", "60", 1, 5.5f, "Temp = 220, Pr = 60, Gloss = 5.5"},
        {ChartResidualsByRun, "", "", "3/2", 3, -0.5f, "Residual = -0.5, Run/Rep = 3/2"},
        {ChartResidualsByFactor, "", "3/2", "", 1, -0.5f, "Residual = -0.5, Run/Rep = 3/2"},
        {ChartResidualsByPredicted, "", "4", "2", 8.5f, -0.5f,
         "Residual = -0.5, Temp = 8.5, Run = 4, Rep = 2"},
        {ChartResidualsByPredicted, "", "4", "0", 8.5f, -0.5f, "Residual = -0.5, Temp = 8.5, Run = 4"},
        {ChartNormalResiduals, "", "4", "2", -0.5f, 0.25f, "Residual = -0.5, Run = 4, Rep = 2"},
        {ChartResponse2, "", "180,40", "12.5", 1, 1, "Temp = 180, Gloss = 40, Pr = 12.5"},
        {ChartResponse3, "", "180,40,A", "12.5", 1, 1,
         "Temp = 180, Gloss = 40, Resin = A, Pr = 12.5"},
        {ChartResponse3, "", "180", "", 1, 1, ""},
        {ChartScree, "", "AB", "", 1, 2.25f, "AB, SS(C) = 2.25"},
        {ChartNormalEffects, "", "AB", "", -1.5f, 0.5f, "AB, Effect = -1.5"},
        {ChartNormalRegResiduals, "", "4", "0", 0.75f, 0.5f, "Residual = 0.75, Run = 4"},
        {ChartPairwise, "", "", "5", 12.25f, 0, "Temp = 12.25, Run = 5"},
        {ChartRun, "Range", "", "Gloss", 3, 1.5f, "Gloss (range) = 1.5, Run = 3"},
        {ChartRun, "Mean", "", "Gloss", 3, 1.5f, "Gloss = 1.5, Run = 3"},
        {ChartRegResidualsByFactor, "", "6", "", 200, -0.5f, "Residual = -0.5, Temp = 200, Run = 6"},
        {ChartIPO, "", "x", "y", 1, 1, ""},
        {ChartSurfaceNet, "", "x", "y", 1, 1, ""},
        {ChartScattergram, "", "x", "y", 1, 1, ""},
        {ChartBlank, "", "x", "y", 1, 1, ""},
        {-1, "", "x", "y", 1, 1, ""},
        {ChartScattergram + 1, "", "x", "y", 1, 1, ""},
    };
    for (const Case& k : cases) {
        auto c = chart(k.kind);
        c->sXlabel = QStringLiteral("Temp");
        c->sYlabel = QStringLiteral("Gloss");
        c->sText1 = QStringLiteral("Resin");
        c->sText2 = QStringLiteral("Pr");
        c->sTextType = QString::fromLatin1(k.textType);
        DataPoint& p = drawnAt(*c, 100, 100, k.x, k.y);
        p.sId = QString::fromLatin1(k.sId);
        p.sId2 = QString::fromLatin1(k.sId2);
        // Values in the user's format; identifiers (sId, sId2) as they are.
        const QString want = QString::fromLatin1(k.expected);
        EXPECT_EQ(c->Click(100, 100, false, style()),
                  want.contains(QStringLiteral("12.5")) ? want : shownNumber(want))
            << k.kind;
    }
}

TEST_F(HitTest, CtrlGivesTheFactorSettingsOfTheRun) {
    auto doc = makeFixtureDocument();
    app().CurStudy = doc->Studies.item(QStringLiteral("s1"));
    // Run 3 of the design: Temperature at 180, Pressure at 60.
    for (auto [kind, sId, sId2, x] : {std::tuple{ChartRun, "", "Gloss", 3.0f},
                                      std::tuple{ChartDecision, "3", "", 1.0f},
                                      std::tuple{ChartNormalResiduals, "3", "1", 1.0f},
                                      std::tuple{ChartPairwise, "", "3", 1.0f}}) {
        auto c = chart(kind);
        DataPoint& p = drawnAt(*c, 50, 50, x, 0.5f);
        p.sId = QString::fromLatin1(sId);
        p.sId2 = QString::fromLatin1(sId2);
        EXPECT_EQ(c->Click(50, 50, true, style()), QStringLiteral("Temp = 180\r\nPr = 60")) << kind;
    }
    // A run the study does not have: nothing to tell.
    auto c = chart(ChartRun);
    drawnAt(*c, 50, 50, 99, 1);
    EXPECT_EQ(c->Click(50, 50, true, style()), QString());
    app().CurStudy = nullptr;
    EXPECT_EQ(c->Click(50, 50, true, style()), QString());
}

TEST_F(HitTest, ContourPlotGivesTheModelValueInsideThePlot) {
    auto c = chart(ChartContour); // plot 72 .. 552 across, 64 .. 360 down
    c->SetupContourScales(0, 10, 0, 5);
    c->sXlabel = QStringLiteral("A");
    c->sYlabel = QStringLiteral("B");
    c->sText2 = QStringLiteral("Z");
    c->sText3 = QStringLiteral("0|1|2|3|0|0|0|unread");
    EXPECT_EQ(c->Click(71, 200, false, style()), QString());
    EXPECT_EQ(c->Click(300, 361, false, style()), QString());
    EXPECT_EQ(c->Click(72, 360, false, style()), QStringLiteral("A = 0, B = 0, Z = 1"));
    EXPECT_EQ(c->Click(552, 64, false, style()), QStringLiteral("A = 10, B = 5, Z = 36"));
    // In coded units each axis is coded by the scale packed after the
    // constants (mean and width of its factor's levels): here A's 5 and 10,
    // B's 2.5 and 5, from -1 at the left edge to +1 at the right, while the
    // text keeps the data coordinates. A coded model without its scales
    // gives the coordinates alone.
    c->sText3 = QStringLiteral("1|1|2|0|0.5|0|0|0|0|0|0|5|10|2.5|5");
    EXPECT_EQ(c->Click(72, 360, false, style()), "A = 0, B = 0, Z = " + shownNumber("-0.5"));
    EXPECT_EQ(c->Click(552, 360, false, style()), "A = 10, B = 0, Z = " + shownNumber("2.5"));
    c->sText3 = QStringLiteral("1|1|2|0|0.5|0|0");
    EXPECT_EQ(c->Click(552, 360, false, style()), QStringLiteral("A = 10, B = 0"));
    // A cubic model is evaluated whole, as the plot was drawn from it, its
    // constants the singles their texts name: 1 + 0.5 x^3 + 0.25 x^2 y +
    // 0.125 x y^2 + 2.1 y^3 at (10, 5) is 919.75 with the decimal 2.1, and
    // 919.7499881 with the single 2.0999999.
    c->sText3 = QStringLiteral("0|1|0|0|0|0|0|0.5|0.25|0.125|2.1");
    EXPECT_EQ(c->Click(552, 64, false, style()), "A = 10, B = 5, Z = " + shownNumber("919.7"));
    // Near 250,000: "249985.38" is the single 249985.375, the surface the
    // plot drew, not 249985.38; at (10, 5) it is 249985.375 + 0.001 x.
    c->sText3 = QStringLiteral("0|249985.38|0.001|0|0|0|0|0|0|0|0");
    for (const double level : {249985.384, 249985.385, 249985.386}) {
        auto p = point(0, 0);
        p->fZ = level;
        c->AddDataUnconsidered(p);
    }
    EXPECT_EQ(c->Click(552, 64, false, style()), "A = 10, B = 5, Z = " + shownNumber("249985.385"));
    c->sText3.clear();
    EXPECT_EQ(c->Click(552, 64, false, style()), QStringLiteral("A = 10, B = 5"));
}

// Far from zero each value of the read-out has the figures that part its
// neighbours: the axis's labelled values, 1000000 .. 1000010, and the
// chart's levels, 5000005 .. 5000015, where four figures once read
// "1000000" and "5000000" wherever the user clicked.
TEST_F(HitTest, ContourReadOutTellsNeighboursApart) {
    auto c = chart(ChartContour); // plot 72 .. 552 across, 64 .. 360 down
    c->SetupContourScales(1e6f, 1e6f + 10, 0, 5);
    c->sXlabel = QStringLiteral("A");
    c->sYlabel = QStringLiteral("B");
    c->sText2 = QStringLiteral("Z");
    c->sText3 = QStringLiteral("0|5000000|0|4|0|0|0|0|0|0|0");
    for (const float level : {5000005.0f, 5000010.0f, 5000015.0f}) {
        auto p = point(1e6f, 0);
        p->fZ = level;
        c->AddDataUnconsidered(p);
    }
    EXPECT_EQ(c->Click(72, 360, false, style()), QStringLiteral("A = 1000000, B = 0, Z = 5000000"));
    EXPECT_EQ(c->Click(312, 212, false, style()),
              "A = 1000005, B = " + shownNumber("2.5") + ", Z = 5000010");
}

TEST_F(HitTest, ParetoBarsAnswerBelowTheirTop) {
    auto c = chart(ChartPareto);
    DataPoint& a = drawnAt(*c, 100, 200);
    a.fZ = 10;
    a.sId2 = QStringLiteral("A = 4.5");
    DataPoint& b = drawnAt(*c, 130, 250);
    b.fZ = 10;
    b.sId2 = QStringLiteral("B = 2");
    EXPECT_EQ(c->Click(110, 360, false, style()), QStringLiteral("A = 4.5"));
    EXPECT_EQ(c->Click(110, 200, false, style()), QStringLiteral("A = 4.5"));
    EXPECT_EQ(c->Click(110, 199, false, style()), QString());
    EXPECT_EQ(c->Click(125, 260, false, style()), QStringLiteral("B = 2"));
    EXPECT_EQ(c->Click(125, 240, false, style()), QString());
}

TEST_F(HitTest, RanksAndHazenPlottingPositions) {
    auto c = chart(ChartNormalEffects);
    for (float x : {3.0f, 1.0f, 2.0f})
        c->AddData(point(x, MissingValue));
    c->RankForNPP();
    // (i - 0.5) / n for ranks 3, 1, 2 of n = 3.
    const int ranks[] = {3, 1, 2};
    const float probs[] = {0.8333333f, 0.1666667f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->DataPoints[static_cast<size_t>(i)].iSeqPtr, ranks[i]);
        EXPECT_NEAR(c->DataPoints[static_cast<size_t>(i)].fY, probs[i], 1e-6);
    }
    EXPECT_FLOAT_EQ(c->fYMin, 1e9f); // the range is not touched
    // Ranked points are not ranked again.
    EXPECT_THROW(c->RankForNPP(), VxError);
}

// The fit against numpy.linalg.lstsq on the pixel rows of the points inside:
// x = 2, 3, 4, 5 at rows 255, 219, 185, 149 (Python's NormalDist().inv_cdf for
// the probabilities (i - 0.5) / 6), giving the row 325.2 - 35.2 x, which
// crosses the plot's top (row 44) at x = 7.988636 and its bottom (row 360)
// at x = -0.988636.
TEST_F(HitTest, LineOfBestFitThroughTheRectangle) {
    auto c = chart(ChartNormalEffects); // plot 72 .. 552 across, 44 .. 360 down
    c->sTextType = QStringLiteral("LHNPP");
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        c->AddData(point(x, MissingValue));
    c->RankForNPP();
    c->fXMin = 0;
    c->fXMax = 10;
    c->fYMin = -2;
    c->fYMax = 2;
    EXPECT_EQ(c->ProbToY(c->DataPoints[1].fY), 255);
    EXPECT_EQ(c->ProbToY(c->DataPoints[4].fY), 149);

    // Three points inside: no line, the marks stay.
    EXPECT_FALSE(c->ComputeLOBF(c->DataToX(1.5f), c->iPlotTop, c->DataToX(4.5f), c->iPlotBottom));
    EXPECT_FLOAT_EQ(c->fFitXTop, MissingValue);
    EXPECT_EQ(c->DataPoints[0].iDotType, 1);

    ASSERT_TRUE(c->ComputeLOBF(c->DataToX(1.5f), c->iPlotTop, c->DataToX(5.5f), c->iPlotBottom));
    EXPECT_NEAR(c->fFitXTop, 7.988636f, 1e-4);
    EXPECT_NEAR(c->fFitXBottom, -0.988636f, 1e-4);
    const int marks[] = {2, 1, 1, 1, 1, 2};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(c->DataPoints[i].iDotType, marks[i]) << i;

    // Fewer than four points in the chart: nothing.
    auto small = chart(ChartNormalEffects);
    for (float x : {1.0f, 2.0f, 3.0f})
        small->AddData(point(x, MissingValue));
    EXPECT_FALSE(small->ComputeLOBF(0, 0, 600, 400));
}

} // namespace
} // namespace vx::test
