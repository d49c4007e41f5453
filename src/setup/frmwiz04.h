#pragma once
// frmWiz04, the wizard's response-variable page: defines one response
// variable (or edits the one picked on the list) with its name, description,
// units and target. Next stores it, or goes on at once from a page without
// a name once the problem has a response variable. Previous offers to
// discard every response variable and go back to the factor list.

#include "setup/wizardpage.h"

namespace vx {

class frmWiz04 : public WizardPage {
    Q_OBJECT
public:
    explicit frmWiz04(QWidget* parent = nullptr);

    QLabel* lblIntro = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblDesc = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* lblUnits = nullptr;
    QLineEdit* txtUnits = nullptr;
    QLabel* lblTarget = nullptr;
    QLineEdit* txtTarget = nullptr;

    // The response variable the page edits: empty for a new one (under the
    // next free key), else the key of one of the problem's, shown on the page.
    void SetKey(const QString& key);
    const QString& respVarKey() const { return m_key; }
    bool isNewRespVar() const { return m_new; }

    void cmdNext_Click() override;
    void cmdPrevious_Click() override;

private:
    QString m_key;
    bool m_new = true;
};

} // namespace vx
