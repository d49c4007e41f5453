#pragma once
#include <QString>

namespace vx {

// One run of a design, held in sTlist in one of three forms:
// - level codes: one character per study factor whose code is the factor's
//   level number in the run (code 0: the factor at its centre);
// - axial: "*" followed by "|" and each factor's coded value ("*|1.5|0");
// - free form (unstructured studies): the factors' natural values joined by "|".
class Treatment {
public:
    QString sTlist;

    // n characters: code 1 for the first n - 1, code 0 for the last. The
    // builders start here and advance the last factor fastest.
    void SetZero(int n);
    // n characters of code 0: every factor at its centre.
    void Centralise(int n);
    // Sets the factor's character to the level's code. Raises "Invalid
    // procedure call or argument" for a position outside the text or a level
    // outside 0..255 (the document file keeps one byte per character).
    void SetLevel(int factor, int level);
    // The code at the factor's position; raises the same error outside the text.
    int GetLevel(int factor) const;
    void Clear() { sTlist.clear(); }
    void InitCCD() { sTlist = QStringLiteral("*"); }
    // Appends the value as text (up to seven significant digits, "." as the
    // decimal point), after a "|" unless the text is empty.
    void Append(float value);

    bool isAxial() const { return sTlist.startsWith(u'*'); }
};

} // namespace vx
