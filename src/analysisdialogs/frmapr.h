#pragma once
// frmAPR: the best-model search over the candidate terms of the regression
// model dialog, which stays open underneath. Start fits every subset of the
// candidates (on a private copy of the current study) and lists each model
// with its residual mean square, R-squared values and Mallows' Cp, marking
// the smallest Cp; Start pressed again while the search runs is Stop. Exit,
// with "Copy best fit terms back" ticked and a completed search, ticks the
// best model's rows in the regression dialog and sets its miAPRflag to 1.
//
// The close box and Escape leave as Exit does, the best model copied back
// after a completed search. While a search runs they, and Exit, stop it
// first; the window closes once the search has returned, so the search never
// reaches a closed window.
//
// The models found come to the list a block of rows at a time, so that the
// window repaints and takes Stop while a search of a million models runs.
//
// Models of many terms with long names make long rows: the window can be
// resized, the terms column takes the room the grid gets, and the user can
// drag its edge in the heading row wider still.

#include "guibase/modaldialog.h"

#include <memory>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QResizeEvent;
class QPushButton;

namespace vx {

class FlexGrid;
class ModelSearch;
class Study;
class frmRegress;

class frmAPR : public ModalDialog {
    Q_OBJECT
public:
    explicit frmAPR(frmRegress& regress, QWidget* parent = nullptr);
    ~frmAPR() override;

    // Columns of grdResults.
    enum Column {
        ColTerms = 0,
        ColMSres = 1,
        ColRsq = 2,
        ColRsqAdj = 3,
        ColMark = 4,
        ColSS = 5,
        ColNumTerms = 6,
        ColCp = 7,
    };

    QLabel* lbl1 = nullptr;
    QLabel* lblModelType = nullptr;
    QCheckBox* chkHierarchy = nullptr;
    QCheckBox* chkCopyBack = nullptr;
    FlexGrid* grdResults = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCueCard = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdStart_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    bool running() const { return m_running; }
    // The grid row of the best model; 0 when none is marked.
    int bestRow() const { return m_bestRow; }

    // Installs the window as the regression dialog's search.
    static void install();

protected:
    void cancelCommand() override { cmdExit_Click(); }
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void search();
    void appendModels(std::size_t from);
    void markBest();
    void setIdle();
    // The terms column as wide as the user made it, or wider where the grid
    // has room beside the other columns.
    void fitTermsColumn();

    frmRegress& m_regress;
    QString m_rvKey;
    int m_flag = 0;
    int m_model = 0;
    QStringList m_texts, m_codes;
    std::unique_ptr<Study> m_copy;
    std::unique_ptr<ModelSearch> m_search;
    bool m_running = false;   // Start pressed and not yet stopped
    bool m_inSearch = false;  // the search loop is on the stack
    bool m_exitPending = false;
    int m_bestRow = 0;
    int m_termsTwips = 0; // the terms column's width as the user left it
};

} // namespace vx
