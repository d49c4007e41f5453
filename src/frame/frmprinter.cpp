/*
 * Offers the installed printers in a list and stores the chosen name in the settings when the user
 * accepts. Picking an entry copies its name to the label and raises m_changed; that one flag
 * decides both whether OK writes the setting and whether cancelling needs a question first. The
 * list is filled at the end of the constructor, and the outcome is left in the shared DialogOK.
 */
#include "frame/frmprinter.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/translateform.h"
#include "platform/msgbox.h"
#include "platform/printers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vx {

frmPrinter::frmPrinter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrinter"));
    setProperty("helpContext", 37);
    setWindowTitle(uiText("PRNcap", "Select Varidex printer"));

    lbl1 = new QLabel(QStringLiteral("Current Varidex printer"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lblCurrent = new QLabel(this);
    lblCurrent->setObjectName(QStringLiteral("lblCurrent"));
    lblCurrent->setAutoFillBackground(true);
    QPalette pal = lblCurrent->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    lblCurrent->setPalette(pal);
    lblCurrent->setMinimumHeight(lblCurrent->fontMetrics().height() + 6);
    // Shows the name literally; with automatic detection, a name that holds tags could be rendered
    // as rich text.
    lblCurrent->setTextFormat(Qt::PlainText);
    lbl2 = new QLabel(QStringLiteral("Select printer"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    cmbSelPrinter = new QComboBox(this);
    cmbSelPrinter->setObjectName(QStringLiteral("cmbSelPrinter"));
    lbl2->setBuddy(cmbSelPrinter);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lbl1, 0, 0);
    layout->addWidget(lblCurrent, 1, 0);
    layout->addWidget(lbl2, 2, 0);
    layout->addWidget(cmbSelPrinter, 3, 0);
    layout->addWidget(buttons, 4, 0);
    cmbSelPrinter->setMinimumWidth(300);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the list does not count as a change. Picking the entry already selected does.
    connect(cmbSelPrinter, &QComboBox::activated, this, [this](int index) {
        m_changed = true;
        lblCurrent->setText(cmbSelPrinter->itemText(index));
    });

    // Translation runs while the label and the list are still empty, so it meets the fixed
    // captions and no printer names.
    TranslateForm(this);
    lblCurrent->setText(settings().VRXprinter);
    loadPrinters();
}

void frmPrinter::loadPrinters() {
    cmbSelPrinter->clear();
    // Stays -1 when the saved printer is not in the list: the box then opens with nothing selected
    // while the label still shows the saved name. With A, B, C listed and B saved, the count is 2
    // once B is added, which gives index 1.
    int current = -1;
    Guarded(QStringLiteral("LoadPrinter"), [&] {
        const QString chosen = settings().VRXprinter;
        for (const QString& name : InstalledPrinters()) {
            cmbSelPrinter->addItem(name);
            if (name == chosen) current = cmbSelPrinter->count() - 1;
        }
    });
    // The opening selection is no choice of the user's.
    cmbSelPrinter->setCurrentIndex(current);
    m_changed = false;
}

void frmPrinter::cmdOK_Click() {
    app().DialogOK = true;
    // Without a pick the setting is left alone, so a saved printer that is not installed at the
    // moment survives OK.
    if (m_changed) settings().VRXprinter = lblCurrent->text();
    accept();
}

void frmPrinter::reject() {
    // A refusal leaves the dialog open and DialogOK as it was.
    if (!OkToCancel(m_changed)) return;
    app().DialogOK = false;
    QDialog::reject();
}

} // namespace vx
