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

} // namespace vx::test
