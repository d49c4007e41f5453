#include "fuzzsupport.h"

#include "platform/numtext.h"

#include <QFile>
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
    static QTemporaryDir dir;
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
    QString table;
    int columns = 0;
    int rows = 0;
    for (const QString& line : text.split(u'\n')) {
        QStringList f = line.split(u'\t');
        if (f.size() < 2) continue;
        const QString kind = f.takeFirst();
        if (kind == u"T") {
            table = f.takeFirst();
            QStringList cols;
            for (const QString& c : f) cols << quoted(c);
            const QString sql = QStringLiteral("CREATE TABLE %1 (%2)")
                                    .arg(quoted(table), cols.isEmpty() ? QStringLiteral("x")
                                                                       : cols.join(u','));
            columns = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) ==
                              SQLITE_OK
                          ? int(std::max<qsizetype>(cols.size(), 1))
                          : 0;
        } else if (kind == u"R" && columns > 0 && ++rows <= 20000) {
            QStringList marks;
            for (int c = 1; c <= columns; ++c) marks << QStringLiteral("?%1").arg(c);
            const QString sql =
                QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(u','));
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
                for (int c = 0; c < columns; ++c)
                    bindField(st, c + 1, c < f.size() ? f[c] : QStringLiteral("~"));
                sqlite3_step(st);
            }
            sqlite3_finalize(st);
        }
    }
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
