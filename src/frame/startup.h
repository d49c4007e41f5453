#pragma once
// The program's entry and exit: Main prepares the settings, the UI-text
// catalogue and the databases and shows the main window; QuitApp stores the
// window placement and the settings and ends the program. The shared
// database handle (OpenDb/CloseDb) and the save prompt (SaveLogic) live here
// too.

#include "platform/sqldb.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

// The names of the files beside the program.
inline constexpr const char* LanguageFileName = "VRXlang.db";
inline constexpr const char* DesignsFileName = "DESIGNS.db";
inline constexpr const char* TablesFileName = "TABLES.db";
inline constexpr const char* HelpFolderName = "help";

enum class StartupResult {
    WindowShown, // the main window is up; the event loop runs the program
    NoWindow,    // start-up went through but there is no main window to show
    Failed,      // a file the program cannot work without is missing
};

// Runs start-up on the command-line arguments (without the program's own
// name). The settings file is written on every way through.
StartupResult Main(const QStringList& arguments);

struct CommandLine {
    bool admin = false;
    QString document;
};
// The command line as one text: the arguments joined with blanks.
QString CommandLineText(const QStringList& arguments);
// Takes out one pair of surrounding double quotes and the first "-admin"
// (in any letter case); the rest, trimmed of blanks, names the document to
// open, its letter case kept.
CommandLine ParseCommandLine(const QString& text);

// The tables (and the columns read by name) that each database beside the
// program must hold; start-up refuses a file that lacks one or is damaged.
std::vector<RequiredTable> LanguageTables();
std::vector<RequiredTable> DesignsTables();
std::vector<RequiredTable> StatTablesTables();

// Opens the database file read-only as the shared handle. False, after an
// error box tagged "Open Db", when it cannot be opened.
bool OpenDb(const QString& path);
// Closes the shared handle; false after an error box tagged "Close Db".
bool CloseDb();

// Asks whether to save the open document when it has changed, saves it when
// the user wants; true when the caller may go on and discard the document.
bool SaveLogic();
// True, after telling the user why, when the open document may not be
// written now (see ShellHooks::saveRefusal); nothing is then saved.
bool SaveRefused();

// Stores the main window's placement and all settings, unloads every window
// and ends the event loop. Every step runs whatever the one before did.
void QuitApp();

} // namespace vx
