#pragma once
// The ANOVA view: the ANOVA table of CurStudy in the main window's grid.

namespace vx {

class frmMain;

// Computes the table (ComputeANOVA), copies it into grdMain, shows the grid
// as the view "ANOVA" and reports a failure in the error box afterwards.
void DrawANOVA(frmMain& w);

} // namespace vx
