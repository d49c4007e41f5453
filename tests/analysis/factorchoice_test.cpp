// A study whose factors are chosen again in the study editor (one dropped,
// one added, the order changed) keeps the analysis settings made for the
// factors it had. What they name by key and no longer has reads as unset;
// what they name by position (regression terms, residual charts by factor,
// filters, the ANOM subgrouping) follows each factor to its new place, and
// whatever names the dropped factor goes. A document saved with settings of
// factors the study does not have opens with those settings unset.

#include "anovafixture.h"
#include "charts/chartpage.h"
#include "model/analysiscodes.h"
#include "model/factor.h"
#include "model/treatment.h"
#include "setup/frmselfac.h"
#include "setup/frmstudy.h"
#include "support/dialogdriver.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <map>

namespace vx::test {
namespace {

// The 2^3 in standard order over the study's factors, two replications.
void layOutTwoCubed(Study& s) {
    s.ZapDesign();
    s.sDesignName = QStringLiteral("2^3");
    s.iDesFlag = DesFactorial | DesTwoLevel;
    for (int r = 0; r < 8; ++r) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(3);
        for (int f = 0; f < 3; ++f) t->SetLevel(f + 1, (r >> f & 1) + 1);
        s.Treatments.add(t);
    }
    s.iNumRuns = 8;
    AddInteractionContrasts(s);
}

void measure(Study& s) {
    FillFirstResponse(s, [](int r, int k) {
        return formulaValue({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, 0}, k, 0);
    });
}

std::shared_ptr<Rterm> term(const char* code, float value) {
    auto t = std::make_shared<Rterm>();
    t->sTerm = QString::fromLatin1(code);
    t->fValue = value;
    return t;
}

// s1: Yield over Factor 1, 2 and 3, measured or not yet, with every analysis set up on
// them: Factor 2 in the effects and response plots, its ANOM chart, its
// stepped contours and its residual charts; Factor 3 in the filters, the
// subgrouping and the residual charts; a regression model of all three
// with Factor 3 held at 15. `factors` are the study's factors, which may
// differ from those the settings were made for.
std::shared_ptr<Problem> makeDocument(const QStringList& factors, bool measured) {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 4);
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"),
                                .name = QStringLiteral("Trial"),
                                .design = QStringLiteral("2^3"),
                                .factors = 3,
                                .runs = 8,
                                .reps = 2});
    s->Factors.clear();
    for (const QString& key : factors) s->Factors.add(std::make_shared<Item>(Item{key}));
    layOutTwoCubed(*s);
    s->SetDataArray();
    if (measured) measure(*s);
    const QString v1 = QStringLiteral("v1");
    for (QString* key : {&s->ANOM_sRVkey, &s->ANOVA_sRVkey, &s->RESIDUAL_sRVkey, &s->FXPLOT_sRVkey,
                         &s->RESPONSE_sRVkey, &s->MMP_sRVkey, &s->PAIRWISE_sRVkey,
                         &s->REGRESS_sRVkey})
        *key = v1;
    s->ANOM_sCharts = QStringLiteral("1WX,1WR,f2,f1");
    s->ANOM_iSubgrouping = 3;
    s->ANOVA_sCharts = QStringLiteral("0");
    s->RESIDUAL_sCharts = QStringLiteral("-3,2,3");
    s->FXPLOT_sF1Key = QStringLiteral("f2");
    s->FXPLOT_sF2Key = QStringLiteral("f1");
    s->FXPLOT_sFilter = QStringLiteral("0;0,3;1,2;2");
    s->RESPONSE_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sF2Key = QStringLiteral("f2");
    s->REGRESS_iModelType = 1;
    s->REGRESS_RES_sCharts = QStringLiteral("-3,2,3");
    for (auto t : {term("0", NoFactorValue), term("1", FreeFactorValue),
                   term("2", FreeFactorValue), term("3", 15.0f), term("1,2", NoFactorValue),
                   term("1,3", NoFactorValue)})
        s->REGRESS_Rterms.add(t);
    s->CONTOUR_KeyFactor = QStringLiteral("f2");
    s->CONTOUR_KeyValues = QStringLiteral("10|20");
    s->sMultiChart = QStringLiteral("02+f2,02+f1,05+3;1,16+2,16+3,15+10");
    // Values held for factors only a product names go by position too.
    s->productFactorValues = {{2, 7.5f}, {3, 9.0f}};
    p->bChanged = false;
    return p;
}

class FactorChoiceTest : public AnalysisViewTest {
protected:
    void SetUp() override {
        AnalysisViewTest::SetUp();
        saved = frmStudy::designSelection();
        frmStudy::designSelection() = [](QWidget*) {
            layOutTwoCubed(*app().DlgStudy);
            return true;
        };
    }
    void TearDown() override {
        frmStudy::designSelection() = saved;
        AnalysisViewTest::TearDown();
    }

    // The study editor, opened from the study's pop-up menu, takes Factor 2
    // off, adds Factor 4 and puts Factor 3 first; the design is chosen
    // again and the study measured anew. Factor 2, now in no study, is then
    // deleted from the problem.
    void chooseFactorsAgain(frmMain& m) {
        auto edited = whenShown<frmStudy>([](frmStudy& d) {
            auto picked = whenShown<frmSelFac>([](frmSelFac& f) {
                f.lstUsed->setCurrentRow(1); // Factor 2
                QTest::mouseClick(f.cmdRL, Qt::LeftButton);
                const auto four = f.lstAvailable->findItems(QStringLiteral("Factor 4"), Qt::MatchExactly);
                ASSERT_EQ(four.size(), 1);
                f.lstAvailable->setCurrentItem(four.first());
                QTest::mouseClick(f.cmdLR, Qt::LeftButton);
                f.moveUsed(1, 0); // Factor 3 first
                QTest::mouseClick(f.cmdOK, Qt::LeftButton);
            });
            QTest::mouseClick(d.cmdFactors, Qt::LeftButton);
            EXPECT_TRUE(*picked);
            QTest::mouseClick(d.cmdDesign, Qt::LeftButton);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        popup(m, QStringLiteral("s1"), m.mnuPopEdit3);
        ASSERT_TRUE(*edited);
        Study& s = *app().ThisProblem()->Studies.item(1);
        QStringList keys;
        for (const auto& f : s.Factors) keys << f->sText;
        ASSERT_EQ(keys, (QStringList{"f3", "f1", "f4"}));
        measure(s);
        rec->answers.push_back(Answer::Yes);
        popup(m, QStringLiteral("f2"), m.mnuPopDelete);
        ASSERT_FALSE(app().ThisProblem()->Factors.contains(QStringLiteral("f2")));
    }

    // Every analysis node shown, then its options opened and cancelled; the
    // multi-chart page shown. The boxes shown, each after its node's key,
    // and the texts of every chart drawn.
    QStringList visitEverything() {
        QStringList boxes;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d->isVisible()) d->reject();
        });
        timer.start();
        auto visit = [&](const QString& where, const std::function<void()>& act) {
            boxes << boxesDuring(where, act);
            for (const auto& c : chartPage().Charts)
                for (const QString& t : {c->sTitle, c->sXlabel, c->sText1, c->sText2})
                    if (!t.isEmpty()) charts << t;
        };
        for (const QString& node : childKeys(QStringLiteral("a1")))
            for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
                visit(node, [&] { click(node, button); });
        visit(QStringLiteral("e1+3"), [&] { click(QStringLiteral("e1+3")); });
        return boxes;
    }

    QStringList charts; // every text of every chart drawn
    std::function<bool(QWidget*)> saved;
};

TEST_F(FactorChoiceTest, SettingsFollowTheFactorsChosenAgain) {
    frmMain& m = openDocument([] { return makeDocument({"f1", "f2", "f3"}, false); });
    chooseFactorsAgain(m);
    const Study& s = *app().ThisProblem()->Studies.item(1);

    // By position: Factor 3 is now the first factor, Factor 1 the second.
    QStringList terms;
    for (const auto& t : s.REGRESS_Rterms)
        terms << t->sTerm + u'@' + QString::number(double(t->fValue));
    EXPECT_EQ(terms, (QStringList{"0@" + QString::number(double(NoFactorValue)), "1@15",
                                  "2@" + QString::number(double(FreeFactorValue)),
                                  "1,2@" + QString::number(double(NoFactorValue))}));
    EXPECT_EQ(s.RESIDUAL_sCharts, QStringLiteral("-3,1"));
    EXPECT_EQ(s.REGRESS_RES_sCharts, QStringLiteral("-3,1"));
    EXPECT_EQ(s.FXPLOT_sFilter, QStringLiteral("0;0,1;1"));
    EXPECT_EQ(s.ANOM_iSubgrouping, 1);
    EXPECT_EQ(s.productFactorValues, (std::map<int, float>{{1, 9.0f}}));
    // By key: what named Factor 2 is unset.
    EXPECT_EQ(s.ANOM_sCharts, QStringLiteral("1WX,1WR,f1"));
    EXPECT_EQ(s.FXPLOT_sF1Key, QString());
    EXPECT_EQ(s.FXPLOT_sF2Key, QString());
    EXPECT_EQ(s.RESPONSE_sF1Key, QString());
    EXPECT_EQ(s.RESPONSE_sF2Key, QString());
    EXPECT_EQ(s.CONTOUR_KeyFactor, QString());
    EXPECT_EQ(s.CONTOUR_KeyValues, QString());
    EXPECT_EQ(s.sMultiChart, QStringLiteral("02+f1,05+1;1,16+1"));

    // No view fails, and every chart by factor names the factor it was
    // chosen for: Factor 3's residuals, its filter, its subgroups.
    EXPECT_EQ(visitEverything(), QStringList());
    for (const QString& t : charts) {
        EXPECT_FALSE(t.contains(QStringLiteral("Factor 2"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Factor 4"))) << t.toStdString();
    }
    EXPECT_TRUE(charts.contains(QStringLiteral("Residuals by levels of Factor 3"))) << charts.join(u'|').toStdString();
}

TEST_F(FactorChoiceTest, ADocumentWithSettingsOfFactorsItLacksOpensWithThemUnset) {
    // Saved so by an earlier version: the study has Factor 1, 3 and 4, the
    // settings name Factor 2 by key and positions of the factors it had.
    frmMain& m = openDocument([] { return makeDocument({"f1", "f3", "f4"}, true); });
    const QString path = dir.filePath(QStringLiteral("stale.VRQ"));
    dialogAnswers.push_back(path);
    m.mnuFileSaveAs->trigger();
    dialogAnswers.push_back(path);
    m.mnuFileOpen->trigger();
    const Study& s = *app().ThisProblem()->Studies.item(1);
    EXPECT_EQ(s.ANOM_sCharts, QStringLiteral("1WX,1WR,f1"));
    EXPECT_EQ(s.FXPLOT_sF1Key, QString());
    EXPECT_EQ(s.RESPONSE_sF1Key, QString());
    EXPECT_EQ(s.CONTOUR_KeyFactor, QString());
    EXPECT_FALSE(app().ThisProblem()->bChanged);
    EXPECT_EQ(visitEverything(), QStringList());
}

} // namespace
} // namespace vx::test
