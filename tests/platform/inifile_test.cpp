#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vx;

namespace {

QString writeText(const QTemporaryDir& dir, const char* text) {
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

QString readText(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(IniFile, ProfileStringReadRules) {
    QTemporaryDir dir;
    const QString path = writeText(dir,
        "; comment\n[General]\n  NumSF = 5  \nnumsf=9\nEmpty=\nQuoted=\"a b\"\n"
        "[general]\nSplitX=1\n[Colors]\r\nDataWindow=&HFF\r\n");
    const IniFile ini(path);
    struct Case { const char* sec; const char* key; std::optional<QString> want; };
    const Case cases[] = {
        {"General", "NumSF", QStringLiteral("5")},   // trimmed, first occurrence wins
        {"GENERAL", "numSF", QStringLiteral("5")},   // case-blind section and key
        {"General", "Empty", QString()},             // present but empty
        {"General", "Quoted", QStringLiteral("a b")},
        {"General", "SplitX", std::nullopt},         // only the first [General] counts
        {"Colors", "DataWindow", QStringLiteral("&HFF")},
        {"Colors", "Missing", std::nullopt},
        {"Nowhere", "NumSF", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = ini.value(QString::fromLatin1(c.sec), QString::fromLatin1(c.key));
        EXPECT_EQ(v.has_value(), c.want.has_value()) << c.key;
        if (v && c.want) {
            EXPECT_EQ(*v, *c.want) << c.key;
        }
    }
}

TEST(IniFile, WriteReplacesInPlaceAndKeepsOrder) {
    QTemporaryDir dir;
    const QString path = writeText(dir, "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("a"), QStringLiteral("Y"), QStringLiteral("20")));
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("4")));
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readText(path), QStringLiteral("[A]\nx=1\nY=20\nw=4\n\n[B]\nz=3\n[C]\nk=v\n"));
}

TEST(IniFile, FirstWriteCreatesFileAndFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/new.ini"));
    EXPECT_FALSE(IniFile::read(path, QStringLiteral("S"), QStringLiteral("k")).has_value());
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("s"), QStringLiteral("K")).value(), u"v");
}

TEST(IniFile, SaveReplacesTheFileRatherThanRewritingIt) {
    // A hard link to the old file keeps the old text: the save wrote a new
    // file and renamed it over, so a failure part-way cannot have damaged it.
    QTemporaryDir dir;
    const QString path = writeText(dir, "[A]\nx=1\n");
    const QString link = dir.filePath(QStringLiteral("old.ini"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    IniFile ini(path);
    ini.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readText(path), QStringLiteral("[A]\nx=2\n"));
    EXPECT_EQ(readText(link), QStringLiteral("[A]\nx=1\n"));
}
