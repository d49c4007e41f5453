/*
 * Holds the program's state, message handler, random generator and help folder as function-local
 * statics and offers the services built on them. Main has to run before the window is used, since
 * it sets the help folder, fills the factor names and seeds the generator. Failures to read or
 * write the settings end in MsgBox, which calls a registered handler or else opens a message box.
 * Because of that box and the program's folder path, the QApplication must exist before Main is
 * called.
 */
#include "simulator/modmain.h"

#include "platform/inifile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <chrono>
#include <exception>
#include <random>

#ifndef MOCKMILL_SHARE_DIR
// Applies when the build defines no folder of its own; HelpPage tries it last.
#define MOCKMILL_SHARE_DIR "/usr/local/share/varidex"
#endif

namespace mockmill {

namespace {

MessageHandler& handler() {
    static MessageHandler h;
    return h;
}

std::mt19937_64& generator() {
    // Until Randomize seeds it, the engine starts from its fixed default seed and yields the same
    // numbers in every process.
    static std::mt19937_64 gen;
    return gen;
}

constexpr int IniValueLimit = 255;
const QString General = QStringLiteral("General");

QString factorKey(int n) {
    return QStringLiteral("Factor%1").arg(n);
}

} // namespace

MillState& mill() {
    static MillState state;
    return state;
}

void resetMill() {
    // The fresh state has empty factor names, so LoadFactorNames must run again before they are
    // shown.
    mill() = MillState{};
}

void setMessageHandler(MessageHandler h) {
    handler() = std::move(h);
}

void MsgBox(const QString& text, MsgIcon icon, const QString& title) {
    // With a handler set, the call returns as soon as the handler does; otherwise box.exec() below
    // blocks until the user closes the box.
    if (handler()) {
        handler()(icon, title, text);
        return;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon == MsgIcon::Information ? QMessageBox::Information : QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Catches what derives from std::exception; anything else thrown passes on to the caller.
void Guarded(const char* tag, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()) + QStringLiteral(" [") + QLatin1String(tag) + u']',
               MsgIcon::Exclamation);
    }
}

// Stops at the first character that is not a digit, and a sign is not one: "  12 x" gives 12, "-3"
// gives 0. At most nine digits are read, so the largest result is 999999999.
int LeadingInt(const QString& text) {
    int value = 0;
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    // Small lists only: a few digits never overflow.
    for (int digits = 0; i < text.size() && text[i].isDigit() && digits < 9; ++i, ++digits)
        value = value * 10 + text[i].digitValue();
    return value;
}

void Randomize() {
    generator().seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double Rnd() {
    // 53 random bits: every value is a double below 1.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

QString SettingsFile() {
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over like an empty one, as it would make the file
    // depend on the working directory.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = JoinPath(QDir::homePath(), QStringLiteral(".config"));
    return JoinPath(folder, QStringLiteral("Mockmill.INI"));
}

QString ReadINI(const QString& section, const QString& key, const QString& def,
                const QString& file) {
    // The file is read anew on each call, so a value written in between is seen.
    vx::IniFile ini(file);
    if (!ini.reload()) {
        MsgBox(QStringLiteral("The settings file %1 cannot be read. [ReadINI]").arg(file),
               MsgIcon::Exclamation);
        return {};
    }
    const auto v = ini.value(section, key);
    return v ? v->left(IniValueLimit) : def;
}

bool WriteINI(const QString& section, const QString& key, const QString& value,
              const QString& file) {
    QString why;
    if (vx::IniFile::write(file, section, key, value, &why)) return true;
    MsgBox(QStringLiteral("The settings file %1 cannot be written: %2. [WriteINI]").arg(file, why),
           MsgIcon::Exclamation);
    return false;
}

QString DefaultFactorName(int n) {
    static const char* const names[SwitchCount] = {"Pressure", "Heat",      "Time",
                                                   "Catalyst", "Iron %age", "Roll speed"};
    // An n outside 1 to 6 gives an empty text instead of an index past the table.
    return n >= 1 && n <= SwitchCount ? QString::fromLatin1(names[n - 1]) : QString();
}

void LoadFactorNames() {
    const QString file = SettingsFile();
    // The six keys share one file: an unreadable one is told once, and the
    // switches keep their usual names rather than none.
    vx::IniFile ini(file);
    // This read only tests the file. The values come from ReadINI below, which reads it again for
    // each key and would otherwise report the same trouble six times.
    if (!ini.reload()) {
        MsgBox(QStringLiteral("The settings file %1 cannot be read; the usual factor names are "
                              "used. [LoadFactorNames]")
                   .arg(file),
               MsgIcon::Exclamation);
        for (int n = 1; n <= SwitchCount; ++n)
            mill().sFactorName[static_cast<std::size_t>(n - 1)] = DefaultFactorName(n);
        return;
    }
    for (int n = 1; n <= SwitchCount; ++n)
        mill().sFactorName[static_cast<std::size_t>(n - 1)] =
            ReadINI(General, factorKey(n), DefaultFactorName(n), file);
}

void SaveFactorNames() {
    // If factor 3 fails, 1 and 2 have already been written and 4 to 6 are not tried.
    const QString file = SettingsFile();
    // The keys share one file: after a failed write the rest would fail the
    // same way, and one message says it.
    for (int n = 1; n <= SwitchCount; ++n)
        if (!WriteINI(General, factorKey(n), mill().sFactorName[static_cast<std::size_t>(n - 1)],
                      file))
            return;
}

QString& HelpFile() {
    // Handed out by reference, so that Main can set the folder by assigning to the call.
    static QString folder;
    return folder;
}

QString HelpPage(int context) {
    const QString page = QStringLiteral("%1.html").arg(context);
    const QString beside = JoinPath(HelpFile(), page);
    // The help folder comes first, but only when it is set and holds the page as a file.
    if (!HelpFile().isEmpty() && QFileInfo(beside).isFile()) return beside;
    // An installed copy's own share folder first, then the configured one.
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/varidex"));
    for (const QString& share : {installed, QStringLiteral(MOCKMILL_SHARE_DIR)}) {
        const QString shared = JoinPath(JoinPath(share, QStringLiteral("help")), page);
        if (QFileInfo(shared).isFile()) return shared;
    }
    return {};
}

void Main() {
    HelpFile() = JoinPath(QCoreApplication::applicationDirPath(), QStringLiteral("help"));
    LoadFactorNames();
    Randomize();
    mill().iMachineSetting = 0;
}

} // namespace mockmill
