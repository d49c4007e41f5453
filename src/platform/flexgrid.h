#pragma once
// FlexGrid: the grid of the data view, the analysis tables and the dialogs.
//
// A table of text cells addressed by row and column from 0. The first
// fixedRows() rows and fixedCols() columns are headings: grey cells inside the
// grid that stay in place while the rest scrolls, never become current by
// keyboard or mouse and are never edited. Every row and column carries an
// integer code (rowData/colData) that the windows use to tell heading rows and
// transformed columns apart. Widths and heights are in twips; 0 hides.
//
// The current cell (row(), col()) and a selected block around it are kept by
// the grid itself. Changes of the current cell made by the user, and by
// moveTo()/moveCurrent() which stand for the user's keys, first offer
// beforeRowColChange() a veto; every change of the current cell, by code too,
// then raises enterCell().
//
// Editing happens in one editor over the current cell. startEdit() (the F2
// key) asks beforeEdit(), which may refuse and may choose a drop-down list
// with setComboList(). finishEdit() (Enter, a click elsewhere, the focus
// leaving the grid) asks validateEdit(), which may refuse and keep the editor
// open; otherwise the text is stored and afterEdit() follows. cancelEdit()
// (Escape) drops the typed text and raises nothing. A check-box cell is
// edited by a click or the space bar: beforeEdit(), the box flips, afterEdit().
// Keys sent to the grid while its editor is open go to the editor; a key the
// editor does not take goes on to the grid's parents, once.
//
// The grid counts as focused while it or its editor holds the keyboard focus:
// moving the focus between the two is no focus change, and gridFocusIn() and
// gridFocusOut() report only real ones. Before gridFocusOut() an open edit is
// finished, so the handler sees the typed value in the cell. Focus that goes
// to another window (a message box, a dialog) is not a focus change.

#include "platform/flexgridmodel.h"

#include <QStringList>
#include <QTableView>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class QLineEdit;
class QComboBox;

namespace vx {

// The grid's own colours: of the scrollable cells, the fixed cells and the
// selected cells (the current cell keeps its own), and of the area beyond
// the last cell. A cell's own colour wins over Back/Fore and their fixed
// counterparts, not over the selection's.
enum class GridColor { Back, Fore, BackFixed, ForeFixed, BackSel, ForeSel, BackBkg };
inline constexpr int GridColorCount = static_cast<int>(GridColor::BackBkg) + 1;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- size ----
    int rows() const { return m_model->rows(); }
    int cols() const { return m_model->cols(); }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_model->fixedRows(); }
    int fixedCols() const { return m_model->fixedCols(); }
    void setFixedRows(int n); // clipped to rows()
    void setFixedCols(int n); // clipped to cols()
    bool isFixedCell(int row, int col) const { return m_model->isFixed(row, col); }

    // Empties every cell (text, colours, alignment, bold, check box), every
    // row and column code, merge and wrap switch, and ends the giving way of
    // a column. Sizes, widths, column alignments and drop-down lists stay.
    void clear();
    // Empties the text and format of the scrollable cells only.
    void clearScrollable();

    // ---- cells (out-of-range addresses raise VxError::subscript) ----
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setText(const CellRange& range, const QString& text); // every cell of the block
    // The texts of a row from column 0 on, as one change: for filling large tables.
    void setRowTexts(int row, const QStringList& texts);
    // Writes "|"-separated captions into row 0 from column 0 on; captions
    // beyond the last column are dropped.
    void setColumnCaptions(const QString& captions);
    int rowData(int row) const;
    void setRowData(int row, int code);
    int colData(int col) const;
    void setColData(int col, int code);

    // Effective colours: the cell's own, else the grid's for its kind.
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;
    // An invalid colour gives the cells back the grid's colour.
    void setCellBackColor(const CellRange& range, const QColor& color);
    void setCellForeColor(const CellRange& range, const QColor& color);
    Qt::Alignment cellAlignment(int row, int col) const; // effective
    void setCellAlignment(const CellRange& range, Qt::Alignment align);
    bool cellBold(int row, int col) const;
    void setCellBold(const CellRange& range, bool bold);
    CheckState cellChecked(int row, int col) const;
    void setCellChecked(const CellRange& range, CheckState state);

    // ---- columns and rows; col/row -1 means every one ----
    // Sizes here are twips; QTableView's pixel rowHeight/setRowHeight are
    // hidden by these on purpose.
    int colWidth(int col) const; // twips
    void setColWidth(int col, int twips);
    // Widens the column (every column for -1) to the widest text of its
    // cells, so that none is cut; a block of cells merged across columns
    // widens its last shown column by what the others leave over, and a
    // hidden column stays hidden.
    void widenColToText(int col);
    // Asks the window for the width that shows every column whole (with a
    // vertical scroll bar), as far as four fifths of the screen; beyond that
    // the grid scrolls sideways.
    void askForColumnsWidth();
    // The width (twips) of a column of check boxes: the style's box with the
    // margins a cell keeps either side of it.
    int checkBoxColWidth() const;
    // The same for the texts of rows firstRow .. lastRow only: a list that
    // grows widens its columns to each new block of rows.
    void widenColToText(int col, int firstRow, int lastRow);
    int rowHeight(int row) const; // twips
    void setRowHeight(int row, int twips);
    // The column that gives way (-1: none): while the columns together are
    // wider than the grid's view, it is shown narrower than its width (down
    // to leastTwips, never wider than its width), so that the columns after
    // it come into view; it widens again as the view does. Its width stays
    // what was set (colWidth).
    void setGivingCol(int col, int leastTwips);
    int givingCol() const { return m_givingCol; }
    // The most of the view's width the fixed columns take together (0: no
    // limit). While they are wider, the widest of them are shown narrower,
    // as far as leastTwips each, so that the scrolling columns stay in view;
    // their texts are cut with "…" and shown whole under the mouse. Their
    // widths stay what was set (colWidth), and they widen again as the view
    // does. clear() ends the limit.
    void setFixedColsShare(double share, int leastTwips);
    double fixedColsShare() const { return m_fixedShare; }
    // How the texts of a column that do not fit their cells on one line are
    // shortened, in place of a cut at the end: `cut` gives what of a text to
    // show in a width (pixels) in a font, so that a column of texts alike at
    // their start can show what tells each apart. Where it gives nothing, or
    // a text still too wide, the text is cut at its end. The cell keeps its
    // text, and the mouse resting on it shows it whole. An empty function
    // ends it; clear() ends every column's.
    using TextCut = std::function<QString(const QString& text, const QFont& font, int width)>;
    void setColTextCut(int col, TextCut cut);
    // A row whose texts break between words onto as many lines as their
    // cells' widths need: it is shown as high as they take, never lower
    // than its height, and follows the widths of the columns.
    void setRowWrap(int row, bool on);
    // The most lines a wrapping row takes (0: as many as its texts need): a
    // text that needs more shows its first lines, the last cut with "…",
    // and shows whole under the mouse. clear() ends the limit.
    void setWrapLinesMost(int lines);
    bool rowWrap(int row) const;
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment align);
    Qt::Alignment fixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment align);
    // The drop-down list of a column ("a|b|c"); empty for plain text.
    QString colComboList(int col) const;
    void setColComboList(int col, const QString& items);
    // The most characters the cell editor of a column takes, typed or
    // pasted; 0 (the default) sets no limit.
    int colMaxLength(int col) const;
    void setColMaxLength(int col, int chars);
    // The drop-down list of the next edit, for every column; usually set by a
    // beforeEdit() handler. It wins over the column's list while not empty.
    // setComboItems takes the items as a list, for items that may hold "|"
    // themselves (names the user typed).
    QString comboList() const { return m_comboItems.join(QLatin1Char('|')); }
    void setComboList(const QString& items);
    void setComboItems(const QStringList& items) { m_comboItems = items; }

    // ---- merging ----
    bool mergeCells() const { return m_mergeOn; }
    void setMergeCells(bool on);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool on); // row -1: every row
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool on); // col -1: every column
    // The block shown as one cell that holds (row, col); the cell alone when
    // it is not merged.
    CellRange mergedRange(int row, int col) const;

    // While one of these lives, changes to the cells tell the view nothing:
    // when the outermost one ends, the view hears once of everything that
    // changed and the merged blocks are searched once. For filling large
    // grids cell by cell; what the grid reports stays current throughout.
    class HeldUpdates {
    public:
        explicit HeldUpdates(FlexGrid& grid);
        ~HeldUpdates();
        HeldUpdates(const HeldUpdates&) = delete;
        HeldUpdates& operator=(const HeldUpdates&) = delete;

    private:
        FlexGrid& m_grid;
    };

    // ---- grid colours ----
    QColor color(GridColor which) const { return m_colors[static_cast<int>(which)]; }
    void setColor(GridColor which, const QColor& color);

    // The tooltip shown over any cell; empty for none.
    void setGridToolTip(const QString& text) { m_toolTip = text; }
    QString gridToolTip() const { return m_toolTip; }

    // ---- current cell and selection ----
    int row() const { return m_row; }
    int col() const { return m_col; }
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    // The selected block, normalized.
    CellRange selection() const;
    // Makes (row, col) current and the block up to the other corner selected,
    // as code does: no veto, enterCell() when the current cell changed,
    // selChange() when the block changed. An open edit is finished first, or
    // dropped when its validation refuses it.
    void select(int row, int col);
    void select(const CellRange& block);
    // Moves the current cell as the user's keys do: into the scrollable cells,
    // past hidden rows and columns, after finishing an open edit and with the
    // veto of beforeRowColChange(). True when the current cell moved.
    bool moveTo(int row, int col);
    bool moveCurrent(int dRow, int dCol);
    // Scrollable rows that fit the visible height: one page for Page Up/Down.
    int pageRows() const;

    // ---- editing ----
    bool isEditable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }
    bool isEditing() const { return m_editor != nullptr; }
    // Opens the editor on the current cell (F2). False when the grid is not
    // editable, the cell is fixed, holds a check box, or beforeEdit refused.
    bool startEdit();
    // As startEdit, with the editor's text replaced by initialText (typing).
    // A text the editor's validator refuses opens no editor.
    bool startEdit(const QString& initialText);
    // Called with each line editor the grid opens, before it is given its
    // text, to set it up for the cell (a validator of its own, say).
    void setEditorSetup(std::function<void(QLineEdit*, int row, int col)> setup) {
        m_editorSetup = std::move(setup);
    }
    // The text in the open editor; empty when none is open.
    QString editText() const;
    // Replaces the editor's text; false when no editor is open.
    bool setEditText(const QString& text);
    // Validates and stores the edit; false when validateEdit refused it (the
    // editor stays open). True when no edit was open.
    bool finishEdit();
    void cancelEdit();
    // The open editor (a QLineEdit or a QComboBox), or null.
    QWidget* editor() const;

    bool hasGridFocus() const { return m_gridFocus; }

    // ---- mouse and geometry ----
    // The cell under a point of the viewport, taking the fixed rows and
    // columns into account; (-1, -1) outside the cells.
    std::pair<int, int> cellAt(const QPoint& viewportPos) const;
    // Where a cell is drawn in the viewport (its merged block's rectangle).
    QRect cellRect(int row, int col) const;
    // The cell under the mouse at its last move over the grid; -1 outside.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    // Whether the user may widen or narrow a shown column by dragging its
    // right edge in the heading rows; userColResized() follows each drag.
    bool userColResize() const { return m_userColResize; }
    void setUserColResize(bool on);

    // ---- text ----
    // The texts of every column of one row joined by sep.
    QString rowText(int row, const QString& sep = QStringLiteral("\t")) const;
    // The texts of a block: cells joined by TAB, every line ended by CR LF.
    QString plainText(const CellRange& block) const;
    // What a cell shows of its text in its block as the block is now wide
    // and high: each line that is too long for the block cut and ended by
    // "…" (a wrapping row breaks its text between words instead, as far as
    // it is high enough). The mouse resting on a cut cell shows the whole
    // text (else the grid's tooltip, if any).
    QString shownText(int row, int col) const;
    // The lines a wrapping row breaks a text into at a width (pixels):
    // between words, and inside a word wider than the width.
    static QStringList wrappedLines(const QString& text, const QFont& font, int width);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void enterCell(int row, int col);
    void beforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool* cancel);
    void selChange();
    void beforeEdit(int row, int col, bool* cancel);
    void validateEdit(int row, int col, bool* cancel);
    void afterEdit(int row, int col);
    // Keys typed into the editor: *keyAscii is the character's code (13 for
    // Enter, 8 for Backspace); set it to 0 to swallow the key or to another
    // code to type that character instead.
    void keyPressEdit(int row, int col, int* keyAscii);
    // Every key pressed in the editor, before it acts; *key is a Qt::Key,
    // set it to 0 to swallow the key.
    void keyDownEdit(int row, int col, int* key, Qt::KeyboardModifiers modifiers);
    // The same two for keys pressed while no editor is open.
    void keyPress(int* keyAscii);
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);
    void cellClicked(int row, int col, Qt::MouseButton button);
    void mouseMoved(int row, int col);
    void userColResized(int col);
    void gridFocusIn();
    void gridFocusOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Painting (flexgridpaint.cpp): the delegate paints the scrolling cells,
    // the overlay the frozen headings, both through paintCell.
    class Delegate;
    class Overlay;
    void installPainters();
    void paintCell(QPainter* p, const QRect& rect, int row, int col) const;
    // Where a cell's text goes in its block's rectangle: inside the margins
    // and right of its check box.
    QRect textArea(const QRect& rect, const FlexCell& cell) const;
    // What of the text shows in room of that size in the font.
    static QString fittedText(const QString& text, const QFont& font, QSize room, bool wrap);
    // The lines a wrapping row shows of a text at a width: as many as it
    // needs, or the first of them to the limit, the last cut with "…".
    QStringList wrappedShown(const QString& text, const QFont& font, int width) const;
    // The same for a cell of a column: through its column's cut, if any,
    // where one line is too long.
    QString fittedText(int col, const QString& text, const QFont& font, QSize room, bool wrap) const;
    static int wrappedPixels(const QStringList& lines, const QFont& font);
    // The pixels a wrapping row needs for its texts in the columns' widths.
    int wrappedRowPixels(int row) const;
    // The giving column's shown width and the wrapping rows' heights, for
    // the view and the widths as they are now.
    void fitToView();
    void paintFrozen(QPainter* p, const QRect& clip) const;

    // Interface and geometry (flexgrid.cpp).
    void checkCell(int row, int col) const;
    void checkLine(FlexAxis a, int i) const;
    CellRange clip(const CellRange& range) const;
    // The first and last line an operation on line i applies to: i itself,
    // or every line for -1.
    std::pair<int, int> targets(FlexAxis a, int i) const;
    template <typename Change> void changeCells(const CellRange& range, bool text, Change change);
    // A cell's colour when it is not selected: its own, else the grid's.
    QColor cellColor(int row, int col, bool fore) const;
    // textChanged: the texts may have changed, and with them the merged blocks.
    void touched(const CellRange& range, bool textChanged = true);
    void layoutChanged();
    // Finds the merged blocks again if a text or switch may have changed
    // them; the view's own spans follow in updateSpans().
    void indexSpans() const;
    void updateSpans();
    // A merge switch, the size or the fixed lines changed: search again,
    // now or when held updates are given.
    void mergesChanged();
    void resizeLines(FlexAxis a, int n);
    void setFixedLines(FlexAxis a, int n);
    int lineSize(FlexAxis a, int i) const; // twips
    void setLineSize(FlexAxis a, int i, int twips);
    void setLineMerge(FlexAxis a, int i, bool on);
    void applySize(FlexAxis a, int i);
    int dpi(FlexAxis a) const;
    int defaultPixels(FlexAxis a) const;
    QHeaderView* header(FlexAxis a) const;
    bool isShown(FlexAxis a, int i) const;
    // Positions in the viewport, with the fixed rows and columns frozen.
    int linePos(FlexAxis a, int i) const;
    int frozenSize(FlexAxis a) const;
    int lineAt(FlexAxis a, int pos) const;
    QRect blockRect(const CellRange& block) const;
    void scrollLineIntoView(FlexAxis a, int first, int last);
    void placeOverlay();
    void setCurrent(int row, int col, int rowSel, int colSel);

    // Input and editing (flexgridinput.cpp).
    // The first (dir < 0) or last (dir > 0) shown scrollable line; -1 if none.
    int scrollEnd(FlexAxis a, int dir) const;
    int step(FlexAxis a, int from, int steps) const;
    std::optional<std::pair<int, int>> keyTarget(int key, bool ctrl, int fromRow,
                                                 int fromCol) const;
    bool userMove(int row, int col, bool extend);
    bool openEditor(const QString* initialText);
    void closeEditor(bool keepFocus);
    void placeEditor();
    bool handleEditorKey(QKeyEvent* event);
    bool toggleCheck();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool isInside(const QWidget* w) const;
    // The column whose right edge lies under a point of the heading rows,
    // when the user may resize columns; -1 otherwise.
    int colEdgeAt(const QPoint& viewportPos) const;

    FlexGridModel* m_model;
    QWidget* m_overlay = nullptr;
    mutable std::vector<CellRange> m_spans;
    // rows*cols: index into m_spans + 1, 0 when none; empty when m_spans is.
    mutable std::vector<int> m_spanAt;
    mutable size_t m_spanCells = 0;    // the rows*cols that m_spanAt was made for
    mutable bool m_spansDirty = false;     // the blocks must be searched again
    mutable bool m_viewSpansStale = false; // the view's spans lag behind m_spans
    int m_held = 0;                        // HeldUpdates alive
    std::optional<CellRange> m_heldRange;  // cells changed while held
    bool m_mergeOn = false;
    int m_givingCol = -1;
    int m_givingLeast = 0;       // twips
    double m_fixedShare = 0;     // of the view's width, 0 for none
    int m_fixedLeast = 0;        // twips
    std::vector<int> m_wrapRows; // the rows that wrap, in no order
    int m_wrapMost = 0;          // lines, 0 for no limit
    std::map<int, TextCut> m_textCuts; // by column
    // What the columns' cuts gave, by column, font, width and text: a cell is
    // painted and asked for its tooltip again and again.
    mutable std::map<std::tuple<int, QString, int, QString>, QString> m_cutTexts;
    bool m_fitting = false;      // fitToView is at work
    std::array<QColor, GridColorCount> m_colors;
    QString m_toolTip;

    int m_row = -1, m_col = -1, m_rowSel = -1, m_colSel = -1;
    bool m_editable = false;
    std::function<void(QLineEdit*, int, int)> m_editorSetup;
    QStringList m_comboItems;
    QWidget* m_editor = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QComboBox* m_combo = nullptr;
    int m_editRow = -1, m_editCol = -1;
    bool m_inValidate = false;
    // The key press last seen by the viewport: one the editor declined.
    const QEvent* m_keyDeclined = nullptr;
    bool m_gridFocus = false;
    bool m_dragSelecting = false;
    int m_mouseRow = -1, m_mouseCol = -1;
    bool m_userColResize = false;
    int m_resizeCol = -1;      // the column whose edge is being dragged
    int m_resizeFrom = 0;      // where the drag began, and the width then
    int m_resizeFromWidth = 0; // (pixels)
};

} // namespace vx
