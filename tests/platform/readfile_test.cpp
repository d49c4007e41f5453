// Files from outside are read only when they are regular files of a size
// their reader can hold: a pipe must not block, a device must not be read
// without end, and the refusal says what the name stands for.

#include "platform/readfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vx;

TEST(ReadRegularFile, OnlyARegularFileOfItsSizeIsRead) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    {
        QFile f(at("doc.VRQ"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe.VRQ")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at("zero.VRQ")));
    ASSERT_TRUE(QFile::link(at("doc.VRQ"), at("link.VRQ")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.VRQ")));

    struct Case {
        QString path;
        qint64 limit;
        bool ok;
        bool missing;
        const char* why; // a piece of the reason
    };
    const Case cases[] = {
        {at("doc.VRQ"), 10, true, false, ""},
        {at("link.VRQ"), 10, true, false, ""},
        {at("doc.VRQ"), 9, false, false, "10 bytes long, more than the 9"},
        {at("pipe.VRQ"), 100, false, false, "a pipe, a device or a socket"},
        {at("zero.VRQ"), 100, false, false, "a pipe, a device or a socket"},
        {at("folder.VRQ"), 100, false, false, "a folder"},
        {at("missing.VRQ"), 100, false, true, "does not exist"},
        // A name whose bytes were not UTF-8 reaches the program with them replaced.
        {dir.filePath(QStringLiteral("x\uFFFD.VRQ")), 100, false, true, "not UTF-8"},
        {QString(), 100, false, true, "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes("left over");
        const FileReading r = ReadRegularFile(c.path, c.limit, bytes);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.missing, c.missing);
        EXPECT_EQ(bytes, c.ok ? QByteArray("0123456789") : QByteArray());
        EXPECT_TRUE(r.why.contains(QString::fromLatin1(c.why))) << r.why.toStdString();
        EXPECT_EQ(NotARegularFile(c.path).isEmpty(), !c.path.isEmpty() && (c.ok || c.limit == 9));
    }
}
