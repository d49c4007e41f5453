// The charts of a study that looks like a factory's: a supplier lot of
// eight levels "Lot Nordwerk 01" .. "08" that differ only at their ends,
// a temperature offset of -40 and 40, names of 30 to 40 characters, 32 runs
// of two replications and responses near -5,000,000. Each chart is drawn
// through the recording canvas in the first-run window's cell (600 x 400)
// and at 1,000 x 740: its read-outs state their values rounded, its texts
// stand apart from one another and from the data they describe.

#include "analysis/anom.h"
#include "analysis/chartsettings.h"
#include "analysis/effectsplot.h"
#include "analysis/marginalmeans.h"
#include "analysis/residuals.h"
#include "analysis/responseplot.h"
#include "analysis/runchart.h"
#include "analysis/scattergram.h"
#include "chartviewfixture.h"
#include "charts/chartkind.h"
#include "charts/drawerrors.h"
#include "charts/recordingcanvas.h"
#include "frame/settings.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/specialvalues.h"
#include "support/chartchecks.h"
#include "support/statedfigure.h"
#include "support/userlocale.h"

#include <QRegularExpression>
#include <cmath>
#include <map>

namespace vx::test {
namespace {

const QString FactoryLot = QStringLiteral("Supplier lot of the resin granulate");
const QString FactoryOffset = QStringLiteral("Barrel temperature offset from set (K)");
const QString FactoryTool = QStringLiteral("Mould insert of the second cavity");
const QString FactoryResponse = QStringLiteral("Tensile strength after ageing (kN)");

// Colours that tell the chart's parts apart in the recording.
constexpr CanvasColour FactoryAxes = 0x101010;
constexpr CanvasColour FactoryData = 0x0000C0;
constexpr CanvasColour FactoryLimits = 0x00C000;
constexpr CanvasColour FactoryMean = 0xC00000;

// What a drawing put where: its texts' boxes, its markers' bounds and the
// segments of its data and limit lines.
struct FactoryDrawing {
    struct Text {
        QString text;
        QRect box;
        std::array<QPointF, 4> corners;
    };
    std::vector<Text> texts;
    std::vector<QRect> marks;
    std::vector<QLine> lines;

    QStringList words() const {
        QStringList out;
        for (const Text& t : texts) out << t.text;
        return out;
    }
};

FactoryDrawing readDrawing(const RecordingCanvas& rc) {
    FactoryDrawing d;
    const auto dataColour = [](CanvasColour c) {
        return c == FactoryData || c == FactoryLimits || c == FactoryMean;
    };
    for (const CanvasOp& op : rc.ops()) {
        switch (op.kind) {
        case CanvasOp::Text:
            if (!op.text.isEmpty())
                d.texts.push_back({op.text, RecordingCanvas::textBox(op), RecordingCanvas::textCorners(op)});
            break;
        case CanvasOp::LineTo:
            if (op.penStyle != PenStyle::Null && dataColour(op.penColour)) d.lines.emplace_back(op.c, op.d, op.a, op.b);
            break;
        case CanvasOp::Ellipse:
        case CanvasOp::Rectangle:
            // Markers are small; the plot's and the cell's fills are not.
            if (op.c - op.a <= 30 && op.d - op.b <= 30 && dataColour(op.penColour))
                d.marks.push_back(QRect(QPoint(op.a, op.b), QPoint(op.c, op.d)));
            break;
        case CanvasOp::Polygon:
            if (dataColour(op.penColour)) {
                QPolygon poly;
                for (const CanvasPoint& p : op.points) poly << QPoint(p.x, p.y);
                d.marks.push_back(poly.boundingRect());
            }
            break;
        default:
            break;
        }
    }
    return d;
}

bool segmentCrosses(const QLine& l, const QRect& box) {
    const int steps = std::max({1, std::abs(l.dx()), std::abs(l.dy())});
    for (int i = 0; i <= steps; ++i) {
        const QPoint p(l.x1() + l.dx() * i / steps, l.y1() + l.dy() * i / steps);
        if (box.contains(p)) return true;
    }
    return false;
}

// No text on another, on a marker or on a data or limit line. A text's
// box is taken a unit in from each side: neighbours may touch.
void expectTextsClear(const FactoryDrawing& d) {
    for (size_t i = 0; i < d.texts.size(); ++i) {
        const FactoryDrawing::Text& t = d.texts[i];
        for (size_t j = i + 1; j < d.texts.size(); ++j)
            EXPECT_FALSE(boxesOverlap(t.corners, d.texts[j].corners, 1))
                << t.text.toStdString() << " over " << d.texts[j].text.toStdString();
        const QRect inner = t.box.adjusted(1, 1, -1, -1);
        for (const QRect& m : d.marks)
            EXPECT_FALSE(inner.intersects(m)) << t.text.toStdString() << " on a marker";
        for (const QLine& l : d.lines)
            EXPECT_FALSE(segmentCrosses(l, inner)) << t.text.toStdString() << " on a line";
    }
}

class FactoryChartsTest : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        paths::setProgramFolder(builtFolder());
        colours();
    }
    void TearDown() override {
        paths::setProgramFolder(QString());
        ChartViewTest::TearDown();
    }
    static void colours() {
        settings().ChartAxes = FactoryAxes;
        settings().ChartDataLine = FactoryData;
        settings().ChartLimits = FactoryLimits;
        settings().ChartMeanLine = FactoryMean;
    }
    void renew() {
        fresh();
        paths::setProgramFolder(builtFolder());
        colours();
    }

    // 8 lots x 2 offsets x 2 inserts, two replications each, about `base`
    // with an effect of each factor and a spread of some units.
    std::shared_ptr<Study> factory(float base = -5000000.0f, float unit = 1.0f) {
        QStringList lots;
        for (int l = 1; l <= 8; ++l) lots << QStringLiteral("Lot Nordwerk %1").arg(l, 2, 10, QChar(u'0'));
        std::vector<std::vector<int>> runs;
        std::vector<std::vector<float>> data;
        for (int l = 1; l <= 8; ++l)
            for (int t = 1; t <= 2; ++t)
                for (int m = 1; m <= 2; ++m) {
                    runs.push_back({l, t, m});
                    const int r = int(runs.size());
                    const float mean = base + unit * float(2 * l - 9 + 3 * (2 * t - 3) + ((r * 7) % 5) - 2);
                    data.push_back({mean - unit * float(r % 3) * 0.5f, mean + unit * float((r + 1) % 4) * 0.5f});
                }
        auto s = numericStudy({std::vector<QString>(lots.begin(), lots.end()), {"-40", "40"},
                               {"Alpha Beta Gamma", "Delta"}},
                              runs, 2, data);
        Problem& p = *app().ThisProblem();
        p.Factors.item(QStringLiteral("f1"))->sName = FactoryLot;
        p.Factors.item(QStringLiteral("f2"))->sName = FactoryOffset;
        p.Factors.item(QStringLiteral("f3"))->sName = FactoryTool;
        p.RespVars.item(QStringLiteral("v1"))->sName = FactoryResponse;
        app().CurStudy = s;
        return s;
    }

    // The page drawn at w x h, its texts clear of one another and of the
    // data.
    FactoryDrawing clearDrawing(int32_t w, int32_t h) {
        FactoryDrawing d = readDrawing(drawPage(w, h));
        expectTextsClear(d);
        return d;
    }
    // The page of the charts the view added, drawn in a pane of w x h.
    RecordingCanvas drawPage(int32_t w, int32_t h) {
        RecordingCanvas rc;
        DrawErrors errors;
        int32_t height = h;
        chartPage().gphDrawAll(rc, w, height, TargetScreen, chartStyleFromSettings(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        return rc;
    }
    // Every name of a category, group, series or limit of the page's charts,
    // drawn in a pane of w x h, shown whole or through the key, none alike,
    // each row in one font (chartchecks.h).
    void expectEveryName(int32_t w, int32_t h) {
        const PageTarget pane{"pane", w, h, TargetScreen, false, 96};
        for (const PageFault& f : drawAndCheckPage(chartPage(), pane, chartStyleFromSettings()))
            if (f.check == PageCheck::Names || f.check == PageCheck::Size || f.check == PageCheck::ReadsApart)
                ADD_FAILURE() << checkName(f.check) << ": " << f.text;
    }
    static const CanvasOp* textStarting(const RecordingCanvas& rc, const QString& start) {
        for (const CanvasOp& op : rc.ops())
            if (op.kind == CanvasOp::Text && op.text.startsWith(start)) return &op;
        return nullptr;
    }
};

// The limits read-out of an X-bar chart near -5,000,000: three numbers in
// one figure count, each its limit rounded, none alike.
TEST_F(FactoryChartsTest, TheLimitsReadOutStatesEachLimitRounded) {
    // Limits a few units either side of -5,000,006, and within a unit of
    // 5,000,000.
    for (const auto& [base, unit] : {std::pair{-5000006.0f, 2.0f}, std::pair{5000000.0f, 0.5f}}) {
        SCOPED_TRACE(base);
        renew();
        auto s = factory(base, unit);
        s->ANOM_sRVkey = QStringLiteral("v1");
        s->ANOM_fAlpha = 0.05f;
        s->ANOM_iSubgrouping = 1;
        SetupANOM(chartPage(), *s, stats, QStringLiteral("f1"));
        ASSERT_EQ(kinds(), std::vector<int32_t>{ChartDecision}) << boxTexts().join(u'|').toStdString();
        const Chart& c = chartAt(1);
        ASSERT_GT(c.fUpperLimit, c.fCentreLine) << c.sText2.toStdString() << boxTexts().join(u'|').toStdString();
        const RecordingCanvas rc = drawPage(600, 400);
        const CanvasOp* caption = textStarting(rc, QStringLiteral("LDL="));
        ASSERT_NE(caption, nullptr);
        static const QRegularExpression form(QStringLiteral("^LDL=(\\S+), Mean=(\\S+), UDL=(\\S+)$"));
        const auto m = form.match(caption->text);
        ASSERT_TRUE(m.hasMatch()) << caption->text.toStdString();
        EXPECT_TRUE(statesFigure(m.captured(1), c.fLowerLimit, std::fabs(c.fLowerLimit) * 1e-12));
        EXPECT_TRUE(statesFigure(m.captured(2), c.fCentreLine, std::fabs(c.fCentreLine) * 1e-12));
        EXPECT_TRUE(statesFigure(m.captured(3), c.fUpperLimit, std::fabs(c.fUpperLimit) * 1e-12));
        EXPECT_NE(m.captured(1), m.captured(2));
        EXPECT_NE(m.captured(2), m.captured(3));
    }
}

// ANOM by lot: the eight lot names over their groups (whole, on lines or
// through the key) and clear of the data, the limits named beside their
// lines and apart, on both charts, at both sizes and with the names at
// either end of the value range.
TEST_F(FactoryChartsTest, AnomNamesStandApartAndClearOfTheData) {
    auto s = factory();
    s->ANOM_sRVkey = QStringLiteral("v1");
    s->ANOM_fAlpha = 0.05f;
    s->ANOM_iSubgrouping = 1;
    SetupANOM(chartPage(), *s, stats, QStringLiteral("1WX,f1"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartDecision, ChartDecision}));
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
        SCOPED_TRACE(w);
        const QStringList texts = clearDrawing(w, h).words();
        for (const char* limit : {"UDL", "Mean", "LDL"})
            EXPECT_EQ(texts.count(QString::fromLatin1(limit)), 2) << limit;
        expectEveryName(w, h);
    }
}

// The effects of the lots at each temperature offset: the offsets' names at
// the ends of their series, apart and off the markers, under their title
// above the plot; with the offsets' means nearly alike, the ends stand one
// under the other.
TEST_F(FactoryChartsTest, EffectsPlotEndsAndLegendStandClear) {
    for (const float unit : {1.0f, 0.0f}) {
        SCOPED_TRACE(unit);
        renew();
        auto s = factory(-5000000.0f, 1.0f);
        if (unit == 0.0f)
            for (int run = 1; run <= s->iNumRuns; ++run)
                for (int rep = 1; rep <= s->iReps; ++rep) s->SetData(1, run, rep, -5000000.0f + float(run % 3));
        s->FXPLOT_sRVkey = QStringLiteral("v1");
        s->FXPLOT_sF1Key = QStringLiteral("f1");
        s->FXPLOT_sF2Key = QStringLiteral("f2");
        SetupFXPlot(chartPage(), *s, stats, QStringLiteral("0"));
        ASSERT_EQ(kinds(), std::vector<int32_t>{ChartEffects2}) << boxTexts().join(u'|').toStdString();
        for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
            SCOPED_TRACE(w);
            const QStringList texts = clearDrawing(w, h).words();
            EXPECT_TRUE(texts.contains(QStringLiteral("-40")));
            EXPECT_TRUE(texts.contains(QStringLiteral("40")));
        }
    }
}

// Residuals against the predicted values and by lot: the scale and the lot
// names under the plot, off the points about zero, apart from one another
// and off the Y axis.
TEST_F(FactoryChartsTest, ResidualScalesAndLevelNamesStandUnderThePlot) {
    auto s = factory();
    s->RESIDUAL_sRVkey = QStringLiteral("v1");
    SetupResiduals1l(chartPage(), *s, stats, QStringLiteral("-1,1"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartResidualsByPredicted, ChartResidualsByFactor}))
        << boxTexts().join(u'|').toStdString();
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
        SCOPED_TRACE(w);
        const FactoryDrawing d = clearDrawing(w, h);
        for (const auto& t : d.texts) {
            for (int i = 1; i <= 2; ++i) {
                const Chart& c = chartAt(i);
                const QLine yAxis(c.iPlotLeft, c.iPlotTop, c.iPlotLeft, c.iPlotBottom);
                EXPECT_FALSE(segmentCrosses(yAxis, t.box.adjusted(1, 1, -1, -1)))
                    << t.text.toStdString() << " on the Y axis";
                const QRect plot(QPoint(c.iPlotLeft, c.iPlotTop), QPoint(c.iPlotRight, c.iPlotBottom));
                if (c.ChartType == ChartResidualsByPredicted && plot.contains(t.box.center())) {
                    EXPECT_FALSE(readShownFigure(t.text)) << t.text.toStdString() << " in the plot";
                }
            }
        }
        expectEveryName(w, h);
    }
}

// The run chart of 32 runs and two responses numbers every run where the
// numbers fit, else every fifth (or tenth, ...) run, alone and among six
// charts.
TEST_F(FactoryChartsTest, RunChartNumbersItsRuns) {
    auto s = factory();
    auto second = std::make_shared<RespVar>();
    second->Clear();
    second->sKey = QStringLiteral("v2");
    second->sName = QStringLiteral("Wall thickness at the gate side (mm)");
    second->sAbbr = QStringLiteral("W");
    app().ThisProblem()->RespVars.add(second, second->sKey);
    auto srv = std::make_shared<StudyRespVar>();
    srv->sKey = QStringLiteral("v2");
    std::vector<float> first;
    for (int run = 1; run <= s->iNumRuns; ++run)
        for (int rep = 1; rep <= s->iReps; ++rep) first.push_back(s->GetData(1, run, rep));
    s->StudyRespVars.add(srv);
    s->SetDataArray();
    for (int run = 1, i = 0; run <= s->iNumRuns; ++run)
        for (int rep = 1; rep <= s->iReps; ++rep, ++i) {
            s->SetData(1, run, rep, first[size_t(i)]);
            s->SetData(2, run, rep, 1e-6f * float(run % 7 + rep));
        }
    s->RUN_flags = 0;
    s->ANOM_sRVkey = QStringLiteral("v1");
    s->ANOM_fAlpha = 0.05f;
    s->RESIDUAL_sRVkey = QStringLiteral("v1");
    struct Page {
        const char* what;
        int32_t w, h;
        bool six;
    };
    for (const Page& page : {Page{"alone, wide", 1000, 740, false}, Page{"alone", 600, 400, false},
                             Page{"six", 1000, 740, true}, Page{"six, first-run size", 600, 400, true}}) {
        SCOPED_TRACE(page.what);
        chartPage().gphStart();
        SetupRunChart(chartPage(), *s, stats);
        if (page.six) {
            SetupANOM(chartPage(), *s, stats, QStringLiteral("1WX,1WR,f1"));
            SetupResiduals1l(chartPage(), *s, stats, QStringLiteral("-1,1"));
            ASSERT_EQ(chartPage().Charts.count(), 6) << boxTexts().join(u'|').toStdString();
        }
        const RecordingCanvas rc = drawPage(page.w, page.h);
        const Chart& c = chartAt(1);
        const QRect under(QPoint(c.iPlotLeft - 5, c.iPlotBottom), QPoint(c.iPlotRight + 5, c.oy + c.iHeight));
        std::vector<int> numbers;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
            bool ok = false;
            const int n = op.text.toInt(&ok);
            if (ok && under.contains(RecordingCanvas::textBox(op).center())) numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        ASSERT_GE(numbers.size(), 3u);
        const int every = numbers.size() == 32 ? 1 : numbers[0];
        EXPECT_TRUE(every == 1 || every == 5 || every == 10) << every;
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], every * int(i + 1));
        EXPECT_EQ(numbers.back(), 32 / every * every);
    }
}

// Every marker whole inside its plot, off the frame and the axes: the
// marginal means of the lots (the last level too) and the scattergram of
// settings -40 .. 40, whose ends fall on nice scale ends.
TEST_F(FactoryChartsTest, PointsKeepOffTheFrame) {
    const auto inside = [&](const FactoryDrawing& d, const Chart& c) {
        const QRect cell(c.ox, c.oy, c.iWidth, c.iHeight);
        int marks = 0;
        for (const QRect& m : d.marks) {
            if (!cell.contains(m.center())) continue;
            ++marks;
            EXPECT_GT(m.left(), c.iPlotLeft);
            EXPECT_LT(m.right(), c.iPlotRight);
            EXPECT_GT(m.top(), c.iPlotTop);
            EXPECT_LT(m.bottom(), c.iPlotBottom);
        }
        return marks;
    };
    auto s = factory();
    s->MMP_sRVkey = QStringLiteral("v1");
    s->MMP_flags = 1;
    SetupMMP(chartPage(), *s, stats, QStringLiteral("X"));
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartMarginalMeans});
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(inside(readDrawing(drawPage(w, h)), chartAt(1)), 12);
    }

    renew();
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int r = 0; r < 32; ++r) {
        runs.push_back({r % 5 + 1});
        data.push_back({-5000000.0f + float(8 * (r % 5) + r % 3)});
    }
    auto t = numericStudy({{"-40", "-20", "0", "20", "40"}}, runs, 1, data);
    SetupScattergram(chartPage(), *t, stats);
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartScattergram}) << boxTexts().join(u'|').toStdString();
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
        SCOPED_TRACE(w);
        EXPECT_GT(inside(readDrawing(drawPage(w, h)), chartAt(1)), 0);
    }
}

// Marginal standard deviations of a study of one replication: the chart
// says why it shows none.
TEST_F(FactoryChartsTest, MarginalDeviationsOfOneReplicationSayWhyNone) {
    auto s = numericStudy({{"-40", "40"}, {"Alpha Beta Gamma", "Delta"}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 1,
                          {{-5000001.0f}, {-5000003.0f}, {-4999998.0f}, {-5000000.0f}});
    s->MMP_sRVkey = QStringLiteral("v1");
    s->MMP_flags = 1;
    SetupMMP(chartPage(), *s, stats, QStringLiteral("X,S"));
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartMarginalMeans, ChartMarginalMeans}));
    const QString why = QStringLiteral("No standard deviations to show: one replication has none");
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
        SCOPED_TRACE(w);
        const RecordingCanvas rc = drawPage(w, h);
        const CanvasOp* text = textStarting(rc, why.left(20));
        ASSERT_NE(text, nullptr);
        const Chart& sd = chartAt(2);
        EXPECT_TRUE(QRect(sd.ox, sd.oy, sd.iWidth, sd.iHeight).contains(RecordingCanvas::textBox(*text)));
        EXPECT_EQ(text->text, why);
    }
    EXPECT_TRUE(chartAt(1).sText2.isEmpty());
}

// The response plot's node values near -5,000,000: each cell's mean (worked
// here in double precision from the stored observations) rounded, and no
// two different cells alike.
TEST_F(FactoryChartsTest, ResponsePlotNodesStateTheirCellMeansRounded) {
    auto s = factory();
    s->RESPONSE_sRVkey = QStringLiteral("v1");
    s->RESPONSE_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sF2Key = QStringLiteral("f2");
    s->RESPONSE_sF3Key = QStringLiteral("f3");
    SetupResponsePlot(chartPage(), *s, stats);
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartResponse3});
    std::map<std::tuple<int, int, int>, std::pair<double, int>> cells;
    for (int run = 1; run <= s->iNumRuns; ++run)
        for (int rep = 1; rep <= s->iReps; ++rep) {
            auto& cell = cells[{s->GetTreatmentLevel(1, run), s->GetTreatmentLevel(2, run),
                                s->GetTreatmentLevel(3, run)}];
            cell.first += s->GetData(1, run, rep);
            ++cell.second;
        }
    const Chart& c = chartAt(1);
    std::map<QString, double> seen;
    int nodes = 0;
    for (const DataPoint& p : c.DataPoints) {
        if (!p.bJoined) continue;
        ++nodes;
        const auto& [sum, n] = cells[{int(p.fX), int(p.fY), int(p.fZ)}];
        const double mean = sum / n;
        EXPECT_TRUE(statesFigure(p.sId2, mean, std::fabs(mean) * 1e-12));
        // Cells alike in their text differ by no more than the single
        // precision the values are kept in (a step of 0.5 here).
        if (seen.count(p.sId2)) {
            EXPECT_NEAR(seen[p.sId2], mean, 0.5) << p.sId2.toStdString();
        }
        seen[p.sId2] = mean;
    }
    EXPECT_EQ(nodes, 32);
    // Two factors: legible at the first-run size (as high as the level
    // texts at the least) and apart from one another.
    chartPage().gphStart();
    s->RESPONSE_sF3Key.clear();
    SetupResponsePlot(chartPage(), *s, stats);
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1000, 740}}) {
        SCOPED_TRACE(w);
        const RecordingCanvas rc = drawPage(w, h);
        // A level's name (or a line of it), under the grid or in the key.
        const CanvasOp* level = nullptr;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text))
            if (!level && op.text.contains(QStringLiteral("Nordwerk 0"))) level = &op;
        ASSERT_NE(level, nullptr);
        QStringList nodes;
        for (const DataPoint& p : chartAt(1).DataPoints)
            if (p.bJoined) nodes << p.sId2;
        std::vector<CanvasOp> values;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text))
            if (nodes.contains(op.text)) values.push_back(op);
        EXPECT_EQ(values.size(), 16u);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_GE(values[i].font.height, std::max(9, level->font.height)) << values[i].text.toStdString();
            for (size_t j = i + 1; j < values.size(); ++j)
                EXPECT_FALSE(RecordingCanvas::textBox(values[i]).intersects(RecordingCanvas::textBox(values[j])))
                    << values[i].text.toStdString() << " on " << values[j].text.toStdString();
        }
    }
}

// Under a decimal comma a level "47,5" is one level in the read-out of a
// response plot's node, not two.
TEST_F(FactoryChartsTest, ResponsePlotReadOutKeepsDecimalCommaLevels) {
    ScopedUserLocale de(german());
    auto s = numericStudy({{"47.5", "52.5"}, {"1.25", "2.5"}, {"0.5", "1.5"}},
                          {{1, 1, 1}, {2, 1, 1}, {1, 2, 2}, {2, 2, 2}}, 1, {{1}, {2}, {3}, {4}});
    s->RESPONSE_sRVkey = QStringLiteral("v1");
    s->RESPONSE_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sF2Key = QStringLiteral("f2");
    for (const bool three : {false, true}) {
        SCOPED_TRACE(three);
        chartPage().gphStart();
        s->RESPONSE_sF3Key = three ? QStringLiteral("f3") : QString();
        SetupResponsePlot(chartPage(), *s, stats);
        const Chart& c = chartAt(1);
        const DataPoint& first = c.DataPoints.front();
        ASSERT_FALSE(first.sId2.isEmpty());
        const QString text = chartKind(c.ChartType).pointText(c, first, false, chartStyleFromSettings());
        QString want = QStringLiteral("A = 47,5, B = 1,25, ");
        if (three) want += QStringLiteral("C = 0,5, ");
        EXPECT_TRUE(text.startsWith(want)) << text.toStdString();
    }
}

} // namespace
} // namespace vx::test
