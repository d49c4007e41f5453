#include "designs/seqeditor.h"

#include "model/study.h"

namespace vx {

bool SeqEditor::shownRepDone() const {
    return m_nextSeq == 0 || m_nextSeq > m_study.iNumRuns;
}

int SeqEditor::positionOf(int run) const {
    for (int k = 1; k <= m_study.iNumRuns; ++k)
        if (m_study.GetSeq(k, m_curRep) == run) return k;
    return 0;
}

void SeqEditor::showRep(int rep) {
    if (rep < 1) rep = m_study.iReps;
    if (rep > m_study.iReps) rep = 1;
    m_curRep = rep;
    if (m_nextSeq > 0) m_nextSeq = 1;
}

void SeqEditor::startRenumbering() {
    m_nextSeq = 1;
    for (int rep = 1; rep <= m_study.iReps; ++rep)
        for (int k = 1; k <= m_study.iNumRuns; ++k)
            m_study.SetSeq(k, rep, 0);
}

bool SeqEditor::numberRun(int run) {
    if (m_nextSeq == 0 || m_nextSeq > m_study.iNumRuns) return false;
    if (run < 1 || run > m_study.iNumRuns || positionOf(run) != 0) return false;
    m_study.SetSeq(m_nextSeq, m_curRep, run);
    ++m_nextSeq;
    return true;
}

void SeqEditor::scramble() {
    m_nextSeq = 0;
    m_study.Randomise();
}

void SeqEditor::propagate() {
    for (int k = 1; k <= m_study.iNumRuns; ++k) {
        const int run = m_study.GetSeq(k, m_curRep);
        for (int rep = 1; rep <= m_study.iReps; ++rep)
            m_study.SetSeq(k, rep, run);
    }
}

bool SeqEditor::allRunsSequenced() const {
    for (int rep = 1; rep <= m_study.iReps; ++rep)
        for (int k = 1; k <= m_study.iNumRuns; ++k)
            if (m_study.GetSeq(k, rep) == 0) return false;
    return true;
}

} // namespace vx
