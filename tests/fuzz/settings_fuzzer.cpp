// The settings file: the profile-string reader and writer (IniFile), and the
// program's settings read from such a file.

#include "fuzzsupport.h"

#include "frame/settings.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        vx::fuzz::installSilentUi();
        // The defaults name folders of the user's; they are made here instead.
        qputenv("XDG_CONFIG_HOME", vx::fuzz::scratchFolder().toLocal8Bit());
        qputenv("XDG_DATA_HOME", vx::fuzz::scratchFolder().toLocal8Bit());
        return true;
    }();
    (void)ready;
    const QString file = vx::fuzz::scratchFile(QStringLiteral("Qerdal.INI"));
    if (!vx::fuzz::writeFile(file, data, size)) return 0;

    vx::Settings s;
    vx::ReadSettings(s, file);

    vx::IniFile ini(file);
    ini.reload();
    for (const char* section : {"Preferences", "Colors", "Ports", "", "[", "="})
        for (const char* key : {"Language", "DefaultReps", "Port1", "", "=", ";"})
            (void)ini.value(QString::fromLatin1(section), QString::fromLatin1(key));
    ini.setValue(QStringLiteral("Preferences"), QStringLiteral("Language"),
                 QStringLiteral("English"));
    ini.setValue(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("\"quoted\""));
    if (ini.save()) {
        // What was written reads back with the values just set.
        vx::IniFile again(file);
        again.reload();
        if (again.value(QStringLiteral("New"), QStringLiteral("Key")) != QStringLiteral("quoted"))
            __builtin_trap();
    }
    vx::WriteSettings(s, file);
    return 0;
}
