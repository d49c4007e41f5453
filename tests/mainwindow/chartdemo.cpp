// Shows the program's main window with a page of four charts built in code,
// for trying the chart pane by hand before the analysis views exist. Not a
// part of the program: it is built with the tests.

#include "chartdemopage.h"
#include "frame/guishell.h"
#include "frame/startup.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varidex"));
    vx::installGuiShell();
    vx::installMainWindow();
    if (vx::Main({}) != vx::StartupResult::WindowShown) return 1;
    QTimer::singleShot(0, [] {
        vx::frmMain* w = vx::frmMain::instance();
        if (!w) return;
        vx::test::buildDemoPage(vx::chartPage());
        w->ShowGraphView(QStringLiteral("Demo"), 3);
        w->RedrawCharts();
    });
    return app.exec();
}
