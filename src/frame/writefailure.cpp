#include "frame/writefailure.h"

#include "frame/language.h"

namespace vx {

QString WriteFailureMessage(const QString& firstLine, const QString& why) {
    if (why.isEmpty()) return firstLine;
    return firstLine + u'\n' +
           FormatPercentS(uiText("WRerr1", "Reason: %s. Nothing on the disk was changed."), why);
}

QString SettingsWriteFailure(const QString& file, const QString& why) {
    return WriteFailureMessage(
        FormatPercentS(uiText("WRerr2", "The settings could not be saved in %s."), file), why);
}

} // namespace vx
