#include "dbwriter.h"

#include "platform/sqldb.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace mkd {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void exec(vx::SqlDb& db, const QString& sql) {
    if (!db.exec(sql)) throw std::runtime_error(("SQL failed: " + db.lastError()).toStdString());
}

// Prepares an INSERT of `columns` values into the table.
vx::SqlStatement inserter(vx::SqlDb& db, const QString& table, int columns) {
    QStringList marks;
    for (int i = 1; i <= columns; ++i)
        marks << QStringLiteral("?%1").arg(i);
    auto st = db.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(',')));
    if (!st.isValid()) throw std::runtime_error(("SQL failed: " + db.lastError()).toStdString());
    return st;
}

void run(vx::SqlDb& db, vx::SqlStatement& st) {
    st.step();
    if (!st.ok()) throw std::runtime_error(("insert failed: " + db.lastError()).toStdString());
    st.reset();
}

void bindTextOrNull(vx::SqlStatement& st, int i, const std::string& s) {
    if (s.empty())
        st.bindNull(i);
    else
        st.bind(i, q(s));
}

QString joined(const std::vector<std::string>& items) {
    QStringList l;
    for (const auto& s : items)
        l << q(s);
    return l.join(',');
}

void writeSituations(vx::SqlDb& db, const Catalogue& cat) {
    exec(db,
         QStringLiteral("CREATE TABLE Names (NameCode INTEGER PRIMARY KEY, Name TEXT NOT NULL)"));
    auto names = inserter(db, QStringLiteral("Names"), 2);
    for (const auto& [code, name] : cat.names) {
        names.bind(1, code).bind(2, q(name));
        run(db, names);
    }
    exec(db,
         QStringLiteral("CREATE TABLE SitList (NameCode INTEGER, Min2 INTEGER, Max2 INTEGER, "
                        "Min3 INTEGER, Max3 INTEGER, Num4 INTEGER, NGT4 INTEGER, Flags INTEGER, "
                        "Runs INTEGER, RecipeID TEXT COLLATE NOCASE)"));
    auto sit = inserter(db, QStringLiteral("SitList"), 10);
    for (const auto& s : cat.situations) {
        sit.bind(1, s.nameCode).bind(2, s.min2).bind(3, s.max2).bind(4, s.min3).bind(5, s.max3);
        sit.bind(6, s.num4)
            .bind(7, s.ngt4)
            .bind(8, s.flags)
            .bind(9, s.runs)
            .bind(10, q(s.recipeId));
        run(db, sit);
    }
}

void writeFractions(vx::SqlDb& db, const Catalogue& cat) {
    int maxP = 0;
    for (const auto& f : cat.fractions)
        maxP = std::max(maxP, f.p);
    QString sql = QStringLiteral("CREATE TABLE Static2kp (k INTEGER, p INTEGER, MaxI INTEGER, "
                                 "Runs INTEGER, Resolution INTEGER");
    for (int i = 1; i <= maxP; ++i)
        sql += QStringLiteral(", F%1 TEXT").arg(i);
    exec(db, sql + QLatin1Char(')'));
    auto st = inserter(db, QStringLiteral("Static2kp"), 5 + maxP);
    for (const auto& f : cat.fractions) {
        // Every interaction up to three factors is listed, but for a
        // resolution III fraction only the two-factor ones.
        const int maxI = f.resolution == 3 ? 2 : 3;
        st.bind(1, f.k).bind(2, f.p).bind(3, maxI).bind(4, f.runs).bind(5, f.resolution);
        for (int i = 1; i <= maxP; ++i)
            bindTextOrNull(st, 5 + i, i <= f.p ? f.words[size_t(i - 1)] : std::string());
        run(db, st);
    }
}

void writeOrthoCon(vx::SqlDb& db, const Catalogue& cat) {
    exec(db, QStringLiteral("CREATE TABLE OrthoCon (Levels INTEGER, \"Index\" INTEGER, "
                            "ConName TEXT, ConList TEXT)"));
    auto st = inserter(db, QStringLiteral("OrthoCon"), 4);
    for (const auto& r : cat.orthoCon) {
        QStringList coefs;
        for (long long c : r.coefficients)
            coefs << QString::number(c);
        st.bind(1, r.levels).bind(2, r.index).bind(3, q(r.name)).bind(4, coefs.join(','));
        run(db, st);
    }
}

void writeRecipes(vx::SqlDb& db, const Catalogue& cat) {
    exec(db, QStringLiteral("CREATE TABLE Recipes (RecipeID TEXT COLLATE NOCASE, BaseCode TEXT, "
                            "Mod4 TEXT, Mod8 TEXT, FullyCrossed TEXT, Reflectable TEXT)"));
    exec(db, QStringLiteral("CREATE TABLE Treatments (RecipeId TEXT COLLATE NOCASE, Idx INTEGER, "
                            "L INTEGER, DC TEXT, NDC TEXT, NC TEXT)"));
    auto rec = inserter(db, QStringLiteral("Recipes"), 6);
    auto tr = inserter(db, QStringLiteral("Treatments"), 6);
    for (const auto& r : cat.recipes) {
        rec.bind(1, q(r.id)).bind(2, q(r.baseCode)).bind(3, QStringLiteral("N")).bind(4, q(r.mod8));
        rec.bind(5, QString(r.fullyCrossed ? 'Y' : 'N'))
            .bind(6, QString(r.reflectable ? 'Y' : 'N'));
        run(db, rec);
        const BaseTable& t = cat.table(r.baseCode);
        int idx = 1;
        for (const auto& spec : r.treatments) {
            std::vector<std::string> dc, ndc;
            for (const auto& n : spec.dc)
                dc.push_back(std::to_string(t.position(n)));
            for (const auto& n : spec.ndc)
                ndc.push_back(std::to_string(t.position(n)));
            tr.bind(1, q(r.id)).bind(2, idx++).bind(3, spec.levelClass).bind(4, joined(dc));
            bindTextOrNull(tr, 5, joined(ndc).toStdString());
            tr.bindNull(6);
            run(db, tr);
        }
    }
}

void writeBaseTable(vx::SqlDb& db, const BaseTable& t) {
    QString sql =
        QStringLiteral("CREATE TABLE %1 (Seq INTEGER, Contrast TEXT COLLATE NOCASE").arg(q(t.code));
    for (int r = 1; r <= t.runs(); ++r)
        sql += QStringLiteral(", r%1 REAL").arg(r, 2, 10, QChar('0'));
    exec(db, sql + QStringLiteral(", Alias TEXT)"));
    auto st = inserter(db, q(t.code), t.runs() + 3);
    int seq = 1;
    for (const auto& row : t.rows) {
        st.bind(1, seq++).bind(2, q(row.name));
        for (int r = 0; r < t.runs(); ++r) {
            const Milli e = row.entries[size_t(r)];
            if (e % 1000 == 0)
                st.bind(3 + r, static_cast<qint64>(e / 1000));
            else
                st.bind(3 + r, double(e) / 1000.0);
        }
        bindTextOrNull(st, t.runs() + 3, joined(row.aliases).toStdString());
        run(db, st);
    }
}

} // namespace

void writeDatabase(const Catalogue& cat, const std::string& path) {
    const QString target = q(path);
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    {
        vx::SqlDb db;
        if (!db.open(temp, vx::SqlDb::Mode::Create))
            throw std::runtime_error(
                ("cannot create " + temp + ": " + db.lastError()).toStdString());
        exec(db, QStringLiteral("PRAGMA journal_mode=OFF"));
        exec(db, QStringLiteral("BEGIN"));
        writeSituations(db, cat);
        writeFractions(db, cat);
        writeOrthoCon(db, cat);
        writeRecipes(db, cat);
        for (const auto& t : cat.tables)
            writeBaseTable(db, t);
        exec(db, QStringLiteral("COMMIT"));
        db.close();
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target))
        throw std::runtime_error("cannot move the database into place at " + path);
}

} // namespace mkd
