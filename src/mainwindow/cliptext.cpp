#include "mainwindow/cliptext.h"

namespace vx {

namespace {
QStringList pieces(const QString& text, const QString& sep) {
    QStringList out = text.split(sep);
    if (out.size() > 1 && out.last().isEmpty()) out.removeLast();
    return out;
}
} // namespace

QList<QStringList> splitClipText(const QString& text) {
    // Other programs end lines with CR LF, LF or CR alone.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QList<QStringList> lines;
    for (const QString& line : pieces(normal, QStringLiteral("\n")))
        lines.append(pieces(line, QStringLiteral("\t")));
    return lines;
}

QString joinClipText(const QList<QStringList>& lines) {
    QString out;
    for (const QStringList& fields : lines)
        out += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return out;
}

} // namespace vx
