#include "platform/sqldb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

class SqlDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("t.db"));
        SqlDb db;
        ASSERT_TRUE(db.open(path, SqlDb::Mode::Create)) << db.lastError().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral(
            "CREATE TABLE Strings (Tag TEXT COLLATE NOCASE, English TEXT, German TEXT, N REAL);"
            "INSERT INTO Strings VALUES ('FacNum', 'Factor number', NULL, 1.5);"
            "INSERT INTO Strings VALUES ('O''Brien', 'quote', 'Zitat', 2);")));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(SqlDbTest, BoundParametersAndNulls) {
    SqlDb db;
    ASSERT_TRUE(db.open(path, SqlDb::Mode::ReadOnly));
    auto st = db.prepare(QStringLiteral("SELECT English, German, N FROM Strings WHERE Tag = ?1"));
    ASSERT_TRUE(st.isValid());
    st.bind(1, QStringLiteral("facnum"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), u"Factor number");
    EXPECT_TRUE(st.isNull(1));
    EXPECT_FALSE(st.value(1).isValid());
    EXPECT_DOUBLE_EQ(st.real(2), 1.5);
    EXPECT_FALSE(st.step());
    EXPECT_TRUE(st.ok());

    // A quote in a value is just a value.
    st.reset();
    st.bind(1, QStringLiteral("O'Brien"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(1), u"Zitat");
}

// A statement asked for again and again is compiled once and handed out
// ready, whatever its last user left behind; closing the database lets go
// of it, and SQL that does not compile gives an invalid statement each time.
TEST_F(SqlDbTest, KeptStatementsComeBackResetUntilTheDatabaseCloses) {
    SqlDb db;
    ASSERT_TRUE(db.open(path, SqlDb::Mode::ReadOnly));
    const QString sql = QStringLiteral("SELECT English FROM Strings WHERE N > ?1 ORDER BY N");
    SqlStatement& first = db.prepareKept(sql);
    first.bind(1, 0.0);
    ASSERT_TRUE(first.step()); // left in the middle of its rows
    SqlStatement& again = db.prepareKept(sql);
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.step()); // no binding left: NULL matches nothing
    EXPECT_TRUE(again.ok());
    again.reset();
    again.bind(1, 1.6);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.text(0), u"quote");

    SqlStatement& broken = db.prepareKept(QStringLiteral("SELECT nope FROM Nowhere"));
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE(broken.step());
    EXPECT_FALSE(db.lastError().isEmpty());

    db.close();
    ASSERT_TRUE(db.open(path, SqlDb::Mode::ReadOnly));
    SqlStatement& reopened = db.prepareKept(sql);
    reopened.bind(1, 0.0);
    ASSERT_TRUE(reopened.step());
    EXPECT_EQ(reopened.text(0), u"Factor number");
}

TEST_F(SqlDbTest, ColumnsAndTables) {
    SqlDb db;
    ASSERT_TRUE(db.open(path, SqlDb::Mode::ReadOnly));
    EXPECT_EQ(db.tableColumns(QStringLiteral("Strings")),
              QStringList({"Tag", "English", "German", "N"}));
    EXPECT_TRUE(db.tableColumns(QStringLiteral("Strings; DROP TABLE Strings")).isEmpty());
    EXPECT_TRUE(db.tableColumns(QStringLiteral("Nope")).isEmpty());
    EXPECT_TRUE(db.tableExists(QStringLiteral("strings")));
    EXPECT_EQ(db.tables(), QStringList{"Strings"});
}

TEST_F(SqlDbTest, ReadOnlyRefusesWritesAndBadFilesFailToOpen) {
    SqlDb db;
    ASSERT_TRUE(db.open(path, SqlDb::Mode::ReadOnly));
    EXPECT_FALSE(db.exec(QStringLiteral("DELETE FROM Strings")));
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_FALSE(db.prepare(QStringLiteral("SELECT nonsense FROM")).isValid());

    SqlDb missing;
    EXPECT_FALSE(missing.open(dir.filePath(QStringLiteral("none.db")), SqlDb::Mode::ReadOnly));

    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4096, 'x'));
    f.close();
    SqlDb bad;
    EXPECT_FALSE(bad.open(junk, SqlDb::Mode::ReadOnly));
}

TEST(SqlDb, PlainIdentifiers) {
    for (const char* ok : {"TableB", "Duncan05", "t_1"})
        EXPECT_TRUE(SqlDb::isPlainIdentifier(QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"", "a b", "x;y", "a\"", "é"})
        EXPECT_FALSE(SqlDb::isPlainIdentifier(QString::fromUtf8(bad))) << bad;
}
