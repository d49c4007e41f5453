/*
 * Checks how Settings are read from an INI file, corrected, and written back. Each test writes a
 * small file into its own temporary folder, reads it through ReadSettings or ReadINI and compares
 * values, or calls WriteSettings and looks at the resulting lines. Together they fix the rules for
 * missing, empty, malformed and out-of-range values, for keeping foreign lines, and for number
 * format under another locale. The last test covers writes that fail, where the old contents must
 * survive and a reason must be returned.
 */
#include "frame/appstate.h"
#include "frame/settings.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "support/filesizelimit.h"
#include "support/userlocale.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vx;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The path lies in the fixture's temporary folder, and nothing exists there until a test calls
    // writeFile or a write function.
    QString file() const { return dir.filePath(QStringLiteral("Qerdal.INI")); }
    void writeFile(const QByteArray& text) {
        QFile f(file());
        // Opening with WriteOnly empties an existing file, so repeated calls replace the text. A
        // failed assertion here leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QStringList lines() const {
        QFile f(file());
        f.open(QIODevice::ReadOnly);
        // Empty lines are dropped, so positions in the list are not line numbers of the file,
        // though their order is the same.
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    Settings read() {
        // A new Settings object for each read keeps values from an earlier read from hiding a key
        // that was not taken from the file.
        Settings s;
        ReadSettings(s, file());
        return s;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsTest, DefaultsWithoutAFileAndAllKeysWritten) {
    // No file has been written yet, so these values are the defaults alone. Some differ from the
    // replacement for a bad value, which ConversionsAndChecks shows: MainWidth is 600 here, but 0
    // after a reading of 70000.
    const Settings s = read();
    EXPECT_EQ(s.SplitX, 3280);
    EXPECT_EQ(s.GridMode, 1);
    EXPECT_EQ(s.DefaultReps, 2);
    EXPECT_EQ(s.ReportNumber, -1);
    EXPECT_EQ(s.NumSF, 4);
    EXPECT_EQ(s.MainWidth, 600);
    EXPECT_EQ(s.DataWindow, 0xC0C0C0);
    EXPECT_EQ(s.ChartBackground, 0x80FFFF);
    EXPECT_EQ(s.ANOVAHighlights, 0xFFFF);
    EXPECT_EQ(s.Language, u"English");
    EXPECT_EQ(s.GraphFont, u"Arial");
    EXPECT_EQ(s.Headers[1], u"@C||Date: @D");
    EXPECT_TRUE(s.Headers[2].isEmpty());
    EXPECT_EQ(s.PageHeaders, 4.0f);
    EXPECT_EQ(s.HdrLinePercent, 2.0f);
    EXPECT_EQ(s.PrinterMargins, 5.0f);
    EXPECT_EQ(s.JPGQuality, 90);
    EXPECT_EQ(s.OptNetSize, 20);
    EXPECT_EQ(s.DataDir, paths::sampleDataFolder());
    EXPECT_EQ(s.PrintLog, paths::sampleDataFolder() + QStringLiteral("/VRXWPLOG.TXT"));
    EXPECT_EQ(s.ReportFile, paths::sampleDataFolder() + QStringLiteral("/VRXREP.TXT"));
    EXPECT_FALSE(s.TextEd.isEmpty());

    ASSERT_TRUE(WriteSettings(s, file()));
    const QStringList all = lines();
    // Lines with an equals sign are counted against SettingsKeyCount, so a key added to the writer
    // without raising that constant, or the reverse, fails here. The section headers are counted
    // separately below.
    int keys = 0;
    for (const QString& l : all)
        if (l.contains(u'=')) ++keys;
    // Keys whose value is empty, such as File4, are written too and are part of this count.
    EXPECT_EQ(keys, SettingsKeyCount);
    EXPECT_EQ(all.filter(QStringLiteral("[")).size(), 7);
    // The writer's order: DataDir before TextEd; colours in hexadecimal.
    EXPECT_LT(all.indexOf(QRegularExpression(QStringLiteral("DataDir=.*"))),
              all.indexOf(QRegularExpression(QStringLiteral("TextEd=.*"))));
    EXPECT_TRUE(all.contains(QStringLiteral("DataWindow=&HC0C0C0")));
    EXPECT_TRUE(all.contains(QStringLiteral("ChartAxisText=&H0")));
    EXPECT_TRUE(all.contains(QStringLiteral("ReportNumber=-1")));
    EXPECT_TRUE(all.contains(QStringLiteral("Header1=@C||Date: @D")));
    EXPECT_TRUE(all.contains(QStringLiteral("File4=")));

    // Written and read back, every value survives.
    const Settings back = read();
    // The fields compared cover a colour, a floating-point number, a list of strings and a plain
    // string, which are converted in different ways.
    EXPECT_EQ(back.DataWindow, s.DataWindow);
    EXPECT_EQ(back.PrinterMargins, s.PrinterMargins);
    EXPECT_EQ(back.Headers, s.Headers);
    EXPECT_EQ(back.TextEd, s.TextEd);
}

TEST_F(SettingsTest, ConversionsAndChecks) {
    // The getter returns double so that one table can hold integer, floating-point and colour
    // fields. The exact comparison holds because fractions such as 12.5 and 3.5 have exact binary
    // forms.
    struct Case { const char* line; std::function<double(const Settings&)> get; double want; };
    // Halves round to the even neighbour: NumSF=2.5 gives 2 and 3.5 gives 4. Text after a number
    // is ignored, so "5 figures" gives 5, while text without a leading number gives 0. The range
    // check follows the conversion: an empty NumSF becomes 0, which is out of range and turns into
    // 4, but an empty TreeIcons stays 0, which is allowed. A replacement need not equal the
    // default for a missing key: PrinterMargins=25 gives 4, whereas a missing key gives 5.
    const Case cases[] = {
        {"[General]\nNumSF=9", [](auto& s) { return s.NumSF; }, 4},
        {"[General]\nNumSF=7", [](auto& s) { return s.NumSF; }, 7},
        {"[General]\nNumSF=2.5", [](auto& s) { return s.NumSF; }, 2},
        {"[General]\nNumSF=3.5", [](auto& s) { return s.NumSF; }, 4},
        {"[General]\nNumSF=5 figures", [](auto& s) { return s.NumSF; }, 5},
        {"[General]\nNumSF=", [](auto& s) { return s.NumSF; }, 4}, // empty: 0, then checked
        {"[General]\nReportNumber=-5", [](auto& s) { return s.ReportNumber; }, -5},
        {"[General]\nReportNumber=1000", [](auto& s) { return s.ReportNumber; }, 1},
        {"[General]\nTreeIcons=5", [](auto& s) { return s.TreeIcons; }, 1},
        {"[General]\nTreeIcons=0", [](auto& s) { return s.TreeIcons; }, 0},
        {"[General]\nTreeIcons=", [](auto& s) { return s.TreeIcons; }, 0},
        {"[General]\nMainWidth=70000", [](auto& s) { return s.MainWidth; }, 0},
        {"[General]\nMainX=-40", [](auto& s) { return s.MainX; }, -40},
        {"[General]\nDefaultReps=31", [](auto& s) { return s.DefaultReps; }, 2},
        {"[General]\nDefaultReps=30", [](auto& s) { return s.DefaultReps; }, 30},
        {"[General]\nReportColWidth=7", [](auto& s) { return s.ReportColWidth; }, 10},
        {"[Graphs]\nPrinterMargins=25", [](auto& s) { return s.PrinterMargins; }, 4},
        {"[Graphs]\nPrinterMargins=abc", [](auto& s) { return s.PrinterMargins; }, 0},
        {"[Graphs]\nPrinterMargins=12.5", [](auto& s) { return s.PrinterMargins; }, 12.5},
        {"[Graphs]\nPageHeaders=3.5", [](auto& s) { return s.PageHeaders; }, 3.5},
        // A file that holds a decimal comma reads back the same.
        {"[Graphs]\nPrinterMargins=12,5", [](auto& s) { return s.PrinterMargins; }, 12.5},
        {"[Graphs]\nPageHeaders=3,5", [](auto& s) { return s.PageHeaders; }, 3.5},
        {"[Graphs]\nPageHeaders=4.5", [](auto& s) { return s.PageHeaders; }, 4},
        {"[Graphs]\nHdrLinePercent=11", [](auto& s) { return s.HdrLinePercent; }, 2},
        {"[Graphs]\nHeadersFlag=-3", [](auto& s) { return s.HeadersFlag; }, 0},
        {"[Graphs]\nHeadersFlag=7", [](auto& s) { return s.HeadersFlag; }, 7},
        {"[Graphs]\nJPGQuality=100", [](auto& s) { return s.JPGQuality; }, 90},
        {"[Graphs]\nJPGQuality=10", [](auto& s) { return s.JPGQuality; }, 10},
        {"[Colors]\nDataWindow=&HFF", [](auto& s) { return s.DataWindow; }, 255},
        {"[Colors]\nDataWindow=red", [](auto& s) { return s.DataWindow; }, 0},
        {"[Colors]\nDataWindow=", [](auto& s) { return s.DataWindow; }, 0},
        {"[Colors]\nDataWindow=65280", [](auto& s) { return s.DataWindow; }, 65280},
        {"[Extras]\nOptNetSize=51", [](auto& s) { return s.OptNetSize; }, 20},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole file, so the line under test is the only key present and
        // cannot be affected by an earlier case.
        writeFile(QByteArray(c.line) + '\n');
        EXPECT_EQ(c.get(read()), c.want) << c.line;
    }
}

TEST_F(SettingsTest, StringsEmptyVersusMissingAndCut) {
    // 300 characters are more than a string value may have; the reader keeps the first 255, as
    // checked below.
    const QByteArray longEd(300, 'e');
    writeFile("[General]\nLanguage=\nTextEd=" + longEd + "\n[RecentList]\nFile2=/d/b.VRQ\n");
    const Settings s = read();
    EXPECT_TRUE(s.Language.isEmpty()); // present but empty: not the default
    EXPECT_EQ(s.TextEd, QString(255, u'e'));
    // The number in the key is the index in the array: File2 lands in RecentFiles[2], and the
    // missing File1 leaves RecentFiles[1] empty.
    EXPECT_EQ(s.RecentFiles[2], u"/d/b.VRQ");
    EXPECT_TRUE(s.RecentFiles[1].isEmpty());
    EXPECT_EQ(s.CompanyName, QString());
}

TEST_F(SettingsTest, RedColourIsWrittenBackAsBlackAndOtherLinesKept) {
    writeFile("; my notes\n[Colors]\nDataWindow=red\n[Custom]\nMine=1\n");
    const Settings s = read();
    // The write goes into the existing file instead of starting a new one, which is how the note
    // on the first line and the unknown Custom section survive. The colour that could not be read
    // had become 0 and is now stored as such.
    ASSERT_TRUE(WriteSettings(s, file()));
    const QStringList all = lines();
    EXPECT_TRUE(all.contains(QStringLiteral("DataWindow=&H0")));
    EXPECT_EQ(all.first(), u"; my notes");
    EXPECT_TRUE(all.contains(QStringLiteral("Mine=1")));
}

// The file is the same whatever the user's locale: "." is its decimal point.
TEST_F(SettingsTest, NumbersAreWrittenWithAPointInADecimalCommaLocale) {
    // The locale is changed only for the lifetime of this object, so it covers both the reads and
    // the write and is put back when the test ends.
    test::ScopedUserLocale de(test::german());
    writeFile("[Graphs]\nPrinterMargins=12,5\n");
    const Settings s = read();
    EXPECT_EQ(s.PrinterMargins, 12.5f);
    ASSERT_TRUE(WriteSettings(s, file()));
    EXPECT_TRUE(lines().contains(QStringLiteral("PrinterMargins=12.5")));
    // This second read is still under the German locale and proves that the point form is
    // understood there, not just the comma form read first.
    EXPECT_EQ(read().PrinterMargins, 12.5f);
}

TEST_F(SettingsTest, ReadAndWriteSingleKeys) {
    writeFile("[General]\nEmpty=\n");
    // The fallback "d" is for a key that is absent; a key that is present without a value returns
    // an empty string.
    EXPECT_EQ(ReadINI(QStringLiteral("General"), QStringLiteral("Empty"), QStringLiteral("d"), file()),
              QString());
    EXPECT_EQ(ReadINI(QStringLiteral("General"), QStringLiteral("Gone"), QStringLiteral("d"), file()),
              u"d");
    EXPECT_TRUE(WriteINI(QStringLiteral("General"), QStringLiteral("Gone"), QStringLiteral("x"), file()));
    // Section and key names are matched without regard to letter case, so "general" and "GONE"
    // find the value just written under "General" and "Gone".
    EXPECT_EQ(ReadINI(QStringLiteral("general"), QStringLiteral("GONE"), QString(), file()), u"x");
}

// A settings file that cannot be written whole (a full disk; here a
// file-size limit) keeps what it held, byte for byte, and the reason is
// given: a small file is the one that was emptied, as its one buffered write
// failed only in the replace, unnoticed. A settings file that is there but
// no file the program can read (a folder, a pipe) is not replaced either.
TEST_F(SettingsTest, AFailedWriteKeepsTheFileAsItWasAndSaysWhy) {
    // These 35 bytes fit easily under the limit of 256 set below, but the full set of keys does
    // not, so the failure hits the new contents and not the old.
    const QByteArray before = "[General]\nNumSF=5\nCompanyName=Acme\n";
    writeFile(before);
    Settings s = read();
    s.CompanyName = QStringLiteral("Changed");
    QString why;
    bool written = true;
    {
        // The limit lasts only for this block; it must be gone before the checks, since it would
        // also apply to other files the test process writes.
        test::FileSizeLimit limit(256);
        ASSERT_TRUE(limit.active());
        written = WriteSettings(s, file(), &why);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(why.isEmpty());
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the bytes, not parsed values, also catches a file that was cut short or partly
    // rewritten.
    EXPECT_EQ(f.readAll(), before);

    const QString pipe = dir.filePath(QStringLiteral("pipe.INI"));
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so a reader that opened it blindly would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Settings fromPipe;
    ReadSettings(fromPipe, pipe); // returns at once, with the defaults
    EXPECT_EQ(fromPipe.NumSF, 4);
    EXPECT_FALSE(WriteSettings(fromPipe, pipe, &why));
    EXPECT_TRUE(why.contains(u"pipe")) << why.toStdString();
    // The pipe must still be there and still not be a regular file: a write that replaced it by
    // renaming a new file over it would fail this check.
    EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
}
