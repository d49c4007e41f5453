#pragma once
// frmWiz02, the wizard's factor page: defines one factor (or edits the one
// picked on the factor list) with its name, description and two to eight
// levels. "Add factor" stores it and clears the page for the next one; Next
// stores what the page holds and goes on, or goes on at once from a blank
// page once the problem has a factor. Previous offers to discard every
// factor and go back to the problem page.

#include "setup/wizardpage.h"

namespace vx {

class FlexGrid;
struct WizardFactorForm;

class frmWiz02 : public WizardPage {
    Q_OBJECT
public:
    explicit frmWiz02(QWidget* parent = nullptr);

    QLabel* lblExplain1 = nullptr;
    QLabel* lblFactorName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblDesc = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* lblExplain2 = nullptr;
    QLabel* lblLevels = nullptr;
    FlexGrid* grdLevels = nullptr;
    QPushButton* cmdAdd = nullptr;

    // The factor the page edits: empty for a new one (under the next free
    // key), else the key of a factor of the problem, shown on the page.
    void SetKey(const QString& key);
    // The key of the factor on the page.
    const QString& factorKey() const { return m_key; }
    bool isNewFactor() const { return m_new; }

    // Stores the factor; false when a check refused it (its message shown).
    bool cmdAdd_Click();
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;

private:
    WizardFactorForm form() const;
    bool IsPageBlank() const;
    void clearLevels();

    QString m_key;
    bool m_new = true;
};

} // namespace vx
