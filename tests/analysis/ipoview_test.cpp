// The input-process-output report node in the main window, offscreen: the
// diagram on the page, written to tests/ipo_page.png to be looked at.

#include "charts/chartpage.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

namespace vx::test {

using IpoViewTest = AnalysisViewTest;

TEST_F(IpoViewTest, TheReportNodeDrawsTheDiagram) {
    frmMain& m = window();
    auto doc = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")},
                           {QStringLiteral("Surface gloss"), 0}},
                          4, true);
    auto s = AddPressStudy(*doc, {.key = QStringLiteral("s1"), .name = QStringLiteral("Moulding"),
                                  .design = QStringLiteral("Eight runs"), .factors = 4, .runs = 8,
                                  .responses = 2});
    s->sDesc = QStringLiteral("Cycle time against the four press settings, ") +
               QStringLiteral("measured on the second shift with the new mould. ").repeated(12);
    m.ProblemToTree();
    click(QStringLiteral("e1+1"));
    EXPECT_EQ(app().CurView, "IPO");
    EXPECT_EQ(app().CurAnalysis, 1);
    ASSERT_EQ(chartPage().Charts.count(), 1);
    const Chart& c = *chartPage().Charts.item(1);
    EXPECT_EQ(c.ChartType, ChartIPO);
    EXPECT_EQ(c.DataPoints.size(), 6u);
    EXPECT_EQ(boxesShown(), 0);

    const QImage& image = m.picMain->image();
    // Inside the box, below the text, the area's colour; outside it the
    // background's.
    const int boxTop = c.iPlotTop, boxBottom = c.iPlotBottom;
    const int middle = (c.PctToX(27.5f) + c.PctToX(72.5f)) / 2;
    EXPECT_EQ(image.pixelColor(middle, boxBottom - 4), colorFromBgr(settings().ChartArea));
    EXPECT_LT(boxTop, boxBottom);
    image.save(buildTreeFile(QStringLiteral("tests/ipo_page.png")));
}

} // namespace vx::test
