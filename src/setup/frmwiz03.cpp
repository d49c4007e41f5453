/*
 * Shows each factor of the problem as one line of the shared list page and ties the line to the
 * factor's key, so that it can be traced back even when names repeat.
 */
#include "setup/frmwiz03.h"

#include "frame/appstate.h"
#include "frame/language.h"

namespace vx {

frmWiz03::frmWiz03(QWidget* parent)
    : WizardListPage(
          parent, QStringLiteral("frmWiz03"), QStringLiteral("factor"), "lstFactors",
          QStringLiteral("These are the factors that have been defined so far.  If you wish to "
                         "add more factors, click  [< Previous], otherwise click [Next >] to "
                         "proceed to the next screen.  You can add more factors later, if "
                         "necessary."),
          QStringLiteral("If you want to EDIT one of the factors on the list, highlight it, then "
                         "click [< Previous]")) {
    // Another name for the list of the base class, not a second widget.
    lstFactors = list;
    setWindowTitle(uiText("WIZ3cap", "Varidex Setup Wizard - Factors"));
    const QString levels = uiText("levels", "levels");
    // A factor Heat described as Oven with two levels reads "Heat - Oven (2 levels)".
    for (const auto& f : app().ThisProblem()->Factors)
        addLine(f->sName + QStringLiteral(" - ") + f->sDesc + QStringLiteral(" (") +
                    QString::number(f->levelCount()) + u' ' + levels + u')',
                f->sKey);
}

} // namespace vx
