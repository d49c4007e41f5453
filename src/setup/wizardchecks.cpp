/*
 * Checks what the wizard's pages collected and stores it in the problem or the scratch study. The
 * two Add functions build a new object aside and hand it to replaceEntry only after the last
 * check, while WizardFinishStudy does its checks before it touches the study. The pages share
 * rules with the editors: response variables go through CheckRespVar, and the replication limit
 * and its message come from studycheck.
 */
#include "setup/wizardchecks.h"

#include "frame/language.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "setup/studycheck.h"

#include <limits>

namespace vx {

namespace {

bool sameKey(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Stores obj under key, in place of what the key held: an edited entry moves
// to the end of its list.
template <class T>
void replaceEntry(KeyedList<T>& list, std::shared_ptr<T> obj, const QString& key) {
    // Taking the old entry out first leaves one entry under the key.
    if (list.contains(key)) list.remove(key);
    list.add(std::move(obj), key);
}

} // namespace

WizardFactorCheck WizardAddFactor(Problem& problem, const QString& key,
                                  const WizardFactorForm& form) {
    WizardFactorCheck check;
    // The focus is set ahead of each group of checks, so the early returns need to fill in only
    // the message. After success it points at the name again.
    check.focus = QStringLiteral("txtName");
    if (form.name.trimmed().isEmpty()) {
        check.message = uiText("WIZerr2", "Please enter a name for the factor.");
        return check;
    }
    for (const auto& f : problem.Factors)
        if (!sameKey(f->sKey, key) && f->sName == form.name) {
            check.message = uiText("WIZerr3", "Another factor already has this name.");
            return check;
        }

    check.focus = QStringLiteral("grdLevels");
    auto factor = std::make_shared<Factor>();
    factor->Clear();
    int n = 0;
    for (const QString& entry : form.levels) {
        // Whatever way a level came in, it keeps the limits of a typed one.
        const QString typed = FirstLine(entry);
        bool isNumber = false;
        const QString level = LevelText(typed, &isNumber);
        if (level.isEmpty()) continue;
        if (typed.trimmed().size() > LevelNameLimit) {
            check.message = FormatPercentS(uiText("Ferr4", "A level may have at most %s characters."),
                                           QString::number(LevelNameLimit));
            return check;
        }
        if (!isNumber) factor->iFlag = FactorNonNumeric;
        factor->Levels.push_back(Level{level, {}, 0.0f});
        // Rows "5", empty, "7" fill places 0 and 1. The form has no more rows than this array, so
        // the index stays in range.
        check.levels[n++] = level;
    }
    // Set before the remaining checks, so the page can show the packed rows even when there are
    // too few levels or two alike. A level that is too long returns earlier and leaves it false.
    check.levelsRead = true;
    if (n < 2) {
        check.message = uiText("WIZerr4", "A factor needs at least two levels.");
        return check;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (check.levels[i] == check.levels[j]) {
                check.message = uiText("WIZerr5", "Two levels have the same name or value.");
                return check;
            }

    factor->sKey = key;
    factor->sName = form.name;
    factor->sDesc = form.desc;
    replaceEntry(problem.Factors, factor, key);
    check.focus = QStringLiteral("txtName");
    return check;
}

WizardRespVarCheck WizardAddRespVar(Problem& problem, const QString& key,
                                    const WizardRespVarForm& form) {
    WizardRespVarCheck check;
    if (form.name.trimmed().isEmpty()) {
        // The existing variable may be the one under this very key: blanking its name leaves the
        // stored entry as it was.
        if (!problem.RespVars.isEmpty()) return check;
        check.message = uiText("WIZerr7", "Please enter a name for the response variable.");
        check.focus = QStringLiteral("txtName");
        return check;
    }
    // The name first, then the target: the first fault found is the one told.
    static_cast<EditorCheck&>(check) = CheckRespVar(problem, key, form.name, QString(), nullptr);
    // CheckRespVar lets the last fault win, so the call above passes an empty target, which is
    // valid, and only the name can fail.
    if (!check.passed()) return check;
    float target = MissingValue;
    // The name has just passed, so a fault now lies in the target. The cast assigns the message
    // and focus only; stored stays false until the entry is in the list.
    static_cast<EditorCheck&>(check) = CheckRespVar(problem, key, form.name, form.target, &target);
    if (!check.passed()) return check;

    auto rv = std::make_shared<RespVar>();
    rv->Clear();
    rv->sKey = key;
    rv->sName = form.name;
    rv->sDesc = form.desc;
    rv->sUnits = form.units;
    rv->fTarget = target;
    replaceEntry(problem.RespVars, rv, key);
    check.stored = true;
    return check;
}

int WizardRepsFromText(const QString& text) {
    const double n = num::roundHalfEven(num::leadingNumber(text, num::userDecimalPoint()));
    // Written as a negation so that NaN, which fails every ordered comparison, gives 0 just as a
    // negative number does.
    if (!(n >= 0)) return 0;
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

EditorCheck WizardFinishStudy(Study& study, const WizardStudyForm& form, RandomGen& gen) {
    if (form.respVars.isEmpty())
        return {uiText("WIZerrg", "Please check at least one response variable."),
                QStringLiteral("grdRVs")};
    const int reps = WizardRepsFromText(form.reps);
    if (reps < 1 || reps > MaxReps) return {RepsMessage(), QStringLiteral("txtReps")};

    study.iReps = static_cast<int16_t>(reps);
    study.iSequence = static_cast<int16_t>(form.randomised ? SequenceRandom : SequenceByRun);
    study.StudyRespVars.clear();
    for (const QString& key : form.respVars) {
        auto srv = std::make_shared<StudyRespVar>();
        srv->Clear();
        srv->sKey = key;
        study.StudyRespVars.add(srv);
    }
    // The replications and the list of response variables give the array its shape and must be set
    // before this. The random order comes last because it applies to the new array.
    study.SetDataArray();
    if (study.iSequence == SequenceRandom) study.Randomise(gen);
    return {};
}

} // namespace vx
