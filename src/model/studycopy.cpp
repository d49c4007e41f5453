#include "model/studycopy.h"

#include "model/modelcontext.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/msgbox.h"

namespace vx {

namespace {

// Appends a copy of every record of src to dest, under its key when keyed.
template <class T> void copyRecords(KeyedList<T>& dest, const KeyedList<T>& src, bool keyed) {
    for (int i = 1; i <= src.count(); ++i) {
        try {
            dest.add(std::make_shared<T>(*src.item(i)), keyed ? src.keyAt(i) : QString());
        } catch (const VxError&) {
            // A record the list refuses (a key held twice) is skipped.
        }
    }
}

void copyPlan(Study& dest, const Study& src) {
    dest.sName = src.sName;
    dest.sDesc = src.sDesc;
    dest.iFlag = src.iFlag;
    copyRecords(dest.Factors, src.Factors, false);
    copyRecords(dest.StudyRespVars, src.StudyRespVars, false);
    dest.iReps = src.iReps;
    dest.sPartial = src.sPartial;
    dest.sNoiseM = src.sNoiseM;
    dest.sNoiseFactors = src.sNoiseFactors;
    dest.iSequence = src.iSequence;
}

void copyDesign(Study& dest, const Study& src) {
    dest.sDesignName = src.sDesignName;
    dest.iDesFlag = src.iDesFlag;
    dest.iNumRuns = src.iNumRuns;
    copyRecords(dest.Treatments, src.Treatments, false);
    copyRecords(dest.Contrasts, src.Contrasts, false);
}

void copyLockedCopies(Study& dest, const Study& src) {
    copyRecords(dest.MyFactors, src.MyFactors, true);
    copyRecords(dest.MyRespVars, src.MyRespVars, true);
}

void copyCells(Study& dest, const Study& src) {
    dest.SetDataArray();
    const DataArray& from = src.dataArray();
    DataArray& to = dest.dataArray();
    for (int k = 1; k <= to.repCount(); ++k)
        for (int i = 1; i <= to.runCount(); ++i)
            for (int r = 1; r <= to.rvCount(); ++r)
                if (from.contains(r, i, k)) to.cell(r, i, k) = from.cell(r, i, k);
}

} // namespace

void CopyStudyDesign(Study& dest, const Study& src) {
    if (&dest == &src) return;
    dest.Clear();
    copyPlan(dest, src);
    copyDesign(dest, src);
    dest.sDesignParam = src.sDesignParam;
    copyLockedCopies(dest, src);
}

void CopyStudy(Study& dest, const Study& src) {
    if (&dest == &src) return;
    dest.Clear();
    copyPlan(dest, src);
    dest.sMultiChart = src.sMultiChart;
    static_cast<AnalysisSettings&>(dest) = src; // the regression terms as copies
    copyDesign(dest, src);
    copyCells(dest, src);
    copyRecords(dest.Notes, src.Notes, false);
    copyLockedCopies(dest, src);
}

bool IsFactorUsed(const QString& factorKey) {
    bool used = false;
    for (const auto& s : modelContext().ThisProblem()->Studies) {
        s->bTag = false;
        if (s->isLocked()) continue;
        for (const auto& item : s->Factors)
            if (item->sText == factorKey) {
                s->bTag = true;
                used = true;
            }
    }
    return used;
}

void ZapTaggedStudies(const std::function<bool(const QString& key)>& removeNode) {
    auto& problem = *modelContext().ThisProblem();
    try {
        for (int i = 1; i <= problem.Studies.count();) {
            const auto study = problem.Studies.item(i);
            if (!study->bTag) {
                ++i;
                continue;
            }
            const QString key = study->sKey;
            if (removeNode && !removeNode(key)) throw VxError::invalidCall();
            problem.Studies.remove(i);
            problem.bChanged = true;
        }
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("ZapTaggedStudies"));
    }
}

} // namespace vx
