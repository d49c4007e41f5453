#pragma once
// The content of the designs database, built in memory before it is written.

#include "fractions.h"

#include <string>
#include <utility>
#include <vector>

namespace mkd {

// A contrast entry in thousandths: 1000 is 1, 1414 is 1.414. Every entry the
// program can store is a whole number of thousandths, so sums and products of
// entries are exact in this form.
using Milli = long long;

struct BaseColumn {
    std::string name;
    std::vector<Milli> entries;
    std::vector<std::string> aliases; // alias words, "-" first for a negative alias
};

struct BaseTable {
    std::string code;
    std::vector<BaseColumn> rows; // once finalised: in the order the program reads them

    int runs() const { return rows.empty() ? 0 : int(rows.front().entries.size()); }
    // 1-based position of the row of that name; throws when there is none.
    int position(const std::string& name) const;
    const BaseColumn& row(const std::string& name) const;
};

// One factor's treatment row, naming its contrasts (positions come from the
// finalised table).
struct TreatmentSpec {
    int levelClass = 2; // 2, 3, 4, or 8 for 5 to 8 levels
    std::vector<std::string> dc;
    std::vector<std::string> ndc;
};

struct Recipe {
    std::string id;
    std::string baseCode;
    std::string mod8 = "N";
    bool fullyCrossed = false;
    bool reflectable = false;
    std::vector<TreatmentSpec> treatments; // in Idx order
};

inline constexpr int kFlagCentredThreeLevel = 2;
inline constexpr int kFlagCentralComposite = 4;

struct Situation {
    int nameCode = 0;
    int min2 = 0, max2 = 0;
    int min3 = 0, max3 = 0;
    int num4 = 0;
    int ngt4 = 0;
    int flags = 0;
    int runs = 0;
    std::string recipeId;
};

struct OrthoConRow {
    int levels = 0;
    int index = 0;
    std::string name;
    std::vector<long long> coefficients;
};

struct Catalogue {
    std::vector<std::pair<int, std::string>> names;
    std::vector<Situation> situations;
    std::vector<Recipe> recipes;
    std::vector<BaseTable> tables;
    std::vector<Fraction> fractions;
    std::vector<OrthoConRow> orthoCon;

    int nameCode(const std::string& name); // finds or adds
    const BaseTable& table(const std::string& code) const;
    const Recipe& recipe(const std::string& id) const;
};

// The most study factors a database design may have.
inline constexpr int kMaxRecipeFactors = 31;
// Run columns are named r01 to r99.
inline constexpr int kMaxRuns = 99;
// Tables of more rows than this are read in Seq order, others by name.
inline constexpr int kNameOrderRows = 26;

// Puts the rows in the order the program will read them: by name (letter
// case ignored, as the database compares) for tables of at most 26 rows,
// else as built. Throws when two names differ only in letter case.
void finaliseRowOrder(BaseTable& table);

Catalogue buildCatalogue();

} // namespace mkd
