#include "mainwindow/cliptext.h"

namespace vx {

QList<QStringList> splitClipText(const QString& text) {
    // Other programs end lines with CR LF, LF or CR alone.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QStringList rows = normal.split(u'\n');
    // A line end closes its line: the empty piece after the last one is no line.
    if (rows.size() > 1 && rows.last().isEmpty()) rows.removeLast();
    QList<QStringList> lines;
    // A TAB separates two fields, so one at the end of a line ends an empty
    // field: a spreadsheet copies a row whose last cells are blank so.
    for (const QString& row : rows)
        lines.append(row.split(u'\t'));
    return lines;
}

QString joinClipText(const QList<QStringList>& lines) {
    QString out;
    for (const QStringList& fields : lines)
        out += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return out;
}

} // namespace vx
