#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

void touchFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

struct ProgramFolderScope {
    explicit ProgramFolderScope(const QString& folder) { paths::setProgramFolder(folder); }
    ~ProgramFolderScope() { paths::setProgramFolder({}); }
};

} // namespace

// An installed program (<prefix>/bin) finds its files in <prefix>/share/varidex
// whatever the prefix, while a file beside the program (the build's layout)
// comes first.
TEST(Paths, InstalledTreeFindsItsOwnShareFolder) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString share = prefix.filePath(QStringLiteral("share/varidex"));
    QDir().mkpath(bin);
    for (const char* name : {"DESIGNS.db", "TABLES.db", "VRXlang.db", "CueCards.TXT", "help/0.html",
                             "SAMPDATA/Catalyst.VRQ"})
        touchFile(share + u'/' + QLatin1String(name));
    touchFile(bin + QStringLiteral("/TABLES.db"));
    ProgramFolderScope scope(bin);

    EXPECT_EQ(paths::installedShareFolder(), share);
    for (const char* name : {"DESIGNS.db", "VRXlang.db", "CueCards.TXT", "help", "help/0.html", "SAMPDATA"})
        EXPECT_EQ(paths::findProgramFile(QLatin1String(name)), share + u'/' + QLatin1String(name)) << name;
    EXPECT_EQ(paths::findProgramFile(QStringLiteral("TABLES.db")), bin + QStringLiteral("/TABLES.db"));
    EXPECT_EQ(paths::findProgramFile(QStringLiteral("NoSuch.db")), QString());
}
