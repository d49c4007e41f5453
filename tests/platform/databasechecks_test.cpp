#include "platform/databasechecks.h"

#include "platform/sqldb.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// An hour from now: every file made by a test counts as long settled.
qint64 anHourOn() {
    return (QDateTime::currentMSecsSinceEpoch() + 3600 * 1000) * qint64(1'000'000);
}

} // namespace

// Two small databases with one required table each, and a record file
// beside them.
class DatabaseChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"a.db", "b.db"}) makeDatabase(path(name));
        record = path("record");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void makeDatabase(const QString& file) {
        QFile::remove(file);
        SqlDb db;
        ASSERT_TRUE(db.open(file, SqlDb::Mode::Create)) << db.lastError().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (A TEXT, B REAL);"
                                           "INSERT INTO T VALUES ('x', 1.5);")));
    }
    std::vector<DatabaseCheck> both(QStringList columns = {QStringLiteral("A"), QStringLiteral("B")}) const {
        const std::vector<RequiredTable> tables{{QStringLiteral("T"), columns}};
        return {{path("a.db"), tables}, {path("b.db"), tables}};
    }
    QStringList recordLines() const {
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QString record;
};

// A first start reads both files; a second finds them in the record and
// reads neither. A file replaced since (here by one cut short, another
// inode and size) is read again and named, and stays out of the record, so
// that the start after names it too.
TEST_F(DatabaseChecksTest, FilesThatPassedAreReadAgainOnlyWhenChanged) {
    DatabaseChecks first(both(), record, anHourOn());
    EXPECT_FALSE(first.allKnown());
    EXPECT_EQ(first.run(), (std::vector<QString>{{}, {}}));
    EXPECT_EQ(first.checked(), 2);
    EXPECT_EQ(recordLines().size(), 2);

    DatabaseChecks second(both(), record, anHourOn());
    EXPECT_TRUE(second.allKnown());
    EXPECT_EQ(second.run(), (std::vector<QString>{{}, {}}));
    EXPECT_EQ(second.checked(), 0);

    QFile a(path("a.db"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray whole = a.readAll();
    a.close();
    ASSERT_TRUE(QFile::remove(path("a.db")));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(whole.left(whole.size() / 2));
    a.close();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        DatabaseChecks after(both(), record, anHourOn());
        EXPECT_FALSE(after.allKnown());
        const std::vector<QString> findings = after.run();
        EXPECT_EQ(after.checked(), 1);
        ASSERT_EQ(findings.size(), 2u);
        EXPECT_TRUE(findings[0].contains(u"cut short")) << findings[0].toStdString();
        EXPECT_TRUE(findings[1].isEmpty());
        EXPECT_EQ(recordLines().size(), 1);
    }
}

// What keeps a passed file from the record, or a record from vouching for
// a file: a file written moments before its check (a later write within
// the same timestamp step could go unseen), other required tables than the
// record was made for, and a missing file.
TEST_F(DatabaseChecksTest, WhatIsNotTakenOnTrust) {
    DatabaseChecks fresh(both(), record); // the clock's own time: the files are new
    EXPECT_EQ(fresh.run(), (std::vector<QString>{{}, {}}));
    EXPECT_TRUE(recordLines().isEmpty());
    EXPECT_FALSE(DatabaseChecks(both(), record, anHourOn()).allKnown());

    DatabaseChecks(both(), record, anHourOn()).run();
    ASSERT_TRUE(DatabaseChecks(both(), record, anHourOn()).allKnown());
    DatabaseChecks moreColumns(both({QStringLiteral("A"), QStringLiteral("C")}), record, anHourOn());
    EXPECT_FALSE(moreColumns.allKnown());
    const std::vector<QString> findings = moreColumns.run();
    EXPECT_EQ(findings[0], u"the table T has no column C");

    ASSERT_TRUE(QFile::remove(path("b.db")));
    DatabaseChecks missing(both(), record, anHourOn());
    EXPECT_FALSE(missing.allKnown());
    EXPECT_EQ(missing.run()[1], u"it is missing");
}

// A record that is not one (binary junk, one endless line, too long) only
// costs the checks: every file is read, and the record is written anew
// without the junk.
// Lines about other files are kept, the newest thirty at most.
TEST_F(DatabaseChecksTest, ADamagedRecordOnlyCostsTheChecks) {
    const QByteArray junk[] = {
        QByteArray("\0\xff\n\x01garbage\n\n", 14),
        QByteArray(200 * 1024, 'z'),
        QByteArray(200 * 1024, '\n'),
    };
    for (const QByteArray& content : junk) {
        SCOPED_TRACE(content.size());
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        DatabaseChecks checks(both(), record, anHourOn());
        EXPECT_FALSE(checks.allKnown());
        EXPECT_EQ(checks.run(), (std::vector<QString>{{}, {}}));
        EXPECT_EQ(checks.checked(), 2);
        EXPECT_TRUE(DatabaseChecks(both(), record, anHourOn()).allKnown());
    }

    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < 40; ++i) f.write(QStringLiteral("%1 1 2 3 4 5\n").arg(i, 40, 10, QChar(u'0')).toLatin1());
    f.close();
    DatabaseChecks(both(), record, anHourOn()).run();
    const QStringList lines = recordLines();
    ASSERT_EQ(lines.size(), 32);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("%1 ").arg(10, 40, 10, QChar(u'0'))));
    EXPECT_TRUE(DatabaseChecks(both(), record, anHourOn()).allKnown());
}
