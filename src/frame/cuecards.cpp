#include "frame/cuecards.h"

#include "frame/appstate.h"
#include "frame/blanks.h"
#include "platform/msgbox.h"
#include "frame/shellhooks.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/safewrite.h"
#include "platform/vxerror.h"

#include <QFile>
#include <cctype>
#include <limits>

namespace vx {

namespace {

VxError overflow() {
    return {ErrOverflow, QStringLiteral("Overflow")};
}

int32_t addChecked(int32_t a, int64_t b) {
    const int64_t s = int64_t(a) + b;
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
        throw overflow();
    return static_cast<int32_t>(s);
}

// The header of `topic`'s card: the text before the first comma (the whole
// line when it has none) is "!" & topic.
bool isHeaderOf(const QString& line, const QString& topic) {
    const qsizetype comma = line.indexOf(u',');
    const QString head = comma < 0 ? line : line.left(comma);
    return head.size() == topic.size() + 1 && head.startsWith(u'!') &&
           QStringView(head).mid(1) == topic;
}

// One body line as the card window shows it: " " & the trimmed line, or a
// paragraph break for a blank line.
QString bodyPiece(const QString& line) {
    const QString t = TrimBlanks(line);
    return u' ' + (t.isEmpty() ? QStringLiteral("\r\n\r\n") : t);
}

bool edited(int32_t sum, int32_t stored) {
    return (sum & 0xFFFF) != stored;
}

QStringList cardFileLines() {
    const QString path = paths::findProgramFile(QString::fromLatin1(CueCardFileName));
    if (path.isEmpty())
        throw VxError(ErrFile, QStringLiteral("The cue-card file %1 cannot be found")
                                   .arg(QString::fromLatin1(CueCardFileName)));
    return ReadCueCardLines(path);
}

} // namespace

int32_t LineChecksum(const QString& line) {
    const QByteArray bytes = cp1252::encode(line);
    int32_t total = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int code = static_cast<unsigned char>(bytes[i]);
        const int64_t product = int64_t(code - 31) * (i + 1);
        if (product < std::numeric_limits<int16_t>::min() ||
            product > std::numeric_limits<int16_t>::max())
            throw overflow();
        total = addChecked(total, product);
    }
    return total;
}

int32_t StoredChecksum(const QString& header) {
    const qsizetype comma = header.indexOf(u',');
    if (comma < 0) return 0;
    QString digits;
    for (const QChar c : QStringView(header).mid(comma + 1)) {
        if (c == u' ') continue;
        if (c.unicode() > 127 || !std::isxdigit(c.unicode())) break;
        digits += c;
    }
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.isEmpty()) return 0;
    if (digits.size() > 8) throw overflow();
    const uint32_t raw = digits.toUInt(nullptr, 16);
    int32_t v = digits.size() <= 4 ? int32_t(int16_t(uint16_t(raw))) : int32_t(raw);
    if (v < 0) v += 65536;
    return v;
}

QString ChecksumText(int32_t sum) {
    return QStringLiteral("%1").arg(uint32_t(sum) & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper();
}

QStringList SealCueCards(const QStringList& lines) {
    QStringList out = lines;
    for (qsizetype h = 0; h < out.size(); ++h) {
        const QString& line = out[h];
        if (!line.startsWith(u'!') || line == u"!EOF") continue;
        int32_t sum = 0;
        qsizetype i = h + 1;
        for (; i < out.size() && !out[i].startsWith(u'!'); ++i)
            sum = addChecked(sum, LineChecksum(out[i]));
        const qsizetype comma = line.indexOf(u',');
        out[h] = (comma < 0 ? line : line.left(comma)) + u',' + ChecksumText(sum);
        h = i - 1;
    }
    return out;
}

QStringList ResetCueCardLines(const QStringList& lines) {
    qsizetype end = lines.indexOf(QStringLiteral("!EOF"));
    if (end < 0) end = lines.size();
    QStringList cards = lines.mid(0, end);
    int count = 0;
    for (const QString& l : cards)
        if (l.startsWith(u'!') && ++count > MaxCueCards)
            throw VxError(ErrSubscript,
                          QStringLiteral("The cue-card file holds more than %1 cards").arg(MaxCueCards));
    cards = SealCueCards(cards);
    cards << QStringLiteral("!EOF");
    return cards;
}

void ResetCueCardFile(const QString& path) {
    const QStringList lines = ResetCueCardLines(ReadCueCardLines(path));
    QByteArray bytes;
    for (const QString& l : lines) bytes += cp1252::encode(l) + "\r\n";
    QString why;
    if (!WriteWholeFile(path, bytes, &why))
        throw VxError(ErrFile, QStringLiteral("The cue-card file %1 cannot be written: %2. It is "
                                              "kept as it was.")
                                   .arg(path, why));
}

QStringList ReadCueCardLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw VxError(
            ErrFile,
            QStringLiteral("The cue-card file %1 cannot be read: %2").arg(path, f.errorString()));
    QStringList lines = cp1252::decode(f.readAll()).split(u'\n');
    // A last line end ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r')) l.chop(1);
    return lines;
}

void CueCards(const QString& topic, int style) {
    AppState& a = app();
    a.CueText.clear();
    const bool ok = Guarded(QStringLiteral("CueCards"), [&] {
        const QStringList lines = cardFileLines();
        qsizetype i = 0;
        while (i < lines.size() && !isHeaderOf(lines[i], topic))
            ++i;
        if (i == lines.size()) return;
        const int32_t stored = StoredChecksum(lines[i]);
        if (i + 1 >= lines.size())
            throw VxError(ErrFile, QStringLiteral("The card '%1' has no title").arg(topic));
        QString title = lines[i + 1];
        int32_t sum = LineChecksum(title);
        i += 2;
        // A card whose title is the file's last line is not shown.
        if (i >= lines.size()) return;
        QString body;
        for (; i < lines.size() && !lines[i].startsWith(u'!'); ++i) {
            sum = addChecked(sum, LineChecksum(lines[i]));
            body += bodyPiece(lines[i]);
        }
        if (edited(sum, stored)) title += QStringLiteral(" (Edited)");
        a.CueText = title + u'|' + body;
    });
    if (!ok) a.CueText.clear();
    if (a.CueText.isEmpty()) return;
    if (const auto& show = shellHooks().showCueCard) show(style);
}

QString CardDisplayText(QString body) {
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QStringLiteral("\n "), QStringLiteral("\n"));
    if (body.startsWith(u' ')) body.remove(0, 1);
    return body;
}

QString DesWizText(const QString& topic) {
    QString body;
    int32_t sum = 0;
    int32_t stored = 0;
    bool found = false;
    const bool ok = Guarded(QStringLiteral("DesWizText"), [&] {
        const QStringList lines = cardFileLines();
        qsizetype i = 0;
        while (i < lines.size() && !isHeaderOf(lines[i], topic))
            ++i;
        if (i == lines.size()) return;
        found = true;
        stored = StoredChecksum(lines[i]);
        for (++i; i < lines.size() && !lines[i].startsWith(u'!'); ++i) {
            sum = addChecked(sum, LineChecksum(lines[i]));
            body += bodyPiece(lines[i]);
        }
    });
    if (ok && found && edited(sum, stored)) return u'*' + body;
    return body;
}

} // namespace vx
