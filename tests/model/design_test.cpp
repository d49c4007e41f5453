#include "studyfixture.h"

#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "support/userlocale.h"

using namespace vx;
using namespace vx::test;

namespace {

std::vector<int> codesOf(const QString& s) {
    std::vector<int> codes;
    for (const QChar c : s)
        codes.push_back(c.unicode());
    return codes;
}

std::vector<int> yatesOrder(Study& s) {
    s.SetYatesOrder();
    std::vector<int> order;
    for (int p = 1; p <= s.iNumRuns; ++p)
        order.push_back(s.GetYatesRun(p));
    return order;
}

} // namespace

using DesignTest = StudyTest;

TEST_F(DesignTest, TreatmentTexts) {
    Treatment t;
    t.SetZero(3);
    EXPECT_EQ(codesOf(t.sTlist), (std::vector<int>{1, 1, 0}));
    t.SetZero(1);
    EXPECT_EQ(codesOf(t.sTlist), (std::vector<int>{0}));
    t.SetZero(0);
    EXPECT_TRUE(t.sTlist.isEmpty());
    t.Centralise(2);
    EXPECT_EQ(codesOf(t.sTlist), (std::vector<int>{0, 0}));
    t.SetLevel(2, 3);
    EXPECT_EQ(t.GetLevel(2), 3);
    EXPECT_EQ(t.GetLevel(1), 0);
    for (auto bad : {std::pair{0, 1}, std::pair{3, 1}, std::pair{1, 256}, std::pair{1, -1}}) {
        EXPECT_THROW(t.SetLevel(bad.first, bad.second), VxError) << bad.first << "," << bad.second;
    }
    EXPECT_THROW(t.GetLevel(3), VxError);
    EXPECT_THROW(t.GetLevel(0), VxError);

    t.InitCCD();
    for (float v : {1.5f, 0.0f, -0.25f, 1.68179f})
        t.Append(v);
    EXPECT_EQ(t.sTlist, u"*|1.5|0|-0.25|1.68179");
    EXPECT_TRUE(t.isAxial());
    t.Clear();
    t.Append(12.5f);
    t.Append(-3.0f);
    EXPECT_EQ(t.sTlist, u"12.5|-3");
}

TEST_F(DesignTest, ContrastCoefficientsRoundTripOrAreRefused) {
    Contrast c;
    c.fSetLevel(3, -1.0f);
    EXPECT_EQ(c.sLevels.size(), 6);
    EXPECT_EQ(c.fGetLevel(1), 0.0f);
    EXPECT_EQ(c.fGetLevel(2), 0.0f);
    EXPECT_EQ(c.fGetLevel(3), -1.0f);
    EXPECT_EQ(c.fGetLevel(4), 0.0f); // beyond the stored runs
    EXPECT_EQ(c.fGetLevel(0), 0.0f);

    for (float v : {1.682f, -1.682f, 99.0f, -99.0f, 0.1f, 8.191f, 2.0f, 0.0f, -0.5f}) {
        c.fSetLevel(2, v);
        EXPECT_EQ(c.fGetLevel(2), v) << v;
    }
    // More decimals than the coding keeps are stored to three.
    c.fSetLevel(2, 1.68179f);
    EXPECT_EQ(c.fGetLevel(2), 1.682f);

    // Values that would read back as others (0.05 as 50, 150 as 0.15) are
    // refused where they enter, and nothing changes.
    const QString before = c.sLevels;
    for (float v : {0.05f, -0.05f, 150.0f, 100.0f, -100.0f, 8.5f, 9000.0f}) {
        try {
            c.fSetLevel(5, v);
            ADD_FAILURE() << v << " was stored";
        } catch (const VxError& e) {
            EXPECT_EQ(e.number(), ErrInvalidCall);
            EXPECT_TRUE(e.description().contains(test::shownNumber(QString::number(double(v)))))
                << qPrintable(e.description());
        }
        EXPECT_EQ(c.sLevels, before);
    }

    c.InitLevels(4);
    EXPECT_EQ(c.sLevels.size(), 8);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(c.fGetLevel(r), 0.0f);
    EXPECT_EQ(c.sLevels.at(1).unicode(), 64);

    c.SetName(1);
    EXPECT_EQ(c.sName, u"A");
    c.SetName(27);
    EXPECT_EQ(c.sName, u"a");
    c.SetName(53);
    EXPECT_TRUE(c.sName.isEmpty());
    EXPECT_EQ(c.GetName(26), u"Z");

    c.sName = QStringLiteral("AB");
    c.iMain = 2;
    c.bPooled = true;
    c.fCSS = 4.5f;
    c.Clear();
    EXPECT_TRUE(c.sName.isEmpty() && c.sLevels.isEmpty());
    EXPECT_EQ(c.iMain, 0);
    EXPECT_FALSE(c.bPooled);
    EXPECT_EQ(c.fCSS, 4.5f); // working values stay
}

TEST_F(DesignTest, ContrastMeaningFollowsTheSignsOnEachLevel) {
    addFactor("f1", "Temp", {"10", "20", "30"});
    addFactor("f2", "Time", {"1", "2"});
    // Factor 1 runs at levels 1 2 3 1 2 3 and once at its centre; factor 2 at 1 1 1 2 2 2 and the
    // centre.
    const auto s =
        makeStudy({"f1", "f2"}, {}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {0, 0}});
    struct Case {
        int factor;
        std::vector<float> coefs;
        int iMain;
        const char* sMain; // "old" when left unchanged
    };
    const Case cases[] = {
        {1, {-1, 0, 1, -1, 0, 1, 5}, 1, "1v3"}, // the centre run says nothing
        {1, {1, 0, -1, 1, 0, -1, 0}, 1, "1v3"}, // the smaller text first
        {1, {1, 1, -2, 1, 1, -2, 0}, 1, "12v3"},
        {1, {1, -1, 0, 0, -1, 0, 0}, 1, "1v2"}, // level 1 positive or zero
        {1, {1, -1, 0, -1, 1, 0, 0}, 1, "old"}, // both signs on level 1
        {2, {-1, -1, -1, 1, 1, 1, 0}, 2, "1v2"},
        {2, {1, -1, 1, -1, 1, -1, 0}, 2, "old"},
        {0, {1, -1, 0, -1, 1, 0, 0}, 9, "old"},  // X on both: nothing found
        {0, {-1, -1, -1, 1, 1, 1, 0}, 2, "1v2"}, // factor 1 gives X, factor 2 does not
        {0, {-1, 0, 1, -1, 0, 1, 0}, 1, "1v3"},  // the first that fits
    };
    for (const Case& c : cases) {
        auto con = addContrast(*s, QStringLiteral("A"), 0, c.coefs);
        con->sMain = QStringLiteral("old");
        con->iMain = 9; // stays when nothing is found
        s->SetContrastMeaning(*con, c.factor);
        EXPECT_EQ(con->iMain, c.iMain) << c.factor << " " << c.sMain;
        EXPECT_EQ(con->sMain, QString::fromLatin1(c.sMain)) << c.factor;
    }
}

TEST_F(DesignTest, TwoLevelContrastMeanings) {
    addFactor("f1", "Temp", {"10", "20"});
    const auto s = makeStudy({"f1"}, {}, {{1}, {2}, {1}, {2}});
    struct Case {
        std::vector<float> coefs;
        const char* sMain;
    };
    for (const Case& c :
         {Case{{-1, 1, -1, 1}, "1v2"}, Case{{1, -1, 1, -1}, "1v2"}, Case{{1, 1, -1, -1}, "old"}}) {
        auto con = addContrast(*s, QStringLiteral("A"), 0, c.coefs);
        con->sMain = QStringLiteral("old");
        s->SetContrastMeaning(*con, 1);
        EXPECT_EQ(con->sMain, QString::fromLatin1(c.sMain));
        EXPECT_EQ(con->iMain, 1);
    }
}

TEST_F(DesignTest, TextOfAFactorSettingInEachKindOfRun) {
    addFactor("f1", "Temp", {"10", "20"});
    addFactor("f2", "Time", {"1", "3", "5"});
    const auto s = makeStudy({"f1", "f2"}, {}, {{1, 2}, {2, 3}, {0, 0}});
    auto axial = std::make_shared<Treatment>();
    axial->InitCCD();
    axial->Append(1.0f);
    axial->Append(0.0f);
    s->Treatments.add(axial);
    auto axial2 = std::make_shared<Treatment>();
    axial2->sTlist = QStringLiteral("*|-1.5|0.333333");
    s->Treatments.add(axial2);
    s->iNumRuns = 5;

    struct Case {
        int factor, run;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "10"},  {2, 1, "3"},     {1, 2, "20"},
        {2, 2, "5"},   {1, 3, "15"},    // centre: midway between levels 1 and 2
        {2, 3, "2"},                    // levels 1 and 2, not the extremes
        {1, 4, "20"},                   // coded +1
        {2, 4, "3"},                    // coded 0: the mean of 1, 3, 5
        {1, 5, "7.5"}, {2, 5, "3.667"}, // 3 + 2 x 0.333333 to four significant figures
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->GetTreatmentLevelName(c.factor, c.run), QString::fromLatin1(c.text))
            << c.factor << "," << c.run;
    EXPECT_THROW(s->GetTreatmentLevelName(1, 6), VxError);
    EXPECT_THROW(s->GetTreatmentLevelName(3, 1), VxError);

    // A free-form study keeps what was typed.
    s->iDesFlag = DesUnstructured;
    s->Treatments.item(1)->sTlist = QStringLiteral("12.50|fast");
    EXPECT_EQ(s->GetTreatmentLevelName(1, 1), u"12.50");
    EXPECT_EQ(s->GetTreatmentLevelName(2, 1), u"fast");
    EXPECT_THROW(s->GetTreatmentLevelName(3, 1), VxError);
}

// Under a decimal-comma locale a numeric factor's settings are shown with
// the comma wherever they are shown (level, centre run, contrast source,
// filter), a category as it was typed, and the stored text stays as it was.
TEST_F(DesignTest, NumericSettingsAreShownInTheUsersNumberFormat) {
    ScopedUserLocale de(german());
    addFactor("f1", "Temp", {"1.5", "47.5"}, QStringLiteral("T"));
    addFactor("f2", "Grade", {"1.5", "B"}, {}, FactorNonNumeric);
    const auto s = makeStudy({"f1", "f2"}, {}, {{1, 1}, {2, 2}, {0, 1}});
    auto a = addContrast(*s, QStringLiteral("A"), 1, {-1, 1, 0});
    a->sMain = QStringLiteral("1v2");

    EXPECT_EQ(s->GetPFactorLevelText(QStringLiteral("f1"), 1), u"1,5");
    EXPECT_EQ(s->GetPFactorLevelName(QStringLiteral("f1"), 1), u"1.5");
    EXPECT_EQ(s->GetPFactorLevelText(QStringLiteral("f2"), 1), u"1.5");
    struct Case {
        int factor, run;
        const char* shown;
        const char* stored;
    };
    for (const Case c : {Case{1, 1, "1,5", "1.5"}, Case{1, 2, "47,5", "47.5"},
                         Case{1, 3, "24,5", "24.5"}, Case{2, 1, "1.5", "1.5"}}) {
        EXPECT_EQ(s->GetTreatmentLevelText(c.factor, c.run), QString::fromLatin1(c.shown)) << c.run;
        EXPECT_EQ(s->GetTreatmentLevelName(c.factor, c.run), QString::fromLatin1(c.stored)) << c.run;
    }
    EXPECT_EQ(s->GetContrastSource(*a), u"T (1,5 v 47,5)");
    EXPECT_EQ(s->FilterToText(QStringLiteral("1;2")), u"Temp = 47,5");
    // A level is found by its name as stored or as shown.
    EXPECT_EQ(s->GetLevelNumber(1, QStringLiteral("47,5")), 2);
    EXPECT_EQ(s->GetLevelNumber(1, QStringLiteral("47.5")), 2);
    EXPECT_EQ(s->GetLevelNumber(2, QStringLiteral("1,5")), 0);

    // A free-form run shows its typed value of a numeric factor alike.
    s->iDesFlag = DesUnstructured;
    s->Treatments.item(1)->sTlist = QStringLiteral("12.50|1.5");
    EXPECT_EQ(s->GetTreatmentLevelText(1, 1), u"12,50");
    EXPECT_EQ(s->GetTreatmentLevelText(2, 1), u"1.5");
}

TEST_F(DesignTest, ALockedStudyAnswersFromItsOwnCopies) {
    auto temp = addFactor("f1", "Temp", {"10", "20"});
    addFactor("f2", "Time", {"Short", "Long"}, {}, FactorNonNumeric);
    const auto locked = makeStudy({"f1", "f2"}, {}, {{1, 1}, {2, 2}});
    auto axial = std::make_shared<Treatment>();
    axial->sTlist = QStringLiteral("*|1|0");
    locked->Treatments.add(axial);
    locked->iNumRuns = 3;
    auto a = addContrast(*locked, QStringLiteral("A"), 1, {-1, 1, 1});
    a->sMain = QStringLiteral("1v2");
    auto b = addContrast(*locked, QStringLiteral("B"), 2, {-1, 1, 0});
    b->sMain = QStringLiteral("1v2");
    locked->LockMe();

    // The problem's factors change after the lock.
    temp->sName = QStringLiteral("Heat");
    temp->Levels[1].sName = QStringLiteral("200");
    app().ThisProblem()->Factors.item(QStringLiteral("f2"))->Levels[0].sName =
        QStringLiteral("Brief");

    EXPECT_EQ(locked->GetTreatmentLevelName(1, 3), u"20"); // the axial run decodes on the copy
    EXPECT_EQ(locked->GetTreatmentLevelName(1, 2), u"20");
    EXPECT_EQ(locked->GetFactorNameFromContrastLetter(QStringLiteral("A")), u"Temp");

    // A contrast answers from the study that owns it, whichever is current.
    const auto other = makeStudy({"f1", "f2"}, {}, {{1, 1}, {2, 2}});
    app().CurStudy = other;
    EXPECT_EQ(b->GetMainInteraction(*locked), u"Short v Long");
    EXPECT_EQ(locked->GetContrastSource(*b), u"Time (Short v Long)");
    EXPECT_EQ(b->GetMainInteraction(*other), u"Brief v Long");
}

TEST_F(DesignTest, MainInteractionText) {
    addFactor("f1", "Speed", {"Lo", "Mid", "Hi"});
    const auto s = makeStudy({"f1"}, {}, {{1}, {2}, {3}});
    struct Case {
        const char* sMain;
        const char* text;
    };
    for (const Case c : {Case{"1v2", "Lo v Mid"}, Case{"12v3", "Lo, Mid v Hi"},
                         Case{"3v12", "Hi v Lo, Mid"}, Case{"", ""}, Case{"1v9", "Lo v "}}) {
        Contrast con;
        con.iMain = 1;
        con.sMain = QString::fromLatin1(c.sMain);
        EXPECT_EQ(con.GetMainInteraction(*s), QString::fromLatin1(c.text)) << c.sMain;
    }
}

TEST_F(DesignTest, ContrastSourcesAndAliases) {
    addFactor("f1", "Temp", {"10", "20"}, QStringLiteral("T"));
    addFactor("f2", "Time", {"1", "2"});
    addFactor("f3", "Speed", {"1", "2"}, QStringLiteral("S"));
    addFactor("f4", "Feed", {"1", "2"});
    const auto s = makeStudy({"f1", "f2", "f3", "f4"}, {}, {{1, 1, 1, 1}, {2, 2, 2, 2}});
    for (int i = 1; i <= 4; ++i) {
        auto c = addContrast(*s, QString(QChar(u'A' + i - 1)), i, {-1, 1});
        c->sMain = QStringLiteral("1v2");
    }
    struct Case {
        const char* name;
        int iMain;
        const char* aliases;
        const char* source;
    };
    const Case cases[] = {
        {"AB", 0, "CD,-AE", "T x Time,S x Feed"}, // E is no study factor
        {"AB", 0, "", "T x Time"},
        {"A", 1, "BCD", "T (10 v 20),Time x S x Feed"},
        {"A", 1, "-BC", "T (10 v 20),-Time x S"},
        {"A", 1, "AB", "T (10 v 20)"}, // a word holding the contrast's own factor is left out
        {"AE", 0, "BC", "Time x S"},   // its own word names no factor
    };
    for (const Case& c : cases) {
        Contrast con;
        con.sName = QString::fromLatin1(c.name);
        con.iMain = static_cast<int16_t>(c.iMain);
        con.sMain = QStringLiteral("1v2");
        con.sAliases = QString::fromLatin1(c.aliases);
        EXPECT_EQ(s->GetContrastSource(con), QString::fromLatin1(c.source))
            << c.name << " " << c.aliases;
    }

    struct Alias {
        const char* word;
        bool ok;
    };
    for (const Alias a : {Alias{"-AB", true}, Alias{"", true}, Alias{"ABCD", true},
                          Alias{"AE", false}, Alias{"-e", false}, Alias{"a", false}})
        EXPECT_EQ(s->bAliasIsOK(QString::fromLatin1(a.word)), a.ok) << a.word;
}

TEST_F(DesignTest, LookupsByContrastLetter) {
    addFactor("f1", "Temp", {"10", "20"}, QStringLiteral("T"));
    addFactor("f2", "Time", {"1", "2"});
    const auto s = makeStudy({"f1", "f2"}, {}, {{1, 1}, {2, 2}});
    addContrast(*s, QStringLiteral("A"), 0, {1, 1}); // passed over by the name lookups
    addContrast(*s, QStringLiteral("A"), 1, {-1, 1});
    addContrast(*s, QStringLiteral("B"), 7, {-1, 1}); // no such study factor
    addContrast(*s, QStringLiteral("C"), 2, {-1, 1});

    struct Case {
        const char* letter;
        const char* name;
        const char* abbr;
        int number;
    };
    for (const Case c :
         {Case{"A", "Temp", "T", 0}, Case{"B", "", "", 7}, Case{"C", "Time", "Time", 2},
          Case{"D", "", "", 0}, Case{"a", "", "", 0}}) {
        const QString l = QString::fromLatin1(c.letter);
        EXPECT_EQ(s->GetFactorNameFromContrastLetter(l), QString::fromLatin1(c.name)) << c.letter;
        EXPECT_EQ(s->GetFactorAbbrFromContrastLetter(l), QString::fromLatin1(c.abbr)) << c.letter;
        EXPECT_EQ(s->GetFactorNumberFromContrastLetter(l), c.number) << c.letter;
    }
}

TEST_F(DesignTest, YatesOrderPutsTheFirstFactorFastest) {
    struct Case {
        std::vector<std::vector<int>> runs;
        std::vector<int> order;
    };
    const Case cases[] = {
        // (2,2), (1,1), (2,1), (1,2) in standard order is (1,1), (2,1), (1,2), (2,2).
        {{{2, 2}, {1, 1}, {2, 1}, {1, 2}}, {2, 3, 4, 1}},
        {{{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {1, 1, 2}, {2, 1, 2}, {1, 2, 2}, {2, 2, 2}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {{{2, 2, 2}, {2, 2, 1}, {2, 1, 2}, {2, 1, 1}, {1, 2, 2}, {1, 2, 1}, {1, 1, 2}, {1, 1, 1}},
         {8, 4, 6, 2, 7, 3, 5, 1}},
        // Ties: run p when it is among the smallest, else the lowest run.
        {{{1, 1}, {1, 1}, {2, 1}}, {1, 2, 3}},
        {{{2, 1}, {1, 1}, {1, 1}}, {2, 3, 1}},
        // Centre runs (code 0) come first, three levels sort by value.
        {{{3, 1}, {0, 0}, {1, 1}, {2, 1}}, {2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        const auto s = makeStudy({"f1", "f2", "f3"}, {}, c.runs);
        while (s->Factors.count() > int(c.runs[0].size()))
            s->Factors.remove(s->Factors.count());
        EXPECT_EQ(yatesOrder(*s), c.order);
    }
    const auto s = makeStudy({"f1"}, {}, {{1}, {2}});
    s->SetYatesOrder();
    EXPECT_THROW(s->GetYatesRun(0), VxError);
    EXPECT_THROW(s->GetYatesRun(3), VxError);
}

TEST_F(DesignTest, ZapDesignAndRunOrderText) {
    const auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 1);
    addContrast(*s, QStringLiteral("A"), 1, {-1, 1});
    s->iDesFlag = DesTwoLevel;
    s->sDesignParam = QStringLiteral("param");
    s->SetData(1, 2, 1, 4.5f);
    s->ZapDesign();
    EXPECT_EQ(s->iNumRuns, 0);
    EXPECT_TRUE(s->sDesignName.isEmpty());
    EXPECT_EQ(s->iDesFlag, 0);
    EXPECT_TRUE(s->Treatments.isEmpty());
    EXPECT_TRUE(s->Contrasts.isEmpty());
    EXPECT_EQ(s->sDesignParam, u"param");
    EXPECT_EQ(s->GetData(1, 2, 1), 4.5f);

    s->iSequence = SequenceRandom;
    EXPECT_EQ(s->sSequence(), u"random");
    s->iSequence = SequenceByRun;
    EXPECT_EQ(s->sSequence(), u"by run within rep");
}
