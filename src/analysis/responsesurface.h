#pragma once
// The response-surface net of a study's regression model: the fitted
// response over its two free factors (sRSM_f1Key along x, sRSM_f2Key along
// y, as GetRSMFactors records them), every other factor held at its term's
// value, as a net of n x n cells for the chart engine to project at the
// view angles of the study's settings.

namespace vx {

class ChartPage;
class Statistics;
class Study;

// The net sizes the set-up dialog offers; a study holding another (a
// damaged file) is refused rather than drawn with no cells or millions.
inline constexpr int MinNetSize = 10;
inline constexpr int MaxNetSize = 40;

// Adds one chart of the net (kind 12) to the page: n strips of cells from
// the top (the second factor's highest level) down, each strip 2n + 2 line
// points zig-zagging across, the last two not joined. The stored model is
// fitted on the study's current data first; a refused fit, a model that
// does not fold into the two free factors, or a net size outside
// MinNetSize .. MaxNetSize shows its reason and adds no chart. Any other
// error ends the call with the error box (tag "SetupRSM"), the points added
// before it staying.
void SetupRSM(ChartPage& page, Study& study, Statistics& stats);
// The same for CurStudy and TheStats on the main window's page.
void SetupRSM();

} // namespace vx
