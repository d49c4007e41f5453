// The regression model: the fit and its statistics, the equation text and
// the evaluation of the fitted equation. The fold for contour plots and
// surface nets is in regressfast.cpp.

#include "stats/regress.h"

#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/leastsquares.h"
#include "stats/statistics.h"
#include "stats/tdist.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vx {

namespace {

constexpr const char* Tag = " [ComputeRegression]";

constexpr double AliasTolerance = Regress::AliasTolerance;
constexpr double ExactFitShare = Regress::ExactFitShare;

RegressResult refused(RegressRefusal why, const QString& reason, int term = 0) {
    return RegressResult::refused(why, reason, term);
}

RegressResult trapped(RegressRefusal why, const QString& description) {
    return refused(why, description + QLatin1String(Tag));
}

bool finiteSingle(double x) {
    return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max();
}

// The factor numbers of a term, in order; 0 stands for the constant and
// multiplies by 1. Empty when an entry is not a whole number in 0..nFactors.
std::optional<std::vector<int>> termFactors(const QString& sTerm, int nFactors) {
    std::vector<int> factors;
    if (sTerm.trimmed().isEmpty()) return std::nullopt;
    QString list = sTerm;
    while (!list.isEmpty()) {
        const auto v = num::wholeNumber(PopCommaItem(list));
        if (!v) return std::nullopt;
        const auto k = num::toInt16(*v);
        if (!k || *k < 0 || *k > nFactors) return std::nullopt;
        if (*k > 0) factors.push_back(*k);
    }
    return factors;
}

// The settings of the model's factors in the fitted runs, read once: each
// factor's value in its own units and coded, per run.
class RunSettings {
public:
    RunSettings(const Study& s, bool runSD, const std::vector<int>& factors)
        : m_s(s), m_runSD(runSD), m_factors(factors), m_cache(factors.size()) {}

    // Fills the values of the run; throws the factor index whose setting is
    // not a number.
    struct NotNumeric {
        int factor;
    };
    void read(int run, double* uncoded, double* coded) {
        const Treatment& t = *m_s.Treatments.item(run);
        const bool levelCoded = !(m_s.iDesFlag & DesUnstructured) && !t.isAxial();
        for (std::size_t i = 0; i < m_factors.size(); ++i) {
            const int k = m_factors[i];
            const int level = levelCoded ? t.GetLevel(k) : -1;
            if (level >= 0 && level < 256) {
                // A run of level codes: its setting is its level's, read once.
                auto& slot = m_cache[i];
                if (slot.size() <= std::size_t(level)) slot.resize(level + 1);
                if (!slot[level]) slot[level] = value(k, run, level);
                uncoded[i] = slot[level]->first;
                coded[i] = slot[level]->second;
            } else {
                const auto v = value(k, run, -1);
                uncoded[i] = v.first;
                coded[i] = v.second;
            }
        }
    }

private:
    std::pair<double, double> value(int k, int run, int level) const {
        const QString key = m_s.Factors.item(k)->sText;
        QString name;
        try {
            name = m_s.GetTreatmentLevelName(k, run);
        } catch (const VxError& e) {
            // A centre or axial run of a factor whose levels are not numbers.
            if (e.number() == ErrTypeMismatch) throw NotNumeric{k};
            throw;
        }
        const auto number = num::wholeNumber(name);
        if (!number) throw NotNumeric{k};
        const float single = static_cast<float>(*number);
        // The run-SD model reads the level's own code and the name as a
        // 64-bit number; the observation model codes the name read as a Single.
        const double uncoded = m_runSD ? *number : double(single);
        const float code =
            m_runSD && level >= 0 ? m_s.FGetCoded(key, level) : m_s.FValueToCode(key, single);
        if (code == MissingValue) throw NotNumeric{k};
        return {uncoded, double(code)};
    }

    const Study& m_s;
    bool m_runSD;
    const std::vector<int>& m_factors;
    std::vector<std::vector<std::optional<std::pair<double, double>>>> m_cache;
};

} // namespace

void Regress::Init(Study& study) {
    m_study = &study;
    ZapTerms();
    forgetFit();
    m_key = study.REGRESS_sRVkey;
    m_coded = study.REGRESS_iFlag & RegressCoded;
    m_runSD = study.REGRESS_iFlag & RegressRunSD;
    for (const auto& t : study.REGRESS_Rterms)
        AddTerm(t);
}

void Regress::AddTerm(std::shared_ptr<Rterm> term) {
    m_terms.push_back(std::move(term));
}

void Regress::ZapTerms() {
    m_terms.clear();
}

void Regress::forgetFit() {
    m_beta.clear();
    m_stats.clear();
    m_hat.clear();
    m_mse = 0;
    m_rows.clear();
    fSSE = fMSE = fRSquared = fRSquaredAdj = 0;
}

const Study& Regress::study() const {
    if (!m_study) throw VxError::invalidCall();
    return *m_study;
}

QString Regress::termText(int i) const {
    const QString& s = m_terms[i - 1]->sTerm;
    return s == u"0" ? QStringLiteral("Constant") : FactorListToText(s);
}

// What every fit of the terms shares: the rows, their values and each run's
// factor settings in both units.
struct Regress::Prepared {
    std::vector<RegressRow> rows;
    std::vector<double> y;
    std::vector<std::vector<int>> termCols; // per term, indices into the settings
    std::size_t nf = 0;                     // settings per run
    std::vector<double> uncoded, coded;     // (iNumRuns + 1) x nf
    double sumSq = 0, sst = 0;

    int n() const { return static_cast<int>(rows.size()); }
    // The design matrix, column-major n x p, from one of the two settings.
    std::vector<double> design(const std::vector<double>& values) const {
        const int n = this->n();
        const std::size_t p = termCols.size();
        std::vector<double> x(std::size_t(n) * p);
        for (std::size_t j = 0; j < p; ++j) {
            double* col = &x[j * n];
            for (int r = 0; r < n; ++r) {
                const double* v = values.data() + rows[r].run * nf;
                double prod = 1.0;
                for (int c : termCols[j])
                    prod *= v[c];
                col[r] = prod;
            }
        }
        return x;
    }
};

RegressResult Regress::prepare(const QString& key, int modeBits, Statistics& stats, int dofTerms,
                               Prepared& out) {
    forgetFit();
    m_key = key;
    m_coded = modeBits & RegressCoded;
    m_runSD = modeBits & RegressRunSD;
    const int p = NumTerms();
    if (p == 0 || !m_study)
        return trapped(RegressRefusal::NoTerms, VxError::subscript().description());
    Study& s = *m_study;

    s.ConfigureRV(key);
    if (!stats.ComputeRV(s))
        return trapped(RegressRefusal::Error,
                       s.hasDataArray() ? QStringLiteral("The response has more than 32,767 values")
                                        : QStringLiteral("The study has no data"));

    // The rows, in run order and within a run in replication order.
    std::vector<RegressRow>& rows = out.rows;
    std::vector<double>& y = out.y;
    rows.clear();
    y.clear();
    for (int run = 1; run <= s.iNumRuns; ++run) {
        if (m_runSD) {
            const float sd = float(stats.SampSigRV(run));
            if (sd == MissingValue) continue;
            rows.push_back({run, 0});
            y.push_back(sd);
        } else {
            for (int rep = 1; rep <= s.iReps; ++rep) {
                const float v = s.GetDataRV(run, rep);
                if (v == MissingValue) continue;
                rows.push_back({run, rep});
                y.push_back(v);
            }
        }
    }
    const int n = static_cast<int>(rows.size());
    if (n - dofTerms <= 1)
        return refused(RegressRefusal::DegreesOfFreedom,
                       QStringLiteral("Insufficent D.O.F. to compute this equation"));

    // Each term's factors; term 1 is the intercept whatever its text.
    const int nFactors = s.Factors.count();
    std::vector<std::vector<int>>& termCols = out.termCols;
    termCols.assign(p, {});
    std::vector<int> used;
    for (int j = 2; j <= p; ++j) {
        const auto f = termFactors(m_terms[j - 1]->sTerm, nFactors);
        if (!f)
            return trapped(RegressRefusal::BadTerm,
                           QStringLiteral("The term \"%1\" names a factor the study does not have")
                               .arg(m_terms[j - 1]->sTerm));
        for (int k : *f) {
            std::size_t at = 0;
            while (at < used.size() && used[at] != k)
                ++at;
            if (at == used.size()) used.push_back(k);
            termCols[j - 1].push_back(static_cast<int>(at));
        }
    }

    // Every run's settings, read once.
    const std::size_t nf = out.nf = used.size();
    out.uncoded.assign(std::size_t(s.iNumRuns + 1) * nf, 0.0);
    out.coded.assign(out.uncoded.size(), 0.0);
    std::vector<char> haveRun(s.iNumRuns + 1, 0);
    RunSettings settings(s, m_runSD, used);
    try {
        for (const RegressRow& r : rows) {
            if (haveRun[r.run]) continue;
            haveRun[r.run] = 1;
            settings.read(r.run, out.uncoded.data() + r.run * nf, out.coded.data() + r.run * nf);
        }
    } catch (const RunSettings::NotNumeric& e) {
        return trapped(RegressRefusal::NonNumeric,
                       QStringLiteral("The settings of the factor %1 are not numbers, so it "
                                      "cannot enter a regression model")
                           .arg(s.GetFactorName(e.factor)));
    }

    bool allEqual = true;
    double sum = 0, sumSq = 0;
    for (int r = 0; r < n; ++r) {
        // A damaged document can hold a value that is no number.
        if (!std::isfinite(y[r]))
            return trapped(RegressRefusal::Error,
                           QStringLiteral("Run %1 holds a value that is not a finite number")
                               .arg(rows[r].run));
        allEqual = allEqual && y[r] == y[0];
        sum += y[r];
        sumSq += y[r] * y[r];
    }
    if (allEqual)
        return trapped(RegressRefusal::ConstantResponse,
                       QStringLiteral("Every value fitted is the same, so the model has "
                                      "nothing to explain"));
    const double mean = sum / n;
    double sst = 0;
    for (int r = 0; r < n; ++r)
        sst += (y[r] - mean) * (y[r] - mean);
    out.sumSq = sumSq;
    out.sst = sst;
    return {};
}

RegressResult Regress::CodedDesign(const QString& key, int modeBits, Statistics& stats,
                                   Design& out) {
    out = Design();
    try {
        Prepared prep;
        RegressResult r = prepare(key, modeBits, stats, 0, prep);
        if (!r) return r;
        out.x = prep.design(prep.coded);
        if (!(modeBits & RegressCoded)) out.xOwn = prep.design(prep.uncoded);
        out.rows = std::move(prep.rows);
        out.y = std::move(prep.y);
        out.sumSq = prep.sumSq;
        out.sst = prep.sst;
        return {};
    } catch (const VxError& e) {
        forgetFit();
        return trapped(RegressRefusal::Error, e.description());
    }
}

QString Regress::aliasedReason(const QString& termText) {
    return QStringLiteral("The term %1 is aliased with the terms before it, so the model cannot "
                          "be fitted")
        .arg(termText);
}

QString Regress::perfectFitReason() {
    return QStringLiteral("The model fits every value exactly, so its coefficients have no "
                          "standard errors") +
           QLatin1String(Tag);
}

RegressResult Regress::Compute(const QString& key, int modeBits, Statistics& stats) {
    const int p = NumTerms();
    try {
        Prepared prep;
        RegressResult ready = prepare(key, modeBits, stats, p, prep);
        if (!ready) return ready;
        const int n = prep.n();
        std::vector<RegressRow>& rows = prep.rows;
        const std::vector<double>& y = prep.y;
        const double sumSq = prep.sumSq, sst = prep.sst;
        auto design = [&](const std::vector<double>& values) { return prep.design(values); };
        const std::vector<double>& coded = prep.coded;
        const std::vector<double>& uncoded = prep.uncoded;
        auto aliased = [&](int term) {
            return refused(RegressRefusal::Aliased, aliasedReason(termText(term)), term);
        };

        // The fit in coded units judges whether a term is aliased with the
        // terms before it: there a sound design's columns are of like size.
        const LeastSquares fit = fitLeastSquares(design(coded), n, p, y, AliasTolerance, m_coded);
        if (fit.refusedColumn) return aliased(fit.refusedColumn);
        // Uncoded, the model is fitted again in the factors' own units, and
        // every figure of the model is that fit's: its coefficients, their
        // standard errors from its own covariance, the residual mean square
        // and the R^2 values. A hierarchical model spans the same columns in
        // both units, so only its coefficients differ; a model that is not
        // hierarchical is another model in the factors' units.
        LeastSquares own;
        if (!m_coded) {
            own = fitLeastSquares(design(uncoded), n, p, y, 0.0, true);
            if (own.refusedColumn) return aliased(own.refusedColumn);
        }
        const LeastSquares& last = m_coded ? fit : own;
        const auto exact = [] {
            return refused(RegressRefusal::PerfectFit, perfectFitReason());
        };
        if (last.sse <= ExactFitShare * sumSq) return exact();
        const double mse = last.sse / (n - p);
        const double r2 = 1.0 - last.sse / sst;
        const double r2adj = 1.0 - (1.0 - r2) * (n - 1) / (n - p);
        if (float(mse) == 0.0f) return exact();

        std::vector<TermStats> termStats(p);
        for (int i = 0; i < p; ++i) {
            if (!finiteSingle(last.beta[i]))
                return trapped(RegressRefusal::Overflow, QStringLiteral("Overflow"));
            const double se = std::sqrt(std::fabs(last.cDiag[i]) * mse);
            const double t = std::fabs(last.beta[i] / se);
            if (!(se > 0) || !finiteSingle(se) || !finiteSingle(t)) return exact();
            termStats[i].coeff = float(last.beta[i]);
            termStats[i].se = float(se);
            termStats[i].t = float(t);
            termStats[i].prob = TwoSidedProbability(float(t), n - p);
        }
        for (double h : last.hat)
            if (!std::isfinite(h))
                return trapped(RegressRefusal::Overflow, QStringLiteral("Overflow"));

        // Sound: now the model takes the fit.
        for (int i = 0; i < p; ++i)
            m_terms[i]->fBeta = termStats[i].coeff;
        m_beta = last.beta;
        m_stats = std::move(termStats);
        m_hat.assign(last.hat.begin(), last.hat.end());
        m_mse = mse;
        m_rows = std::move(rows);
        fSSE = float(last.sse);
        fMSE = float(mse);
        fRSquared = float(r2);
        fRSquaredAdj = float(r2adj);
        return {};
    } catch (const VxError& e) {
        forgetFit();
        return trapped(RegressRefusal::Error, e.description());
    }
}

float Regress::TwoSidedProbability(float t, int df) {
    const double p = 2.0 - 2.0 * TProb(std::fabs(t), float(df));
    return float(std::clamp(p, 0.0, 1.0));
}

double Regress::GetBeta(int i) const {
    if (i < 1 || i > static_cast<int>(m_beta.size())) throw VxError::subscript();
    return m_beta[i - 1];
}

float Regress::GetStat(int i, int k) const {
    if (i < 1 || i > static_cast<int>(m_stats.size())) throw VxError::subscript();
    const TermStats& s = m_stats[i - 1];
    switch (k) {
    case 1:
        return s.coeff;
    case 2:
        return s.prob;
    case 3:
        return s.t;
    case 4:
        return s.se;
    default:
        throw VxError::subscript();
    }
}

double Regress::hat(int r) const {
    if (r < 1 || r > static_cast<int>(m_hat.size())) throw VxError::subscript();
    return m_hat[r - 1];
}

double Regress::GetStudentCoeff(int r) const {
    const double h = hat(r);
    // A hat value within a single's rounding of 1 is the rounding of an
    // exact 1: the fit passes through the row.
    if (!(m_mse > 0) || float(h) >= 1.0f) return 0.0;
    return 1.0 / std::sqrt((1.0 - h) * m_mse);
}

QString Regress::FactorListToText(const QString& term) const {
    QString text;
    if (!m_study) return text;
    for (int k : termEntries(term))
        text += QStringLiteral(" x ") + m_study->GetFactorAbbr(k);
    return text.mid(3);
}

QString Regress::GetRegressionEquation() const {
    if (!m_study) return {};
    QString text = m_study->GetRVname2();
    if (m_runSD) text += QStringLiteral(" (SD)");
    text += QStringLiteral(" = ");
    if (m_terms.empty()) return text;
    text += FormatSFn(3, m_terms[0]->fBeta);
    // A term's weight is its coefficient times the largest size the term
    // takes over the runs: a product of uncoded settings in the hundreds
    // carries a coefficient of 1E-06 that matters, while a fit's -5.6E-16
    // for a term with no effect is noise and no term of the equation.
    const std::vector<std::vector<int>> entries = parsedTerms();
    std::vector<double> size(m_terms.size(), 0.0);
    try {
        for (int run = 1; run <= study().iNumRuns; ++run) {
            const std::vector<float> v = runSettings(entries, run);
            for (std::size_t i = 1; i < m_terms.size(); ++i) {
                double p = 1.0;
                for (int k : entries[i]) {
                    if (k < 0 || std::size_t(k) >= v.size() || v[k] == MissingValue) {
                        p = 0.0;
                        break;
                    }
                    p *= std::fabs(double(v[k]));
                }
                size[i] = std::max(size[i], p);
            }
        }
    } catch (const VxError&) {
        // Settings that cannot be read leave the sizes to the default below.
    }
    double total = std::fabs(double(m_terms[0]->fBeta));
    for (std::size_t i = 1; i < m_terms.size(); ++i) {
        if (size[i] == 0.0) size[i] = 1.0;
        total += std::fabs(double(m_terms[i]->fBeta)) * size[i];
    }
    for (std::size_t i = 1; i < m_terms.size(); ++i) {
        const Rterm& t = *m_terms[i];
        if (!(t.sTerm > QStringLiteral("0"))) continue;
        const float b = t.fBeta;
        if (b == 0.0f || std::fabs(double(b)) * size[i] <= 1e-7 * total) continue;
        // Three significant figures, in exponent form where the fixed form
        // would round a small coefficient away.
        QString shown = FormatSFn(3, std::fabs(b));
        if (shown == u"0")
            shown = num::userText(QString::number(std::fabs(double(b)), 'E', 2));
        text += b > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
        text += shown + FactorListToText(t.sTerm);
    }
    return text;
}

std::vector<Regress::ModelFactor> Regress::GetFactorList() const {
    if (!m_study) return {};
    return FactorList(*m_study, m_terms);
}

std::vector<Regress::ModelFactor>
Regress::FactorList(const Study& study, const std::vector<std::shared_ptr<Rterm>>& terms) {
    // The factors of the single-factor terms first, in model order, then
    // those that only products and powers name (D x D without D), in the
    // order the terms name them: the equation reads every one of them.
    std::vector<int> numbers;
    const auto add = [&numbers](int k) {
        if (k > 0 && std::find(numbers.begin(), numbers.end(), k) == numbers.end())
            numbers.push_back(k);
    };
    for (const auto& t : terms)
        if (const std::vector<int> e = termEntries(t->sTerm); e.size() == 1) add(e[0]);
    for (const auto& t : terms)
        for (int k : termEntries(t->sTerm)) add(k);
    std::vector<ModelFactor> list;
    for (int f : numbers) {
        try {
            list.push_back({study.GetPFactorName(study.Factors.item(f)->sText), f});
        } catch (const VxError&) {
        }
    }
    return list;
}

std::vector<std::vector<int>> Regress::parsedTerms() const {
    std::vector<std::vector<int>> out(m_terms.size());
    for (std::size_t i = 1; i < m_terms.size(); ++i)
        if (m_terms[i]->sTerm != u"0") out[i] = termEntries(m_terms[i]->sTerm);
    return out;
}

float Regress::evaluate(const std::vector<std::vector<int>>& entries,
                        std::span<const float> values) const {
    // Summed in double precision and rounded once: an intercept near
    // 5,000,000 would round every term added to it in single precision to
    // the nearest 0.5.
    return float(sum(entries, values, false));
}

double Regress::evaluateFitted(const std::vector<std::vector<int>>& entries,
                               std::span<const float> values) const {
    return sum(entries, values, true);
}

double Regress::sum(const std::vector<std::vector<int>>& entries, std::span<const float> values,
                    bool fitted) const {
    if (m_terms.empty()) return 0.0;
    const auto beta = [&](std::size_t i) {
        const float stored = m_terms[i]->fBeta;
        if (fitted && m_beta.size() == m_terms.size() && float(m_beta[i]) == stored) return m_beta[i];
        return double(stored);
    };
    double z = beta(0);
    for (std::size_t i = 1; i < m_terms.size(); ++i) {
        if (m_terms[i]->sTerm == u"0") continue;
        double v = beta(i);
        for (int k : entries[i]) {
            if (k < 0 || std::size_t(k) >= values.size()) throw VxError::subscript();
            if (values[k] == MissingValue) return InvalidValue;
            v = v * values[k];
        }
        z = z + v;
    }
    return z;
}

float Regress::EvaluateRegressionEquation(std::span<const float> values) const {
    return evaluate(parsedTerms(), values);
}

std::vector<float> Regress::runSettings(const std::vector<std::vector<int>>& entries,
                                        int run) const {
    const Study& s = study();
    // Factor numbers 1 .. 31; only the model's factors are read.
    std::vector<float> values(32, MissingValue);
    std::vector<char> read(32, 0);
    for (std::size_t i = 1; i < m_terms.size(); ++i) {
        for (int k : entries[i]) {
            if (k < 0 || k >= 32) throw VxError::subscript();
            if (read[k] || k == 0 || k > s.Factors.count()) continue;
            read[k] = 1;
            float v = TextToSingle(s.GetTreatmentLevelName(k, run));
            if (m_coded) v = s.FValueToCode(s.Factors.item(k)->sText, v);
            values[k] = v;
        }
    }
    return values;
}

double Regress::EvaluateRE(int run) const {
    const std::vector<std::vector<int>> entries = parsedTerms();
    return evaluateFitted(entries, runSettings(entries, run));
}

std::vector<double> Regress::EvaluateRuns() const {
    const std::vector<std::vector<int>> entries = parsedTerms();
    std::vector<double> out(std::size_t(std::max<int>(study().iNumRuns, 0)) + 1, 0.0);
    for (std::size_t run = 1; run < out.size(); ++run)
        out[run] = evaluateFitted(entries, runSettings(entries, int(run)));
    return out;
}

std::vector<int> Regress::termEntries(const QString& sTerm) {
    std::vector<int> out;
    if (sTerm.isEmpty()) return out;
    for (const QString& e : sTerm.split(u',')) {
        const auto k = num::toInt32(num::leadingNumber(e));
        out.push_back(k ? *k : -1);
    }
    return out;
}

RegressResult FitStudyModel(Regress& model, Study& study, Statistics& stats) {
    model.Init(study);
    return model.Compute(study.REGRESS_sRVkey, study.REGRESS_iFlag, stats);
}

} // namespace vx
