/*
 * Shows which contour level is being traced, in a small tool window driven through the watcher
 * interface. show() creates the window as a child of the main window, progress() passes the level
 * and name on to its label, and unload() destroys it. Progress reported while no window is loaded
 * is dropped.
 */
#include "analysisdialogs/frmconprog.h"

#include "frame/language.h"
#include "frame/translateform.h"
#include "guibase/mainwindowlink.h"
#include "guibase/modaldialog.h"
#include "platform/numtext.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace vx {

namespace {
constexpr int HelpTopic = 122;
}

frmConProg::frmConProg(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmConProg"));
    setProperty("helpContext", HelpTopic);
    setWindowTitle(QStringLiteral("Contour Plot progress"));

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblConMsg = new QLabel(this);
    lblConMsg->setObjectName(QStringLiteral("lblConMsg"));
    lblConMsg->setMinimumWidth(300);
    lblConMsg->setWordWrap(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(img1);
    layout->addWidget(lblConMsg, 1);

    // Getting the key itself back, in any letter case, counts as having no caption text, so the
    // English title set above stays.
    const QString caption = GetText(QStringLiteral("CONPcap"));
    if (caption.compare(QStringLiteral("CONPcap"), Qt::CaseInsensitive) != 0) setWindowTitle(caption);
    TranslateForm(this);
}

void frmConProg::Progress(float level, const QString& name) {
    lblConMsg->setText(GetText(QStringLiteral("CONPmsg1")) + u' ' + name + QStringLiteral(" = ") +
                       num::userSingleText(level) + QStringLiteral(" ...."));
    // The events are let through only now and then: show the text at once.
    if (isVisible()) lblConMsg->repaint();
}

void frmConProg::showEvent(QShowEvent* event) {
    // Sized before it is centred, since the centred position depends on the final size.
    adjustSize();
    CentreOverMainWindow(this);
    QWidget::showEvent(event);
}

void frmConProg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic);
        return;
    }
    QWidget::keyPressEvent(event);
}

ContourProgressWindow::ContourProgressWindow() = default;
ContourProgressWindow::~ContourProgressWindow() = default;

void ContourProgressWindow::show() {
    // A second call without unload() replaces the window: the new one is built first, then the old
    // one is deleted.
    m_form = std::make_unique<frmConProg>(MainWindow());
    m_form->show();
}

void ContourProgressWindow::progress(float level, const QString& name) {
    if (m_form) m_form->Progress(level, name);
}

void ContourProgressWindow::unload() {
    // Deleting a child widget also detaches it from its parent, so the main window won't delete it
    // again.
    m_form.reset();
}

} // namespace vx
