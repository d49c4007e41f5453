// Study: the design records read as texts, contrast meanings, standard order.

#include "model/study.h"

#include "model/coefcode.h"
#include "model/modelcontext.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"

#include <QStringList>
#include <array>

namespace vx {

int Study::GetTreatmentLevel(int factor, int run) const {
    return Treatments.item(run)->GetLevel(factor);
}

QString Study::GetTreatmentLevelName(int factor, int run) const {
    const Treatment& t = *Treatments.item(run);
    if (iDesFlag & DesUnstructured) {
        const QStringList pieces = t.sTlist.split(u'|');
        if (factor < 1 || factor > pieces.size()) throw VxError::subscript();
        return pieces[factor - 1];
    }
    const QString key = Factors.item(factor)->sText;
    if (t.isAxial()) {
        // "*|c1|c2|...": piece f after the star is factor f's coded value.
        const QStringList pieces = t.sTlist.split(u'|');
        if (factor >= pieces.size()) throw VxError::subscript();
        const auto coded = num::wholeNumber(pieces[factor]);
        if (!coded) throw VxError::typeMismatch();
        const float natural = GetPFactor(key).GetDeCoded(static_cast<float>(*coded));
        return FormatSFnStored(modelContext().numSF(), natural);
    }
    const int level = t.GetLevel(factor);
    if (level != 0) return GetPFactorLevelName(key, level);
    // A centre run: midway between levels 1 and 2.
    const float a = levelValue(GetPFactorLevelName(key, 1));
    const float b = levelValue(GetPFactorLevelName(key, 2));
    return num::singleText((a + b) / 2.0f);
}

QString Study::GetTreatmentLevelText(int factor, int run) const {
    const QString stored = GetTreatmentLevelName(factor, run);
    const QString key = GetFactorKey(factor);
    if (key.isEmpty()) return stored;
    return GetPFactor(key).settingText(stored);
}

float Study::GetContrastEntry(int contrast, int run) const {
    return Contrasts.item(contrast)->fGetLevel(run);
}

QString Study::contrastWordText(const QString& word, const Contrast& contrast) const {
    QString text;
    QString letters = word;
    if (letters.startsWith(u'-')) {
        text = QStringLiteral("-");
        letters.remove(0, 1);
    }
    QStringList pieces;
    for (const QChar c : letters) {
        const QString letter(c);
        const QString abbr = GetFactorAbbrFromContrastLetter(letter);
        if (abbr.isEmpty() || GetFactorNumberFromContrastLetter(letter) == contrast.iMain)
            return {};
        pieces << abbr;
    }
    return text + pieces.join(QStringLiteral(" x "));
}

QString Study::GetContrastSource(const Contrast& contrast) const {
    QString source;
    try {
        if (contrast.iMain > 0)
            source = GetFactorAbbr(contrast.iMain) + QStringLiteral(" (") +
                     contrast.GetMainInteraction(*this) + u')';
        else
            source = contrastWordText(contrast.sName, contrast);
    } catch (const VxError&) {
    }
    for (const QString& alias : contrast.sAliases.split(u',')) {
        const QString text = contrastWordText(alias, contrast);
        if (!text.isEmpty()) AddCommaItem(source, text);
    }
    return source;
}

bool Study::bAliasIsOK(const QString& word) const {
    QString letters = word;
    if (letters.startsWith(u'-')) letters.remove(0, 1);
    for (const QChar c : letters)
        if (GetFactorAbbrFromContrastLetter(QString(c)).isEmpty()) return false;
    return true;
}

namespace {

// What the signs of a contrast's coefficients on one level have been so far.
enum class Slot : char { Unseen, P, Zero, N, PorZero, NorZero, Mixed };

Slot combine(Slot slot, float x) {
    const Slot sign = x > 0.0f ? Slot::P : (x < 0.0f ? Slot::N : Slot::Zero);
    switch (slot) {
    case Slot::Unseen:
        return sign;
    case Slot::P:
        return sign == Slot::P ? Slot::P : (sign == Slot::Zero ? Slot::PorZero : Slot::Mixed);
    case Slot::Zero:
        return sign == Slot::P ? Slot::PorZero : (sign == Slot::Zero ? Slot::Zero : Slot::NorZero);
    case Slot::N:
        return sign == Slot::N ? Slot::N : (sign == Slot::Zero ? Slot::NorZero : Slot::Mixed);
    case Slot::PorZero:
        return sign == Slot::N ? Slot::Mixed : Slot::PorZero;
    case Slot::NorZero:
        return sign == Slot::P ? Slot::Mixed : Slot::NorZero;
    case Slot::Mixed:
        break;
    }
    return Slot::Mixed;
}

using Slots = std::array<Slot, 9>; // levels 1..8

// The signs of factor i over the design's runs; empty when the contrast has
// both signs on one level. Runs not at a level 1..8 (centre and axial runs)
// say nothing.
std::optional<Slots> levelSigns(const Study& s, const Contrast& c, int i) {
    Slots signs;
    signs.fill(Slot::Unseen);
    for (int run = 1; run <= s.iNumRuns; ++run) {
        int level = 0;
        try {
            if (s.Treatments.item(run)->isAxial()) continue;
            level = s.GetTreatmentLevel(i, run);
        } catch (const VxError&) {
            continue;
        }
        if (level < 1 || level > 8) continue;
        signs[level] = combine(signs[level], c.fGetLevel(run));
        if (signs[level] == Slot::Mixed) return std::nullopt;
    }
    return signs;
}

} // namespace

void Study::SetContrastMeaning(Contrast& contrast, int factor) const {
    std::optional<Slots> signs;
    int chosen = 0;
    if (factor != 0) {
        contrast.iMain = static_cast<int16_t>(factor);
        chosen = factor;
        signs = levelSigns(*this, contrast, factor);
    } else {
        for (int i = 1; i <= Factors.count() && !signs; ++i) {
            signs = levelSigns(*this, contrast, i);
            if (signs) {
                contrast.iMain = static_cast<int16_t>(i);
                chosen = i;
            }
        }
    }
    if (!signs) return;

    int levels = 0;
    try {
        levels = GetPFactorLevelsCount(GetFactorKey(chosen));
    } catch (const VxError&) {
        return; // without its levels the pattern cannot be written
    }
    QString a, b;
    for (int l = 1; l <= levels && l <= 8; ++l) {
        const Slot s = (*signs)[l];
        if (s == Slot::P || s == Slot::PorZero) a += QString::number(l);
        if (s == Slot::N || s == Slot::NorZero) b += QString::number(l);
    }
    contrast.sMain = a < b ? a + u'v' + b : b + u'v' + a;
}

QString Study::sSequence() const {
    return iSequence == SequenceRandom ? QStringLiteral("random")
                                       : QStringLiteral("by run within rep");
}

void Study::SetYatesOrder() {
    const int n = iNumRuns;
    std::vector<QString> keys(n + 1);
    for (int run = 1; run <= n; ++run)
        for (int f = 1; f <= Factors.count(); ++f)
            keys[run] = QString::number(GetTreatmentLevel(f, run)) + keys[run];
    // Selection: a tie goes to run p when it is among the smallest, else to
    // the lowest run number.
    const QString taken = QStringLiteral("ZZZ");
    m_yatesRuns.assign(n + 1, 0);
    for (int p = 1; p <= n; ++p) {
        int cand = p;
        for (int j = 1; j <= n; ++j)
            if (keys[j] < keys[cand]) cand = j;
        m_yatesRuns[p] = cand;
        keys[cand] = taken;
    }
}

int Study::GetYatesRun(int position) const {
    if (position < 1 || position >= static_cast<int>(m_yatesRuns.size()))
        throw VxError::subscript();
    return m_yatesRuns[position];
}

namespace {

// The first contrast named `letter` whose main factor is a study factor.
const Contrast* mainContrastOf(const Study& s, const QString& letter) {
    for (const auto& c : s.Contrasts)
        if (c->sName == letter && c->iMain >= 1 && c->iMain <= s.Factors.count()) return c.get();
    return nullptr;
}

} // namespace

QString Study::GetFactorNameFromContrastLetter(const QString& letter) const {
    try {
        if (const Contrast* c = mainContrastOf(*this, letter))
            return GetPFactorName(Factors.item(c->iMain)->sText);
    } catch (const VxError&) {
    }
    return {};
}

QString Study::GetFactorAbbrFromContrastLetter(const QString& letter) const {
    try {
        if (const Contrast* c = mainContrastOf(*this, letter))
            return GetPFactorName2(Factors.item(c->iMain)->sText);
    } catch (const VxError&) {
    }
    return {};
}

int Study::GetFactorNumberFromContrastLetter(const QString& letter) const {
    for (const auto& c : Contrasts)
        if (c->sName == letter) return c->iMain;
    return 0;
}

} // namespace vx
