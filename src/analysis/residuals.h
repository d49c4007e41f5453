#pragma once
// The residual charts of a study: those of the ANOVA model (each
// observation less its run's fitted value: the run's average, or for a
// blocked design the additive model of its factors fitted to the run
// averages) and those of the study's regression model, fitted anew.
//
// Both take a comma list of chart tokens and add one chart per token, in
// list order, to the page:
//   "-3" the normal probability plot of the residuals,
//   "-2" the residuals against run order,
//   "-1" the residuals against the predicted values,
//   n    the residuals by the levels (ANOVA) or settings (regression) of
//        study factor n, the token's value rounded to a whole number.
// A token that names no factor of the study adds nothing. An error ends the
// call with the error box under the procedure's tag; the charts added so
// far stay.

#include <QString>

namespace vx {

class ChartPage;
class Statistics;
class Study;

// The ANOVA model's residuals of RESIDUAL_sRVkey (tag "SetupResiduals1l").
// A normal plot of a single residual has no spread: its point is drawn
// without a reference line.
void SetupResiduals1l(ChartPage& page, Study& study, Statistics& stats, QString charts);
void SetupResiduals1l(const QString& charts);

// The regression model's residuals (tag "SetupResiduals2"): the study's
// stored model is fitted on its current data; a refused fit shows its reason
// and adds no chart. Studentised (REGRESS_iFlag bit 4) in the observation
// model. A normal plot of a single residual fails its division, reported
// under the tag, and keeps its point unranked.
void SetupResiduals2(ChartPage& page, Study& study, Statistics& stats, QString charts);
void SetupResiduals2(const QString& charts);

} // namespace vx
