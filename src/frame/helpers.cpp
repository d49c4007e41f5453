/*
 * Applies the shared settings to number formatting, the recent list and the cancel prompt; the
 * recent list is the one setting changed here.
 */
#include "frame/helpers.h"

#include "frame/appstate.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"

namespace vx {

QString FormatSF(double x) { return FormatSFn(settings().NumSF, x); }

void AddToRecentList(const QString& file) {
    auto& list = settings().RecentFiles;
    int found = 0;
    for (int i = 1; i <= 4; ++i)
        if (list[i] == file) {
            found = i;
            break;
        }
    if (found == 1) return;
    const int from = found ? found : 4;
    // Copies from the bottom up so no entry is lost: A B C D plus E gives E A B C, and picking C
    // again gives C A B D.
    for (int j = from; j >= 2; --j) list[j] = list[j - 1];
    list[1] = file;
}

bool OkToCancel(bool changed) {
    if (!changed || settings().ConfirmCancel == 0) return true;
    return AskYesNo(QStringLiteral("Do you wish to CANCEL your changes?")) == vbYes;
}

} // namespace vx
