// The grid driven as a user and its windows drive it: offscreen, with real
// key and mouse events.

#include "platform/flexgrid.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/vxerror.h"

#include "support/errors.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using vx::CellRange;
using vx::CheckState;
using vx::FlexGrid;
using vx::GridColor;

namespace {

// A shown, active window holding a grid and one other focusable control.
struct Window {
    QWidget host;
    FlexGrid* grid;
    QLineEdit* other;

    explicit Window(int rows = 6, int cols = 5, int fixedRows = 1, int fixedCols = 1) {
        auto* layout = new QVBoxLayout(&host);
        grid = new FlexGrid;
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        host.resize(500, 400);
        grid->setRows(rows);
        grid->setCols(cols);
        grid->setFixedRows(fixedRows);
        grid->setFixedCols(fixedCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        host.show();
        QApplication::setActiveWindow(&host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    void focusGrid() {
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Clicks the middle of a cell where the user sees it.
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(grid->viewport(), button, mods, grid->cellRect(row, col).center());
    }
    // Types into whatever holds the keyboard focus.
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
};

} // namespace

TEST(FlexGrid, SizeTextAndCodes) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    g.setFixedRows(9); // clipped to the rows there are
    EXPECT_EQ(g.fixedRows(), 4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    EXPECT_TRUE(g.isFixedCell(0, 2));
    EXPECT_TRUE(g.isFixedCell(3, 0));
    EXPECT_FALSE(g.isFixedCell(1, 1));
    // The current cell starts at the first scrollable cell.
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);

    g.setText(CellRange(1, 1, 2, 2), QStringLiteral("x"));
    EXPECT_EQ(g.text(2, 2), "x");
    EXPECT_EQ(g.text(1, 0), "");
    g.setRowData(0, 1);
    g.setColData(2, 101);
    EXPECT_EQ(g.rowData(0), 1);
    EXPECT_EQ(g.colData(2), 101);

    g.setColumnCaptions(" |Source|SS|DF"); // more captions than columns
    EXPECT_EQ(g.rowText(0, "/"), " /Source/SS");

    // Growing keeps what is there; new cells are empty.
    g.setRows(6);
    EXPECT_EQ(g.text(2, 2), "x");
    EXPECT_EQ(g.text(5, 2), "");

    for (auto bad : {std::pair{6, 0}, std::pair{0, 3}, std::pair{-1, 0}}) {
        EXPECT_EQ(vx::test::errorNumberOf([&] { g.text(bad.first, bad.second); }),
                  vx::ErrSubscript);
        EXPECT_EQ(vx::test::errorNumberOf([&] { g.setText(bad.first, bad.second, "y"); }),
                  vx::ErrSubscript);
    }
    EXPECT_EQ(vx::test::errorNumberOf([&] { g.setCellBackColor(CellRange(0, 0, 9, 0), Qt::red); }),
              vx::ErrSubscript);
}

TEST(FlexGrid, ClearEmptiesCellsAndCodesButKeepsShape) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setText(CellRange(0, 0, 2, 2), QStringLiteral("t"));
    g.setCellBackColor(CellRange(2, 2), Qt::red);
    g.setCellBold(CellRange(2, 2), true);
    g.setCellChecked(CellRange(1, 1), CheckState::Checked);
    g.setRowData(1, 7);
    g.setColData(1, 3);
    g.setMergeRow(0, true);
    g.setColWidth(2, 0);
    g.setColAlignment(1, Qt::AlignRight);

    g.clearScrollable();
    EXPECT_EQ(g.text(0, 1), "t"); // headings stay
    EXPECT_EQ(g.text(1, 0), "t");
    EXPECT_EQ(g.text(2, 2), "");
    EXPECT_EQ(g.cellBackColor(2, 2), g.color(GridColor::Back));
    EXPECT_EQ(g.rowData(1), 7); // codes are not cells

    g.clear();
    EXPECT_EQ(g.text(0, 0), "");
    EXPECT_FALSE(g.cellBold(2, 2));
    EXPECT_EQ(g.cellChecked(1, 1), CheckState::None);
    EXPECT_EQ(g.rowData(1), 0);
    EXPECT_EQ(g.colData(1), 0);
    EXPECT_FALSE(g.mergeRow(0));
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.colAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(FlexGrid, WidthsAndHeightsInTwipsZeroHides) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(4);
    const int dpi = g.logicalDpiX();
    EXPECT_EQ(g.colWidth(0), 960); // the default
    struct Case {
        int twips;
        bool hidden;
    };
    for (const Case c :
         {Case{800, false}, Case{600, false}, Case{0, true}, Case{4000, false}, Case{1, false}}) {
        g.setColWidth(1, c.twips);
        EXPECT_EQ(g.colWidth(1), c.twips);
        EXPECT_EQ(g.isColumnHidden(1), c.hidden) << c.twips;
        if (!c.hidden) {
            EXPECT_EQ(g.columnWidth(1), vx::twipsToPixels(c.twips, dpi)) << c.twips;
        }
    }
    g.setColWidth(-1, 720);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.colWidth(c), 720);

    g.setRowHeight(1, 0);
    EXPECT_TRUE(g.isRowHidden(1));
    EXPECT_EQ(g.rowHeight(1), 0);
    // A standard height read back and set again restores the row exactly.
    const int standard = g.rowHeight(0);
    g.setRowHeight(1, standard);
    EXPECT_FALSE(g.isRowHidden(1));
    EXPECT_EQ(g.QTableView::rowHeight(1), g.QTableView::rowHeight(0));
}

// A column widens to its widest text, bold included; a block merged across
// columns widens its last shown column; a narrower text and a hidden column
// leave the width alone.
TEST(FlexGrid, ColumnsWidenToTheirTexts) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(5);
    g.setColWidth(-1, 500);
    g.setText(0, 0, QStringLiteral("Temperature zone (220 v 250)"));
    g.setText(1, 0, QStringLiteral("x"));
    g.setText(0, 1, QStringLiteral("ab"));
    g.setText(1, 2, QStringLiteral("0.001462"));
    g.setCellBold(CellRange(1, 2), true);
    for (int c = 1; c <= 4; ++c) g.setText(2, c, QStringLiteral("A long heading over three shown columns"));
    g.setMergeCells(true);
    g.setMergeRow(2, true);
    g.setText(0, 4, QStringLiteral("hidden but long enough to widen"));
    g.setColWidth(4, 0);
    g.widenColToText(-1);

    QFont bold = g.font();
    bold.setBold(true);
    const auto room = [&](int from, int to) {
        int w = 0;
        for (int c = from; c <= to; ++c) w += g.columnWidth(c);
        return w - 7;
    };
    const QFontMetrics plain(g.font());
    EXPECT_LE(plain.horizontalAdvance(g.text(0, 0)), room(0, 0));
    EXPECT_EQ(g.colWidth(1), 500);
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(g.text(1, 2)), room(2, 2));
    EXPECT_LE(plain.horizontalAdvance(g.text(2, 1)), room(1, 3));
    EXPECT_EQ(g.colWidth(4), 0);
    const int widened = g.colWidth(0);
    g.setText(0, 0, QStringLiteral("short"));
    g.widenColToText(0);
    EXPECT_EQ(g.colWidth(0), widened);
}

// Numbers are widened to what the font measures of each, whatever their
// digits, in plain and bold, with texts of other kinds in the same column.
TEST(FlexGrid, ColumnsOfNumbersWidenToEachNumbersWidth) {
    const std::vector<QStringList> columns = {
        {"1", "7"},
        {"12345", "1E+30", "-1.25", "1,2-3"},
        {"111.11", "888.88", "404.04"},
        {"-0.5", "1E+30", "-7,25e-3", "0"},
        {"11111111111111111111111", "12.5", "Low"},
        {"2.5", "High", "2.5", "High", "19.75"},
    };
    for (const bool bold : {false, true}) {
        FlexGrid g;
        g.setRows(5);
        g.setCols(int(columns.size()));
        g.setColWidth(-1, 15);
        QFont font = g.font();
        font.setBold(bold);
        const QFontMetrics fm(font);
        std::vector<int> widest(columns.size(), 0);
        for (size_t c = 0; c < columns.size(); ++c)
            for (int r = 0; r < columns[c].size(); ++r) {
                g.setText(r, int(c), columns[c][r]);
                g.setCellBold(CellRange(r, int(c)), bold);
                widest[c] = std::max(widest[c], fm.horizontalAdvance(columns[c][r]));
            }
        g.widenColToText(-1);
        for (size_t c = 0; c < columns.size(); ++c)
            // The grid's 9 pixels of margin around a text.
            EXPECT_EQ(g.colWidth(int(c)), vx::pixelsToTwips(widest[c] + 9, g.logicalDpiX()))
                << "column " << c << (bold ? " bold" : "");
    }
}

// Cells filled under held updates: the grid answers from the new texts at
// once, the view hears of all the changes in one notice when the outermost
// hold ends, and shows the merged blocks.
TEST(FlexGrid, HeldUpdatesNotifyOnceAndKeepBlocksCurrent) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(6);
    g.setMergeCells(true);
    g.setMergeRow(0, true);
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
    {
        const FlexGrid::HeldUpdates outer(g);
        {
            const FlexGrid::HeldUpdates inner(g);
            g.setText(0, 1, QStringLiteral("A"));
            g.setText(0, 2, QStringLiteral("A"));
            EXPECT_EQ(g.mergedRange(0, 2), CellRange(0, 1, 0, 2));
        }
        g.setCellBackColor(CellRange(2, 5), Qt::red);
        g.setText(3, 0, QStringLiteral("gone"));
        g.setRows(3);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(g.text(0, 1), QStringLiteral("A"));
    }
    ASSERT_EQ(changed.count(), 1);
    const auto from = changed[0][0].value<QModelIndex>(), to = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(std::pair(from.row(), from.column()), std::pair(0, 0));
    EXPECT_EQ(std::pair(to.row(), to.column()), std::pair(2, 5)); // within the rows left
    EXPECT_EQ(g.columnSpan(0, 1), 2);

    // Without a hold every change is told at once.
    g.setText(0, 3, QStringLiteral("A"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(g.columnSpan(0, 1), 3);
}

// A list grown in blocks of rows, as a long search fills it: without merged
// cells every cell stands alone; merging switched on later finds its blocks
// in the new rows; a column widens to the texts of the rows asked for.
TEST(FlexGrid, AListGrownInBlocksOfRows) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.setFixedRows(1);
    for (int block = 0; block < 3; ++block) {
        const FlexGrid::HeldUpdates hold(g);
        const int first = g.rows();
        g.setRows(first + 100);
        for (int r = first; r < g.rows(); ++r)
            g.setRowTexts(r, {QStringLiteral("x"), QStringLiteral("x"), QString::number(r)});
    }
    ASSERT_EQ(g.rows(), 301);
    EXPECT_EQ(g.text(300, 2), "300");
    EXPECT_EQ(g.mergedRange(250, 1), CellRange(250, 1));
    g.setMergeCells(true);
    g.setMergeRow(250, true);
    EXPECT_EQ(g.mergedRange(250, 1), CellRange(250, 0, 250, 1));
    EXPECT_EQ(g.columnSpan(250, 0), 2);
    g.setMergeRow(250, false);
    EXPECT_EQ(g.mergedRange(250, 1), CellRange(250, 1));
    EXPECT_EQ(g.columnSpan(250, 0), 1);

    g.setColWidth(2, 15);
    g.setText(10, 2, QStringLiteral("a text much wider than any number"));
    const int wide = QFontMetrics(g.font()).horizontalAdvance(g.text(10, 2));
    g.widenColToText(2, 200, 300);
    EXPECT_LT(g.columnWidth(2), wide);
    g.widenColToText(2, 1, 20);
    EXPECT_GE(g.columnWidth(2), wide);
}

TEST(FlexGrid, EffectiveColoursAndAlignment) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColor(GridColor::Back, QColor(1, 2, 3));
    g.setColor(GridColor::BackFixed, QColor(224, 224, 224));
    g.setColor(GridColor::Fore, Qt::black);
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(1, 2, 3));
    EXPECT_EQ(g.cellBackColor(0, 1), QColor(224, 224, 224));
    g.setCellBackColor(CellRange(1, 1, 2, 2), Qt::yellow);
    g.setCellForeColor(CellRange(2, 2), Qt::red);
    EXPECT_EQ(g.cellBackColor(2, 1), QColor(Qt::yellow));
    EXPECT_EQ(g.cellForeColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(g.cellForeColor(1, 1), QColor(Qt::black));
    g.setCellBackColor(CellRange(1, 1), QColor()); // back to the grid's colour
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(1, 2, 3));

    // Alignment: the cell's own, else the fixed alignment for a heading,
    // else the column's, else left and centre.
    const auto h = [&](int r, int c) { return g.cellAlignment(r, c) & Qt::AlignHorizontal_Mask; };
    EXPECT_EQ(g.cellAlignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);
    g.setColAlignment(-1, Qt::AlignRight | Qt::AlignVCenter);
    g.setFixedAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    g.setCellAlignment(CellRange(2, 1), Qt::AlignHCenter);
    EXPECT_EQ(h(1, 2), Qt::AlignRight);   // column
    EXPECT_EQ(h(0, 2), Qt::AlignLeft);    // fixed heading of that column
    EXPECT_EQ(h(0, 1), Qt::AlignRight);   // heading without its own fixed alignment
    EXPECT_EQ(h(2, 1), Qt::AlignHCenter); // the cell's own
    EXPECT_TRUE(g.cellAlignment(2, 1) & Qt::AlignVCenter);
}

TEST(FlexGrid, CellsShowTheColoursTheyReport) {
    // Empty cells, so that the middle of each shows its background.
    Window w(6, 5, 1, 1);
    FlexGrid& g = *w.grid;
    g.setText(CellRange(0, 0, 5, 4), QString());
    const QColor body(250, 250, 250), sel(10, 20, 200), own(200, 30, 30);
    g.setColor(GridColor::Back, body);
    g.setColor(GridColor::BackSel, sel);
    g.setCellBackColor(CellRange(2, 2, 4, 2), own);
    g.select(CellRange(2, 2, 3, 3)); // current cell (2, 2)
    QApplication::processEvents();
    const QImage shot = g.viewport()->grab().toImage();
    struct Case {
        int row, col;
        QColor shown;
    };
    for (const Case& c : {
             Case{2, 2, own},  // the current cell keeps its own colour
             Case{3, 2, sel},  // the selection wins over a cell's own colour
             Case{3, 3, sel},  // and over the grid's
             Case{4, 2, own},  // outside the selection: its own
             Case{4, 3, body}, // else the grid's
         }) {
        EXPECT_EQ(shot.pixelColor(g.cellRect(c.row, c.col).center()), c.shown)
            << c.row << "," << c.col;
        if (c.shown != sel) {
            EXPECT_EQ(g.cellBackColor(c.row, c.col), c.shown);
        }
    }
}

TEST(FlexGrid, TooltipOverTheCells) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setGridToolTip("A x B");
    const QPoint at = g.cellRect(2, 2).center();
    QHelpEvent help(QEvent::ToolTip, at, g.viewport()->mapToGlobal(at));
    QApplication::sendEvent(g.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "A x B");
    QToolTip::hideText();
}

// Fixed columns wider together than their share of the view: the widest
// give way first, to no less than the least width, and widen again as the
// view does; their widths stay as set, and without the share they are
// shown whole again.
TEST(FlexGrid, FixedColumnsTakeNoMoreThanTheirShareOfTheView) {
    Window w(6, 8, 1, 3);
    FlexGrid& g = *w.grid;
    const int dpi = g.logicalDpiX();
    g.setColWidth(0, 600);
    g.setColWidth(1, 6000);
    g.setColWidth(2, 3000);
    const auto frozen = [&] { return g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2); };
    const int whole0 = g.columnWidth(0), whole1 = g.columnWidth(1), whole2 = g.columnWidth(2);
    ASSERT_GT(whole1 + whole2, g.viewport()->width() / 2);

    g.setFixedColsShare(0.5, 800);
    QApplication::processEvents();
    EXPECT_LE(frozen(), g.viewport()->width() / 2);
    EXPECT_GE(frozen(), g.viewport()->width() / 2 - 2);
    EXPECT_EQ(g.columnWidth(0), whole0); // narrower than the others' cap
    EXPECT_EQ(g.columnWidth(1), g.columnWidth(2)); // both at the cap
    EXPECT_EQ(g.colWidth(1), 6000);
    EXPECT_EQ(g.cellRect(0, 3).left(), frozen());

    // A view wide enough takes them whole; a narrow one no less than least.
    w.host.resize(1400, 400);
    QApplication::processEvents();
    EXPECT_EQ(g.columnWidth(1), whole1);
    EXPECT_EQ(g.columnWidth(2), whole2);
    w.host.resize(150, 400);
    QApplication::processEvents();
    EXPECT_EQ(g.columnWidth(1), vx::twipsToPixels(800, dpi));
    EXPECT_EQ(g.columnWidth(0), whole0);

    // Columns that stop being fixed, and the share's end, show whole again.
    w.host.resize(500, 400);
    QApplication::processEvents();
    g.setFixedCols(2);
    EXPECT_EQ(g.columnWidth(2), whole2);
    g.setFixedColsShare(0, 0);
    EXPECT_EQ(g.columnWidth(1), whole1);
}

// A wrapping row breaks a text between words onto lines, and a word wider
// than its column inside the word: every letter shows, and the row is as
// high as the lines.
TEST(FlexGrid, AWrappingRowBreaksAWordWiderThanItsColumn) {
    Window w(4, 4, 1, 1);
    FlexGrid& g = *w.grid;
    const QString name = QStringLiteral("Batch 2026-11-03 Walzstraßenlinienprüfung ü2");
    g.setText(0, 1, name);
    g.setColWidth(1, 900);
    g.setRowWrap(0, true);
    QApplication::processEvents();
    EXPECT_EQ(g.shownText(0, 1), name);
    const QFontMetrics fm(g.font());
    const QStringList lines = FlexGrid::wrappedLines(name, g.font(), g.cellRect(0, 1).width() - 7);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.join(QString()).remove(u' '), QString(name).remove(u' '));
    for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l), g.cellRect(0, 1).width() - 7) << l.toStdString();
    EXPECT_GE(g.cellRect(0, 1).height(), fm.height() + (lines.size() - 1) * fm.lineSpacing() + 3);
    // Under the mouse no tooltip repeats what the cell shows whole.
    const QPoint at = g.cellRect(0, 1).center();
    QHelpEvent help(QEvent::ToolTip, at, g.viewport()->mapToGlobal(at));
    QApplication::sendEvent(g.viewport(), &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(FlexGrid, MergedBlocks) {
    // Row 0 and column 3 may merge. Row 0 holds "T T" over the two fixed
    // columns, "A A" and "B" over the scrollable ones, "" twice at the end.
    FlexGrid g;
    g.setRows(5);
    g.setCols(7);
    g.setFixedRows(1);
    g.setFixedCols(2);
    const QStringList row0 = {"T", "T", "T", "A", "A", "", ""};
    for (int c = 0; c < 7; ++c)
        g.setText(0, c, row0[c]);
    for (int r = 1; r < 5; ++r)
        g.setText(r, 3, r < 4 ? "v" : "w");
    g.setMergeRow(0, true);
    g.setMergeCol(3, true);
    EXPECT_EQ(g.mergedRange(0, 0), CellRange(0, 0)); // merging is still off
    g.setMergeCells(true);

    struct Case {
        int row, col;
        CellRange block;
    };
    for (const Case& c : {
             Case{0, 1, {0, 0, 0, 1}}, // equal texts in the fixed columns
             Case{0, 2, {0, 2, 0, 2}}, // never across into the scrollable columns
             Case{0, 4, {0, 3, 0, 4}}, Case{0, 5, {0, 5, 0, 5}}, // empty cells stay apart
             Case{2, 3, {1, 3, 3, 3}}, // column 3 merges downwards, not into the heading row
             Case{4, 3, {4, 3, 4, 3}}, Case{2, 4, {2, 4, 2, 4}}, // a column without its switch
         }) {
        EXPECT_EQ(g.mergedRange(c.row, c.col), c.block) << c.row << "," << c.col;
    }
    // The view shows the blocks as spans.
    EXPECT_EQ(g.columnSpan(0, 3), 2);
    EXPECT_EQ(g.rowSpan(1, 3), 3);

    // Blocks follow the texts.
    g.setText(0, 4, "B");
    EXPECT_EQ(g.mergedRange(0, 3), CellRange(0, 3));
    EXPECT_EQ(g.columnSpan(0, 3), 1);
    g.setText(4, 3, "v");
    EXPECT_EQ(g.mergedRange(1, 3), CellRange(1, 3, 4, 3));
    g.setMergeRow(0, false);
    EXPECT_EQ(g.mergedRange(0, 1), CellRange(0, 1));
}

TEST(FlexGrid, FixedRowsAndColumnsStayInPlaceWhileScrolling) {
    Window w(200, 30, 2, 1);
    FlexGrid& g = *w.grid;
    const QColor fixed(224, 224, 224), body(250, 250, 250);
    g.setColor(GridColor::BackFixed, fixed);
    g.setColor(GridColor::Back, body);
    g.setColor(GridColor::Fore, body); // text drawn invisibly so pixels show the background
    g.setColor(GridColor::ForeFixed, fixed);
    g.select(150, 25); // scrolls the cell into view
    QApplication::processEvents();
    ASSERT_GT(g.verticalScrollBar()->value(), 0);
    ASSERT_GT(g.horizontalScrollBar()->value(), 0);

    // The headings keep their places and the cell is not hidden under them.
    EXPECT_EQ(g.cellRect(0, 0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(g.cellRect(1, 5).top(), g.cellRect(0, 5).bottom() + 1);
    const QRect cell = g.cellRect(150, 25);
    EXPECT_GE(cell.top(), g.cellRect(1, 0).bottom());
    EXPECT_GE(cell.left(), g.cellRect(0, 0).right());
    EXPECT_LE(cell.bottom(), g.viewport()->height());

    // What the user sees: grey headings over the scrolled rows, and the cell
    // under a point of the heading band is a heading cell.
    const QImage shot = g.viewport()->grab().toImage();
    const QPoint inTopBand = g.cellRect(1, 24).center();
    const QPoint inLeftBand = g.cellRect(148, 0).center();
    EXPECT_EQ(shot.pixelColor(inTopBand), fixed);
    EXPECT_EQ(shot.pixelColor(inLeftBand), fixed);
    EXPECT_EQ(shot.pixelColor(cell.center()), body);
    EXPECT_EQ(g.cellAt(inTopBand).first, 1);
    EXPECT_EQ(g.cellAt(inLeftBand).second, 0);
    EXPECT_EQ(g.cellAt(cell.center()), std::pair(150, 25));

    // A click on a heading moves nothing.
    w.click(1, 24);
    EXPECT_EQ(g.row(), 150);
}

TEST(FlexGrid, CurrentCellFromCodeAndFromTheUser) {
    Window w(6, 5, 1, 1);
    FlexGrid& g = *w.grid;
    QSignalSpy enter(&g, &FlexGrid::enterCell);
    QSignalSpy sel(&g, &FlexGrid::selChange);
    QSignalSpy veto(&g, &FlexGrid::beforeRowColChange);

    // Code may put the current cell anywhere, headings included, without a veto.
    g.select(0, 0);
    EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(0, 0));
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(veto.count(), 0);
    g.select(0, 0); // no change, no event
    EXPECT_EQ(enter.count(), 1);
    g.select(CellRange(2, 1, 4, 3));
    EXPECT_EQ(g.selection(), CellRange(2, 1, 4, 3));
    EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(2, 1));
    EXPECT_EQ(sel.count(), 2);

    // The user's moves stay in the scrollable cells: from a heading, Down
    // enters the first data row.
    g.select(0, 2);
    EXPECT_TRUE(g.moveCurrent(1, 0));
    EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(1, 2));
    EXPECT_EQ(veto.count(), 1);
    EXPECT_EQ(veto.last().at(0).toInt(), 0);
    EXPECT_EQ(veto.last().at(2).toInt(), 1);

    struct Case {
        int dRow, dCol, row, col;
    };
    g.setColWidth(3, 0); // hidden columns are passed over
    for (const Case c : {Case{0, 1, 1, 4}, Case{0, 1, 1, 4}, Case{0, -1, 1, 2}, Case{0, -5, 1, 1},
                         Case{99, 0, 5, 1}, Case{-2, 0, 3, 1}}) {
        g.moveCurrent(c.dRow, c.dCol);
        EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(c.row, c.col)) << c.dRow << "," << c.dCol;
    }
    EXPECT_FALSE(g.moveCurrent(0, -1)); // already at the edge

    // A veto keeps the cell; key presses go through the same veto.
    QObject::connect(&g, &FlexGrid::beforeRowColChange,
                     [](int, int, int newRow, int, bool* cancel) {
                         if (newRow == 5) *cancel = true;
                     });
    w.focusGrid();
    g.select(4, 2);
    w.key(Qt::Key_Down);
    EXPECT_EQ(g.row(), 4);
    w.key(Qt::Key_Up);
    EXPECT_EQ(g.row(), 3);
    w.key(Qt::Key_Left, Qt::ControlModifier); // first scrollable column
    EXPECT_EQ(g.col(), 1);
    w.key(Qt::Key_End);
    EXPECT_EQ(g.col(), 4);
    w.key(Qt::Key_Right, Qt::ShiftModifier); // at the edge: nothing to extend
    w.key(Qt::Key_Left, Qt::ShiftModifier);
    w.key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(g.selection(), CellRange(2, 2, 3, 4));
    EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(3, 4));
}

TEST(FlexGrid, MouseClicksMoveAndSelect) {
    Window w(6, 5, 1, 1);
    FlexGrid& g = *w.grid;
    QSignalSpy clicked(&g, &FlexGrid::cellClicked);
    QSignalSpy moved(&g, &FlexGrid::mouseMoved);
    w.click(3, 2);
    EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(3, 2));
    w.click(5, 4, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g.selection(), CellRange(3, 2, 5, 4));
    w.click(1, 1, Qt::RightButton); // reported, does not move
    EXPECT_EQ(g.row(), 3);
    ASSERT_EQ(clicked.count(), 3);
    EXPECT_EQ(clicked.last().at(2).value<Qt::MouseButton>(), Qt::RightButton);

    QTest::mouseMove(g.viewport(), g.cellRect(4, 3).center());
    EXPECT_EQ(std::pair(g.mouseRow(), g.mouseCol()), std::pair(4, 3));
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 4);
}

TEST(FlexGrid, EditingTypedValues) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setEditable(true);
    w.focusGrid();
    QStringList log;
    QObject::connect(&g, &FlexGrid::beforeEdit,
                     [&](int r, int c, bool*) { log << QString("before %1,%2").arg(r).arg(c); });
    QObject::connect(&g, &FlexGrid::validateEdit,
                     [&](int, int, bool*) { log << "validate " + g.editText(); });
    QObject::connect(&g, &FlexGrid::afterEdit,
                     [&](int r, int c) { log << "after " + g.text(r, c); });

    // F2 edits the current cell's text; Enter stores it.
    g.select(2, 2);
    w.key(Qt::Key_F2);
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.editText(), "2,2");
    EXPECT_TRUE(g.hasGridFocus());
    w.type("12.5"); // replaces the selected text
    w.key(Qt::Key_Return);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.text(2, 2), "12.5");
    EXPECT_EQ(log, QStringList({"before 2,2", "validate 12.5", "after 12.5"}));
    EXPECT_EQ(QApplication::focusWidget(), &g); // the focus comes back to the grid

    // Typing on a cell starts an edit that replaces its text.
    log.clear();
    g.select(3, 1);
    w.type("7x");
    EXPECT_EQ(g.editText(), "7x");
    // Escape drops it: no validation, no after-edit, the cell unchanged.
    w.key(Qt::Key_Escape);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.text(3, 1), "3,1");
    EXPECT_EQ(log, QStringList({"before 3,1"}));

    // Up and Down finish the edit and move.
    w.type("5");
    w.key(Qt::Key_Down);
    EXPECT_EQ(g.text(3, 1), "5");
    EXPECT_EQ(g.row(), 4);
    EXPECT_FALSE(g.isEditing());
}

TEST(FlexGrid, EditsRefused) {
    Window w;
    FlexGrid& g = *w.grid;
    w.focusGrid();
    g.select(2, 2);
    // Not editable, a heading, a check box: no editor, no event.
    QSignalSpy before(&g, &FlexGrid::beforeEdit);
    EXPECT_FALSE(g.startEdit());
    g.setEditable(true);
    g.select(0, 2);
    EXPECT_FALSE(g.startEdit());
    g.setCellChecked(CellRange(2, 3), CheckState::Unchecked);
    g.select(2, 3);
    EXPECT_FALSE(g.startEdit());
    EXPECT_EQ(before.count(), 0);

    // The before-edit handler refuses letters' column 1.
    QObject::connect(&g, &FlexGrid::beforeEdit, [](int, int c, bool* cancel) { *cancel = c == 1; });
    g.select(2, 1);
    w.key(Qt::Key_F2);
    EXPECT_FALSE(g.isEditing());
    w.type("9");
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.text(2, 1), "2,1");

    // Validation refuses anything but digits and keeps the editor open.
    QObject::connect(&g, &FlexGrid::validateEdit, [&](int, int, bool* cancel) {
        bool ok = false;
        g.editText().toInt(&ok);
        *cancel = !ok;
    });
    QSignalSpy after(&g, &FlexGrid::afterEdit);
    g.select(2, 2);
    w.type("ab");
    w.key(Qt::Key_Return);
    EXPECT_TRUE(g.isEditing());
    EXPECT_EQ(g.text(2, 2), "2,2");
    // Neither a click elsewhere nor code leaves the refused text in the cell.
    w.click(4, 4);
    EXPECT_EQ(std::pair(g.row(), g.col()), std::pair(2, 2));
    EXPECT_TRUE(g.isEditing());
    g.select(4, 4); // code moves on and drops the refused edit
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.text(2, 2), "2,2");
    EXPECT_EQ(after.count(), 0);
}

TEST(FlexGrid, KeysTypedIntoTheEditor) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setEditable(true);
    w.focusGrid();
    // The bar is discarded, "," becomes ".", and Enter moves one cell right
    // after the edit is stored, as the data view's navigation does.
    QStringList order;
    QObject::connect(&g, &FlexGrid::keyPressEdit, [&](int, int, int* ascii) {
        if (*ascii == '|')
            *ascii = 0;
        else if (*ascii == ',')
            *ascii = '.';
        else if (*ascii == 13)
            g.moveCurrent(0, 1);
    });
    QObject::connect(&g, &FlexGrid::afterEdit,
                     [&](int r, int c) { order << QString("after %1,%2").arg(r).arg(c); });
    QObject::connect(&g, &FlexGrid::enterCell,
                     [&](int r, int c) { order << QString("enter %1,%2").arg(r).arg(c); });
    g.select(1, 1);
    order.clear();
    w.key(Qt::Key_F2);
    w.type("1|2,5");
    EXPECT_EQ(g.editText(), "12.5");
    w.key(Qt::Key_Return);
    EXPECT_EQ(g.text(1, 1), "12.5");
    EXPECT_EQ(order, QStringList({"after 1,1", "enter 1,2"}));
    EXPECT_FALSE(g.isEditing());

    // Any key can be swallowed before the editor sees it.
    QObject::connect(&g, &FlexGrid::keyDownEdit, [](int, int, int* key, Qt::KeyboardModifiers) {
        if (*key == Qt::Key_Escape) *key = 0;
    });
    w.key(Qt::Key_F2);
    w.key(Qt::Key_Escape);
    EXPECT_TRUE(g.isEditing());
    g.cancelEdit();
    EXPECT_FALSE(g.isEditing());
}

TEST(FlexGrid, DropDownLists) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setEditable(true);
    g.setColComboList(3, "low|high");
    // The before-edit handler chooses the list of column 2; its list wins
    // while it is set.
    QObject::connect(&g, &FlexGrid::beforeEdit,
                     [&](int, int c, bool*) { g.setComboList(c == 2 ? " |A|B" : QString()); });
    w.focusGrid();
    g.select(1, 2);
    ASSERT_TRUE(g.startEdit());
    auto* combo = qobject_cast<QComboBox*>(g.editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), " ");
    EXPECT_FALSE(combo->isEditable()); // only the listed items can be chosen
    EXPECT_FALSE(g.setEditText("C"));
    EXPECT_TRUE(g.setEditText("B"));
    w.key(Qt::Key_Return);
    EXPECT_EQ(g.text(1, 2), "B");

    g.select(1, 3);
    g.setText(1, 3, "high");
    ASSERT_TRUE(g.startEdit());
    combo = qobject_cast<QComboBox*>(g.editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "high");
    combo->setCurrentIndex(0); // picking an item ends the edit
    emit combo->activated(0);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.text(1, 3), "low");

    g.select(1, 4); // no list: plain text
    ASSERT_TRUE(g.startEdit());
    EXPECT_NE(qobject_cast<QLineEdit*>(g.editor()), nullptr);
    g.cancelEdit();

    // Items given as a list keep a "|" or a comma of their own.
    QObject::disconnect(&g, &FlexGrid::beforeEdit, nullptr, nullptr);
    g.setComboItems({" ", "Druck|bar", "Zulauf, gemessen"});
    g.select(2, 2);
    ASSERT_TRUE(g.startEdit());
    combo = qobject_cast<QComboBox*>(g.editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "Druck|bar");
    EXPECT_TRUE(g.setEditText("Druck|bar"));
    w.key(Qt::Key_Return);
    EXPECT_EQ(g.text(2, 2), "Druck|bar");
}

TEST(FlexGrid, CheckBoxesFlipByClickAndSpace) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setCellChecked(CellRange(1, 1, 5, 1), CheckState::Unchecked);
    QSignalSpy after(&g, &FlexGrid::afterEdit);
    w.click(2, 1);
    EXPECT_EQ(g.cellChecked(2, 1), CheckState::Unchecked); // not editable
    g.setEditable(true);
    w.click(2, 1);
    EXPECT_EQ(g.cellChecked(2, 1), CheckState::Checked);
    w.click(2, 1);
    EXPECT_EQ(g.cellChecked(2, 1), CheckState::Unchecked);
    w.key(Qt::Key_Space);
    EXPECT_EQ(g.cellChecked(2, 1), CheckState::Checked);
    EXPECT_EQ(after.count(), 3);
    // Row 3's box may not change.
    QObject::connect(&g, &FlexGrid::beforeEdit, [](int r, int, bool* cancel) { *cancel = r == 3; });
    w.click(3, 1);
    EXPECT_EQ(g.cellChecked(3, 1), CheckState::Unchecked);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(after.count(), 3);
}

TEST(FlexGrid, FocusCountsTheEditorAsTheGrid) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setEditable(true);
    QStringList log;
    QObject::connect(&g, &FlexGrid::gridFocusIn, [&] { log << "in"; });
    QObject::connect(&g, &FlexGrid::gridFocusOut, [&] { log << "out " + g.text(2, 2); });
    QObject::connect(&g, &FlexGrid::afterEdit, [&](int, int) { log << "after"; });
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(g.hasGridFocus());
    log.clear();

    w.focusGrid();
    g.select(2, 2);
    w.key(Qt::Key_F2);
    ASSERT_TRUE(g.isEditing());
    EXPECT_TRUE(g.hasGridFocus());
    w.type("42");
    EXPECT_EQ(log, QStringList({"in"}));

    // Leaving the grid stores the edit before the grid reports the loss.
    QTest::mouseClick(w.other, Qt::LeftButton);
    w.other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(g.isEditing());
    EXPECT_FALSE(g.hasGridFocus());
    EXPECT_EQ(log, QStringList({"in", "after", "out 42"}));

    // A hidden grid loses the focus like any control.
    log.clear();
    w.focusGrid();
    g.hide();
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList({"in", "out 42"}));
}

TEST(FlexGrid, KeysNobodyTakesGoUpOnceAndNeverBackToTheEditor) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setEditable(true);
    // Counts the key presses that reach the grid's window.
    struct Counter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++presses;
            return false;
        }
    } counter;
    w.host.installEventFilter(&counter);
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    std::vector<Press> declined;
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr,
                      Qt::Key_CapsLock, Qt::Key_Menu, Qt::Key_Print})
        declined.push_back({k, {}});
    for (int f = 0; f < 12; ++f)
        declined.push_back({Qt::Key(Qt::Key_F1 + f), {}});
    declined.push_back({Qt::Key_F5, Qt::ShiftModifier});
    declined.push_back({Qt::Key_F4, Qt::AltModifier});

    // The editor has the keyboard, or the key is sent to the grid itself
    // while the editor is open, or no editor is open.
    for (int state = 0; state < 3; ++state) {
        for (const Press& p : declined) {
            if (state == 2 && p.key == Qt::Key_F2) continue; // the grid's own: it edits
            SCOPED_TRACE(testing::Message() << "state " << state << " key " << std::hex << p.key);
            w.focusGrid();
            g.select(2, 2);
            if (state < 2) {
                ASSERT_TRUE(g.startEdit());
            }
            counter.presses = 0;
            // Built by hand: QTest knows no text for several of these keys.
            QKeyEvent press(QEvent::KeyPress, p.key, p.mods);
            QApplication::sendEvent(state == 0 ? QApplication::focusWidget() : &g, &press);
            EXPECT_EQ(counter.presses, 1);
            EXPECT_EQ(g.isEditing(), state < 2);
            g.cancelEdit();
        }
    }

    // Shortcuts and capitals still type into the open editor.
    w.focusGrid();
    g.select(2, 2);
    w.key(Qt::Key_F2);
    w.key(Qt::Key_A, Qt::ControlModifier); // selects its text
    QTest::keyClick(QApplication::focusWidget(), 'B', Qt::ShiftModifier);
    QTest::keyClick(&g, 'C', Qt::ShiftModifier);
    EXPECT_EQ(g.editText(), "BC");
    w.key(Qt::Key_Return);
    EXPECT_EQ(g.text(2, 2), "BC");
}

TEST(FlexGrid, PlainText) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setText(0, 0, "Run");
    g.setText(1, 1, "12.5");
    g.setText(1, 2, "7");
    EXPECT_EQ(g.rowText(1), "\t12.5\t7");
    EXPECT_EQ(g.rowText(0, "|"), "Run||");
    EXPECT_EQ(g.plainText(CellRange(1, 1, 2, 2)), "12.5\t7\r\n\t\r\n");
    EXPECT_EQ(g.plainText(CellRange(0, 0)), "Run\r\n");
}

// Pasted lines keep only their first line, in a cell editor as in a name
// box, and a column's length limit holds for pasted text as for typed.
TEST(FlexGrid, PastedTextKeepsOneLineAndTheColumnsLimit) {
    Window w;
    FlexGrid& g = *w.grid;
    g.setEditable(true);
    g.setColMaxLength(2, 6);
    w.focusGrid();
    struct Case {
        int col;
        const char* clip;
        const char* stored;
    };
    const Case cases[] = {
        {2, "ABCDEFGHIJKLMNOP", "ABCDEF"},
        {2, "x\ny", "x"},
        {2, "x\r\ny", "x"},
        {3, "Line1\nLine2", "Line1"},
        {3, "\nLine2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        g.select(1, c.col);
        ASSERT_TRUE(g.startEdit());
        auto* editor = qobject_cast<QLineEdit*>(g.editor());
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        editor->paste();
        w.key(Qt::Key_Return);
        EXPECT_EQ(g.text(1, c.col), QString::fromLatin1(c.stored));
    }
}

TEST(OneLineBox, APasteKeepsTheRestOfTheBoxAndOnlyThePastedFirstLine) {
    QLineEdit box;
    vx::keepOneLine(&box);
    box.setText(QStringLiteral("Tempzone"));
    box.setCursorPosition(4);
    QApplication::clipboard()->setText(QStringLiteral(" A\nB\nC "));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("Temp Azone"));
    EXPECT_EQ(box.cursorPosition(), 6);
    // Over a selection, and text set by the program, alike.
    box.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Line1\r\nLine2"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("Line1"));
    box.setText(QStringLiteral("a\u2029b"));
    EXPECT_EQ(box.text(), QStringLiteral("a"));
}
