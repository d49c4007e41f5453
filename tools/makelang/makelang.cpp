// makelang: builds the UI-text catalogue from its text tables.
//
//   makelang <folder with Forms.tsv and Strings.tsv> <catalogue to write>
//
// Each table is UTF-8 text, one row a line, cells separated by TAB, the first
// line naming the columns. Forms starts with Src, Idx, English; Strings with
// Tag, A, English; both then name the same further languages in the same
// order. An empty cell of a language column is stored as Null (the program
// falls back to English there). The catalogue is written to a temporary file
// and moved into place only when every row has passed its checks.

#include "platform/sqldb.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <vector>

namespace {

constexpr int TagLength = 10;
constexpr int SrcLength = 40;
constexpr int TextLength = 255;

struct Table {
    QString file;
    QStringList columns;
    std::vector<QStringList> rows;
    std::vector<int> lineNumbers;
};

int errors = 0;

void fail(const QString& where, const QString& what) {
    std::fprintf(stderr, "makelang: %s: %s\n", where.toLocal8Bit().constData(),
                 what.toLocal8Bit().constData());
    ++errors;
}

bool readTable(const QString& path, Table& t) {
    t.file = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(path, f.errorString());
        return false;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    int number = 0;
    for (QString line : lines) {
        ++number;
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QStringList cells = line.split(u'\t');
        if (t.columns.isEmpty()) {
            t.columns = cells;
            continue;
        }
        if (cells.size() != t.columns.size()) {
            fail(QStringLiteral("%1:%2").arg(path).arg(number),
                 QStringLiteral("%1 cells where the header names %2")
                     .arg(cells.size())
                     .arg(t.columns.size()));
            continue;
        }
        t.rows.push_back(cells);
        t.lineNumbers.push_back(number);
    }
    return true;
}

bool checkHeader(const Table& t, const QStringList& fixed) {
    if (t.columns.mid(0, fixed.size()) != fixed) {
        fail(t.file, QStringLiteral("the first columns must be %1").arg(fixed.join(u' ')));
        return false;
    }
    QSet<QString> seen;
    for (const QString& c : t.columns) {
        if (!vx::SqlDb::isPlainIdentifier(c))
            fail(t.file, QStringLiteral("bad column name '%1'").arg(c));
        if (seen.contains(c.toLower())) fail(t.file, QStringLiteral("column '%1' twice").arg(c));
        seen.insert(c.toLower());
    }
    return true;
}

QString where(const Table& t, size_t row) {
    return QStringLiteral("%1:%2").arg(t.file).arg(t.lineNumbers[row]);
}

void checkTexts(const Table& t, size_t row, int firstText) {
    const QStringList& cells = t.rows[row];
    if (cells[2].isEmpty()) fail(where(t, row), QStringLiteral("the English text is empty"));
    for (int c = firstText; c < cells.size(); ++c)
        if (cells[c].size() > TextLength)
            fail(where(t, row), QStringLiteral("a text longer than %1 characters").arg(TextLength));
}

void checkForms(const Table& t) {
    QSet<QString> keys;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const QStringList& cells = t.rows[r];
        bool ok = false;
        const int idx = cells[1].toInt(&ok);
        if (cells[0].isEmpty() || cells[0].size() > SrcLength)
            fail(where(t, r), QStringLiteral("Src must have 1 to %1 characters").arg(SrcLength));
        if (!ok || idx < -1) fail(where(t, r), QStringLiteral("Idx must be -1 or an index"));
        const QString key = cells[0].toLower() + u'#' + QString::number(idx);
        if (keys.contains(key))
            fail(where(t, r), QStringLiteral("%1(%2) twice").arg(cells[0]).arg(idx));
        keys.insert(key);
        checkTexts(t, r, 2);
    }
}

void checkStrings(const Table& t) {
    QSet<QString> tags;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const QString& tag = t.rows[r][0];
        if (tag.isEmpty() || tag.size() > TagLength)
            fail(where(t, r), QStringLiteral("a key must have 1 to %1 characters").arg(TagLength));
        // Keys are looked up without regard to case, so FacNum and Facnum are one key.
        if (tags.contains(tag.toLower()))
            fail(where(t, r), QStringLiteral("key %1 twice").arg(tag));
        tags.insert(tag.toLower());
        checkTexts(t, r, 2);
    }
}

bool exec(vx::SqlDb& db, const QString& sql) {
    if (db.exec(sql)) return true;
    fail(db.path(), db.lastError());
    return false;
}

bool insertRows(vx::SqlDb& db, const QString& table, const Table& t, int intColumn) {
    QStringList marks;
    for (int i = 1; i <= t.columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    auto st = db.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(u',')));
    if (!st.isValid()) {
        fail(db.path(), db.lastError());
        return false;
    }
    for (const QStringList& cells : t.rows) {
        st.reset();
        for (int c = 0; c < cells.size(); ++c) {
            if (c == intColumn)
                st.bind(c + 1, cells[c].toInt());
            else if (cells[c].isEmpty())
                st.bindNull(c + 1);
            else
                st.bind(c + 1, cells[c]);
        }
        st.step();
        if (!st.ok()) {
            fail(db.path(), db.lastError());
            return false;
        }
    }
    return true;
}

QString columnList(const QStringList& columns, int from) {
    QString out;
    for (int i = from; i < columns.size(); ++i)
        out += QStringLiteral(", %1 TEXT").arg(columns[i]);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makelang <source folder> <catalogue>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QString target = QString::fromLocal8Bit(argv[2]);

    Table forms, strings;
    readTable(source.filePath(QStringLiteral("Forms.tsv")), forms);
    readTable(source.filePath(QStringLiteral("Strings.tsv")), strings);
    if (errors) return 1;
    const bool headersOk =
        checkHeader(forms,
                    {QStringLiteral("Src"), QStringLiteral("Idx"), QStringLiteral("English")}) &&
        checkHeader(strings,
                    {QStringLiteral("Tag"), QStringLiteral("A"), QStringLiteral("English")});
    // Both tables keep their language columns at the same positions.
    if (headersOk && forms.columns.mid(2) != strings.columns.mid(2))
        fail(strings.file, QStringLiteral("its language columns differ from those of Forms"));
    checkForms(forms);
    checkStrings(strings);
    if (errors) return 1;

    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        vx::SqlDb db;
        if (!db.open(temp, vx::SqlDb::Mode::Create)) {
            fail(temp, db.lastError());
            return 1;
        }
        const bool ok =
            exec(db, QStringLiteral("BEGIN")) &&
            exec(db, QStringLiteral("CREATE TABLE Forms (Src TEXT NOT NULL COLLATE NOCASE, "
                                    "Idx INTEGER NOT NULL%1)")
                         .arg(columnList(forms.columns, 2))) &&
            exec(db, QStringLiteral("CREATE UNIQUE INDEX FormsControl ON Forms (Src, Idx)")) &&
            exec(db, QStringLiteral("CREATE TABLE Strings (Tag TEXT NOT NULL COLLATE NOCASE, "
                                    "A TEXT%1)")
                         .arg(columnList(strings.columns, 2))) &&
            exec(db, QStringLiteral("CREATE UNIQUE INDEX StringsTag ON Strings (Tag)")) &&
            insertRows(db, QStringLiteral("Forms"), forms, 1) &&
            insertRows(db, QStringLiteral("Strings"), strings, -1) &&
            exec(db, QStringLiteral("COMMIT"));
        if (!ok) {
            db.close();
            QFile::remove(temp);
            return 1;
        }
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        fail(target, QStringLiteral("cannot move the new catalogue into place"));
        return 1;
    }
    return 0;
}
