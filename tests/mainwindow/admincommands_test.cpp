// The Admin menu. The language dictionary: what one control gives, Build and
// Update, and the shipped catalogue's Forms table holding every caption of
// the program's registered windows. The reset of the cue cards' checksums.

#include "windowfixture.h"

#include "frame/cuecards.h"
#include "frame/dictionary.h"
#include "frame/windowregistry.h"
#include "mainwindow/admincommands.h"
#include "mainwindow/windowlist.h"
#include "platform/paths.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/testpaths.h"

#include <cerrno>
#include <QAction>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QScopedValueRollback>

namespace vx::test {
namespace {

using Rows = QMap<QString, QString>; // "Src#Idx" -> English

Rows formsRows(const QString& catalogue) {
    Rows rows;
    SqlDb db;
    EXPECT_TRUE(db.open(catalogue, SqlDb::Mode::ReadOnly)) << catalogue.toStdString();
    auto st = db.prepare(QStringLiteral("SELECT Src, Idx, English FROM Forms"));
    while (st.step()) rows.insert(st.text(0) + u'#' + QString::number(st.integer(1)), st.text(2));
    return rows;
}

class DictionaryTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        MainWindowTest::TearDown();
    }
};

TEST_F(DictionaryTest, OneControlGivesOneRowWhenItsCaptionHasALetter) {
    LanguageDictionary d;
    const QString path = dir.filePath(QStringLiteral("new.db"));
    ASSERT_TRUE(d.create(path));
    using O = LanguageDictionary::Outcome;
    const QString longest(255, u'a');
    const struct {
        const char* src;
        int idx;
        QString caption;
        O outcome;
    } cases[] = {
        {"frmX.lblLong", -1, longest, O::Recorded},
        {"frmX.lblTooLong", -1, longest + u'a', O::TooLong},
        {"frmX.lblDigits", -1, QStringLiteral("12 - 3.5%"), O::NoLetters},
        {"frmX.optMode", 0, QStringLiteral(" Down"), O::Recorded},
        {"frmX.optMode", 1, QStringLiteral(" Right"), O::Recorded},
        {"frmX.cmdOK", -1, QStringLiteral("&OK"), O::Recorded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        rec->shown.clear();
        EXPECT_EQ(d.record(QString::fromLatin1(c.src), c.idx, c.caption), c.outcome);
        ASSERT_EQ(boxesShown(), c.outcome == O::TooLong ? 1 : 0);
        if (c.outcome == O::TooLong) {
            EXPECT_EQ(rec->shown[0].title, u"Dictionary maker");
            EXPECT_EQ(rec->shown[0].text, u"Item frmX.lblTooLong is 256 characters!  Ignoring");
        }
    }
    ASSERT_TRUE(d.close());
    EXPECT_EQ(d.rowsWritten(), 4);
    const Rows rows = formsRows(path);
    EXPECT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.value(QStringLiteral("frmX.lblLong#-1")), longest);
    EXPECT_EQ(rows.value(QStringLiteral("frmX.optMode#0")), u" Down");
    EXPECT_EQ(rows.value(QStringLiteral("frmX.optMode#1")), u" Right");

    // An update adds only what is missing; an existing row stays as it was.
    LanguageDictionary u;
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    ASSERT_TRUE(u.openCopy(path, copy));
    EXPECT_EQ(u.record(QStringLiteral("frmX.cmdOK"), -1, QStringLiteral("&Okay")), O::Present);
    EXPECT_EQ(u.record(QStringLiteral("frmX.cmdNew"), -1, QStringLiteral("&New")), O::Recorded);
    ASSERT_TRUE(u.close());
    EXPECT_EQ(formsRows(copy).size(), 5);
    EXPECT_EQ(formsRows(copy).value(QStringLiteral("frmX.cmdOK#-1")), u"&OK");
    EXPECT_EQ(formsRows(path).size(), 4);

    // A read-only copy, as an earlier version's plain copy of a read-only
    // installed catalogue left it, is replaced by a copy the tool can write.
    {
        const QString readOnlySource = dir.filePath(QStringLiteral("installed.db"));
        ASSERT_TRUE(QFile::copy(path, readOnlySource));
        ASSERT_TRUE(QFile::setPermissions(readOnlySource, QFile::ReadOwner | QFile::ReadGroup));
        const QString old = dir.filePath(QStringLiteral("old-copy.db"));
        ASSERT_TRUE(QFile::copy(readOnlySource, old));
        ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadGroup));
        ASSERT_FALSE(QFile::permissions(old) & QFile::WriteOwner);
        LanguageDictionary again;
        ASSERT_TRUE(again.openCopy(readOnlySource, old)) << again.lastError().toStdString();
        EXPECT_EQ(again.record(QStringLiteral("frmX.cmdHelp"), -1, QStringLiteral("&Help")), O::Recorded);
        ASSERT_TRUE(again.close()) << again.lastError().toStdString();
        EXPECT_TRUE(QFile::permissions(old) & QFile::WriteOwner);
        EXPECT_EQ(formsRows(old).size(), 5);
        EXPECT_FALSE(QFile::permissions(readOnlySource) & QFile::WriteOwner);
    }

    // A catalogue that cannot be opened says so.
    LanguageDictionary bad;
    EXPECT_FALSE(bad.openCopy(dir.filePath(QStringLiteral("none.db")), copy));
    EXPECT_FALSE(bad.lastError().isEmpty());

    // A copy the disk cannot hold keeps the earlier copy whole, and says
    // which file and why.
    const QByteArray before = fileBytes(copy);
    ASSERT_GT(fileBytes(path).size(), 2048);
    LanguageDictionary full;
    {
        FileSizeLimit limit(2048);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(full.openCopy(path, copy));
    }
    EXPECT_EQ(fileBytes(copy), before);
    EXPECT_TRUE(full.lastError().contains(copy)) << full.lastError().toStdString();
    EXPECT_TRUE(full.lastError().contains(qt_error_string(EFBIG)))
        << full.lastError().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("copy.db*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("copy.db")});
}

// With a document open and a study chosen: the windows that work on a study
// load over scratch objects, so the run asks its question and reports its
// end without another word, and leaves the document and the selection as
// they were.
TEST_F(DictionaryTest, BuildAndUpdateWriteIntoTheUsersDataFolderAndSaySo) {
    app().AdminMode = true;
    RegisterProgramWindows();
    const QString document = fixtureFile();
    frmMain& m = window();
    ASSERT_TRUE(m.OpenVRXFile(document));
    AppState& a = app();
    const auto problem = a.ThisProblem();
    const auto study = problem->Studies.item(1);
    a.CurStudy = study;
    a.DlgStudy = study;
    a.DlgText = QStringLiteral("kept");
    ASSERT_TRUE(a.TheStats().Compute(*study));
    const double average = a.TheStats().AvgAvg(1);
    const int runs = a.TheStats().runCount();
    const QByteArray bytes = savedBytes();
    problem->bChanged = false;
    const QString folder = paths::userDataFolder();
    const QString built = folder + QStringLiteral("/!VRXlang.db");

    rec->answers = {Answer::No};
    m.mnuAdminDictionary->trigger();
    EXPECT_FALSE(QFile::exists(built));

    rec->shown.clear();
    rec->answers = {Answer::Yes};
    m.mnuAdminDictionary->trigger();
    ASSERT_TRUE(QFile::exists(built));
    const Rows rows = formsRows(built);
    EXPECT_EQ(rows.value(QStringLiteral("frmPrefs.cmdOK#-1")), u"OK");
    EXPECT_EQ(rows.value(QStringLiteral("frmMain.mnuFile#-1")), u"&File");
    EXPECT_EQ(rows.value(QStringLiteral("frmANOVA.fra1#-1")), u"Pooled contrasts");
    QStringList boxes;
    for (const auto& b : rec->shown) boxes << b.text;
    ASSERT_EQ(boxesShown(), 2) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rec->shown[0].kind, BoxKind::WarnYesNo);
    EXPECT_EQ(a.ThisProblem(), problem);
    EXPECT_EQ(a.CurStudy, study);
    EXPECT_EQ(a.DlgStudy, study);
    EXPECT_EQ(a.DlgText, u"kept");
    EXPECT_EQ(a.TheStats().runCount(), runs);
    EXPECT_EQ(a.TheStats().AvgAvg(1), average);
    EXPECT_FALSE(problem->bChanged);
    EXPECT_EQ(savedBytes(), bytes);
    const ShownBox& done = rec->shown.back();
    EXPECT_EQ(done.kind, BoxKind::Info);
    EXPECT_TRUE(done.text.contains(built));
    EXPECT_TRUE(done.text.contains(QString::number(rows.size())));
    // The program's own windows are still in English.
    EXPECT_EQ(m.mnuFile->title(), u"&File");

    // The shipped catalogue holds every row: the update writes none.
    rec->shown.clear();
    m.mnuAdminUpdate->trigger();
    const QString updated = folder + QStringLiteral("/VRXlang.db");
    ASSERT_TRUE(QFile::exists(updated));
    ASSERT_GE(boxesShown(), 1);
    EXPECT_TRUE(rec->shown.back().text.contains(QStringLiteral(": 0 rows"))) << rec->shown.back().text.toStdString();
    EXPECT_FALSE(app().XlateOff);
}

// The catalogue shipped with the program, from data/lang/Forms.tsv, has the
// caption of every control of every registered window, as the window has it.
// A missing or changed row is listed as the line Forms.tsv needs.
TEST_F(DictionaryTest, TheShippedCatalogueHoldsEveryCaptionOfTheRegisteredWindows) {
    RegisterProgramWindows();
    ASSERT_TRUE(IsWindowRegistered(QStringLiteral("frmPrefs")));
    LanguageDictionary d;
    const QString path = dir.filePath(QStringLiteral("all.db"));
    ASSERT_TRUE(d.create(path));
    {
        const QScopedValueRollback xlate(app().XlateOff, true);
        for (const QString& name : RegisteredWindows()) {
            std::unique_ptr<QWidget> form;
            try {
                form = CreateWindow(name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name.toStdString() << " does not load in its design state: " << e.what();
                continue;
            }
            ASSERT_TRUE(form) << name.toStdString();
            MakeDictionary(form.get(), d);
        }
    }
    ASSERT_TRUE(d.close());
    // Every window loads in its design state without a word; no caption is refused.
    for (const auto& b : rec->shown) ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
    const Rows wanted = formsRows(path);
    const Rows shipped = formsRows(vx::test::builtFile(QStringLiteral("VRXlang.db")));
    QStringList missing;
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        if (shipped.value(it.key()) != it.value())
            missing << it.key().section(u'#', 0, 0) + u'\t' + it.key().section(u'#', 1) + u'\t' + it.value();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

TEST_F(DictionaryTest, TheCueCardResetReportsAFileItCannotTakeAndLeavesIt) {
    app().AdminMode = true;
    frmMain& m = window();
    paths::setProgramFolder(dir.path());
    const QString path = dir.filePath(QStringLiteral("CueCards.TXT"));
    const auto write = [&](int cards) {
        QByteArray bytes;
        for (int i = 1; i <= cards; ++i) bytes += "!T" + QByteArray::number(i) + ",1\r\nCard\r\n";
        bytes += "!EOF\r\n";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return bytes;
    };
    const auto read = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };

    const QByteArray before = write(51);
    m.mnuAdminReset->trigger();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.endsWith(u" [AdminReset]"));
    EXPECT_EQ(read(), before);

    // Fifty cards are taken, silently.
    rec->shown.clear();
    write(50);
    m.mnuAdminReset->trigger();
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_TRUE(read().startsWith("!T1," + ChecksumText(LineChecksum(QStringLiteral("Card"))).toLatin1() + "\r\n"));
    paths::setProgramFolder({});
}

} // namespace
} // namespace vx::test
