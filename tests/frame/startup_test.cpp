/*
 * Exercises the program's start and end: Main, QuitApp, command-line parsing and the shared
 * database handle, first inside the test process and then as a separate program. StartupTest
 * builds a temporary program folder from the built databases, points the paths at it and records
 * message boxes; hooks stand in for the windows and the display. The tests then compare the result
 * of Main with the boxes shown, the standard error text and the settings file, which is expected
 * to be complete even after a failed start. ProgramRun repeats the main cases with the real
 * executable, its own environment and its exit code.
 */
#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "frame/shellhooks.h"
#include "frame/startup.h"
#include "platform/paths.h"
#include "platform/sqldb.h"
#include "platform/vxerror.h"
#include "support/filesizelimit.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace vx;

namespace {

// The number of key=value lines of a settings file.
int settingsKeys(const QString& file) {
    QFile f(file);
    // A file that cannot be opened counts as 0 keys, which lets the caller poll for a file that
    // does not exist yet.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // The anchor and the plain letters and digits leave out section headers and comment lines, so
    // "MainX=-40" counts and "[General]" does not.
    static const QRegularExpression keyLine(QStringLiteral("^[A-Za-z0-9]+="));
    int n = 0;
    for (const QString& line : QString::fromLatin1(f.readAll()).split(u'\n'))
        if (keyLine.match(line).hasMatch()) ++n;
    return n;
}

void touch(const QString& path) {
    QFile f(path);
    // Opening for writing is enough to create the file; it is closed, still empty, when the object
    // goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A program folder holding the shipped catalogue and a designs database,
// and no settings file yet.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State is cleared before the recorder is installed and before the program folder is set,
        // since the test that resets in a loop has to repeat both steps afterwards.
        resetAppState();
        shellHooks() = ShellHooks{};
        rec = &test::installRecorder();
        ASSERT_TRUE(folder.isValid());
        // The databases are copied, not used in place, because tests delete, damage and overwrite
        // them.
        ASSERT_TRUE(
            QFile::copy(vx::test::builtFile(QStringLiteral("VRXlang.db")), file(LanguageFileName)));
        for (const char* db : {DesignsFileName, TablesFileName})
            ASSERT_TRUE(QFile::copy(vx::test::builtFile(QString::fromLatin1(db)), file(db)));
        paths::setProgramFolder(folder.path());
        // A settings file left by an earlier run would replace the defaults and hide whether this
        // start wrote the keys itself.
        QFile::remove(paths::settingsFile());
    }
    void TearDown() override {
        // Undone before the folder member is destroyed, so that the global path does not keep
        // pointing at a deleted directory.
        paths::setProgramFolder({});
        shellHooks() = ShellHooks{};
        setUi(nullptr);
        resetAppState();
        QFile::remove(paths::settingsFile());
    }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void setEditor(const QString& textEd) {
        // Only this one key is written. Main reads the file again on its next call, and that is
        // how the value reaches the check of the editor.
        ASSERT_TRUE(WriteINI(QStringLiteral("General"), QStringLiteral("TextEd"), textEd,
                             paths::settingsFile()));
    }
    // Returns copies of the texts, so the result stays valid when the recorder's list is cleared
    // later.
    std::vector<QString> boxTexts() const {
        std::vector<QString> t;
        for (const auto& b : rec->shown)
            t.push_back(b.text);
        return t;
    }
    QTemporaryDir folder;
    test::RecordingUi* rec = nullptr;
};

TEST_F(StartupTest, AFirstStartWritesEverySettingAndOpensTheCatalogue) {
    // No showMainWindow hook is set, so a start that succeeds in all its steps still ends as
    // NoWindow.
    EXPECT_EQ(Main({}), StartupResult::NoWindow);
    EXPECT_EQ(settingsKeys(paths::settingsFile()), SettingsKeyCount);
    EXPECT_TRUE(app().LangOpen);
    EXPECT_EQ(app().LangColumn, 2);
    // Getting back something other than the key shows that the text came from the opened
    // catalogue.
    EXPECT_NE(GetText(QStringLiteral("MNerrf")), u"MNerrf");
    EXPECT_EQ(app().HelpFile, QDir(folder.path()).filePath(QStringLiteral("help")));
}

TEST_F(StartupTest, AFirstStartInstallsTheSampleDocuments) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("SAMPDATA")));
    ASSERT_TRUE(QFile::copy(vx::test::builtFile(QStringLiteral("SAMPDATA/Screening.VRQ")),
                            file("SAMPDATA/Screening.VRQ")));
    const QString installed = QDir(paths::sampleDataFolder()).filePath(QStringLiteral("Screening.VRQ"));
    // The installed copy lies outside the temporary folder, so one left by an earlier run is
    // removed; otherwise the check below could pass without anything being installed.
    QFile::remove(installed);
    EXPECT_EQ(Main({}), StartupResult::NoWindow);
    EXPECT_TRUE(QFileInfo(installed).isWritable());
    // The open dialog starts there.
    EXPECT_EQ(settings().DataDir, paths::sampleDataFolder());
    QFile::remove(installed);
}

TEST_F(StartupTest, AMissingCatalogueIsExplainedAndTheSettingsAreStillWritten) {
    QFile::remove(file(LanguageFileName));
    bool windowShown = false;
    // The hook would report a shown window if it were called, so a start that went on despite the
    // missing catalogue would show up both in the flag and in the result.
    shellHooks().showMainWindow = [&] { return windowShown = true; };
    // With a display present the reason goes to a message box as well as to standard error; the
    // next test leaves this hook unset and expects no box.
    shellHooks().hasDisplay = [] { return true; };

    testing::internal::CaptureStderr();
    EXPECT_EQ(Main({}), StartupResult::Failed);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("VRXlang.db"), std::string::npos) << err;
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.contains(u"VRXlang.db"));
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(app().LangOpen);
    EXPECT_EQ(settingsKeys(paths::settingsFile()), SettingsKeyCount);
}

TEST_F(StartupTest, WithoutADisplayTheReasonGoesToStandardErrorOnly) {
    QFile f(file(LanguageFileName));
    // Truncating first removes the real database contents, so the few bytes written next are the
    // whole file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)); // a damaged catalogue
    f.write("not a database");
    f.close();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main({}), StartupResult::Failed);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("VRXlang.db"), std::string::npos) << err;
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(settingsKeys(paths::settingsFile()), SettingsKeyCount);
}

TEST_F(StartupTest, AMissingDesignsDatabaseEndsStartUpWithItsMessage) {
    QFile::remove(file(DesignsFileName));
    bool windowShown = false;
    shellHooks().showMainWindow = [&] { return windowShown = true; };
    shellHooks().hasDisplay = [] { return true; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main({}), StartupResult::Failed);
    // Ends the capture and discards the text. Without this call the redirection would still be
    // active when the next test starts its own.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, u"Cannot locate designs database, DESIGNS.db");
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(settingsKeys(paths::settingsFile()), SettingsKeyCount);
}

// Each database beside the program, damaged in one way: start-up says once
// which file and what is wrong with it. Without the catalogue or the designs
// the program cannot start; without the statistical tables it starts, and
// only the analyses that need them fail.
TEST_F(StartupTest, ADamagedDatabaseIsNamedWithWhatIsWrong) {
    // One way of spoiling a file: a label for the trace, the action applied to the path, and the
    // text the user must then be shown.
    struct Damage {
        const char* what;
        std::function<void(const QString&)> apply;
        const char* says; // a piece of the message
    };
    // Builds a damage action from an SQL statement. The inner lambda keeps only the pointer, which
    // stays valid because string literals live as long as the program.
    const auto sql = [](const char* statement) {
        return [statement](const QString& path) {
            SqlDb db;
            ASSERT_TRUE(db.open(path, SqlDb::Mode::ReadWrite));
            ASSERT_TRUE(db.exec(QString::fromLatin1(statement))) << db.lastError().toStdString();
        };
    };
    // Builds a damage action from a function on the file's bytes. The inner lambda holds its own
    // copy of that function, as the argument may be a temporary that is gone by the time the
    // action runs.
    const auto bytes = [](const std::function<QByteArray(QByteArray)>& change) {
        return [change](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const QByteArray changed = change(f.readAll());
            f.resize(0);
            // Reading left the position at the end, and resizing does not bring it back; without
            // this seek the new bytes would follow a gap of zeros.
            f.seek(0);
            f.write(changed);
        };
    };
    struct Case {
        const char* file;
        Damage damage;
        StartupResult result;
    };
    // Half of the file keeps the header at its start, so it still looks like a database and has to
    // be recognised by its missing remainder.
    const Damage truncated{"truncated", bytes([](QByteArray b) { return b.left(b.size() / 2); }),
                           "cut short"};
    const Damage notADatabase{"not a database", bytes([](QByteArray) { return QByteArray(5000, 'x'); }),
                              "not a database"};
    const Damage asFolder{"a folder", [](const QString& path) {
                            // The file must go first, because a directory cannot be created under
                            // a name that is in use.
                            QFile::remove(path);
                            ASSERT_TRUE(QDir().mkdir(path));
                        },
                        "it is a folder, not a file"};
    // Every page after the first overwritten: the schema reads, the rows do not.
    const Damage scrambled{"scrambled pages", bytes([](QByteArray b) {
                               // Fills the bytes from offset 4096 onwards with the low byte of i *
                               // 7: offset 4096 gives 0, 4097 gives 7, 4098 gives 14. The pattern
                               // is the same on each run, so a failure can be repeated.
                               for (qsizetype i = 4096; i < b.size(); ++i) b[i] = char(i * 7);
                               return b;
                           }),
                           ""};
    // The expected result depends on the file, not on the kind of damage: the catalogue and the
    // designs give Failed, the tables give NoWindow, which is also what an undamaged start gives
    // here.
    const Case cases[] = {
        {LanguageFileName, truncated, StartupResult::Failed},
        {LanguageFileName, asFolder, StartupResult::Failed},
        {DesignsFileName, asFolder, StartupResult::Failed},
        {TablesFileName, asFolder, StartupResult::NoWindow},
        {LanguageFileName, notADatabase, StartupResult::Failed},
        {LanguageFileName, scrambled, StartupResult::Failed},
        {LanguageFileName, {"no Strings", sql("DROP TABLE Strings"), "no table Strings"}, StartupResult::Failed},
        {LanguageFileName, {"empty Forms", sql("DELETE FROM Forms"), "table Forms has no rows"}, StartupResult::Failed},
        {DesignsFileName, truncated, StartupResult::Failed},
        {DesignsFileName, notADatabase, StartupResult::Failed},
        {DesignsFileName, scrambled, StartupResult::Failed},
        {DesignsFileName, {"no Recipes", sql("DROP TABLE Recipes"), "no table Recipes"}, StartupResult::Failed},
        {DesignsFileName, {"no Runs", sql("ALTER TABLE SitList DROP COLUMN Runs"), "SitList has no column Runs"}, StartupResult::Failed},
        {DesignsFileName, {"empty SitList", sql("DELETE FROM SitList"), "SitList has no rows"}, StartupResult::Failed},
        {TablesFileName, truncated, StartupResult::NoWindow},
        {TablesFileName, notADatabase, StartupResult::NoWindow},
        {TablesFileName, scrambled, StartupResult::NoWindow},
        {TablesFileName, {"no TableF05", sql("DROP TABLE TableF05"), "no table TableF05"}, StartupResult::NoWindow},
        {TablesFileName, {"empty tPercent", sql("DELETE FROM tPercent"), "tPercent has no rows"}, StartupResult::NoWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage.what);
        const QString path = file(c.file);
        // QFile::copy refuses to overwrite, so the old file has to be removed before a whole one
        // is put in its place.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(vx::test::builtFile(QString::fromLatin1(c.file)), path));
        // The copy may have taken over read-only permissions from its source, and the damage
        // actions need to write to it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        c.damage.apply(path);
        // The reset drops the interface, and the recorder with it.
        resetAppState();
        rec = &test::installRecorder();
        paths::setProgramFolder(folder.path());
        shellHooks().hasDisplay = [] { return true; };
        // The window is built while the databases are checked, and goes
        // again when it is not shown.
        QStringList window;
        // Set again in each pass, since the hooks capture this pass's list by reference.
        shellHooks().prepareMainWindow = [&] { window << QStringLiteral("built"); };
        shellHooks().dropMainWindow = [&] { window << QStringLiteral("dropped"); };
        testing::internal::CaptureStderr();
        EXPECT_EQ(Main({}), c.result);
        testing::internal::GetCapturedStderr();
        // The order matters as well as the count: the window is built once and dropped once, also
        // in the cases that go on without the tables, because no hook shows it.
        EXPECT_EQ(window.join(u' '), "built dropped");
        // Exactly one box, so the same damage must not be reported a second time by a later step
        // of the start.
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
        EXPECT_TRUE(rec->shown[0].text.contains(path)) << rec->shown[0].text.toStdString();
        EXPECT_TRUE(rec->shown[0].text.contains(QString::fromLatin1(c.damage.says)))
            << rec->shown[0].text.toStdString();
        // Clears the path whatever the case left there: the first call handles a folder, the
        // second a regular file. The whole copy made next keeps this damage out of the following
        // case, which may concern another database.
        QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(vx::test::builtFile(QString::fromLatin1(c.file)), path));
    }
    // The last cases concern only the tables, so the catalogue was opened by their start and is
    // closed here.
    CloseLanguage();
}

TEST_F(StartupTest, TheMainWindowSeesTheCommandLine) {
    QString seenDocument;
    bool seenAdmin = false;
    shellHooks().showMainWindow = [&] {
        // The values are taken inside the hook because they must already be in place when the
        // window is shown, not just after Main returns.
        seenDocument = app().DlgText;
        seenAdmin = app().AdminMode;
        return true;
    };
    // The document path contains spaces and arrives as one argument; it must come out whole, with
    // its letter case kept and the switch removed.
    EXPECT_EQ(Main({QStringLiteral("-Admin"), QStringLiteral("/home/Ann/My Trials/Run 1.VRQ")}),
              StartupResult::WindowShown);
    EXPECT_TRUE(seenAdmin);
    EXPECT_EQ(seenDocument, u"/home/Ann/My Trials/Run 1.VRQ");
}

TEST_F(StartupTest, AnErrorInAStepIsReportedAndTheSettingsAreStillWritten) {
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void and would not fit a hook whose result is used.
    shellHooks().showMainWindow = []() -> bool {
        throw VxError(ErrInvalidCall, QStringLiteral("Window failed"));
    };
    EXPECT_EQ(Main({}), StartupResult::Failed);
    ASSERT_FALSE(rec->shown.empty());
    // The handler appends the name of the routine in brackets to the error's own text, here
    // "[Main]"; OpenDb does the same with its name.
    EXPECT_EQ(rec->shown.back().text, u"Window failed [Main]");
    EXPECT_EQ(settingsKeys(paths::settingsFile()), SettingsKeyCount);
}

TEST_F(StartupTest, TheTextEditorIsChecked) {
    const QString tail = QStringLiteral(
        "  You will not be able to view or print text reports.  To define an editor, see the "
        "'Reports' tab under Tools-Preferences");
    // A value with a path is looked up as a file, while a bare name such as "sh" is searched for
    // on the PATH. An empty value gets a message of its own instead of one about a file that
    // cannot be found.
    const struct {
        QString editor;
        QString message; // empty: no message
    } cases[] = {
        {QString(), QStringLiteral("No text editor is defined.") + tail},
        {QStringLiteral("/no/such/editor"),
         QStringLiteral("The file '/no/such/editor' cannot be found.") + tail},
        {QStringLiteral("/bin/sh"), QString()},
        {QStringLiteral("sh"), QString()}, // a program on the PATH
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor.toStdString());
        rec->shown.clear();
        setEditor(c.editor);
        // A bad editor is only an information for the user: the start still goes through to the
        // same result as with a good one.
        EXPECT_EQ(Main({}), StartupResult::NoWindow);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(rec->shown.empty());
        } else {
            ASSERT_EQ(rec->shown.size(), 1u);
            EXPECT_EQ(rec->shown[0].kind, BoxKind::Info);
            EXPECT_EQ(rec->shown[0].text, c.message);
        }
    }
}

// Needs no fixture, as parsing works on the given text alone and touches neither the state nor the
// files.
TEST(CommandLine, OnlyTheSwitchIgnoresLetterCase) {
    // The first switch is overwritten with blanks and the ends are then trimmed. In "/a -admin
    // b.vrq" six blanks replace the switch between two existing spaces, which leaves eight. In
    // "-admin -admin" the second one stays and becomes the document. A quote is taken from an end
    // only if the line has one there: in the line that starts with the switch, the closing quote
    // goes and the one before /x.vrq remains.
    const struct {
        const char* line;
        bool admin;
        const char* document;
    } cases[] = {
        {"\"/data/First Run.VRQ\"", false, "/data/First Run.VRQ"},
        {"-ADMIN /x.vrq", true, "/x.vrq"},
        // Only one quote at each end of the whole line is taken off.
        {"-admin \"/x.vrq\"", true, "\"/x.vrq"},
        {"/a.vrq -admin", true, "/a.vrq"},
        {"/a -admin b.vrq", true, "/a        b.vrq"},
        {"-admin -admin", true, "-admin"},
        {"", false, ""},
        {"   ", false, ""},
        {"/Data/Mixed Case.VRQ", false, "/Data/Mixed Case.VRQ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine cl = ParseCommandLine(QString::fromUtf8(c.line));
        EXPECT_EQ(cl.admin, c.admin);
        EXPECT_EQ(cl.document, QString::fromUtf8(c.document));
    }
    // Arguments are joined with single spaces and without quotes, so a path with a space reads
    // like part of the line; the parser treats all that is left after the switch as one document.
    EXPECT_EQ(CommandLineText({QStringLiteral("-admin"), QStringLiteral("/a b/x.vrq")}),
              u"-admin /a b/x.vrq");
}

TEST_F(StartupTest, TheSharedDatabaseHandleIsReadOnly) {
    const QString db = folder.filePath(QStringLiteral("TABLES.db"));
    {
        // The writing handle lives only in this block, so it is gone before the shared one is
        // opened on the same file.
        SqlDb make;
        ASSERT_TRUE(make.open(db, SqlDb::Mode::Create));
        ASSERT_TRUE(make.exec(QStringLiteral("CREATE TABLE T (x); INSERT INTO T VALUES (7)")));
    }
    ASSERT_TRUE(OpenDb(db));
    auto st = app().SharedDb.prepare(QStringLiteral("SELECT x FROM T"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 7);
    // The failure comes from the handle being read-only, as the table and its row were just read
    // through it.
    EXPECT_FALSE(app().SharedDb.exec(QStringLiteral("DELETE FROM T")));
    // The statement st is still in scope here, so closing has to succeed although a prepared
    // statement on the handle exists.
    EXPECT_TRUE(CloseDb());
    EXPECT_FALSE(app().SharedDb.isOpen());
    EXPECT_TRUE(rec->shown.empty());

    touch(folder.filePath(QStringLiteral("junk.db")));
    QFile junk(folder.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no database file, only text of some length to be read as a header");
    junk.close();
    // One name does not exist and the other holds text; both must fail with a single box, and a
    // missing file must not be turned into a new empty database.
    for (const char* name : {"missing.db", "junk.db"}) {
        SCOPED_TRACE(name);
        rec->shown.clear();
        EXPECT_FALSE(OpenDb(folder.filePath(QString::fromLatin1(name))));
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
        EXPECT_TRUE(rec->shown[0].text.endsWith(u" [Open Db]"));
    }
}

TEST_F(StartupTest, QuitAppStoresThePlacementAndTheSettingsThenEnds) {
    std::vector<std::string> steps;
    shellHooks().mainPlacement = [&] {
        steps.push_back("placement");
        // The members are given in the order left, top, width, height and state, which the checks
        // below compare one by one.
        return std::optional<WindowPlacement>(WindowPlacement{15, 25, 900, 700, 2});
    };
    shellHooks().unloadWindows = [&] {
        // The settings file is counted at the moment the windows are unloaded. It was removed in
        // SetUp, so a full count here proves that QuitApp wrote it before this step.
        steps.push_back(settingsKeys(paths::settingsFile()) == SettingsKeyCount
                            ? "unload after write"
                            : "unload");
    };
    shellHooks().endProgram = [&] { steps.push_back("end"); };
    QuitApp();
    EXPECT_EQ(steps, (std::vector<std::string>{"placement", "unload after write", "end"}));
    const Settings& s = settings();
    EXPECT_EQ(s.MainX, 15);
    EXPECT_EQ(s.MainY, 25);
    EXPECT_EQ(s.MainWidth, 900);
    EXPECT_EQ(s.MainHeight, 700);
    EXPECT_EQ(s.MainState, 2);
    // Reads the value from disk, as the checks above only look at the settings in memory.
    EXPECT_EQ(
        ReadINI(QStringLiteral("General"), QStringLiteral("MainState"), {}, paths::settingsFile()),
        u"2");
}

TEST_F(StartupTest, QuitAppEndsTheProgramWhateverFails) {
    bool ended = false;
    // Two steps of the exit throw here, before and after the settings are written; neither may
    // stop the write or the final endProgram call.
    shellHooks().mainPlacement = []() -> std::optional<WindowPlacement> {
        throw VxError(ErrInvalidCall, QStringLiteral("no window"));
    };
    shellHooks().unloadWindows = [] { throw VxError(ErrInvalidCall, QStringLiteral("busy")); };
    shellHooks().endProgram = [&] { ended = true; };
    QuitApp();
    EXPECT_TRUE(ended);
    EXPECT_EQ(settingsKeys(paths::settingsFile()), SettingsKeyCount);
    // Errors during the exit are swallowed without a box, unlike a failed write of the settings,
    // which the next test expects to be told.
    EXPECT_TRUE(rec->shown.empty());
}

// The settings written at start-up and at exit: a file that cannot be
// written keeps what it held, and the user is told which file and why, since
// the changes of the run are lost (a file-size limit fails the write as a
// full disk does; a folder in the file's place cannot be replaced).
TEST_F(StartupTest, ASettingsFileThatCannotBeWrittenIsToldAndKeptAsItWas) {
    const QString ini = paths::settingsFile();
    const QByteArray before = "[General]\nNumSF=5\n";
    // Restores the same 18 bytes before each case, so that a case does not depend on what the one
    // before it did to the file.
    const auto keepOld = [&] {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    };
    const auto contents = [&] {
        QFile f(ini);
        // The marker text differs from both the old contents and an empty file, so a deleted
        // settings file cannot be mistaken for a kept one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"start-up",
         [&] {
             // The old contents fit under 1024 bytes but the full settings do not, so it is the
             // new file that fails. The limit ends with the lambda, before the file is read back.
             test::FileSizeLimit limit(1024);
             ASSERT_TRUE(limit.active());
             EXPECT_EQ(Main({}), StartupResult::NoWindow);
         }},
        {"exit",
         [&] {
             // An empty hook stands in for ending the program. It stays set after this case and
             // also serves the QuitApp call at the end of the test.
             shellHooks().endProgram = [] {};
             test::FileSizeLimit limit(1024);
             ASSERT_TRUE(limit.active());
             QuitApp();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keepOld();
        // Boxes from an earlier case would otherwise be added to the count of one that is checked
        // below.
        rec->shown.clear();
        c.run();
        EXPECT_EQ(contents(), before);
        const auto told = boxTexts();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("The settings could not be saved in ") + ini))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(u"\nReason: ")) << told[0].toStdString();
    }
    // A folder where the file belongs: not replaced, and told at exit.
    QFile::remove(ini);
    // Creates a directory with the very name of the settings file, which a write by renaming
    // cannot replace.
    ASSERT_TRUE(QDir().mkpath(ini));
    rec->shown.clear();
    QuitApp();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.contains(u"it is a folder")) << rec->shown[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(ini).isDir());
    // TearDown removes only a regular file, so the folder has to be cleared here or it would block
    // the settings of later tests.
    QDir(ini).removeRecursively();
}

// The program itself, started as a user would start it, from a folder of its own.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The program gets a subfolder of its own; the config and data folders used by the runs
        // lie beside it in the same temporary directory.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("app"))));
        ASSERT_TRUE(QFile::copy(vx::test::builtFile(QStringLiteral("varidex")), program()));
        ASSERT_TRUE(QFile::copy(vx::test::builtFile(QStringLiteral("VRXlang.db")),
                                dir.filePath(QStringLiteral("app/VRXlang.db"))));
        // The statistical tables are not copied, as the program starts without them; the catalogue
        // and the designs are what it cannot do without.
        ASSERT_TRUE(QFile::copy(vx::test::builtFile(QStringLiteral("DESIGNS.db")),
                                dir.filePath(QStringLiteral("app/DESIGNS.db"))));
    }
    QString program() const { return dir.filePath(QStringLiteral("app/varidex")); }
    // Must agree with the XDG_CONFIG_HOME value that the runs set, since the tests look here for
    // what the other process wrote.
    QString settingsFile() const { return dir.filePath(QStringLiteral("config/Qerdal.INI")); }
    // The program's exit code, or -1 when it did not end by itself (a
    // signal ended it, or it ran on). `fileSizeLimit` > 0 runs it under
    // that limit of a file's size in bytes.
    int run(QString* err, rlim_t fileSizeLimit = 0) {
        QProcess p;
        if (fileSizeLimit > 0)
            p.setChildProcessModifier([fileSizeLimit] {
                // Runs in the child process before the program is loaded, so the test process
                // keeps its own limit. Soft and hard limit are equal, which keeps an ordinary
                // process from raising it again.
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Separate config and data folders keep the run away from the real settings and samples of
        // whoever runs the tests, and the offscreen platform needs no display.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        p.setProcessEnvironment(env);
        p.start(program(), {});
        // On a timeout or a failed start the error text is left untouched. A process that is still
        // running is killed when p is destroyed.
        if (!p.waitForFinished(60000)) return -1;
        *err = QString::fromLocal8Bit(p.readAllStandardError());
        // After a crash the exit code has no meaning, so it is replaced by -1 and cannot be
        // confused with the 1 of a failed start.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QTemporaryDir dir;
};

// With its main window up the program runs on: start-up has written the
// settings, and the program waits for its user.
TEST_F(ProgramRun, StartsShowsItsWindowAndWritesItsSettings) {
    // The process is started here and not through run(), which waits for the program to end and
    // would give up on one that stays open.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    p.setProcessEnvironment(env);
    p.start(program(), {});
    ASSERT_TRUE(p.waitForStarted(30000));
    QDeadlineTimer deadline(60000);
    // Polls until the settings are complete, the time is up or the program has ended. The short
    // wait serves as the pause between looks and also lets QProcess notice an exit.
    while (settingsKeys(settingsFile()) != SettingsKeyCount && !deadline.hasExpired() &&
           p.state() == QProcess::Running)
        p.waitForFinished(100);
    EXPECT_EQ(settingsKeys(settingsFile()), SettingsKeyCount);
    // A program that wrote its settings and then quit would pass the key count alone, so it must
    // also still be running.
    EXPECT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    p.kill();
    // Waits for the killed process to be gone before its temporary folder is removed.
    p.waitForFinished(10000);
}

// Under a file-size limit (ulimit -f) a write past it fails and is told;
// the program is not ended by the limit's signal, and the settings file
// keeps what it held.
TEST_F(ProgramRun, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    // The program has not run yet, so its config folder must be made by hand before the old
    // settings can be put there.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    const QByteArray before = "[General]\nNumSF=5\n";
    {
        // The inner block closes the file, and so flushes it, before the program is started.
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Without its catalogue the program ends by itself, after the settings.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("app/VRXlang.db"))));
    // The macro is a string literal joined to the file name at compile time. A catalogue found
    // there would let the program start and keep running, so the exit expected below would not
    // come.
    if (QFile::exists(QStringLiteral(VARIDEX_SHARE_DIR "/VRXlang.db")))
        GTEST_SKIP() << "an installed catalogue would be found instead";
    QString err;
    // An exit code of 1 means that the program ended by its own decision; had the limit's signal
    // ended it, run() would return -1.
    EXPECT_EQ(run(&err, 1024), 1) << err.toStdString();
    QFile f(settingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // With no one to see a box, the message about the settings is looked for on standard error,
    // together with the full path of the file.
    EXPECT_TRUE(err.contains(QStringLiteral("The settings could not be saved in ") + settingsFile()))
        << err.toStdString();
}

TEST_F(ProgramRun, SaysWhyItCannotStartWithoutItsCatalogue) {
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("app/VRXlang.db"))));
    if (QFile::exists(QStringLiteral(VARIDEX_SHARE_DIR "/VRXlang.db")))
        GTEST_SKIP() << "an installed catalogue would be found instead";
    QString err;
    // No size limit is given here, so the settings can be written in full although the start
    // fails, as the last check shows.
    EXPECT_EQ(run(&err), 1);
    EXPECT_TRUE(err.contains(u"VRXlang.db")) << err.toStdString();
    EXPECT_EQ(settingsKeys(settingsFile()), SettingsKeyCount);
}

} // namespace
