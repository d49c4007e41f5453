#pragma once
// A settings file of [sections] and key=value lines, read and written by the
// rules of the classic profile-string functions:
//  - section and key names compare without regard to case, blanks around them ignored;
//  - the first occurrence of a section or key wins;
//  - values come back trimmed; a value in matching double quotes loses them;
//  - a write replaces the key's line in place, or appends it to its section,
//    or appends the section; all other lines keep their order and text;
//  - the file is created by the first write.
// Saving writes a temporary file beside the old one and renames it over, so
// an interrupted or failed write never leaves half a settings file; a file
// that is there but cannot be read (or is no regular file) is never replaced.

#include <QString>
#include <QStringList>
#include <optional>

namespace vx {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // Reads the file again. A missing file reads as empty; false only when an
    // existing file cannot be read (a folder, a pipe, no permission, or more
    // than MaxFileBytes).
    bool reload();

    // The value of the key, or empty when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Changes the in-memory copy; save() writes it out.
    void setValue(const QString& section, const QString& key, const QString& value);

    // False when the file could not be written (error() says why); the file
    // on disk is then as it was.
    bool save();
    const QString& error() const { return m_error; }

    // Far more than any settings file holds.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Reads one key straight from a file, as the profile-string call does.
    static std::optional<QString> read(const QString& path, const QString& section,
                                       const QString& key);
    // Writes one key straight into a file (read, change, atomic replace);
    // `why` says why it failed.
    static bool write(const QString& path, const QString& section, const QString& key,
                      const QString& value, QString* why = nullptr);

private:
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString& section) const;
    // Index of the key's line inside the section starting after `header`, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;
    // One past the section's last line.
    qsizetype sectionEnd(qsizetype header) const;

    QString m_path;
    QStringList m_lines;
    QString m_unread; // why the file there could not be read; empty when it was
    QString m_error;
};

} // namespace vx
