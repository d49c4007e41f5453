// Study: what the study shows of its factors and response variables, read
// from its own copies when it is locked and from the open problem otherwise.

#include "model/study.h"

#include "model/filter.h"
#include "model/modelcontext.h"
#include "model/problem.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

namespace vx {

namespace {
// An unlocked study reads the definitions of the open problem.
const Problem& openProblem() { return *modelContext().ThisProblem(); }
} // namespace

const Factor& Study::GetPFactor(const QString& key) const {
    return isLocked() ? *MyFactors.item(key) : *openProblem().Factors.item(key);
}

const RespVar& Study::GetPRV(const QString& key) const {
    return isLocked() ? *MyRespVars.item(key) : *openProblem().RespVars.item(key);
}

namespace {
QString nameOrAbbr(const QString& abbr, const QString& name) {
    return abbr.isEmpty() ? name : abbr;
}
} // namespace

QString Study::GetPFactorName(const QString& key) const {
    return GetPFactor(key).sName;
}

QString Study::GetPFactorName2(const QString& key) const {
    const Factor& f = GetPFactor(key);
    return nameOrAbbr(f.sAbbr, f.sName);
}

QString Study::GetPFactorDesc(const QString& key) const {
    return GetPFactor(key).sDesc;
}

int Study::GetPFactorFlag(const QString& key) const {
    return GetPFactor(key).iFlag;
}

int Study::GetPFactorLevelsCount(const QString& key) const {
    return GetPFactor(key).levelCount();
}

QString Study::GetPFactorLevelName(const QString& key, int level) const {
    return GetPFactor(key).level(level).sName;
}

QString Study::GetPFactorLevelText(const QString& key, int level) const {
    return GetPFactor(key).levelText(level);
}

float Study::FGetCoded(const QString& key, int level) const {
    return GetPFactor(key).GetCoded(level);
}

float Study::FValueToCode(const QString& key, float x) const {
    return GetPFactor(key).ValueToCode(x);
}

LevelCoding Study::FCoding(const QString& key) const {
    return GetPFactor(key).Coding();
}

float Study::FGetMinLevel(const QString& key) const {
    return GetPFactor(key).GetMinLevel();
}

float Study::FGetMaxLevel(const QString& key) const {
    return GetPFactor(key).GetMaxLevel();
}

QString Study::GetPRVName(const QString& key) const {
    return GetPRV(key).sName;
}

QString Study::GetPRVName2(const QString& key) const {
    const RespVar& rv = GetPRV(key);
    return nameOrAbbr(rv.sAbbr, rv.sName);
}

QString Study::GetPRVAbbr(const QString& key) const {
    return GetPRV(key).sAbbr;
}

QString Study::GetPRVDesc(const QString& key) const {
    return GetPRV(key).sDesc;
}

float Study::GetPRVTarget(const QString& key) const {
    return GetPRV(key).fTarget;
}

QString Study::GetPRVUnits(const QString& key) const {
    return GetPRV(key).sUnits;
}

QString Study::GetPRVDisplayName(const QString& key) const {
    if (key.endsWith(TransformedMark))
        return GetPRV(key.left(key.size() - 1)).sName + TransformedMark;
    return GetPRV(key).sName;
}

QString Study::GetPRVDisplayAbbr(const QString& key) const {
    const bool marked = key.endsWith(TransformedMark);
    const RespVar& rv = GetPRV(marked ? key.left(key.size() - 1) : key);
    QString text = nameOrAbbr(rv.sAbbr, rv.sName);
    if (marked) text += TransformedMark;
    return text;
}

QString Study::RVKeyToName(const QString& key) const {
    return GetPRVName(StripStar(key));
}

QString Study::SFactorNameToKey(const QString& name) const {
    if (!isLocked()) return openProblem().FactorNameToKey(name);
    for (const auto& f : MyFactors)
        if (f->sName == name) return f->sKey;
    return {};
}

QString Study::SRVKeyToName(const QString& key) const {
    if (!isLocked()) return openProblem().RVKeyToName(key);
    const auto rv = MyRespVars.find(StripStar(key));
    return rv ? rv->sName : QString();
}

QString Study::SRVNameToPureKey(const QString& name) const {
    const QString pure = StripStar(name);
    const KeyedList<RespVar>& list = isLocked() ? MyRespVars : openProblem().RespVars;
    for (const auto& rv : list)
        if (rv->sName == pure) return rv->sKey;
    return {};
}

QString Study::SRVNameToKey(const QString& name) const {
    QString key = SRVNameToPureKey(name);
    if (name.endsWith(TransformedMark)) key += TransformedMark;
    return key;
}

QString Study::GetFactorKey(int i) const {
    if (i < 1 || i > Factors.count()) return {};
    return Factors.item(i)->sText;
}

QString Study::GetFactorName(int i) const {
    try {
        return GetPFactorName(GetFactorKey(i));
    } catch (const VxError&) {
        return {};
    }
}

QString Study::GetFactorAbbr(int i) const {
    try {
        return GetPFactorName2(GetFactorKey(i));
    } catch (const VxError&) {
        return {};
    }
}

int Study::GetNumLevels(int i) const {
    try {
        return GetPFactorLevelsCount(GetFactorKey(i));
    } catch (const VxError&) {
        return 0;
    }
}

int Study::GetLevelNumber(int i, const QString& levelName) const {
    try {
        const Factor& f = GetPFactor(GetFactorKey(i));
        for (int j = 1; j <= f.levelCount(); ++j)
            if (f.level(j).sName == levelName || f.levelText(j) == levelName) return j;
    } catch (const VxError&) {
    }
    return 0;
}

QString Study::TransformText(const StudyRespVar& srv) const {
    const QString name = GetPRVName(srv.sKey);
    const QString c = num::userSingleText(srv.fParam1);
    const QString lambda = num::userSingleText(srv.fParam2);
    const bool shifted = srv.fParam1 != 0.0f;
    switch (srv.iType) {
    case XformNone:
        return QStringLiteral("None");
    case XformLog10:
        return QStringLiteral("log10(") + (shifted ? name + QStringLiteral(" + ") + c : name) +
               u')';
    case XformBoxCox: {
        const QString base = shifted ? u'(' + name + QStringLiteral(" + ") + c + u')' : name;
        return u'(' + base + QStringLiteral(" ^ ") + lambda + QStringLiteral(" - 1)/ ") + lambda;
    }
    default:
        return {};
    }
}

QString Study::FilterToText(const QString& filter) const {
    if (filter == QLatin1String(AllDataFilter)) return QStringLiteral("All Data");
    const Filter::Parsed p = Filter::parse(filter);
    if (!p.hasFactor) return {};
    QString level;
    try {
        level = GetPFactorLevelText(GetFactorKey(p.factor), p.level);
    } catch (const VxError&) {
    }
    return GetFactorName(p.factor) + QStringLiteral(" = ") + level;
}

} // namespace vx
