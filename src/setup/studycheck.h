#pragma once
// What the study editor does to its scratch study, without a window: the
// texts it shows, the check and the storing of its OK button, a change of the
// replication count and the partial reflection of the design.

#include "setup/itemchecks.h"

#include <QString>
#include <QStringList>

namespace vx {

class Problem;
class RandomGen;
class Study;

inline constexpr int MaxReps = 30;

// The values of the study editor's controls that OK stores.
struct StudyForm {
    QString name;
    QString desc;
    QString design;  // the design's caption
    QString reps;    // the replication box as typed
    QString partial; // the factor name chosen for a partial reflection, or empty
    bool randomised = true;
};

// The study's factors by abbreviation (or name), the noise factors last after
// ".  Blocking: "; empty for a study without factors.
QString StudyFactorsText(const Study& study);
// The study's response variables by abbreviation (or name), joined by ", ".
QString StudyRespVarsText(const Study& study);
// The choices of a partial reflection: an empty entry (none), then the name
// of every study factor with exactly two levels, in study order.
QStringList PartialChoices(const Study& study);

// The replication count typed: the number rounded to a whole one, halves to
// even; 0 for a text that is not a number.
int RepsFromText(const QString& text);
// The refusal of a count outside 1 to 30.
QString RepsMessage();

// OK's checks, the first failing one decides: a name that is not blank and
// that no other study has (exact comparison, as typed), at least one factor
// and one response variable, a design, and 1 to 30 replications.
EditorCheck CheckStudy(const StudyForm& form, const Study& study, const Problem& problem,
                       const QString& curKey);

// OK's storing into the checked study: the texts, replications, run order,
// design name and the key of the reflected factor; then a data array of the
// study's shape. An array that holds no data is made afresh when its shape
// no longer fits (and randomised for a randomised study), else put back in
// standard order for a study run in standard order. An array with data is
// kept as it is.
void StoreStudy(Study& study, const StudyForm& form, RandomGen& gen);

enum class RepsChange {
    Refused,   // not a count from 1 to 30: nothing changed
    Unchanged, // the study already has that count
    Applied,
};
// Gives the study the replication count typed. Moving to or from a single
// replication resets the analysis settings. A study that held data when the
// editor opened keeps the values of the replications that remain; new
// replications start empty and in standard run order. A study without data
// gets a fresh array, randomised when `randomise`. Notes of replications
// beyond the new count go.
RepsChange ChangeReplications(Study& study, const QString& text, bool hadData, bool randomise,
                              RandomGen& gen);

// Reflects the study's design on the two-level factor of that name: its
// levels 1 and 2 swap in every run, the contrasts that involve it change sign
// in those runs, and an alias changes sign when exactly one of the contrast
// and the alias involves the factor. Centre and axial runs stay as they are.
// Applied twice it restores the design. A name that is no study factor, or a
// design without the factor's main-effect contrast, leaves the contrasts
// alone (and the runs too for an unknown name).
void ReflectFactor(Study& study, const QString& factorName);

} // namespace vx
