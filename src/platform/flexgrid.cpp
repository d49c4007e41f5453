#include "platform/flexgrid.h"

#include "platform/twips.h"
#include "platform/vxerror.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolTip>
#include <algorithm>
#include <set>
#include <utility>

namespace vx {

namespace {

constexpr int DefaultColTwips = 960;

Qt::Alignment withVertical(Qt::Alignment a) {
    if (!(a & Qt::AlignHorizontal_Mask)) a |= Qt::AlignLeft;
    if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
    return a;
}

} // namespace

// Paints every cell of the table through the grid, so that the scrolling
// cells and the frozen headings look the same.
class FlexGrid::Delegate : public QAbstractItemDelegate {
public:
    explicit Delegate(FlexGrid* grid) : QAbstractItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_grid->paintCell(p, option.rect, index.row(), index.column());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {}; }

private:
    FlexGrid* m_grid;
};

// Lies over the whole viewport and draws the fixed rows and columns in their
// frozen places; the mouse goes through it to the viewport.
class FlexGrid::Overlay : public QWidget {
public:
    explicit Overlay(FlexGrid* grid) : QWidget(grid->viewport()), m_grid(grid) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        m_grid->paintFrozen(&p, event->rect());
    }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    setModel(m_model);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->hide();
        h->setMinimumSectionSize(1);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(twipsToPixels(DefaultColTwips, dpiX()));
    verticalHeader()->setDefaultSectionSize(defaultRowPixels());
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    setItemDelegate(new Delegate(this));

    const QPalette pal = palette();
    m_backColor = pal.color(QPalette::Base);
    m_foreColor = pal.color(QPalette::Text);
    m_backColorFixed = pal.color(QPalette::Button);
    m_foreColorFixed = pal.color(QPalette::ButtonText);
    m_backColorSel = pal.color(QPalette::Highlight);
    m_foreColorSel = pal.color(QPalette::HighlightedText);
    setBackColorBkg(pal.color(QPalette::Window));

    m_overlay = new Overlay(this);
    placeOverlay();
    connect(qApp, &QApplication::focusChanged, this, &FlexGrid::onFocusChanged);
}

FlexGrid::~FlexGrid() {
    // The base classes may still move the focus while they are torn down.
    disconnect(qApp, &QApplication::focusChanged, this, &FlexGrid::onFocusChanged);
}

// ---------------------------------------------------------------- helpers

void FlexGrid::checkCell(int row, int col) const {
    if (!m_model->isValid(row, col)) throw VxError::subscript();
}

CellRange FlexGrid::clip(const CellRange& range) const {
    const CellRange n = range.normalized();
    checkCell(n.row1, n.col1);
    checkCell(n.row2, n.col2);
    return n;
}

int FlexGrid::dpiX() const {
    return logicalDpiX();
}
int FlexGrid::dpiY() const {
    return logicalDpiY();
}

int FlexGrid::defaultRowPixels() const {
    return QFontMetrics(font()).height() + 6;
}

void FlexGrid::touched(const CellRange& range) {
    m_model->cellsChanged(range);
    if (m_mergeOn) {
        bool merging = false;
        for (int r = range.row1; r <= range.row2 && !merging; ++r)
            merging = m_model->rowInfo(r).merge;
        for (int c = range.col1; c <= range.col2 && !merging; ++c)
            merging = m_model->colInfo(c).merge;
        if (merging) updateSpans();
    }
    viewport()->update();
}

void FlexGrid::layoutChanged() {
    if (rows() == 0 || cols() == 0) {
        m_row = m_col = m_rowSel = m_colSel = -1;
    } else if (m_row < 0 || m_col < 0) {
        m_row = m_rowSel = std::min(fixedRows(), rows() - 1);
        m_col = m_colSel = std::min(fixedCols(), cols() - 1);
    } else {
        m_row = std::min(m_row, rows() - 1);
        m_col = std::min(m_col, cols() - 1);
        m_rowSel = std::min(m_rowSel, rows() - 1);
        m_colSel = std::min(m_colSel, cols() - 1);
    }
    if (m_row >= 0)
        selectionModel()->setCurrentIndex(m_model->index(m_row, m_col),
                                          QItemSelectionModel::NoUpdate);
    updateSpans();
    placeEditor();
    viewport()->update();
}

void FlexGrid::updateSpans() {
    std::vector<CellRange> blocks = m_model->mergedBlocks(m_mergeOn);
    const size_t cells = static_cast<size_t>(rows()) * cols();
    if (blocks == m_spans && m_spanAt.size() == cells) return;
    clearSpans();
    m_spanAt.assign(cells, 0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const CellRange& b = blocks[i];
        setSpan(b.row1, b.col1, b.rowCount(), b.colCount());
        for (int r = b.row1; r <= b.row2; ++r)
            for (int c = b.col1; c <= b.col2; ++c)
                m_spanAt[static_cast<size_t>(r) * cols() + c] = static_cast<int>(i) + 1;
    }
    m_spans = std::move(blocks);
    viewport()->update();
}

void FlexGrid::applyRowHeight(int row) {
    const int h = m_model->rowInfo(row).height;
    setRowHidden(row, h == 0);
    if (h != 0)
        QTableView::setRowHeight(row, h < 0 ? defaultRowPixels() : twipsToPixels(h, dpiY()));
}

void FlexGrid::applyColWidth(int col) {
    const int w = m_model->colInfo(col).width;
    setColumnHidden(col, w == 0);
    if (w != 0) setColumnWidth(col, twipsToPixels(w < 0 ? DefaultColTwips : w, dpiX()));
}

// ---------------------------------------------------------------- size

void FlexGrid::setRows(int n) {
    n = std::max(0, n);
    if (m_editor && m_editRow >= n) cancelEdit();
    const int old = rows();
    m_model->setRows(n);
    for (int r = old; r < n; ++r)
        applyRowHeight(r);
    if (fixedRows() > n) m_model->setFixedRows(n);
    layoutChanged();
}

void FlexGrid::setCols(int n) {
    n = std::max(0, n);
    if (m_editor && m_editCol >= n) cancelEdit();
    const int old = cols();
    m_model->setCols(n);
    for (int c = old; c < n; ++c)
        applyColWidth(c);
    if (fixedCols() > n) m_model->setFixedCols(n);
    layoutChanged();
}

// A current cell that the new headings cover moves to the first cell below
// or beside them, as a freshly laid-out grid starts there.
void FlexGrid::setFixedRows(int n) {
    n = std::clamp(n, 0, rows());
    m_model->setFixedRows(n);
    if (m_row >= 0 && m_row < n && n < rows()) m_row = m_rowSel = n;
    layoutChanged();
}

void FlexGrid::setFixedCols(int n) {
    n = std::clamp(n, 0, cols());
    m_model->setFixedCols(n);
    if (m_col >= 0 && m_col < n && n < cols()) m_col = m_colSel = n;
    layoutChanged();
}

void FlexGrid::clear() {
    cancelEdit();
    if (rows() > 0 && cols() > 0) m_model->clearCells({0, 0, rows() - 1, cols() - 1}, true, true);
    m_model->clearCodes();
    updateSpans();
    viewport()->update();
}

void FlexGrid::clearScrollable() {
    if (fixedRows() >= rows() || fixedCols() >= cols()) return;
    if (m_editor) cancelEdit();
    const CellRange r(fixedRows(), fixedCols(), rows() - 1, cols() - 1);
    m_model->clearCells(r, true, true);
    touched(r);
}

// ---------------------------------------------------------------- cells

QString FlexGrid::text(int row, int col) const {
    checkCell(row, col);
    return m_model->cell(row, col).text;
}

void FlexGrid::setText(int row, int col, const QString& t) {
    setText(CellRange(row, col), t);
}

void FlexGrid::setText(const CellRange& range, const QString& t) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            m_model->cellRef(i, j).text = t;
    touched(r);
}

void FlexGrid::setColumnCaptions(const QString& captions) {
    if (rows() == 0) throw VxError::subscript();
    const QStringList parts = captions.split(QLatin1Char('|'));
    const int n = std::min(static_cast<int>(parts.size()), cols());
    for (int c = 0; c < n; ++c)
        m_model->cellRef(0, c).text = parts[c];
    if (n > 0) touched(CellRange(0, 0, 0, n - 1));
}

int FlexGrid::rowData(int row) const {
    checkCell(row, 0);
    return m_model->rowInfo(row).data;
}

void FlexGrid::setRowData(int row, int code) {
    checkCell(row, 0);
    m_model->rowInfoRef(row).data = code;
}

int FlexGrid::colData(int col) const {
    checkCell(0, col);
    return m_model->colInfo(col).data;
}

void FlexGrid::setColData(int col, int code) {
    checkCell(0, col);
    m_model->colInfoRef(col).data = code;
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    checkCell(row, col);
    const QColor& c = m_model->cell(row, col).back;
    if (c.isValid()) return c;
    return isFixedCell(row, col) ? m_backColorFixed : m_backColor;
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    checkCell(row, col);
    const QColor& c = m_model->cell(row, col).fore;
    if (c.isValid()) return c;
    return isFixedCell(row, col) ? m_foreColorFixed : m_foreColor;
}

void FlexGrid::setCellBackColor(const CellRange& range, const QColor& color) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            m_model->cellRef(i, j).back = color;
    touched(r);
}

void FlexGrid::setCellForeColor(const CellRange& range, const QColor& color) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            m_model->cellRef(i, j).fore = color;
    touched(r);
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const {
    checkCell(row, col);
    const Qt::Alignment own = m_model->cell(row, col).align;
    if (own) return withVertical(own);
    const FlexColInfo& ci = m_model->colInfo(col);
    if (isFixedCell(row, col) && ci.fixedAlign) return withVertical(ci.fixedAlign);
    return withVertical(ci.align);
}

void FlexGrid::setCellAlignment(const CellRange& range, Qt::Alignment align) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            m_model->cellRef(i, j).align = align;
    touched(r);
}

bool FlexGrid::cellBold(int row, int col) const {
    checkCell(row, col);
    return m_model->cell(row, col).bold;
}

void FlexGrid::setCellBold(const CellRange& range, bool bold) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            m_model->cellRef(i, j).bold = bold;
    touched(r);
}

CheckState FlexGrid::cellChecked(int row, int col) const {
    checkCell(row, col);
    return m_model->cell(row, col).check;
}

void FlexGrid::setCellChecked(const CellRange& range, CheckState state) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            m_model->cellRef(i, j).check = state;
    touched(r);
}

// ---------------------------------------------------------------- rows and columns

int FlexGrid::colWidth(int col) const {
    checkCell(0, col);
    const int w = m_model->colInfo(col).width;
    return w < 0 ? DefaultColTwips : w;
}

void FlexGrid::setColWidth(int col, int twips) {
    twips = std::max(0, twips);
    if (col == -1) {
        for (int c = 0; c < cols(); ++c)
            setColWidth(c, twips);
        return;
    }
    checkCell(0, col);
    m_model->colInfoRef(col).width = twips;
    applyColWidth(col);
    placeEditor();
    viewport()->update();
}

int FlexGrid::rowHeight(int row) const {
    checkCell(row, 0);
    const int h = m_model->rowInfo(row).height;
    return h < 0 ? pixelsToTwips(defaultRowPixels(), dpiY()) : h;
}

void FlexGrid::setRowHeight(int row, int twips) {
    twips = std::max(0, twips);
    if (row == -1) {
        for (int r = 0; r < rows(); ++r)
            setRowHeight(r, twips);
        return;
    }
    checkCell(row, 0);
    m_model->rowInfoRef(row).height = twips;
    applyRowHeight(row);
    placeEditor();
    viewport()->update();
}

Qt::Alignment FlexGrid::colAlignment(int col) const {
    checkCell(0, col);
    return withVertical(m_model->colInfo(col).align);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment align) {
    if (col == -1) {
        for (int c = 0; c < cols(); ++c)
            m_model->colInfoRef(c).align = align;
    } else {
        checkCell(0, col);
        m_model->colInfoRef(col).align = align;
    }
    viewport()->update();
}

Qt::Alignment FlexGrid::fixedAlignment(int col) const {
    checkCell(0, col);
    const FlexColInfo& ci = m_model->colInfo(col);
    return withVertical(ci.fixedAlign ? ci.fixedAlign : ci.align);
}

void FlexGrid::setFixedAlignment(int col, Qt::Alignment align) {
    if (col == -1) {
        for (int c = 0; c < cols(); ++c)
            m_model->colInfoRef(c).fixedAlign = align;
    } else {
        checkCell(0, col);
        m_model->colInfoRef(col).fixedAlign = align;
    }
    viewport()->update();
}

QString FlexGrid::colComboList(int col) const {
    checkCell(0, col);
    return m_model->colInfo(col).comboList;
}

void FlexGrid::setColComboList(int col, const QString& items) {
    if (col == -1) {
        for (int c = 0; c < cols(); ++c)
            m_model->colInfoRef(c).comboList = items;
        return;
    }
    checkCell(0, col);
    m_model->colInfoRef(col).comboList = items;
}

// ---------------------------------------------------------------- merging

void FlexGrid::setMergeCells(bool on) {
    m_mergeOn = on;
    updateSpans();
}

bool FlexGrid::mergeRow(int row) const {
    checkCell(row, 0);
    return m_model->rowInfo(row).merge;
}

void FlexGrid::setMergeRow(int row, bool on) {
    if (row == -1) {
        for (int r = 0; r < rows(); ++r)
            m_model->rowInfoRef(r).merge = on;
    } else {
        checkCell(row, 0);
        m_model->rowInfoRef(row).merge = on;
    }
    updateSpans();
}

bool FlexGrid::mergeCol(int col) const {
    checkCell(0, col);
    return m_model->colInfo(col).merge;
}

void FlexGrid::setMergeCol(int col, bool on) {
    if (col == -1) {
        for (int c = 0; c < cols(); ++c)
            m_model->colInfoRef(c).merge = on;
    } else {
        checkCell(0, col);
        m_model->colInfoRef(col).merge = on;
    }
    updateSpans();
}

CellRange FlexGrid::mergedRange(int row, int col) const {
    checkCell(row, col);
    const size_t at = static_cast<size_t>(row) * cols() + col;
    if (at < m_spanAt.size() && m_spanAt[at] > 0) return m_spans[m_spanAt[at] - 1];
    return {row, col};
}

// ---------------------------------------------------------------- grid colours

void FlexGrid::setBackColor(const QColor& c) {
    m_backColor = c;
    viewport()->update();
}

void FlexGrid::setForeColor(const QColor& c) {
    m_foreColor = c;
    viewport()->update();
}

void FlexGrid::setBackColorFixed(const QColor& c) {
    m_backColorFixed = c;
    viewport()->update();
}

void FlexGrid::setForeColorFixed(const QColor& c) {
    m_foreColorFixed = c;
    viewport()->update();
}

void FlexGrid::setBackColorSel(const QColor& c) {
    m_backColorSel = c;
    viewport()->update();
}

void FlexGrid::setForeColorSel(const QColor& c) {
    m_foreColorSel = c;
    viewport()->update();
}

void FlexGrid::setBackColorBkg(const QColor& c) {
    m_backColorBkg = c;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, c);
    viewport()->setPalette(pal);
    viewport()->update();
}

void FlexGrid::setGridToolTip(const QString& text) {
    m_model->setGridToolTip(text);
}

// ---------------------------------------------------------------- geometry

int FlexGrid::colX(int col) const {
    const int x = columnViewportPosition(col);
    return col < fixedCols() ? x + horizontalOffset() : x;
}

int FlexGrid::rowY(int row) const {
    const int y = rowViewportPosition(row);
    return row < fixedRows() ? y + verticalOffset() : y;
}

int FlexGrid::fixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols(); ++c)
        w += horizontalHeader()->sectionSize(c);
    return w;
}

int FlexGrid::fixedHeight() const {
    int h = 0;
    for (int r = 0; r < fixedRows(); ++r)
        h += verticalHeader()->sectionSize(r);
    return h;
}

QRect FlexGrid::blockRect(const CellRange& b) const {
    int w = 0, h = 0;
    for (int c = b.col1; c <= b.col2; ++c)
        w += horizontalHeader()->sectionSize(c);
    for (int r = b.row1; r <= b.row2; ++r)
        h += verticalHeader()->sectionSize(r);
    return {colX(b.col1), rowY(b.row1), w, h};
}

QRect FlexGrid::cellRect(int row, int col) const {
    return blockRect(mergedRange(row, col));
}

std::pair<int, int> FlexGrid::cellAt(const QPoint& pos) const {
    auto frozenIndex = [](const QHeaderView* h, int fixed, int at) {
        int acc = 0;
        for (int i = 0; i < fixed; ++i) {
            const int size = h->sectionSize(i);
            if (size > 0 && at >= acc && at < acc + size) return i;
            acc += size;
        }
        return -1;
    };
    const int r = pos.y() < fixedHeight() ? frozenIndex(verticalHeader(), fixedRows(), pos.y())
                                          : rowAt(pos.y());
    const int c = pos.x() < fixedWidth() ? frozenIndex(horizontalHeader(), fixedCols(), pos.x())
                                         : columnAt(pos.x());
    if (r < 0 || c < 0 || pos.x() < 0 || pos.y() < 0) return {-1, -1};
    return {r, c};
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid() || !m_model->isValid(index.row(), index.column())) return;
    const CellRange b = mergedRange(index.row(), index.column());
    const QHeaderView* vh = verticalHeader();
    const QHeaderView* hh = horizontalHeader();
    if (b.row1 >= fixedRows() && !isRowHidden(b.row1)) {
        const int top = vh->sectionPosition(b.row1);
        const int bottom = vh->sectionPosition(b.row2) + vh->sectionSize(b.row2);
        const int fh = fixedHeight();
        const int off = verticalOffset();
        int v = off;
        if (top < off + fh || bottom - top > viewport()->height() - fh)
            v = top - fh;
        else if (bottom > off + viewport()->height())
            v = bottom - viewport()->height();
        if (v != off) verticalScrollBar()->setValue(v);
    }
    if (b.col1 >= fixedCols() && !isColumnHidden(b.col1)) {
        const int left = hh->sectionPosition(b.col1);
        const int right = hh->sectionPosition(b.col2) + hh->sectionSize(b.col2);
        const int fw = fixedWidth();
        const int off = horizontalOffset();
        int v = off;
        if (left < off + fw || right - left > viewport()->width() - fw)
            v = left - fw;
        else if (right > off + viewport()->width())
            v = right - viewport()->width();
        if (v != off) horizontalScrollBar()->setValue(v);
    }
}

void FlexGrid::placeOverlay() {
    if (m_overlay) m_overlay->setGeometry(viewport()->rect());
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the viewport's children; the frozen headings stay put.
    placeOverlay();
    if (m_overlay) m_overlay->update();
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeOverlay();
    placeEditor();
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeOverlay();
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(defaultRowPixels());
        for (int r = 0; r < rows(); ++r)
            if (m_model->rowInfo(r).height < 0) applyRowHeight(r);
        if (m_editor) m_editor->setFont(font());
        placeEditor();
    }
}

// ---------------------------------------------------------------- painting

void FlexGrid::paintCell(QPainter* p, const QRect& rect, int row, int col) const {
    const FlexCell& cell = m_model->cell(row, col);
    const bool fixed = isFixedCell(row, col);
    const bool current = row == m_row && col == m_col;
    const bool selected = !fixed && !current && selection().contains(row, col);

    QColor back = cell.back.isValid() ? cell.back : (fixed ? m_backColorFixed : m_backColor);
    QColor fore = cell.fore.isValid() ? cell.fore : (fixed ? m_foreColorFixed : m_foreColor);
    if (selected) {
        back = m_backColorSel;
        fore = m_foreColorSel;
    }
    p->save();
    p->setClipRect(rect, Qt::IntersectClip);
    p->fillRect(rect, back);

    const Qt::Alignment align = cellAlignment(row, col);
    QRect inner = rect.adjusted(3, 1, -4, -2);
    if (cell.check != CheckState::None) {
        QStyleOptionButton box;
        box.initFrom(this);
        const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, this);
        const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &box, this);
        int x = inner.left();
        if (cell.text.isEmpty() && (align & Qt::AlignHCenter))
            x = inner.center().x() - w / 2;
        else if (cell.text.isEmpty() && (align & Qt::AlignRight))
            x = inner.right() - w;
        box.rect = QRect(x, rect.center().y() - h / 2, w, h);
        box.state = (box.state & ~QStyle::State_HasFocus) |
                    (cell.check == CheckState::Checked ? QStyle::State_On : QStyle::State_Off);
        if (!m_editable) box.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, this);
        inner.setLeft(box.rect.right() + 4);
    }
    if (!cell.text.isEmpty()) {
        QFont f = font();
        f.setBold(cell.bold);
        p->setFont(f);
        p->setPen(fore);
        p->drawText(inner, static_cast<int>(align), cell.text);
    }
    p->setPen(palette().color(fixed ? QPalette::Dark : QPalette::Mid));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (current && !fixed && m_gridFocus && !m_editor) {
        QPen dots(fore, 1, Qt::DotLine);
        p->setPen(dots);
        p->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    p->restore();
}

void FlexGrid::paintFrozen(QPainter* p, const QRect& clipRect) const {
    const int fr = fixedRows(), fc = fixedCols();
    if ((fr == 0 && fc == 0) || rows() == 0 || cols() == 0) return;
    const int fw = fixedWidth(), fh = fixedHeight();
    const QRect vp = viewport()->rect();
    std::set<int> painted;

    auto zone = [&](QRect area, int r1, int r2, int c1, int c2) {
        area = area.intersected(clipRect);
        if (area.isEmpty() || r1 < 0 || c1 < 0 || r2 < r1 || c2 < c1) return;
        p->save();
        p->setClipRect(area);
        for (int r = r1; r <= r2; ++r) {
            if (isRowHidden(r)) continue;
            for (int c = c1; c <= c2; ++c) {
                if (isColumnHidden(c)) continue;
                const int span =
                    m_spanAt.empty() ? 0 : m_spanAt[static_cast<size_t>(r) * cols() + c];
                CellRange block(r, c);
                if (span > 0) {
                    if (!painted.insert(span).second) continue;
                    block = m_spans[span - 1];
                }
                const QRect rect = blockRect(block);
                if (rect.intersects(area)) paintCell(p, rect, block.row1, block.col1);
            }
        }
        p->restore();
        painted.clear();
    };
    auto visibleCols = [&](int from) {
        const int first = std::max(fc, columnAt(std::max(fw, 0)));
        int last = columnAt(vp.width() - 1);
        if (last < 0) last = cols() - 1;
        return std::pair{std::max(first, from), last};
    };
    auto visibleRows = [&](int from) {
        const int first = std::max(fr, rowAt(std::max(fh, 0)));
        int last = rowAt(vp.height() - 1);
        if (last < 0) last = rows() - 1;
        return std::pair{std::max(first, from), last};
    };
    if (fr > 0 && fc < cols()) {
        const auto [c1, c2] = visibleCols(fc);
        zone(QRect(fw, 0, vp.width() - fw, fh), 0, fr - 1, c1, c2);
    }
    if (fc > 0 && fr < rows()) {
        const auto [r1, r2] = visibleRows(fr);
        zone(QRect(0, fh, fw, vp.height() - fh), r1, r2, 0, fc - 1);
    }
    if (fr > 0 && fc > 0) zone(QRect(0, 0, fw, fh), 0, fr - 1, 0, fc - 1);
}

// ---------------------------------------------------------------- current cell

CellRange FlexGrid::selection() const {
    return CellRange(m_row, m_col, m_rowSel, m_colSel).normalized();
}

void FlexGrid::setCurrent(int row, int col, int rowSel, int colSel) {
    const bool moved = row != m_row || col != m_col;
    const bool changed = moved || rowSel != m_rowSel || colSel != m_colSel;
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    if (moved)
        selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
    scrollTo(m_model->index(rowSel, colSel));
    if (moved) scrollTo(m_model->index(row, col));
    viewport()->update();
    if (changed) emit selChange();
    if (moved) emit enterCell(row, col);
}

void FlexGrid::select(int row, int col) {
    select(CellRange(row, col));
}

void FlexGrid::select(const CellRange& block) {
    checkCell(block.row1, block.col1);
    checkCell(block.row2, block.col2);
    if (m_editor && !finishEdit()) cancelEdit();
    setCurrent(block.row1, block.col1, block.row2, block.col2);
}

bool FlexGrid::isRowShown(int row) const {
    return !isRowHidden(row);
}
bool FlexGrid::isColShown(int col) const {
    return !isColumnHidden(col);
}

int FlexGrid::firstScrollRow() const {
    for (int r = fixedRows(); r < rows(); ++r)
        if (isRowShown(r)) return r;
    return -1;
}

int FlexGrid::lastScrollRow() const {
    for (int r = rows() - 1; r >= fixedRows(); --r)
        if (isRowShown(r)) return r;
    return -1;
}

int FlexGrid::firstScrollCol() const {
    for (int c = fixedCols(); c < cols(); ++c)
        if (isColShown(c)) return c;
    return -1;
}

int FlexGrid::lastScrollCol() const {
    for (int c = cols() - 1; c >= fixedCols(); --c)
        if (isColShown(c)) return c;
    return -1;
}

// Walks |steps| shown rows from `from`, stopping at the edge of the
// scrollable rows; a start among the fixed rows counts from the first
// scrollable row.
int FlexGrid::stepRow(int from, int steps) const {
    const int first = firstScrollRow(), last = lastScrollRow();
    if (first < 0) return -1;
    int r = std::clamp(from, first, last);
    if (from < first && steps > 0) --steps;
    const int dir = steps < 0 ? -1 : 1;
    for (int n = std::abs(steps); n > 0; --n) {
        int next = r + dir;
        while (next >= first && next <= last && !isRowShown(next))
            next += dir;
        if (next < first || next > last) break;
        r = next;
    }
    if (!isRowShown(r)) r = first;
    return r;
}

int FlexGrid::stepCol(int from, int steps) const {
    const int first = firstScrollCol(), last = lastScrollCol();
    if (first < 0) return -1;
    int c = std::clamp(from, first, last);
    if (from < first && steps > 0) --steps;
    const int dir = steps < 0 ? -1 : 1;
    for (int n = std::abs(steps); n > 0; --n) {
        int next = c + dir;
        while (next >= first && next <= last && !isColShown(next))
            next += dir;
        if (next < first || next > last) break;
        c = next;
    }
    if (!isColShown(c)) c = first;
    return c;
}

int FlexGrid::pageRows() const {
    const int avail = viewport()->height() - fixedHeight();
    return std::max(1, avail / std::max(1, defaultRowPixels()));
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
    const int r = row < fixedRows() || !isRowShown(row) ? stepRow(row, 0) : row;
    const int c = col < fixedCols() || !isColShown(col) ? stepCol(col, 0) : col;
    return userMove(r, c, false);
}

bool FlexGrid::moveCurrent(int dRow, int dCol) {
    if (m_row < 0) return false;
    return userMove(stepRow(m_row, dRow), stepCol(m_col, dCol), false);
}

// ---------------------------------------------------------------- editing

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

    const QString items = !m_comboList.isEmpty() ? m_comboList : m_model->colInfo(col).comboList;
    const FlexCell& cell = m_model->cell(row, col);
    QFont f = font();
    f.setBold(cell.bold);
    if (!items.isEmpty()) {
        m_combo = new QComboBox(viewport());
        m_combo->addItems(items.split(QLatin1Char('|')));
        m_combo->setCurrentIndex(m_combo->findText(cell.text));
        connect(m_combo, &QComboBox::activated, this, [this] { finishEdit(); });
        m_editor = m_combo;
    } else {
        m_lineEdit = new QLineEdit(viewport());
        m_lineEdit->setFrame(false);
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
    touched(CellRange(row, col));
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
    const int fromRow = shift ? m_rowSel : m_row;
    const int fromCol = shift ? m_colSel : m_col;
    auto go = [&](int r, int c) {
        if (m_row < 0 || r < 0 || c < 0) return;
        userMove(r, c, shift);
    };
    switch (key) {
    case Qt::Key_Up:
        go(ctrl ? firstScrollRow() : stepRow(fromRow, -1), stepCol(fromCol, 0));
        return;
    case Qt::Key_Down:
        go(ctrl ? lastScrollRow() : stepRow(fromRow, 1), stepCol(fromCol, 0));
        return;
    case Qt::Key_Left:
        go(stepRow(fromRow, 0), ctrl ? firstScrollCol() : stepCol(fromCol, -1));
        return;
    case Qt::Key_Right:
        go(stepRow(fromRow, 0), ctrl ? lastScrollCol() : stepCol(fromCol, 1));
        return;
    case Qt::Key_PageUp:
        go(stepRow(fromRow, -pageRows()), stepCol(fromCol, 0));
        return;
    case Qt::Key_PageDown:
        go(stepRow(fromRow, pageRows()), stepCol(fromCol, 0));
        return;
    case Qt::Key_Home:
        go(ctrl ? firstScrollRow() : stepRow(fromRow, 0), firstScrollCol());
        return;
    case Qt::Key_End:
        go(ctrl ? lastScrollRow() : stepRow(fromRow, 0), lastScrollCol());
        return;
    case Qt::Key_F2:
        startEdit();
        return;
    default:
        break;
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

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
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
    const auto [row, col] = cellAt(e->position().toPoint());
    if (row != m_mouseRow || col != m_mouseCol) {
        m_mouseRow = row;
        m_mouseCol = col;
        emit mouseMoved(row, col);
    }
    if (m_dragSelecting && (e->buttons() & Qt::LeftButton) && row >= 0) {
        const int r = std::max(row, firstScrollRow());
        const int c = std::max(col, firstScrollCol());
        if (r >= 0 && c >= 0) userMove(r, c, true);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent*) {
    m_dragSelecting = false;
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
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QVariant tip = m_model->data(m_model->index(0, 0), Qt::ToolTipRole);
        if (tip.isValid() && cellAt(help->pos()).first >= 0)
            QToolTip::showText(help->globalPos(), tip.toString(), viewport());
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

// ---------------------------------------------------------------- text

QString FlexGrid::rowText(int row, const QString& sep) const {
    checkCell(row, 0);
    QStringList parts;
    parts.reserve(cols());
    for (int c = 0; c < cols(); ++c)
        parts << m_model->cell(row, c).text;
    return parts.join(sep);
}

QString FlexGrid::plainText(const CellRange& block) const {
    const CellRange b = clip(block);
    QString out;
    for (int r = b.row1; r <= b.row2; ++r) {
        for (int c = b.col1; c <= b.col2; ++c) {
            if (c > b.col1) out += QLatin1Char('\t');
            out += m_model->cell(r, c).text;
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace vx
