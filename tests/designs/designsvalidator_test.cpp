#include "dbfixture.h"
#include "designs/designsvalidator.h"
#include "support/recordingui.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// Recipes naming their tables, one table twice.
const char* kRecipes = R"(
CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT, Mod4 TEXT, Mod8 TEXT, FullyCrossed TEXT,
  Reflectable TEXT);
INSERT INTO Recipes VALUES ('r1', 'Good', 'N', 'N', 'N', 'N');
INSERT INTO Recipes VALUES ('r2', 'Bad', 'N', 'N', 'N', 'N');
INSERT INTO Recipes VALUES ('r3', 'Good', 'N', 'N', 'N', 'N');
)";

// A 2^2 factorial with its interaction, C = -AB; Seq first, so four runs.
const char* kGood = R"(
CREATE TABLE Good (Seq INTEGER, Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, r04 REAL, Alias TEXT);
INSERT INTO Good VALUES (1, 'A', -1, -1, 1, 1, NULL);
INSERT INTO Good VALUES (2, 'B', -1, 1, -1, 1, '');
INSERT INTO Good VALUES (3, 'C', -1, 1, 1, -1, '-AB');
)";

// No Seq column: three runs.
const char* kBad = R"(
CREATE TABLE Bad (Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, Alias TEXT);
INSERT INTO Bad VALUES ('A', -1, 0, 1, NULL);
INSERT INTO Bad VALUES ('B', 1, -2, 1, 'AB,-AC,A-B,AX,XA,');
INSERT INTO Bad VALUES ('C', 1, 1, 1, NULL);
INSERT INTO Bad VALUES ('D', 0.3, 0.3, -0.6, NULL);
INSERT INTO Bad VALUES ('E', 150, -150, 0, NULL);
)";

class ValidatorTest : public test::DesignsDbFixture {
protected:
    QStringList run(const QString& sql) {
        const QString path = makeDb(sql);
        DesignsDb db;
        EXPECT_TRUE(db.open(path));
        QStringList log;
        ok = StartValidate(db, [&](const QString& line) { log << line; });
        return log;
    }
    bool ok = false;
};

} // namespace

TEST_F(ValidatorTest, ASoundTableLogsOnlyItsNameAndOk) {
    const QString sql = QString::fromLatin1(kGood) +
                        "CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT);"
                        "INSERT INTO Recipes VALUES ('a', 'Good'), ('b', 'Good');";
    EXPECT_EQ(run(sql), (QStringList{"Table Good", " - OK -", "Finished"}));
    EXPECT_TRUE(ok);
}

TEST_F(ValidatorTest, FindingsAreLoggedTableByTable) {
    auto& rec = test::installRecorder();
    const QStringList log = run(QString::fromLatin1(kRecipes) + kGood + kBad);
    const QStringList expected = {
        "Table Good",
        " - OK -",
        "Table Bad",
        "Contrast E holds 150 in run 1, which a contrast cannot keep",
        "Contrast E holds -150 in run 2, which a contrast cannot keep",
        "Contrast C is invalid",
        // A and B are a linear and a quadratic contrast: AB is no column of
        // the table; a "-" inside a word, or a letter naming no contrast,
        // makes the word no alias wherever it stands; the empty word too.
        "AB is not an alias of B",
        "-AC is not an alias of B",
        "A-B is not an alias of B",
        "AX is not an alias of B",
        "XA is not an alias of B",
        // C is orthogonal to A, B and D although it does not sum to 0; E,
        // whose entries could not be kept, is all 0.
        "Contrasts A and D are not orthogonal",
        "Contrasts B and D are not orthogonal",
        "Finished",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(ValidatorTest, TheAliasSignCounts) {
    QString good = QString::fromLatin1(kGood);
    const QString flipped = good.replace("'-AB'", "'AB'");
    const QString sql = flipped + "CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT);"
                                  "INSERT INTO Recipes VALUES ('a', 'Good');";
    EXPECT_EQ(run(sql), (QStringList{"Table Good", "AB is not an alias of C", "Finished"}));
}

TEST_F(ValidatorTest, AnUnreadableTableEndsTheRunWithAnError) {
    auto& rec = test::installRecorder();
    const QString sql =
        QString::fromLatin1(kGood) +
        "CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT);"
        "INSERT INTO Recipes VALUES ('a', 'Good'), ('b', 'Missing; DROP TABLE Good');";
    const QStringList log = run(sql);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log, (QStringList{"Table Good", " - OK -", "Table Missing; DROP TABLE Good"}));
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].text.endsWith(" [StartValidate]")) << rec.shown[0].text.toStdString();
}

TEST_F(ValidatorTest, WithoutRecipesNothingButTheError) {
    auto& rec = test::installRecorder();
    EXPECT_TRUE(run(QString::fromLatin1(kGood)).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(rec.shown.size(), 1u);
}

TEST_F(ValidatorTest, AProductTheCodingCannotHoldIsNoAlias) {
    // A x B is +-100 in every run, which no contrast holds; C equals A, so a
    // product that kept A's entries would pass for it.
    const QString sql = R"(
CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT);
INSERT INTO Recipes VALUES ('a', 'Big');
CREATE TABLE Big (Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, r04 REAL, Alias TEXT);
INSERT INTO Big VALUES ('A', 10, 10, -10, -10, NULL);
INSERT INTO Big VALUES ('B', 10, -10, 10, -10, NULL);
INSERT INTO Big VALUES ('C', 10, 10, -10, -10, 'AB');
)";
    EXPECT_EQ(run(sql), (QStringList{"Table Big", "AB is not an alias of C",
                                     "Contrasts A and C are not orthogonal", "Finished"}));
}
