// Varidex: planning and analysis of designed experiments.

#include "frame/appicon.h"
#include "frame/guardedapplication.h"
#include "frame/guishell.h"
#include "frame/startup.h"
#include "mainwindow/frmmain.h"
#include "platform/fontwarmup.h"
#include "platform/safewrite.h"

int main(int argc, char* argv[]) {
    // A file-size limit fails a write (which is told) instead of ending the
    // program with the user's work unsaved.
    vx::IgnoreFileSizeSignal();
    vx::FontWarmUp fonts; // while the display connection is made
    vx::GuardedApplication app(argc, argv);
    fonts.finish();
    vx::FontListing fontList; // while start-up reads its files
    QApplication::setApplicationName(QStringLiteral("Varidex"));
    QApplication::setWindowIcon(vx::programIcon());
    // Lets a desktop shell match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("varidex"));
    vx::installGuiShell();
    vx::installMainWindow();

    switch (vx::Main(QCoreApplication::arguments().mid(1))) {
    case vx::StartupResult::WindowShown:
        return app.exec();
    case vx::StartupResult::NoWindow:
        return 0;
    case vx::StartupResult::Failed:
        break;
    }
    return 1;
}
