#include "stats/stattables.h"

#include "platform/filestamp.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/specialvalues.h"
#include "platform/sqldb.h"
#include "platform/statereset.h"
#include "platform/vxerror.h"
#include "stats/tablerows.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

namespace vx {

namespace {

// The tables are read-only data asked many times over, and opening them
// reads their whole schema again, so they stay open from one look-up to the
// next. The file is checked at every look-up: one moved, replaced, changed
// or gone since is opened again (or reported missing), so a look-up reads
// what is on disk as a fresh open would.
struct KeptTables {
    std::mutex lock; // look-ups may come from more than one thread
    SqlDb db;
    QString path;
    FileStamp stamp; // of the file when it was opened

    void forget() {
        db.close();
        path.clear();
    }
};

KeptTables& kept() {
    static KeptTables* k = [] {
        auto* made = new KeptTables;
        onStateReset([made] {
            const std::lock_guard<std::mutex> hold(made->lock);
            made->forget();
        });
        return made;
    }();
    return *k;
}

// Opens the tables read-only, or finds them open and unchanged. A failure is
// reported the way every database open reports it.
SqlDb* openTables(KeptTables& k) {
    const QString name = QStringLiteral("TABLES.db");
    const QString path = paths::findProgramFile(name);
    if (path.isEmpty()) {
        k.forget();
        ReportError(QStringLiteral("File not found: ") + name, QStringLiteral("Open Db"));
        return nullptr;
    }
    const std::optional<FileStamp> now = FileStamp::of(path);
    if (now && k.db.isOpen() && k.path == path && k.stamp == *now) return &k.db;
    k.forget();
    if (!k.db.open(path, SqlDb::Mode::ReadOnly)) {
        ReportError(k.db.lastError(), QStringLiteral("Open Db"));
        return nullptr;
    }
    if (now) {
        k.path = path;
        k.stamp = *now;
    }
    return &k.db;
}

// Runs one look-up on the tables. An error of the look-up is reported under
// the reader's tag; the result says whether the look-up gave its value.
template <class Fn> bool lookUp(const char* tag, Fn&& fn) {
    KeptTables& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    SqlDb* db = openTables(k);
    if (!db) return false;
    try {
        fn(*db);
        return true;
    } catch (const std::exception& e) {
        ReportError(e, QString::fromLatin1(tag));
    }
    return false;
}

} // namespace

void ForgetOpenTables() {
    KeptTables& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    k.forget();
}

namespace {

float single(double x) { return static_cast<float>(x); }

// The nearest whole number, an exact half to the even one. A damaged table
// can hold anything in a whole-number column: one past 32 bits is refused.
int32_t whole(double x) {
    const double r = num::roundHalfEven(x);
    if (!(r >= double(INT32_MIN) && r <= double(INT32_MAX)))
        throw VxError(ErrOverflow, QStringLiteral("The table holds %1 where a whole number belongs")
                                       .arg(num::singleText(single(x))));
    return static_cast<int32_t>(r);
}

// The tPercent column of a tail probability: the one named by p x 1000, or,
// when a p computed in single precision misses every name by its rounding
// alone (0.0500000119 for 0.05), the column whose number it rounds to.
int tPercentColumn(const TableRows& rows, float p) {
    const float key = p * 1000.0f;
    const QString name = num::singleText(key);
    const int exact = rows.fieldIndex(name);
    if (exact >= 0) return exact;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const std::optional<double> x = num::wholeNumber(rows.fieldName(i));
        if (x && std::fabs(*x - key) <= 1e-5 * std::fabs(key)) return i;
    }
    throw VxError(ErrInvalidCall, QStringLiteral("The table has no column \"%1\"").arg(name));
}

} // namespace

bool ReadTableB(int16_t n, int16_t k, float& v, float& d2) {
    return lookUp("ReadTableB", [&](SqlDb& db) {
        TableRows rows(db, QStringLiteral("SELECT * FROM TableB WHERE n=? ORDER BY n, k"), {double(n)});
        while (rows.value(QStringLiteral("k")) < k) rows.moveNext();
        float rv, rd;
        if (rows.value(QStringLiteral("k")) == k) {
            rv = single(rows.value(QStringLiteral("v")));
            rd = single(rows.value(QStringLiteral("d2")));
        } else {
            // The row past the last regular k holds the growth of v per
            // further subgroup and the limiting divisor.
            const float vN = single(rows.value(QStringLiteral("v")));
            const float dN = single(rows.value(QStringLiteral("d2")));
            rows.movePrevious();
            const float lastK = single(rows.value(QStringLiteral("k")));
            rv = single(rows.value(QStringLiteral("v"))) + (static_cast<float>(k) - lastK) * vN;
            rd = dN + dN / (4.0f * rv);
        }
        v = rv;
        d2 = rd;
    });
}

std::optional<float> ReadTableC(int16_t n, const QString& column) {
    float result = MissingValue;
    const bool ok = lookUp("ReadTableC", [&](SqlDb& db) {
        TableRows rows(db, QStringLiteral("SELECT * FROM TableC WHERE n=?"), {double(n)});
        result = single(rows.value(column));
        if (result == 0.0f) result = MissingValue;
    });
    if (!ok) return std::nullopt;
    return result;
}

bool ReadTableD(float alpha, float v, int16_t k, float& h) {
    return lookUp("ReadTableD", [&](SqlDb& db) {
        const float alphaX100 = alpha * 100.0f;
        TableRows rows(db,
                       QStringLiteral("SELECT * FROM TableD WHERE Alphax100=? ORDER BY Alphax100, v"),
                       {double(alphaX100)});

        // Columns from position 2 on are named by their number of means.
        int iH = 2;
        double kH = rows.fieldNumber(iH);
        while (k > kH) kH = rows.fieldNumber(++iH);
        const int iL = kH == k ? iH : iH - 1;
        const double kL = kH == k ? double(k) : rows.fieldNumber(iL);

        const QString vName = QStringLiteral("v");
        while (single(rows.value(vName)) < v) rows.moveNext();
        const int32_t vH = whole(rows.value(vName));
        float C = single(rows.value(iL));
        float D = single(rows.value(iH));
        int32_t vL;
        float A, B;
        if (single(rows.value(vName)) == v) {
            vL = whole(v);
            A = C;
            B = D;
        } else {
            rows.movePrevious();
            vL = whole(rows.value(vName));
            A = single(rows.value(iL));
            B = single(rows.value(iH));
        }
        if (kL < kH) {
            const float w = static_cast<float>(k - kL) / static_cast<float>(kH - kL);
            A = A + (B - A) * w;
            C = C + (D - C) * w;
        }
        h = vL < vH ? A + (v - static_cast<float>(vL)) * (C - A) /
                                 static_cast<float>(double(vH) - double(vL))
                       : A;
    });
}

std::optional<float> ReadTableF(float alpha, float dfNum, float dfDen) {
    float result = 0.0f;
    bool alphaKnown = true;
    const bool ok = lookUp("ReadTableF", [&](SqlDb& db) {
        QString table;
        if (alpha == 0.01f)
            table = QStringLiteral("TableF01");
        else if (alpha == 0.05f)
            table = QStringLiteral("TableF05");
        else if (alpha == 0.1f)
            table = QStringLiteral("TableF10");
        else {
            alphaKnown = false;
            return;
        }
        TableRows rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY v2").arg(table));

        // Columns from position 1 on are named by their numerator degrees of
        // freedom; find the pair around dfNum.
        int iPrev = -1;
        int i = 1;
        while (rows.fieldNumber(i) < dfNum) iPrev = i++;
        float c = 0.0f;
        if (rows.fieldNumber(i) == dfNum) {
            iPrev = i;
        } else {
            if (iPrev < 0)
                throw VxError(ErrInvalidCall,
                              QStringLiteral("The degrees of freedom lie before the first column"));
            const float lo = single(rows.fieldNumber(iPrev));
            c = (dfNum - lo) / (single(rows.fieldNumber(i)) - lo);
        }

        const QString v2 = QStringLiteral("v2");
        float r2 = 1.0f;
        while (rows.value(v2) < dfDen) {
            rows.moveNext();
            r2 = single(rows.value(v2));
        }
        const float hiA = single(rows.value(iPrev));
        const float hiB = single(rows.value(i));
        float loA, loB, r1;
        if (single(rows.value(v2)) == dfDen) {
            loA = hiA;
            loB = hiB;
            r1 = r2;
        } else {
            rows.movePrevious();
            loA = single(rows.value(iPrev));
            loB = single(rows.value(i));
            r1 = single(rows.value(v2));
        }
        const float lo = loA + (loB - loA) * c;
        const float hi = hiA + (hiB - hiA) * c;
        const float c2 = r2 == dfDen ? 0.0f : (dfDen - r1) / (r2 - r1);
        result = lo + (hi - lo) * c2;
    });
    if (!alphaKnown) {
        ErrorBox(QStringLiteral("Invalid alpha level for ANOVA"));
        return std::nullopt;
    }
    if (!ok) return std::nullopt;
    return result;
}

std::optional<float> ReadtPercent(int16_t v, float p) {
    float result = 0.0f;
    const bool ok = lookUp("ReadtPercent", [&](SqlDb& db) {
        TableRows rows(db, QStringLiteral("SELECT * FROM tPercent ORDER BY v"));
        const int column = tPercentColumn(rows, p);
        const QString vName = QStringLiteral("v");
        while (rows.value(vName) < v) rows.moveNext();
        if (rows.value(vName) == v) {
            result = single(rows.value(column));
            return;
        }
        const float vH = single(rows.value(vName));
        const float tH = single(rows.value(column));
        rows.movePrevious();
        const float vL = single(rows.value(vName));
        const float tL = single(rows.value(column));
        result = tL + (tH - tL) * (static_cast<float>(v) - vL) / (vH - vL);
    });
    if (!ok) return std::nullopt;
    return result;
}

bool ReadDuncanRow(int16_t f, float alpha, DuncanRanges& ranges) {
    return lookUp("ReadDuncanRow", [&](SqlDb& db) {
        const QString table = alpha == 0.01f ? QStringLiteral("Duncan01") : QStringLiteral("Duncan05");
        TableRows rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY f").arg(table));
        const QString fName = QStringLiteral("f");
        while (rows.value(fName) < f) rows.moveNext();
        for (int i = 0; i <= 13; ++i) {
            ranges[1][i] = i == 0 ? 0.0f : single(rows.fieldNumber(i));
            ranges[2][i] = single(rows.value(i));
        }
        if (rows.value(fName) > f) {
            rows.movePrevious();
            for (int i = 0; i <= 13; ++i) ranges[3][i] = single(rows.value(i));
            const float c = (static_cast<float>(f) - ranges[3][0]) / (ranges[2][0] - ranges[3][0]);
            for (int i = 1; i <= 13; ++i)
                ranges[2][i] = ranges[3][i] + (ranges[2][i] - ranges[3][i]) * c;
        }
    });
}

} // namespace vx
