/*
 * Wraps SQLite connections and statements so that failures come back as return values with a text,
 * and builds on them a check of whether a database file is usable. SqlDb::prepare makes a
 * statement that is bound, stepped and read; a failed bind or step is remembered in the statement,
 * and a failed compile or step also leaves its message in the SqlDb. Statements point back to
 * their SqlDb, so it has to outlive their stepping. DatabaseDamage reads the file's header itself
 * before it opens the file through SqlDb.
 */
#include "platform/sqldb.h"

#include "platform/readfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace vx {

SqlStatement::SqlStatement(SqlStatement&& o) noexcept
    : m_db(o.m_db), m_stmt(o.m_stmt), m_ok(o.m_ok) {
    // The source becomes an invalid statement, so the handle is finalized once, by its new owner.
    o.m_stmt = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& o) noexcept {
    if (this != &o) {
        if (m_stmt) sqlite3_finalize(m_stmt);
        m_db = o.m_db;
        m_stmt = o.m_stmt;
        m_ok = o.m_ok;
        o.m_stmt = nullptr;
    }
    return *this;
}

SqlStatement::~SqlStatement() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

SqlStatement& SqlStatement::bind(int index, const QString& value) {
    if (m_stmt) {
        const QByteArray u = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone when this block ends. With
        // m_ok on the right the bind is still made after an earlier failure, but a later success
        // cannot hide that failure.
        m_ok = sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK && m_ok;
    }
    return *this;
}

SqlStatement& SqlStatement::bind(int index, double value) {
    if (m_stmt) m_ok = sqlite3_bind_double(m_stmt, index, value) == SQLITE_OK && m_ok;
    return *this;
}

SqlStatement& SqlStatement::bind(int index, qint64 value) {
    if (m_stmt) m_ok = sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK && m_ok;
    return *this;
}

SqlStatement& SqlStatement::bindNull(int index) {
    if (m_stmt) m_ok = sqlite3_bind_null(m_stmt, index) == SQLITE_OK && m_ok;
    return *this;
}

bool SqlStatement::step() {
    // A failed bind keeps the statement from running at all, so it cannot run with a parameter
    // left unset.
    if (!m_stmt || !m_ok) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        m_ok = false;
        if (m_db) m_db->setError(QStringLiteral("step"));
    }
    return false;
}

void SqlStatement::reset() {
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        // sqlite3_reset keeps the bindings; clearing them makes each parameter NULL again, so no
        // value of the last use leaks into the next.
        sqlite3_clear_bindings(m_stmt);
    }
    m_ok = true;
}

int SqlStatement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString SqlStatement::columnName(int column) const {
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

bool SqlStatement::isNull(int column) const {
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString SqlStatement::text(int column) const {
    if (!m_stmt) return {};
    // The text is asked for before its length: this call may convert the value to UTF-8, and
    // sqlite3_column_bytes then counts the converted bytes. SQL NULL gives a null pointer and so a
    // null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

double SqlStatement::real(int column) const {
    return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0;
}

qint64 SqlStatement::integer(int column) const {
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

QVariant SqlStatement::value(int column) const {
    if (!m_stmt) return {};
    // The type is that of the value in this row, which in SQLite may differ from the column's
    // declared type.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant::fromValue(integer(column));
    case SQLITE_FLOAT: return real(column);
    case SQLITE_TEXT: return text(column);
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        // Copied, because SQLite's pointer lasts only until the statement is stepped, reset or
        // finalized.
        return QByteArray(p, sqlite3_column_bytes(m_stmt, column));
    }
    default: return {};
    }
}

SqlDb::~SqlDb() { close(); }

bool SqlDb::open(const QString& path, Mode mode) {
    close();
    m_path = path;
    // The engine would take a folder for a database it cannot read ("disk
    // I/O error" at the first query); named here as what it is.
    if (mode != Mode::Create || QFileInfo::exists(path)) {
        if (const QString kind = NotARegularFile(path); !kind.isEmpty()) {
            m_lastError = QStringLiteral("The database file %1 cannot be opened: %2").arg(path, kind);
            return false;
        }
    }
    // SQLite serialises the calls made on this connection; SqlDb's own members have no lock.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    const QByteArray p = path.toUtf8();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr);
    // A failed open usually still yields a handle, which carries the message and has to be closed;
    // it is null only when there was no memory for it.
    if (rc != SQLITE_OK) {
        m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        if (db) sqlite3_close(db);
        return false;
    }
    m_db = db;
    // A read-only open of a file that is not a database fails only at the
    // first query; ask now so the caller hears it from open().
    if (!exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString err = m_lastError;
        close();
        m_lastError = err;
        return false;
    }
    m_lastError.clear();
    return true;
}

// Kept statements are finalized first, which ends the references prepareKept gave out. For
// statements still held by callers, sqlite3_close_v2 puts off freeing the connection until the
// last of them is finalized.
void SqlDb::close() {
    m_kept.clear();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqlDb::setError(const QString& what) {
    // The given word serves only when the connection is gone, as when a statement is stepped after
    // close().
    m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : what;
}

SqlStatement SqlDb::prepare(const QString& sql) {
    if (!m_db) {
        m_lastError = QStringLiteral("database not open");
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray u = sql.toUtf8();
    // Only the first statement in the text is compiled; exec() runs them all.
    if (sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &stmt, nullptr) != SQLITE_OK) {
        setError(QStringLiteral("prepare"));
        if (stmt) sqlite3_finalize(stmt);
        return {};
    }
    return SqlStatement(this, stmt);
}

SqlStatement& SqlDb::prepareKept(const QString& sql) {
    // Found by its exact text, so two users of the same SQL share one statement, and the second
    // request ends the rows of the first.
    for (auto& [text, st] : m_kept) {
        if (text != sql) continue;
        st->reset();
        return *st;
    }
    SqlStatement st = prepare(sql);
    // A failure is not kept, so the same text is compiled anew next time. The caller should check
    // isValid(): stepping the invalid statement returns false while its ok() stays true.
    if (!st.isValid()) return m_notCompiled;
    // Held by pointer, so the references handed out stay good when the vector grows.
    m_kept.emplace_back(sql, std::make_unique<SqlStatement>(std::move(st)));
    return *m_kept.back().second;
}

bool SqlDb::exec(const QString& sql) {
    if (!m_db) {
        m_lastError = QStringLiteral("database not open");
        return false;
    }
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = err ? QString::fromUtf8(err) : QStringLiteral("exec failed");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqlDb::isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return !name.isEmpty() && re.match(name).hasMatch();
}

bool SqlDb::tableExists(const QString& table) {
    // NOCASE because SQLite itself matches table names without regard to ASCII case. Views are not
    // counted.
    auto st = prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    st.bind(1, table);
    return st.step();
}

QStringList SqlDb::tables() {
    QStringList out;
    auto st = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name"));
    while (st.step()) out << st.text(0);
    return out;
}

QStringList SqlDb::tableColumns(const QString& table) {
    QStringList out;
    if (!isPlainIdentifier(table) || !tableExists(table)) return out;
    auto st = prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (st.step()) out << st.text(1);
    return out;
}

QString DatabaseDamage(const QString& path, const std::vector<RequiredTable>& tables) {
    QFile f(path);
    if (const QString kind = NotARegularFile(path); !kind.isEmpty()) return kind;
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("it cannot be read");
    // The header: the magic text, the page size (1 meaning 65536) and the
    // page count, so a file cut short is named as such and not as a
    // malformed image somewhere inside.
    const QByteArray head = f.read(100);
    // The magic text is 16 bytes with its closing zero, so the length is given; otherwise
    // QByteArray would stop before the zero. An empty file is refused here, though SQLite would
    // open it as an empty database.
    if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("it is not a database");
    const auto byte = [&](int at) { return quint64(uchar(head.at(at))); };
    // Header numbers are big-endian: bytes 0x10 0x00 give 4096, and with a page count of 62 the
    // file should hold 253952 bytes. In 64 bits the product cannot overflow.
    quint64 pageSize = (byte(16) << 8) | byte(17);
    if (pageSize == 1) pageSize = 65536;
    const quint64 pages = (byte(28) << 24) | (byte(29) << 16) | (byte(30) << 8) | byte(31);
    const quint64 size = quint64(f.size());
    // A longer file passes, and so does a page count of zero; the checks below judge those.
    if (pageSize * pages > size)
        return QStringLiteral("it is cut short: %1 of %2 bytes").arg(size).arg(pageSize * pages);
    f.close();

    SqlDb db;
    if (!db.open(path, SqlDb::Mode::ReadOnly)) return db.lastError();
    {
        // One problem is enough, as only the first row is read; a sound database answers with the
        // single row "ok". The block finalizes the statement before the tables are queried.
        SqlStatement check = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
        if (!check.isValid()) return db.lastError();
        if (!check.step()) return check.ok() ? QStringLiteral("it fails its check") : db.lastError();
        if (check.text(0) != u"ok") return QStringLiteral("it is damaged (%1)").arg(check.text(0));
    }
    for (const RequiredTable& t : tables) {
        // Empty also for a name that is no plain identifier, so a name that gets past this may be
        // put into the SQL below.
        const QStringList have = db.tableColumns(t.name);
        if (have.isEmpty()) return QStringLiteral("it has no table %1").arg(t.name);
        for (const QString& c : t.columns)
            if (!have.contains(c, Qt::CaseInsensitive))
                return QStringLiteral("the table %1 has no column %2").arg(t.name, c);
        SqlStatement any = db.prepare(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(t.name));
        if (!any.isValid()) return db.lastError();
        // No row while ok() holds means an empty table; otherwise the read itself failed.
        if (!any.step())
            return any.ok() ? QStringLiteral("the table %1 has no rows").arg(t.name) : db.lastError();
    }
    return {};
}

} // namespace vx
