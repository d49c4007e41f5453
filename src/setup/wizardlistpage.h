#pragma once
// WizardListPage: what the wizard's two list pages share (frmWiz03, the
// factors, and frmWiz05, the response variables defined so far): one line
// per entry with its key. Previous goes back to the edit page on the entry
// highlighted (sKey), or on a new entry when none is.

#include "setup/wizardpage.h"

class QListWidget;

namespace vx {

class WizardListPage : public WizardPage {
    Q_OBJECT
public:
    QLabel* lblExplain1 = nullptr;
    QLabel* lblExplain2 = nullptr;
    QListWidget* list = nullptr;

    // The key of the entry highlighted when Previous was pressed.
    QString sKey;

    void cmdNext_Click() override { leave(WizardNext); }
    void cmdPrevious_Click() override;

protected:
    WizardListPage(QWidget* parent, const QString& formName, const QString& picture,
                   const char* listName, const QString& explain1, const QString& explain2);
    void addLine(const QString& text, const QString& key);
};

} // namespace vx
