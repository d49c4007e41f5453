// The regression model's set-up without a window: the candidate terms of
// each model type, the ticks that go with a tick, the new terms, what OK
// refuses and what it stores.

#include "analysis/regressoptions.h"
#include "anovafixture.h"
#include "model/rterm.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/regress.h"
#include "support/errors.h"
#include "support/pressdocument.h"

namespace vx::test {
namespace {

class RegressOptionsTest : public AnalysisTest {
protected:
    std::shared_ptr<Study> studyOf(int factors) {
        doc = PressTrial({{QStringLiteral("Yield")}}, factors);
        return AddPressStudy(*doc, {.key = QStringLiteral("s1"), .name = QStringLiteral("S"),
                                    .design = QStringLiteral("D"), .factors = factors,
                                    .runs = 1 << std::min(factors, 4)});
    }
    static QStringList codes(const std::vector<RegressCandidate>& t) {
        QStringList list;
        for (const auto& c : t) list << c.code;
        return list;
    }
    std::shared_ptr<Problem> doc;
};

TEST_F(RegressOptionsTest, CandidatesGrowInTheDialogsOrder) {
    auto s = studyOf(3);
    EXPECT_EQ(codes(RegressCandidates(*s, RegressCubic)),
              (QStringList{"0", "1", "2", "3", "1,2", "1,3", "2,3", "1,1", "2,2", "3,3",
                           "1,1,1", "1,2,2", "1,1,2", "2,2,2", "1,2,3", "1,3,3", "2,3,3",
                           "1,1,3", "2,2,3", "3,3,3"}));
    const auto t = RegressCandidates(*s, RegressQuadratic);
    EXPECT_EQ(t[4], (RegressCandidate{QStringLiteral("Factor 1 x Factor 2"), QStringLiteral("1,2"), 2}));
}

// The table holds 100 candidates: the cubic model of six factors (84) and
// the quadratic of twelve (91) fit, of seven (120) and thirteen (105) not.
TEST_F(RegressOptionsTest, MoreThanAHundredCandidatesRaiseTheIndexError) {
    const struct {
        int factors, model;
        size_t count; // 0: refused
    } cases[] = {{6, RegressCubic, 84}, {7, RegressCubic, 0}, {12, RegressQuadratic, 91},
                 {13, RegressQuadratic, 0}};
    for (const auto& c : cases) {
        auto s = studyOf(c.factors);
        if (c.count)
            EXPECT_EQ(RegressCandidates(*s, c.model).size(), c.count) << c.factors;
        else
            EXPECT_EQ(errorNumberOf([&] { RegressCandidates(*s, c.model); }), ErrSubscript);
    }
}

TEST_F(RegressOptionsTest, LinkedTicksFollowTheFactors) {
    const QStringList rows{"0", "1", "2", "3", "1,2", "1,3", "2,3", "2,2", "1,2,2"};
    const struct {
        int row;
        bool ticked;
        std::vector<int> changed;
    } cases[] = {
        {9, true, {2, 3}},       // A x B x B: A, and B (once per mention)
        {3, false, {5, 7, 8, 9}}, // B: A x B, B x C, B x B, A x B x B, not A x C
        {3, true, {}},           // a linear tick ticks nothing else
        {5, false, {}},          // nor does unticking a product
        {1, false, {}},          // the constant names no factor
    };
    for (const auto& c : cases) {
        std::vector<int> got = LinkedTicks(rows, c.row, c.ticked);
        std::sort(got.begin(), got.end());
        got.erase(std::unique(got.begin(), got.end()), got.end());
        EXPECT_EQ(got, c.changed) << c.row;
    }
}

TEST_F(RegressOptionsTest, ChecksRefuseInOrderAndStoreMarksOnlyADifference) {
    auto s = studyOf(2);
    RegressOptions o;
    o.codes = QStringList{"0"};
    o.texts = QStringList{"Constant"};
    EXPECT_EQ(o.validate().key, "REGerr1");
    o.rvKey = QStringLiteral("v1");
    EXPECT_EQ(o.validate().key, "REGerr2");
    o.codes << "1" << "2";
    o.texts << "A" << "A";
    EXPECT_EQ(o.validate().message, VxError::duplicateKey().description());
    o.texts[2] = QStringLiteral("B");
    EXPECT_TRUE(o.validate().passed());

    const auto terms = o.makeTerms();
    ASSERT_EQ(terms.size(), 3u);
    EXPECT_EQ(terms[0]->fValue, NoFactorValue);
    EXPECT_EQ(terms[1]->fValue, FreeFactorValue);
    s->REGRESS_iFlag = RegressStudentised;
    o.flag = RegressCoded;
    EXPECT_TRUE(o.storeIn(*s, terms));
    EXPECT_EQ(s->REGRESS_iFlag, RegressCoded);
    EXPECT_EQ(s->REGRESS_Rterms.item(3).get(), terms[2].get());
    EXPECT_TRUE(s->CONTOUR_sFilter.isEmpty());
    EXPECT_FALSE(o.storeIn(*s, o.makeTerms()));
    auto refitted = o.makeTerms();
    refitted[1]->fBeta = 2.5f;
    EXPECT_TRUE(o.storeIn(*s, refitted));
}

} // namespace
} // namespace vx::test
