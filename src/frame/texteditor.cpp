#include "frame/texteditor.h"

#include "frame/language.h"
#include "platform/msgbox.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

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

namespace {

// A viewer that ends with an error this soon after its start did not show
// the file (the desktop's opener with no program behind it ends at once);
// one that ends later was shown and closed, whatever it says.
constexpr qint64 QuickFailureMs = 20000;

void sayNotShown(const QString& program, const QString& file, const QString& why) {
    QString text = uiText("TEDerr1", "The file could not be shown by %s:");
    ReplacePercentS(text, program);
    ErrorBox(text + u' ' + why + u'\n' +
             uiText("TEDerr2", "It was written to:") + u' ' + file);
}

} // namespace

bool StartTextEditor(const QString& textEd, const QString& file, const QString& tag) {
    const QString program = EditorProgram(textEd);
    if (program.isEmpty()) {
        ReportError(QStringLiteral("The text editor '%1' cannot be found; the file is %2")
                        .arg(textEd, file),
                    tag);
        return false;
    }
    // Watched, not detached, so that a viewer that ends at once with an
    // error is said. It reads nothing and writes where the program does, so
    // it outlives the program without a broken pipe; an object still
    // watching when the program ends is left, and the viewer with it.
    auto* viewer = new QProcess;
    viewer->setProgram(program);
    viewer->setArguments({file});
    viewer->setStandardInputFile(QProcess::nullDevice());
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(viewer, &QProcess::finished, viewer,
                     [viewer, program, file, started](int code, QProcess::ExitStatus status) {
                         viewer->deleteLater();
                         if (started->elapsed() > QuickFailureMs) return;
                         if (status == QProcess::NormalExit && code == 0) return;
                         sayNotShown(program, file,
                                     status == QProcess::NormalExit
                                         ? QStringLiteral("it ended with code %1.").arg(code)
                                         : QStringLiteral("it stopped unexpectedly."));
                     });
    viewer->start();
    if (!viewer->waitForStarted()) {
        delete viewer;
        ReportError(QStringLiteral("The text editor '%1' could not be started; the file is %2")
                        .arg(program, file),
                    tag);
        return false;
    }
    return true;
}

} // namespace vx
