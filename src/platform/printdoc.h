#pragma once
// PrintDoc: a printed document, composed page by page and kept, so that the
// preview shows and the printer prints the same pages, and a held document
// prints again unchanged. It stands where a print-and-preview control would:
// a page header in three parts, paragraphs with bold and plain runs, tables
// laid out from a grid, whole-page pictures (chart pages), overlays on
// finished pages (page numbers), orientation and page count.
//
// Everything is measured in twips (1440 to the inch) from the paper's
// top-left corner; the printer or the preview scales the pages to their
// device when they are painted. Composing needs no device, so documents are
// composed and checked without a printer.
//
// Text flows from the top margin down; a line that does not fit above the
// bottom margin starts a new page. A table wider than the space between the
// margins goes on in bands of columns, one band below the other, each with
// the table's heading rows and columns; a page break inside a band repeats
// the heading rows.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPainter;

namespace vx {

struct PrintCell {
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    QColor back; // a colour of the cell's own; invalid: white, or grey in a heading
    QColor fore; // invalid: black
};

// A block of cells printed as one: its corners, row1 <= row2, col1 <= col2.
struct PrintSpan {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
};

// A table as it prints: its cells, the heading rows and columns (printed on
// grey and repeated on every page and band), merged blocks, hidden rows and
// columns, and the least height of a row.
struct PrintTable {
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    std::vector<PrintCell> cells; // row by row
    std::vector<PrintSpan> spans;
    std::vector<bool> hiddenRows;
    std::vector<bool> hiddenCols;
    double minRowHeight = 0; // twips

    void resize(int rows, int cols);
    PrintCell& cell(int r, int c) { return cells[static_cast<size_t>(r) * cols + c]; }
    const PrintCell& cell(int r, int c) const { return cells[static_cast<size_t>(r) * cols + c]; }
};

// Something a page shows that paints itself (a chart page), in twips.
class PagePicture {
public:
    virtual ~PagePicture() = default;
    virtual void paint(QPainter& painter) const = 0;
};

enum class PrintOrientation : int { Portrait = 0, Landscape = 1 };

// One thing on a page.
struct PageItem {
    enum Kind { Text, Cell, Picture };
    Kind kind = Text;
    QRectF rect; // twips
    QString text;
    bool bold = false;
    bool header = false;               // in the header font
    Qt::Alignment align = Qt::AlignLeft;
    bool shaded = false;               // a heading cell
    QColor back;                       // a cell's own colours, as PrintCell
    QColor fore;
    std::shared_ptr<const PagePicture> picture;
};

class PrintDoc {
public:
    PrintDoc();
    ~PrintDoc();
    PrintDoc(const PrintDoc&) = delete;
    PrintDoc& operator=(const PrintDoc&) = delete;

    // ---- set-up; a document takes it when it starts
    QString DocName;
    QString PrinterName;
    bool Preview = true;
    PrintOrientation Orientation = PrintOrientation::Portrait;
    QString FontName = QStringLiteral("Sans Serif");
    double FontSize = 10; // points
    QString HeaderFontName = QStringLiteral("Sans Serif");
    double HeaderFontSize = 10;
    // Left, centre and right parts separated by "|"; blank parts print nothing.
    QString Header;
    double MarginLeft = 1440, MarginTop = 1440, MarginRight = 1440, MarginBottom = 1440;
    // The paper upright, in twips (A4 unless set).
    void setPaperSize(double width, double height);
    double paperWidth() const { return m_paperWidth; }
    double paperHeight() const { return m_paperHeight; }
    // The page in the document's orientation.
    double PageWidth() const;
    double PageHeight() const;

    // Set when composing or printing the document failed; a new document
    // clears it.
    bool Error = false;

    // ---- composing
    void StartDoc();
    void EndDoc();
    // Drops the document: no pages.
    void KillDoc();
    bool isComposing() const { return m_open; }

    // A run of text that the next paragraph continues on the same line.
    void Text(const QString& text, bool bold = false);
    // Ends the paragraph with this text; an empty paragraph is a blank line.
    // Line breaks in the text start new lines. In an overlay the text is one
    // line at the current position.
    void Paragraph(const QString& text, bool bold = false);
    void Table(const PrintTable& table);
    // The picture covers the whole of the current page.
    void Picture(std::shared_ptr<const PagePicture> picture);
    int PageCount() const { return static_cast<int>(m_pages.size()); }

    // Where the next line of an overlay goes, in twips.
    double CurrentX = 0;
    double CurrentY = 0;
    // Adds to finished page `page` (1 and up) until EndOverlay.
    void StartOverlay(int page);
    void EndOverlay();

    // ---- reading and painting
    const std::vector<PageItem>& pageItems(int page) const;
    // The texts of the page line by line, left to right (header included).
    QStringList pageLines(int page) const;
    // Paints the page on a painter whose device has these dots per inch.
    void paintPage(QPainter& painter, int page, double dpiX, double dpiY) const;

private:
    struct Run {
        QString text;
        bool bold;
    };
    struct Page {
        std::vector<PageItem> items;
    };
    class TableLayout;

    QFont font(bool bold, bool header = false) const;
    double lineHeight(bool header = false) const;
    double bodyWidth() const { return PageWidth() - MarginLeft - MarginRight; }
    double bodyBottom() const { return PageHeight() - MarginBottom; }
    void requireOpen() const;
    void newPage();
    void layoutRuns();
    Page& current();

    double m_paperWidth = 11906, m_paperHeight = 16838;
    bool m_open = false;
    int m_overlay = 0; // the page of the open overlay, 0 for none
    std::vector<Run> m_runs;
    std::vector<Page> m_pages;
};

// The orientation of a text view, chosen by composing it: portrait first; a
// view of more than one page is tried in landscape unless portrait is
// forced, and kept there only when landscape needs fewer pages; otherwise it
// is composed in portrait again. At most three compositions; `compose` lays
// the document out in the orientation and returns its page count.
PrintOrientation composeOriented(bool forcePortrait,
                                 const std::function<int(PrintOrientation)>& compose);

} // namespace vx
