#include "model/randomgen.h"

#include "model/modelcontext.h"

#include <chrono>

namespace vx {

void RandomGen::seedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device entropy;
    std::seed_seq seq{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), entropy()};
    m_engine.seed(seq);
}

double RandomGen::uniform() {
    // 27 + 26 bits make a double in [0, 1); never 1, unlike some library helpers.
    const uint32_t a = m_engine() >> 5;
    const uint32_t b = m_engine() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

RandomGen& programRandom() {
    return modelContext().randomGen();
}

} // namespace vx
