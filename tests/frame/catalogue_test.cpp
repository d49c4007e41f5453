// The shipped catalogue: it opens, and every key that the program's code
// hands to GetText and its wrappers or to uiText has an English text, so
// that no user ever sees a bare key; and the English text a window's code
// gives uiText as its fallback is the catalogue's, so that a window reads the
// same whether the catalogue is open or not. The keys are collected from the
// sources, so a key added to the code without its text fails here.

#include "frame/appstate.h"
#include "frame/language.h"
#include "platform/sqldb.h"
#include "support/testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace vx;

namespace {

QString shippedCatalogue() {
    return vx::test::builtFile(QStringLiteral("VRXlang.db"));
}

QStringList sourceTexts() {
    QStringList texts;
    QDirIterator it(vx::test::sourceTreeFile(QStringLiteral("src")),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(f.readAll());
    }
    return texts;
}

// A string literal, plain or wrapped in QStringLiteral / QLatin1String /
// fromLatin1 / fromUtf8; the text is captured.
const QString Literal = QStringLiteral(
    R"re((?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|QString::fromLatin1\s*\(\s*|QString::fromUtf8\s*\(\s*)?u?"([^"\\]*)")re");

// Keys written literally as the first argument of GetText, GetTextSpaced,
// GetTextLabel or uiText.
QSet<QString> keysInSources() {
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(?:GetText(?:Spaced|Label)?|uiText)\s*\(\s*)re") + Literal);
    QSet<QString> keys;
    for (const QString& text : sourceTexts())
        for (const auto& m : call.globalMatch(text))
            keys.insert(m.captured(1));
    return keys;
}

// The key and English text of every uiText call that writes both literally;
// the English text may be split into adjacent literals.
QList<std::pair<QString, QString>> fallbacksInSources() {
    static const QRegularExpression call(
        QStringLiteral(R"re(\buiText\s*\(\s*)re") + Literal +
        QStringLiteral(R"re(\s*\)?\s*,\s*((?:u?"[^"\\]*"\s*)+)\)?[,)])re"));
    static const QRegularExpression piece(QStringLiteral(R"re("([^"\\]*)")re"));
    QList<std::pair<QString, QString>> pairs;
    for (const QString& text : sourceTexts())
        for (const auto& m : call.globalMatch(text)) {
            QString english;
            for (const auto& p : piece.globalMatch(m.captured(2)))
                english += p.captured(1);
            pairs.append({m.captured(1), english});
        }
    return pairs;
}

QString englishOf(SqlDb& db, const QString& key) {
    auto st =
        db.prepare(QStringLiteral("SELECT English FROM Strings WHERE Tag = ?1 COLLATE NOCASE"));
    st.bind(1, key);
    return st.step() && !st.isNull(0) ? st.text(0) : QString();
}

TEST(ShippedCatalogue, OpensInEnglish) {
    resetAppState();
    ASSERT_TRUE(OpenLanguage(shippedCatalogue(), QStringLiteral("English")))
        << LanguageError().toStdString();
    EXPECT_EQ(app().LangColumn, 2);
    EXPECT_EQ(LanguageList(), u"English");
    EXPECT_EQ(GetText(QStringLiteral("FacNum")), GetText(QStringLiteral("Facnum")));
    resetAppState();
}

TEST(ShippedCatalogue, EveryKeyTheCodeUsesHasAnEnglishText) {
    const QSet<QString> keys = keysInSources();
    // The collector itself must work: these keys are used by the frame.
    for (const char* known : {"MNerrf", "RVinf", "Facnum", "Target"})
        ASSERT_TRUE(keys.contains(QString::fromLatin1(known))) << known;

    SqlDb db;
    ASSERT_TRUE(db.open(shippedCatalogue(), SqlDb::Mode::ReadOnly));
    QStringList missing;
    for (const QString& key : keys)
        if (englishOf(db, key).trimmed().isEmpty()) missing << key;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty())
        << "keys without an English text: " << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(ShippedCatalogue, TheWindowsFallbacksAreItsEnglishTexts) {
    const auto pairs = fallbacksInSources();
    // The collector itself must work: these are the main window's.
    ASSERT_TRUE(
        pairs.contains(std::pair(QStringLiteral("Datawk"), QStringLiteral("Data worksheet"))));
    ASSERT_TRUE(pairs.contains(
        std::pair(QStringLiteral("MNmsg5"),
                  QStringLiteral("The lines on the clipboard do not all have the "
                                 "same number of fields, so nothing can be pasted."))));

    SqlDb db;
    ASSERT_TRUE(db.open(shippedCatalogue(), SqlDb::Mode::ReadOnly));
    for (const auto& [key, english] : pairs)
        EXPECT_EQ(english, englishOf(db, key)) << key.toStdString();
}

TEST(ShippedCatalogue, EveryRowIsAUsableKey) {
    SqlDb db;
    ASSERT_TRUE(db.open(shippedCatalogue(), SqlDb::Mode::ReadOnly));
    auto st = db.prepare(QStringLiteral("SELECT Tag, English FROM Strings"));
    int rows = 0;
    while (st.step()) {
        ++rows;
        const QString tag = st.text(0);
        EXPECT_TRUE(!tag.isEmpty() && tag.size() <= 10) << tag.toStdString();
        EXPECT_FALSE(st.text(1).trimmed().isEmpty()) << tag.toStdString();
        EXPECT_LE(st.text(1).size(), 255) << tag.toStdString();
    }
    EXPECT_GT(rows, 400);
    // Keys differ in more than their letter case.
    auto dup = db.prepare(
        QStringLiteral("SELECT Tag FROM Strings GROUP BY Tag COLLATE NOCASE HAVING count(*) > 1"));
    EXPECT_FALSE(dup.step()) << dup.text(0).toStdString();
}

} // namespace
