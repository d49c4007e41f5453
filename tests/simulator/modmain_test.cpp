// The settings file with the factor names, JoinPath and the help page lookup.

#include "millfixture.h"

#include <QDir>

using namespace mockmill;
using namespace mockmill::test;

TEST(JoinPath, Cases) {
    struct Case {
        const char *folder, *name, *joined;
    };
    const Case cases[] = {
        {"", "x.ini", "x.ini"},
        {"/a/b", "", "/a/b"},
        {"/a/b/", "", "/a/b/"},
        {"/a/b", "x.ini", "/a/b/x.ini"},
        {"/a/b/", "x.ini", "/a/b/x.ini"}, // one trailing "/" or none: the same
        {"/a/b", "/x.ini", "/a/b/x.ini"}, // a name with its own "/" as it stands
        {"/a/b//", "x.ini", "/a/b//x.ini"},
        {"/", "x.ini", "/x.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)), c.joined)
            << c.folder << " + " << c.name;
}

TEST(LeadingInt, Cases) {
    EXPECT_EQ(LeadingInt("2  "), 2);
    EXPECT_EQ(LeadingInt("12   "), 12);
    EXPECT_EQ(LeadingInt(" 7x"), 7);
    EXPECT_EQ(LeadingInt("x7"), 0);
    EXPECT_EQ(LeadingInt(""), 0);
}

TEST_F(MillTest, FactorNamesWithoutAFileAreTheDefaultsAndGetSaved) {
    EXPECT_EQ(SettingsFile(), iniPath());
    LoadFactorNames();
    const std::array<QString, 6> defaults = {"Pressure", "Heat",      "Time",
                                             "Catalyst", "Iron %age", "Roll speed"};
    EXPECT_EQ(mill().sFactorName, defaults);
    EXPECT_FALSE(QFile::exists(iniPath()));
    SaveFactorNames();
    EXPECT_EQ(readIni(), "[General]\nFactor1=Pressure\nFactor2=Heat\nFactor3=Time\n"
                         "Factor4=Catalyst\nFactor5=Iron %age\nFactor6=Roll speed\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MillTest, FactorNamesFromAFile) {
    const QByteArray longName(300, 'L');
    writeIni("; trainee's names\n[other]\nFactor1=wrong\n[GENERAL]\nfactor1 = Speed \n"
             "Factor3=\nFactor4=" +
             longName + "\nFactor1=second\n");
    LoadFactorNames();
    const auto& n = mill().sFactorName;
    EXPECT_EQ(n[0], "Speed");    // case-blind section and key, trimmed, first wins
    EXPECT_EQ(n[1], "Heat");     // missing: the default
    EXPECT_EQ(n[2], "");         // present but empty: empty
    EXPECT_EQ(n[3].size(), 255); // a read stops at 255 characters
    EXPECT_TRUE(messages.empty());

    // Saving keeps the file's other lines and replaces the keys in place.
    mill().sFactorName[2] = "Time";
    SaveFactorNames();
    const QByteArray saved = readIni();
    EXPECT_TRUE(saved.startsWith("; trainee's names\n[other]\nFactor1=wrong\n[GENERAL]\n"
                                 "Factor1=Speed\nFactor3=Time\n"));
    EXPECT_TRUE(saved.contains("Factor2=Heat\n"));
}

TEST_F(MillTest, AnUnusableFileIsReportedAndNothingElseIsHarmed) {
    // A folder where the file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Mockmill.INI")));
    EXPECT_EQ(ReadINI("General", "Factor1", "Pressure", iniPath()), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages[0].title, "The Mockmill");
    EXPECT_TRUE(messages[0].text.endsWith(" [ReadINI]"));

    messages.clear();
    EXPECT_FALSE(WriteINI("General", "Factor1", "Pressure", iniPath()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith(" [WriteINI]"));

    // Loading the six names says so once and keeps the usual names.
    messages.clear();
    LoadFactorNames();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(iniPath())) << messages[0].text.toStdString();
    EXPECT_EQ(mill().sFactorName[0], "Pressure");
    EXPECT_EQ(mill().sFactorName[5], "Roll speed");

    // Saving the six names says so once.
    messages.clear();
    SaveFactorNames();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

TEST_F(MillTest, HelpPageBesideTheProgram) {
    EXPECT_EQ(HelpPage(HelpContext), "");
    ASSERT_TRUE(QDir().mkpath(HelpFile()));
    QFile page(JoinPath(HelpFile(), "128.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Mockmill</title></head><body>Switches</body></html>");
    page.close();
    EXPECT_EQ(HelpPage(HelpContext), page.fileName());
    EXPECT_EQ(HelpPage(129), "");
}
