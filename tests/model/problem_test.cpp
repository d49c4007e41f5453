#include "frame/appstate.h"
#include "model/problem.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

std::shared_ptr<RespVar> rv(const char* key, const char* name) {
    auto r = std::make_shared<RespVar>();
    r->Clear();
    r->sKey = QString::fromLatin1(key);
    r->sName = QString::fromLatin1(name);
    return r;
}

std::shared_ptr<Factor> factor(const char* key, const char* name,
                               std::initializer_list<const char*> levels, int flag = 0) {
    auto f = std::make_shared<Factor>();
    f->sKey = QString::fromLatin1(key);
    f->sName = QString::fromLatin1(name);
    f->iFlag = static_cast<int16_t>(flag);
    for (const char* l : levels) f->Levels.push_back(Level{QString::fromLatin1(l), {}, 0});
    return f;
}

class ProblemTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        p.RespVars.add(rv("v1", "Yield"), QStringLiteral("v1"));
        p.RespVars.add(rv("v2", "Cost"), QStringLiteral("v2"));
        p.Factors.add(factor("f1", "Temp", {"10", "2.5", "40"}), QStringLiteral("f1"));
        p.Factors.add(factor("f2", "Mix", {"A", "B"}, FactorNonNumeric | FactorNoise),
                      QStringLiteral("f2"));
        p.Factors.add(factor("f5", "Speed", {}, FactorNonNumeric | FactorUsedMark),
                      QStringLiteral("f5"));
        auto s = std::make_shared<Study>();
        s->sKey = QStringLiteral("s1");
        s->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f2")}));
        s->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f1")}));
        p.Studies.add(s, QStringLiteral("s1"));
    }
    Problem p;
};

} // namespace

TEST_F(ProblemTest, NameAndKeyConversions) {
    struct Case { QString got; const char* want; };
    const Case cases[] = {
        {p.RVKeyToName(QStringLiteral("v1*")), "Yield"},
        {p.RVKeyToDisplayName(QStringLiteral("v1*")), "Yield*"},
        {p.RVKeyToDisplayName(QStringLiteral("v2")), "Cost"},
        {p.RVKeyToName(QStringLiteral("v9")), ""},
        {p.RVNameToKey(QStringLiteral("Yield*")), "v1*"},
        {p.RVNameToPureKey(QStringLiteral("Yield*")), "v1"},
        {p.RVNameToKey(QStringLiteral("Yield")), "v1"},
        {p.RVNameToKey(QStringLiteral("Nothing*")), "*"},
        {p.RVNameToPureKey(QStringLiteral("Nothing*")), ""},
        {p.RVNameToKey(QStringLiteral("yield")), ""}, // names compare exactly
        {p.FactorNameToKey(QStringLiteral("temp")), ""},
        {p.FactorNameToKey(QStringLiteral("Temp")), "f1"},
        {p.FactorKeyToName(QStringLiteral("f2")), "Mix"},
        {p.GetFactorLevelName(QStringLiteral("s1"), 1, 2), "B"},
        {p.GetFactorLevelName(QStringLiteral("s1"), 2, 3), "40"},
        {p.GetFactorLevelName(QStringLiteral("s1"), 3, 1), ""},
        {p.GetFactorLevelName(QStringLiteral("s1"), 1, 9), ""},
        {p.GetFactorLevelName(QStringLiteral("s7"), 1, 1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromLatin1(c.want)) << c.want;
}

TEST_F(ProblemTest, CountsAndFactorWords) {
    EXPECT_EQ(p.CountNoiseFactors(), 1); // bits 1 and 128 do not count
    const auto mix = p.Factors.item(QStringLiteral("f2"));
    mix->iFlag = 3;
    EXPECT_EQ(mix->sIsNumeric(), u"No");
    EXPECT_EQ(mix->sIsNuisance(), u"Yes");
    EXPECT_EQ(p.Factors.item(1)->sIsNumeric(), u"Yes");
    EXPECT_EQ(p.Factors.item(1)->sIsNuisance(), u"No");
}

TEST_F(ProblemTest, LevelExtremes) {
    const auto temp = p.Factors.item(QStringLiteral("f1"));
    EXPECT_FLOAT_EQ(temp->GetMinLevel(), 2.5f);
    EXPECT_FLOAT_EQ(temp->GetMaxLevel(), 40.0f);
    const auto none = p.Factors.item(QStringLiteral("f5"));
    EXPECT_FLOAT_EQ(none->GetMinLevel(), 1e9f);
    EXPECT_FLOAT_EQ(none->GetMaxLevel(), -1e9f);
    // A level name that is not a number reaches the caller.
    EXPECT_THROW(p.Factors.item(QStringLiteral("f2"))->GetMinLevel(), VxError);
}

TEST_F(ProblemTest, NextKeys) {
    EXPECT_EQ(nextKeyOf(QStringLiteral("f"), p.Factors), u"f6");
    p.Factors.remove(QStringLiteral("f5"));
    EXPECT_EQ(nextKeyOf(QStringLiteral("f"), p.Factors), u"f3");
    p.Factors.clear();
    EXPECT_EQ(nextKeyOf(QStringLiteral("f"), p.Factors), u"f1");
    EXPECT_EQ(nextKey(QStringLiteral("s"), {QStringLiteral("s1"), QStringLiteral("s10"),
                                            QStringLiteral("sx"), QStringLiteral("s2")}),
              u"s11");
}

TEST_F(ProblemTest, ClearMakesANewDocument) {
    paths::setProgramFolder(QStringLiteral("/opt/varidex/bin"));
    p.sName = QStringLiteral("Old");
    p.sDesc = QStringLiteral("d");
    p.sPathFileName = QStringLiteral("/elsewhere/old.VRQ");
    p.bChanged = true;
    p.Clear();
    paths::setProgramFolder({});
    EXPECT_EQ(p.sName, u"New Problem");
    EXPECT_TRUE(p.sDesc.isEmpty());
    EXPECT_EQ(p.sPathFileName, u"/opt/varidex/bin/untitled.VRQ");
    EXPECT_FALSE(p.bChanged);
    EXPECT_EQ(p.RespVars.count() + p.Factors.count() + p.Studies.count(), 0);
}

TEST(RespVarFactor, Clear) {
    RespVar r;
    r.sKey = QStringLiteral("v1");
    r.sUnits = QStringLiteral("mm");
    r.fTarget = 5;
    r.Clear();
    EXPECT_TRUE(r.sKey.isEmpty() && r.sUnits.isEmpty());
    EXPECT_EQ(r.fTarget, MissingValue);
    Factor f;
    f.sKey = QStringLiteral("f1");
    f.iFlag = 3;
    f.Levels.resize(2);
    f.Clear();
    EXPECT_TRUE(f.sKey.isEmpty());
    EXPECT_EQ(f.iFlag, 0);
    EXPECT_TRUE(f.Levels.empty());
}
