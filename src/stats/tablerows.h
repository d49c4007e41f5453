#pragma once
// The rows of one query over the statistical-tables database, held in memory
// with a current row that moves forward and back, as the table readers step
// through them. Every field is read as a number; reading with no current row
// (moved past either end), naming a field that does not exist, or reading a
// field that holds no number raises VxError, which the reader reports.

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class SqlDb;

class TableRows {
public:
    // Runs sql (fixed text from the readers) with the values bound to its
    // parameters in order, positioned on the first row. Raises VxError when
    // the query cannot run (no such table, a damaged file).
    TableRows(SqlDb& db, const QString& sql, const std::vector<double>& values = {});

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    // The name of field i (0 first); raises past the last field.
    const QString& fieldName(int i) const;
    // The number that field i's name reads as ("25" is 25); raises past the
    // last field and for a name that is not a number.
    double fieldNumber(int i) const;
    // The field with this name, ignoring case; -1 when there is none.
    int fieldIndex(const QString& name) const;

    void moveNext() { ++m_pos; }
    void movePrevious() { --m_pos; }
    bool hasRow() const { return m_pos >= 0 && m_pos < rowCount(); }

    double value(int field) const;
    double value(const QString& field) const;

private:
    long rowCount() const;

    QStringList m_names;
    std::vector<double> m_cells; // row by row; NaN where a field holds no number
    long m_pos = 0;
};

} // namespace vx
