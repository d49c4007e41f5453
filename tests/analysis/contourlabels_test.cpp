// The labels of the contour lines on the page: each inside the plot, clear
// of its frame, of every other text and of the lines of other levels, and
// every level named, by its label or by its key. Drawn as the screen
// measures texts, alone and six to a page, at the first-run window's size,
// at 1,024 x 768 and at 1,600 x 1,200, for the surface near -2,000,000 over
// levels 0.125, 0.25 and 0.5 with the target on a level, the stepped study
// of the contour tests and studies of the generator.

#include "analysis/chartsettings.h"
#include "analysis/contourplot.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "charts/measuredrecording.h"
#include "charts/paintercanvas.h"
#include "chartviewfixture.h"
#include "contourfixture.h"
#include "pagetexts.h"
#include "frame/settings.h"
#include "model/studyfixture.h"
#include "platform/specialvalues.h"
#include "support/factorystudy.h"
#include "support/firstrunpage.h"
#include "support/recordingui.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace vx::test {
namespace {

// The key of a level beside the plot: "C = -1999980".
const QRegularExpression KeyEntry(QStringLiteral("^([A-Z]) = (.+)$"));

class ContourLabelsTest : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        defaults();
    }
    // The settings as a first start leaves them, the grid of 20 cells.
    static void defaults() {
        ReadSettings(settings(), QStringLiteral("/nonexistent/absent.ini"));
        settings().ContourCellSize = 20;
    }

    // The study's contour plot, `count` times on the page; false when the
    // view drew none.
    bool plot(Study& s, int count) {
        chartPage().gphStart();
        for (int i = 0; i < count; ++i) SetupContourPlot(chartPage(), s, stats, QString(), nullptr);
        return rec->shown.empty() && chartPage().Charts.count() == count;
    }

    // Draws the page at w x h and checks every chart's labels.
    void expectLabelsClear(int w, int h) {
        SCOPED_TRACE(QStringLiteral("%1 chart(s) at %2 x %3").arg(chartPage().Charts.count()).arg(w).arg(h).toStdString());
        MeasuredRecording rc;
        DrawErrors errors;
        drawState() = DrawState{};
        int32_t height = h;
        const ChartStyle style = chartStyleFromSettings();
        chartPage().gphDrawAll(rc, w, height, TargetScreen, style, errors);
        ASSERT_TRUE(errors.empty()) << errors.text().toStdString();
        for (const auto& chart : chartPage().Charts) {
            const Chart& c = *chart;
            const QRect cell(c.ox, c.oy, c.iWidth, c.iHeight);
            const QRect plot(QPoint(c.iPlotLeft, c.iPlotTop), QPoint(c.iPlotRight, c.iPlotBottom));
            std::vector<PageText> texts, labels;
            std::map<QString, QString> key; // letter, label text
            for (const CanvasOp& op : rc.ops()) {
                if (op.kind != CanvasOp::Text || op.text.isEmpty() || !cell.contains(op.a, op.b)) continue;
                const PageText t{&op, measuredBox(op)};
                texts.push_back(t);
                if (op.textOpaque && op.textColour == style.LabelText) labels.push_back(t);
                // The key stands beside the plot or under it (a held
                // factor's line over it may read "A = 0.0625" too).
                if (const auto m = KeyEntry.match(op.text);
                    m.hasMatch() && (op.a > c.iPlotRight || op.b > c.iPlotBottom))
                    key[m.captured(1)] = m.captured(2);
            }
            // The plot keeps room for its lines: a key never takes most of
            // the cell's width or height from it (a fifth of each stays).
            EXPECT_GE(5 * plot.width(), c.iWidth) << "a plot of " << plot.width() << " in a cell of " << c.iWidth;
            EXPECT_GE(5 * plot.height(), c.iHeight) << "a plot of " << plot.height() << " in a cell of " << c.iHeight;
            // The lines, level by level, on the page.
            std::map<double, QSet<QString>> named; // level, its labels' texts
            std::vector<std::tuple<double, QPoint, QPoint>> segments;
            const DataPoint* before = nullptr;
            for (const DataPoint& p : c.DataPoints) {
                if (p.sId == u"COL") continue;
                named[p.fZ];
                if (!p.sId2.isEmpty()) named[p.fZ].insert(p.sId2);
                if (p.bJoined && before)
                    segments.emplace_back(p.fZ, QPoint(c.DataToX(before->fX), c.DataToY(before->fY)),
                                          QPoint(c.DataToX(p.fX), c.DataToY(p.fY)));
                before = &p;
            }
            const auto levelOf = [&](const QString& text) -> std::optional<double> {
                const QString full = key.count(text) ? key[text] : text;
                for (const auto& [level, texts] : named)
                    if (texts.contains(full)) return level;
                return std::nullopt;
            };
            for (const PageText& l : labels) {
                const std::string words = l.op->text.toStdString();
                EXPECT_TRUE(plot.adjusted(1, 1, -1, -1).contains(l.box)) << words << " on or beyond the frame";
                const std::optional<double> level = levelOf(l.op->text);
                EXPECT_TRUE(level) << words << " names no level";
                for (const auto& [z, a, b] : segments)
                    if (!level || z != *level) {
                        EXPECT_FALSE(segmentCrosses(a, b, l.box)) << words << " on the line of " << z;
                    }
            }
            // No text on another; a label not even touching one.
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const bool label = std::any_of(labels.begin(), labels.end(), [&](const PageText& l) {
                        return l.op == texts[i].op || l.op == texts[j].op;
                    });
                    const int apart = label ? 1 : 0;
                    EXPECT_FALSE(texts[i].box.adjusted(-apart, -apart, apart, apart).intersects(texts[j].box))
                        << texts[i].op->text.toStdString() << " on " << texts[j].op->text.toStdString();
                }
            // Every level named, by a label or, where a key stands beside
            // or under the plot, in the key (a letter that finds no room on its line
            // is left out: the key still names the level).
            for (const auto& [level, labelTexts] : named) {
                if (!key.empty()) {
                    const bool keyed = std::any_of(key.begin(), key.end(), [&](const auto& k) {
                        return labelTexts.contains(k.second);
                    });
                    EXPECT_TRUE(keyed) << level << " not in the key";
                    continue;
                }
                const bool shown = std::any_of(labels.begin(), labels.end(), [&](const PageText& l) {
                    return levelOf(l.op->text) == level;
                });
                QStringList all;
                for (const PageText& t : texts) all << t.op->text;
                EXPECT_TRUE(shown) << "no label for " << level << " among " << all.join(u'|').toStdString();
            }
        }
    }

};

// The first-run window's chart pane too: six to a page there, cells of about
// 126 x 173, where a key beside the plot once left it a line.
constexpr std::pair<int, int> Pages[] = {
    {FirstRunPaneWidth, FirstRunPaneHeight}, {600, 400}, {1024, 768}, {1600, 1200}};

// The surface near -2,000,000, its target on the level -1999980: labels at
// the lines' ends on the right edge once ran past the frame, and six to a
// page ran together ("-1999-19999903985").
TEST_F(ContourLabelsTest, SurfaceNearTwoMillion) {
    auto s = AddTwoMillionSurface(*app().ThisProblem());
    s->CONTOUR_flags = ContourRainbow | ContourTarget;
    app().ThisProblem()->RespVars.item(1)->fTarget = -1999980;
    for (const int count : {1, 6})
        for (const auto& [w, h] : Pages) {
            ASSERT_TRUE(plot(*s, count));
            expectLabelsClear(w, h);
        }
}

// Curved lines of the stepped study, one chart per held value.
TEST_F(ContourLabelsTest, SteppedStudy) {
    auto s = AddSteppedContourStudy(*app().ThisProblem());
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    s->CONTOUR_flags = ContourRainbow;
    for (const auto& [w, h] : Pages) {
        chartPage().gphStart();
        SetupContourPlot(chartPage(), *s, stats, QStringLiteral("1|2|3|4|5|6"), nullptr);
        ASSERT_EQ(chartPage().Charts.count(), 6);
        expectLabelsClear(w, h);
    }
}

// Studies of the generator: two or three numeric factors whose levels are
// no round steps, responses from 1e-7 to 1e7 about offsets of either sign.
TEST_F(ContourLabelsTest, GeneratorStudies) {
    int plotted = 0, tried = 0;
    forEachFactorySeed({4, 7, 11, 19, 23, 42, 61, 97}, [&](uint64_t seed) {
        ++tried;
        fresh();
        defaults();
        const FactoryStudy f = makeFactoryStudy(seed, SurfaceStudyShape());
        f.install();
        SCOPED_TRACE(f.describe());
        Study& s = *f.study;
        UseSurfaceModel(s);
        s.CONTOUR_flags = ContourRainbow;
        if (!plot(s, 1)) return; // a fit the data refuse
        ++plotted;
        for (const int count : {1, 6})
            for (const auto& [w, h] : Pages) {
                ASSERT_TRUE(plot(s, count));
                expectLabelsClear(w, h);
            }
    });
    if (!factorySeedsReplayed()) EXPECT_GE(2 * plotted, tried);
}

} // namespace
} // namespace vx::test
