#pragma once
// One experiment on the problem: its factors and response variables, design,
// replications, run order, data, notes, and the settings of its analyses.

#include "model/contrast.h"
#include "model/factor.h"
#include "model/item.h"
#include "model/keyedlist.h"
#include "model/note.h"
#include "model/respvar.h"
#include "model/rterm.h"
#include "model/studyrespvar.h"
#include "model/treatment.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vx {

inline constexpr const char* StudyKey = "s";
inline constexpr const char* AllDataFilter = "0;0";

enum StudyFlags : int { StudyLocked = 1 };
enum SequenceMode : int { SequenceRandom = 0, SequenceByRun = 1 };

// One cell of the data array.
enum DataCellFlags : uint8_t { DataExcluded = 1, DataExtrapolated = 2, DataRanked = 4 };
struct DataCell {
    uint8_t flags = 0;
    int16_t seq = 0;
    float value = 0.0f;
};

class Study {
public:
    QString sKey;
    QString sName;
    QString sDesc;
    int16_t iFlag = 0;
    KeyedList<Item> Factors;
    KeyedList<StudyRespVar> StudyRespVars;
    int16_t iReps = 0;
    QString sPartial;
    QString sNoiseM;       // memory only
    QString sNoiseFactors; // memory only
    int16_t iSequence = 0;
    QString sMultiChart;
    QString sDesignName;   // empty: no design
    int16_t iDesFlag = 0;
    QString sDesignParam;  // memory only
    int16_t iNumRuns = 0;
    KeyedList<Treatment> Treatments;
    KeyedList<Contrast> Contrasts;
    KeyedList<Note> Notes;
    KeyedList<Factor> MyFactors;   // a locked study's own copies
    KeyedList<RespVar> MyRespVars; // a locked study's own copies

    // Analysis settings, with the defaults ZapAnalyses gives.
    QString ANOM_sRVkey;
    float ANOM_fAlpha = 0.0f;
    QString ANOM_sCharts;
    int16_t ANOM_iSubgrouping = 0;
    int16_t ANOM_flags = 0;
    QString ANOVA_sRVkey;
    float ANOVA_fAlpha = 0.0f;
    int16_t ANOVA_iVariable = 0;
    int16_t ANOVA_flags = 0;
    QString ANOVA_sCharts;
    QString FXPLOT_sRVkey;
    QString FXPLOT_sF1Key;
    QString FXPLOT_sF2Key;
    QString FXPLOT_sFilter;
    QString RESPONSE_sRVkey;
    QString RESPONSE_sF1Key;
    QString RESPONSE_sF2Key;
    QString RESPONSE_sF3Key;
    int16_t RESPONSE_iVariable = 0;
    int16_t RESPONSE_iFlag = 0;
    QString MMP_sRVkey;
    int16_t MMP_flags = 0;
    bool MMP_bStdDevChart = false;
    QString REGRESS_sRVkey;
    int16_t REGRESS_iFlag = 0;
    int16_t REGRESS_iModelType = 0;
    QString REGRESS_RES_sCharts;
    KeyedList<Rterm> REGRESS_Rterms;
    int16_t REGRESS_RSM_iAlpha = 0;
    int16_t REGRESS_RSM_iBeta = 0;
    int16_t REGRESS_RSM_flags = 0;
    int16_t REGRESS_RSM_iNetSize = 0;
    int16_t CONTOUR_flags = 0;
    QString CONTOUR_KeyFactor;
    QString CONTOUR_KeyValues;
    QString CONTOUR_sFilter;
    QString RESIDUAL_sRVkey;
    QString RESIDUAL_sCharts;
    int16_t RESIDUAL_iModel = 0;
    QString PAIRWISE_sRVkey;
    float PAIRWISE_fAlpha = 0.0f;
    int16_t PAIRWISE_iAlgorithm = 0;
    int16_t RUN_flags = 0;
    int16_t RUN_iScaling = 0;

    // Transient state, never saved.
    bool bTag = false;
    int32_t lDesnPtr = 0;
    int32_t lDataPtr = 0;
    QString sRSM_f1Key;
    QString sRSM_f2Key;
    bool bDataFull = false;

    // Resets to a new, empty study (replications from the DefaultReps setting).
    void Clear();
    // Every analysis setting back to its default.
    void ZapAnalyses();
    // Empties each response-variable setting whose value equals the key exactly.
    void ZapAnalysisByRV(const QString& key);
    // No design: no name, no runs, no design bits, no treatments or contrasts.
    void ZapDesign();

    bool isLocked() const { return iFlag & StudyLocked; }

    // The data array, indexed [r][i][k] from 1 (position 0 unused).
    bool hasDataArray() const { return m_hasData; }
    void discardDataArray();

protected:
    bool m_hasData = false;
    int m_dimRV = 0, m_dimRuns = 0, m_dimReps = 0;
    std::vector<DataCell> m_data;
};

} // namespace vx
