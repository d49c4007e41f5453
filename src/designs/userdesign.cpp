#include "designs/userdesign.h"

#include "designs/modcontests.h"
#include "frame/language.h"
#include "model/coefcode.h"
#include "model/study.h"
#include "platform/numtext.h"

#include <array>
#include <cmath>

namespace vx {

namespace {

constexpr double MaxEntry = 99.0;

CheckMessage message(const char* key, QStringList args = {}) {
    return {QString::fromLatin1(key), std::move(args)};
}

// The column as a contrast, or the reason it is none.
std::optional<CheckMessage> readColumn(const UserColumn& col, int runs, Contrast& c) {
    c.Clear();
    c.InitLevels(runs);
    c.sName = col.name;
    for (int r = 1; r <= runs; ++r) {
        const QString cell = r <= col.cells.size() ? col.cells[r - 1] : QString();
        const std::optional<double> v = num::userNumber(cell);
        if (cell.trimmed().isEmpty() || !v || !std::isfinite(*v))
            return message("UD3err1", {col.name});
        if (std::fabs(*v) > MaxEntry) return message("UD3err2");
        const float f = static_cast<float>(*v);
        if (!coef::canEncode(f)) return message("UD3err6", {col.name});
        c.fSetLevel(r, f);
    }
    return std::nullopt;
}

} // namespace

QString CheckMessage::text() const {
    QString t = GetText(key);
    for (const QString& a : args)
        ReplacePercentS(t, a);
    return t;
}

std::optional<CheckMessage> CheckTreatmentCount(int treatments, int factors) {
    if (treatments < 4 || treatments < factors) return message("UD2err1");
    return std::nullopt;
}

bool HasUnusedLevel(const Study& study) {
    for (int i = 1; i <= study.Factors.count(); ++i) {
        std::array<bool, 256> used{};
        for (const auto& t : study.Treatments) {
            const int code = t->GetLevel(i);
            if (code >= 0 && code < int(used.size())) used[size_t(code)] = true;
        }
        const int levels = study.GetNumLevels(i);
        for (int l = 1; l <= levels && l < int(used.size()); ++l)
            if (!used[size_t(l)]) return true;
    }
    return false;
}

ContrastCheck CheckUserContrasts(const std::vector<UserColumn>& columns, int runs) {
    ContrastCheck out;
    for (const UserColumn& col : columns) {
        bool empty = true;
        for (const QString& cell : col.cells)
            if (!cell.trimmed().isEmpty()) empty = false;
        if (empty) continue;

        Contrast c;
        if (auto refused = readColumn(col, runs, c)) {
            out.message = refused;
            return out;
        }
        bool allZero = true;
        for (int r = 1; r <= runs; ++r)
            if (c.fGetLevel(r) != 0.0f) allZero = false;
        if (allZero) {
            out.message = message("UD3err3", {c.sName});
            return out;
        }
        const float sum = ContrastSum(c);
        if (sum != 0.0f) {
            out.message = message("UD3err4", {c.sName, num::userSingleText(sum)});
            return out;
        }
        for (const Contrast& other : out.accepted)
            if (!IsOrthogonal(c, other)) {
                out.message = message("UD3err5", {c.sName, other.sName});
                return out;
            }
        out.accepted.push_back(std::move(c));
    }
    return out;
}

} // namespace vx
