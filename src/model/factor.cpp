#include "model/factor.h"

#include "model/fileio.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"

#include <optional>
#include <utility>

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

QString Factor::settingText(const QString& stored) const {
    return isNumeric() && num::wholeNumber(stored) ? num::userText(stored) : stored;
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

namespace {

// Level statistics, in single precision as the coded scale is defined. A
// level whose name is not a number adds nothing (the factor editors never
// let one into a numeric factor).
struct LevelStats {
    int n = 0;
    float sum = 0.0f;
    float mean = 0.0f;
    float min = 1e9f;
    float max = -1e9f;
};

std::optional<float> valueOf(const Level& l) {
    const auto v = num::wholeNumber(l.sName);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

LevelStats statsOf(const std::vector<Level>& levels) {
    LevelStats s;
    s.n = static_cast<int>(levels.size());
    for (const Level& l : levels) {
        const auto v = valueOf(l);
        if (!v) continue;
        s.sum = s.sum + *v;
        if (*v < s.min) s.min = *v;
        if (*v > s.max) s.max = *v;
    }
    if (s.n > 0) s.mean = s.sum / static_cast<float>(s.n);
    return s;
}

float codeOf(const LevelStats& s, float x) {
    const float width = s.max - s.min;
    if (!(width > 0.0f)) return 0.0f;
    return 2.0f * (x - s.mean) / width;
}

} // namespace

float Factor::GetCoded(int level) const {
    if (!isNumeric()) return MissingValue;
    if (level < 1 || level > levelCount()) return 0.0f;
    const auto v = valueOf(Levels[level - 1]);
    if (!v) return 0.0f;
    return codeOf(statsOf(Levels), *v);
}

float Factor::ValueToCode(float x) const {
    if (!isNumeric() || Levels.empty()) return MissingValue;
    return codeOf(statsOf(Levels), x);
}

LevelCoding Factor::Coding() const {
    if (!isNumeric() || Levels.empty()) return {};
    const LevelStats s = statsOf(Levels);
    return {s.mean, s.max > s.min ? s.max - s.min : 0.0f};
}

float Factor::GetDeCoded(float c) const {
    if (!isNumeric() || Levels.empty()) return MissingValue;
    const LevelStats s = statsOf(Levels);
    const float width = s.max > s.min ? s.max - s.min : 0.0f;
    return width * c / 2.0f + s.mean;
}

void Factor::SortNumericLevels() {
    // Selection sort; among equal values the first stays first.
    const int n = levelCount();
    for (int i = 0; i + 1 < n; ++i) {
        int sel = i;
        std::optional<float> best = valueOf(Levels[i]);
        for (int j = i + 1; j < n; ++j) {
            const auto v = valueOf(Levels[j]);
            if (v && (!best || *v < *best)) {
                sel = j;
                best = v;
            }
        }
        if (sel != i) std::swap(Levels[i], Levels[sel]);
    }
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
