// Designs from the recipes of the designs database: the recipe's base
// contrast table becomes the study's contrasts, and its treatment rows say
// which of those contrasts code each factor's levels. A central composite
// recipe stores each factor's coded value in every run instead.

#include "designs/buildsupport.h"
#include "designs/designsdb.h"
#include "designs/recipecoding.h"
#include "model/contrast.h"
#include "model/study.h"
#include "model/treatment.h"
#include "platform/vxerror.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <numeric>

namespace vx {

namespace {

constexpr int MaxRecipeFactors = 31;

Contrast& contrastAt(const Study& s, int position, const QString& recipe) {
    if (position < 1 || position > s.Contrasts.count())
        throw VxError(ErrInvalidCall,
                      QStringLiteral("Recipe %1 codes a factor with contrast %2, which its base "
                                     "table does not have")
                          .arg(recipe)
                          .arg(position));
    return *s.Contrasts.item(position);
}

// Weighted Helmert contrasts over groups of runs: contrast k sets group k
// against the groups before it, each run of those taking minus the size of
// group k and each run of group k the size of the groups before, so that
// every contrast sums to zero and any two are orthogonal. groupOf gives each
// run's group (0-based), -1 for a run outside every group.
std::vector<std::vector<float>> helmertOverGroups(const std::vector<int>& groupOf, int groups) {
    std::vector<int> size(size_t(groups), 0);
    for (int g : groupOf)
        if (g >= 0) ++size[size_t(g)];
    std::vector<std::vector<float>> out;
    int before = size.empty() ? 0 : size[0];
    for (int k = 1; k < groups; ++k) {
        const int d = std::gcd(before, size[size_t(k)]);
        std::vector<float> c;
        for (int g : groupOf)
            c.push_back(g < 0 || g > k ? 0.0f
                        : g < k        ? float(-size[size_t(k)] / d)
                                       : float(before / d));
        out.push_back(std::move(c));
        before += size[size_t(k)];
    }
    return out;
}

// A factor of 5 to 7 levels coded by three two-level contrasts whose eight
// codes are folded onto its levels: the seven contrasts of its plane span
// every comparison of codes, but most of them compare codes that are one
// level, so they are not this factor's main effect. They are rewritten in
// place (same positions and names) into its L - 1 level comparisons, tied to
// it, followed by comparisons of codes within a level, which belong to no
// factor. The rewritten columns are combinations of the old ones, so no
// alias word holds for them, and words naming them elsewhere are dropped.
void refitFoldedFactor(Study& s, const std::vector<int>& positions, const std::vector<int>& codes,
                       const std::vector<int>& levelOf, int levels) {
    const int runs = int(codes.size());
    std::vector<int> levelGroup(static_cast<size_t>(runs));
    for (int r = 0; r < runs; ++r)
        levelGroup[size_t(r)] = levelOf[size_t(r)] - 1;
    std::vector<std::vector<float>> columns = helmertOverGroups(levelGroup, levels);
    for (int l = 1; l <= levels; ++l) {
        std::vector<int> within; // the codes of level l, in order
        for (int r = 0; r < runs; ++r)
            if (levelOf[size_t(r)] == l &&
                std::find(within.begin(), within.end(), codes[size_t(r)]) == within.end())
                within.push_back(codes[size_t(r)]);
        std::sort(within.begin(), within.end());
        std::vector<int> group(static_cast<size_t>(runs), -1);
        for (int r = 0; r < runs; ++r)
            if (levelOf[size_t(r)] == l)
                group[size_t(r)] = int(std::find(within.begin(), within.end(), codes[size_t(r)]) -
                                       within.begin());
        for (auto& c : helmertOverGroups(group, int(within.size())))
            columns.push_back(std::move(c));
    }
    if (columns.size() != positions.size())
        throw VxError(ErrInvalidCall,
                      QStringLiteral("The coding contrasts of a factor with %1 levels do not "
                                     "span its codes")
                          .arg(levels));
    QSet<QChar> rewritten;
    for (size_t i = 0; i < positions.size(); ++i) {
        Contrast& c = *s.Contrasts.item(positions[i]);
        build::setEntries(c, columns[i]);
        c.sAliases.clear();
        if (c.sName.size() == 1) rewritten.insert(c.sName[0]);
    }
    for (const auto& c : s.Contrasts) {
        if (c->sAliases.isEmpty()) continue;
        QStringList kept;
        for (const QString& word : c->sAliases.split(u','))
            if (std::none_of(word.begin(), word.end(),
                             [&](QChar letter) { return rewritten.contains(letter); }))
                kept << word;
        c->sAliases = kept.join(u',');
    }
}

// Whether the contrast takes one value at each level of the factor, that is
// whether it compares the factor's levels and nothing else.
bool isFunctionOfLevel(const Contrast& c, const std::vector<int>& levelOf) {
    std::map<int, float> value;
    for (size_t r = 0; r < levelOf.size(); ++r) {
        const float v = c.fGetLevel(int(r) + 1);
        const auto [it, fresh] = value.emplace(levelOf[r], v);
        if (!fresh && it->second != v) return false;
    }
    return true;
}

} // namespace

bool GetDatabaseDesign(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetDatabaseDesign"), [&] {
        Study& s = ctx.study;
        Design& row = ctx.row;
        const QString id = row.sTag;
        const std::vector<int> L = build::factorLevels(s);
        const int nF = int(L.size());
        if (nF > MaxRecipeFactors)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("A recipe serves at most %1 factors").arg(MaxRecipeFactors));

        DesignsDb db;
        if (!build::openDesigns(db, ctx.designsPath)) return false;
        row.iFlag = ctx.cls.iTwoLevelNumeric;
        const RecipeRow recipe = db.recipe(id);
        if (recipe.FullyCrossed == u"Y") row.iFlag |= DesFactorial;
        if (recipe.Reflectable == u"Y") row.iFlag |= DesReflectable;
        const auto fold = recipe::foldTable(recipe.Mod8);
        const int n = db.situationRuns(id);
        s.iNumRuns = static_cast<int16_t>(n);
        for (const BaseContrastRow& b : db.baseTable(recipe.BaseCode, n)) {
            auto c = std::make_shared<Contrast>();
            c->Clear();
            c->sName = b.Contrast;
            build::setEntries(*c, b.entries);
            c->sAliases = b.Alias;
            s.Contrasts.add(c);
        }
        const std::vector<TreatmentRow> rows = db.recipeTreatments(id, L);
        db.close();
        std::vector<std::vector<int>> dc, ndc;
        for (const TreatmentRow& t : rows) {
            dc.push_back(recipe::listPositions(t.DC));
            ndc.push_back(recipe::listPositions(t.NDC));
            for (int pos : dc.back())
                contrastAt(s, pos, id);
        }

        if (row.idbFlags & 4) {
            // Central composite: each factor's value is the entry of its
            // first coding contrast, stored as a number.
            row.iFlag = static_cast<int16_t>((row.iFlag | DesCentralComposite) & ~DesTwoLevel);
            std::vector<Contrast*> coding;
            for (int j = 1; j <= nF; ++j) {
                Contrast& c = contrastAt(s, dc[size_t(j - 1)].empty() ? 0 : dc[size_t(j - 1)][0], id);
                c.iMain = static_cast<int16_t>(j);
                c.sMain = QStringLiteral("1v2");
                coding.push_back(&c);
            }
            for (int r = 1; r <= n; ++r) {
                auto t = std::make_shared<Treatment>();
                t->InitCCD();
                for (Contrast* c : coding)
                    t->Append(c->fGetLevel(r));
                s.Treatments.add(t, QString::number(r));
            }
            return true;
        }

        for (const auto& positions : ndc)
            for (int pos : positions)
                contrastAt(s, pos, id);
        // levelOf[j][r] and codeOf[j][r]: factor j + 1's level and unfolded
        // code in run r + 1.
        std::vector<std::vector<int>> levelOf(static_cast<size_t>(nF)), codeOf(static_cast<size_t>(nF));
        for (int r = 1; r <= n; ++r) {
            std::vector<int> levels(static_cast<size_t>(nF));
            for (int j = 1; j <= nF; ++j) {
                std::vector<float> entries;
                for (int pos : dc[size_t(j - 1)])
                    entries.push_back(s.Contrasts.item(pos)->fGetLevel(r));
                levels[size_t(j - 1)] = recipe::levelCode(entries, L[size_t(j - 1)], fold);
                levelOf[size_t(j - 1)].push_back(levels[size_t(j - 1)]);
                codeOf[size_t(j - 1)].push_back(recipe::rawCode(entries, L[size_t(j - 1)]));
            }
            s.Treatments.add(build::run(levels), QString::number(r));
        }
        for (int j = 1; j <= nF; ++j) {
            std::vector<int> coding = dc[size_t(j - 1)];
            coding.insert(coding.end(), ndc[size_t(j - 1)].begin(), ndc[size_t(j - 1)].end());
            const int codes = 1 << dc[size_t(j - 1)].size();
            if (L[size_t(j - 1)] >= 5 && L[size_t(j - 1)] < codes &&
                int(coding.size()) == codes - 1)
                refitFoldedFactor(s, coding, codeOf[size_t(j - 1)], levelOf[size_t(j - 1)],
                                  L[size_t(j - 1)]);
            // Only a contrast that compares this factor's levels is its main
            // effect; any other keeps its own meaning.
            for (int pos : coding)
                if (isFunctionOfLevel(*s.Contrasts.item(pos), levelOf[size_t(j - 1)]))
                    s.SetContrastMeaning(*s.Contrasts.item(pos), j);
        }
        return true;
    });
}

} // namespace vx
