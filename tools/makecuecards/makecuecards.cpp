// makecuecards: writes the cue-card file the program reads, from its source.
//
//   makecuecards <source, UTF-8> <file to write>
//
// The source holds the cards as the program shows them; their header lines
// may carry any checksum or none. The written file is windows-1252 text with
// CR LF line ends in which every card carries the checksum of its text, so
// that no shipped card shows as edited.

#include "frame/cuecards.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QSet>
#include <cstdio>
#include <exception>

namespace {

int fail(const QString& what) {
    std::fprintf(stderr, "makecuecards: %s\n", what.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makecuecards <source> <cue-card file>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source + QStringLiteral(": ") + in.errorString());
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    int cards = 0;
    QSet<QString> topics;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& l = lines[i];
        if (l.endsWith(u'\r')) l.chop(1);
        const QString where = QStringLiteral("%1:%2: ").arg(source).arg(i + 1);
        if (!vx::cp1252::encodable(l))
            return fail(where + QStringLiteral("a character outside windows-1252"));
        if (!l.startsWith(u'!') || l == u"!EOF") continue;
        const QString topic = l.mid(1).section(u',', 0, 0);
        if (topic.isEmpty()) return fail(where + QStringLiteral("a card without a topic"));
        if (topics.contains(topic))
            return fail(where + QStringLiteral("the topic %1 twice").arg(topic));
        topics.insert(topic);
        ++cards;
    }
    if (lines.isEmpty() || lines.last() != u"!EOF")
        return fail(source + QStringLiteral(": the last line must be !EOF"));
    if (lines.count(QStringLiteral("!EOF")) != 1)
        return fail(source + QStringLiteral(": !EOF before the end"));
    if (cards > vx::MaxCueCards)
        return fail(source + QStringLiteral(": more than %1 cards").arg(vx::MaxCueCards));

    QByteArray out;
    try {
        for (const QString& l : vx::SealCueCards(lines))
            out += vx::cp1252::encode(l) + "\r\n";
    } catch (const std::exception& e) {
        return fail(source + QStringLiteral(": a line too long for its checksum (") +
                    QString::fromLocal8Bit(e.what()) + u')');
    }
    const QString temp = target + QStringLiteral(".tmp");
    QFile o(temp);
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(out) != out.size() ||
        !o.flush())
        return fail(temp + QStringLiteral(": ") + o.errorString());
    o.close();
    QFile::remove(target);
    if (!QFile::rename(temp, target)) return fail(target + QStringLiteral(": cannot be replaced"));
    return 0;
}
