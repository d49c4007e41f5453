#pragma once
// The questions asked before an analysis of a study is shown or edited: which
// response variables suit it, whether it can be shown with the settings and
// data the study holds now, why it cannot be edited, and which two factors of
// the fitted regression are the axes of its surface plots.
//
// None of them computes statistics: the caller has Statistics::Compute run
// on the study first (ComputeStudyStats), and the answers are only as current
// as that. A check that cannot be made (statistics of another study, a
// response position beyond them) counts as failed.
//
// The functions taking no study work on CurStudy and TheStats.

#include <QString>
#include <QStringList>

namespace vx {

class Statistics;
class Study;

// Statistics::Compute of the study into stats; when it fails (the study has
// no data array) the statistics are cleared, so that no check reads those of
// another study.
void ComputeStudyStats(const Study& study, Statistics& stats);
// The same for CurStudy into TheStats; nothing without a current study.
void ComputeStudyStats();

// The entries of a dialog's response-variable list for analysis `code`: the
// name of every response variable whose data suit it, each transformed one
// followed by its name with "*". Code 1 (ANOM) takes complete data, code 2
// (ANOVA) data in every run, any other code some data.
QStringList RVComboEntries(const Study& study, const Statistics& stats, int code);

// Whether `key` names a response variable of the study that has data and
// whose runs all hold the same number of good observations, as the pairwise
// comparison needs.
bool IsResponseBalanced(const Study& study, const Statistics& stats, const QString& key);

bool IsAnalysisReady(const Study& study, const Statistics& stats, int code);
bool IsAnalysisReady(int code);

// "" when analysis `code` can be edited, otherwise the sentence that says why.
// Statistics that gave up on a count give StatsLimitText, whatever the data.
QString GetAnalysisError(const Study& study, const Statistics& stats, int code);
QString GetAnalysisError(int code);
// Says that the study has more observations than the statistics can count.
QString StatsLimitText();

// The largest size of a value the analyses take: they square and sum the
// values in single precision, and the squares of up to 32767 observations
// beyond it would pass the largest number a single can hold. No entry
// reaches it; a document from elsewhere may.
inline constexpr float LargestAnalysedValue = 1e17f;
// The sentence that names the first value of the study (its raw data) beyond
// LargestAnalysedValue in size, and says that no analysis can take it; ""
// when there is none.
QString OversizeValueText(const Study& study);

// 1 when the regression is ready and holds exactly two free factors, 0 for
// more than two, -1 for fewer or when the regression is not ready. Records
// the first two free factors in sRSM_f1Key and sRSM_f2Key (with one, only
// the first). The factors are every factor of the model (ModelFactors),
// also one that only products and powers name, in that order.
int GetRSMFactors(Study& study, const Statistics& stats);
int GetRSMFactors();

} // namespace vx
