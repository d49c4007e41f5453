#pragma once
// The run check: which factor settings a group of runs shares.

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class Study;

// A typed run list: numbers separated by commas, blanks or both. Every item
// is checked; the first 16 run numbers are kept, in the order typed.
struct RunList {
    std::vector<int> runs;
    QString error; // the message for the first bad item, or for fewer than two runs
    bool empty = false; // nothing but blanks was typed
};
RunList ParseRunList(const QString& text, int numRuns);

// "Name = setting" for every factor whose setting text is the same in all
// the runs, in factor order.
QStringList CommonSettings(const Study& study, const std::vector<int>& runs);

} // namespace vx
