#include "model/loadchecks.h"

#include "model/fileio.h"
#include "model/problem.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

QString named(const Study& s) {
    return StudyNamed(s);
}

// The definition a study factor's key stands for: the study's own copy when
// it is locked, the problem's otherwise.
const Factor* factorOf(const Study& s, const Problem& p, const QString& key) {
    const auto& list = s.isLocked() ? s.MyFactors : p.Factors;
    return list.contains(key) ? list.item(key).get() : nullptr;
}

const RespVar* respVarOf(const Study& s, const Problem& p, const QString& key) {
    const auto& list = s.isLocked() ? s.MyRespVars : p.RespVars;
    return list.contains(key) ? list.item(key).get() : nullptr;
}

// How a stored value that is no number reads.
QString nonNumberText(float x) {
    return std::isnan(x) ? QStringLiteral("nan") : x > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
}

// Whether a factor's settings between or beyond its levels have values: its
// first two levels are named by numbers, which the setting of a centre run
// is computed from.
bool hasNumericLevels(const Factor& f) {
    return f.levelCount() >= 2 && LevelsHaveValues(f.Levels[0].sName, f.Levels[1].sName);
}

// A free-form run's setting is what the data grid takes as one: a number
// between the special values and the grid's largest entry. Anything else
// shows as "!" there, and the run would be left out at the next read-back.
QString freeFormSetting(const QString& where, const Factor& factor, const QString& piece) {
    const auto v = num::wholeNumber(piece);
    if (!v)
        return QStringLiteral("%1 gives the factor %2 the setting \"%3\", which is not a number")
            .arg(where, factor.sName, piece);
    const float x = float(*v);
    if (!(x > InvalidValue && x < 1e9f))
        return QStringLiteral("%1 gives the factor %2 the setting \"%3\", which is beyond the "
                              "range of a setting")
            .arg(where, factor.sName, piece);
    return {};
}

// The settings of factor f (from 1) in one run, checked against its form.
QString runContradiction(const Study& s, const std::vector<const Factor*>& factors, int run) {
    const QString& t = s.Treatments.item(run)->sTlist;
    const int nF = int(factors.size());
    const QString where = QStringLiteral("run %1 of %2").arg(run).arg(named(s));
    if (s.iDesFlag & DesUnstructured) {
        const QStringList pieces = t.split(u'|');
        if (pieces.size() < nF)
            return QStringLiteral("%1 does not give a setting for every factor").arg(where);
        // The grid shows a setting per factor: the rest would be lost at the next save.
        if (pieces.size() > nF)
            return QStringLiteral("%1 gives %2 settings, but the study has %3 factors")
                .arg(where)
                .arg(pieces.size())
                .arg(nF);
        for (int f = 1; f <= nF; ++f) {
            const QString wrong = freeFormSetting(where, *factors[size_t(f - 1)], pieces[f - 1]);
            if (!wrong.isEmpty()) return wrong;
        }
        return {};
    }
    if (t.startsWith(u'*')) {
        const QStringList pieces = t.split(u'|');
        if (pieces.size() < nF + 1)
            return QStringLiteral("%1 does not give a setting for every factor").arg(where);
        for (int f = 1; f <= nF; ++f) {
            const Factor& factor = *factors[size_t(f - 1)];
            if (!num::wholeNumber(pieces[f]))
                return QStringLiteral("%1 gives the factor %2 the setting \"%3\", which is not a "
                                      "number")
                    .arg(where, factor.sName, pieces[f]);
            if (!hasNumericLevels(factor))
                return QStringLiteral("%1 is an axial run, which the factor %2 cannot have: its "
                                      "levels are not numbers")
                    .arg(where, factor.sName);
        }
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
        // A centre run lies midway between the first two levels' values.
        if (level == 0 && !hasNumericLevels(factor))
            return QStringLiteral("%1 is a centre run, which the factor %2 cannot have: its "
                                  "levels are not numbers")
                .arg(where, factor.sName);
    }
    return {};
}

// The run order of each replication names every run once: the grid and the
// data-collection window find a run's position by it.
QString orderContradiction(const Study& s) {
    const DataArray& a = s.dataArray();
    if (!a.exists() || a.rvCount() < 1) return {};
    for (int k = 1; k <= a.repCount(); ++k) {
        std::vector<int> position(size_t(a.runCount()) + 1, 0);
        for (int i = 1; i <= a.runCount(); ++i) {
            const int run = a.cell(1, i, k).seq;
            if (run < 1 || run > a.runCount())
                return RunOrderOutOfRange(s, k, i, run);
            if (const int first = position[size_t(run)])
                return QStringLiteral("the run order of replication %1 of %2 names run %3 twice, "
                                      "at positions %4 and %5")
                    .arg(k)
                    .arg(named(s))
                    .arg(run)
                    .arg(first)
                    .arg(i);
            position[size_t(run)] = i;
        }
    }
    return {};
}

// A transformation is one the program knows, with parameters that are numbers.
QString transformContradiction(const Study& s, const std::vector<const RespVar*>& respVars) {
    for (int r = 1; r <= s.StudyRespVars.count(); ++r) {
        const StudyRespVar& srv = *s.StudyRespVars.item(r);
        const QString& name = respVars[size_t(r - 1)]->sName;
        if (srv.iType < XformNone || srv.iType > XformBoxCox)
            return QStringLiteral("the response variable %1 of %2 has the transformation %3, "
                                  "which does not exist")
                .arg(name, named(s))
                .arg(srv.iType);
        const std::pair<const char*, float> params[] = {{"a", srv.fParam1}, {"b", srv.fParam2}};
        for (const auto& [letter, value] : params)
            if (!std::isfinite(value))
                return QStringLiteral("the transformation of the response variable %1 of %2 has "
                                      "the value %3 = %4, which is not a number")
                    .arg(name, named(s), QLatin1String(letter), nonNumberText(value));
    }
    return {};
}

// Every stored value is a number: a NaN or an infinity, which no entry can
// give, would run through every sum of the analyses.
QString cellContradiction(const Study& s, const std::vector<const RespVar*>& respVars) {
    const DataArray& a = s.dataArray();
    if (!a.exists()) return {};
    for (int k = 1; k <= a.repCount(); ++k)
        for (int i = 1; i <= a.runCount(); ++i)
            for (int r = 1; r <= a.rvCount() && r <= int(respVars.size()); ++r) {
                const float x = a.cell(r, i, k).value;
                if (std::isfinite(x)) continue;
                const QString text = nonNumberText(x);
                return QStringLiteral("%1 of run %2, replication %3 of %4 holds \"%5\", which is "
                                      "not a number")
                    .arg(respVars[size_t(r - 1)]->sName)
                    .arg(i)
                    .arg(k)
                    .arg(named(s), text);
            }
    return {};
}

} // namespace

bool LevelsHaveValues(const QString& first, const QString& second) {
    return num::wholeNumber(first) && num::wholeNumber(second);
}

QString StudyNamed(const Study& s) {
    // A study read only in part may have no name or key yet.
    const auto readable = [](const QString& t) { return !t.isEmpty() && !FileIO::isStringFailure(t); };
    if (readable(s.sName)) return QStringLiteral("the study \"%1\"").arg(s.sName);
    if (readable(s.sKey)) return QStringLiteral("the study %1").arg(s.sKey);
    return QStringLiteral("a study");
}

QString RunOrderOutOfRange(const Study& s, int rep, int position, int run) {
    return QStringLiteral("the run order of replication %1 of %2 names run %3 at position %4, "
                          "but the study's runs are 1 to %5")
        .arg(rep)
        .arg(StudyNamed(s))
        .arg(run)
        .arg(position)
        .arg(s.iNumRuns);
}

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
        // One factor twice would be analysed as its own interaction.
        if (std::find(factors.begin(), factors.end(), f) != factors.end())
            return QStringLiteral("%1 names the factor %2 twice").arg(named(s), f->sName);
        factors.push_back(f);
    }
    std::vector<const RespVar*> respVars;
    for (const auto& srv : s.StudyRespVars) {
        const RespVar* rv = respVarOf(s, p, srv->sKey);
        if (!rv)
            return s.isLocked()
                       ? QStringLiteral("%1 is locked but lacks its own copy of the response "
                                        "variable %2")
                             .arg(named(s), srv->sKey)
                       : QStringLiteral("%1 names the response variable %2, which the problem "
                                        "does not have")
                             .arg(named(s), srv->sKey);
        if (std::find(respVars.begin(), respVars.end(), rv) != respVars.end())
            return QStringLiteral("%1 names the response variable %2 twice").arg(named(s), rv->sName);
        respVars.push_back(rv);
    }
    if (const QString wrong = transformContradiction(s, respVars); !wrong.isEmpty()) return wrong;
    if (const QString wrong = cellContradiction(s, respVars); !wrong.isEmpty()) return wrong;
    if (const QString wrong = orderContradiction(s); !wrong.isEmpty()) return wrong;
    // Runs beyond the free-form grid's rows could be neither shown nor kept.
    if ((s.iDesFlag & DesUnstructured) && s.iNumRuns > MaxFreeFormRuns)
        return QStringLiteral("%1 is free-form with %2 runs, more than the %3 its data can hold")
            .arg(named(s))
            .arg(s.iNumRuns)
            .arg(MaxFreeFormRuns);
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
    // A contrast follows the main effect of one of the study's factors, or
    // none, and gives every run its coefficient: the analyses read a run it
    // leaves out as 0, which is another contrast.
    for (const auto& c : s.Contrasts) {
        if (c->iMain < 0 || c->iMain > int(factors.size()))
            return QStringLiteral("the contrast %1 of %2 follows factor %3, which the study does "
                                  "not have")
                .arg(c->sName, named(s))
                .arg(c->iMain);
        if (c->sLevels.size() != 2 * qsizetype(s.iNumRuns))
            return QStringLiteral("the contrast %1 of %2 has coefficients for %3 runs, but the "
                                  "study has %4")
                .arg(c->sName, named(s))
                .arg(c->sLevels.size() / 2)
                .arg(s.iNumRuns);
    }
    return {};
}

} // namespace vx
