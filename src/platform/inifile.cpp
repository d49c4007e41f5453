#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>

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
    QFile f(m_path);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(f.readAll());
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
    const QFileInfo info(m_path);
    if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath())) return false;
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray out;
    for (const QString& l : m_lines) {
        out += l.toUtf8();
        out += '\n';
    }
    if (f.write(out) != out.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::optional<QString> IniFile::read(const QString& path, const QString& section,
                                     const QString& key) {
    return IniFile(path).value(section, key);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
    IniFile f(path);
    // An existing file that cannot be read must not be replaced by one key.
    if (QFile::exists(path) && !QFileInfo(path).isReadable()) return false;
    f.setValue(section, key, value);
    return f.save();
}

} // namespace vx
