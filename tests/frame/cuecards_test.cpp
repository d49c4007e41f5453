/*
 * Exercises reading, showing, sealing and resetting of cue card files. A card is a "!" header with
 * a topic and a hexadecimal checksum, then a title line and text lines up to the next "!" line.
 * The fixture writes such a file into a temporary program folder; CueCards looks a topic up there
 * and leaves its text in app().CueText, a shell hook records each showing, and the recorder
 * collects message boxes. State, hooks and program folder are global, so tests that change them
 * must put them back.
 */
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/shellhooks.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/vxerror.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Each character adds its code less 31, times its position counted from 1. The sum is 32 bits
// wide, but each product must fit 16 bits: 91 x 360 = 32760 does, so 360 z's give 5913180, while
// 91 x 361 = 32851 raises the overflow error.
TEST(CueCardChecksum, LinesSumTheirWeightedCodes) {
    const struct {
        QString line;
        int32_t sum;
    } cases[] = {
        {QStringLiteral("abc"), 404}, // (97-31)x1 + (98-31)x2 + (99-31)x3
        {QString(), 0},
        {QStringLiteral(" "), 1},
        {QStringLiteral("A"), 34},
        {QString(QChar(1)), -30},        // a control character takes away
        {QStringLiteral("\u00E9"), 202}, // é is byte 233 in the 8-bit code page
        {QString(360, u'z'), 91 * 360 * 361 / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(LineChecksum(c.line), c.sum);
    }
    // At position 361, (122 - 31) x 361 leaves the 16-bit range.
    try {
        LineChecksum(QString(361, u'z'));
        ADD_FAILURE() << "no overflow";
    } catch (const VxError& e) {
        EXPECT_EQ(e.number(), ErrOverflow);
    }
}

// The value after the comma is read as hexadecimal up to the first character that is no digit, so
// 12G gives 18; a missing or empty value counts as 0. Four digits are not taken as negative (8000
// is 32768), and the eight digits of -5 come out as 65536 - 5 = 65531.
TEST(CueCardChecksum, StoredValuesAndTheirText) {
    const struct {
        const char* header;
        int32_t value;
    } stored[] = {
        {"!T,FFFF", 65535},
        {"!T,ffff", 65535},
        {"!T,0000", 0},
        {"!T", 0},
        {"!T,", 0},
        {"!T,8000", 32768},
        {"!T,0194", 404},
        {"!T,12G", 18},
        {"!T,1E240", 123456}, // five digits: a 32-bit value, never a card's low 16 bits
        {"!T,FFFFFFFB", 65531},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(StoredChecksum(QString::fromLatin1(c.header)), c.value);
    }
    // Four digits are written, padded with zeros: 123456 is 1E240, stored as E240, which reads
    // back as 57920. A computed sum must therefore be masked to 16 bits before it is compared with
    // a stored one.
    const struct {
        int32_t sum;
        const char* text;
    } written[] = {{123456, "E240"}, {-5, "FFFB"}, {404, "0194"}, {0, "0000"}, {65535, "FFFF"}};
    for (const auto& c : written) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(ChecksumText(c.sum), QString::fromLatin1(c.text));
        // What is written reads back as the low 16 bits of the sum, so the card matches.
        EXPECT_EQ(StoredChecksum(QStringLiteral("!T,") + ChecksumText(c.sum)), c.sum & 0xFFFF);
    }
}

class CueCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        rec = &test::installRecorder();
        ASSERT_TRUE(dir.isValid());
        paths::setProgramFolder(dir.path());
        // CueText is copied at the moment of the call, so later lookups do not alter what was
        // recorded. The hook captures this, which is why TearDown must clear the hooks before the
        // fixture is destroyed.
        shellHooks().showCueCard = [this](int style) { shown.push_back({style, app().CueText}); };
    }
    void TearDown() override {
        shellHooks() = ShellHooks{};
        paths::setProgramFolder({});
        setUi(nullptr);
        resetAppState();
    }
    // Writes the card file as shipped: checksums computed, 8-bit, CR LF.
    void writeCards(const QStringList& lines, bool seal = true) {
        QFile f(dir.filePath(QStringLiteral("CueCards.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // With seal off the lines go out as given, so a test can keep stale or missing checksums.
        // The file is flushed and closed when f goes out of scope, before the code under test
        // opens it.
        for (const QString& l : seal ? SealCueCards(lines) : lines)
            f.write(cp1252::encode(l) + "\r\n");
    }
    // Tests change these lines by index (1, 3 and 5 in Data, 10 in DW01), so inserting or removing
    // a line here shifts what they edit.
    QStringList standardCards() const {
        return {QStringLiteral("!Data"),
                QStringLiteral("Entering data"),
                QStringLiteral("First"),
                QStringLiteral("  line  "),
                QString(),
                QStringLiteral("Next"),
                QStringLiteral("!Empty"),
                QStringLiteral("Only a title"),
                QStringLiteral("!DW01"),
                QStringLiteral("Use a full factorial"),
                QStringLiteral("with %i runs."),
                QStringLiteral("!EOF")};
    }
    struct Shown {
        int style;
        QString text;
    };
    std::vector<Shown> shown;
    QTemporaryDir dir;
    test::RecordingUi* rec = nullptr;
};

TEST_F(CueCardTest, ACardIsShownWithItsTitleAndItsTextJoinedIntoParagraphs) {
    writeCards(standardCards());
    CueCards(QStringLiteral("Data"), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].style, 1);
    // The first line becomes the title, ended by a bar. Each text line is trimmed and gets one
    // blank in front, and the empty line turns into a paragraph break, hence the blanks on both
    // sides of it.
    EXPECT_EQ(shown[0].text, u"Entering data| First line \r\n\r\n Next");
    EXPECT_TRUE(rec->shown.empty());

    CueCards(QStringLiteral("Empty"), 0); // a title and no text
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, u"Only a title|");
}

// A topic must match in full and in letter case: neither data nor Dat finds Data. A missing card
// is no error, so no message box appears.
TEST_F(CueCardTest, AnUnknownTopicShowsNothing) {
    writeCards(standardCards());
    for (const char* topic : {"data", "Dat", "Missing", ""}) {
        CueCards(QString::fromLatin1(topic), 0);
        EXPECT_TRUE(app().CueText.isEmpty());
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(CueCardTest, ACardChangedByHandIsMarkedEdited) {
    const struct {
        int line; // of the sealed file
        QString newText;
        QString expected; // CueText
    } cases[] = {
        {1, QStringLiteral("Entering your data"),
         QStringLiteral("Entering your data (Edited)| First line \r\n\r\n Next")},
        {5, QStringLiteral("Later"),
         QStringLiteral("Entering data (Edited)| First line \r\n\r\n Later")},
        // Only the blanks around a line change: the text shown is the same.
        {3, QStringLiteral(" line"),
         QStringLiteral("Entering data (Edited)| First line \r\n\r\n Next")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Sealing comes before the change, so the header keeps the sum of the old text. The sum
        // covers the raw line: at index 3 it drops from 1360 to 1043, because blanks count and
        // shift the letters' positions, although the trimmed text is equal.
        QStringList lines = SealCueCards(standardCards());
        lines[c.line] = c.newText;
        writeCards(lines, false);
        CueCards(QStringLiteral("Data"), 0);
        EXPECT_EQ(app().CueText, c.expected);
    }
}

// None of these cards is shown, but only a header with no line after it and an overflowing
// checksum bring up a message box; a file that ends after the title without !EOF brings up none.
TEST_F(CueCardTest, DamagedFilesAreReported) {
    const struct {
        QStringList lines;
        bool boxShown;
    } cases[] = {
        {{QStringLiteral("!Other"), QStringLiteral("x"), QStringLiteral("!Data")},
         true},                                                           // no title
        {{QStringLiteral("!Data,0000"), QStringLiteral("Title")}, false}, // title, then the end
        {{QStringLiteral("!Data"), QStringLiteral("Title"), QString(400, u'z'),
          QStringLiteral("!EOF")},
         true}, // a line whose checksum overflows
    };
    for (const auto& c : cases) {
        rec->shown.clear();
        writeCards(c.lines, false);
        CueCards(QStringLiteral("Data"), 0);
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(app().CueText.isEmpty());
        ASSERT_EQ(rec->shown.size(), c.boxShown ? 1u : 0u);
        if (c.boxShown) {
            EXPECT_TRUE(rec->shown[0].text.endsWith(u" [CueCards]"));
        }
    }
    QFile::remove(dir.filePath(QStringLiteral("CueCards.TXT")));
    rec->shown.clear();
    CueCards(QStringLiteral("Data"), 0);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.contains(u"CueCards.TXT"));
}

// Here no line is treated as a title, and %i stays unfilled. A changed card is marked by a leading
// asterisk instead of (Edited).
TEST_F(CueCardTest, WizardAdviceIsTheWholeCardAsText) {
    writeCards(standardCards());
    EXPECT_EQ(DesWizText(QStringLiteral("DW01")), u" Use a full factorial with %i runs.");
    EXPECT_EQ(DesWizText(QStringLiteral("DW99")), u"");
    QStringList lines = SealCueCards(standardCards());
    lines[10] = QStringLiteral("with %i runs!");
    writeCards(lines, false);
    EXPECT_EQ(DesWizText(QStringLiteral("DW01")), u"* Use a full factorial with %i runs!");
    EXPECT_TRUE(rec->shown.empty());
}

// The administrator's reset of every checksum in a file.
TEST_F(CueCardTest, TheResetRecomputesEveryChecksumInPlace) {
    // The cards cover a wrong checksum, a header without a comma and a card with no lines, whose
    // sum is 0.
    writeCards({QStringLiteral("!Data,1234"), QStringLiteral("Entering data"), QStringLiteral("  text  "),
                QStringLiteral("!NoComma"), QStringLiteral("abc"),
                QStringLiteral("!Zero,FFFF"), QStringLiteral("!EOF"),
                QStringLiteral("after the end")},
               false);
    const QString path = dir.filePath(QStringLiteral("CueCards.TXT"));
    ResetCueCardFile(path);
    const int32_t data = LineChecksum(QStringLiteral("Entering data")) + LineChecksum(QStringLiteral("  text  "));
    EXPECT_EQ(ReadCueCardLines(path),
              (QStringList{QStringLiteral("!Data,") + ChecksumText(data), QStringLiteral("Entering data"),
                           QStringLiteral("  text  "), QStringLiteral("!NoComma,0194"), // abc sums to 404
                           QStringLiteral("abc"), QStringLiteral("!Zero,0000"), QStringLiteral("!EOF")}));
    // The raw bytes are checked as well, because the list of lines cannot show the line ends or
    // that the file stops after !EOF.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("abc\r\n!Zero,0000\r\n!EOF\r\n"));
    f.close();
    CueCards(QStringLiteral("Data"), 0);
    EXPECT_EQ(app().CueText.section(u'|', 0, 0), u"Entering data");

    // A file without its last line gets one.
    writeCards({QStringLiteral("!Only"), QStringLiteral("Title")}, false);
    ResetCueCardFile(path);
    EXPECT_EQ(ReadCueCardLines(path).last(), u"!EOF");
}

// Each card takes two lines, so the header of card 50 is at index 2 x 49 = 98. The folder listing
// at the end shows that neither the successful nor the failed reset leaves a second file behind.
TEST_F(CueCardTest, FiftyCardsAreResetAFiftyFirstLeavesTheFileAsItWas) {
    const QString path = dir.filePath(QStringLiteral("CueCards.TXT"));
    for (int cards : {50, 51}) {
        SCOPED_TRACE(cards);
        QStringList lines;
        for (int i = 1; i <= cards; ++i) lines << QStringLiteral("!T%1,0").arg(i) << QStringLiteral("Card %1").arg(i);
        lines << QStringLiteral("!EOF");
        writeCards(lines, false);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        if (cards == 50) {
            ResetCueCardFile(path);
            EXPECT_EQ(ReadCueCardLines(path).at(98), QStringLiteral("!T50,") + ChecksumText(LineChecksum(QStringLiteral("Card 50"))));
        } else {
            EXPECT_THROW(ResetCueCardFile(path), VxError);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before);
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CueCards.TXT")});
}

// The file the build ships beside the program.
TEST(ShippedCueCards, EveryCardIsThereAndNoneIsMarkedEdited) {
    const QStringList lines = ReadCueCardLines(vx::test::builtFile(QStringLiteral("CueCards.TXT")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), u"!EOF");
    QSet<QString> topics;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(u'!') || lines[i] == u"!EOF") continue;
        const QString topic = lines[i].mid(1).section(u',', 0, 0);
        topics.insert(topic);
        int32_t sum = 0;
        // The title and text lines are summed, and the low 16 bits compared with the header. A
        // card edited without sealing the file again fails here.
        for (qsizetype j = i + 1; j < lines.size() && !lines[j].startsWith(u'!'); ++j)
            sum += LineChecksum(lines[j]);
        EXPECT_EQ(sum & 0xFFFF, StoredChecksum(lines[i])) << topic.toStdString();
    }
    EXPECT_LE(topics.size(), MaxCueCards);
    // Every view of the main window's right pane has its card, and so have the
    // dialogs' help buttons. The input-process-output diagram and the worksheet
    // explain themselves: the button shows nothing there, as for any topic
    // without a card.
    for (const char* t : {"Problem", "Factor", "RespVar", "Study", "Data", "HdrHelp", "ANOM", "RunChart",
                          "FXPlot", "Pairwise", "Response", "MMP", "Residuals", "Scree", "Contour",
                          "RSM", "Residuals2", "Scattergram", "MultiChart", "ANOVA", "Regression",
                          "Stats", "Pooling", "Calc", "NonLin", "APR"})
        EXPECT_TRUE(topics.contains(QString::fromLatin1(t))) << t;

    // The header help names every macro.
    resetAppState();
    // Without the fixture, the test has to set and clear the program folder itself; the card's
    // text stays in CueText after that.
    paths::setProgramFolder(vx::test::builtFolder());
    CueCards(QStringLiteral("HdrHelp"), 0);
    paths::setProgramFolder({});
    const QString card = app().CueText;
    EXPECT_FALSE(card.section(u'|', 0, 0).endsWith(u"(Edited)"));
    for (const char* m : {"@C", "@D", "@F", "@G", "@N", "@P", "@S", "@V", "@@"})
        EXPECT_TRUE(card.contains(QString::fromLatin1(m))) << m;
    resetAppState();
}

} // namespace
