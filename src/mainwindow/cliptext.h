#pragma once
// The clipboard form of study data: fields separated by TAB, every line
// ended by CR LF. Pasted text may end its lines with LF or CR alone as well.

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {

// Lines are the pieces between line ends (CR LF, LF or CR) and fields the
// pieces between TABs; a trailing line end adds no line, while a trailing TAB
// ends an empty field (a blank last cell). An empty text is one line of one
// empty field.
QList<QStringList> splitClipText(const QString& text);

// The text of the lines: fields joined by TAB, every line ended by CR LF.
QString joinClipText(const QList<QStringList>& lines);

} // namespace vx
