/*
 * Turns a context number into an HTML page and shows it in a text browser whose signals keep the
 * title and the navigation buttons in step. Both static entry points look the page up first, so a
 * missing one ends in a message and no window. ShowHelp then reuses or replaces the one window
 * remembered in a static guarded pointer, while ShowHelpModal builds a separate one and blocks
 * until it closes. HelpContextOf finds the number to ask for by climbing from a widget through its
 * parents.
 */
#include "frame/frmhelp.h"

#include "frame/helppages.h"
#include "frame/language.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vx {

namespace {

// The QPointer turns null by itself when the window is destroyed, whether by its own close or
// along with its parent dialog, so a null test is enough to know whether it still exists.
QPointer<frmHelp>& shownHelp() {
    static QPointer<frmHelp> window;
    return window;
}

// The page, or nothing after a message that says what is missing.
QString pageOrSay(int context) {
    const QString path = HelpPagePath(context);
    if (!path.isEmpty()) return path;
    if (context == 0)
        InfoBox(uiText("HLPerr2", "The help pages are not installed."));
    else
        InfoBox(FormatPercentS(uiText("HLPerr1", "There is no help page for the topic %s."),
                               QString::number(context)));
    return {};
}

} // namespace

frmHelp::frmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setOpenExternalLinks(false);
    txtPage->setOpenLinks(true);
    cmdContents = new QPushButton(uiText("HLPcont", "Contents"), this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    cmdBack = new QPushButton(uiText("HLPback", "< Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdForward = new QPushButton(uiText("HLPfwd", "Forward >"), this);
    cmdForward->setObjectName(QStringLiteral("cmdForward"));
    cmdClose = new QPushButton(uiText("Close", "Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a dialog are auto-default, so Enter pressed while reading would otherwise
    // click one of them.
    for (QPushButton* b : {cmdContents, cmdBack, cmdForward, cmdClose}) b->setAutoDefault(false);
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdForward);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtPage, 1);
    resize(620, 560);

    connect(cmdContents, &QPushButton::clicked, this, [this] {
        const QString path = pageOrSay(0);
        if (!path.isEmpty()) showPage(path);
    });
    connect(cmdBack, &QPushButton::clicked, txtPage, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, txtPage, &QTextBrowser::forward);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(txtPage, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, cmdForward, &QWidget::setEnabled);
    // Links, Back and Forward change the page inside the browser without passing through showPage,
    // so the title has to follow this signal too.
    connect(txtPage, &QTextBrowser::sourceChanged, this, [this] { updateTitle(); });
}

bool frmHelp::showPage(const QString& path) {
    const QFileInfo page(path);
    if (!page.isFile()) return false;
    // Links between pages resolve in the page's own folder.
    txtPage->setSearchPaths({page.absolutePath()});
    txtPage->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
    updateTitle();
    return true;
}

void frmHelp::updateTitle() {
    const QString title = txtPage->documentTitle();
    const QString help = uiText("HLPcap", "Varidex Help");
    setWindowTitle(title.isEmpty() ? help : help + QStringLiteral(" - ") + title);
}

frmHelp* frmHelp::current() {
    return shownHelp();
}

void frmHelp::ShowHelp(int context) {
    const QString path = pageOrSay(context);
    if (path.isEmpty()) return;
    QWidget* modal = QApplication::activeModalWidget();
    QPointer<frmHelp>& w = shownHelp();
    // Were the help window itself the active modal one, its parent could never equal it, and the
    // code below would let go of it and open a second. Here it just changes page.
    if (w && w == modal) {
        w->showPage(path);
        return;
    }
    // A window that belongs to another dialog (or to none while a dialog is
    // open) could not be used: it makes way for one that belongs here. When
    // that dialog was opened over the help window itself (a message box, say),
    // deleting the window would take the open dialog with it: the window is
    // left to its own close instead.
    if (w && w->parentWidget() != modal) {
        bool ownsModal = false;
        // Climbs from the open dialog towards its top-level parent. For a message box whose parent
        // is the help window, the second step reaches the help window and deletion is ruled out.
        for (const QWidget* p = modal; p && !ownsModal; p = p->parentWidget())
            ownsModal = p == w;
        if (ownsModal)
            w = nullptr;
        else
            delete w.data();
    }
    if (!w) {
        w = new frmHelp(modal);
        // Set here and not in the constructor, because this attribute deletes the window on close
        // and so suits only one made with new; ShowHelpModal keeps its window on the stack.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setModal(false);
    }
    w->showPage(path);
    w->show();
    w->raise();
    w->activateWindow();
}

void frmHelp::ShowHelpModal(int context) {
    const QString path = pageOrSay(context);
    if (path.isEmpty()) return;
    QWidget* over = QApplication::activeModalWidget();
    if (!over) over = QApplication::activeWindow();
    // This window never enters shownHelp, so current() does not report it and a modeless help
    // window already open keeps its page.
    frmHelp help(over);
    help.showPage(path);
    help.exec();
}

int HelpContextOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property("helpContext");
        // A value of 0 or one that is no number counts as unset and the climb goes on. From the
        // combo box in frmPrinter, which sets no number itself, it reaches the dialog and returns
        // 37.
        if (v.isValid() && v.toInt() > 0) return v.toInt();
    }
    return 0;
}

} // namespace vx
