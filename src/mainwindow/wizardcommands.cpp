// The two ways to set up a new problem in one go: File > New (using Wizard)
// leads through the wizard's pages, the toolbar's Quick button opens the
// quick-study window. Both first settle the open document.

#include "frame/appstate.h"
#include "frame/startup.h"
#include "mainwindow/frmmain.h"
#include "platform/msgbox.h"
#include "setup/frmquick.h"
#include "setup/wizarddriver.h"
#include "setup/wizardpage.h"

namespace vx {

namespace {

// The wizard's driver on the real pages over the main window.
class MainWizardShell : public WizardShell {
public:
    explicit MainWizardShell(frmMain& main) : m_main(main) {}
    bool SaveLogic() override { return vx::SaveLogic(); }
    void CreateNew() override { m_main.CreateNew(); }
    WizardVisit ShowPage(int page, const QString& key) override {
        return ShowWizardPage(&m_main, page, key);
    }
    void ProblemToTree() override { m_main.ProblemToTree(); }

private:
    frmMain& m_main;
};

} // namespace

void frmMain::NewWizard() {
    MainWizardShell shell(*this);
    vx::NewWizard(shell);
}

void frmMain::ToolsQuickStudy() {
    Guarded(QStringLiteral("ToolsQuickStudy"), [&] {
        if (!SaveLogic()) return;
        CreateNew();
        {
            frmQuick quick(this);
            quick.exec();
        }
        // The window leaves the study or the empty problem; the design
        // dialogs worked on its scratch study.
        app().DlgStudy.reset();
        ProblemToTree();
        ShowGraphView({}, 0);
    });
}

} // namespace vx
