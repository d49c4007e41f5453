#include "designs/designbuild.h"

#include "designs/buildsupport.h"
#include "designs/designsdb.h"
#include "frame/language.h"
#include "model/coefcode.h"
#include "model/contrast.h"
#include "model/study.h"
#include "model/treatment.h"
#include "platform/numtext.h"
#include "platform/vxerror.h"

namespace vx {

namespace build {

bool openDesigns(DesignsDb& db, const QString& path) {
    if (db.open(path)) return true;
    ErrorBox(uiText("MNerrg", "The designs database cannot be opened."));
    return false;
}

std::vector<int> factorLevels(const Study& study) {
    std::vector<int> levels;
    for (const auto& item : study.Factors)
        levels.push_back(study.GetPFactorLevelsCount(item->sText));
    return levels;
}

void setEntries(Contrast& c, const std::vector<float>& entries) {
    QString text(qsizetype(entries.size()) * 2, Qt::Uninitialized);
    QChar* out = text.data();
    for (float v : entries) {
        if (!coef::encodeInto(v, out))
            throw VxError(ErrOverflow,
                          QStringLiteral("The contrast %1 would need the coefficient %2, which a "
                                         "contrast cannot hold")
                              .arg(c.sName, num::userSingleText(v)));
        out += 2;
    }
    c.sLevels = text;
}

std::shared_ptr<Treatment> run(const std::vector<int>& levels) {
    auto t = std::make_shared<Treatment>();
    t->SetZero(int(levels.size()));
    for (size_t j = 0; j < levels.size(); ++j)
        t->SetLevel(int(j) + 1, levels[j]);
    return t;
}

} // namespace build

namespace {

using Builder = bool (*)(BuildContext&);

// The builders that need no dialog, by kind; recipes are every other kind.
Builder plainBuilder(const QString& tag) {
    if (tag == designkind::TwoKP) return Get2kpDesign;
    if (tag == designkind::Block1) return GetBlocked1;
    if (tag == designkind::Block2) return GetLatinSquare;
    if (tag == designkind::Single) return GetSingleFactorDesign;
    if (tag == designkind::Unstructured) return GetUnstructuredDesign;
    if (tag == designkind::FullyX) return GetFullyCrossed;
    return nullptr;
}

const std::function<bool(BuildContext&)>* dialogBuilder(const QString& tag,
                                                        const DialogBuilders& dialogs) {
    if (tag == designkind::User) return &dialogs.userDesign;
    if (tag == designkind::TwoFract) return &dialogs.fractionalDesign;
    return nullptr;
}

} // namespace

bool CanBuild(const Design& row, const DialogBuilders& dialogs) {
    const auto* d = dialogBuilder(row.sTag, dialogs);
    return !d || bool(*d);
}

bool BuildDesign(BuildContext& ctx, const DialogBuilders& dialogs) {
    if (const auto* d = dialogBuilder(ctx.row.sTag, dialogs)) return *d && (*d)(ctx);
    if (Builder b = plainBuilder(ctx.row.sTag)) return b(ctx);
    return GetDatabaseDesign(ctx);
}

} // namespace vx
