#pragma once
// Random: a 16-bit linear congruential generator (x := 965 x + 1 mod 65536,
// which runs through all 65536 states before it repeats) and a shuffled
// sequence of 1 to n drawn from it. The statistics-table test panel shows
// what it gives; it keeps its own state and never touches the program's
// generator.

#include <cstdint>
#include <vector>

namespace vx {

class Random {
public:
    // Multiplier 965, increment 1, the state := the low 16 bits of seed, and a
    // new sequence of 1 to n due. n must be at least 1.
    void Init(int32_t seed, int16_t n);
    // Advances the generator: state / 65535, so 0 and 1 can both come.
    float GetRnd();
    // A whole number from 1 to n.
    int16_t GetNextInt1ToN(int16_t n);
    // The next element of a shuffle of 1 to n; after n elements the next
    // call shuffles afresh, from 1, 2, ..., n, with the generator as it stands.
    int16_t GetNextInSequence();

    int32_t state() const { return m_state; }
    void setState(int32_t state) { m_state = state & 0xFFFF; }

private:
    int32_t m_state = 0;
    int32_t m_multiplier = 965;
    int32_t m_increment = 1;
    int16_t m_n = 0;
    int16_t m_position = 0;
    std::vector<int16_t> m_sequence; // elements 1 to n; 0 unused
};

} // namespace vx
