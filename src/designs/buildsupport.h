#pragma once
// What the design builders share: running a builder under its error tag,
// opening the designs database, the level counts of the study's factors, and
// writing a whole contrast column at once.

#include "designs/designbuild.h"
#include "platform/msgbox.h"

#include <QString>
#include <memory>
#include <vector>

namespace vx {

class Contrast;
class DesignsDb;
class Treatment;

namespace build {

// Runs the step; an error it raises is reported as description & " [" & tag
// & "]" and gives false, as does a step that returns false.
template <class Fn> bool guarded(const QString& tag, Fn&& step) {
    bool ok = false;
    Guarded(tag, [&] { ok = step(); });
    return ok;
}

// Opens the designs database; a failure is reported (its cause, then
// "MNerrg") and gives false.
bool openDesigns(DesignsDb& db, const QString& path);

// The level count of every study factor, in study order.
std::vector<int> factorLevels(const Study& study);

// The contrast's coefficients, run 1 first. Raises, naming the value, when
// one cannot be stored.
void setEntries(Contrast& c, const std::vector<float>& entries);

// A new run with n factors at level codes (from 1) given in study order.
std::shared_ptr<Treatment> run(const std::vector<int>& levels);

} // namespace build
} // namespace vx
