#include "platform/databasechecks.h"

#include "platform/filestamp.h"
#include "platform/readfile.h"
#include "platform/safewrite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cctype>
#include <optional>

namespace vx {

namespace {

// A record is a few lines; anything much longer is not ours.
constexpr qint64 MaxRecordBytes = 64 * 1024;
// Lines about other files (other copies of the program) kept at most, the
// latest written.
constexpr int MaxOtherLines = 30;
// A file written this recently is checked every time until it is older.
constexpr qint64 SettleNs = 2'000'000'000;

QString keyOf(const DatabaseCheck& c) {
    QByteArray text = QFile::encodeName(c.path);
    for (const RequiredTable& t : c.tables)
        text += '\n' + t.name.toUtf8() + ':' + t.columns.join(u',').toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

// A record line: the key (40 hexadecimal digits) and the stamp's five
// decimal numbers, one space apart. Anything else is dropped.
bool wellFormed(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 6 || fields[0].size() != 40) return false;
    for (char c : fields[0])
        if (!std::isxdigit(uchar(c))) return false;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields[i].isEmpty() || fields[i].size() > 20) return false;
        for (char c : fields[i])
            if (!std::isdigit(uchar(c))) return false;
    }
    return true;
}

} // namespace

DatabaseChecks::DatabaseChecks(std::vector<DatabaseCheck> files, QString recordFile, qint64 nowNs)
    : m_recordFile(std::move(recordFile)),
      m_nowNs(nowNs >= 0 ? nowNs : QDateTime::currentMSecsSinceEpoch() * 1'000'000) {
    QStringList lines; // oldest first: each run writes its own lines last
    // Only a regular file of a record's size is read; anything else is no record.
    QByteArray record;
    if (!m_recordFile.isEmpty() && ReadRegularFile(m_recordFile, MaxRecordBytes, record).ok) {
        for (const QByteArray& line : record.split('\n'))
            if (wellFormed(line)) lines << QString::fromLatin1(line);
    }
    const QSet<QString> recorded(lines.cbegin(), lines.cend());
    QSet<QString> ours;
    for (DatabaseCheck& c : files) {
        Entry e;
        e.key = keyOf(c);
        if (const std::optional<FileStamp> s = FileStamp::of(c.path)) {
            e.line = e.key + u' ' + s->text();
            e.touchedNs = s->lastTouchedNs();
            e.known = recorded.contains(e.line);
        }
        e.check = std::move(c);
        ours.insert(e.key);
        m_entries.push_back(std::move(e));
    }
    for (const QString& line : std::as_const(lines))
        if (!ours.contains(line.section(u' ', 0, 0)) && !m_otherLines.contains(line)) m_otherLines << line;
    while (m_otherLines.size() > MaxOtherLines) m_otherLines.removeFirst();
}

bool DatabaseChecks::allKnown() const {
    for (const Entry& e : m_entries)
        if (!e.known) return false;
    return true;
}

std::vector<QString> DatabaseChecks::run() {
    std::vector<QString> findings;
    QStringList passed;
    m_checked = 0;
    for (const Entry& e : m_entries) {
        if (e.known) {
            findings.emplace_back();
            passed << e.line;
            continue;
        }
        ++m_checked;
        findings.push_back(DatabaseDamage(e.check.path, e.check.tables));
        if (!findings.back().isEmpty() || e.line.isEmpty()) continue;
        // Kept only if the file did not change while it was read and was
        // last written long enough before.
        const std::optional<FileStamp> after = FileStamp::of(e.check.path);
        if (after && e.key + u' ' + after->text() == e.line && e.touchedNs < m_nowNs - SettleNs)
            passed << e.line;
    }
    // Written only when a file was read: a start that read none leaves the
    // record as it is.
    if (m_checked > 0 && !m_recordFile.isEmpty()) {
        QDir().mkpath(QFileInfo(m_recordFile).absolutePath());
        QByteArray text;
        for (const QString& line : m_otherLines + passed) text += line.toLatin1() + '\n';
        // A record not written only costs the checks next time; the old one stays whole.
        WriteWholeFile(m_recordFile, text);
    }
    return findings;
}

} // namespace vx
