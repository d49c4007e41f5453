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

} // namespace vx
