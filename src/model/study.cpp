#include "model/study.h"

#include "model/modelcontext.h"

namespace vx {

void Study::Clear() {
    sKey.clear();
    sName.clear();
    sDesc.clear();
    iFlag = 0;
    Factors.clear();
    StudyRespVars.clear();
    Notes.clear();
    iReps = modelContext().defaultReps();
    sPartial.clear();
    sNoiseM.clear();
    sNoiseFactors.clear();
    iSequence = SequenceRandom;
    sMultiChart.clear();
    MyFactors.clear();
    MyRespVars.clear();
    bDataFull = false;
    ZapDesign();
    discardDataArray();
    ZapAnalyses();
}

void Study::ZapDesign() {
    sDesignName.clear();
    iNumRuns = 0;
    iDesFlag = 0;
    Treatments.clear();
    Contrasts.clear();
}

void Study::ZapAnalyses() {
    ANOM_sRVkey.clear();
    ANOM_fAlpha = 0.1f;
    ANOM_sCharts.clear();
    ANOM_iSubgrouping = 0;
    ANOM_flags = 0;
    ANOVA_sRVkey.clear();
    ANOVA_fAlpha = 0.1f;
    ANOVA_iVariable = 0;
    ANOVA_flags = 0;
    ANOVA_sCharts.clear();
    FXPLOT_sRVkey.clear();
    FXPLOT_sF1Key.clear();
    FXPLOT_sF2Key.clear();
    FXPLOT_sFilter = QString::fromLatin1(AllDataFilter);
    RESPONSE_sRVkey.clear();
    RESPONSE_sF1Key.clear();
    RESPONSE_sF2Key.clear();
    RESPONSE_sF3Key.clear();
    RESPONSE_iVariable = 0;
    RESPONSE_iFlag = 0;
    MMP_sRVkey.clear();
    MMP_flags = 1;
    MMP_bStdDevChart = false;
    REGRESS_sRVkey.clear();
    REGRESS_iFlag = 0;
    REGRESS_iModelType = 0;
    REGRESS_RES_sCharts.clear();
    REGRESS_Rterms.clear();
    REGRESS_RSM_iAlpha = 40;
    REGRESS_RSM_iBeta = 25;
    REGRESS_RSM_flags = 3;
    REGRESS_RSM_iNetSize = 10;
    CONTOUR_flags = 1;
    CONTOUR_KeyFactor.clear();
    CONTOUR_KeyValues.clear();
    CONTOUR_sFilter = QString::fromLatin1(AllDataFilter);
    RESIDUAL_sRVkey.clear();
    RESIDUAL_sCharts.clear();
    RESIDUAL_iModel = 0;
    PAIRWISE_sRVkey.clear();
    PAIRWISE_fAlpha = 0.05f;
    PAIRWISE_iAlgorithm = 0;
    RUN_flags = 0;
    RUN_iScaling = 0;
}

void Study::ZapAnalysisByRV(const QString& key) {
    for (QString* s : {&ANOM_sRVkey, &ANOVA_sRVkey, &FXPLOT_sRVkey, &RESPONSE_sRVkey, &MMP_sRVkey,
                       &REGRESS_sRVkey, &RESIDUAL_sRVkey, &PAIRWISE_sRVkey})
        if (*s == key) s->clear();
}

} // namespace vx
