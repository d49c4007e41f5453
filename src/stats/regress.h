#pragma once
// The least-squares regression model of one response variable of a study
// over a list of terms, each a product of study factors' settings, and its
// fast evaluation over two free factors for contour plots and surface nets.
//
// Terms (Rterm.sTerm): "0" the constant, else the study-factor numbers
// multiplied in the term, comma-separated ("1" A, "1,2" A x B, "2,2" B
// squared). Term 1 is the intercept whatever its text. The model lives in the
// study: Init binds the very Rterm objects of Study::REGRESS_Rterms, and a
// successful Compute writes each term's fBeta there.
//
// Calling order: Init(study); optionally ZapTerms and AddTerm for a model of
// the caller's own; Compute. The statistics, hat values and fit rows are
// those of the last successful Compute. The equation text and the
// evaluations read the terms' fBeta, so they also serve a model fitted and
// stored earlier (Init alone).
//
// A refused fit is a result with its reason; Regress shows nothing, the
// caller shows the reason once. A refused fit leaves every term's fBeta as it
// was and leaves no last fit (GetStat, GetBeta, GetStudentCoeff raise and the
// four public fields read 0). No statistic is ever infinite or NaN.

#include "model/rterm.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace vx {

class Statistics;
class Study;

// Bits of Study::REGRESS_iFlag.
enum RegressFlags : int {
    RegressRunSD = 1,       // fit the runs' standard deviations instead of the observations
    RegressCoded = 2,       // factor settings in coded units (-1 .. +1)
    RegressStudentised = 4, // residual charts use studentised residuals (not read here)
};

// Why Compute or SetupFastConstants refused.
enum class RegressRefusal {
    None,
    NoTerms,          // a model without any term
    BadTerm,          // a term naming a factor the study does not have
    DegreesOfFreedom, // N - p <= 1
    Aliased,          // a term is a combination of the terms before it
    NonNumeric,       // a factor of the model whose setting is not a number
    ConstantResponse, // every value fitted is the same
    PerfectFit,       // the model fits every value exactly
    Overflow,         // a result too large for single precision
    Error,            // any other failure: its description and " [ComputeRegression]"
    LogicError1,      // fold: a product's factor is neither held nor free
};

struct RegressResult {
    RegressRefusal refusal = RegressRefusal::None;
    // The text to show, exactly as the error box shows it; empty on success.
    QString reason;
    // The 1-based term named by an Aliased refusal; 0 otherwise.
    int term = 0;

    bool ok() const { return refusal == RegressRefusal::None; }
    explicit operator bool() const { return ok(); }
    static RegressResult refused(RegressRefusal why, QString reason, int term = 0) {
        return {why, std::move(reason), term};
    }
};

// One row of the last fit: the observation of run `run` in replication
// `rep`, or (rep 0) the run's standard deviation in the run-SD model.
struct RegressRow {
    int run = 0;
    int rep = 0;
};

class Regress {
public:
    // Valid after a successful Compute; 0 otherwise.
    float fSSE = 0;         // residual sum of squares
    float fMSE = 0;         // residual mean square, fSSE / (N - p)
    float fRSquared = 0;    // 1 - fSSE / SST, SST about the mean of the fitted values
    float fRSquaredAdj = 0; // 1 - (1 - R^2) (N - 1) / (N - p)

    // Binds the study and takes its stored model: REGRESS_sRVkey, the two
    // mode bits of REGRESS_iFlag and the Rterm objects of REGRESS_Rterms.
    // Forgets any earlier fit.
    void Init(Study& study);
    // Appends the object itself (the caller keeps sharing it).
    void AddTerm(std::shared_ptr<Rterm> term);
    void ZapTerms();
    int NumTerms() const { return static_cast<int>(m_terms.size()); }
    const std::vector<std::shared_ptr<Rterm>>& terms() const { return m_terms; }

    // Fits the terms to the response column `key` (a trailing "*" selects the
    // transformed values) with the mode bits RegressRunSD and RegressCoded
    // (other bits ignored); the key and bits become the model's for the
    // evaluations below. Selects the column with Study::ConfigureRV and leaves
    // its statistics in `stats` (ComputeRV), where the views read the runs'
    // standard deviations.
    //
    // Rows: every good observation, run by run and within a run replication
    // by replication; in the run-SD model every run with a standard
    // deviation. Every figure of the fit (coefficients, standard errors, t
    // values, probabilities, hat values, fSSE, fMSE, the R^2 values) is that
    // of the fit in the model's units: uncoded, of the fit in the factors'
    // own units, after a fit in coded units has judged the aliases.
    //
    // Refusals, with their texts:
    // - no term: "Subscript out of range [ComputeRegression]";
    // - N - p <= 1: "Insufficent D.O.F. to compute this equation";
    // - a term aliased with the terms before it (judged in coded units, its
    //   column's residual sum of squares on those terms against its own sum
    //   of squares): "The term <A x B> is aliased with the terms before it,
    //   so the model cannot be fitted" (RegressResult::term names it);
    // - a factor setting that is not a number, a term naming no study factor,
    //   every fitted value equal, an exact fit, an unreadable response:
    //   a description followed by " [ComputeRegression]".
    RegressResult Compute(const QString& key, int modeBits, Statistics& stats);

    // What Compute fits, for a caller that fits many subsets of one term
    // list (the best-model search): the rows, their values and every term's
    // column in coded units, column-major (rows x NumTerms()), with the
    // values' sum of squares and their sum of squares about the mean; for
    // an uncoded mode also the columns in the factors' own units, which
    // Compute takes every figure from once the coded columns have judged
    // the aliases. Refused as Compute refuses, except that the degrees of
    // freedom are left to the caller (they depend on the subset). Leaves no
    // fit.
    struct Design {
        std::vector<RegressRow> rows;
        std::vector<double> y;
        std::vector<double> x;
        std::vector<double> xOwn; // uncoded mode only, else empty
        double sumSq = 0;
        double sst = 0;
    };
    RegressResult CodedDesign(const QString& key, int modeBits, Statistics& stats, Design& out);

    // A term whose column is a combination of the columns before it to
    // within this share of its own sum of squares (1 - R^2 of the term on
    // them, that is a variance inflation of 1e10) carries nothing the data
    // can estimate. It is judged in coded units, where a sound design's
    // columns are of like size.
    static constexpr double AliasTolerance = 1e-10;
    // A residual sum of squares below this share of the sum of the squared
    // values is what double-precision rounding leaves of an exact fit:
    // single-precision data cannot be fitted that closely by chance (their
    // own resolution is about 6e-8 of each value, 3.6e-15 of its square).
    static constexpr double ExactFitShare = 1e-22;
    // The texts of the Aliased and PerfectFit refusals.
    static QString aliasedReason(const QString& termText);
    static QString perfectFitReason();

    // Rows of the last fit, in fit order (row r is rows()[r - 1]).
    const std::vector<RegressRow>& rows() const { return m_rows; }
    // The model's response key and mode, from Init or the last Compute.
    const QString& key() const { return m_key; }
    bool coded() const { return m_coded; }
    bool runSD() const { return m_runSD; }

    // 2 - 2 TProb(|t|, df), within 0 .. 1: the series of TProb, summed in
    // single precision, can pass 1 by a rounding for a large t.
    static float TwoSidedProbability(float t, int df);

    // The 64-bit coefficient of term i of the last fit.
    double GetBeta(int i) const;
    // Statistic k of term i of the last fit: 1 coefficient, 2 two-sided
    // probability (t on the N - p degrees of freedom of fMSE), 3 absolute t,
    // 4 standard error. Both raise "Subscript out of range" outside the fit.
    float GetStat(int i, int k) const;
    // 1 / sqrt((1 - h_r) MSE) for row r (1-based) of the last fit, in
    // double precision from the fit's own MSE and hat value, 0 when the MSE
    // is 0 or h_r is 1 (to a single's rounding); raises "Subscript out of
    // range" outside it.
    double GetStudentCoeff(int r) const;
    // The diagonal of the hat matrix at row r of the last fit.
    double hat(int r) const;

    // "Y = 12.3 + 1.5A - 0.25B + 0.1A x B": the configured column's
    // abbreviation (" (SD)" after it in the run-SD model), the intercept, then
    // every other term with a non-zero coefficient, three significant figures.
    QString GetRegressionEquation() const;
    // The term's factors' abbreviations (names where empty) joined by " x ".
    QString FactorListToText(const QString& term) const;
    // Every factor that a term names, each once: its name and its
    // study-factor number. The factors of the single-factor terms come
    // first, in model order, then those that only products and powers name
    // (D x D without D), in the order met. A list, since a name may hold
    // any character. A number the study has no factor for is left out.
    struct ModelFactor {
        QString name;
        int number = 0;
        bool operator==(const ModelFactor&) const = default;
    };
    std::vector<ModelFactor> GetFactorList() const;
    // The same of any terms, for a caller without a bound model.
    static std::vector<ModelFactor> FactorList(const Study& study,
                                               const std::vector<std::shared_ptr<Rterm>>& terms);
    // The equation at the values, indexed by study-factor number (index 0
    // unused), in the model's units (coded values for a coded model).
    // InvalidValue when a factor of a term is MissingValue; raises "Subscript
    // out of range" for a factor number outside the values.
    float EvaluateRegressionEquation(std::span<const float> values) const;
    // The terms' factor numbers, read once for many evaluations (the
    // optimiser), and EvaluateRegressionEquation on them.
    using ParsedTerms = std::vector<std::vector<int>>;
    ParsedTerms ParseTerms() const { return parsedTerms(); }
    float EvaluateParsed(const ParsedTerms& terms, std::span<const float> values) const {
        return evaluate(terms, values);
    }
    // The fitted value at the run's factor settings (coded for a coded
    // model), summed in double precision from the last fit's 64-bit
    // coefficients, or from a term's stored single where the term no longer
    // holds what the fit gave it (a model stored earlier): residuals near
    // 1,000,000 would otherwise carry the single's rounding of the constant.
    double EvaluateRE(int run) const;
    // EvaluateRE of every run of the study (index 0 unused), the terms read
    // once: for the views that list many rows.
    std::vector<double> EvaluateRuns() const;

    // ---- Fast evaluation over two free factors. The single-factor terms
    // carry the factors' roles in fValue: FreeFactorValue marks a free axis,
    // any real value the setting at which the factor is held (in its own
    // units). A factor that only products and powers name (D x D without D)
    // has no such term: the study keeps its role
    // (AnalysisSettings::productFactorValue). The factors are taken in
    // GetFactorList's order; the first and second free ones become x and y.

    // Folds the model into the ten constants of a cubic in x and y, held
    // values coded for a coded model; powers above 3 in a free factor are
    // dropped. Refused ("Logic error #1", RegressRefusal::LogicError1) when a
    // factor of a term is neither held nor free, and ("Subscript out of
    // range", BadTerm) for a factor number outside 0 .. 31; the constants are
    // then all 0. With one free factor the cubic is in x alone and the
    // constant stays in c0. The caller shows a refusal and draws nothing.
    RegressResult SetupFastConstants();
    // c0 + c1 x + c2 y + c3 xy + c4 x^2 + c5 y^2 + c6 x^3 + c7 x^2 y +
    // c8 x y^2 + c9 y^3, in the model's units.
    float FastEvaluate(float x, float y) const;
    // "1" or "0" (coded or not) and the ten constants, joined by "|", as
    // stored text ("." always): "0|1.5|0.25|0|0|0|0|0|0|0|0".
    QString PackConstants() const;
    // "Subject to: Temp = 150; Time = 20": every held factor other than
    // `exclude` (0 excludes none), in its own units, each set apart from the
    // next by ConditionSeparator (a decimal comma may stand in a value, a
    // comma in a name); "" when none is held.
    QString GetConditions(int exclude) const;
    static inline const QString ConditionSeparator = QStringLiteral("; ");
    // Sets fValue of factor k's single-factor term(s); returns the previous
    // value of the last one. For a factor that only products and powers
    // name, sets the role the study keeps for it and returns the previous
    // one. MissingValue for a factor the model does not name.
    float SetmRTerm(int k, float value);
    // Factor k's role as the fold reads it: the fValue of its (last)
    // single-factor term, or the role the study keeps for a factor that
    // only products and powers name; MissingValue for a factor the model
    // does not name.
    float GetFactorSetting(int k) const;
    // The factor numbers of a term text, each entry read as a number and
    // rounded (0 the constant, -1 an entry too large to be a number).
    static std::vector<int> termEntries(const QString& sTerm);

    // The constants of the last fold, c0 .. c9.
    const float* constants() const { return m_c; }

private:
    struct TermStats {
        float coeff = 0, prob = 0, t = 0, se = 0;
    };
    struct Prepared;
    RegressResult prepare(const QString& key, int modeBits, Statistics& stats, int dofTerms,
                          Prepared& out);
    void forgetFit();
    QString termText(int i) const;
    // Each term's factor numbers (none for the constant "0"), indexed as m_terms.
    std::vector<std::vector<int>> parsedTerms() const;
    // The factors of GetFactorList that no single-factor term names.
    std::vector<int> productOnlyFactors() const;
    float evaluate(const std::vector<std::vector<int>>& entries,
                   std::span<const float> values) const;
    // The same in double precision with the fit's coefficients (EvaluateRE).
    double evaluateFitted(const std::vector<std::vector<int>>& entries,
                          std::span<const float> values) const;
    // The sum of both, with `fitted` a term's coefficient is the fit's 64-bit
    // one while the term holds the single the fit gave it, else its single.
    double sum(const std::vector<std::vector<int>>& entries, std::span<const float> values,
               bool fitted) const;
    // The values EvaluateRE evaluates at: the settings of the model's factors
    // in the run, indexed by factor number 0 .. 31, MissingValue elsewhere.
    std::vector<float> runSettings(const std::vector<std::vector<int>>& entries, int run) const;
    const Study& study() const;

    Study* m_study = nullptr;
    std::vector<std::shared_ptr<Rterm>> m_terms;
    QString m_key;
    bool m_coded = false;
    bool m_runSD = false;

    // The last successful fit.
    std::vector<double> m_beta;
    std::vector<TermStats> m_stats;
    std::vector<double> m_hat;
    double m_mse = 0;
    std::vector<RegressRow> m_rows;

    float m_c[10] = {};
};

// Fits the study's stored model (REGRESS_sRVkey, REGRESS_iFlag and
// REGRESS_Rterms) on its current data: the one call of the views that show
// or use a fitted model. `model` is bound to the study.
RegressResult FitStudyModel(Regress& model, Study& study, Statistics& stats);

} // namespace vx
