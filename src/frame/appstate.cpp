#include "frame/appstate.h"

#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/statereset.h"
#include "platform/ui.h"

namespace vx {

namespace {
std::unique_ptr<AppState>& holder() {
    static std::unique_ptr<AppState> state = std::make_unique<AppState>();
    return state;
}

template <class T> std::shared_ptr<T>& onFirstUse(std::shared_ptr<T>& p) {
    if (!p) p = std::make_shared<T>();
    return p;
}
} // namespace

std::shared_ptr<Problem>& AppState::ThisProblem() { return onFirstUse(m_problem); }
std::shared_ptr<Study>& AppState::TempStudy() { return onFirstUse(m_tempStudy); }
std::shared_ptr<Factor>& AppState::TempFactor() { return onFirstUse(m_tempFactor); }
std::shared_ptr<RespVar>& AppState::TempRespVar() { return onFirstUse(m_tempRespVar); }

Statistics& AppState::TheStats() {
    if (!m_stats) m_stats = std::make_unique<Statistics>();
    return *m_stats;
}

AppState& app() { return *holder(); }

ModelContext& modelContext() { return app(); }

void resetAppState() {
    holder() = std::make_unique<AppState>();
    // The pieces that the platform layer keeps below the state, and those
    // of the folders above it, which register their resets there.
    paths::setProgramFolder({});
    setUi(nullptr);
    setProgress(nullptr);
    runStateResets();
}

void OnAppStateReset(std::function<void()> fn) { onStateReset(std::move(fn)); }

} // namespace vx
