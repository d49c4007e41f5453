#pragma once
// A study's analysis settings after its factors were chosen again. The
// settings name factors two ways: by key (the factors of the effects and
// response plots, the ANOM charts, the stepped contour factor) and by
// position among the study's factors (regression terms, residual charts by
// factor, data filters, the ANOM subgrouping, their multi-chart entries).
// A key of a factor the study no longer has is unset; a position follows
// its factor to its new place, and one of a factor gone goes with it, so
// that no setting comes to mean another factor.

#include <QStringList>

namespace vx {

class Study;

// `before`: the keys of the study's factors, by position, as the settings
// were made; the study's Factors are the factors now.
void FollowFactorChoice(Study& study, const QStringList& before);

// The same for settings read from a document as they are: whatever names a
// factor the study does not have (a key it lacks, a position past its
// factors) is unset.
void ForgetAbsentFactors(Study& study);

} // namespace vx
