#include "designs/designsvalidator.h"

#include "designs/modcontests.h"
#include "platform/msgbox.h"
#include "model/coefcode.h"
#include "model/contrast.h"

#include <vector>

namespace vx {

namespace {

const Contrast* findByName(const std::vector<Contrast>& table, QChar letter) {
    for (const auto& c : table)
        if (c.sName.size() == 1 && c.sName[0] == letter) return &c;
    return nullptr;
}

// The product of an alias word's contrasts, negated for a leading "-"; false
// when the word is not an optional "-" followed by letters that all name
// single-letter contrasts of the table.
bool wordProduct(const std::vector<Contrast>& table, const QString& word, Contrast& product) {
    product.sLevels.clear();
    const bool negative = word.startsWith(QLatin1Char('-'));
    const QString letters = negative ? word.mid(1) : word;
    if (letters.isEmpty()) return false;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const Contrast* c = coef::letterIndex(letters[i]) ? findByName(table, letters[i]) : nullptr;
        if (!c) return false;
        if (i == 0) {
            ContrastCopy(*c, product);
            if (negative) ContrastNegate(product);
        } else if (!ContrastMultiply(product, *c)) {
            return false; // the true product is no value the contrast could equal
        }
    }
    return true;
}

void validateTable(DesignsDb& db, const QString& name, const LogLine& log) {
    log(QStringLiteral("Table ") + name);
    bool ok = true;

    const BaseTableShape shape = db.baseTableShape(name);
    const bool hasSeq =
        !shape.columns.isEmpty() &&
        shape.columns.first().compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0;
    const int runs = static_cast<int>(shape.columns.size()) - 2 - (hasSeq ? 1 : 0);

    std::vector<Contrast> table;
    for (const auto& row : db.baseTableAsStored(name, runs)) {
        Contrast c;
        c.sName = row.Contrast;
        c.sAliases = row.Alias;
        c.InitLevels(runs);
        for (int i = 1; i <= runs; ++i) {
            // A value the coding cannot hold would be checked as another
            // number; say so rather than judge the wrong column.
            const float v = row.entries[size_t(i - 1)];
            if (coef::canEncode(v)) {
                c.fSetLevel(i, v);
            } else {
                log(QStringLiteral("Contrast %1 holds %2 in run %3, which a contrast cannot keep")
                        .arg(c.sName)
                        .arg(double(v))
                        .arg(i));
                ok = false;
            }
        }
        table.push_back(std::move(c));
    }

    for (const auto& c : table)
        if (ContrastSum(c) != 0.0f) {
            log(QStringLiteral("Contrast ") + c.sName + QStringLiteral(" is invalid"));
            ok = false;
        }

    Contrast product;
    for (const auto& c : table) {
        QString list = c.sAliases;
        while (!list.isEmpty()) {
            const qsizetype comma = list.indexOf(QLatin1Char(','));
            const QString word = comma < 0 ? list : list.left(comma);
            list = comma < 0 ? QString() : list.mid(comma + 1);
            if (!wordProduct(table, word, product) || AliasSign(c, product) != 1) {
                log(word + QStringLiteral(" is not an alias of ") + c.sName);
                ok = false;
            }
        }
    }

    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j)
            if (!IsOrthogonal(table[i], table[j])) {
                log(QStringLiteral("Contrasts ") + table[i].sName + QStringLiteral(" and ") +
                    table[j].sName + QStringLiteral(" are not orthogonal"));
                ok = false;
            }

    if (ok) log(QStringLiteral(" - OK -"));
}

} // namespace

bool StartValidate(DesignsDb& db, const LogLine& addLogLine) {
    return Guarded(QStringLiteral("StartValidate"), [&] {
        for (const QString& name : db.baseCodes())
            validateTable(db, name, addLogLine);
        addLogLine(QStringLiteral("Finished"));
    });
}

} // namespace vx
