// The two residual nodes of the problem tree, driven offscreen: their
// charts on the page and a click on a point, their option dialogs with the
// rows each offers and the refusal of seven charts, and the residual items
// of a multi-chart page.

#include "views/dispatcher.h"
#include "analysisdialogs/frmresiduals.h"
#include "analysisdialogs/frmresiduals2.h"
#include "charts/chartpage.h"
#include "mainwindow/analysiscommands.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "stats/regress.h"
#include "analysisdialogs/chartlistgrid.h"
#include "support/dialogdriver.h"
#include "support/gridtexts.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QScreen>

namespace vx::test {
namespace {

void addModel(Study& s, std::initializer_list<const char*> codes, int flags) {
    for (const char* code : codes) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(code);
        s.REGRESS_Rterms.add(t);
    }
    s.REGRESS_sRVkey = QStringLiteral("v1");
    s.REGRESS_iFlag = int16_t(flags);
}

// s1: the 2^3 in standard order, three replications, both residual analyses
// set up. s2: eight runs of five factors, two replications, a regression
// of the first two factors, no residual settings.
std::shared_ptr<Problem> makeResidualDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 5, true);
    const auto [s1, s2] = AddReplicatedAndScreeningStudies(*p, [](int r, int k) {
        return 50.0f + 3.0f * float(r & 1) - 2.0f * float(r >> 1 & 1) + float(r >> 2 & 1) +
               0.3f * float((r * 7 + k * 3) % 5) - 0.6f;
    });
    s1->RESIDUAL_sRVkey = QStringLiteral("v1");
    s1->RESIDUAL_sCharts = QStringLiteral("-3,-2,-1,1");
    addModel(*s1, {"0", "1", "2", "3", "1,2"}, RegressCoded | RegressStudentised);
    s1->REGRESS_RES_sCharts = QStringLiteral("-3,-2,-1,2");
    addModel(*s2, {"0", "1", "2"}, RegressCoded);
    p->bChanged = false;
    return p;
}

class ResidualViewTest : public AnalysisViewTest {
protected:
    frmMain& open() { return openDocument(makeResidualDocument); }
    static QStringList rowTokens(const FlexGrid& g) {
        QStringList out;
        for (int r = 0; r < g.rows(); ++r)
            out << g.text(r, 1);
        return out;
    }
    static QStringList ticked(const FlexGrid& g) {
        QStringList out;
        for (int r = 0; r < g.rows(); ++r)
            if (g.cellChecked(r, 0) == CheckState::Checked) out << g.text(r, 1);
        return out;
    }
    // Ticks or unticks the row as the user does: the row's box and Space.
    static void toggle(FlexGrid& g, int row) {
        g.setFocus();
        g.select(row, 0);
        QTest::keyClick(&g, Qt::Key_Space);
    }
    static std::vector<int32_t> kinds() {
        std::vector<int32_t> out;
        for (const auto& c : chartPage().Charts)
            if (c->ChartType != ChartBlank) out.push_back(c->ChartType);
        return out;
    }
};

// The tick column holds a cell's whole box, with the margins the grid
// keeps either side of it (three pixels left, four right): no box is cut
// on the right.
void expectWholeTicks(const FlexGrid& grid) {
    QStyleOptionButton box;
    box.initFrom(&grid);
    const int w = grid.style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, &grid);
    EXPECT_GE(grid.columnWidth(0), w + 3 + 4);
}

// Charts by factors of long names that differ only at their ends read whole
// in the list, and the dialog that holds it stays on the screen.
TEST_F(ResidualViewTest, LongFactorNamesReadWholeInTheChartList) {
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    FlexGrid* g = MakeChartListGrid(&d, QStringLiteral("grd1"), {});
    layout->addWidget(g);
    std::vector<ResidualChartRow> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back({QString::number(i),
                        QStringLiteral("Residuals by levels of Temperature offset of the coolant zone %1").arg(i)});
    FillChartListGrid(*g, rows, {});
    d.show();
    EXPECT_TRUE(cutTexts(*g).isEmpty()) << cutTexts(*g).join(u'\n').toStdString();
    EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
}

TEST_F(ResidualViewTest, BothNodesShowTheirCharts) {
    frmMain& m = open();
    click(QStringLiteral("z1+3"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "Residuals");
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ChartNormalResiduals, ChartResidualsByRun,
                                             ChartResidualsByPredicted, ChartResidualsByFactor}));
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/residuals_page.png")));
    // Every residual is drawn, at its place.
    const Chart& normal = *chartPage().Charts.item(1);
    ASSERT_EQ(normal.DataPoints.size(), 24u);
    for (const DataPoint& p : normal.DataPoints)
        EXPECT_EQ(p.iWhereX, normal.DataToX(p.fX));

    click(QStringLiteral("z1+9"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "Residuals2");
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ChartNormalRegResiduals, ChartResidualsByRun,
                                             ChartResidualsByPredicted, ChartRegResidualsByFactor}));
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/residuals2_page.png")));
    const Chart& byRun = *chartPage().Charts.item(2);
    const DataPoint& p = byRun.DataPoints[4];
    const QPoint at(p.iWhereX, p.iWhereY);
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, at);
    EXPECT_TRUE(m.lblMsg->text().startsWith(QStringLiteral("Residual = "))) << m.lblMsg->text().toStdString();
    EXPECT_TRUE(m.lblMsg->text().endsWith(QStringLiteral("Run/Rep = 5/1"))) << m.lblMsg->text().toStdString();
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, at);
}

// Eight charts offered; seven ticked are refused with the message and the
// dialog stays open; six are written in row order with the response.
TEST_F(ResidualViewTest, TheAnovaModelsOptions) {
    open();
    auto ran = whenShown<frmResiduals>([this](frmResiduals& d) {
        expectWholeTicks(*d.grd1);
        EXPECT_EQ(d.windowTitle(), "Residuals analysis: Screening");
        EXPECT_EQ(d.cmbRV->currentText(), "Yield");
        EXPECT_EQ(rowTokens(*d.grd1), (QStringList{"-3", "-2", "-1", "1", "2", "3", "4", "5"}));
        EXPECT_EQ(d.grd1->text(7, 2), "Residuals by levels of Factor 5");
        EXPECT_TRUE(ticked(*d.grd1).isEmpty());
        EXPECT_FALSE(d.changed());
        for (int r = 7; r >= 1; --r)
            toggle(*d.grd1, r);
        EXPECT_TRUE(d.changed());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, GetText("MCerr1"));
        toggle(*d.grd1, 4);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    app().CurStudy = doc->Studies.item(2);
    app().CurAnalysis = 3;
    int mode = 1; // not ready: edited instead
    ShowEditAnalysis(*w->analysis, mode);
    ASSERT_TRUE(*ran);
    const Study& s = *doc->Studies.item(2);
    EXPECT_EQ(s.RESIDUAL_sRVkey, "v1");
    EXPECT_EQ(s.RESIDUAL_sCharts, "-2,-1,1,3,4,5");
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(app().CurView, "Residuals");
    EXPECT_EQ(kinds().size(), 6u);
}

// The regression's dialog: the response named, the stored list ticked, the
// studentised box; seven ticks refused; an OK without a change writes
// nothing; unticking the box clears bit 4 alone.
TEST_F(ResidualViewTest, TheRegressionsOptions) {
    open();
    Study& s1 = *doc->Studies.item(1);
    app().CurStudy = doc->Studies.item(1);
    auto unchanged = whenShown<frmResiduals2>([](frmResiduals2& d) {
        expectWholeTicks(*d.grd1);
        EXPECT_EQ(d.windowTitle(), "Residuals analysis for regression: Replicated");
        EXPECT_EQ(d.lblRV->text(), "Yield");
        EXPECT_EQ(rowTokens(*d.grd1), (QStringList{"-3", "-2", "-1", "1", "2", "3"}));
        EXPECT_EQ(ticked(*d.grd1), (QStringList{"-3", "-2", "-1", "2"}));
        EXPECT_TRUE(d.chkStudent->isChecked());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    s1.REGRESS_RES_sCharts = QStringLiteral("2,-3,-2,-1,9");
    EXPECT_TRUE(frmResiduals2().showModal());
    ASSERT_TRUE(*unchanged);
    EXPECT_EQ(s1.REGRESS_RES_sCharts, "2,-3,-2,-1,9");
    EXPECT_FALSE(doc->bChanged);

    auto edited = whenShown<frmResiduals2>([this](frmResiduals2& d) {
        d.chkStudent->click();
        toggle(*d.grd1, 0);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(boxesShown(), 0);
    });
    EXPECT_TRUE(frmResiduals2().showModal());
    ASSERT_TRUE(*edited);
    EXPECT_EQ(s1.REGRESS_RES_sCharts, "-2,-1,2");
    EXPECT_EQ(s1.REGRESS_iFlag, RegressCoded);
    EXPECT_TRUE(doc->bChanged);

    app().CurStudy = doc->Studies.item(2);
    auto seven = whenShown<frmResiduals2>([this](frmResiduals2& d) {
        ASSERT_EQ(d.grd1->rows(), 8);
        for (int r = 0; r < 7; ++r)
            toggle(*d.grd1, r);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, "You must select between 1 and 6 charts!");
        rec->answers.push_back(Answer::Yes);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(frmResiduals2().showModal());
    ASSERT_TRUE(*seven);
    EXPECT_TRUE(doc->Studies.item(2)->REGRESS_RES_sCharts.isEmpty());
}

// The residual items of a multi-chart page: one chart each, the regression
// item by its option.
TEST_F(ResidualViewTest, MultiChartItems) {
    open();
    app().CurStudy = doc->Studies.item(1);
    doc->Studies.item(1)->sMultiChart = QStringLiteral("9+,6+,8+,16+1");
    ShowMultiChart(*w->analysis);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "MultiChart");
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ChartNormalResiduals, ChartResidualsByRun,
                                             ChartResidualsByPredicted, ChartRegResidualsByFactor}));
}

} // namespace
} // namespace vx::test
