// Varidex: planning and analysis of designed experiments.

#include "frame/appstate.h"
#include "frame/messageboxui.h"
#include "frame/settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varidex"));
    vx::setUi(std::make_unique<vx::MessageBoxUi>());

    vx::ReadSettings(vx::settings());
    vx::WriteSettings(vx::settings());
    return 0;
}
