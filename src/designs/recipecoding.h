#pragma once
// How a recipe of the designs database codes the study factors' levels:
// which treatment row serves which factor, the fold list for factors of 5 to
// 8 levels, and the level a factor takes in a run. Pure functions; the
// design generator checks its own output with them too.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vx {

// One row of the Treatments table. NDC and NC are empty when Null.
struct TreatmentRow {
    int Idx = 0;
    int L = 0;
    QString DC;
    QString NDC;
    QString NC;
};

namespace recipe {

// The class of a factor with that many levels: the count itself up to 4, 8
// for more.
int levelClass(int levels);

// For each study factor (its level count, in study order) the index into
// `rows` of the treatment row that serves it, or -1 when none does. The
// factors are taken by increasing level count and then in study order; the
// rows are walked once in the order given, each going to the next factor
// when their classes match and being passed over otherwise.
std::vector<int> assignTreatmentRows(const std::vector<TreatmentRow>& rows,
                                     const std::vector<int>& levels);

// The positions of a DC or NDC list: each comma-separated item read as the
// number it begins with.
std::vector<int> listPositions(const QString& list);

// The fold table of a Mod8 text: for level counts 5 to 8 and codes 1 to 8,
// the level the code gives. Empty for "N".
struct FoldTable {
    std::array<std::array<int, 9>, 9> level{}; // [level count][code]
};
std::optional<FoldTable> foldTable(const QString& mod8);

// The code of a factor with `levels` levels in one run before any fold: the
// bits its coding contrasts' entries give (most significant first), plus 1.
int rawCode(const std::vector<float>& dcEntries, int levels);

// The level of a factor with `levels` levels in one run, from the entries of
// its coding contrasts in that run (most significant first). Throws VxError
// when the code has no level: above the level count with no fold list
// ("Logic Error - Mod8 missing"), or where the fold list gives none.
int levelCode(const std::vector<float>& dcEntries, int levels,
              const std::optional<FoldTable>& fold);

} // namespace recipe
} // namespace vx
