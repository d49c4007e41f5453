#include "frame/startup.h"

#include "frame/appstate.h"
#include "frame/blanks.h"
#include "platform/databasechecks.h"
#include "platform/filenames.h"
#include "frame/language.h"
#include "frame/sampledata.h"
#include "platform/msgbox.h"
#include "frame/settings.h"
#include "frame/shellhooks.h"
#include "frame/texteditor.h"
#include "frame/writefailure.h"
#include "model/randomgen.h"
#include "platform/paths.h"
#include "platform/vxerror.h"

#include <QFileInfo>
#include <cstdio>
#include <future>

namespace vx {

namespace {

// A failure that ends start-up: always said on standard error, so that a
// start from a terminal or a script learns why, and in a box as well when
// someone can see one.
void startupFailure(const QString& text) {
    std::fprintf(stderr, "varidex: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    const auto& hasDisplay = shellHooks().hasDisplay;
    if (hasDisplay && hasDisplay()) ErrorBox(text);
}

// Writes the settings; a file that could not be written is told (it keeps
// what it held), since the changes of this run are lost with it.
void writeSettings() {
    QString why;
    if (!WriteSettings(settings(), {}, &why))
        ErrorBox(SettingsWriteFailure(paths::settingsFile(), why));
}

// A file beside the program (or in the shared data folder); the path beside
// the program when it is in neither place, so messages name where it belongs.
QString programFile(const char* name) {
    const QString n = QString::fromLatin1(name);
    const QString found = paths::findProgramFile(n);
    return found.isEmpty() ? JoinPath(paths::programFolder(), n) : found;
}

// Steps 1 to 8: the help folder, the settings (and the sample documents),
// the catalogue, the designs database, the editor, the random generator, the
// command line, the window.
StartupResult startUp(const QStringList& arguments) {
    AppState& a = app();
    a.HelpFile = programFile(HelpFolderName);
    ReadSettings(a.settings);
    // A new user finds the sample documents where the open dialog starts.
    SampleFailure samples;
    InstallSampleDocuments(paths::findProgramFile(QString::fromLatin1(SampleFolderName)),
                           paths::sampleDataFolder(), &samples);
    if (!samples.file.isEmpty())
        ErrorBox(WriteFailureMessage(
            uiText("MNerr4", "Could not write the file") + u' ' + samples.file, samples.why));

    // The three databases are checked (each check reads a whole file) on
    // another core while the window is built, unless each passed at an
    // earlier start and is unchanged since; their findings are said below,
    // in the same order as ever. The window takes its captions from the
    // catalogue when it is loaded, and is loaded and shown only once the
    // files have passed; a window built for a start that fails is dropped.
    const QString catalogue = programFile(LanguageFileName);
    const QString designs = programFile(DesignsFileName);
    const QString tables = programFile(TablesFileName);
    DatabaseChecks checks({{catalogue, LanguageTables()},
                           {designs, DesignsTables()},
                           {tables, StatTablesTables()}},
                          JoinPath(paths::cacheFolder(), QStringLiteral("checked-databases")));
    // Files known to have passed need no thread: their findings are had
    // where they are asked for.
    const auto policy = checks.allKnown() ? std::launch::deferred : std::launch::async;
    auto checked = std::async(policy, [checks = std::move(checks)]() mutable { return checks.run(); });
    if (const auto& prepare = shellHooks().prepareMainWindow) prepare();
    struct DropUnshown {
        ~DropUnshown() {
            if (const auto& drop = shellHooks().dropMainWindow) drop();
        }
    } dropUnshown;
    const std::vector<QString> findings = checked.get();
    const QString& catalogueDamage = findings[0];
    // A missing designs database or table file is said further on; one that
    // is there but is no file (a folder) is named with what is wrong.
    const QString designsDamage = QFileInfo::exists(designs) ? findings[1] : QString();
    const QString tablesDamage = QFileInfo::exists(tables) ? findings[2] : QString();

    if (!catalogueDamage.isEmpty()) {
        startupFailure(QStringLiteral("The text catalogue %1 cannot be used: %2. Varidex "
                                      "cannot start without it.")
                           .arg(catalogue, catalogueDamage));
        return StartupResult::Failed;
    }
    if (!OpenLanguage(catalogue, a.settings.Language)) {
        startupFailure(QStringLiteral("The text catalogue %1 cannot be opened: %2. Varidex "
                                      "cannot start without it.")
                           .arg(catalogue, LanguageError()));
        return StartupResult::Failed;
    }

    if (!QFileInfo::exists(designs)) {
        startupFailure(QStringLiteral("Cannot locate designs database, ") +
                       QString::fromLatin1(DesignsFileName));
        return StartupResult::Failed;
    }
    if (!designsDamage.isEmpty()) {
        startupFailure(QStringLiteral("The designs database %1 cannot be used: %2. Varidex "
                                      "cannot start without it.")
                           .arg(designs, designsDamage));
        return StartupResult::Failed;
    }
    // The analyses look their limits up in the tables one at a time; a
    // damaged file is said once here, by name, instead of as a failed
    // look-up in the middle of each analysis. Designs can still be made.
    // (A missing file is said by the look-up that needs it, as before.)
    if (!tablesDamage.isEmpty())
        ErrorBox(QStringLiteral("The statistical tables %1 cannot be used: %2. Analyses that "
                                "need them will fail until the file is replaced.")
                     .arg(tables, tablesDamage));

    const QString editorWarning = TextEditorWarning(a.settings.TextEd);
    if (!editorWarning.isEmpty()) InfoBox(editorWarning);

    programRandom().seedFromClock();

    const CommandLine cl = ParseCommandLine(CommandLineText(arguments));
    a.AdminMode = cl.admin;
    a.DlgText = cl.document;

    const auto& show = shellHooks().showMainWindow;
    return show && show() ? StartupResult::WindowShown : StartupResult::NoWindow;
}

} // namespace

StartupResult Main(const QStringList& arguments) {
    StartupResult result = StartupResult::Failed;
    Guarded(QStringLiteral("Main"), [&] { result = startUp(arguments); });
    // With the window up, the settings (and their wait for the disk) follow
    // its first picture.
    const auto& after = shellHooks().afterFirstPicture;
    if (result == StartupResult::WindowShown && after)
        after([] { Guarded(QStringLiteral("Main"), writeSettings); });
    else
        writeSettings();
    return result;
}

QString CommandLineText(const QStringList& arguments) {
    return arguments.join(u' ');
}

CommandLine ParseCommandLine(const QString& text) {
    QString t = text;
    if (t.startsWith(u'"')) t.remove(0, 1);
    if (t.endsWith(u'"')) t.chop(1);
    CommandLine cl;
    const qsizetype p = t.indexOf(QStringLiteral("-admin"), 0, Qt::CaseInsensitive);
    if (p >= 0) {
        cl.admin = true;
        t.replace(p, 6, QString(6, u' '));
    }
    cl.document = TrimBlanks(t);
    return cl;
}

std::vector<RequiredTable> LanguageTables() {
    return {{QStringLiteral("Forms"), {QStringLiteral("Src"), QStringLiteral("Idx"),
                                       QStringLiteral("English")}},
            {QStringLiteral("Strings"), {QStringLiteral("Tag"), QStringLiteral("English")}}};
}

std::vector<RequiredTable> DesignsTables() {
    const auto l = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names) out << QString::fromLatin1(n);
        return out;
    };
    return {{QStringLiteral("Names"), l({"NameCode", "Name"})},
            {QStringLiteral("SitList"), l({"NameCode", "Min2", "Max2", "Min3", "Max3", "Num4",
                                           "NGT4", "Flags", "Runs", "RecipeID"})},
            {QStringLiteral("Static2kp"), l({"k", "p", "MaxI", "Runs", "Resolution"})},
            {QStringLiteral("OrthoCon"), l({"Levels", "Index", "ConName", "ConList"})},
            {QStringLiteral("Recipes"), l({"RecipeID", "BaseCode", "Mod4", "Mod8",
                                           "FullyCrossed", "Reflectable"})},
            {QStringLiteral("Treatments"), l({"RecipeId", "Idx"})}};
}

std::vector<RequiredTable> StatTablesTables() {
    const auto t = [](const char* name, std::initializer_list<const char*> columns) {
        RequiredTable r{QString::fromLatin1(name), {}};
        for (const char* c : columns) r.columns << QString::fromLatin1(c);
        return r;
    };
    return {t("TableB", {"n", "k", "v", "d2"}), t("TableC", {"n"}),
            t("TableD", {"Alphax100", "v"}),     t("TableF01", {"v2"}),
            t("TableF05", {"v2"}),               t("TableF10", {"v2"}),
            t("tPercent", {"v"}),                t("Duncan01", {"f"}),
            t("Duncan05", {"f"})};
}

bool OpenDb(const QString& path) {
    SqlDb& db = app().SharedDb;
    db.close(); // one database at a time through the handle
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ReportError(QStringLiteral("The database file '%1' cannot be found").arg(path),
                    QStringLiteral("Open Db"));
        return false;
    }
    if (!db.open(path, SqlDb::Mode::ReadOnly)) {
        ReportError(db.lastError(), QStringLiteral("Open Db"));
        return false;
    }
    return true;
}

bool CloseDb() {
    app().SharedDb.close();
    return true;
}

void QuitApp() {
    Settings& s = settings();
    try {
        if (const auto& placement = shellHooks().mainPlacement) {
            if (const auto p = placement()) {
                s.MainX = static_cast<int16_t>(p->left);
                s.MainY = static_cast<int16_t>(p->top);
                s.MainWidth = static_cast<int16_t>(p->width);
                s.MainHeight = static_cast<int16_t>(p->height);
                s.MainState = static_cast<int16_t>(p->flags);
            }
        }
    } catch (...) {
    }
    try {
        Guarded(QStringLiteral("QuitApp"), writeSettings);
    } catch (...) {
    }
    try {
        if (const auto& unload = shellHooks().unloadWindows) unload();
    } catch (...) {
    }
    if (const auto& end = shellHooks().endProgram) end();
}

} // namespace vx
