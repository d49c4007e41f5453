#pragma once
// The dialog's input-mask grid: one row of 40 narrow cells, one character of
// a test line in each, not editable. The columns selected with the mouse (or
// Shift and the arrow keys) are the input mask; a selection never spans more
// columns than a reading may hold, whichever way it is dragged.

#include <QTableWidget>

namespace vx::kvcomm {

class MaskGrid : public QTableWidget {
    Q_OBJECT
public:
    MaskGrid(int columns, int maxSelected, QWidget* parent = nullptr);

    // Selects `length` columns from `start` without raising maskChanged.
    void selectMask(int start, int length);

    // Shows a line, one character per column; characters past the last
    // column are not shown. The selection stays.
    void showLine(const QString& line);

    // The text of the cell in column `col`.
    QString cellText(int col) const;

    // The selection's first and last column, or {-1, -1} when nothing is selected.
    std::pair<int, int> selectedColumns() const;

signals:
    // The user changed the selection: its smaller column and its width.
    void maskChanged(int start, int length);

protected:
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onSelectionChanged();

    int m_maxSelected;
    int m_start = 0, m_length = 1; // the mask last selected
    int m_anchor = 0;              // the column where the selection began
    bool m_quiet = false;
};

} // namespace vx::kvcomm
