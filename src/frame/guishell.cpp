#include "frame/guishell.h"

#include "frame/frmcuecard.h"
#include "frame/messageboxui.h"
#include "frame/shellhooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

namespace vx {

namespace {

QWidget* topLevelNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

std::optional<WindowPlacement> mainPlacement() {
    const QWidget* w = topLevelNamed(QStringLiteral("frmMain"));
    if (!w) return std::nullopt;
    const QRect g = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    // 2: restore maximised, also when the window was minimised from maximised.
    const int flags = w->windowState().testFlag(Qt::WindowMaximized) ? 2 : 0;
    return WindowPlacement{g.left(), g.top(), g.width(), g.height(), flags};
}

void unloadWindows() {
    // Hidden, not closed: closing the main window would ask to save again.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
}

} // namespace

QString showFileDialog(const FileDialogRequest& r) {
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    QString suffix = r.defaultExtension;
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    dlg.setDefaultSuffix(suffix);
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

bool displayAvailable() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != u"offscreen" && platform != u"minimal";
}

void installGuiShell() {
    if (displayAvailable()) setUi(std::make_unique<MessageBoxUi>());
    ShellHooks& h = shellHooks();
    h.hasDisplay = displayAvailable;
    h.askFile = showFileDialog;
    h.mainPlacement = mainPlacement;
    h.unloadWindows = unloadWindows;
    h.endProgram = [] { QCoreApplication::exit(0); };
    h.showCueCard = frmCueCard::ShowCard;
}

} // namespace vx
