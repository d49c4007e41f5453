#include "gauge/maskgrid.h"

#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdlib>

namespace vx::kvcomm {

namespace {
constexpr int ColumnTwips = 180;
}

MaskGrid::MaskGrid(int columns, int maxSelected, QWidget* parent)
    : QTableWidget(1, columns, parent), m_maxSelected(maxSelected) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabKeyNavigation(false);
    const int width = twipsToPixels(ColumnTwips, logicalDpiX());
    horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < columns; ++c) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
        setItem(0, c, item);
        setColumnWidth(c, width);
    }
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setRowHeight(0, fontMetrics().height() + 6);
    // Room for the row and a horizontal scroll bar, so the row never hides
    // behind the bar when the dialog is narrow.
    setFixedHeight(rowHeight(0) + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MaskGrid::onSelectionChanged);
}

void MaskGrid::selectMask(int start, int length) {
    const bool quiet = m_quiet;
    m_quiet = true;
    const int first = std::clamp(start, 0, columnCount() - 1);
    const int last = std::clamp(start + length - 1, first, columnCount() - 1);
    m_start = first;
    m_length = last - first + 1;
    m_anchor = first;
    selectionModel()->setCurrentIndex(model()->index(0, first), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model()->index(0, first), model()->index(0, last)),
                             QItemSelectionModel::ClearAndSelect);
    m_quiet = quiet;
}

void MaskGrid::showLine(const QString& line) {
    for (int c = 0; c < columnCount(); ++c)
        item(0, c)->setText(c < line.size() ? QString(line.at(c)) : QString());
}

QString MaskGrid::cellText(int col) const {
    const QTableWidgetItem* it = item(0, col);
    return it ? it->text() : QString();
}

std::pair<int, int> MaskGrid::selectedColumns() const {
    int first = -1, last = -1;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        if (first < 0 || r.left() < first) first = r.left();
        if (r.right() > last) last = r.right();
    }
    return {first, last};
}

void MaskGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // The column under an x position; past either end, the end column.
    auto columnUnder = [this](int x) {
        const int c = columnAt(x);
        if (c >= 0) return c;
        return x + horizontalOffset() < 0 ? 0 : columnCount() - 1;
    };
    const QRect r = rect.normalized();
    const int a = columnUnder(r.left());
    const int b = columnUnder(r.right());
    // The selection reaches from where it began towards the other end.
    const int moving = std::abs(b - m_anchor) >= std::abs(a - m_anchor) ? b : a;
    const int first = moving >= m_anchor ? m_anchor : std::max(moving, m_anchor - m_maxSelected + 1);
    const int last = moving >= m_anchor ? std::min(moving, m_anchor + m_maxSelected - 1) : m_anchor;
    selectionModel()->select(QItemSelection(model()->index(0, first), model()->index(0, last)),
                             command);
}

void MaskGrid::mousePressEvent(QMouseEvent* event) {
    // A press without Shift begins a new selection there.
    const int col = columnAt(event->position().toPoint().x());
    if (col >= 0 && !(event->modifiers() & Qt::ShiftModifier)) m_anchor = col;
    QTableWidget::mousePressEvent(event);
}

void MaskGrid::keyPressEvent(QKeyEvent* event) {
    QTableWidget::keyPressEvent(event);
    // Moving without Shift puts the beginning of the next selection there.
    if (!(event->modifiers() & Qt::ShiftModifier) && currentIndex().isValid())
        m_anchor = currentIndex().column();
}

void MaskGrid::onSelectionChanged() {
    if (m_quiet) return;
    auto [first, last] = selectedColumns();
    if (first < 0) {
        // A click beside the cells clears the selection; the mask stays.
        selectMask(m_start, m_length);
        return;
    }
    if (last - first + 1 > m_maxSelected) {
        // Select All and the like: keep the first columns a mask can hold.
        last = first + m_maxSelected - 1;
        selectMask(first, m_maxSelected);
    }
    m_start = first;
    m_length = last - first + 1;
    emit maskChanged(m_start, m_length);
}

} // namespace vx::kvcomm
