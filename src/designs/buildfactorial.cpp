// Full factorial and single-factor designs: every combination of the
// factors' levels is one run, and each factor with n levels brings the n - 1
// orthogonal contrasts of the designs database. The full factorial adds every
// product of contrasts of different factors, one contrast per degree of
// freedom; where those products would be too large to store, the factors
// that make them so bring a compact basis instead (factorialbasis.h).

#include "designs/buildsupport.h"
#include "designs/designsdb.h"
#include "designs/factorialbasis.h"
#include "model/contrast.h"
#include "model/study.h"
#include "model/treatment.h"
#include "platform/vxerror.h"

namespace vx {

namespace {

struct Column {
    QString name;
    int iMain = 0;
    QString sMain;
    std::vector<float> entries;
};

} // namespace

bool GetFullyCrossed(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetFullyCrossed"), [&] {
        Study& s = ctx.study;
        const std::vector<int> L = build::factorLevels(s);
        const int nF = int(L.size());
        if (nF == 0)
            throw VxError(ErrInvalidCall, QStringLiteral("The study has no factors to cross"));
        int64_t runs = 1;
        for (int n : L) {
            if (n < 2 || n > 8)
                throw VxError(ErrInvalidCall,
                              QStringLiteral("A factor with %1 levels cannot be crossed; a factor "
                                             "has 2 to 8 levels")
                                  .arg(n));
            runs *= n;
        }
        if (runs > MaxFullFactorialRuns)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The full factorial would have %1 runs; at most %2 can "
                                         "be built")
                              .arg(runs)
                              .arg(MaxFullFactorialRuns));
        const int N = int(runs);

        // An odometer over the factors, the last turning fastest.
        std::vector<std::vector<int>> levels(static_cast<size_t>(N));
        std::vector<int> current(static_cast<size_t>(nF), 1);
        for (int r = 0; r < N; ++r) {
            levels[size_t(r)] = current;
            for (int j = nF - 1; j >= 0; --j) {
                if (++current[size_t(j)] <= L[size_t(j)]) break;
                current[size_t(j)] = 1;
            }
        }
        for (int r = 1; r <= N; ++r)
            s.Treatments.add(build::run(levels[size_t(r - 1)]), QString::number(r));
        s.iNumRuns = static_cast<int16_t>(N);

        DesignsDb db;
        if (!build::openDesigns(db, ctx.designsPath)) return false;
        std::vector<std::vector<OrthoConRow>> polynomials;
        std::vector<double> largest;
        for (int n : L) {
            polynomials.push_back(db.orthoCon(n));
            largest.push_back(factorial::polynomialLargest(polynomials.back(), n));
        }
        db.close();
        const auto compact = factorial::compactFactors(L, largest);
        if (!compact)
            throw VxError(ErrOverflow,
                          QStringLiteral("The products of these factors' contrasts are too large "
                                         "for a contrast to hold"));

        std::vector<Column> cols;
        int counter = 1;
        for (int j = 1; j <= nF; ++j) {
            const int n = L[size_t(j - 1)];
            std::vector<std::pair<QString, std::vector<float>>> basis;
            if ((*compact)[size_t(j - 1)]) {
                // Named by the meaning rule once the runs are in the study.
                for (const auto& c : factorial::compactContrasts(n))
                    basis.push_back({QString(), std::vector<float>(c.begin(), c.end())});
            } else {
                for (const OrthoConRow& row : polynomials[size_t(j - 1)])
                    basis.push_back({row.ConName, factorial::polynomialCoefficients(row, n)});
            }
            for (const auto& [meaning, c] : basis) {
                Column col;
                col.name = Contrast().GetName(counter++);
                col.iMain = j;
                col.sMain = meaning;
                for (int r = 0; r < N; ++r)
                    col.entries.push_back(c[size_t(levels[size_t(r)][size_t(j - 1)] - 1)]);
                cols.push_back(std::move(col));
            }
        }

        // Each pass multiplies every main effect into the products of the
        // pass before whose factors all come after its own, so every
        // combination of contrasts of different factors is made once, order
        // by order, the names of an order in alphabetical order.
        const size_t m = cols.size();
        size_t first = 0, last = m; // the range of the pass: [first, last)
        for (int pass = 1; pass < nF; ++pass) {
            for (size_t a = 0; a < m; ++a)
                for (size_t b = first; b < last; ++b) {
                    if (cols[a].iMain >= cols[b].iMain) continue;
                    Column p;
                    p.name = cols[a].name + cols[b].name;
                    p.iMain = cols[a].iMain;
                    p.entries.resize(size_t(N));
                    for (int r = 0; r < N; ++r)
                        p.entries[size_t(r)] = cols[a].entries[size_t(r)] * cols[b].entries[size_t(r)];
                    cols.push_back(std::move(p));
                }
            first = last;
            last = cols.size();
        }

        for (size_t i = 0; i < cols.size(); ++i) {
            auto c = std::make_shared<Contrast>();
            c->Clear();
            c->sName = cols[i].name;
            build::setEntries(*c, cols[i].entries);
            if (i < m) {
                c->sMain = cols[i].sMain;
                c->iMain = static_cast<int16_t>(cols[i].iMain);
                if (c->sMain.isEmpty()) s.SetContrastMeaning(*c, c->iMain);
            }
            s.Contrasts.add(c);
        }
        return true;
    });
}

bool GetSingleFactorDesign(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetSingleFactorDesign"), [&] {
        Study& s = ctx.study;
        const int n = s.GetPFactorLevelsCount(s.GetFactorKey(1));
        if (n < 2 || n > 8)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("A single-factor design needs a factor of 2 to 8 levels"));
        s.iNumRuns = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r)
            s.Treatments.add(build::run({r}), QString::number(r));

        DesignsDb db;
        if (!build::openDesigns(db, ctx.designsPath)) return false;
        int m = 0;
        for (const OrthoConRow& row : db.orthoCon(n)) {
            auto c = std::make_shared<Contrast>();
            c->Clear();
            c->SetName(++m);
            c->sMain = row.ConName;
            c->iMain = 1;
            build::setEntries(*c, factorial::polynomialCoefficients(row, n));
            s.Contrasts.add(c);
        }
        return true;
    });
}

} // namespace vx
