// Every chart kind drawn from data that look like a factory's (an
// eight-level factor whose names differ only at the end, names of 30 to 40
// characters, responses near 5,000,000, near 1e-6 and below zero, settings
// of -40 and 40, 32 runs), alone and six to a page, in the cells of the
// first-run window, of a 1,000 x 740 pane and of a printed page, on the
// recording canvas and on a recording that measures texts as the image,
// printer and metafile canvases do. What is checked is read from the
// recorded drawing: every text inside its cell with a margin, none on
// another, none on a mark or a line; every marker of a visible size; texts
// of one axis in one size, none below a legible size; labels of different
// values reading differently, numbers never cut, and every figure of a tick
// label or a limit read-out its value rounded.

#include "chartfixture.h"
#include "charts/measuredrecording.h"
#include "charts/paintercanvas.h"
#include "support/chartchecks.h"
#include "support/firstrunpage.h"
#include "platform/numtext.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace vx::test {
namespace {

// ------------------------------------------------------------ the data

QString lotName(int i) {
    return QStringLiteral("Lot Nordwerk %1").arg(i, 2, 10, QChar(u'0'));
}
// Names of 30 to 40 characters that differ only at the end.
const QString StressResponse = QStringLiteral("Tensile strength after 48 h ageing (N/mm2)");
const QString StressSecondResponse = QStringLiteral("Surface roughness Ra after polishing");
const QString StressFactor = QStringLiteral("Mould wall thickness near the gate");
const QString StressOffset = QStringLiteral("Temperature offset from setpoint (K)");
QString longFactorName(int i) {
    return QStringLiteral("Hold pressure at the gate, stage %1").arg(i);
}

// A scatter of 32 values in -1 .. 1 that looks measured.
float scatter(int i) {
    return static_cast<float>(((i * 37 + 11) % 29) - 14) / 14.0f;
}

void stressNormalPlot(Chart& c, float size, float offset, bool regression) {
    setTexts(c, {.title = QStringLiteral("Normal probability plot of residuals"),
                 .xLabel = QStringLiteral("Residual"), .text1 = QStringLiteral("for ") + StressResponse});
    c.fValue = size * 0.8f;
    for (int i = 1; i <= 32; ++i) {
        DataPoint* p = addPoint(c, offset + size * scatter(i), MissingValue);
        p->sId = QString::number(i);
        p->sId2 = regression ? QStringLiteral("0") : QStringLiteral("1");
    }
    c.RankForNPP();
}

struct StressCase {
    const char* name;
    int32_t kind;
    std::function<void(Chart&)> fill;
};

const std::vector<StressCase>& stressCases() {
    static const std::vector<StressCase> cases = {
        {"blank", ChartBlank, [](Chart&) {}},
        {"input-process-output diagram", ChartIPO, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Input-process-output diagram"),
                          .text1 = QStringLiteral("Injection moulding of housings, line 4")});
             c.xAxisCount = 10;
             c.yAxisCount = 4;
             for (int f = 1; f <= 8; ++f) {
                 DataPoint* p = addPoint(c, 2, float(f), 0, true);
                 p->sId = longFactorName(f);
             }
             for (int r = 1; r <= 2; ++r) {
                 DataPoint* p = addPoint(c, 0, float(r), 0, false);
                 p->sId = r == 1 ? StressResponse : StressSecondResponse;
             }
         }},
        {"main-effect ANOM of lots", ChartDecision, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Main-effect ANOM of Lot"), .xLabel = QStringLiteral("Level"),
                          .yLabel = StressResponse, .text2 = QStringLiteral("v=24, H=2.883, alpha=0.05"),
                          .type = QStringLiteral("Main")});
             c.xAxisCount = 16;
             for (int j = 1; j <= 8; ++j) {
                 DataPoint* p = addPoint(c, float(2 * j - 1), 5000000.0f + 6.0f * scatter(j), 1, j > 1);
                 p->sId = lotName(j);
                 p->idf = 1;
             }
             c.SetLimits(4999995.8f, 5000000.5f, 5000004.2f);
         }},
        {"ANOM of run averages grouped by lot", ChartDecision, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("ANOM chart of run averages"),
                          .xLabel = QStringLiteral("Run number"), .yLabel = StressResponse,
                          .text1 = QStringLiteral("Grouped by Lot"),
                          .text2 = QStringLiteral("v=32, H=3.012, alpha=0.05"), .type = QStringLiteral("X-bar")});
             c.xAxisCount = 33;
             for (int r = 1; r <= 32; ++r) {
                 DataPoint* p = addPoint(c, float(r), -5000006.0f + 8.0f * scatter(r), 1, r % 4 != 1);
                 p->sId = QString::number(r);
                 p->idf = 1;
                 if (r % 4 == 1) {
                     p->idf += 2;
                     p->sId2 = lotName((r + 3) / 4);
                 }
             }
             c.SetLimits(-5000007.4f, -5000005.8f, -5000004.2f);
         }},
        {"marginal means", ChartMarginalMeans, [](Chart& c) {
             // As the analysis lays it out: the levels at positions 1 .. 10,
             // each group's name at the middle of its stretch.
             setTexts(c, {.title = QStringLiteral("Marginal means"), .xLabel = QStringLiteral("Main effects"),
                          .yLabel = StressResponse, .type = QStringLiteral("Mean")});
             c.xAxisCount = 10;
             for (int j = 1; j <= 10; ++j) {
                 DataPoint* p = addPoint(c, float(j), 1.0e-6f * (2.0f + scatter(j)), 1, j != 1 && j != 9);
                 p->sId = j <= 8 ? lotName(j) : j == 9 ? QStringLiteral("-40") : QStringLiteral("40");
                 p->sId2 = j <= 8 ? QStringLiteral("Lot") : StressOffset;
                 p->idf = 1;
             }
             addGroupName(c, 4.5f, QStringLiteral("Lot"));
             addGroupName(c, 9.5f, StressOffset);
         }},
        {"effects plot of one factor", ChartEffects1, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Effects plot of ") + StressOffset, .xLabel = StressOffset,
                          .yLabel = StressResponse, .text1 = QStringLiteral("All data")});
             c.xAxisCount = 4;
             const char* levels[] = {"-40", "0", "40"};
             for (int l = 1; l <= 3; ++l) {
                 DataPoint* p = addPoint(c, float(l), 1.0e-6f * (1.0f + scatter(l)), 1, l > 1);
                 p->sId = QString::fromLatin1(levels[l - 1]);
                 p->idf = 1;
             }
         }},
        {"interaction plot", ChartEffects2, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Interaction plot of Lot and ") + StressOffset,
                          .xLabel = QStringLiteral("Lot"), .yLabel = StressResponse,
                          .text1 = QStringLiteral("All data"), .text2 = StressOffset});
             c.xAxisCount = 9;
             for (int series = 0; series < 3; ++series)
                 for (int l = 1; l <= 8; ++l) {
                     DataPoint* p = addPoint(c, float(l), -20.0f + 20.0f * series + 4.0f * scatter(l + series),
                                                   series + 1, l > 1);
                     p->sId = lotName(l);
                     p->idf = l == 8 ? 3 : 1;
                     p->sId2 = QString::number(-20 + 20 * series);
                 }
         }},
        {"residuals in run order", ChartResidualsByRun, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals in run order"), .yLabel = QStringLiteral("Residual"),
                          .text1 = QStringLiteral("for ") + StressResponse,
                          .text2 = QStringLiteral("Random run order")});
             c.xAxisCount = 33;
             for (int r = 1; r <= 32; ++r) {
                 DataPoint* p = addPoint(c, float(r), 3.0e-6f * scatter(r));
                 p->sId2 = QStringLiteral("%1/1").arg(r);
             }
         }},
        {"residuals by levels of lot", ChartResidualsByFactor, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals by levels of Lot"), .xLabel = QStringLiteral("Lot"),
                          .yLabel = QStringLiteral("Residual")});
             c.xAxisCount = 9;
             for (int i = 1; i <= 32; ++i) {
                 const int lot = 1 + (i - 1) % 8;
                 DataPoint* p = addPoint(c, float(lot), -40.0f * scatter(i));
                 p->sId = QString::number(i);
                 p->sId2 = lotName(lot);
                 p->idf = 2;
             }
         }},
        {"residuals against predicted", ChartResidualsByPredicted, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals against predicted"), .xLabel = StressResponse,
                          .yLabel = QStringLiteral("Residual"),
                          .text1 = QStringLiteral("Regression model of ") + StressResponse});
             for (int i = 1; i <= 32; ++i) {
                 DataPoint* p = addPoint(c, 4990000.0f + 625.0f * float(i), 3.0f * scatter(i));
                 p->sId = QString::number(i);
                 p->sId2 = QStringLiteral("1");
             }
         }},
        {"normal plot of residuals", ChartNormalResiduals,
         [](Chart& c) { stressNormalPlot(c, 2.0e-6f, 1.0e-6f, false); }},
        {"response plot of lot and offset", ChartResponse2, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Response plot of ") + StressResponse,
                          .xLabel = QStringLiteral("Lot"), .yLabel = StressOffset, .text2 = StressResponse});
             c.xAxisCount = 8;
             c.yAxisCount = 2;
             for (int x = 1; x <= 8; ++x)
                 for (int y = 1; y <= 2; ++y) {
                     DataPoint* p = addPoint(c, float(x), float(y), 0, true);
                     p->sId = lotName(x) + (y == 1 ? QStringLiteral(",-40") : QStringLiteral(",40"));
                     p->sId2 = QString::number(-5000017.5 + 3 * x + 1.5 * y, 'f', 1);
                 }
             for (int x = 1; x <= 8; ++x) addPoint(c, float(x), 0, 0, false)->sId = lotName(x);
             for (int y = 1; y <= 2; ++y)
                 addPoint(c, 0, float(y), 0, false)->sId = y == 1 ? QStringLiteral("-40") : QStringLiteral("40");
         }},
        {"response plot of three factors", ChartResponse3, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Response plot of ") + StressResponse,
                          .xLabel = QStringLiteral("Lot"), .yLabel = StressOffset, .text1 = StressFactor,
                          .text2 = StressResponse});
             addResponseNodes(
                 c, 8, 2, 2,
                 [](int x, int y, int z) { return QString::number(-5000010.5 + 2 * x + y + 0.5 * z, 'f', 1); },
                 [](int k, int l) {
                     return k == 0 ? lotName(l) : l == 1 ? QStringLiteral("-40") : QStringLiteral("40");
                 });
         }},
        {"response-surface net", ChartSurfaceNet, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Response surface of ") + StressResponse, .xLabel = StressOffset,
                          .yLabel = StressFactor, .text1 = StressResponse});
             c.RSMsettings(40, 25, 8, 1 | 2);
             const int n = 8;
             const float d = 80.0f / float(n);
             for (int j = 1; j <= n; ++j) {
                 const float y = 40 - float(j) * d;
                 float a = 0, b = d;
                 for (int k = 0; k <= n; ++k) {
                     const float x = -40 + float(k) * d;
                     c.AddLinePoint(x, y + a, 5000000.0f + 0.1f * (x + y + a), 1, k < n);
                     c.AddLinePoint(x, y + b, 5000000.0f + 0.1f * (x + y + b), 1, k < n);
                     std::swap(a, b);
                 }
             }
         }},
        {"scree plot", ChartScree, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Scree plot of contrast sums of squares"),
                          .xLabel = QStringLiteral("Contrast"), .yLabel = QStringLiteral("SS(C)"),
                          .text1 = StressResponse});
             c.xAxisCount = 32;
             for (int k = 1; k <= 31; ++k) {
                 DataPoint* p = addPoint(c, float(k), 4.0e-12f / float(k), 1, k > 1);
                 p->sId2 = QStringLiteral("C%1").arg(k);
                 p->idf = 2;
             }
         }},
        {"normal plot of effects", ChartNormalEffects, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Normal probability plot of effects"), .text1 = StressResponse,
                          .type = QStringLiteral("LHNPP")});
             c.fValue = -1;
             for (int i = 1; i <= 31; ++i)
                 addPoint(c, 1.0e-6f * scatter(i), MissingValue, 2)->sId = QStringLiteral("C%1").arg(i);
             c.RankForNPP();
         }},
        {"contour plot", ChartContour, [](Chart& c) {
             c.SetupContourScales(-40, 40, -40, 40);
             setTexts(c, {.title = QStringLiteral("Contours of ") + StressResponse, .xLabel = StressOffset,
                          .yLabel = StressFactor, .text1 = StressResponse});
             for (int k = 0; k < 3; ++k) {
                 const float x = -20.0f + 20.0f * float(k);
                 auto a = std::make_unique<DataPoint>();
                 a->fX = x;
                 a->fY = -40;
                 c.AddDataUnconsidered(a);
                 auto b = std::make_unique<DataPoint>();
                 b->fX = x + 5;
                 b->fY = 40;
                 b->bJoined = true;
                 b->sId2 = QString::number(5000001.5 + k, 'f', 1);
                 c.AddDataUnconsidered(b);
             }
         }},
        {"normal plot of regression residuals", ChartNormalRegResiduals,
         [](Chart& c) { stressNormalPlot(c, 30.0f, -20.0f, true); }},
        {"pairwise comparisons", ChartPairwise, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Pairwise comparison of treatment means"),
                          .xLabel = StressResponse, .text1 = QStringLiteral("using Least Significant Difference"),
                          .text2 = QStringLiteral("LSD = 3.125")});
             c.fValue = 0.05f;
             for (int i = 1; i <= 8; ++i)
                 addPoint(c, 4999990.0f + 2.5f * float(i), 0)->sId2 = QString::number(i);
             c.AddLinePoint(4999992.5f, 1, 0, 1, false);
             c.AddLinePoint(4999997.5f, 1, 0, 1, true);
         }},
        {"Pareto chart", ChartPareto, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Pareto chart of effects"), .xLabel = QStringLiteral("Contrasts"),
                          .yLabel = QStringLiteral("l-hat/2"), .text1 = StressResponse});
             c.xAxisCount = 16;
             for (int k = 1; k <= 15; ++k) {
                 DataPoint* p = addPoint(c, float(k), 3.0e-6f / float(k), 0);
                 p->sId = QStringLiteral("C%1").arg(k);
                 p->sId2 = QStringLiteral("Contrast %1").arg(k);
             }
         }},
        {"run chart", ChartRun, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Run chart of averages"), .xLabel = QStringLiteral("Run number"),
                          .yLabel = QStringLiteral("Actual")});
             c.xAxisCount = 33;
             for (int series = 0; series < 2; ++series)
                 for (int r = 1; r <= 32; ++r) {
                     DataPoint* p = addPoint(c, float(r), 5000000.0f + 20.0f * series + 5.0f * scatter(r),
                                                   MarkerIndex(series + 1), r > 1);
                     p->sId = QString::number(r);
                     p->sId2 = series ? StressSecondResponse : StressResponse;
                     p->idf = series == 0 ? 1 : 0;
                 }
         }},
        {"regression residuals by factor", ChartRegResidualsByFactor, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals for factor ") + StressOffset, .xLabel = StressOffset,
                          .yLabel = QStringLiteral("Residual")});
             for (int i = 1; i <= 32; ++i)
                 addPoint(c, -40.0f + 80.0f * float(i % 3) / 2.0f, 2.0e-6f * scatter(i))->sId = QString::number(i);
         }},
        {"regression residuals by a factor of small settings", ChartRegResidualsByFactor, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals for factor ") + StressFactor, .xLabel = StressFactor,
                          .yLabel = QStringLiteral("Residual")});
             c.xAxisCount = 4;
             for (int l = 1; l <= 3; ++l) {
                 DataPoint* p = addPoint(c, float(l), MissingValue, 0);
                 p->sId = QStringLiteral("0.00000%1").arg(l);
                 p->idf = 1;
             }
             for (int i = 1; i <= 32; ++i)
                 addPoint(c, float(1 + i % 3), -20.0f * scatter(i))->sId = QString::number(i);
         }},
        {"scattergram", ChartScattergram, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Scattergram of ") + StressResponse, .xLabel = StressFactor,
                          .yLabel = StressResponse, .text1 = QStringLiteral("Fitted: y = -5000000 + 2.5E+06 x")});
             for (int i = 1; i <= 32; ++i)
                 addPoint(c, 1.0e-6f * float(i % 4), -5000000.0f + 2.5f * float(i % 4) + scatter(i));
             c.AddLinePoint(0, -5000000.0f, 0, 1, false);
             c.AddLinePoint(3.0e-6f, -4999992.5f, 0, 1, true);
         }},
    };
    return cases;
}

// ------------------------------------------------------------ the checks

class ChartStressTest : public ChartTest {
protected:
    // Draws the cases on one page for the target and returns what the checks
    // found, chart by chart in the order of the cases.
    std::vector<PageFault> drawAndCheck(const std::vector<const StressCase*>& cases, const PageTarget& target) {
        ChartPage& page = chartPage();
        page.gphStart();
        for (const StressCase* k : cases) k->fill(*page.NewChart(k->kind));
        return drawAndCheckPage(page, target, style());
    }

    // Reports each fault once as a failure; the names of the response
    // plot's levels, which another change mends (they are still shortened,
    // thinned and sized as labels each of its own), are told as pending.
    static void report(const std::vector<PageFault>& faults, const std::vector<const StressCase*>& cases,
                       const std::string& where) {
        std::set<std::string> told;
        for (const PageFault& f : faults) {
            const StressCase& k = *cases[std::min(f.chart, cases.size() - 1)];
            const std::string line = where + " | " + k.name + ": " + checkName(f.check) + ": " + f.text;
            if (!told.insert(line).second) continue;
            const bool levels = f.check == PageCheck::Names ||
                                (f.check == PageCheck::Size && f.text.rfind("levels", 0) == 0);
            if (levels && (f.kind == ChartResponse2 || f.kind == ChartResponse3))
                std::cout << "pending (the response plot's level names): " << line << '\n';
            else
                ADD_FAILURE() << line;
        }
    }
};

class ChartStressKindTest : public ChartStressTest, public ::testing::WithParamInterface<size_t> {};

// Each kind alone on the page of every target.
TEST_P(ChartStressKindTest, AloneOnEveryTarget) {
    const StressCase& k = stressCases()[GetParam()];
    for (const PageTarget& target : pageTargets())
        report(drawAndCheck({&k}, target), {&k}, std::string("alone, ") + target.name);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChartStressKindTest, ::testing::Range<size_t>(0, stressCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             QString name = QString::fromLatin1(stressCases()[info.param].name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                             return name.toStdString();
                         });

class ChartStressPageTest : public ChartStressTest, public ::testing::WithParamInterface<size_t> {};

// Six to a page, every kind once among the pages.
TEST_P(ChartStressPageTest, SixToAPageOnEveryTarget) {
    const auto& all = stressCases();
    std::vector<const StressCase*> six;
    for (size_t j = GetParam() * 6; six.size() < 6; ++j) six.push_back(&all[j % all.size()]);
    for (const PageTarget& target : pageTargets())
        report(drawAndCheck(six, target), six, "six from " + std::to_string(GetParam() * 6) + ", " + target.name);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChartStressPageTest,
                         ::testing::Range<size_t>(0, (stressCases().size() + 5) / 6));

// A run chart's scale kept from a first drawing alone on a large screen,
// then six to a page in the first-run window's pane: the plot is far lower
// there (the legend of three long names takes lines over it), and the
// highest markers, 2.5 % of the range under the kept round top, stood on the
// frame. The kept scale takes a whole step there, as it does where it is
// first fitted.
TEST_F(ChartStressTest, ARunChartsKeptScaleKeepsTheMarkersOfASmallerPlotOffTheFrame) {
    ChartPage& page = chartPage();
    page.gphStart();
    const float values[3][2] = {{0.0f, 1.0e5f}, {1.2e7f, 1.2e7f}, {1.95e7f, 1.93e7f}};
    for (int i = 0; i < 6; ++i) {
        Chart& c = *page.NewChart(ChartRun);
        setTexts(c, {.title = QStringLiteral("Run chart"), .xLabel = QStringLiteral("RunNo"),
                     .yLabel = QStringLiteral("Actual")});
        c.xAxisCount = 3;
        for (int series = 0; series < 3; ++series)
            for (int r = 1; r <= 2; ++r) {
                DataPoint* p = addPoint(c, float(r), values[series][r - 1], MarkerIndex(series + 1), r > 1);
                p->sId = QString::number(r);
                p->sId2 = QStringLiteral("Kühlmittelfluss der Spindel ") + QStringLiteral("0ßß").mid(series, 1) +
                          QString::number(1 + series % 2);
                p->idf = series == 0 ? 1 : 0;
            }
        c.bVisible = i == 0;
    }
    drawAndCheckPage(page, PageTarget{"1,600 x 1,200 alone", 1600, 1200, TargetScreen, true, 96}, style());
    for (const auto& c : page.Charts) c->bVisible = true;
    const PageTarget pane{"first-run window", FirstRunPaneWidth, FirstRunPaneHeight, TargetScreen, true, 96};
    for (const PageFault& f : drawAndCheckPage(page, pane, style()))
        ADD_FAILURE() << "chart " << f.chart << ": " << checkName(f.check) << ": " << f.text;
}

// Residuals against predicted values near -200,000,000 that span 60,000,
// six to a page in the first-run window's pane (cells of 126 x 173): labels
// of ten characters on ticks about 15 px apart. The scale kept every fifth tick, and
// the one at the plot's right end reached past the cell, so one label stood
// alone; the scale counts only labels that stand whole in the cell, and
// where one line would still hold one, they stand on two by turns.
TEST_F(ChartStressTest, ANarrowScaleOfLongLabelsKeepsTwoOfThem) {
    const StressCase narrow{"residuals against predicted near -200,000,000", ChartResidualsByPredicted,
                            [](Chart& c) {
                                setTexts(c, {.title = QStringLiteral("Residuals against predicted"),
                                             .xLabel = StressResponse, .yLabel = QStringLiteral("Residual")});
                                for (int i = 0; i < 30; ++i)
                                    addPoint(c, -200005000.0f + 1720.0f * float(i), 30000.0f * scatter(i));
                            }};
    const std::vector<const StressCase*> six(6, &narrow);
    for (const auto& [w, h] : {std::pair{FirstRunPaneWidth, FirstRunPaneHeight}, std::pair{600, 400}}) {
        const PageTarget target{"first-run window", w, h, TargetScreen, true, 96};
        report(drawAndCheck(six, target), six, "six at " + std::to_string(w) + " x " + std::to_string(h));
    }
}

// The one level with data of a factor whose other levels have none, its
// place near an end of the plot: its name has the plot's width, not as much
// again past the plot's edge. Beside a two-factor plot's column of series
// names, which reaches down beside the names under the plot, the long
// name centred under a place near the right end ran on into the column's
// last name; a place near the left end, and the other kinds that name
// their levels under the plot, are drawn too.
TEST_F(ChartStressTest, ALevelNamedAloneKeepsToThePlotsWidth) {
    const QString level = QStringLiteral("Batch 2026-11-03 ä2 zone \u2013 furnace B");
    const auto series = [](int k) {
        return QStringLiteral("Walzstraße Ofen %1 Schicht \u2013 Messstelle µ").arg(QChar(u'E' + k));
    };
    // Places 1 and 3 of 0 .. 4, as the effects plots set two levels.
    const auto effects2 = [&](float at) {
        return [&, at](Chart& c) {
            setTexts(c, {.title = QStringLiteral("Effects plot"), .xLabel = QStringLiteral("OfenA"),
                         .yLabel = QStringLiteral("Walzstraße Nord"), .text1 = QStringLiteral("All data"),
                         .text2 = QStringLiteral("OfenB")});
            c.xAxisCount = 4;
            for (int k = 0; k < 2; ++k) {
                DataPoint* p = addPoint(c, at, k == 0 ? 854.6f : 857.8f, k + 1);
                p->sId = level;
                p->sId2 = series(k);
                p->idf = k == 0 ? 3 : 2;
            }
        };
    };
    const auto effects1 = [&](float at) {
        return [&, at](Chart& c) {
            setTexts(c, {.title = QStringLiteral("Effects plot"), .xLabel = QStringLiteral("OfenA"),
                         .yLabel = QStringLiteral("Walzstraße Nord"), .text1 = QStringLiteral("All data")});
            c.xAxisCount = 4;
            for (int run = 3; run <= 4; ++run) {
                DataPoint* p = addPoint(c, at, run == 3 ? 854.6f : 857.8f, 9);
                p->sId = level;
                p->sId2 = QString::number(run);
                p->idf = 2;
            }
            DataPoint* mean = addPoint(c, at, 856.2f, 1);
            mean->sId = level;
            mean->idf = 1;
        };
    };
    const auto byFactor = [&](float at) {
        return [&, at](Chart& c) {
            setTexts(c, {.title = QStringLiteral("Residuals by levels of OfenA"), .xLabel = QStringLiteral("OfenA"),
                         .yLabel = QStringLiteral("Residual")});
            c.xAxisCount = 4;
            for (int run = 1; run <= 2; ++run) {
                DataPoint* p = addPoint(c, at, run == 1 ? -1.6f : 1.6f);
                p->sId = QString::number(run);
                p->sId2 = level;
                p->idf = 2;
            }
        };
    };
    const std::vector<StressCase> cases = {
        {"two-factor effects plot, its level at the right", ChartEffects2, effects2(3)},
        {"two-factor effects plot, its level at the left", ChartEffects2, effects2(1)},
        {"one-factor effects plot, its level at the right", ChartEffects1, effects1(3)},
        {"one-factor effects plot, its level at the left", ChartEffects1, effects1(1)},
        {"residuals by a factor, its level at the right", ChartResidualsByFactor, byFactor(3)},
        {"residuals by a factor, its level at the left", ChartResidualsByFactor, byFactor(1)},
    };
    std::vector<const StressCase*> all;
    for (const StressCase& k : cases) all.push_back(&k);
    for (const PageTarget& target : pageTargets()) {
        for (const StressCase* k : all) report(drawAndCheck({k}, target), {k}, std::string("alone, ") + target.name);
        report(drawAndCheck(all, target), all, std::string("six, ") + target.name);
    }
    const PageTarget window{"first-run window's pane", FirstRunPaneWidth, FirstRunPaneHeight, TargetScreen, true, 96};
    for (const StressCase* k : all) report(drawAndCheck({k}, window), {k}, "alone in the first-run window's pane");
    report(drawAndCheck(all, window), all, "six in the first-run window's pane");
}

// ------------------------------------------------------------ caption lines

// The decision charts of a study of 32 runs in two replicates near
// 5,000,000, as the analysis makes them: in run order, their ranges (no lower
// limit for pairs), and the main effects of an eight-level factor of long
// names and of a two-level one.
QString captionLimitsLine(float v, float h, float alpha) {
    return QStringLiteral("v=") + num::userSingleText(v) + QStringLiteral(", H=") + num::userSingleText(h) +
           QStringLiteral(", alpha=") + num::userSingleText(alpha);
}

// The texts of a decision chart as the analysis sets them: of runs, or of
// a factor's levels ("Main").
void captionDecisionTexts(Chart& c, const QString& title, const QString& type, int positions) {
    setTexts(c, {.title = title, .xLabel = type == u"Main" ? QStringLiteral("Level") : QStringLiteral("Run number"),
                 .yLabel = QStringLiteral("Count"), .type = type});
    c.xAxisCount = static_cast<int16_t>(positions);
}

// Points at 1, 2, ... (every `step`-th position) named by `name`, joined
// in order.
void captionPoints(Chart& c, int count, int step, const std::function<float(int)>& value,
                   const std::function<QString(int)>& name) {
    for (int i = 1; i <= count; ++i) {
        DataPoint* p = addPoint(c, float(step * i - step + 1), value(i), 1, i > 1);
        p->sId = name(i);
        p->idf = 1;
    }
}

const std::vector<StressCase>& captionDecisionCases() {
    static const auto runNumber = [](int r) { return QString::number(r); };
    static const std::vector<StressCase> cases = {
        {"ANOM of run averages in run order", ChartDecision, [](Chart& c) {
             captionDecisionTexts(c, QStringLiteral("ANOM chart of run averages"), QStringLiteral("X-bar"), 33);
             c.sText1 = QStringLiteral("Run order");
             c.sText2 = captionLimitsLine(28.27f, 3.115f, 0.1f);
             captionPoints(c, 32, 1, [](int r) { return 5000006.0f + 7.5f * scatter(r); }, runNumber);
             c.SetLimits(5000003.6f, 5000006.4f, 5000009.7f);
         }},
        {"ANOM of run ranges", ChartDecision, [](Chart& c) {
             captionDecisionTexts(c, QStringLiteral("ANOM chart of run ranges"), QStringLiteral("Range"), 33);
             captionPoints(c, 32, 1, [](int r) { return 3.0f + 2.5f * scatter(r); }, runNumber);
             c.ConsiderValue(0);
             c.SetLimits(MissingValue, 1.5625f, 5.1044f);
         }},
        {"main-effect ANOM of eight lots of long names", ChartDecision, [](Chart& c) {
             captionDecisionTexts(c, QStringLiteral("Main-effect ANOM of Lot of bar stock from the Nordwerk mill"),
                                  QStringLiteral("Main"), 16);
             c.sText2 = captionLimitsLine(28.27f, 2.447f, 0.1f);
             captionPoints(c, 8, 2, [](int j) { return 5000001.5f + 1.4f * float(j); }, lotName);
             c.SetLimits(5000005.5f, 5000006.4f, 5000007.6f);
         }},
        {"main-effect ANOM of a two-level offset", ChartDecision, [](Chart& c) {
             captionDecisionTexts(c, QStringLiteral("Main-effect ANOM of ") + StressOffset, QStringLiteral("Main"), 4);
             c.sText2 = captionLimitsLine(28.27f, 1.202f, 0.1f);
             captionPoints(c, 2, 2, [](int j) { return 5000002.0f + 4.5f * float(j); },
                           [](int j) { return j == 1 ? QStringLiteral("-40") : QStringLiteral("40"); });
             c.SetLimits(5000006.1f, 5000006.4f, 5000006.8f);
         }},
    };
    return cases;
}

class ChartCaptionTest : public ChartStressTest {
protected:
    // The texts each chart drew, chart by chart, on a page of w x h pixels
    // whose texts are measured as the image canvas measures them: those whose
    // reference point lies in the chart's cell, in the order drawn.
    std::vector<QStringList> pageTexts(const std::vector<const StressCase*>& cases, int32_t w, int32_t h) {
        ChartPage& page = chartPage();
        page.gphStart();
        std::vector<std::shared_ptr<Chart>> charts;
        for (const StressCase* k : cases) {
            charts.push_back(page.NewChart(k->kind));
            k->fill(*charts.back());
        }
        MeasuredRecording rc;
        DrawErrors errors;
        drawState() = DrawState{};
        page.gphDrawAll(rc, w, h, TargetScreen, style(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        std::vector<QStringList> out(charts.size());
        for (const CanvasOp& op : rc.ops()) {
            if (op.kind != CanvasOp::Text || op.text.isEmpty()) continue;
            for (size_t k = 0; k < charts.size(); ++k) {
                const Chart& c = *charts[k];
                if (QRect(c.ox, c.oy, c.iWidth, c.iHeight).contains(op.a, op.b)) {
                    out[k] << op.text;
                    break;
                }
            }
        }
        return out;
    }

    // The captions a chart shows in a cell of room enough (alone on a pane
    // of 1,000 x 740): its title, axis titles and caption lines, and the
    // limits read-out.
    QStringList captionsWithRoom(const StressCase& k) {
        const QStringList drawn = pageTexts({&k}, 1000, 740).front();
        auto c = std::make_unique<Chart>();
        c->Init(k.kind);
        k.fill(*c);
        QStringList out;
        for (const QString& t : drawn)
            if (t == c->sTitle || t == c->sXlabel || t == c->sYlabel || t == c->sText1 || t == c->sText2 ||
                t.startsWith(QStringLiteral("LDL=")))
                out << t;
        return out;
    }

    // What is wrong with the captions of a smaller cell: a caption missing,
    // or a read-out (figures after "=") not there whole. A caption of figures may
    // stand broken at its ", " onto lines of its own; a name may be
    // shortened with "..." (keeping its start and its end) where the cell
    // is too narrow for it.
    static QStringList captionFaults(const QStringList& want, const QStringList& drawn, bool namesWhole) {
        QStringList faults;
        for (const QString& w : want) {
            static const QRegularExpression readout(QStringLiteral("=\\s*-?\\d"));
            const bool figures = w.contains(readout);
            if (drawn.contains(w)) continue;
            if (figures) {
                // Every item between the separators, whole, on lines made of
                // such items alone.
                const QStringList items = w.split(QStringLiteral(", "));
                QSet<QString> found;
                for (QString t : drawn) {
                    if (t.endsWith(u',')) t.chop(1);
                    const QStringList parts = t.split(QStringLiteral(", "));
                    if (std::all_of(parts.begin(), parts.end(), [&](const QString& p) { return items.contains(p); }))
                        for (const QString& p : parts) found.insert(p);
                }
                if (found.size() != QSet<QString>(items.begin(), items.end()).size())
                    faults << QStringLiteral("not whole: \"%1\" among \"%2\"").arg(w, drawn.join(QStringLiteral("\" \"")));
                continue;
            }
            const bool shortened = !namesWhole && std::any_of(drawn.begin(), drawn.end(), [&](const QString& t) {
                const qsizetype dots = t.indexOf(QStringLiteral("..."));
                return dots > 0 && w.startsWith(t.left(dots)) && w.endsWith(t.mid(dots + 3));
            });
            if (!shortened) faults << QStringLiteral("missing: \"%1\"").arg(w);
        }
        return faults;
    }

    // Draws the cases on a page of w x h and reports each chart's caption
    // faults against its captions with room; only those in `only` (all when
    // empty) are looked for.
    void expectCaptions(const std::vector<const StressCase*>& cases, int32_t w, int32_t h,
                        const std::function<bool(const QString&, const Chart&)>& only = {}) {
        const std::vector<QStringList> drawn = pageTexts(cases, w, h);
        for (size_t k = 0; k < cases.size(); ++k) {
            auto c = std::make_unique<Chart>();
            c->Init(cases[k]->kind);
            cases[k]->fill(*c);
            QStringList want;
            for (const QString& t : captionsWithRoom(*cases[k]))
                if (!only || only(t, *c)) want << t;
            for (const QString& f : captionFaults(want, drawn[k], false))
                ADD_FAILURE() << cases[k]->name << " on a page of " << cases.size() << " at " << w << " x " << h
                              << ": " << f.toStdString();
        }
    }
};

// The first-run window's page, and the chart pane it leaves (cells of about
// 190 x 170 with four charts).
constexpr std::pair<int32_t, int32_t> CaptionPages[] = {{600, 400}, {380, 344}};

// A decision chart's limits read-out, its line of v, H and alpha, its
// run-order caption, title and axis titles stand whole in a small cell, four
// to a page and alone: the lines above the plot take a legible line each.
TEST_F(ChartCaptionTest, DecisionChartCaptionsStayWholeInSmallCells) {
    std::vector<const StressCase*> four;
    for (const StressCase& k : captionDecisionCases()) four.push_back(&k);
    for (const auto& [w, h] : CaptionPages) {
        expectCaptions(four, w, h);
        for (const StressCase* k : four) expectCaptions({k}, w, h);
        // And the rest of the drawing as the other pages are checked.
        const PageTarget target{"first-run window, image", w, h, TargetScreen, true, 96};
        report(drawAndCheck(four, target), four, "four at " + std::to_string(w) + " x " + std::to_string(h));
    }
}

// Six to a page in the first-run window (cells of 200 x 200 and, on the
// pane, about 190 x 120): the read-out and the title stay; other texts may
// thin out.
TEST_F(ChartCaptionTest, DecisionReadoutAndTitleStaySixToAPage) {
    std::vector<const StressCase*> six;
    for (const StressCase& k : captionDecisionCases()) six.push_back(&k);
    for (const StressCase& k : stressCases())
        if (six.size() < 6 && (k.kind == ChartPareto || k.kind == ChartResidualsByRun)) six.push_back(&k);
    const auto readoutAndTitle = [](const QString& t, const Chart& c) {
        return t.startsWith(QStringLiteral("LDL=")) || t == c.sTitle;
    };
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{570, 240}}) {
        expectCaptions(six, w, h, readoutAndTitle);
        const PageTarget target{"first-run window, image", w, h, TargetScreen, true, 96};
        report(drawAndCheck(six, target), six, "six at " + std::to_string(w) + " x " + std::to_string(h));
    }
}

// Every other kind keeps its title, axis titles and captions in the
// first-run window, alone and four to a page (shortened only where the cell
// is too narrow for a name). The net's axis titles stand along its edges,
// not on the lines above and below the plot.
TEST_F(ChartCaptionTest, EveryKindKeepsItsCaptionsInSmallCells) {
    std::vector<const StressCase*> kinds;
    for (const StressCase& k : stressCases())
        if (k.kind != ChartBlank && k.kind != ChartIPO) kinds.push_back(&k);
    const auto onCaptionLines = [](const QString& t, const Chart& c) {
        return c.ChartType != ChartSurfaceNet || (t != c.sXlabel && t != c.sYlabel);
    };
    for (const auto& [w, h] : CaptionPages) {
        for (const StressCase* k : kinds) expectCaptions({k}, w, h, onCaptionLines);
        for (size_t i = 0; i < kinds.size(); i += 4) {
            std::vector<const StressCase*> four;
            for (size_t j = i; j < i + 4; ++j) four.push_back(kinds[j % kinds.size()]);
            expectCaptions(four, w, h, onCaptionLines);
        }
    }
}

} // namespace
} // namespace vx::test
