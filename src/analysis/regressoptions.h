#pragma once
// The regression model as its dialog sets it up, without a window: the
// candidate terms each model type offers, the ticks that go with a tick, and
// the settings OK stores. The dialog fits its own term list, so nothing here
// writes the study until storeIn().

#include "analysis/analysisoptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

class Rterm;
class Study;

// Model types, the index stored in REGRESS_iModelType.
enum RegressModelType : int16_t {
    RegressLinear = 0,
    RegressInteractions = 1,
    RegressQuadratic = 2, // quadratic and interactions
    RegressCubic = 3,
};

// One candidate term: its text ("A x B"), its code ("1,2", "0" the
// constant) and the study-factor number of its last factor (0 the constant).
struct RegressCandidate {
    QString text;
    QString code;
    int lastFactor = 0;
    bool operator==(const RegressCandidate&) const = default;
};

inline constexpr int RegressMaxCandidates = 100;

// The candidates of a model type over the study's numeric factors, in the
// dialog's row order: the constant, the linear terms, then (interactions and
// up) the products of two factors A x B, A x C, B x C, A x D, ..., then
// (quadratic and up) the squares, then (cubic) every third-order term
// grown from a second-order one whose last factor is at most the new one.
// A non-numeric factor enters no term but keeps its number. Raises
// "Subscript out of range" when the model would need more than 100.
std::vector<RegressCandidate> RegressCandidates(const Study& study, int modelType);

// The ticks that follow the user's tick of row `row` among the candidates'
// codes: a ticked product or power ticks the linear term of each of its
// factors; an unticked linear term unticks every term holding its factor.
// The rows to change, each to `ticked`; the edited row is not among them.
std::vector<int> LinkedTicks(const QStringList& codes, int row, bool ticked);

// A new term of the model: fBeta 0, fValue FreeFactorValue for a linear
// term (its factor is free for plots and the calculator), else NoFactorValue.
std::shared_ptr<Rterm> NewModelTerm(const QString& code);

struct RegressOptions {
    QString rvKey;       // empty: no response variable chosen
    int16_t flag = 0;    // RegressRunSD and RegressCoded only
    int16_t modelType = RegressLinear;
    QStringList codes;   // the ticked terms, in row order
    QStringList texts;   // their texts

    // No response variable "REGerr1"; two ticked terms of one text (two
    // factors of one short name) the duplicate-key error; fewer than two
    // ticked terms "REGerr2". The first failing check decides.
    OptionCheck validate() const;
    // New terms of the ticked codes, in order (NewModelTerm).
    std::vector<std::shared_ptr<Rterm>> makeTerms() const;
    // Stores the model fitted with `terms` (the very objects): response,
    // flags (the dialog writes only bits 1 and 2, the others cleared), model
    // type and terms; a new fit empties the contour settings. True when
    // anything the study held differs afterwards.
    bool storeIn(Study& study, const std::vector<std::shared_ptr<Rterm>>& terms) const;
};

} // namespace vx
