// The optimiser over a fitted regression model.

#include "analysis/optimiser.h"

#include "frame/helpers.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/progress.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// Study-factor numbers the values array holds (index 0 unused).
constexpr int MaxFactor = 31;

} // namespace

Optimiser::Optimiser(const Regress& model, const Study& study)
    : m_model(model), m_study(study), m_terms(model.ParseTerms()), m_coded(model.coded()) {
    // The calculator's factors: every factor a term names, also one that
    // only a product or a power names (D x D without D), which the search
    // varies like any other.
    std::vector<bool> inModel(MaxFactor + 1, false);
    for (const Regress::ModelFactor& m : model.GetFactorList())
        if (m.number >= 1 && m.number <= MaxFactor) inModel[m.number] = true;
    for (int k = 1; k <= MaxFactor; ++k) {
        if (!inModel[k]) continue;
        SolveFactor f;
        f.fNumber = k;
        f.sKey = study.GetFactorKey(k);
        f.sName = study.GetFactorName(k);
        m_factors.push_back(f);
    }
}

Optimiser::Check Optimiser::Prepare(const QString& targetText, bool widen,
                                    const std::vector<SolveRestraint>& rows) {
    Check check;
    // A term naming a factor the study does not have (or one beyond those
    // the values hold) reads it as missing: the equation is invalid at
    // every point.
    for (std::size_t i = 1; i < m_terms.size(); ++i)
        for (int k : m_terms[i]) {
            const bool held = std::any_of(m_factors.begin(), m_factors.end(),
                                          [k](const SolveFactor& f) { return f.fNumber == k; });
            if (k > 0 && !held) {
                check.error = Error::MissingFactor;
                check.factor = k <= m_study.Factors.count() ? m_study.GetFactorName(k)
                                                            : QString::number(k);
                return check;
            }
        }
    if (m_factors.empty()) {
        check.error = Error::NoFactor;
        return check;
    }

    m_target = TextToValue(targetText);
    if (m_target == MissingValue || m_target == InvalidValue) {
        // A number too large for a single is out of range, not no number.
        check.error = num::userNumber(targetText.trimmed()) ? Error::TargetRange : Error::Target;
        return check;
    }

    for (SolveFactor& f : m_factors) {
        const float lo = m_study.FGetMinLevel(f.sKey), hi = m_study.FGetMaxLevel(f.sKey);
        const float span = widen ? hi - lo : 0.0f;
        f.fLow = lo - span / 2;
        f.fHigh = hi + span / 2;
        if (m_coded) {
            f.fOffset = m_study.FValueToCode(f.sKey, 0.0f);
            f.fSlope = m_study.FValueToCode(f.sKey, 1.0f) - f.fOffset;
        }
    }

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SolveRestraint& row = rows[r];
        if (row.factor.trimmed().isEmpty() || row.relation == SolveRelation::Blank) continue;
        auto f = std::find_if(m_factors.begin(), m_factors.end(),
                              [&](const SolveFactor& x) { return x.sName == row.factor; });
        // A restraint that matches no factor would leave the search free
        // where the user asked for a limit.
        if (f == m_factors.end()) {
            check.error = Error::RestraintFactor;
            check.row = int(r);
            check.factor = row.factor;
            return check;
        }
        const float v = TextToValue(row.value);
        if (v == MissingValue || v == InvalidValue) {
            check.error = Error::RestraintValue;
            check.row = int(r);
            return check;
        }
        bool outside = false;
        switch (row.relation) {
        case SolveRelation::Equal:
            if (v < f->fLow || v > f->fHigh) outside = true;
            else f->fLow = f->fHigh = v;
            break;
        case SolveRelation::Less:
            if (v > f->fHigh) break;
            if (v < f->fLow) outside = true;
            else f->fHigh = v;
            break;
        case SolveRelation::Greater:
            if (v < f->fLow) break;
            if (v > f->fHigh) outside = true;
            else f->fLow = v;
            break;
        default:
            break;
        }
        if (outside) {
            check.error = Error::RestraintRange;
            check.row = int(r);
            return check;
        }
    }
    return check;
}

void Optimiser::evaluate() {
    for (const SolveFactor& f : m_factors)
        m_values[f.fNumber] = m_coded ? f.fTrial * f.fSlope + f.fOffset : f.fTrial;
    const float z = m_model.EvaluateParsed(m_terms, m_values);
    ++m_evaluations;
    const float d = std::fabs(z - m_target);
    bool better;
    if (m_target == TargetMax) better = z > m_bestValue;
    else if (m_target == TargetMin) better = z < m_bestValue;
    else better = d < m_bestDistance;
    if (!better) return;
    m_bestValue = z;
    m_bestDistance = d;
    for (SolveFactor& f : m_factors)
        f.fBest = f.fTrial;
    m_improved = true;
}

bool Optimiser::Solve(Method method, int netSize, const Random& random,
                      const std::function<void()>& improved) {
    m_values.assign(MaxFactor + 1, MissingValue);
    m_bestDistance = 1e9f;
    m_bestValue = -m_target;
    m_samples = 0;
    m_evaluations = 0;
    progress().begin();
    if (method == Method::MonteCarlo && random) return monteCarlo(random, improved);
    return ordered(std::clamp(netSize, 5, 50));
}

bool Optimiser::ordered(int n) {
    const std::size_t nf = m_factors.size();
    Progress& pr = progress();
    // First pass: the centres of n cells of each factor's range, the first
    // factor turning fastest; a fixed factor takes its one value.
    for (SolveFactor& f : m_factors) {
        f.fStep = (f.fHigh - f.fLow) / float(n);
        f.fTrial = f.fLow + f.fStep / 2;
    }
    for (;;) {
        evaluate();
        std::size_t m = 0;
        for (; m < nf; ++m) {
            SolveFactor& f = m_factors[m];
            f.fTrial += f.fStep;
            if (f.fTrial < f.fHigh) break;
            f.fTrial = f.fLow + f.fStep / 2;
        }
        if (m == nf) break;
        if (!pr.step()) return false;
    }
    if (pr.stopRequested()) return false;

    // Second pass: n + 1 points across the best cell, from its low edge to
    // its high edge, for every factor with a range. The best so far stays
    // the best to beat.
    std::vector<int> limit(nf);
    for (std::size_t i = 0; i < nf; ++i) {
        SolveFactor& f = m_factors[i];
        const bool fixed = f.fStep == 0.0f;
        f.fLow = f.fBest - f.fStep / 2;
        f.fHigh = f.fBest + f.fStep / 2;
        f.fStep = (f.fHigh - f.fLow) / float(n);
        f.iCount = 0;
        limit[i] = fixed ? 0 : n;
    }
    for (;;) {
        for (SolveFactor& f : m_factors)
            f.fTrial = float(f.iCount) * f.fStep + f.fLow;
        evaluate();
        std::size_t m = 0;
        for (; m < nf; ++m) {
            if (++m_factors[m].iCount <= limit[m]) break;
            m_factors[m].iCount = 0;
        }
        if (m == nf) break;
        if (!pr.step()) return false;
    }
    return true;
}

bool Optimiser::monteCarlo(const Random& random, const std::function<void()>& improved) {
    for (SolveFactor& f : m_factors)
        f.fStep = f.fHigh - f.fLow;
    Progress& pr = progress();
    do {
        ++m_samples;
        for (SolveFactor& f : m_factors)
            f.fTrial = float(random()) * f.fStep + f.fLow;
        m_improved = false;
        evaluate();
        if (m_improved && improved) improved();
    } while (pr.step());
    return false;
}

QString Optimiser::ResultText() const {
    QString s = FormatPercentS(uiText("CALmsg3", "Best value %s at") + u' ', FormatSF(m_bestValue));
    QStringList parts;
    for (const SolveFactor& f : m_factors)
        parts << f.sName + QStringLiteral(" = ") + FormatSF(f.fBest);
    return s + parts.join(QStringLiteral(", "));
}

QString Optimiser::ProgressText() const {
    return FormatSF(m_bestValue) + QStringLiteral("  (run = ") + QString::number(m_samples) +
           QStringLiteral(").  Still working...");
}

} // namespace vx
