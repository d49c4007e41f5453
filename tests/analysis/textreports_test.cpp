// The text reports written whole: the statistics report and the worksheet in
// the fixed and the floating layouts.

#include "analysis/textreports.h"
#include "frame/language.h"
#include "frame/reportwriter.h"
#include "cataloguefixture.h"
#include "platform/specialvalues.h"
#include "frame/helpers.h"
#include "stats/statistics.h"
#include "support/recordingui.h"
#include "support/testpaths.h"
#include "support/userlocale.h"

#include <QBuffer>
#include <QRegularExpression>

#include <functional>

namespace vx::test {

namespace {

const QString Date = QStringLiteral("14.12.2026");

// The report's lines, CR LF checked and taken off.
QStringList linesOf(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    text.chop(2);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

class TextReportTest : public CatalogueStudyTest {
protected:
    void SetUp() override {
        CatalogueStudyTest::SetUp();
        app().ThisProblem()->sName = QStringLiteral("Moulding");
        addFactor("f1", "Temperature", {"180", "220"}, "Temp");
        addFactor("f2", "Pressure", {"40", "60"}, "Pr");
        addRespVar("v1", "Yield", "Y");
        addRespVar("v2", "Cost");
    }

    std::shared_ptr<Study> twoByTwo(int reps, std::initializer_list<const char*> rvs = {"v1"}) {
        auto s = makeStudy({"f1", "f2"}, rvs, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, reps);
        s->sName = QStringLiteral("Screening");
        s->sDesignName = QStringLiteral("Full factorial 2^2");
        return s;
    }

    // A free-form study whose runs have the settings given, one text per
    // run ("10|180": the first factor's setting, then the second's).
    static std::shared_ptr<Study> freeForm(std::initializer_list<const char*> factors,
                                           std::initializer_list<const char*> rvs,
                                           std::initializer_list<const char*> settings) {
        auto s = makeStudy(factors, rvs, {}, 1);
        s->sName = QStringLiteral("Free");
        s->iDesFlag = DesUnstructured;
        for (const char* run : settings) {
            auto t = std::make_shared<Treatment>();
            t->sTlist = QString::fromLatin1(run);
            s->Treatments.add(t);
        }
        s->iNumRuns = int(settings.size());
        s->SetDataArray();
        return s;
    }

    QStringList stats(const Study& s, int mode, int width = 10) {
        Statistics st;
        st.Compute(s);
        return written(mode, width, [&](Report& rep) {
            WriteStatsReport(rep, *app().ThisProblem(), s, st, Date);
        });
    }

    QStringList worksheet(const Study& s, int mode, int width = 10) {
        return written(mode, width, [&](Report& rep) {
            WriteWorksheetReport(rep, *app().ThisProblem(), s, Date);
        });
    }

private:
    // The lines of a report in the layout `mode` that `write` fills.
    static QStringList written(int mode, int width, const std::function<void(Report&)>& write) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        Report rep(mode, width);
        rep.RepOpen(buf);
        write(rep);
        rep.RepClose();
        return linesOf(buf.data());
    }
};

TEST_F(TextReportTest, StatisticsReportOfOneReplication) {
    auto s = twoByTwo(1);
    const float y[4] = {12.5f, 14.0f, 10.25f, 15.0f};
    for (int i = 1; i <= 4; ++i) s->SetData(1, i, 1, y[i - 1]);
    const QStringList fixed = stats(*s, ReportFixed);
    const QStringList expected = {
        "Varidex for Windows - Statistics report",
        "---------------------------------------",
        "Problem: Moulding",
        "Study: Screening",
        "Printed: 14.12.2026",
        "",
        "Treatment table",
        "---------------",
        " Run      Temp      Pr",
        "   1      180       40",
        "   2      220       40",
        "   3      180       60",
        "   4      220       60",
        "",
        "Results",
        "-------",
        "          Yield--->",
        " Run               a      Mean",
        shownNumber("   1            12.5      12.5"),
        "   2              14        14",
        shownNumber("   3           10.25     10.25"),
        "   4              15        15",
        "                     ---------",
        shownNumber("               Mean:     12.94"),
    };
    EXPECT_EQ(fixed, expected);

    // Floating: the columns are one wider than their samples (7, 7, 7; 9, 9).
    const QStringList floating = stats(*s, ReportFloating);
    EXPECT_EQ(floating.mid(8), (QStringList{
                                   " Run   Temp   Pr",
                                   "   1   180    40",
                                   "   2   220    40",
                                   "   3   180    60",
                                   "   4   220    60",
                                   "",
                                   "Results",
                                   "-------",
                                   "       Yield--->",
                                   " Run          a     Mean",
                                   shownNumber("   1       12.5     12.5"),
                                   "   2         14       14",
                                   shownNumber("   3      10.25    10.25"),
                                   "   4         15       15",
                                   "                --------",
                                   shownNumber("          Mean:    12.94"),
                               }));
}

// Run statistics checked with numpy 1.24: mean, ptp and std(ddof=1).
TEST_F(TextReportTest, StatisticsReportOfThreeReplicationsWithGaps) {
    auto s = twoByTwo(3);
    const float y[4][3] = {{9, 11, 13},                                // 11, 4, 2
                           {14.5f, MissingValue, 13.5f},               // 14, 1, 0.7071
                           {MissingValue, MissingValue, MissingValue}, // empty run
                           {MissingValue, 8, MissingValue}};           // one observation
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 3; ++k) s->SetData(1, i, k, y[i - 1][k - 1]);
    const QStringList fixed = stats(*s, ReportFixed);
    EXPECT_EQ(fixed.mid(14), (QStringList{
                                 "Results",
                                 "-------",
                                 "          Yield--->",
                                 " Run               a         b         c      Mean     Range   Std Dev",
                                 "   1               9        11        13        11         4         2",
                                 shownNumber("   2            14.5                13.5        14         1    0.7071"),
                                 "   3",
                                 "   4                         8                   8",
                                 "                                         --------- --------- ---------",
                                 // numpy: mean of 9, 11, 13, 14.5, 13.5, 8 = 11.5; the
                                 // means of the two ranges (4, 1) and deviations (2,
                                 // 0.7071) there are: 2.5 and 1.354. The run of one
                                 // observation has neither.
                                 shownNumber("                                   Mean:      11.5       2.5     1.354"),
                             }));
}

// Measurements near a millionth read as what they are, never as "0".
TEST_F(TextReportTest, StatisticsReportShowsSmallMeasurementsWithTheirExponent) {
    auto s = twoByTwo(2);
    const float y[4][2] = {{2.1e-6f, 2.3e-6f}, {4e-6f, 4e-6f}, {0, 0}, {-1.5e-6f, -1.1e-6f}};
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 2; ++k) s->SetData(1, i, k, y[i - 1][k - 1]);
    const QStringList lines = stats(*s, ReportFixed).mid(18, 4);
    ASSERT_EQ(lines.size(), 4);
    // Run 1: 2.1e-6 and 2.3e-6, mean 2.2e-6, range 2e-7, deviation 1.414e-7.
    EXPECT_EQ(lines[0].split(u' ', Qt::SkipEmptyParts),
              (QStringList{"1", shownNumber("2.1E-06"), shownNumber("2.3E-06"), shownNumber("2.2E-06"),
                           shownNumber("2E-07"), shownNumber("1.414E-07")}));
    // Equal values: a range and deviation of 0 read "0".
    EXPECT_EQ(lines[1].split(u' ', Qt::SkipEmptyParts),
              (QStringList{"2", "4E-06", "4E-06", "4E-06", "0", "0"}));
    EXPECT_EQ(lines[2].split(u' ', Qt::SkipEmptyParts), (QStringList{"3", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(lines[3].split(u' ', Qt::SkipEmptyParts).mid(0, 4),
              (QStringList{"4", shownNumber("-1.5E-06"), shownNumber("-1.1E-06"), shownNumber("-1.3E-06")}));
}

// Each observation is the stored single itself: two that seven figures
// cannot tell apart read as themselves beside their range of 1.
TEST_F(TextReportTest, StatisticsReportShowsEachObservationWhole) {
    auto s = twoByTwo(2);
    const float y[4][2] = {{5000006.5f, 5000005.5f}, {1000009.5f, 1000010.5f}, {1, 2}, {3, 4}};
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 2; ++k) s->SetData(1, i, k, y[i - 1][k - 1]);
    for (const int mode : {ReportFixed, ReportFloating}) {
        SCOPED_TRACE(mode);
        const QStringList lines = stats(*s, mode).mid(18, 2);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].split(u' ', Qt::SkipEmptyParts).mid(0, 3),
                  (QStringList{"1", shownNumber("5000006.5"), shownNumber("5000005.5")}));
        EXPECT_EQ(lines[0].split(u' ', Qt::SkipEmptyParts)[4], "1"); // the range
        EXPECT_EQ(lines[1].split(u' ', Qt::SkipEmptyParts).mid(0, 3),
                  (QStringList{"2", shownNumber("1000009.5"), shownNumber("1000010.5")}));
    }
}

TEST_F(TextReportTest, StatisticsReportPutsEachResponseInItsGroup) {
    auto s = twoByTwo(2, {"v1", "v2"});
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 2; ++k) {
            s->SetData(1, i, k, float(i + k));
            s->SetData(2, i, k, float(10 * i));
        }
    const QStringList lines = stats(*s, ReportTabs);
    // Tabs: every field then a TAB; the second name k = 5 columns on.
    EXPECT_EQ(lines[16], QStringLiteral("\tYield--->\t\t\t\t\tCost--->\t"));
    EXPECT_EQ(lines[17], QStringLiteral(" Run\ta\tb\tMean\tRange\tStd Dev\ta\tb\tMean\tRange\tStd Dev\t"));
    EXPECT_EQ(lines[18], shownNumber(QStringLiteral("   1\t2\t3\t2.5\t1\t0.7071\t10\t10\t10\t0\t0\t")));
    EXPECT_EQ(lines[22], QStringLiteral("\t\t\t-------\t-------\t-------\t\t\t-------\t-------\t-------\t"));
    EXPECT_EQ(lines[23], shownNumber(QStringLiteral("\t\tMean:\t4\t1\t0.7071\t\tMean:\t25\t0\t0\t")));
    EXPECT_EQ(lines.size(), 24);
}

TEST_F(TextReportTest, StatisticsReportOfAFreeFormStudyEndsWithTheFactorRanges) {
    const auto lastLines = [&](std::initializer_list<const char*> settings) {
        auto s = freeForm({"f1"}, {"v1"}, settings);
        for (int i = 1; i <= s->iNumRuns; ++i) s->SetData(1, i, 1, float(i));
        const QStringList lines = stats(*s, ReportFixed);
        return lines.mid(lines.size() - 5);
    };
    EXPECT_EQ(lastLines({"10", "20", "30"}), (QStringList{
                                                 "",
                                                 "Factor ranges",
                                                 "-------------",
                                                 "          Min       Max       Mean",
                                                 "Temp      10        30        20",
                                             }));
    // A fraction in the user's format: 60.5 / 3 to seven figures.
    EXPECT_EQ(lastLines({"10.5", "20", "30"}).last(),
              shownNumber(QStringLiteral("Temp      10.5      30        20.16667")));
}

// A response's name over its group is a caption: longer than its column,
// it pushes the next caption to the right, a blank between, in both layouts
// of columns. A factor's long name widens its column of the factor ranges,
// so that Min, Max and Mean stay over their values.
TEST_F(TextReportTest, LongNamesPushWhatFollowsInsteadOfBeingWrittenOver) {
    addFactor("f3", "Eingangstemperatur", {"10", "30"});
    addRespVar("v3", "Konzentration in ppm");
    addRespVar("v4", "pH-Wert");
    auto s = freeForm({"f3", "f1"}, {"v3", "v4"}, {"10|180", "20|200", "30|220"});
    for (int i = 1; i <= 3; ++i)
        for (int v = 1; v <= 2; ++v) s->SetData(v, i, 1, float(i + v));
    struct Case {
        int mode;
        QString names, range;
    };
    const Case cases[] = {
        {ReportFixed, "          Konzentration in ppm---> pH-Wert--->",
         "Eingangstemperatur 10        30        20"},
        {ReportFloating, "       Konzentration in ppm---> pH-Wert--->",
         "Eingangstemperatur 10       30       20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const QStringList lines = stats(*s, c.mode);
        EXPECT_TRUE(lines.contains(c.names)) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(c.range)) << lines.join(u'\n').toStdString();
    }
}

// Response names of 35 to 40 characters over groups of two columns (one
// replication): each name stands over its own group, from its first column
// to the end of its Mean column, in both layouts of columns.
TEST_F(TextReportTest, EveryResponseNameStandsOverItsOwnColumns) {
    addRespVar("v3", "Wall thickness at the gate, left side");   // 37
    addRespVar("v4", "Wall thickness at the gate, right side");  // 38
    addRespVar("v5", "Surface gloss after 24 h conditioning, 60\u00B0"); // 40
    auto s = twoByTwo(1, {"v3", "v4", "v5"});
    for (int i = 1; i <= 4; ++i)
        for (int v = 1; v <= 3; ++v) s->SetData(v, i, 1, float(i * v) + 0.5f);
    // Where each whole `word` starts on the line, in order.
    const auto starts = [](const QString& line, const QString& word) {
        std::vector<int> at;
        auto it = QRegularExpression(QStringLiteral("(?<=^| )") + QRegularExpression::escape(word) +
                                     QStringLiteral("(?= |$)"))
                      .globalMatch(line);
        while (it.hasNext()) at.push_back(int(it.next().capturedStart()));
        return at;
    };
    for (const int mode : {int(ReportFixed), int(ReportFloating)}) {
        SCOPED_TRACE(mode);
        const QStringList lines = stats(*s, mode, 8);
        const QString all = lines.join(u'\n');
        const qsizetype res = lines.indexOf(QStringLiteral("Results"));
        ASSERT_GE(res, 0);
        const QString names = lines[res + 2], heading = lines[res + 3];
        const std::vector<int> a = starts(heading, QStringLiteral("a"));
        const std::vector<int> mean = starts(heading, QStringLiteral("Mean"));
        ASSERT_EQ(a.size(), 3u) << all.toStdString();
        ASSERT_EQ(mean.size(), 3u) << all.toStdString();
        for (int v = 1; v <= 3; ++v) {
            const QString name = s->GetPRVName(QStringLiteral("v%1").arg(v + 2)) + QStringLiteral("--->");
            const int at = int(names.indexOf(name));
            ASSERT_GE(at, 0) << all.toStdString();
            // It starts in its group's first column (whose "a" ends it) and
            // ends where the group's Mean column ends, or before.
            EXPECT_LE(at, a[size_t(v - 1)]) << all.toStdString();
            EXPECT_GT(at, v == 1 ? 4 : mean[size_t(v - 2)] + 3) << all.toStdString();
            EXPECT_LE(at + name.size(), mean[size_t(v - 1)] + 4) << all.toStdString();
        }
    }
}

// Each table's columns are as wide as their widest field, header included,
// so that in every layout of columns a header stays over its values: a
// left-aligned header starts where its values start, a right-aligned one
// ends where they end. Long factor names that differ only at the end, eight
// levels and values near -8641 and 5,000,000 in columns of 8.
TEST_F(TextReportTest, EveryHeaderStandsOverItsValues) {
    addFactor("f3", "Temperature zone 1", {"150", "160", "170", "180", "190", "200", "210", "220"});
    addFactor("f4", "Temperature zone 2", {"low", "high"});
    settings().NumSF = 7;
    addRespVar("v3", "Höhe");
    auto s = makeStudy({"f3", "f4"}, {"v3"},
                       {{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 2}, {7, 1}, {8, 2}}, 2);
    s->sName = QStringLiteral("Zones");
    for (int i = 1; i <= 8; ++i) {
        s->SetData(1, i, 1, -8641.234f - float(i));
        s->SetData(1, i, 2, 5000000.0f + float(i));
    }
    // Where `word` starts (left) or ends (right) on a line; -1 when absent.
    const auto at = [](const QString& line, const QString& word, bool right) {
        const qsizetype i = line.indexOf(QRegularExpression(
            QStringLiteral("(?<=^| )") + QRegularExpression::escape(word) + QStringLiteral("(?= |$)")));
        return i < 0 ? -1 : int(right ? i + word.size() : i);
    };
    for (const int mode : {int(ReportFixed), int(ReportFloating)}) {
        SCOPED_TRACE(mode);
        const QStringList lines = stats(*s, mode, 8);
        const QString all = lines.join(u'\n');
        const qsizetype treat = lines.indexOf(QStringLiteral("Treatment table"));
        const qsizetype res = lines.indexOf(QStringLiteral("Results"));
        ASSERT_GE(treat, 0);
        ASSERT_GE(res, 0);
        const QString head = lines[treat + 2];
        const int zone1 = at(head, QStringLiteral("Temperature zone 1"), false);
        const int zone2 = at(head, QStringLiteral("Temperature zone 2"), false);
        ASSERT_GT(zone1, 0) << all.toStdString();
        ASSERT_GT(zone2, zone1) << all.toStdString();
        for (int run = 1; run <= 8; ++run) {
            const QString row = lines[treat + 2 + run];
            EXPECT_EQ(at(row, s->GetTreatmentLevelText(1, run), false), zone1) << all.toStdString();
            EXPECT_EQ(at(row, s->GetTreatmentLevelText(2, run), false), zone2) << all.toStdString();
        }
        const QString heading = lines[res + 3];
        const int a = at(heading, QStringLiteral("a"), true), b = at(heading, QStringLiteral("b"), true);
        const int mean = at(heading, QStringLiteral("Mean"), true);
        ASSERT_GT(a, 0) << all.toStdString();
        for (int run = 1; run <= 8; ++run) {
            const QString row = lines[res + 3 + run];
            EXPECT_EQ(at(row, FormatSF(s->GetData(1, run, 1)), true), a) << all.toStdString();
            EXPECT_EQ(at(row, FormatSF(s->GetData(1, run, 2)), true), b) << all.toStdString();
            EXPECT_GT(mean, b);
            EXPECT_EQ(int(row.size()), at(heading, QStringLiteral("Std Dev"), true))
                << all.toStdString();
        }
    }
}

// A name holding "|" and letters that the older row texts took for marks
// keep their columns; three responses of eight replications keep every column.
TEST_F(TextReportTest, StatisticsReportKeepsEveryCharacterAndColumn) {
    app().ThisProblem()->Factors.item(QStringLiteral("f1"))->sAbbr = QStringLiteral("A|B");
    app().ThisProblem()->Factors.item(QStringLiteral("f1"))->Levels[0].sName =
        QString::fromUtf8("ölig");
    addRespVar("v3", "Gloss");
    auto s = makeStudy({"f1", "f2"}, {"v1", "v2", "v3"}, {{1, 1}, {2, 2}}, 8);
    for (int v = 1; v <= 3; ++v)
        for (int i = 1; i <= 2; ++i)
            for (int k = 1; k <= 8; ++k) s->SetData(v, i, k, float(k));
    const QStringList lines = stats(*s, ReportFixed);
    EXPECT_EQ(lines[8], QStringLiteral(" Run      A|B       Pr"));
    EXPECT_EQ(lines[9], QString::fromUtf8("   1      ölig      40"));
    // 1 + 3 x 11 columns of 10: Gloss's StdDev ends on character 340.
    const QString run1 = lines[17];
    ASSERT_EQ(run1.size(), 340);
    // numpy: std(1..8, ddof=1) = 2.449.
    EXPECT_TRUE(run1.endsWith(shownNumber(QStringLiteral("   4.5         7     2.449"))));
}

TEST_F(TextReportTest, WorksheetInRandomOrderOfOneReplication) {
    auto s = twoByTwo(1);
    s->iSequence = SequenceRandom;
    const int order[4] = {3, 1, 4, 2};
    for (int p = 1; p <= 4; ++p) s->SetSeq(p, 1, order[p - 1]);
    app().ThisProblem()->RespVars.item(QStringLiteral("v1"))->sUnits = QStringLiteral("%");
    const QStringList expected = {
        "Varidex for Windows - Data collection worksheet",
        "-----------------------------------------------",
        "Problem: Moulding",
        "Study: Screening",
        "Printed: 14.12.2026",
        "Design: Full factorial 2^2",
        "Run order: random",
        "",
        "Response variable: Yield (%)",
        "",
        "          Factor              Value",
        "          Temp      Pr",
        " Run",
        "   3      180       60        _________",
        "",
        "   1      180       40        _________",
        "",
        "   4      220       60        _________",
        "",
        "   2      220       40        _________",
        "",
    };
    // The cell "________  " fills its fixed column and is cut to 8 and "_".
    EXPECT_EQ(worksheet(*s, ReportFixed), expected);
}

TEST_F(TextReportTest, WorksheetByRunOfThreeReplicationsAndTwoResponses) {
    auto s = twoByTwo(3, {"v1", "v2"});
    s->iSequence = SequenceByRun;
    const QStringList lines = worksheet(*s, ReportFloating);
    EXPECT_EQ(lines.mid(8), (QStringList{
                                "Response variable: Yield",
                                "                   Cost",
                                "",
                                "       Factor        Response Rep",
                                "       Temp   Pr              a        b        c",
                                " Run",
                                "   1   180    40     Y        ________ ________ ________",
                                "",
                                "                     Cost     ________ ________ ________",
                                "",
                                "   2   220    40     Y        ________ ________ ________",
                                "",
                                "                     Cost     ________ ________ ________",
                                "",
                                "   3   180    60     Y        ________ ________ ________",
                                "",
                                "                     Cost     ________ ________ ________",
                                "",
                                "   4   220    60     Y        ________ ________ ________",
                                "",
                                "                     Cost     ________ ________ ________",
                                "",
                            }));
}

// Three replications in random order: a row per run and replication, each
// labelled with the replication's letter, one value cell each; a factor
// whose short name has 9 characters widens its column to 9.
TEST_F(TextReportTest, WorksheetInRandomOrderOfThreeReplications) {
    app().ThisProblem()->Factors.item(QStringLiteral("f2"))->sAbbr = QStringLiteral("Pressures");
    auto s = twoByTwo(3);
    s->iSequence = SequenceRandom;
    for (int r = 1; r <= 3; ++r)
        for (int p = 1; p <= 4; ++p) s->SetSeq(p, r, 5 - p);
    const QStringList lines = worksheet(*s, ReportFloating);
    EXPECT_EQ(lines[10], QStringLiteral("       Factor           Value"));
    EXPECT_EQ(lines[11], QStringLiteral("       Temp   Pressures"));
    EXPECT_EQ(lines[13], QStringLiteral("  4a   220    60        ________"));
    EXPECT_EQ(lines[13 + 2 * 5], QStringLiteral("  3b   180    60        ________"));
    EXPECT_EQ(lines.size(), 13 + 3 * 4 * 2);
}

// Replication 28's letter is "|": each setting stays under its factor.
TEST_F(TextReportTest, WorksheetOfTwentyEightReplicationsKeepsItsColumns) {
    auto s = twoByTwo(28);
    s->iSequence = SequenceRandom;
    for (int r = 1; r <= 28; ++r)
        for (int p = 1; p <= 4; ++p) s->SetSeq(p, r, p);
    const QStringList lines = worksheet(*s, ReportFixed);
    const qsizetype at = lines.indexOf(QStringLiteral("  1|      180       40        _________"));
    ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[at + 2], QStringLiteral("  2|      220       40        _________"));
    EXPECT_EQ(lines.size(), 13 + 28 * 4 * 2);
}

} // namespace vx::test
