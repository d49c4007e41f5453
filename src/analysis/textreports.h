#pragma once
// A study's text reports, written line by line through a Report: the
// statistics report (treatments, results, and the factor ranges of a
// free-form study) and the data-collection worksheet. The rows go to the
// writer as lists of fields, so names and settings holding "|" keep their
// columns. Errors (a free-form setting that is no number) are thrown; what
// was written before stays written.

#include <QString>

namespace vx {

class Problem;
class Report;
class Statistics;
class Study;

// Whether some response variable of the study has data (stats computed).
bool StatsReportHasData(const Study& study, const Statistics& stats);

// `date` is the "Printed" date as shown. `stats` holds the study's statistics.
void WriteStatsReport(Report& rep, const Problem& problem, const Study& study,
                      const Statistics& stats, const QString& date);
// The worksheet of a study whose design is not free-form.
void WriteWorksheetReport(Report& rep, const Problem& problem, const Study& study,
                          const QString& date);

} // namespace vx
