// The UI-text catalogue opened damaged: a truncated or corrupt file, missing
// or foreign tables, texts of the wrong type, Nulls, many rows. Opening it
// either succeeds or says why; every look-up then gives a text.

#include "fuzzsupport.h"

#include "frame/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vx::fuzz::installSilentUi();
    const QString file = vx::fuzz::scratchFile(QStringLiteral("VRXlang.db"));
    if (!vx::fuzz::buildDatabase(data, size, file)) return 0;
    for (const char* language : {"English", "Deutsch"}) {
        if (!vx::OpenLanguage(file, QString::fromLatin1(language))) {
            if (vx::LanguageError().isEmpty()) __builtin_trap();
            continue;
        }
        for (const char* key : {"MNmsg1", "mnmsg1", "", "Tag", "A", "%s"}) {
            (void)vx::GetText(QString::fromLatin1(key));
            (void)vx::uiText(key, "fallback %s");
        }
        (void)vx::LanguageList();
        (void)vx::FormCaptions(QStringLiteral("frmMain"));
        vx::CloseLanguage();
    }
    return 0;
}
