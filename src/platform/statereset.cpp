#include "platform/statereset.h"

#include <vector>

namespace vx {

namespace {

std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void onStateReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void runStateResets() {
    // A reset may register another; the copy runs those registered so far.
    const auto registered = resets();
    for (const auto& reset : registered)
        reset();
}

} // namespace vx
