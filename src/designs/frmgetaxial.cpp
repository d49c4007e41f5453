/*
 * Builds a modal dialog for one number and hands it to the caller as text through app().DlgText.
 * The constructor lays out the controls with plain English captions, then runs a load step that
 * puts translated texts over them and takes the run count and the starting alpha from CurStudy.
 * Both ways out of the dialog write DlgText before they call the base class, so the result is in
 * place by the time the dialog closes.
 */
#include "designs/frmgetaxial.h"

#include "designs/designpoints.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "guibase/mainwindowlink.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// The parent widget owns the label, so no caller has to delete it.
QLabel* wrapped(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

frmGetAxial::frmGetAxial(QWidget* parent) : ModalDialog(QStringLiteral("frmGetAxial"), 92, parent) {
    setWindowTitle(QStringLiteral("Add Axial points"));
    lbl1a = wrapped(this, "lbl1a", "Adding axial points will create extra levels for each factor.");
    lbl1b = wrapped(this, "lbl1b",
                    "One of these levels (0) will be at the mid-point while the others will be set "
                    "at +alpha and -alpha where alpha is between 0.2 and 3.");
    lbl1c = wrapped(this, "lbl1c",
                    "Setting alpha=1 will generate a 'composite face' design which only requires 3 "
                    "levels for each factor.");
    lbl2 = wrapped(this, "lbl2", "alpha:");
    txtAlpha = new QLineEdit(this);
    txtAlpha->setObjectName(QStringLiteral("txtAlpha"));
    lbl2->setBuddy(txtAlpha);
    lbl3 = wrapped(this, "lbl3", "Extra runs:");
    lblExtra = wrapped(this, "lblExtra", "");
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* form = new QFormLayout;
    form->addRow(lbl2, txtAlpha);
    form->addRow(lbl3, lblExtra);
    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1a);
    layout->addWidget(lbl1b);
    layout->addWidget(lbl1c);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(440);

    onClick(cmdOK, QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("cmdCancel"), [this] { reject(); });

    // Load: errors leave what was filled.
    try {
        setWindowTitle(uiText("AXcap", "Add axial points"));
        translate();
        // Sized after translating, because the texts decide how much room is needed, and centred
        // last, because the position depends on the size.
        adjustSize();
        CentreOverMainWindow(this);
        if (const auto& s = app().CurStudy) {
            // Each factor gets one point at +alpha and one at -alpha, so 3 factors give 6 extra
            // runs. Without a current study both fields stay empty.
            lblExtra->setText(QString::number(2 * s->Factors.count()));
            txtAlpha->setText(FormatFixed(3, DefaultAlpha(*s)));
        }
    } catch (const std::exception&) {
    }
}

void frmGetAxial::cmdOK_Click() {
    const QString s = txtAlpha->text().trimmed();
    // The converted number is used only as a test here. A refused text stays in the field, so the
    // user can correct it.
    if (!AlphaFromText(s)) {
        ErrorBox(uiText("AXerr1", "Alpha must be a number from 0.2 to 3."));
        return;
    }
    app().DlgText = s;
    accept();
}

void frmGetAxial::reject() {
    // Emptying the text matters because DlgText is shared by the whole application and could still
    // hold an earlier answer.
    app().DlgText.clear();
    ModalDialog::reject();
}

} // namespace vx
