#pragma once
// Which study factor goes with which letter of a de-factored fraction. The
// user picks a letter, then a factor; a factor goes with one letter at most,
// and a letter picked again moves to the new factor, freeing its old one.
// Applied, it reorders the study's factors so that factor i is the one of
// letter i, and so takes that letter's level pattern.

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class Study;

class FactorAssignment {
public:
    explicit FactorAssignment(int letters = 0) { reset(letters); }

    // k letters, none assigned, none selected.
    void reset(int letters);
    void reset() { reset(letters()); }

    int letters() const { return int(m_factorOf.size()); }
    // The letter picked last and not yet paired; 0 for none.
    int selected() const { return m_selected; }
    // The factor (from 1) of letter i, 0 when it has none.
    int factorOf(int letter) const { return m_factorOf[size_t(letter - 1)]; }
    // The letter factor j belongs to, 0 when it is free.
    int letterOf(int factor) const;
    bool complete() const;

    void selectLetter(int letter);
    // Pairs the selected letter with factor j; false (nothing changes) while
    // no letter is selected or when the factor is taken.
    bool assignFactor(int factor);

    // "A - Temperature" for each assigned letter in order; names[j - 1] is
    // the name of factor j.
    QStringList assignmentList(const QStringList& names) const;

    // Reorders the study's factor list; raises when a letter is unassigned.
    void apply(Study& study) const;

private:
    std::vector<int> m_factorOf;
    int m_selected = 0;
};

} // namespace vx
