#pragma once
// The settings of a study's analyses: the response variable and factors each
// analysis uses, its options, and the terms of the regression model. One
// value with its defaults: a default-made AnalysisSettings is what
// ZapAnalyses gives, and a copy owns copies of the regression terms. Study
// derives from it, so the settings read as fields of the study
// (study.ANOM_sRVkey).

#include "model/rterm.h"

#include <QString>
#include <cstdint>
#include <map>

namespace vx {

class FileIO;

// The data filter that passes every run.
inline constexpr const char* AllDataFilter = "0;0";

struct AnalysisSettings {
    QString ANOM_sRVkey;
    float ANOM_fAlpha = 0.1f;
    QString ANOM_sCharts;
    int16_t ANOM_iSubgrouping = 0;
    int16_t ANOM_flags = 0;
    QString ANOVA_sRVkey;
    float ANOVA_fAlpha = 0.1f;
    int16_t ANOVA_iVariable = 0;
    int16_t ANOVA_flags = 0;
    QString ANOVA_sCharts;
    QString FXPLOT_sRVkey;
    QString FXPLOT_sF1Key;
    QString FXPLOT_sF2Key;
    QString FXPLOT_sFilter = QString::fromLatin1(AllDataFilter);
    QString RESPONSE_sRVkey;
    QString RESPONSE_sF1Key;
    QString RESPONSE_sF2Key;
    QString RESPONSE_sF3Key;
    int16_t RESPONSE_iVariable = 0;
    int16_t RESPONSE_iFlag = 0;
    QString MMP_sRVkey;
    int16_t MMP_flags = 1;
    bool MMP_bStdDevChart = false;
    QString REGRESS_sRVkey;
    int16_t REGRESS_iFlag = 0;
    int16_t REGRESS_iModelType = 0;
    QString REGRESS_RES_sCharts;
    RtermList REGRESS_Rterms;
    int16_t REGRESS_RSM_iAlpha = 40;
    int16_t REGRESS_RSM_iBeta = 25;
    int16_t REGRESS_RSM_flags = 3;
    int16_t REGRESS_RSM_iNetSize = 10;
    int16_t CONTOUR_flags = 1;
    QString CONTOUR_KeyFactor;
    QString CONTOUR_KeyValues;
    QString CONTOUR_sFilter = QString::fromLatin1(AllDataFilter);
    QString RESIDUAL_sRVkey;
    QString RESIDUAL_sCharts;
    int16_t RESIDUAL_iModel = 0;
    QString PAIRWISE_sRVkey;
    float PAIRWISE_fAlpha = 0.05f;
    int16_t PAIRWISE_iAlgorithm = 0;
    int16_t RUN_flags = 0;
    int16_t RUN_iScaling = 0;

    // Memory only, never in the document file: the setting on the contour
    // plots and the surface net of each factor that the model names only
    // in products and powers (D x D without D), by study-factor number. A
    // single-factor term keeps its factor's setting in its fValue; such a
    // factor has no term of its own to keep it, and the file no place. A
    // factor not listed is free, as a new model's factors are.
    std::map<int, float> productFactorValues;
    // Its setting: the held value, or FreeFactorValue.
    float productFactorValue(int k) const;

    // Every analysis setting back to its default.
    void ZapAnalyses() { *this = AnalysisSettings(); }
    // Empties each response-variable setting whose value equals the key exactly.
    void ZapAnalysisByRV(const QString& key);

    // The settings' part of the study record of the document file, at the
    // current position. readFrom is false when the count of regression terms
    // is more than the rest of the file can hold; the caller checks for a
    // read past the end.
    bool writeTo(FileIO& io) const;
    bool readFrom(FileIO& io);
};

} // namespace vx
