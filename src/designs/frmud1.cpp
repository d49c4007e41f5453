/*
 * Offers three ways to start a design as radio buttons and returns the index of the chosen one in
 * app().DlgResult. The constructor does all the work: it creates the buttons, connects them,
 * translates the texts and then picks the starting choice from hasRuns. Both OK and reject() set
 * DlgResult before the dialog closes.
 */
#include "designs/frmud1.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

frmUD1::frmUD1(bool hasRuns, QWidget* parent) : ModalDialog(QStringLiteral("frmUD1"), 90, parent) {
    setWindowTitle(QStringLiteral("Varidex - User Defined design options"));
    lbl1 = new QLabel(QStringLiteral("Select the best method for creating your design:"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    // The order is part of the result: the position of a caption becomes the index of its button,
    // and the code below treats index 0 as editing.
    const char* captions[] = {
        " Edit existing design",
        " Start with an empty form and add treatments (best for small designs)",
        " Start with a full factorial design and remove rows (best for larger designs)"};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), this);
        o->setObjectName(QStringLiteral("optHow"));
        o->setProperty("idx", i);
        optHow << o;
        layout->addWidget(o);
    }
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    onClick(cmdOK, QStringLiteral("UD1OK"), [this] {
        // A list of QRadioButton pointers does not convert to a list of QAbstractButton pointers,
        // so the elements are copied one by one.
        QList<QAbstractButton*> options(optHow.begin(), optHow.end());
        app().DlgResult = OptionIndex(options);
        accept();
    });
    onClick(cmdCancel, QStringLiteral("UD1Cancel"), [this] { reject(); });

    setWindowTitle(uiText("UD1cap", "Varidex - User Defined design options"));
    translate();
    // One button is checked in either case, so OK has a choice to return even if the user touches
    // nothing. With no runs there is nothing to edit, and index 0 is closed.
    if (hasRuns) {
        optHow[0]->setChecked(true);
    } else {
        optHow[0]->setEnabled(false);
        optHow[1]->setChecked(true);
    }
    if (parentWidget()) CentreForm(this, parentWidget()->window());
}

void frmUD1::reject() {
    app().DlgResult = -1;
    ModalDialog::reject();
}

} // namespace vx
