#pragma once
// frmList: a column of check boxes with OK and Cancel, the window of a
// checked-list selection (ZqList). Element 0 of chkItem is a hidden template
// at the top; ZqList adds the boxes below it. bOk says whether OK closed it.

#include "guibase/modaldialog.h"

#include <QList>

class QCheckBox;
class QPushButton;

namespace vx {

class frmList : public ModalDialog {
    Q_OBJECT
public:
    explicit frmList(QWidget* parent = nullptr);

    bool bOk = false;
    QList<QCheckBox*> chkItem; // element 0: the template
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Loads element i of the check-box array (the next one) and returns it.
    QCheckBox* loadItem();
    // Places the buttons with their tops at `top` twips.
    void placeButtons(int top);
    int twips(int pixels) const;
    int pixels(int twips) const;

    void reject() override;
};

} // namespace vx
