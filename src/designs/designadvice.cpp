#include "designs/designadvice.h"

#include "frame/cuecards.h"
#include "frame/language.h"

namespace vx {

namespace {

TextFill s(int v) {
    return {QStringLiteral("%s"), v};
}

TextFill i(int v) {
    return {QStringLiteral("%i"), v};
}

// One factor: its level count and whether a blocked design was offered.
Advice oneFactor(const FactorClassification& c, int d, bool noise, bool latin) {
    Advice a{QStringLiteral("DWtxt01"), {s(c.lFullRuns)}, {}, {}, {}};
    a.cardKey = c.lFullRuns < 4 && d == 0 ? QStringLiteral("DW01") : QStringLiteral("DW02");
    if (latin)
        a.cardKey = QStringLiteral("DW01c");
    else if (noise)
        a.cardKey = QStringLiteral("DW01b");
    return a;
}

Advice twoLevels(const FactorClassification& c, int d) {
    const int f = c.iNumFactors;
    if (d == 0 && f <= 6) {
        Advice a{QStringLiteral("DWtxt02"), {s(f)}, {}, {}, {}};
        if (f <= 4) {
            a.cardKey = QStringLiteral("DW03n");
            a.cardRuns = c.lFullRuns;
        } else {
            a.cardKey = f == 5 ? QStringLiteral("DW04n") : QStringLiteral("DW05n");
        }
        return a;
    }
    // Seven or more numeric factors are advised like any two-level set.
    Advice a{QStringLiteral("DWtxt03"), {s(f)}, {}, {}, {}};
    if (f <= 4) {
        a.cardKey = QStringLiteral("DW03");
        a.cardRuns = c.lFullRuns;
    } else if (f == 5) {
        a.cardKey = QStringLiteral("DW04");
    } else if (f <= 11) {
        a.cardKey = QStringLiteral("DW05");
    } else {
        a.cardKey = QStringLiteral("DW06");
    }
    return a;
}

Advice threeLevels(const FactorClassification& c, int d) {
    const int f = c.iNumFactors;
    Advice a{QStringLiteral("DWtxt04"), {s(f)}, {}, {}, {}};
    if (d > 0) a.descTailKey = d >= f ? QStringLiteral("DWtxt06") : QStringLiteral("DWtxt05");
    // The Box-Behnken run counts of three, four and five factors.
    if (d == 0 && f >= 3 && f <= 5) {
        a.cardKey = QStringLiteral("DW07");
        a.cardRuns = f == 3 ? 15 : (f == 4 ? 27 : 46);
    } else if (f == 2 || f == 3) {
        a.cardKey = QStringLiteral("DW08");
    } else if (f <= 7) {
        a.cardKey = QStringLiteral("DW09");
    } else {
        a.cardKey = d > 0 ? QStringLiteral("DW10a") : QStringLiteral("DW10");
    }
    return a;
}

Advice twoAndThreeLevels(const FactorClassification& c) {
    if (c.iNum2 == 1 && c.iNum3 >= 4 && c.iNum3 <= 7)
        return {QStringLiteral("DWtxt07"), {s(c.iNum3)}, {}, QStringLiteral("DW11"), {}};
    Advice a{QStringLiteral("DWtxt08"), {i(c.iNum2), i(c.iNum3)}, {}, {}, {}};
    if (c.iNum2 == 1 && c.iNum3 >= 8) {
        a.cardKey = QStringLiteral("DW11a");
    } else {
        a.cardKey = c.lFullRuns <= 36 ? QStringLiteral("DW07a") : QStringLiteral("DW11b");
        a.cardRuns = c.lFullRuns;
    }
    return a;
}

Advice manyLevels(const FactorClassification& c, int d) {
    Advice a{QStringLiteral("DWtxt09"), {i(c.iNumFactors)}, {}, {}, {}};
    if (c.lFullRuns < 32768) {
        a.cardKey = QStringLiteral("DW12");
        a.cardRuns = c.lFullRuns;
    } else {
        a.cardKey = d > 0 ? QStringLiteral("DW14") : QStringLiteral("DW13");
    }
    return a;
}

void replaceFirst(QString& text, const QString& placeholder, int n) {
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) text.replace(at, placeholder.size(), QString::number(n));
}

} // namespace

Advice AdviseDesign(const FactorClassification& c, int discrete, bool noiseOffered,
                    bool latinOffered) {
    if (c.iNumFactors <= 1) return oneFactor(c, discrete, noiseOffered, latinOffered);
    if (c.iNum3 + c.iNum4 + c.iNumOver4 == 0) return twoLevels(c, discrete);
    if (c.iNum2 + c.iNum4 + c.iNumOver4 == 0) return threeLevels(c, discrete);
    if (c.iNum4 + c.iNumOver4 == 0) return twoAndThreeLevels(c);
    return manyLevels(c, discrete);
}

QString AdviceDescription(const Advice& advice) {
    QString text = GetText(advice.descKey);
    for (const TextFill& f : advice.descFills)
        replaceFirst(text, f.placeholder, f.value);
    if (!advice.descTailKey.isEmpty()) text += u' ' + GetText(advice.descTailKey);
    return text;
}

QString AdviceSuggestion(const Advice& advice) {
    QString card = DesWizText(advice.cardKey);
    if (advice.cardRuns) ReplacePercentI(card, *advice.cardRuns);
    return card;
}

void ReplacePercentI(QString& text, int n) {
    replaceFirst(text, QStringLiteral("%i"), n);
}

} // namespace vx
