#pragma once
// frmXform: how one response variable of CurStudy is transformed before
// analysis: not at all, log10(y + a), or Box-Cox ((y + a)^b - 1) / b. Only
// the variable selected when OK is pressed is written; nothing is written
// before OK.

#include "guibase/modaldialog.h"

#include <QList>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx {

class StudyRespVar;
struct XformOptions;

class frmXform : public ModalDialog {
    Q_OBJECT
public:
    explicit frmXform(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QComboBox* cmbRV = nullptr;
    QGroupBox* fra1 = nullptr;
    QList<QRadioButton*> optXform; // index = transform type
    QGroupBox* fra2 = nullptr;
    QLabel* lbl2 = nullptr;
    QLineEdit* txtA = nullptr;
    QLabel* lbl3 = nullptr;
    QLineEdit* txtB = nullptr;
    QPushButton* cmdCompute = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool changed() const { return m_changed; }

    void cmbRV_Click();
    void optXform_Click(int index);
    void cmdCompute_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void cancelCommand() override { cmdCancel_Click(); }

private:
    void load();
    int chosenType() const;
    // False when the transform leaves observations out and the user would
    // rather change it.
    bool takesEveryObservation(const XformOptions& o);

    bool m_changed = false;
    std::shared_ptr<StudyRespVar> m_srv; // the study's own member
    int m_pos = 0;                      // its position in StudyRespVars
};

} // namespace vx
