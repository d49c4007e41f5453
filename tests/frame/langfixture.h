#pragma once
// A small UI-text catalogue for tests: English and one further language
// ("Deutsch"), with Null cells where a translation is missing.

#include "platform/sqldb.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <vector>

namespace vx::test {

struct CatalogueRow {
    QString key;      // Tag, or Src of Forms
    int idx;          // Forms only
    QVariant english; // an invalid QVariant is Null
    QVariant other;
};

inline void bindText(SqlStatement& st, int i, const QVariant& v) {
    if (v.isValid())
        st.bind(i, v.toString());
    else
        st.bindNull(i);
}

inline void makeCatalogue(const QString& path, const std::vector<CatalogueRow>& strings,
                          const std::vector<CatalogueRow>& forms) {
    SqlDb db;
    ASSERT_TRUE(db.open(path, SqlDb::Mode::Create)) << db.lastError().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral(
        "CREATE TABLE Forms (Src TEXT COLLATE NOCASE, Idx INTEGER, English TEXT, Deutsch TEXT);"
        "CREATE TABLE Strings (Tag TEXT COLLATE NOCASE, A TEXT, English TEXT, Deutsch TEXT);")));
    for (const auto& r : strings) {
        auto st = db.prepare(QStringLiteral("INSERT INTO Strings VALUES (?1, NULL, ?2, ?3)"));
        st.bind(1, r.key);
        bindText(st, 2, r.english);
        bindText(st, 3, r.other);
        st.step();
        ASSERT_TRUE(st.ok());
    }
    for (const auto& r : forms) {
        auto st = db.prepare(QStringLiteral("INSERT INTO Forms VALUES (?1, ?2, ?3, ?4)"));
        st.bind(1, r.key).bind(2, r.idx);
        bindText(st, 3, r.english);
        bindText(st, 4, r.other);
        st.step();
        ASSERT_TRUE(st.ok());
    }
}

inline void makeStandardCatalogue(const QString& path) {
    const QVariant null;
    makeCatalogue(
        path,
        {{QStringLiteral("MNmsg1"), 0, QStringLiteral("Clear all data?"),
          QStringLiteral("Alle Daten entfernen?")},
         {QStringLiteral("FacNum"), 0, QStringLiteral("Numeric factor"), null},
         {QStringLiteral("Target"), 0, QStringLiteral("Target"), QStringLiteral("Zielwert")},
         {QStringLiteral("Bare"), 0, null, null}},
        {{QStringLiteral("frmTest.cmdOK"), -1, QStringLiteral("OK"), QStringLiteral("Gut")},
         {QStringLiteral("frmTest.optMode"), 0, QStringLiteral("First"), QStringLiteral("Erste")},
         {QStringLiteral("frmTest.optMode"), 1, QStringLiteral("Second"), null},
         {QStringLiteral("frmTest.lblNote"), -1, QStringLiteral("Note"), QStringLiteral("Hinweis")},
         {QStringLiteral("frmTest.mnuFile"), -1, QStringLiteral("&File"), QStringLiteral("&Datei")},
         {QStringLiteral("frmTest.mnuFileOpen"), -1, QStringLiteral("&Open"),
          QStringLiteral("&Öffnen")},
         {QStringLiteral("frmOther.cmdOK"), -1, QStringLiteral("OK"), QStringLiteral("Jawohl")}});
}

} // namespace vx::test
