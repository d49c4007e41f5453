#pragma once
// The ANOVA view: the ANOVA table of CurStudy in the main window's grid.

#include "views/dispatcher.h"

namespace vx {

// The grid view "ANOVA": its title row is not logged.
inline const GridView AnovaGridView{QStringLiteral("ANOVA"), 1};

// Computes the table (ComputeANOVA), copies it into the view grid, shows the
// grid as the view "ANOVA" and reports a failure in the error box afterwards.
void DrawANOVA(ViewHost& w);

} // namespace vx
