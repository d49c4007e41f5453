#pragma once
// Choosing a row of the design selection table for a study (DesSelOK): the
// row's design is built into a copy of the study, and only a build that
// succeeds replaces the study's design (its factor list too, which the
// blocked designs extend), names it and sets its bits. A refusal, an error or
// a cancelled dialog leaves the study exactly as it was.

#include "designs/designbuild.h"

namespace vx {

struct DesignEnvironment {
    const Problem& problem;
    QString designsPath; // empty: the designs database beside the program
    RandomGen& random;
    bool standardLatinSquare = false;
    DialogBuilders dialogs;
};

// The study's design name for a row built with `runs` runs: the row's name,
// with "16-run " in front when the row shows its runs.
QString DesignNameFor(const Design& row, int runs);

// True when the design was built into the study.
bool ChooseDesign(Study& study, const Design& row, const FactorClassification& cls,
                  const DesignEnvironment& env);

} // namespace vx
