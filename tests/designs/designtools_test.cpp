// The design tools' core, headless: the advice tree, the checks of a
// user-defined design, the fraction model (collapse, reflection, reset and
// the design it writes) and the factor assignment.
//
// The worked collapses are checked by hand against the defining relation:
// a run of the half fraction with ABC = -1 has C = -AB, so C's column is
// minus the product of A and B and its name list reads C,-AB; a second cut
// multiplies the relation (ABCD = -1 and AB = -1 give CD = 1).

#include "designfixture.h"

#include "designs/designadvice.h"
#include "designs/designbuild.h"
#include "designs/factorassignment.h"
#include "designs/fractionmodel.h"
#include "designs/userdesign.h"
#include "frame/cuecards.h"
#include "frame/language.h"
#include "platform/paths.h"
#include "support/shippedtext.h"

#include <set>

using namespace vx;
using namespace vx::test;

namespace {

// ---------------------------------------------------------------- advice

struct AdviceCase {
    const char* what;
    std::vector<FactorSpec> factors;
    std::vector<int> noise; // level counts of noise factors of the problem
    const char* desc;
    std::vector<int> descValues;
    const char* tail;
    const char* card;
    int runs; // 0: the card's "%i" stays
};

const FactorSpec kNamed3 = values({"red", "green", "blue"}, FactorNonNumeric);

std::vector<FactorSpec> times(int n, const FactorSpec& f) {
    return std::vector<FactorSpec>(size_t(n), f);
}

std::vector<FactorSpec> join(std::vector<FactorSpec> a, const std::vector<FactorSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AdviceTest : public DesignTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(AdviceTest, FollowsTheDecisionTree) {
    const AdviceCase& c = GetParam();
    for (const FactorSpec& f : c.factors)
        addFactor(f);
    for (int n : c.noise)
        addNoise(n);
    const DesignTable t = list();
    const Advice a =
        AdviseDesign(t.cls, study->CountDiscrete(), t.bNoiseOffered, t.bLatinOffered);
    EXPECT_EQ(a.descKey, QString::fromLatin1(c.desc));
    std::vector<int> fills;
    for (const TextFill& f : a.descFills)
        fills.push_back(f.value);
    EXPECT_EQ(fills, c.descValues);
    EXPECT_EQ(a.descTailKey, QString::fromLatin1(c.tail));
    EXPECT_EQ(a.cardKey, QString::fromLatin1(c.card));
    EXPECT_EQ(a.cardRuns.value_or(0), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviceTest,
    ::testing::Values(
        AdviceCase{"numeric3", {levels(3)}, {}, "DWtxt01", {3}, "", "DW01", 0},
        AdviceCase{"numeric4", {levels(4)}, {}, "DWtxt01", {4}, "", "DW02", 0},
        AdviceCase{"named3", {kNamed3}, {}, "DWtxt01", {3}, "", "DW02", 0},
        AdviceCase{"noise", {levels(3)}, {2}, "DWtxt01", {3}, "", "DW01b", 0},
        AdviceCase{"latin", {levels(3)}, {3, 3}, "DWtxt01", {3}, "", "DW01c", 0},
        AdviceCase{"two3", times(3, levels(2)), {}, "DWtxt02", {3}, "", "DW03n", 8},
        AdviceCase{"two5", times(5, levels(2)), {}, "DWtxt02", {5}, "", "DW04n", 0},
        AdviceCase{"two7", times(7, levels(2)), {}, "DWtxt03", {7}, "", "DW05", 0},
        AdviceCase{"two12", times(12, levels(2)), {}, "DWtxt03", {12}, "", "DW06", 0},
        AdviceCase{"three4", times(4, levels(3)), {}, "DWtxt04", {4}, "", "DW07", 27},
        AdviceCase{"three4named", join(times(3, levels(3)), {kNamed3}), {}, "DWtxt04", {4},
                   "DWtxt05", "DW09", 0},
        AdviceCase{"three2named", times(2, kNamed3), {}, "DWtxt04", {2}, "DWtxt06", "DW08", 0},
        AdviceCase{"three8named", join(times(7, levels(3)), {kNamed3}), {}, "DWtxt04", {8},
                   "DWtxt05", "DW10a", 0},
        AdviceCase{"mixed1and5", join({levels(2)}, times(5, levels(3))), {}, "DWtxt07", {5}, "",
                   "DW11", 0},
        AdviceCase{"mixed2and2", join(times(2, levels(2)), times(2, levels(3))), {}, "DWtxt08",
                   {2, 2}, "", "DW07a", 36},
        AdviceCase{"mixed3and2", join(times(3, levels(2)), times(2, levels(3))), {}, "DWtxt08",
                   {3, 2}, "", "DW11b", 72},
        AdviceCase{"four", join(times(2, levels(2)), {levels(4)}), {}, "DWtxt09", {3}, "",
                   "DW12", 16}),
    [](const auto& info) { return std::string(info.param.what); });

class AdviceTextTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        paths::setProgramFolder(builtFolder());
    }
    void TearDown() override {
        paths::setProgramFolder({});
        CloseLanguage();
        DesignTest::TearDown();
    }
};

TEST_F(AdviceTextTest, FillsTheCatalogueTextAndTheShippedCard) {
    addFactors({levels(3), levels(3), levels(3), kNamed3});
    Advice a = AdviseDesign(list().cls, study->CountDiscrete(), false, false);
    EXPECT_EQ(AdviceDescription(a), "4 factors, each with 3 levels. Some of the factors are not "
                                    "numeric.");
    // Every card of the tree is shipped, unedited, and the run count fills
    // its "%i".
    for (const char* key : {"DW01",  "DW02",  "DW01b", "DW01c", "DW03n", "DW04n", "DW05n", "DW03",
                            "DW04",  "DW05",  "DW06",  "DW07",  "DW07a", "DW08",  "DW09",  "DW10",
                            "DW10a", "DW11",  "DW11a", "DW11b", "DW12",  "DW13",  "DW14"}) {
        a.cardKey = QString::fromLatin1(key);
        a.cardRuns = 36;
        const QString card = AdviceSuggestion(a).trimmed();
        EXPECT_FALSE(card.isEmpty()) << key;
        EXPECT_FALSE(card.startsWith(u'*')) << key;
        EXPECT_FALSE(card.contains(QStringLiteral("%i"))) << key;
    }
    a.cardKey = QStringLiteral("DW03n");
    a.cardRuns = 8;
    EXPECT_TRUE(AdviceSuggestion(a).contains(QStringLiteral("with 8 runs")));
    EXPECT_TRUE(rec->shown.empty());
}

TEST(ReplacePercentI, ReplacesOnlyTheFirst) {
    QString t = QStringLiteral("%i runs, %i more");
    ReplacePercentI(t, 36);
    EXPECT_EQ(t, "36 runs, %i more");
    QString none = QStringLiteral("no runs");
    ReplacePercentI(none, 4);
    EXPECT_EQ(none, "no runs");
}

// -------------------------------------------------- user-defined design

QStringList cells(std::initializer_list<const char*> v) {
    QStringList out;
    for (const char* c : v)
        out << QString::fromLatin1(c);
    return out;
}

struct ContrastCase {
    const char* what;
    std::vector<UserColumn> columns;
    const char* key; // empty: accepted
    QStringList args;
    int accepted;
};

class UserContrastTest : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(UserContrastTest, ChecksInTheOrderOfTheRules) {
    const ContrastCase& c = GetParam();
    const ContrastCheck check = CheckUserContrasts(c.columns, 4);
    if (*c.key) {
        ASSERT_TRUE(check.message);
        EXPECT_EQ(check.message->key, QString::fromLatin1(c.key));
        EXPECT_EQ(check.message->args, c.args);
    } else {
        EXPECT_FALSE(check.message) << check.message->key.toStdString();
    }
    EXPECT_EQ(int(check.accepted.size()), c.accepted);
}

const UserColumn kA{"A", cells({"1", "1", "-1", "-1"})};
const UserColumn kB{"B", cells({"1", "-1", "1", "-1"})};

INSTANTIATE_TEST_SUITE_P(
    Cases, UserContrastTest,
    ::testing::Values(
        ContrastCase{"nothingFilled", {{"A", cells({"", " ", "", ""})}}, "", {}, 0},
        ContrastCase{"twoColumns", {kA, kB, {"C", {}}}, "", {}, 2},
        ContrastCase{"emptyCell", {kA, {"B", cells({"1", "", "1", "-2"})}}, "UD3err1", {"B"}, 1},
        ContrastCase{"notANumber", {{"A", cells({"1", "x", "-1", "-1"})}}, "UD3err1", {"A"}, 0},
        // "." is the decimal point whatever the locale.
        // Thousands separators make no number in any locale.
        ContrastCase{"grouping", {{"A", cells({"1,000.5", "-0.5", "1", "-1"})}}, "UD3err1", {"A"}, 0},
        ContrastCase{"limits", {{"A", cells({"99", "-99", "99", "-99"})}}, "", {}, 1},
        ContrastCase{"decimals", {{"A", cells({"0.5", "-0.5", "1.25", "-1.25"})}}, "", {}, 1},
        ContrastCase{"tooBig", {{"A", cells({"100", "-100", "0", "0"})}}, "UD3err2", {}, 0},
        ContrastCase{"tooBigDecimal", {{"A", cells({"99.5", "-99.5", "0", "0"})}}, "UD3err2", {},
                     0},
        // The first bad cell from the top decides.
        ContrastCase{"tooBigFirst", {{"A", cells({"100", "x", "0", "0"})}}, "UD3err2", {}, 0},
        ContrastCase{"notANumberFirst", {{"A", cells({"x", "100", "0", "0"})}}, "UD3err1", {"A"},
                     0},
        // A contrast keeps whole numbers up to 99 and decimals 0.1 to 8.191.
        ContrastCase{"tooFine", {{"C", cells({"0.05", "-0.05", "1", "-1"})}}, "UD3err6", {"C"}, 0},
        ContrastCase{"wideDecimal", {{"C", cells({"12.5", "-12.5", "1", "-1"})}}, "UD3err6",
                     {"C"}, 0},
        ContrastCase{"allZero", {{"A", cells({"0", "0", "0", "0"})}}, "UD3err3", {"A"}, 0},
        ContrastCase{"sum", {{"A", cells({"1", "1", "1", "-1"})}}, "UD3err4", {"A", "2"}, 0},
        ContrastCase{"notOrthogonal", {kA, kB, {"C", kA.cells}}, "UD3err5", {"C", "A"}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(UserDesignChecks, TreatmentCount) {
    EXPECT_TRUE(CheckTreatmentCount(3, 3));
    EXPECT_TRUE(CheckTreatmentCount(4, 5));
    EXPECT_EQ(CheckTreatmentCount(3, 2)->key, "UD2err1");
    EXPECT_FALSE(CheckTreatmentCount(4, 4));
    EXPECT_FALSE(CheckTreatmentCount(8, 3));
}

TEST(UserDesignChecks, StoresDecimalsToThreePlaces) {
    const ContrastCheck check =
        CheckUserContrasts({{"A", cells({"0.5", "-0.5", "1.5", "-1.5"})}}, 4);
    ASSERT_EQ(check.accepted.size(), 1u);
    EXPECT_FLOAT_EQ(check.accepted[0].fGetLevel(3), 1.5f);
    EXPECT_EQ(check.accepted[0].sName, "A");
}

// ------------------------------------------------------ fraction model

class FractionTest : public DesignTest {
protected:
    // The full two-level factorial of k factors in the study, as the
    // selection table's builder makes it, loaded into the model.
    void factorial(int k) {
        for (int i = 0; i < k; ++i)
            addFactor(levels(2));
        const DesignTable t = list();
        ASSERT_TRUE(choose(rowOf(t, designkind::FullyX), t));
        m.load(*study);
    }
    int columnOf(const QString& word) const {
        for (size_t j = 0; j < m.columns().size(); ++j)
            if (m.columns()[j].nameList.section(u',', 0, 0) == word) return int(j + 1);
        ADD_FAILURE() << "no column " << word.toStdString();
        return 0;
    }
    void collapse(const char* word, int value) {
        m.collapse(columnOf(QString::fromLatin1(word)), value);
    }
    QString nameLists() const {
        QStringList out;
        for (const auto& c : m.columns())
            if (c.live) out << c.nameList;
        return out.join(QStringLiteral("; "));
    }
    QString relations() const { return m.relationsText().trimmed(); }
    // The remaining runs as level codes, "1221", in any order.
    std::multiset<QString> runSet() const {
        std::multiset<QString> out;
        for (const auto& r : m.runs()) {
            if (!r.shown) continue;
            QString s;
            for (int c : r.codes)
                s += QString::number(c);
            out.insert(s);
        }
        return out;
    }

    FractionModel m;
};

// The design as written follows the rules of the designs database: every
// contrast is the product of its letters' level columns (level 1 as -1,
// level 2 as +1), every alias with its sign too, and every two contrasts
// are orthogonal.
::testing::AssertionResult followsTheRuns(const Study& s) {
    const auto product = [&](QString word, int run) {
        float v = 1.0f;
        if (word.startsWith(u'-')) {
            v = -1.0f;
            word.remove(0, 1);
        }
        for (const QChar letter : word)
            v *= s.Treatments.item(run)->GetLevel(coef::letterIndex(letter)) == 2 ? 1.0f : -1.0f;
        return v;
    };
    for (const auto& c : s.Contrasts) {
        QStringList words{c->sName};
        if (!c->sAliases.isEmpty()) words += c->sAliases.split(u',');
        for (const QString& w : words)
            for (int r = 1; r <= s.iNumRuns; ++r)
                if (product(w, r) != c->fGetLevel(r))
                    return ::testing::AssertionFailure()
                           << w.toStdString() << " of " << c->sName.toStdString()
                           << " does not hold in run " << r;
    }
    return contrastsOrthogonal(s);
}

struct CollapseCase {
    int k;
    std::vector<std::pair<const char*, int>> cuts;
    int runs;
    const char* nameLists;
    const char* relations;
    int resolution;
};

class WorkedCollapseTest : public FractionTest, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(WorkedCollapseTest, GivesTheFractionAndItsAliases) {
    const CollapseCase& c = GetParam();
    factorial(c.k);
    for (const auto& [word, value] : c.cuts)
        collapse(word, value);
    EXPECT_EQ(m.remaining(), c.runs);
    EXPECT_EQ(int(runSet().size()), c.runs);
    EXPECT_EQ(nameLists(), QString::fromLatin1(c.nameLists));
    EXPECT_EQ(relations(), QString::fromLatin1(c.relations));
    EXPECT_EQ(m.resolution(), c.resolution);
    // Below resolution III, or with no interaction left, nothing collapses.
    if (c.resolution < 3 || c.k == 3) {
        for (int j = 1; j <= int(m.columns().size()); ++j)
            EXPECT_FALSE(m.canCollapse(j)) << j;
    }

    m.writeDesign(*study);
    EXPECT_EQ(study->iNumRuns, c.runs);
    EXPECT_TRUE(followsTheRuns(*study));
}

INSTANTIATE_TEST_SUITE_P(
    Worked, WorkedCollapseTest,
    ::testing::Values(
        CollapseCase{3, {{"ABC", 1}}, 4, "A,-BC; B,-AC; C,-AB", "ABC=1", 3},
        CollapseCase{3, {{"ABC", -1}}, 4, "A,BC; B,AC; C,AB", "ABC=-1", 3},
        CollapseCase{4, {{"ABCD", 1}}, 8,
                     "A,-BCD; B,-ACD; C,-ABD; D,-ABC; AB,-CD; AC,-BD; AD,-BC", "ABCD=1", 4},
        CollapseCase{4, {{"ABCD", 1}, {"AB", 1}}, 4, "A,-BCD,-B,ACD; C,-ABD,D,-ABC; AC,-BD,AD,-BC",
                     "ABCD=1  AB=1", 2},
        CollapseCase{5, {{"ABCDE", 1}, {"DE", 1}}, 8,
                     "A,-BCDE,BC,-ADE; B,-ACDE,AC,-BDE; C,-ABDE,AB,-CDE; D,-ABCE,-E,ABCD; "
                     "AD,-BCE,-AE,BCD; BD,-ACE,-BE,ACD; CD,-ABE,-CE,ABD",
                     "ABCDE=1  DE=1", 2}));

TEST_F(FractionTest, LoadsTheFactorialAndWritesItBackUnchanged) {
    factorial(3);
    const QStringList runs = runTexts();
    const QStringList names = contrastNames();
    EXPECT_EQ(names, QStringList({"A", "B", "C", "AB", "AC", "BC", "ABC"}));
    EXPECT_EQ(m.resolution(), 99);
    EXPECT_EQ(m.ignoreLevel(), 3);
    EXPECT_EQ(m.maxIgnoreLevel(), 3);
    EXPECT_FALSE(m.canCollapse(columnOf("A")));
    EXPECT_TRUE(m.canCollapse(columnOf("AB")));

    m.writeDesign(*study);
    EXPECT_EQ(runTexts(), runs);
    EXPECT_EQ(contrastNames(), names);
    std::vector<int> mains;
    for (const auto& c : study->Contrasts) {
        mains.push_back(c->iMain);
        EXPECT_TRUE(c->sAliases.isEmpty());
    }
    EXPECT_EQ(mains, (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(followsTheRuns(*study));
}

TEST_F(FractionTest, IgnoreLevelsOfferedAndDefault) {
    for (const auto& [k, top, initial] : {std::tuple{2, 2, 2}, {3, 3, 3}, {6, 5, 3}}) {
        problem = std::make_shared<Problem>();
        app().setThisProblem(problem);
        study = std::make_shared<Study>();
        factorial(k);
        EXPECT_EQ(m.maxIgnoreLevel(), top) << k;
        EXPECT_EQ(m.ignoreLevel(), initial) << k;
    }
}

TEST_F(FractionTest, HeadingsShowTheWordsWithinTheIgnoreLevel) {
    factorial(4);
    collapse("ABCD", 1);
    for (const auto& c : m.columns()) {
        if (!c.live) continue;
        EXPECT_EQ(c.heading.count(QStringLiteral("\r\n")), 1) << c.nameList.toStdString();
    }
    EXPECT_EQ(m.headingLines(), 2);

    m.reset();
    m.setIgnoreLevel(2);
    collapse("ABCD", 1);
    EXPECT_EQ(m.columns()[size_t(columnOf("A") - 1)].heading, "A");
    EXPECT_EQ(m.columns()[size_t(columnOf("AB") - 1)].heading, "AB\r\n-CD");
    EXPECT_EQ(m.headingLines(), 2);
}

TEST_F(FractionTest, AfterResolutionTwoMainEffectsKeepTheirFactors) {
    factorial(4);
    collapse("ABCD", 1);
    collapse("AB", 1);
    m.writeDesign(*study);
    std::vector<std::pair<QString, int>> mains;
    for (const auto& c : study->Contrasts)
        if (!c->sMain.isEmpty()) mains.emplace_back(c->sName, c->iMain);
    EXPECT_EQ(mains, (std::vector<std::pair<QString, int>>{{"A", 1}, {"C", 3}}));
    EXPECT_EQ(study->Contrasts.item(1)->sAliases, "-BCD,-B,ACD");
}

TEST_F(FractionTest, ReflectedFactorCarriesItsColumnsAlong) {
    // ABC = 1 then reflecting A is ABC = -1, runs as a set.
    factorial(3);
    collapse("ABC", -1);
    const std::multiset<QString> target = runSet();
    const QString targetNames = nameLists();

    m.reset();
    collapse("ABC", 1);
    m.reflect(1);
    EXPECT_EQ(runSet(), target);
    EXPECT_EQ(nameLists(), targetNames);
    EXPECT_EQ(relations(), "ABC=-1");
    m.writeDesign(*study);
    EXPECT_TRUE(followsTheRuns(*study));
}

TEST_F(FractionTest, ReflectTwiceRestoresAndResetKeepsReflections) {
    factorial(4);
    collapse("ABCD", 1);
    const std::multiset<QString> before = runSet();
    const QString names = nameLists();
    m.reflect(2);
    EXPECT_NE(runSet(), before);
    m.reflect(2);
    EXPECT_EQ(runSet(), before);
    EXPECT_EQ(nameLists(), names);

    m.reflect(2);
    m.reset();
    EXPECT_EQ(m.remaining(), 16);
    EXPECT_EQ(m.resolution(), 99);
    EXPECT_TRUE(relations().isEmpty());
    for (const auto& c : m.columns()) {
        EXPECT_TRUE(c.live);
        EXPECT_FALSE(c.nameList.contains(u','));
        EXPECT_EQ(c.heading, c.nameList);
    }
    // Factor B stays exchanged: run 1 is now at B's level 2.
    EXPECT_EQ(m.runs()[0].codes[1], 2);
    m.writeDesign(*study);
    EXPECT_EQ(study->iNumRuns, 16);
    EXPECT_TRUE(followsTheRuns(*study));
}

TEST_F(FractionTest, RefusesWhatIsNoTwoLevelFactorial) {
    addFactors({levels(2), levels(3)});
    const DesignTable t = list();
    ASSERT_TRUE(choose(rowOf(t, designkind::FullyX), t));
    EXPECT_THROW(m.load(*study), VxError);
    EXPECT_EQ(m.factors(), 0);
}

// --------------------------------------------------- factor assignment

TEST(FactorAssignmentTable, PairsTheSelectedLetterOnly) {
    FactorAssignment a(3);
    EXPECT_FALSE(a.assignFactor(1)); // no letter selected
    a.selectLetter(1);
    a.selectLetter(2);
    EXPECT_TRUE(a.assignFactor(1));
    EXPECT_EQ(a.factorOf(1), 0);
    EXPECT_EQ(a.factorOf(2), 1);
    EXPECT_EQ(a.selected(), 0);

    // A taken factor is refused; a letter picked again moves and frees.
    a.selectLetter(3);
    EXPECT_FALSE(a.assignFactor(1));
    EXPECT_EQ(a.selected(), 3);
    a.selectLetter(2);
    EXPECT_TRUE(a.assignFactor(3));
    EXPECT_EQ(a.letterOf(1), 0);
    a.selectLetter(1);
    EXPECT_TRUE(a.assignFactor(1));
    EXPECT_FALSE(a.complete());
    EXPECT_EQ(a.assignmentList({"Temp", "Time", "Speed"}),
              QStringList({"A - Temp", "B - Speed"}));
    a.reset();
    EXPECT_EQ(a.factorOf(1), 0);
    EXPECT_EQ(a.factorOf(2), 0);
}

TEST_F(FractionTest, AfterDefactorEachFactorTakesItsLettersPattern) {
    factorial(3);
    collapse("ABC", 1);
    m.defactor();
    FactorAssignment a(3);
    EXPECT_THROW(a.apply(*study), VxError);
    for (const auto& [letter, factor] : {std::pair{1, 3}, {2, 1}, {3, 2}}) {
        a.selectLetter(letter);
        ASSERT_TRUE(a.assignFactor(factor));
    }
    a.apply(*study);
    EXPECT_EQ(study->GetFactorKey(1), "f3");
    EXPECT_EQ(study->GetFactorKey(2), "f1");
    EXPECT_EQ(study->GetFactorKey(3), "f2");
    m.writeDesign(*study);
    int j = 0;
    for (const auto& r : m.runs()) {
        if (!r.shown) continue;
        ++j;
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(study->Treatments.item(j)->GetLevel(f), r.codes[size_t(f - 1)]);
    }
    EXPECT_EQ(j, 4);
}

} // namespace
