#pragma once
// The simulator's program-wide parts: its state, its messages, the random
// source, the settings file with the factor names, the help page and the
// start of the program.

#include "platform/filenames.h"
#include "simulator/millstate.h"

#include <QString>
#include <functional>

namespace mockmill {

using vx::JoinPath;

inline constexpr const char* AppTitle = "The Mockmill";
inline constexpr int VersionMajor = 1, VersionMinor = 0, VersionRevision = 1;
inline constexpr int HelpContext = 128;

// The one state of the running program; tests reset it.
MillState& mill();
void resetMill();

// ---- messages ----
enum class MsgIcon { Information, Exclamation };
using MessageHandler = std::function<void(MsgIcon icon, const QString& title, const QString& text)>;
// Tests record messages here; an empty handler restores the message boxes.
void setMessageHandler(MessageHandler handler);
void MsgBox(const QString& text, MsgIcon icon,
            const QString& title = QString::fromLatin1(AppTitle));

// Runs a command; an exception shows its description and " [tag]".
void Guarded(const char* tag, const std::function<void()>& command);

// The whole number a text begins with, after leading blanks; 0 when none.
int LeadingInt(const QString& text);

// ---- random numbers ----
// Seeds the program's random source from the clock.
void Randomize();
// The next random number of the program's source, in [0, 1).
double Rnd();

// ---- files ----

// Mockmill.INI in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config).
QString SettingsFile();

// One value of the settings file: the default when the file or key is
// missing, empty for a key with an empty value, at most 255 characters. An
// unreadable file is reported and gives an empty text.
QString ReadINI(const QString& section, const QString& key, const QString& def,
                const QString& file);
// Writes one value; a failure is reported and gives false.
bool WriteINI(const QString& section, const QString& key, const QString& value,
              const QString& file);

// Reads and writes the six factor names, section General, keys Factor1 to Factor6.
void LoadFactorNames();
void SaveFactorNames();
QString DefaultFactorName(int n);

// ---- help ----
// The help folder set at start-up: "help" beside the program.
QString& HelpFile();
// The page of a help context: <n>.html in the help folder, else in the
// shared data folder; empty when neither has it.
QString HelpPage(int context);

// The start of the program, before the main window shows: the help folder,
// the factor names, the random source and a random machine.
void Main();

} // namespace mockmill
