#pragma once
// The designs database: the read-only catalogue of design situations,
// two-level fractions, orthogonal contrasts, recipes with their base contrast
// tables, and treatment rows, found beside the program as DESIGNS.db.
//
// Every value travels as a bound parameter. A base table's name comes from
// the data (a recipe's BaseCode), so it is put into SQL only when it is a
// plain identifier that names a table of the file.
//
// The readers throw VxError with a plain description when the database does
// not answer as it must: a missing table or column, a Null where a value is
// required, no row where one is read, too few rows, a number out of range.
// The design builders report it under their own names.

#include "designs/recipecoding.h"
#include "platform/sqldb.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vx {

// A SitList row with the name its NameCode has in Names.
struct DesignSituation {
    int16_t NameCode = 0;
    int16_t Min2 = 0, Max2 = 0;
    int16_t Min3 = 0, Max3 = 0;
    int16_t Num4 = 0;
    int16_t NGT4 = 0;
    int16_t Flags = 0;
    int16_t Runs = 0;
    QString RecipeID;
    QString Name;
};

// A Static2kp row; F holds the generator words F1..Fp (only when read by
// fraction(k, p)).
struct Static2kpRow {
    int16_t k = 0;
    int16_t p = 0;
    int16_t MaxI = 0;
    int16_t Runs = 0;
    int16_t Resolution = 0;
    QStringList F;
};

struct OrthoConRow {
    int16_t Levels = 0;
    int16_t Index = 0;
    QString ConName;
    QString ConList;
};

struct RecipeRow {
    QString RecipeID;
    QString BaseCode;
    QString Mod4;
    QString Mod8;
    QString FullyCrossed;
    QString Reflectable;
};

// One row of a base contrast table.
struct BaseContrastRow {
    QString Contrast;
    std::vector<float> entries; // runs 1..n
    QString Alias;              // empty when Null
};

// What a base table's definition says: its records, its columns, the name of
// its first column.
struct BaseTableShape {
    int records = 0;
    QStringList columns;
};

class DesignsDb {
public:
    static QString fileName() { return QStringLiteral("DESIGNS.db"); }

    // Opens the designs database read-only: the given file, or when empty the
    // one beside the program. A failure is shown in the error box, the cause
    // & " [Open Db]", and gives false.
    bool open(const QString& path = {});
    void close() { m_db.close(); }
    bool isOpen() const { return m_db.isOpen(); }

    // SitList joined with Names, in stored order.
    std::vector<DesignSituation> situations();
    // The fractions of k factors, most generators (fewest runs) first; k, p,
    // Runs and Resolution are read.
    std::vector<Static2kpRow> fractions(int k);
    // The first fraction of k factors and p generators, with MaxI and its p
    // generator words.
    Static2kpRow fraction(int k, int p);
    // The first n - 1 orthogonal contrasts for n levels, in Index order;
    // fewer is an error.
    std::vector<OrthoConRow> orthoCon(int n);
    // The first recipe of that id (letter case ignored).
    RecipeRow recipe(const QString& id);
    // The run count of the recipe's first situation.
    int16_t situationRuns(const QString& id);
    // A recipe's base table as the builder reads it: by Seq when it holds
    // more than 26 records, else by Contrast; run columns r01 to r(runs).
    std::vector<BaseContrastRow> baseTable(const QString& name, int runs);
    // The recipe's treatment rows in Idx order.
    std::vector<TreatmentRow> treatments(const QString& id);
    // The treatment row of each study factor (level counts in study order).
    // A factor that no row serves would stay at level 1 in every run, so it
    // is an error naming the recipe and the factor.
    std::vector<TreatmentRow> recipeTreatments(const QString& id, const std::vector<int>& levels);

    // The validator's reads: the distinct BaseCode values of Recipes in the
    // order of their first appearance (exact comparison), a base table's
    // shape, and its rows in stored order with its run columns.
    QStringList baseCodes();
    BaseTableShape baseTableShape(const QString& name);
    std::vector<BaseContrastRow> baseTableAsStored(const QString& name, int runs);

private:
    enum class Order { Stored, Builder };
    void requireBaseTable(const QString& name);
    std::vector<BaseContrastRow> readBaseTable(const QString& name, int runs, Order order);
    SqlStatement query(const QString& sql);

    SqlDb m_db;
};

} // namespace vx
