#include "mainwindow/windowlist.h"

#include "analysisdialogs/analysiswindows.h"
#include "designs/designwindows.h"
#include "frame/windowregistry.h"
#include "guibase/basewindows.h"
#include "mainwindow/frmcollect.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmprefs.h"
#include "setup/setupwindows.h"

namespace vx {

void RegisterProgramWindows() {
    RegisterFrameWindows();
    RegisterGuiBaseWindows();
    RegisterDesignWindows();
    RegisterSetupWindows();
    RegisterAnalysisWindows();
    // This folder's own.
    RegisterDialog(QStringLiteral("frmCollect"), [](Study&) -> QWidget* { return new frmCollect(nullptr); });
    // The main window's copy keeps the one in use the main window.
    RegisterWindow(QStringLiteral("frmMain"), [] { return std::unique_ptr<QWidget>(frmMain::designCopy()); });
    RegisterDialog<frmPrefs>("frmPrefs");
}

} // namespace vx
