#pragma once
// The program's pseudo-random generator: uniform numbers in [0, 1).
//
// Everything that draws at random (run orders and the like) draws from the one
// instance programRandom(), which start-up seeds once; it is part of the
// application state. Routines that draw take
// the generator as an argument defaulting to that instance, so a test can pass
// a generator with a fixed seed, or a subclass that returns chosen numbers.

#include <cstdint>
#include <random>

namespace vx {

class RandomGen {
public:
    explicit RandomGen(uint32_t seed = 5489u) : m_engine(seed) {}
    virtual ~RandomGen() = default;
    RandomGen(const RandomGen&) = delete;
    RandomGen& operator=(const RandomGen&) = delete;

    void seed(uint32_t s) { m_engine.seed(s); }
    // Seeds from the clock and the system's entropy source.
    void seedFromClock();

    // The next number, uniform in [0, 1) with 53 random bits.
    virtual double uniform();

private:
    std::mt19937 m_engine;
};

// The program's one generator.
RandomGen& programRandom();

} // namespace vx
