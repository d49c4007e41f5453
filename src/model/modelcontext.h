#pragma once
// What the document model reads of the program it runs in: the open problem,
// the one reader and writer of the document file, the program's random
// generator, and the two settings that shape new studies and number texts.
//
// The model sits below the application frame and never includes it. The
// application state implements this interface (frame/appstate.h) and
// modelContext() answers that one object. Every answer is read when asked,
// so a setting the user changes reaches the model at once.

#include <cstdint>
#include <memory>

namespace vx {

class FileIO;
class Problem;
class RandomGen;

class ModelContext {
public:
    // The open document, created on first use.
    virtual std::shared_ptr<Problem>& ThisProblem() = 0;
    // The one reader and writer of the document file.
    virtual FileIO& documentIO() = 0;
    // The program's one pseudo-random generator (programRandom()).
    virtual RandomGen& randomGen() = 0;
    // The DefaultReps setting: the replications of a new study.
    virtual int16_t defaultReps() const = 0;
    // The NumSF setting: significant figures of numbers shown as text.
    virtual int16_t numSF() const = 0;

protected:
    ~ModelContext() = default;
};

ModelContext& modelContext();

} // namespace vx
