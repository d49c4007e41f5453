// Two-level fractions 2^(k-p) from generator words.
//
// The first k - p factors form a full two-level factorial; each generated
// factor is the product of the base factors its word names. A word is a set
// of contrast letters; the product of two words is the set of the letters in
// exactly one of them, and its column the run-by-run product of the letters'
// +-1 columns. The defining words (products of generator words) give every
// alias: an effect's aliases are its word times each defining word.

#include "designs/buildsupport.h"
#include "designs/designsdb.h"
#include "model/coefcode.h"
#include "model/contrast.h"
#include "model/study.h"
#include "model/treatment.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <bit>
#include <cstdint>

namespace vx {

namespace {

// A word as the set of its letters: bit i - 1 for contrast letter i.
using Word = uint64_t;

constexpr Word letterBit(int i) {
    return Word(1) << (i - 1);
}

int length(Word w) {
    return std::popcount(w);
}

// The letters in increasing character-code order, which is letter order.
QString wordText(Word w) {
    QString s;
    for (int i = 1; i <= coef::kMaxLetters; ++i)
        if (w & letterBit(i)) s += coef::contrastLetter(i);
    return s;
}

Word parseWord(const QString& text, int k) {
    Word w = 0;
    for (const QChar ch : text) {
        const int i = coef::letterIndex(ch);
        if (i < 1 || i > k)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The generator word %1 names a factor that the study "
                                         "does not have")
                              .arg(text));
        w ^= letterBit(i);
    }
    return w;
}

// The product of the main-effect columns of the word's letters.
std::vector<float> columnOf(Word w, const std::vector<std::vector<float>>& mains, int n) {
    std::vector<float> v(static_cast<size_t>(n), 1.0f);
    for (int i = 1; i <= int(mains.size()); ++i)
        if (w & letterBit(i))
            for (int r = 0; r < n; ++r)
                v[size_t(r)] *= mains[size_t(i - 1)][size_t(r)];
    return v;
}

struct Effect {
    Word word;
    QString aliases;
};

} // namespace

bool Get2kpDesign(BuildContext& ctx) {
    return build::guarded(QStringLiteral("Get2kpDesign"), [&] {
        Study& s = ctx.study;
        QString param = ctx.row.sTag2;
        const int k = static_cast<int>(num::leadingNumber(PopCommaItem(param)));
        const int p = static_cast<int>(num::leadingNumber(PopCommaItem(param)));
        if (k != s.Factors.count() || k > coef::kMaxLetters || p < 1 || p >= k)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("A 2^(%1-%2) fraction does not suit a study of %3 "
                                         "factors")
                              .arg(k)
                              .arg(p)
                              .arg(s.Factors.count()));

        DesignsDb db;
        if (!build::openDesigns(db, ctx.designsPath)) return false;
        const Static2kpRow row = db.fraction(k, p);
        db.close();
        const int base = k - p;
        // The runs come from the bits of the run number.
        if (base > 14 || row.Runs != (1 << base))
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The designs database gives the 2^(%1-%2) fraction %3 "
                                         "runs instead of %4")
                              .arg(k)
                              .arg(p)
                              .arg(row.Runs)
                              .arg(1 << std::min(base, 30)));
        const int n = row.Runs;
        const int maxI = row.MaxI;
        s.iNumRuns = static_cast<int16_t>(n);

        // Base factor j is at level 2 where bit (k - p - j) of r - 1 is set:
        // factor 1 changes slowest.
        std::vector<std::vector<float>> mains(static_cast<size_t>(k), std::vector<float>(size_t(n), 0.0f));
        std::vector<std::vector<int>> levels(static_cast<size_t>(n), std::vector<int>(size_t(k), 1));
        for (int r = 0; r < n; ++r)
            for (int j = 1; j <= base; ++j) {
                const bool high = (r >> (base - j)) & 1;
                levels[size_t(r)][size_t(j - 1)] = high ? 2 : 1;
                mains[size_t(j - 1)][size_t(r)] = high ? 1.0f : -1.0f;
            }

        std::vector<Word> generators;
        for (const QString& text : row.F)
            generators.push_back(parseWord(text, k));
        // Each generated factor is the product of its word's other letters.
        for (int g = 1; g <= p; ++g) {
            const QString& text = row.F[g - 1];
            const int i = base + g;
            const Word product = parseWord(text.left(text.size() - 1), k);
            const std::vector<float> v = columnOf(product, mains, n);
            for (int r = 0; r < n; ++r) {
                mains[size_t(i - 1)][size_t(r)] = v[size_t(r)];
                levels[size_t(r)][size_t(i - 1)] = v[size_t(r)] == 1.0f ? 2 : 1;
            }
        }

        // The defining words of at most six letters, in the order of the
        // generator subsets they come from.
        std::vector<Word> defining;
        for (uint32_t w = 1; w < (uint32_t(1) << p); ++w) {
            Word d = 0;
            for (int b = 0; b < p; ++b)
                if (w & (uint32_t(1) << b)) d ^= generators[size_t(b)];
            if (length(d) <= 6) defining.push_back(d);
        }

        std::vector<Effect> effects;
        for (int i = 1; i <= k; ++i) {
            QString list;
            for (Word d : defining) {
                const Word w = letterBit(i) ^ d;
                if (length(w) >= 2 && length(w) <= maxI) AddCommaItem(list, wordText(w));
            }
            effects.push_back({letterBit(i), list});
        }
        // An interaction gets a contrast unless a main effect, or an effect
        // of its order whose word comes first, already carries it.
        const auto interaction = [&](Word word, int order) {
            const QString name = wordText(word);
            QString list;
            for (Word d : defining) {
                const Word w = word ^ d;
                const int len = length(w);
                if (len < order) return;
                if (len == order) {
                    const QString alias = wordText(w);
                    if (alias < name) return;
                    list += u',' + alias;
                } else if (order == 2 && len == 3 && maxI == 3) {
                    list += u',' + wordText(w);
                }
            }
            effects.push_back({word, list.mid(1)});
        };
        for (int i = 1; i < k; ++i)
            for (int j = i + 1; j <= k; ++j)
                interaction(letterBit(i) | letterBit(j), 2);
        if (row.Resolution > 3)
            for (int i = 1; i <= k - 2; ++i)
                for (int j = i + 1; j < k; ++j)
                    for (int l = j + 1; l <= k; ++l)
                        interaction(letterBit(i) | letterBit(j) | letterBit(l), 3);

        for (int r = 1; r <= n; ++r)
            s.Treatments.add(build::run(levels[size_t(r - 1)]), QString::number(r));
        for (size_t e = 0; e < effects.size(); ++e) {
            auto c = std::make_shared<Contrast>();
            c->Clear();
            c->sName = wordText(effects[e].word);
            c->sAliases = effects[e].aliases;
            if (e < size_t(k)) c->iMain = static_cast<int16_t>(e + 1);
            build::setEntries(*c, e < size_t(k) ? mains[e] : columnOf(effects[e].word, mains, n));
            s.Contrasts.add(c);
        }
        for (int i = 1; i <= k; ++i)
            s.SetContrastMeaning(*s.Contrasts.item(i), i);
        return true;
    });
}

} // namespace vx
