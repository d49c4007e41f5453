// The fitted model folded into a cubic in its two free factors, for the
// thousands of points of a contour plot or surface net, and the texts of the
// factors held meanwhile.

#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/regress.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr int FactorSlots = 32; // study-factor numbers 0 (the constant) .. 31

// A real setting, as opposed to the markers below FreeFactorValue
// (NoFactorValue, InvalidValue, MissingValue).
bool isHeld(float v) {
    return v > FreeFactorValue;
}

} // namespace

RegressResult Regress::SetupFastConstants() {
    std::fill(std::begin(m_c), std::end(m_c), 0.0f);
    auto fail = [](RegressRefusal why, const QString& text) {
        return RegressResult::refused(why, text);
    };

    float value[FactorSlots];
    std::fill(std::begin(value), std::end(value), MissingValue);
    // No factor is numbered 0, so 0 means "none" without meeting the
    // constant's entry: with one free factor the constant stays in c0.
    int free1 = 0, free2 = 0;
    const auto place = [&](int k, float v) {
        if (k == 0) {
            v = 1.0f;
        } else if (isHeld(v) && m_coded) {
            try {
                v = study().FValueToCode(study().GetFactorKey(k), v);
            } catch (const VxError&) {
                v = MissingValue; // no such factor: neither held nor free
            }
        }
        if (k == 0 || isHeld(v)) value[k] = v;
        if (k > 0 && v == FreeFactorValue) {
            if (free1 == 0)
                free1 = k;
            else
                free2 = k;
        }
    };
    for (const auto& term : m_terms) {
        const std::vector<int> e = termEntries(term->sTerm);
        if (e.size() != 1) continue;
        const int k = e[0];
        if (k < 0 || k >= FactorSlots) continue; // the second pass refuses it
        place(k, term->fValue);
    }
    // After the single-factor terms, as GetFactorList orders them.
    for (int k : productOnlyFactors())
        if (k < FactorSlots) place(k, study().productFactorValue(k));

    // t[i][j]: the coefficient of x^i y^j.
    float t[4][4] = {};
    for (const auto& term : m_terms) {
        float c = term->fBeta;
        int i = 0, j = 0;
        for (int k : termEntries(term->sTerm)) {
            if (free1 != 0 && k == free1) {
                ++i;
            } else if (free2 != 0 && k == free2) {
                ++j;
            } else {
                if (k < 0 || k >= FactorSlots)
                    return fail(RegressRefusal::BadTerm, VxError::subscript().description());
                if (value[k] == MissingValue)
                    return fail(RegressRefusal::LogicError1, QStringLiteral("Logic error #1"));
                c = c * value[k];
            }
        }
        // Powers beyond the cubic have no constant to go to.
        if (i <= 3 && j <= 3) t[i][j] = t[i][j] + c;
    }
    const float c[10] = {t[0][0], t[1][0], t[0][1], t[1][1], t[2][0],
                         t[0][2], t[3][0], t[2][1], t[1][2], t[0][3]};
    std::copy(std::begin(c), std::end(c), m_c);
    return {};
}

float Regress::FastEvaluate(float x, float y) const {
    const double X = x, Y = y;
    float z =
        float(m_c[0] + m_c[1] * X + m_c[2] * Y + m_c[3] * X * Y + m_c[4] * X * X + m_c[5] * Y * Y);
    z = float(z + m_c[6] * X * X * X + m_c[7] * X * X * Y);
    z = float(z + m_c[8] * X * Y * Y + m_c[9] * Y * Y * Y);
    if (!std::isfinite(z)) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return z;
}

QString Regress::PackConstants() const {
    QString text = m_coded ? QStringLiteral("1") : QStringLiteral("0");
    // Each constant whole: the shortest text that reads back as the same
    // single (a constant near 250,000 needs nine figures), so that what the
    // chart evaluates from the text is the surface it was drawn from.
    for (float c : m_c) {
        QString figures = num::singleText(c);
        for (int digits = 8; digits <= 9 && static_cast<float>(num::wholeNumber(figures).value_or(0)) != c; ++digits)
            figures = num::generalText(c, digits);
        text += u'|' + figures;
    }
    return text;
}

QString Regress::GetConditions(int exclude) const {
    QString text;
    const auto add = [&](int k, float v) {
        if (k < 1 || k == exclude || !isHeld(v)) return;
        text += (text.isEmpty() ? QStringLiteral(" ") : ConditionSeparator) + study().GetFactorName(k) +
                QStringLiteral(" = ") + ValueToText(v);
    };
    for (const auto& term : m_terms) {
        const std::vector<int> e = termEntries(term->sTerm);
        if (e.size() == 1) add(e[0], term->fValue);
    }
    for (int k : productOnlyFactors())
        add(k, study().productFactorValue(k));
    return text.isEmpty() ? text : QStringLiteral("Subject to:") + text;
}

float Regress::SetmRTerm(int k, float value) {
    const QString code = QString::number(k);
    float previous = MissingValue;
    bool found = false;
    for (const auto& term : m_terms) {
        if (term->sTerm != code) continue;
        previous = term->fValue;
        term->fValue = value;
        found = true;
    }
    // A factor that only products and powers name: the study keeps its
    // setting.
    if (!found && m_study) {
        const std::vector<int> others = productOnlyFactors();
        if (std::find(others.begin(), others.end(), k) != others.end()) {
            previous = m_study->productFactorValue(k);
            m_study->productFactorValues[k] = value;
        }
    }
    return previous;
}

float Regress::GetFactorSetting(int k) const {
    float setting = MissingValue;
    bool found = false;
    for (const auto& term : m_terms)
        if (const std::vector<int> e = termEntries(term->sTerm); e.size() == 1 && e[0] == k) {
            setting = term->fValue;
            found = true;
        }
    if (!found) {
        const std::vector<int> others = productOnlyFactors();
        if (std::find(others.begin(), others.end(), k) != others.end())
            setting = study().productFactorValue(k);
    }
    return setting;
}

std::vector<int> Regress::productOnlyFactors() const {
    std::vector<int> out;
    std::vector<int> own;
    for (const auto& term : m_terms)
        if (const std::vector<int> e = termEntries(term->sTerm); e.size() == 1) own.push_back(e[0]);
    for (const ModelFactor& m : GetFactorList())
        if (std::find(own.begin(), own.end(), m.number) == own.end()) out.push_back(m.number);
    return out;
}

} // namespace vx
