#pragma once
// The scattergram of a study: every observation of its model's response
// (REGRESS_sRVkey, the transformed values for a key ending in "*"; the first
// response variable when the study has no model, or one of a response it no
// longer has) against the setting of the study's first factor in its run,
// with the fitted model drawn through them as a curve of 101 points across
// the settings met.

namespace vx {

class ChartPage;
class Statistics;
class Study;

// Adds one chart (kind 21) to the page. The stored model is fitted on the
// study's current data first, and the curve is drawn only when the model's
// one free factor is the study's first factor (the axis it would be drawn
// along); a refused fit or fold shows its reason and leaves the
// observations without a curve. A setting that is not a number, or any other
// error, ends the call with the error box (tag "SetupScattergram"), the
// points added before it staying.
void SetupScattergram(ChartPage& page, Study& study, Statistics& stats);
// The same for CurStudy and TheStats on the main window's page.
void SetupScattergram();

} // namespace vx
