/*
 * Supplies the frame of a wizard page and runs one page from construction to result. A derived
 * page creates its controls with the make functions and hands their layout to setContent, which
 * needs the picture and buttons already made by the base constructor. A button's handler ends in
 * leave, which stores iRtn and closes the dialog, or stops at a failed check and leaves the page
 * open. ShowWizardPage then copies iRtn, and a list page's sKey, before the page is destroyed.
 */
#include "setup/wizardpage.h"

#include "frame/language.h"
#include "frame/storabletext.h"
#include "guibase/pictures.h"
#include "platform/msgbox.h"
#include "platform/textbox.h"
#include "platform/vxerror.h"
#include "setup/frmwiz01.h"
#include "setup/frmwiz02.h"
#include "setup/frmwiz03.h"
#include "setup/frmwiz04.h"
#include "setup/frmwiz05.h"
#include "setup/frmwiz06.h"
#include "setup/frmwiz07.h"
#include "setup/frmwiz08.h"
#include "setup/itemchecks.h"
#include "setup/wizardlistpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vx {

namespace {

constexpr int PictureSize = 64;

// The widgets of a layout that the Tab key reaches, in layout order.
void tabStops(QLayout* layout, QList<QWidget*>& out) {
    // Widgets placed in the layout or in a layout nested in it are considered; children inside a
    // container widget are not searched. A plain label drops out because its focus policy lacks
    // Qt::TabFocus.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus) out << w;
        } else if (QLayout* inner = item->layout()) {
            tabStops(inner, out);
        }
    }
}

} // namespace

WizardPage::WizardPage(QWidget* parent, const QString& formName, const QString& picture,
                       bool hasPrevious, const QString& nextCaption)
    : ModalDialog(formName, 0, parent) {
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(treePicture(picture).pixmap(32).scaled(
        PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    imgPicture->setMinimumWidth(PictureSize + 16);
    // Without Previous the pointer stays null, which setContent tests before it places the button
    // and builds the tab order.
    if (hasPrevious) {
        cmdPrevious = makeButton("cmdPrevious", QStringLiteral("< Previous"));
        onClick(cmdPrevious, formName + QStringLiteral("Previous"),
                [this] { cmdPrevious_Click(); });
    }
    cmdNext = makeButton("cmdNext", nextCaption);
    cmdNext->setDefault(true);
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    onClick(cmdNext, formName + QStringLiteral("OK"), [this] { cmdNext_Click(); });
    onClick(cmdCancel, formName + QStringLiteral("Cancel"), [this] { cmdCancel_Click(); });
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
}

void WizardPage::setContent(QLayout* content) {
    auto* body = new QHBoxLayout;
    body->addWidget(imgPicture);
    body->addLayout(content, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (cmdPrevious) buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    // Tab goes through the page's controls before its buttons, and the page
    // opens in its first control: typing never lands on a button.
    QList<QWidget*> order;
    tabStops(content, order);
    for (QWidget* b : {static_cast<QWidget*>(cmdPrevious), static_cast<QWidget*>(cmdNext),
                       static_cast<QWidget*>(cmdCancel)})
        if (b) order << b;
    // Links neighbours in pairs: two fields, Previous, Next and Cancel make five entries and four
    // links. Next and Cancel are in the list on every page, so first() below has an element to
    // return.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    order.first()->setFocus(Qt::OtherFocusReason);
    translate();
}

QLabel* WizardPage::makeLabel(const char* name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

QLineEdit* WizardPage::makeLineEdit(const char* name, QLabel* label, int maxLength) {
    auto* t = new QLineEdit(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setMaxLength(maxLength);
    keepStorableLine(t);
    // As the label's buddy, the field takes the focus when the mnemonic key in the caption is
    // pressed.
    if (label) label->setBuddy(t);
    return t;
}

QPlainTextEdit* WizardPage::makeTextBox(const char* name, QLabel* label) {
    auto* t = new TextBox(this);
    keepStorable(t);
    t->setObjectName(QString::fromLatin1(name));
    // A text box would otherwise insert a tab character, and the tab order built in setContent
    // would end in it.
    t->setTabChangesFocus(true);
    if (label) label->setBuddy(t);
    return t;
}

QVBoxLayout* WizardPage::introAndFields(QLabel* intro, std::initializer_list<QWidget*> fields) {
    auto* content = new QVBoxLayout;
    content->addWidget(intro);
    content->addSpacing(8);
    for (QWidget* w : fields)
        content->addWidget(w);
    return content;
}

void WizardPage::leave(int result) {
    iRtn = result;
    // Every result closes as Accepted, Cancel included, because iRtn and not the dialog code tells
    // how the page was left. It is set first, as done ends the modal display and the caller then
    // reads it.
    done(QDialog::Accepted);
}

bool WizardPage::passes(const EditorCheck& check) {
    if (check.passed()) return true;
    ErrorBox(check.message);
    focusControl(check.focus);
    return false;
}

bool WizardPage::confirmBack(const QString& firstLine) {
    return WizardYesNo(firstLine + QStringLiteral("\r\n") +
                       uiText("WIZerr6b", "Do you wish to go back?"));
}

WizardVisit ShowWizardPage(QWidget* parent, int page, const QString& key) {
    std::unique_ptr<WizardPage> w;
    switch (page) {
    case 1:
        w = std::make_unique<frmWiz01>(parent);
        break;
    // WizardPage declares no SetKey, so the page is prepared through its own type before the base
    // pointer takes it over.
    case 2: {
        auto p = std::make_unique<frmWiz02>(parent);
        p->SetKey(key);
        w = std::move(p);
        break;
    }
    case 3:
        w = std::make_unique<frmWiz03>(parent);
        break;
    case 4: {
        auto p = std::make_unique<frmWiz04>(parent);
        p->SetKey(key);
        w = std::move(p);
        break;
    }
    case 5:
        w = std::make_unique<frmWiz05>(parent);
        break;
    case 6:
        w = std::make_unique<frmWiz06>(parent);
        break;
    case 7:
        w = std::make_unique<frmWiz07>(parent);
        break;
    case 8:
        w = std::make_unique<frmWiz08>(parent);
        break;
    default:
        // A number outside 1 to 8 throws before any page is shown.
        throw VxError::subscript();
    }
    w->exec();
    WizardVisit visit;
    visit.iRtn = w->iRtn;
    // The cast gives null for a page not derived from WizardListPage, and its visit keeps the
    // empty key.
    if (auto* list = qobject_cast<WizardListPage*>(w.get())) visit.sKey = list->sKey;
    return visit;
}

} // namespace vx
