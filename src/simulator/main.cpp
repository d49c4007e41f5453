// The training simulator: a hidden machine to experiment on.

#include "simulator/frmmain.h"
#include "simulator/modmain.h"
#include "simulator/pictures.h"
#include "platform/safewrite.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A file-size limit fails the settings write instead of ending the program.
    vx::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mockmill"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(mockmill::VersionMajor)
                                            .arg(mockmill::VersionMinor)
                                            .arg(mockmill::VersionRevision));
    QApplication::setWindowIcon(mockmill::pictures::appIcon());
    mockmill::Main();
    mockmill::frmMain w(&mockmill::Rnd);
    w.show();
    return app.exec();
}
