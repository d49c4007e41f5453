// The shipped catalogue: it opens, and every key that the program's code
// hands to GetText and its wrappers has an English text, so that no user
// ever sees a bare key. The keys are collected from the sources, so a key
// added to the code without its text fails here.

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

// Keys written literally as the first argument of GetText, GetTextSpaced,
// GetTextLabel or the data grid's gridText and gridTextWith, plain or wrapped
// in QStringLiteral / QLatin1String / fromLatin1.
QSet<QString> keysInSources() {
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:GetText(?:Spaced|Label)?|gridText(?:With)?)\s*\(\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|QString::fromLatin1\s*\(\s*|QString::fromUtf8\s*\(\s*)?u?"([^"\\]*)")re"));
    QSet<QString> keys;
    QDirIterator it(vx::test::sourceTreeFile(QStringLiteral("src")),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const auto& m : call.globalMatch(text))
            keys.insert(m.captured(1));
    }
    return keys;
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
    for (const QString& key : keys) {
        auto st =
            db.prepare(QStringLiteral("SELECT English FROM Strings WHERE Tag = ?1 COLLATE NOCASE"));
        st.bind(1, key);
        if (!st.step() || st.isNull(0) || st.text(0).trimmed().isEmpty()) missing << key;
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty())
        << "keys without an English text: " << missing.join(QStringLiteral(", ")).toStdString();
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
