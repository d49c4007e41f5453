#include "designs/recipecoding.h"

#include "platform/numtext.h"
#include "platform/vxerror.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace vx::recipe {

int levelClass(int levels) {
    return levels <= 4 ? levels : 8;
}

std::vector<int> assignTreatmentRows(const std::vector<TreatmentRow>& rows,
                                     const std::vector<int>& levels) {
    // Fewer levels first; equal counts keep their study order.
    std::vector<size_t> order(levels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return levels[a] < levels[b]; });
    std::vector<int> served(levels.size(), -1);
    size_t place = 0;
    for (size_t r = 0; r < rows.size() && place < order.size(); ++r) {
        if (rows[r].L != levelClass(levels[order[place]])) continue;
        served[order[place]] = int(r);
        ++place;
    }
    return served;
}

std::vector<int> listPositions(const QString& list) {
    std::vector<int> out;
    if (list.isEmpty()) return out;
    for (const QString& item : list.split(QLatin1Char(',')))
        out.push_back(static_cast<int>(num::leadingNumber(item)));
    return out;
}

std::optional<FoldTable> foldTable(const QString& mod8) {
    if (mod8 == QLatin1String("N")) return std::nullopt;
    FoldTable t;
    const QStringList items = mod8.split(QLatin1Char(','));
    for (int m = 5; m <= 8; ++m) {
        const QString item = m - 5 < items.size() ? items[m - 5] : QString();
        for (int code = 1; code <= 5; ++code)
            t.level[m][code] = code;
        for (int code = 6; code <= 8; ++code) {
            const int i = code - 6;
            const QChar c = i < item.size() ? item[i] : QChar();
            t.level[m][code] = c.isDigit() ? c.digitValue() : 0;
        }
    }
    return t;
}

int rawCode(const std::vector<float>& dcEntries, int levels) {
    int code = 0;
    for (float e : dcEntries) {
        const int v = static_cast<int>(num::roundHalfEven(e));
        const int bit = levels == 3 ? v + 1 : (v == -1 ? 0 : 1);
        code = code * 2 + bit;
    }
    return code + 1;
}

int levelCode(const std::vector<float>& dcEntries, int levels,
              const std::optional<FoldTable>& fold) {
    const int code = rawCode(dcEntries, levels);
    if (code >= 1 && code <= levels) return code;
    if (code == 4) return 2;
    if (code > levels && !fold)
        throw VxError(ErrInvalidCall, QStringLiteral("Logic Error - Mod8 missing"));
    // A damaged fold list or coding must not put the factor at a level it
    // does not have (or at its centre).
    const int folded = (fold && levels >= 5 && levels <= 8 && code >= 1 && code <= 8)
                           ? fold->level[levels][code]
                           : 0;
    if (folded < 1 || folded > levels)
        throw VxError(ErrInvalidCall,
                      QStringLiteral("The recipe gives no level for code %1 of a factor with %2 "
                                     "levels")
                          .arg(code)
                          .arg(levels));
    return folded;
}

} // namespace vx::recipe
