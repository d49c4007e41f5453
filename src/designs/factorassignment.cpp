/*
 * Pairs letters with factors in one array indexed by letter, and finds the reverse direction by
 * searching it. selectLetter has to come before each assignFactor, which uses up the selection
 * when it succeeds. apply then turns a complete table into a new factor order for the study.
 */
#include "designs/factorassignment.h"

#include "model/coefcode.h"
#include "model/study.h"
#include "platform/vxerror.h"

#include <algorithm>

namespace vx {

void FactorAssignment::reset(int letters) {
    m_factorOf.assign(size_t(std::max(letters, 0)), 0);
    m_selected = 0;
}

int FactorAssignment::letterOf(int factor) const {
    for (int i = 1; i <= letters(); ++i)
        if (factorOf(i) == factor) return i;
    return 0;
}

bool FactorAssignment::complete() const {
    for (int f : m_factorOf)
        if (f == 0) return false;
    return true;
}

void FactorAssignment::selectLetter(int letter) {
    if (letter < 1 || letter > letters()) throw VxError::subscript();
    m_selected = letter;
}

bool FactorAssignment::assignFactor(int factor) {
    // The letter's own present factor counts as taken too; a refusal keeps the selection.
    if (m_selected == 0 || factor < 1 || factor > letters() || letterOf(factor) != 0) return false;
    m_factorOf[size_t(m_selected - 1)] = factor;
    m_selected = 0;
    return true;
}

QStringList FactorAssignment::assignmentList(const QStringList& names) const {
    QStringList out;
    for (int i = 1; i <= letters(); ++i)
        if (const int f = factorOf(i); f > 0 && f <= names.size())
            out << coef::contrastLetter(i) + QStringLiteral(" - ") + names[f - 1];
    return out;
}

void FactorAssignment::apply(Study& s) const {
    if (!complete() || s.Factors.count() != letters()) throw VxError::invalidCall();
    std::vector<QString> keys;
    for (int i = 1; i <= letters(); ++i)
        keys.push_back(s.GetFactorKey(i));
    // Complete and free of repeats, the table is a permutation: with A on factor 2 and B on factor
    // 1, keys F1, F2 become F2, F1.
    KeyedList<Item> reordered;
    for (int i = 1; i <= letters(); ++i) {
        auto item = std::make_shared<Item>();
        item->sText = keys[size_t(factorOf(i) - 1)];
        reordered.add(item);
    }
    s.Factors = std::move(reordered);
}

} // namespace vx
