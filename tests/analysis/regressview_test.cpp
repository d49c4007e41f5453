// The regression node of the problem tree, driven offscreen: the table in
// the main window's grid, the print log, and a model that cannot be fitted.
// The numbers themselves are checked against statsmodels in
// regresstable_test.cpp.

#include "frame/printlog.h"
#include "mainwindow/windowfixture.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/valuetext.h"
#include "stats/regressfixture.h"

#include <QFile>

namespace vx::test {
namespace {

class RegressViewTest : public MainWindowTest {
protected:
    // The study a of the reference cases (the 2^3 with three centre runs, 2
    // replications) with its model, coded, in the tree.
    frmMain& open() {
        frmMain& m = window();
        doc = std::make_shared<Problem>();
        doc->sName = QStringLiteral("Press trial");
        app().setThisProblem(doc);
        study = AddReferenceStudy(*doc, QStringLiteral("a"));
        SetRegressModel(*study, termsA, RegressCoded);
        doc->bChanged = false;
        m.ProblemToTree();
        return m;
    }
    std::shared_ptr<Problem> doc;
    std::shared_ptr<Study> study;
};

TEST_F(RegressViewTest, TheNodeShowsTheTableAndTheLogTakesIt) {
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    frmMain& m = open();
    click(QStringLiteral("z1+7"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "Regression");
    const FlexGrid& g = *m.grdMain;
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(g.isEditable());
    EXPECT_EQ(g.text(0, 1), "Regression of Yield (y-bar) using coded units");
    EXPECT_EQ(g.cellBackColor(0, 3), colorFromBgr(settings().ANOVATitles));
    // At least the table's width; wider where a text needs it.
    EXPECT_GE(g.colWidth(1), 2000);
    EXPECT_EQ(g.text(2, 1), "Constant");
    EXPECT_EQ(g.text(10, 1), "A x A");
    // The fit wrote its coefficients to the study's model.
    EXPECT_NE(study->REGRESS_Rterms.item(1)->fBeta, 7.0f);
    EXPECT_EQ(g.text(2, 2), FormatSFn(4, study->REGRESS_Rterms.item(1)->fBeta));
    EXPECT_EQ(g.text(16, 1), "1a");
    EXPECT_EQ(g.text(16, 2), ValueToText(study->GetData(1, 1, 1)));
    EXPECT_EQ(g.text(37, 1), "11b");
    EXPECT_EQ(g.rows(), 40);

    // Add to print log writes the table from its title.
    ASSERT_TRUE(m.toolButton(QStringLiteral("AddLog"))->isEnabled());
    m.toolButton(QStringLiteral("AddLog"))->trigger();
    QFile log(settings().PrintLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains("Regression of Yield (y-bar) using coded units"));
    EXPECT_TRUE(text.contains("Regression trial"));
    EXPECT_TRUE(text.contains("R squared"));
    EXPECT_TRUE(text.contains(g.text(16, 5))); // the studentised residual of 1a
    EXPECT_TRUE(text.contains("11b"));
}

// A model that cannot be fitted shows why, once, and no statistic of it.
TEST_F(RegressViewTest, ARefusedFitSaysWhyInsteadOfATable) {
    frmMain& m = open();
    click(QStringLiteral("z1+7"));
    ASSERT_EQ(boxesShown(), 0);
    const float fitted = study->REGRESS_Rterms.item(2)->fBeta;
    study->REGRESS_Rterms.add(regressTerm(QStringLiteral("2,2")));
    click(QStringLiteral("z1+7"));
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text,
              "The term B x B is aliased with the terms before it, so the model cannot be fitted");
    EXPECT_EQ(app().CurView, "Regression");
    const FlexGrid& g = *m.grdMain;
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 1), "Regression of Yield (y-bar) using coded units");
    EXPECT_EQ(study->REGRESS_Rterms.item(2)->fBeta, fitted);
}

} // namespace
} // namespace vx::test
