// The texts of the response plot and the response-surface net on the page:
// every node value of a response plot shown, whole and clear of the other
// values and of the level names, and the net's tick labels clear of one
// another and of its titles. Drawn as the screen measures texts, alone and
// six to a page, at the first-run window's size, at 1,024 x 768 and at
// 1,600 x 1,200, in the user's number format and under a decimal comma, for
// studies of the generator of factory-like data.

#include "analysis/chartsettings.h"
#include "analysis/responseplot.h"
#include "analysis/responsesurface.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "chartviewfixture.h"
#include "contourfixture.h"
#include "frame/settings.h"
#include "pagetexts.h"
#include "support/chartreading.h"
#include "support/factorystudy.h"
#include "support/userlocale.h"

#include <QRegularExpression>
#include <QSet>

namespace vx::test {
namespace {

constexpr std::pair<int, int> NodePages[] = {{600, 400}, {1024, 768}, {1600, 1200}};

class NodeTextsTest : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        defaults();
    }
    static void defaults() { ReadSettings(settings(), QStringLiteral("/nonexistent/absent.ini")); }

    // Draws the page at w x h as the screen measures its texts; each chart's
    // texts, in its cell.
    std::vector<std::vector<PageText>> drawPage(MeasuredRecording& rc, int w, int h) {
        DrawErrors errors;
        drawState() = DrawState{};
        int32_t height = h;
        chartPage().gphDrawAll(rc, w, height, TargetScreen, chartStyleFromSettings(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        std::vector<std::vector<PageText>> out;
        for (const auto& chart : chartPage().Charts) {
            const QRect cell(chart->ox, chart->oy, chart->iWidth, chart->iHeight);
            auto& texts = out.emplace_back();
            for (const CanvasOp& op : rc.ops())
                if (op.kind == CanvasOp::Text && !op.text.isEmpty() && cell.contains(op.a, op.b))
                    texts.push_back({&op, op.font.escapement != 0 ? readText(op, true).bounds.toAlignedRect()
                                                                  : measuredBox(op)});
        }
        return out;
    }

    // No tick label of the net on another, nor touching one.
    static void expectTicksApart(const std::vector<PageText>& texts) {
        static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9.,]*(E[-+][0-9]+)?$"));
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                if (!number.match(texts[i].op->text).hasMatch() || !number.match(texts[j].op->text).hasMatch())
                    continue;
                EXPECT_FALSE(texts[i].box.adjusted(-1, -1, 1, 1).intersects(texts[j].box))
                    << texts[i].op->text.toStdString() << " on " << texts[j].op->text.toStdString();
            }
    }

    // The page's charts drawn at every size and each checked.
    template <class Check> void atEverySize(Check&& check) {
        for (const auto& [w, h] : NodePages) {
            SCOPED_TRACE(QStringLiteral("%1 chart(s) at %2 x %3").arg(chartPage().Charts.count()).arg(w).arg(h).toStdString());
            MeasuredRecording rc;
            const auto texts = drawPage(rc, w, h);
            for (int i = 1; i <= chartPage().Charts.count(); ++i) check(chartAt(i), texts[size_t(i - 1)]);
        }
    }
};

// Studies of two or three factors of 2 to 8 levels with long names, their
// responses from 1e-7 to 1e7 about offsets of either sign.
FactoryShape responseShape() {
    FactoryShape shape;
    shape.minFactors = 2;
    shape.maxFactors = 3;
    shape.designs = FactoryFull;
    shape.maxRuns = 64;
    return shape;
}

// Every node's value shown whole, at most once, clear of every other text
// of the chart: no two values run together ("0.0000298950.000029507",
// "250000,05250000,3"), no level name on a value. Every value shown where
// the chart has room: a grid of two factors alone in a window of 1,024 x
// 768 or more (the nodes of an oblique box may stand on one another, and
// a small cell may hold fewer values than nodes: a value left out there is
// the node's read-out).
void expectNodesNamed(const Chart& c, const std::vector<PageText>& texts) {
    QSet<QString> values;
    std::map<QString, int> wanted;
    for (const DataPoint& p : c.DataPoints)
        if (p.bJoined && !p.sId2.isEmpty()) {
            values.insert(p.sId2);
            ++wanted[p.sId2];
        }
    std::map<QString, int> shown;
    for (const PageText& t : texts)
        if (values.contains(t.op->text)) ++shown[t.op->text];
    const bool room = c.ChartType == ChartResponse2 && chartPage().Charts.count() == 1 && c.iWidth >= 1000;
    if (room) {
        EXPECT_EQ(shown, wanted);
    } else {
        for (const auto& [text, n] : shown) EXPECT_LE(n, wanted[text]) << text.toStdString();
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (!values.contains(texts[i].op->text) && !values.contains(texts[j].op->text)) continue;
            EXPECT_FALSE(texts[i].box.adjusted(-1, -1, 1, 1).intersects(texts[j].box))
                << texts[i].op->text.toStdString() << " on " << texts[j].op->text.toStdString();
        }
}

TEST_F(NodeTextsTest, ResponsePlotNamesEveryNode) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal comma" : "decimal point");
        std::optional<ScopedUserLocale> de;
        if (comma) de.emplace(german());
        // (178545610768, 624211351269: a depth's title or a row's name
        // over a node value six to a page.)
        forEachFactorySeed({3, 5, 8, 13, 21, 34, 55, 89, 178545610768, 624211351269}, [&](uint64_t seed) {
            fresh();
            defaults();
            const FactoryStudy f = makeFactoryStudy(seed, responseShape());
            f.install();
            SCOPED_TRACE(f.describe());
            Study& s = *f.study;
            s.RESPONSE_sRVkey = s.StudyRespVars.item(1)->sKey;
            s.RESPONSE_sF1Key = s.Factors.item(1)->sText;
            s.RESPONSE_sF2Key = s.Factors.item(2)->sText;
            s.RESPONSE_sF3Key = s.Factors.count() > 2 ? s.Factors.item(3)->sText : QString();
            for (const int count : {1, 6}) {
                chartPage().gphStart();
                for (int i = 0; i < count; ++i) SetupResponsePlot(chartPage(), s, stats);
                ASSERT_EQ(chartPage().Charts.count(), count) << boxTexts().join(u'|').toStdString();
                atEverySize(expectNodesNamed);
            }
        });
    }
}

// The net's tick labels clear of one another, alone and six to a page,
// where the net has the least room (they heaped up there: "0.4" on "0.45").
TEST_F(NodeTextsTest, SurfaceNetTicksStandApart) {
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
        chartPage().gphStart();
        SetupRSM(chartPage(), s, stats);
        if (chartPage().Charts.count() != 1) return; // a fit the data refuse
        ++plotted;
        for (const int count : {1, 6}) {
            chartPage().gphStart();
            for (int i = 0; i < count; ++i) SetupRSM(chartPage(), s, stats);
            ASSERT_EQ(chartPage().Charts.count(), count);
            atEverySize([](const Chart&, const std::vector<PageText>& texts) { expectTicksApart(texts); });
        }
    });
    if (!factorySeedsReplayed()) EXPECT_GE(2 * plotted, tried);
}

} // namespace
} // namespace vx::test
