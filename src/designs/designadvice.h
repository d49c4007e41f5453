#pragma once
// Design advice: a fixed decision tree over the classification of a study's
// factors that describes the factor set and names an advice card suggesting
// a design. It informs only: nothing is selected or changed.

#include "designs/designtable.h"

#include <QString>
#include <optional>
#include <vector>

namespace vx {

// One placeholder of a text and the count that replaces it ("%s" or "%i").
struct TextFill {
    QString placeholder;
    int value = 0;
};

struct Advice {
    QString descKey;            // the description, "DWtxt01" .. "DWtxt09"
    std::vector<TextFill> descFills;
    QString descTailKey;        // appended after a blank when not empty
    QString cardKey;            // the advice card, "DW01" .. "DW14"
    std::optional<int> cardRuns; // replaces the card's "%i"
};

// The advice for the factors as classified; `discrete` is the number of
// non-numeric factors, the two flags say whether the selection table offered
// a randomized-block and a Latin-square row.
Advice AdviseDesign(const FactorClassification& cls, int discrete, bool noiseOffered,
                    bool latinOffered);

// The description in the catalogue's words, its counts filled in.
QString AdviceDescription(const Advice& advice);
// The advice card with its run count; "*" in front when the card was edited,
// empty when the card or the cue-card file is missing.
QString AdviceSuggestion(const Advice& advice);

// Replaces the first "%i" of the text by n; a text without one is unchanged.
void ReplacePercentI(QString& text, int n);

} // namespace vx
