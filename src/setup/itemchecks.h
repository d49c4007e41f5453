#pragma once
// The checks behind the OK buttons of the problem and response-variable
// editors. They read the values as typed and say what is wrong, without a
// window: the editor shows the message and moves the focus.

#include <QString>

namespace vx {

class Problem;

// The outcome of an editor's check: the message to show, empty when the
// values may be stored, and the control (by its object name) that gets the
// focus when they may not.
struct EditorCheck {
    QString message;
    QString focus;
    bool passed() const { return message.isEmpty(); }
};

// A problem needs a name; blanks alone count as one.
EditorCheck CheckProblem(const QString& name);

// The response variable being edited under key curKey: a name that is not
// blank and that no other response variable of the problem has (exact
// comparison, as typed), and a target that is a number, MAX..., MIN... or
// empty. Every check runs; the last that fails decides the message and the
// focus. On success *target holds the target's value.
EditorCheck CheckRespVar(const Problem& problem, const QString& curKey, const QString& name,
                         const QString& targetText, float* target);

} // namespace vx
