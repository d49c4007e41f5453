#include "frame/texteditor.h"

#include "platform/msgbox.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vx {

QString EditorProgram(const QString& textEd) {
    if (textEd.isEmpty()) return {};
    if (textEd.contains(u'/')) {
        const QFileInfo fi(textEd);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(textEd);
}

QString TextEditorWarning(const QString& textEd) {
    QString problem;
    if (textEd.isEmpty())
        problem = QStringLiteral("No text editor is defined.");
    else if (EditorProgram(textEd).isEmpty())
        problem = QStringLiteral("The file '") + textEd + QStringLiteral("' cannot be found.");
    if (problem.isEmpty()) return {};
    return problem + QStringLiteral("  You will not be able to view or print text reports.  To ") +
           QStringLiteral("define an editor, see the 'Reports' tab under Tools-Preferences");
}

bool StartTextEditor(const QString& textEd, const QString& file, const QString& tag) {
    const QString program = EditorProgram(textEd);
    if (program.isEmpty()) {
        ReportError(QStringLiteral("The text editor '%1' cannot be found").arg(textEd), tag);
        return false;
    }
    if (!QProcess::startDetached(program, {file})) {
        ReportError(QStringLiteral("The text editor '%1' could not be started").arg(program), tag);
        return false;
    }
    return true;
}

} // namespace vx
