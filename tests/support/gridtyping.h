#pragma once
// Typing into a FlexGrid cell as the user does, for window tests.

#include "platform/flexgrid.h"

#include <QTest>

namespace vx::test {

// The cell, its editor, the keys, Enter. An empty text commits an empty edit.
inline void typeCell(FlexGrid* g, int row, int col, const QString& typed) {
    g->setFocus(Qt::OtherFocusReason);
    g->select(row, col);
    if (g->isEditing()) g->setEditText(QString());
    if (typed.isEmpty())
        QTest::keyClick(g, Qt::Key_Delete); // nothing to type: an empty edit
    else
        QTest::keyClicks(g, typed);
    if (!g->isEditing()) g->startEdit(QString());
    QTest::keyClick(g, Qt::Key_Return);
}

// The keys that end an entry as Enter does: the main key and the keypad's,
// and with the modifiers a user may hold down by chance.
struct EnterPress {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
inline const EnterPress EnterPresses[] = {{"Return", Qt::Key_Return, {}},
                                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                                          {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier},
                                          {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier}};

} // namespace vx::test
