#include "stats/tablerows.h"

#include "platform/numtext.h"
#include "platform/sqldb.h"
#include "platform/vxerror.h"

#include <cmath>
#include <limits>

namespace vx {

namespace {
VxError tableError(const QString& text) { return {ErrInvalidCall, text}; }
} // namespace

TableRows::TableRows(SqlDb& db, const QString& sql, const std::vector<double>& values) {
    SqlStatement st = db.prepare(sql);
    if (!st.isValid()) throw tableError(db.lastError());
    for (size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
    const int n = st.columnCount();
    for (int c = 0; c < n; ++c) m_names << st.columnName(c);
    while (st.step()) {
        for (int c = 0; c < n; ++c) {
            const QVariant v = st.value(c);
            const bool numeric = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
            m_cells.push_back(numeric ? v.toDouble() : std::numeric_limits<double>::quiet_NaN());
        }
    }
    if (!st.ok()) throw tableError(db.lastError());
}

long TableRows::rowCount() const {
    return m_names.isEmpty() ? 0 : static_cast<long>(m_cells.size() / m_names.size());
}

const QString& TableRows::fieldName(int i) const {
    if (i < 0 || i >= fieldCount())
        throw tableError(QStringLiteral("The table has no column %1").arg(i + 1));
    return m_names[i];
}

double TableRows::fieldNumber(int i) const {
    const QString& name = fieldName(i);
    const std::optional<double> x = num::wholeNumber(name);
    if (!x) throw tableError(QStringLiteral("Column \"%1\" is not named by a number").arg(name));
    return *x;
}

int TableRows::fieldIndex(const QString& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

double TableRows::value(int field) const {
    const QString& name = fieldName(field);
    if (!hasRow()) throw tableError(QStringLiteral("The value lies outside the rows of the table"));
    const double x = m_cells[static_cast<size_t>(m_pos) * m_names.size() + field];
    if (std::isnan(x)) throw tableError(QStringLiteral("Column \"%1\" holds no number").arg(name));
    return x;
}

double TableRows::value(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw tableError(QStringLiteral("The table has no column \"%1\"").arg(field));
    return value(i);
}

} // namespace vx
