// The texts of every chart kind on a page of one chart and of six: each
// inside its own cell and clear of every other, with long titles, names and
// captions, values below zero and values near 1e-9. Numbers are never cut;
// only long names may end in "...".

#include "chartfixture.h"
#include "platform/numtext.h"
#include "support/chartreading.h"
#include "support/userlocale.h"

#include <QRegularExpression>
#include <functional>
#include <set>

namespace vx::test {
namespace {

// Fills one chart of every listed kind with long or tiny-valued sample data, draws it on a
// recording canvas and checks the recorded texts. A filler sets up a chart and hands back the
// strings a reader must be able to find; checkPage lays the charts out, draws the page once,
// assigns every text to a cell and then compares texts with cells, with one another and with those
// strings. A second fixture draws single charts at three widths and judges just the row of names
// under the axis. These long strings are shared by the fillers, so titles and names compete for
// room.
const QString LongResponse = QStringLiteral("Tensile strength after ageing (SD)");
const QString LongFactor = QStringLiteral("Thickness of the moulded wall (mm)");
const QString LongSecond = QStringLiteral("Hold pressure at the gate (bar)");

// Residual-like values about zero, of the size given.
float aboutZero(int i, float size) {
    // The remainder runs from 0 to 16, so the result stays within -size .. size, and because 37
    // and 17 share no factor, 17 successive i give 17 different values. For i = 1 the remainder is
    // 3, giving -5/8 of size, or -0.03125 for size 0.05. Keep i at zero or above: a negative
    // remainder would leave the range.
    return size * static_cast<float>(((i * 37) % 17) - 8) / 8.0f;
}

// A response plot of 2 x 2 x 2 nodes, its titles level or turned.
QStringList fillResponse3(Chart& c, bool turned) {
    setTexts(c, {.title = QStringLiteral("Response plot of ") + LongResponse, .xLabel = LongFactor,
                 .yLabel = LongSecond, .text1 = QStringLiteral("Cooling time in the mould (s)")});
    // The two response-plot cases for three factors differ in this value alone; their texts and
    // nodes are the same.
    c.fValue = turned ? 1 : 0;
    // The indices become digits of the label, so nodes can be told apart in a failure message: x =
    // 1, y = 2, z = 1 reads "1.121". Level names work the same way, k = 1 and l = 2 giving "21".
    addResponseNodes(
        c, 2, 2, 2, [](int x, int y, int z) { return QStringLiteral("1.%1").arg(x * 100 + y * 10 + z); },
        [](int k, int l) { return QString::number(10 * l + k); });
    return QStringList{c.sTitle, c.sXlabel, c.sYlabel, c.sText1};
}

// A scree plot (sums of squares near 1e-9 as joined points, each labelled
// with its contrast) or a Pareto chart (half effects as bars, each named
// under the axis).
QStringList fillScreening(Chart& c, bool scree) {
    // Both kinds use the same eight contrasts and the same caption; the flag picks titles, value
    // curve, joining and the field that holds the name.
    setTexts(c, {.title = scree ? QStringLiteral("Scree plot of contrast sums of squares")
                                : QStringLiteral("Pareto chart of effects"),
                 .xLabel = scree ? QStringLiteral("Contrast") : QStringLiteral("Contrasts"),
                 .yLabel = scree ? QStringLiteral("SS(C)") : QStringLiteral("l-hat/2"),
                 .text1 = LongResponse + QStringLiteral(" (averages)")});
    c.xAxisCount = 9;
    const char* names[] = {"B", "C", "AC", "AB", "AD", "A", "D", "BCD"};
    for (int k = 1; k <= 8; ++k) {
        // The values fall with k but stay above zero: the scree goes from 2e-9 down to about
        // 3.1e-11 at k = 8, the Pareto bars from 3e-9 to 3.75e-10. Axis numbers must stay readable
        // at that size.
        const float value = scree ? 2.0e-9f / float(k * k) : 3.0e-9f / float(k);
        // Scree points after the first are joined to the one before. The contrast name then goes
        // into sId2 for the scree plot and into sId for the Pareto chart, and idf changes with it,
        // so the three must be kept in step.
        DataPoint* p = addPoint(c, float(k), value, scree ? 1 : 0, scree && k > 1);
        (scree ? p->sId2 : p->sId) = QString::fromLatin1(names[k - 1]);
        p->idf = scree ? 2 : 0;
    }
    return QStringList{c.sTitle, c.sXlabel, c.sYlabel, c.sText1};
}

using TextKindFiller = std::function<QStringList(Chart&)>;

// One row of the table that drives the page test. Kind and filler belong together, as a filler
// sets the fields its kind draws from.
struct TextKindCase {
    // Appears in the failure trace, so two rows of the same kind need different names.
    const char* name;
    int32_t kind;
    // Fills a new chart and returns the texts that must be found on the drawing, whole or
    // recognisably shortened. A text that is set but left out of the list is still checked for its
    // cell and for overlaps.
    TextKindFiller fill;
};

const std::vector<TextKindCase>& textKindCases() {
    // The list is static because the test keeps pointers to its elements; a list returned by value
    // would leave them dangling. The order decides which kinds share a page of six.
    static const std::vector<TextKindCase> cases = {
        {"decision chart", ChartDecision, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("ANOM chart of run averages for ") + LongResponse,
                          .xLabel = QStringLiteral("Run number"), .yLabel = LongResponse,
                          .text1 = QStringLiteral("Run order"),
                          .text2 = QStringLiteral("v=14, H=2.883, alpha=0.05"), .type = QStringLiteral("X-bar")});
             c.xAxisCount = 12;
             for (int r = 1; r <= 12; ++r) {
                 // Points swing up to 0.05 either way, so some lie outside the limits set below:
                 // runs 5 and 11 are above 0.0345, runs 6 and 12 below -0.0321.
                 DataPoint* p = addPoint(c, float(r), aboutZero(r, 0.05f), 1, r > 1);
                 p->sId = QString::number(r);
                 p->idf = 1;
             }
             // The middle value is halfway between the outer two: (-0.0321 + 0.0345) / 2 = 0.0012.
             c.SetLimits(-0.0321f, 0.0012f, 0.0345f);
             return QStringList{c.sTitle, c.sYlabel, c.sXlabel, c.sText1, c.sText2};
         }},
        {"marginal means", ChartMarginalMeans, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Marginal means"), .xLabel = QStringLiteral("Main effects"),
                          .yLabel = LongResponse, .type = QStringLiteral("Mean")});
             c.xAxisCount = 6;
             const QString names[] = {LongFactor, LongSecond, QStringLiteral("Cooling time in the mould (s)")};
             for (int g = 0; g < 3; ++g)
                 for (int l = 1; l <= 2; ++l) {
                     // Positions run from 1 to 6, two for each factor, and joining starts afresh
                     // at l = 1 so no line crosses from one factor to the next. Taking 0.2 off
                     // leaves most means below zero: position 1 gives -0.25 - 0.2 = -0.45.
                     DataPoint* p = addPoint(c, float(2 * g + l), aboutZero(2 * g + l, 0.4f) - 0.2f, 1, l > 1);
                     p->sId = QString::number(200 + 50 * (2 * g + l));
                     // Having the factor's name on the point also lets checkPage accept a
                     // shortened group name as a name.
                     p->sId2 = names[g];
                     p->idf = 1;
                 }
             // A group name sits midway between its two levels: 1.5, 3.5 and 5.5.
             for (int g = 0; g < 3; ++g) addGroupName(c, float(2 * g + 1.5), names[g]);
             // The three factor names are not demanded here, so a missing group name would not
             // fail the case.
             return QStringList{c.sTitle, c.sYlabel, c.sXlabel};
         }},
        {"effects plot", ChartEffects2, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Interaction plot of ") + LongFactor + QStringLiteral(" and ") +
                                   LongSecond,
                          .xLabel = LongFactor, .yLabel = LongResponse, .text1 = QStringLiteral("All data"),
                          .text2 = LongSecond});
             c.xAxisCount = 3;
             for (int series = 0; series < 2; ++series)
                 for (int l = 1; l <= 2; ++l) {
                     // The first series rises to 0.0084 while the second falls to -0.062, so the
                     // axis spans zero and the two lines spread apart.
                     DataPoint* p = addPoint(c, float(l), series ? -0.031f * l : 0.0042f * l, series + 1, l > 1);
                     p->sId = l == 1 ? QStringLiteral("220") : QStringLiteral("250");
                     // The last point of a series gets a different idf from the first, while sId2
                     // holds the series' level on both.
                     p->idf = l == 2 ? 3 : 1;
                     p->sId2 = series ? QStringLiteral("600") : QStringLiteral("400");
                 }
             return QStringList{c.sTitle, c.sYlabel, c.sXlabel, c.sText1, c.sText2};
         }},
        {"residuals by run", ChartResidualsByRun, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals in run order"), .yLabel = QStringLiteral("Residual"),
                          .text1 = QStringLiteral("for ") + LongResponse,
                          .text2 = QStringLiteral("Random run order")});
             c.xAxisCount = 16;
             for (int r = 1; r <= 16; ++r) addPoint(c, float(r), aboutZero(r, 0.05f));
             return QStringList{c.sTitle, c.sYlabel, c.sText1, c.sText2};
         }},
        {"residuals by factor", ChartResidualsByFactor, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals by levels of ") + LongFactor, .xLabel = LongFactor,
                          .yLabel = QStringLiteral("Residual")});
             c.xAxisCount = 3;
             for (int i = 1; i <= 8; ++i) {
                 // Odd i goes to position 2 and even i to position 1, four points at each. The
                 // level name is repeated on all four, which is why checkPage lets identical texts
                 // in one place pass.
                 DataPoint* p = addPoint(c, float(1 + i % 2), aboutZero(i, 0.4f));
                 p->sId2 = i % 2 ? QStringLiteral("250") : QStringLiteral("220");
                 p->idf = 2;
             }
             return QStringList{c.sTitle, c.sYlabel, c.sXlabel};
         }},
        {"residuals by predicted", ChartResidualsByPredicted, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals against predicted ") + LongResponse,
                          .xLabel = LongResponse, .yLabel = QStringLiteral("Residual"),
                          .text1 = QStringLiteral("Regression model of ") + LongResponse});
             for (int i = 1; i <= 12; ++i) addPoint(c, 1.0f + 0.07f * i, aboutZero(i, 0.05f));
             return QStringList{c.sTitle, c.sYlabel, c.sXlabel, c.sText1};
         }},
        {"normal plot of residuals", ChartNormalResiduals, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Normal probability plot of residuals"),
                          .xLabel = QStringLiteral("Residual"), .text1 = QStringLiteral("for ") + LongResponse});
             c.fValue = 0.0021f;
             // The points go in without a y value, and RankForNPP is called after the last one so
             // that it works on the complete set. Adding points after that call would leave them
             // with MissingValue.
             for (int i = 1; i <= 12; ++i) addPoint(c, aboutZero(i, 0.000004f), MissingValue);
             c.RankForNPP();
             return QStringList{c.sTitle, c.sXlabel, c.sText1};
         }},
        {"response plot of two factors", ChartResponse2, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Response plot of ") + LongResponse, .xLabel = LongFactor,
                          .yLabel = LongSecond});
             c.xAxisCount = 3;
             c.yAxisCount = 2;
             for (int x = 1; x <= 3; ++x)
                 for (int y = 1; y <= 2; ++y) {
                     // Nodes use positions from 1 up; index 0 is kept for the points below that
                     // carry the level names.
                     DataPoint* p = addPoint(c, float(x), float(y), 0, true);
                     // Gives negative labels from "-0.0011" to "-0.0032", which must be drawn
                     // without being cut.
                     p->sId2 = QStringLiteral("-0.00%1").arg(x * 10 + y);
                 }
             for (int x = 1; x <= 3; ++x) {
                 // Points with y = 0 name the levels along x: 225, 250 and 275. The next loop does
                 // the same for y with x = 0, giving 600 and 800.
                 DataPoint* p = addPoint(c, float(x), 0, 0, false);
                 p->sId = QString::number(200 + 25 * x);
             }
             for (int y = 1; y <= 2; ++y) {
                 DataPoint* p = addPoint(c, 0, float(y), 0, false);
                 p->sId = QString::number(400 + 200 * y);
             }
             return QStringList{c.sTitle, c.sXlabel, c.sYlabel};
         }},
        {"response plot of three factors", ChartResponse3,
         [](Chart& c) { return fillResponse3(c, false); }},
        {"response plot of three factors, titles turned", ChartResponse3,
         [](Chart& c) { return fillResponse3(c, true); }},
        {"scree plot", ChartScree, [](Chart& c) { return fillScreening(c, true); }},
        {"normal plot of effects", ChartNormalEffects, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Normal probability plot of effects"),
                          .text1 = LongResponse + QStringLiteral(" (averages)"), .type = QStringLiteral("LHNPP")});
             c.fValue = -1;
             // As in the residual plot, y stays MissingValue until RankForNPP has run over the
             // seven points.
             for (int i = 1; i <= 7; ++i) addPoint(c, aboutZero(i, 0.35f), MissingValue, 2);
             c.RankForNPP();
             return QStringList{c.sTitle, c.sText1};
         }},
        {"pairwise comparisons", ChartPairwise, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Pairwise comparison of treatment means"), .xLabel = LongResponse,
                          .text1 = QStringLiteral("using Least Significant Difference"),
                          .text2 = QStringLiteral("LSD = 0.08819")});
             c.fValue = 0.05f;
             for (int i = 1; i <= 8; ++i) addPoint(c, -1.0f + 0.11f * i, 0);
             // The first call opens the line and the second, with true as its last argument, joins
             // to it. Swapping them would change which end starts the segment.
             c.AddLinePoint(-0.9f, 1, 0, 1, false);
             c.AddLinePoint(-0.6f, 1, 0, 1, true);
             return QStringList{c.sTitle, c.sXlabel, c.sText1, c.sText2};
         }},
        {"Pareto chart", ChartPareto, [](Chart& c) { return fillScreening(c, false); }},
        {"run chart", ChartRun, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Run chart of averages"), .xLabel = QStringLiteral("Run number"),
                          .yLabel = QStringLiteral("Actual")});
             c.xAxisCount = 33;
             for (int series = 0; series < 2; ++series)
                 for (int r = 1; r <= 32; ++r) {
                     // The offset keeps the series apart, the first within -5 .. 5 and the second
                     // within 75 .. 85. Passing false at r = 1 stops the second series from being
                     // joined to the end of the first.
                     DataPoint* p = addPoint(c, float(r), series * 80 + aboutZero(r, 5), MarkerIndex(series + 1), r > 1);
                     p->sId = QString::number(r);
                     p->sId2 = series ? QStringLiteral("Surface roughness Ra") : LongResponse;
                     p->idf = series == 0 ? 1 : 0;
                 }
             // The key's entry is expected with its "= " in front, so the name alone would not
             // match as a whole text. The second series' name is not demanded.
             return QStringList{c.sTitle, c.sXlabel, c.sYlabel, QStringLiteral("= ") + LongResponse};
         }},
        {"regression residuals by factor", ChartRegResidualsByFactor, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals for factor ") + LongFactor, .xLabel = LongFactor,
                          .yLabel = QStringLiteral("Residual")});
             for (int i = 1; i <= 10; ++i) addPoint(c, 215.0f + 4.0f * i, aboutZero(i, 0.1f));
             return QStringList{c.sTitle, c.sXlabel, c.sYlabel};
         }},
        {"scattergram", ChartScattergram, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Scattergram of ") + LongResponse, .xLabel = LongFactor,
                          .yLabel = LongResponse, .text1 = QStringLiteral("Fitted: y = 1.234 - 0.0005 x")});
             // Both axes are negative and of very different size, down to -0.02 and -10000. The
             // line added below runs from the last point to the first and passes through the
             // others, as y is 500000 times x throughout.
             for (int i = 1; i <= 10; ++i) addPoint(c, -0.002f * i, -1000.0f * i);
             c.AddLinePoint(-0.02f, -10000, 0, 1, false);
             c.AddLinePoint(-0.002f, -1000, 0, 1, true);
             return QStringList{c.sTitle, c.sXlabel, c.sYlabel, c.sText1};
         }},
        {"input-process-output diagram", ChartIPO, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Input-process-output diagram"),
                          .text1 = QStringLiteral("Screening"),
                          .text2 = QStringLiteral("* known, controllable noise factor")});
             c.xAxisCount = 22;
             c.yAxisCount = 4;
             for (int f = 1; f <= 20; ++f) {
                 DataPoint* p = addPoint(c, 2, float(f), 0, true);
                 // The number at the end keeps twenty names distinct although they come from two
                 // strings: f = 1 gives "Thickness of the moulded wall (mm)1".
                 p->sId = (f % 2 ? LongFactor : LongSecond) + QString::number(f);
             }
             for (int r = 1; r <= 2; ++r) {
                 DataPoint* p = addPoint(c, 0, float(r), 0, false);
                 p->sId = r == 1 ? LongResponse : QStringLiteral("Surface roughness Ra");
             }
             // The caption in sText1 is set but not demanded; neither are the factor and response
             // names.
             return QStringList{c.sTitle, c.sText2};
         }},
    };
    return cases;
}

class ChartTextsTest : public ChartTest {
protected:
    // Lays the cases out on a page of w x h and checks every text drawn.
    void checkPage(const std::vector<const TextKindCase*>& cases, int32_t w, int32_t h) {
        ChartPage& page = chartPage();
        page.gphStart();
        // Owns the charts until the checks are done, since the drawn texts below refer to them by
        // plain pointer.
        std::vector<std::pair<std::shared_ptr<Chart>, QStringList>> charts;
        for (const TextKindCase* k : cases) {
            auto c = page.NewChart(k->kind);
            const QStringList shown = k->fill(*c);
            charts.emplace_back(c, shown);
        }
        RecordingCanvas rc;
        DrawErrors errors;
        int32_t height = h;
        // One call lays out and draws the whole page, so the cell positions and sizes used below
        // are read after it.
        page.gphDrawAll(rc, w, height, TargetScreen, style(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();

        struct Drawn {
            QString text;
            QRect box;
            // The corners follow a turned text, where its upright box would also cover empty space
            // beside it.
            std::array<QPointF, 4> corners;
            const Chart* chart;
        };
        std::vector<Drawn> drawn;
        for (const CanvasOp& op : rc.ops(CanvasOp::Text)) {
            if (op.text.isEmpty()) continue;
            const QRect box = RecordingCanvas::textBox(op);
            const Chart* in = nullptr;
            // The centre of the text decides its cell, so a text that sticks out over an edge is
            // still assigned to its chart and then reported as cut.
            for (const auto& [c, shown] : charts)
                if (QRect(c->ox, c->oy, page.CellWidth, page.CellHeight).contains(box.center())) in = c.get();
            // A failure here leaves checkPage at once, as the checks below need a chart for every
            // text. The calling test goes on with its next page.
            ASSERT_NE(in, nullptr) << op.text.toStdString() << " lies in no cell";
            const QRect cell(in->ox, in->oy, page.CellWidth, page.CellHeight);
            EXPECT_TRUE(cell.contains(box)) << "cut at the cell's edge: " << op.text.toStdString()
                                            << " in chart " << in->ChartType;
            drawn.push_back({op.text, box, RecordingCanvas::textCorners(op), in});
        }
        // No two texts on one another.
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                // The same text twice in one place (a level's name under each
                // of its points) reads as one.
                if (drawn[i].text == drawn[j].text && drawn[i].box == drawn[j].box) continue;
                // Pairs from different charts are compared too, so on a page of six a text may not
                // run into a neighbour's.
                EXPECT_FALSE(boxesOverlap(drawn[i].corners, drawn[j].corners, 1))
                    << drawn[i].text.toStdString() << " over " << drawn[j].text.toStdString()
                    << " in chart " << drawn[i].chart->ChartType;
            }
        for (const auto& [c, shown] : charts) {
            SCOPED_TRACE(c->ChartType);
            QStringList texts;
            for (const Drawn& d : drawn)
                if (d.chart == c.get()) texts << d.text;
            // The texts that must be there are, whole (a name may be
            // broken between words onto the lines drawn one after the
            // other), cut short, or read by their start and end ("Hold
            // pressure...(bar)").
            QStringList joined = texts;
            // Adds each run of two or three successive texts joined by spaces. From a, b, c come
            // "a b", "a b c" and "b c", so a title broken onto up to three lines is found whole.
            // This relies on its lines being drawn one after the other.
            for (qsizetype i = 0; i < texts.size(); ++i)
                for (qsizetype k = 2; k <= 3 && i + k <= texts.size(); ++k)
                    joined << QStringList(texts.mid(i, k)).join(u' ');
            for (const QString& want : shown) {
                const bool there = std::any_of(joined.begin(), joined.end(), [&](const QString& t) {
                    // A text ending in dots counts only with at least two characters before them,
                    // and these must begin the wanted text: "Te..." would stand for "Tensile
                    // strength", "T..." would not. Otherwise shortenedFrom decides, for texts that
                    // do not start with dots.
                    return t == want || (t.endsWith(u"...") && t.size() > 4 && want.startsWith(t.chopped(3))) ||
                           (!t.startsWith(u"...") && shortenedFrom(t, want));
                });
                EXPECT_TRUE(there) << "missing: " << want.toStdString();
            }
            // Only names may be cut: numbers are always whole.
            QStringList names = shown;
            // Besides the required texts, a cut text may come from a point's own names, from a key
            // entry with "= " in front, or from a name followed by its x value in brackets. A new
            // label format that can be shortened has to be added here.
            for (const DataPoint& p : c->DataPoints)
                names << p.sId << p.sId2 << QStringLiteral("= ") + p.sId2
                      << p.sId + QStringLiteral(" (") + num::userSingleText(p.fX) + QStringLiteral(") ");
            for (const QString& t : texts) {
                if (!t.endsWith(u"...")) continue;
                // A source that reads as a number does not count, so "2..." cut from the level
                // "220" is reported even though 220 is in the list.
                const bool named = std::any_of(names.begin(), names.end(), [&](const QString& n) {
                    return n.startsWith(t.chopped(3)) && !num::userNumber(n);
                });
                EXPECT_TRUE(named) << "cut: " << t.toStdString();
            }
        }
    }
};

} // namespace

// Every kind alone on the chart pane of a 1,024 x 768 window, then six to a
// page: every text inside its cell, none on another, the titles, axis
// titles and captions there, numbers whole.
TEST_F(ChartTextsTest, EveryKindKeepsItsTextsInItsCellAndApart) {
    std::vector<const TextKindCase*> all;
    for (const TextKindCase& k : textKindCases()) all.push_back(&k);
    // The larger size is the pane for a single chart and the smaller a tighter one; both are used
    // for single charts and for pages of six.
    for (const auto& [w, h] : {std::pair{800, 710}, std::pair{600, 400}}) {
        for (const TextKindCase* k : all) {
            SCOPED_TRACE(std::string(k->name) + " alone on " + std::to_string(w));
            checkPage({k}, w, h);
        }
        // Eighteen cases fill three pages exactly. Should the count stop being a multiple of six,
        // the last page is topped up from the start of the list, which needs at least six cases to
        // exist.
        for (size_t i = 0; i < all.size(); i += 6) {
            SCOPED_TRACE("six from " + std::string(all[i]->name) + " on " + std::to_string(w));
            std::vector<const TextKindCase*> six;
            for (size_t j = i; j < all.size() && six.size() < 6; ++j) six.push_back(all[j]);
            while (six.size() < 6) six.push_back(all[six.size()]);
            checkPage(six, w, h);
        }
    }
}

} // namespace vx::test

namespace vx::test {
namespace {

// The texts a chart drew, each with its font height.
std::vector<std::pair<QString, int32_t>> drawnTexts(const RecordingCanvas& rc) {
    // Empty texts are left out, and the drawing order is kept.
    std::vector<std::pair<QString, int32_t>> out;
    for (const CanvasOp& op : rc.ops(CanvasOp::Text))
        if (!op.text.isEmpty()) out.emplace_back(op.text, op.font.height);
    return out;
}

// Adds nothing to the base fixture; it gives the label tests a suite name of their own.
class LabelRowsTest : public ChartTest {};

// Category names that differ only at the end, in cells from the six-chart
// page of the first-run window up: every one shown (whole, on lines, turned
// or through the key, or in the smallest cell by what tells it apart), none
// alike, all in one size no smaller than eight pixels. Numbers under the
// axis are never cut: -20 .. 20 and 4990000 .. 5010000 are whole.
TEST_F(LabelRowsTest, NamesKeepTheirEndsNumbersStayWholeAndOneSizePerRow) {
    struct Case {
        std::vector<QString> names;
        // True for names that are numbers, which may not be shortened at any width.
        bool numbers;
    };
    std::vector<QString> lots, offsets, large;
    // "Lot Nordwerk 01" to "Lot Nordwerk 08" differ in the last character alone, so cutting at the
    // end would make them alike.
    for (int i = 1; i <= 8; ++i) lots.push_back(QStringLiteral("Lot Nordwerk 0%1").arg(i));
    for (int v = -20; v <= 20; v += 5) offsets.push_back(QString::number(v));
    // Nine seven-digit numbers in steps of 2500, the widest row of numbers tried here.
    for (int v = 4990000; v <= 5010000; v += 2500) large.push_back(QString::number(v));
    for (const Case& k : {Case{lots, false}, Case{offsets, true}, Case{large, true}}) {
        // Cell widths in pixels; the height is two thirds of them, 133, 222 and 400 after rounding
        // down.
        for (const int width : {200, 333, 600}) {
            SCOPED_TRACE(k.names.front().toStdString() + " in " + std::to_string(width));
            auto c = chart(ChartDecision, width, width * 2 / 3);
            // One position more than there are names: 9 for the lots, 10 for either row of
            // numbers.
            c->xAxisCount = static_cast<int16_t>(k.names.size() + 1);
            c->sTextType = QStringLiteral("Main");
            for (size_t i = 0; i < k.names.size(); ++i) {
                // The heights cycle through 0, 1 and 2, so the plotted line is not flat; the names
                // are what is tested.
                auto p = point(float(i + 1), float(i % 3));
                p->sId = k.names[i];
                p->idf = 1;
                c->AddData(p);
            }
            const RecordingCanvas rc = drawn(*c);
            // Kept in a variable because the next list points into it; looping over the returned
            // list directly would leave those pointers dangling.
            const std::vector<CanvasOp> textOps = rc.ops(CanvasOp::Text);
            std::vector<const CanvasOp*> ops;
            for (const CanvasOp& op : textOps) ops.push_back(&op);
            const std::vector<ReadText> texts = readTexts(ops, false);
            const ExpectedNames row{"levels", QStringList(k.names.begin(), k.names.end()), 1};
            // Sorts the expected names into missing, alike and shortened, and gives the font
            // heights found, so each rule below can fail with its own list.
            const NameReading r = readNames(texts, row);
            EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u'|').toStdString();
            EXPECT_TRUE(r.alike.isEmpty()) << r.alike.join(u'|').toStdString();
            // Just the lot names in the 200 pixel cell may be shortened, and even there none may
            // be missing or alike.
            if (k.numbers || width > 200) {
                EXPECT_TRUE(r.shortened.isEmpty()) << r.shortened.join(u'|').toStdString();
            }
            // A set drops repeats, so a size of one means a single font height for the row. With
            // no name read it is empty, which fails the count, and the test below keeps begin()
            // from being read.
            const std::set<int32_t> heights(r.fonts.begin(), r.fonts.end());
            EXPECT_EQ(heights.size(), 1u);
            if (!heights.empty()) {
                EXPECT_GE(*heights.begin(), 8);
            }
            // Looks at the raw texts as well, apart from how readNames judged them, and finds dots
            // at the start, in the middle or at the end. In the number rows this covers every text
            // on the chart, not just those under the axis.
            for (const auto& [text, height] : drawnTexts(rc))
                if (k.numbers && text.contains(QStringLiteral("..."))) ADD_FAILURE() << "a number cut: " << text.toStdString();
        }
    }
}

} // namespace
} // namespace vx::test
