#pragma once
// The test for non-linearity of a design with centre points: the base-design
// average against the centre-point average, judged against a two-sided
// limit from Student's t at a chosen confidence.
//
//   nu_b = (r - 1) * base runs, nu_c = centre observations - 1
//   sp = sqrt((Fvar * nu_b + Cvar * nu_c) / (nu_b + nu_c))
//   sigma = sp * sqrt(1 / base observations + 1 / centre observations)
//   L = t(nu, (1 - c / 100) / 2) * sigma,  E = base average - centre average
//
// The averages and what is formed from them are kept in double precision:
// a single holds an average near 250,000 only to the nearest 1/64.

#include "stats/cstat.h"

#include <QString>
#include <optional>

namespace vx {

class Statistics;
class Study;

struct NonLinResult {
    double fBaseAvg = 0;
    double fCentreAvg = 0;
    double fE = 0;     // effect of non-linearity
    double fSigma = 0; // standard error of E
    int nu = 0;        // degrees of freedom of sigma
    float fT = 0;      // from the table
    double fL = 0;     // decision limit
    bool bSignificant = false; // |E| above L
};

// The test from the group sums of cs, for r replications at `confidence`
// percent. Empty, with *error set, when the sums cannot carry it (fewer than
// two centre observations, no base observation) or the t look-up fails.
std::optional<NonLinResult> NonLinTest(const Cstat& cs, int reps, float confidence, QString* error);

// The test of response variable rv of the study's stored values, with the
// run deviations of a Statistics::Compute of the study. A failed Cstat gives
// its message, fewer than two centre observations the "NLNerr1" text.
std::optional<NonLinResult> NonLinOfStudy(const Study& study, const Statistics& stats, int rv,
                                          float confidence, QString* error);

} // namespace vx
