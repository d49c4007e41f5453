#pragma once
// A study's printed reports (the statistics report and the data-collection
// worksheet) composed as a value: their title, heading lines and tables in
// the order they print. The tables (the worksheet, the treatments table, the
// results table and the factor-range table) are built cell by cell in a
// GridTable, the form the window side copies into its print grid.
//
// Each builder traps its own errors: the error box names it, and the table
// keeps what was written before the error, which is then printed as it is.

#include "stats/gridtable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class Problem;
class Statistics;
class Study;

// The worksheet of the study; empty for a free-form study.
void SetupWorksheet(const Study& study, GridTable& grid);
// Run by run, the level of every factor.
void SetupStats1(const Study& study, GridTable& grid);
// Run by run, the values and their statistics; empty when no response
// variable has data. The statistics are computed afresh.
void SetupStats2(const Study& study, Statistics& stats, GridTable& grid);
// The least, greatest and mean setting of study factor j (1 and up) of a
// free-form study over its runs; throws when a setting is no number.
struct SettingRange {
    float lo, hi, mean;
};
SettingRange FactorSettingRange(const Study& study, int j);
// Factor by factor, the least, greatest and mean setting over the runs.
void SetupStats3(const Study& study, GridTable& grid);

// A report as it prints: its title (bold), the label-value lines below it,
// an empty line, then each table with the lines printed above it.
struct PrintedReport {
    struct Line {
        QString label;
        QString value;
    };
    struct Part {
        QStringList above;
        GridTable table;
    };
    QString title;
    std::vector<Line> heading;
    std::vector<Part> parts;
};

// The statistics report of the study: treatments, results and, for a
// free-form study, the factor ranges.
PrintedReport ComposeStatsReport(const Problem& problem, const Study& study, Statistics& stats);
// The data-collection worksheet of the study.
PrintedReport ComposeWorksheetReport(const Problem& problem, const Study& study);

} // namespace vx
