/*
 * Moves the settings of the plots and screening charts between a study's stored fields and plain
 * option values, and prepares the data filter rows. For each plot, from reads the fields, validate
 * answers with the code of the first failing check and storeIn writes the values back; storeIn
 * does not validate, so the caller has to do that first. Lists are strings joined by commas, and
 * the loops that read them use up a local copy. For the filters, FilterExcludeList names the
 * factors to leave out, FilterRowsOffered builds and ticks the rows, CheckFilterChoice limits the
 * ticks, and FilterChoice turns them back into a list.
 */
#include "analysis/plotoptions.h"

#include "frame/language.h"
#include "model/analysissettings.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <QStringList>
#include <algorithm>

namespace vx {

namespace {

// A token's leading number, rounded; 0 for a text without one.
int tokenNumber(const QString& token) {
    const auto v = num::toInt32(num::leadingNumber(token));
    // A token without a usable number cannot be told from a real 0, so in ScreeOptions::from it
    // selects the scree plot.
    return v ? *v : 0;
}

} // namespace

// ------------------------------------------------------- screening charts

ScreeOptions ScreeOptions::from(const AnalysisSettings& s) {
    ScreeOptions o;
    // Works on a copy because PopCommaItem shortens the list it reads, which is also what ends the
    // loop. Order and repeats do not matter: "2,0,2" sets pareto and scree, and charts() then
    // writes "0,2".
    QString list = s.ANOVA_sCharts;
    while (!list.isEmpty()) {
        switch (tokenNumber(PopCommaItem(list))) {
        case 0: o.scree = true; break;
        case 1: o.normal = true; break;
        case 2: o.pareto = true; break;
        default: break;
        }
    }
    return o;
}

QString ScreeOptions::charts() const {
    QStringList tokens;
    if (scree) tokens << QStringLiteral("0");
    if (normal) tokens << QStringLiteral("1");
    if (pareto) tokens << QStringLiteral("2");
    return tokens.join(u',');
}

OptionCheck ScreeOptions::validate() const {
    if (!scree && !normal && !pareto) return OptionCheck::refused(QStringLiteral("ANOMerr1"));
    return {};
}

void ScreeOptions::storeIn(AnalysisSettings& s) const {
    s.ANOVA_sCharts = charts();
}

// ------------------------------------------------------ marginal means

MmpOptions MmpOptions::from(const AnalysisSettings& s) {
    // The values are matched to the members by position, so this order must follow the
    // declaration. A flags value of 9 (1 + 8) sets both choices, and 8 alone sets only the reduced
    // font.
    return {s.MMP_sRVkey, (s.MMP_flags & 1) != 0, (s.MMP_flags & 8) != 0, s.MMP_bStdDevChart};
}

OptionCheck MmpOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused(QStringLiteral("ANOMerr3"));
    return {};
}

void MmpOptions::storeIn(Study& s) const {
    s.MMP_sRVkey = rvKey;
    // The value is built from nothing, so other bits do not survive a read and a store: 13 (1 + 4
    // + 8) comes back as 9.
    s.MMP_flags = static_cast<int16_t>((mainEffects ? 1 : 0) | (reducedFont ? 8 : 0));
    // Needs the replication count, which is why this storeIn takes the Study. With one replication
    // a ticked choice is stored as false.
    s.MMP_bStdDevChart = s.iReps > 1 && stdDevChart;
}

// ------------------------------------------------------------ effects plot

FxOptions FxOptions::from(const AnalysisSettings& s) {
    // All four members are strings, so two swapped here would still compile; keep the order of the
    // declaration.
    return {s.FXPLOT_sRVkey, s.FXPLOT_sF1Key, s.FXPLOT_sF2Key, s.FXPLOT_sFilter};
}

OptionCheck FxOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused(QStringLiteral("FXerr2"));
    if (f1Key.isEmpty()) return OptionCheck::refused(QStringLiteral("FXerr1"));
    return {};
}

void FxOptions::storeIn(AnalysisSettings& s) const {
    s.FXPLOT_sRVkey = rvKey;
    s.FXPLOT_sF1Key = f1Key;
    s.FXPLOT_sF2Key = f2Key;
    s.FXPLOT_sFilter = filters;
}

OptionCheck CheckFxFactorChoice(const QString& keys) {
    // Splitting an empty string gives one empty part, so without the test for empty no choice at
    // all would count as one factor.
    const qsizetype n = keys.isEmpty() ? 0 : keys.split(u',').size();
    if (n < 1 || n > 2) return OptionCheck::refused(QStringLiteral("FXerr1"));
    return {};
}

// ---------------------------------------------------------- response plot

ResponseOptions ResponseOptions::from(const AnalysisSettings& s) {
    return {s.RESPONSE_sRVkey, s.RESPONSE_sF1Key, s.RESPONSE_sF2Key, s.RESPONSE_sF3Key,
            s.RESPONSE_iVariable, s.RESPONSE_iFlag};
}

OptionCheck ResponseOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused(QStringLiteral("FXerr2"));
    if (f1Key.isEmpty()) return OptionCheck::refused(QStringLiteral("RPerr3"));
    return {};
}

void ResponseOptions::storeIn(AnalysisSettings& s) const {
    s.RESPONSE_sRVkey = rvKey;
    s.RESPONSE_sF1Key = f1Key;
    s.RESPONSE_sF2Key = f2Key;
    s.RESPONSE_sF3Key = f3Key;
    s.RESPONSE_iVariable = measure;
    s.RESPONSE_iFlag = flag;
}

ResponseFactorChoice ChooseResponseFactors(const QString& keys) {
    ResponseFactorChoice c;
    const QStringList chosen = keys.isEmpty() ? QStringList() : keys.split(u',');
    if (chosen.size() < 2) {
        c.check = OptionCheck::refused(QStringLiteral("RPerr1"));
        return c;
    }
    // Too many keys are refused but the function goes on: "2,4,5,7" gives "RPerr2" together with
    // taken and the keys 2, 4 and 5. A caller must therefore look at both check and taken.
    if (chosen.size() > 3) c.check = OptionCheck::refused(QStringLiteral("RPerr2"));
    c.taken = true;
    c.f1Key = chosen[0];
    c.f2Key = chosen[1];
    // With two keys f3Key stays empty, which is how CycleResponseFactors recognises a plot of two
    // factors.
    if (chosen.size() > 2) c.f3Key = chosen[2];
    return c;
}

void CycleResponseFactors(QString& f1, QString& f2, QString& f3) {
    if (f3.isEmpty()) {
        std::swap(f1, f2);
        return;
    }
    // The first key is saved because the next line overwrites it. A, B, C becomes B, C, A, and
    // three calls restore the start.
    const QString first = f1;
    f1 = f2;
    f2 = f3;
    f3 = first;
}

bool NumericTarget(float target) {
    // Both comparisons are strict, so MissingValue and TargetMax themselves are refused; a NaN
    // fails them too.
    return target > MissingValue && target < TargetMax;
}

// ------------------------------------------------------------ data filters

std::vector<FilterRow> FilterRowsOffered(const Study& s, const QString& excluded,
                                         const QString& ticked) {
    std::vector<int> out;
    QString list = excluded;
    while (!list.isEmpty()) {
        // Tested before the number is added, so the sixth is still accepted and the seventh raises
        // the error. Repeated numbers count each time.
        if (static_cast<int>(out.size()) == MaxExcludedFactors) throw VxError::subscript();
        out.push_back(tokenNumber(PopCommaItem(list)));
    }
    QString awaited = ticked;
    // Only one filter is awaited at a time, and the next is fetched when its row appears. With
    // "1;2,9;9,2;1" the row 1;2 is ticked, then 9;9 never comes and 2;1 stays unticked. A list out
    // of row order stalls in the same way.
    QString next = PopCommaItem(awaited);
    std::vector<FilterRow> rows;
    const auto append = [&](const QString& filter, const QString& name, const QString& level) {
        FilterRow row{filter, name, level, false};
        if (filter == next) {
            row.ticked = true;
            next = PopCommaItem(awaited);
        }
        rows.push_back(row);
    };
    append(QString::fromLatin1(AllDataFilter), uiText("AllData", "All data"), {});
    for (int f = 1; f <= s.Factors.count(); ++f) {
        if (std::find(out.begin(), out.end(), f) != out.end()) continue;
        const QString key = s.GetFactorKey(f);
        const int n = s.GetPFactorLevelsCount(key);
        for (int l = 1; l <= n; ++l)
            append(QString::number(f) + u';' + QString::number(l), s.GetPFactorName(key),
                   s.GetPFactorLevelText(key, l));
    }
    return rows;
}

QString FilterChoice(const std::vector<FilterRow>& rows) {
    QString list;
    // Collecting in row order matters: it is the order in which FilterRowsOffered expects the
    // filters when the stored choice is ticked again.
    for (const FilterRow& r : rows)
        if (r.ticked) AddCommaItem(list, r.filter);
    return list;
}

OptionCheck CheckFilterChoice(const std::vector<FilterRow>& rows) {
    const auto n = std::count_if(rows.begin(), rows.end(), [](const FilterRow& r) { return r.ticked; });
    if (n < 1) return OptionCheck::refused(QStringLiteral("ANOMerr1"));
    if (n > MaxFilters) return OptionCheck::refused(QStringLiteral("MCerr1"));
    return {};
}

QString FilterExcludeList(const Study& s, const QString& f1Key, const QString& f2Key) {
    QString list;
    // An empty key stands for no factor and is skipped. At most two numbers result, well within
    // MaxExcludedFactors.
    for (const QString& key : {f1Key, f2Key})
        if (!key.isEmpty()) AddCommaItem(list, QString::number(s.GetFactorNum(key)));
    return list;
}

QString FiltersText(const Study& s, const QString& filters) {
    QStringList texts;
    QString list = filters;
    while (!list.isEmpty())
        texts << s.FilterToText(PopCommaItem(list));
    return texts.join(QStringLiteral(", "));
}

} // namespace vx
