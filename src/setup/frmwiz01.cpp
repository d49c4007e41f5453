/*
 * Shows the name and description of the open problem in two editable fields and writes them back
 * when the user goes on. The constructor fills the fields from app().ThisProblem(), and
 * cmdNext_Click checks the name, stores both texts and leaves. Nothing is written to the problem
 * while the user is typing.
 */
#include "setup/frmwiz01.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vx {

frmWiz01::frmWiz01(QWidget* parent)
    : WizardPage(parent, QStringLiteral("frmWiz01"), QStringLiteral("problem"), false) {
    lblIntro = makeLabel(
        "lblIntro", QStringLiteral("This Wizard will help you to set up a Design of Experiments "
                                   "'problem' complete with factors, response variables and "
                                   "studies.  When completed, it will be saved as a .VRQ file."));
    lblName = makeLabel("lblName", QStringLiteral("Enter a name for the problem that will be "
                                                  "addressed by this file:"));
    txtName = makeLineEdit("txtName", lblName, 32);
    lblDesc = makeLabel("lblDesc", QStringLiteral("You may enter a description of the problem "
                                                  "here - this step is optional."));
    txtDesc = makeTextBox("txtDesc", lblDesc);
    setContent(introAndFields(lblIntro, {lblName, txtName, lblDesc, txtDesc}));

    setWindowTitle(uiText("WIZ1cap", "Varidex Setup Wizard - Problem formulation"));
    // The pointer is dereferenced without a test, so a problem must be open before the page is
    // built.
    const Problem& p = *app().ThisProblem();
    txtName->setText(p.sName);
    txtDesc->setPlainText(p.sDesc);
    txtName->selectAll();
}

void frmWiz01::cmdNext_Click() {
    // The return comes before both assignments, so a refused name leaves the problem's old texts
    // as they were.
    if (txtName->text().isEmpty()) {
        ErrorBox(uiText("WIZerr1", "Please enter a name for the problem."));
        return;
    }
    Problem& p = *app().ThisProblem();
    p.sName = txtName->text();
    p.sDesc = txtDesc->toPlainText();
    leave(WizardNext);
}

} // namespace vx
