#pragma once
// Every file the program writes whole goes through here, so that a failed
// write never costs the file that was there before: the new contents go to
// a temporary file beside it, and only when every byte of them reached the
// disk does the new file take the old one's place. A write that fails (a
// full disk, a file-size limit, a folder that cannot be written) leaves the
// old file byte for byte and says why.
//
// Writes are unbuffered and each is checked in full, and the file's error
// is looked at once more before the replace: a buffered small write would
// only fail in the flush inside the replace, which does not report it. The
// new file is then synced (fsync) and its result checked before it takes
// the old one's place; the folder itself is not synced, so after a power
// cut the name may still lead to the old file, whole.

#include <QString>

#include <memory>

class QByteArray;
class QSaveFile;

namespace vx {

class SafeFile {
public:
    explicit SafeFile(QString path);
    ~SafeFile(); // a file neither committed nor cancelled is dropped
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    const QString& path() const { return m_path; }

    // Starts the new file beside the old one. False (with error()) when it
    // cannot be made.
    bool open();
    // Appends bytes. False once any write failed; later writes then do
    // nothing, so a caller may check once at the end.
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes);
    // Puts the new file in the old one's place. False (with error(), the
    // old file untouched) when any write failed or the replace did.
    bool commit();
    // Drops the new file; the old one stays.
    void cancel();

    bool failed() const { return !m_error.isEmpty(); }
    // Why the file could not be written, in the system's words ("No space
    // left on device"); empty while nothing failed.
    const QString& error() const { return m_error; }

private:
    void fail(const QString& why);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};

// Writes the whole file at once through a SafeFile. False when it failed;
// `why` then says why (the old file is as it was).
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// A file-size limit (ulimit -f) ends a process that writes past it with the
// signal SIGXFSZ, losing whatever it had not saved. Ignored, the write fails
// with an error instead, which SafeFile reports. Called once at start-up.
void IgnoreFileSizeSignal();

} // namespace vx
