/*
 * Drives SaveLogic, the question asked before a changed document is left, and checks its result,
 * the boxes shown and the file on disk. The fixture puts a changed document named Pilot into the
 * shared application state; each test sets its path, queues the answers the recorder will give
 * and, where a name may be asked for, replaces the askFile hook. SaveLogic returning true means
 * the caller may go on, false that it must stay with the document. State, hooks and recorder are
 * global, so they are put back around each test.
 */
#include "frame/appstate.h"
#include "frame/shellhooks.h"
#include "frame/startup.h"
#include "support/recordingui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

class SaveLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the recorder is installed, because it drops the current interface
        // and would take the recorder with it.
        resetAppState();
        shellHooks() = ShellHooks{};
        rec = &test::installRecorder();
        ASSERT_TRUE(folder.isValid());
        auto& p = problem();
        p.Clear();
        p.sName = QStringLiteral("Pilot");
        // Clear comes first; the changed flag is set last, so that it describes the document as
        // each test receives it.
        p.bChanged = true;
    }
    void TearDown() override {
        shellHooks() = ShellHooks{};
        setUi(nullptr);
        resetAppState();
    }
    // Looks the document up on every call, so a test sees the object that the application state
    // holds at that moment.
    Problem& problem() { return *app().ThisProblem(); }
    QTemporaryDir folder;
    test::RecordingUi* rec = nullptr;
};

TEST_F(SaveLogicTest, AnUnchangedDocumentNeedsNoQuestion) {
    problem().bChanged = false;
    EXPECT_TRUE(SaveLogic());
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(SaveLogicTest, NoAndCancel) {
    problem().sPathFileName = folder.filePath(QStringLiteral("pilot.VRQ"));
    rec->answers = {Answer::No};
    EXPECT_TRUE(SaveLogic());
    // Answering No leaves the changed flag set, which is why the second SaveLogic call below asks
    // again and can be answered with Cancel.
    EXPECT_TRUE(problem().bChanged);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNoCancel);
    EXPECT_EQ(rec->shown[0].text, u"Current file has changed. Do you wish to save the changes?");
    rec->answers = {Answer::Cancel};
    EXPECT_FALSE(SaveLogic());
    EXPECT_FALSE(QFile::exists(problem().sPathFileName));
}

TEST_F(SaveLogicTest, YesSavesUnderTheDocumentsOwnName) {
    const QString path = folder.filePath(QStringLiteral("pilot.VRQ"));
    problem().sPathFileName = path;
    bool asked = false;
    // The empty name means a cancelled dialog, so if the save went through this hook it would fail
    // as well as set the flag.
    shellHooks().askFile = [&](const FileDialogRequest&) {
        asked = true;
        return QString();
    };
    rec->answers = {Answer::Yes};
    EXPECT_TRUE(SaveLogic());
    EXPECT_FALSE(asked);
    EXPECT_FALSE(problem().bChanged);
    // Loading into a fresh Problem proves that the file holds the document, not merely that the
    // flag was cleared.
    Problem back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.sName, u"Pilot");
}

TEST_F(SaveLogicTest, ANeverSavedDocumentAsksForAName) {
    // Untitled in any folder and any letter case counts as never saved.
    problem().sPathFileName = folder.filePath(QStringLiteral("somewhere/UNTITLED.vrq"));
    const QString chosen = folder.filePath(QStringLiteral("first run.VRQ"));
    FileDialogRequest seen;
    shellHooks().askFile = [&](const FileDialogRequest& r) {
        // The request is copied out because the reference is only used inside the hook, while the
        // checks run after SaveLogic returns.
        seen = r;
        return chosen;
    };
    rec->answers = {Answer::Yes};
    EXPECT_TRUE(SaveLogic());
    EXPECT_TRUE(seen.save && seen.confirmOverwrite);
    EXPECT_EQ(seen.title, u"Save File As");
    EXPECT_EQ(seen.fileName, u"untitled.VRQ");
    EXPECT_EQ(seen.defaultExtension, u".VRQ");
    EXPECT_TRUE(seen.filter.contains(u"*.VRQ") && seen.filter.contains(u"*.vrq"));
    EXPECT_EQ(problem().sPathFileName, chosen);
    EXPECT_FALSE(problem().bChanged);
    EXPECT_TRUE(QFile::exists(chosen));

    // Cancelling the dialog keeps the document as it was, without a message.
    problem().bChanged = true;
    // The save above gave the document the chosen name, so an untitled path is set again to bring
    // the dialog back.
    problem().sPathFileName = folder.filePath(QStringLiteral("untitled.VRQ"));
    shellHooks().askFile = [](const FileDialogRequest&) { return QString(); };
    rec->shown.clear();
    rec->answers = {Answer::Yes};
    EXPECT_FALSE(SaveLogic());
    EXPECT_TRUE(problem().bChanged);
    // The one box is the save question itself; a second would be an error message about the
    // cancelled dialog.
    EXPECT_EQ(rec->shown.size(), 1u);
}

TEST_F(SaveLogicTest, AFailedSaveKeepsTheDocumentChanged) {
    // The folder "no folder" is never created, so the file cannot be opened for writing.
    const QString path = folder.filePath(QStringLiteral("no folder/pilot.VRQ"));
    problem().sPathFileName = path;
    rec->answers = {Answer::Yes};
    EXPECT_FALSE(SaveLogic());
    EXPECT_TRUE(problem().bChanged);
    ASSERT_FALSE(rec->shown.empty());
    EXPECT_EQ(rec->shown.back().kind, BoxKind::Error);
    // Which file, and why (the folder is not there).
    EXPECT_TRUE(rec->shown.back().text.startsWith(QStringLiteral("Error saving file ") + path +
                                                  QStringLiteral("\nReason: ")))
        << rec->shown.back().text.toStdString();
}

} // namespace
