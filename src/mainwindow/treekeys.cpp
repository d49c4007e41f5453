#include "mainwindow/treekeys.h"

#include <limits>

namespace vx {

namespace {

// The leading decimal digits of text as a 16-bit number; 0 when there are
// none or they leave the 16-bit range.
int leadingInt16(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isDigit() && text[n].unicode() < 128)
        ++n;
    bool ok = false;
    const int v = text.left(n).toInt(&ok);
    return ok && v <= std::numeric_limits<int16_t>::max() ? v : 0;
}

} // namespace

NodeKeyParts decodeNodeKey(const QString& key) {
    NodeKeyParts parts;
    const qsizetype plus = key.indexOf(u'+');
    if (plus < 0) {
        parts.studyKey = u's' + key.mid(1);
    } else {
        parts.studyKey = u's' + key.mid(1, plus - 1);
        parts.code = leadingInt16(key.mid(plus + 1));
    }
    return parts;
}

QString nextNodeKey(const QString& prefix, const QStringList& keys) {
    int max = 0;
    for (const QString& key : keys) {
        if (!key.startsWith(prefix, Qt::CaseSensitive)) continue;
        bool ok = false;
        const int v = key.mid(prefix.size()).toInt(&ok);
        // A rest that is no 16-bit number does not count.
        if (!ok || v < std::numeric_limits<int16_t>::min() ||
            v > std::numeric_limits<int16_t>::max())
            continue;
        if (v > max) max = v;
    }
    return prefix + QString::number(max + 1);
}

} // namespace vx
