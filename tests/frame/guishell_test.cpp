// The program's one file dialog, shown for real and answered from a timer:
// how it is set up for each kind of request, and what it hands back.

#include "frame/guishell.h"
#include "frame/shellhooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;

namespace {

struct Seen {
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    bool asksBeforeReplacing = false;
    QString title, folder, suffix, proposed;
    QStringList filters;
};

// Shows the dialog; once it is up, records it and either picks `answer`
// (a file in the shown folder) or cancels.
QString runDialog(const FileDialogRequest& r, const QString& answer, Seen& seen) {
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        seen.mode = dlg->acceptMode();
        seen.fileMode = dlg->fileMode();
        seen.asksBeforeReplacing = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
        seen.title = dlg->windowTitle();
        seen.folder = dlg->directory().absolutePath();
        seen.suffix = dlg->defaultSuffix();
        seen.proposed = dlg->selectedFiles().value(0);
        seen.filters = dlg->nameFilters();
        if (answer.isEmpty()) {
            dlg->reject();
        } else {
            dlg->selectFile(answer);
            static_cast<QDialog*>(dlg)->accept(); // QFileDialog hides it
        }
    });
    return showFileDialog(r);
}

} // namespace

// The file type the user picks gives a name typed without an extension
// that type's extension, and the caller learns which type was picked.
TEST(FileDialog, TheChosenFileTypeGivesItsExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).absolutePath();
    QString chosen;
    FileDialogRequest r;
    r.save = true;
    r.folder = folder;
    r.filter = QStringLiteral("Bitmap (*.BMP *.bmp);;JPEG (*.JPG *.jpg);;Metafile (*.WMF *.wmf)");
    r.defaultExtension = QStringLiteral(".BMP");
    r.chosenFilter = &chosen;
    struct Case {
        int downs; // presses of the down arrow in the list of types
        const char* name;
        const char* type;
    };
    for (const Case c : {Case{1, "contour2.JPG", "JPEG (*.JPG *.jpg)"},
                         Case{2, "contour2.WMF", "Metafile (*.WMF *.wmf)"},
                         Case{0, "contour2.BMP", "Bitmap (*.BMP *.bmp)"}}) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            if (!types) return;
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            dlg->selectFile(folder + QStringLiteral("/contour2"));
            static_cast<QDialog*>(dlg)->accept();
        });
        EXPECT_EQ(showFileDialog(r), folder + u'/' + QString::fromLatin1(c.name));
        EXPECT_EQ(chosen, QString::fromLatin1(c.type));
    }
}

TEST(FileDialog, SetUpAsAskedAndAnsweredWithThePathOrNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).absolutePath();
    const QString existing = folder + QStringLiteral("/pilot.VRQ");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString filter = QStringLiteral("Varidex (*.VRQ *.vrq)");
    FileDialogRequest open;
    open.title = QStringLiteral("Open a problem");
    open.folder = folder;
    open.filter = filter;
    FileDialogRequest saveAs = open;
    saveAs.save = true;
    saveAs.title = QStringLiteral("Save the problem as");
    saveAs.fileName = QStringLiteral("untitled.VRQ");
    saveAs.defaultExtension = QStringLiteral(".VRQ");

    Seen seen;
    EXPECT_EQ(runDialog(open, existing, seen), existing);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.title, "Open a problem");
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.filters, QStringList{filter});
    EXPECT_EQ(runDialog(open, {}, seen), QString()); // cancelled

    // A save dialog proposes the name, adds the extension, and leaves the
    // question about replacing a file to the caller unless asked for it.
    EXPECT_EQ(runDialog(saveAs, folder + QStringLiteral("/fresh"), seen),
              folder + QStringLiteral("/fresh.VRQ"));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.fileMode, QFileDialog::AnyFile);
    EXPECT_EQ(seen.suffix, "VRQ");
    EXPECT_EQ(seen.proposed, folder + QStringLiteral("/untitled.VRQ"));
    EXPECT_FALSE(seen.asksBeforeReplacing);
    saveAs.confirmOverwrite = true;
    EXPECT_EQ(runDialog(saveAs, {}, seen), QString());
    EXPECT_TRUE(seen.asksBeforeReplacing);

    // It is the dialog every window and the save prompt ask through.
    shellHooks() = ShellHooks{};
    installGuiShell();
    EXPECT_TRUE(shellHooks().askFile);
    shellHooks() = ShellHooks{};
}
