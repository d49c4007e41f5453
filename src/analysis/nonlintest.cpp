/*
 * Decides whether the centre points of a design depart from its base runs by more than chance.
 * NonLinOfStudy collects the group sums for one response and passes them to NonLinTest, which
 * pools the two variances, looks up t and sets the difference against the limit.
 */
#include "analysis/nonlintest.h"

#include "frame/language.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "stats/stattables.h"

#include <cmath>

namespace vx {

std::optional<NonLinResult> NonLinTest(const Cstat& cs, int reps, float confidence, QString* error) {
    error->clear();
    if (cs.fCnum < 2) {
        *error = uiText("NLNerr1",
                        "At least two centre-point observations are needed to test for non-linearity.");
        return std::nullopt;
    }
    if (cs.fFnum < 1) {
        // No base observation: there is nothing to compare the centre with.
        *error = QStringLiteral("Data is missing from the base design");
        return std::nullopt;
    }
    NonLinResult r;
    // With 3 replications of 4 base runs and 5 centre observations this gives 8 + 4 = 12 degrees
    // of freedom. A single replication gives the base variance no weight; nuC is at least 1 after
    // the check above, which keeps the divisor above zero.
    const double nuB = double(reps - 1) * cs.fFruns;
    const double nuC = cs.fCnum - 1.0;
    const double pooled = (double(cs.fFvar) * nuB + double(cs.fCvar) * nuC) / (nuB + nuC);
    const double sp = std::sqrt(pooled);
    const double spread = std::sqrt(1.0 / cs.fFnum + 1.0 / cs.fCnum);
    r.fSigma = sp * spread;
    r.nu = int(num::roundHalfEven(double(nuB + nuC)));
    // Half of the remaining probability goes to each tail: 95 percent gives 0.025.
    const float p = (1.0f - confidence / 100.0f) / 2.0f;
    // The upper bound keeps the cast to int16_t below from changing the value.
    if (r.nu < 1 || r.nu > 32767) {
        *error = QStringLiteral("No t point for %1 degrees of freedom").arg(r.nu);
        return std::nullopt;
    }
    // A failed look-up has shown its own message.
    const auto t = ReadtPercent(int16_t(r.nu), p);
    if (!t) return std::nullopt;
    r.fT = *t;
    r.fL = r.fT * r.fSigma;
    r.fBaseAvg = cs.fFmean;
    r.fCentreAvg = cs.fCmean;
    r.fE = cs.fFmean - cs.fCmean;
    r.bSignificant = std::fabs(r.fE) > r.fL;
    return r;
}

std::optional<NonLinResult> NonLinOfStudy(const Study& study, const Statistics& stats, int rv,
                                          float confidence, QString* error) {
    Cstat cs;
    const bool ok = cs.Compute(study, rv, stats);
    if (cs.fCnum < 2 || ok) return NonLinTest(cs, study.iReps, confidence, error);
    *error = cs.sErrMsg;
    return std::nullopt;
}

} // namespace vx
