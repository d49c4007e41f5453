// The document file handed to Problem::Load; whatever loads saves again.

#include "fuzzsupport.h"

#include "frame/appstate.h"
#include "model/problem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        vx::fuzz::installSilentUi();
        vx::settings().DefaultReps = 2;
        return true;
    }();
    (void)ready;
    const QString file = vx::fuzz::scratchFile(QStringLiteral("input.VRQ"));
    if (!vx::fuzz::writeFile(file, data, size)) return 0;
    vx::Problem p;
    if (p.Load(file)) p.Save(vx::fuzz::scratchFile(QStringLiteral("out.VRQ")));
    return 0;
}
