#pragma once
// The bytes of a file as they are on the disk; empty when it cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vx::test {

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vx::test
