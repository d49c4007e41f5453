#include "frame/guishell.h"

#include "frame/formhelpers.h"

#include "frame/frmcuecard.h"
#include "frame/frmhelp.h"
#include "frame/messageboxui.h"
#include "frame/shellhooks.h"
#include "platform/progress.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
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

// F1 anywhere shows the help page of the window (or control) it was pressed
// in. Dialogs that handle F1 themselves never see it: it is taken here first.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        const int context = HelpContextOf(static_cast<QWidget*>(watched));
        if (const auto& show = shellHooks().showHelp) show(context);
        return true;
    }
};

} // namespace

void installHelpKey() {
    static QPointer<HelpKey> filter;
    if (filter) return;
    filter = new HelpKey(qApp);
    qApp->installEventFilter(filter);
}

namespace {

// The extension a filter entry names first ("JPG" of "JPEG (*.JPG *.jpg)");
// empty when it names none ("All files (*)").
QString filterExtension(const QString& entry) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)[ )]"));
    const QRegularExpressionMatch m = pattern.match(entry);
    return m.hasMatch() ? m.captured(1) : QString();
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
    // A name typed without an extension takes that of the file type chosen.
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, suffix](const QString& entry) {
        const QString own = filterExtension(entry);
        dlg.setDefaultSuffix(own.isEmpty() ? suffix : own);
    });
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    if (r.chosenFilter) *r.chosenFilter = dlg.selectedNameFilter();
    return dlg.selectedFiles().first();
}

bool displayAvailable() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != u"offscreen" && platform != u"minimal";
}

void installGuiShell() {
    if (displayAvailable()) setUi(std::make_unique<MessageBoxUi>());
    // Long computations let the windows repaint and take a Stop.
    setProgress(std::make_unique<EventLoopProgress>());
    ShellHooks& h = shellHooks();
    h.hasDisplay = displayAvailable;
    h.askFile = showFileDialog;
    h.mainPlacement = mainPlacement;
    h.unloadWindows = unloadWindows;
    h.endProgram = [] { QCoreApplication::exit(0); };
    h.showCueCard = frmCueCard::ShowCard;
    h.showHelp = frmHelp::ShowHelp;
    h.askColour = [](const QColor& initial) {
        return QColorDialog::getColor(initial, QApplication::activeWindow());
    };
    installHelpKey();
    InstallDialogPlacement();
}

} // namespace vx
