/*
 * Shows the open problem's name and description and writes them back on OK. Typing sets bEdited,
 * which decides whether OK touches the problem at all and is handed to OkToCancel when the user
 * cancels. The problem is not modified before OK has passed its check, so cancelling has nothing
 * to undo.
 */
#include "setup/frmproblem.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "platform/msgbox.h"
#include "platform/textbox.h"
#include "setup/itemchecks.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vx {

frmProblem::frmProblem(QWidget* parent) : ModalDialog(QStringLiteral("frmProblem"), 54, parent) {
    setWindowTitle(QStringLiteral("Problem Information"));
    Label1 = new QLabel(QStringLiteral("Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtName = new QLineEdit(this);
    keepStorableLine(txtName);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(32);
    Label1->setBuddy(txtName);
    Label2 = new QLabel(QStringLiteral("Description"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* desc = new TextBox(this);
    keepStorable(desc);
    txtDesc = desc;
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the description.
    txtDesc->setTabChangesFocus(true);
    Label2->setBuddy(txtDesc);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel, Qt::Vertical);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtName, 1, 0);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(txtDesc, 3, 0);
    grid->addWidget(buttons, 0, 1, 4, 1, Qt::AlignTop);
    resize(460, 260);

    onClick(cmdOK, QStringLiteral("ProblemOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("ProblemCancel"), [this] { cmdCancel_Click(); });

    // The load step.
    setWindowTitle(uiText("PRBcap", "Problem definition"));
    translate();
    const Problem& p = *app().ThisProblem();
    txtName->setText(p.sName);
    txtDesc->setPlainText(p.sDesc);
    // The flag is reset and the signals are connected only after the texts are loaded. Unlike
    // textEdited, textChanged also fires for setPlainText, so connecting earlier would make a
    // freshly opened dialog count as edited.
    bEdited = false;
    connect(txtName, &QLineEdit::textEdited, this, [this] { bEdited = true; });
    connect(txtDesc, &QPlainTextEdit::textChanged, this, [this] { bEdited = true; });
}

void frmProblem::cmdOK_Click() {
    // The name is checked even when nothing was typed, so a problem that was loaded with an
    // unacceptable name cannot be confirmed unchanged.
    const EditorCheck check = CheckProblem(txtName->text());
    if (!check.passed()) {
        ErrorBox(check.message);
        focusControl(check.focus);
        return;
    }
    // Untouched texts stay exactly as loaded (the text box would turn CR LF
    // line ends into LF).
    if (bEdited) {
        Problem& p = *app().ThisProblem();
        p.sName = txtName->text();
        p.sDesc = txtDesc->toPlainText();
        p.bChanged = true;
    }
    accept();
}

void frmProblem::cmdCancel_Click() {
    // OkToCancel can hold the dialog open; reject runs only when it agrees.
    if (OkToCancel(bEdited)) reject();
}

} // namespace vx
