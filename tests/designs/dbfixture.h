#pragma once
// Small designs databases written from SQL text for the tests.

#include "platform/sqldb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx::test {

// A base table named `name` with `rows` contrasts of two runs (entries -1, 1
// alternating in sign by row, so they are not all orthogonal) named in the
// order given; with a Seq column numbering them in reverse.
inline QString baseTableSql(const QString& name, const QStringList& contrasts) {
    QString sql = QStringLiteral("CREATE TABLE %1 (Seq INTEGER, Contrast TEXT, r01 REAL, r02 REAL, "
                                 "Alias TEXT);")
                      .arg(name);
    for (int i = 0; i < contrasts.size(); ++i)
        sql += QStringLiteral("INSERT INTO %1 VALUES (%2, '%3', -1, 1, NULL);")
                   .arg(name)
                   .arg(contrasts.size() - i)
                   .arg(contrasts[i]);
    return sql;
}

class DesignsDbFixture : public ::testing::Test {
protected:
    // Writes a fresh database file from SQL and returns its path.
    QString makeDb(const QString& sql) {
        const QString path = dir.filePath(QStringLiteral("d%1.db").arg(++count));
        SqlDb db;
        EXPECT_TRUE(db.open(path, SqlDb::Mode::Create));
        // One transaction without syncing: these files live for one test.
        EXPECT_TRUE(db.exec(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;") + sql +
                            QStringLiteral(";COMMIT;")))
            << db.lastError().toStdString();
        return path;
    }

    QTemporaryDir dir;
    int count = 0;
};

} // namespace vx::test
