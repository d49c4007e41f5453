// Room for every text and marker of a chart, at the first-run size
// (600 x 400), on a 1,024 x 768 and a 1,600 x 1,200 screen, alone and six to
// a page: the probability labels of a 2^7 screening study's normal plot stand
// apart, the stacked averages of a pairwise comparison near 250,000 keep off
// the scale's texts and ticks and off the frame, and the held factors of a
// contour plot or a response-surface net with long names are each shown
// whole, one from the next.

#include "analysis/chartsettings.h"
#include "analysis/contourplot.h"
#include "analysis/pairwise.h"
#include "analysis/responsesurface.h"
#include "analysis/screening.h"
#include "chartviewfixture.h"
#include "charts/drawerrors.h"
#include "charts/measuredrecording.h"
#include "charts/recordingcanvas.h"
#include "frame/settings.h"
#include "platform/paths.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "stats/regressfixture.h"
#include "support/factorystudy.h"
#include "support/userlocale.h"

#include <QRegularExpression>
#include <functional>

namespace vx::test {
namespace {

// Colours that tell the chart's parts apart in the recording.
constexpr CanvasColour RoomAxes = 0x101010;
constexpr CanvasColour RoomData = 0x0000C0;

// The pages a chart is drawn on.
constexpr std::pair<int32_t, int32_t> RoomPages[] = {{380, 344}, {600, 400}, {1024, 768}, {1600, 1200}};

// What one chart drew: its texts' boxes as the canvas measured them, its
// markers' bounds and its line segments with their colours.
struct ChartDrawing {
    struct Text {
        QString text;
        QRect box;
        int32_t height; // the font's
    };
    struct Segment {
        QLine line;
        CanvasColour colour;
    };
    std::vector<Text> texts;
    std::vector<QRect> marks;
    std::vector<Segment> segments;
};

// The box of a recorded text as the canvas that recorded it measures it:
// the glyphs' box, the font's height with four fifths of it above the
// baseline.
QRect measuredBox(RecordingCanvas& rc, const CanvasOp& op) {
    rc.setFont(op.font);
    const CanvasSize size = rc.textExtent(op.text);
    const int32_t h = std::max(1, op.font.height);
    int32_t left = op.a;
    if (op.hAlign == TextHAlign::Centre) left -= size.width / 2;
    if (op.hAlign == TextHAlign::Right) left -= size.width;
    const int32_t ascent = size.ascent > 0 ? size.ascent : size.height * 4 / 5;
    int32_t baseline = op.b + ascent;
    if (op.vAlign == TextVAlign::Baseline) baseline = op.b;
    if (op.vAlign == TextVAlign::Bottom) baseline = op.b - (size.height - ascent);
    const int32_t up = std::min(ascent, h * 4 / 5), down = std::min(size.height - ascent, h - h * 4 / 5);
    return QRect(left, baseline - up, size.width, up + down);
}

// The drawings of the page's charts, each from the ops whose place lies in
// its cell.
std::vector<ChartDrawing> readCharts(RecordingCanvas& rc) {
    std::vector<ChartDrawing> out;
    std::vector<QRect> cells;
    for (const auto& c : chartPage().Charts) {
        cells.emplace_back(c->ox, c->oy, c->iWidth, c->iHeight);
        out.emplace_back();
    }
    const auto cellOf = [&](QPoint p) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].contains(p)) return int(i);
        return -1;
    };
    const std::vector<CanvasOp> ops = rc.ops();
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
        case CanvasOp::Text:
            if (const int k = cellOf({op.a, op.b}); k >= 0 && !op.text.isEmpty())
                out[size_t(k)].texts.push_back({op.text, measuredBox(rc, op), op.font.height});
            break;
        case CanvasOp::LineTo:
            if (const int k = cellOf({op.c, op.d}); k >= 0 && op.penStyle != PenStyle::Null)
                out[size_t(k)].segments.push_back({QLine(op.c, op.d, op.a, op.b), op.penColour});
            break;
        case CanvasOp::Ellipse:
        case CanvasOp::Rectangle:
            // Markers are small; the plot's and the cell's fills are not.
            if (const int k = cellOf({op.a, op.b});
                k >= 0 && op.penColour == RoomData && op.c - op.a <= 40 && op.d - op.b <= 40)
                out[size_t(k)].marks.push_back(QRect(QPoint(op.a, op.b), QPoint(op.c, op.d)));
            break;
        case CanvasOp::Polygon:
            if (op.penColour == RoomData && !op.points.empty()) {
                QPolygon poly;
                for (const CanvasPoint& p : op.points) poly << QPoint(p.x, p.y);
                const QRect r = poly.boundingRect();
                if (const int k = cellOf(r.center()); k >= 0 && r.width() <= 40 && r.height() <= 40)
                    out[size_t(k)].marks.push_back(r);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

bool segmentMeets(const QLine& l, const QRect& box) {
    const int steps = std::max({1, std::abs(l.dx()), std::abs(l.dy())});
    for (int i = 0; i <= steps; ++i)
        if (box.contains(QPoint(l.x1() + l.dx() * i / steps, l.y1() + l.dy() * i / steps))) return true;
    return false;
}

// Texts that touch, of the pairs in which one is `of` (every pair for
// none): no pixel between their glyphs' boxes, or, with `lineRoom`, less
// room than lines of text keep, a fifth of the smaller font's height.
QStringList touchingTexts(const ChartDrawing& d, const std::function<bool(const QString&)>& of = {},
                          bool lineRoom = false) {
    QStringList out;
    for (size_t i = 0; i < d.texts.size(); ++i)
        for (size_t j = i + 1; j < d.texts.size(); ++j) {
            if (of && !of(d.texts[i].text) && !of(d.texts[j].text)) continue;
            const int32_t gap = lineRoom ? std::max(1, std::min(d.texts[i].height, d.texts[j].height) / 5) : 1;
            if (d.texts[i].box.adjusted(-gap, -gap, gap, gap).intersects(d.texts[j].box))
                out << d.texts[i].text + QStringLiteral(" / ") + d.texts[j].text;
        }
    return out;
}

class TextRoomTest : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        colours();
    }
    void TearDown() override {
        paths::setProgramFolder(QString());
        ChartViewTest::TearDown();
    }
    void renew() {
        fresh();
        colours();
    }
    // A fresh program with the study of this seed open (no study where the
    // generator could not draw one).
    FactoryStudy factoryStudy(uint64_t seed, const FactoryShape& shape) {
        renew();
        FactoryStudy f = makeFactoryStudy(seed, shape);
        if (f.study) f.install();
        return f;
    }
    void colours() {
        paths::setProgramFolder(builtFolder());
        ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
        settings().NumSF = 4;
        settings().ContourCellSize = 20;
        settings().ChartAxes = RoomAxes;
        settings().ChartDataLine = RoomData;
    }
    // The page drawn at w x h on the recording canvas (measured as the image
    // canvas measures texts, or by the recording's own rule), chart by chart.
    static std::vector<ChartDrawing> drawn(int32_t w, int32_t h, bool measured) {
        std::unique_ptr<RecordingCanvas> rc =
            measured ? std::make_unique<MeasuredRecording>() : std::make_unique<RecordingCanvas>();
        DrawErrors errors;
        int32_t height = h;
        chartPage().gphDrawAll(*rc, w, height, TargetScreen, chartStyleFromSettings(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        return readCharts(*rc);
    }
    QTemporaryDir dir;
    // Every page size, measured both ways.
    static void onEveryPage(const std::function<void(const std::vector<ChartDrawing>&, const std::string&)>& check) {
        for (const auto& [w, h] : RoomPages)
            for (const bool measured : {false, true})
                check(drawn(w, h, measured),
                      std::to_string(w) + " x " + std::to_string(h) + (measured ? ", measured" : ", recorded"));
    }
};

// ------------------------------------------------------------ normal plot

// A 2^7 in standard order, one observation a run near 250,000: effects of
// a few tenths on A, B and AB, small ones elsewhere, and its 127 contrasts.
std::shared_ptr<Study> screening128() {
    std::vector<std::vector<QString>> levels(7, {QStringLiteral("-1"), QStringLiteral("1")});
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int r = 0; r < 128; ++r) {
        std::vector<int> codes;
        for (int f = 0; f < 7; ++f) codes.push_back((r >> f & 1) + 1);
        runs.push_back(codes);
        const auto sign = [&](int f) { return (r >> f & 1) ? 1.0 : -1.0; };
        const double y = 250000.0 + 0.30 * sign(0) - 0.18 * sign(1) + 0.07 * sign(0) * sign(1) +
                         0.01 * double((r * 37 + 11) % 17 - 8);
        data.push_back({float(y)});
    }
    auto s = numericStudy(levels, runs, 1, data);
    for (int word = 1; word < 128; ++word) {
        QString name;
        for (int f = 0; f < 7; ++f)
            if (word >> f & 1) name += QChar(u'A' + f);
        std::vector<float> coefs;
        for (int r = 0; r < 128; ++r) {
            float v = 1;
            for (int f = 0; f < 7; ++f)
                if (word >> f & 1) v *= (r >> f & 1) ? 1.0f : -1.0f;
            coefs.push_back(v);
        }
        addContrast(*s, name, name.size() == 1 ? name[0].unicode() - 'A' + 1 : 0, coefs);
    }
    s->ANOVA_sRVkey = QStringLiteral("v1");
    return s;
}

// The probabilities of the grid read apart: no label touches another text
// of its chart, alone or six to a page, at every size; the middle and both
// ends stay named. The study of the 2^7 above, and 2^7 screening studies of
// the factory generator (full or fractions).
TEST_F(TextRoomTest, NormalPlotLabelsStandApart) {
    const auto check = [&](Study& s) {
        for (const int count : {1, 6}) {
            chartPage().gphStart();
            SetupScreePlot(chartPage(), s, stats, count == 1 ? QStringLiteral("1") : QStringLiteral("1,1,1,1,1,1"), 10);
            ASSERT_EQ(chartPage().Charts.count(), count) << boxTexts().join(u'|').toStdString();
            onEveryPage([&](const std::vector<ChartDrawing>& charts, const std::string& page) {
                for (const ChartDrawing& d : charts) {
                    const auto probability = [](const QString& t) {
                        return t.size() == 4 && t.startsWith(shownNumber(QStringLiteral("0.")));
                    };
                    EXPECT_EQ(touchingTexts(d), QStringList()) << count << " on " << page;
                    EXPECT_EQ(touchingTexts(d, probability, true), QStringList()) << count << " on " << page;
                    QStringList shown;
                    for (const auto& t : d.texts) shown << t.text;
                    for (const char* p : {"0.01", "0.50", "0.99"})
                        EXPECT_TRUE(shown.contains(shownNumber(QString::fromLatin1(p))))
                            << p << " missing, " << count << " on " << page;
                }
            });
        }
    };
    check(*screening128());
    FactoryShape shape;
    shape.minFactors = shape.maxFactors = 7;
    shape.minLevels = shape.maxLevels = 2;
    shape.allNumeric = true;
    shape.emptyCells = shape.emptyRuns = 0;
    forEachFactorySeed({1, 2, 3, 5, 8}, [&](uint64_t seed) {
        const FactoryStudy f = factoryStudy(seed, shape);
        ASSERT_TRUE(f.study) << f.describe();
        f.study->ANOVA_sRVkey = QStringLiteral("v1");
        SCOPED_TRACE(f.describe());
        check(*f.study);
    });
}

// ------------------------------------------------------------ pairwise

// Twelve runs of three replications near 250,000: five share an average,
// three others another, so that their dots stack five and three deep.
std::shared_ptr<Study> pairwiseStudy() {
    const double averages[] = {250000.0, 250000.0, 250000.0, 250000.0, 250000.0, 249999.85,
                               250000.25, 250000.25, 250000.25, 249999.9, 250000.1, 250000.15};
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int r = 0; r < 12; ++r) {
        runs.push_back({r % 4 + 1, r / 4 + 1});
        const double a = averages[r];
        data.push_back({float(a - 0.0625), float(a), float(a + 0.0625)});
    }
    auto s = numericStudy({{"1", "2", "3", "4"}, {"1", "2", "3"}}, runs, 3, data);
    s->PAIRWISE_sRVkey = QStringLiteral("v1");
    s->PAIRWISE_fAlpha = 0.05f;
    s->PAIRWISE_iAlgorithm = 0;
    return s;
}

// No stacked dot on a text, on a tick of the scale or on the plot's frame,
// alone or six to a page, at every size: the study above, whose stacks are
// five and three deep, and complete studies of the factory generator.
TEST_F(TextRoomTest, PairwiseStackKeepsOffTheScaleAndTheFrame) {
    const auto check = [&](Study& s) {
        for (const int count : {1, 6}) {
            chartPage().gphStart();
            for (int i = 0; i < count; ++i) Pairwise(chartPage(), s, stats);
            ASSERT_EQ(chartPage().Charts.count(), count) << boxTexts().join(u'|').toStdString();
            size_t dots = 0;
            for (const DataPoint& p : chartAt(1).DataPoints) dots += p.fY != MissingValue;
            onEveryPage([&](const std::vector<ChartDrawing>& charts, const std::string& page) {
                for (size_t k = 0; k < charts.size(); ++k) {
                    const ChartDrawing& d = charts[k];
                    const Chart& c = chartAt(int(k) + 1);
                    const QRect plot(QPoint(c.iPlotLeft, c.iPlotTop), QPoint(c.iPlotRight, c.iPlotBottom));
                    ASSERT_EQ(d.marks.size(), dots) << page;
                    for (const QRect& m : d.marks) {
                        const std::string at = std::to_string(m.center().x()) + ", " +
                                               std::to_string(m.center().y()) + " on " + page;
                        EXPECT_TRUE(plot.adjusted(1, 1, -1, -1).contains(m)) << "a dot on the frame at " << at;
                        for (const auto& t : d.texts)
                            EXPECT_FALSE(t.box.intersects(m)) << "a dot on " << t.text.toStdString() << " at " << at;
                        // The scale's ticks: short strokes of the axes' colour.
                        for (const auto& seg : d.segments)
                            if (seg.colour == RoomAxes && seg.line.dx() == 0 &&
                                std::abs(seg.line.dy()) < c.iHeight / 20) {
                                EXPECT_FALSE(segmentMeets(seg.line, m)) << "a dot on a tick at " << at;
                            }
                    }
                }
            });
        }
    };
    {
        auto s = pairwiseStudy();
        check(*s);
        int deepest = 0;
        for (const DataPoint& p : chartAt(1).DataPoints) deepest = std::max(deepest, int(std::lround(-p.fY / 0.4)));
        EXPECT_EQ(deepest, 4);
    }
    FactoryShape shape;
    shape.maxFactors = 3;
    shape.minReps = 2;
    shape.emptyCells = shape.emptyRuns = 0;
    forEachFactorySeed({1, 2, 3, 5, 8}, [&](uint64_t seed) {
        const FactoryStudy f = factoryStudy(seed, shape);
        ASSERT_TRUE(f.study) << f.describe();
        f.study->PAIRWISE_sRVkey = QStringLiteral("v1");
        f.study->PAIRWISE_fAlpha = 0.05f;
        f.study->PAIRWISE_iAlgorithm = int16_t(seed % 2);
        SCOPED_TRACE(f.describe());
        check(*f.study);
    });
}

// ------------------------------------------------------------ held factors

// Long factor names, the last two held.
const QString HeldNames[] = {
    QStringLiteral("Walzstraße Süd Linie 3 – Ofen A Zonentemperatur"),
    QStringLiteral("Walzstraße Nord Linie 4 – Ofen C Bandgeschwindigkeit"),
    QStringLiteral("Batch 2026-11-03 Frühschicht Düsenvordruck (bar)"),
    QStringLiteral("Batch 2026-11-03 Spätschicht Kühlwassermenge (l/min)"),
};

// A 2^4 of a plane over four factors of long names, the first two free and
// the last two held at 0.125 and 12.5, its linear model.
std::shared_ptr<Study> heldStudy() {
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int r = 0; r < 16; ++r) {
        runs.push_back({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, (r >> 3 & 1) + 1});
        data.push_back({float(-2000000.0 + 3.0 * (r & 1) + 2.0 * (r >> 1 & 1) + (r >> 2 & 1) +
                              0.5 * (r >> 3 & 1) + 0.75 * ((r * 7) % 5))});
    }
    auto s = AddRegressStudy(*app().ThisProblem(), {{"0.125", "0.5"}, {"0.25", "0.5"}, {"0", "0.25"}, {"10", "15"}},
                             runs, 1, data);
    for (int f = 0; f < 4; ++f) app().ThisProblem()->Factors.item(f + 1)->sName = HeldNames[f];
    const std::pair<const char*, float> terms[] = {
        {"0", NoFactorValue}, {"1", FreeFactorValue}, {"2", FreeFactorValue}, {"3", 0.125f}, {"4", 12.5f}};
    for (const auto& [code, value] : terms) s->REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), 0.0f, value));
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    s->CONTOUR_KeyFactor.clear();
    s->CONTOUR_flags = 0;
    return s;
}

// The conditions, each "name = value", as the chart is to show them.
QStringList heldConditions() {
    return {HeldNames[2] + QStringLiteral(" = ") + ValueToText(0.125f),
            HeldNames[3] + QStringLiteral(" = ") + ValueToText(12.5f)};
}

// The model's conditions read "Subject to:" and then each held factor with
// its value, set apart from the next.
TEST_F(TextRoomTest, ConditionsAreSeparated) {
    auto s = heldStudy();
    Regress model;
    model.Init(*s);
    const QStringList c = heldConditions();
    EXPECT_EQ(model.GetConditions(0), QStringLiteral("Subject to: ") + c[0] + QStringLiteral("; ") + c[1]);
    EXPECT_EQ(model.GetConditions(3), QStringLiteral("Subject to: ") + c[1]);
}

// The conditions line of the contour plot and of the net stands whole on
// as many lines as it takes, each condition with its value, none cut,
// alone and six to a page, at every size: the study above, and studies of
// the factory generator with the first two factors free and the others held
// between their lowest and highest levels.
TEST_F(TextRoomTest, HeldFactorsStandWholeOnLines) {
    const auto check = [&](Study& s, const QStringList& wanted) {
        for (const int kind : {int(ChartContour), int(ChartSurfaceNet)}) {
            for (const int count : {1, 6}) {
                SCOPED_TRACE(kind);
                chartPage().gphStart();
                for (int i = 0; i < count; ++i) {
                    if (kind == ChartContour)
                        SetupContourPlot(chartPage(), s, stats, QString(), nullptr);
                    else
                        SetupRSM(chartPage(), s, stats);
                }
                ASSERT_EQ(chartPage().Charts.count(), count) << boxTexts().join(u'|').toStdString();
                onEveryPage([&](const std::vector<ChartDrawing>& charts, const std::string& page) {
                    for (size_t k = 0; k < charts.size(); ++k) {
                        const Chart& c = chartAt(int(k) + 1);
                        const QRect cell(c.ox, c.oy, c.iWidth, c.iHeight);
                        // The lines of the conditions, in the order drawn.
                        const QString conditions = kind == ChartContour ? c.sText1 : c.sText2;
                        // (Not a number of a scale that the conditions hold too.)
                        static const QRegularExpression number(QStringLiteral("^[-+0-9.,eE\u2212 ]+$"));
                        const auto isCondition = [&](const QString& t) {
                            return conditions.contains(t) && t != c.sXlabel && t != c.sYlabel &&
                                   !number.match(t).hasMatch();
                        };
                        QStringList lines;
                        for (const auto& t : charts[k].texts) {
                            if (t.box.top() >= c.iPlotTop) continue;
                            // A condition's line, or one cut short (not the Y title's).
                            const QString kept = t.text.section(QRegularExpression(QStringLiteral("\\.\\.\\.|\u2026")), 0, 0);
                            const bool title = kept != t.text && (c.sXlabel.startsWith(kept) || c.sYlabel.startsWith(kept));
                            if (!isCondition(t.text) && (kept == t.text || title || !isCondition(kept))) continue;
                            lines << t.text;
                            EXPECT_TRUE(cell.contains(t.box)) << t.text.toStdString() << " on " << page;
                            EXPECT_LT(t.box.bottom(), c.iPlotTop) << t.text.toStdString() << " on " << page;
                        }
                        const QString above = lines.join(u' ');
                        EXPECT_FALSE(above.contains(QStringLiteral("...")) || above.contains(QChar(0x2026))) << above.toStdString() << " on " << page;
                        // Each whole, and set apart from the next.
                        for (qsizetype i = 0; i < wanted.size(); ++i) {
                            const QString condition = i + 1 < wanted.size() ? wanted[i] + u';' : wanted[i];
                            EXPECT_TRUE(above.contains(condition)) << condition.toStdString() << " not in \""
                                                                   << above.toStdString() << "\" on " << page;
                        }
                        // No line of them on another text (the scales' numbers may be
                        // parts of the conditions' texts too: only the lines count).
                        const auto isLine = [&](const QString& t) { return lines.contains(t); };
                        EXPECT_EQ(touchingTexts(charts[k], isLine), QStringList()) << page << ", " << count << " a page";
                    }
                });
            }
        }
    };
    {
        auto s = heldStudy();
        check(*s, heldConditions());
    }
    FactoryShape shape;
    shape.minFactors = 3;
    shape.maxFactors = 4;
    shape.maxLevels = 3;
    shape.allNumeric = true;
    shape.emptyCells = shape.emptyRuns = 0;
    shape.designs = FactoryFull | FactoryFraction;
    int plotted = 0, tried = 0;
    forEachFactorySeed({1, 2, 3, 5, 8}, [&](uint64_t seed) {
        const FactoryStudy f = factoryStudy(seed, shape);
        ASSERT_TRUE(f.study) << f.describe();
        Study& s = *f.study;
        SCOPED_TRACE(f.describe());
        s.REGRESS_sRVkey = QStringLiteral("v1");
        s.REGRESS_iFlag = 0;
        s.REGRESS_Rterms.clear();
        s.REGRESS_Rterms.add(regressTerm(QStringLiteral("0"), 0.0f, NoFactorValue));
        QStringList wanted;
        for (int k = 1; k <= s.Factors.count(); ++k) {
            const QString key = s.GetFactorKey(k);
            const float held = k <= 2 ? FreeFactorValue : float((s.FGetMinLevel(key) + s.FGetMaxLevel(key)) / 2);
            s.REGRESS_Rterms.add(regressTerm(QString::number(k), 0.0f, held));
            if (k > 2) wanted << s.GetFactorName(k) + QStringLiteral(" = ") + ValueToText(held);
        }
        s.sRSM_f1Key = s.GetFactorKey(1);
        s.sRSM_f2Key = s.GetFactorKey(2);
        s.CONTOUR_KeyFactor.clear();
        s.CONTOUR_flags = 0;
        ++tried;
        // A model the data cannot fit (too few degrees of freedom left) is
        // refused with its message and draws nothing: no study to check.
        chartPage().gphStart();
        SetupContourPlot(chartPage(), s, stats, QString(), nullptr);
        if (chartPage().Charts.count() == 0) {
            EXPECT_TRUE(boxTexts().join(u'|').contains(QStringLiteral("Insufficent D.O.F. to compute this equation")))
                << boxTexts().join(u'|').toStdString();
            return;
        }
        ++plotted;
        check(s, wanted);
    });
    if (!factorySeedsReplayed()) EXPECT_GE(2 * plotted, tried);
}

} // namespace
} // namespace vx::test
