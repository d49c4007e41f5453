#include "dbfixture.h"
#include "designs/designsdb.h"
#include "platform/vxerror.h"
#include "support/recordingui.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// A small catalogue: two situations, fractions for k = 4, contrasts for 3
// levels, a recipe with its table and treatment rows.
const char* kCatalogue = R"(
CREATE TABLE Names (NameCode INTEGER, Name TEXT);
INSERT INTO Names VALUES (1, 'Screening'), (2, 'Other');
CREATE TABLE SitList (NameCode INTEGER, Min2 INTEGER, Max2 INTEGER, Min3 INTEGER, Max3 INTEGER,
  Num4 INTEGER, NGT4 INTEGER, Flags INTEGER, Runs INTEGER, RecipeID TEXT);
INSERT INTO SitList VALUES (2, 0, 0, 2, 3, 0, 0, 2, 9, 'zz9');
INSERT INTO SitList VALUES (1, 2, 3, 0, 0, 0, 0, 0, 4, 'tl4');
CREATE TABLE Static2kp (k INTEGER, p INTEGER, MaxI INTEGER, Runs INTEGER, Resolution INTEGER,
  F1 TEXT, F2 TEXT);
INSERT INTO Static2kp VALUES (4, 1, 3, 8, 4, 'ABCD', NULL);
INSERT INTO Static2kp VALUES (5, 2, 2, 8, 3, 'ABD', 'ACE');
INSERT INTO Static2kp VALUES (4, 2, 2, 4, 2, 'AC', NULL);
INSERT INTO Static2kp VALUES (4, 1, 9, 8, 9, 'XXXX', NULL);
CREATE TABLE OrthoCon (Levels INTEGER, "Index" INTEGER, ConName TEXT, ConList TEXT);
INSERT INTO OrthoCon VALUES (3, 2, '13v2', '1,-2,1');
INSERT INTO OrthoCon VALUES (3, 1, '1v3', '-1,0,1');
INSERT INTO OrthoCon VALUES (3, 3, 'spare', '0,0,0');
INSERT INTO OrthoCon VALUES (4, 1, '12v34', '-3,-1,1,3');
CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT, Mod4 TEXT, Mod8 TEXT, FullyCrossed TEXT,
  Reflectable TEXT);
INSERT INTO Recipes VALUES ('tl4', 'T4', 'N', 'N', 'N', 'Y');
INSERT INTO Recipes VALUES ('odd', 'T4; DROP TABLE Recipes', 'N', 'N', 'y', 'N');
CREATE TABLE Treatments (RecipeId TEXT, Idx INTEGER, L INTEGER, DC TEXT, NDC TEXT, NC TEXT);
INSERT INTO Treatments VALUES ('tl4', 2, 2, '2', NULL, NULL);
INSERT INTO Treatments VALUES ('tl4', 1, 2, '1', '3', 'x');
INSERT INTO Treatments VALUES ('tl4', 3, 2, '3', NULL, NULL);
INSERT INTO Treatments VALUES ('mix', 1, 3, '1', NULL, NULL);
INSERT INTO Treatments VALUES ('mix', 2, 2, '2', NULL, NULL);
INSERT INTO Treatments VALUES ('mix', 3, 2, '3', NULL, NULL);
CREATE TABLE T4 (Seq INTEGER, Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, r04 REAL, Alias TEXT);
INSERT INTO T4 VALUES (3, 'C', 1, -1, -1, 1, 'AB');
INSERT INTO T4 VALUES (1, 'A', -1, -1, 1, 1, 'BC');
INSERT INTO T4 VALUES (2, 'B', -1, 1, -1, 1.5, NULL);
)";

class DesignsDbTest : public test::DesignsDbFixture {
protected:
    void SetUp() override {
        path = makeDb(QString::fromLatin1(kCatalogue));
        ASSERT_TRUE(db.open(path));
    }
    QString path;
    DesignsDb db;
};

template <class Fn> QString errorOf(Fn&& fn) {
    try {
        fn();
    } catch (const VxError& e) {
        return e.description();
    }
    return {};
}

} // namespace

TEST_F(DesignsDbTest, OpenFailuresAreReportedAsOpenDb) {
    auto& rec = test::installRecorder();
    DesignsDb missing;
    EXPECT_FALSE(missing.open(dir.filePath("none.db")));
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database file at all, not even close to one");
    junk.close();
    DesignsDb bad;
    EXPECT_FALSE(bad.open(junk.fileName()));
    ASSERT_EQ(rec.shown.size(), 2u);
    for (const auto& box : rec.shown) {
        EXPECT_EQ(box.kind, BoxKind::Error);
        EXPECT_TRUE(box.text.endsWith(" [Open Db]")) << box.text.toStdString();
    }
    // Reading from a database that is not open is an error, not an empty answer.
    EXPECT_THROW(missing.situations(), VxError);
}

TEST_F(DesignsDbTest, SituationsJoinTheirNamesInStoredOrder) {
    const auto s = db.situations();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].RecipeID, u"zz9");
    EXPECT_EQ(s[0].Name, u"Other");
    EXPECT_EQ(s[0].Flags, 2);
    EXPECT_EQ(s[0].Min3, 2);
    EXPECT_EQ(s[0].Max3, 3);
    EXPECT_EQ(s[1].Name, u"Screening");
    EXPECT_EQ(s[1].Runs, 4);
    EXPECT_EQ(db.situationRuns("TL4"), 4); // RecipeID compares without letter case
}

TEST_F(DesignsDbTest, FractionsComeFewestRunsFirstAndTheFirstRowIsRead) {
    const auto f = db.fractions(4);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].p, 2);
    EXPECT_EQ(f[0].Runs, 4);
    EXPECT_EQ(f[1].p, 1);
    EXPECT_EQ(f[1].Resolution, 4);
    EXPECT_TRUE(db.fractions(9).empty());

    const auto two = db.fraction(5, 2);
    EXPECT_EQ(two.F, (QStringList{"ABD", "ACE"}));
    EXPECT_EQ(two.MaxI, 2);
    const auto first = db.fraction(4, 1);
    EXPECT_EQ(first.F, QStringList{"ABCD"});
    EXPECT_EQ(first.MaxI, 3);

    EXPECT_FALSE(errorOf([&] { db.fraction(6, 1); }).isEmpty());
}

TEST_F(DesignsDbTest, OrthogonalContrastsInIndexOrderAndNeverTooFew) {
    const auto three = db.orthoCon(3);
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].ConName, u"1v3");
    EXPECT_EQ(three[1].ConList, u"1,-2,1");
    EXPECT_TRUE(errorOf([&] { db.orthoCon(4); }).contains("needed"));
    EXPECT_TRUE(errorOf([&] { db.orthoCon(5); }).contains("needed"));
}

TEST_F(DesignsDbTest, RecipesAreLookedUpByBoundValue) {
    const auto r = db.recipe("tl4");
    EXPECT_EQ(r.BaseCode, u"T4");
    EXPECT_EQ(r.Reflectable, u"Y");
    EXPECT_EQ(db.recipe("odd").FullyCrossed, u"y");
    // A quote in an id is just part of the id.
    EXPECT_FALSE(errorOf([&] { db.recipe("x' OR '1'='1"); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { db.situationRuns("x' OR '1'='1"); }).isEmpty());
}

TEST_F(DesignsDbTest, BaseTableNamesFromDataMustNameATableOfTheFile) {
    const QString odd = db.recipe("odd").BaseCode;
    for (const QString& name :
         {odd, QString("Nope"), QString(), QString("T4\""), QString("sqlite_master")}) {
        const QString err = errorOf([&] { db.baseTable(name, 4); });
        EXPECT_FALSE(err.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(db.recipe("tl4").BaseCode, u"T4"); // Recipes survived
}

TEST_F(DesignsDbTest, BaseTableAsTheBuilderReadsIt) {
    const auto rows = db.baseTable("T4", 4);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Contrast, u"A");
    EXPECT_EQ(rows[0].Alias, u"BC");
    EXPECT_EQ(rows[1].Contrast, u"B");
    EXPECT_EQ(rows[1].entries, (std::vector<float>{-1, 1, -1, 1.5f}));
    EXPECT_TRUE(rows[1].Alias.isEmpty());
    EXPECT_EQ(rows[2].Contrast, u"C");
    // Fewer run columns than the situation's runs, and run columns beyond two
    // digits, cannot be read.
    EXPECT_TRUE(errorOf([&] { db.baseTable("T4", 5); }).contains("r05"));
    EXPECT_FALSE(errorOf([&] { db.baseTable("T4", 100); }).isEmpty());
    // The validator reads the table as stored.
    const auto stored = db.baseTableAsStored("T4", 4);
    EXPECT_EQ(stored[0].Contrast, u"C");
    const auto shape = db.baseTableShape("T4");
    EXPECT_EQ(shape.records, 3);
    EXPECT_EQ(shape.columns.first(), u"Seq");
    EXPECT_EQ(shape.columns.size(), 7);
}

TEST_F(DesignsDbTest, TablesOfMoreThan26RecordsAreReadBySeq) {
    QStringList names;
    for (int i = 0; i < 27; ++i)
        names << QString(QChar('A' + (i % 26))) + QString::number(i);
    QStringList first26 = names.mid(0, 26);
    const QString p =
        makeDb(test::baseTableSql("Big", names) + test::baseTableSql("Small", first26));
    DesignsDb d;
    ASSERT_TRUE(d.open(p));
    // 26 records: by Contrast; "A0" and "A26" would differ, but only 26 are here.
    const auto small = d.baseTable("Small", 2);
    ASSERT_EQ(small.size(), 26u);
    EXPECT_EQ(small[0].Contrast, u"A0");
    EXPECT_EQ(small[1].Contrast, u"B1");
    // 27 records: by Seq, which numbers them in reverse.
    const auto big = d.baseTable("Big", 2);
    ASSERT_EQ(big.size(), 27u);
    EXPECT_EQ(big[0].Contrast, names.last());
    EXPECT_EQ(big[26].Contrast, names.first());
}

TEST_F(DesignsDbTest, TreatmentRowsAndTheFactorsTheyServe) {
    const auto rows = db.treatments("TL4");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Idx, 1);
    EXPECT_EQ(rows[0].DC, u"1");
    EXPECT_EQ(rows[0].NDC, u"3");
    EXPECT_EQ(rows[0].NC, u"x");
    EXPECT_TRUE(rows[1].NDC.isEmpty());

    const auto served = db.recipeTreatments("tl4", {2, 2});
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1].DC, u"2");

    // Rows of classes 3, 2, 2 for factors of 2, 3 and 2 levels leave the
    // three-level factor without a row; building on would keep it at level 1
    // in every run.
    const QString err = errorOf([&] { db.recipeTreatments("mix", {2, 3, 2}); });
    EXPECT_TRUE(err.contains("mix")) << err.toStdString();
    EXPECT_TRUE(err.contains("study factor 2")) << err.toStdString();
    EXPECT_FALSE(errorOf([&] { db.recipeTreatments("tl4", {2, 2, 2, 2}); }).isEmpty());
}

TEST_F(DesignsDbTest, DamagedTablesAreErrorsNotValues) {
    const QString p = makeDb(R"(
CREATE TABLE Names (NameCode INTEGER, Name TEXT);
INSERT INTO Names VALUES (1, 'x');
CREATE TABLE SitList (NameCode INTEGER, Min2 INTEGER, Max2 INTEGER, Min3 INTEGER, Max3 INTEGER,
  Num4 INTEGER, NGT4 INTEGER, Flags INTEGER, Runs INTEGER, RecipeID TEXT);
INSERT INTO SitList VALUES (7, 0, 1, 0, 0, 0, 0, 0, 4, 'a');
CREATE TABLE Static2kp (k INTEGER, p INTEGER, Runs INTEGER, Resolution INTEGER, F1 TEXT);
INSERT INTO Static2kp VALUES (3, 1, 4, 3, NULL);
INSERT INTO Static2kp VALUES (4, 1, 'many', 3, NULL);
INSERT INTO Static2kp VALUES (5, 1, 70000, 3, NULL);
CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT);
INSERT INTO Recipes VALUES ('a', NULL);
CREATE TABLE T (Contrast TEXT, r01 REAL, Alias TEXT);
INSERT INTO T VALUES ('A', NULL, NULL);
)");
    DesignsDb d;
    ASSERT_TRUE(d.open(p));
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a situation without its name", [&] { d.situations(); }},
        {"no MaxI column", [&] { d.fraction(3, 1); }},
        {"a number column holding text", [&] { d.fractions(4); }},
        {"a number beyond 16 bits", [&] { d.fractions(5); }},
        {"a missing table", [&] { d.orthoCon(3); }},
        {"a Null base code", [&] { d.recipe("a"); }},
        {"a Null entry", [&] { d.baseTable("T", 1); }},
        {"a recipe without Treatments", [&] { d.treatments("a"); }},
    };
    for (const auto& [what, fn] : cases)
        EXPECT_FALSE(errorOf(fn).isEmpty()) << what;
}
