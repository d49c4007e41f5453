#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/printlog.h"
#include "model/randomgen.h"
#include "platform/paths.h"
#include "support/recordingui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

// Whatever a test leaves behind, one reset returns the program to the state
// it starts in: no open log file nor views registered by windows, no old
// catalogue error, the executable's folder, and the generator's fixed seed.
TEST(AppState, OneResetReachesEveryPieceOfGlobalState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    resetAppState();
    test::installRecorder();
    const double firstDraw = programRandom().uniform();
    const QString folder = paths::programFolder();

    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    int dataLogged = 0;
    RegisterLogView(QStringLiteral("Data"), {false, [&] { ++dataLogged; }});
    ASSERT_TRUE(OpenLog(false));
    EXPECT_EQ(app().LogFile, 1);
    EXPECT_FALSE(OpenLanguage(dir.filePath(QStringLiteral("none.db")), QStringLiteral("English")));
    EXPECT_FALSE(LanguageError().isEmpty());
    paths::setProgramFolder(dir.path());
    programRandom().seed(99);

    resetAppState();
    EXPECT_EQ(app().LogFile, 0);
    WriteLog(QStringLiteral("after the reset")); // no file is open: nothing written
    QFile log(dir.filePath(QStringLiteral("log.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("after the reset"));
    app().CurView = QStringLiteral("Data");
    settings().PrintLog = dir.filePath(QStringLiteral("log2.txt"));
    ToolsAddLog();
    EXPECT_EQ(dataLogged, 0);
    EXPECT_FALSE(QFile::exists(settings().PrintLog));
    EXPECT_TRUE(LanguageError().isEmpty());
    EXPECT_EQ(paths::programFolder(), folder);
    EXPECT_EQ(programRandom().uniform(), firstDraw);
    setUi(nullptr);
}
