/*
 * Asks for one line of text and hands it back through the application's DlgText, not through a
 * member of the dialog. Either way of closing writes DlgText first and then ends the dialog, so
 * the text is settled by the time the caller goes on.
 */
#include "analysisdialogs/frmtextlabel.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "frame/translateform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

frmTextLabel::frmTextLabel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTextLabel"));
    setWindowTitle(QStringLiteral("Add text label"));

    lbl1 = new QLabel(QStringLiteral("Enter label text"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    txtLabel = new QLineEdit(this);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    lbl1->setBuddy(txtLabel);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(txtLabel);
    layout->addWidget(buttons);
    setMinimumWidth(320);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });

    const QString title = GetText(QStringLiteral("TXTcap"));
    // Getting the key itself back, in whatever case, counts as having no caption for it, and the
    // English title stays.
    if (title.compare(QStringLiteral("TXTcap"), Qt::CaseInsensitive) != 0) setWindowTitle(title);
    TranslateForm(this);
}

void frmTextLabel::cmdOK_Click() {
    app().DlgText = txtLabel->text();
    accept();
}

void frmTextLabel::reject() {
    // Cleared here and not in the Cancel button's handler, because Qt sends Escape and the close
    // box through reject() too.
    app().DlgText.clear();
    QDialog::reject();
}

void frmTextLabel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtLabel->setFocus();
}

} // namespace vx
