/*
 * Builds a one-study problem straight from the quick-study form. QuickStudyOK clears the open
 * problem, then lets VetFactors fill the factor lists of problem and study, adds the response
 * variable, and shapes the data array last. Checking and building are interleaved, so the order of
 * the steps also decides which fault is told first.
 */
#include "setup/quickcheck.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"
#include "setup/studycheck.h"

#include <QDate>
#include <QLocale>

namespace vx {

namespace {

const QString GridFocus = QStringLiteral("grdFactors");

} // namespace

EditorCheck VetFactors(const std::vector<QuickFactorRow>& rows, Problem& problem, Study& study,
                       bool sortLevels) {
    // Both lists start empty and each accepted row adds one entry to each, so a factor has the
    // same position in the problem and in the study.
    study.Factors.clear();
    problem.Factors.clear();
    int n = 0;
    for (const QuickFactorRow& row : rows) {
        if (row.name.trimmed().isEmpty()) continue;
        // Names are compared exactly as typed: "Speed" and "speed" count as two factors.
        for (const auto& built : problem.Factors)
            if (built->sName == row.name)
                return {uiText("QCKerr5", "Two factors have the same name."), {}};

        auto factor = std::make_shared<Factor>();
        factor->Clear();
        factor->sName = row.name;
        for (const QString& cell : row.levels) {
            const QString typed = cell.trimmed();
            if (typed.isEmpty()) continue;
            // The length as typed: "1.000000" is too long although "1" is not.
            if (typed.size() > LevelNameLimit)
                return {FormatPercentS(uiText("QCKerr6", "A level may have at most %s characters."),
                                       QString::number(LevelNameLimit)),
                        {}};
            bool isNumber = false;
            const QString level = LevelText(typed, &isNumber);
            // The converted texts are compared, not the typed ones, so "1.0" after "1" is refused
            // as the same level.
            for (const Level& earlier : factor->Levels)
                if (earlier.sName == level)
                    return {uiText("QCKerr7", "Two levels of one factor are the same."), {}};
            factor->Levels.push_back(Level{level, {}, 0.0f});
            if (!isNumber) factor->iFlag |= FactorNonNumeric;
        }
        if (factor->levelCount() < 2)
            return {uiText("QCKerr8", "Every factor needs at least two levels."), GridFocus};

        // The counter moves only for rows that have a name, so rows A, blank, B become f1 and f2
        // without a gap. It also tells the check after the loop whether there was any factor.
        const QString key = QString::fromLatin1(FactorKey) + QString::number(++n);
        factor->sKey = key;
        study.Factors.add(std::make_shared<Item>(Item{key}));
        if (sortLevels) factor->SortNumericLevels();
        problem.Factors.add(factor, key);
    }
    if (n == 0) return {uiText("QCKerr9", "Please enter at least one factor."), GridFocus};
    return {};
}

EditorCheck QuickStudyOK(const QuickForm& form, AppState& a, RandomGen& gen) {
    Problem& p = *a.ThisProblem();
    p.Clear();
    const auto study = a.TempStudy();
    study->sKey = QStringLiteral("s1");
    study->sName = form.studyName;
    if (form.studyName.trimmed().isEmpty())
        return {uiText("QCKerr1", "Please enter a name for the study."), QStringLiteral("txtName")};
    if (EditorCheck vet = VetFactors(form.rows, p, *study, a.settings.SortLevels != 0);
        !vet.passed())
        return vet;
    if (form.rvName.trimmed().isEmpty())
        return {uiText("QCKerr2", "Please enter a name for the response variable."),
                QStringLiteral("txtRV")};

    // The study's entry and the problem's response variable carry the same key; through it the
    // study finds the name of what it records.
    const QString rvKey = QStringLiteral("v1");
    study->StudyRespVars.clear();
    auto srv = std::make_shared<StudyRespVar>();
    srv->Clear();
    srv->sKey = rvKey;
    study->StudyRespVars.add(srv);
    const auto rv = a.TempRespVar();
    rv->Clear();
    rv->sName = form.rvName;
    rv->sKey = rvKey;
    p.RespVars.add(rv, rvKey);

    if (form.reps < 1 || form.reps > MaxReps) return {RepsMessage(), QStringLiteral("cmbReps")};
    // The range check above must come first: it keeps the count within 1 to 30, which fits the
    // narrower type.
    study->iReps = static_cast<int16_t>(form.reps);
    if (form.design.isEmpty())
        return {uiText("QCKerr4", "Please choose a design."), QStringLiteral("cmdDesign")};

    // The array is sized by response variables, runs and replications, so this has to follow the
    // assignments above.
    study->SetDataArray();
    // A study run in random order gets its order now, as the wizard's do.
    if (study->iSequence == SequenceRandom) study->Randomise(gen);
    p.sDesc = uiText("QCKmsg1", "Quick study created on") + u' ' +
              QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    p.Studies.add(study, study->sKey);
    // The problem holds the study and the response variable by now, so emptying the slots releases
    // only the scratch references. Left filled, they would still point at objects of the document.
    a.TempStudy().reset();
    a.TempRespVar().reset();
    p.bChanged = true;
    return {};
}

} // namespace vx
