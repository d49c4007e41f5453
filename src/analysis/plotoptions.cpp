#include "analysis/plotoptions.h"

#include "model/analysissettings.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

#include <QStringList>

namespace vx {

namespace {

// A token's leading number, rounded; 0 for a text without one.
int tokenNumber(const QString& token) {
    const auto v = num::toInt32(num::leadingNumber(token));
    return v ? *v : 0;
}

} // namespace

// ------------------------------------------------------- screening charts

ScreeOptions ScreeOptions::from(const AnalysisSettings& s) {
    ScreeOptions o;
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
    return {s.MMP_sRVkey, (s.MMP_flags & 1) != 0, (s.MMP_flags & 8) != 0, s.MMP_bStdDevChart};
}

OptionCheck MmpOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused(QStringLiteral("ANOMerr3"));
    return {};
}

void MmpOptions::storeIn(Study& s) const {
    s.MMP_sRVkey = rvKey;
    s.MMP_flags = static_cast<int16_t>((mainEffects ? 1 : 0) | (reducedFont ? 8 : 0));
    s.MMP_bStdDevChart = s.iReps > 1 && stdDevChart;
}

} // namespace vx
