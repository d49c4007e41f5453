#include "frame/dictionary.h"

#include "frame/language.h"
#include "platform/readfile.h"
#include "platform/safewrite.h"
#include "platform/ui.h"

#include <QFile>
#include <QFileInfo>

namespace vx {

namespace {
constexpr int LongestCaption = 255;
constexpr qint64 MaxCatalogueBytes = qint64(1) << 30;
} // namespace

bool CaptionHasLetter(const QString& caption) {
    for (const QChar c : caption)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    return false;
}

LanguageDictionary::~LanguageDictionary() {
    close();
}

bool LanguageDictionary::begin() {
    if (!m_db.exec(QStringLiteral("BEGIN"))) {
        m_error = m_db.lastError();
        m_db.close();
        return false;
    }
    m_open = true;
    return true;
}

bool LanguageDictionary::create(const QString& path) {
    close();
    m_new = true;
    m_rows = 0;
    m_path = path;
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        m_error = QStringLiteral("%1 cannot be replaced").arg(path);
        return false;
    }
    if (!m_db.open(path, SqlDb::Mode::Create)) {
        m_error = m_db.lastError();
        return false;
    }
    // The layout of the shipped catalogue, so that the file can serve as one.
    const bool ok =
        m_db.exec(QStringLiteral("CREATE TABLE Forms (Src TEXT NOT NULL COLLATE NOCASE, "
                                 "Idx INTEGER NOT NULL, English TEXT)")) &&
        m_db.exec(QStringLiteral("CREATE UNIQUE INDEX FormsControl ON Forms (Src, Idx)")) &&
        m_db.exec(QStringLiteral("CREATE TABLE Strings (Tag TEXT NOT NULL COLLATE NOCASE, "
                                 "A TEXT, English TEXT)")) &&
        m_db.exec(QStringLiteral("CREATE UNIQUE INDEX StringsTag ON Strings (Tag)"));
    if (!ok) {
        m_error = m_db.lastError();
        m_db.close();
        return false;
    }
    return begin();
}

bool LanguageDictionary::openCopy(const QString& source, const QString& path) {
    close();
    m_new = false;
    m_rows = 0;
    m_path = path;
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        m_error = QStringLiteral("The catalogue %1 does not exist").arg(source);
        return false;
    }
    if (QFileInfo(source).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) {
        // Written whole beside the old copy and put in its place only then,
        // so a copy the disk cannot hold leaves the old one as it was.
        QByteArray bytes;
        const FileReading read = ReadRegularFile(source, MaxCatalogueBytes, bytes);
        if (!read.ok) {
            m_error = QStringLiteral("The catalogue %1 cannot be read: %2").arg(source, read.why);
            return false;
        }
        // The copy is this tool's own working file, which it writes at once:
        // its owner reads and writes it. A read-only copy that an earlier
        // run or version left (a plain copy of a read-only installed
        // catalogue kept its mode) is replaced like any other; the safe
        // write would refuse to replace it, and the new file would take its
        // mode, so it is made writable first.
        const QFileDevice::Permissions ownerRW = QFile::ReadOwner | QFile::WriteOwner;
        if (QFileInfo::exists(path) && (QFile::permissions(path) & ownerRW) != ownerRW &&
            !QFile::setPermissions(path, QFile::permissions(path) | ownerRW)) {
            m_error = QStringLiteral("%1 cannot be written: it is read-only and cannot be made "
                                     "writable")
                          .arg(path);
            return false;
        }
        QString why;
        if (!WriteWholeFile(path, bytes, &why)) {
            m_error = QStringLiteral("%1 cannot be written: %2").arg(path, why);
            return false;
        }
        // A new file has the mode the umask leaves; the tool still needs to write it.
        QFile::setPermissions(path, QFile::permissions(path) | ownerRW);
    }
    if (!m_db.open(path, SqlDb::Mode::ReadWrite)) {
        m_error = m_db.lastError();
        return false;
    }
    if (m_db.tableColumns(QStringLiteral("Forms")).size() < 3) {
        m_error = QStringLiteral("%1 is not a text catalogue").arg(path);
        m_db.close();
        return false;
    }
    return begin();
}

LanguageDictionary::Outcome LanguageDictionary::record(const QString& src, int idx,
                                                       const QString& caption) {
    if (!CaptionHasLetter(caption)) return Outcome::NoLetters;
    if (caption.size() > LongestCaption) {
        QString text = uiText("DICmsg3", "Item %s is %s characters!  Ignoring");
        ReplacePercentS(text, src);
        ReplacePercentS(text, QString::number(caption.size()));
        ui().show(BoxKind::Error, QStringLiteral("Dictionary maker"), text);
        return Outcome::TooLong;
    }
    if (!m_open) return Outcome::Failed;
    if (!m_new) {
        auto find = m_db.prepare(
            QStringLiteral("SELECT English FROM Forms WHERE Src = ?1 AND Idx = ?2 LIMIT 1"));
        find.bind(1, src).bind(2, idx);
        if (find.step()) return Outcome::Present;
        if (!find.ok()) return Outcome::Failed;
    }
    auto add = m_db.prepare(QStringLiteral("INSERT INTO Forms (Src, Idx, English) VALUES (?1, ?2, ?3)"));
    add.bind(1, src).bind(2, idx).bind(3, caption);
    add.step();
    if (!add.ok()) return Outcome::Failed;
    ++m_rows;
    return Outcome::Recorded;
}

bool LanguageDictionary::close() {
    bool ok = true;
    if (m_open) {
        ok = m_db.exec(QStringLiteral("COMMIT"));
        if (!ok) m_error = m_db.lastError();
        m_open = false;
    }
    m_db.close();
    return ok;
}

} // namespace vx
