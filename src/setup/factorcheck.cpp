#include "setup/factorcheck.h"

#include "frame/language.h"
#include "model/factor.h"
#include "model/problem.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"

#include <cmath>
#include <limits>

namespace vx {

namespace {

bool isFilled(const FactorForm::Row& row) {
    return !row.value.trimmed().isEmpty();
}

} // namespace

QString LevelText(const QString& typed, bool* isNumber) {
    const QString text = typed.trimmed();
    const auto v = num::userNumber(text);
    *isNumber = v && std::fabs(*v) <= std::numeric_limits<float>::max();
    return *isNumber ? num::singleText(static_cast<float>(*v)) : text;
}

FactorCheck ValidateFactor(Factor& factor, const FactorForm& form, const Problem& problem,
                           const QString& curKey, bool sortLevels, int usedLevels) {
    FactorCheck check;
    factor.Clear();
    check.focus = QStringLiteral("txtName");
    const QString name = form.name.trimmed();
    if (name.isEmpty()) {
        check.message = uiText("Ferr1", "Please enter a name.");
        return check;
    }
    for (const auto& f : problem.Factors)
        if (f->sKey.compare(curKey, Qt::CaseInsensitive) != 0 && f->sName == name) {
            check.message = uiText("WIZerr3", "Another factor already has this name.");
            return check;
        }
    factor.iFlag = static_cast<int16_t>((form.nonNumeric ? FactorNonNumeric : 0) |
                                        (form.noise ? FactorNoise : 0));

    check.focus = QStringLiteral("grdLevels");
    int n = 0;
    for (const auto& row : form.rows)
        if (isFilled(row)) ++n;
    if (n < 2) {
        check.message = uiText("WIZerr4", "A factor needs at least two levels.");
        return check;
    }

    // Every level is built even when one draws a message; the last message stands.
    for (const auto& row : form.rows) {
        if (!isFilled(row)) continue;
        Level level;
        level.fCode = TextToValue(row.coding);
        QString s = row.value.trimmed();
        if (s.size() > LevelNameLimit)
            check.message = FormatPercentS(uiText("Ferr4", "A level may have at most %s characters."),
                                           QString::number(LevelNameLimit));
        if (!form.nonNumeric) {
            bool isNumber = false;
            const QString normal = LevelText(s, &isNumber);
            if (isNumber)
                s = normal;
            else
                check.message = uiText("Ferr5", "Every level of a numeric factor must be a number.");
        }
        level.sDesc = row.desc;
        for (const Level& earlier : factor.Levels)
            if (earlier.sName == s) {
                check.message = uiText("WIZerr5", "Two levels have the same name or value.");
                break;
            }
        level.sName = s;
        factor.Levels.push_back(level);
    }
    if (!check.passed()) return check;

    factor.sName = name;
    factor.sDesc = form.desc.trimmed();
    factor.sAbbr = form.abbr.trimmed();
    // The runs of the studies that use the factor name its levels by
    // position: their order may change only together with those studies.
    const bool keepsStudies = usedLevels > 0 && n == usedLevels;
    if (sortLevels && factor.isNumeric() && !keepsStudies) factor.SortNumericLevels();
    check.askDeleteStudies = usedLevels > 0 && n != usedLevels;
    return check;
}

std::array<QString, MaxLevels> LevelCodings(const FactorForm& form) {
    std::array<QString, MaxLevels> codings;
    if (form.nonNumeric) return codings;
    Factor f;
    for (const auto& row : form.rows) {
        if (!isFilled(row)) continue;
        bool isNumber = false;
        const QString name = LevelText(row.value, &isNumber);
        if (!isNumber) return codings;
        f.Levels.push_back(Level{name, {}, 0.0f});
    }
    int level = 0;
    for (int i = 0; i < MaxLevels; ++i)
        if (isFilled(form.rows[i])) codings[i] = FormatSFn(3, f.GetCoded(++level));
    return codings;
}

} // namespace vx
