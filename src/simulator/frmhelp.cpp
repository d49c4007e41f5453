/*
 * Wraps a text browser in a window of its own that can be reused for one page after another:
 * showPage loads the file, takes the window title from it and brings the window forward.
 */
#include "simulator/frmhelp.h"

#include "simulator/modmain.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mockmill {

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("The Mockmill - Help"));
    txtPage = new QTextBrowser;
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtPage);
    resize(560, 480);
}

void frmHelp::showPage(const QString& path) {
    // Links between pages resolve in the page's own folder.
    txtPage->setSearchPaths({QFileInfo(path).absolutePath()});
    txtPage->setSource(QUrl::fromLocalFile(path));
    // Read after setSource, which has loaded the local file by then. A page without a title gets
    // the general caption, so no earlier page's title stays.
    const QString title = txtPage->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("The Mockmill - Help")
                                   : QStringLiteral("The Mockmill - ") + title);
    show();
    raise();
    activateWindow();
}

} // namespace mockmill
