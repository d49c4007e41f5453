#pragma once
// The system-information tool of the About box: the first of a few known
// Linux tools that shows the machine's hardware and system, found on the
// PATH.

#include <QString>
#include <QStringList>

namespace vx {

// The tools tried, in order.
QStringList SystemInfoTools();
// The full path of the first known tool in the folders of `path` (a PATH
// value: folders separated by ":"; empty entries are skipped); empty when
// none is there.
QString FindSystemInfoTool(const QString& path);

} // namespace vx
