// Full factorials of every size the table offers: the ones whose orthogonal
// polynomial products a contrast can hold keep exactly the contrasts they
// always had; the larger ones take small whole-number contrasts for the
// factors whose polynomials are too large, and must come out orthogonal and
// correctly named.

#include "designfixture.h"

#include "designs/designbuild.h"

#include <QCryptographicHash>
#include <functional>

using namespace vx;
using namespace vx::test;

namespace {

class FactorialBasisTest : public DesignTest {
protected:
    bool build() {
        Design row;
        row.sTag = designkind::FullyX.toString();
        const FactorClassification cls = ClassifyFactors(*study, *problem);
        BuildContext ctx{*study, row, cls, *problem, designsPath(), app().Random, false};
        return GetFullyCrossed(ctx);
    }
    void useLevels(const std::vector<int>& counts) {
        SetUp();
        for (int n : counts)
            addFactor(levels(n));
    }
};

// The largest orthogonal polynomial coefficient for each level count (the
// database's own rows), the measure the table has always used.
constexpr int polynomialLargest[] = {0, 0, 1, 2, 3, 6, 10, 20, 35};

// Every set of level counts 2..8, two factors or more, of at most 1024 runs,
// given to `visit` in increasing order and, when that differs, in decreasing
// order (the contrasts depend on the study order).
void everyLevelSet(const std::function<void(const std::vector<int>&)>& visit) {
    std::vector<int> counts;
    std::function<void(int64_t)> grow = [&](int64_t runs) {
        if (counts.size() >= 2) {
            visit(counts);
            if (counts.front() != counts.back())
                visit(std::vector<int>(counts.rbegin(), counts.rend()));
        }
        for (int n = counts.empty() ? 2 : counts.back(); n <= 8; ++n) {
            if (runs * n > 1024) break;
            counts.push_back(n);
            grow(runs * n);
            counts.pop_back();
        }
    };
    grow(1);
}

bool fitsPolynomials(const std::vector<int>& counts) {
    int64_t product = 1;
    for (int n : counts)
        product *= polynomialLargest[n];
    return product <= 99;
}

// Every design that fitted before the compact contrasts were added is built
// exactly as before: its runs, and each contrast's name, meaning, factor,
// aliases and stored coefficients, over every ordered set of level counts.
// The digest was taken from the builder before that change.
TEST_F(FactorialBasisTest, DesignsThatFittedBeforeKeepTheirContrastsByteForByte) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    int designs = 0;
    everyLevelSet([&](const std::vector<int>& counts) {
        if (!fitsPolynomials(counts)) return;
        useLevels(counts);
        ASSERT_TRUE(build());
        ++designs;
        for (const auto& t : study->Treatments)
            hash.addData(t->sTlist.toUtf8() + '\n');
        for (const auto& c : study->Contrasts)
            hash.addData((c->sName + u'|' + c->sMain + u'|' + QString::number(c->iMain) + u'|' +
                          c->sAliases + u'|' + c->sLevels + u'\n')
                             .toUtf8());
    });
    EXPECT_EQ(designs, 428);
    EXPECT_EQ(hash.result().toHex().toStdString(),
              "4462ea33ee3b4b7b25413ad51ce9ec881a2f9869eed57cd0ec445b9a53165b93");
}

} // namespace
