#include "model/loadchecks.h"

#include "model/problem.h"
#include "platform/numtext.h"

namespace vx {

namespace {

QString named(const Study& s) {
    return s.sName.isEmpty() ? QStringLiteral("the study %1").arg(s.sKey)
                             : QStringLiteral("the study \"%1\"").arg(s.sName);
}

// The definition a study factor's key stands for: the study's own copy when
// it is locked, the problem's otherwise.
const Factor* factorOf(const Study& s, const Problem& p, const QString& key) {
    const auto& list = s.isLocked() ? s.MyFactors : p.Factors;
    return list.contains(key) ? list.item(key).get() : nullptr;
}

bool hasRespVar(const Study& s, const Problem& p, const QString& key) {
    return s.isLocked() ? s.MyRespVars.contains(key) : p.RespVars.contains(key);
}

// The settings of factor f (from 1) in one run, checked against its form.
QString runContradiction(const Study& s, const std::vector<const Factor*>& factors, int run) {
    const QString& t = s.Treatments.item(run)->sTlist;
    const int nF = int(factors.size());
    const QString where = QStringLiteral("run %1 of %2").arg(run).arg(named(s));
    if (s.iDesFlag & DesUnstructured) {
        if (t.split(u'|').size() < nF)
            return QStringLiteral("%1 does not give a setting for every factor").arg(where);
        return {};
    }
    if (t.startsWith(u'*')) {
        const QStringList pieces = t.split(u'|');
        if (pieces.size() < nF + 1)
            return QStringLiteral("%1 does not give a setting for every factor").arg(where);
        for (int f = 1; f <= nF; ++f)
            if (!num::wholeNumber(pieces[f]))
                return QStringLiteral("%1 gives the factor %2 the setting \"%3\", which is not a "
                                      "number")
                    .arg(where, factors[size_t(f - 1)]->sName, pieces[f]);
        return {};
    }
    if (t.size() < nF)
        return QStringLiteral("%1 does not give a level for every factor").arg(where);
    for (int f = 1; f <= nF; ++f) {
        const int level = t[f - 1].unicode();
        const Factor& factor = *factors[size_t(f - 1)];
        if (level > factor.levelCount())
            return QStringLiteral("%1 sets the factor %2 to level %3, which it does not have")
                .arg(where, factor.sName)
                .arg(level);
    }
    return {};
}

} // namespace

QString StudyContradiction(const Study& s, const Problem& p) {
    std::vector<const Factor*> factors;
    for (const auto& item : s.Factors) {
        const Factor* f = factorOf(s, p, item->sText);
        if (!f)
            return s.isLocked()
                       ? QStringLiteral("%1 is locked but lacks its own copy of the factor %2")
                             .arg(named(s), item->sText)
                       : QStringLiteral("%1 names the factor %2, which the problem does not have")
                             .arg(named(s), item->sText);
        factors.push_back(f);
    }
    for (const auto& rv : s.StudyRespVars)
        if (!hasRespVar(s, p, rv->sKey))
            return s.isLocked()
                       ? QStringLiteral("%1 is locked but lacks its own copy of the response "
                                        "variable %2")
                             .arg(named(s), rv->sKey)
                       : QStringLiteral("%1 names the response variable %2, which the problem "
                                        "does not have")
                             .arg(named(s), rv->sKey);
    if (s.sDesignName.isEmpty()) return {};

    // A design's runs set every factor to one of its levels, or midway
    // between its first two.
    for (const Factor* f : factors)
        if (f->levelCount() < 2)
            return QStringLiteral("the factor %1 of %2 has fewer than two levels")
                .arg(f->sName, named(s));
    if (s.Treatments.count() < s.iNumRuns)
        return QStringLiteral("%1 has %2 runs but only %3 of them are described")
            .arg(named(s))
            .arg(s.iNumRuns)
            .arg(s.Treatments.count());
    for (int run = 1; run <= s.iNumRuns; ++run) {
        const QString wrong = runContradiction(s, factors, run);
        if (!wrong.isEmpty()) return wrong;
    }
    // A contrast follows the main effect of one of the study's factors, or none.
    for (const auto& c : s.Contrasts)
        if (c->iMain < 0 || c->iMain > int(factors.size()))
            return QStringLiteral("the contrast %1 of %2 follows factor %3, which the study does "
                                  "not have")
                .arg(c->sName, named(s))
                .arg(c->iMain);
    return {};
}

} // namespace vx
