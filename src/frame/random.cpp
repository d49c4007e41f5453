/*
 * Draws numbers and shuffles from one 16-bit state. Integer draws and shuffles both go through
 * GetRnd, so any draw between two shuffles changes the later one. GetNextInSequence throws until
 * Init has set a length.
 */
#include "frame/random.h"

#include "platform/vxerror.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vx {

void Random::Init(int32_t seed, int16_t n) {
    if (n < 1)
        throw VxError(ErrInvalidCall, QStringLiteral("A sequence needs at least one element"));
    m_multiplier = 965;
    m_increment = 1;
    // The mask also makes a negative seed usable: -1 becomes 65535.
    m_state = seed & 0xFFFF;
    m_position = 0;
    m_n = n;
    m_sequence.assign(static_cast<std::size_t>(n) + 1, 0);
}

float Random::GetRnd() {
    // 965 x 65535 + 1 stays well inside 32 bits.
    m_state = (m_multiplier * m_state + m_increment) % 65536;
    return static_cast<float>(static_cast<double>(m_state) / 65535.0);
}

int16_t Random::GetNextInt1ToN(int16_t n) {
    const float r = GetRnd();
    const float scaled = static_cast<float>(n) * r;
    const auto k = static_cast<int32_t>(std::floor(scaled)) + 1;
    // State 65535 gives r = 1, so n = 6 would yield 7 without this cap.
    return static_cast<int16_t>(std::min<int32_t>(k, n));
}

int16_t Random::GetNextInSequence() {
    if (m_n < 1) throw VxError(ErrInvalidCall, QStringLiteral("The sequence has not been set up"));
    if (m_position == 0) {
        for (int16_t i = 1; i <= m_n; ++i) m_sequence[static_cast<std::size_t>(i)] = i;
        for (int16_t i = 1; i < m_n; ++i) {
            // j falls in i..n, so places already drawn stay put: with n = 5 and i = 2, a draw of
            // 1..4 becomes 2..5.
            const int j = GetNextInt1ToN(static_cast<int16_t>(m_n - i + 1)) + i - 1;
            std::swap(m_sequence[static_cast<std::size_t>(i)], m_sequence[static_cast<std::size_t>(j)]);
        }
    }
    ++m_position;
    const int16_t element = m_sequence[static_cast<std::size_t>(m_position)];
    // Position 0 marks a shuffle as due on the next call.
    if (m_position >= m_n) m_position = 0;
    return element;
}

} // namespace vx
