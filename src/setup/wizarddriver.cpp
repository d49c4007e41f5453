#include "setup/wizarddriver.h"

#include "frame/appstate.h"
#include "platform/msgbox.h"

namespace vx {

bool IsEmptyProblem(const Problem& p) {
    Problem cleared;
    cleared.Clear();
    return p.sName == cleared.sName && p.sDesc.isEmpty() && p.Factors.isEmpty() &&
           p.RespVars.isEmpty() && p.Studies.isEmpty();
}

WizardEnd NewWizard(WizardShell& shell) {
    if (!shell.SaveLogic()) return WizardEnd::NotStarted;
    shell.CreateNew();

    AppState& a = app();
    WizardEnd end = WizardEnd::Cancelled;
    const bool ran = Guarded(QStringLiteral("NewWizard"), [&] {
        int page = 1;
        QString key;
        for (;;) {
            // Only the edit pages take the key.
            const bool editPage = page == 2 || page == 4;
            const WizardVisit visit = shell.ShowPage(page, editPage ? key : QString());
            if (visit.iRtn == WizardCancel) return;
            // Page 1 has no Previous: whatever it answers leads on.
            const bool back = visit.iRtn == WizardPrevious && page != 1;
            if (back) {
                // From a list page back to its edit page, on the entry picked
                // there (or on a new one).
                if (page == 3 || page == 5) key = visit.sKey;
                --page;
                continue;
            }
            switch (page) {
            case 1:
            case 3:
                // The edit page that follows starts on a new entry.
                key.clear();
                break;
            case 5:
                a.CurKey.clear();
                a.TempStudy()->Clear();
                break;
            case 8:
                end = WizardEnd::Finished;
                return;
            default:
                break;
            }
            ++page;
        }
    });
    if (!ran) end = WizardEnd::Failed;
    // The design dialogs of page 7 worked on the scratch study.
    a.DlgStudy.reset();

    // After Cancel or an error what the pages stored stays too: it shows in
    // the tree and is not lost on leaving without the save question.
    Problem& p = *a.ThisProblem();
    if (end == WizardEnd::Finished || !IsEmptyProblem(p)) p.bChanged = true;
    shell.ProblemToTree();
    return end;
}

} // namespace vx
