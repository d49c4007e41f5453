// New, open, save, save as, the recent files and the save prompt on closing.

#include "windowfixture.h"

#include "platform/filenames.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

namespace vx::test {
namespace {

using DocumentTest = MainWindowTest;

// Reads the file into a fresh Problem, so a check on the result sees what is on disk and not what
// the window still holds in memory. A failed load is recorded without stopping the test, and the
// pointer returned is never null, so callers can dereference it at once.
std::shared_ptr<Problem> loadBack(const QString& path) {
    auto p = std::make_shared<Problem>();
    EXPECT_TRUE(p->Load(path));
    return p;
}

// A successful open must replace the document object and also carry along the title, the data
// folder, the recent list, the view and the selected tree node.
TEST_F(DocumentTest, OpenShowsTheDocumentAndRemembersIt) {
    const QString path = fixtureFile();
    frmMain& m = window();
    auto before = app().ThisProblem();
    ASSERT_TRUE(m.OpenVRXFile(path));
    EXPECT_NE(app().ThisProblem(), before);
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Moulding trial"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - fixture.VRQ"));
    EXPECT_EQ(settings().DataDir, GetFPath(path));
    // The list counts from 1 and the menu actions from 0, so RecentFiles[1] is shown by
    // mnuRecentFile[0], whose text carries the number 1.
    EXPECT_EQ(settings().RecentFiles[1], path);
    EXPECT_TRUE(m.mnuRecentFile[0]->isVisible());
    EXPECT_EQ(m.mnuRecentFile[0]->text(), QStringLiteral("&1  ") + path);
    EXPECT_EQ(app().CurView, QStringLiteral("Problem"));
    EXPECT_EQ(m.sstv1->selectedNode(), m.sstv1->node(QStringLiteral("P")));
    EXPECT_TRUE(m.sstv1->contains(QStringLiteral("z2+11")));
}

// The save question comes before the file dialog, so Cancel must end the command while no dialog
// has been requested yet.
TEST_F(DocumentTest, OpenThroughTheDialogAsksToSaveFirst) {
    const QString path = fixtureFile();
    frmMain& m = window();
    app().ThisProblem()->bChanged = true;
    rec->answers = {Answer::Cancel};
    dialogAnswers = {path};
    m.ToolsOpen();
    EXPECT_TRUE(requests.empty()); // cancelled at the save question
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("New Problem"));

    // The path queued in dialogAnswers was not used up by the cancelled attempt, so this second
    // attempt still receives it once the save question is answered No.
    rec->answers = {Answer::No};
    m.ToolsOpen();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[0].folder, dir.path() + u'/');
    EXPECT_EQ(requests[0].title, QStringLiteral("Open a Varidex problem"));
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Moulding trial"));
}

TEST_F(DocumentTest, FileThatIsNoDocumentChangesNothing) {
    const QString good = fixtureFile();
    const QString bad = dir.filePath(QStringLiteral("notes.VRQ"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("This is a text file, not a document.\r\n");
    }
    frmMain& m = window();
    ASSERT_TRUE(m.OpenVRXFile(good));
    // Moves the view from Problem, where a successful open leaves it, to Study. A refused open
    // that reset the view would then show up in the CurView check in the loop.
    click(QStringLiteral("s1"));
    const auto doc = app().ThisProblem();
    const QStringList keys = m.sstv1->keys();
    const QString title = m.windowTitle();
    const int shownBefore = boxesShown();

    // One box for each refused file, naming the file and why.
    const std::pair<QString, QString> refused[] = {
        {bad, QStringLiteral("This is not a valid .VRQ file!")},
        {dir.filePath(QStringLiteral("missing.VRQ")), QStringLiteral("it does not exist")},
    };
    for (const auto& [path, why] : refused) {
        // Counted anew for each file, so that a refusal showing two boxes, or none, fails at the
        // file that caused it.
        const int before = boxesShown();
        EXPECT_FALSE(m.OpenVRXFile(path));
        ASSERT_EQ(boxesShown(), before + 1);
        EXPECT_TRUE(rec->shown.back().text.contains(why)) << rec->shown.back().text.toStdString();
        EXPECT_EQ(app().ThisProblem(), doc);
        EXPECT_EQ(m.sstv1->keys(), keys);
        EXPECT_EQ(m.windowTitle(), title);
        // A refused path must not enter the recent list, so the good file keeps the first place.
        EXPECT_EQ(settings().RecentFiles[1], good);
        EXPECT_EQ(settings().DataDir, GetFPath(good));
        EXPECT_EQ(app().CurView, QStringLiteral("Study"));
        EXPECT_TRUE(rec->shown.back().text.startsWith(QStringLiteral("Could not open the file ") + path))
            << rec->shown.back().text.toStdString();
    }
    EXPECT_EQ(boxesShown(), shownBefore + 2);
}

TEST_F(DocumentTest, SaveWritesUnderTheDocumentsOwnName) {
    const QString path = fixtureFile();
    frmMain& m = window();
    ASSERT_TRUE(m.OpenVRXFile(path));
    Problem& p = *app().ThisProblem();
    p.sName = QStringLiteral("Moulding trial 2");
    p.bChanged = true;
    // Opening has already put the path here. Emptying the entry lets the later check prove that
    // saving enters it again by itself.
    settings().RecentFiles[1].clear();
    m.ToolsSave();
    // The document already has a file of its own, so saving must not bring up the dialog.
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(p.bChanged);
    EXPECT_EQ(loadBack(path)->sName, QStringLiteral("Moulding trial 2"));
    EXPECT_EQ(settings().RecentFiles[1], path);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - fixture.VRQ"));
    EXPECT_EQ(boxesShown(), 0);
}

// Runs the save twice on one document: first with no dialog answer queued, which counts as a
// cancel, then with a name. The first must leave everything as it was, so that the second asks
// again.
TEST_F(DocumentTest, SavingANewDocumentAsksForAName) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    p.sName = QStringLiteral("Fresh");
    p.bChanged = true;

    m.ToolsSave(); // the dialog is cancelled
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_FALSE(requests[0].confirmOverwrite); // the window asks itself, once
    EXPECT_EQ(requests[0].fileName, QStringLiteral("untitled.VRQ"));
    EXPECT_EQ(requests[0].folder, dir.path() + u'/');
    EXPECT_EQ(requests[0].title, QStringLiteral("Save the problem as"));
    // A cancelled dialog is not a save: the changed flag and the untitled name both have to
    // survive it.
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(GetFName(p.sPathFileName), QStringLiteral("untitled.VRQ"));

    // A name without extension gets the document's.
    dialogAnswers = {dir.filePath(QStringLiteral("fresh"))};
    m.ToolsSave();
    const QString saved = dir.filePath(QStringLiteral("fresh.VRQ"));
    EXPECT_EQ(p.sPathFileName, saved);
    EXPECT_FALSE(p.bChanged);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - fresh.VRQ"));
    EXPECT_EQ(settings().RecentFiles[1], saved);
    // The file is read back under the name with the extension added, which proves that the written
    // file and the path kept in the document agree.
    EXPECT_EQ(loadBack(saved)->sName, QStringLiteral("Fresh"));
}

TEST_F(DocumentTest, SaveAsAsksBeforeReplacingAnotherFile) {
    const QString other = fixtureFile(QStringLiteral("other.VRQ"));
    // Taken before any save, so that answering No can be checked against the exact bytes and not
    // just against the file still being there.
    const QByteArray otherBytes = fileBytes(other);
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    p.sName = QStringLiteral("Mine");
    p.bChanged = true;

    rec->answers = {Answer::No};
    dialogAnswers = {other};
    m.ToolsSaveAs();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNo);
    EXPECT_TRUE(rec->shown[0].text.contains(other));
    EXPECT_EQ(fileBytes(other), otherBytes);
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(GetFName(p.sPathFileName), QStringLiteral("untitled.VRQ"));

    // The recorded boxes are not cleared between the attempts. The count is 1 after No and 2 after
    // Yes, and it must still be 2 after the third save.
    rec->answers = {Answer::Yes};
    dialogAnswers = {other};
    m.ToolsSaveAs();
    EXPECT_EQ(loadBack(other)->sName, QStringLiteral("Mine"));
    EXPECT_EQ(p.sPathFileName, other);
    EXPECT_FALSE(p.bChanged);

    // Its own file again is no other file: no question.
    dialogAnswers = {other};
    m.ToolsSaveAs();
    EXPECT_EQ(boxesShown(), 2);
}

// Covers two ways to fail: Save As into a folder that does not exist, and a plain save whose write
// breaks off. In both the document must stay marked as changed, or the user could close it and
// lose the edits without being asked.
TEST_F(DocumentTest, FailedSaveKeepsPathAndChangedFlag) {
    const QString path = fixtureFile();
    frmMain& m = window();
    ASSERT_TRUE(m.OpenVRXFile(path));
    Problem& p = *app().ThisProblem();
    p.bChanged = true;
    // None of the parent folders exist, so the file cannot be created. The document must not take
    // over this path, or the next plain save would go there too.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.VRQ"));
    dialogAnswers = {nowhere};
    m.ToolsSaveAs();
    EXPECT_EQ(p.sPathFileName, path);
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - fixture.VRQ"));
    ASSERT_FALSE(rec->shown.empty());
    EXPECT_TRUE(rec->shown.back().text.startsWith(QStringLiteral("Could not write the file ") +
                                                  nowhere + QStringLiteral("\nReason: ")))
        << rec->shown.back().text.toStdString();

    // A save that fails on a full disk (here a file-size limit, which fails
    // the write the same way) keeps the last saved file byte for byte and
    // says which file and why; the document stays changed.
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    ASSERT_LT(before.size(), 16 * 1024); // a small document, the one that was emptied
    // Makes the document differ from its file. Without this a save that wrongly went through could
    // leave the same bytes and pass the comparison below.
    p.sDesc += QStringLiteral(" changed");
    rec->shown.clear();
    {
        // The limit lives only inside this block, so it covers the save and not the checks that
        // follow.
        test::FileSizeLimit limit(512);
        ASSERT_TRUE(limit.active());
        m.ToolsSave();
    }
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_TRUE(p.bChanged);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.startsWith(QStringLiteral("Could not write the file ") + path +
                                              QStringLiteral("\nReason: ")))
        << rec->shown[0].text.toStdString();
    EXPECT_TRUE(rec->shown[0].text.endsWith(u". Nothing on the disk was changed."));
}

// Entry i + 1 of the list belongs to action i, and an empty entry hides its action without moving
// the later ones up. Here entries 1 and 3 are filled, so actions 0 and 2 show, and the second of
// them is still numbered 3.
TEST_F(DocumentTest, RecentFilesShowAtTheirOwnPositions) {
    frmMain& m = window();
    auto& files = settings().RecentFiles;
    files = {QString(), QStringLiteral("/data/a.VRQ"), QString(), QStringLiteral("/data/R&D.VRQ"),
             QString()};
    m.FixRecentMenu();
    ASSERT_EQ(m.mnuRecentFile.size(), 4);
    EXPECT_TRUE(m.mnuFileGap6->isVisible());
    EXPECT_TRUE(m.mnuRecentFile[0]->isVisible());
    EXPECT_FALSE(m.mnuRecentFile[1]->isVisible());
    EXPECT_TRUE(m.mnuRecentFile[2]->isVisible());
    EXPECT_FALSE(m.mnuRecentFile[3]->isVisible());
    EXPECT_EQ(m.mnuRecentFile[0]->text(), QStringLiteral("&1  /data/a.VRQ"));
    // Qt reads a single & in an action's text as the mark of a shortcut key, so the one in the
    // file name has to be doubled to show as itself. The & before the number is meant as such a
    // mark.
    EXPECT_EQ(m.mnuRecentFile[2]->text(), QStringLiteral("&3  /data/R&&D.VRQ"));
    // With all entries empty the separator must go as well as the four actions.
    files = {};
    m.FixRecentMenu();
    EXPECT_FALSE(m.mnuFileGap6->isVisible());
    for (QAction* a : m.mnuRecentFile)
        EXPECT_FALSE(a->isVisible());
}

// Opening puts a file at the front, so after both opens the list holds second, then first, and
// action 1 stands for first.
TEST_F(DocumentTest, ReopenFromTheRecentList) {
    const QString first = fixtureFile(QStringLiteral("first.VRQ"));
    const QString second = fixtureFile(QStringLiteral("second.VRQ"));
    frmMain& m = window();
    ASSERT_TRUE(m.OpenVRXFile(first));
    ASSERT_TRUE(m.OpenVRXFile(second));
    EXPECT_EQ(settings().RecentFiles[2], first);
    app().ThisProblem()->bChanged = true;

    rec->answers = {Answer::Cancel};
    m.mnuRecentFile[1]->trigger();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - second.VRQ"));

    rec->answers = {Answer::No};
    m.mnuRecentFile[1]->trigger();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - first.VRQ"));
    EXPECT_EQ(settings().RecentFiles[1], first);
    // Reopening swaps the two entries: first moves to the front and second drops to place 2.
    // Action 1 therefore stands for second from here on.
    EXPECT_EQ(settings().RecentFiles[2], second);

    // A file that went away is reported and stays in the list.
    ASSERT_TRUE(QFile::remove(second));
    // The document just reopened has no changes, so no save question comes in between and the
    // missing file accounts for the only new box.
    const int before = boxesShown();
    m.mnuRecentFile[1]->trigger();
    ASSERT_EQ(boxesShown(), before + 1);
    EXPECT_EQ(rec->shown.back().text, QStringLiteral("This file no longer exists."));
    EXPECT_EQ(settings().RecentFiles[2], second);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - first.VRQ"));
}

TEST_F(DocumentTest, NewAsksToSaveAndEmptiesTheDocument) {
    const QString path = fixtureFile();
    frmMain& m = window();
    ASSERT_TRUE(m.OpenVRXFile(path));
    // Selecting a study gives the later checks something to undo: New has to leave no view, no
    // current study and a disabled study menu.
    click(QStringLiteral("s1"));
    app().ThisProblem()->bChanged = true;
    rec->answers = {Answer::Cancel};
    m.toolButton(QStringLiteral("New"))->trigger();
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Moulding trial"));
    rec->answers = {Answer::No};
    m.toolButton(QStringLiteral("New"))->trigger();
    EXPECT_EQ(m.sstv1->count(), 4);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("P")), QStringLiteral("New Problem"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - untitled.VRQ"));
    // An empty and a null QString compare equal in Qt, so either one passes here.
    EXPECT_EQ(app().CurView, QString());
    // Nothing points into the document that went away.
    EXPECT_FALSE(app().CurStudy);
    EXPECT_FALSE(m.mnuStudy->menuAction()->isEnabled());
}

// Closing with unsaved changes: Cancel stays, No and Yes end the program,
// Yes after saving.
TEST_F(DocumentTest, ClosingAsksToSave) {
    // closes tells whether the window goes away and the program ends, saved whether the edit
    // reaches the file. Cancel gives neither, No only the first, Yes both.
    struct Case {
        Answer answer;
        bool closes;
        bool saved;
    } const cases[] = {
        {Answer::Cancel, false, false}, {Answer::No, true, false}, {Answer::Yes, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        const QString path = fixtureFile();
        frmMain& m = window();
        // Opened afresh in each pass, because the pass before left the name Edited in memory.
        ASSERT_TRUE(m.OpenVRXFile(path));
        app().ThisProblem()->sName = QStringLiteral("Edited");
        app().ThisProblem()->bChanged = true;
        programEnded = 0;
        // Cleared after the open and just before closing, so that the single box expected below
        // can only come from the close.
        rec->shown.clear();
        rec->answers = {c.answer};
        m.close();
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNoCancel);
        EXPECT_EQ(m.isVisible(), !c.closes);
        EXPECT_EQ(programEnded, c.closes ? 1 : 0);
        // The file and the memory are checked apart. Only Yes brings Edited to disk, while the
        // open document keeps it after all three answers, so No discards nothing in memory.
        EXPECT_EQ(loadBack(path)->sName,
                  c.saved ? QStringLiteral("Edited") : QStringLiteral("Moulding trial"));
        EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Edited"));
    }
}

// Leaves through the menu's exit action instead of closing the window directly. A new document
// without changes must end the program once and show no box.
TEST_F(DocumentTest, UnchangedDocumentClosesWithoutAQuestion) {
    frmMain& m = window();
    m.mnuFileExit->trigger();
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(programEnded, 1);
}

} // namespace
} // namespace vx::test
