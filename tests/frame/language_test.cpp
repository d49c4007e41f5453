#include "frame/appstate.h"
#include "frame/language.h"
#include "langfixture.h"
#include "support/testpaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        ASSERT_TRUE(dir.isValid());
        test::makeStandardCatalogue(path());
    }
    void TearDown() override { resetAppState(); }
    QString path() const { return dir.filePath(QStringLiteral("VRXlang.db")); }
    QTemporaryDir dir;
};

struct LookupCase {
    const char* language;
    const char* key;
    const char* expected;
};

TEST_F(LanguageTest, LookupsFallBackToEnglishAndThenToTheKey) {
    const LookupCase cases[] = {
        {"Deutsch", "MNmsg1", "Alle Daten entfernen?"},
        {"Deutsch", "mnmsg1", "Alle Daten entfernen?"}, // keys are case-blind
        {"Deutsch", "FacNum", "Numeric factor"},        // Null cell: English
        {"Deutsch", "Facnum", "Numeric factor"},        // the same key
        {"Deutsch", "Bare", ""},                        // English Null as well
        {"Deutsch", "Missing", "Missing"},              // no row: the key
        {"Deutsch", "MN'msg1", "MN'msg1"},              // a quote is just part of a key
        {"Deutsch", "x' OR '1'='1", "x' OR '1'='1"},
        {"Klingon", "MNmsg1", "Clear all data?"}, // no such column: English
        {"", "Target", "Target"},
        {"deutsch", "MNmsg1", "Clear all data?"}, // column names compare exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.key);
        ASSERT_TRUE(OpenLanguage(path(), QString::fromUtf8(c.language)));
        EXPECT_EQ(GetText(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
    }
}

TEST_F(LanguageTest, WindowTextsFallBackToTheEnglishInTheCode) {
    const LookupCase cases[] = {
        {"Deutsch", "mnmsg1", "Alle Daten entfernen?"},
        {"Deutsch", "FacNum", "Numeric factor"}, // the catalogue's English
        {"English", "Target", "Target"},         // the catalogue's text, even when it is the key
        {"Deutsch", "Missing", "code's text"},   // no row
        {"Deutsch", "Bare", "code's text"},      // a row without text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.key);
        ASSERT_TRUE(OpenLanguage(path(), QString::fromUtf8(c.language)));
        EXPECT_EQ(uiText(c.key, "code's text"), QString::fromUtf8(c.expected));
    }
    CloseLanguage();
    EXPECT_EQ(uiText("MNmsg1", "code's text"), u"code's text");
}

TEST_F(LanguageTest, ChoosesTheColumnByPositionAmongAllColumns) {
    ASSERT_TRUE(OpenLanguage(path(), QStringLiteral("Deutsch")));
    EXPECT_EQ(app().LangColumn, 3);
    ASSERT_TRUE(OpenLanguage(path(), QStringLiteral("English")));
    EXPECT_EQ(app().LangColumn, 2);
    // The fixed columns take part in the search too.
    ASSERT_TRUE(OpenLanguage(path(), QStringLiteral("Src")));
    EXPECT_EQ(app().LangColumn, 0);
    EXPECT_EQ(LanguageList(), u"English|Deutsch");
}

TEST_F(LanguageTest, WrappersAndAClosedCatalogue) {
    ASSERT_TRUE(OpenLanguage(path(), QStringLiteral("Deutsch")));
    EXPECT_EQ(GetTextSpaced(QStringLiteral("Target")), u"Zielwert ");
    EXPECT_EQ(GetTextLabel(QStringLiteral("Target")), u"Zielwert: ");
    EXPECT_EQ(GetTextSpaced(QStringLiteral("Nokey")), u"Nokey ");

    app().XlateOff = true;
    CloseLanguage();
    EXPECT_FALSE(app().LangOpen);
    EXPECT_FALSE(app().XlateOff);
    EXPECT_EQ(GetText(QStringLiteral("Target")), u"Target");
    EXPECT_EQ(GetText(QStringLiteral("MNmsg1")), u"MNmsg1");
    EXPECT_TRUE(LanguageList().isEmpty());
    CloseLanguage(); // a second close does nothing
    EXPECT_FALSE(app().LangOpen);
}

TEST_F(LanguageTest, ACatalogueThatCannotBeOpenedSaysWhy) {
    QFile text(dir.filePath(QStringLiteral("notes.db")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is not a database, just some text that is long enough to look like a header.");
    text.close();
    SqlDb empty;
    ASSERT_TRUE(empty.open(dir.filePath(QStringLiteral("empty.db")), SqlDb::Mode::Create));
    ASSERT_TRUE(empty.exec(QStringLiteral("CREATE TABLE Other (x)")));
    empty.close();

    for (const char* name : {"missing.db", "notes.db", "empty.db"}) {
        SCOPED_TRACE(name);
        const QString p = dir.filePath(QString::fromLatin1(name));
        EXPECT_FALSE(OpenLanguage(p, QStringLiteral("English")));
        EXPECT_FALSE(app().LangOpen);
        EXPECT_FALSE(LanguageError().isEmpty());
        EXPECT_EQ(GetText(QStringLiteral("Target")), u"Target");
    }
    EXPECT_TRUE(LanguageError().contains(u"Forms"));
}

// Copies of the program share the catalogue: it is opened read-only, so a
// second reader (another running copy) opens and reads it at the same time.
TEST_F(LanguageTest, ASecondCopyReadsTheCatalogueAtTheSameTime) {
    ASSERT_TRUE(OpenLanguage(path(), QStringLiteral("Deutsch")));
    SqlDb second;
    ASSERT_TRUE(second.open(path(), SqlDb::Mode::ReadOnly)) << second.lastError().toStdString();
    auto st = second.prepare(QStringLiteral("SELECT Deutsch FROM Strings WHERE Tag = 'Target'"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), u"Zielwert");
    EXPECT_EQ(GetText(QStringLiteral("Target")), u"Zielwert");
    // Nobody can write through the program's handle.
    EXPECT_FALSE(app().LangDb.exec(QStringLiteral("DELETE FROM Strings")));
}

TEST(PercentS, ReplacesTheFirstOccurrenceOnly) {
    const struct {
        const char* text;
        const char* value;
        const char* expected;
    } cases[] = {
        {"no placeholder", "X", "no placeholder"},
        {"a%sb%sc", "X", "aXb%sc"},
        {"%s", "", ""},
        {"100%", "X", "100%"},
        {"%%s", "X", "%X"},
        {"Run %s of %s", "3", "Run 3 of %s"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FormatPercentS(text, QString::fromUtf8(c.value)), QString::fromUtf8(c.expected));
        QString inPlace = text;
        ReplacePercentS(inPlace, QString::fromUtf8(c.value));
        EXPECT_EQ(inPlace, QString::fromUtf8(c.expected));
    }
    // Two values go in by two calls, in order.
    QString t = QStringLiteral("Enter %s or %s");
    ReplacePercentS(t, QStringLiteral("MAX"));
    ReplacePercentS(t, QStringLiteral("MIN"));
    EXPECT_EQ(t, u"Enter MAX or MIN");
}

// Numbered places take their values wherever a translation puts them; a
// text of "%s" places takes the values in turn; nothing put in is read
// again.
TEST(Placeholders, NumberedPlacesTakeTheirValuesInAnyOrder) {
    const struct {
        const char* text;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"%1 of %2", {"Temp", "9"}, "Temp of 9"},
        {"at most %2: %1 passes it", {"Temp", "9"}, "at most 9: Temp passes it"},
        {"%2%1%2", {"a", "b"}, "bab"},
        {"%s then %s", {"a", "b"}, "a then b"},
        {"%1 and %s", {"a"}, "a and %s"},      // numbered: "%s" is text
        {"%1 %2 %3", {"a", "b"}, "a b %3"},   // no value: the place stays
        {"%1/%2", {"%2", "%1"}, "%2/%1"},     // values are not read again
        {"%s, %s", {"%s", "x"}, "%s, x"},
        {"100% of %1", {"a"}, "100% of a"},
        {"%", {"a"}, "%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlaceholders(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.expected))
            << c.text;
}

// A control's caption read by itself, as the catalogue's one row for it
// gives it: the language's column, else English when that cell is Null;
// none when there is no row.
std::optional<QString> captionAlone(SqlDb& db, const QString& language, const QString& src, int idx) {
    const QString column = db.tableColumns(QStringLiteral("Forms")).contains(language)
                               ? language
                               : QStringLiteral("English");
    SqlStatement st = db.prepare(QStringLiteral("SELECT \"%1\", English FROM Forms "
                                                "WHERE Src = ?1 COLLATE NOCASE AND Idx = ?2 LIMIT 1")
                                     .arg(column));
    st.bind(1, src).bind(2, idx);
    if (!st.step()) return std::nullopt;
    if (!st.isNull(0)) return st.text(0);
    return st.isNull(1) ? QString() : st.text(1);
}

// A window's captions read at once are the captions read one by one: for
// the shipped catalogue in each of its languages, and for rows that sit
// next to a window's own in the index (a longer window name, a shorter
// one, other letter case, indexes stored as real numbers or text).
TEST(FormCaptions, AreTheCaptionsReadOneByOne) {
    resetAppState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fixture = dir.filePath(QStringLiteral("VRXlang.db"));
    test::makeCatalogue(fixture, {},
                        {{QStringLiteral("frmMain.cmdOK"), -1, QStringLiteral("OK"), QStringLiteral("Gut")},
                         {QStringLiteral("FRMMAIN.lblA"), 0, QStringLiteral("A"), {}},
                         {QStringLiteral("frmMainX.cmdOK"), -1, QStringLiteral("X"), {}},
                         {QStringLiteral("frmMai.cmdOK"), -1, QStringLiteral("short"), {}},
                         {QStringLiteral("frmMain"), -1, QStringLiteral("bare"), {}},
                         {QStringLiteral("frmMain..dots"), 3, QStringLiteral("dots"), {}}});
    {
        SqlDb db;
        ASSERT_TRUE(db.open(fixture, SqlDb::Mode::ReadWrite));
        ASSERT_TRUE(db.exec(QStringLiteral(
            "INSERT INTO Forms VALUES ('frmMain.optReal', 2.0, 'two', NULL);"
            "INSERT INTO Forms VALUES ('frmMain.optHalf', 2.5, 'half', NULL);"
            "INSERT INTO Forms VALUES ('frmMain.optText', 'x', 'text', NULL);")));
    }
    struct Catalogue {
        QString path;
        QStringList windows;
    };
    const Catalogue catalogues[] = {
        {fixture, {QStringLiteral("frmMain"), QStringLiteral("frmmain"), QStringLiteral("frmMai")}},
        {test::builtFile(QStringLiteral("VRXlang.db")), {}},
    };
    for (const Catalogue& c : catalogues) {
        SqlDb db;
        ASSERT_TRUE(db.open(c.path, SqlDb::Mode::ReadOnly));
        std::vector<std::pair<QString, int>> rows;
        QStringList windows = c.windows;
        SqlStatement all = db.prepare(QStringLiteral("SELECT Src, Idx FROM Forms"));
        while (all.step()) {
            rows.emplace_back(all.text(0), int(all.integer(1)));
            const QString window = all.text(0).section(u'.', 0, 0);
            if (!windows.contains(window)) windows << window;
        }
        for (const char* language : {"English", "Deutsch"}) {
            ASSERT_TRUE(OpenLanguage(c.path, QString::fromLatin1(language)));
            for (const QString& window : std::as_const(windows)) {
                SCOPED_TRACE((c.path + u' ' + language + u' ' + window).toStdString());
                const std::optional<QHash<QString, QString>> captions = FormCaptions(window);
                ASSERT_TRUE(captions);
                int mine = 0;
                for (const auto& [src, idx] : rows) {
                    const std::optional<QString> one =
                        captionAlone(db, QString::fromLatin1(language), src, idx);
                    const QString key = FormCaptionKey(src, idx);
                    const bool ofWindow = src.startsWith(window + u'.', Qt::CaseInsensitive);
                    if (!ofWindow || !one) {
                        EXPECT_FALSE(captions->contains(key)) << src.toStdString() << " " << idx;
                        continue;
                    }
                    ++mine;
                    EXPECT_EQ(captions->value(key), *one) << src.toStdString() << " " << idx;
                }
                EXPECT_EQ(captions->size(), mine);
            }
        }
        CloseLanguage();
    }
    EXPECT_FALSE(FormCaptions(QStringLiteral("frmMain"))); // closed
    resetAppState();
}

} // namespace
