#include "fuzzsupport.h"

#include "platform/numtext.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QList>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace vx::fuzz {

void installSilentUi() {
    static const bool done = [] {
        setUi(std::make_unique<SilentUi>());
        return true;
    }();
    (void)done;
}

QString scratchFolder() {
    // In memory where the system offers it: every input is written and read
    // back, and on a disk each rewrite of a file (and each save's sync)
    // waits for the device, which is most of a run's time.
    static QTemporaryDir dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
            return QTemporaryDir(shm + QStringLiteral("/varidex-fuzz-XXXXXX"));
        return QTemporaryDir();
    }();
    return dir.path();
}

QString scratchFile(const QString& name) {
    return scratchFolder() + u'/' + name;
}

bool writeFile(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

namespace {

QString quoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

void bindField(sqlite3_stmt* st, int index, const QString& field) {
    if (field == u"~") {
        sqlite3_bind_null(st, index);
        return;
    }
    bool isInt = false;
    const qlonglong i = field.toLongLong(&isInt);
    if (isInt) {
        sqlite3_bind_int64(st, index, i);
        return;
    }
    if (const auto d = num::wholeNumber(field)) {
        sqlite3_bind_double(st, index, *d);
        return;
    }
    const QByteArray text = field.toUtf8();
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Builds the tables and rows of the text description.
bool buildFromText(const QString& text, const QString& path) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr,
                 nullptr);
    // One INSERT per table, prepared once and bound again for each of its
    // rows: preparing a statement per row was most of a run's time.
    sqlite3_stmt* insert = nullptr;
    int columns = 0;
    int rows = 0;
    for (const QString& line : text.split(u'\n')) {
        QStringList f = line.split(u'\t');
        if (f.size() < 2) continue;
        const QString kind = f.takeFirst();
        if (kind == u"T") {
            sqlite3_finalize(insert);
            insert = nullptr;
            columns = 0;
            const QString table = f.takeFirst();
            QStringList cols;
            for (const QString& c : f) cols << quoted(c);
            if (cols.isEmpty()) cols << QStringLiteral("x");
            const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), cols.join(u','));
            if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                continue;
            QStringList marks;
            for (qsizetype c = 1; c <= cols.size(); ++c) marks << QStringLiteral("?%1").arg(c);
            const QString add =
                QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(u','));
            if (sqlite3_prepare_v2(db, add.toUtf8().constData(), -1, &insert, nullptr) == SQLITE_OK)
                columns = int(cols.size());
        } else if (kind == u"R" && columns > 0 && ++rows <= 20000) {
            for (int c = 0; c < columns; ++c)
                bindField(insert, c + 1, c < f.size() ? f[c] : QStringLiteral("~"));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

} // namespace

bool buildDatabase(const uint8_t* data, size_t size, const QString& path) {
    static const QByteArray header("SQLite format 3\0", 16);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     qsizetype(size));
    if (bytes.startsWith(header)) return writeFile(path, data, size);
    return buildFromText(QString::fromUtf8(bytes), path);
}

} // namespace vx::fuzz
