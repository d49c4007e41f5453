#include "model/factor.h"

#include "model/fileio.h"

#include "platform/numtext.h"
#include "platform/vxerror.h"

namespace vx {

void Factor::Clear() {
    sKey.clear();
    sName.clear();
    sAbbr.clear();
    sDesc.clear();
    iFlag = 0;
    Levels.clear();
}

Level& Factor::level(int n) {
    if (n < 1 || n > levelCount()) throw VxError::subscript();
    return Levels[n - 1];
}

const Level& Factor::level(int n) const {
    if (n < 1 || n > levelCount()) throw VxError::subscript();
    return Levels[n - 1];
}

float levelValue(const QString& name) {
    const auto v = num::wholeNumber(name);
    if (!v) throw VxError::typeMismatch();
    return static_cast<float>(*v);
}

float Factor::GetMinLevel() const {
    float m = 1e9f;
    for (const Level& l : Levels) {
        const float v = levelValue(l.sName);
        if (v < m) m = v;
    }
    return m;
}

float Factor::GetMaxLevel() const {
    float m = -1e9f;
    for (const Level& l : Levels) {
        const float v = levelValue(l.sName);
        if (v > m) m = v;
    }
    return m;
}

QString Factor::sIsNuisance() const {
    return (iFlag & FactorNoise) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString Factor::sIsNumeric() const {
    return (iFlag & FactorNonNumeric) ? QStringLiteral("No") : QStringLiteral("Yes");
}

bool Factor::fRead(FileIO& io) {
    bool ok = true;
    auto text = [&](QString& f) {
        f = io.GetString();
        if (FileIO::isStringFailure(f)) ok = false;
    };
    for (QString* f : {&sKey, &sName, &sAbbr, &sDesc}) text(*f);
    iFlag = io.GetInt();
    const int16_t count = io.GetInt();
    for (int i = 0; i < count && ok && !io.overrun(); ++i) {
        Level l;
        text(l.sName);
        text(l.sDesc);
        l.fCode = io.GetFloat();
        Levels.push_back(l);
    }
    return ok && !io.overrun();
}

bool Factor::fWrite(FileIO& io) const {
    bool ok = io.PutString(sKey) && io.PutString(sName) && io.PutString(sAbbr) &&
              io.PutString(sDesc) && io.PutInt(iFlag) &&
              io.PutInt(static_cast<int16_t>(Levels.size()));
    for (const Level& l : Levels)
        ok = ok && io.PutString(l.sName) && io.PutString(l.sDesc) && io.PutFloat(l.fCode);
    return ok;
}

} // namespace vx
