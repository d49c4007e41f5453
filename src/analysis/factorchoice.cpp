#include "analysis/factorchoice.h"

#include "analysis/analysisoptions.h"
#include "analysis/multichart.h"
#include "analysis/regressoptions.h"
#include "model/analysiscodes.h"
#include "model/filter.h"
#include "model/rterm.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vx {

namespace {

class FactorMap {
public:
    FactorMap(const Study& s, const QStringList& before) : m_s(s), m_before(before) {}

    // The factor's position now for its position before; 0 for a factor
    // the study no longer has, or a position it never had.
    int place(int before) const {
        if (before < 1 || before > m_before.size()) return 0;
        const QString& key = m_before[before - 1];
        return has(key) ? m_s.GetFactorNum(key) : 0;
    }
    bool has(const QString& key) const {
        return !key.isEmpty() && m_s.GetFactorNum(key) <= m_s.Factors.count();
    }

    // A term's code with each factor at its place now, in ascending order
    // as the candidates have them; empty when a factor is gone.
    QString termCode(const QString& code) const {
        if (code == u"0") return code;
        std::vector<int> places;
        for (const QString& e : code.split(u',')) {
            const int now = place(int(num::roundHalfEven(num::leadingNumber(e))));
            if (now == 0) return {};
            places.push_back(now);
        }
        std::sort(places.begin(), places.end());
        QStringList out;
        for (int p : places) out << QString::number(p);
        return out.join(u',');
    }

    // A chart list whose positive entries are factor positions.
    QString chartList(QString list) const {
        QString out;
        while (!list.isEmpty()) {
            const QString token = PopCommaItem(list);
            const int n = int(num::roundHalfEven(num::leadingNumber(token)));
            if (n <= 0)
                AddCommaItem(out, token);
            else if (const int now = place(n))
                AddCommaItem(out, QString::number(now));
        }
        return out;
    }

    // A filter "f;l"; empty when its factor is gone.
    QString filter(const QString& f) const {
        const Filter::Parsed p = Filter::parse(f);
        if (!p.hasFactor || p.factor == 0) return f;
        const int now = place(p.factor);
        return now ? QString::number(now) + f.mid(f.indexOf(u';')) : QString();
    }
    QString filterList(QString list) const {
        const bool any = !list.isEmpty();
        QString out;
        while (!list.isEmpty())
            if (const QString f = filter(PopCommaItem(list)); !f.isEmpty()) AddCommaItem(out, f);
        return out.isEmpty() && any ? QString::fromLatin1(AllDataFilter) : out;
    }

    // A factor choice of keys is kept whole or unset whole.
    bool keeps(std::initializer_list<const QString*> keys) const {
        for (const QString* k : keys)
            if (!k->isEmpty() && !has(*k)) return false;
        return true;
    }

private:
    const Study& m_s;
    const QStringList& m_before;
};

void followModel(Study& s, const FactorMap& map) {
    std::vector<std::shared_ptr<Rterm>> kept;
    bool moved = false;
    for (const auto& t : s.REGRESS_Rterms) {
        const QString code = map.termCode(t->sTerm);
        moved = moved || code != t->sTerm;
        if (code.isEmpty()) continue;
        auto term = std::make_shared<Rterm>(*t);
        term->sTerm = code;
        kept.push_back(term);
    }
    // A model whose every term names the factor it did stays as it is.
    if (!moved) return;
    // The terms in the order of the dialog's rows over the factors now.
    try {
        QStringList rows;
        for (const RegressCandidate& c : RegressCandidates(s, s.REGRESS_iModelType)) rows << c.code;
        std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) {
            const auto row = [&](const QString& code) {
                const qsizetype r = rows.indexOf(code);
                return r < 0 ? rows.size() : r;
            };
            return row(a->sTerm) < row(b->sTerm);
        });
    } catch (const VxError&) {
        // More candidates than a model can offer: the stored order stays.
    }
    // A model of the constant alone is no model: it is set up afresh.
    const bool model = std::any_of(kept.begin(), kept.end(),
                                   [](const auto& t) { return t->sTerm != u"0"; });
    s.REGRESS_Rterms.clear();
    if (model)
        for (const auto& t : kept) s.REGRESS_Rterms.add(t);
}

QString followAnomCharts(const FactorMap& map, QString list) {
    QString out;
    while (!list.isEmpty()) {
        const QString token = PopCommaItem(list);
        if (token == AnomOneWayAverages || token == AnomOneWayRanges || map.has(token))
            AddCommaItem(out, token);
    }
    return out;
}

QString followMultiChart(const FactorMap& map, const Study& s, QString list) {
    QString out;
    while (!list.isEmpty()) {
        const QString entry = PopCommaItem(list);
        const auto parts = ParseMultiChartEntry(entry);
        if (!parts) {
            AddCommaItem(out, entry);
            continue;
        }
        QString option = parts->option;
        switch (parts->code) {
        case MultiChartANOM:
            if (option != AnomOneWayAverages && option != AnomOneWayRanges && !map.has(option))
                option.clear();
            break;
        case MultiChartEffects:
            option = map.filter(option);
            break;
        case MultiChartRegressionResiduals:
            option = map.chartList(option);
            break;
        case MultiChartContour:
            // A value of a stepped factor no longer stepped draws nothing.
            if (option != u"0" && s.CONTOUR_KeyFactor.isEmpty()) option.clear();
            break;
        default:
            break;
        }
        if (option == parts->option)
            AddCommaItem(out, entry);
        else if (!option.isEmpty())
            AddCommaItem(out, MultiChartEntry(MultiChartItem(parts->code), option));
    }
    return out;
}

} // namespace

void FollowFactorChoice(Study& s, const QStringList& before) {
    const FactorMap map(s, before);
    followModel(s, map);
    s.ANOM_sCharts = followAnomCharts(map, s.ANOM_sCharts);
    s.ANOM_iSubgrouping = int16_t(map.place(s.ANOM_iSubgrouping));
    s.RESIDUAL_sCharts = map.chartList(s.RESIDUAL_sCharts);
    s.REGRESS_RES_sCharts = map.chartList(s.REGRESS_RES_sCharts);
    s.FXPLOT_sFilter = map.filterList(s.FXPLOT_sFilter);
    s.CONTOUR_sFilter = map.filterList(s.CONTOUR_sFilter);
    if (!map.keeps({&s.FXPLOT_sF1Key, &s.FXPLOT_sF2Key})) {
        s.FXPLOT_sF1Key.clear();
        s.FXPLOT_sF2Key.clear();
    }
    if (!map.keeps({&s.RESPONSE_sF1Key, &s.RESPONSE_sF2Key, &s.RESPONSE_sF3Key})) {
        s.RESPONSE_sF1Key.clear();
        s.RESPONSE_sF2Key.clear();
        s.RESPONSE_sF3Key.clear();
    }
    if (!map.keeps({&s.CONTOUR_KeyFactor})) {
        s.CONTOUR_KeyFactor.clear();
        s.CONTOUR_KeyValues.clear();
    }
    for (QString* axis : {&s.sRSM_f1Key, &s.sRSM_f2Key})
        if (!map.keeps({axis})) axis->clear();
    s.sMultiChart = followMultiChart(map, s, s.sMultiChart);
    // The values held for factors that only a product or a power names,
    // by factor position.
    std::map<int, float> held;
    for (const auto& [before, value] : s.productFactorValues)
        if (const int now = map.place(before)) held[now] = value;
    s.productFactorValues = std::move(held);
}

void ForgetAbsentFactors(Study& s) {
    QStringList keys;
    for (const auto& f : s.Factors) keys << f->sText;
    FollowFactorChoice(s, keys);
}

} // namespace vx
