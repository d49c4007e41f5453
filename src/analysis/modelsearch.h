#pragma once
// The best-model search: every subset of the candidate terms of a model type
// is fitted (the constant always in) and listed with its residual mean
// square, R-squared values and Mallows' Cp; the model of smallest Cp is the
// best.
//
// The fits are Regress's: the same rows, the same coded columns (the
// statistics of a Regress fit always come from its coded pass), the same
// refusals. The columns and their cross products are built once per search,
// so each model costs a small elimination rather than a pass over the data;
// a model near a refusal (a column close to aliased, a fit close to exact)
// is refitted the way Regress fits it, so the two never disagree on which
// models are listed.
//
// Cp = SSE / s^2 - N + 2p, s^2 the residual mean square of the last listed
// model (the full one when it fits) and N the number of rows fitted (the
// observations, or the runs with a standard deviation): so the full model's
// Cp is its p.

#include "stats/regress.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace vx {

class Statistics;
class Study;

// One candidate: a row of the regression dialog's term grid. Entry 0 is the
// constant.
struct SearchTerm {
    QString text;      // "A x B"
    QString code;      // "1,2"
    uint32_t bit = 0;  // 0 for the constant; 2^(i - 1) for entry i >= 1
    uint32_t need = 0; // bits of the linear terms of the factors in the code
};

// One listed model.
struct SearchModel {
    uint32_t mask = 0;
    QString terms; // the texts joined by ", " in candidate order
    float fMSE = 0;
    float fRSquared = 0;
    float fRSquaredAdj = 0;
    float fSSE = 0;
    int numTerms = 0; // the constant included
    double sse = 0;   // fSSE in 64 bits, for Cp
    bool hasCp = false;
    float cp = 0;
};

class ModelSearch {
public:
    // Candidates besides the constant that a search takes at most.
    static constexpr int MaxCandidates = 30;

    // The term table of the candidates' texts and codes, the constant first.
    // A factor whose linear term is not among the candidates is needed by
    // nothing.
    static std::vector<SearchTerm> MakeTermTable(const QStringList& texts,
                                                 const QStringList& codes);

    enum class Outcome {
        Completed,      // every model tried; Cp and the best are set
        Stopped,        // stopped: the models so far, without Cp
        NoCandidates,   // the constant alone: nothing to search
        TooMany,        // more than MaxCandidates
        Refused,        // no model can be fitted (refusal() says why)
    };

    explicit ModelSearch(std::vector<SearchTerm> terms) : m_terms(std::move(terms)) {}

    // Fits every subset of the candidates on the study (the caller's private
    // copy: the search loads its model into it) with the response key and
    // the mode bits, masks 1 .. 2^(n-1) - 1 in order; with `hierarchy` a
    // model whose products or powers lack their linear terms is skipped.
    // Reports through the progress interface; `newModels(from)` is called
    // at the event interval, whenever a block of new models has gathered,
    // and at the end, with the index of the first model not yet reported.
    Outcome Run(Study& study, const QString& rvKey, int modeBits, bool hierarchy,
                Statistics& stats, const std::function<void(std::size_t from)>& newModels = {});

    // A deque: a list of a million models grows without ever moving them.
    const std::deque<SearchModel>& models() const { return m_models; }
    // Index of the best model (smallest Cp, the first of equals); -1: none.
    int best() const { return m_best; }
    // Models that could not be fitted, and the reason of the first.
    int refusedCount() const { return m_refusedCount; }
    const QString& firstRefusal() const { return m_firstRefusal; }
    // Why the search as a whole was refused (Outcome::Refused).
    const RegressResult& refusal() const { return m_refusal; }
    // The number of rows each model was fitted to.
    int rowCount() const { return m_n; }

    // A single model of the search: the statistics of mask, or why it is
    // refused. For tests and for the comparison with Regress.
    struct Fit {
        RegressResult result;
        SearchModel model;
    };

private:
    // Cross products of the centred columns of one design and the response.
    struct Products {
        std::vector<double> cross; // (m_p + 1)^2: centred cross products, y last
        std::vector<double> ss;    // each column's own sum of squares
    };
    Products products(const std::vector<double>& x) const;
    // The residual sum of squares of the columns cols by elimination of
    // their cross products; false when a pivot or the residual is too small
    // for the elimination to be trusted.
    bool eliminate(const std::vector<int>& cols, const Products& d, double& sse) const;
    Fit fitMask(uint32_t mask) const;
    Fit fitExactly(const std::vector<int>& cols, const std::vector<double>& x,
                   double aliasTolerance) const;
    bool prepare(Study& study, const QString& rvKey, int modeBits, Statistics& stats);
    void computeCp();

    std::vector<SearchTerm> m_terms;
    std::deque<SearchModel> m_models;
    int m_best = -1;
    int m_refusedCount = 0;
    QString m_firstRefusal;
    RegressResult m_refusal;

    // The data of a search.
    Regress::Design m_design;
    int m_n = 0;
    int m_p = 0; // columns: the candidates, the constant first
    Products m_coded;
    // Uncoded, each model's figures are those of its fit in the factors'
    // own units, as Regress's are; the coded columns judge the aliases.
    Products m_own;
};

} // namespace vx
