// The cue-card file beside the program: read, each card's checksum checked,
// the wizard's advice looked up, and the administrator's reset planned.

#include "fuzzsupport.h"

#include "frame/cuecards.h"
#include "platform/paths.h"
#include "platform/vxerror.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        vx::fuzz::installSilentUi();
        vx::paths::setProgramFolder(vx::fuzz::scratchFolder());
        return true;
    }();
    (void)ready;
    const QString file = vx::fuzz::scratchFile(QString::fromLatin1(vx::CueCardFileName));
    if (!vx::fuzz::writeFile(file, data, size)) return 0;

    const QStringList lines = vx::ReadCueCardLines(file);
    QStringList topics;
    for (const QString& line : lines) {
        // Both raise an overflow for a checksum the file cannot hold; the
        // card readers guard them.
        try {
            if (line.startsWith(u'!')) {
                topics << line.mid(1).section(u',', 0, 0);
                (void)vx::StoredChecksum(line);
            }
            (void)vx::LineChecksum(line);
        } catch (const vx::VxError&) {
        }
    }
    try {
        (void)vx::ResetCueCardLines(lines);
    } catch (const vx::VxError&) {
    }
    topics << QStringLiteral("Welcome") << QString();
    for (const QString& topic : topics.mid(0, 8)) {
        (void)vx::CardDisplayText(vx::DesWizText(topic));
        vx::CueCards(topic, 0);
    }
    return 0;
}
