#include "designs/designsdb.h"

#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/vxerror.h"

#include <QHash>

namespace vx {

namespace {

[[noreturn]] void fail(const QString& description) {
    throw VxError(ErrDatabase, description);
}

// Columns of the current statement by name, letter case ignored.
class Columns {
public:
    explicit Columns(const SqlStatement& st) : m_st(st) {
        for (int i = 0; i < st.columnCount(); ++i)
            m_index.insert(st.columnName(i).toLower(), i);
    }

    bool has(const QString& name) const { return m_index.contains(name.toLower()); }

    int index(const QString& name) const {
        const auto it = m_index.constFind(name.toLower());
        if (it == m_index.constEnd())
            fail(QStringLiteral("Item %1 not found in this collection.").arg(name));
        return *it;
    }

    bool isNull(const QString& name) const { return m_st.isNull(index(name)); }

    // A number column as a double; Null or text that is no number is an error.
    double number(const QString& name) const {
        const int i = index(name);
        const QVariant v = m_st.value(i);
        if (!v.isValid()) fail(QStringLiteral("Invalid use of Null (%1).").arg(name));
        if (v.typeId() == QMetaType::QString) {
            const auto x = num::wholeNumber(v.toString());
            if (!x) fail(QStringLiteral("Type mismatch (%1).").arg(name));
            return *x;
        }
        return m_st.real(i);
    }

    int16_t int16(const QString& name) const {
        const auto v = num::toInt16(number(name));
        if (!v) fail(QStringLiteral("Overflow (%1).").arg(name));
        return *v;
    }

    float single(const QString& name) const { return static_cast<float>(number(name)); }

    // A text column that must hold a value.
    QString text(const QString& name) const {
        const int i = index(name);
        if (m_st.isNull(i)) fail(QStringLiteral("Invalid use of Null (%1).").arg(name));
        return m_st.text(i);
    }

    // A text column where Null means none.
    QString textOrEmpty(const QString& name) const {
        const int i = index(name);
        return m_st.isNull(i) ? QString() : m_st.text(i);
    }

private:
    const SqlStatement& m_st;
    QHash<QString, int> m_index;
};

// Run i's column: "r" and the last two digits of 100 + i.
QString runColumn(int i) {
    return QStringLiteral("r%1").arg(i % 100, 2, 10, QLatin1Char('0'));
}

// Steps to the next row; a failed step is an error, not the end.
bool next(SqlDb& db, SqlStatement& st) {
    if (st.step()) return true;
    if (!st.ok()) fail(db.lastError());
    return false;
}

} // namespace

bool DesignsDb::open(const QString& path) {
    const QString file = path.isEmpty() ? paths::findProgramFile(fileName()) : path;
    if (file.isEmpty()) {
        ReportError(QStringLiteral("Cannot find ") + fileName(), QStringLiteral("Open Db"));
        return false;
    }
    if (!m_db.open(file, SqlDb::Mode::ReadOnly)) {
        ReportError(m_db.lastError(), QStringLiteral("Open Db"));
        return false;
    }
    return true;
}

SqlStatement DesignsDb::query(const QString& sql) {
    if (!m_db.isOpen()) fail(QStringLiteral("The designs database is not open."));
    SqlStatement st = m_db.prepare(sql);
    if (!st.isValid()) fail(m_db.lastError());
    return st;
}

std::vector<DesignSituation> DesignsDb::situations() {
    auto st = query(QStringLiteral(
        "SELECT SitList.*, Names.Name AS Name FROM SitList "
        "LEFT JOIN Names ON SitList.NameCode = Names.NameCode ORDER BY SitList.rowid"));
    std::vector<DesignSituation> out;
    while (next(m_db, st)) {
        const Columns c(st);
        DesignSituation s;
        s.NameCode = c.int16(QStringLiteral("NameCode"));
        s.Min2 = c.int16(QStringLiteral("Min2"));
        s.Max2 = c.int16(QStringLiteral("Max2"));
        s.Min3 = c.int16(QStringLiteral("Min3"));
        s.Max3 = c.int16(QStringLiteral("Max3"));
        s.Num4 = c.int16(QStringLiteral("Num4"));
        s.NGT4 = c.int16(QStringLiteral("NGT4"));
        s.Flags = c.int16(QStringLiteral("Flags"));
        s.Runs = c.int16(QStringLiteral("Runs"));
        s.RecipeID = c.text(QStringLiteral("RecipeID"));
        s.Name = c.text(QStringLiteral("Name"));
        out.push_back(s);
    }
    return out;
}

std::vector<Static2kpRow> DesignsDb::fractions(int k) {
    auto st = query(QStringLiteral("SELECT * FROM Static2kp WHERE k = ?1 ORDER BY p DESC, rowid"));
    st.bind(1, k);
    std::vector<Static2kpRow> out;
    while (next(m_db, st)) {
        const Columns c(st);
        Static2kpRow r;
        r.k = c.int16(QStringLiteral("k"));
        r.p = c.int16(QStringLiteral("p"));
        r.Runs = c.int16(QStringLiteral("Runs"));
        r.Resolution = c.int16(QStringLiteral("Resolution"));
        out.push_back(r);
    }
    return out;
}

Static2kpRow DesignsDb::fraction(int k, int p) {
    auto st =
        query(QStringLiteral("SELECT * FROM Static2kp WHERE k = ?1 AND p = ?2 ORDER BY rowid"));
    st.bind(1, k).bind(2, p);
    if (!next(m_db, st))
        fail(
            QStringLiteral("The designs database has no fraction of %1 factors with %2 generators.")
                .arg(k)
                .arg(p));
    const Columns c(st);
    Static2kpRow r;
    r.k = static_cast<int16_t>(k);
    r.p = static_cast<int16_t>(p);
    r.MaxI = c.int16(QStringLiteral("MaxI"));
    r.Runs = c.int16(QStringLiteral("Runs"));
    r.Resolution = c.int16(QStringLiteral("Resolution"));
    for (int i = 1; i <= p; ++i)
        r.F << c.text(QStringLiteral("F%1").arg(i));
    return r;
}

std::vector<OrthoConRow> DesignsDb::orthoCon(int n) {
    auto st =
        query(QStringLiteral("SELECT * FROM OrthoCon WHERE Levels = ?1 ORDER BY \"Index\", rowid"));
    st.bind(1, n);
    std::vector<OrthoConRow> out;
    while (int(out.size()) < n - 1 && next(m_db, st)) {
        const Columns c(st);
        OrthoConRow r;
        r.Levels = c.int16(QStringLiteral("Levels"));
        r.Index = c.int16(QStringLiteral("Index"));
        r.ConName = c.text(QStringLiteral("ConName"));
        r.ConList = c.text(QStringLiteral("ConList"));
        out.push_back(r);
    }
    if (int(out.size()) < n - 1)
        fail(
            QStringLiteral("The designs database has %1 orthogonal contrasts for %2 levels; %3 are "
                           "needed.")
                .arg(out.size())
                .arg(n)
                .arg(n - 1));
    return out;
}

RecipeRow DesignsDb::recipe(const QString& id) {
    auto st = query(
        QStringLiteral("SELECT * FROM Recipes WHERE RecipeID = ?1 COLLATE NOCASE ORDER BY rowid"));
    st.bind(1, id);
    if (!next(m_db, st)) fail(QStringLiteral("The designs database has no recipe %1.").arg(id));
    const Columns c(st);
    RecipeRow r;
    r.RecipeID = c.text(QStringLiteral("RecipeID"));
    r.BaseCode = c.text(QStringLiteral("BaseCode"));
    r.Mod4 = c.text(QStringLiteral("Mod4"));
    r.Mod8 = c.text(QStringLiteral("Mod8"));
    r.FullyCrossed = c.text(QStringLiteral("FullyCrossed"));
    r.Reflectable = c.text(QStringLiteral("Reflectable"));
    return r;
}

int16_t DesignsDb::situationRuns(const QString& id) {
    auto st = query(
        QStringLiteral("SELECT * FROM SitList WHERE RecipeID = ?1 COLLATE NOCASE ORDER BY rowid"));
    st.bind(1, id);
    if (!next(m_db, st))
        fail(QStringLiteral("The designs database has no design situation for recipe %1.").arg(id));
    return Columns(st).int16(QStringLiteral("Runs"));
}

void DesignsDb::requireBaseTable(const QString& name) {
    if (!m_db.isOpen()) fail(QStringLiteral("The designs database is not open."));
    // The name comes from the data: only a plain name of one of the file's
    // tables ever reaches SQL text.
    if (!SqlDb::isPlainIdentifier(name) || !m_db.tableExists(name))
        fail(QStringLiteral("The designs database has no base table \"%1\".").arg(name));
}

BaseTableShape DesignsDb::baseTableShape(const QString& name) {
    requireBaseTable(name);
    BaseTableShape shape;
    shape.columns = m_db.tableColumns(name);
    auto st = query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name));
    if (!next(m_db, st)) fail(m_db.lastError());
    shape.records = static_cast<int>(st.integer(0));
    return shape;
}

std::vector<BaseContrastRow> DesignsDb::readBaseTable(const QString& name, int runs, Order order) {
    const BaseTableShape shape = baseTableShape(name);
    // Run columns have two digits: run 100 would be read from r00.
    if (runs > 99)
        fail(QStringLiteral("The base table %1 would need more than 99 run columns.").arg(name));
    QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(name);
    if (order == Order::Stored)
        sql += QStringLiteral(" ORDER BY rowid");
    else if (shape.records > 26)
        sql += QStringLiteral(" ORDER BY Seq, rowid");
    else
        sql += QStringLiteral(" ORDER BY Contrast COLLATE NOCASE, Contrast, rowid");
    auto st = query(sql);
    std::vector<BaseContrastRow> out;
    while (next(m_db, st)) {
        const Columns c(st);
        BaseContrastRow row;
        row.Contrast = c.text(QStringLiteral("Contrast"));
        for (int i = 1; i <= runs; ++i)
            row.entries.push_back(c.single(runColumn(i)));
        row.Alias = c.textOrEmpty(QStringLiteral("Alias"));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<BaseContrastRow> DesignsDb::baseTable(const QString& name, int runs) {
    return readBaseTable(name, runs, Order::Builder);
}

std::vector<BaseContrastRow> DesignsDb::baseTableAsStored(const QString& name, int runs) {
    return readBaseTable(name, runs, Order::Stored);
}

std::vector<TreatmentRow> DesignsDb::treatments(const QString& id) {
    auto st = query(QStringLiteral(
        "SELECT * FROM Treatments WHERE RecipeId = ?1 COLLATE NOCASE ORDER BY Idx, rowid"));
    st.bind(1, id);
    std::vector<TreatmentRow> out;
    while (next(m_db, st)) {
        const Columns c(st);
        TreatmentRow r;
        r.Idx = c.int16(QStringLiteral("Idx"));
        r.L = c.int16(QStringLiteral("L"));
        r.DC = c.text(QStringLiteral("DC"));
        r.NDC = c.textOrEmpty(QStringLiteral("NDC"));
        r.NC = c.textOrEmpty(QStringLiteral("NC"));
        out.push_back(r);
    }
    return out;
}

std::vector<TreatmentRow> DesignsDb::recipeTreatments(const QString& id,
                                                      const std::vector<int>& levels) {
    const auto rows = treatments(id);
    const auto served = recipe::assignTreatmentRows(rows, levels);
    std::vector<TreatmentRow> out;
    for (size_t f = 0; f < served.size(); ++f) {
        if (served[f] < 0)
            fail(QStringLiteral("Recipe %1 has no treatment row for study factor %2 (%3 levels).")
                     .arg(id)
                     .arg(f + 1)
                     .arg(levels[f]));
        out.push_back(rows[size_t(served[f])]);
    }
    return out;
}

QStringList DesignsDb::baseCodes() {
    auto st = query(QStringLiteral("SELECT * FROM Recipes ORDER BY rowid"));
    QStringList out;
    while (next(m_db, st)) {
        const QString code = Columns(st).text(QStringLiteral("BaseCode"));
        if (!out.contains(code, Qt::CaseSensitive)) out << code;
    }
    return out;
}

} // namespace vx
