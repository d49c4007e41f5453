// The analysis dispatcher without a main window: a row shows through any
// ViewHost, tells printing and the print log how to take its view, and rows
// and windows registered by a test go with the next reset of the state.

#include "frame/appstate.h"
#include "frame/windowregistry.h"
#include "model/analysiscodes.h"
#include "platform/flexgrid.h"
#include "support/recordingui.h"
#include "views/dispatcher.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace vx::test {

namespace {

class RecordingHost : public ViewHost {
public:
    void showChartView(const QString& key, int chartTools) override {
        calls << QStringLiteral("chart %1 %2").arg(key).arg(chartTools);
    }
    FlexGrid& viewGrid() override { return grid; }
    void showGridView(const GridView& view) override {
        calls << QStringLiteral("grid %1 %2").arg(view.name).arg(view.logFirstRow);
    }

    FlexGrid grid;
    QStringList calls;
};

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        app().CurStudy = std::make_shared<Study>();
    }
    void TearDown() override { resetAppState(); }
};

} // namespace

TEST_F(DispatcherTest, RowsShowThroughTheHost) {
    RecordingHost host;
    const GridView trial{QStringLiteral("Trial"), 2};
    SetAnalysisView(AnalysisRegression, {nullptr,
                                         [trial](ViewHost& h) {
                                             h.viewGrid().setRows(3);
                                             h.showGridView(trial);
                                         },
                                         {}, trial, nullptr});
    SetAnalysisView(AnalysisContour, {nullptr, [](ViewHost&) {}, QStringLiteral("Contour"), {}, nullptr});
    app().CurAnalysis = AnalysisRegression;
    int mode = 1;
    EXPECT_TRUE(ShowEditAnalysis(host, mode));
    app().CurAnalysis = AnalysisContour;
    EXPECT_TRUE(ShowEditAnalysis(host, mode));
    EXPECT_EQ(host.calls, (QStringList{"grid Trial 2", "chart Contour 3"}));
    EXPECT_EQ(host.grid.rows(), 3);
    ASSERT_NE(FindGridView(QStringLiteral("Trial")), nullptr);
    EXPECT_EQ(FindGridView(QStringLiteral("Trial"))->logFirstRow, 2);

    // A code without a row is a view the program does not have.
    RemoveAnalysisView(AnalysisScattergram);
    app().CurAnalysis = AnalysisScattergram;
    EXPECT_FALSE(ShowEditAnalysis(host, mode));
    app().CurAnalysis = 9;
    EXPECT_FALSE(ShowEditReport(host, 1));
}

TEST_F(DispatcherTest, ProgramRowsTellPrintingWhatTheyPrint) {
    ASSERT_NE(FindGridView(QStringLiteral("ANOVA")), nullptr);
    EXPECT_EQ(FindGridView(QStringLiteral("ANOVA"))->logFirstRow, 1);
    // The regression table is logged from its title row.
    ASSERT_NE(FindGridView(QStringLiteral("Regression")), nullptr);
    EXPECT_EQ(FindGridView(QStringLiteral("Regression"))->logFirstRow, 0);
    EXPECT_EQ(FindGridView(QStringLiteral("ANOM")), nullptr); // a chart view
    EXPECT_EQ(FindGridView({}), nullptr);
    for (const int code : {int(ReportStatistics), int(ReportWorksheet)}) {
        const ReportView* r = FindReportView(code);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(FindPrintedReport(r->printed), r);
        EXPECT_TRUE(r->show); // written as a text report
    }
    EXPECT_EQ(FindReportView(ReportStatistics)->printed, QStringLiteral("Stats"));
    EXPECT_EQ(FindReportView(ReportWorksheet)->printed, QStringLiteral("Worksheet"));
    EXPECT_EQ(FindPrintedReport(QStringLiteral("ANOVA")), nullptr);
}

TEST_F(DispatcherTest, TheResetReachesRowsWindowsAndTheUi) {
    SetAnalysisView(AnalysisRegression, {nullptr, [](ViewHost&) {}, {}, {QStringLiteral("Trial")}, nullptr});
    SetReportView(ReportStatistics, {});
    RegisterWindow(QStringLiteral("frmRegress"), [] { return std::make_unique<QWidget>(); });
    RecordingUi& rec = installRecorder();
    resetAppState();
    EXPECT_EQ(FindGridView(QStringLiteral("Trial")), nullptr);
    ASSERT_NE(FindAnalysisView(AnalysisRegression), nullptr);
    EXPECT_TRUE(FindAnalysisView(AnalysisRegression)->edit);
    EXPECT_EQ(FindAnalysisView(AnalysisRegression)->grid.name, QStringLiteral("Regression"));
    // The program's own rows are back.
    ASSERT_NE(FindAnalysisView(AnalysisANOVA), nullptr);
    ASSERT_NE(FindPrintedReport(QStringLiteral("Stats")), nullptr);
    EXPECT_FALSE(IsWindowRegistered(QStringLiteral("frmRegress")));
    EXPECT_NE(&ui(), static_cast<Ui*>(&rec));
}

} // namespace vx::test
