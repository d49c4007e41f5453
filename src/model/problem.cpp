#include "model/problem.h"

#include "platform/filenames.h"
#include "platform/paths.h"
#include "platform/texthelpers.h"

namespace vx {

void Problem::Clear() {
    sName = QStringLiteral("New Problem");
    sDesc.clear();
    sPathFileName = JoinPath(paths::programFolder(), QString::fromLatin1(UntitledFileName));
    bChanged = false;
    RespVars.clear();
    Factors.clear();
    Studies.clear();
}

QString Problem::FactorNameToKey(const QString& name) const {
    for (const auto& f : Factors)
        if (f->sName == name) return f->sKey;
    return {};
}

QString Problem::FactorKeyToName(const QString& key) const {
    for (const auto& f : Factors)
        if (f->sKey == key) return f->sName;
    return {};
}

QString Problem::RVKeyToName(const QString& key) const {
    const auto rv = RespVars.find(StripStar(key));
    return rv ? rv->sName : QString();
}

QString Problem::RVKeyToDisplayName(const QString& key) const {
    QString s = RVKeyToName(key);
    if (key.endsWith(TransformedMark)) s += TransformedMark;
    return s;
}

QString Problem::RVNameToPureKey(const QString& name) const {
    const QString pure = StripStar(name);
    for (const auto& rv : RespVars)
        if (rv->sName == pure) return rv->sKey;
    return {};
}

QString Problem::RVNameToKey(const QString& name) const {
    QString key = RVNameToPureKey(name);
    if (name.endsWith(TransformedMark)) key += TransformedMark;
    return key;
}

QString Problem::GetFactorLevelName(const QString& studyKey, int factor, int level) const {
    try {
        const auto study = Studies.item(studyKey);
        const QString fkey = study->Factors.item(factor)->sText;
        return Factors.item(fkey)->level(level).sName;
    } catch (const VxError&) {
        return {};
    }
}

int Problem::CountNoiseFactors() const {
    int n = 0;
    for (const auto& f : Factors)
        if (f->iFlag & FactorNoise) ++n;
    return n;
}

QString nextKey(const QString& prefix, const QStringList& keysInUse) {
    qint64 highest = 0;
    for (const QString& k : keysInUse) {
        if (!k.startsWith(prefix)) continue;
        bool ok = false;
        const qint64 n = k.mid(prefix.size()).toLongLong(&ok);
        if (ok && n > highest) highest = n;
    }
    return prefix + QString::number(highest + 1);
}

} // namespace vx
