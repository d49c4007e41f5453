// The designs database opened damaged: every reader either answers or
// raises its error; none may crash, hang or read out of bounds.

#include "fuzzsupport.h"

#include "designs/designsdb.h"
#include "platform/vxerror.h"

#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vx::fuzz::installSilentUi();
    const QString file = vx::fuzz::scratchFile(QStringLiteral("DESIGNS.db"));
    if (!vx::fuzz::buildDatabase(data, size, file)) return 0;
    vx::DesignsDb db;
    if (!db.open(file)) return 0;
    const auto attempt = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const std::exception&) {
        }
    };
    QStringList recipes;
    attempt([&] {
        for (const auto& s : db.situations()) recipes << s.RecipeID;
    });
    for (int k = 2; k <= 6; ++k) {
        attempt([&] { (void)db.fractions(k); });
        attempt([&] { (void)db.fraction(k, 1); });
    }
    for (int n : {2, 3, 4, 8}) attempt([&] { (void)db.orthoCon(n); });
    attempt([&] { recipes << db.baseCodes(); });
    recipes << QStringLiteral("L8");
    for (const QString& id : recipes.mid(0, 6)) {
        attempt([&] {
            const vx::RecipeRow r = db.recipe(id);
            const int runs = db.situationRuns(id);
            (void)db.baseTable(r.BaseCode, runs);
            (void)db.baseTableShape(r.BaseCode);
            (void)db.baseTableAsStored(r.BaseCode, runs);
        });
        attempt([&] { (void)db.treatments(id); });
        attempt([&] { (void)db.recipeTreatments(id, {2, 2, 3}); });
    }
    return 0;
}
