// The statistical-table readers: their look-up and interpolation rules on
// small fixture tables with hand-checkable numbers, their failures, and the
// generated TABLES.db against published values and across every request the
// analyses can make.

#include "support/recordingui.h"

#include "platform/paths.h"
#include "platform/specialvalues.h"
#include "platform/sqldb.h"
#include "stats/stattables.h"

#include "maxdeviation.h"
#include "rangedist.h"
#include "studentized.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Points the program folder at a folder of the test's own and restores it.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& folder) { paths::setProgramFolder(folder); }
    ~ProgramFolder() { paths::setProgramFolder(QString()); }
};

const char* const FixtureSql[] = {
    "CREATE TABLE TableB (n INTEGER, k INTEGER, v REAL, d2 REAL)",
    "INSERT INTO TableB VALUES (3,1,2.0,1.9),(3,2,3.8,1.8),(3,3,5.6,1.77),(3,1000,1.8,1.7)",
    "CREATE TABLE TableC (n INTEGER, D3 REAL, D4 REAL)",
    "INSERT INTO TableC VALUES (2,0,3.267),(7,0.076,1.924),(9,0.184,'abc')",
    "CREATE TABLE TableD (Alphax100 INTEGER, v INTEGER, \"2\" REAL, \"3\" REAL, \"5\" REAL)",
    "INSERT INTO TableD VALUES (1,12,10,20,30),(5,12,1,2,4),(5,13,3,4,8)",
    "CREATE TABLE TableF05 (v2 INTEGER, \"1\" REAL, \"2\" REAL, \"4\" REAL)",
    "INSERT INTO TableF05 VALUES (1,161,199,225),(2,18,19,19.2),(3,10,9.5,9.1)",
    "CREATE TABLE TableF10 (v2 INTEGER, \"1\" REAL, \"2\" REAL, \"4\" REAL)",
    "INSERT INTO TableF10 VALUES (1,39.86,49.5,55.83)",
    "CREATE TABLE TableF01 (v2 INTEGER, \"1\" REAL, \"2\" REAL, \"4\" REAL)",
    "INSERT INTO TableF01 VALUES (1,4052,4999,5625)",
    "CREATE TABLE tPercent (v INTEGER, \"100\" REAL, \"50\" REAL, \"25\" REAL, \"5\" REAL)",
    "INSERT INTO tPercent VALUES (10,1.372,1.812,2.228,3.169),(20,1.325,1.725,2.086,2.845)",
};

// Duncan tables: 13 columns of p; each value is 100 f + p, so an
// interpolated value shows which rows and columns it came from.
void addDuncan(SqlDb& db, const QString& name, double offset) {
    const int ps[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20};
    QString cols;
    for (int p : ps) cols += QStringLiteral(", \"%1\" REAL").arg(p);
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE %1 (f INTEGER%2)").arg(name, cols)));
    for (int f : {10, 12}) {
        QString values = QString::number(f);
        for (int p : ps) values += QLatin1Char(',') + QString::number(offset + 100 * f + p);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(name, values)));
    }
}

class FixtureTables : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SqlDb db;
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("TABLES.db")), SqlDb::Mode::Create));
        ASSERT_TRUE(db.exec(QStringLiteral("BEGIN")));
        for (const char* sql : FixtureSql) ASSERT_TRUE(db.exec(QString::fromLatin1(sql))) << sql;
        addDuncan(db, QStringLiteral("Duncan05"), 0.0);
        addDuncan(db, QStringLiteral("Duncan01"), 0.5);
        ASSERT_TRUE(db.exec(QStringLiteral("COMMIT")));
    }

    // The one error box the last call showed, or an empty text.
    QString onlyError() const {
        if (rec.shown.size() != 1) return QStringLiteral("%1 boxes").arg(rec.shown.size());
        EXPECT_EQ(rec.shown[0].kind, BoxKind::Error);
        return rec.shown[0].text;
    }

    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    test::RecordingUi& rec = test::installRecorder();
};

} // namespace

TEST_F(FixtureTables, TableBTabulatedAndExtrapolated) {
    float v = -1.0f, d2 = -1.0f;
    ASSERT_TRUE(ReadTableB(3, 2, v, d2));
    EXPECT_FLOAT_EQ(v, 3.8f);
    EXPECT_FLOAT_EQ(d2, 1.8f);
    // Five subgroups past the last regular row (k = 3): v grows by five times
    // the extrapolation row's v, and d2 = dN (1 + 1 / (4 v)).
    ASSERT_TRUE(ReadTableB(3, 8, v, d2));
    EXPECT_FLOAT_EQ(v, 5.6f + 5.0f * 1.8f);
    EXPECT_FLOAT_EQ(d2, 1.7f * (1.0f + 1.0f / (4.0f * 14.6f)));
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(FixtureTables, TableBFailuresLeaveTheOutputsAlone) {
    for (auto [n, k] : {std::pair<int16_t, int16_t>{3, 0}, {4, 2}}) {
        rec.shown.clear();
        float v = 7.0f, d2 = 9.0f;
        EXPECT_FALSE(ReadTableB(n, k, v, d2));
        EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadTableB]"))) << onlyError().toStdString();
        EXPECT_EQ(v, 7.0f);
        EXPECT_EQ(d2, 9.0f);
    }
}

TEST_F(FixtureTables, TableCFactorsAndTheFactorThatDoesNotExist) {
    EXPECT_EQ(ReadTableC(2, QStringLiteral("D4")), 3.267f);
    EXPECT_EQ(ReadTableC(7, QStringLiteral("D3")), 0.076f);
    EXPECT_EQ(ReadTableC(2, QStringLiteral("D3")), MissingValue); // stored as 0
    EXPECT_TRUE(rec.shown.empty());
    // No row for n, a column that is not there, a field without a number:
    // each is told apart from the factor that does not exist.
    const std::pair<int16_t, const char*> bad[] = {{5, "D4"}, {2, "D9"}, {9, "D4"}};
    for (auto [n, column] : bad) {
        rec.shown.clear();
        EXPECT_EQ(ReadTableC(n, QString::fromLatin1(column)), std::nullopt) << n << column;
        EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadTableC]")));
    }
}

TEST_F(FixtureTables, TableDInterpolatesAcrossColumnsThenBetweenRows) {
    struct Case {
        float alpha, v;
        int16_t k;
        float h;
    };
    const Case cases[] = {
        {0.05f, 12.0f, 3, 2.0f},  // both tabulated: no interpolation
        {0.05f, 13.0f, 2, 3.0f},  // the last row
        {0.01f, 12.0f, 5, 30.0f}, // alpha 0.01 selects the rows of Alphax100 1
        // k = 4 halfway between columns 3 and 5 on rows 12 (2, 4 -> 3) and 13
        // (4, 8 -> 6); v = 12.5 takes the weight 0.5 between them.
        {0.05f, 12.5f, 4, 4.5f},
        {0.05f, 12.25f, 3, 2.5f},
    };
    for (const Case& c : cases) {
        float h = -1.0f;
        ASSERT_TRUE(ReadTableD(c.alpha, c.v, c.k, h)) << c.v << " " << c.k;
        EXPECT_FLOAT_EQ(h, c.h) << c.v << " " << c.k;
    }
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(FixtureTables, TableDRequestsOutsideTheTable) {
    const std::tuple<float, float, int16_t> bad[] = {
        {0.05f, 14.0f, 2}, // past the last row
        {0.05f, 11.0f, 2}, // before the first row
        {0.05f, 12.0f, 6}, // past the last column
        {0.05f, 12.0f, 1}, // before the first column
        {0.02f, 12.0f, 2}, // no rows for this alpha
    };
    for (auto [alpha, v, k] : bad) {
        rec.shown.clear();
        float h = 42.0f;
        EXPECT_FALSE(ReadTableD(alpha, v, k, h)) << alpha << " " << v << " " << k;
        EXPECT_EQ(h, 42.0f);
        EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadTableD]")));
    }
    // A damaged table with degrees of freedom past 32 bits (found by the
    // long fuzzing run): refused, never converted.
    {
        SqlDb db;
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("TABLES.db")), SqlDb::Mode::ReadWrite));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO TableD VALUES (5,4.052e21,5,6,7)")));
    }
    ForgetOpenTables();
    rec.shown.clear();
    float h = 42.0f;
    EXPECT_FALSE(ReadTableD(0.05f, 20.0f, 2, h));
    EXPECT_EQ(h, 42.0f);
    EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadTableD]"))) << onlyError().toStdString();
}

TEST_F(FixtureTables, TableFColumnsRowsAndAlpha) {
    EXPECT_EQ(ReadTableF(0.05f, 2.0f, 2.0f), 19.0f); // a column's own number uses it alone
    EXPECT_EQ(ReadTableF(0.1f, 1.0f, 1.0f), 39.86f);
    EXPECT_EQ(ReadTableF(0.01f, 4.0f, 1.0f), 5625.0f);
    // dfNum 3 halfway between columns 2 and 4, dfDen 2.5 halfway between
    // rows 2 (19, 19.2 -> 19.1) and 3 (9.5, 9.1 -> 9.3).
    const std::optional<float> f = ReadTableF(0.05f, 3.0f, 2.5f);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(*f, 14.2f);
    EXPECT_TRUE(rec.shown.empty());

    EXPECT_EQ(ReadTableF(0.02f, 2.0f, 2.0f), std::nullopt);
    EXPECT_EQ(onlyError(), QStringLiteral("Invalid alpha level for ANOVA"));
    for (auto [num, den] : {std::pair<float, float>{8.0f, 2.0f}, {0.5f, 2.0f}, {2.0f, 4.0f},
                            {2.0f, 0.5f}}) {
        rec.shown.clear();
        EXPECT_EQ(ReadTableF(0.05f, num, den), std::nullopt) << num << " " << den;
        EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadTableF]")));
    }
}

TEST_F(FixtureTables, TPercentColumnsByTailProbability) {
    EXPECT_EQ(ReadtPercent(10, 0.025f), 2.228f); // column "25"
    EXPECT_EQ(ReadtPercent(10, 0.005f), 3.169f); // column "5"
    EXPECT_EQ(ReadtPercent(20, 0.1f), 1.325f);   // column "100"
    const std::optional<float> mid = ReadtPercent(15, 0.025f);
    ASSERT_TRUE(mid);
    EXPECT_FLOAT_EQ(*mid, 2.228f + (2.086f - 2.228f) * 0.5f);
    // Two-sided tails computed in single precision, (1 - c / 100) / 2, miss
    // the column names by their rounding alone (0.0500000119 x 1000 is
    // "50.00001") and still find their columns.
    for (auto [c, expected] : {std::pair<float, float>{90.0f, 1.812f}, {95.0f, 2.228f},
                               {99.0f, 3.169f}}) {
        const float p = (1.0f - c / 100.0f) / 2.0f;
        EXPECT_EQ(ReadtPercent(10, p), expected) << c;
    }
    EXPECT_TRUE(rec.shown.empty());

    for (auto [v, p] : {std::pair<int16_t, float>{21, 0.05f}, {5, 0.05f}, {0, 0.05f},
                        {10, 0.01f}}) {
        rec.shown.clear();
        EXPECT_EQ(ReadtPercent(v, p), std::nullopt) << v << " " << p;
        EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadtPercent]")));
    }
}

TEST_F(FixtureTables, DuncanRowTabulatedAndBetweenRows) {
    DuncanRanges r{};
    for (auto& row : r) row.fill(-1.0f);
    ASSERT_TRUE(ReadDuncanRow(10, 0.1f, r)); // any alpha but 0.01 reads Duncan05
    EXPECT_EQ(r[1][0], 0.0f);
    EXPECT_EQ(r[1][1], 2.0f);
    EXPECT_EQ(r[1][13], 20.0f);
    EXPECT_EQ(r[2][0], 10.0f);
    EXPECT_EQ(r[2][1], 1002.0f);
    EXPECT_EQ(r[2][13], 1020.0f);
    for (float x : r[3]) EXPECT_EQ(x, -1.0f); // a tabulated f leaves row 3 alone

    ASSERT_TRUE(ReadDuncanRow(11, 0.01f, r)); // Duncan01, halfway between f 10 and 12
    EXPECT_EQ(r[2][0], 12.0f);
    EXPECT_EQ(r[3][0], 10.0f);
    EXPECT_EQ(r[3][4], 1005.5f);
    EXPECT_FLOAT_EQ(r[2][4], 1105.5f);
    EXPECT_TRUE(rec.shown.empty());

    DuncanRanges before{};
    before[2][1] = 5.0f;
    DuncanRanges after = before;
    EXPECT_FALSE(ReadDuncanRow(13, 0.05f, after)); // past the last row
    EXPECT_EQ(after, before);
    EXPECT_TRUE(onlyError().endsWith(QStringLiteral(" [ReadDuncanRow]")));
}

// The tables stay open between look-ups, yet a file replaced on disk is
// read anew, and one rewritten in place is read anew once forgotten.
TEST_F(FixtureTables, AReplacedFileIsReadAnew) {
    EXPECT_EQ(ReadTableC(7, QStringLiteral("D4")), 1.924f);
    const QString other = dir.filePath(QStringLiteral("other.db"));
    const auto writeTableC = [](const QString& path, const char* d4) {
        SqlDb db;
        ASSERT_TRUE(db.open(path, SqlDb::Mode::Create));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE TableC (n INTEGER, D3 REAL, D4 REAL)")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO TableC VALUES (7,0.5,%1)").arg(QLatin1String(d4))));
    };
    writeTableC(other, "2.5");
    const QString tables = dir.filePath(QStringLiteral("TABLES.db"));
    ASSERT_TRUE(QFile::remove(tables));
    ASSERT_TRUE(QFile::rename(other, tables));
    EXPECT_EQ(ReadTableC(7, QStringLiteral("D4")), 2.5f);
    {
        SqlDb db; // the same file changed in place
        ASSERT_TRUE(db.open(tables, SqlDb::Mode::ReadWrite));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE TableC SET D4 = 3.5")));
    }
    ForgetOpenTables();
    EXPECT_EQ(ReadTableC(7, QStringLiteral("D4")), 3.5f);
    ASSERT_TRUE(QFile::remove(tables));
    rec.shown.clear();
    EXPECT_EQ(ReadTableC(7, QStringLiteral("D4")), std::nullopt);
    EXPECT_EQ(onlyError(), QStringLiteral("File not found: TABLES.db [Open Db]"));
}

TEST(StatTablesFile, MissingDamagedOrIncompleteFile) {
    auto& rec = test::installRecorder();
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    float v = 1.0f, d2 = 2.0f;

    EXPECT_FALSE(ReadTableB(2, 2, v, d2)); // no file at all
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].text, QStringLiteral("File not found: TABLES.db [Open Db]"));

    QFile junk(dir.filePath(QStringLiteral("TABLES.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    rec.shown.clear();
    EXPECT_EQ(ReadtPercent(10, 0.05f), std::nullopt);
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].text.endsWith(QStringLiteral(" [Open Db]")));

    // A folder in the file's place is named as such, not as a failed read.
    ASSERT_TRUE(QFile::remove(junk.fileName()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TABLES.db")));
    rec.shown.clear();
    EXPECT_EQ(ReadtPercent(10, 0.05f), std::nullopt);
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].text,
              QStringLiteral("The database file %1 cannot be opened: it is a folder, not a file "
                             "[Open Db]")
                  .arg(junk.fileName()));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("TABLES.db")));

    {
        SqlDb db; // a database without the tables
        ASSERT_TRUE(db.open(junk.fileName(), SqlDb::Mode::Create));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Other (x INTEGER)")));
    }
    rec.shown.clear();
    DuncanRanges r{};
    EXPECT_FALSE(ReadDuncanRow(10, 0.05f, r));
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].text.endsWith(QStringLiteral(" [ReadDuncanRow]")));
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(d2, 2.0f);
}

// ---------------------------------------------------------------------------
// The generated TABLES.db beside the program.

namespace {
class GeneratedTables : public ::testing::Test {
protected:
    ProgramFolder folder{vx::test::builtFolder()};
    test::RecordingUi& rec = test::installRecorder();

    float tableD(float alpha, float v, int16_t k) {
        float h = NAN;
        EXPECT_TRUE(ReadTableD(alpha, v, k, h)) << alpha << " " << v << " " << k;
        return h;
    }
};
} // namespace

TEST_F(GeneratedTables, RangeConstantsMatchPublishedValues) {
    // d2* and v of the mean range (A. J. Duncan, Quality Control and
    // Industrial Statistics, table of d2* and v for the mean range).
    const struct {
        int16_t n, k;
        float v, d2;
    } published[] = {{2, 1, 1.0f, 1.41f}, {2, 2, 1.9f, 1.28f}, {3, 1, 2.0f, 1.91f},
                     {5, 1, 3.8f, 2.48f}};
    for (const auto& p : published) {
        float v = 0.0f, d2 = 0.0f;
        ASSERT_TRUE(ReadTableB(p.n, p.k, v, d2));
        EXPECT_NEAR(v, p.v, 0.05f) << p.n << "," << p.k;
        EXPECT_NEAR(d2, p.d2, 0.005f) << p.n << "," << p.k;
    }
    // Range-chart factors (ASTM Manual on Presentation of Data and Control
    // Chart Analysis, factors for control charts): D4(2) = 3.267,
    // D4(5) = 2.114, D3(7) = 0.076, D3(10) = 0.223; D3 does not exist up to 6.
    EXPECT_NEAR(*ReadTableC(2, QStringLiteral("D4")), 3.267f, 5e-4f);
    EXPECT_NEAR(*ReadTableC(5, QStringLiteral("D4")), 2.114f, 5e-4f);
    EXPECT_NEAR(*ReadTableC(7, QStringLiteral("D3")), 0.076f, 5e-4f);
    EXPECT_NEAR(*ReadTableC(10, QStringLiteral("D3")), 0.223f, 5e-4f);
    EXPECT_EQ(ReadTableC(6, QStringLiteral("D3")), MissingValue);
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(GeneratedTables, ExtrapolatedRangeConstantsFollowPatnaik) {
    // Past the regular rows the reader's rule must give what Patnaik's
    // approximation itself gives for that many subgroups.
    for (int16_t n : {2, 5, 30}) {
        const maketables::RangeMoments m = maketables::rangeMoments(n);
        for (int16_t k : {101, 150, 1000, 32767}) {
            float v = 0.0f, d2 = 0.0f;
            ASSERT_TRUE(ReadTableB(n, k, v, d2));
            const maketables::ChiFit exact = maketables::patnaik(m, k);
            EXPECT_NEAR(v, exact.v, 1e-4 * exact.v) << n << "," << k;
            EXPECT_NEAR(d2, exact.d2, 1e-5 * exact.d2) << n << "," << k;
        }
    }
}

TEST_F(GeneratedTables, AnomCriticalValuesMatchPublishedValues) {
    // The table holds H = h sqrt((k - 1) / k): the decision limits are the
    // grand average +/- H sigma / sqrt(n). Published h at alpha 0.05 (S.
    // Simon, "ANOM table for alpha=0.05", 2007, after Nelson's exact
    // critical values), to two decimals.
    const struct {
        float v;
        int16_t k;
        float h;
    } published[] = {{5, 3, 3.25f},  {5, 5, 3.72f},  {10, 2, 2.23f},    {10, 3, 2.74f},
                     {10, 4, 2.93f}, {10, 5, 3.07f}, {20, 4, 2.68f},    {60, 3, 2.40f},
                     {1e6f, 3, 2.34f}, {1e6f, 4, 2.47f}, {1e6f, 5, 2.55f}};
    for (const auto& p : published) {
        const float H = tableD(0.05f, p.v, p.k);
        EXPECT_NEAR(H / std::sqrt((p.k - 1.0f) / p.k), p.h, 0.006f) << p.v << "," << p.k;
    }
    // Two means: h is the t point of alpha / 2 (2.228 at 10 degrees of
    // freedom, any t table).
    EXPECT_NEAR(tableD(0.05f, 10.0f, 2) * std::sqrt(2.0f), 2.2281f, 2e-4f);
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(GeneratedTables, AnomInterpolationBetweenRowsIsClose) {
    // v from the range constants is rarely whole; linear interpolation
    // between whole rows must stay near the exact value (computed here from
    // the distribution directly).
    for (int k : {3, 8, 40})
        for (double v : {7.5, 18.7, 41.0, 157.3, 5555.0}) {
            const maketables::GridCdf F = maketables::maxDeviationCdfGrid(k);
            const double exact = maketables::Studentizer(v).quantile(F, 0.95);
            EXPECT_NEAR(tableD(0.05f, static_cast<float>(v), static_cast<int16_t>(k)), exact,
                        2e-3 * exact)
                << "k=" << k << " v=" << v;
        }
}

TEST_F(GeneratedTables, FAndTPointsMatchPublishedValues) {
    // NIST/SEMATECH e-Handbook of Statistical Methods, tables of the t and
    // F distributions.
    EXPECT_NEAR(*ReadtPercent(10, 0.025f), 2.228f, 5e-4f);
    EXPECT_NEAR(*ReadtPercent(10, 0.005f), 3.169f, 5e-4f);
    EXPECT_NEAR(*ReadtPercent(20, 0.05f), 1.725f, 5e-4f);
    EXPECT_NEAR(*ReadtPercent(10, 0.1f), 1.372f, 5e-4f);
    EXPECT_NEAR(*ReadtPercent(32767, 0.025f), 1.960f, 5e-4f);
    EXPECT_NEAR(*ReadTableF(0.05f, 1.0f, 10.0f), 4.965f, 5e-4f);
    EXPECT_NEAR(*ReadTableF(0.01f, 2.0f, 10.0f), 7.559f, 5e-4f);
    EXPECT_NEAR(*ReadTableF(0.1f, 3.0f, 20.0f), 2.380f, 5e-4f);
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(GeneratedTables, DuncanRangesMatchPublishedValues) {
    // H. L. Harter, "Critical values for Duncan's new multiple range test",
    // Biometrics 16 (1960): r(0.05; p, 10) for p = 2..5 and r(0.01; 2, 10).
    DuncanRanges r{};
    ASSERT_TRUE(ReadDuncanRow(10, 0.05f, r));
    const float published[] = {3.151f, 3.293f, 3.376f, 3.430f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[1][i + 1], static_cast<float>(i + 2));
        EXPECT_NEAR(r[2][i + 1], published[i], 5e-4f) << "p=" << i + 2;
    }
    ASSERT_TRUE(ReadDuncanRow(10, 0.01f, r));
    EXPECT_NEAR(r[2][1], 4.482f, 5e-4f);
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(GeneratedTables, EveryRequestTheAnalysesCanMakeLiesInside) {
    // Replicates 2..30 with 1 .. 32767 runs; ANOM alphas; means from 2 up to
    // the runs, and the 2..8 levels of a factor.
    for (int16_t n : {2, 3, 10, 30}) {
        EXPECT_TRUE(ReadTableC(n, QStringLiteral("D3")));
        EXPECT_TRUE(ReadTableC(n, QStringLiteral("D4")));
        for (int16_t runs : {1, 2, 100, 101, 32767}) {
            float v = 0.0f, d2 = 0.0f;
            ASSERT_TRUE(ReadTableB(n, runs, v, d2)) << n << "," << runs;
            for (float alpha : {0.01f, 0.05f, 0.1f})
                for (int16_t k : {int16_t(2), int16_t(8), std::max<int16_t>(runs, 2)}) {
                    float h = 0.0f;
                    EXPECT_TRUE(ReadTableD(alpha, v, k, h)) << v << "," << k;
                }
        }
    }
    // t points: pairwise alpha / 2, the non-linearity test's two-sided
    // tails computed in single precision, the test panel's 0.1.
    for (int16_t v : {1, 2, 30, 31, 1000, 32767})
        for (float p : {0.005f, 0.025f, 0.05f, 0.1f, (1.0f - 90.0f / 100.0f) / 2.0f,
                        (1.0f - 95.0f / 100.0f) / 2.0f, (1.0f - 99.0f / 100.0f) / 2.0f})
            EXPECT_TRUE(ReadtPercent(v, p)) << v << " " << p;
    // Duncan: every error df; columns reach 100 means.
    for (int16_t f : {1, 2, 31, 2900, 32767})
        for (float alpha : {0.01f, 0.05f}) {
            DuncanRanges r{};
            ASSERT_TRUE(ReadDuncanRow(f, alpha, r));
            EXPECT_EQ(r[1][13], 100.0f);
        }
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(GeneratedTables, CriticalValuesRunTheWayTheyMust) {
    // Duncan's ranges never fall as p grows; ANOM's H rises with k and
    // never rises with v (far out it stops changing in six digits).
    SqlDb db;
    ASSERT_TRUE(db.open(paths::findProgramFile(QStringLiteral("TABLES.db")), SqlDb::Mode::ReadOnly));
    for (const char* table : {"Duncan01", "Duncan05"}) {
        SqlStatement st = db.prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        while (st.step())
            for (int c = 2; c < st.columnCount(); ++c)
                EXPECT_GE(st.real(c), st.real(c - 1)) << table << " f=" << st.integer(0);
    }
    SqlStatement st = db.prepare(QStringLiteral("SELECT * FROM TableD ORDER BY Alphax100, v"));
    std::vector<double> previous;
    qint64 alpha = -1;
    while (st.step()) {
        std::vector<double> row;
        for (int c = 2; c < st.columnCount(); ++c) row.push_back(st.real(c));
        for (size_t i = 1; i < row.size(); ++i) EXPECT_GT(row[i], row[i - 1]);
        if (st.integer(0) == alpha) {
            for (size_t i = 0; i < row.size(); ++i) EXPECT_LE(row[i], previous[i]);
        }
        alpha = st.integer(0);
        previous = row;
    }
}
