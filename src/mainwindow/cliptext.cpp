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
    QList<QStringList> lines;
    for (const QString& line : pieces(text, QStringLiteral("\r\n")))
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
