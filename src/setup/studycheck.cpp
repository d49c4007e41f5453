/*
 * Shows, checks and changes the scratch study of the study editor. The study refers to its factors
 * and response variables by key and their names come from the problem, so the lookups here catch
 * the error of a key that is gone. CheckStudy has to pass before StoreStudy, which converts the
 * replications without testing their range again. CheckStudy, StoreStudy and ChangeReplications
 * read the count through RepsFromText and so agree on what a text means.
 */
#include "setup/studycheck.h"

#include "frame/language.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"

#include <limits>
#include <vector>

namespace vx {

namespace {

// A study factor's flag, name or level count; nothing for a key the problem
// no longer holds.
int factorFlag(const Study& s, const QString& key) {
    try {
        return s.GetPFactorFlag(key);
    } catch (const VxError&) {
        // No flags set means that a factor that cannot be found is treated as an ordinary one, not
        // as noise.
        return 0;
    }
}

QString factorText(const Study& s, const QString& key, bool abbreviated) {
    try {
        return abbreviated ? s.GetPFactorName2(key) : s.GetPFactorName(key);
    } catch (const VxError&) {
        return {};
    }
}

// Compares the three dimensions of the existing array with what the study asks for now. It says
// nothing about whether the array holds data.
bool arrayFits(const Study& s) {
    const DataArray& a = s.dataArray();
    return a.rvCount() == s.StudyRespVars.count() && a.runCount() == s.iNumRuns &&
           a.repCount() == s.iReps;
}

} // namespace

QString StudyFactorsText(const Study& study) {
    QStringList plain, noise;
    for (const auto& item : study.Factors) {
        const QString text = factorText(study, item->sText, true);
        if (factorFlag(study, item->sText) & FactorNoise)
            noise << text;
        else
            plain << text;
    }
    // Factors A and B with the noise factor Day give "A, B.  Blocking: Day".
    QString caption = plain.join(QStringLiteral(", "));
    if (!noise.isEmpty())
        caption += QStringLiteral(".  ") + uiText("Blocking", "Blocking") + QStringLiteral(": ") +
                   noise.join(QStringLiteral(", "));
    return caption;
}

QString StudyRespVarsText(const Study& study) {
    QStringList names;
    for (const auto& srv : study.StudyRespVars) {
        try {
            names << study.GetPRVName2(srv->sKey);
        } catch (const VxError&) {
            // The empty name keeps the place of a variable that cannot be found, so the list still
            // has one entry per study entry.
            names << QString();
        }
    }
    return names.join(QStringLiteral(", "));
}

QStringList PartialChoices(const Study& study) {
    QStringList choices{QString()};
    for (const auto& item : study.Factors) {
        int levels = 0;
        try {
            levels = study.GetPFactorLevelsCount(item->sText);
        } catch (const VxError&) {
        }
        // A failed lookup leaves the count at 0, so such a factor is not offered.
        if (levels == 2) choices << factorText(study, item->sText, false);
    }
    return choices;
}

int RepsFromText(const QString& text) {
    const auto v = num::userNumber(text);
    if (!v) return 0;
    // 2.5 becomes 2 and 3.5 becomes 4; 0.5 becomes 0, which the callers refuse.
    const double n = num::roundHalfEven(*v);
    if (n < 0) return 0;
    // The cap comes before the conversion because a double beyond the range of int has no defined
    // result. The capped value is still far above MaxReps and is refused there.
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

QString RepsMessage() {
    return uiText("QCKerr3", "The number of replications must be from 1 to") + QStringLiteral(" ") +
           QString::number(MaxReps);
}

EditorCheck CheckStudy(const StudyForm& form, const Study& study, const Problem& problem,
                       const QString& curKey) {
    if (form.name.trimmed().isEmpty())
        return {uiText("QCKerr1", "Please enter a name for the study."), QStringLiteral("txtName")};
    // The study being edited is skipped by its key, so it may keep its own name. Keys are compared
    // without regard to case, names with it.
    for (const auto& s : problem.Studies)
        if (s->sKey.compare(curKey, Qt::CaseInsensitive) != 0 && s->sName == form.name)
            return {uiText("STUerr1", "Another study already has this name."),
                    QStringLiteral("txtName")};
    if (study.Factors.isEmpty())
        return {uiText("SFerr1", "Please choose at least one factor."), QStringLiteral("cmdFactors")};
    if (study.StudyRespVars.isEmpty())
        return {uiText("STUerr3", "Please choose at least one response variable."),
                QStringLiteral("cmdRespVars")};
    if (form.design.trimmed().isEmpty())
        return {uiText("QCKerr4", "Please choose a design."), QStringLiteral("cmdDesign")};
    const int n = RepsFromText(form.reps);
    if (n < 1 || n > MaxReps) return {RepsMessage(), QStringLiteral("txtReps")};
    return {};
}

void StoreStudy(Study& study, const StudyForm& form, RandomGen& gen) {
    study.sName = form.name;
    study.sDesc = form.desc;
    study.iReps = static_cast<int16_t>(RepsFromText(form.reps));
    study.sDesignName = form.design;
    study.iSequence = static_cast<int16_t>(form.randomised ? SequenceRandom : SequenceByRun);

    // The form brings the factor's full name, as PartialChoices lists it, but the study keeps the
    // key. The first factor of that name decides, and a text that matches none is stored
    // unchanged.
    QString partial = form.partial;
    if (!partial.isEmpty())
        for (const auto& item : study.Factors)
            if (factorText(study, item->sText, false) == partial) {
                partial = item->sText;
                break;
            }
    study.sPartial = partial;

    // The new replication count is already stored, so going from 2 to 3 makes arrayFits fail and
    // an empty array is rebuilt. An empty array that fits a randomised study takes neither branch
    // and keeps the order it has.
    const bool empty = study.IsArrayEmpty();
    if (!study.DoesArrayExist() || (empty && !arrayFits(study))) {
        study.SetDataArray();
        if (study.iSequence == SequenceRandom) study.Randomise(gen);
    } else if (empty && !form.randomised) {
        study.UnRandomise();
    }
}

RepsChange ChangeReplications(Study& study, const QString& text, bool hadData, bool randomise,
                              RandomGen& gen) {
    const int n = RepsFromText(text);
    const int old = study.iReps;
    if (n < 1 || n > MaxReps) return RepsChange::Refused;
    if (n == old) return RepsChange::Unchanged;
    // From 1 to 3 or from 3 to 1 the analyses are reset; from 2 to 4 they stay.
    if (n == 1 || old == 1) study.ZapAnalyses();
    study.iReps = static_cast<int16_t>(n);
    if (hadData) {
        // The new count must be stored before this call. From 2 to 4 the loops then fill
        // replications 3 and 4, while for a smaller count the innermost loop does not run.
        study.SetDataArrayPreserve();
        for (int rv = 1; rv <= study.StudyRespVars.count(); ++rv)
            for (int run = 1; run <= study.iNumRuns; ++run)
                for (int rep = old + 1; rep <= n; ++rep) {
                    study.SetFlag(rv, run, rep, 0);
                    // A run's place in the order is its own number, which is the standard order.
                    study.SetSeq(run, rep, run);
                    study.SetData(rv, run, rep, MissingValue);
                }
    } else {
        study.SetDataArray();
        if (randomise) study.Randomise(gen);
    }
    // Counting down keeps the positions still to be visited valid after a removal.
    for (int i = study.Notes.count(); i >= 1; --i)
        if (study.Notes.item(i)->iRep > n) study.Notes.remove(i);
    return RepsChange::Applied;
}

void ReflectFactor(Study& study, const QString& factorName) {
    // The position found here, counted from 1, serves both as the index into a run's levels and as
    // the number by which the main-effect contrast is recognised.
    int f = 0;
    for (int i = 1; i <= study.Factors.count(); ++i)
        if (factorText(study, study.Factors.item(i)->sText, false) == factorName) {
            f = i;
            break;
        }
    if (f == 0) return;

    // Only runs with the factor at one of its two levels move; a centre run
    // (code 0) and an axial run (coded values) stay where they are.
    std::vector<bool> reflected(static_cast<size_t>(study.Treatments.count()) + 1, false);
    for (int run = 1; run <= study.Treatments.count(); ++run) {
        Treatment& t = *study.Treatments.item(run);
        if (t.isAxial() || f > t.sTlist.size()) continue;
        const int level = t.GetLevel(f);
        if (level != 1 && level != 2) continue;
        // 3 - level turns 1 into 2 and 2 into 1, so a second call undoes the first.
        t.SetLevel(f, 3 - level);
        reflected[static_cast<size_t>(run)] = true;
    }

    // The name of the main-effect contrast is the mark to search for in the other names: with "B",
    // the contrast AB involves the factor and AC does not.
    QString letter;
    for (const auto& c : study.Contrasts)
        if (c->iMain == f) {
            letter = c->sName;
            break;
        }
    if (letter.isEmpty()) return;

    for (const auto& c : study.Contrasts) {
        const bool involved = c->sName.contains(letter);
        // The second bound keeps the index inside the flags, which were sized by the treatments
        // and not by iNumRuns.
        if (involved)
            for (int run = 1; run <= study.iNumRuns && run < int(reflected.size()); ++run)
                if (reflected[static_cast<size_t>(run)]) c->fSetLevel(run, -c->fGetLevel(run));
        // The alias keeps its sign when both words change sign together or
        // neither does.
        QString rest = c->sAliases;
        QString rebuilt;
        while (!rest.isEmpty()) {
            QString alias = PopCommaItem(rest);
            // With the letter B, contrast A and alias BC differ, so the alias becomes -BC, and -BC
            // would become BC. For contrast AB and alias BCD both involve the factor and the sign
            // stays.
            if (involved != alias.contains(letter)) {
                if (alias.startsWith(u'-'))
                    alias.remove(0, 1);
                else
                    alias.prepend(u'-');
            }
            AddCommaItem(rebuilt, alias);
        }
        c->sAliases = rebuilt;
    }
}

} // namespace vx
