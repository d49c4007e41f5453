/*
 * Turns a help context into the path of an installed page, trying the HelpFile folder first and
 * the program's own files second. Both candidates are tested to be files, so an empty result means
 * there is no page to show.
 */
#include "frame/helppages.h"

#include "frame/appstate.h"
#include "frame/startup.h"
#include "platform/filenames.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace vx {

namespace {

QString findPage(const QString& page) {
    const QString folder = app().HelpFile;
    if (!folder.isEmpty()) {
        const QString beside = JoinPath(folder, page);
        if (QFileInfo(beside).isFile()) return beside;
    }
    const QString found =
        paths::findProgramFile(JoinPath(QString::fromLatin1(HelpFolderName), page));
    return QFileInfo(found).isFile() ? found : QString();
}

} // namespace

QString HelpPagePath(int context) {
    if (context == 0) return HelpContentsPath();
    if (context < 0) return {};
    // Context 18 asks for 18.html.
    return findPage(QStringLiteral("%1.html").arg(context));
}

QString HelpContentsPath() {
    return findPage(QString::fromLatin1(HelpContentsPage));
}

} // namespace vx
