#pragma once
// frmStudy: creates, copies and edits one study through the scratch study
// DlgStudy: its name and description, factors (frmSelFac), response
// variables (a checked list), design (the design selection), a partial
// reflection of the design, replications and run order. The factor, response
// variable, design, reflection and replication choices act on the scratch
// study at once; OK checks it (CheckStudy), stores the rest (StoreStudy) and
// accepts. DlgText is "TextChange" when only the name or the description
// changed. OK without a change, Cancel and the close box reject; the caller
// then throws the scratch study away.

#include "guibase/modaldialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vx {

class Study;
struct StudyForm;

class frmStudy : public ModalDialog {
    Q_OBJECT
public:
    explicit frmStudy(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lbl2 = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lblFactors = nullptr;
    QPushButton* cmdFactors = nullptr;
    QLabel* lbl6 = nullptr;
    QLabel* lblRespVars = nullptr;
    QPushButton* cmdRespVars = nullptr;
    QLabel* lbl4 = nullptr;
    QLabel* lblDesign = nullptr;
    QPushButton* cmdDesign = nullptr;
    QToolButton* cmdViewDes = nullptr;
    QLabel* lbl8 = nullptr;
    QLabel* lbl5 = nullptr;
    QComboBox* cmbPartial = nullptr;
    QLabel* lbl7 = nullptr;
    QLineEdit* txtReps = nullptr;
    QCheckBox* chkRandom = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdFactors_Click();
    void cmdRespVars_Click();
    void cmdDesign_Click();
    void cmdViewDes_Click();
    void cmbPartial_Click();
    // The replication box lost the focus: the count typed is applied to the
    // study. False when it was refused.
    bool txtReps_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The design selection that the design button opens, the one of every
    // setup window (SetupDesignSelection); true when a design was chosen for
    // DlgStudy. Tests put their own design in its place.
    static std::function<bool(QWidget* parent)>& designSelection();

protected:
    void cancelCommand() override { cmdCancel_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Study& study() const;
    StudyForm form() const;
    void ShowFactorsLabel();
    void ShowRespVarsLabel();
    void FillPartialCombo();
    void setCaption(QLabel* label, const QString& text);
    void applyDesignRules();
    void txtReps_Change();

    bool bEdited = false;
    bool bTextEdited = false;
    bool bLoading = false;
    bool bHasData = false;
    bool bRepsAsked = false;
    bool bRepsEdited = false;
    bool m_resettingReps = false;
    QString sReflected;
};

} // namespace vx
