// The response-surface node and the Admin menu's scattergram, driven
// offscreen in the main window: each fits the study's model, shows its
// chart under its view and draws it; the net also stands on a multi-chart
// page. The charts' contents are checked against statsmodels in
// surfaceviews_test.cpp.

#include "analysis/prerequisites.h"
#include "charts/chartpage.h"
#include "mainwindow/analysiscommands.h"
#include "mainwindow/windowfixture.h"
#include "stats/regressfixture.h"
#include "views/dispatcher.h"

#include <QAction>

namespace vx::test {
namespace {

class SurfaceWindowTest : public MainWindowTest {
protected:
    // The study a of the reference cases (the 2^3 with three centre runs, 2
    // replications) with its model, coded and not yet fitted: Temp and Time
    // free, Speed held at 2.
    frmMain& open(const QStringList& terms = termsA) {
        frmMain& m = window();
        doc = std::make_shared<Problem>();
        doc->sName = QStringLiteral("Press trial");
        app().setThisProblem(doc);
        study = AddReferenceStudy(*doc, QStringLiteral("a"));
        SetRegressModel(*study, terms, RegressCoded);
        for (const auto& t : study->REGRESS_Rterms) {
            if (t->sTerm == u"1" || t->sTerm == u"2") t->fValue = FreeFactorValue;
            if (t->sTerm == u"3") t->fValue = 2.0f;
        }
        doc->bChanged = false;
        m.ProblemToTree();
        return m;
    }
    std::shared_ptr<Problem> doc;
    std::shared_ptr<Study> study;
};

} // namespace

TEST_F(SurfaceWindowTest, TheNodeShowsTheNetOfTheFittedModel) {
    open();
    click(QStringLiteral("z1+11"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "RSM");
    ASSERT_EQ(chartPage().Charts.count(), 1);
    const Chart& c = *chartPage().Charts.item(1);
    EXPECT_EQ(c.ChartType, ChartSurfaceNet);
    EXPECT_EQ(c.sTitle, "Response surface of Y");
    EXPECT_EQ(c.LinePoints.size(), 220u);
    // Fitted before it was drawn, and drawn: the ranges are the renderer's.
    EXPECT_NE(study->REGRESS_Rterms.item(1)->fBeta, 7.0f);
    EXPECT_EQ(c.fXMin, 150.0f);
    EXPECT_EQ(c.fXMax, 200.0f);
}

TEST_F(SurfaceWindowTest, TheNetStandsOnAMultiChartPage) {
    open();
    app().CurStudy = study;
    study->sMultiChart = QStringLiteral("12+");
    ShowMultiChart(*w->analysis);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "MultiChart");
    ASSERT_EQ(chartPage().Charts.count(), 1);
    EXPECT_EQ(chartPage().Charts.item(1)->ChartType, ChartSurfaceNet);
}

// The Admin menu's command shows the current study's scattergram: every
// observation, and the curve of a model whose one free factor is Temp.
TEST_F(SurfaceWindowTest, TheAdminCommandShowsTheScattergram) {
    app().AdminMode = true;
    frmMain& m = open({"0", "1", "1,1", "2"});
    for (const auto& t : study->REGRESS_Rterms)
        if (t->sTerm == u"2") t->fValue = 15.0f;
    click(QStringLiteral("s1"));
    QAction* command = m.findChild<QAction*>(QStringLiteral("mnuScattergram"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurAnalysis, int(AnalysisScattergram));
    EXPECT_EQ(app().CurView, "Scattergram");
    ASSERT_EQ(chartPage().Charts.count(), 1);
    const Chart& c = *chartPage().Charts.item(1);
    EXPECT_EQ(c.ChartType, ChartScattergram);
    EXPECT_EQ(c.DataPoints.size(), 22u);
    EXPECT_EQ(c.LinePoints.size(), 101u);
    EXPECT_EQ(c.LinePoints.front().fX, 150.0f);
}

} // namespace vx::test
