// Study: centre points, axial points and locking.

#include "model/study.h"

#include "model/modelcontext.h"
#include "model/problem.h"
#include "platform/vxerror.h"

namespace vx {

// Both point operations append runs after the old ones and keep everything
// the old runs hold: values, flags, run order and notes. The run order stays
// what iSequence says it is:
// - in a randomised study without data the whole design is randomised again;
// - in a randomised study with data the runs already carried out keep their
//   places and the new runs follow them in random order;
// - in a study run in standard order the new runs follow in run order.

void Study::AddCentrePoints(int n, RandomGen& gen) {
    if (n < 1) return;
    const int k = Factors.count();
    const int oldRuns = iNumRuns;
    for (int i = 1; i <= n; ++i) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(k);
        Treatments.add(t);
    }
    for (const auto& c : Contrasts)
        for (int i = 1; i <= n; ++i)
            c->fSetLevel(oldRuns + i, 0.0f);
    extendDataArray(n, gen);
}

void Study::AddAxialPoints(float alpha, RandomGen& gen) {
    // The factors' contrasts carry +-alpha on the axial runs: an alpha they
    // would read back as another number is refused before anything changes.
    if (!Contrasts.isEmpty()) {
        Contrast probe;
        probe.fSetLevel(1, alpha);
        probe.fSetLevel(1, -alpha);
    }
    const int k = Factors.count();
    const int oldRuns = iNumRuns;
    for (int i = 1; i <= 2 * k; ++i) {
        auto t = std::make_shared<Treatment>();
        t->InitCCD();
        for (int f = 1; f <= k; ++f)
            t->Append(i == 2 * f - 1 ? alpha : (i == 2 * f ? -alpha : 0.0f));
        Treatments.add(t);
    }
    for (const auto& c : Contrasts)
        for (int i = 1; i <= 2 * k; ++i) {
            const float v = i == 2 * c->iMain - 1 ? alpha : (i == 2 * c->iMain ? -alpha : 0.0f);
            c->fSetLevel(oldRuns + i, v);
        }
    extendDataArray(2 * k, gen);
}

void Study::LockMe() {
    // Copy everything first: a lock that misses a definition is no lock, so
    // the study changes only when every copy has been made.
    const Problem& problem = *modelContext().ThisProblem();
    KeyedList<Factor> factors;
    for (const auto& item : Factors) {
        const auto source = problem.Factors.find(item->sText);
        if (!source)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The study cannot be locked: its factor %1 is not in "
                                         "the problem")
                              .arg(item->sText));
        auto copy = std::make_shared<Factor>();
        copy->Clear();
        copy->sKey = source->sKey;
        copy->sName = source->sName;
        copy->sAbbr = source->sAbbr;
        copy->sDesc = source->sDesc;
        copy->iFlag = source->iFlag;
        copy->Levels = source->Levels;
        factors.add(copy, copy->sKey);
    }
    KeyedList<RespVar> respVars;
    for (const auto& srv : StudyRespVars) {
        const auto source = problem.RespVars.find(srv->sKey);
        if (!source)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The study cannot be locked: its response variable %1 "
                                         "is not in the problem")
                              .arg(srv->sKey));
        respVars.add(std::make_shared<RespVar>(*source), source->sKey);
    }
    MyFactors = std::move(factors);
    MyRespVars = std::move(respVars);
    iFlag = static_cast<int16_t>(iFlag | StudyLocked);
}

} // namespace vx
