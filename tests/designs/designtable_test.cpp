// The design selection table: how a study's factors are classified and which
// rows, in which order and with which bits, the table offers for them.

#include "designfixture.h"
#include "setup/wizardchecks.h"
#include "support/userlocale.h"

using namespace vx;
using namespace vx::test;

namespace {

// A path where no database is: a table that opened it would report so.
const QString NoDatabase = QStringLiteral("/nonexistent/DESIGNS.db");

using DesignTableTest = DesignTest;

TEST_F(DesignTableTest, OneFactorWithNoiseFactorsOffersBlocksAndOneLatinSquare) {
    addFactor(levels(3));
    const QString n1 = addNoise(3);
    addNoise(2);
    const QString n3 = addNoise(3);
    addNoise(4); // no partner of 4 levels

    const DesignTable t = list(NoDatabase); // never opened for one factor
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(tags(t), QStringList({"USER", "SINGLE", "BLOCK1", "BLOCK1", "BLOCK1", "BLOCK1",
                                    "BLOCK2", "UNSTRUCTURED"}));
    EXPECT_EQ(t.Designs[0].sRuns, " -");
    EXPECT_EQ(t.Designs[1].sRuns, "3");
    EXPECT_EQ(t.Designs[1].iFlag, DesFactorial);
    EXPECT_EQ(t.Designs[2].sName, "Randomised block design (Factor 2)");
    EXPECT_EQ(t.Designs[2].sRuns, "9");
    EXPECT_EQ(t.Designs[2].sTag2, "f2");
    EXPECT_EQ(t.Designs[3].sRuns, "6");
    EXPECT_EQ(t.Designs[2].iFlag, DesBlocked);
    const Design& latin = t.Designs[6];
    EXPECT_EQ(latin.sName, "Latin square (Factor 2, Factor 4)");
    EXPECT_EQ(latin.sRuns, "9");
    EXPECT_EQ(latin.sTag2, n1 + u'|' + n3);
    EXPECT_EQ(latin.iFlag, DesBlocked | DesLatinSquare);
    EXPECT_EQ(t.Designs[7].sRuns, "500 (max)");
    EXPECT_EQ(t.Designs[7].iFlag, DesUnstructured);
    EXPECT_TRUE(t.bNoiseOffered);
    EXPECT_TRUE(t.bLatinOffered);
}

TEST_F(DesignTableTest, ANoiseFactorIsNeverItsOwnBlock) {
    const QString own = addFactor(levels(3, FactorNoise));
    addNoise(3);
    const DesignTable t = list(NoDatabase);
    // One block (the other factor) and no square: its only partner is itself.
    EXPECT_EQ(tags(t), QStringList({"USER", "SINGLE", "BLOCK1", "UNSTRUCTURED"}));
    EXPECT_NE(t.Designs[2].sTag2, own);
    EXPECT_FALSE(t.bLatinOffered);
}

TEST_F(DesignTableTest, ANonNumericFactorIsNotOfferedFreeForm) {
    addFactor(values({"red", "green"}, FactorNonNumeric));
    EXPECT_EQ(tags(list(NoDatabase)), QStringList({"USER", "SINGLE"}));
}

TEST_F(DesignTableTest, AStudyWithoutFactorsIsOfferedOnlyItsOwnDesign) {
    EXPECT_EQ(tags(list(NoDatabase)), QStringList({"USER"}));
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(DesignTableTest, ClassificationAndSituationMask) {
    struct Case {
        const char* what;
        std::vector<FactorSpec> factors;
        int n2, n3, n4, nOver4;
        int32_t fullRuns;
        bool allNumeric;
        int twoLevelNumeric, mask;
    };
    const Case cases[] = {
        {"numeric two-level", {levels(2), levels(2), levels(2)}, 3, 0, 0, 0, 8, true, 8, 5},
        {"a non-numeric two-level factor",
         {levels(2), values({"a", "b"}, FactorNonNumeric)}, 2, 0, 0, 0, 4, false, 0, 0},
        {"centred three-level", {levels(3), values({"1", "2", "3"})}, 0, 2, 0, 0, 9, true, 0, 3},
        {"three-level levels 3, 4, 6", {levels(3), values({"3", "4", "6"})}, 0, 2, 0, 0, 9, true,
         0, 0},
        {"mixed", {levels(2), levels(3), levels(4), levels(5), levels(8)}, 1, 1, 1, 2, 960, true,
         0, 0},
        {"capped full runs", std::vector<FactorSpec>(8, levels(8)), 0, 0, 0, 8, 1000000, true, 0,
         0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const FactorSpec& f : c.factors)
            addFactor(f);
        const FactorClassification k = ClassifyFactors(*study, *problem);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(k.iNumFactors, int(c.factors.size()));
        EXPECT_EQ(k.iNum2, c.n2);
        EXPECT_EQ(k.iNum3, c.n3);
        EXPECT_EQ(k.iNum4, c.n4);
        EXPECT_EQ(k.iNumOver4, c.nOver4);
        EXPECT_EQ(k.lFullRuns, c.fullRuns);
        EXPECT_EQ(k.bAllNumeric, c.allNumeric);
        EXPECT_EQ(k.iTwoLevelNumeric, c.twoLevelNumeric);
        EXPECT_EQ(k.situationMask, c.mask);
    }
}

// Rows 6 to 9 for several factor sets of two-level factors.
TEST_F(DesignTableTest, TwoLevelFactorsOfferFractionsTheEditedFractionAndTheFullFactorial) {
    for (int i = 0; i < 5; ++i)
        addFactor(levels(2));
    const DesignTable t = list();
    ASSERT_TRUE(rec->shown.empty());
    EXPECT_EQ(tags(t), QStringList({"USER", "UNSTRUCTURED", "PB8", "PB12", "tl8", "tl12", "CCD5",
                                    "2KP", "2KP", "2FRACT", "FULLYX"}));
    const Design& pb = rowOf(t, u"PB12");
    EXPECT_EQ(pb.sName, "Plackett-Burman");
    EXPECT_EQ(pb.sRuns, "12");
    EXPECT_EQ(pb.iFlag, 0);
    EXPECT_TRUE(pb.bShowRuns);
    EXPECT_FALSE(rowOf(t, u"tl8").bShowRuns);
    EXPECT_EQ(rowOf(t, u"CCD5").idbFlags, 4);
    // Fewest runs first.
    const Design& half = t.Designs[7];
    EXPECT_EQ(half.sName, "2^(5-2) fractional factorial");
    EXPECT_EQ(half.sRuns, "8");
    EXPECT_EQ(half.sTag2, "5,2");
    EXPECT_EQ(half.iResolution, 3);
    EXPECT_EQ(half.iFlag, DesFactorial | DesReflectable | DesTwoLevel);
    EXPECT_EQ(t.Designs[8].sRuns, "16");
    EXPECT_EQ(t.Designs[8].iResolution, 5);
    EXPECT_EQ(rowOf(t, u"2FRACT").iFlag, DesTwoLevel);
    EXPECT_TRUE(rowOf(t, u"2FRACT").bShowRuns);
    const Design& full = rowOf(t, u"FULLYX");
    EXPECT_EQ(full.sRuns, "32");
    EXPECT_EQ(full.iFlag, DesFactorial | DesReflectable | DesTwoLevel);
    EXPECT_TRUE(full.bShowRuns);
}

TEST_F(DesignTableTest, NineTwoLevelFactorsHaveNoEditedFraction) {
    for (int i = 0; i < 9; ++i)
        addFactor(levels(2));
    const QStringList t = tags(list());
    EXPECT_EQ(t.count("2KP"), 4);
    EXPECT_FALSE(t.contains("2FRACT"));
}

TEST_F(DesignTableTest, TheFullFactorialIsOfferedUpToItsBound) {
    // 10 two-level factors: 1024 runs, the most that is built; 11 ask for
    // 2048 and 15 for 32768, which the table never offers.
    for (int i = 0; i < 10; ++i)
        addFactor(levels(2));
    EXPECT_EQ(rowOf(list(), u"FULLYX").sRuns, "1024");
    addFactor(levels(2));
    EXPECT_FALSE(tags(list()).contains("FULLYX"));
    for (int i = 0; i < 4; ++i)
        addFactor(levels(2));
    EXPECT_FALSE(tags(list()).contains("FULLYX"));
}

TEST_F(DesignTableTest, TheFullFactorialIsOfferedWhereSomeBasisOfContrastsCanBeStored) {
    // The polynomial contrasts of two six-level factors multiply to 100,
    // beyond what a contrast holds, so compact contrasts stand in for them;
    // likewise for the others here. Seven levels three times (Helmert
    // contrasts up to 6, so 216) and five levels four times (256) stay out.
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{5, 5}, "25"},          {{6, 6}, "36"},     {{8, 4}, "32"},
        {{8, 8}, "64"},          {{5, 5, 5}, "125"}, {{4, 4, 4, 4, 4}, "1024"},
        {{6, 6, 6}, "216"},      {{7, 7}, "49"},     {{7, 7, 7}, nullptr},
        {{5, 5, 5, 5}, nullptr},
    };
    for (const auto& [counts, runs] : cases) {
        SetUp();
        std::string what = "levels";
        for (int n : counts) {
            addFactor(levels(n));
            what += ' ' + std::to_string(n);
        }
        SCOPED_TRACE(what);
        if (runs)
            EXPECT_EQ(rowOf(list(), u"FULLYX").sRuns, runs);
        else
            EXPECT_FALSE(tags(list()).contains("FULLYX"));
    }
}

TEST_F(DesignTableTest, NonNumericTwoLevelFactorsOnlyGetSituationsForAnyFactors) {
    addFactors({levels(2), levels(2), values({"a", "b"}, FactorNonNumeric), levels(2)});
    const DesignTable t = list();
    const QStringList got = tags(t);
    EXPECT_FALSE(got.contains("UNSTRUCTURED"));
    EXPECT_FALSE(got.contains("CCD4")); // Flags 4: numeric two-level sets only
    EXPECT_TRUE(got.contains("tl8"));   // Flags 0
    EXPECT_EQ(rowOf(t, u"FULLYX").iFlag, DesFactorial | DesReflectable);
}

TEST_F(DesignTableTest, FactorsOfFiveToEightLevelsMustMatchExactly) {
    addFactors({levels(2), levels(2), levels(6)});
    const QStringList one = tags(list());
    EXPECT_TRUE(one.contains("H16E"));
    addFactor(levels(7));
    const QStringList two = tags(list());
    EXPECT_FALSE(two.contains("H16E"));
    EXPECT_FALSE(two.contains("2KP"));
}

TEST_F(DesignTableTest, CentredThreeLevelFactorsGetCompositeFaceAndBoxBehnken) {
    addFactors({levels(3), levels(3), levels(3)});
    const QStringList centred = tags(list());
    EXPECT_TRUE(centred.contains("CCF3"));
    EXPECT_TRUE(centred.contains("BB3"));
    SetUp();
    addFactors({levels(3), levels(3), values({"3", "4", "6"})});
    const QStringList uneven = tags(list());
    EXPECT_FALSE(uneven.contains("CCF3"));
    EXPECT_FALSE(uneven.contains("BB3"));
    EXPECT_TRUE(uneven.contains("tl9"));
}

// Levels typed in the wizard with a decimal comma keep the factors numeric,
// so the designs for numeric factors (composite, free-form) stay offered.
TEST_F(DesignTableTest, WizardLevelsTypedWithADecimalCommaKeepTheNumericDesigns) {
    {
        ScopedUserLocale de(german());
        for (const char* name : {"f1", "f2"}) {
            const QString key = QString::fromLatin1(name);
            WizardFactorForm form;
            form.name = key;
            form.levels[0] = QStringLiteral("2,5");
            form.levels[1] = QStringLiteral("3,5");
            ASSERT_TRUE(WizardAddFactor(*problem, key, form).passed());
            study->Factors.add(std::make_shared<Item>(Item{key}));
        }
    }
    EXPECT_EQ(problem->Factors.item(2)->Levels[1].sName, "3.5");
    EXPECT_EQ(problem->Factors.item(2)->iFlag, 0);
    const DesignTable t = list();
    QStringList names;
    for (const Design& d : t.Designs) names << d.sName;
    EXPECT_TRUE(names.contains(QStringLiteral("Central composite"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(tags(t).contains(QStringLiteral("UNSTRUCTURED")));
}

TEST_F(DesignTableTest, AMissingDatabaseIsReportedAndListsNothing) {
    addFactors({levels(2), levels(2)});
    const DesignTable t = list(NoDatabase);
    EXPECT_TRUE(t.Designs.empty());
    ASSERT_EQ(rec->shown.size(), 2u);
    EXPECT_TRUE(rec->shown[0].text.endsWith("[Open Db]"));
    EXPECT_EQ(rec->shown[1].text, "The designs database cannot be opened.");
}

TEST_F(DesignTableTest, AFactorKeyTheProblemLacksStopsTheLoad) {
    addFactor(levels(2));
    auto item = std::make_shared<Item>();
    item->sText = QStringLiteral("f99");
    study->Factors.add(item);
    EXPECT_TRUE(list().Designs.empty());
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith("[DesSelLoad]"));
}

} // namespace
