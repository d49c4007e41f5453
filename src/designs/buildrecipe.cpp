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
        for (int r = 1; r <= n; ++r) {
            std::vector<int> levels(static_cast<size_t>(nF));
            for (int j = 1; j <= nF; ++j) {
                std::vector<float> entries;
                for (int pos : dc[size_t(j - 1)])
                    entries.push_back(s.Contrasts.item(pos)->fGetLevel(r));
                levels[size_t(j - 1)] = recipe::levelCode(entries, L[size_t(j - 1)], fold);
            }
            s.Treatments.add(build::run(levels), QString::number(r));
        }
        for (int j = 1; j <= nF; ++j) {
            for (int pos : dc[size_t(j - 1)])
                s.SetContrastMeaning(*s.Contrasts.item(pos), j);
            for (int pos : ndc[size_t(j - 1)])
                s.SetContrastMeaning(*s.Contrasts.item(pos), j);
        }
        return true;
    });
}

} // namespace vx
