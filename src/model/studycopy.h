#pragma once
// Copying studies, and removing the studies that use a factor.

#include <QString>
#include <functional>

namespace vx {

class Study;

// dest becomes a copy of src's identity, factors, response variables and
// design (locked copies included), without data, notes or analysis settings.
// dest's key is left empty for the caller.
void CopyStudyDesign(Study& dest, const Study& src);

// dest becomes a full copy of src: also the multi-chart list, every analysis
// setting, the regression terms, the data cells (values, flags and run order
// as stored, so an excluded value survives the copy) and the notes.
//
// Every member record is a copy of its own: a change made through one study
// (a contrast pooled, a transform changed, a note edited) never reaches the
// other. Code that works on a copy and wants its results in the original
// copies them back itself.
void CopyStudy(Study& dest, const Study& src);

// True when an unlocked study of the open problem uses the factor; tags
// exactly those studies (bTag) and clears the tag on all others.
bool IsFactorUsed(const QString& factorKey);

// Removes every tagged study from the open problem, each first from the
// problem tree through removeNode (which reports whether a node with that key
// was there). The first failure is reported under "ZapTaggedStudies" and
// ends the removal; studies removed before it stay removed.
void ZapTaggedStudies(const std::function<bool(const QString& key)>& removeNode);

} // namespace vx
