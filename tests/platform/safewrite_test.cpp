// Whole files written through SafeFile: a write that fails (here past a
// file-size limit, as on a full disk) keeps the old file byte for byte, says
// why, and leaves nothing of the new file behind.

#include "platform/safewrite.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::fileBytes;

TEST(SafeWrite, AFailedWriteKeepsTheOldFileWholeAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.bin"));
    const QByteArray old(2000, 'o');
    ASSERT_TRUE(WriteWholeFile(path, old));
    ASSERT_EQ(fileBytes(path), old);

    // A small write is the one a buffered file lost: it failed only in the
    // flush of the replace, which said nothing. Large ones, and a file
    // written in pieces, fail as well.
    struct Case {
        const char* what;
        qsizetype size;
        qsizetype piece; // 0: in one write
    };
    const Case cases[] = {
        {"small, one write", 1298, 0},
        {"large, one write", 40000, 0},
        {"small, in pieces", 1298, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes(c.size, 'n');
        bool ok = false;
        QString why;
        {
            test::FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.active());
            if (c.piece == 0) {
                ok = WriteWholeFile(path, bytes, &why);
            } else {
                SafeFile f(path);
                ok = f.open();
                for (qsizetype at = 0; at < c.size; at += c.piece)
                    f.write(bytes.constData() + at, std::min(c.piece, c.size - at));
                ok = f.commit() && ok;
                why = f.error();
            }
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(fileBytes(path), old);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("doc.bin")});
    }

    // A folder that cannot hold the file: said, and nothing is made.
    QString why;
    EXPECT_FALSE(WriteWholeFile(dir.filePath(QStringLiteral("doc.bin/inner")), "x", &why));
    EXPECT_FALSE(why.isEmpty());

    // And a write that succeeds replaces the file.
    ASSERT_TRUE(WriteWholeFile(path, "new", &why));
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
}
