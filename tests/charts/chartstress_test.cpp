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
#include "platform/numtext.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>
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

// The canvases and sizes a page is drawn for.
struct StressTarget {
    const char* name;
    int32_t width, height;
    int32_t target;
    bool measured;  // texts measured as the image, printer and metafile canvases do
    double dpi;     // of the page's units; a screen's pixels are 96 an inch
};

const std::vector<StressTarget>& stressTargets() {
    static const std::vector<StressTarget> targets = {
        {"first-run window, recording", 600, 400, TargetScreen, false, 96},
        {"first-run window, image", 600, 400, TargetScreen, true, 96},
        {"1,000 x 740 pane, recording", 1000, 740, TargetScreen, false, 96},
        {"1,000 x 740 pane, image", 1000, 740, TargetScreen, true, 96},
        {"1,000 x 740 pane, metafile", 1000, 740, TargetEmf, true, 96},
        {"printed page", 6600, 4600, TargetPrinter, true, 600},
    };
    return targets;
}

// What a check found: the chart (its place on the page), which check, and
// the words.
enum class StressCheck { Cell, Missing, Margin, Overlap, OnMark, Marker, Frame, Size, ReadsApart, Figures };

const char* checkName(StressCheck c) {
    switch (c) {
    case StressCheck::Cell: return "leaves its cell";
    case StressCheck::Missing: return "missing";
    case StressCheck::Margin: return "margin";
    case StressCheck::Overlap: return "overlap";
    case StressCheck::OnMark: return "on a mark or line";
    case StressCheck::Marker: return "marker size";
    case StressCheck::Frame: return "marker on the frame";
    case StressCheck::Size: return "text size";
    case StressCheck::ReadsApart: return "reads apart";
    case StressCheck::Figures: return "figures";
    }
    return "";
}

struct StressFault {
    size_t chart;
    StressCheck check;
    std::string text;
};

// A recorded text where it stands: its glyphs' box (the font's height,
// four fifths above the baseline) turned about its reference point.
struct StressText {
    const CanvasOp* op;
    std::array<QPointF, 4> corners;
    QRectF bounds;
};

StressText placedText(const CanvasOp& op, bool measured) {
    const int32_t h = std::max(1, op.font.height);
    CanvasSize size{static_cast<int32_t>(std::lround(0.5 * h * static_cast<double>(op.text.size()))), h,
                    h * 4 / 5};
    if (measured) {
        static QImage probe(1, 1, QImage::Format_RGB32);
        size = measureText(canvasQFont(op.font), &probe, op.text);
    }
    double left = 0;
    if (op.hAlign == TextHAlign::Centre) left = -num::roundHalfEven(size.width / 2.0);
    if (op.hAlign == TextHAlign::Right) left = -size.width;
    double top = 0;
    if (op.vAlign == TextVAlign::Baseline) top = -size.ascent;
    if (op.vAlign == TextVAlign::Bottom) top = -size.height;
    const double baseline = top + size.ascent;
    const int32_t up = std::min(size.ascent, h * 4 / 5);
    const int32_t down = std::min(size.height - size.ascent, h - h * 4 / 5);
    StressText t{&op, turnedCorners(op.a, op.b, left, baseline - up, size.width, up + down,
                                    op.font.escapement), {}};
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const QPointF& p : t.corners) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    t.bounds = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return t;
}

// Whether the segment crosses the inside of the rectangle shrunk by slack.
bool segmentCrosses(QPointF a, QPointF b, QRectF r, double slack) {
    r.adjust(slack, slack, -slack, -slack);
    if (r.width() <= 0 || r.height() <= 0) return false;
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const auto clip = [&](double p, double q) {
        if (p == 0) return q > 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-dx, a.x() - r.left()) && clip(dx, r.right() - a.x()) && clip(-dy, a.y() - r.top()) &&
           clip(dy, r.bottom() - a.y()) && t0 < t1;
}

// The unit of a number's last figure shown: 0.01 for "-1.25", 1E-07 for
// "1.5E-06", 1 for "5000000".
double lastFigure(const QString& text) {
    QString t = text;
    int power = 0;
    const qsizetype e = t.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        power = t.mid(e + 1).toInt();
        t = t.left(e);
    }
    const qsizetype point = std::max(t.indexOf(u'.'), t.indexOf(u','));
    const int decimals = point < 0 ? 0 : static_cast<int>(t.size() - point - 1);
    return std::pow(10.0, power - decimals);
}

bool isNumber(const QString& t) {
    return num::userNumber(t).has_value();
}

class ChartStressTest : public ChartTest {
protected:
    // Draws the cases on one page for the target and returns what the checks
    // found, chart by chart in the order of the cases.
    std::vector<StressFault> drawAndCheck(const std::vector<const StressCase*>& cases,
                                          const StressTarget& target) {
        ChartPage& page = chartPage();
        page.gphStart();
        std::vector<std::shared_ptr<Chart>> charts;
        for (const StressCase* k : cases) {
            auto c = page.NewChart(k->kind);
            k->fill(*c);
            charts.push_back(c);
        }
        std::unique_ptr<RecordingCanvas> rc =
            target.measured ? std::make_unique<MeasuredRecording>() : std::make_unique<RecordingCanvas>();
        DrawErrors errors;
        const ChartStyle s = style();
        int32_t width = target.width, height = target.height;
        drawState() = DrawState{};
        if (target.target == TargetPrinter) {
            SetPrintArea(width, height, 1000, 740, s);
            drawState().PixelUnits = target.dpi / ScreenPixelsPerInch;
        }
        page.gphDrawAll(*rc, width, height, target.target, s, errors);
        std::vector<StressFault> faults;
        if (!errors.empty()) faults.push_back({0, StressCheck::Cell, "drawing failed: " + errors.text().toStdString()});
        const double px = target.dpi / ScreenPixelsPerInch;

        // The cells, in the order the charts were drawn: the first rectangle
        // of each chart's drawing is its cell.
        const int visible = static_cast<int>(charts.size());
        const int cols = visible <= 1 ? 1 : visible <= 2 ? 1 : visible <= 4 ? 2 : 3;
        const int rows = visible <= 1 ? 1 : 2;
        const int32_t cellW = static_cast<int32_t>(num::roundHalfEven(double(width) / cols));
        const int32_t cellH = static_cast<int32_t>(num::roundHalfEven(double(height) / rows));
        struct Cell {
            QRect rect;
            size_t from = 0, to = 0; // its ops
        };
        std::vector<Cell> cells;
        const std::vector<CanvasOp>& ops = rc->ops();
        for (size_t i = 0; i < ops.size(); ++i) {
            const CanvasOp& op = ops[i];
            if (op.kind == CanvasOp::Rectangle && op.c - op.a == cellW && op.d - op.b == cellH &&
                op.penColour == s.ChartAxes) {
                if (!cells.empty()) cells.back().to = i;
                cells.push_back({QRect(op.a, op.b, cellW, cellH), i, ops.size()});
            }
        }
        if (cells.size() < charts.size()) {
            faults.push_back({0, StressCheck::Cell, "cells not found"});
            return faults;
        }
        // The charts with geometry of this drawing: the screen's alone.
        const bool geometry = target.target == TargetScreen;

        std::vector<std::pair<size_t, StressText>> texts;
        for (size_t k = 0; k < charts.size(); ++k) {
            const Chart& c = *charts[k];
            const Cell& cell = cells[k];
            const auto fault = [&](StressCheck check, const std::string& words) {
                faults.push_back({k, check, words});
            };
            std::vector<StressText> mine;
            std::vector<QRectF> marks;
            std::vector<std::pair<QPointF, QPointF>> lines;
            for (size_t i = cell.from; i < cell.to; ++i) {
                const CanvasOp& op = ops[i];
                if (op.kind == CanvasOp::Text && !op.text.isEmpty()) {
                    mine.push_back(placedText(op, target.measured));
                } else if ((op.kind == CanvasOp::Ellipse || op.kind == CanvasOp::Rectangle) &&
                           op.penColour == s.ChartDataLine && op.penStyle != PenStyle::Null &&
                           op.c - op.a < cellW / 10 && op.d - op.b < cellH / 10) {
                    marks.emplace_back(QPointF(op.a, op.b), QPointF(op.c, op.d));
                } else if (op.kind == CanvasOp::Polygon && op.penColour == s.ChartDataLine &&
                           c.ChartType != ChartPareto && c.ChartType != ChartSurfaceNet) {
                    QRectF r;
                    for (const CanvasPoint& p : op.points) r |= QRectF(p.x, p.y, 0.01, 0.01);
                    if (r.width() < cellW / 10.0 && r.height() < cellH / 10.0) marks.push_back(r);
                } else if (op.kind == CanvasOp::LineTo && op.penStyle != PenStyle::Null) {
                    lines.emplace_back(QPointF(op.c, op.d), QPointF(op.a, op.b));
                }
            }
            // Every marker of a visible size: three pixels each way from its
            // middle on the screen, as much of the page on paper.
            const double marker = 2 * 3 * px - 1;
            // The diagram's arrowheads are no markers.
            const auto small = std::find_if(marks.begin(), marks.end(), [&](const QRectF& m) {
                return m.width() < marker || m.height() < marker;
            });
            if (c.ChartType != ChartIPO && small != marks.end())
                fault(StressCheck::Marker, "a marker " + std::to_string(int(small->width())) + " x " +
                                               std::to_string(int(small->height())) + " at " +
                                               std::to_string(int(small->center().x())));
            // No marker on the frame: inside the plot, or (a legend's) clear
            // of it.
            const bool framed = c.ChartType != ChartIPO && c.ChartType != ChartSurfaceNet &&
                                c.ChartType != ChartResponse2 && c.ChartType != ChartResponse3 &&
                                c.ChartType != ChartBlank;
            if (geometry && framed) {
                const QRectF plot(QPointF(c.iPlotLeft, c.iPlotTop), QPointF(c.iPlotRight, c.iPlotBottom));
                for (const QRectF& m : marks)
                    if (plot.intersects(m) && !plot.adjusted(-1, -1, 1, 1).contains(m)) {
                        fault(StressCheck::Frame, "a marker on the frame at " + std::to_string(int(m.center().x())) +
                                                      ", " + std::to_string(int(m.center().y())));
                        break;
                    }
            }
            // Texts: inside the cell with a margin, legible, clear of marks
            // and lines.
            const double margin = 2 * px;
            const double legible = 8 * px;
            for (const StressText& t : mine) {
                const std::string words = t.op->text.toStdString();
                const QRectF in = QRectF(cell.rect).adjusted(margin, margin, -margin, -margin);
                if (!QRectF(cell.rect).contains(t.bounds))
                    fault(StressCheck::Cell, words);
                else if (!in.contains(t.bounds))
                    fault(StressCheck::Margin, words);
                if (t.op->font.height < legible - 0.5)
                    fault(StressCheck::Size, words + " is " + std::to_string(t.op->font.height) + " high");
                for (const QRectF& m : marks)
                    if (t.bounds.adjusted(1, 1, -1, -1).intersects(m)) {
                        fault(StressCheck::OnMark, words + " on a marker");
                        break;
                    }
                // A text on its own box blanks the lines under it.
                if (!t.op->textOpaque)
                    for (const auto& [a, b] : lines)
                        if (segmentCrosses(a, b, t.bounds, 1)) {
                            fault(StressCheck::OnMark, words + " on a line");
                            break;
                        }
                texts.emplace_back(k, t);
            }
            // One size for the labels of one axis: the texts that hang from
            // one row (category and tick labels) and those that end at one
            // column (the Y labels).
            // A text hangs from its row by its glyphs' top; a Y label ends
            // at its column.
            const auto rowOf = [](const StressText& t) -> std::optional<std::pair<int, int32_t>> {
                if (t.op->font.escapement != 0) return std::nullopt;
                if (t.op->vAlign == TextVAlign::Top && t.op->hAlign == TextHAlign::Centre)
                    return std::pair{0, static_cast<int32_t>(std::lround(t.bounds.top()))};
                if (t.op->hAlign == TextHAlign::Right && t.op->vAlign == TextVAlign::Baseline && isNumber(t.op->text))
                    return std::pair{1, t.op->a};
                return std::nullopt;
            };
            std::map<std::pair<int, int32_t>, std::set<int32_t>> rowsOfTexts;
            for (const StressText& t : mine)
                if (const auto row = rowOf(t)) rowsOfTexts[*row].insert(t.op->font.height);
            for (const auto& [at, sizes] : rowsOfTexts)
                if (sizes.size() > 1)
                    fault(StressCheck::Size, std::string(at.first ? "labels ending at x " : "labels under row ") +
                                                 std::to_string(at.second) + " in " +
                                                 std::to_string(sizes.size()) + " sizes");

            // Labels of different values read differently: a text cut short
            // names one name of the chart alone, and numbers are whole.
            QStringList names{c.sTitle, c.sXlabel, c.sYlabel, c.sText1, c.sText2};
            QStringList labels;
            // The diagram writes a factor's levels after its name.
            for (const DataPoint& p : c.DataPoints)
                labels << p.sId << p.sId2 << (c.ChartType == ChartRun ? QStringLiteral("= ") + p.sId2 : QString())
                       << (c.ChartType == ChartIPO && p.fX > 0
                               ? p.sId + QStringLiteral(" (") + num::userSingleText(p.fX) + QStringLiteral(") ")
                               : QString());
            for (const StressText& t : mine) {
                const QString& text = t.op->text;
                const qsizetype dots = text.indexOf(QStringLiteral("..."));
                if (dots < 0) continue;
                const QString start = text.left(dots), end = text.mid(dots + 3);
                std::set<QString> meant;
                for (const QString& n : names + labels)
                    if (n.startsWith(start) && n.endsWith(end) && n.size() >= start.size() + end.size())
                        meant.insert(n);
                if (meant.empty() || std::all_of(meant.begin(), meant.end(), [](const QString& n) { return isNumber(n); }))
                    fault(StressCheck::ReadsApart, "a number cut: " + text.toStdString());
                else if (std::count_if(meant.begin(), meant.end(), [&](const QString& n) { return labels.contains(n); }) > 1)
                    fault(StressCheck::ReadsApart, "cut to what other names begin with: " + text.toStdString());
            }
            // The titles are there, whole or shortened.
            for (const QString& want : {c.sTitle, c.sXlabel, c.sYlabel}) {
                if (want.isEmpty() || c.ChartType == ChartIPO) continue;
                const bool there = std::any_of(mine.begin(), mine.end(), [&](const StressText& t) {
                    const QString& text = t.op->text;
                    const qsizetype dots = text.indexOf(QStringLiteral("..."));
                    return text == want || (dots > 0 && want.startsWith(text.left(dots)) &&
                                            want.endsWith(text.mid(dots + 3)));
                });
                if (!there) fault(StressCheck::Missing, "missing: " + want.toStdString());
            }
            // Tick labels of one axis each read differently.
            for (const auto& [at, sizes] : rowsOfTexts) {
                std::map<QString, int> seen;
                for (const StressText& t : mine) {
                    if (rowOf(t) == at && isNumber(t.op->text) && ++seen[t.op->text] == 2)
                        fault(StressCheck::ReadsApart, "two ticks read " + t.op->text.toStdString());
                }
            }
            // The figures of the limit read-out are the limits rounded.
            for (const StressText& t : mine) {
                // Items end at ", " (a decimal comma has no space after it).
                static const QRegularExpression readout(QStringLiteral("(LDL|Mean|UDL)=(.+?)(?=, |,?$)"));
                auto it = readout.globalMatch(t.op->text);
                while (it.hasNext()) {
                    const auto m = it.next();
                    const auto shown = num::userNumber(m.captured(2).trimmed());
                    if (!shown) continue;
                    const float v = m.captured(1) == u"LDL" ? c.fLowerLimit : m.captured(1) == u"UDL" ? c.fUpperLimit : c.fCentreLine;
                    if (std::fabs(*shown - v) > lastFigure(m.captured(2).trimmed()) / 2 * 1.0001)
                        fault(StressCheck::Figures, m.captured(0).toStdString() + " for " + std::to_string(v));
                }
            }
            if (!geometry) continue;
            // The tick labels of a numeric scale: their values where they
            // stand, in the figures shown, and more than one of them.
            const bool normal = c.ChartType == ChartNormalResiduals || c.ChartType == ChartNormalEffects ||
                                c.ChartType == ChartNormalRegResiduals;
            const bool xScale = c.xAxisCount < 1 && c.ChartType != ChartBlank && c.ChartType != ChartIPO &&
                                c.ChartType != ChartSurfaceNet && c.ChartType != ChartResponse2 &&
                                c.ChartType != ChartResponse3;
            int xTicks = 0;
            for (const StressText& t : mine) {
                const CanvasOp& op = *t.op;
                const auto v = num::userNumber(op.text);
                if (!v || op.font.escapement != 0) continue;
                const double unit = lastFigure(op.text);
                if (xScale && op.vAlign == TextVAlign::Top && op.hAlign == TextHAlign::Centre &&
                    std::abs(t.bounds.top() - (c.iAxisY + c.PctToHeight(1.5))) <= 2 * px) {
                    ++xTicks;
                    const double there = c.fXMin + double(op.a - c.iPlotLeft) * (double(c.fXMax) - c.fXMin) /
                                                         (c.iPlotRight - c.iPlotLeft);
                    const double pixel = std::fabs((double(c.fXMax) - c.fXMin) / (c.iPlotRight - c.iPlotLeft));
                    // A label at the cell's edge may move inwards, as far as
                    // it still stands over its tick.
                    const double edge = c.PctToWidth(0.5f) + 3 * px + 1;
                    const bool atEdge = t.bounds.left() <= cell.rect.left() + edge ||
                                        t.bounds.right() >= cell.rect.left() + cell.rect.width() - edge;
                    const double tick = c.iPlotLeft + (*v - c.fXMin) * (c.iPlotRight - c.iPlotLeft) /
                                                          (double(c.fXMax) - c.fXMin);
                    const bool over = tick >= t.bounds.left() - 1 && tick <= t.bounds.right() + 1;
                    if (std::fabs(*v - there) > unit / 2 + 1.5 * pixel && !(atEdge && over))
                        fault(StressCheck::Figures, "x tick " + op.text.toStdString() + " stands at " + std::to_string(there));
                }
                if (!normal && c.ChartType != ChartContour && op.hAlign == TextHAlign::Right &&
                    op.vAlign == TextVAlign::Baseline && op.a == c.iPlotLeft - c.PctToWidth(1.5) &&
                    c.fYMax != c.fYMin) {
                    const double there = c.fYMin + double(op.b - c.iPlotBottom) * (double(c.fYMax) - c.fYMin) /
                                                         (c.iPlotTop - c.iPlotBottom);
                    const double pixel = std::fabs((double(c.fYMax) - c.fYMin) / (c.iPlotTop - c.iPlotBottom));
                    if (std::fabs(*v - there) > unit / 2 + 1.5 * pixel)
                        fault(StressCheck::Figures, "y tick " + op.text.toStdString() + " stands at " + std::to_string(there));
                }
            }
            if (xScale && xTicks < 2)
                fault(StressCheck::ReadsApart, std::to_string(xTicks) + " tick labels on the X scale");
        }
        // No two texts on one another.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const StressText& a = texts[i].second;
                const StressText& b = texts[j].second;
                if (a.op->text == b.op->text && a.bounds == b.bounds) continue;
                if (boxesOverlap(a.corners, b.corners, 1))
                    faults.push_back({texts[i].first, StressCheck::Overlap,
                                      a.op->text.toStdString() + " over " + b.op->text.toStdString()});
            }
        return faults;
    }

    // Reports each fault once as a failure.
    static void report(const std::vector<StressFault>& faults, const std::vector<const StressCase*>& cases,
                       const std::string& where) {
        std::set<std::string> told;
        for (const StressFault& f : faults) {
            const StressCase& k = *cases[std::min(f.chart, cases.size() - 1)];
            const std::string line = where + " | " + k.name + ": " + checkName(f.check) + ": " + f.text;
            if (told.insert(line).second) ADD_FAILURE() << line;
        }
    }
};

class ChartStressKindTest : public ChartStressTest, public ::testing::WithParamInterface<size_t> {};

// Each kind alone on the page of every target.
TEST_P(ChartStressKindTest, AloneOnEveryTarget) {
    const StressCase& k = stressCases()[GetParam()];
    for (const StressTarget& target : stressTargets())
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
    for (const StressTarget& target : stressTargets())
        report(drawAndCheck(six, target), six, "six from " + std::to_string(GetParam() * 6) + ", " + target.name);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChartStressPageTest,
                         ::testing::Range<size_t>(0, (stressCases().size() + 5) / 6));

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
        const StressTarget target{"first-run window, image", w, h, TargetScreen, true, 96};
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
        const StressTarget target{"first-run window, image", w, h, TargetScreen, true, 96};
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
