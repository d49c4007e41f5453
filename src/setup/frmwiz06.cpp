/*
 * Edits the name and description of the scratch study and prepares its key. Next writes to
 * TempStudy and sets CurKey, under which frmWiz08 later adds the study to the problem. Previous
 * reads CurKey to tell whether a study has been started. TempStudy must exist before the page is
 * built.
 */
#include "setup/frmwiz06.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vx {

frmWiz06::frmWiz06(QWidget* parent)
    : WizardPage(parent, QStringLiteral("frmWiz06"), QStringLiteral("study"), true) {
    lblIntro = makeLabel(
        "lblIntro",
        QStringLiteral("In Varidex a 'study' is an experiment using a certain combination of "
                       "factors to see how the selected response variables react to those "
                       "combinations.  This and the following screens will help you set up a "
                       "study."));
    lblName = makeLabel("lblName", QStringLiteral("Study name"));
    txtName = makeLineEdit("txtName", lblName, 32);
    lblDesc = makeLabel("lblDesc", QStringLiteral("Description and purpose of study (optional)"));
    txtDesc = makeTextBox("txtDesc", lblDesc);
    setContent(introAndFields(lblIntro, {lblName, txtName, lblDesc, txtDesc}));

    setWindowTitle(uiText("WIZ6cap", "Varidex Setup Wizard - Study preparation (1)"));
    const Study& s = *app().TempStudy();
    txtName->setText(s.sName);
    txtDesc->setPlainText(s.sDesc);
}

void frmWiz06::cmdNext_Click() {
    // Trimming serves the test only: a name of blanks is refused, but a name with blanks around it
    // is stored as typed.
    if (txtName->text().trimmed().isEmpty()) {
        ErrorBox(uiText("WIZerrb", "Please enter a name for the study."));
        txtName->setFocus(Qt::OtherFocusReason);
        return;
    }
    AppState& a = app();
    // The key is worked out here but not yet taken, as the study joins Studies only in frmWiz08.
    a.CurKey = nextKeyOf(QString::fromLatin1(StudyKey), a.ThisProblem()->Studies);
    Study& s = *a.TempStudy();
    s.sKey = a.CurKey;
    s.sName = txtName->text();
    s.sDesc = txtDesc->toPlainText();
    leave(WizardNext);
}

void frmWiz06::cmdPrevious_Click() {
    if (!app().CurKey.isEmpty() &&
        !confirmBack(uiText("WIZerrd", "Going back discards the study prepared so far.")))
        return;
    leave(WizardPrevious);
}

} // namespace vx
