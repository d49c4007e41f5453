// FlexGrid's painting. Every cell is painted by paintCell from the grid's
// own state, so that the scrolling cells (through the view's delegate) and
// the frozen headings (through an overlay) look the same.

#include "platform/flexgrid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <set>

namespace vx {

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

void FlexGrid::installPainters() {
    setItemDelegate(new Delegate(this));
    m_overlay = new Overlay(this);
    placeOverlay();
}

void FlexGrid::paintCell(QPainter* p, const QRect& rect, int row, int col) const {
    const FlexCell& cell = m_model->cell(row, col);
    const bool fixed = isFixedCell(row, col);
    const bool current = row == m_row && col == m_col;
    const bool selected = !fixed && !current && selection().contains(row, col);
    const QColor back = selected ? color(GridColor::BackSel) : cellColor(row, col, false);
    const QColor fore = selected ? color(GridColor::ForeSel) : cellColor(row, col, true);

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
        const bool wrap = m_model->lineInfo(FlexAxis::Rows, row).wrap;
        QString shown = fittedText(col, cell.text, f, inner.size(), wrap);
        if (wrap && shown == cell.text) shown = wrappedShown(shown, f, inner.width()).join(u'\n');
        p->drawText(inner, static_cast<int>(align), shown);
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

QStringList FlexGrid::wrappedLines(const QString& text, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++count) {
            line.setLineWidth(std::max(1, width));
            // The blank a line is broken at stays with neither line.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (count == 0) lines << QString();
    }
    return lines;
}

int FlexGrid::wrappedPixels(const QStringList& lines, const QFont& font) {
    const QFontMetrics fm(font);
    return lines.isEmpty() ? 0 : fm.height() + (static_cast<int>(lines.size()) - 1) * fm.lineSpacing();
}

QString FlexGrid::fittedText(const QString& text, const QFont& font, QSize room, bool wrap) {
    const QFontMetrics fm(font);
    if (wrap) {
        const QStringList lines = wrappedLines(text, font, room.width());
        if (wrappedPixels(lines, font) <= room.height() &&
            std::all_of(lines.begin(), lines.end(),
                        [&](const QString& l) { return fm.horizontalAdvance(l) <= room.width(); }))
            return text;
    } else if (fm.boundingRect(QRect(QPoint(0, 0), room), Qt::AlignLeft | Qt::AlignTop, text).width() <=
               room.width()) {
        return text;
    }
    // A wrapped text too long for its row reads as one line, cut.
    QStringList lines = wrap ? QStringList{QString(text).replace(u'\n', u' ')} : text.split(u'\n');
    for (QString& line : lines)
        if (fm.horizontalAdvance(line) > room.width()) line = fm.elidedText(line, Qt::ElideRight, room.width());
    return lines.join(u'\n');
}

QStringList FlexGrid::wrappedShown(const QString& text, const QFont& font, int width) const {
    QStringList lines = wrappedLines(text, font, width);
    if (m_wrapMost <= 0 || lines.size() <= m_wrapMost) return lines;
    lines = lines.mid(0, m_wrapMost - 1);
    // The text after the lines kept, whole words or not, on the last.
    qsizetype at = 0;
    for (const QString& line : lines)
        if (const qsizetype found = text.indexOf(line, at); found >= 0) at = found + line.size();
    const QString rest = text.mid(at).trimmed();
    lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
    return lines;
}

QString FlexGrid::fittedText(int col, const QString& text, const QFont& font, QSize room, bool wrap) const {
    if (wrap && m_wrapMost > 0) {
        // The lines the row takes, as they fit its height, else cut.
        const QStringList lines = wrappedShown(text, font, room.width());
        if (lines == wrappedLines(text, font, room.width())) return fittedText(text, font, room, wrap);
        if (wrappedPixels(lines, font) <= room.height()) return lines.join(u'\n');
    }
    const QString shown = fittedText(text, font, room, wrap);
    const auto cut = m_textCuts.find(col);
    if (shown == text || wrap || cut == m_textCuts.end() || text.contains(u'\n')) return shown;
    const auto key = std::tuple{col, font.key(), room.width(), text};
    auto known = m_cutTexts.find(key);
    if (known == m_cutTexts.end()) {
        if (m_cutTexts.size() > 4096) m_cutTexts.clear(); // widths of a view resized again and again
        QString mine = cut->second(text, font, room.width());
        if (mine.isEmpty() || QFontMetrics(font).horizontalAdvance(mine) > room.width()) mine = shown;
        known = m_cutTexts.emplace(key, mine).first;
    }
    return known->second;
}

QRect FlexGrid::textArea(const QRect& rect, const FlexCell& cell) const {
    QRect inner = rect.adjusted(3, 1, -4, -2);
    if (cell.check != CheckState::None && !cell.text.isEmpty()) {
        QStyleOptionButton box;
        box.initFrom(this);
        inner.setLeft(inner.left() + style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, this) + 4);
    }
    return inner;
}

QString FlexGrid::shownText(int row, int col) const {
    const CellRange block = mergedRange(row, col).normalized();
    const FlexCell& cell = m_model->cell(block.row1, block.col1);
    QFont f = font();
    f.setBold(cell.bold);
    return fittedText(block.col1, cell.text, f, textArea(cellRect(row, col), cell).size(),
                      m_model->lineInfo(FlexAxis::Rows, block.row1).wrap);
}

void FlexGrid::paintFrozen(QPainter* p, const QRect& clipRect) const {
    const int fr = fixedRows(), fc = fixedCols();
    if ((fr == 0 && fc == 0) || rows() == 0 || cols() == 0) return;
    const int fw = frozenSize(FlexAxis::Cols), fh = frozenSize(FlexAxis::Rows);
    const QRect vp = viewport()->rect();
    indexSpans();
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
    // The scrollable lines of one axis that are at least partly in view.
    auto visible = [&](FlexAxis a) {
        const QHeaderView* h = header(a);
        const int first = std::max(m_model->fixedCount(a), h->logicalIndexAt(frozenSize(a)));
        int last = h->logicalIndexAt((a == FlexAxis::Rows ? vp.height() : vp.width()) - 1);
        if (last < 0) last = m_model->count(a) - 1;
        return std::pair{first, last};
    };
    if (fr > 0 && fc < cols()) {
        const auto [c1, c2] = visible(FlexAxis::Cols);
        zone(QRect(fw, 0, vp.width() - fw, fh), 0, fr - 1, c1, c2);
    }
    if (fc > 0 && fr < rows()) {
        const auto [r1, r2] = visible(FlexAxis::Rows);
        zone(QRect(0, fh, fw, vp.height() - fh), r1, r2, 0, fc - 1);
    }
    if (fr > 0 && fc > 0) zone(QRect(0, 0, fw, fh), 0, fr - 1, 0, fc - 1);
}

} // namespace vx
