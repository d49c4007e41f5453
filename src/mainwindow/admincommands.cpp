// The Admin and Help menus: the language dictionary, the cue-card
// checksums, the statistics-table test panel, the help pages and the About
// box.

#include "mainwindow/admincommands.h"

#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/dictionary.h"
#include "frame/frmabout.h"
#include "frame/frmtest.h"
#include "frame/helppages.h"
#include "frame/language.h"
#include "frame/shellhooks.h"
#include "frame/startup.h"
#include "frame/translateform.h"
#include "frame/windowregistry.h"
#include "mainwindow/analysiscommands.h"
#include "mainwindow/frmmain.h"
#include "model/analysiscodes.h"
#include "platform/filenames.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/vxerror.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QWidget>

namespace vx {

namespace {

// The value LangColumn holds while ManageDictionary records the windows.
constexpr int EnglishColumn = 2;

// Does nothing when no help hook has been set.
void showHelp(int context) {
    if (const auto& show = shellHooks().showHelp) show(context);
}

} // namespace

void frmMain::wireAdminCommands() {
    wireCommand(mnuAdminDictionary, QStringLiteral("mnuAdminDictionary"), [] { ManageDictionary(true); });
    wireCommand(mnuAdminUpdate, QStringLiteral("mnuAdminUpdate"), [] { ManageDictionary(false); });
    wireCommand(mnuAdminStats, QStringLiteral("mnuAdminStats"), [this] {
        frmTest panel(this);
        panel.exec();
    });
    wireCommand(mnuAdminReset, QStringLiteral("AdminReset"), [] { AdminResetCueCards(); });
    wireCommand(mnuScattergram, QStringLiteral("mnuScattergram"), [this] {
        // CurAnalysis has to be set before the call, which takes no analysis of its own: the
        // argument 1 is the mode, to show and not to edit.
        app().CurAnalysis = AnalysisScattergram;
        analysis->ShowEditAnalysis(1);
    });
    wireCommand(mnuHlpContents, QStringLiteral("mnuHlpContents"), [] { showHelp(0); });
    wireCommand(mnuHelpSupport, QStringLiteral("mnuHelpSupport"), [] { showHelp(SupportHelpContext); });
    wireCommand(mnuHlpAbout, QStringLiteral("mnuHlpAbout"), [this] { HelpAbout(); });
}

void frmMain::HelpAbout() {
    frmAbout about(this);
    about.sWorkers =
        uiText("ABTmsg3", "Varidex is the work of a small team of engineers and statisticians who "
                          "plan and analyse experiments in industrial quality work.");
    // The window's own icon goes first, then the application's; when both are null, Picture1 is
    // left as it is.
    const QIcon icon = windowIcon().isNull() ? QApplication::windowIcon() : windowIcon();
    if (!icon.isNull()) about.Picture1->setPixmap(icon.pixmap(36, 36));
    about.ProcessForm(this);
}

// ---------------------------------------------------------------- cue cards

void AdminResetCueCards() {
    // A missing file is thrown inside the guarded call, so it takes the same way out as a failure
    // of ResetCueCardFile itself.
    Guarded(QStringLiteral("AdminReset"), [] {
        const QString path = paths::findProgramFile(QString::fromLatin1(CueCardFileName));
        if (path.isEmpty())
            throw VxError(ErrFile, QStringLiteral("The cue-card file %1 cannot be found")
                                       .arg(QString::fromLatin1(CueCardFileName)));
        ResetCueCardFile(path);
    });
}

// ---------------------------------------------------------------- dictionary

void MakeDictionary(QWidget* form, LanguageDictionary& dictionary) {
    // The names are recorded under the window's object name, so two windows may have controls of
    // the same name. A control lblA with idx 3 in a window frmB is recorded as frmB.lblA with
    // index 3.
    const QString window = form->objectName();
    // The search is for QObject and goes through all levels below the form, so that menu actions,
    // which are no widgets, are found too.
    const auto controls = form->findChildren<QObject*>();
    for (QObject* control : controls) {
        const QString name = control->objectName();
        // Qt's own parts of a control are no controls of the window.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_")))
            continue;
        Guarded(QStringLiteral("MakeDictionary"), [&] {
            QString caption;
            // This return leaves the lambda, not MakeDictionary: a control without a caption is
            // passed over and the loop goes on.
            if (!controlCaption(control, &caption)) return;
            const QVariant idx = control->property("idx");
            // The index -1 marks a control that has no idx property, apart from one whose idx is
            // 0.
            dictionary.record(window + u'.' + name, idx.isValid() ? idx.toInt() : -1, caption);
        });
    }
}

void ManageDictionary(bool build) {
    AppState& a = app();
    const QString folder = paths::userDataFolder();
    // Both branches write their file into this folder, so it has to exist before either of them
    // starts. An existing folder is left as it is.
    QDir().mkpath(folder);
    LanguageDictionary dictionary;
    bool ready = false;
    if (build) {
        const QString path = JoinPath(folder, QString::fromLatin1(NewDictionaryName));
        QString warning = uiText("DICmsg1", "This process will create a new AND INCOMPLETE "
                                            "version of the language database named %s.");
        ReplacePercentS(warning, path);
        warning += QStringLiteral("  ") +
                   uiText("DICmsg4", "Note that during the creation process many of the forms "
                                     "will generate errors as they load - this is NOT serious, "
                                     "so you should always respond with 'OK'.  Are you sure you "
                                     "wish to proceed?");
        // Any answer but Yes ends here, before the new catalogue is created.
        if (ui().show(BoxKind::WarnYesNo, QString::fromLatin1(ProductTitle), warning) != Answer::Yes)
            return;
        ready = dictionary.create(path);
    } else {
        // The copy is taken from the catalogue that is open, or, when none is, from the one found
        // among the program's files.
        QString source = a.LangOpen ? a.LangDb.path() : QString();
        if (source.isEmpty()) source = paths::findProgramFile(QString::fromLatin1(LanguageFileName));
        ready = dictionary.openCopy(source,
                                    JoinPath(folder, QString::fromLatin1(LanguageFileName)));
    }
    // Both branches meet here, so a catalogue that could not be created or copied is reported in
    // one place and no window is built for it.
    if (!ready) {
        ReportError(dictionary.lastError(), QStringLiteral("ManageDictionary"));
        return;
    }
    {
        // The windows are recorded as designed: in English and untranslated,
        // whatever language the program runs in.
        const QScopedValueRollback xlate(a.XlateOff, true);
        // The two rollbacks put the old values back at the end of this block, also when an
        // exception leaves it. The block must therefore close before the final message, which is
        // to appear in the user's language.
        const QScopedValueRollback column(a.LangColumn, EnglishColumn);
        for (const QString& name : RegisteredWindows()) {
            Guarded(QStringLiteral("ManageDictionary"), [&] {
                // The window is built just to be read: it is not shown here and is destroyed at
                // the end of the lambda, before the next one is made. A name for which
                // CreateWindow gives null is passed over.
                const std::unique_ptr<QWidget> form = CreateWindow(name);
                if (form) MakeDictionary(form.get(), dictionary);
            });
        }
    }
    // A failure on closing is reported in place of the completion message, so that message appears
    // only after a successful close.
    if (!dictionary.close()) {
        ReportError(dictionary.lastError(), QStringLiteral("ManageDictionary"));
        return;
    }
    QString done = uiText("DICmsg2", "Language database management complete: %s rows written to %s");
    // The order of the two calls matters: the first %s stands for the number of rows, the second
    // for the path.
    ReplacePercentS(done, QString::number(dictionary.rowsWritten()));
    ReplacePercentS(done, dictionary.path());
    InfoBox(done);
}

} // namespace vx
