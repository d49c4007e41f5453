// The text reports from their tree nodes: numbered files in the report
// folder, handed to the text editor as one argument each.

#include "frame/appstate.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/studyfixture.h"
#include "support/filebytes.h"
#include "support/recordingui.h"
#include "support/testpaths.h"
#include "views/dispatcher.h"

#include <cerrno>
#include <QDeadlineTimer>
#include <QDir>
#include <cstdlib>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace vx::test {

namespace {

class NoHost : public ViewHost {
public:
    void showChartView(const QString&, int) override {}
    FlexGrid& viewGrid() override { std::abort(); }
    void showGridView(const GridView&) override {}
};

} // namespace

class ReportNodeTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        rec = &installRecorder();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("my reports"));
        ASSERT_TRUE(QDir().mkpath(folder));
        log = folder + QStringLiteral("/args.log");
        // The editor records how many arguments it had, and each of them.
        const QString script = folder + QStringLiteral("/editor.sh");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + log.toUtf8() + "'\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        settings().TextEd = script;
        settings().ReportFile = folder + QStringLiteral("/VRXREP.TXT");
        settings().ReportNumber = 7;
        settings().ReportMode = 2;
        settings().ReportColWidth = 10;

        addFactor("f1", "Temperature", {"180", "220"}, "Temp");
        addRespVar("v1", "Yield");
        study = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 1);
        app().CurStudy = study;
    }
    void TearDown() override {
        CloseLanguage();
        resetAppState();
    }

    bool show(int code) {
        app().CurAnalysis = code;
        NoHost host;
        return ShowEditReport(host, 1);
    }

    // The editor's record once it holds `lines` lines (the editor runs apart).
    QList<QByteArray> editorRecord(int lines) {
        QDeadlineTimer deadline(20000);
        while (fileBytes(log).count('\n') < lines && !deadline.hasExpired()) QTest::qWait(20);
        return fileBytes(log).split('\n').mid(0, lines);
    }

    QTemporaryDir dir;
    QString folder, log;
    std::shared_ptr<Study> study;
    RecordingUi* rec = nullptr;
};

TEST_F(ReportNodeTest, ReportsGoToNumberedFilesAndTheEditor) {
    study->SetData(1, 1, 1, 3.5f);
    ASSERT_TRUE(show(ReportStatistics));
    ASSERT_TRUE(show(ReportWorksheet));
    EXPECT_TRUE(rec->shown.empty());
    const QString first = folder + QStringLiteral("/VRXREP007.TXT");
    const QString second = folder + QStringLiteral("/VRXREP008.TXT");
    // Each report starts an editor of its own; the two run apart, so either
    // may write its record first.
    QList<QByteArray> record = editorRecord(4);
    if (record.size() == 4 && record[1] > record[3]) {
        record.swapItemsAt(0, 2);
        record.swapItemsAt(1, 3);
    }
    EXPECT_EQ(record, (QList<QByteArray>{"1", first.toUtf8(), "1", second.toUtf8()}));
    EXPECT_TRUE(fileBytes(first).startsWith("Varidex for Windows - Statistics report\r\n"));
    EXPECT_TRUE(fileBytes(second).startsWith("Varidex for Windows - Data collection worksheet\r\n"));
    EXPECT_EQ(settings().ReportNumber, 9);
}

TEST_F(ReportNodeTest, AStudyWithoutDataGetsNoReport) {
    ASSERT_TRUE(show(ReportStatistics));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNmsgj")));
    EXPECT_EQ(settings().ReportNumber, 7);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/VRXREP007.TXT")));
}

TEST_F(ReportNodeTest, AFreeFormStudyGetsNoWorksheet) {
    study->iDesFlag = DesUnstructured;
    ASSERT_TRUE(show(ReportWorksheet));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNerrb")));
    EXPECT_EQ(settings().ReportNumber, 7);
}

TEST_F(ReportNodeTest, WithoutAnEditorTheFileIsWrittenAndNothingStarts) {
    settings().TextEd.clear();
    ASSERT_TRUE(show(ReportWorksheet));
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_FALSE(fileBytes(folder + QStringLiteral("/VRXREP007.TXT")).isEmpty());
    // The editor set again opens the next report alone; an editor started
    // for the first would have been started before it.
    settings().TextEd = folder + QStringLiteral("/editor.sh");
    ASSERT_TRUE(show(ReportWorksheet));
    const QString second = folder + QStringLiteral("/VRXREP008.TXT");
    EXPECT_EQ(editorRecord(2), (QList<QByteArray>{"1", second.toUtf8()}));
    EXPECT_FALSE(fileBytes(log).contains("VRXREP007"));
}

// A viewer that ends at once with an error, as the desktop's opener does
// when no program stands behind it: said, with where the report is.
TEST_F(ReportNodeTest, AViewerThatCannotShowTheReportSaysWhereItIs) {
    const QString script = folder + QStringLiteral("/no-viewer.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho 'no method available for opening' >&2\nexit 3\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings().TextEd = script;
    ASSERT_TRUE(show(ReportWorksheet));
    QDeadlineTimer deadline(20000);
    while (rec->shown.empty() && !deadline.hasExpired()) QTest::qWait(20);
    // The box comes once the viewer has ended: nothing further is pending.
    QCoreApplication::processEvents();
    ASSERT_EQ(rec->shown.size(), 1u);
    const QString file = folder + QStringLiteral("/VRXREP007.TXT");
    EXPECT_TRUE(rec->shown[0].text.contains(file)) << rec->shown[0].text.toStdString();
    EXPECT_TRUE(rec->shown[0].text.contains(script)) << rec->shown[0].text.toStdString();
    EXPECT_FALSE(fileBytes(file).isEmpty());
}

TEST_F(ReportNodeTest, AFileThatCannotBeWrittenIsNamed) {
    settings().ReportFile = folder + QStringLiteral("/missing/VRXREP.TXT");
    ASSERT_TRUE(show(ReportWorksheet));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    const QString file = folder + QStringLiteral("/missing/VRXREP007.TXT");
    EXPECT_TRUE(rec->shown[0].text.startsWith(FormatPercentS(GetText(QStringLiteral("MNerra")), file)));
    // And why, in the system's words.
    EXPECT_TRUE(rec->shown[0].text.contains(qt_error_string(ENOENT)))
        << rec->shown[0].text.toStdString();
}

} // namespace vx::test
