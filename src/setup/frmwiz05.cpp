/*
 * Shows each response variable of the problem as one line of the shared list page, tied to the
 * variable's key.
 */
#include "setup/frmwiz05.h"

#include "frame/appstate.h"
#include "frame/language.h"

namespace vx {

frmWiz05::frmWiz05(QWidget* parent)
    : WizardListPage(
          parent, QStringLiteral("frmWiz05"), QStringLiteral("respvar"), "lstRVs",
          QStringLiteral("These are the response variables that have been defined so far.  If "
                         "you wish to add more, click  [< Previous], otherwise click [Next >] to "
                         "proceed to the next screen.  You can add more response variables "
                         "later, if necessary."),
          QStringLiteral("If you want to EDIT one of the variables on the list, highlight it, "
                         "then click [< Previous]")) {
    lstRVs = list;
    setWindowTitle(uiText("WIZ5cap", "Varidex Setup Wizard - Response variables"));
    // A variable Yield described as Grams reads "Yield - Grams". The lines are built once, so they
    // show the variables as they stood when the page was created.
    for (const auto& rv : app().ThisProblem()->RespVars)
        addLine(rv->sName + QStringLiteral(" - ") + rv->sDesc, rv->sKey);
}

} // namespace vx
