// New, open, save and save as; the window caption and the recent files.

#include "analysis/factorchoice.h"
#include "frame/appstate.h"
#include "platform/filenames.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "platform/msgbox.h"
#include "frame/shellhooks.h"
#include "frame/startup.h"
#include "frame/writefailure.h"
#include "mainwindow/frmmain.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/keytree.h"

#include <QFileInfo>
#include <QMenu>

namespace vx {

namespace {

const QString DocumentFilter = QStringLiteral("Varidex (*.VRQ *.vrq)");

bool isUntitled(const QString& path) {
    return GetFName(path) == QString::fromLatin1(UntitledFileName);
}

// Two names of one file: compared as the file system resolves them.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    return fa.absoluteFilePath() == fb.absoluteFilePath() ||
           (!fa.canonicalFilePath().isEmpty() && fa.canonicalFilePath() == fb.canonicalFilePath());
}

} // namespace

void frmMain::setCaption(const QString& fileName) {
    setWindowTitle(QString::fromLatin1(ProductTitle) + QStringLiteral(" - ") + fileName);
}

void frmMain::selectionOfNewDocument() {
    // Nothing may keep pointing into the document that was just replaced.
    AppState& a = app();
    a.CurStudy.reset();
    a.CurFactor.reset();
    a.CurRespVar.reset();
    a.CurKey = QStringLiteral("P");
    a.CurKind = QStringLiteral("P");
    a.CurAnalysis = 0;
    mnuStudy->menuAction()->setEnabled(false);
}

QString frmMain::askFile(const FileDialogRequest& request) {
    const auto& ask = shellHooks().askFile;
    return ask ? ask(request) : QString();
}

void frmMain::CreateNew() {
    Guarded(QStringLiteral("CreateNew"), [&] {
        app().ThisProblem()->Clear();
        selectionOfNewDocument();
        setCaption(QString::fromLatin1(UntitledFileName));
        ProblemToTree();
        ShowGraphView({}, 0);
    });
}

void frmMain::ToolsNew() {
    if (SaveLogic()) CreateNew();
}

void frmMain::ToolsOpen() {
    Guarded(QStringLiteral("ToolsOpen"), [&] {
        if (!SaveLogic()) return;
        FileDialogRequest r;
        r.title = uiText("LoadVRX", "Open a Varidex problem");
        r.folder = settings().DataDir;
        r.filter = DocumentFilter;
        const QString path = askFile(r);
        if (!path.isEmpty()) OpenVRXFile(path);
    });
}

bool frmMain::OpenVRXFile(const QString& given) {
    bool result = false;
    Guarded(QStringLiteral("OpenVRXFile"), [&] {
        // A path as typed on the command line is kept whole, so that the
        // recent list and the open dialog still find it from elsewhere.
        const QString path = given.isEmpty() ? given : QFileInfo(given).absoluteFilePath();
        auto loaded = std::make_shared<Problem>();
        QString why;
        if (!loaded->Load(path, &why)) {
            // The open document, its tree and the caption stay as they were.
            ErrorBox(uiText("MNerr8", "Could not open the file") + u' ' + path + u'\n' + why);
            return;
        }
        // A document saved with settings of factors a study no longer has
        // opens with them unset.
        for (const auto& s : loaded->Studies) ForgetAbsentFactors(*s);
        settings().DataDir = GetFPath(path);
        setCaption(GetFName(path));
        app().setThisProblem(loaded);
        selectionOfNewDocument();
        ShowGraphView({}, 0);
        ProblemToTree();
        ToolsFlipTree(false);
        ShowProblem();
        AddToRecentList(path);
        FixRecentMenu();
        sstv1->setFocus();
        sstv1->selectNode(QStringLiteral("P"));
        sstv1->viewport()->update();
        result = true;
    });
    return result;
}

void frmMain::ToolsSave() {
    Guarded(QStringLiteral("ToolsSave"), [&] {
        Problem& p = *app().ThisProblem();
        if (isUntitled(p.sPathFileName)) {
            ToolsSaveAs();
            return;
        }
        UnLoadDataGrid();
        if (SaveRefused()) return;
        if (p.Save(p.sPathFileName)) {
            p.bChanged = false;
            AddToRecentList(p.sPathFileName);
            FixRecentMenu();
        } else {
            ErrorBox(WriteFailureMessage(
                uiText("MNerr4", "Could not write the file") + u' ' + p.sPathFileName,
                Problem::SaveError()));
        }
    });
}

void frmMain::ToolsSaveAs() {
    Guarded(QStringLiteral("ToolsSaveAs"), [&] {
        UnLoadDataGrid();
        if (SaveRefused()) return;
        Problem& p = *app().ThisProblem();
        FileDialogRequest r;
        r.save = true; // replacing a file is asked below, in the window's own words
        r.title = uiText("SaveAs", "Save the problem as");
        r.fileName = GetFName(p.sPathFileName);
        // A document never saved is proposed in the data folder: the
        // program's own folder is no place to write in.
        r.folder = isUntitled(p.sPathFileName) ? settings().DataDir : GetFPath(p.sPathFileName);
        r.filter = DocumentFilter;
        r.defaultExtension = QStringLiteral(".VRQ");
        QString path = askFile(r);
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += r.defaultExtension;
        if (QFileInfo::exists(path) && !sameFile(path, p.sPathFileName)) {
            const QString question =
                FormatPercentS(uiText("MNmsgk", "%s already exists. Replace it?"), path);
            if (AskYesNo(question) != vbYes) return;
        }
        if (!p.Save(path)) {
            ErrorBox(WriteFailureMessage(uiText("MNerr4", "Could not write the file") + u' ' + path,
                                         Problem::SaveError()));
            return;
        }
        p.bChanged = false;
        setCaption(GetFName(path));
        AddToRecentList(path);
        FixRecentMenu();
        p.sPathFileName = path;
    });
}

void frmMain::FixRecentMenu() {
    Guarded(QStringLiteral("FixRecentMenu"), [&] {
        mnuFileGap6->setVisible(false);
        const auto& files = settings().RecentFiles;
        for (int i = 1; i <= 4 && i <= mnuRecentFile.size(); ++i) {
            QAction* item = mnuRecentFile[i - 1];
            if (files[i].isEmpty()) {
                item->setVisible(false);
                continue;
            }
            // "&&" shows an ampersand of the path as itself.
            QString shown = files[i];
            shown.replace(u'&', QStringLiteral("&&"));
            item->setText(u'&' + QString::number(i) + QStringLiteral("  ") + shown);
            item->setData(files[i]);
            item->setVisible(true);
            mnuFileGap6->setVisible(true);
        }
    });
}

void frmMain::RecentFileClick(int index) {
    if (index < 0 || index >= mnuRecentFile.size()) return;
    const QString path = mnuRecentFile[index]->data().toString();
    if (path.isEmpty()) return;
    if (!FileExists(path)) {
        ErrorBox(uiText("MNerr7", "This file no longer exists."));
        return;
    }
    if (SaveLogic()) OpenVRXFile(path);
}

} // namespace vx
