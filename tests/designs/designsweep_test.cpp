// Every row the selection table offers builds. Over a sweep of factor sets
// (two-level factors from 2 up, mixes with three- and four-level factors,
// factors of 5 to 8 levels, noise factors), each offered design is chosen as
// the table's OK chooses it and must come out whole: built without a message,
// with the runs its row promises, every factor at one of its levels in every
// run, and contrasts that sum to zero, are orthogonal, and equal the products
// their aliases name.

#include "designfixture.h"

#include "designs/designpoints.h"
#include "designs/designsdb.h"
#include "model/loadchecks.h"
#include "platform/numtext.h"

#include <map>

using namespace vx;
using namespace vx::test;

namespace {

struct FactorSet {
    std::vector<int> levels;     // the study's factors, in study order
    std::vector<int> noise = {}; // noise factors of the problem outside the study
    int nonNumeric = 0;          // the first factors are not numeric
};

QString describe(const FactorSet& s) {
    QStringList parts;
    for (int n : s.levels)
        parts << QString::number(n);
    QString text = QStringLiteral("levels ") + parts.join(u',');
    if (!s.noise.empty()) {
        QStringList noise;
        for (int n : s.noise)
            noise << QString::number(n);
        text += QStringLiteral(" noise ") + noise.join(u',');
    }
    if (s.nonNumeric) text += QStringLiteral(" non-numeric %1").arg(s.nonNumeric);
    return text;
}

std::vector<FactorSet> sweep() {
    std::vector<FactorSet> sets;
    const auto repeat = [](std::initializer_list<std::pair<int, int>> counts) {
        std::vector<int> levels;
        for (const auto& [n, levelCount] : counts)
            levels.insert(levels.end(), size_t(n), levelCount);
        return levels;
    };
    for (int k = 2; k <= 16; ++k)
        sets.push_back({repeat({{k, 2}})});
    for (int k : {20, 24, 31})
        sets.push_back({repeat({{k, 2}})});
    sets.push_back({repeat({{4, 2}}), {}, 1});
    sets.push_back({repeat({{9, 2}}), {}, 2});
    for (int k = 2; k <= 13; ++k)
        sets.push_back({repeat({{k, 3}})});
    sets.push_back({repeat({{3, 3}}), {}, 1});
    for (auto [n2, n3] : {std::pair{1, 2}, {1, 7}, {2, 3}, {5, 5}, {11, 12}, {2, 1}})
        sets.push_back({repeat({{n2, 2}, {n3, 3}})});
    for (auto [n2, n4] : {std::pair{0, 2}, {2, 1}, {4, 1}, {8, 1}, {12, 1}, {20, 1}, {3, 2},
                          {9, 2}, {12, 2}, {2, 3}, {8, 3}, {1, 4}, {5, 4}, {0, 5}, {2, 5},
                          {6, 6}, {3, 7}, {1, 8}, {4, 9}, {1, 2}})
        sets.push_back({repeat({{n2, 2}, {n4, 4}})});
    sets.push_back({{3, 4, 2}});
    for (int n = 5; n <= 8; ++n) {
        sets.push_back({{n}, {n, n, 2}});
        sets.push_back({repeat({{n - 4, 2}, {1, n}})});
        sets.push_back({repeat({{n + 7, 2}, {1, n}})});
        sets.push_back({{2, n}});
    }
    for (int n = 2; n <= 4; ++n)
        sets.push_back({{n}, {n, n, n, 3}});
    // Full factorials whose polynomial contrasts multiply beyond what a
    // contrast holds.
    for (const auto& levels : std::vector<std::vector<int>>{
             {6, 6}, {8, 4}, {4, 8}, {8, 8}, {5, 5, 5}, {4, 4, 4, 4, 4}, {6, 6, 6}, {2, 7, 6}})
        sets.push_back({levels});
    return sets;
}

class DesignSweep : public DesignTest {
protected:
    void build(const FactorSet& set) {
        for (size_t i = 0; i < set.levels.size(); ++i)
            addFactor(levels(set.levels[i], int(i) < set.nonNumeric ? FactorNonNumeric : 0));
        for (int n : set.noise)
            addNoise(n);
    }
};

// A contrast tied to a factor compares that factor's levels and nothing
// else: it takes one value at each level, and the meaning rule finds the
// meaning it carries. No factor has more such contrasts than degrees of
// freedom, and a factor of 5 to 7 levels folded into a hybrid's plane gets
// every one of them (an eight-level factor gets its seven unfolded).
::testing::AssertionResult mainEffectsCompareLevels(const Study& s, const Design& row) {
    if (s.iDesFlag & DesCentralComposite || row.sTag == designkind::Unstructured)
        return ::testing::AssertionSuccess(); // coded values, not levels
    const int nF = s.Factors.count();
    std::vector<int> tied(size_t(nF) + 1, 0);
    for (const auto& c : s.Contrasts) {
        const int f = c->iMain;
        if (f < 1 || f > nF) continue;
        ++tied[size_t(f)];
        std::map<int, float> value;
        for (int r = 1; r <= s.iNumRuns; ++r) {
            const auto [it, fresh] = value.emplace(s.GetTreatmentLevel(f, r), c->fGetLevel(r));
            if (!fresh && it->second != c->fGetLevel(r))
                return ::testing::AssertionFailure()
                       << c->sName.toStdString() << " is tied to factor " << f
                       << " but varies within its level " << it->first;
        }
        Contrast again = *c;
        again.sMain.clear();
        s.SetContrastMeaning(again, f);
        if (again.sMain != c->sMain)
            return ::testing::AssertionFailure()
                   << c->sName.toStdString() << " means " << c->sMain.toStdString()
                   << ", the rule says " << again.sMain.toStdString();
    }
    const bool recipe = !QStringList{"SINGLE", "BLOCK1", "BLOCK2", "2KP", "FULLYX"}.contains(row.sTag);
    for (int f = 1; f <= nF; ++f) {
        const int df = s.GetNumLevels(f) - 1;
        if (tied[size_t(f)] > df)
            return ::testing::AssertionFailure()
                   << "factor " << f << " has " << tied[size_t(f)] << " main-effect contrasts";
        const bool full = row.sTag == designkind::FullyX || row.sTag == designkind::Single;
        if ((full || (recipe && df >= 4)) && tied[size_t(f)] != df)
            return ::testing::AssertionFailure() << "factor " << f << " of " << df + 1
                                                 << " levels has " << tied[size_t(f)]
                                                 << " main-effect contrasts";
    }
    return ::testing::AssertionSuccess();
}

// Checks one built design against its row.
::testing::AssertionResult builtWhole(const Study& s, const Design& row) {
    const int promised = static_cast<int>(num::leadingNumber(row.sRuns));
    const bool freeForm = row.sTag == designkind::Unstructured;
    if (s.iNumRuns != (freeForm ? 0 : promised))
        return ::testing::AssertionFailure() << s.iNumRuns << " runs, promised " << promised;
    if (s.Treatments.count() != s.iNumRuns)
        return ::testing::AssertionFailure() << s.Treatments.count() << " treatments";
    const int nF = s.Factors.count();
    for (int r = 1; r <= s.iNumRuns; ++r) {
        const Treatment& t = *s.Treatments.item(r);
        if (t.isAxial()) {
            if (t.sTlist.split(u'|').size() != nF + 1)
                return ::testing::AssertionFailure() << "run " << r << ": " << t.sTlist.toStdString();
            continue;
        }
        if (t.sTlist.size() != nF)
            return ::testing::AssertionFailure() << "run " << r << " has " << t.sTlist.size()
                                                 << " factors";
        for (int j = 1; j <= nF; ++j) {
            const int level = t.GetLevel(j);
            if (level < 1 || level > s.GetNumLevels(j))
                return ::testing::AssertionFailure()
                       << "run " << r << " puts factor " << j << " at level " << level;
        }
    }
    if (s.Contrasts.count() > std::max(0, s.iNumRuns - 1))
        return ::testing::AssertionFailure() << s.Contrasts.count() << " contrasts";
    if (row.sTag == designkind::FullyX && s.Contrasts.count() != s.iNumRuns - 1)
        return ::testing::AssertionFailure() << "a full factorial of " << s.Contrasts.count()
                                             << " contrasts";
    for (const auto& c : s.Contrasts) {
        if (ContrastLength(*c) != s.iNumRuns)
            return ::testing::AssertionFailure() << c->sName.toStdString() << " is short";
        if (ContrastSum(*c) != 0.0f)
            return ::testing::AssertionFailure() << c->sName.toStdString() << " sums to "
                                                 << ContrastSum(*c);
    }
    // Large full factorials: each contrast against a spread of the others.
    const auto orthogonal = contrastsOrthogonal(s, s.Contrasts.count() > 200 ? 40 : 0);
    if (!orthogonal) return orthogonal;
    const auto meanings = mainEffectsCompareLevels(s, row);
    if (!meanings) return meanings;
    return aliasesHold(s);
}

TEST_F(DesignSweep, EveryOfferedRowBuildsWhole) {
    const QStringList knownKinds = {"SINGLE", "BLOCK1", "BLOCK2", "UNSTRUCTURED", "2KP", "FULLYX"};
    int built = 0;
    QSet<QString> kinds;
    for (const FactorSet& set : sweep()) {
        SetUp();
        build(set);
        SCOPED_TRACE(describe(set).toStdString());
        const DesignTable t = list();
        ASSERT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
        ASSERT_FALSE(t.Designs.empty());
        for (const Design& row : t.Designs) {
            if (!CanBuild(row, dialogs)) continue; // the dialog kinds
            SCOPED_TRACE(row.sName.toStdString() + " (" + row.sTag.toStdString() + ")");
            // A fresh copy of the study for every row.
            auto fresh = std::make_shared<Study>();
            fresh->Factors = study->Factors;
            const auto keep = study;
            study = fresh;
            ASSERT_TRUE(choose(row, t));
            EXPECT_TRUE(rec->shown.empty());
            EXPECT_TRUE(builtWhole(*study, row));
            // What the program builds, saved and opened again, is never
            // refused as a contradiction: as built, with centre points, and
            // a two-level design with axial points too.
            EXPECT_EQ(StudyContradiction(*study, *problem).toStdString(), "");
            if (study->iDesFlag & DesTwoLevel) {
                AddCentrePointsToDesign(*study, 2);
                AddAxialPointsToDesign(*study, DefaultAlpha(*study));
                EXPECT_EQ(StudyContradiction(*study, *problem).toStdString(), "");
            }
            study = keep;
            ++built;
            kinds.insert(knownKinds.contains(row.sTag) ? row.sTag : QStringLiteral("recipe"));
        }
    }
    // Every kind that needs no dialog was reached.
    for (const QString& kind : knownKinds + QStringList{"recipe"})
        EXPECT_TRUE(kinds.contains(kind)) << kind.toStdString();
    EXPECT_GT(built, 300);
}

TEST_F(DesignSweep, EverySituationOfTheDatabaseIsReached) {
    // The sweep offers every recipe of the catalogue at least once.
    QSet<QString> offered;
    for (const FactorSet& set : sweep()) {
        SetUp();
        build(set);
        for (const Design& row : list().Designs)
            offered.insert(row.sTag);
    }
    DesignsDb db;
    ASSERT_TRUE(db.open(designsPath()));
    for (const DesignSituation& s : db.situations())
        EXPECT_TRUE(offered.contains(s.RecipeID)) << "not reached: " << s.RecipeID.toStdString();
}

} // namespace
