// The Study menu and the study tools' windows, driven offscreen in the main
// window: run order, centre and axial points, transformation, the
// non-linearity test, rank order and run check.

#include "analysis/xformsetup.h"
#include "analysisdialogs/frmfilter.h"
#include "analysisdialogs/frmnonlin.h"
#include "analysisdialogs/frmruncheck.h"
#include "analysisdialogs/frmrunview.h"
#include "analysisdialogs/frmxform.h"
#include "anovafixture.h"
#include "charts/chartpage.h"
#include "designs/designpoints.h"
#include "designs/frmgetaxial.h"
#include "designs/frmgetcps.h"
#include "designs/frmsetseq.h"
#include "designs/seqeditor.h"
#include "frame/helpers.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"
#include "support/factorystudy.h"
#include "support/gridtexts.h"
#include "support/gridtyping.h"
#include "support/pressdocument.h"
#include "support/userlocale.h"
#include "viewfixture.h"

#include <QComboBox>
#include <QScreen>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace vx::test {
namespace {

// One study "Trial" (s1) of the 2^2 design of two numeric factors (10 and
// 20), randomised, with the response Yield and, when asked, Strength; data
// from the formula of anovafixture.h unless `empty`.
std::shared_ptr<Problem> makeDocument(int reps, bool empty = false, bool twoResponses = false) {
    std::vector<PressResponse> responses{{QStringLiteral("Yield")}};
    if (twoResponses) responses.push_back({QStringLiteral("Strength")});
    // The same `responses` list sizes the document and, through `responses.size()`, the study, so
    // the two cannot disagree on how many responses there are.
    auto p = PressTrial(responses, 2);
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"),
                                .name = QStringLiteral("Trial"),
                                .design = QStringLiteral("2^2"),
                                .reps = reps,
                                .responses = int(responses.size())});
    s->sDesc = QStringLiteral("Curvature trial");
    s->iSequence = SequenceRandom;
    s->Randomise();
    if (!empty)
        FillFirstResponse(*s, [](int r, int k) {
            // The two low bits of r pick the factor levels, the first factor changing fastest: r =
            // 0 gives levels 1 and 1, r = 1 gives 2 and 1, r = 2 gives 1 and 2, r = 3 gives 2 and
            // 2. The run check and run order tests count on this pattern.
            return formulaValue({(r & 1) + 1, (r >> 1 & 1) + 1, 0, 0}, k, 0);
        });
    // Cleared last, after all the building steps, so that a later check of bChanged measures only
    // what the test itself does.
    p->bChanged = false;
    return p;
}

// Fixture for all the tests here. A test calls open() first, which builds the document, selects
// its study and fills `study`; the helpers then press buttons and click cells in the dialogs and
// read back the message boxes that were recorded.
class StudyWindowsTest : public AnalysisViewTest {
protected:
    // Selects the study's node after loading, because the Study and Tools commands act on what is
    // selected. The collection counts from 1, so item(1) is the only study.
    frmMain& open(int reps, bool empty = false, bool twoResponses = false) {
        frmMain& m = openDocument([&] { return makeDocument(reps, empty, twoResponses); });
        click(QStringLiteral("s1"));
        study = doc->Studies.item(1);
        return m;
    }
    // Looks at the newest box without removing it, and gives an empty string if there was none. An
    // old text therefore stays visible until another box comes or `rec->shown` is cleared; where
    // the same message is expected twice, count the boxes instead.
    QString lastBox() const { return rec->shown.empty() ? QString() : rec->shown.back().text; }
    // Searches by object name through all descendants. It gives null when no child has both that
    // name and the type T, so a renamed button or one of another class breaks the callers.
    template <class T> T* child(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    void clickButton(QWidget& w, const char* name) {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
    }
    // On the indicator: a click beside a short caption misses the button.
    void clickOption(QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // The click goes to the viewport, not to the grid widget, because the cell's rectangle is used
    // as a position inside the viewport.
    void clickCell(FlexGrid& g, int row, int col) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(row, col).center());
    }

    // Null until open() has run. It shares the object held by the document, so what a dialog
    // writes can be read here without fetching the study again.
    std::shared_ptr<Study> study;
};

// ---------------------------------------------------------------- the menu

// Opening a menu leaves the focus in the data grid; values typed there reach
// the study before the menu decides what it offers, so a command that
// reloads the grid keeps them.
TEST_F(StudyWindowsTest, TheMenusTakeTheValuesTypedInTheDataGridFirst) {
    frmMain& m = open(1, true);
    click(QStringLiteral("d1"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    // Emitting the signal runs the menu's update of its items without popping the menu up, which
    // would wait for input.
    emit m.mnuStudy->aboutToShow();
    EXPECT_TRUE(m.mnuStudyRandomise->isEnabled()); // no data yet
    FlexGrid* g = m.grdMain;
    const int col = g->cols() - 2; // Yield, the one replication
    const int first = g->fixedRows();
    typeCell(g, first, col, QStringLiteral("12.5"));
    // This must hold before the next signal; otherwise the check after it would not show that
    // opening the menu is what stores the value.
    ASSERT_TRUE(study->IsArrayEmpty()); // still only in the grid
    emit m.mnuStudy->aboutToShow();
    EXPECT_FALSE(study->IsArrayEmpty());
    EXPECT_FALSE(m.mnuStudyRandomise->isEnabled());

    // The Tools menu likewise.
    typeCell(g, first + 1, col, QStringLiteral("7.25"));
    emit m.mnuTools->aboutToShow();
    std::vector<float> stored;
    // The design is randomised, so the test does not assume which run a grid row belongs to. It
    // collects whatever the four runs hold, skips the missing ones and sorts. Both typed values
    // are exact in binary, so comparing floats for equality is sound.
    for (int i = 1; i <= 4; ++i)
        if (study->GetData(1, i, 1) != MissingValue) stored.push_back(study->GetData(1, i, 1));
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<float>{7.25f, 12.5f}));
    EXPECT_TRUE(m.mnuRankOrder->isEnabled());
}

TEST_F(StudyWindowsTest, TheMenuSetsItsItemsAsItOpens) {
    frmMain& m = open(2, true);
    emit m.mnuStudy->aboutToShow();
    EXPECT_TRUE(m.mnuStudyCentre->isEnabled());
    EXPECT_TRUE(m.mnuStudyAxial->isEnabled());
    EXPECT_TRUE(m.mnuStudyRandomise->isEnabled());
    EXPECT_FALSE(m.mnuStudyNonlin->isEnabled());
    EXPECT_TRUE(m.mnuStudyTransform->isEnabled());
    // The study is changed directly, behind the window's back, so the signal has to be emitted
    // again before the items are read.
    study->iDesFlag = DesFactorial;
    study->iSequence = SequenceByRun;
    emit m.mnuStudy->aboutToShow();
    EXPECT_FALSE(m.mnuStudyCentre->isEnabled());
    EXPECT_FALSE(m.mnuStudyAxial->isEnabled());
    EXPECT_FALSE(m.mnuStudyRandomise->isEnabled());
    EXPECT_FALSE(m.mnuStudyNonlin->isEnabled());

    // Tools: run check with runs, rank order with data as well.
    emit m.mnuTools->aboutToShow();
    EXPECT_TRUE(m.mnuRunCheck->isEnabled());
    EXPECT_FALSE(m.mnuRankOrder->isEnabled());
    // A single observation is enough to bring rank order on offer.
    study->SetData(1, 1, 1, 3);
    emit m.mnuTools->aboutToShow();
    EXPECT_TRUE(m.mnuRankOrder->isEnabled());
    // With "F" clicked in place of "s1" both commands go off, although the study still has its
    // runs and its observation: the items depend on the selection as well as on the data.
    click(QStringLiteral("F"));
    emit m.mnuTools->aboutToShow();
    EXPECT_FALSE(m.mnuRunCheck->isEnabled());
    EXPECT_FALSE(m.mnuRankOrder->isEnabled());
}

// ---------------------------------------------------------------- points

TEST_F(StudyWindowsTest, CentrePointsAreCheckedAddedAndNamed) {
    frmMain& m = open(2);
    bool stayedOpen = false;
    // The handler is registered before the command is triggered, because the command returns only
    // when the dialog has closed. The expectations inside run only if the dialog appears, so each
    // test also asserts `*ran`; without that, a dialog that never opened would pass unnoticed.
    auto ran = whenShown<frmGetCPs>([&](frmGetCPs& d) {
        EXPECT_EQ(d.windowTitle(), "Add centre points to 'Trial'");
        // 0 and 11 lie just outside the range at either end; the other two are no number at all.
        // Each refusal empties the field and keeps the dialog open.
        for (const char* bad : {"0", "11", "", "many"}) {
            d.txtCPs->setText(QString::fromLatin1(bad));
            clickButton(d, "cmdOK");
            EXPECT_EQ(lastBox(), "The number of centre points must be from 1 to 10.") << bad;
            EXPECT_TRUE(d.txtCPs->text().isEmpty());
        }
        stayedOpen = d.isVisible();
        // Typed key by key into the field that the last refusal emptied. 3.5 ends as four centre
        // points: four base runs and four more make the eight expected below.
        QTest::keyClicks(d.txtCPs, QStringLiteral("3.5"));
        clickButton(d, "cmdOK");
    });
    m.mnuStudyCentre->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(study->iNumRuns, 8);
    EXPECT_EQ(study->sDesignName, "2^2 with centre points");
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(app().CurView, "Data");

    // Cancel, and the close box, add nothing and mark nothing.
    doc->bChanged = false;
    ran = whenShown<frmGetCPs>([&](frmGetCPs& d) {
        d.txtCPs->setText(QStringLiteral("4"));
        clickButton(d, "cmdCancel");
    });
    m.mnuStudyCentre->trigger();
    ASSERT_TRUE(*ran);
    ran = whenShown<frmGetCPs>([&](frmGetCPs& d) {
        d.txtCPs->setText(QStringLiteral("4"));
        d.close();
    });
    m.mnuStudyCentre->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(study->iNumRuns, 8);
    EXPECT_FALSE(doc->bChanged);
}

TEST_F(StudyWindowsTest, AxialPointsProposeAlphaAndRefuseItOutsideTheRange) {
    frmMain& m = open(2);
    auto ran = whenShown<frmGetAxial>([&](frmGetAxial& d) {
        EXPECT_EQ(d.txtAlpha->text(), shownNumber("1.414")); // 4 runs: 4^0.25
        // Two factors with two axial points each add four runs, which takes the design from four
        // to eight.
        EXPECT_EQ(d.lblExtra->text(), "4");
        // Just past the upper limit. Unlike the centre-point dialog, this one leaves the refused
        // entry in the field.
        d.txtAlpha->setText(shownNumber("3.01"));
        clickButton(d, "cmdOK");
        EXPECT_EQ(lastBox(), "Alpha must be a number from 0.2 to 3.");
        EXPECT_EQ(d.txtAlpha->text(), shownNumber("3.01"));
        // The blanks around the number are accepted.
        d.txtAlpha->setText(QStringLiteral(" 1 "));
        clickButton(d, "cmdOK");
    });
    m.mnuStudyAxial->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(study->iNumRuns, 8);
    EXPECT_EQ(study->sDesignName, "2^2 with axial points");
    EXPECT_TRUE(study->iDesFlag & DesAxialPoints);
    EXPECT_EQ(study->GetTreatmentLevelName(1, 5), "20"); // alpha 1: the high level
    emit m.mnuStudy->aboutToShow();
    EXPECT_FALSE(m.mnuStudyAxial->isEnabled());

    // A close box after an earlier OK adds nothing.
    study->iDesFlag &= ~DesAxialPoints;
    emit m.mnuStudy->aboutToShow();
    ran = whenShown<frmGetAxial>([&](frmGetAxial& d) { d.close(); });
    m.mnuStudyAxial->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(study->iNumRuns, 8);
    EXPECT_TRUE(app().DlgText.isEmpty());
}

// ---------------------------------------------------------------- run order

TEST_F(StudyWindowsTest, RunOrderByClicksAndTheCompleteOrderRule) {
    // The study is left empty because the run order can be changed only while there are no data.
    frmMain& m = open(2, true);
    auto ran = whenShown<frmSetSeq>([&](frmSetSeq& d) {
        FlexGrid& g = *d.grd1;
        // One heading row and four runs, so a row's index is its run number. Column 0 holds the
        // run's place in the sequence, columns 1 and 2 the two factors' settings.
        EXPECT_EQ(g.rows(), 5);
        EXPECT_EQ(g.cols(), 4);
        EXPECT_EQ(g.text(0, 0), "Seq");
        EXPECT_EQ(g.text(1, 1), "10");
        EXPECT_EQ(g.text(4, 2), "20");
        clickButton(d, "cmdEdit");
        for (int p = 1; p <= 4; ++p)
            EXPECT_TRUE(g.text(p, 0).isEmpty());
        clickButton(d, "cmdOK");
        EXPECT_EQ(lastBox(),
                  "The run order is incomplete: please give every run of every replication its place.");
        EXPECT_TRUE(d.isVisible());
        // Each click on an unnumbered row gives it the next place: run 3 becomes 1st and run 1
        // becomes 2nd. The extra click on run 3 must not use up a place, so runs 4 and 2 become
        // 3rd and 4th, and the column reads 2, 4, 1, 3 from run 1 down.
        for (int run : {3, 1}) clickCell(g, run, 1);
        clickCell(g, 3, 2); // a second cell of a numbered row
        // While a replication is only partly numbered, it can be neither left nor copied to the
        // others.
        EXPECT_FALSE(d.vs1->isEnabled());
        EXPECT_FALSE(d.cmdPropagate->isEnabled());
        for (int run : {4, 2}) clickCell(g, run, 1);
        EXPECT_TRUE(d.vs1->isEnabled());
        EXPECT_EQ(QStringList({g.text(1, 0), g.text(2, 0), g.text(3, 0), g.text(4, 0)}),
                  QStringList({"2", "4", "1", "3"}));
        // The close box runs OK's check too.
        const size_t boxes = rec->shown.size();
        d.close();
        EXPECT_EQ(rec->shown.size(), boxes + 1);
        EXPECT_TRUE(d.isVisible());
        // The scroller wraps: below the first replication shows the last.
        d.vs1->setValue(0);
        EXPECT_EQ(d.lblRep->text(), "2");
        EXPECT_TRUE(g.text(1, 0).isEmpty());
        EXPECT_TRUE(d.vs1->isEnabled());
        d.vs1->setValue(3);
        EXPECT_EQ(d.lblRep->text(), "1");
        // Pressed with replication 1 showing, this gives replication 2 the same order. Both are
        // then complete and OK goes through.
        clickButton(d, "cmdPropagate");
        clickButton(d, "cmdOK");
    });
    m.mnuStudyRandomise->trigger();
    ASSERT_TRUE(*ran);
    // GetSeq answers the opposite question to the grid: which run stands at a given place. Places
    // 2, 4, 1, 3 for runs 1 to 4 therefore read back as runs 3, 1, 4, 2.
    for (int rep = 1; rep <= 2; ++rep)
        EXPECT_EQ(QList<int>({study->GetSeq(1, rep), study->GetSeq(2, rep), study->GetSeq(3, rep),
                              study->GetSeq(4, rep)}),
                  QList<int>({3, 1, 4, 2}));
    EXPECT_TRUE(doc->bChanged);

    ran = whenShown<frmSetSeq>([&](frmSetSeq& d) {
        clickButton(d, "cmdEdit");
        clickCell(*d.grd1, 2, 1);
        // Scrambling completes an order that was only begun by hand, so the close box, which makes
        // the same check as OK, now lets the dialog go.
        clickButton(d, "cmdScramble");
        EXPECT_TRUE(d.vs1->isEnabled());
        d.close();
    });
    m.mnuStudyRandomise->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_TRUE(SeqEditor(*study).allRunsSequenced());
}

// ---------------------------------------------------------------- transformation

TEST_F(StudyWindowsTest, TransformationOpensStoredAndWritesOnlyTheVariableShown) {
    frmMain& m = open(1, false, true);
    // References into the study's own entries, so the checks after each dialog read what the
    // dialog stored.
    StudyRespVar& v1 = *study->StudyRespVars.item(1);
    StudyRespVar& v2 = *study->StudyRespVars.item(2);
    v1.iType = XformBoxCox;
    v1.fParam1 = 2.5f;
    v1.fParam2 = 0.5f;
    for (int run = 1; run <= 4; ++run)
        study->SetData(2, run, 1, run == 3 ? -4.6f : 7.0f);

    // An untouched Cancel asks nothing.
    auto ran = whenShown<frmXform>([&](frmXform& d) {
        // The buttons are indexed 0 for none, 1 for the logarithm and 2 for Box-Cox.
        EXPECT_TRUE(d.optXform[2]->isChecked());
        EXPECT_EQ(d.txtA->text(), shownNumber("2.5"));
        EXPECT_EQ(d.txtB->text(), shownNumber("0.5"));
        EXPECT_FALSE(d.changed());
        clickButton(d, "cmdCancel");
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_FALSE(app().DialogOK);

    // Edit Yield, then switch to Strength: only Strength is written.
    ran = whenShown<frmXform>([&](frmXform& d) {
        d.txtA->setText(QStringLiteral("9"));
        d.cmbRV->setCurrentIndex(1);
        // The transformation is chosen before Compute, since the proposal for a and b depends on
        // it.
        clickOption(d.optXform[2]);
        clickButton(d, "cmdCompute");
        EXPECT_EQ(lastBox(), "The study has only one replication, so the exponent b = 1 is proposed.");
        EXPECT_EQ(d.txtA->text(), shownNumber("5.6")); // brings the smallest, -4.6, up to 1
        EXPECT_EQ(d.txtB->text(), "1");
        clickButton(d, "cmdOK");
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(v1.fParam1, 2.5f);
    EXPECT_EQ(v2.iType, XformBoxCox);
    EXPECT_EQ(v2.fParam1, 5.6f);
    EXPECT_EQ(v2.fParam2, 1.0f);
    EXPECT_TRUE(doc->bChanged);

    // Back to None clears the analyses' "*" keys only; empty a and b are 0.
    study->ANOVA_sRVkey = QStringLiteral("v1*");
    study->ANOM_sRVkey = QStringLiteral("v1");
    ran = whenShown<frmXform>([&](frmXform& d) {
        clickOption(d.optXform[0]);
        EXPECT_TRUE(d.txtA->text().isEmpty());
        d.txtB->clear();
        clickButton(d, "cmdOK");
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(v1.iType, XformNone);
    EXPECT_EQ(v1.fParam1, 0.0f);
    EXPECT_EQ(v1.fParam2, 0.0f);
    EXPECT_TRUE(study->ANOVA_sRVkey.isEmpty());
    EXPECT_EQ(study->ANOM_sRVkey, "v1");
}

// Data near 5e-6 need no shift for a logarithm and keep their figures in
// it; with zeros and negatives among them, OK says how many observations
// the logarithm would leave out before taking it, and No goes back.
TEST_F(StudyWindowsTest, TransformationOfSmallDataAndOfDataWithZeros) {
    frmMain& m = open(2);
    // Eight distinct positive values in equal steps, from 4.9e-6 for run 1, replication 1 to
    // 5.95e-6 for run 4, replication 2.
    const auto fill = [&] {
        for (int run = 1; run <= 4; ++run)
            for (int rep = 1; rep <= 2; ++rep)
                study->SetData(1, run, rep, 4.9e-6f + 0.15e-6f * float(2 * (run - 1) + rep - 1));
    };
    fill();
    auto ran = whenShown<frmXform>([&](frmXform& d) {
        clickOption(d.optXform[1]);
        clickButton(d, "cmdCompute");
        EXPECT_EQ(d.txtA->text(), "0");
        clickButton(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(boxesShown(), 0);
    std::vector<float> logs;
    for (int run = 1; run <= 4; ++run)
        for (int rep = 1; rep <= 2; ++rep) {
            const float y = study->GetData(1, run, rep);
            // The logarithm is taken in double and only the result is rounded to float; doing it
            // in another order could miss this exact comparison.
            EXPECT_EQ(study->GetDataXformed(1, run, rep), float(std::log10(double(y))));
            logs.push_back(study->GetDataXformed(1, run, rep));
        }
    // std::unique compares neighbours only, so the sort must come first. It returns the end only
    // if all eight logarithms differ, which would fail if small values were rounded together.
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ(std::unique(logs.begin(), logs.end()), logs.end());

    // A zero and a negative among them.
    study->SetData(1, 1, 1, 0.0f);
    study->SetData(1, 2, 2, -3e-6f);
    // The expected question, filled in for a shift of 0: two of the eight observations, the zero
    // and the negative one, have no logarithm. It is used again for the Yes case below.
    const QString asked = GetText(QStringLiteral("XFMmsg2"))
                              .replace(QStringLiteral("%1"), QStringLiteral("0"))
                              .replace(QStringLiteral("%2"), QStringLiteral("2"))
                              .replace(QStringLiteral("%3"), QStringLiteral("8"))
                              .replace(QStringLiteral("%4"), QStringLiteral("Yield"));
    rec->answers = {Answer::No};
    ran = whenShown<frmXform>([&](frmXform& d) {
        EXPECT_EQ(d.txtA->text(), "0");
        clickButton(d, "cmdOK");
        EXPECT_EQ(lastBox(), asked);
        EXPECT_TRUE(d.isVisible()); // No: back to the dialog, nothing taken
        clickButton(d, "cmdCompute");
        // The smallest value is -3e-6, so the proposed shift is 1 + 3e-6 = 1.000003, which brings
        // that value up to about 1.
        EXPECT_EQ(d.txtA->text(), ParamText(float(1.0 - double(-3e-6f))));
        // Emptied so that the count below covers this OK alone; with every shifted value above
        // zero it must ask nothing.
        rec->shown.clear();
        clickButton(d, "cmdOK");
        EXPECT_EQ(boxesShown(), 0);
        EXPECT_FALSE(d.isVisible());
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    const float a = study->StudyRespVars.item(1)->fParam1;
    EXPECT_EQ(a, float(1.0 - double(-3e-6f)));
    EXPECT_EQ(study->GetDataXformed(1, 2, 2), float(std::log10(double(-3e-6f) + double(a))));
    EXPECT_GT(study->GetDataXformed(1, 1, 2), study->GetDataXformed(1, 1, 1));
    // The data grid shows them with their figures, none as 0.
    click(QStringLiteral("d1"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    // Every cell's text is gathered, so the check does not depend on where the grid puts a run.
    QStringList shown;
    for (int r = 0; r < m.grdMain->rows(); ++r)
        for (int c = 0; c < m.grdMain->cols(); ++c) shown << m.grdMain->text(r, c);
    // Only replication 1 is looked at, which leaves out run 2, replication 2: its shifted value is
    // about 1 and its logarithm about 0. The smallest one checked is run 1, where the observation
    // 0 gives log10(1.000003), about 1.3e-6.
    for (int run = 1; run <= 4; ++run) {
        const float t = study->GetDataXformed(1, run, 1);
        ASSERT_GT(t, 0.0f);
        EXPECT_TRUE(shown.contains(FormatSF(t))) << t;
        EXPECT_NE(FormatSF(t), QStringLiteral("0"));
    }

    // Yes takes the logarithm all the same; the two cells drop out.
    rec->answers = {Answer::Yes};
    ran = whenShown<frmXform>([&](frmXform& d) {
        // Back to no shift, so the same two observations are at or below zero and the same
        // question comes.
        d.txtA->setText(QStringLiteral("0"));
        clickButton(d, "cmdOK");
        EXPECT_EQ(lastBox(), asked);
        EXPECT_FALSE(d.isVisible());
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(study->StudyRespVars.item(1)->fParam1, 0.0f);
    EXPECT_EQ(study->GetDataXformed(1, 1, 1), MissingValue);
    EXPECT_EQ(study->GetDataXformed(1, 2, 2), MissingValue);
}

// In a decimal-comma locale a parameter is typed with the comma (or a
// point); thousands separators make no number.
TEST_F(StudyWindowsTest, TransformationParametersReadTheUsersDecimalComma) {
    frmMain& m = open(2);
    ScopedUserLocale de(german());
    auto ran = whenShown<frmXform>([&](frmXform& d) {
        clickOption(d.optXform[1]);
        // With German separators this would read as 1000.5, yet it is refused. The dialog stays
        // open with the logarithm still chosen, so the second OK stores both the type and the
        // value.
        d.txtA->setText(QStringLiteral("1.000,5"));
        clickButton(d, "cmdOK");
        EXPECT_EQ(lastBox(), "The value a must be a number.");
        d.txtA->setText(QStringLiteral("0,5"));
        clickButton(d, "cmdOK");
    });
    m.mnuStudyTransform->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(study->StudyRespVars.item(1)->fParam1, 0.5f);
    EXPECT_EQ(study->StudyRespVars.item(1)->iType, XformLog10);
}

// ---------------------------------------------------------------- non-linearity

TEST_F(StudyWindowsTest, NonLinearityShowsPrintsAndRefusesTooFewCentrePoints) {
    // The log is set to a file in the test's own directory before any dialog opens; whether that
    // file exists later tells whether something was printed.
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    frmMain& m = open(2);
    // Only one centre run with one observation: "NLNerr1", once.
    AddCentrePointsToDesign(*study, 1);
    study->SetData(1, 5, 1, 20);
    auto ran = whenShown<frmNonLin>([&](frmNonLin& d) {
        // The box is already counted when the handler starts, so it came while the dialog was
        // opening and not from a button.
        EXPECT_EQ(boxesShown(), 1);
        EXPECT_EQ(lastBox(),
                  "At least two centre-point observations are needed to test for non-linearity.");
        EXPECT_TRUE(d.lblConclusion->text().isEmpty());
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton); // nothing to print
        clickButton(d, "cmdOK");
    });
    m.mnuStudyNonlin->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_FALSE(QFile::exists(settings().PrintLog));

    // The second replication of run 5 supplies the second observation, just reaching the minimum.
    study->SetData(1, 5, 2, 21);
    rec->shown.clear();
    ran = whenShown<frmNonLin>([&](frmNonLin& d) {
        EXPECT_EQ(d.windowTitle(), "Non-linearity test: Trial");
        EXPECT_EQ(d.lblDescription->text(), "Curvature trial");
        EXPECT_EQ(d.cmbConf->currentText(), " 95");
        EXPECT_FALSE(d.lblConclusion->text().isEmpty());
        // Sigma comes from the data alone, so another confidence level must leave it unchanged
        // while the conclusion is worded anew for 99%.
        const QString sigma = d.lblSigma->text();
        d.cmbConf->setCurrentIndex(2);
        EXPECT_EQ(d.lblSigma->text(), sigma);
        EXPECT_TRUE(d.lblConclusion->text().contains(" 99%"));
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
        clickButton(d, "cmdOK");
    });
    m.mnuStudyNonlin->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(boxesShown(), 1); // the print log's line count
    QFile log(settings().PrintLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(log.readAll()).split(QRegularExpression("\r?\n"));
    // The position is found by the first result line and must be above 0, so something has to be
    // printed before it. The lines after it are then checked at fixed distances, which pins their
    // order.
    const int first = int(lines.indexOf(QRegularExpression("^Average for base design = .*")));
    ASSERT_GT(first, 0);
    EXPECT_TRUE(lines[first + 1].startsWith("Average for center points = "));
    EXPECT_TRUE(lines[first + 2].startsWith("Effect of non-linearity = "));
    EXPECT_TRUE(lines[first + 3].startsWith("Decision limits for non-linearity = +/-"));
    EXPECT_TRUE(lines[first + 4].startsWith("Conclusion: The non-linearity is"));
    EXPECT_TRUE(lines[first + 5].startsWith("---") || lines[first + 5].startsWith("==="))
        << lines[first + 5].toStdString();
    EXPECT_FALSE(doc->bChanged);
}

// ---------------------------------------------------------------- rank order

TEST_F(StudyWindowsTest, RankOrderLeavesTheDocumentAsItWas) {
    frmMain& m = open(1);
    // Set on one run only, to show that ranking neither clears this flag nor puts it on the other
    // runs.
    study->SetFlag(1, 2, 1, DataExtrapolated);
    // Observations seven figures cannot tell apart show as themselves.
    study->SetData(1, 3, 1, 5000006.5f);
    study->SetData(1, 4, 1, 5000005.5f);
    auto ran = whenShown<frmRunView>([&](frmRunView& d) {
        EXPECT_FALSE(d.optView[0]->isEnabled());
        EXPECT_TRUE(d.optView[1]->isChecked());
        const FlexGrid& g = *d.grd1;
        EXPECT_EQ(g.rows(), 5);
        EXPECT_EQ(g.text(0, 0), "Run");
        for (int r = 1; r <= 4; ++r) {
            // The rows are in order of the response, not of the run, so the run number is read
            // from the row before its levels are looked up. Factor f stands in column f + 1, after
            // the run and the response; level 1 takes the colour at 0 on the scale and level 2 the
            // one at 100.
            const int run = g.text(r, 0).toInt();
            for (int f = 1; f <= 2; ++f) {
                const int code = study->GetTreatmentLevel(f, run);
                EXPECT_EQ(g.cellBackColor(r, f + 1), colorFromBgr(RainbowColour(code == 1 ? 0 : 100, settings().RainbowScheme != 0)));
            }
        }
        // The largest observation comes first: run 3, then run 4.
        EXPECT_EQ(g.text(1, 1), shownNumber("5000006.5"));
        EXPECT_EQ(g.text(2, 1), shownNumber("5000005.5"));
        clickButton(d, "cmdOK");
    });
    // The command's enabled state is set as the menu opens, and a disabled action ignores
    // trigger(), so the signal has to come first.
    emit m.mnuTools->aboutToShow();
    m.mnuRankOrder->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_FALSE(doc->bChanged);
    for (int run = 1; run <= 4; ++run)
        EXPECT_EQ(study->GetFlag(1, run, 1), run == 2 ? DataExtrapolated : 0);
}

// Factor names that share a long start head their columns whole.
TEST_F(StudyWindowsTest, RankOrderShowsLongFactorNamesWhole) {
    frmMain& m = open(2);
    const char* names[] = {"Press hold time after injection", "Press hold pressure after injection"};
    for (int f = 1; f <= 2; ++f) {
        doc->Factors.item(f)->sName = QString::fromLatin1(names[f - 1]);
        // The abbreviation is emptied so that the heading has to use the full name.
        doc->Factors.item(f)->sAbbr.clear();
    }
    auto ran = whenShown<frmRunView>([&](frmRunView& d) {
        EXPECT_EQ(d.grd1->text(0, 2), QString::fromLatin1(names[0]));
        EXPECT_EQ(cutTexts(*d.grd1), QStringList());
        // Column widths are worked out again with the new view, so the check for cut texts is
        // repeated.
        clickOption(d.optView[1]); // the grid is laid out again
        EXPECT_EQ(cutTexts(*d.grd1), QStringList());
        EXPECT_LE(d.frameGeometry().width(), d.screen()->availableGeometry().width());
        clickButton(d, "cmdOK");
    });
    emit m.mnuTools->aboutToShow();
    m.mnuRankOrder->trigger();
    ASSERT_TRUE(*ran);
}

// Drawn studies, whose names of up to 40 characters share a long start:
// the rank order's headings and the filter dialog's rows read whole, and
// both windows stay on the screen.
TEST_F(StudyWindowsTest, DrawnStudiesShowTheirNamesWholeInTheRankOrderAndTheFilter) {
    open(1);
    forEachFactorySeed({5, 29, 61}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed);
        f.install();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        {
            // Shown directly rather than from the menu, so no handler is needed and show() returns
            // at once. The inner block destroys this window before the filter dialog is made.
            frmRunView d;
            d.show();
            EXPECT_EQ(cutTexts(*d.grd1), QStringList()) << f.describe();
            EXPECT_LE(d.frameGeometry().width(), screen.width());
        }
        frmFilter d;
        d.sFilterList = QStringLiteral("0;0");
        d.show();
        EXPECT_EQ(cutTexts(*d.grdFilter), QStringList()) << f.describe();
        EXPECT_LE(d.frameGeometry().width(), screen.width());
        EXPECT_LE(d.frameGeometry().height(), screen.height());
    });
}

// ---------------------------------------------------------------- run check

TEST_F(StudyWindowsTest, RunCheckListsTheCommonSettings) {
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    frmMain& m = open(1);
    auto ran = whenShown<frmRunCheck>([&](frmRunCheck& d) {
        EXPECT_EQ(d.windowTitle(), "Run check");
        // Blanks around the numbers and the comma do no harm. Runs 1 and 3 both have factor 1 at
        // 10 but differ in factor 2, so one setting is common.
        QTest::keyClicks(d.txtRunList, QStringLiteral(" 1 , 3 "));
        clickButton(d, "cmdCheck");
        ASSERT_EQ(d.lst1->count(), 1);
        EXPECT_EQ(d.lst1->item(0)->text(), "Factor 1 = 10");
        // Sent while the result for runs 1 and 3 is still listed; the log is read for it at the
        // end.
        QTest::mouseClick(d.cmdSendLog, Qt::LeftButton);
        // A blank alone also separates the numbers. Runs 1 and 4 differ in both factors, so
        // nothing is common and the list says so in one line.
        d.txtRunList->setText(QStringLiteral("1 4"));
        EXPECT_EQ(d.lst1->count(), 0); // typing clears the result
        clickButton(d, "cmdCheck");
        ASSERT_EQ(d.lst1->count(), 1);
        EXPECT_EQ(d.lst1->item(0)->text(), "None");
        // The leading comma makes an empty first entry, which is reported between quotes as it
        // stands.
        d.txtRunList->setText(QStringLiteral(",1 2"));
        clickButton(d, "cmdCheck");
        EXPECT_EQ(lastBox(), "'' is not a run number.");
        EXPECT_EQ(d.lst1->count(), 0);
        d.txtRunList->setText(QStringLiteral("1, 99999"));
        clickButton(d, "cmdCheck");
        EXPECT_EQ(lastBox(), "There is no run 99999 in this study.");
        clickButton(d, "cmdClear");
        EXPECT_TRUE(d.txtRunList->text().isEmpty());
        clickButton(d, "cmdOK");
    });
    emit m.mnuTools->aboutToShow();
    m.mnuRunCheck->trigger();
    ASSERT_TRUE(*ran);
    QFile log(settings().PrintLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    // The log repeats the run list just as it was typed, blanks included.
    EXPECT_TRUE(text.contains("Run check of runs:  1 , 3 "));
    EXPECT_TRUE(text.contains("Settings common to all these runs:"));
    EXPECT_TRUE(text.contains("Factor 1 = 10"));
}

} // namespace
} // namespace vx::test
