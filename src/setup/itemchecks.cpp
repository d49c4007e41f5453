/*
 * Judges the text typed for a problem or a response variable and answers with a message and the
 * control to focus, or with an empty EditorCheck that counts as passed. Neither function changes
 * the problem; the parsed target leaves only through the caller's pointer.
 */
#include "setup/itemchecks.h"

#include "frame/language.h"
#include "model/problem.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"

namespace vx {

EditorCheck CheckProblem(const QString& name) {
    if (name.isEmpty())
        return {uiText("PRBerr1", "Please enter a name for the problem."), QStringLiteral("txtName")};
    return {};
}

EditorCheck CheckRespVar(const Problem& problem, const QString& curKey, const QString& name,
                         const QString& targetText, float* target) {
    EditorCheck check;
    if (name.trimmed().isEmpty())
        check = {uiText("Ferr1", "Please enter a name."), QStringLiteral("txtName")};
    for (const auto& rv : problem.RespVars)
        if (rv->sKey.compare(curKey, Qt::CaseInsensitive) != 0 && rv->sName == name) {
            check = {uiText("WIZerr8", "Another response variable already has this name."),
                     QStringLiteral("txtName")};
            break;
        }
    const float value = TextToValue(targetText);
    if (value == InvalidValue)
        check = {uiText("WIZerr9", "The target must be a number, MAX or MIN, or be left empty."),
                 QStringLiteral("txtTarget")};
    // The value is written even when a check above failed, so a caller may use it only after
    // passed(). A null pointer skips the write.
    if (target) *target = value;
    return check;
}

} // namespace vx
