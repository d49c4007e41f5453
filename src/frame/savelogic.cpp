#include "frame/appstate.h"
#include "platform/msgbox.h"
#include "frame/shellhooks.h"
#include "frame/startup.h"
#include "frame/writefailure.h"
#include "platform/paths.h"

namespace vx {

bool SaveRefused() {
    const auto& refusal = shellHooks().saveRefusal;
    const QString why = refusal ? refusal() : QString();
    if (why.isEmpty()) return false;
    ErrorBox(why);
    return true;
}

bool SaveLogic() {
    bool result = false;
    const bool ok = Guarded(QStringLiteral("SaveLogic"), [&] {
        Problem& p = *app().ThisProblem();
        if (!p.bChanged) {
            result = true;
            return;
        }
        switch (AskYesNoCancel(
            QStringLiteral("Current file has changed. Do you wish to save the changes?"))) {
        case Answer::No:
            result = true;
            return;
        case Answer::Yes:
            break;
        default:
            result = false;
            return;
        }
        if (SaveRefused()) return;
        QString file = p.sPathFileName;
        // A document that was never saved has no name of its own yet.
        if (file.right(12).compare(QString::fromLatin1(UntitledFileName), Qt::CaseInsensitive) ==
            0) {
            const auto& ask = shellHooks().askFile;
            if (!ask) return;
            QString folder = settings().DataDir;
            if (folder.isEmpty()) folder = paths::sampleDataFolder();
            file = ask(FileDialogRequest{.save = true,
                                         .confirmOverwrite = true,
                                         .title = QStringLiteral("Save File As"),
                                         .folder = folder,
                                         .fileName = QString::fromLatin1(UntitledFileName),
                                         .filter = QStringLiteral("Varidex (*.VRQ *.vrq)"),
                                         .defaultExtension = QStringLiteral(".VRQ")});
            if (file.isEmpty()) return;
        }
        if (!p.Save(file)) {
            ErrorBox(WriteFailureMessage(QStringLiteral("Error saving file ") + file,
                                         Problem::SaveError()));
            return;
        }
        p.bChanged = false;
        p.sPathFileName = file;
        result = true;
    });
    return ok && result;
}

} // namespace vx
