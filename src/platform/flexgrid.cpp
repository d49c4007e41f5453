// FlexGrid's interface and geometry: sizes, cells, rows and columns, merging,
// colours, where cells lie in the viewport, and the current cell as code sets
// it. Painting is in flexgridpaint.cpp, keys, mouse and editing in
// flexgridinput.cpp.

#include "platform/flexgrid.h"

#include "platform/twips.h"
#include "platform/vxerror.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScrollBar>
#include <algorithm>
#include <map>

namespace vx {

namespace {

// Two thirds of an inch, at 1440 twips to the inch. It stands in for a column whose stored size is
// negative.
constexpr int DefaultColTwips = 960;
// What a cell's text needs besides itself: the inner margins of paintCell
// (3 and 4 pixels), the grid line, and a pixel lost to rounding through twips.
constexpr int CellTextMarginPixels = 9;

// Fills in whichever half of an alignment is missing, so callers get both a horizontal and a
// vertical part. No flags at all give left and vertically centred.
Qt::Alignment withVertical(Qt::Alignment a) {
    if (!(a & Qt::AlignHorizontal_Mask)) a |= Qt::AlignLeft;
    if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
    return a;
}

// The characters of numbers as the grid shows them.
constexpr char16_t NumberChars[] = u"0123456789.,-+eE";

// Whether every number in the font is as wide as its digits replaced by
// zeros: the digits share one width and no two of the number characters
// kern or join. Asked once per font.
bool hasTabularFigures(const QFont& font) {
    // Shared by all grids and kept for the whole run, since a miss costs up to 256 pair
    // measurements.
    static QHash<QString, bool> known;
    const QString key = font.key();
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    const QFontMetricsF fm(font);
    const QStringView chars(NumberChars);
    bool tabular = true;
    const qreal digit = fm.horizontalAdvance(QStringLiteral("0"));
    for (qsizetype i = 0; i < chars.size() && tabular; ++i) {
        const QString a(chars[i]);
        const qreal wa = fm.horizontalAdvance(a);
        // The first ten characters of NumberChars are the digits, so their order in that string
        // matters here and in numberShape.
        if (i < 10 && wa != digit) tabular = false;
        for (qsizetype j = 0; j < chars.size() && tabular; ++j) {
            const QString b(chars[j]);
            // A pair wider or narrower than its two parts is kerned or joined. One such pair rules
            // the font out, as replacing digits by zeros could then change a number's width.
            tabular = fm.horizontalAdvance(a + b) == wa + fm.horizontalAdvance(b);
        }
    }
    known.insert(key, tabular);
    return tabular;
}

// Measures the texts of cells for widenColToText, in one font. A column
// repeats its texts (levels, headings) and its numbers mostly differ only in
// their digits: each text, and each shape of number, is measured once.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : m_metrics(font), m_tabular(hasTabularFigures(font)) {}

    // Looks in three places, cheapest result first: the shape of a number, then the last eight
    // other texts, then the hash of those seen before. Only a text missing from them is measured.
    int operator()(const QString& text) {
        if (const std::optional<uint64_t> shape = numberShape(text)) {
            const auto it = m_shapes.find(*shape);
            if (it != m_shapes.end()) return it->second;
            // "12.5" and "37.4" have the same shape, so both take the width measured once for
            // "00.0". This holds only for fonts that passed hasTabularFigures.
            QString zeros = text;
            for (QChar& ch : zeros)
                if (ch >= u'1' && ch <= u'9') ch = u'0';
            return m_shapes[*shape] = m_metrics.horizontalAdvance(zeros);
        }
        // Unused entries hold an empty text of width 0, which is also the right answer for an
        // empty line.
        for (const auto& [seen, width] : m_recent)
            if (seen == text) return width;
        int width = 0;
        if (const auto it = m_texts.constFind(text); it != m_texts.cend()) {
            width = *it;
        } else {
            width = m_metrics.horizontalAdvance(text);
            m_texts.insert(text, width);
        }
        // The oldest of the eight entries is overwritten once the ring is full.
        m_recent[m_next++ % m_recent.size()] = {text, width};
        return width;
    }

private:
    // A number's characters with the digits as one: three bits a character,
    // so numbers of up to 21 characters; none for other texts.
    std::optional<uint64_t> numberShape(const QString& text) const {
        // 21 characters at three bits each fill 63 of the 64 bits; one more would push the first
        // character out and let different numbers share a key.
        if (!m_tabular || text.isEmpty() || text.size() > 21) return std::nullopt;
        uint64_t shape = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            uint64_t code = 0;
            if (u >= u'0' && u <= u'9') {
                code = 1;
            } else {
                // The six signs after the digits get codes 2 to 7, so "12.5" becomes 1, 1, 2, 1
                // and the key 593. No code is 0, which keeps numbers of different lengths apart. A
                // seventh sign would not fit in three bits.
                for (int k = 10; NumberChars[k] != 0 && code == 0; ++k)
                    if (NumberChars[k] == u) code = uint64_t(k - 8);
                if (code == 0) return std::nullopt;
            }
            shape = shape << 3 | code;
        }
        return shape;
    }

    QFontMetrics m_metrics;
    bool m_tabular;
    std::map<uint64_t, int> m_shapes;
    QHash<QString, int> m_texts;
    std::array<std::pair<QString, int>, 8> m_recent;
    size_t m_next = 0;
};

} // namespace

// The view's own headers are hidden but still hold the pixel sizes and scroll positions of rows
// and columns. The headings the user sees are the fixed rows and columns of the model, and the
// grid keeps its current cell and selection itself, so Qt's selecting, editing, tab movement and
// auto-scrolling are switched off.
FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    setModel(m_model);
    for (FlexAxis a : {FlexAxis::Rows, FlexAxis::Cols}) {
        QHeaderView* h = header(a);
        h->hide();
        // Without this the style's own minimum would apply and narrow columns could not be had.
        h->setMinimumSectionSize(1);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setDefaultSectionSize(defaultPixels(a));
    }
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    // Scrolling by pixel makes the scroll bars count in the same unit as the header offsets, which
    // scrollLineIntoView relies on.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);

    const QPalette pal = palette();
    for (auto [which, role] : {std::pair{GridColor::Back, QPalette::Base},
                               {GridColor::Fore, QPalette::Text},
                               {GridColor::BackFixed, QPalette::Button},
                               {GridColor::ForeFixed, QPalette::ButtonText},
                               {GridColor::BackSel, QPalette::Highlight},
                               {GridColor::ForeSel, QPalette::HighlightedText},
                               {GridColor::BackBkg, QPalette::Window}})
        setColor(which, pal.color(role));

    installPainters();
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

// A row is checked in the first column, a column in the first row, so that a
// grid without columns has no addressable rows either.
void FlexGrid::checkLine(FlexAxis a, int i) const {
    if (a == FlexAxis::Rows)
        checkCell(i, 0);
    else
        checkCell(0, i);
}

// Puts the corners in order and throws if either lies outside the grid; nothing is trimmed to fit.
// With both corners valid, each cell between them is valid too.
CellRange FlexGrid::clip(const CellRange& range) const {
    const CellRange n = range.normalized();
    checkCell(n.row1, n.col1);
    checkCell(n.row2, n.col2);
    return n;
}

// Turns a line argument into a first and last index, with -1 meaning all lines. In an empty grid
// -1 gives 0 and -1, so the callers' loops do not run, while any other index throws.
std::pair<int, int> FlexGrid::targets(FlexAxis a, int i) const {
    if (i == -1) return {0, m_model->count(a) - 1};
    checkLine(a, i);
    return {i, i};
}

// Applies one change to each cell of a block and reports the block once. The range is checked
// before the first write, so a bad one leaves the cells as they were. The text flag tells
// touched() whether merged blocks may have changed.
template <typename Change>
void FlexGrid::changeCells(const CellRange& range, bool text, Change change) {
    const CellRange r = clip(range);
    for (int i = r.row1; i <= r.row2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            change(m_model->cellRef(i, j));
    touched(r, text);
}

QHeaderView* FlexGrid::header(FlexAxis a) const {
    return a == FlexAxis::Rows ? verticalHeader() : horizontalHeader();
}

int FlexGrid::dpi(FlexAxis a) const {
    return a == FlexAxis::Rows ? logicalDpiY() : logicalDpiX();
}

// A default row fits the font; a default column has a fixed width in twips.
int FlexGrid::defaultPixels(FlexAxis a) const {
    if (a == FlexAxis::Rows) return QFontMetrics(font()).height() + 6;
    return twipsToPixels(DefaultColTwips, dpi(a));
}

bool FlexGrid::isShown(FlexAxis a, int i) const {
    return !header(a)->isSectionHidden(i);
}

// The common end of a change to cells. It notes whether merged blocks must be worked out again,
// then either adds the range to the held one or tells the model, renews the spans and measures
// wrapping rows. The search for merging lines counts upwards from row1 and col1, so it needs the
// corners in order.
void FlexGrid::touched(const CellRange& range, bool textChanged) {
    // Only texts merge cells, and only along lines whose switch is on.
    if (textChanged && m_mergeOn && !m_spansDirty) {
        // One line with its switch on is enough to make the blocks out of date, so both searches
        // stop at the first.
        bool merging = false;
        for (int r = range.row1; r <= range.row2 && !merging; ++r)
            merging = m_model->lineInfo(FlexAxis::Rows, r).merge;
        for (int c = range.col1; c <= range.col2 && !merging; ++c)
            merging = m_model->lineInfo(FlexAxis::Cols, c).merge;
        m_spansDirty = merging;
    }
    if (m_held > 0) {
        const CellRange r = range.normalized();
        // The held range grows to the rectangle around all changes: row 1, columns 1 to 3, joined
        // with cell (4, 0) gives rows 1 to 4, columns 0 to 3. Cells between them are reported as
        // well, which costs only some repainting.
        if (!m_heldRange)
            m_heldRange = r;
        else
            m_heldRange = CellRange(std::min(m_heldRange->row1, r.row1),
                                    std::min(m_heldRange->col1, r.col1),
                                    std::max(m_heldRange->row2, r.row2),
                                    std::max(m_heldRange->col2, r.col2));
        // What is skipped here is made up for when the last HeldUpdates goes: the model's notice,
        // the spans and, through fitToView, the heights of wrapping rows.
        return;
    }
    m_model->cellsChanged(range);
    updateSpans();
    // A wrapping row follows its texts.
    const CellRange r = range.normalized();
    for (const int w : m_wrapRows)
        if (w >= r.row1 && w <= r.row2) applySize(FlexAxis::Rows, w);
    viewport()->update();
}

void FlexGrid::mergesChanged() {
    // The mark is set even while updates are held, so that mergedRange, which indexes on demand,
    // does not answer from old blocks.
    m_spansDirty = true;
    if (m_held == 0) updateSpans();
}

FlexGrid::HeldUpdates::HeldUpdates(FlexGrid& grid) : m_grid(grid) {
    // A count rather than a flag, so holders may be nested, as when one method that holds updates
    // calls another.
    ++m_grid.m_held;
}

FlexGrid::HeldUpdates::~HeldUpdates() {
    // Only the outermost holder does the work.
    if (--m_grid.m_held > 0) return;
    // The grid may have lost lines since the cells changed. A held range down to row 9 in a grid
    // cut to six rows is reported down to row 5, and an emptied grid reports nothing.
    if (const auto held = std::exchange(m_grid.m_heldRange, std::nullopt);
        held && m_grid.rows() > 0 && m_grid.cols() > 0)
        m_grid.m_model->cellsChanged(CellRange(held->row1, held->col1,
                                               std::min(held->row2, m_grid.rows() - 1),
                                               std::min(held->col2, m_grid.cols() - 1)));
    m_grid.updateSpans();
    m_grid.fitToView();
    m_grid.viewport()->update();
}

// Brings the current cell and the selection's other corner back inside the grid after its size or
// headings changed, then renews what depends on the layout. It emits neither selChange nor
// enterCell, unlike setCurrent.
void FlexGrid::layoutChanged() {
    if (rows() == 0 || cols() == 0) {
        // Without rows or without columns there is no cell to stand on; -1 in all four fields
        // marks that.
        m_row = m_col = m_rowSel = m_colSel = -1;
    } else if (m_row < 0 || m_col < 0) {
        // A grid that has just gained its first cells starts below and beside the headings, or on
        // the last line if headings take up all of them: two rows, both fixed, give row 1.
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
    mergesChanged();
    placeEditor();
    viewport()->update();
}

// Brings the list of merged blocks and the per-cell index up to date on demand. It is const
// because look-ups such as mergedRange call it, so it leaves the view's own spans alone and only
// marks them stale for updateSpans.
void FlexGrid::indexSpans() const {
    // Widened before multiplying, so a large grid does not overflow int.
    const size_t cells = static_cast<size_t>(rows()) * cols();
    if (!m_spansDirty && m_spanCells == cells) return;
    m_spansDirty = false;
    std::vector<CellRange> blocks = m_model->mergedBlocks(m_mergeOn);
    // Without merged blocks there is nothing to index: a grid that grows row
    // by row (a long list) costs nothing here, whatever its size.
    if (blocks.empty() && m_spans.empty()) {
        m_spanAt.clear();
        m_spanCells = cells;
        return;
    }
    if (blocks == m_spans && m_spanCells == cells) return;
    m_spanCells = cells;
    m_spanAt.assign(cells, 0);
    // Each cell of a block stores the block's position plus one, leaving 0 for cells in no block.
    // Cells lie row by row: cell (2, 3) in a grid of five columns is entry 2 * 5 + 3 = 13.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const CellRange& b = blocks[i];
        for (int r = b.row1; r <= b.row2; ++r)
            for (int c = b.col1; c <= b.col2; ++c)
                m_spanAt[static_cast<size_t>(r) * cols() + c] = static_cast<int>(i) + 1;
    }
    m_spans = std::move(blocks);
    m_viewSpansStale = true;
}

// Hands the blocks to QTableView if they differ from what it was last given. Setting spans is kept
// out of indexSpans, which also runs in the middle of look-ups.
void FlexGrid::updateSpans() {
    indexSpans();
    if (!m_viewSpansStale) return;
    m_viewSpansStale = false;
    // Old spans go first, since a block that shrank or vanished would otherwise stay in the view.
    clearSpans();
    for (const CellRange& b : m_spans)
        setSpan(b.row1, b.col1, b.rowCount(), b.colCount());
    viewport()->update();
}

// Carries a line's stored size over to the header. Zero hides the line, a negative size stands for
// the default and a positive one is converted: 960 twips make 64 pixels at 96 dpi.
void FlexGrid::applySize(FlexAxis a, int i) {
    const int twips = m_model->lineInfo(a, i).size;
    QHeaderView* h = header(a);
    // Shown or hidden before anything else, because the header reports size 0 for a hidden section
    // and the comparison below would be against that.
    h->setSectionHidden(i, twips == 0);
    if (twips == 0) return;
    int pixels = twips < 0 ? defaultPixels(a) : twipsToPixels(twips, dpi(a));
    // Wrapped text can only raise a row above its own height, not lower it.
    if (a == FlexAxis::Rows && m_model->lineInfo(a, i).wrap) pixels = std::max(pixels, wrappedRowPixels(i));
    if (h->sectionSize(i) != pixels) h->resizeSection(i, pixels);
}

// Names the one column that shrinks when the view is too narrow for all of them, down to the given
// least width. A column past the end means none, the same as -1.
void FlexGrid::setGivingCol(int col, int leastTwips) {
    if (col >= cols()) col = -1;
    const int before = std::exchange(m_givingCol, col);
    m_givingLeast = std::max(0, leastTwips);
    // The former giving column may have been narrowed by fitToView, which will no longer look
    // after it, so its own width is restored here.
    if (before >= 0 && before < cols() && before != col) applySize(FlexAxis::Cols, before);
    fitToView();
}

void FlexGrid::setFixedColsShare(double share, int leastTwips) {
    // A share of 0 turns the limit off, as fitToView only acts on a share above 0.
    m_fixedShare = std::clamp(share, 0.0, 1.0);
    m_fixedLeast = std::max(0, leastTwips);
    // Back to their own widths first: with the limit turned off, fitToView would not touch these
    // columns and they would stay narrowed.
    for (int c = 0; c < fixedCols(); ++c)
        applySize(FlexAxis::Cols, c);
    fitToView();
}

void FlexGrid::setColTextCut(int col, TextCut cut) {
    checkLine(FlexAxis::Cols, col);
    // An empty function takes the column's cut away.
    if (cut)
        m_textCuts[col] = std::move(cut);
    else
        m_textCuts.erase(col);
    // Texts already cut may come from the function just replaced.
    m_cutTexts.clear();
    viewport()->update();
}

void FlexGrid::setWrapLinesMost(int lines) {
    m_wrapMost = std::max(0, lines);
    for (const int r : m_wrapRows)
        applySize(FlexAxis::Rows, r);
    viewport()->update();
}

void FlexGrid::setRowWrap(int row, bool on) {
    // Here too -1 means all rows.
    const auto [first, last] = targets(FlexAxis::Rows, row);
    for (int r = first; r <= last; ++r) {
        bool& wrap = m_model->lineInfoRef(FlexAxis::Rows, r).wrap;
        // Rows already in the wanted state are passed over, which keeps a row from being listed
        // twice in m_wrapRows.
        if (wrap == on) continue;
        wrap = on;
        if (on)
            m_wrapRows.push_back(r);
        else
            std::erase(m_wrapRows, r);
        applySize(FlexAxis::Rows, r);
    }
    viewport()->update();
}

bool FlexGrid::rowWrap(int row) const {
    checkLine(FlexAxis::Rows, row);
    return m_model->lineInfo(FlexAxis::Rows, row).wrap;
}

// Finds the height a wrapping row needs: the tallest of its texts, each broken to the width its
// cell or merged block has at present. The result depends on the column widths, so it must be
// taken again when they change.
int FlexGrid::wrappedRowPixels(int row) const {
    int need = 0;
    for (int c = 0; c < cols(); ++c) {
        const FlexCell& cell = m_model->cell(row, c);
        if (cell.text.isEmpty() || isColumnHidden(c)) continue;
        // A block takes its lines across its columns, from its first cell.
        const CellRange block = mergedRange(row, c).normalized();
        // A block is measured once, at its top left cell. One reaching over several rows therefore
        // counts towards its first row alone.
        if (block.row1 != row || block.col1 != c) continue;
        int width = 0;
        // Hidden columns add nothing: a block over columns 50, 60 and 40 pixels wide with the
        // middle one hidden has 90 pixels for its lines.
        for (int k = block.col1; k <= block.col2; ++k)
            if (!isColumnHidden(k)) width += columnWidth(k);
        // The height is just a very large number, as only the width of the area is used.
        const QRect area = textArea(QRect(0, 0, width, 1 << 20), cell);
        QFont f = font();
        // Bold letters are usually wider and may break into more lines, so the cell's own weight
        // is used for measuring.
        f.setBold(cell.bold);
        const int lines = wrappedPixels(wrappedShown(cell.text, f, std::max(1, area.width())), f);
        // The margins above and below the text, and the grid line.
        need = std::max(need, lines + 4);
    }
    return need;
}

// Fits the shown widths to the view without changing the stored sizes: first the fixed columns to
// their share, then the giving column to what is left, then the heights of wrapping rows. Each
// step uses the results of the one before, so their order matters.
void FlexGrid::fitToView() {
    // Resizing a section can make the view update its geometry, which calls this method again; the
    // flag ends that circle.
    if (m_fitting) return;
    m_fitting = true;
    if (m_fixedShare > 0 && fixedCols() > 0) {
        // Each shown fixed column at its width, or at a common cap where
        // they are together wider than their share: the widest give way
        // first, none below its least (nor above its width).
        const int dpiX = dpi(FlexAxis::Cols);
        const int least = twipsToPixels(m_fixedLeast, dpiX);
        // Taken from the stored sizes and not from the widths now shown, so narrowed columns grow
        // back when the view gets wider. Hidden columns count as 0.
        std::vector<int> wanted;
        for (int c = 0; c < fixedCols(); ++c)
            wanted.push_back(isColumnHidden(c) ? 0 : twipsToPixels(lineSize(FlexAxis::Cols, c), dpiX));
        // A grid out of sight keeps the widths: its view has none yet.
        const int room = isVisible() ? static_cast<int>(m_fixedShare * viewport()->width()) : 0;
        // The width of the fixed columns together if none may be wider than the cap, where the cap
        // itself does not go below the least width.
        const auto total = [&](int cap) {
            int sum = 0;
            for (const int w : wanted) sum += std::min(w, std::max(cap, least));
            return sum;
        };
        int cap = *std::max_element(wanted.begin(), wanted.end());
        if (room > 0 && total(cap) > room) {
            // Halves the interval until the largest cap that fits is found. Widths of 100, 60 and
            // 40 with room for 150 and a small least width end at a cap of 55: the columns become
            // 55, 55 and 40, and the narrowest keeps its width.
            int lo = 0, hi = cap; // total(lo) <= room or lo the least; total(hi) > room
            while (hi - lo > 1) {
                const int mid = (lo + hi) / 2;
                (total(mid) <= room ? lo : hi) = mid;
            }
            cap = lo;
        }
        for (int c = 0; c < fixedCols(); ++c) {
            if (wanted[c] == 0) continue;
            // If even the least widths do not fit, the columns stay at them and go beyond their
            // share.
            const int pixels = std::min(wanted[c], std::max(cap, least));
            if (columnWidth(c) != pixels) horizontalHeader()->resizeSection(c, pixels);
        }
    }
    // Done after the fixed columns, whose final widths are part of what the others take up.
    if (m_givingCol >= 0 && m_givingCol < cols() && !isColumnHidden(m_givingCol)) {
        const int dpiX = dpi(FlexAxis::Cols);
        int pixels = twipsToPixels(lineSize(FlexAxis::Cols, m_givingCol), dpiX);
        // A grid out of sight keeps the column's width: its view has none yet.
        if (isVisible()) {
            int others = 0;
            for (int c = 0; c < cols(); ++c)
                if (c != m_givingCol && !isColumnHidden(c)) others += columnWidth(c);
            const int room = viewport()->width() - others;
            // A column of 300 pixels with a least of 100 gets 180 where 180 are left, 100 where
            // only 60 are left, and its full 300 where there is room for 400. In the second case
            // the grid has to scroll.
            pixels = std::min(pixels, std::max(twipsToPixels(m_givingLeast, dpiX), room));
        }
        if (columnWidth(m_givingCol) != pixels) horizontalHeader()->resizeSection(m_givingCol, pixels);
    }
    // Last, because text wraps to the widths set above.
    for (const int r : m_wrapRows)
        applySize(FlexAxis::Rows, r);
    m_fitting = false;
}

// ---------------------------------------------------------------- size

void FlexGrid::setRows(int n) {
    resizeLines(FlexAxis::Rows, n);
}

void FlexGrid::setCols(int n) {
    resizeLines(FlexAxis::Cols, n);
}

// Grows or shrinks one axis and drops what was noted for lines that no longer exist. A negative
// count is taken as 0.
void FlexGrid::resizeLines(FlexAxis a, int n) {
    n = std::max(0, n);
    // An editor on a line about to vanish is closed while its cell still exists.
    if (m_editor && (a == FlexAxis::Rows ? m_editRow : m_editCol) >= n) cancelEdit();
    const int old = m_model->count(a);
    m_model->resize(a, n);
    if (a == FlexAxis::Rows) std::erase_if(m_wrapRows, [n](int r) { return r >= n; });
    if (a == FlexAxis::Cols && m_givingCol >= n) m_givingCol = -1;
    if (a == FlexAxis::Cols) {
        // The cuts are kept by column number, so one left behind would apply to a new column that
        // later takes the same number.
        std::erase_if(m_textCuts, [n](const auto& cut) { return cut.first >= n; });
        m_cutTexts.clear();
    }
    // Runs for added lines only, and after the model has grown, as the header has no sections for
    // them before that.
    for (int i = old; i < n; ++i)
        applySize(a, i);
    // There cannot be more fixed lines than lines.
    if (m_model->fixedCount(a) > n) m_model->setFixedCount(a, n);
    layoutChanged();
}

void FlexGrid::setFixedRows(int n) {
    setFixedLines(FlexAxis::Rows, n);
}

void FlexGrid::setFixedCols(int n) {
    setFixedLines(FlexAxis::Cols, n);
}

// A current cell that the new headings cover moves to the first cell below
// or beside them, as a freshly laid-out grid starts there.
void FlexGrid::setFixedLines(FlexAxis a, int n) {
    const int count = m_model->count(a);
    n = std::clamp(n, 0, count);
    const int before = m_model->fixedCount(a);
    m_model->setFixedCount(a, n);
    // A column that stops being fixed is shown at its width again.
    if (a == FlexAxis::Cols && m_fixedShare > 0) {
        for (int c = n; c < before; ++c)
            applySize(a, c);
        fitToView();
    }
    // Refers to the member itself, so the assignment below moves the current cell.
    int& current = a == FlexAxis::Rows ? m_row : m_col;
    // With current row 0 and one of five rows made fixed, the current row and the selection's
    // other end both become 1. If headings take up all lines there is nowhere to go and the cell
    // stays.
    if (current >= 0 && current < n && n < count)
        current = (a == FlexAxis::Rows ? m_rowSel : m_colSel) = n;
    layoutChanged();
}

// Empties the cells and resets wrapping, column fitting and text cuts; the numbers of rows and
// columns stay as they are.
void FlexGrid::clear() {
    cancelEdit();
    // An empty grid has no cell (0, 0), and its last row or column would be -1.
    if (rows() > 0 && cols() > 0) m_model->clearCells({0, 0, rows() - 1, cols() - 1}, true, true);
    m_model->clearCodes();
    m_wrapMost = 0;
    for (const int r : std::exchange(m_wrapRows, {}))
        applySize(FlexAxis::Rows, r);
    // These two go through their setters because those give narrowed columns their own widths
    // back.
    setGivingCol(-1, 0);
    setFixedColsShare(0, 0);
    m_textCuts.clear();
    m_cutTexts.clear();
    mergesChanged();
    viewport()->update();
}

void FlexGrid::clearScrollable() {
    // Where headings fill the grid in either direction there is no scrollable cell, and the range
    // below would be upside down.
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
    changeCells(range, true, [&](FlexCell& c) { c.text = t; });
}

void FlexGrid::setRowTexts(int row, const QStringList& texts) {
    if (texts.isEmpty()) return;
    // Checking the last column needed makes a list that is too long throw before any text is
    // written. A shorter list leaves the remaining columns unchanged.
    checkCell(row, int(texts.size()) - 1);
    for (int c = 0; c < texts.size(); ++c)
        m_model->cellRef(row, c).text = texts[c];
    touched(CellRange(row, 0, row, int(texts.size()) - 1));
}

void FlexGrid::setColumnCaptions(const QString& captions) {
    if (rows() == 0) throw VxError::subscript();
    // The parts between the bars go to row 0 from the left. Unlike in setRowTexts, surplus parts
    // are ignored: "A|B|C" in two columns sets A and B. An empty string still counts as one part
    // and empties the first caption.
    const QStringList parts = captions.split(QLatin1Char('|'));
    const int n = std::min(static_cast<int>(parts.size()), cols());
    for (int c = 0; c < n; ++c)
        m_model->cellRef(0, c).text = parts[c];
    if (n > 0) touched(CellRange(0, 0, 0, n - 1));
}

int FlexGrid::rowData(int row) const {
    checkLine(FlexAxis::Rows, row);
    return m_model->lineInfo(FlexAxis::Rows, row).data;
}

void FlexGrid::setRowData(int row, int code) {
    checkLine(FlexAxis::Rows, row);
    m_model->lineInfoRef(FlexAxis::Rows, row).data = code;
}

int FlexGrid::colData(int col) const {
    checkLine(FlexAxis::Cols, col);
    return m_model->lineInfo(FlexAxis::Cols, col).data;
}

void FlexGrid::setColData(int col, int code) {
    checkLine(FlexAxis::Cols, col);
    m_model->lineInfoRef(FlexAxis::Cols, col).data = code;
}

// A cell's own colour comes first, then the grid's colour for fixed or for ordinary cells. The
// position is not checked here; the two public methods below do that before calling.
QColor FlexGrid::cellColor(int row, int col, bool fore) const {
    const FlexCell& c = m_model->cell(row, col);
    if (fore ? c.hasFore : c.hasBack) return QColor::fromRgba(fore ? c.foreRgb : c.backRgb);
    const bool fixed = isFixedCell(row, col);
    if (fore) return color(fixed ? GridColor::ForeFixed : GridColor::Fore);
    return color(fixed ? GridColor::BackFixed : GridColor::Back);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    checkCell(row, col);
    return cellColor(row, col, false);
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    checkCell(row, col);
    return cellColor(row, col, true);
}

void FlexGrid::setCellBackColor(const CellRange& range, const QColor& color) {
    // Colours, like the other formats set with false here, do not affect which cells merge, so the
    // blocks are left alone.
    changeCells(range, false, [&](FlexCell& c) { c.setBack(color); });
}

void FlexGrid::setCellForeColor(const CellRange& range, const QColor& color) {
    changeCells(range, false, [&](FlexCell& c) { c.setFore(color); });
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const {
    checkCell(row, col);
    // The cell's own alignment wins, then the column's heading alignment if the cell is fixed,
    // then the column's general one. A value without flags counts as not set and passes the choice
    // on.
    const Qt::Alignment own = m_model->cell(row, col).align;
    if (own) return withVertical(own);
    const FlexColInfo& ci = m_model->colInfo(col);
    if (isFixedCell(row, col) && ci.fixedAlign) return withVertical(ci.fixedAlign);
    return withVertical(ci.align);
}

void FlexGrid::setCellAlignment(const CellRange& range, Qt::Alignment align) {
    changeCells(range, false, [&](FlexCell& c) { c.align = align; });
}

bool FlexGrid::cellBold(int row, int col) const {
    checkCell(row, col);
    return m_model->cell(row, col).bold;
}

void FlexGrid::setCellBold(const CellRange& range, bool bold) {
    changeCells(range, false, [&](FlexCell& c) { c.bold = bold; });
}

CheckState FlexGrid::cellChecked(int row, int col) const {
    checkCell(row, col);
    return m_model->cell(row, col).check;
}

void FlexGrid::setCellChecked(const CellRange& range, CheckState state) {
    changeCells(range, false, [&](FlexCell& c) { c.check = state; });
}

// ---------------------------------------------------------------- rows and columns

int FlexGrid::colWidth(int col) const {
    return lineSize(FlexAxis::Cols, col);
}

void FlexGrid::setColWidth(int col, int twips) {
    setLineSize(FlexAxis::Cols, col, twips);
}

// Asks the layout for enough width to show the columns without scrolling sideways. Room for the
// vertical scroll bar is included whether or not it is showing.
void FlexGrid::askForColumnsWidth() {
    int wanted = horizontalHeader()->length() + 2 * frameWidth() +
                 verticalScrollBar()->sizeHint().width();
    // At most four fifths of the screen's free width: 1536 pixels of 1920.
    if (const QScreen* s = screen()) wanted = std::min(wanted, s->availableGeometry().width() * 4 / 5);
    // The minimum can grow but not shrink here, so calling this again with narrower columns has no
    // effect.
    setMinimumWidth(std::max(minimumWidth(), wanted));
}

// The width in twips for a column of check boxes, following the style's box size. At 96 dpi a box
// of 13 pixels gives 23 pixels, or 345 twips; the lower limit of 240 is 16 pixels.
int FlexGrid::checkBoxColWidth() const {
    QStyleOptionButton box;
    box.initFrom(this);
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, this);
    // Three pixels left of the box, four right and the grid line.
    return std::max(240, pixelsToTwips(w + 10, dpi(FlexAxis::Cols)));
}

void FlexGrid::widenColToText(int col) {
    // In a grid without rows this does nothing, where the longer form would throw for row 0.
    if (rows() > 0) widenColToText(col, 0, rows() - 1);
}

// Widens a column, or all with -1, until the longest line of text in the given rows fits. Columns
// are not narrowed, and hidden ones stay hidden.
void FlexGrid::widenColToText(int col, int firstRow, int lastRow) {
    const auto [first, last] = targets(FlexAxis::Cols, col);
    checkLine(FlexAxis::Rows, firstRow);
    checkLine(FlexAxis::Rows, lastRow);
    QFont bold = font();
    bold.setBold(true);
    // One measurer for each weight, since their remembered widths hold for a single font. Both
    // live through the whole call, so columns share what has been measured.
    TextWidths plainWidths(font()), boldWidths(bold);
    const auto width = [&](const QString& line, bool isBold) {
        return isBold ? boldWidths(line) : plainWidths(line);
    };
    const int dpiX = dpi(FlexAxis::Cols);
    for (int c = first; c <= last; ++c) {
        if (colWidth(c) == 0) continue;
        int need = 0; // pixels
        for (int r = firstRow; r <= lastRow; ++r) {
            const FlexCell& cell = m_model->cell(r, c);
            if (cell.text.isEmpty()) continue;
            // A block merged across columns is widened at its last shown
            // column, by what the others leave over.
            const CellRange m = mergedRange(r, c).normalized();
            int others = 0;
            // With columns of 60 and 40 pixels merged and a text needing 120, the first leaves 60
            // over, so the second must become 60 wide.
            if (m.col1 != m.col2) {
                int lastShown = m.col2;
                while (lastShown > m.col1 && colWidth(lastShown) == 0) --lastShown;
                // The block's text counts once, in its top row and last shown column; its other
                // cells would ask for the same width again.
                if (c != lastShown || r != m.row1) continue;
                for (int k = m.col1; k < c; ++k) others += twipsToPixels(colWidth(k), dpiX);
            }
            // Text without line breaks is the usual case and is spared the split into a list.
            if (!cell.text.contains(u'\n')) {
                need = std::max(need, width(cell.text, cell.bold) + CellTextMarginPixels - others);
                continue;
            }
            for (const QString& line : cell.text.split(u'\n'))
                need = std::max(need, width(line, cell.bold) + CellTextMarginPixels - others);
        }
        if (need <= 0) continue;
        const int twips = pixelsToTwips(need, dpiX);
        if (twips > colWidth(c)) setColWidth(c, twips);
    }
}

int FlexGrid::rowHeight(int row) const {
    return lineSize(FlexAxis::Rows, row);
}

void FlexGrid::setRowHeight(int row, int twips) {
    setLineSize(FlexAxis::Rows, row, twips);
}

// The size as stored or the default, in twips. It can differ from what is on screen: fitToView may
// show a column narrower, and wrapped text may make a row taller.
int FlexGrid::lineSize(FlexAxis a, int i) const {
    checkLine(a, i);
    const int twips = m_model->lineInfo(a, i).size;
    if (twips >= 0) return twips;
    return a == FlexAxis::Rows ? pixelsToTwips(defaultPixels(a), dpi(a)) : DefaultColTwips;
}

void FlexGrid::setLineSize(FlexAxis a, int i, int twips) {
    const auto [first, last] = targets(a, i);
    for (int k = first; k <= last; ++k) {
        // A negative size counts as 0 and so hides the line.
        m_model->lineInfoRef(a, k).size = std::max(0, twips);
        applySize(a, k);
    }
    // The width set may belong to a column that fitToView limits, and any change alters the room
    // left for the giving column. It also measures wrapping rows again.
    if (a == FlexAxis::Cols) fitToView();
    placeEditor();
    viewport()->update();
}

Qt::Alignment FlexGrid::colAlignment(int col) const {
    checkLine(FlexAxis::Cols, col);
    return withVertical(m_model->colInfo(col).align);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment align) {
    const auto [first, last] = targets(FlexAxis::Cols, col);
    for (int c = first; c <= last; ++c)
        m_model->colInfoRef(c).align = align;
    viewport()->update();
}

Qt::Alignment FlexGrid::fixedAlignment(int col) const {
    checkLine(FlexAxis::Cols, col);
    const FlexColInfo& ci = m_model->colInfo(col);
    // Headings follow the column's general alignment until they are given one of their own.
    return withVertical(ci.fixedAlign ? ci.fixedAlign : ci.align);
}

void FlexGrid::setFixedAlignment(int col, Qt::Alignment align) {
    const auto [first, last] = targets(FlexAxis::Cols, col);
    for (int c = first; c <= last; ++c)
        m_model->colInfoRef(c).fixedAlign = align;
    viewport()->update();
}

QString FlexGrid::colComboList(int col) const {
    checkLine(FlexAxis::Cols, col);
    return m_model->colInfo(col).comboList;
}

void FlexGrid::setColComboList(int col, const QString& items) {
    const auto [first, last] = targets(FlexAxis::Cols, col);
    for (int c = first; c <= last; ++c)
        m_model->colInfoRef(c).comboList = items;
}

int FlexGrid::colMaxLength(int col) const {
    checkLine(FlexAxis::Cols, col);
    return m_model->colInfo(col).maxLength;
}

void FlexGrid::setColMaxLength(int col, int chars) {
    const auto [first, last] = targets(FlexAxis::Cols, col);
    for (int c = first; c <= last; ++c)
        m_model->colInfoRef(c).maxLength = std::max(0, chars);
}

// ---------------------------------------------------------------- merging

void FlexGrid::setMergeCells(bool on) {
    // The switch for the whole grid. The switches of single rows and columns are kept while it is
    // off and count again when it is turned on.
    m_mergeOn = on;
    mergesChanged();
}

bool FlexGrid::mergeRow(int row) const {
    checkLine(FlexAxis::Rows, row);
    return m_model->lineInfo(FlexAxis::Rows, row).merge;
}

void FlexGrid::setMergeRow(int row, bool on) {
    setLineMerge(FlexAxis::Rows, row, on);
}

bool FlexGrid::mergeCol(int col) const {
    checkLine(FlexAxis::Cols, col);
    return m_model->lineInfo(FlexAxis::Cols, col).merge;
}

void FlexGrid::setMergeCol(int col, bool on) {
    setLineMerge(FlexAxis::Cols, col, on);
}

void FlexGrid::setLineMerge(FlexAxis a, int i, bool on) {
    const auto [first, last] = targets(a, i);
    for (int k = first; k <= last; ++k)
        m_model->lineInfoRef(a, k).merge = on;
    mergesChanged();
}

CellRange FlexGrid::mergedRange(int row, int col) const {
    checkCell(row, col);
    // Brought up to date first, so the answer is right even just after a text change or while
    // updates are held.
    indexSpans();
    const size_t at = static_cast<size_t>(row) * cols() + col;
    // The index is empty while nothing is merged, hence the size check; the stored number is one
    // more than the block's position. A cell in no block is returned as a block of its own.
    if (at < m_spanAt.size() && m_spanAt[at] > 0) return m_spans[m_spanAt[at] - 1];
    return {row, col};
}

// ---------------------------------------------------------------- grid colours

void FlexGrid::setColor(GridColor which, const QColor& color) {
    m_colors[static_cast<int>(which)] = color;
    // The space beyond the last row and column is not covered by cells; the viewport fills it with
    // its palette's base colour.
    if (which == GridColor::BackBkg) {
        QPalette pal = viewport()->palette();
        pal.setColor(QPalette::Base, color);
        viewport()->setPalette(pal);
    }
    viewport()->update();
}

// ---------------------------------------------------------------- geometry

int FlexGrid::linePos(FlexAxis a, int i) const {
    // The header's position already has the scroll offset taken off. Adding it again for a fixed
    // line cancels the scrolling: scrolled by 200, the first heading goes from -200 back to 0.
    const int pos = header(a)->sectionViewportPosition(i);
    if (i >= m_model->fixedCount(a)) return pos;
    return pos + (a == FlexAxis::Rows ? verticalOffset() : horizontalOffset());
}

int FlexGrid::frozenSize(FlexAxis a) const {
    int size = 0;
    for (int i = 0; i < m_model->fixedCount(a); ++i)
        size += header(a)->sectionSize(i);
    return size;
}

// The line under a viewport position along one axis: a frozen heading
// where the headings lie, else whatever has scrolled there; -1 for none.
int FlexGrid::lineAt(FlexAxis a, int pos) const {
    // Past the headings the header's own look-up is right, as it takes the scroll offset into
    // account. Within them it would name the line that has scrolled underneath.
    if (pos >= frozenSize(a)) return header(a)->logicalIndexAt(pos);
    int acc = 0;
    for (int i = 0; i < m_model->fixedCount(a); ++i) {
        const int size = header(a)->sectionSize(i);
        // A hidden heading has size 0 and cannot be hit.
        if (size > 0 && pos >= acc && pos < acc + size) return i;
        acc += size;
    }
    return -1;
}

QRect FlexGrid::blockRect(const CellRange& b) const {
    int w = 0, h = 0;
    for (int c = b.col1; c <= b.col2; ++c)
        w += horizontalHeader()->sectionSize(c);
    for (int r = b.row1; r <= b.row2; ++r)
        h += verticalHeader()->sectionSize(r);
    // The block's first line decides whether it stays in place with the headings or scrolls.
    return {linePos(FlexAxis::Cols, b.col1), linePos(FlexAxis::Rows, b.row1), w, h};
}

QRect FlexGrid::cellRect(int row, int col) const {
    return blockRect(mergedRange(row, col));
}

std::pair<int, int> FlexGrid::cellAt(const QPoint& pos) const {
    const int r = lineAt(FlexAxis::Rows, pos.y());
    const int c = lineAt(FlexAxis::Cols, pos.x());
    // A miss on one axis makes the whole answer a miss, so callers need not handle a row without a
    // column.
    if (r < 0 || c < 0 || pos.x() < 0 || pos.y() < 0) return {-1, -1};
    return {r, c};
}

// Replaces Qt's scrolling, which knows nothing of the frozen headings and could leave a cell
// beneath them. The whole merged block is brought into view, and the hint is ignored.
void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid() || !m_model->isValid(index.row(), index.column())) return;
    const CellRange b = mergedRange(index.row(), index.column());
    scrollLineIntoView(FlexAxis::Rows, b.row1, b.row2);
    scrollLineIntoView(FlexAxis::Cols, b.col1, b.col2);
}

// Scrolls lines first..last (one merged block) into the part of the
// viewport that the frozen headings leave free; headings never scroll.
void FlexGrid::scrollLineIntoView(FlexAxis a, int first, int last) {
    const QHeaderView* h = header(a);
    if (first < m_model->fixedCount(a) || h->isSectionHidden(first)) return;
    const int start = h->sectionPosition(first);
    const int end = h->sectionPosition(last) + h->sectionSize(last);
    const int frozen = frozenSize(a);
    const int room = a == FlexAxis::Rows ? viewport()->height() : viewport()->width();
    QScrollBar* bar = a == FlexAxis::Rows ? verticalScrollBar() : horizontalScrollBar();
    const int off = a == FlexAxis::Rows ? verticalOffset() : horizontalOffset();
    // With an offset of 200, headings of 50 and a view of 300, the free part shows 250 to 500. A
    // line from 230 to 250 gives offset 180, just below the headings; one from 520 to 540 gives
    // 240, at the lower edge. A block larger than the free part is shown from its start.
    int v = off;
    if (start < off + frozen || end - start > room - frozen)
        v = start - frozen;
    else if (end > off + room)
        v = end - room;
    if (v != off) bar->setValue(v);
}

void FlexGrid::placeOverlay() {
    if (m_overlay) m_overlay->setGeometry(viewport()->rect());
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    // The base class moves the overlay along with the viewport's other children, so it has to run
    // before the overlay is put back.
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the viewport's children; the frozen headings stay put.
    placeOverlay();
    if (m_overlay) m_overlay->update();
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    // A scroll bar that came or went changed the view's width.
    fitToView();
    placeOverlay();
    placeEditor();
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitToView();
    placeOverlay();
}

void FlexGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // While the grid was out of sight fitToView left the columns at their own widths; now the
    // view's width counts.
    fitToView();
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(defaultPixels(FlexAxis::Rows));
        // Rows with a height of their own keep it. Those at the default store a negative size and
        // take the new font's height.
        for (int r = 0; r < rows(); ++r)
            if (m_model->lineInfo(FlexAxis::Rows, r).size < 0) applySize(FlexAxis::Rows, r);
        fitToView();
        if (m_editor) m_editor->setFont(font());
        placeEditor();
    }
}

// ---------------------------------------------------------------- current cell

CellRange FlexGrid::selection() const {
    // The selection may have been made upwards or to the left, so its corners are put in order for
    // the caller.
    return CellRange(m_row, m_col, m_rowSel, m_colSel).normalized();
}

// Moves the current cell and the selection's other corner, scrolls to them and emits the signals.
// The positions are not checked here, so callers such as select() must do it first.
void FlexGrid::setCurrent(int row, int col, int rowSel, int colSel) {
    // Compared before the fields are overwritten, as the signals below depend on what was there.
    const bool moved = row != m_row || col != m_col;
    const bool changed = moved || rowSel != m_rowSel || colSel != m_colSel;
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    if (moved)
        selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
    // The far corner first and the current cell second, so that the current cell is the one in
    // view when both do not fit.
    scrollTo(m_model->index(rowSel, colSel));
    if (moved) scrollTo(m_model->index(row, col));
    viewport()->update();
    // Signals come last, when fields and scrolling are settled, so a slot that asks for the
    // selection gets the new one. selChange goes out before enterCell, and selecting the same
    // block again emits neither.
    if (changed) emit selChange();
    if (moved) emit enterCell(row, col);
}

void FlexGrid::select(int row, int col) {
    select(CellRange(row, col));
}

// The first corner becomes the current cell, so the block is deliberately passed on as given: from
// (5, 2) to (1, 2) the current row is 5.
void FlexGrid::select(const CellRange& block) {
    checkCell(block.row1, block.col1);
    checkCell(block.row2, block.col2);
    // An open edit is finished before the cell changes. If finishEdit returns false the edit is
    // dropped, so the selection moves in either case.
    if (m_editor && !finishEdit()) cancelEdit();
    setCurrent(block.row1, block.col1, block.row2, block.col2);
}

// ---------------------------------------------------------------- text

QString FlexGrid::rowText(int row, const QString& sep) const {
    checkLine(FlexAxis::Rows, row);
    QStringList parts;
    parts.reserve(cols());
    // Hidden columns are included, so a text's place in the result matches its column number.
    for (int c = 0; c < cols(); ++c)
        parts << m_model->cell(row, c).text;
    return parts.join(sep);
}

// Writes a block with tabs between cells and a line end after each row, the last one too: two rows
// of a, b and c, d give two lines, "a tab b" and "c tab d". Tabs and line breaks inside a cell go
// out unchanged, and hidden cells are included.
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
