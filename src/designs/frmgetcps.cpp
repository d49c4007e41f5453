/*
 * Asks for a small whole number and keeps it in a public member, which the caller reads once the
 * dialog has closed. The constructor connects the buttons before the load step, so they work even
 * if loading the translated texts fails. OK checks the text first and closes only on a valid
 * count.
 */
#include "designs/frmgetcps.h"

#include "designs/designpoints.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "guibase/mainwindowlink.h"
#include "model/study.h"
#include "platform/msgbox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

frmGetCPs::frmGetCPs(QWidget* parent) : ModalDialog(QStringLiteral("frmGetCPs"), 91, parent) {
    setWindowTitle(QStringLiteral("Add Center-Points"));
    lbl2 = new QLabel(QStringLiteral("Select number of center-points (1-10):"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    txtCPs = new QLineEdit(this);
    txtCPs->setObjectName(QStringLiteral("txtCPs"));
    lbl2->setBuddy(txtCPs);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl2);
    layout->addWidget(txtCPs);
    layout->addWidget(buttons);

    onClick(cmdOK, QStringLiteral("CentrePointsOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("cmdCancel"), [this] { reject(); });

    // Load: errors leave the design-time captions.
    try {
        const auto& s = app().CurStudy;
        // The title ends with the study's name in quotes, as in 'Pilot'; with no current study the
        // quotes are empty.
        setWindowTitle(uiText("CPcap", "Add centre points to '") + (s ? s->sName : QString()) +
                       u'\'');
        translate();
        adjustSize();
        CentreOverMainWindow(this);
    } catch (const std::exception&) {
    }
}

void frmGetCPs::cmdOK_Click() {
    // The result is empty when the text is refused, so it may be dereferenced only after the test
    // below.
    const auto n = CentrePointCount(txtCPs->text());
    if (!n) {
        ErrorBox(uiText("CPerr1", "The number of centre points must be from 1 to 10."));
        // The refused entry is removed and the cursor put back, ready for a new number.
        txtCPs->clear();
        txtCPs->setFocus(Qt::OtherFocusReason);
        return;
    }
    iNumCPs = *n;
    accept();
}

void frmGetCPs::reject() {
    // Zero is the value callers can tell from a real answer, since an accepted count is at least
    // 1.
    iNumCPs = 0;
    ModalDialog::reject();
}

} // namespace vx
