#include "platform/inifile.h"

#include "platform/readfile.h"
#include "platform/safewrite.h"

#include <QFileInfo>
#include <QDir>

namespace vx {

namespace {

// Views rather than copies: a settings write looks every key up in turn,
// scanning the lines each time.

// The name of a [section] line, or an empty optional for other lines.
std::optional<QStringView> sectionName(QStringView line) {
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isSectionLine(QStringView line) { return sectionName(line).has_value(); }

// The key of a key=value line, or an empty optional for other lines.
std::optional<QStringView> lineKey(QStringView line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    const QStringView k = line.left(eq).trimmed();
    if (k.startsWith(u';')) return std::nullopt;
    return k;
}

QString lineValue(const QString& line) {
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) { reload(); }

bool IniFile::reload() {
    m_lines.clear();
    m_unread.clear();
    QByteArray bytes;
    const FileReading r = ReadRegularFile(m_path, MaxFileBytes, bytes);
    if (!r.ok && r.missing) return true;
    if (!r.ok) {
        m_unread = r.why;
        return false;
    }
    const QString text = QString::fromUtf8(bytes);
    m_lines = text.split(u'\n');
    for (QString& l : m_lines)
        if (l.endsWith(u'\r')) l.chop(1);
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
    return true;
}

qsizetype IniFile::findSection(const QString& section) const {
    const QStringView want = QStringView(section).trimmed();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && name->compare(want, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i])) ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const {
    const QStringView want = QStringView(key).trimmed();
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto k = lineKey(m_lines[i]);
        if (k && k->compare(want, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const qsizetype h = findSection(section);
    if (h < 0) return std::nullopt;
    const qsizetype k = findKey(h, key);
    if (k < 0) return std::nullopt;
    return lineValue(m_lines[k]);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key.trimmed() + u'=' + value;
    qsizetype h = findSection(section);
    if (h < 0) {
        m_lines.append(u'[' + section.trimmed() + u']');
        m_lines.append(line);
        return;
    }
    const qsizetype k = findKey(h, key);
    if (k >= 0) {
        m_lines[k] = line;
        return;
    }
    // After the section's last non-blank line, so blank separators stay put.
    qsizetype at = sectionEnd(h);
    while (at > h + 1 && m_lines[at - 1].trimmed().isEmpty()) --at;
    m_lines.insert(at, line);
}

bool IniFile::save() {
    m_error.clear();
    // A file we could not read must not be replaced by what we hold of it.
    if (!m_unread.isEmpty()) {
        m_error = QStringLiteral("the file there cannot be read (%1)").arg(m_unread);
        return false;
    }
    const QFileInfo info(m_path);
    if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath())) {
        m_error = QStringLiteral("the folder %1 cannot be made").arg(info.absolutePath());
        return false;
    }
    QByteArray out;
    for (const QString& l : m_lines) {
        out += l.toUtf8();
        out += '\n';
    }
    return WriteWholeFile(m_path, out, &m_error);
}

std::optional<QString> IniFile::read(const QString& path, const QString& section,
                                     const QString& key) {
    return IniFile(path).value(section, key);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* why) {
    // An existing file that cannot be read is not replaced by one key (save refuses).
    IniFile f(path);
    f.setValue(section, key, value);
    const bool ok = f.save();
    if (why) *why = f.error();
    return ok;
}

} // namespace vx
