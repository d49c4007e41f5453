#pragma once
// Studies that look like a factory's, drawn from a seed: the data no fixture
// of ours was written for. One seed always gives the same study, on every
// machine and with every standard library (the generator is its own).
//
//   FactoryStudy f = makeFactoryStudy(seed);          // a problem with one study and data
//   f.install();                                      // the open problem, s1 current
//   forEachFactorySeed({1, 2, 3}, [&](uint64_t seed) { ... });
//
// What a drawn study holds:
// - 1 to 4 factors of 2 to 8 levels; numeric levels that are not round steps
//   (0.125 / 0.25 / 0.5, 150 / 172.5 / 195, -17.5 / 22.5 ...) or text levels;
// - factor, level and response names of up to 40 characters that share a long
//   start and differ in the middle or only at the end, with letters such as
//   ä, ß and – (every character one the document's windows-1252 can hold);
// - a design built by the program's own builders from the design table: a full
//   factorial (mixed levels too), a 2^(k-p) fraction, one factor alone, a
//   recipe of the designs database when asked; two-level numeric designs
//   sometimes with centre points;
// - 1 to 4 replications, in a random run order;
// - 1 to 3 responses, each spread over 1e-7 to 1e7 about an offset of either
//   sign (near 250,000 with a spread of 0.15, near 3e-5, -1,200, -2,000,000,
//   12,345,000 ...), stored as singles;
// - sometimes empty cells, and runs with no observation at all.
//
// Seeds: forEachFactorySeed runs a check for a fixed list of seeds and one
// new seed of this run (from the clock), each under a SCOPED_TRACE that names
// the seed, so a failure says which study failed. VARIDEX_FACTORY_SEED=<seed>
// (or a comma-separated list) replays exactly those seeds instead.

#include "model/problem.h"
#include "model/randomgen.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// splitmix64: the same numbers from the same seed everywhere.
class FactoryRandom : public RandomGen {
public:
    explicit FactoryRandom(uint64_t seed) : m_state(seed) {}
    uint64_t next();
    // Uniform in [0, 1) with 53 random bits; also what the design builders
    // and the run order draw through RandomGen.
    double uniform() override;
    // Uniform in lo..hi, both included.
    int between(int lo, int hi);
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    bool chance(double p) { return uniform() < p; }
    template <class T> const T& pick(const std::vector<T>& v) {
        return v[size_t(between(0, int(v.size()) - 1))];
    }

private:
    uint64_t m_state;
};

// The kinds of design a drawn study may have.
enum FactoryDesigns : unsigned {
    FactoryFull = 1,     // every combination of the levels, mixed levels too
    FactoryFraction = 2, // 2^(k-p) fractions of the designs database
    FactoryRecipe = 4,   // the other designs of the database (screening, surfaces)
    FactoryCentre = 8,   // centre points added to two-level numeric designs
};

// What may be drawn. Each range is inclusive.
struct FactoryShape {
    int minFactors = 1, maxFactors = 4;
    int minLevels = 2, maxLevels = 8;
    int minReps = 1, maxReps = 4;
    int minResponses = 1, maxResponses = 3;
    // Every factor numeric (text levels cannot be coded), or every one text.
    bool allNumeric = false;
    bool allText = false;
    unsigned designs = FactoryFull | FactoryFraction | FactoryCentre;
    // Runs of the design at most (level counts are lowered to keep a full
    // factorial within it).
    int maxRuns = 128;
    // The chance that a study has empty cells (then each observation is
    // empty with a chance of 1 in 12), and that it has one or two runs with
    // no observation at all. Both 0: complete data.
    double emptyCells = 0.3;
    double emptyRuns = 0.2;
};

// How a response was drawn: its values are offset + spread * (effects of the
// levels + noise), the noise of about unit size.
struct FactoryResponse {
    QString key;
    double offset = 0;
    double spread = 1;
};

struct FactoryStudy {
    uint64_t seed = 0;
    std::shared_ptr<Problem> problem;
    std::shared_ptr<Study> study; // "s1", the problem's one study
    std::vector<FactoryResponse> responses;
    QString designKind; // the design table's kind ("FULLYX", "2KP", a recipe)

    // The problem becomes the open one and the study the current one.
    void install() const;
    // The study in one line, for a failure's message.
    std::string describe() const;
};

// The study of this seed.
FactoryStudy makeFactoryStudy(uint64_t seed, const FactoryShape& shape = {});

// The seeds of this run: VARIDEX_FACTORY_SEED's when it is set, else the
// fixed ones and one new seed drawn from the clock.
std::vector<uint64_t> factorySeeds(std::initializer_list<uint64_t> fixed);
// Whether VARIDEX_FACTORY_SEED names the seeds: a replay of a few studies,
// so a check of how much the whole list covers does not apply.
bool factorySeedsReplayed();
// "factory seed 123 (replay: VARIDEX_FACTORY_SEED=123)".
std::string factorySeedTrace(uint64_t seed);
// Runs `check` for every seed of this run, each under a trace naming it.
void forEachFactorySeed(std::initializer_list<uint64_t> fixed,
                        const std::function<void(uint64_t seed)>& check);

} // namespace vx::test
