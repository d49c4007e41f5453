#pragma once
// SeqEditor: the run-order editing behind the run-sequence window. It works
// on the study's sequence entries directly; every change takes effect at
// once. Two modes: viewing (nextSeq() 0) and renumbering, where each run
// clicked takes the next position of the replication on show.

namespace vx {

class Study;

class SeqEditor {
public:
    explicit SeqEditor(Study& study) : m_study(study) {}

    int curRep() const { return m_curRep; }
    int nextSeq() const { return m_nextSeq; }
    bool renumbering() const { return m_nextSeq > 0; }
    // Not renumbering, or every run of the replication on show has had its
    // place in this round. The scroller and "Make all reps like this one"
    // follow it after each numbered run and each change of mode, so they are
    // off while a replication is partly numbered.
    bool shownRepDone() const;

    // The position of run p in the order of the replication on show; 0 when
    // it has none.
    int positionOf(int run) const;

    // Shows replication rep; below 1 wraps to the last, above the last to
    // the first. Renumbering goes on at position 1 of the new replication.
    void showRep(int rep);
    // Clears the order of every replication and starts numbering at 1.
    void startRenumbering();
    // Gives run p the next position of the replication on show; false, and
    // nothing changed, when not renumbering, when p is no run or when the run
    // has a position already.
    bool numberRun(int run);
    // A fresh random order for every replication; ends renumbering.
    void scramble();
    // Every replication takes the order of the one on show.
    void propagate();
    // Every position of every replication names a run.
    bool allRunsSequenced() const;

private:
    Study& m_study;
    int m_curRep = 1;
    int m_nextSeq = 0;
};

} // namespace vx
