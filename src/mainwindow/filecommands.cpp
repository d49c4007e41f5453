// The File menu's printing and file-output commands: print, print set-up,
// save graphic and export, and what the menu checks as it opens.

#include "analysis/chartsettings.h"
#include "charts/graphicsexport.h"
#include "charts/graphicstypes.h"
#include "frame/appstate.h"
#include "frame/frmprinter.h"
#include "frame/language.h"
#include "frame/shellhooks.h"
#include "mainwindow/frmmain.h"
#include "platform/filenames.h"
#include "platform/msgbox.h"

#include <QFileInfo>
#include <QMenu>
#include <QToolBar>

namespace vx {

namespace {

bool isUntitled(const QString& path) {
    return GetFName(path) == QString::fromLatin1(UntitledFileName);
}

// The folder a file of the document is proposed in: the document's own, or
// for a document never saved the data folder (the program's folder is no
// place to write in).
QString documentFolder(const QString& path) {
    return isUntitled(path) ? settings().DataDir : GetFPath(path);
}

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    return fa.absoluteFilePath() == fb.absoluteFilePath() ||
           (!fa.canonicalFilePath().isEmpty() && fa.canonicalFilePath() == fb.canonicalFilePath());
}

// Asked only once the name is known to be usable: replacing an existing file
// needs a yes.
bool mayWrite(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return AskYesNo(FormatPercentS(uiText("MNmsgk", "%s already exists. Replace it?"), path)) ==
           vbYes;
}

} // namespace

void frmMain::wireFileCommands() {
    wireCommand(mnuFilePrint, QStringLiteral("mnuFilePrint"), [this] { PrintIt({}); });
    wireCommand(mnuFilePrintSetup, QStringLiteral("PrintSetup"), [this] { PrintSetup(); });
    wireCommand(mnuFileSaveGraphic, QStringLiteral("SaveGraphic"), [this] { SaveGraphic(); });
    wireCommand(mnuFileExport, QStringLiteral("Export"), [this] { FileExport(); });
    wireCommand(toolButton(QStringLiteral("Print")), QStringLiteral("tbrMain"),
                [this] { ToolbarClick(QStringLiteral("Print")); });
    // Until a page is shown there is nothing to save, and the printer
    // choice decides the rest when the window loads.
    setCommandEnabled(mnuFileSaveGraphic, false);
    connect(mnuFile, &QMenu::aboutToShow, this,
            [this] { Guarded(QStringLiteral("mnuFile_Click"), [this] { FileMenuOpening(); }); });
}

void frmMain::FileMenuOpening() {
    updatePrintCommands();
}

void frmMain::updatePrintCommands() {
    const bool on = !settings().VRXprinter.isEmpty() && ViewPrintable();
    setCommandEnabled(mnuFilePrint, on);
    setCommandEnabled(toolButton(QStringLiteral("Print")), on);
}

void frmMain::choosePrinter() {
    frmPrinter dlg(this);
    dlg.exec();
    updatePrintCommands();
}

void frmMain::PrintSetup() {
    Guarded(QStringLiteral("PrintSetup"), [&] { choosePrinter(); });
}

void frmMain::SaveGraphic() {
    Guarded(QStringLiteral("SaveGraphic"), [&] {
        FileDialogRequest r;
        r.save = true; // replacing a file is asked below, once the name is known to be usable
        r.title = uiText("MNmsga", "Save the chart page as a graphic");
        r.folder = documentFolder(app().ThisProblem()->sPathFileName);
        r.filter = graphicsFilter();
        r.defaultExtension = QStringLiteral(".BMP");
        QString chosen;
        r.chosenFilter = &chosen;
        QString path = askFile(r);
        if (path.isEmpty()) return;
        // The file type chosen decides what is written, and the name tells
        // it. A name the writers do not take is refused before anything
        // else, and each writer replaces a file only once the new one is
        // whole.
        const std::optional<GraphicsType> type = chosenGraphicsType(chosen, path);
        if (!type) {
            checkGraphicsExtension(path);
            return;
        }
        path = graphicsFileName(path, *type);
        if (!mayWrite(path)) return;
        const Settings& s = settings();
        switch (*type) {
        case GraphicsType::Bitmap: SaveChartBitmap(path, chartStyleFromSettings(), s.JPGSize); break;
        case GraphicsType::Jpeg:
            SaveChartJpeg(path, chartStyleFromSettings(), s.JPGSize, s.JPGQuality);
            break;
        case GraphicsType::Wmf:
        case GraphicsType::Emf: SaveMetafile(path, chartStyleFromSettings()); break;
        }
    });
}

void frmMain::FileExport() {
    Guarded(QStringLiteral("Export"), [&] {
        const Problem& p = *app().ThisProblem();
        // A text file beside the document, named after it; never the
        // document itself.
        const QFileInfo doc(p.sPathFileName);
        QString name = doc.completeBaseName() + QStringLiteral(".txt");
        if (doc.suffix().isEmpty()) name = doc.fileName() + QStringLiteral(".txt");
        if (name.compare(doc.fileName(), Qt::CaseInsensitive) == 0) name += QStringLiteral(".txt");

        FileDialogRequest r;
        r.save = true; // replacing a file is asked below
        r.title = uiText("MNmsg9", "Export the problem as text");
        r.fileName = name;
        r.folder = documentFolder(p.sPathFileName);
        r.filter = QStringLiteral("Text (*.txt *.TXT)");
        r.defaultExtension = QStringLiteral(".txt");
        QString path = askFile(r);
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += r.defaultExtension;
        if (!isUntitled(p.sPathFileName) && sameFile(path, p.sPathFileName)) {
            ErrorBox(uiText("MNerrh", "The text export cannot replace the document itself:") +
                     u' ' + path);
            return;
        }
        if (!mayWrite(path)) return;
        p.Export(path); // a failure is said there, with the file and why
    });
}

} // namespace vx
