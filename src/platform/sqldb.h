#pragma once
// A thin wrapper over SQLite's C API. Values always travel as bound
// parameters; a table or column name that comes from data must pass
// isPlainIdentifier() before it is put into SQL text.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

class SqlDb;

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(SqlStatement&&) noexcept;
    SqlStatement& operator=(SqlStatement&&) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    bool isValid() const { return m_stmt != nullptr; }

    // Parameters count from 1, as in SQLite.
    SqlStatement& bind(int index, const QString& value);
    SqlStatement& bind(int index, double value);
    SqlStatement& bind(int index, qint64 value);
    SqlStatement& bind(int index, int value) { return bind(index, static_cast<qint64>(value)); }
    SqlStatement& bindNull(int index);

    // Advances to the next row: true while there is one. Errors end the rows;
    // ok() then tells them apart from the end.
    bool step();
    bool ok() const { return m_ok; }
    void reset();

    // Columns count from 0.
    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    // Null is an invalid QVariant; otherwise the stored type.
    QVariant value(int column) const;

private:
    friend class SqlDb;
    SqlStatement(SqlDb* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    SqlDb* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = true;
};

class SqlDb {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    SqlDb() = default;
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;
    ~SqlDb();

    bool open(const QString& path, Mode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }
    QString lastError() const { return m_lastError; }

    // A statement; an invalid one when the SQL does not compile (see lastError()).
    SqlStatement prepare(const QString& sql);
    // The same, compiled once and kept until close() for queries asked many
    // times: handed out reset, with no bindings. The caller resets it when
    // done with its rows, so that no read stays open between uses.
    SqlStatement& prepareKept(const QString& sql);
    // Runs SQL text with no parameters (schema, transactions).
    bool exec(const QString& sql);

    bool tableExists(const QString& table);
    // Column names in their declared order; empty for a missing table or a bad name.
    QStringList tableColumns(const QString& table);
    QStringList tables();

    static bool isPlainIdentifier(const QString& name);

private:
    friend class SqlStatement;
    void setError(const QString& what);
    sqlite3* m_db = nullptr;
    std::vector<std::pair<QString, std::unique_ptr<SqlStatement>>> m_kept;
    SqlStatement m_notCompiled; // handed out by prepareKept when the SQL fails
    QString m_path;
    QString m_lastError;
};

// A table a program file must hold, with the columns its readers name.
struct RequiredTable {
    QString name;
    QStringList columns;
};

// What is wrong with the database file at `path` for a reader that needs
// `tables`, in a few words ("it is cut short: 4096 of 253952 bytes", "the
// table SitList has no rows"); empty when nothing is. Checks that it is a
// database, whole, passes SQLite's quick check, and holds each table with
// its columns and at least one row.
QString DatabaseDamage(const QString& path, const std::vector<RequiredTable>& tables);

} // namespace vx
