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

void copyAnalyses(Study& d, const Study& s) {
    d.ANOM_sRVkey = s.ANOM_sRVkey;
    d.ANOM_fAlpha = s.ANOM_fAlpha;
    d.ANOM_sCharts = s.ANOM_sCharts;
    d.ANOM_iSubgrouping = s.ANOM_iSubgrouping;
    d.ANOM_flags = s.ANOM_flags;
    d.RESPONSE_sRVkey = s.RESPONSE_sRVkey;
    d.RESPONSE_sF1Key = s.RESPONSE_sF1Key;
    d.RESPONSE_sF2Key = s.RESPONSE_sF2Key;
    d.RESPONSE_sF3Key = s.RESPONSE_sF3Key;
    d.RESPONSE_iVariable = s.RESPONSE_iVariable;
    d.RESPONSE_iFlag = s.RESPONSE_iFlag;
    d.FXPLOT_sRVkey = s.FXPLOT_sRVkey;
    d.FXPLOT_sF1Key = s.FXPLOT_sF1Key;
    d.FXPLOT_sF2Key = s.FXPLOT_sF2Key;
    d.FXPLOT_sFilter = s.FXPLOT_sFilter;
    d.ANOVA_sRVkey = s.ANOVA_sRVkey;
    d.ANOVA_fAlpha = s.ANOVA_fAlpha;
    d.ANOVA_iVariable = s.ANOVA_iVariable;
    d.ANOVA_flags = s.ANOVA_flags;
    d.ANOVA_sCharts = s.ANOVA_sCharts;
    d.MMP_bStdDevChart = s.MMP_bStdDevChart;
    d.MMP_sRVkey = s.MMP_sRVkey;
    d.MMP_flags = s.MMP_flags;
    d.REGRESS_sRVkey = s.REGRESS_sRVkey;
    d.REGRESS_iFlag = s.REGRESS_iFlag;
    d.REGRESS_iModelType = s.REGRESS_iModelType;
    d.REGRESS_RES_sCharts = s.REGRESS_RES_sCharts;
    copyRecords(d.REGRESS_Rterms, s.REGRESS_Rterms, false);
    d.REGRESS_RSM_iAlpha = s.REGRESS_RSM_iAlpha;
    d.REGRESS_RSM_iBeta = s.REGRESS_RSM_iBeta;
    d.REGRESS_RSM_iNetSize = s.REGRESS_RSM_iNetSize;
    d.REGRESS_RSM_flags = s.REGRESS_RSM_flags;
    d.CONTOUR_flags = s.CONTOUR_flags;
    d.CONTOUR_KeyFactor = s.CONTOUR_KeyFactor;
    d.CONTOUR_KeyValues = s.CONTOUR_KeyValues;
    d.CONTOUR_sFilter = s.CONTOUR_sFilter;
    d.RESIDUAL_sRVkey = s.RESIDUAL_sRVkey;
    d.RESIDUAL_sCharts = s.RESIDUAL_sCharts;
    d.RESIDUAL_iModel = s.RESIDUAL_iModel;
    d.PAIRWISE_sRVkey = s.PAIRWISE_sRVkey;
    d.PAIRWISE_fAlpha = s.PAIRWISE_fAlpha;
    d.PAIRWISE_iAlgorithm = s.PAIRWISE_iAlgorithm;
    d.RUN_flags = s.RUN_flags;
    d.RUN_iScaling = s.RUN_iScaling;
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
    copyAnalyses(dest, src);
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
