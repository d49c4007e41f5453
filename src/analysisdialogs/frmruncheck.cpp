/*
 * Takes a typed list of run numbers and lists the settings those runs share. Check parses the text
 * against the current study and fills lst1; editing the text empties lst1 again, so the two stay
 * in step. The log button relies on this: it writes the text as the heading and the list items as
 * its result without checking again. The dialog works on the current study and only reads from it.
 */
#include "analysisdialogs/frmruncheck.h"

#include "analysis/runcheck.h"
#include "analysisdialogs/analysisdialog.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "frame/printlog.h"
#include "guibase/mainwindowlink.h"
#include "guibase/pictures.h"
#include "model/study.h"
#include "platform/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace vx {

frmRunCheck::frmRunCheck(QWidget* parent) : ModalDialog(QStringLiteral("frmRunCheck"), 109, parent) {
    setWindowTitle(QStringLiteral("Run check"));
    lbl1 = new QLabel(QStringLiteral("Enter a list of run numbers separated by commas or spaces"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    txtRunList = new QLineEdit(this);
    txtRunList->setObjectName(QStringLiteral("txtRunList"));
    lbl1->setBuddy(txtRunList);
    cmdCheck = makeButton("cmdCheck", QStringLiteral("Check!"));
    // Makes Enter in the text field run the check instead of closing the window.
    cmdCheck->setDefault(true);
    cmdClear = makeButton("cmdClear", QStringLiteral("Clear"));
    lbl2 = new QLabel(QStringLiteral("These settings are common to all the selected runs"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lst1 = new QListWidget(this);
    lst1->setObjectName(QStringLiteral("lst1"));
    lbl2->setBuddy(lst1);
    cmdSendLog = new QToolButton(this);
    cmdSendLog->setObjectName(QStringLiteral("cmdSendLog"));
    cmdSendLog->setIcon(toolPicture(QStringLiteral("AddLog")));
    cmdSendLog->setToolTip(QStringLiteral("Add results to print log"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lbl1, 0, 0, 1, 3);
    layout->addWidget(txtRunList, 1, 0);
    layout->addWidget(cmdCheck, 1, 1);
    layout->addWidget(cmdClear, 1, 2);
    layout->addWidget(lbl2, 2, 0, 1, 3);
    layout->addWidget(lst1, 3, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSendLog);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    layout->addLayout(bottom, 4, 0, 1, 3);
    resize(460, 360);

    // A result on show always belongs to the text on show.
    connect(txtRunList, &QLineEdit::textChanged, this, [this] { ClearRunCheck(); });
    onClick(cmdCheck, QStringLiteral("cmdCheck"), [this] { cmdCheck_Click(); });
    onClick(cmdClear, QStringLiteral("cmdClear"), [this] { cmdClear_Click(); });
    connect(cmdSendLog, &QToolButton::clicked, this, [this] { cmdSendLog_Click(); });
    onClick(cmdOK, QStringLiteral("cmdOK"), [this] { accept(); });

    setWindowTitle(uiText("CHKcap", "Run check"));
    translate();
    CentreOverMainWindow(this);
}

void frmRunCheck::ClearRunCheck() {
    lst1->clear();
}

void frmRunCheck::cmdClear_Click() {
    txtRunList->clear();
    // Clearing a field that is already empty emits no textChanged, so the list is emptied here as
    // well.
    ClearRunCheck();
    txtRunList->setFocus(Qt::OtherFocusReason);
}

void frmRunCheck::cmdCheck_Click() {
    const Study& study = CurrentStudy();
    // The number of runs goes in with the text, so the parser knows how many runs the study has.
    // Blank input returns quietly and bad input shows its message; both leave before the list is
    // touched.
    const RunList list = ParseRunList(txtRunList->text(), study.iNumRuns);
    if (list.empty) return;
    if (!list.error.isEmpty()) {
        ErrorBox(list.error);
        return;
    }
    ClearRunCheck();
    const QStringList lines = CommonSettings(study, list.runs);
    // Runs with nothing in common get a "None" line, so an empty list means that no check has been
    // made for this text. cmdSendLog_Click depends on that difference.
    lst1->addItems(lines.isEmpty() ? QStringList{uiText("None", "None")} : lines);
}

void frmRunCheck::cmdSendLog_Click() {
    // This button is connected directly, not through onClick, and a standard exception while
    // logging ends the action without a message.
    try {
        // No result on show means there is nothing to log, and the log is not even opened.
        if (lst1->count() == 0) return;
        // If the log does not open, the list stays on show and the button can be pressed again.
        if (!OpenLog(true)) return;
        WriteLog(GetTextSpaced(QStringLiteral("CHKmsg1")) + txtRunList->text());
        WriteLog(GetText(QStringLiteral("CHKmsg2")));
        for (int i = 0; i < lst1->count(); ++i)
            WriteLog(lst1->item(i)->text());
        CloseLog();
    } catch (const std::exception&) {
    }
}

} // namespace vx
