#include "frame/appstate.h"
#include "frame/flexgridtext.h"
#include "frame/logencoding.h"
#include "frame/printlog.h"
#include "platform/flexgrid.h"
#include "platform/specialvalues.h"
#include "support/recordingui.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vx;

namespace {

class PrintLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        rec = &test::installRecorder();
        ASSERT_TRUE(dir.isValid());
        settings().PrintLog = logPath();
        settings().ReportMode = 2;
        settings().ReportColWidth = 10;
        app().ThisProblem()->sName = QStringLiteral("Pilot plant");
        app().CurStudy = std::make_shared<Study>();
        app().CurStudy->sName = QStringLiteral("Trial 1");
    }
    void TearDown() override {
        AbandonLog();
        setUi(nullptr);
        resetAppState();
    }
    // A blank in the name, as users' folders often have.
    QString logPath() const { return dir.filePath(QStringLiteral("print log.txt")); }
    QByteArray bytes() const {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList lines() const {
        QStringList l = QString::fromUtf8(bytes()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // The lines written between the header and the rule of the only block.
    QStringList body(int headerLines) const {
        const QStringList l = lines();
        return l.mid(headerLines, l.size() - headerLines - 1);
    }
    QTemporaryDir dir;
    test::RecordingUi* rec = nullptr;
};

TEST_F(PrintLogTest, ABlockHasItsHeaderBodyAndRuleAndCountsItsLines) {
    ASSERT_TRUE(OpenLog(true));
    for (int i = 1; i <= 5; ++i)
        WriteLog(QStringLiteral("line %1").arg(i));
    CloseLog();

    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Info);
    EXPECT_EQ(rec->shown[0].text, u"Data sent to Print Log - 10 lines written");
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 10);
    const QLocale loc;
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("Date: ") +
                                loc.toString(QDate::currentDate(), QLocale::ShortFormat) +
                                QStringLiteral(" Time: ")));
    EXPECT_EQ(l[1], u"Problem: Pilot plant");
    EXPECT_EQ(l[2], u"Study: Trial 1");
    EXPECT_EQ(l[3], u" ");
    EXPECT_EQ(l[4], u"line 1");
    EXPECT_EQ(l[9], QString(80, u'-'));
    EXPECT_TRUE(bytes().endsWith("-\r\n"));

    // A second block is appended; without the study line it has one line less.
    ASSERT_TRUE(OpenLog(false));
    WriteLog(QStringLiteral("Größe 5 µm")); // UTF-8, as other programs read it
    CloseLog();
    EXPECT_EQ(rec->shown.back().text, u"Data sent to Print Log - 5 lines written");
    EXPECT_EQ(lines().size(), 15);
    EXPECT_EQ(lines()[12], u" ");
    EXPECT_TRUE(bytes().contains("Gr\xC3\xB6\xC3\x9F"
                                 "e 5 \xC2\xB5m\r\n"));
}

// A log that an earlier version wrote in windows-1252 is turned into UTF-8
// once, as it is, before the new block goes on: no file of two encodings.
TEST_F(PrintLogTest, ALogInTheOldEncodingIsConvertedOnceBeforeAppending) {
    const QByteArray old = "H\xF6he 12 \x80\r\n" + QByteArray(80, '-') + "\r\n";
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_TRUE(OpenLog(false));
    WriteLog(QStringLiteral("Höhe 13 €"));
    CloseLog();
    const QByteArray b = bytes();
    EXPECT_TRUE(b.startsWith("H\xC3\xB6he 12 \xE2\x82\xAC\r\n" + QByteArray(80, '-') + "\r\nDate: "));
    EXPECT_TRUE(b.contains("H\xC3\xB6he 13 \xE2\x82\xAC\r\n"));
    EXPECT_EQ(rec->shown.size(), 1u);

    // Once UTF-8, it is only appended to.
    const QByteArray converted = bytes();
    ASSERT_TRUE(OpenLog(false));
    CloseLog();
    EXPECT_TRUE(bytes().startsWith(converted));
}

// A log of UTF-8 lines with a line that an older copy or a Latin-1 editor
// wrote: only that line is turned into UTF-8; the others keep their bytes.
TEST_F(PrintLogTest, OnlyTheLinesThatAreNotUtf8AreConverted) {
    const QByteArray utf8Lines = "Messung Gr\xC3\xB6\xC3\x9F"
                                 "e 12,5 \xC2\xB5m\r\n";
    const QByteArray old = utf8Lines + "Pr\xFC"
                                       "fung\r\n" +
                           utf8Lines + "no line end \xE2\x82\xAC";
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_TRUE(OpenLog(false));
    CloseLog();
    const QByteArray b = bytes();
    EXPECT_TRUE(b.startsWith(utf8Lines + "Pr\xC3\xBC"
                                         "fung\r\n" +
                             utf8Lines + "no line end \xE2\x82\xAC"
                                         "Date: "))
        << b.left(120).toStdString();
}

// The log is read only to find lines to mend, in pieces, and not again while
// it is as the program left it: a log larger than any buffer is added to.
TEST_F(PrintLogTest, ALogIsReadOnlyWhenItMayHaveChangedAndMayBeOfAnySize) {
    ASSERT_TRUE(OpenLog(false));
    CloseLog();
    EXPECT_EQ(MendLogEncoding(logPath()).bytesRead, 0);

    // Another program adds a line: the log is read again, and mended.
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("H\xF6he\r\n");
    }
    const LogEncodingMend mend = MendLogEncoding(logPath());
    EXPECT_TRUE(mend.ok);
    EXPECT_GT(mend.bytesRead, 0);
    EXPECT_EQ(mend.linesMended, 1);
    EXPECT_TRUE(bytes().endsWith("H\xC3\xB6he\r\n"));

    // More than a gigabyte (a sparse file: no disk is used), whose start is kept.
    QFile::remove(logPath());
    const qint64 large = (qint64(1) << 30) + 4096;
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Gr\xC3\xB6\xC3\x9F"
                "e\r\n");
        ASSERT_TRUE(f.resize(large));
    }
    ASSERT_TRUE(OpenLog(false));
    CloseLog();
    EXPECT_EQ(rec->shown.back().kind, BoxKind::Info) << rec->shown.back().text.toStdString();
    QFile f(logPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), large);
    EXPECT_EQ(f.read(9), QByteArray("Gr\xC3\xB6\xC3\x9F"
                                    "e\r\n"));
}

// Lines are found across the pieces the log is read in (a megabyte each).
TEST_F(PrintLogTest, LinesAreMendedAcrossThePiecesTheLogIsReadIn) {
    const qsizetype piece = qsizetype(1) << 20;
    const QByteArray head = QByteArray(piece - 1, 'a') + "\xC3\xB6\r\n"; // ö across the edge
    const QByteArray tail = QByteArray(piece - 3, 'b') + "\r\n\xFC\r\nlast \xC3";
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head + tail);
    }
    const LogEncodingMend mend = MendLogEncoding(logPath());
    EXPECT_TRUE(mend.ok);
    EXPECT_EQ(mend.linesMended, 2);
    EXPECT_EQ(bytes(), head + QByteArray(piece - 3, 'b') + "\r\n\xC3\xBC\r\nlast \xC3\x83");
}

TEST(LogEncoding, StrictUtf8) {
    const struct {
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain \t\r\n", true},
        {"\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},
        {"\xC0\x80", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xF0\x8F\xBF\xBF", false}, // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xC3", false},             // cut short
        {"\xE2\x82", false},
        {"\xFC", false},
        {"\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8(c.bytes.constData(), c.bytes.size()), c.utf8) << c.bytes.toHex().toStdString();
}

TEST_F(PrintLogTest, ALogThatCannotBeOpenedIsReportedAndNothingIsWritten) {
    settings().PrintLog = dir.filePath(QStringLiteral("no such folder/log.txt"));
    EXPECT_FALSE(OpenLog(false));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.endsWith(u" [OpenLog]"));
    WriteLog(QStringLiteral("lost"));
    CloseLog();
    EXPECT_EQ(rec->shown.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(settings().PrintLog));
}

TEST_F(PrintLogTest, LinesThatDoNotReachTheFileAreNotCountedAsWritten) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    settings().PrintLog = QStringLiteral("/dev/full"); // every write fails: the disk is full
    ASSERT_TRUE(OpenLog(false));
    WriteLog(QStringLiteral("body"));
    CloseLog();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.startsWith(
        u"Data sent to Print Log - 0 lines written; 5 lines could not be written to /dev/full"))
        << rec->shown[0].text.toStdString();
    EXPECT_EQ(app().LogLines, 0);
}

// A grid like a view's: headings, a merged title row, and data.
TextTable sampleGrid() {
    TextTable t(3, 3);
    t.setRow(0, {QStringLiteral("Run"), QStringLiteral("Yield"), QStringLiteral("Comment")});
    t.setRow(1, {QString(), QStringLiteral("A title wider than any column"), QString()});
    t.setMergedRow(1);
    t.setRow(2, {QStringLiteral("1"), QStringLiteral("12345678901"), QStringLiteral("a")});
    return t;
}

TEST_F(PrintLogTest, GridsAreWrittenInTheThreeLayouts) {
    const struct {
        int mode;
        QStringList expected;
    } cases[] = {
        {0,
         {QStringLiteral("Run\tYield\tComment"), QStringLiteral("A title wider than any column"),
          QStringLiteral("1\t12345678901\ta")}},
        // Widths 3, 11, 7: the merged title row widens nothing.
        {1,
         {QStringLiteral("Run  Yield        Comment  "),
          QStringLiteral("A title wider than any column"),
          QStringLiteral("1    12345678901  a        ")}},
        // Ten characters each: eleven are cut to nine and "_".
        {2,
         {QStringLiteral("Run        Yield      Comment    "),
          QStringLiteral("A title wider than any column"),
          QStringLiteral("1          123456789_ a          ")}},
        {3, {QStringLiteral("A title wider than any column")}}, // merged rows only
    };
    const TextTable grid = sampleGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QFile::remove(logPath());
        settings().ReportMode = static_cast<int16_t>(c.mode);
        ASSERT_TRUE(OpenLog(false));
        EXPECT_TRUE(LogGrid(0, 2, grid));
        CloseLog();
        EXPECT_EQ(body(3), c.expected);
    }
}

// A merged row of several texts heads groups of columns (the data view's
// response names over their replications): each text is written once, over
// the columns it spans; a title row of one text stays its text alone.
TEST_F(PrintLogTest, AMergedRowOfSeveralTextsKeepsEachOverItsColumns) {
    TextTable t(3, 6);
    t.setRow(0, {QString(), QStringLiteral("Treatments"), QStringLiteral("Yield of the batch"),
                 QStringLiteral("Yield of the batch"), QStringLiteral("Cost"), QStringLiteral("Cost")});
    t.setMergedRow(0);
    t.setRow(1, {QStringLiteral("Run"), QStringLiteral("Temp"), QStringLiteral("Rep #1"),
                 QStringLiteral("Rep #2"), QStringLiteral("Rep #1"), QStringLiteral("Rep #2")});
    t.setRow(2, {QStringLiteral("1"), QStringLiteral("180"), QStringLiteral("1.5"), QStringLiteral("2"),
                 QStringLiteral("30"), QStringLiteral("31")});
    const struct {
        int mode;
        QStringList expected;
    } cases[] = {
        {0,
         {QStringLiteral("\tTreatments\tYield of the batch\t\tCost\t"),
          QStringLiteral("Run\tTemp\tRep #1\tRep #2\tRep #1\tRep #2"), QStringLiteral("1\t180\t1.5\t2\t30\t31")}},
        // The name is wider than its two columns: the second widens.
        {1,
         {QStringLiteral("     Treatments  Yield of the batch  Cost            "),
          QStringLiteral("Run  Temp        Rep #1  Rep #2      Rep #1  Rep #2  "),
          QStringLiteral("1    180         1.5     2           30      31      ")}},
        // Columns of 10: a text over two of them has 21 characters.
        {2,
         {QStringLiteral("           Treatments Yield of the batch    Cost                  "),
          QStringLiteral("Run        Temp       Rep #1     Rep #2     Rep #1     Rep #2     "),
          QStringLiteral("1          180        1.5        2          30         31         ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QFile::remove(logPath());
        settings().ReportMode = static_cast<int16_t>(c.mode);
        ASSERT_TRUE(OpenLog(false));
        EXPECT_TRUE(LogGrid(0, 2, t));
        CloseLog();
        EXPECT_EQ(body(3), c.expected);
    }
}

TEST_F(PrintLogTest, AGridRowThatFailsStopsTheGridAndKeepsTheRowsBefore) {
    ASSERT_TRUE(OpenLog(false));
    EXPECT_FALSE(LogGrid(0, 5, sampleGrid())); // rows 3 to 5 do not exist
    EXPECT_TRUE(LogGrid(2, 1, sampleGrid()));  // nothing to write
    CloseLog();
    EXPECT_EQ(body(3).size(), 3);
}

TEST_F(PrintLogTest, GridViewsLogUpToTheirLastRowWithData) {
    TextTable anova(4, 3); // a table in which no row has two filled cells
    anova.setRow(0, {QStringLiteral("Source")});
    anova.setRow(1, {QStringLiteral("Title")});
    anova.setRow(2, {QString(), QStringLiteral("   ")});
    EXPECT_EQ(LastLoggedRow(anova, 1), 0);
    TextTable data(5, 3);
    data.setRow(0, {QStringLiteral("Run"), QStringLiteral("Rep 1")});
    data.setRow(2, {QStringLiteral("2"), QStringLiteral("4.5")});
    data.setRow(3, {QStringLiteral("3"), QString(), QStringLiteral("x")});
    EXPECT_EQ(LastLoggedRow(data, 0), 3);

    RegisterLogView(QStringLiteral("ANOVA"), {true, [&] { LogGridView(anova, 1); }});
    RegisterLogView(QStringLiteral("Data"), {true, [&] { LogGridView(data, 0); }});
    app().CurView = QStringLiteral("ANOVA");
    ToolsAddLog();
    EXPECT_TRUE(body(4).isEmpty());
    QFile::remove(logPath());
    data = TextTable(2, 3); // nothing filled: the heading row alone
    app().CurView = QStringLiteral("Data");
    ToolsAddLog();
    EXPECT_EQ(body(4).size(), 1);
}

TEST_F(PrintLogTest, AddToLogWritesAResponseVariable) {
    auto v = std::make_shared<RespVar>();
    v->sKey = QStringLiteral("v1");
    v->sName = QStringLiteral("Yield");
    v->sUnits = QStringLiteral("g");
    v->fTarget = TargetMax;
    app().ThisProblem()->RespVars.add(v, v->sKey);
    app().CurView = QStringLiteral("RespVar");
    app().CurKey = QStringLiteral("v1");
    ToolsAddLog();
    // With no catalogue open every key stands for its text.
    EXPECT_EQ(body(3), (QStringList{QStringLiteral("RVinf"), QStringLiteral("Name: Yield"),
                                    QStringLiteral("Desc: "), QStringLiteral("Units: g"),
                                    QStringLiteral("Target: MAXimize")}));
    EXPECT_EQ(rec->shown.back().text, u"Data sent to Print Log - 9 lines written");
}

TEST_F(PrintLogTest, AFailedBodyIsReportedAndTheBlockLeftWithoutItsRule) {
    app().CurView = QStringLiteral("RespVar");
    app().CurKey = QStringLiteral("v9"); // no such response variable
    ToolsAddLog();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.endsWith(u" [ToolsAddLog]"));
    EXPECT_EQ(lines().size(), 3); // the header only: no rule, no count
    EXPECT_EQ(app().LogFile, 0);

    rec->shown.clear();
    app().CurView = QStringLiteral("Unknown view");
    ToolsAddLog();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(lines().size(), 3);
}

TEST(PrintLogLines, AFactorAndItsLevels) {
    resetAppState();
    Factor f;
    f.sName = QStringLiteral("Temperature");
    f.sDesc = QStringLiteral("Oven");
    f.iFlag = FactorNoise;
    f.Levels = {{QStringLiteral("150"), QStringLiteral("low"), 0},
                {QStringLiteral("180"), QString(), 0}};
    EXPECT_EQ(FactorLogLines(f, QStringLiteral("No")),
              (QStringList{QStringLiteral("Facinf"), QStringLiteral("Factor: Temperature"),
                           QStringLiteral("Desc: Oven"), QStringLiteral("Levels (2):"),
                           QStringLiteral("   150 - low"), QStringLiteral("   180"),
                           QStringLiteral("NoiseF: Yes"), QStringLiteral("Facnum: Yes"),
                           QStringLiteral("Used: No")}));
}

TEST(PrintLogLines, LongTextsAreWrappedAtEightyWithNothingLost) {
    const QString label = QStringLiteral("Desc: ");
    QString blankless;
    for (int i = 0; i < 200; ++i)
        blankless += QChar(u'a' + i % 26);
    EXPECT_EQ(WrapLogText(label + blankless),
              (QStringList{label, blankless.left(80), blankless.mid(80, 80), blankless.mid(160)}));

    const QString words = QStringLiteral("Desc: ") + QString(70, u'x') +
                          QStringLiteral(" tail end") + QString(20, u'y');
    const QStringList w = WrapLogText(words);
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[0], QStringLiteral("Desc: ") + QString(70, u'x') + u' ');
    EXPECT_EQ(w[1], QStringLiteral("tail end") + QString(20, u'y'));
    EXPECT_EQ(WrapLogText(QStringLiteral("short")), QStringList{QStringLiteral("short")});
    // A control character is a place to cut, too.
    const QStringList t = WrapLogText(QString(50, u'a') + u'\t' + QString(50, u'b'));
    EXPECT_EQ(t, (QStringList{QString(50, u'a') + u'\t', QString(50, u'b')}));
}

class ViewLogTest : public PrintLogTest {
protected:
    // An editor that records the arguments it was started with.
    QString makeEditor() {
        const QString path = dir.filePath(QStringLiteral("editor.sh"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                .arg(argsFile())
                .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QString argsFile() const { return dir.filePath(QStringLiteral("args.txt")); }
    QString waitForArgs() const {
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(argsFile()) && t.elapsed() < 20000)
            QThread::msleep(20);
        QFile f(argsFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ViewLogTest, TheEditorGetsThePathAsOneArgument) {
    ASSERT_TRUE(OpenLog(false));
    CloseLog();
    rec->shown.clear();
    settings().TextEd = makeEditor();
    ToolsViewLog();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(waitForArgs(), QStringLiteral("1\n") + logPath() + u'\n');
}

TEST_F(ViewLogTest, AMissingLogOrEditorIsReported) {
    settings().TextEd = makeEditor();
    ToolsViewLog();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, u"MNerrf");

    ASSERT_TRUE(OpenLog(false));
    CloseLog();
    rec->shown.clear();
    // A setting with arguments in it names a program that does not exist; it
    // is never split into a command line.
    settings().TextEd = makeEditor() + QStringLiteral(" --evil");
    ToolsViewLog();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith(u" [ToolsViewLog]"));
    settings().TextEd.clear();
    ToolsViewLog();
    EXPECT_EQ(rec->shown.size(), 1u);
    QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(argsFile()));
}


TEST_F(PrintLogTest, AddToLogWritesAStudyWithItsFactorsResponsesAndDescription) {
    auto& p = *app().ThisProblem();
    const struct {
        const char* key;
        const char* name;
        const char* desc;
    } factors[] = {{"f1", "Temp", "Oven temperature"}, {"f2", "Speed", ""}};
    for (const auto& f : factors) {
        auto obj = std::make_shared<Factor>();
        obj->sKey = QString::fromLatin1(f.key);
        obj->sName = QString::fromLatin1(f.name);
        obj->sDesc = QString::fromLatin1(f.desc);
        p.Factors.add(obj, obj->sKey);
    }
    for (const char* key : {"v1", "v2"}) {
        auto v = std::make_shared<RespVar>();
        v->sKey = QString::fromLatin1(key);
        v->sName = key == std::string("v1") ? QStringLiteral("Yield") : QStringLiteral("Time");
        v->sDesc = QStringLiteral("measured");
        p.RespVars.add(v, v->sKey);
    }
    Study& s = *app().CurStudy;
    s.iReps = 2;
    s.sDesignName = QStringLiteral("Full factorial");
    for (const char* key : {"f1", "f2"})
        s.Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(key)}));
    auto yield = std::make_shared<StudyRespVar>();
    yield->sKey = QStringLiteral("v1");
    yield->iType = XformLog10;
    yield->fParam1 = 2.5f;
    auto time = std::make_shared<StudyRespVar>();
    time->sKey = QStringLiteral("v2");
    s.StudyRespVars.add(yield, yield->sKey);
    s.StudyRespVars.add(time, time->sKey);
    QString blankless;
    for (int i = 0; i < 200; ++i)
        blankless += QChar(u'a' + i % 26);
    s.sDesc = blankless;

    app().CurView = QStringLiteral("Study");
    ToolsAddLog();
    const QStringList expected = {
        QStringLiteral("Reps: 2"),
        QStringLiteral("DatOrder: ") + s.sSequence(),
        QStringLiteral("Design: Full factorial"),
        QStringLiteral("Factors (2):"),
        QStringLiteral("   Temp - Oven temperature"),
        QStringLiteral("   Speed - "), // the separator also without a description
        QStringLiteral("RVs (2):"),
        QStringLiteral("   Yield - measured"),
        QStringLiteral("   Time - measured"),
        QStringLiteral("Xforms: "),
        QStringLiteral("   Yield* - ") + s.TransformText(*yield),
        QStringLiteral("Desc: "),
        blankless.left(80),
        blankless.mid(80, 80),
        blankless.mid(160),
    };
    EXPECT_EQ(body(4), expected);
    EXPECT_EQ(
        rec->shown.back().text,
        QStringLiteral("Data sent to Print Log - %1 lines written").arg(4 + expected.size() + 1));
}


TEST_F(PrintLogTest, AddToLogWritesAFactorAndWhetherAStudyUsesIt) {
    auto f = std::make_shared<Factor>();
    f->sKey = QStringLiteral("f1");
    f->sName = QStringLiteral("Temp");
    f->iFlag = FactorNonNumeric;
    f->Levels = {{QStringLiteral("Low"), QString(), 0},
                 {QStringLiteral("High"), QStringLiteral("hot"), 0}};
    app().ThisProblem()->Factors.add(f, f->sKey);
    auto s = std::make_shared<Study>();
    s->sKey = QStringLiteral("s1");
    app().ThisProblem()->Studies.add(s, s->sKey);
    app().CurView = QStringLiteral("Factor");
    app().CurKey = QStringLiteral("f1");

    for (bool used : {false, true}) {
        SCOPED_TRACE(used);
        QFile::remove(logPath());
        if (used) s->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f1")}));
        ToolsAddLog();
        EXPECT_EQ(body(3),
                  (QStringList{QStringLiteral("Facinf"), QStringLiteral("Factor: Temp"),
                               QStringLiteral("Desc: "), QStringLiteral("Levels (2):"),
                               QStringLiteral("   Low"), QStringLiteral("   High - hot"),
                               QStringLiteral("NoiseF: No"), QStringLiteral("Facnum: No"),
                               used ? QStringLiteral("Used: Yes") : QStringLiteral("Used: No")}));
    }
}


TEST_F(PrintLogTest, AGridWindowIsLoggedWithItsMergedTitleRows) {
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setColumnCaptions(QStringLiteral(" |Source|SS"));
    grid.setMergeCells(true);
    grid.setText(CellRange{1, 0, 1, 2}, QStringLiteral("Title"));
    grid.setMergeRow(1, true);
    grid.setText(2, 1, QStringLiteral("A"));
    grid.setText(2, 2, QStringLiteral("12.5"));
    settings().ReportMode = 0;
    ASSERT_TRUE(OpenLog(false));
    LogGridView(FlexGridText(grid), 0);
    CloseLog();
    EXPECT_EQ(body(3), (QStringList{QStringLiteral(" \tSource\tSS"), QStringLiteral("Title"),
                                    QStringLiteral("\tA\t12.5")}));
}

} // namespace
