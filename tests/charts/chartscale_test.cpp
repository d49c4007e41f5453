// Scaling and axes: the nice-number scales, the plot rectangle, the axis
// ticks and labels, and the decision limits.

#include "chartfixture.h"
#include "platform/numtext.h"
#include "platform/vxerror.h"
#include "support/userlocale.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

#include <limits>

namespace vx::test {
namespace {

class ScaleTest : public ChartTest {};

// The scales the nice-number rule gives: a step of 1, 2 or 5 times a power of
// ten for about seven steps, the ends widened to whole steps.
TEST_F(ScaleTest, NiceNumberScales) {
    struct Case {
        float lo, hi;
        float min, max, major, minor;
        const char* format;
    };
    const Case cases[] = {
        {0, 7, 0, 7, 1, 0.5f, "#########0"},
        {3.2f, 47.9f, 0, 50, 10, 2, "#########0"},
        {-3, 250, -50, 250, 50, 10, "#########0"},
        {5, 5, 4, 6, 0.5f, 0.1f, "#########0.0"},
        {-0.013f, 0.021f, -0.015f, 0.025f, 0.005f, 0.001f, "#########0.000"},
        {0, 70, 0, 70, 10, 5, "#########0"},
    };
    for (const Case& k : cases) {
        double lo = k.lo, hi = k.hi, major = 0, minor = 0;
        const QString format = Chart::GetScale(lo, hi, major, minor);
        EXPECT_FLOAT_EQ(lo, k.min) << k.lo << ".." << k.hi;
        EXPECT_NEAR(hi, k.max, 1e-6 * std::max(1.0f, std::fabs(k.max))) << k.lo << ".." << k.hi;
        EXPECT_FLOAT_EQ(major, k.major) << k.lo << ".." << k.hi;
        EXPECT_FLOAT_EQ(minor, k.minor) << k.lo << ".." << k.hi;
        EXPECT_EQ(format, QString::fromLatin1(k.format)) << k.lo << ".." << k.hi;
    }
}

// Data far from 0 that barely varies: a step below the spacing of the
// values there would never move them. The scale must end, hold the data,
// have steps that move and labelled ticks to read: also where the values
// differ by a rounding alone (predicted values of a fit that found no
// effect, 5e6 apart from their last figures).
TEST_F(ScaleTest, FlatAndNearlyFlatDataFarFromZeroGetAScale) {
    const std::pair<double, double> ranges[] = {
        {1e8f, 1e8f}, {1e8f, 1e8f + 8}, {1e8f, 1e8f + 16}, {-3e9f, -3e9f}, {16777216.0f, 16777218.0f},
        {5000000.2499999972, 5000000.2499999981},
        {1e7, std::nextafter(1e7, 2e7)},
        {-4194303.9999999995, std::nextafter(-4194303.9999999995, 0.0)},
        {0.12345678901234, std::nextafter(0.12345678901234, 1.0)}};
    for (const auto& [lo0, hi0] : ranges) {
        double lo = lo0, hi = hi0, major = 0, minor = 0;
        Chart::GetScale(lo, hi, major, minor);
        EXPECT_LE(lo, lo0) << lo0;
        EXPECT_GE(hi, hi0) << lo0;
        EXPECT_LT(lo, hi) << lo0;
        EXPECT_NE(lo + major, lo) << lo0;
        EXPECT_NE(hi - minor, hi) << lo0;
        EXPECT_LT((hi - lo) / minor, 100.0f) << lo0;
        EXPECT_GE(Chart::LabelledTickValues(lo, hi, major, minor).size(), 2u) << std::setprecision(17) << lo0;
    }
    // Values a rounding apart get the scale of the one value they are.
    double lo = 5000000.2499999972, hi = 5000000.2499999981, major = 0, minor = 0;
    double flatLo = 5000000.25, flatHi = flatLo, flatMajor = 0, flatMinor = 0;
    EXPECT_EQ(Chart::GetScale(lo, hi, major, minor), Chart::GetScale(flatLo, flatHi, flatMajor, flatMinor));
    EXPECT_EQ(lo, flatLo);
    EXPECT_EQ(hi, flatHi);
    EXPECT_EQ(major, flatMajor);
    EXPECT_EQ(minor, flatMinor);
}

// Values near 250,000 that vary by 0.15: the scale steps in hundredths as
// it would at 0 (a single there moves by 1/64, but a chart keeps its values
// in double precision and so its scale), its ticks stand equal gaps apart
// to the pixel, and each label stands at the value it names.
TEST_F(ScaleTest, AQuarterMillionVaryingByAHundredthsHasItsOwnScale) {
    double lo = 249999.93, hi = 250000.08, major = 0, minor = 0;
    Chart::GetScale(lo, hi, major, minor);
    EXPECT_DOUBLE_EQ(major, 0.05);
    EXPECT_DOUBLE_EQ(minor, 0.01);
    EXPECT_NEAR(lo, 249999.90, 1e-9);
    EXPECT_NEAR(hi, 250000.10, 1e-9);

    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}, std::pair{1600, 1200}}) {
        SCOPED_TRACE(w);
        auto c = chart(ChartDecision, w, h);
        c->xAxisCount = 9;
        for (int i = 0; i < 8; ++i) {
            auto p = std::make_unique<DataPoint>();
            p->fX = i + 1;
            p->fY = 249999.93 + 0.15 * i / 7;
            p->iDotType = 1;
            c->AddData(p);
        }
        c->SetLimits(249999.96, 250000.005, 250000.05);
        const RecordingCanvas rc = drawn(*c);
        // The ticks left of the Y axis, top down, and those of them that are
        // major (the longer).
        std::vector<int32_t> majors, all;
        int32_t longest = 0;
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            if (op.c == c->iPlotLeft && op.a < c->iPlotLeft && op.b == op.d)
                longest = std::max(longest, c->iPlotLeft - op.a);
        for (const CanvasOp& op : rc.ops(CanvasOp::LineTo))
            if (op.c == c->iPlotLeft && op.a < c->iPlotLeft && op.b == op.d)
            {
                if (c->iPlotLeft - op.a == longest) majors.push_back(op.b);
                all.push_back(op.b);
            }
        for (auto* ticks : {&majors, &all}) {
            std::sort(ticks->begin(), ticks->end());
            ASSERT_GE(ticks->size(), 3u);
            int32_t least = INT32_MAX, most = 0;
            for (size_t i = 1; i < ticks->size(); ++i) {
                least = std::min(least, (*ticks)[i] - (*ticks)[i - 1]);
                most = std::max(most, (*ticks)[i] - (*ticks)[i - 1]);
            }
            // Whole pixels: gaps differ by one at the most.
            EXPECT_LE(most - least, 1) << (ticks == &majors ? "major" : "every");
        }
        // Every number left of the axis is a label: its value's pixel is a
        // major tick's.
        int labels = 0;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
            const auto v = num::userNumber(op.text);
            if (!v || RecordingCanvas::textBox(op).right() > c->iPlotLeft) continue;
            ++labels;
            const int32_t y = c->DataToY(*v);
            EXPECT_TRUE(std::any_of(majors.begin(), majors.end(), [&](int32_t t) { return std::abs(t - y) <= 1; }))
                << op.text.toStdString() << " at " << y;
            EXPECT_GE(*v, c->fYMin - 1e-9);
            EXPECT_LE(*v, c->fYMax + 1e-9);
        }
        EXPECT_GE(labels, 3);
        EXPECT_LT(c->fYMax - c->fYMin, 0.5);
    }
}

TEST_F(ScaleTest, StepCountsBeyondSixteenBitsAndEmptyRanges) {
    // 1e6 / 1 is far more than 32767 steps from 0: the scale still starts at
    // the data, not at 0.
    double lo = 1e6f, hi = 1e6f + 7, major = 0, minor = 0;
    Chart::GetScale(lo, hi, major, minor);
    EXPECT_FLOAT_EQ(lo, 1e6f);
    EXPECT_FLOAT_EQ(hi, 1e6f + 7);
    // A range to which nothing was added.
    lo = 1e9f;
    hi = -1e9f;
    Chart::GetScale(lo, hi, major, minor);
    EXPECT_FLOAT_EQ(lo, 0);
    EXPECT_FLOAT_EQ(hi, 1);
}

TEST_F(ScaleTest, PlotRectangleFromTheCaptionLines) {
    // Two lines above and two below: 16 % to 90 % of the height, 12 % to
    // 92 % of the width.
    auto c = chart(ChartEffects1, 600, 400);
    EXPECT_EQ(c->iPlotLeft, 72);
    EXPECT_EQ(c->iPlotRight, 552);
    EXPECT_EQ(c->iPlotTop, 64);
    EXPECT_EQ(c->iPlotBottom, 360);
    EXPECT_EQ(c->iAxisY, 360);
    // The cell's place counts: a cell at (600, 400) of 300 x 300.
    place(*c, 600, 400, 300, 300);
    EXPECT_EQ(c->iPlotLeft, 636);
    EXPECT_EQ(c->iPlotTop, 448);
    // Kinds and their caption lines.
    for (auto [kind, above, below] : {std::tuple{0, 0, 0}, std::tuple{22, 0, 0},
                                      std::tuple{2, 3, 2}, std::tuple{12, 1, 1}}) {
        auto k = chart(kind);
        EXPECT_EQ(k->iLinesAbove, above) << kind;
        EXPECT_EQ(k->iLinesBelow, below) << kind;
    }
}

// Pixels beyond 16 bits keep their place (a printer's dots reach them),
// up to a bound far beyond any page; a value with no place is an error.
TEST_F(ScaleTest, PixelsFarOffThePageAndValuesWithoutAPlace) {
    auto c = chart(ChartScattergram);
    c->fXMin = 0;
    c->fXMax = 1;
    const int32_t left = c->iPlotLeft, width = c->iPlotRight - c->iPlotLeft;
    EXPECT_EQ(c->DataToX(100), left + 100 * width);
    EXPECT_EQ(c->DataToX(1e9f), 1 << 22);
    EXPECT_EQ(c->DataToX(-1e9f), -(1 << 22));
    EXPECT_THROW(c->DataToX(std::numeric_limits<float>::infinity()), VxError);
    EXPECT_THROW(c->DataToX(std::numeric_limits<float>::quiet_NaN()), VxError);
    c->fXMax = 0;
    EXPECT_THROW(c->DataToX(0), VxError); // equal ends
}

TEST_F(ScaleTest, AxesTicksAndLabels) {
    auto c = chart(ChartDecision);
    c->xAxisCount = 4;
    for (float v : {0.0f, 7.0f})
        c->AddData(point(1, v));
    c->sYlabel = QStringLiteral("Gloss");
    RecordingCanvas rc;
    BeginDraw(rc, style());
    c->SetYScale();
    // The left edge makes room for the turned title and the widest label.
    // Font size 5 is 3.75 % of 400 = 15 units: the title 1 % of the height
    // (4) in from the edge and 15 high, a gap of 1 % of the width (6), the
    // label "-1" 15 wide, the tick 9. (0 and 7 lie on the ends of their
    // nice scale: it takes a step more each way, so that their markers stay
    // inside the frame.)
    EXPECT_EQ(c->iPlotLeft, 0 + 4 + 15 + 6 + 15 + 9);
    c->fXMin = 0;
    c->fXMax = 4;
    c->DrawYAxisScaled(true);
    c->DrawXAxis();
    c->DrawXScale(true); // a category axis: nothing
    EndDraw();
    EXPECT_EQ(rc.texts(), (QStringList{"Gloss", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // Ten labelled ticks, nine minor ones between them, and two axis lines.
    EXPECT_EQ(rc.ops(CanvasOp::LineTo).size(), 19u + 2u);
    EXPECT_EQ(rc.ops(CanvasOp::Text)[0].font.escapement, 900);
    EXPECT_EQ(drawState().TextAngle, 0);
}

// Tick labels tell their values apart in a few characters: long ones near
// zero are written with an exponent (the figures down to the step), while a
// scale far from zero keeps its fixed decimals; the plot's left edge makes
// room for the widest, so that even negative ones are whole.
TEST_F(ScaleTest, TickLabelsOfTinyAndLargeScales) {
    struct Case {
        float lo, hi;
        QStringList labels;
    };
    const Case cases[] = {
        {0, 2e-9f, {"0", "5E-10", "1E-09", "1.5E-09", "2E-09"}},
        {-3.2e-6f, 1.1e-6f, {"-4E-06", "-3E-06", "-2E-06", "-1E-06", "0", "1E-06", "2E-06"}},
        {-0.06f, 0.05f, {"-0.06", "-0.04", "-0.02", "0.00", "0.02", "0.04", "0.06"}},
        {5000000, 5000100, {"5000000", "5000020", "5000040", "5000060", "5000080", "5000100"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.labels.join(u' ').toStdString());
        auto c = chart(ChartScree, 300, 300);
        c->ConsiderValue(k.lo);
        c->ConsiderValue(k.hi);
        RecordingCanvas rc;
        BeginDraw(rc, style());
        c->FitYLabels();
        c->DrawYScale(false);
        EndDraw();
        EXPECT_EQ(rc.texts(), shownNumbers(k.labels));
        for (const CanvasOp& op : rc.ops(CanvasOp::Text))
            EXPECT_GE(RecordingCanvas::textBox(op).left(), 0) << op.text.toStdString();
    }
}

// Points on the round ends of their scales would put half their markers
// on the frame: the scale takes a step more there, and only there; values
// without a marker (a zero line, a bar) keep the scale as it is.
TEST_F(ScaleTest, MarkersOnTheEndsOfAScaleStayInsideTheFrame) {
    auto c = chart(ChartScattergram);
    for (const auto& [x, y] : {std::pair{0.0f, 10.0f}, {0.4f, 23.0f}, {1.0f, 37.0f}})
        c->AddData(point(x, y));
    c->SetXRange();
    RecordingCanvas rc;
    BeginDraw(rc, style());
    c->FitYLabels();
    c->DrawXAxis();
    EndDraw();
    EXPECT_DOUBLE_EQ(c->fXMin, -0.2);
    EXPECT_DOUBLE_EQ(c->fXMax, 1.2);
    EXPECT_EQ(c->fYMin, 5.0f);  // 10 .. 40 in steps of 5: 10 lay on the end
    EXPECT_EQ(c->fYMax, 40.0f); // 37 lies inside
    for (const DataPoint& p : c->DataPoints) {
        EXPECT_GT(c->DataToX(p.fX) - c->markerRadius(), c->iPlotLeft);
        EXPECT_LT(c->DataToX(p.fX) + c->markerRadius(), c->iPlotRight);
    }
    auto bars = chart(ChartScattergram);
    for (const float y : {10.0f, 40.0f})
        bars->AddData(point(0.5f, y, 0));
    BeginDraw(rc, style());
    bars->FitYLabels();
    EndDraw();
    EXPECT_EQ(bars->fYMin, 10.0f);
    EXPECT_EQ(bars->fYMax, 40.0f);
}

TEST_F(ScaleTest, YScaleIsKeptFromTheFirstDrawing) {
    auto c = chart(ChartDecision);
    c->xAxisCount = 2;
    c->AddData(point(1, 3.2f));
    c->AddData(point(2, 47.9f));
    DrawErrors errors;
    QImage image = blankImage(600, 400);
    {
        ImageCanvas canvas(image);
        c->Draw(canvas, style(), errors);
        EXPECT_FLOAT_EQ(c->fYMax, 50);
        // A value added later changes nothing; a smaller cell only where
        // its lower plot would put a marker on the frame (3.2 over 0): the
        // kept scale takes a whole step there.
        c->ConsiderValue(120);
        place(*c, 0, 0, 300, 200);
        c->Draw(canvas, style(), errors);
    }
    EXPECT_FLOAT_EQ(c->fYMin, -10);
    EXPECT_FLOAT_EQ(c->fYMax, 120); // the range grew but the scale stays
    EXPECT_FLOAT_EQ(c->fYMajor, 10);
    EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
}

TEST_F(ScaleTest, LimitsDrawOnlyWhatIsSet) {
    auto c = chart(ChartDecision);
    c->SetLimits(MissingValue, 10, MissingValue);
    EXPECT_FLOAT_EQ(c->fYMin, 10);
    EXPECT_FLOAT_EQ(c->fYMax, 10);
    c->fYMin = 0;
    c->fYMax = 20;
    RecordingCanvas rc;
    BeginDraw(rc, style());
    c->DrawLimits();
    EndDraw();
    const auto lines = rc.ops(CanvasOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penStyle, PenStyle::Dash);
    EXPECT_EQ(lines[0].penColour, settings().ChartMeanLine);
    EXPECT_EQ(lines[0].b, c->DataToY(10));
    EXPECT_EQ(rc.texts(), QStringList{"Mean"});
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

// Axis labels are in the user's number format, a decimal comma in a
// decimal-comma locale, and a label that rounds to zero has no sign.
TEST_F(ScaleTest, AxisLabelsUseTheUsersDecimalSeparator) {
    ScopedUserLocale de(german());
    auto c = chart(ChartDecision);
    c->xAxisCount = 1;
    c->AddData(point(1, -0.013f));
    c->AddData(point(1, 0.021f));
    RecordingCanvas rc;
    BeginDraw(rc, style());
    c->SetYScale();
    c->DrawYScale(false);
    EndDraw();
    EXPECT_EQ(rc.texts(), (QStringList{"-0,015", "-0,010", "-0,005", "0,000", "0,005", "0,010",
                                       "0,015", "0,020", "0,025"}));
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

TEST_F(ScaleTest, TheYRangeFollowsTheValuesAdded) {
    auto c = chart(ChartDecision);
    c->AddData(point(1, MissingValue));
    EXPECT_FLOAT_EQ(c->fYMin, 1e9f);
    EXPECT_FLOAT_EQ(c->fYMax, -1e9f);
    c->ConsiderValue(-1e9f); // below MissingValue: not a value
    EXPECT_FLOAT_EQ(c->fYMin, 1e9f);
    c->AddData(point(1, 5));
    EXPECT_FLOAT_EQ(c->fYMin, 5);
    EXPECT_FLOAT_EQ(c->fYMax, 5);
    auto outside = point(1, 100);
    c->AddDataUnconsidered(outside);
    EXPECT_FALSE(outside);
    EXPECT_FLOAT_EQ(c->fYMax, 5);
    c->AddLinePoint(0, 7, 0, 1, false);
    EXPECT_FLOAT_EQ(c->fYMax, 7);
    EXPECT_EQ(c->DataPoints.size(), 3u);

    c->RSMsettings(30, 45, 20, 5);
    EXPECT_NEAR(c->fViewAlpha, 0.5235f, 1e-6);
    EXPECT_NEAR(c->fViewBeta, 0.78525f, 1e-6);
    EXPECT_EQ(c->iNetSize, 20);
    EXPECT_TRUE(c->bShadeWalls && c->bRainbow);
    EXPECT_FALSE(c->bNetFilled || c->bHideNet);

    // Init starts afresh but keeps what it does not own.
    c->sText3 = QStringLiteral("kept");
    c->xAxisCount = 4;
    c->Init(ChartRun);
    EXPECT_TRUE(c->DataPoints.empty() && c->LinePoints.empty());
    EXPECT_FLOAT_EQ(c->fValue, MissingValue);
    EXPECT_FLOAT_EQ(c->fFitXTop, MissingValue);
    EXPECT_EQ(c->sText3, QStringLiteral("kept"));
    EXPECT_EQ(c->xAxisCount, 4);
}

} // namespace
} // namespace vx::test
