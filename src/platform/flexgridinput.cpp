// FlexGrid's input and editing: moving the current cell as the user does,
// the editor over the current cell, keys, mouse, tooltip and focus.
//
// A key has one way through the grid and its editor, and never comes back:
// a key pressed in the editor goes to the editor's filter (handleEditorKey)
// and the editor; one the editor declines comes up through the viewport,
// which marks it, to keyPressEvent, which lets it go on to the grid's
// parents. A key sent to the grid itself while the editor is open is handed
// to the editor once, and ends there.

#include "platform/flexgrid.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QScopedValueRollback>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vx {

// ---------------------------------------------------------------- moving as the user does

int FlexGrid::scrollEnd(FlexAxis a, int dir) const {
    const int first = m_model->fixedCount(a), last = m_model->count(a) - 1;
    for (int i = dir < 0 ? first : last; i >= first && i <= last; i -= dir)
        if (isShown(a, i)) return i;
    return -1;
}

// Walks |steps| shown lines from `from`, stopping at the edge of the
// scrollable lines; a start among the fixed lines counts from the first
// scrollable line. Steps 0 gives the nearest shown scrollable line.
int FlexGrid::step(FlexAxis a, int from, int steps) const {
    const int first = scrollEnd(a, -1), last = scrollEnd(a, 1);
    if (first < 0) return -1;
    int at = std::clamp(from, first, last);
    if (from < first && steps > 0) --steps;
    const int dir = steps < 0 ? -1 : 1;
    for (int n = std::abs(steps); n > 0; --n) {
        int next = at + dir;
        while (next >= first && next <= last && !isShown(a, next))
            next += dir;
        if (next < first || next > last) break;
        at = next;
    }
    if (!isShown(a, at)) at = first;
    return at;
}

int FlexGrid::pageRows() const {
    const int avail = viewport()->height() - frozenSize(FlexAxis::Rows);
    return std::max(1, avail / std::max(1, defaultPixels(FlexAxis::Rows)));
}

// Where a navigation key leads from (fromRow, fromCol): arrows one line,
// with Ctrl to the edge; Page Up and Down a page of rows; Home and End to
// the first and last column, with Ctrl the first and last row too. Nothing
// for other keys.
std::optional<std::pair<int, int>> FlexGrid::keyTarget(int key, bool ctrl, int fromRow,
                                                       int fromCol) const {
    int row = step(FlexAxis::Rows, fromRow, 0);
    int col = step(FlexAxis::Cols, fromCol, 0);
    const auto go = [&](FlexAxis a, int dir, int steps, bool toEdge) {
        int& to = a == FlexAxis::Rows ? row : col;
        to = toEdge ? scrollEnd(a, dir)
                    : step(a, a == FlexAxis::Rows ? fromRow : fromCol, dir * steps);
    };
    switch (key) {
    case Qt::Key_Up:
        go(FlexAxis::Rows, -1, 1, ctrl);
        break;
    case Qt::Key_Down:
        go(FlexAxis::Rows, 1, 1, ctrl);
        break;
    case Qt::Key_Left:
        go(FlexAxis::Cols, -1, 1, ctrl);
        break;
    case Qt::Key_Right:
        go(FlexAxis::Cols, 1, 1, ctrl);
        break;
    case Qt::Key_PageUp:
        go(FlexAxis::Rows, -1, pageRows(), false);
        break;
    case Qt::Key_PageDown:
        go(FlexAxis::Rows, 1, pageRows(), false);
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int dir = key == Qt::Key_Home ? -1 : 1;
        go(FlexAxis::Cols, dir, 0, true);
        if (ctrl) go(FlexAxis::Rows, dir, 0, true);
        break;
    }
    default:
        return std::nullopt;
    }
    return std::pair{row, col};
}

bool FlexGrid::userMove(int row, int col, bool extend) {
    if (row < 0 || col < 0) return false;
    if (extend) {
        if (m_editor && !finishEdit()) return false;
        if (row == m_rowSel && col == m_colSel) return false;
        setCurrent(m_row, m_col, row, col);
        return true;
    }
    if (row == m_row && col == m_col) {
        if (m_rowSel != row || m_colSel != col) setCurrent(row, col, row, col);
        return false;
    }
    if (m_editor && !finishEdit()) return false;
    bool cancel = false;
    emit beforeRowColChange(m_row, m_col, row, col, &cancel);
    if (cancel) return false;
    setCurrent(row, col, row, col);
    return true;
}

bool FlexGrid::moveTo(int row, int col) {
    checkCell(row, col);
    const auto reachable = [&](FlexAxis a, int i) {
        return i < m_model->fixedCount(a) || !isShown(a, i) ? step(a, i, 0) : i;
    };
    return userMove(reachable(FlexAxis::Rows, row), reachable(FlexAxis::Cols, col), false);
}

bool FlexGrid::moveCurrent(int dRow, int dCol) {
    if (m_row < 0) return false;
    return userMove(step(FlexAxis::Rows, m_row, dRow), step(FlexAxis::Cols, m_col, dCol), false);
}

// ---------------------------------------------------------------- editing

void FlexGrid::setComboList(const QString& items) {
    m_comboItems = items.isEmpty() ? QStringList() : items.split(QLatin1Char('|'));
}

QWidget* FlexGrid::editor() const {
    return m_editor;
}

bool FlexGrid::startEdit() {
    return openEditor(nullptr);
}

bool FlexGrid::startEdit(const QString& initialText) {
    return openEditor(&initialText);
}

bool FlexGrid::openEditor(const QString* initialText) {
    if (m_editor) {
        m_editor->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!m_editable || !m_model->isValid(m_row, m_col) || isFixedCell(m_row, m_col)) return false;
    if (m_model->cell(m_row, m_col).check != CheckState::None) return false;
    const int row = m_row, col = m_col;
    bool cancel = false;
    emit beforeEdit(row, col, &cancel);
    if (cancel || m_editor) return !cancel && m_editor;
    if (row != m_row || col != m_col) return false; // the handler moved the cursor

    const QString& colList = m_model->colInfo(col).comboList;
    const QStringList items = !m_comboItems.isEmpty() ? m_comboItems
                              : colList.isEmpty()     ? QStringList()
                                                      : colList.split(QLatin1Char('|'));
    const FlexCell& cell = m_model->cell(row, col);
    QFont f = font();
    f.setBold(cell.bold);
    if (!items.isEmpty()) {
        m_combo = new QComboBox(viewport());
        m_combo->addItems(items);
        m_combo->setCurrentIndex(m_combo->findText(cell.text));
        connect(m_combo, &QComboBox::activated, this, [this] { finishEdit(); });
        m_editor = m_combo;
    } else {
        m_lineEdit = new QLineEdit(viewport());
        m_lineEdit->setFrame(false);
        // A cell holds one line, and a column's limit holds for pasted text too.
        keepOneLine(m_lineEdit);
        if (const int limit = m_model->colInfo(col).maxLength; limit > 0)
            m_lineEdit->setMaxLength(limit);
        if (m_editorSetup) m_editorSetup(m_lineEdit, row, col);
        // A typed character the editor would refuse opens no editor.
        if (initialText && m_lineEdit->validator()) {
            QString typed = *initialText;
            int pos = int(typed.size());
            if (m_lineEdit->validator()->validate(typed, pos) == QValidator::Invalid) {
                m_lineEdit->deleteLater();
                m_lineEdit = nullptr;
                return false;
            }
        }
        m_lineEdit->setAlignment(cellAlignment(row, col) & Qt::AlignHorizontal_Mask);
        if (initialText) {
            m_lineEdit->setText(*initialText);
            m_lineEdit->end(false);
        } else {
            m_lineEdit->setText(cell.text);
            m_lineEdit->selectAll();
        }
        m_editor = m_lineEdit;
    }
    m_editRow = row;
    m_editCol = col;
    m_editor->setFont(f);
    m_editor->installEventFilter(this);
    scrollTo(m_model->index(row, col));
    placeEditor();
    m_editor->show();
    if (m_overlay) m_overlay->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    viewport()->update();
    return true;
}

void FlexGrid::placeEditor() {
    if (m_editor && m_model->isValid(m_editRow, m_editCol))
        m_editor->setGeometry(cellRect(m_editRow, m_editCol));
}

void FlexGrid::closeEditor(bool keepFocus) {
    QWidget* ed = m_editor;
    if (!ed) return;
    m_editor = nullptr;
    m_lineEdit = nullptr;
    m_combo = nullptr;
    ed->removeEventFilter(this);
    disconnect(ed, nullptr, this, nullptr);
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == ed || ed->isAncestorOf(focus));
    if (hadFocus && keepFocus) setFocus(Qt::OtherFocusReason);
    ed->hide();
    ed->deleteLater();
    viewport()->update();
}

QString FlexGrid::editText() const {
    if (m_lineEdit) return m_lineEdit->text();
    if (m_combo) return m_combo->currentText();
    return {};
}

bool FlexGrid::setEditText(const QString& text) {
    if (m_lineEdit) {
        m_lineEdit->setText(text);
        return true;
    }
    if (m_combo) {
        const int i = m_combo->findText(text);
        if (i < 0) return false;
        m_combo->setCurrentIndex(i);
        return true;
    }
    return false;
}

bool FlexGrid::finishEdit() {
    if (!m_editor) return true;
    if (m_inValidate) return false;
    const int row = m_editRow, col = m_editCol;
    bool cancel = false;
    {
        const QScopedValueRollback validating(m_inValidate, true);
        emit validateEdit(row, col, &cancel);
    }
    if (!m_editor) return true; // the handler ended the edit itself
    if (cancel) return false;
    const QString t = editText();
    closeEditor(true);
    m_model->cellRef(row, col).text = t;
    touched(CellRange(row, col));
    emit afterEdit(row, col);
    return true;
}

void FlexGrid::cancelEdit() {
    closeEditor(true);
}

bool FlexGrid::toggleCheck() {
    if (!m_editable || !m_model->isValid(m_row, m_col) || isFixedCell(m_row, m_col)) return false;
    const int row = m_row, col = m_col;
    if (m_model->cell(row, col).check == CheckState::None) return false;
    bool cancel = false;
    emit beforeEdit(row, col, &cancel);
    if (cancel) return false;
    CheckState& s = m_model->cellRef(row, col).check;
    s = s == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
    touched(CellRange(row, col), false);
    emit afterEdit(row, col);
    return true;
}

bool FlexGrid::handleEditorKey(QKeyEvent* e) {
    const int row = m_editRow, col = m_editCol;
    QWidget* const ed = m_editor;
    int key = e->key();
    emit keyDownEdit(row, col, &key, e->modifiers());
    if (m_editor != ed || key == 0) return true;
    if (key == Qt::Key_Escape) {
        cancelEdit();
        return true;
    }
    const QString typed = e->text();
    if (!typed.isEmpty()) {
        const int original = typed.at(0).unicode();
        int ascii = original;
        emit keyPressEdit(row, col, &ascii);
        if (m_editor != ed || ascii == 0) return true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finishEdit();
            return true;
        }
        if (ascii != original && m_lineEdit) {
            m_lineEdit->insert(QString(QChar(ascii)));
            return true;
        }
        return false;
    }
    if (m_lineEdit) {
        int dRow = 0;
        if (key == Qt::Key_Up)
            dRow = -1;
        else if (key == Qt::Key_Down)
            dRow = 1;
        else if (key == Qt::Key_PageUp)
            dRow = -pageRows();
        else if (key == Qt::Key_PageDown)
            dRow = pageRows();
        if (dRow != 0) {
            if (finishEdit()) moveCurrent(dRow, 0);
            return true;
        }
    }
    return false;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (m_editor && watched == m_editor && event->type() == QEvent::KeyPress) {
        m_keyDeclined = nullptr;
        return handleEditorKey(static_cast<QKeyEvent*>(event));
    }
    return QTableView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keyboard and mouse

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    if (m_editor) {
        // A key the editor did not take comes up here through the viewport.
        // It goes on to the grid's parents and never back to the editor,
        // which would hand it up again for ever.
        if (e == std::exchange(m_keyDeclined, nullptr)) {
            e->ignore();
            return;
        }
        // A key sent to the grid itself belongs to the open edit. Should the
        // editor decline it, it has travelled on to the grid's parents by the
        // time sendEvent returns, so it ends here.
        m_editor->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_editor, e);
        e->accept();
        return;
    }
    int key = e->key();
    emit keyDown(&key, e->modifiers());
    if (key == 0) return;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (const auto to = keyTarget(key, ctrl, shift ? m_rowSel : m_row, shift ? m_colSel : m_col)) {
        if (m_row >= 0 && to->first >= 0 && to->second >= 0) userMove(to->first, to->second, shift);
        return;
    }
    if (key == Qt::Key_F2) {
        startEdit();
        return;
    }
    const QString typed = e->text();
    if (typed.isEmpty()) {
        e->ignore();
        return;
    }
    int ascii = typed.at(0).unicode();
    emit keyPress(&ascii);
    if (ascii == 0) return;
    if (ascii == ' ' && m_model->isValid(m_row, m_col) &&
        m_model->cell(m_row, m_col).check != CheckState::None) {
        toggleCheck();
        return;
    }
    if (QChar(ascii).isPrint()) {
        startEdit(QString(QChar(ascii)));
        return;
    }
    e->ignore();
}

// ---------------------------------------------------------------- columns the user resizes

void FlexGrid::setUserColResize(bool on) {
    m_userColResize = on;
    if (!on) {
        m_resizeCol = -1;
        viewport()->unsetCursor();
    }
}

int FlexGrid::colEdgeAt(const QPoint& pos) const {
    if (!m_userColResize || pos.y() < 0 || pos.y() >= frozenSize(FlexAxis::Rows)) return -1;
    constexpr int Grip = 3; // pixels either side of the edge
    const int frozen = frozenSize(FlexAxis::Cols);
    int found = -1;
    for (int c = 0; c < cols(); ++c) {
        if (!isShown(FlexAxis::Cols, c)) continue;
        const int right = linePos(FlexAxis::Cols, c) + horizontalHeader()->sectionSize(c);
        // A scrolled column's edge under the frozen ones is not there to take.
        if (c >= fixedCols() && right < frozen) continue;
        if (std::abs(pos.x() - right) <= Grip) found = c;
    }
    return found;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        if (const int edge = colEdgeAt(pos); edge >= 0) {
            if (m_editor) finishEdit();
            m_resizeCol = edge;
            m_resizeFrom = pos.x();
            m_resizeFromWidth = horizontalHeader()->sectionSize(edge);
            return;
        }
    }
    auto [row, col] = cellAt(pos);
    if (row >= 0) {
        const CellRange b = mergedRange(row, col);
        row = b.row1;
        col = b.col1;
    }
    if (e->button() != Qt::LeftButton) {
        if (row >= 0) emit cellClicked(row, col, e->button());
        return;
    }
    if (row < 0 || isFixedCell(row, col)) {
        if (m_editor) finishEdit();
        if (row >= 0) emit cellClicked(row, col, e->button());
        return;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (shift) {
        userMove(row, col, true);
    } else {
        userMove(row, col, false);
        if (row != m_row || col != m_col) return;
        m_dragSelecting = true;
        if (m_model->cell(row, col).check != CheckState::None) toggleCheck();
    }
    emit cellClicked(row, col, e->button());
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (m_resizeCol >= 0 && (e->buttons() & Qt::LeftButton)) {
        constexpr int Narrowest = 8; // pixels: the edge stays there to take again
        const int pixels = std::max(Narrowest, m_resizeFromWidth + pos.x() - m_resizeFrom);
        setColWidth(m_resizeCol, std::max(1, pixelsToTwips(pixels, dpi(FlexAxis::Cols))));
        return;
    }
    if (m_userColResize) {
        if (colEdgeAt(pos) >= 0) viewport()->setCursor(Qt::SplitHCursor);
        else viewport()->unsetCursor();
    }
    const auto [row, col] = cellAt(pos);
    if (row != m_mouseRow || col != m_mouseCol) {
        m_mouseRow = row;
        m_mouseCol = col;
        emit mouseMoved(row, col);
    }
    if (m_dragSelecting && (e->buttons() & Qt::LeftButton) && row >= 0) {
        const int r = std::max(row, scrollEnd(FlexAxis::Rows, -1));
        const int c = std::max(col, scrollEnd(FlexAxis::Cols, -1));
        if (r >= 0 && c >= 0) userMove(r, c, true);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent*) {
    m_dragSelecting = false;
    if (m_resizeCol >= 0) {
        const int col = m_resizeCol;
        m_resizeCol = -1;
        emit userColResized(col);
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const auto [row, col] = cellAt(e->position().toPoint());
    if (e->button() != Qt::LeftButton || row < 0 || isFixedCell(row, col)) return;
    const CellRange b = mergedRange(row, col);
    if (b.row1 == m_row && b.col1 == m_col && m_model->cell(m_row, m_col).check == CheckState::None)
        startEdit();
}

bool FlexGrid::viewportEvent(QEvent* event) {
    // Keys reach the viewport only on their way up from the editor; the
    // grid's keyPressEvent, next on that way, must know.
    if (event->type() == QEvent::KeyPress) m_keyDeclined = event;
    // Cells changed under held updates are painted with their blocks.
    if (event->type() == QEvent::Paint) updateSpans();
    if (event->type() == QEvent::ToolTip) {
        // A text cut in its cell shows whole; else the grid's own tip.
        const auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        if (const auto [r, c] = cellAt(help->pos()); r >= 0) {
            const CellRange block = mergedRange(r, c).normalized();
            const QString& whole = m_model->cell(block.row1, block.col1).text;
            tip = shownText(r, c) != whole ? whole : m_toolTip;
        }
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

// ---------------------------------------------------------------- focus

bool FlexGrid::isInside(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void FlexGrid::onFocusChanged(QWidget*, QWidget* now) {
    // Deactivating the application, or moving to another window such as a
    // message box, leaves the grid's focus as it was.
    if (!now) return;
    const bool in = isInside(now);
    if (!in && now->window() != window()) return;
    if (in == m_gridFocus) return;
    m_gridFocus = in;
    viewport()->update();
    if (in) {
        emit gridFocusIn();
    } else {
        if (m_editor) finishEdit();
        emit gridFocusOut();
    }
}

} // namespace vx
