// The design builders against worked examples, and the choice of a row:
// a design replaces the study's only when it was built, named and flagged
// by its row.

#include "designfixture.h"

#include "designs/designbuild.h"
#include "designs/designsdb.h"
#include "model/randomgen.h"

#include <set>

using namespace vx;
using namespace vx::test;

namespace {

class BuildTest : public DesignTest {
protected:
    // Lists the table and chooses its first row of the kind.
    bool chooseKind(QStringView tag, const QString& runs = {}, const QString& path = designsPath()) {
        const DesignTable t = list(path);
        return ChooseDesign(*study, rowOf(t, tag, runs), t.cls, env(path));
    }
    // Puts an old design into the study, to see whether a choice keeps it.
    void giveOldDesign() {
        ASSERT_TRUE(
            chooseKind(study->Factors.count() == 1 ? designkind::Single : designkind::FullyX));
        oldName = study->sDesignName;
        oldRuns = runTexts();
        oldFactors = study->Factors.count();
        oldFlags = study->iDesFlag;
    }
    void expectOldDesign() {
        EXPECT_EQ(study->sDesignName, oldName);
        EXPECT_EQ(runTexts(), oldRuns);
        EXPECT_EQ(study->Factors.count(), oldFactors);
        EXPECT_EQ(study->iDesFlag, oldFlags);
    }
    QString oldName;
    QStringList oldRuns;
    int oldFactors = 0;
    int oldFlags = 0;
};

// ---- two-level fractions ---------------------------------------------------

TEST_F(BuildTest, HalfFractionOfThreeFactors) {
    addFactors({levels(2), levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::TwoKP, QStringLiteral("4")));
    EXPECT_EQ(study->iNumRuns, 4);
    EXPECT_EQ(runTexts(), QStringList({"112", "121", "211", "222"}));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(study->Contrasts.item(1)->sAliases, "BC");
    EXPECT_EQ(study->Contrasts.item(2)->sAliases, "AC");
    EXPECT_EQ(study->Contrasts.item(3)->sAliases, "AB");
    EXPECT_EQ(column(3), std::vector<float>({1, -1, -1, 1}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(study->Contrasts.item(i)->iMain, i);
        EXPECT_EQ(study->Contrasts.item(i)->sMain, "1v2");
    }
    EXPECT_EQ(study->sDesignName, "2^(3-1) fractional factorial");
    EXPECT_EQ(study->sDesignParam, "3,1");
    EXPECT_EQ(study->iDesFlag, 11);
    EXPECT_TRUE(aliasesHold(*study));
}

TEST_F(BuildTest, HalfFractionOfFiveFactorsHasEveryTwoFactorInteraction) {
    for (int i = 0; i < 5; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(chooseKind(designkind::TwoKP, QStringLiteral("16")));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C", "D", "E", "AB", "AC", "AD", "AE", "BC",
                                            "BD", "BE", "CD", "CE", "DE"}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(study->Contrasts.item(i)->sAliases, "");
    EXPECT_EQ(study->Contrasts.item(6)->sAliases, "CDE");
    EXPECT_EQ(study->Contrasts.item(15)->sAliases, "ABC");
    for (int i = 6; i <= 15; ++i) {
        EXPECT_EQ(study->Contrasts.item(i)->sAliases.size(), 3);
        EXPECT_EQ(study->Contrasts.item(i)->iMain, 0);
    }
    EXPECT_TRUE(aliasesHold(*study));
    EXPECT_TRUE(contrastsOrthogonal(*study));
}

class FractionDbTest : public BuildTest {
protected:
    // A designs database of one fraction row.
    QString fractionDb(const QString& row) {
        return makeDb(QStringLiteral(
                                "CREATE TABLE Static2kp (k INTEGER, p INTEGER, MaxI INTEGER, "
                                "Runs INTEGER, Resolution INTEGER, F1 TEXT, F2 TEXT);"
                                "INSERT INTO Static2kp VALUES (") +
                            row + u')');
    }
    bool buildFraction(const QString& path, int k, int p) {
        Design row;
        row.sTag = designkind::TwoKP.toString();
        row.sTag2 = QStringLiteral("%1,%2").arg(k).arg(p);
        const FactorClassification cls = ClassifyFactors(*study, *problem);
        BuildContext ctx{*study, row, cls, *problem, path, app().Random, false};
        return Get2kpDesign(ctx);
    }
};

TEST_F(FractionDbTest, WithMaxIFourMainEffectsListLongerAliasesThanInteractions) {
    for (int i = 0; i < 5; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(buildFraction(fractionDb(QStringLiteral("5, 1, 4, 16, 5, 'ABCDE', NULL")), 5, 1));
    EXPECT_EQ(study->Contrasts.item(1)->sAliases, "BCDE");
    EXPECT_EQ(study->Contrasts.item(6)->sAliases, ""); // AB: CDE is not listed
}

TEST_F(FractionDbTest, TheProductOfTwoGeneratorsIsADefiningWordAndLongWordsAreDropped) {
    // 2^(8-2) with ABCDEG and ABCFH: their product DEFGH is a defining word
    // too, so DE is aliased with FGH.
    for (int i = 0; i < 8; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(buildFraction(
        fractionDb(QStringLiteral("8, 2, 3, 64, 5, 'ABCDEG', 'ABCFH'")), 8, 2));
    const QStringList names = contrastNames();
    const int de = int(names.indexOf("DE")) + 1;
    ASSERT_GT(de, 0);
    EXPECT_EQ(study->Contrasts.item(de)->sAliases, "FGH");
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), size_t(names.size()));
    EXPECT_TRUE(aliasesHold(*study));
    EXPECT_TRUE(contrastsOrthogonal(*study));

    // A defining word of seven letters never shows, however long the lists.
    SetUp();
    for (int i = 0; i < 7; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(buildFraction(fractionDb(QStringLiteral("7, 1, 9, 64, 7, 'ABCDEFG', NULL")), 7, 1));
    EXPECT_EQ(study->Contrasts.item(1)->sAliases, "");
    EXPECT_EQ(study->Contrasts.count(), 7 + 21 + 35);
}

TEST_F(FractionDbTest, AliasedTwoFactorInteractionsGetOneContrast) {
    // 2^(4-1) with ABCD (resolution IV): AB = CD is built once, as AB.
    for (int i = 0; i < 4; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(buildFraction(fractionDb(QStringLiteral("4, 1, 3, 8, 4, 'ABCD', NULL")), 4, 1));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C", "D", "AB", "AC", "AD"}));
    EXPECT_EQ(study->Contrasts.item(5)->sAliases, "CD");
    EXPECT_EQ(study->Contrasts.item(1)->sAliases, "BCD");
}

TEST_F(FractionDbTest, AGeneratorNamingAnAbsentFactorFails) {
    for (int i = 0; i < 3; ++i)
        addFactor(levels(2));
    EXPECT_FALSE(buildFraction(fractionDb(QStringLiteral("3, 1, 2, 4, 3, 'ABD', NULL")), 3, 1));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith("[Get2kpDesign]"));
    // A run count the bits of the run number cannot make is refused too.
    EXPECT_FALSE(buildFraction(fractionDb(QStringLiteral("3, 1, 2, 6, 3, 'ABC', NULL")), 3, 1));
}

// ---- full factorials and single factors ------------------------------------

TEST_F(BuildTest, FullFactorialOfThreeTwoLevelFactors) {
    addFactors({levels(2), levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    EXPECT_EQ(runTexts(), QStringList({"111", "112", "121", "122", "211", "212", "221", "222"}));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C", "AB", "AC", "BC", "ABC"}));
    const int mains[] = {1, 2, 3, 0, 0, 0, 0};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(study->Contrasts.item(i)->iMain, mains[i - 1]);
    EXPECT_EQ(study->Contrasts.item(1)->sMain, "1v2");
    EXPECT_EQ(column(7), std::vector<float>({-1, 1, 1, -1, 1, -1, -1, 1}));
    EXPECT_EQ(study->sDesignName, "8-run Full factorial");
    EXPECT_EQ(study->iDesFlag, 11);
    EXPECT_TRUE(contrastsOrthogonal(*study));
}

TEST_F(BuildTest, FullFactorialOfAThreeAndATwoLevelFactor) {
    addFactors({levels(3), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    EXPECT_EQ(runTexts(), QStringList({"11", "12", "21", "22", "31", "32"}));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C", "AC", "BC"}));
    EXPECT_EQ(study->Contrasts.item(1)->iMain, 1);
    EXPECT_EQ(study->Contrasts.item(2)->iMain, 1);
    EXPECT_EQ(study->Contrasts.item(3)->iMain, 2);
    EXPECT_EQ(study->Contrasts.item(2)->sMain, "13v2");
    // Orthogonal polynomials of 3 levels: (-1, 0, 1) and (1, -2, 1).
    EXPECT_EQ(column(2), std::vector<float>({1, 1, -2, -2, 1, 1}));
    EXPECT_EQ(column(5), std::vector<float>({-1, 1, 2, -2, -1, 1}));
    EXPECT_EQ(study->iDesFlag, DesFactorial);
    EXPECT_TRUE(contrastsOrthogonal(*study));
}

TEST_F(BuildTest, InteractionsComeOrderByOrderInAlphabeticalOrder) {
    for (int i = 0; i < 4; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C", "D", "AB", "AC", "AD", "BC", "BD", "CD",
                                            "ABC", "ABD", "ACD", "BCD", "ABCD"}));
}

TEST_F(BuildTest, SingleFactorOfFourLevels) {
    addFactor(levels(4));
    ASSERT_TRUE(chooseKind(designkind::Single));
    EXPECT_EQ(runTexts(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(contrastNames(), QStringList({"A", "B", "C"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(study->Contrasts.item(i)->iMain, 1);
    EXPECT_EQ(study->Contrasts.item(1)->sMain, "12v34");
    EXPECT_EQ(column(3), std::vector<float>({-1, 3, -3, 1}));
    EXPECT_EQ(study->sDesignName, "Single-factor design");
    EXPECT_EQ(study->iDesFlag, DesFactorial);
}

TEST_F(BuildTest, SixLevelFactorsCrossWithCompactContrasts) {
    // Polynomials would need 10 x 10; the six-level factors take the
    // two-by-three basis (levels 1-3 against 4-6, linear and quadratic
    // within the halves, and their products).
    addFactors({levels(6), levels(6)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    EXPECT_EQ(study->iNumRuns, 36);
    ASSERT_EQ(study->Contrasts.count(), 35);
    EXPECT_EQ(column(1), std::vector<float>({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const QStringList meanings = {"123v456", "14v36", "1346v25", "16v34", "135v246"};
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 5; ++i) {
            const Contrast& c = *study->Contrasts.item(5 * f + i + 1);
            EXPECT_EQ(c.iMain, f + 1);
            EXPECT_EQ(c.sMain, meanings[i]);
        }
    EXPECT_EQ(study->Contrasts.item(11)->sName, "AF");
    EXPECT_EQ(study->Contrasts.item(11)->iMain, 0);
    EXPECT_TRUE(contrastsOrthogonal(*study));
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(BuildTest, OnlyTheFactorsWhosePolynomialsDoNotFitChangeTheirContrasts) {
    // 8 x 4: the eight-level polynomials (35 at most) give way to the seven
    // comparisons of level halves, quarters and eighths; the four-level
    // factor keeps its polynomials (3 at most).
    addFactors({levels(8), levels(4)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    QStringList meanings;
    for (int i = 1; i <= 10; ++i)
        meanings << study->Contrasts.item(i)->sMain;
    EXPECT_EQ(meanings, QStringList({"1234v5678", "1256v3478", "1357v2468", "1278v3456",
                                     "1368v2457", "1458v2367", "1467v2358", "12v34", "14v23",
                                     "13v24"}));
    std::vector<float> quarter;
    for (int r = 1; r <= 32; r += 4)
        quarter.push_back(study->Contrasts.item(2)->fGetLevel(r));
    EXPECT_EQ(quarter, std::vector<float>({-1, -1, 1, 1, -1, -1, 1, 1}));
    std::vector<float> cubic;
    for (int r = 1; r <= 4; ++r)
        cubic.push_back(study->Contrasts.item(10)->fGetLevel(r));
    EXPECT_EQ(cubic, std::vector<float>({-1, 3, -3, 1}));
}

TEST_F(BuildTest, TheFullFactorialBuilderRefusesMoreThanItsBound) {
    for (int i = 0; i < 11; ++i)
        addFactor(levels(2));
    Design row;
    row.sTag = designkind::FullyX.toString();
    row.bShowRuns = true;
    const FactorClassification cls = ClassifyFactors(*study, *problem);
    EXPECT_FALSE(ChooseDesign(*study, row, cls, env()));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text,
              "The full factorial would have 2048 runs; at most 1024 can be built "
              "[GetFullyCrossed]");
    EXPECT_EQ(study->iNumRuns, 0);
    EXPECT_TRUE(study->Treatments.isEmpty());
}

// ---- blocks, Latin squares, free form --------------------------------------

TEST_F(BuildTest, RandomisedBlockOfThreeLevelsInTwoBlocks) {
    addFactor(levels(3));
    const QString block = addNoise(2);
    ASSERT_TRUE(chooseKind(designkind::Block1));
    EXPECT_EQ(study->Factors.count(), 2);
    EXPECT_EQ(study->Factors.item(2)->sText, block);
    EXPECT_EQ(runTexts(), QStringList({"11", "12", "21", "22", "31", "32"}));
    EXPECT_EQ(study->iNumRuns, 6);
    EXPECT_TRUE(study->Contrasts.isEmpty());
    EXPECT_EQ(study->sDesignName, "Randomised block design (Factor 2)");
    EXPECT_EQ(study->sDesignParam, block);
    EXPECT_EQ(study->iDesFlag, DesBlocked);
}

TEST_F(BuildTest, StandardLatinSquareOfThree) {
    addFactor(levels(3));
    addNoise(3);
    addNoise(3);
    standardSquare = true;
    ASSERT_TRUE(chooseKind(designkind::Block2));
    EXPECT_EQ(study->Factors.count(), 3);
    EXPECT_EQ(runTexts(), QStringList({"111", "212", "313", "221", "322", "123", "331", "132",
                                       "233"}));
    EXPECT_EQ(study->iDesFlag, DesBlocked | DesLatinSquare);
    EXPECT_EQ(study->sDesignParam, "f2|f3");
}

// Gives chosen numbers in turn.
class ScriptedRandom : public RandomGen {
public:
    explicit ScriptedRandom(std::vector<double> v) : m_values(std::move(v)) {}
    double uniform() override { return m_values[m_next++ % m_values.size()]; }
    size_t draws() const { return m_next; }

private:
    std::vector<double> m_values;
    size_t m_next = 0;
};

// Each level once in every row and every column of the square, and the runs
// go row by row with the row and column factors at i and j.
::testing::AssertionResult isLatin(const Study& s, int n) {
    if (s.iNumRuns != n * n) return ::testing::AssertionFailure() << s.iNumRuns << " runs";
    std::vector<std::set<int>> rows(size_t(n) + 1), cols(size_t(n) + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const Treatment& t = *s.Treatments.item((i - 1) * n + j);
            if (t.GetLevel(2) != i || t.GetLevel(3) != j)
                return ::testing::AssertionFailure() << "run " << (i - 1) * n + j << " misplaced";
            rows[size_t(i)].insert(t.GetLevel(1));
            cols[size_t(j)].insert(t.GetLevel(1));
        }
    for (int i = 1; i <= n; ++i)
        if (int(rows[size_t(i)].size()) != n || int(cols[size_t(i)].size()) != n)
            return ::testing::AssertionFailure() << "line " << i << " repeats a level";
    return ::testing::AssertionSuccess();
}

TEST_F(BuildTest, AShuffledSquareIsStillLatin) {
    // Draws near 1 take the last row in reach: the first swap exchanges rows
    // 1 and 3, the last (i = 2) rows 2 and 2; likewise the columns.
    addFactor(levels(3));
    addNoise(3);
    addNoise(3);
    const DesignTable t = list();
    ScriptedRandom high({0.9999});
    DesignEnvironment e{*problem, designsPath(), high, false, {}};
    ASSERT_TRUE(ChooseDesign(*study, rowOf(t, designkind::Block2), t.cls, e));
    EXPECT_EQ(high.draws(), 4u);
    // Rows (3 1 2), (2 3 1), (1 2 3), then columns 1 and 3 swapped.
    EXPECT_EQ(runTexts(), QStringList({"211", "112", "313", "121", "322", "223", "331", "232",
                                       "133"}));
    EXPECT_TRUE(isLatin(*study, 3));

    // Squares of every size stay Latin under the program's generator.
    for (int n = 2; n <= 8; ++n)
        for (int round = 0; round < 5; ++round) {
            SetUp();
            addFactor(levels(n));
            addNoise(n);
            addNoise(n);
            ASSERT_TRUE(chooseKind(designkind::Block2));
            EXPECT_TRUE(isLatin(*study, n)) << n;
        }
}

TEST_F(BuildTest, AFreeFormDesignHasNoRunsYet) {
    addFactors({levels(2), levels(3)});
    ASSERT_TRUE(chooseKind(designkind::Unstructured));
    EXPECT_EQ(study->iNumRuns, 0);
    EXPECT_TRUE(study->Treatments.isEmpty());
    EXPECT_TRUE(study->Contrasts.isEmpty());
    EXPECT_EQ(study->sDesignName, "Free-form (unstructured) design");
    EXPECT_EQ(study->iDesFlag, DesUnstructured);
}

// ---- recipes ---------------------------------------------------------------

TEST_F(BuildTest, TaguchiRecipeKeepsItsNameAndFlags) {
    for (int i = 0; i < 3; ++i)
        addFactor(levels(2));
    ASSERT_TRUE(chooseKind(u"tl4"));
    EXPECT_EQ(study->sDesignName, "Taguchi L4");
    EXPECT_EQ(study->iNumRuns, 4);
    // Numeric two-level factors (8), reflectable (2), not a full factorial.
    EXPECT_EQ(study->iDesFlag, DesTwoLevel | DesReflectable);
    EXPECT_TRUE(contrastsOrthogonal(*study));
    EXPECT_TRUE(aliasesHold(*study));
}

TEST_F(BuildTest, CentralCompositeRecipeStoresCodedValuesWithAxialPoints) {
    addFactors({levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(u"CCD2"));
    EXPECT_EQ(study->sDesignName, "13-run Central composite");
    EXPECT_EQ(study->iDesFlag, DesCentralComposite);
    EXPECT_EQ(study->iNumRuns, 13);
    EXPECT_EQ(study->Treatments.item(1)->sTlist, "*|-1|-1");
    EXPECT_EQ(study->Treatments.item(5)->sTlist, "*|-1.414|0");
    EXPECT_EQ(study->Treatments.item(8)->sTlist, "*|0|1.414");
    EXPECT_EQ(study->Treatments.item(13)->sTlist, "*|0|0");
    EXPECT_EQ(contrastNames(), QStringList({"A", "AB", "B"}));
    EXPECT_EQ(study->Contrasts.item(1)->iMain, 1);
    EXPECT_EQ(study->Contrasts.item(3)->iMain, 2);
    EXPECT_EQ(study->Contrasts.item(3)->sMain, "1v2");
    EXPECT_EQ(study->Contrasts.item(2)->iMain, 0);
    // The viewer's texts: the natural values of levels 10 and 20.
    settings().NumSF = 4;
    EXPECT_EQ(study->GetTreatmentLevelName(1, 5), "7.93");
    EXPECT_EQ(study->GetTreatmentLevelName(2, 8), "22.07");
}

TEST_F(BuildTest, ASixLevelFactorFoldsCodesSevenAndEight) {
    // H16E codes the six-level factor with its base contrasts 9, 10 and 11;
    // its fold list "135,616,674,678" sends code 7 to level 1 and code 8 to
    // level 6.
    addFactors({levels(2), levels(6)});
    ASSERT_TRUE(chooseKind(u"H16E"));
    DesignsDb db;
    ASSERT_TRUE(db.open(designsPath()));
    const auto base = db.baseTable(db.recipe(QStringLiteral("H16E")).BaseCode, 16);
    std::set<int> seen;
    for (int r = 1; r <= 16; ++r) {
        int code = 0;
        for (int c = 9; c <= 11; ++c)
            code = 2 * code + (base[size_t(c - 1)].entries[size_t(r - 1)] > 0 ? 1 : 0);
        ++code;
        const int expected = code == 7 ? 1 : code == 8 ? 6 : code;
        EXPECT_EQ(study->Treatments.item(r)->GetLevel(2), expected) << "run " << r;
        seen.insert(code);
    }
    EXPECT_TRUE(seen.count(7) && seen.count(8));
    EXPECT_TRUE(contrastsOrthogonal(*study));
}

// A factor of 5 to 7 levels folded into a hybrid's plane: its main effect
// is its level comparisons only (L - 1 of them, each level against those
// before it), and the plane's other contrasts compare codes that are one
// level, tied to no factor.
TEST_F(BuildTest, AFoldedFactorOwnsOnlyTheComparisonsOfItsLevels) {
    std::vector<int> manyTwo(12, 2);
    manyTwo.push_back(5);
    struct Case {
        std::vector<int> levels;
        const char* recipe;
        int factor;
    } cases[] = {{{2, 5}, "H16E", 2}, {{2, 6}, "H16E", 2}, {{2, 7}, "H16E", 2},
                 {{5, 2, 2}, "H16E", 1}, {manyTwo, "H32E", 13}};
    for (const Case& c : cases) {
        SetUp();
        for (int n : c.levels)
            addFactor(levels(n));
        const int L = c.levels[size_t(c.factor - 1)];
        SCOPED_TRACE(std::string(c.recipe) + " with " + std::to_string(L) + " levels");
        ASSERT_TRUE(chooseKind(QString::fromLatin1(c.recipe)));
        QStringList meanings;
        for (const auto& con : study->Contrasts)
            if (con->iMain == c.factor) meanings << con->sMain;
        QStringList want;
        QString before = QStringLiteral("1");
        for (int l = 2; l <= L; ++l) {
            want << before + u'v' + QString::number(l);
            before += QString::number(l);
        }
        EXPECT_EQ(meanings, want);
        EXPECT_TRUE(contrastsOrthogonal(*study));
        EXPECT_TRUE(aliasesHold(*study));
        // Data that depend on this factor's level alone: all their variation
        // is in its main-effect contrasts.
        std::vector<float> y;
        for (int r = 1; r <= study->iNumRuns; ++r) {
            const int l = study->GetTreatmentLevel(c.factor, r);
            y.push_back(float(l * l) + (l == 2 ? 5.0f : 0.0f));
        }
        for (const auto& con : study->Contrasts) {
            double dot = 0;
            for (int r = 1; r <= study->iNumRuns; ++r)
                dot += double(con->fGetLevel(r)) * y[size_t(r - 1)];
            if (con->iMain != c.factor) {
                EXPECT_EQ(dot, 0.0) << con->sName.toStdString() << " picks up the factor's effect";
            }
        }
    }
}

class RecipeDbTest : public BuildTest {
protected:
    QString recipeDb(const QString& treatmentRows, const QString& mod8 = QStringLiteral("N")) {
        return makeDb(QStringLiteral(R"(
CREATE TABLE Names (NameCode INTEGER, Name TEXT);
INSERT INTO Names VALUES (1, 'Mixed six');
CREATE TABLE SitList (NameCode INTEGER, Min2 INTEGER, Max2 INTEGER, Min3 INTEGER, Max3 INTEGER,
  Num4 INTEGER, NGT4 INTEGER, Flags INTEGER, Runs INTEGER, RecipeID TEXT);
INSERT INTO SitList VALUES (1, 2, 2, 1, 1, 0, 0, 0, 6, 'mix');
INSERT INTO SitList VALUES (1, 0, 0, 0, 0, 0, 1, 0, 8, 'five');
CREATE TABLE Static2kp (k INTEGER, p INTEGER, MaxI INTEGER, Runs INTEGER, Resolution INTEGER);
CREATE TABLE OrthoCon (Levels INTEGER, "Index" INTEGER, ConName TEXT, ConList TEXT);
CREATE TABLE Recipes (RecipeID TEXT, BaseCode TEXT, Mod4 TEXT, Mod8 TEXT, FullyCrossed TEXT,
  Reflectable TEXT);
INSERT INTO Recipes VALUES ('mix', 'M6', 'N', 'N', 'Y', 'N');
INSERT INTO Recipes VALUES ('five', 'E8', 'N', '%1', 'N', 'N');
CREATE TABLE Treatments (RecipeId TEXT, Idx INTEGER, L INTEGER, DC TEXT, NDC TEXT, NC TEXT);
%2
CREATE TABLE M6 (Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, r04 REAL, r05 REAL, r06 REAL,
  Alias TEXT);
INSERT INTO M6 VALUES ('A', -1, -1, -1, 1, 1, 1, NULL);
INSERT INTO M6 VALUES ('B', -1, 1, -1, 1, -1, 1, NULL);
INSERT INTO M6 VALUES ('C', -1, 0, 1, -1, 0, 1, NULL);
CREATE TABLE E8 (Contrast TEXT, r01 REAL, r02 REAL, r03 REAL, r04 REAL, r05 REAL, r06 REAL,
  r07 REAL, r08 REAL, Alias TEXT);
INSERT INTO E8 VALUES ('A', -1, -1, -1, -1, 1, 1, 1, 1, NULL);
INSERT INTO E8 VALUES ('B', -1, -1, 1, 1, -1, -1, 1, 1, NULL);
INSERT INTO E8 VALUES ('C', -1, 1, -1, 1, -1, 1, -1, 1, NULL);
)")
                                .arg(mod8, treatmentRows));
    }
};

TEST_F(RecipeDbTest, FactorsTakeTheirRowsByLevelCountThenStudyOrder) {
    // Factors of 2, 3 and 2 levels take the places 1, 3, 2: rows of classes
    // 2, 2, 3 go to factor 1, factor 3 and factor 2.
    addFactors({levels(2), levels(3), levels(2)});
    const QString db = recipeDb(QStringLiteral(
        "INSERT INTO Treatments VALUES ('mix', 1, 2, '1', NULL, NULL);"
        "INSERT INTO Treatments VALUES ('mix', 2, 2, '2', NULL, NULL);"
        "INSERT INTO Treatments VALUES ('mix', 3, 3, '3', NULL, NULL);"));
    ASSERT_TRUE(chooseKind(u"mix", {}, db));
    EXPECT_EQ(runTexts(), QStringList({"111", "122", "131", "212", "221", "232"}));
    EXPECT_EQ(study->Contrasts.item(1)->iMain, 1);
    EXPECT_EQ(study->Contrasts.item(2)->iMain, 3);
    EXPECT_EQ(study->Contrasts.item(3)->iMain, 2);
    EXPECT_EQ(study->sDesignName, "6-run Mixed six");
    EXPECT_EQ(study->iDesFlag, DesFactorial); // not every factor is two-level
}

TEST_F(RecipeDbTest, AFactorThatNoRowServesFailsTheBuild) {
    // Rows of classes 3, 2, 2: the first is passed over, so the three-level
    // factor would stay at level 1 in every run.
    addFactors({levels(2), levels(3), levels(2)});
    giveOldDesign();
    const QString db = recipeDb(QStringLiteral(
        "INSERT INTO Treatments VALUES ('mix', 1, 3, '3', NULL, NULL);"
        "INSERT INTO Treatments VALUES ('mix', 2, 2, '1', NULL, NULL);"
        "INSERT INTO Treatments VALUES ('mix', 3, 2, '2', NULL, NULL);"));
    EXPECT_FALSE(chooseKind(u"mix", {}, db));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith("[GetDatabaseDesign]"));
    expectOldDesign();
}

TEST_F(RecipeDbTest, ACodeBeyondTheLevelsWithoutAFoldListFails) {
    addFactor(levels(5));
    const QString rows = QStringLiteral(
        "INSERT INTO Treatments VALUES ('five', 1, 8, '1,2,3', NULL, NULL);");
    Design row;
    row.sTag = QStringLiteral("five");
    const FactorClassification cls = ClassifyFactors(*study, *problem);
    EXPECT_FALSE(ChooseDesign(*study, row, cls, env(recipeDb(rows))));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, "Logic Error - Mod8 missing [GetDatabaseDesign]");
    EXPECT_TRUE(study->sDesignName.isEmpty());

    // With a fold list codes 6 to 8 of a five-level factor become 5, 1, 3.
    rec->shown.clear();
    ASSERT_TRUE(ChooseDesign(*study, row, cls, env(recipeDb(rows, QStringLiteral("513,616,x,y")))));
    EXPECT_EQ(runTexts(), QStringList({"1", "2", "3", "4", "5", "5", "1", "3"}));
}

// ---- choosing ----------------------------------------------------------------

TEST_F(BuildTest, AFailedBuildLeavesTheStudyAsItWas) {
    addFactor(levels(3));
    addNoise(2);
    giveOldDesign();
    // A block factor the problem no longer holds.
    Design row = rowOf(list(), designkind::Block1);
    problem->Factors.remove(QStringLiteral("f2"));
    EXPECT_FALSE(ChooseDesign(*study, row, ClassifyFactors(*study, *problem), env()));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith("[GetBlocked1]"));
    expectOldDesign(); // the noise factor was not appended
}

TEST_F(BuildTest, AMissingDatabaseLeavesTheStudyAsItWas) {
    addFactors({levels(2), levels(2)});
    giveOldDesign();
    const DesignTable t = list();
    EXPECT_FALSE(ChooseDesign(*study, rowOf(t, designkind::FullyX), t.cls,
                              env(QStringLiteral("/nonexistent/DESIGNS.db"))));
    ASSERT_EQ(rec->shown.size(), 2u);
    EXPECT_EQ(rec->shown[1].text, "The designs database cannot be opened.");
    expectOldDesign();
}

TEST_F(BuildTest, AUserDesignEditsTheOldOneAndACancelKeepsIt) {
    addFactors({levels(2), levels(2)});
    giveOldDesign();
    const DesignTable t = list();
    const Design& user = rowOf(t, designkind::User);
    EXPECT_FALSE(CanBuild(user, dialogs));

    // Cancelled after the dialogs changed their working copy.
    dialogs.userDesign = [](BuildContext& ctx) {
        EXPECT_EQ(ctx.study.iNumRuns, 4); // the old design, to edit
        ctx.study.ZapDesign();
        return false;
    };
    EXPECT_FALSE(choose(user, t));
    expectOldDesign();

    // Confirmed: an edited design becomes a user-defined one.
    dialogs.userDesign = [](BuildContext& ctx) {
        ctx.study.Treatments.remove(4);
        ctx.study.iNumRuns = 3;
        return true;
    };
    ASSERT_TRUE(choose(user, t));
    EXPECT_EQ(study->sDesignName, "User-defined design");
    EXPECT_EQ(study->iDesFlag, 0);
    EXPECT_EQ(runTexts(), QStringList({"11", "12", "21"}));
}

TEST_F(BuildTest, AnEditedFractionIsNamedWithTheRunsItKeeps) {
    addFactors({levels(2), levels(2), levels(2)});
    dialogs.fractionalDesign = [](BuildContext& ctx) {
        if (!GetFullyCrossed(ctx)) return false;
        for (int r = 8; r >= 5; --r)
            ctx.study.Treatments.remove(r);
        ctx.study.iNumRuns = 4;
        return true;
    };
    ASSERT_TRUE(chooseKind(designkind::TwoFract));
    EXPECT_EQ(study->sDesignName, "4-run Two-level fractional factorial (edited)");
    EXPECT_EQ(study->iDesFlag, DesTwoLevel);
}

} // namespace
