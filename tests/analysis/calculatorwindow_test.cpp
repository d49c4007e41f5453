// The calculator window, offscreen: its factor rows, Evaluate against
// Regress and statsmodels, coded models, values typed with Enter, names
// holding a comma or "|", the restraint grid's headings and order, Solve's
// messages, Stop and OK during a search, the print log, the model refitted
// at opening, and a layout that shows every text and restraint row.
//
// Reference: statsmodels' fitted values (predict at the runs' settings) of
// study b, tests/stats/data/regress_reference.json.

#include "analysis/regressoptions.h"
#include "analysisdialogs/frmcalculator.h"
#include "frame/langfixture.h"
#include "frame/language.h"
#include "mainwindow/windowfixture.h"
#include "platform/flexgrid.h"
#include "platform/numtext.h"
#include "support/fakeprogress.h"
#include "platform/valuetext.h"
#include "stats/regressfixture.h"
#include "support/dialogdriver.h"
#include "support/shippedtext.h"
#include "support/silentviewhost.h"
#include "views/dispatcher.h"
#include "model/analysiscodes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace vx::test {
namespace {

class CalculatorTest : public MainWindowTest {
protected:
    void TearDown() override {
        setProgress(nullptr);
        MainWindowTest::TearDown();
    }

    std::shared_ptr<Study> study(const QString& name, const QStringList& codes, int flags) {
        s = AddReferenceStudy(*app().ThisProblem(), name);
        SetRegressModel(*s, codes, flags);
        s->REGRESS_sRVkey = QStringLiteral("v1");
        app().CurStudy = s;
        return s;
    }

    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    static bool opens(FlexGrid& g, int row, int col) {
        g.select(row, col);
        const bool ok = g.startEdit();
        if (ok) g.cancelEdit();
        return ok;
    }

    static void type(FlexGrid& g, int row, int col, const QString& text) {
        g.select(row, col);
        ASSERT_TRUE(g.startEdit(text)) << row << "," << col;
        // A drop-down list takes its entry; a text box has it already.
        ASSERT_TRUE(g.setEditText(text)) << text.toStdString();
        ASSERT_TRUE(g.finishEdit());
    }

    std::shared_ptr<Study> s;
};

const QStringList termsB = {"0", "1", "2", "3", "1,2", "1,3", "2,3", "1,1"};

} // namespace

TEST_F(CalculatorTest, OneRowPerModelFactorAndAtLeastSix) {
    study(QStringLiteral("b"), {"0", "1", "2", "1,2"}, 0);
    {
        frmCalculator d;
        EXPECT_TRUE(d.fitted());
        EXPECT_EQ(d.grdEval->rows(), 6);
        EXPECT_EQ(d.factorCount(), 2);
        EXPECT_EQ(d.grdEval->text(1, 0), "Temp");
        EXPECT_EQ(d.grdEval->text(2, 2), ValueToText(10) + " - " + ValueToText(20));
        EXPECT_TRUE(opens(*d.grdEval, 1, 3));
        EXPECT_FALSE(opens(*d.grdEval, 1, 2));
        for (int r = 3; r <= 5; ++r)
            EXPECT_FALSE(opens(*d.grdEval, r, 3)) << r;
        EXPECT_EQ(d.lblRE->text(), GetText(QStringLiteral("RegEq")));
        EXPECT_TRUE(d.SSTab->tabText(1) == GetText(QStringLiteral("CALtab1")));
    }
    // Six factors in a 2^(6-3) with two replications.
    resetAppState();
    const std::vector<std::vector<int>> runs = {{1, 1, 1, 2, 2, 2}, {2, 1, 1, 1, 1, 2},
                                                {1, 2, 1, 1, 2, 1}, {2, 2, 1, 2, 1, 1},
                                                {1, 1, 2, 2, 1, 1}, {2, 1, 2, 1, 2, 1},
                                                {1, 2, 2, 1, 1, 2}, {2, 2, 2, 2, 2, 2}};
    std::vector<std::vector<float>> data;
    for (int r = 0; r < 8; ++r)
        data.push_back({50.0f + r * 1.5f + (r % 3), 51.0f + r * 1.3f - (r % 2)});
    s = numericStudy(*app().ThisProblem(),
                     std::vector<std::vector<QString>>(6, {QStringLiteral("1"), QStringLiteral("2")}),
                     runs, 2, data);
    SetRegressModel(*s, {"0", "1", "2", "3", "4", "5", "6"}, 0);
    s->REGRESS_sRVkey = QStringLiteral("v1");
    app().CurStudy = s;
    frmCalculator d;
    ASSERT_TRUE(d.fitted()) << d.lblEquation->text().toStdString();
    EXPECT_EQ(d.grdEval->rows(), 7);
    EXPECT_EQ(d.grdEval->text(6, 0), s->GetFactorName(6));
}

// Each value at a run's settings is the fitted value there: Regress's
// EvaluateRE and statsmodels' prediction, coded or not.
TEST_F(CalculatorTest, EvaluateGivesTheFittedValueAtARun) {
    for (const char* name : {"b uncoded", "b coded"}) {
        SCOPED_TRACE(name);
        resetAppState();
        const QJsonObject c = regressCase(QString::fromLatin1(name));
        study(QStringLiteral("b"), termsB, c[QStringLiteral("flags")].toInt());
        frmCalculator d;
        ASSERT_TRUE(d.fitted());
        Regress model;
        Statistics stats;
        ASSERT_TRUE(FitStudyModel(model, *s, stats).ok());
        const std::vector<double> fitted = referenceNumbers(c[QStringLiteral("fittedvalues")]);
        const QJsonArray rowRuns = c[QStringLiteral("row_runs")].toArray();
        for (int run : {1, 5, 12}) {
            for (int f = 1; f <= 3; ++f)
                type(*d.grdEval, f, frmCalculator::ColValue,
                     num::userText(s->GetTreatmentLevelName(f, run)));
            click(d.cmdEvaluate);
            EXPECT_EQ(d.lblValue->text(), "Y = " + FormatCarried(model.EvaluateRE(run)));
            int row = 0;
            while (row < rowRuns.size() && rowRuns[row].toInt() != run)
                ++row;
            ASSERT_LT(row, rowRuns.size());
            const auto shown = num::userNumber(d.lblValue->text().mid(4));
            ASSERT_TRUE(shown);
            EXPECT_NEAR(*shown, fitted[row], 1e-4 * std::fabs(fitted[row]));
        }
        // A changed value empties the old result.
        type(*d.grdEval, 1, frmCalculator::ColValue, QStringLiteral("160"));
        EXPECT_TRUE(d.lblValue->text().isEmpty());
    }
}

// Coded units: the label says so, and 175 on a factor at 150 and 200 is 0.
TEST_F(CalculatorTest, ACodedModelConvertsTheValuesTyped) {
    study(QStringLiteral("a"), {"0", "1", "2", "1,2"}, RegressCoded);
    frmCalculator d;
    EXPECT_EQ(d.lblRE->text(), GetText(QStringLiteral("CALmsg1")));
    type(*d.grdEval, 1, 3, QStringLiteral("175"));
    type(*d.grdEval, 2, 3, QStringLiteral("20"));
    click(d.cmdEvaluate);
    std::vector<float> v(32, MissingValue);
    v[1] = 0.0f;
    v[2] = 1.0f;
    Regress model;
    model.Init(*s);
    EXPECT_EQ(d.lblValue->text(), "Y = " + FormatCarried(model.EvaluateRegressionEquation(v)));
}

// Values typed one after another, each ended by Enter, go down the Value
// column as in the data grid; the last factor's Enter stays on it.
TEST_F(CalculatorTest, EnterStoresTheValueAndGoesDown) {
    study(QStringLiteral("b"), {"0", "1", "2", "3"}, 0);
    frmCalculator d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    FlexGrid& g = *d.grdEval;
    g.setFocus(Qt::OtherFocusReason);
    g.select(1, frmCalculator::ColValue);
    const QStringList typed = {num::userText(QStringLiteral("162.5")), QStringLiteral("15"),
                               QStringLiteral("2")};
    for (const QString& t : typed) {
        QTest::keyClicks(&g, t);
        QTest::keyClick(&g, Qt::Key_Return);
    }
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g.text(r, frmCalculator::ColValue), typed[r - 1]) << r;
    EXPECT_EQ(g.row(), 3);
    EXPECT_FALSE(g.isEditing());
    click(d.cmdEvaluate);
    EXPECT_TRUE(d.lblValue->text().startsWith(QStringLiteral("Y = ")));
    EXPECT_EQ(boxesShown(), 0);
}

// A value beyond single precision is refused, never evaluated to NaN or
// infinity, and the message says that the value is out of range (not that
// it is no number), naming the factor and selecting its value.
TEST_F(CalculatorTest, AValueBeyondSinglePrecisionIsRefused) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    type(*d.grdEval, 1, 3, QStringLiteral("15"));
    for (const char* typed : {"1e40", "-1e39"}) {
        SCOPED_TRACE(typed);
        rec->shown.clear();
        type(*d.grdEval, 2, 3, QString::fromLatin1(typed));
        click(d.cmdEvaluate);
        ASSERT_EQ(boxesShown(), 1);
        const QString& message = rec->shown[0].text;
        EXPECT_NE(message, GetText(QStringLiteral("CALerr1")));
        EXPECT_TRUE(message.contains(QStringLiteral("range"))) << message.toStdString();
        EXPECT_TRUE(message.contains(d.grdEval->text(2, frmCalculator::ColFactor)));
        EXPECT_TRUE(message.contains(num::userText(QStringLiteral("3.4E+38"))));
        EXPECT_EQ(d.grdEval->row(), 2);
        EXPECT_TRUE(d.lblValue->text().isEmpty());
    }
}

// A translation may put the factor's name and the limit in either order.
TEST_F(CalculatorTest, TheOutOfRangeMessageTakesItsValuesInTheTranslationsOrder) {
    const QString catalogue = dir.filePath(QStringLiteral("lang.db"));
    makeCatalogue(catalogue,
                  {{QStringLiteral("CALerr8"), 0, shippedEnglish(QStringLiteral("CALerr8")),
                    QString::fromUtf8("Größer als %2 darf kein Wert sein: so der von %1.")}},
                  {});
    CloseLanguage();
    ASSERT_TRUE(OpenLanguage(catalogue, QStringLiteral("Deutsch")));
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    type(*d.grdEval, 1, 3, QStringLiteral("15"));
    type(*d.grdEval, 2, 3, QStringLiteral("1e40"));
    click(d.cmdEvaluate);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, QString::fromUtf8("Größer als ") + num::userText(QStringLiteral("3.4E+38")) +
                                      QStringLiteral(" darf kein Wert sein: so der von ") +
                                      d.grdEval->text(2, frmCalculator::ColFactor) + u'.');
}

// The value of the fitted equation shows the six figures a single carries.
// Y = 50 + 0.0405 A + 0.81 B, plus 0.001 in the first replication and minus
// it in the second, is fitted as that equation exactly (worked by hand), so
// at A = 15 and B = 19 it reads 65.9975.
TEST_F(CalculatorTest, TheValueShowsTheFiguresASingleCarries) {
    const std::vector<std::vector<int>> runs = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    std::vector<std::vector<float>> data;
    for (const auto& run : runs) {
        const double y = 50 + 0.0405 * (run[0] * 10) + 0.81 * (run[1] * 10);
        data.push_back({float(y + 0.001), float(y - 0.001)});
    }
    s = numericStudy(*app().ThisProblem(),
                     std::vector<std::vector<QString>>(2, {QStringLiteral("10"), QStringLiteral("20")}),
                     runs, 2, data);
    SetRegressModel(*s, {"0", "1", "2"}, 0);
    s->REGRESS_sRVkey = QStringLiteral("v1");
    app().CurStudy = s;
    frmCalculator d;
    ASSERT_TRUE(d.fitted());
    type(*d.grdEval, 1, frmCalculator::ColValue, QStringLiteral("15"));
    type(*d.grdEval, 2, frmCalculator::ColValue, QStringLiteral("19"));
    click(d.cmdEvaluate);
    EXPECT_EQ(d.lblValue->text(), "Y = " + num::userText(QStringLiteral("65.9975")));
}

// Factor names holding a comma and a "|", as the factor editor takes them:
// every factor has its row, the restraint list offers each name whole, and
// a restraint on either holds in the search.
TEST_F(CalculatorTest, NamesWithACommaOrABarKeepTheirFactors) {
    study(QStringLiteral("b"), {"0", "1", "2", "3"}, 0);
    const QString zulauf = QStringLiteral("Zulauf, gemessen in ppm");
    const QString druck = QStringLiteral("Druck|bar");
    app().ThisProblem()->Factors.item(1)->sName = zulauf;
    app().ThisProblem()->Factors.item(2)->sName = druck;
    frmCalculator d;
    EXPECT_EQ(boxesShown(), 0);
    ASSERT_TRUE(d.fitted());
    EXPECT_FALSE(d.lblEquation->text().isEmpty());
    EXPECT_EQ(d.factorCount(), 3);
    EXPECT_EQ(d.grdEval->text(1, frmCalculator::ColFactor), zulauf);
    EXPECT_EQ(d.grdEval->text(2, frmCalculator::ColFactor), druck);
    EXPECT_EQ(d.grdEval->text(3, frmCalculator::ColFactor), s->GetFactorName(3));
    EXPECT_GE(d.grdEval->columnWidth(frmCalculator::ColFactor),
              d.grdEval->fontMetrics().horizontalAdvance(zulauf));

    FlexGrid& g = *d.grdRestraints;
    g.select(1, 0);
    ASSERT_TRUE(g.startEdit());
    auto* combo = qobject_cast<QComboBox*>(g.editor());
    ASSERT_NE(combo, nullptr);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    EXPECT_EQ(offered, (QStringList{" ", zulauf, druck, s->GetFactorName(3)}));
    g.cancelEdit();

    type(g, 1, 0, druck);
    type(g, 1, 1, GetText(QStringLiteral("ISEQ")));
    type(g, 1, 2, QStringLiteral("15"));
    type(g, 2, 0, zulauf);
    type(g, 2, 1, GetText(QStringLiteral("ISEQ")));
    type(g, 2, 2, QStringLiteral("160"));
    d.txtTarget->setText(QStringLiteral("max"));
    click(d.cmdSolve);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_TRUE(d.lblSolution->text().contains(zulauf + QStringLiteral(" = 160")))
        << d.lblSolution->text().toStdString();
    EXPECT_TRUE(d.lblSolution->text().contains(druck + QStringLiteral(" = 15")));
}

// The Optimise tab at the size the window opens at, which fits a 1,024 x
// 768 screen: every label whole, the restraint grid's headings and all its
// rows in view.
TEST_F(CalculatorTest, TheOptimiseTabShowsEveryTextAndRestraintRow) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    d.SSTab->setCurrentIndex(1);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_LE(d.width(), 1024);
    EXPECT_LE(d.height(), 700); // and the title bar and a task bar beside it
    for (QLabel* l : {d.lblRE, d.lbl3}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_GE(l->height(), l->heightForWidth(l->width()));
    }
    // The captions of the boxes on one line beside them.
    for (QLabel* l : {d.lblTarget, d.lbl4, d.lbl5}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        EXPECT_GE(l->height(), l->fontMetrics().height());
    }
    const FlexGrid& g = *d.grdRestraints;
    EXPECT_LE(g.cellRect(g.rows() - 1, 0).bottom(), g.viewport()->height());
    EXPECT_EQ(g.verticalScrollBar()->maximum(), 0);
    // One below the other, none over another, all inside the tab.
    const QWidget* page = d.SSTab->currentWidget();
    int bottom = 0;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             d.lbl3, d.txtTarget, d.cmbRange, d.cmbAlgorithm, d.grdRestraints, d.cmdSolve,
             d.lblSolution}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GE(w->geometry().top(), bottom);
        bottom = w->geometry().bottom();
    }
    EXPECT_LE(bottom, page->height());
}

TEST_F(CalculatorTest, AnEmptyValueSelectsTheFirstFactorsValue) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    type(*d.grdEval, 1, 3, QStringLiteral("160"));
    d.grdEval->select(2, 0);
    click(d.cmdEvaluate);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("CALerr1")));
    EXPECT_EQ(d.grdEval->row(), 1);
    EXPECT_EQ(d.grdEval->col(), 3);
    EXPECT_TRUE(d.lblValue->text().isEmpty());
}

// Twelve restraint rows under the headings Factor, Relation and Value.
TEST_F(CalculatorTest, RestraintCellsOpenOnlyInOrder) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    FlexGrid& g = *d.grdRestraints;
    ASSERT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.rows(), 1 + frmCalculator::RestraintRows);
    EXPECT_EQ(g.rowText(0, QStringLiteral("|")),
              GetText(QStringLiteral("Factor")) + u'|' + GetText(QStringLiteral("Relation")) +
                  u'|' + GetText(QStringLiteral("Value")));
    EXPECT_FALSE(opens(g, 2, 0)); // below an empty row
    EXPECT_FALSE(opens(g, 1, 1)); // relation before the factor
    EXPECT_FALSE(opens(g, 1, 2)); // value before the relation
    type(g, 1, 0, QStringLiteral("Time"));
    EXPECT_TRUE(opens(g, 1, 1));
    EXPECT_FALSE(opens(g, 1, 2));
    type(g, 1, 1, GetText(QStringLiteral("ISGT")));
    EXPECT_TRUE(opens(g, 1, 2));
    EXPECT_TRUE(opens(g, 2, 0));
}

// A target beyond single precision is a number out of range, said as
// Evaluate says it of a factor's value; a text that is no number is asked
// for again.
TEST_F(CalculatorTest, ATargetBeyondSinglePrecisionIsSaidToBeOutOfRange) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    d.SSTab->setCurrentIndex(1);
    const QString limit = num::userText(QStringLiteral("3.4E+38"));
    for (const char* typed : {"1e40", " -1E39 ", "1e40x"}) {
        SCOPED_TRACE(typed);
        rec->shown.clear();
        d.txtTarget->setText(QString::fromLatin1(typed));
        click(d.cmdSolve);
        ASSERT_EQ(boxesShown(), 1);
        const QString& message = rec->shown[0].text;
        if (std::string_view(typed) == "1e40x") {
            EXPECT_EQ(message, GetText(QStringLiteral("CALerr2")));
            continue;
        }
        EXPECT_EQ(message, GetText(QStringLiteral("CALerr8"))
                               .replace(QStringLiteral("%1"), d.lblTarget->text())
                               .replace(QStringLiteral("%2"), limit));
        EXPECT_TRUE(message.contains(d.lblTarget->text()));
        EXPECT_FALSE(d.solving());
    }
}

// The messages of Solve: the target, a restraint without a number, one
// outside the range (its cell selected), a model it cannot evaluate.
TEST_F(CalculatorTest, SolveRefusesWhatItCannotSearch) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    d.SSTab->setCurrentIndex(1);
    d.txtTarget->setText(QString());
    click(d.cmdSolve);
    d.txtTarget->setText(QStringLiteral("max"));
    FlexGrid& g = *d.grdRestraints;
    type(g, 1, 0, QStringLiteral("Time"));
    type(g, 1, 1, GetText(QStringLiteral("ISLT")));
    type(g, 1, 2, QStringLiteral("x"));
    click(d.cmdSolve);
    type(g, 1, 2, QStringLiteral("9"));
    g.select(1, 0);
    click(d.cmdSolve);
    ASSERT_EQ(boxesShown(), 3);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("CALerr2")));
    EXPECT_EQ(rec->shown[1].text, GetText(QStringLiteral("CALerr3")));
    EXPECT_EQ(rec->shown[2].text, GetText(QStringLiteral("CALerr4")));
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 2);
    EXPECT_FALSE(d.solving());
}

// A factor that only a product or a power names (Temp x Temp without Temp,
// as the best-model search leaves a model with its hierarchy off) has its
// row like any other, after the factors of their own terms: the equation is
// evaluated at a run's settings as Regress evaluates the run, and the
// optimiser varies it too, coded or not.
TEST_F(CalculatorTest, AFactorOnlyAPowerNamesHasItsRow) {
    for (const int flags : {0, int(RegressCoded)}) {
        SCOPED_TRACE(flags);
        resetAppState();
        rec = &installRecorder();
        study(QStringLiteral("b"), {"0", "2", "1,1"}, flags);
        frmCalculator d;
        ASSERT_TRUE(d.fitted()) << d.lblEquation->text().toStdString();
        EXPECT_EQ(d.factorCount(), 2);
        EXPECT_EQ(d.grdEval->text(1, frmCalculator::ColFactor), QStringLiteral("Time"));
        EXPECT_EQ(d.grdEval->text(2, frmCalculator::ColFactor), QStringLiteral("Temp"));
        Regress model;
        Statistics stats;
        ASSERT_TRUE(FitStudyModel(model, *s, stats).ok());
        for (int run : {1, 5}) {
            for (const auto& [row, factor] : {std::pair{1, 2}, std::pair{2, 1}})
                type(*d.grdEval, row, frmCalculator::ColValue,
                     num::userText(s->GetTreatmentLevelName(factor, run)));
            click(d.cmdEvaluate);
            EXPECT_EQ(d.lblValue->text(), "Y = " + FormatCarried(model.EvaluateRE(run))) << run;
        }
        d.SSTab->setCurrentIndex(1);
        d.txtTarget->setText(QStringLiteral("max"));
        click(d.cmdSolve);
        EXPECT_EQ(boxesShown(), 0);
        EXPECT_TRUE(d.lblSolution->text().contains(QStringLiteral("Temp = ")))
            << d.lblSolution->text().toStdString();
        EXPECT_TRUE(d.lblSolution->text().contains(QStringLiteral("Time = ")));
    }
}

// OK and Solve during a search do nothing; after Stop, OK closes once the
// search has returned. Its result is still shown.
TEST_F(CalculatorTest, OkDuringASearchWaitsForStop) {
    study(QStringLiteral("b"), {"0", "1", "2", "1,1"}, 0);
    auto d = std::make_unique<frmCalculator>();
    d->show();
    d->SSTab->setCurrentIndex(1);
    d->txtTarget->setText(QStringLiteral("MAX"));
    bool stillOpen = false, solveOff = false;
    setProgress(std::make_unique<ActAtStep>(5, [&] {
        click(d->cmdOK);
        d->close();
        stillOpen = d->isVisible();
        solveOff = !d->cmdSolve->isEnabled();
        click(d->cmdSolve);
        click(d->cmdStop);
        click(d->cmdOK);
    }));
    click(d->cmdSolve);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(solveOff);
    EXPECT_FALSE(d->solving());
    EXPECT_TRUE(d->lblSolution->text().startsWith(QStringLiteral("Best value ")));
    EXPECT_TRUE(d->lblSolution->text().contains(QStringLiteral("Temp = ")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 10000));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(CalculatorTest, TheLogOfTheOptimiserWritesNoneWithoutRestraints) {
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    settings().OptNetSize = 10;
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    frmCalculator d;
    d.SSTab->setCurrentIndex(1);
    d.txtTarget->setText(QStringLiteral("min"));
    click(d.cmdSolve);
    ASSERT_FALSE(d.lblSolution->text().isEmpty());
    click(d.cmdAddLog);
    QFile f(settings().PrintLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QRegularExpression("\r?\n"));
    const int at = int(lines.indexOf(GetText(QStringLiteral("CALlog6")) + u' '));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at + 1], GetText(QStringLiteral("None")));
    EXPECT_EQ(lines[at + 3], d.lblSolution->text());
    EXPECT_TRUE(lines.contains(GetTextSpaced(QStringLiteral("CALlog3")) + "min"));
}

// The stored coefficients are of an earlier fit (7 each): the window fits
// the model on the data as they are; a model that no longer fits says why.
TEST_F(CalculatorTest, TheModelIsRefittedWhenTheWindowOpens) {
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    {
        frmCalculator d;
        ASSERT_TRUE(d.fitted());
        EXPECT_FALSE(d.lblEquation->text().contains(QStringLiteral("7A")));
        EXPECT_NE(s->REGRESS_Rterms.item(1)->fBeta, 7.0f);
    }
    for (int run = 1; run <= s->iNumRuns; ++run)
        for (int rep = 1; rep <= s->iReps; ++rep)
            s->SetData(1, run, rep, 50.0f);
    frmCalculator d;
    EXPECT_FALSE(d.fitted());
    EXPECT_FALSE(d.lblEquation->text().isEmpty());
    EXPECT_FALSE(d.cmdEvaluate->isEnabled());
    EXPECT_FALSE(d.cmdSolve->isEnabled());
    EXPECT_EQ(boxesShown(), 0);
}

// The calculator node shows the window; its edit shows it too. Without a
// model the node says why and shows nothing.
TEST_F(CalculatorTest, TheNodeShowsTheWindow) {
    SilentViewHost host;
    study(QStringLiteral("b"), {"0", "1", "2"}, 0);
    app().CurAnalysis = AnalysisCalculator;
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        QString equation;
        auto ran = whenShown<frmCalculator>([&](frmCalculator& d) {
            equation = d.lblEquation->text();
            click(d.cmdOK);
        });
        int m = mode;
        EXPECT_TRUE(ShowEditAnalysis(host, m));
        EXPECT_TRUE(*ran);
        EXPECT_TRUE(equation.startsWith(QStringLiteral("Y = ")));
    }
    s->REGRESS_Rterms.clear();
    int mode = 1;
    EXPECT_FALSE(shownDuring<frmCalculator>([](frmCalculator& d) { d.reject(); },
                                            [&] { ShowEditAnalysis(host, mode); }));
    ASSERT_EQ(boxesShown(), 1);
}

} // namespace vx::test
