#pragma once
// The optimiser: searches the factor space of a fitted regression model for
// the settings whose prediction is largest, smallest or nearest a target.
//
// Each model factor (every factor a term names, Regress::GetFactorList)
// gets a range, its lowest to its highest level, or half the span more on
// each side, then narrowed by the restraints in row order. Two methods:
// - ordered: a first pass over the centres of N cells per factor, then a
//   second over N + 1 points across the best cell; the second pass starts
//   from the first pass's best, so its result is never worse than a point
//   already found, and a fixed factor keeps its one value there too;
// - Monte-Carlo: uniform random points until stopped.
// Every evaluation is Regress::EvaluateRegressionEquation of the model (the
// terms read once), at the factors' values in the model's units. Both report
// through the progress interface and end at its stop.

#include "stats/regress.h"

#include <QString>
#include <functional>
#include <vector>

namespace vx {

class Study;

// The working record of one model factor.
struct SolveFactor {
    float fLow = 0;   // search range, actual units
    float fHigh = 0;
    float fStep = 0;  // ordered: one cell; Monte-Carlo: the whole range
    float fBest = 0;  // at the best point so far, actual units
    float fTrial = 0; // at the point being evaluated, actual units
    int iCount = 0;   // step of the second pass, 0 .. N
    float fSlope = 1; // coded units per actual unit (coded model)
    float fOffset = 0;
    QString sKey;
    QString sName;
    int fNumber = 0; // study-factor number
};

enum class SolveRelation {
    Blank,   // no relation chosen: the row is skipped
    Equal,   // ISEQ
    Less,    // ISLT
    Greater, // ISGT
    Other,   // any other text: its value is checked, the row changes nothing
};

// One row of the restraint grid.
struct SolveRestraint {
    QString factor; // a model factor's name; blank: the row is skipped
    SolveRelation relation = SolveRelation::Blank;
    QString value;  // as the user typed it
};

class Optimiser {
public:
    static constexpr float TargetMax = 1e9f;
    static constexpr float TargetMin = -1e9f;

    enum class Method { Ordered, MonteCarlo };
    // A uniform random number in [0, 1).
    using Random = std::function<double()>;

    enum class Error {
        None,
        Target,         // the target is empty or not a number (CALerr2)
        TargetRange,    // the target is a number beyond what a single holds
        RestraintValue, // a restraint's value is empty or not a number (CALerr3)
        RestraintRange, // a restraint's value outside its factor's range (CALerr4)
        RestraintFactor, // a restraint names no factor of the model (CALerr7)
        MissingFactor,  // a term names a factor the study does not have:
                        // the model cannot be evaluated anywhere
        NoFactor,       // no factor in the model: nothing to vary
    };
    struct Check {
        Error error = Error::None;
        int row = -1;   // the restraint row of a restraint error
        QString factor; // the factor of MissingFactor and RestraintFactor
        explicit operator bool() const { return error == Error::None; }
    };

    // The model as fitted (its fBeta), bound to the study; the records are
    // the factors its terms name, in increasing factor number.
    Optimiser(const Regress& model, const Study& study);

    // Setup: the target ("MAX...", "MIN...", a number), the ranges (widened
    // by half their span each side when `widen`), the restraints in order.
    // The first failing check decides; the ranges are then partly narrowed.
    Check Prepare(const QString& target, bool widen, const std::vector<SolveRestraint>& rows);

    // Searches with N = netSize (5 .. 50) cells per factor. `random` is used
    // by the Monte-Carlo method only; `improved` is called on each
    // improvement of the Monte-Carlo method. True when the search ended by
    // itself, false when it was stopped.
    bool Solve(Method method, int netSize, const Random& random = {},
               const std::function<void()>& improved = {});

    float target() const { return m_target; }
    float bestValue() const { return m_bestValue; }
    long samples() const { return m_samples; }
    long evaluations() const { return m_evaluations; }
    const std::vector<SolveFactor>& factors() const { return m_factors; }

    // "Best value 12.5 at Temp = 150, Time = 20". The numbers are given to
    // the significant figures of the NumSF setting: the single-precision
    // steps of the search leave noise in the last digits (7.999996 for 8).
    QString ResultText() const;
    // "12.5  (run = 17).  Still working...": a Monte-Carlo improvement.
    QString ProgressText() const;

private:
    void evaluate();
    bool ordered(int n);
    bool monteCarlo(const Random& random, const std::function<void()>& improved);

    const Regress& m_model;
    const Study& m_study;
    Regress::ParsedTerms m_terms;
    bool m_coded = false;
    std::vector<SolveFactor> m_factors;
    std::vector<float> m_values;
    float m_target = TargetMax;
    float m_bestValue = 0;
    float m_bestDistance = 1e9f;
    long m_samples = 0;
    long m_evaluations = 0;
    bool m_improved = false;
};

} // namespace vx
