#pragma once
// frmCalculator: the fitted regression equation of the current study. Tab 0
// evaluates it at the factor values the user types; tab 1 sets a target,
// ranges and restraints and runs the optimiser (Solve; Stop ends it).
//
// The stored model is refitted on the study's current data when the window
// opens, as the regression table does, so the equation is never that of
// data no longer there; a refused fit shows its reason in place of the
// equation and nothing can be evaluated or solved.
//
// While a search runs, Solve cannot start another, and OK and the close box
// do nothing; after Stop they close once the search has returned.

#include "guibase/modaldialog.h"
#include "stats/regress.h"

#include <QStringList>
#include <vector>

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vx {

class FlexGrid;
class Optimiser;

class frmCalculator : public ModalDialog {
    Q_OBJECT
public:
    explicit frmCalculator(QWidget* parent = nullptr);
    ~frmCalculator() override;

    QTabWidget* SSTab = nullptr;
    QLabel* lblRE = nullptr;
    QLabel* lblEquation = nullptr;
    QLabel* lbl2 = nullptr;
    FlexGrid* grdEval = nullptr;
    QPushButton* cmdEvaluate = nullptr;
    QLabel* lblValue = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lblTarget = nullptr;
    QLineEdit* txtTarget = nullptr;
    QLabel* lbl4 = nullptr;
    QComboBox* cmbRange = nullptr;
    QLabel* lbl5 = nullptr;
    QComboBox* cmbAlgorithm = nullptr;
    FlexGrid* grdRestraints = nullptr;
    QPushButton* cmdSolve = nullptr;
    QPushButton* cmdStop = nullptr;
    QLabel* lblSolution = nullptr;
    QPushButton* cmdAddLog = nullptr;
    QPushButton* cmdCCHelp = nullptr;
    QPushButton* cmdOK = nullptr;

    // Columns of grdEval.
    enum EvalColumn { ColFactor = 0, ColNumber = 1, ColRange = 2, ColValue = 3 };
    // Restraint rows, below the heading row of grdRestraints.
    static constexpr int RestraintRows = 12;

    void cmdEvaluate_Click();
    void cmdSolve_Click();
    void cmdStop_Click();
    void cmdOK_Click();
    void cmdAddLog_Click();

    bool solving() const { return m_solving; }
    int factorCount() const { return m_factorCount; }
    // Whether the model could be fitted at load.
    bool fitted() const { return m_fitted; }

protected:
    void cancelCommand() override { cmdOK_Click(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void fitToTexts();
    void enterValue(int row);
    void restraintBeforeEdit(int row, int col, bool* cancel);
    void solve();

    Regress m_model;
    bool m_fitted = false;
    bool m_solving = false;   // mbSolving
    bool m_inSolve = false;   // the search is on the stack
    bool m_closePending = false;
    int m_factorCount = 0;
    QStringList m_factorItems;   // the factor column's drop-down: " " and the names
    QStringList m_relationItems; // the relation column's drop-down
    QString m_key;
    int m_flag = 0;
};

} // namespace vx
