// The regression model dialog, offscreen: the candidate rows of each model
// type, the ticks that follow a tick, Compute on the dialog's own terms, OK
// storing the very terms it fitted, and Cancel leaving the study as it was.
// The suite runs under a decimal-comma locale too.

#include "analysis/regressoptions.h"
#include "analysisdialogs/frmregress.h"
#include "mainwindow/windowfixture.h"
#include "model/analysiscodes.h"
#include "model/factor.h"
#include "model/rterm.h"
#include "platform/flexgrid.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "stats/regressfixture.h"
#include "stats/statistics.h"
#include "views/dispatcher.h"
#include "support/gridtexts.h"
#include "support/dialogdriver.h"
#include "support/silentviewhost.h"
#include "support/pressdocument.h"
#include "support/userlocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace vx::test {
namespace {

// A 2^3 at 10 and 20, two replications. Yield is 100 + 3 x (A in coded
// units) + 1 in the first replication and - 1 in the second, so the coded
// linear fit is 100 + 3A exactly, SSE = 16 x 1, SST = 16 x 9 + 16:
// R-squared 0.9 and MSE 16 / (16 - 4) = 1.333 (worked by hand).
class RegressDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        doc = PressTrial({{QStringLiteral("Yield"), 0, QStringLiteral("Y")}}, 3, true);
        s = AddPressStudy(*doc, {.key = QStringLiteral("s1"),
                                 .name = QStringLiteral("Press"),
                                 .design = QStringLiteral("2^3"),
                                 .factors = 3,
                                 .runs = 8,
                                 .reps = 2});
        FillFirstResponse(*s, [](int r, int k) {
            return 100.0f + ((r & 1) ? 3.0f : -3.0f) + (k == 1 ? 1.0f : -1.0f);
        });
        doc->bChanged = false;
        app().CurStudy = s;
        app().TheStats().Compute(*s);
    }
    void TearDown() override {
        frmRegress::setSearchWindow(nullptr);
        MainWindowTest::TearDown();
    }

    // The study's model as the dialog would store it: coded, A B C.
    void storeFittedModel() {
        s->REGRESS_sRVkey = QStringLiteral("v1");
        s->REGRESS_iFlag = RegressCoded | RegressStudentised;
        s->REGRESS_iModelType = RegressInteractions;
        for (const char* code : {"0", "1", "2", "3"})
            s->REGRESS_Rterms.add(NewModelTerm(QString::fromLatin1(code)));
        s->REGRESS_Rterms.item(2)->fValue = 15.0f; // a held value
        s->CONTOUR_KeyFactor = QStringLiteral("f3");
        s->CONTOUR_KeyValues = QStringLiteral("10|20");
        s->CONTOUR_sFilter = QStringLiteral("0;0");
    }

    // New measurements, and the study's model as a linear one in the
    // factors' own units of the constant, F1 and F2.
    void storeLinearModel(const std::function<float(int run, int rep)>& value) {
        FillFirstResponse(*s, value);
        app().TheStats().Compute(*s);
        s->REGRESS_sRVkey = QStringLiteral("v1");
        s->REGRESS_iFlag = 0;
        s->REGRESS_iModelType = RegressLinear;
        for (const char* code : {"0", "1", "2"})
            s->REGRESS_Rterms.add(NewModelTerm(QString::fromLatin1(code)));
    }

    static QStringList texts(const frmRegress& d) {
        QStringList list;
        for (int r = 1; r < d.grdTerms->rows(); ++r) list << d.grdTerms->text(r, frmRegress::ColText);
        return list;
    }
    static QStringList ticked(const frmRegress& d) {
        QStringList list;
        for (int r = 1; r < d.grdTerms->rows(); ++r)
            if (d.isTicked(r)) list << d.grdTerms->text(r, frmRegress::ColText);
        return list;
    }
    static int rowOf(const frmRegress& d, const QString& text) {
        for (int r = 1; r < d.grdTerms->rows(); ++r)
            if (d.grdTerms->text(r, frmRegress::ColText) == text) return r;
        return -1;
    }
    // The user's space bar on the row's check box.
    static void toggle(frmRegress& d, const QString& text) {
        const int r = rowOf(d, text);
        ASSERT_GT(r, 0) << text.toStdString();
        d.grdTerms->select(r, frmRegress::ColTick);
        QTest::keyClick(d.grdTerms, Qt::Key_Space);
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    std::shared_ptr<Problem> doc;
    std::shared_ptr<Study> s;
};

TEST_F(RegressDialogTest, EachModelTypeOffersItsCandidatesInOrder) {
    frmRegress d;
    EXPECT_EQ(d.windowTitle(), "Regression model: Press");
    EXPECT_EQ(texts(d), (QStringList{"Constant", "F1", "F2", "F3"}));
    EXPECT_EQ(ticked(d), QStringList{"Constant"});
    const int rows[] = {4, 7, 10, 20};
    for (int m = 0; m < 4; ++m) {
        click(d.optModel[m]);
        EXPECT_EQ(d.grdTerms->rows() - 1, rows[m]) << m;
    }
    EXPECT_EQ(texts(d).mid(4),
              (QStringList{"F1 x F2", "F1 x F3", "F2 x F3", "F1 x F1", "F2 x F2", "F3 x F3",
                           "F1 x F1 x F1", "F1 x F2 x F2", "F1 x F1 x F2", "F2 x F2 x F2",
                           "F1 x F2 x F3", "F1 x F3 x F3", "F2 x F3 x F3", "F1 x F1 x F3",
                           "F2 x F2 x F3", "F3 x F3 x F3"}));
    EXPECT_EQ(d.grdTerms->text(12, frmRegress::ColCode), "1,2,2");
    EXPECT_EQ(d.grdTerms->colWidth(frmRegress::ColCode), 0);
    EXPECT_TRUE(d.changed());
}

TEST_F(RegressDialogTest, ANonNumericFactorKeepsItsNumberAndEntersNoTerm) {
    doc->Factors.item(2)->iFlag |= FactorNonNumeric;
    s->REGRESS_iModelType = RegressInteractions;
    frmRegress d;
    EXPECT_EQ(texts(d), (QStringList{"Constant", "F1", "F3", "F1 x F3"}));
    EXPECT_EQ(d.grdTerms->text(4, frmRegress::ColCode), "1,3");
    EXPECT_EQ(d.grdTerms->text(3, frmRegress::ColCode), "3");
}

TEST_F(RegressDialogTest, TicksFollowTheFactorsOfATerm) {
    s->REGRESS_iModelType = RegressCubic;
    frmRegress d;
    // Only the check boxes of the terms take an edit.
    d.grdTerms->select(1, frmRegress::ColTick);
    QTest::keyClick(d.grdTerms, Qt::Key_Space);
    EXPECT_TRUE(d.isTicked(1));

    toggle(d, QStringLiteral("F1 x F2 x F2"));
    EXPECT_EQ(ticked(d), (QStringList{"Constant", "F1", "F2", "F1 x F2 x F2"}));
    for (const char* t : {"F3", "F1 x F2", "F1 x F3", "F2 x F3", "F2 x F2", "F1 x F1 x F3"})
        toggle(d, QString::fromLatin1(t));
    // Unticking B takes every term holding B with it, not A x C.
    toggle(d, QStringLiteral("F2"));
    EXPECT_EQ(ticked(d), (QStringList{"Constant", "F1", "F3", "F1 x F3", "F1 x F1 x F3"}));
    EXPECT_EQ(d.grdTerms->row(), rowOf(d, QStringLiteral("F2")));
    EXPECT_TRUE(d.changed());
}

TEST_F(RegressDialogTest, ComputeFitsTheDialogsTermsAndLeavesTheStudy) {
    frmRegress d;
    EXPECT_EQ(d.cmbRV->currentText(), "Yield");
    click(d.chkCoding);
    toggle(d, QStringLiteral("F1"));
    toggle(d, QStringLiteral("F2"));
    toggle(d, QStringLiteral("F3"));
    click(d.cmdRegress);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(d.grdTerms->text(1, frmRegress::ColCoeff), "100");
    EXPECT_EQ(d.grdTerms->text(2, frmRegress::ColCoeff), "3");
    EXPECT_EQ(d.grdTerms->text(2, frmRegress::ColP), shownNumber(QStringLiteral("<0.001")));
    EXPECT_EQ(d.lblRsquared->text(), shownNumber(QStringLiteral("0.900")));
    EXPECT_EQ(d.lblMSE->text(), shownNumber(QStringLiteral("1.333")));
    EXPECT_TRUE(d.lblEquation->text().startsWith(QStringLiteral("Y = 100 + 3F1")))
        << d.lblEquation->text().toStdString();
    // B and C explain nothing: their probabilities are far from significant.
    EXPECT_GT(d.grdTerms->text(3, frmRegress::ColP).replace(u',', u'.').toFloat(), 0.9f);
    EXPECT_EQ(s->REGRESS_Rterms.count(), 0);
    EXPECT_EQ(s->REGRESS_iFlag, 0);
    EXPECT_TRUE(s->REGRESS_sRVkey.isEmpty());
    ASSERT_EQ(d.terms().size(), 4u);
    EXPECT_FLOAT_EQ(d.terms()[1]->fBeta, 3.0f);

    // OK fits the ticked terms once more and stores those very objects,
    // fitted, and marks the document.
    click(d.cmdOK);
    const std::vector<std::shared_ptr<Rterm>>& fitted = d.terms();
    ASSERT_EQ(fitted.size(), 4u);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(boxesShown(), 0);
    ASSERT_EQ(s->REGRESS_Rterms.count(), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(s->REGRESS_Rterms.item(i).get(), fitted[size_t(i - 1)].get()) << i;
        EXPECT_EQ(s->REGRESS_Rterms.item(i)->fValue, i == 1 ? NoFactorValue : FreeFactorValue);
    }
    EXPECT_FLOAT_EQ(s->REGRESS_Rterms.item(1)->fBeta, 100.0f);
    EXPECT_FLOAT_EQ(s->REGRESS_Rterms.item(2)->fBeta, 3.0f);
    EXPECT_EQ(s->REGRESS_sRVkey, "v1");
    EXPECT_EQ(s->REGRESS_iFlag, RegressCoded);
    EXPECT_EQ(s->REGRESS_iModelType, RegressLinear);
    EXPECT_TRUE(doc->bChanged);
}

// An uncoded model that is not hierarchical (A, A x B and B x B without B),
// as the best-model search can leave it in the study: the dialog's fit at
// load shows the probabilities, R-squared and residual mean square of the
// fit in the factors' own units, as the regression table does; statsmodels'
// figures (tests/stats/data/regress_reference.py, case "ccd not
// hierarchical uncoded").
TEST_F(RegressDialogTest, AnUncodedModelShowsTheFiguresOfItsOwnFit) {
    const QJsonObject c = regressCase(QStringLiteral("ccd not hierarchical uncoded"));
    app().setThisProblem(std::make_shared<Problem>());
    auto ccd = AddReferenceStudy(*app().ThisProblem(), QStringLiteral("ccd"));
    SetRegressModel(*ccd, caseTerms(c), c[QStringLiteral("flags")].toInt());
    ccd->REGRESS_iModelType = RegressQuadratic;
    app().CurStudy = ccd;
    app().TheStats().Compute(*ccd);
    frmRegress d;
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_FALSE(d.chkCoding->isChecked());
    const auto number = [](QString text) {
        bool ok = false;
        const double v = text.replace(u',', u'.').toDouble(&ok);
        EXPECT_TRUE(ok) << text.toStdString();
        return v;
    };
    EXPECT_NEAR(number(d.lblRsquared->text()), c[QStringLiteral("rsquared")].toDouble(), 5e-4);
    EXPECT_NEAR(number(d.lblMSE->text()), c[QStringLiteral("mse_resid")].toDouble(), 5e-4);
    const std::vector<double> pv = referenceNumbers(c[QStringLiteral("pvalues")]);
    const std::vector<double> params = referenceNumbers(c[QStringLiteral("params")]);
    ASSERT_EQ(ticked(d), (QStringList{"Constant", "A", "A x B", "B x B"}));
    int i = 0;
    for (int r = 1; r < d.grdTerms->rows(); ++r) {
        if (!d.isTicked(r)) continue;
        SCOPED_TRACE(d.grdTerms->text(r, frmRegress::ColText).toStdString());
        EXPECT_NEAR(number(d.grdTerms->text(r, frmRegress::ColP)), pv[size_t(i)], 5e-4);
        EXPECT_NEAR(number(d.grdTerms->text(r, frmRegress::ColCoeff)), params[size_t(i)],
                    1e-5 * std::fabs(params[size_t(i)]));
        ++i;
    }
}

// Coefficients in the factors' own units show the six figures a single
// carries, never the noise of its seventh. Yield = 2.5 + 0.0405 F1 +
// 0.81 F2, plus 0.001 in the first replication and minus it in the second, so
// the least-squares fit is that equation exactly (worked by hand: the
// replications' deviations cancel in every run).
TEST_F(RegressDialogTest, CoefficientsShowTheFiguresASingleCarries) {
    storeLinearModel([](int r, int k) {
        const double f1 = (r & 1) ? 20 : 10, f2 = (r & 2) ? 20 : 10;
        return float(2.5 + 0.0405 * f1 + 0.81 * f2 + (k == 1 ? 0.001 : -0.001));
    });
    frmRegress d;
    ASSERT_EQ(boxesShown(), 0);
    ASSERT_EQ(ticked(d), (QStringList{"Constant", "F1", "F2"}));
    EXPECT_EQ(d.grdTerms->text(1, frmRegress::ColCoeff), num::userText(QStringLiteral("2.5")));
    EXPECT_EQ(d.grdTerms->text(2, frmRegress::ColCoeff), num::userText(QStringLiteral("0.0405")));
    EXPECT_EQ(d.grdTerms->text(3, frmRegress::ColCoeff), num::userText(QStringLiteral("0.81")));
}

// Coefficients of six figures behind four zeros, negative, and a constant
// of seven digits read whole in their column.
TEST_F(RegressDialogTest, SmallNegativeCoefficientsReadWhole) {
    storeLinearModel([](int r, int k) {
        const double f1 = (r & 1) ? 20 : 10, f2 = (r & 2) ? 20 : 10;
        return float(2.5 - 0.0000763889 * f1 - 0.0000612345 * f2 +
                     (k == 1 ? 1e-7 : -1e-7));
    });
    frmRegress d;
    d.show();
    ASSERT_EQ(boxesShown(), 0);
    EXPECT_TRUE(d.grdTerms->text(2, frmRegress::ColCoeff).startsWith(u'-'));
    EXPECT_TRUE(cutTexts(*d.grdTerms).isEmpty()) << cutTexts(*d.grdTerms).join(u'\n').toStdString();
}

// Where a control shows on the window: its rectangle cut to every control
// it lies in.
QRect shownRect(const QWidget* w, const QWidget* window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

// A long equation, every term of the interactions model on data that give
// each its own coefficient, covers neither the terms grid nor its caption,
// and every one of its lines can be read: the equation scrolls to them.
TEST_F(RegressDialogTest, ALongEquationCoversNothingAndCanBeReadToTheEnd) {
    const char* names[3] = {"Barrel melt temperature", "Second hold pressure", "Mould cooling time"};
    const char* levels[3][2] = {{"12.5", "47.5"}, {"0.35", "0.85"}, {"150", "210"}};
    for (int f = 0; f < 3; ++f) {
        Factor& factor = *doc->Factors.item(f + 1);
        factor.sName = QString::fromLatin1(names[f]);
        factor.sAbbr.clear();
        for (int l = 0; l < 2; ++l)
            factor.Levels[size_t(l)].sName = QString::fromLatin1(levels[f][l]);
    }
    FillFirstResponse(*s, [](int r, int k) { return 100.123f + 7.77f * float(r * r % 5) + 0.31f * float(k * r); });
    s->REGRESS_iModelType = RegressInteractions;
    frmRegress d;
    for (const char* t : {"Barrel melt temperature x Second hold pressure",
                          "Barrel melt temperature x Mould cooling time",
                          "Second hold pressure x Mould cooling time"})
        toggle(d, QString::fromLatin1(t));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    click(d.cmdRegress);
    ASSERT_EQ(boxesShown(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QLabel& eq = *d.lblEquation;
    const int lines = eq.heightForWidth(eq.width()) / eq.fontMetrics().lineSpacing();
    ASSERT_GE(lines, 5) << eq.text().toStdString();
    const QRect shown = shownRect(&eq, &d);
    EXPECT_FALSE(shown.intersects(shownRect(d.grdTerms, &d)));
    EXPECT_FALSE(shown.intersects(shownRect(d.lbl6, &d)));
    EXPECT_FALSE(shown.intersects(shownRect(d.lblRsquared, &d)));
    // Each line is there to be scrolled to.
    EXPECT_GE(eq.height(), eq.heightForWidth(eq.width()));
    auto* box = qobject_cast<QScrollArea*>(eq.parentWidget() ? eq.parentWidget()->parentWidget() : nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->verticalScrollBar()->maximum(), std::max(0, eq.height() - box->viewport()->height()));
}

// Opening on a fitted study fits it again and shows it; Compute and Cancel
// then leave every setting, the held values and the changed flag alone.
TEST_F(RegressDialogTest, CancelAfterComputeLeavesTheStudyAsItWas) {
    storeFittedModel();
    const RtermList before = s->REGRESS_Rterms; // copies
    std::vector<Rterm*> objects;
    for (const auto& t : s->REGRESS_Rterms) objects.push_back(t.get());
    {
        frmRegress d;
        EXPECT_EQ(boxesShown(), 0);
        EXPECT_TRUE(d.optModel[RegressInteractions]->isChecked());
        EXPECT_TRUE(d.chkCoding->isChecked());
        EXPECT_EQ(ticked(d), (QStringList{"Constant", "F1", "F2", "F3"}));
        EXPECT_EQ(d.grdTerms->text(2, frmRegress::ColCoeff), "3");
        EXPECT_EQ(d.lblRsquared->text(), shownNumber(QStringLiteral("0.900")));
        EXPECT_FALSE(d.changed());
        click(d.cmdRegress);
        EXPECT_EQ(d.lblMSE->text(), shownNumber(QStringLiteral("1.333")));
        click(d.cmdCancel);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(boxesShown(), 0); // nothing changed: no question
    }
    EXPECT_EQ(s->REGRESS_iFlag, RegressCoded | RegressStudentised);
    EXPECT_EQ(s->CONTOUR_KeyFactor, "f3");
    EXPECT_EQ(s->CONTOUR_KeyValues, "10|20");
    EXPECT_EQ(s->CONTOUR_sFilter, "0;0");
    ASSERT_EQ(s->REGRESS_Rterms.count(), 4);
    for (int i = 1; i <= 4; ++i) {
        const Rterm& t = *s->REGRESS_Rterms.item(i);
        EXPECT_EQ(&t, objects[size_t(i - 1)]);
        EXPECT_EQ(t.fBeta, before.item(i)->fBeta);
        EXPECT_EQ(t.fValue, before.item(i)->fValue);
    }
    EXPECT_FALSE(doc->bChanged);
}

// OK on the same model writes what the dialog owns: the flags of its own
// two controls and, for the new fit, empty contour settings; the study
// changed, so the document is marked although the user changed nothing.
TEST_F(RegressDialogTest, OkOnTheStoredModelClearsWhatTheNewFitInvalidates) {
    storeFittedModel();
    frmRegress d;
    EXPECT_FALSE(d.changed());
    click(d.cmdOK);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s->REGRESS_iFlag, RegressCoded);
    EXPECT_TRUE(s->CONTOUR_KeyFactor.isEmpty());
    EXPECT_TRUE(s->CONTOUR_KeyValues.isEmpty());
    EXPECT_TRUE(s->CONTOUR_sFilter.isEmpty());
    EXPECT_EQ(s->REGRESS_Rterms.item(2)->fValue, FreeFactorValue);
    EXPECT_TRUE(doc->bChanged);

    // Once more: nothing differs now, and nothing is marked.
    doc->bChanged = false;
    frmRegress again;
    click(again.cmdOK);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(doc->bChanged);
}

TEST_F(RegressDialogTest, RefusalsShowTheirReasonOnceAndKeepTheDialogOpen) {
    frmRegress d;
    // Only the constant.
    click(d.cmdOK);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, "The model needs at least one term besides the constant.");
    EXPECT_EQ(d.result(), 0);

    // Seven terms on 8 runs of one replication leave N - p = 1.
    rec->shown.clear();
    auto one = AddPressStudy(*doc, {.key = QStringLiteral("s2"), .name = QStringLiteral("Single"),
                                    .design = QStringLiteral("2^3"), .factors = 3, .runs = 8});
    FillFirstResponse(*one, [](int r, int) { return float(r * r); });
    app().CurStudy = one;
    app().TheStats().Compute(*one);
    one->REGRESS_iFlag = RegressRunSD; // shown as a location model
    frmRegress single;
    EXPECT_FALSE(single.optVar[1]->isEnabled());
    EXPECT_TRUE(single.optVar[0]->isChecked());
    click(single.optModel[RegressInteractions]);
    for (const char* t : {"F1 x F2", "F1 x F3", "F2 x F3"}) toggle(single, QString::fromLatin1(t));
    click(single.cmdRegress);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, "Insufficent D.O.F. to compute this equation");
    EXPECT_TRUE(single.lblRsquared->text().isEmpty());
    for (int r = 1; r < single.grdTerms->rows(); ++r) {
        EXPECT_TRUE(single.grdTerms->text(r, frmRegress::ColCoeff).isEmpty()) << r;
        EXPECT_TRUE(single.grdTerms->text(r, frmRegress::ColP).isEmpty()) << r;
    }
    click(single.cmdOK);
    EXPECT_EQ(boxesShown(), 2);
    EXPECT_EQ(single.result(), 0);
    EXPECT_EQ(one->REGRESS_Rterms.count(), 0);
    EXPECT_EQ(one->REGRESS_iFlag, RegressRunSD);
}

// The search works on the open dialog: it reads the choices, ticks its
// best model into the grid and says so; the dialog then computes it.
TEST_F(RegressDialogTest, TheSearchTicksItsModelAndTheDialogComputesIt) {
    frmRegress plain;
    EXPECT_TRUE(plain.cmdSearch->isHidden());
    QString sawModel;
    frmRegress::setSearchWindow([&](frmRegress& d) {
        EXPECT_EQ(d.miAPRflag, 0);
        sawModel = d.optModel[d.miModel]->text();
        EXPECT_EQ(d.msRVkey, "v1");
        d.setTicked(2, true);
        d.miAPRflag = 1;
    });
    {
        frmRegress d;
        ASSERT_FALSE(d.cmdSearch->isHidden());
        click(d.optModel[RegressInteractions]);
        click(d.cmdSearch);
        EXPECT_EQ(sawModel, " Interactions");
        EXPECT_EQ(ticked(d), (QStringList{"Constant", "F1"}));
        EXPECT_EQ(d.grdTerms->text(2, frmRegress::ColP), shownNumber(QStringLiteral("<0.001")));
        EXPECT_TRUE(d.changed());
        EXPECT_EQ(s->REGRESS_Rterms.count(), 0);
    }
}

// Seven numeric factors would need 120 cubic candidates: the grid says so
// under its own name and keeps the rows it had.
TEST_F(RegressDialogTest, TooManyCandidatesAreRefusedByTheGrid) {
    doc = PressTrial({{QStringLiteral("Yield")}}, 7);
    s = AddPressStudy(*doc, {.key = QStringLiteral("s1"), .name = QStringLiteral("Wide"),
                             .design = QStringLiteral("2^7"), .factors = 7, .runs = 8});
    app().CurStudy = s;
    s->REGRESS_iModelType = RegressQuadratic;
    frmRegress d;
    EXPECT_EQ(d.grdTerms->rows() - 1, 36);
    click(d.optModel[RegressCubic]);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(" [SetRegressionGrid]")));
    EXPECT_EQ(d.grdTerms->rows() - 1, 36);
}

// The node's edit opens the dialog; afterwards the view that was showing is
// shown again, here the contour plot.
TEST_F(RegressDialogTest, TheDispatcherEditsTheModelAndGoesBackToTheView) {
    SilentViewHost host;
    app().CurView = QStringLiteral("Contour");
    app().CurAnalysis = AnalysisRegression;
    bool seen = false;
    whenShown<frmRegress>([&](frmRegress& d) {
        seen = true;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    int mode = 0;
    ShowEditAnalysis(host, mode);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(app().DialogOK);
    EXPECT_EQ(app().CurAnalysis, AnalysisContour);
}

} // namespace
} // namespace vx::test
