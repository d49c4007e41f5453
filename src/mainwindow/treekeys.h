#pragma once
// The key grammar of the problem tree. A key's first letter is its node's
// kind; keys below a study carry the study's number ("d12", "z12+7"), and
// after a "+" comes an analysis or report code or an item's own key.

#include "model/analysiscodes.h"

#include <QString>
#include <QStringList>

namespace vx {

// The analysis codes under a study's Analysis folder, in tree order: the
// first eight only for studies whose design is not free-form.
inline constexpr int StructuredAnalyses[] = {
    AnalysisANOM,      AnalysisANOVA,       AnalysisScree,        AnalysisPairwise,
    AnalysisResiduals, AnalysisEffectsPlot, AnalysisResponsePlot, AnalysisMarginalMeans};
inline constexpr int CommonAnalyses[] = {AnalysisRunChart,   AnalysisRegression,
                                         AnalysisCalculator, AnalysisRegressionResiduals,
                                         AnalysisContour,    AnalysisResponseSurface};
inline constexpr int ReportCodes[] = {ReportIPO, ReportStatistics, ReportMultiChart,
                                      ReportWorksheet};

struct NodeKeyParts {
    QString studyKey; // "s" and the study's number
    int code = 0;     // the number after "+", 0 when there is none or it is no number
};

// Decodes the key of a node that lies under the Studies folder.
NodeKeyParts decodeNodeKey(const QString& key);

// prefix followed by one more than the largest 16-bit number that follows
// prefix (case-sensitive) in any of the keys; prefix & "1" when none does.
QString nextNodeKey(const QString& prefix, const QStringList& keys);

} // namespace vx
