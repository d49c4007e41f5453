#include "docfixture.h"
#include "studyfixture.h"
#include "model/problem.h"
#include "support/recordingui.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

QStringList exportLines(const Problem& p, const QString& file) {
    EXPECT_TRUE(p.Export(file));
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

TEST(Export, EmptyProblem) {
    resetAppState();
    QTemporaryDir dir;
    Problem p;
    // The export is read in other programs: UTF-8, whatever the document's own encoding.
    p.sName = QStringLiteral("Höhe €");
    p.sDesc = QStringLiteral("D");
    EXPECT_EQ(exportLines(p, dir.filePath(QStringLiteral("e.txt"))),
              QStringList({"Problem name: Höhe €", "Problem description: D", "Number of factors: 0",
                           "Number of response variables: 0", "Number of studies: 0"}));
}

TEST(Export, FixedLayoutOfEveryBlock) {
    resetAppState();
    settings().DefaultReps = 2;
    settings().NumSF = 4;
    QTemporaryDir dir;
    const auto p = test::makeFixtureDocument();
    // A locked study shows its own copies, whatever the problem says now.
    p->Factors.item(QStringLiteral("f3"))->sName = QStringLiteral("Renamed");
    const QStringList lines = exportLines(*p, dir.filePath(QStringLiteral("e.txt")));

    auto block = [&](const QString& first, int n) {
        const qsizetype at = lines.indexOf(first);
        EXPECT_GE(at, 0) << first.toStdString();
        return at < 0 ? QStringList() : lines.mid(at, n);
    };
    EXPECT_EQ(block(QStringLiteral("  **Factor 3"), 10),
              QStringList({"  **Factor 3", "    Name: Renamed", "    Abbreviation: ",
                           "    Description: factor Resin", "    Numeric: No", "    Noise factor: No",
                           "    Number of levels: 3", "      1: A", "      2: B", "      3: C"}));
    EXPECT_EQ(block(QStringLiteral("  **Resp Var 1"), 6),
              QStringList({"  **Resp Var 1", "    Name: Shrinkage", "    Abbreviation: Shr",
                           "    Description: about Shrinkage", "    Units: %",
                           "    Target: MINimize"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Target: 85.5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Target: ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Noise factor: Yes")));

    const QStringList s1 = block(QStringLiteral("  **Study 1"), 12);
    EXPECT_EQ(s1.mid(0, 12),
              QStringList({"  **Study 1", "    Name: Screening",
                           "    Description: 2x2 with centre and axial runs",
                           "    Factors: Temperature, Pressure",
                           "    Response variables: Shrinkage, Gloss",
                           "    Design: Full factorial 2^2", "    Number of runs: 9",
                           "    Number of replications: 2", "    Partial reflection: none",
                           "    Randomize run order: Yes", "    Treatments: ",
                           "    1    180               40                "}));
    // The centre run shows mid values; the axial run +alpha on temperature.
    EXPECT_TRUE(lines.contains(QStringLiteral("    5    200               50                ")));
    // 200 + 1.682 x 20 = 233.64, at four significant figures.
    EXPECT_TRUE(lines.contains(QStringLiteral("    6    233.6             50                ")));
    // Contrast rows: name in 6, main factor in 18, 7 per coefficient.
    const qsizetype con = lines.indexOf(QStringLiteral("    Contrasts: "), lines.indexOf(s1.first()));
    ASSERT_GT(con, 0);
    EXPECT_EQ(lines[con + 1].left(4 + 6 + 18 + 14),
              QStringLiteral("    A     Temperature            -1      1"));
    EXPECT_TRUE(lines[con + 3].startsWith(QStringLiteral("    AB    ") + QString(18, u' ') +
                                          QStringLiteral("      1     -1")));

    const QStringList s2 = block(QStringLiteral("  **Study 2"), 13);
    EXPECT_EQ(s2[3], u"    Factors: Resin");
    EXPECT_EQ(s2[9], u"    Randomize run order: No");
    EXPECT_EQ(s2[12], u"    2    B                 ");
    const QStringList s3 = block(QStringLiteral("  **Study 3"), 12);
    EXPECT_EQ(s3.mid(5), QStringList({"    Design: ", "    Number of runs: 0",
                                      "    Number of replications: 2", "    Partial reflection: ",
                                      "    Randomize run order: Yes", "    Treatments: ",
                                      "    Contrasts: "}));
    EXPECT_EQ(lines.last(), u"    Contrasts: ");
}

// Texts longer than their fields widen their column in every row of the
// table, with a blank after them: no field runs into the next, and the
// coefficients of every contrast row stand in the same columns.
TEST(Export, LongTextsWidenTheirColumnsAndNeverRunTogether) {
    resetAppState();
    QTemporaryDir dir;
    auto p = std::make_shared<Problem>();
    app().setThisProblem(p);
    const auto factor = [&](const char* key, const QString& name, int flag, QStringList levels) {
        auto f = std::make_shared<Factor>();
        f->sKey = QString::fromLatin1(key);
        f->sName = name;
        f->iFlag = int16_t(flag);
        for (const QString& l : levels) f->Levels.push_back(Level{l, QString(), 0.0f});
        p->Factors.add(f, f->sKey);
    };
    const QString stage = QStringLiteral("Glühen mit Stickstoff – Stufe ä"); // 31 characters
    factor("f1", QStringLiteral("Verfahren"), FactorNonNumeric, {stage, QStringLiteral("Luft")});
    factor("f2", QStringLiteral("Ofentemperatur in der Glühzone"), 0,
           {QStringLiteral("1250.5"), QStringLiteral("1300")});
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = QStringLiteral("s1");
    for (const char* k : {"f1", "f2"}) s->Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(k)}));
    test::twoByTwoDesign(*s);
    // The interaction's coefficients the longest of the table.
    const auto& ab = s->Contrasts.item(3);
    for (int r = 1; r <= 4; ++r) ab->fSetLevel(r, ab->fGetLevel(r) * 1.682f);
    p->Studies.add(s, s->sKey);
    const QStringList lines = exportLines(*p, dir.filePath(QStringLiteral("e.txt")));
    const qsizetype t = lines.indexOf(QStringLiteral("    Treatments: "));
    const qsizetype c = lines.indexOf(QStringLiteral("    Contrasts: "));
    ASSERT_EQ(c, t + 5);
    // The second factor's settings start in one column, a blank before it.
    const int second = int(lines[t + 1].indexOf(QStringLiteral("1250.5")));
    EXPECT_EQ(lines[t + 1], QStringLiteral("    1    ") + stage + QStringLiteral(" 1250.5") + QString(12, u' '));
    for (int r = 1; r <= 4; ++r) {
        const QString& row = lines[t + r];
        const QString setting = r % 2 == 1 ? QStringLiteral("1250.5") : QStringLiteral("1300");
        EXPECT_EQ(row.indexOf(setting), second) << row.toStdString();
        EXPECT_EQ(row[second - 1], u' ') << row.toStdString();
    }
    // Contrast rows: the four coefficients end in the same columns in every
    // row (the first factor's name is short, the second's long, the third
    // row's coefficients the longest).
    const auto ends = [](const QString& row) {
        std::vector<qsizetype> at;
        auto it = QRegularExpression(QStringLiteral("\\S+")).globalMatch(row);
        while (it.hasNext()) at.push_back(it.next().capturedEnd());
        return std::vector<qsizetype>(at.end() - std::min<size_t>(at.size(), 4), at.end());
    };
    EXPECT_TRUE(lines[c + 3].contains(QStringLiteral(" -1.682")));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ends(lines[c + k]), ends(lines[c + 3])) << lines[c + k].toStdString();
    EXPECT_TRUE(lines[c + 2].contains(QStringLiteral("B     Ofentemperatur in der Glühzone ")));
}

TEST(Export, UnwritablePathReportsAndFails) {
    resetAppState();
    auto& rec = test::installRecorder();
    Problem p;
    EXPECT_FALSE(p.Export(QStringLiteral("/nonexistent-folder/x.txt")));
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].text.endsWith(u" [Export]"));
    setUi(nullptr);
}
