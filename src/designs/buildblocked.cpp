// Designs that need no designs database: the randomized block, the Latin
// square and the unstructured design. The block designs append the noise
// factors to the study's factors; none makes contrasts.

#include "designs/buildsupport.h"
#include "model/item.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"
#include "model/treatment.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

namespace vx {

namespace {

// Appends the problem's noise factor of that key as the next study factor.
void appendFactor(BuildContext& ctx, const QString& key) {
    if (!ctx.problem.Factors.contains(key))
        throw VxError(ErrInvalidCall,
                      QStringLiteral("The problem has no noise factor with the key %1").arg(key));
    auto item = std::make_shared<Item>();
    item->sText = key;
    ctx.study.Factors.add(item);
}

// The block designs are made for a study of one factor.
void requireOneFactor(const Study& s, const QString& design) {
    if (s.Factors.count() != 1)
        throw VxError(ErrInvalidCall, QStringLiteral("%1 needs a study of one factor").arg(design));
}

// 1 + the whole part of n * u, for u in [0, 1): a number from 1 to n.
int draw(RandomGen& random, int n) {
    const int r = 1 + static_cast<int>(double(n) * random.uniform());
    return r > n ? n : r;
}

} // namespace

bool GetBlocked1(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetBlocked1"), [&] {
        Study& s = ctx.study;
        requireOneFactor(s, QStringLiteral("A randomised block design"));
        appendFactor(ctx, ctx.row.sTag2);
        const std::vector<int> L = build::factorLevels(s);
        // The block turns fastest: (1, 1), (1, 2), ... (1, b), (2, 1), ... (t, b).
        int r = 0;
        for (int i = 1; i <= L[0]; ++i)
            for (int j = 1; j <= L[1]; ++j)
                s.Treatments.add(build::run({i, j}), QString::number(++r));
        s.iNumRuns = static_cast<int16_t>(r);
        return true;
    });
}

bool GetLatinSquare(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetLatinSquare"), [&] {
        Study& s = ctx.study;
        requireOneFactor(s, QStringLiteral("A Latin square"));
        QString keys = ctx.row.sTag2;
        const QString rowKey = PopBarItem(keys);
        const QString colKey = PopBarItem(keys);
        appendFactor(ctx, rowKey);
        appendFactor(ctx, colKey);
        const std::vector<int> L = build::factorLevels(s);
        const int n = L[0];
        if (L[1] != n || L[2] != n)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The rows and columns of a Latin square need as many "
                                         "levels as its factor"));

        // The standard square: each row the one above moved one place left.
        std::vector<std::vector<int>> sq(static_cast<size_t>(n), std::vector<int>(size_t(n)));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                sq[size_t(i)][size_t(j)] = (i + j) % n + 1;
        if (!ctx.standardLatinSquare) {
            // Swapping whole rows, then whole columns, keeps it Latin.
            ctx.random.seedFromClock();
            for (int i = 1; i < n; ++i)
                std::swap(sq[size_t(i - 1)], sq[size_t(draw(ctx.random, n - i + 1) - 1)]);
            for (int i = 1; i < n; ++i) {
                const int c = draw(ctx.random, n - i + 1);
                for (auto& line : sq)
                    std::swap(line[size_t(i - 1)], line[size_t(c - 1)]);
            }
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                s.Treatments.add(build::run({sq[size_t(i - 1)][size_t(j - 1)], i, j}),
                                 QString::number((i - 1) * n + j));
        s.iNumRuns = static_cast<int16_t>(n * n);
        return true;
    });
}

bool GetUnstructuredDesign(BuildContext& ctx) {
    ctx.study.iNumRuns = 0;
    return true;
}

} // namespace vx
