// The best-model search: the order of the models, hierarchy, Cp and the best
// model, refusals, Stop, and agreement with Regress and with R.
//
// Reference: R's leaps package, summary(regsubsets(y ~ ., nbest = 20)) $rss
// and $cp on study a's interactions model (data/leaps_search.R, run by hand;
// its output data/leaps_search_a.txt is read here).

#include "analysis/modelsearch.h"
#include "analysis/regressoptions.h"
#include "stats/regressfixture.h"
#include "support/fakeprogress.h"

#include <QFile>
#include <QTextStream>
#include <map>
#include <set>

using namespace vx;
using namespace vx::test;

namespace {

class ModelSearchTest : public RegressFixture {
protected:
    void TearDown() override { setProgress(nullptr); }

    static ModelSearch searchOf(const Study& s, int modelType) {
        QStringList texts, codes;
        for (const RegressCandidate& c : RegressCandidates(s, modelType)) {
            texts << c.text;
            codes << c.code;
        }
        return ModelSearch(ModelSearch::MakeTermTable(texts, codes));
    }

    ModelSearch::Outcome run(ModelSearch& search, Study& s, bool hierarchy, int flags = 0) {
        return search.Run(s, QStringLiteral("v1"), flags, hierarchy, stats);
    }

    static std::vector<uint32_t> masks(const ModelSearch& search) {
        std::vector<uint32_t> out;
        for (const SearchModel& m : search.models())
            out.push_back(m.mask);
        return out;
    }

    // Two factors, four corner runs and a centre run, two replications.
    std::shared_ptr<Study> twoFactors(const std::vector<std::vector<int>>& runs) {
        return build({{"10", "20"}, {"1", "3"}}, runs, 2,
                     {{5.1f, 5.3f}, {7.2f, 6.9f}, {6.1f, 6.6f}, {8.9f, 9.4f}, {6.8f, 7.0f}});
    }
};

struct LeapsRow {
    double rss;
    double cp;
};

// leaps' rows by the search's mask of study a's interactions model, whose
// candidates are A, B, C, A x B, A x C, B x C in that order.
std::map<uint32_t, LeapsRow> leapsRows() {
    const std::map<QString, uint32_t> bit = {{"A", 1},  {"B", 2},  {"C", 4},
                                             {"AB", 8}, {"AC", 16}, {"BC", 32}};
    std::map<uint32_t, LeapsRow> out;
    QFile f(sourceTreeFile(QStringLiteral("tests/analysis/data/leaps_search_a.txt")));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('|'));
        if (parts.size() < 3) continue;
        uint32_t mask = 0;
        for (const QString& name : parts[0].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            mask |= bit.at(name);
        out[mask] = {parts[1].toDouble(), parts[2].toDouble()};
    }
    return out;
}

} // namespace

TEST_F(ModelSearchTest, TermTableNeedsTheLinearTermsOfEachFactor) {
    const auto t = ModelSearch::MakeTermTable({"Constant", "A", "B", "A x B", "B x B", "A x B x B"},
                                              {"0", "1", "2", "1,2", "2,2", "1,2,2"});
    ASSERT_EQ(t.size(), 6u);
    const uint32_t bits[] = {0, 1, 2, 4, 8, 16};
    const uint32_t needs[] = {0, 1, 2, 3, 2, 3};
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].bit, bits[i]) << i;
        EXPECT_EQ(t[i].need, needs[i]) << i;
    }
}

TEST_F(ModelSearchTest, LinearModelOfThreeFactorsListsEverySubsetInMaskOrder) {
    auto s = fromReference(QStringLiteral("a"));
    ModelSearch search = searchOf(*s, RegressLinear);
    ASSERT_EQ(run(search, *s, true), ModelSearch::Outcome::Completed);
    QStringList listed;
    for (const SearchModel& m : search.models())
        listed << m.terms;
    const auto t = RegressCandidates(*s, RegressLinear);
    const QString a = t[1].text, b = t[2].text, c = t[3].text;
    EXPECT_EQ(listed, (QStringList{a, b, a + ", " + b, c, a + ", " + c, b + ", " + c,
                                   a + ", " + b + ", " + c}));
    EXPECT_EQ(masks(search), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(search.models()[6].numTerms, 4);
}

TEST_F(ModelSearchTest, HierarchySkipsProductsWithoutTheirFactors) {
    auto s = twoFactors({{1, 1}, {2, 1}, {1, 2}, {2, 2}, {0, 0}});
    ModelSearch search = searchOf(*s, RegressInteractions);
    ASSERT_EQ(run(search, *s, true), ModelSearch::Outcome::Completed);
    EXPECT_EQ(masks(search), (std::vector<uint32_t>{1, 2, 3, 7}));
    ASSERT_EQ(run(search, *s, false), ModelSearch::Outcome::Completed);
    EXPECT_EQ(masks(search), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(search.refusedCount(), 0);
}

// Every subset against leaps: its residual sum of squares and Cp; the full
// model's Cp is its number of terms, and the best is leaps' smallest. N is
// the 22 observations, not the 11 runs. Leaps fitted the coded columns, so
// the search is coded (uncoded, a model that is not hierarchical is another
// model: see ModelsEqualRegressFitsOfTheSameTerms).
TEST_F(ModelSearchTest, SumsOfSquaresAndCpAgreeWithLeaps) {
    const auto leaps = leapsRows();
    ASSERT_EQ(leaps.size(), 63u);
    auto s = fromReference(QStringLiteral("a"));
    ModelSearch search = searchOf(*s, RegressInteractions);
    ASSERT_EQ(run(search, *s, false, RegressCoded), ModelSearch::Outcome::Completed);
    EXPECT_EQ(search.rowCount(), 22);
    ASSERT_EQ(search.models().size(), 63u);
    uint32_t leapsBest = 0;
    double leapsMin = 1e300;
    for (const auto& [mask, row] : leaps)
        if (row.cp < leapsMin) {
            leapsMin = row.cp;
            leapsBest = mask;
        }
    for (const SearchModel& m : search.models()) {
        SCOPED_TRACE(m.mask);
        const LeapsRow& r = leaps.at(m.mask);
        EXPECT_NEAR(m.fSSE, r.rss, 2e-6 * r.rss);
        ASSERT_TRUE(m.hasCp);
        EXPECT_NEAR(m.cp, r.cp, 1e-5 * std::max(1.0, std::fabs(r.cp)));
    }
    EXPECT_NEAR(search.models().back().cp, 7.0, 1e-5);
    ASSERT_GE(search.best(), 0);
    EXPECT_EQ(search.models()[search.best()].mask, leapsBest);

    // With hierarchy exactly the hierarchical subsets of leaps' rows.
    ASSERT_EQ(run(search, *s, true, RegressCoded), ModelSearch::Outcome::Completed);
    std::set<uint32_t> hierarchical;
    for (const auto& [mask, row] : leaps) {
        const bool ab = !(mask & 8) || ((mask & 3) == 3);
        const bool ac = !(mask & 16) || ((mask & 5) == 5);
        const bool bc = !(mask & 32) || ((mask & 6) == 6);
        if (ab && ac && bc) hierarchical.insert(mask);
    }
    const auto listed = masks(search);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()), hierarchical);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
}

// Each model's statistics equal a Regress fit of the same terms.
TEST_F(ModelSearchTest, ModelsEqualRegressFitsOfTheSameTerms) {
    auto s = fromReference(QStringLiteral("a"));
    for (int flags : {0, int(RegressCoded)}) {
        ModelSearch search = searchOf(*s, RegressInteractions);
        ASSERT_EQ(run(search, *s, false, flags), ModelSearch::Outcome::Completed);
        const auto candidates = RegressCandidates(*s, RegressInteractions);
        for (const SearchModel& m : search.models()) {
            SCOPED_TRACE(m.mask);
            Regress model;
            model.Init(*s);
            model.ZapTerms();
            for (std::size_t j = 0; j < candidates.size(); ++j)
                if (j == 0 || (m.mask & (1u << (j - 1))))
                    model.AddTerm(regressTerm(candidates[j].code));
            ASSERT_TRUE(model.Compute(QStringLiteral("v1"), flags, stats).ok());
            EXPECT_FLOAT_EQ(m.fSSE, model.fSSE);
            EXPECT_FLOAT_EQ(m.fMSE, model.fMSE);
            EXPECT_FLOAT_EQ(m.fRSquared, model.fRSquared);
            EXPECT_FLOAT_EQ(m.fRSquaredAdj, model.fRSquaredAdj);
            EXPECT_EQ(m.numTerms, model.NumTerms());
        }
    }
}

// The quadratic model of the 2^3 with centre runs: the three squares are one
// column, so every model with two of them is refused, and counted, not shown.
TEST_F(ModelSearchTest, RefusedModelsAreCountedOnce) {
    auto s = fromReference(QStringLiteral("a"));
    ModelSearch search = searchOf(*s, RegressQuadratic);
    ASSERT_EQ(run(search, *s, false), ModelSearch::Outcome::Completed);
    // 9 candidates, 511 models; those with at least two of the three squares:
    // 2^6 x 4.
    EXPECT_EQ(search.refusedCount(), 256);
    EXPECT_EQ(search.models().size(), 511u - 256u);
    EXPECT_TRUE(search.firstRefusal().contains(QStringLiteral("aliased")));
    // The last listed model is the reference: its Cp is its p.
    EXPECT_NEAR(search.models().back().cp, search.models().back().numTerms, 1e-5);
}

// Factors A and B set alike: A and B alone fit equally well, A, B is aliased;
// the tie marks the earlier model.
TEST_F(ModelSearchTest, TieMarksTheEarlierModel) {
    auto s = twoFactors({{1, 1}, {2, 2}, {1, 1}, {2, 2}, {0, 0}});
    ModelSearch search = searchOf(*s, RegressLinear);
    ASSERT_EQ(run(search, *s, false), ModelSearch::Outcome::Completed);
    ASSERT_EQ(masks(search), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(search.refusedCount(), 1);
    EXPECT_EQ(search.models()[0].cp, search.models()[1].cp);
    EXPECT_EQ(search.best(), 0);
}

TEST_F(ModelSearchTest, StopKeepsTheModelsWithoutCp) {
    auto s = fromReference(QStringLiteral("a"));
    ModelSearch search = searchOf(*s, RegressInteractions);
    setProgress(std::make_unique<StopAfterSteps>(5));
    std::vector<std::size_t> reports;
    ASSERT_EQ(search.Run(*s, QStringLiteral("v1"), 0, false, stats,
                         [&](std::size_t from) { reports.push_back(from); }),
              ModelSearch::Outcome::Stopped);
    EXPECT_EQ(masks(search), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    for (const SearchModel& m : search.models())
        EXPECT_FALSE(m.hasCp);
    EXPECT_EQ(search.best(), -1);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), 0u);
}

TEST_F(ModelSearchTest, CandidateCountsOutsideTheSearch) {
    auto s = fromReference(QStringLiteral("a"));
    QStringList texts, codes;
    for (int i = 0; i < 32; ++i) {
        texts << QStringLiteral("T%1").arg(i);
        codes << QString::number(i);
    }
    ModelSearch tooMany(ModelSearch::MakeTermTable(texts, codes));
    EXPECT_EQ(run(tooMany, *s, false), ModelSearch::Outcome::TooMany);
    ModelSearch constant(ModelSearch::MakeTermTable({"Constant"}, {"0"}));
    EXPECT_EQ(run(constant, *s, false), ModelSearch::Outcome::NoCandidates);
    EXPECT_TRUE(tooMany.models().empty());
}

TEST_F(ModelSearchTest, AStudyWithoutDataRefusesTheSearchOnce) {
    auto s = fromReference(QStringLiteral("a"));
    ModelSearch search = searchOf(*s, RegressLinear);
    EXPECT_EQ(search.Run(*s, QStringLiteral("v9"), 0, false, stats),
              ModelSearch::Outcome::Refused);
    EXPECT_FALSE(search.refusal().reason.isEmpty());
    EXPECT_TRUE(search.models().empty());
}
