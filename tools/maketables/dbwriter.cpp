#include "dbwriter.h"

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace maketables {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

class Db {
public:
    explicit Db(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            fail("cannot create " + path);
    }
    ~Db() { sqlite3_close(m_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void exec(const std::string& sql) {
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }

    void insertRows(const Table& t) {
        std::string sql = "INSERT INTO " + quoted(t.name) + " VALUES (";
        for (size_t i = 0; i < t.columns.size(); ++i) sql += i ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(sql);
        for (const auto& row : t.rows) {
            if (row.size() != t.columns.size()) {
                sqlite3_finalize(st);
                throw std::logic_error("row width differs from the columns of " + t.name);
            }
            for (size_t i = 0; i < row.size(); ++i) {
                const int at = static_cast<int>(i) + 1;
                if (t.columns[i].whole)
                    sqlite3_bind_int64(st, at, static_cast<sqlite3_int64>(row[i]));
                else
                    sqlite3_bind_double(st, at, row[i]);
            }
            if (sqlite3_step(st) != SQLITE_DONE) {
                sqlite3_finalize(st);
                fail(sql);
            }
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + ": " + (m_db ? sqlite3_errmsg(m_db) : "no database"));
    }
    sqlite3* m_db = nullptr;
};

} // namespace

void writeDatabase(const std::string& path, const std::vector<Table>& tables) {
    const std::string temp = path + ".part";
    std::remove(temp.c_str());
    {
        Db db(temp);
        db.exec("BEGIN");
        for (const Table& t : tables) {
            std::string sql = "CREATE TABLE " + quoted(t.name) + " (";
            for (size_t i = 0; i < t.columns.size(); ++i)
                sql += (i ? ", " : "") + quoted(t.columns[i].name) +
                       (t.columns[i].whole ? " INTEGER" : " REAL");
            db.exec(sql + ")");
            db.insertRows(t);
            if (!t.key.empty()) {
                std::string index = "CREATE INDEX " + quoted(t.name + "_key") + " ON " +
                                    quoted(t.name) + " (";
                for (size_t i = 0; i < t.key.size(); ++i) index += (i ? ", " : "") + quoted(t.key[i]);
                db.exec(index + ")");
            }
        }
        db.exec("COMMIT");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
}

} // namespace maketables
