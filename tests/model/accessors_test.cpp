#include "studyfixture.h"

#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "support/userlocale.h"

using namespace vx;
using namespace vx::test;

namespace {

// Problem: f1 Temp (T) 10/20/30, f2 Catalyst A/B (no abbreviation);
// v1 Yield (no abbreviation, kg, target 5), v2 Strength (Str, MAX).
// The study uses f1, f2, v1, v2.
std::shared_ptr<Study> standardStudy() {
    auto f1 = addFactor("f1", "Temp", {"10", "20", "30"}, QStringLiteral("T"));
    f1->sDesc = QStringLiteral("oven temperature");
    addFactor("f2", "Catalyst", {"High", "Low"}, {}, FactorNonNumeric);
    auto v1 = addRespVar("v1", "Yield");
    v1->sUnits = QStringLiteral("kg");
    v1->fTarget = 5.0f;
    v1->sDesc = QStringLiteral("mass out");
    auto v2 = addRespVar("v2", "Strength", QStringLiteral("Str"));
    v2->fTarget = TargetMax;
    return makeStudy({"f1", "f2"}, {"v1", "v2"}, {});
}

// The problem's definitions change after a lock.
void editProblem() {
    auto& p = *app().ThisProblem();
    auto f1 = p.Factors.item(QStringLiteral("f1"));
    f1->sName = QStringLiteral("Heat");
    f1->sAbbr.clear();
    f1->sDesc = QStringLiteral("new");
    f1->Levels[2].sName = QStringLiteral("60");
    f1->Levels.push_back(Level{QStringLiteral("80"), {}, 0.0f});
    auto v1 = p.RespVars.item(QStringLiteral("v1"));
    v1->sName = QStringLiteral("Output");
    v1->sAbbr = QStringLiteral("O");
    v1->sUnits = QStringLiteral("t");
    v1->fTarget = TargetMin;
}

} // namespace

using AccessorsTest = StudyTest;

TEST_F(AccessorsTest, ByKeyFromTheProblemOrFromTheLockedCopies) {
    struct Expect {
        const char *fName, *fName2, *fDesc;
        int levels;
        const char* level3;
        float coded3, code45, minLevel, maxLevel;
        const char *rvName, *rvName2, *rvAbbr, *rvUnits, *rvDesc;
        float target;
    };
    // Coded values worked by hand from 2 (x - mean) / (max - min): levels
    // 10/20/30 give 1 and 2.5 for 30 and 45; levels 10/20/60/80 (mean 42.5,
    // width 70) give 0.5 and 0.071428571 for 60 and 45.
    const Expect original{
        "Temp", "T",  "oven temperature", 3,   "30", 1.0f, 2.5f, 10, 30, "Yield", "Yield",
        "",     "kg", "mass out",         5.0f};
    const Expect edited{"Heat", "Heat",   "new", 4,   "60", 0.5f,       0.071428571f, 10,
                        80,     "Output", "O",   "O", "t",  "mass out", TargetMin};
    struct Case {
        bool locked;
        const Expect& e;
    };
    for (const Case& c : {Case{true, original}, Case{false, edited}}) {
        resetAppState();
        const auto s = standardStudy();
        s->LockMe();
        if (!c.locked) s->iFlag = 0; // its copies stay behind, out of date
        editProblem();
        const QString f = QStringLiteral("f1"), v = QStringLiteral("v1");
        SCOPED_TRACE(c.locked ? "locked" : "unlocked");
        EXPECT_EQ(s->GetPFactorName(f), QString::fromLatin1(c.e.fName));
        EXPECT_EQ(s->GetPFactorName2(f), QString::fromLatin1(c.e.fName2));
        EXPECT_EQ(s->GetPFactorDesc(f), QString::fromLatin1(c.e.fDesc));
        EXPECT_EQ(s->GetPFactorFlag(QStringLiteral("f2")), FactorNonNumeric);
        EXPECT_EQ(s->GetPFactorLevelsCount(f), c.e.levels);
        EXPECT_EQ(s->GetPFactorLevelName(f, 3), QString::fromLatin1(c.e.level3));
        EXPECT_FLOAT_EQ(s->FGetCoded(f, 3), c.e.coded3);
        EXPECT_FLOAT_EQ(s->FValueToCode(f, 45.0f), c.e.code45);
        EXPECT_EQ(s->FGetMinLevel(f), c.e.minLevel);
        EXPECT_EQ(s->FGetMaxLevel(f), c.e.maxLevel);
        EXPECT_EQ(s->GetFactorName(1), QString::fromLatin1(c.e.fName));
        EXPECT_EQ(s->GetFactorAbbr(1), QString::fromLatin1(c.e.fName2));
        EXPECT_EQ(s->GetNumLevels(1), c.e.levels);
        EXPECT_EQ(s->GetPRVName(v), QString::fromLatin1(c.e.rvName));
        EXPECT_EQ(s->GetPRVName2(v), QString::fromLatin1(c.e.rvName2));
        EXPECT_EQ(s->GetPRVAbbr(v), QString::fromLatin1(c.e.rvAbbr));
        EXPECT_EQ(s->GetPRVUnits(v), QString::fromLatin1(c.e.rvUnits));
        EXPECT_EQ(s->GetPRVDesc(v), QString::fromLatin1(c.e.rvDesc));
        EXPECT_EQ(s->GetPRVTarget(v), c.e.target);
        EXPECT_EQ(s->SRVKeyToName(v + u'*'), QString::fromLatin1(c.e.rvName));
        EXPECT_EQ(s->SFactorNameToKey(QString::fromLatin1(c.e.fName)), f);
        EXPECT_EQ(s->SRVNameToKey(QString::fromLatin1(c.e.rvName) + u'*'), v + u'*');
        EXPECT_EQ(s->GetPFactorName(QStringLiteral("f2")), u"Catalyst");
        // The other study's names are not found.
        const Expect& other = c.locked ? edited : original;
        EXPECT_TRUE(s->SFactorNameToKey(QString::fromLatin1(other.fName)).isEmpty());
        EXPECT_TRUE(s->SRVNameToPureKey(QString::fromLatin1(other.rvName)).isEmpty());
    }
}

TEST_F(AccessorsTest, NoFallbackEitherWay) {
    const auto s = standardStudy();
    s->LockMe();
    // Deleted from the problem: a locked study still answers from its copy.
    app().ThisProblem()->Factors.remove(QStringLiteral("f1"));
    EXPECT_EQ(s->GetPFactorName(QStringLiteral("f1")), u"Temp");
    EXPECT_EQ(s->GetFactorName(1), u"Temp");

    // A key its copies lack fails, even though the problem has it.
    addFactor("f3", "Speed", {"1", "2"});
    EXPECT_THROW(s->GetPFactorName(QStringLiteral("f3")), VxError);

    // Unlocked, the problem is asked: a key it lacks fails to the caller from
    // the accessors by key, while the ones by number answer "" and 0.
    s->iFlag = 0;
    EXPECT_THROW(s->GetPFactorName(QStringLiteral("f1")), VxError);
    EXPECT_THROW(s->GetPFactorLevelName(QStringLiteral("f1"), 1), VxError);
    EXPECT_THROW(s->FGetCoded(QStringLiteral("f1"), 1), VxError);
    EXPECT_TRUE(s->GetFactorName(1).isEmpty());
    EXPECT_TRUE(s->GetFactorAbbr(1).isEmpty());
    EXPECT_EQ(s->GetNumLevels(1), 0);
    EXPECT_EQ(s->GetLevelNumber(1, QStringLiteral("10")), 0);
    // Numbers that are no study factor.
    for (int i : {0, 3, -1}) {
        EXPECT_TRUE(s->GetFactorKey(i).isEmpty()) << i;
        EXPECT_TRUE(s->GetFactorName(i).isEmpty()) << i;
        EXPECT_EQ(s->GetNumLevels(i), 0) << i;
    }
    // A level outside the list.
    EXPECT_THROW(s->GetPFactorLevelName(QStringLiteral("f2"), 3), VxError);
    EXPECT_THROW(s->GetPFactorLevelName(QStringLiteral("f2"), 0), VxError);
}

TEST_F(AccessorsTest, MarkedKeysAndNames) {
    const auto s = standardStudy();
    struct Case {
        const char* key;
        const char* display;
        const char* abbr;
    };
    for (const Case c : {Case{"v1", "Yield", "Yield"}, Case{"v1*", "Yield*", "Yield*"},
                         Case{"v2", "Strength", "Str"}, Case{"v2*", "Strength*", "Str*"}}) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(s->GetPRVDisplayName(key), QString::fromLatin1(c.display)) << c.key;
        EXPECT_EQ(s->GetPRVDisplayAbbr(key), QString::fromLatin1(c.abbr)) << c.key;
    }
    EXPECT_THROW(s->GetPRVName(QStringLiteral("v1*")), VxError); // no such key
    EXPECT_EQ(s->RVKeyToName(QStringLiteral("v1*")), u"Yield");
    EXPECT_THROW(s->RVKeyToName(QStringLiteral("v9")), VxError);
    EXPECT_TRUE(s->SRVKeyToName(QStringLiteral("v9")).isEmpty());

    struct Name {
        const char* name;
        const char* key;
        const char* pure;
    };
    for (const Name n :
         {Name{"Yield*", "v1*", "v1"}, Name{"Yield", "v1", "v1"}, Name{"Nothing", "", ""},
          Name{"Nothing*", "*", ""}, Name{"yield", "", ""}}) {
        for (bool locked : {false, true}) {
            if (locked)
                s->LockMe();
            else
                s->iFlag = 0;
            EXPECT_EQ(s->SRVNameToKey(QString::fromLatin1(n.name)), QString::fromLatin1(n.key))
                << n.name << " locked " << locked;
            EXPECT_EQ(s->SRVNameToPureKey(QString::fromLatin1(n.name)), QString::fromLatin1(n.pure))
                << n.name << " locked " << locked;
        }
    }
}

TEST_F(AccessorsTest, LevelNumbersMatchExactly) {
    const auto s = standardStudy();
    struct Case {
        int factor;
        const char* name;
        int level;
    };
    for (const Case c :
         {Case{2, "High", 1}, Case{2, "Low", 2}, Case{2, "high", 0}, Case{2, "High ", 0},
          Case{1, "30", 3}, Case{1, "30.0", 0}, Case{3, "High", 0}})
        EXPECT_EQ(s->GetLevelNumber(c.factor, QString::fromLatin1(c.name)), c.level)
            << c.factor << " " << c.name;
}

TEST_F(AccessorsTest, TransformText) {
    const auto s = standardStudy();
    struct Case {
        int type;
        float c, lambda;
        const char* text;
    };
    const Case cases[] = {
        {XformNone, 2.0f, 1.0f, "None"},
        {XformLog10, 0.0f, 0.0f, "log10(Yield)"},
        {XformLog10, 2.5f, 0.0f, "log10(Yield + 2.5)"},
        {XformLog10, -1.0f, 0.0f, "log10(Yield + -1)"},
        {XformBoxCox, 0.0f, 0.5f, "(Yield ^ 0.5 - 1)/ 0.5"},
        {XformBoxCox, 2.0f, -1.0f, "((Yield + 2) ^ -1 - 1)/ -1"},
        {XformBoxCox, 0.0f, 0.0f, "(Yield ^ 0 - 1)/ 0"},
        {XformBoxCox, 0.25f, 0.333333f, "((Yield + 0.25) ^ 0.333333 - 1)/ 0.333333"},
        {3, 1.0f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        StudyRespVar srv{QStringLiteral("v1"), static_cast<int16_t>(c.type), c.c, c.lambda};
        EXPECT_EQ(s->TransformText(srv), test::shownNumber(QString::fromLatin1(c.text))) << c.text;
    }
    StudyRespVar absent{QStringLiteral("v9"), XformLog10, 0.0f, 0.0f};
    EXPECT_THROW(s->TransformText(absent), VxError);
}

TEST_F(AccessorsTest, FilterToText) {
    const auto s = standardStudy();
    struct Case {
        const char* filter;
        const char* text;
    };
    for (const Case c :
         {Case{"0;0", "All Data"}, Case{"0;0 ", " = "}, Case{"2;1", "Catalyst = High"},
          Case{"1;3", "Temp = 30"}, Case{" 1.4;2.5x", "Temp = 20"}, Case{"12", ""}, Case{"", ""},
          Case{"5;1", " = "}, Case{"1;9", "Temp = "}, Case{"x;y", " = "}})
        EXPECT_EQ(s->FilterToText(QString::fromLatin1(c.filter)), QString::fromLatin1(c.text))
            << "'" << c.filter << "'";
}
