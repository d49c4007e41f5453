#pragma once
// The clipboard form of study data: fields separated by TAB, every line
// ended by CR LF.

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {

// Lines are the pieces between CR LF pairs and fields the pieces between
// TABs; a trailing CR LF adds no line and a trailing TAB no field, so an
// empty text is one line of one empty field.
QList<QStringList> splitClipText(const QString& text);

// The text of the lines: fields joined by TAB, every line ended by CR LF.
QString joinClipText(const QList<QStringList>& lines);

} // namespace vx
