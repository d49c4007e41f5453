#pragma once
// The program's own rows of the analysis dispatcher, one per view: a new view
// adds its row in viewrows.cpp and keeps everything else in files of its own.

#include "views/dispatcher.h"

#include <map>

namespace vx {

struct DispatcherRows {
    std::map<int, AnalysisView> analyses;
    std::map<int, MultiChartView> items;
    std::map<int, ReportView> reports;
};

DispatcherRows ProgramViewRows();

} // namespace vx
