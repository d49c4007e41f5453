#include "docdump.h"
#include "docfixture.h"
#include "frame/appstate.h"
#include "model/fileio.h"
#include "model/problem.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vx;
using vx::test::fileBytes;

namespace {

// Response variables named only by their keys, for documents whose studies
// record them (a study names only what its problem defines).
void addRespVars(Problem& p, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        auto rv = std::make_shared<RespVar>();
        rv->sKey = QString::fromLatin1(k);
        p.RespVars.add(rv, rv->sKey);
    }
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class DocFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        settings().DefaultReps = 2;
        settings().NumSF = 4;
        rec = &test::installRecorder();
    }
    void TearDown() override { setUi(nullptr); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Loads into a new problem as the main window does.
    bool load(const QString& file, Problem& into) { return into.Load(file); }

    QTemporaryDir dir;
    test::RecordingUi* rec = nullptr;
};

// The smallest document: "A" with nothing else.
const QByteArray kSmallest("\x04\x00VRXW\x64\x00\x00\x00\x00\x00\x00\x00\x01\x00" "A\x00\x00", 19);

} // namespace

TEST_F(DocFileTest, SmallestDocumentIsNineteenBytes) {
    Problem p;
    p.sName = QStringLiteral("A");
    ASSERT_TRUE(p.Save(path("a.VRQ")));
    EXPECT_EQ(fileBytes(path("a.VRQ")), kSmallest);
    EXPECT_EQ(p.sPathFileName, QString()); // Save leaves the path alone

    Problem q;
    ASSERT_TRUE(load(path("a.VRQ"), q));
    EXPECT_EQ(q.sName, u"A");
    EXPECT_TRUE(q.sDesc.isEmpty());
    EXPECT_EQ(q.RespVars.count() + q.Factors.count() + q.Studies.count(), 0);
    EXPECT_EQ(q.sPathFileName, path("a.VRQ"));
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(DocFileTest, EveryRecordKindRoundTripsAndResavesIdentically) {
    const auto original = test::makeFixtureDocument();
    ASSERT_TRUE(original->Save(path("fixture.VRQ")));
    Problem loaded;
    ASSERT_TRUE(load(path("fixture.VRQ"), loaded)) << rec->shown.size();
    EXPECT_EQ(test::dumpProblem(loaded).join(u'\n'), test::dumpProblem(*original).join(u'\n'));
    ASSERT_TRUE(loaded.Save(path("again.VRQ")));
    EXPECT_EQ(fileBytes(path("again.VRQ")), fileBytes(path("fixture.VRQ")));

    const auto s1 = loaded.Studies.item(QStringLiteral("s1"));
    // The excluded cell keeps its measured value; the flag says it is excluded.
    EXPECT_EQ(s1->dataArray().cell(1, 2, 1).flags, DataExcluded);
    EXPECT_NE(s1->dataArray().cell(1, 2, 1).value, MissingValue);
    EXPECT_EQ(s1->GetData(1, 2, 1), MissingValue);
    EXPECT_FALSE(s1->bDataFull); // one empty cell
    EXPECT_EQ(s1->lDataPtr > s1->lDesnPtr, true);
    const auto s2 = loaded.Studies.item(QStringLiteral("s2"));
    EXPECT_TRUE(s2->isLocked());
    EXPECT_TRUE(s2->bDataFull);
    EXPECT_EQ(s2->GetPFactorName(QStringLiteral("f3")), u"Resin");
    const auto s3 = loaded.Studies.item(QStringLiteral("s3"));
    EXPECT_EQ(s3->iNumRuns, 0);
    EXPECT_TRUE(s3->bDataFull);
    EXPECT_EQ(s3->lDataPtr, s3->lDesnPtr + 2);
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(DocFileTest, DataBlockLayout) {
    // 2 replications x 4 runs x 2 response variables: 16 cells of 7 bytes,
    // the response index fastest.
    Problem p;
    addRespVars(p, {"v1", "v2"});
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = QStringLiteral("s1");
    for (const char* k : {"v1", "v2"})
        s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QString::fromLatin1(k)}));
    s->sDesignName = QStringLiteral("d");
    s->iNumRuns = 4;
    s->iReps = 2;
    for (int i = 0; i < 4; ++i) s->Treatments.add(std::make_shared<Treatment>());
    s->SetDataArray();
    s->SetData(1, 1, 1, 1.0f);
    s->SetData(2, 1, 1, 2.0f);
    s->SetData(1, 2, 1, 3.0f);
    s->SetSeq(1, 1, 3);
    s->SetSeq(3, 1, 1);
    p.Studies.add(s, s->sKey);
    ASSERT_TRUE(p.Save(path("d.VRQ")));
    const QByteArray bytes = fileBytes(path("d.VRQ"));

    Problem q;
    ASSERT_TRUE(load(path("d.VRQ"), q));
    const auto t = q.Studies.item(1);
    const qsizetype start = t->lDataPtr - 1;
    // The three notes/copies counts (6 bytes) follow 112 bytes of cells.
    EXPECT_EQ(bytes.size() - start, 16 * 7 + 6);
    auto floatAt = [&](qsizetype at) {
        float v;
        std::memcpy(&v, bytes.constData() + at, 4);
        return v;
    };
    EXPECT_EQ(floatAt(start), 1.0f);      // r1 run1 rep1
    EXPECT_EQ(floatAt(start + 7), 2.0f);  // r2 run1 rep1
    EXPECT_EQ(floatAt(start + 14), 3.0f); // r1 run2 rep1
    EXPECT_EQ(bytes.at(start + 5), 3);    // run order of position 1
    EXPECT_EQ(t->GetSeq(1, 1), 3);
    EXPECT_EQ(t->GetSeq(3, 1), 1);
}

// The analysis settings of the fixture's first study, value by value in the
// order and encoding of the file format's study record (Int 2 bytes and
// Float 4 bytes little-endian, Bool "Y"/"N", String a 2-byte length and
// its bytes): items 13 to 57, which end where the design name begins.
TEST_F(DocFileTest, AnalysisSettingsLayout) {
    struct Bytes {
        QByteArray b;
        Bytes& i16(int v) { return b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)), *this; }
        Bytes& f32(float v) {
            uint32_t u;
            std::memcpy(&u, &v, 4);
            for (int i = 0; i < 4; ++i) b.append(char((u >> (8 * i)) & 0xFF));
            return *this;
        }
        Bytes& yn(bool v) { return b.append(v ? 'Y' : 'N'), *this; }
        Bytes& str(const char* s) {
            i16(int(std::strlen(s)));
            return b.append(s), *this;
        }
    } want;
    want.str("v1*").f32(0.05f).str("1,2").i16(2).i16(3);                 // ANOM
    want.str("v2").str("f1").str("f2").str("").i16(1).i16(2);            // RESPONSE
    want.str("v1").str("f2").str("").str("0;0,1;2");                     // FXPLOT
    want.str("v2").f32(0.01f).i16(2).i16(5).str("scree,pareto");         // ANOVA
    want.yn(true).str("v1").i16(6);                                      // MMP
    want.str("v1*").i16(2).i16(1).str("normal");                         // REGRESS
    want.i16(4).f32(12.5f).f32(NoFactorValue).str("0");                  // terms
    want.f32(-0.75f).f32(FreeFactorValue).str("1");
    want.f32(0.125f).f32(50.0f).str("2");
    want.f32(0.0625f).f32(NoFactorValue).str("1,2");
    want.i16(30).i16(20).i16(15).i16(5);                                 // RSM: net size, then flags
    want.i16(2).str("f2").str("40|50|60").str("2;1");                    // CONTOUR
    want.str("v2").str("run,normal").i16(1);                             // RESIDUAL
    want.str("v1").f32(0.1f).i16(1);                                     // PAIRWISE
    want.i16(4).i16(2);                                                  // RUN

    ASSERT_TRUE(test::makeFixtureDocument()->Save(path("fixture.VRQ")));
    const QByteArray bytes = fileBytes(path("fixture.VRQ"));
    Problem loaded;
    ASSERT_TRUE(load(path("fixture.VRQ"), loaded));
    // Right before the block: the study's last response variable, v2 untransformed.
    Bytes lastRV;
    lastRV.str("v2").i16(0).f32(0.0f).f32(0.0f);
    want.b.prepend(lastRV.b);
    const qsizetype designName = loaded.Studies.item(1)->lDesnPtr - 1;
    ASSERT_GE(designName, want.b.size());
    EXPECT_EQ(bytes.mid(designName - want.b.size(), want.b.size()).toHex(' '), want.b.toHex(' '));
}

// A study reads as full only when every cell reads as data. An excluded cell
// keeps its measured value in the file, yet it is no data.
TEST_F(DocFileTest, FullOnlyWhenEveryCellReadsAsData) {
    struct Case {
        const char* what;
        bool empty;
        bool excluded;
        bool full;
    };
    const Case cases[] = {{"all entered", false, false, true},
                          {"one empty cell", true, false, false},
                          {"one excluded cell", false, true, false}};
    for (const Case& c : cases) {
        Problem p;
        addRespVars(p, {"v1"});
        auto s = std::make_shared<Study>();
        s->Clear();
        s->sKey = QStringLiteral("s1");
        s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v1")}));
        s->sDesignName = QStringLiteral("d");
        s->iNumRuns = 2;
        s->iReps = 2;
        for (int i = 0; i < 2; ++i)
            s->Treatments.add(std::make_shared<Treatment>());
        s->SetDataArray();
        for (int i = 1; i <= 2; ++i)
            for (int k = 1; k <= 2; ++k)
                s->SetData(1, i, k, 10.0f * i + k);
        if (c.empty) s->SetData(1, 2, 2, MissingValue);
        if (c.excluded) s->SetFlag(1, 2, 2, DataExcluded);
        p.Studies.add(s, s->sKey);
        ASSERT_TRUE(p.Save(path("full.VRQ"))) << c.what;

        Problem q;
        ASSERT_TRUE(load(path("full.VRQ"), q)) << c.what;
        const auto t = q.Studies.item(1);
        EXPECT_EQ(t->bDataFull, c.full) << c.what;
        EXPECT_EQ(t->dataArray().cell(1, 2, 2).value, c.empty ? MissingValue : 22.0f) << c.what;
    }
}

TEST_F(DocFileTest, DamagedAndForeignFilesAreRefusedWithTheirMessages) {
    auto header = [](QByteArray magic, int16_t version) {
        QByteArray b;
        b.append(char(magic.size())).append('\0').append(magic);
        b.append(char(version & 0xFF)).append(char(version >> 8));
        return b;
    };
    const QByteArray tail("\x00\x00\x00\x00\x00\x00\x01\x00" "A\x00\x00", 11);
    QByteArray dupKeys = header("VRXW", 100);
    dupKeys.append("\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);
    for (int i = 0; i < 2; ++i) {
        dupKeys.append("\x02\x00v1", 4);
        dupKeys.append(QByteArray(8, '\0'));
        dupKeys.append("\x26\x6B\x6E\xCE", 4);
    }
    QByteArray hugeStudies = header("VRXW", 100);
    hugeStudies.append("\x00\x00\x00\x00\xFF\x7F\x00\x00\x00\x00", 10);
    QByteArray hugeFactors = header("VRXW", 100);
    hugeFactors.append("\x00\x00\xFF\x7F\x00\x00\x00\x00\x00\x00", 10);

    struct Case { const char* what; QByteArray bytes; const char* message; };
    const Case cases[] = {
        {"empty file", QByteArray(), "This is not a valid .VRQ file!"},
        {"empty magic", header("", 100) + tail, "This is not a valid .VRQ file!"},
        {"magic in other case", header("VRXw", 100) + tail, "This is not a valid .VRQ file!"},
        {"version 101", header("VRXW", 101) + tail, "File version is not recognised by this program"},
        {"negative name length", header("VRXW", 100) + QByteArray("\0\0\0\0\0\0\xFF\xFF", 8),
         "Error reading problem parameters"},
        {"name cut short", header("VRXW", 100) + QByteArray("\0\0\0\0\0\0\x09\x00" "AB", 10),
         "Error reading problem parameters"},
        {"duplicate keys", dupKeys,
         "Error reading Response Variables: the key v1 is given both to response variable 1 and "
         "to response variable 2"},
        {"32767 studies in a few bytes", hugeStudies,
         "Error reading studies: the file ends within a study: it is cut short"},
        {"32767 factors in a few bytes", hugeFactors,
         "Error reading factors: the file gives 32767 factors, more than the rest of it can hold; "
         "it is cut short or damaged"},
    };
    for (const Case& c : cases) {
        rec->shown.clear();
        writeAll(path("bad.VRQ"), c.bytes);
        Problem p;
        EXPECT_FALSE(load(path("bad.VRQ"), p)) << c.what;
        ASSERT_EQ(rec->shown.size(), 1u) << c.what;
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error) << c.what;
        EXPECT_EQ(rec->shown[0].text, QString::fromLatin1(c.message)) << c.what;
    }
}

TEST_F(DocFileTest, OlderVersionLoadsAfterOneInformationBox) {
    QByteArray old = kSmallest;
    old[6] = 99;
    writeAll(path("old.VRQ"), old);
    Problem p;
    ASSERT_TRUE(load(path("old.VRQ"), p));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Info);
    EXPECT_EQ(rec->shown[0].text,
              u"This file was written by an earlier version of Varidex for Windows\r\n"
              u"When you save it, it will be converted to the current version");
    EXPECT_EQ(p.sName, u"A");
}

TEST_F(DocFileTest, EveryTruncationOfTheFixtureFailsCleanly) {
    ASSERT_TRUE(test::makeFixtureDocument()->Save(path("fixture.VRQ")));
    const QByteArray full = fileBytes(path("fixture.VRQ"));
    for (qsizetype n = 0; n < full.size(); n += 7) {
        writeAll(path("cut.VRQ"), full.left(n));
        rec->shown.clear();
        Problem p;
        EXPECT_FALSE(load(path("cut.VRQ"), p)) << n;
        // One error box (a version field cut to 0 reads as an older file first).
        ASSERT_GE(rec->shown.size(), 1u) << n;
        EXPECT_LE(rec->shown.size(), 2u) << n;
        EXPECT_EQ(rec->shown.back().kind, BoxKind::Error) << n;
        // Past the header, the message says what is wrong, not only where.
        const QString& says = rec->shown.back().text;
        for (const char* bare : {"Error reading Response Variables", "Error reading factors",
                                 "Error reading studies"})
            EXPECT_NE(says, QLatin1String(bare)) << n;
        EXPECT_FALSE(says.contains(QLatin1String("already associated"))) << n;
    }
}

// A key held by two records of one kind is named, with the two records.
TEST_F(DocFileTest, AKeyUsedTwiceIsNamedWithItsRecords) {
    using Change = std::function<void(Problem&)>;
    struct Case {
        const char* what;
        Change change;
        const char* says;
    };
    const Case cases[] = {
        {"a factor key",
         [](Problem& p) { p.Factors.item(QStringLiteral("f2"))->sKey = QStringLiteral("f1"); },
         "Error reading factors: the key f1 is given both to the factor \"Temperature\" and to the "
         "factor \"Pressure\""},
        {"a response-variable key in another letter case",
         [](Problem& p) { p.RespVars.item(QStringLiteral("v4"))->sKey = QStringLiteral("V2"); },
         "Error reading Response Variables: the key V2 is given both to the response variable "
         "\"Gloss\" and to the response variable \"Cost\""},
        {"a study key",
         [](Problem& p) { p.Studies.item(2)->sKey = QStringLiteral("s1"); },
         "Error reading studies: the key s1 is given both to the study \"Screening\" and to the "
         "study \"Resin check\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = test::makeFixtureDocument();
        c.change(*p);
        ASSERT_TRUE(p->Save(path("twice.VRQ")));
        rec->shown.clear();
        Problem q;
        EXPECT_FALSE(load(path("twice.VRQ"), q));
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].text, QString::fromUtf8(c.says));
    }
}

TEST_F(DocFileTest, FailedOrRefusedSavesKeepTheLastGoodFile) {
    const QString file = path("keep.VRQ");
    Problem p;
    p.sName = QStringLiteral("A");
    ASSERT_TRUE(p.Save(file));
    // A name longer than the file can hold: the save fails before touching the file.
    p.sName = QString(40000, u'x');
    EXPECT_FALSE(p.Save(file));
    EXPECT_EQ(fileBytes(file), kSmallest);
    // A folder that does not exist: false, and no message from Save itself.
    EXPECT_FALSE(p.Save(path("no/such/folder/x.VRQ")));
    EXPECT_TRUE(rec->shown.empty());
    // A successful save writes a new file and renames it over the old one.
    const QString link = path("old-link.VRQ");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    p.sName = QStringLiteral("B");
    ASSERT_TRUE(p.Save(file));
    EXPECT_EQ(fileBytes(link), kSmallest);
    EXPECT_NE(fileBytes(file), kSmallest);
}

TEST_F(DocFileTest, LoadingAMissingFileCreatesNothing) {
    Problem p;
    EXPECT_FALSE(load(path("missing.VRQ"), p));
    EXPECT_FALSE(QFile::exists(path("missing.VRQ")));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, u"This file cannot be opened: it does not exist.");
}

// A save that cannot be written whole (a full disk; here a file-size limit,
// which fails the write the same way) returns false, keeps the last saved
// file byte for byte and says why. A small document is the case that went
// wrong: its one write only failed in the flush of the replace, unnoticed.
TEST_F(DocFileTest, ASaveThatCannotBeWrittenKeepsTheLastGoodFileAndSaysWhy) {
    const QString file = path("small.VRQ");
    const auto p = test::makeFixtureDocument();
    ASSERT_TRUE(p->Save(file));
    const QByteArray good = fileBytes(file);
    ASSERT_GT(good.size(), 1000);
    ASSERT_LT(good.size(), 16 * 1024);
    p->sDesc += QStringLiteral(" changed");
    bool saved = true;
    {
        test::FileSizeLimit limit(512);
        ASSERT_TRUE(limit.active());
        saved = p->Save(file);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(fileBytes(file), good);
    EXPECT_FALSE(Problem::SaveError().isEmpty());
    EXPECT_TRUE(rec->shown.empty()); // the caller tells it
    // With room again it saves.
    ASSERT_TRUE(p->Save(file));
    EXPECT_TRUE(Problem::SaveError().isEmpty());
    EXPECT_NE(fileBytes(file), good);
}

// What is no document is refused before a byte is read, with the reason in
// plain words: a pipe would block the program for good, a link to a device
// would be read until memory ran out, a file longer than any document (file
// positions are 32-bit) is not read at all.
TEST_F(DocFileTest, OnlyARegularFileOfADocumentsSizeIsOpened) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.VRQ")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.VRQ")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.VRQ")));
    {
        QFile huge(path("huge.VRQ")); // sparse: takes no room on the disk
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(FileIO::kMaxDocumentBytes + 1));
    }
    struct Case {
        QString file;
        const char* says;
    };
    const Case cases[] = {
        {path("pipe.VRQ"), "This file cannot be opened: it is a pipe, a device or a socket, not a file."},
        {path("zero.VRQ"), "This file cannot be opened: it is a pipe, a device or a socket, not a file."},
        {path("folder.VRQ"), "This file cannot be opened: it is a folder, not a file."},
        {path("huge.VRQ"), "This file cannot be opened: it is 2147483647 bytes long, more than the "
                           "2147483646 bytes it may have."},
        {dir.filePath(QStringLiteral("caf\uFFFD.VRQ")),
         "This file cannot be opened: its name is not UTF-8 text, which this program cannot open; "
         "give the file a new name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        rec->shown.clear();
        Problem p;
        EXPECT_FALSE(load(c.file, p));
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
        EXPECT_EQ(rec->shown[0].text, QString::fromUtf8(c.says));
        EXPECT_EQ(p.sPathFileName, c.file);
    }
}

// A document whose counts match its bytes but whose studies contradict
// themselves or the problem is refused with what is wrong, as a cut file is,
// instead of failing view by view later. Each case is one change to the
// fixture document, which itself loads without a word.
TEST_F(DocFileTest, AStudyThatContradictsItselfIsRefusedWithWhatIsWrong) {
    using Change = std::function<void(Problem&)>;
    const auto study = [](Problem& p, const char* key) {
        return p.Studies.item(QString::fromLatin1(key));
    };
    // Every axial run of the first study given the text.
    const auto axialRuns = [&](const char* text) -> Change {
        return [&study, text](Problem& p) {
            for (const auto& t : study(p, "s1")->Treatments)
                if (t->isAxial()) t->sTlist = QString::fromLatin1(text);
        };
    };
    // The first study made free-form, its second run given the text.
    const auto freeFormRun = [&](const char* text) -> Change {
        return [&study, text](Problem& p) {
            auto s = study(p, "s1");
            s->iDesFlag = DesUnstructured;
            for (const auto& t : s->Treatments) {
                t->Clear();
                t->Append(180.0f);
                t->Append(50.0f);
            }
            s->Treatments.item(2)->sTlist = QString::fromLatin1(text);
        };
    };
    // The first study's run order at position 3 of replication 2 set to the run.
    const auto runOrderEntry = [&](int run) -> Change {
        return [&study, run](Problem& p) { study(p, "s1")->SetSeq(3, 2, run); };
    };
    struct Case {
        const char* what;
        Change change;
        const char* says;
    };
    const Case cases[] = {
        {"a factor the problem lacks",
         [&](Problem& p) { study(p, "s1")->Factors.item(2)->sText = QStringLiteral("f9"); },
         "the study \"Screening\" names the factor f9, which the problem does not have"},
        {"a response variable the problem lacks",
         [&](Problem& p) { study(p, "s1")->StudyRespVars.item(2)->sKey = QStringLiteral("v7"); },
         "the study \"Screening\" names the response variable v7, which the problem does not have"},
        {"locked without its copies",
         [&](Problem& p) { study(p, "s1")->iFlag = StudyLocked; },
         "the study \"Screening\" is locked but lacks its own copy of the factor f1"},
        {"locked without a response variable's copy",
         [&](Problem& p) { study(p, "s2")->MyRespVars.remove(1); },
         "the study \"Resin check\" is locked but lacks its own copy of the response variable v4"},
        {"a factor of one level",
         [&](Problem& p) { p.Factors.item(QStringLiteral("f2"))->Levels.resize(1); },
         "the factor Pressure of the study \"Screening\" has fewer than two levels"},
        {"fewer treatments than runs",
         [&](Problem& p) { study(p, "s2")->Treatments.remove(3); },
         "the study \"Resin check\" has 3 runs but only 2 of them are described"},
        {"a level the factor lacks",
         [&](Problem& p) { study(p, "s1")->Treatments.item(3)->SetLevel(2, 3); },
         "run 3 of the study \"Screening\" sets the factor Pressure to level 3, which it does not "
         "have"},
        {"a run that leaves a factor out",
         [&](Problem& p) { study(p, "s2")->Treatments.item(1)->sTlist.clear(); },
         "run 1 of the study \"Resin check\" does not give a level for every factor"},
        {"an axial run short of a factor", axialRuns("*|1.682"),
         "run 6 of the study \"Screening\" does not give a setting for every factor"},
        {"an axial run's setting that is no number", axialRuns("*|1.682|x"),
         "run 6 of the study \"Screening\" gives the factor Pressure the setting \"x\", which is "
         "not a number"},
        {"a contrast of a factor the study lacks",
         [&](Problem& p) { study(p, "s1")->Contrasts.item(2)->iMain = 3; },
         "the contrast B of the study \"Screening\" follows factor 3, which the study does not "
         "have"},
        {"a free-form run short of a factor", freeFormRun("200"),
         "run 2 of the study \"Screening\" does not give a setting for every factor"},
        // A free-form run is a row of numbers: a setting that is no number
        // would show as "!" and the run would be dropped at the next save.
        {"a free-form setting that is no number", freeFormRun("Oil|50"),
         "run 2 of the study \"Screening\" gives the factor Temperature the setting \"Oil\", "
         "which is not a number"},
        {"a free-form setting beyond what a run can hold", freeFormRun("1e12|50"),
         "run 2 of the study \"Screening\" gives the factor Temperature the setting \"1e12\", "
         "which is beyond the range of a setting"},
        // The free-form grid holds 500 runs: a run beyond them could be
        // neither shown nor saved again.
        {"a free-form study of more runs than its grid holds",
         [&](Problem& p) {
             auto s = study(p, "s1");
             s->iDesFlag = DesUnstructured;
             s->Contrasts.clear();
             s->Treatments.clear();
             for (int r = 1; r <= MaxFreeFormRuns + 1; ++r) {
                 auto t = std::make_shared<Treatment>();
                 t->Append(float(r));
                 t->Append(50.0f);
                 s->Treatments.add(t);
             }
             s->iNumRuns = int16_t(MaxFreeFormRuns + 1);
             s->SetDataArray();
         },
         "the study \"Screening\" is free-form with 501 runs, more than the 500 its data can hold"},
        {"a contrast short of the runs",
         [&](Problem& p) { study(p, "s1")->Contrasts.item(1)->sLevels.truncate(4); },
         "the contrast A of the study \"Screening\" has coefficients for 2 runs, but the study "
         "has 9"},
        {"a contrast beyond the runs",
         [&](Problem& p) {
             QString& levels = study(p, "s1")->Contrasts.item(3)->sLevels;
             levels += levels.left(2);
         },
         "the contrast AB of the study \"Screening\" has coefficients for 10 runs, but the study "
         "has 9"},
        {"a cell that is no number",
         [&](Problem& p) { study(p, "s1")->SetData(2, 3, 2, std::numeric_limits<float>::quiet_NaN()); },
         "Gloss of run 3, replication 2 of the study \"Screening\" holds \"nan\", which is not "
         "a number"},
        {"an infinite cell",
         [&](Problem& p) { study(p, "s1")->SetData(1, 9, 1, -std::numeric_limits<float>::infinity()); },
         "Shrinkage of run 9, replication 1 of the study \"Screening\" holds \"-inf\", which is "
         "not a number"},
        // The run order names each run once in each replication: the data
        // grid and the collection window find a run's position by it.
        {"a run order of one run repeated",
         [&](Problem& p) {
             auto s = study(p, "s1");
             for (int i = 1; i <= s->iNumRuns; ++i) s->SetSeq(i, 1, 1);
         },
         "the run order of replication 1 of the study \"Screening\" names run 1 twice, at "
         "positions 1 and 2"},
        {"a run-order entry of 0", runOrderEntry(0),
         "the run order of replication 2 of the study \"Screening\" names run 0 at position 3, "
         "but the study's runs are 1 to 9"},
        {"a run-order entry beyond the runs", runOrderEntry(10),
         "the run order of replication 2 of the study \"Screening\" names run 10 at position 3, "
         "but the study's runs are 1 to 9"},
        {"a run-order entry far beyond the runs", runOrderEntry(40),
         "the run order of replication 2 of the study \"Screening\" names run 40 at position 3, "
         "but the study's runs are 1 to 9"},
        {"a negative run-order entry", runOrderEntry(-3),
         "the run order of replication 2 of the study \"Screening\" names run -3 at position 3, "
         "but the study's runs are 1 to 9"},
        {"no replications", [&](Problem& p) { study(p, "s1")->iReps = 0; },
         "the study \"Screening\" has 0 replications; a study has 1 to 30"},
        {"negative replications", [&](Problem& p) { study(p, "s1")->iReps = -2; },
         "the study \"Screening\" has -2 replications; a study has 1 to 30"},
        // A centre run lies midway between the values of the first two
        // levels, an axial run beyond them: texts have neither.
        {"a centre run on a factor of text levels",
         [&](Problem& p) { study(p, "s1")->Factors.item(2)->sText = QStringLiteral("f3"); },
         "run 5 of the study \"Screening\" is a centre run, which the factor Resin cannot have: "
         "its levels are not numbers"},
        {"an axial run on a factor of text levels",
         [&](Problem& p) {
             auto s = study(p, "s1");
             s->Factors.item(2)->sText = QStringLiteral("f5");
             s->Treatments.item(5)->SetLevel(1, 1);
             s->Treatments.item(5)->SetLevel(2, 1);
         },
         "run 6 of the study \"Screening\" is an axial run, which the factor Humidity cannot "
         "have: its levels are not numbers"},
        // The grid shows one setting per factor; the rest would be cut at the next save.
        {"a free-form run with more settings than factors", freeFormRun("150|0.2|77"),
         "run 2 of the study \"Screening\" gives 3 settings, but the study has 2 factors"},
        {"a transformation that does not exist",
         [&](Problem& p) { study(p, "s1")->StudyRespVars.item(1)->iType = 7; },
         "the response variable Shrinkage of the study \"Screening\" has the transformation 7, "
         "which does not exist"},
        {"a transformation parameter that is no number",
         [&](Problem& p) {
             study(p, "s1")->StudyRespVars.item(1)->fParam2 = std::numeric_limits<float>::quiet_NaN();
         },
         "the transformation of the response variable Shrinkage of the study \"Screening\" has "
         "the value b = nan, which is not a number"},
        {"an infinite transformation parameter",
         [&](Problem& p) {
             study(p, "s1")->StudyRespVars.item(1)->fParam1 = std::numeric_limits<float>::infinity();
         },
         "the transformation of the response variable Shrinkage of the study \"Screening\" has "
         "the value a = inf, which is not a number"},
        {"a factor named twice",
         [&](Problem& p) { study(p, "s1")->Factors.item(2)->sText = QStringLiteral("f1"); },
         "the study \"Screening\" names the factor Temperature twice"},
        {"a response variable named twice",
         [&](Problem& p) { study(p, "s1")->StudyRespVars.item(2)->sKey = QStringLiteral("v1"); },
         "the study \"Screening\" names the response variable Shrinkage twice"},
    };
    {
        const auto p = test::makeFixtureDocument();
        ASSERT_TRUE(p->Save(path("fixture.VRQ")));
        Problem q;
        ASSERT_TRUE(load(path("fixture.VRQ"), q));
        EXPECT_TRUE(rec->shown.empty());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = test::makeFixtureDocument();
        c.change(*p);
        ASSERT_TRUE(p->Save(path("bad.VRQ")));
        rec->shown.clear();
        Problem q;
        EXPECT_FALSE(load(path("bad.VRQ"), q));
        ASSERT_EQ(rec->shown.size(), 1u);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
        EXPECT_EQ(rec->shown[0].text,
                  QStringLiteral("Error reading studies: ") + QString::fromUtf8(c.says));
    }
}

// The load corpus's damaged documents (tests/fuzz/makecontradictions.py)
// are each refused with what is wrong, naming the study where there is one.
TEST_F(DocFileTest, TheDamagedDocumentsOfTheLoadCorpusAreRefusedWithWhatIsWrong) {
    const QDir corpus(test::sourceTreeFile(QStringLiteral("tests/fuzz/corpus/load")));
    const QStringList damaged =
        corpus.entryList({QStringLiteral("contradiction-*.VRQ"), QStringLiteral("damaged-*.VRQ")}, QDir::Files);
    EXPECT_GE(damaged.size(), 17);
    for (const QString& name : damaged) {
        SCOPED_TRACE(name.toStdString());
        rec->shown.clear();
        Problem p;
        EXPECT_FALSE(load(corpus.filePath(name), p));
        ASSERT_EQ(rec->shown.size(), 1u);
        const QString& says = rec->shown[0].text;
        EXPECT_TRUE(says.startsWith(QStringLiteral("Error reading "))) << says.toStdString();
        EXPECT_TRUE(says.contains(QStringLiteral(": "))) << says.toStdString();
        if (name.startsWith(u'c')) {
            EXPECT_TRUE(says.contains(QStringLiteral("\"Screening\""))) << says.toStdString();
        }
    }
}

TEST(FileIO, ValueEncodings) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("v.bin"));
    FileIO io;
    ASSERT_TRUE(io.OpenIO(file, FileIO::Mode::Write));
    EXPECT_TRUE(io.PutFloat(MissingValue));
    EXPECT_TRUE(io.PutBool(true));
    EXPECT_TRUE(io.PutInt(-2));
    EXPECT_TRUE(io.PutString(QString(QChar(2)) + QChar(0x20AC)));
    EXPECT_FALSE(io.PutString(QString(32768, u'x')));
    ASSERT_TRUE(io.CloseIO());
    EXPECT_EQ(fileBytes(file), QByteArray("\x26\x6B\x6E\xCE" "Y" "\xFE\xFF" "\x02\x00\x02\x80", 11));

    QByteArray bytes("\x79\x4E\x59", 3);
    writeAll(file, bytes);
    ASSERT_TRUE(io.OpenIO(file));
    EXPECT_FALSE(io.GetBool()); // 'y' is not 'Y'
    EXPECT_FALSE(io.GetBool());
    EXPECT_TRUE(io.GetBool());
    EXPECT_EQ(io.fSeek(), 4);
    EXPECT_EQ(io.GetInt(), 0); // past the end
    EXPECT_TRUE(FileIO::isStringFailure(io.GetString()));
    EXPECT_TRUE(io.overrun());
    io.CloseIO();
}

// The largest study the file allows (1024 runs x 30 replications x 3
// responses) with empty, excluded and extrapolated cells and a shuffled run
// order, beside a study whose array lacks the cells of a response added
// later. Its bytes are pinned by their digest, taken from the writer that
// put every value out one at a time (the document then had no response
// variables of its own; the pin is that file with the three 16-byte records
// of v1 to v3 and their count spliced into its header by hand, and the
// second study's run order of replication 2 made whole: position 3 runs run
// 1, two bytes set by hand); loading gives back every cell, and the loaded
// document saves to the same bytes.
TEST_F(DocFileTest, LargestStudyRoundTripsByteForByte) {
    Problem p;
    p.sName = QStringLiteral("Large");
    addRespVars(p, {"v1", "v2", "v3"});
    auto big = std::make_shared<Study>();
    big->Clear();
    big->sKey = QStringLiteral("s1");
    for (const char* k : {"v1", "v2", "v3"})
        big->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QString::fromLatin1(k)}));
    big->sDesignName = QStringLiteral("2^10");
    big->iNumRuns = 1024;
    big->iReps = 30;
    for (int i = 0; i < 1024; ++i) big->Treatments.add(std::make_shared<Treatment>());
    big->SetDataArray();
    uint32_t x = 12345;
    auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFF; };
    for (int k = 1; k <= 30; ++k) {
        for (int i = 1; i <= 1024; ++i) {
            for (int r = 1; r <= 3; ++r) {
                const uint32_t u = next();
                big->SetData(r, i, k, u % 97 == 0 ? MissingValue : float(u) / 64.0f - 300.0f);
                if (u % 89 == 0) big->SetFlag(r, i, k, DataExcluded);
                if (u % 83 == 0) big->SetFlag(r, i, k, DataExtrapolated | DataRanked);
            }
        }
        for (int i = 1024; i > 1; --i) { // a shuffled run order per replication
            const int j = 1 + int(next() % uint32_t(i));
            const int a = big->GetSeq(i, k);
            big->SetSeq(i, k, big->GetSeq(j, k));
            big->SetSeq(j, k, a);
        }
    }
    p.Studies.add(big, big->sKey);
    auto shortArray = std::make_shared<Study>();
    shortArray->Clear();
    shortArray->sKey = QStringLiteral("s2");
    shortArray->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v1")}));
    shortArray->sDesignName = QStringLiteral("d");
    shortArray->iNumRuns = 3;
    shortArray->iReps = 2;
    for (int i = 0; i < 3; ++i) shortArray->Treatments.add(std::make_shared<Treatment>());
    shortArray->SetDataArray();
    shortArray->SetData(1, 2, 2, 7.5f);
    shortArray->SetSeq(1, 2, 3); // runs 3 and 1 change places in replication 2
    shortArray->SetSeq(3, 2, 1);
    shortArray->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v2")}));
    p.Studies.add(shortArray, shortArray->sKey);

    ASSERT_TRUE(p.Save(path("large.VRQ")));
    const QByteArray bytes = fileBytes(path("large.VRQ"));
    EXPECT_EQ(bytes.size(), 647678);
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
              "b735091abd22a1cdd35842c44feb7f10b7435a847dbcfda24450df1957dbd228");

    Problem q;
    ASSERT_TRUE(load(path("large.VRQ"), q));
    const auto t = q.Studies.item(1);
    for (int k = 1; k <= 30; ++k)
        for (int i = 1; i <= 1024; ++i) {
            ASSERT_EQ(t->GetSeq(i, k), big->GetSeq(i, k)) << i << ' ' << k;
            for (int r = 1; r <= 3; ++r) {
                const DataCell& want = big->dataArray().cell(r, i, k);
                const DataCell& got = t->dataArray().cell(r, i, k);
                ASSERT_EQ(got.value, want.value) << r << ' ' << i << ' ' << k;
                ASSERT_EQ(got.flags, want.flags) << r << ' ' << i << ' ' << k;
            }
        }
    EXPECT_FALSE(t->bDataFull);
    const auto u = q.Studies.item(2);
    EXPECT_EQ(u->dataArray().cell(1, 2, 2).value, 7.5f);
    EXPECT_EQ(u->dataArray().cell(2, 2, 2).value, MissingValue);
    EXPECT_EQ(u->GetSeq(2, 1), 2);
    EXPECT_EQ(u->GetSeq(1, 2), 3);
    EXPECT_EQ(u->GetSeq(3, 2), 1);
    ASSERT_TRUE(q.Save(path("again.VRQ")));
    EXPECT_EQ(fileBytes(path("again.VRQ")), bytes);
}
