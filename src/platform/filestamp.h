#pragma once
// What a file is on disk now: device, inode, size, and modification and
// change times to the nanosecond. Equal stamps mean the file has not been
// replaced or written since (the change time cannot be set back by hand).

#include <QString>
#include <optional>

namespace vx {

struct FileStamp {
    quint64 device = 0, inode = 0, size = 0;
    qint64 modifiedNs = 0, changedNs = 0; // since the epoch

    // Empty when the file cannot be looked at.
    static std::optional<FileStamp> of(const QString& path);

    // The later of the two times.
    qint64 lastTouchedNs() const { return modifiedNs > changedNs ? modifiedNs : changedNs; }
    // "device inode size modified changed", decimal.
    QString text() const;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

} // namespace vx
