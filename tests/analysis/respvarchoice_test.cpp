// A study whose response variables are chosen again in the study editor
// keeps the analysis settings that name the response it no longer has. Each
// such setting reads as unset: the analysis nodes and their option dialogs
// start from the study's first response, as for an analysis not yet set up,
// in the document as edited and in the same document saved and opened
// again, also after the dropped response has gone from the problem.

#include "anovafixture.h"
#include "charts/chartpage.h"
#include "guibase/frmlist.h"
#include "model/analysiscodes.h"
#include "setup/frmstudy.h"
#include "support/dialogdriver.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <functional>

namespace vx::test {
namespace {

// s1: the 2^3 design in standard order with two replications, over Yield
// (v1, its log taken) and Strength (v2), not yet measured. Every analysis is
// set up on Strength but the marginal means plot, which is on Yield's
// transformed values; a regression model of Factor 1, Factor 2 and their
// product, and a multi-chart page of six of its charts.
std::shared_ptr<Problem> makeDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")},
                         {QStringLiteral("Strength"), 10, QStringLiteral("S")}},
                        3, true);
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"),
                                .name = QStringLiteral("Trial"),
                                .design = QStringLiteral("2^3"),
                                .factors = 3,
                                .runs = 8,
                                .reps = 2,
                                .responses = 2});
    AddInteractionContrasts(*s);
    s->StudyRespVars.item(1)->iType = XformLog10;
    s->StudyRespVars.item(1)->fParam1 = 1.0f;
    const QString gone = QStringLiteral("v2");
    s->ANOM_sRVkey = gone;
    s->ANOM_sCharts = QStringLiteral("1WX,1WR,f1");
    s->ANOVA_sRVkey = gone;
    s->ANOVA_sCharts = QStringLiteral("0,1,2");
    s->RESIDUAL_sRVkey = gone;
    s->RESIDUAL_sCharts = QStringLiteral("-2,-3");
    s->FXPLOT_sRVkey = gone;
    s->FXPLOT_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sRVkey = gone;
    s->RESPONSE_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sF2Key = QStringLiteral("f2");
    s->MMP_sRVkey = QStringLiteral("v1*");
    s->PAIRWISE_sRVkey = gone;
    s->REGRESS_sRVkey = gone;
    s->REGRESS_RES_sCharts = QStringLiteral("-2");
    for (const char* code : {"0", "1", "2", "1,2"}) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(code);
        t->fValue = t->sTerm.size() == 1 && t->sTerm != u"0" ? FreeFactorValue : NoFactorValue;
        s->REGRESS_Rterms.add(t);
    }
    s->sMultiChart = QStringLiteral("2+1WX,3+0,5+f1,6+0,11+0,17+0");
    p->bChanged = false;
    return p;
}

class RespVarChoiceTest : public AnalysisViewTest {
protected:
    // The study editor, opened from the study's pop-up menu, keeps Yield
    // alone; the study is then measured.
    void chooseYieldAlone(frmMain& m) {
        auto ticked = whenShown<frmList>([](frmList& d) {
            ASSERT_EQ(d.chkItem.size(), 3);
            QCheckBox* strength = d.chkItem[2];
            EXPECT_TRUE(strength->isChecked());
            QTest::mouseClick(strength, Qt::LeftButton, {}, QPoint(8, strength->height() / 2));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        auto edited = whenShown<frmStudy>([](frmStudy& d) {
            QTest::mouseClick(d.cmdRespVars, Qt::LeftButton);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        popup(m, QStringLiteral("s1"), m.mnuPopEdit3);
        ASSERT_TRUE(*edited);
        ASSERT_TRUE(*ticked);
        Study& s = *app().ThisProblem()->Studies.item(1);
        ASSERT_EQ(s.StudyRespVars.count(), 1);
        FillFirstResponse(s, [](int r, int k) {
            return formulaValue({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, 0}, k, 0);
        });
    }

    // Every analysis node shown, then its options edited; the multi-chart
    // page and the scattergram shown. Each option dialog that chooses a
    // response is confirmed as it opens (or cancelled), the others are
    // cancelled; what the boxes said is returned, each after its node's key.
    QStringList visitEverything(bool confirm) {
        QStringList boxes;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            auto* rv = d->findChild<QComboBox*>(QStringLiteral("cmbRV"));
            if (rv) responses << d->objectName() + u':' + rv->currentText();
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            if (confirm && rv && ok) QTest::mouseClick(ok, Qt::LeftButton);
            if (d->isVisible()) d->reject();
        });
        timer.start();
        auto visit = [&](const QString& where, const std::function<void()>& act) {
            boxes << boxesDuring(where, act);
        };
        for (const QString& node : childKeys(QStringLiteral("a1")))
            for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
                visit(node, [&] { click(node, button); });
        visit(QStringLiteral("e1+3"), [&] { click(QStringLiteral("e1+3")); });
        // The Admin menu's scattergram plots the model's response, or the
        // first response for a model of none the study has.
        visit(QStringLiteral("scattergram"), [&] { w->mnuScattergram->trigger(); });
        EXPECT_EQ(app().CurView, QStringLiteral("Scattergram"));
        EXPECT_EQ(chartPage().Charts.count(), 1);
        if (chartPage().Charts.count() == 1) {
            EXPECT_EQ(chartPage().Charts.item(1)->sYlabel, QStringLiteral("Y"));
        }
        return boxes;
    }

    QStringList responses; // the response each option dialog chose as it opened
};

TEST_F(RespVarChoiceTest, AnalysesOfAResponseTheStudyNoLongerHasStartAfresh) {
    frmMain& m = openDocument(makeDocument);
    chooseYieldAlone(m);
    // Strength is now in no study, so the problem lets it go without a word
    // about studies; s1's settings still name it.
    rec->answers.push_back(Answer::Yes);
    popup(m, QStringLiteral("v2"), m.mnuPopDelete);
    ASSERT_FALSE(app().ThisProblem()->RespVars.contains(QStringLiteral("v2")));
    const QString path = dir.filePath(QStringLiteral("rechosen.VRQ"));
    dialogAnswers.push_back(path);
    m.mnuFileSaveAs->trigger();
    ASSERT_EQ(boxesShown(), 1); // the question of the deletion

    // Before the regression is set up again, what needs it says so; nothing
    // else has a word to say, whether the options are cancelled...
    const QString setUp = QStringLiteral(" You must setup the Regression Equation first");
    const QStringList waitForTheModel{
        "z1+13 Before you can perform this analysis you need to setup the ANOVA parameters",
        "z1+13 Before you can perform this analysis you need to setup the ANOVA parameters",
        "z1+14" + setUp, "z1+14" + setUp, "z1+9" + setUp, "z1+9" + setUp,
        "z1+10" + setUp, "z1+10" + setUp, "z1+11" + setUp, "z1+11" + setUp};
    for (const char* where : {"as edited", "opened again"}) {
        SCOPED_TRACE(where);
        if (QString::fromLatin1(where) == u"opened again") {
            rec->answers.push_back(Answer::No); // the changes of the last visit
            dialogAnswers.push_back(path);
            m.mnuFileOpen->trigger();
            ASSERT_EQ(app().ThisProblem()->Studies.item(1)->ANOM_sRVkey, QStringLiteral("v2"));
        }
        responses.clear();
        EXPECT_EQ(visitEverything(false), waitForTheModel);
        // ... or confirmed, each analysis then shown on Yield.
        EXPECT_EQ(visitEverything(true), QStringList());
        // Every dialog that chooses a response opened on Yield, cancelled
        // and confirmed, from the node and from its pop-up alike.
        QStringList onYield;
        for (int visits = 0; visits < 2; ++visits)
            for (const char* dialog : {"frmANOM", "frmANOVA", "frmPairwise", "frmResiduals",
                                       "frmFXplot", "frmResponse", "frmMMP", "frmRegress"})
                for (int opened = 0; opened < 2; ++opened)
                    onYield << QString::fromLatin1(dialog) + QStringLiteral(":Yield");
        EXPECT_EQ(responses, onYield);
        const Study& s = *app().ThisProblem()->Studies.item(1);
        for (const QString* key : {&s.ANOM_sRVkey, &s.ANOVA_sRVkey, &s.FXPLOT_sRVkey,
                                   &s.RESPONSE_sRVkey, &s.MMP_sRVkey, &s.REGRESS_sRVkey,
                                   &s.RESIDUAL_sRVkey, &s.PAIRWISE_sRVkey})
            EXPECT_EQ(*key, QStringLiteral("v1"));
    }
}

} // namespace
} // namespace vx::test
