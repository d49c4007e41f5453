#include "platform/printdoc.h"

#include "platform/vxerror.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace vx {

namespace {

constexpr double TwipsPerPoint = 20;
// Room between a cell's border and its text.
constexpr double CellPadX = 60, CellPadY = 30;
// The narrowest column, and the space between two bands of a table.
constexpr double MinColumn = 2 * CellPadX + 120;
const QColor HeadingShade(0xE0, 0xE0, 0xE0);
const QColor Rule(0x80, 0x80, 0x80);

} // namespace

void PrintTable::resize(int r, int c) {
    rows = std::max(0, r);
    cols = std::max(0, c);
    cells.assign(static_cast<size_t>(rows) * cols, PrintCell{});
    hiddenRows.assign(static_cast<size_t>(rows), false);
    hiddenCols.assign(static_cast<size_t>(cols), false);
    spans.clear();
}

PrintDoc::PrintDoc() = default;
PrintDoc::~PrintDoc() = default;

void PrintDoc::setPaperSize(double width, double height) {
    m_paperWidth = std::min(width, height);
    m_paperHeight = std::max(width, height);
}

double PrintDoc::PageWidth() const {
    return Orientation == PrintOrientation::Landscape ? m_paperHeight : m_paperWidth;
}

double PrintDoc::PageHeight() const {
    return Orientation == PrintOrientation::Landscape ? m_paperWidth : m_paperHeight;
}

// Fonts are sized in twips, the unit of the page, and measured without
// hinting, so that the layout is the same on every device the page goes to.
QFont PrintDoc::font(bool bold, bool header) const {
    QFont f(header ? HeaderFontName : FontName);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(
                                   (header ? HeaderFontSize : FontSize) * TwipsPerPoint))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double PrintDoc::lineHeight(bool header) const {
    return QFontMetricsF(font(false, header)).lineSpacing();
}

// ---------------------------------------------------------------- document

void PrintDoc::requireOpen() const {
    if (!m_open) throw VxError(ErrInvalidCall, QStringLiteral("No print document is open"));
}

void PrintDoc::StartDoc() {
    m_pages.clear();
    m_runs.clear();
    m_overlay = 0;
    m_open = true;
    Error = false;
    newPage();
}

void PrintDoc::EndDoc() {
    if (!m_runs.empty()) layoutRuns();
    m_open = false;
}

void PrintDoc::KillDoc() {
    m_pages.clear();
    m_runs.clear();
    m_open = false;
    m_overlay = 0;
}

PrintDoc::Page& PrintDoc::current() {
    return m_overlay > 0 ? m_pages[static_cast<size_t>(m_overlay) - 1] : m_pages.back();
}

void PrintDoc::newPage() {
    Page& page = m_pages.emplace_back();
    CurrentX = MarginLeft;
    CurrentY = MarginTop;
    // The header sits in the middle of the top margin.
    const QStringList parts = Header.split(u'|');
    const double h = lineHeight(true);
    const double top = std::max(0.0, (MarginTop - h) / 2);
    const QFontMetricsF fm(font(false, true));
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        if (parts[i].trimmed().isEmpty()) continue;
        const double w = fm.horizontalAdvance(parts[i]);
        double x = MarginLeft;
        if (i == 1) x = MarginLeft + (bodyWidth() - w) / 2;
        if (i == 2) x = PageWidth() - MarginRight - w;
        PageItem item;
        item.kind = PageItem::Text;
        item.rect = QRectF(x, top, w, h);
        item.text = parts[i];
        item.header = true;
        item.align = aligns[i];
        page.items.push_back(item);
    }
}

void PrintDoc::Text(const QString& text, bool bold) {
    requireOpen();
    m_runs.push_back({text, bold});
}

void PrintDoc::Paragraph(const QString& text, bool bold) {
    if (m_overlay > 0) {
        PageItem item;
        item.kind = PageItem::Text;
        const double w = QFontMetricsF(font(bold)).horizontalAdvance(text);
        item.rect = QRectF(CurrentX, CurrentY, w, lineHeight());
        item.text = text;
        item.bold = bold;
        current().items.push_back(item);
        CurrentY += lineHeight();
        return;
    }
    requireOpen();
    m_runs.push_back({text, bold});
    layoutRuns();
}

// Lays the runs of one paragraph out in lines: words wrap at the right
// margin, a word wider than a line is cut, and line breaks in the text start
// new lines. Each line goes on the page if it fits, else on a new page.
void PrintDoc::layoutRuns() {
    std::vector<Run> runs;
    runs.swap(m_runs);
    const double width = bodyWidth();
    const double h = lineHeight();
    const QFontMetricsF plain(font(false)), bold(font(true));

    struct Fragment {
        QString text;
        bool bold;
        double x;
        double width;
    };
    std::vector<std::vector<Fragment>> lines(1);
    double x = 0;
    const auto place = [&](const QString& piece, bool isBold) {
        const double w = (isBold ? bold : plain).horizontalAdvance(piece);
        std::vector<Fragment>& line = lines.back();
        if (!line.empty() && line.back().bold == isBold &&
            line.back().x + line.back().width == x) {
            line.back().text += piece;
            line.back().width += w;
        } else {
            line.push_back({piece, isBold, x, w});
        }
        x += w;
    };
    const auto breakLine = [&] {
        // Blanks at the end of a line take no room.
        std::vector<Fragment>& line = lines.back();
        while (!line.empty()) {
            Fragment& f = line.back();
            qsizetype n = f.text.size();
            while (n > 0 && f.text.at(n - 1).isSpace()) --n;
            if (n == f.text.size()) break;
            f.text.truncate(n);
            if (n == 0) {
                line.pop_back();
                continue;
            }
            f.width = (f.bold ? bold : plain).horizontalAdvance(f.text);
            break;
        }
        lines.emplace_back();
        x = 0;
    };

    static const QRegularExpression tokens(QStringLiteral("\\r\\n|\\r|\\n|\\s+|\\S+"));
    for (const Run& run : runs) {
        const QFontMetricsF& fm = run.bold ? bold : plain;
        for (const auto& m : tokens.globalMatch(run.text)) {
            QString t = m.captured();
            if (t == u"\r\n" || t == u"\r" || t == u"\n") {
                breakLine();
                continue;
            }
            const bool blank = t.trimmed().isEmpty();
            if (blank) {
                if (x > 0) place(t, run.bold);
                continue;
            }
            double w = fm.horizontalAdvance(t);
            if (x > 0 && x + w > width) {
                breakLine();
            }
            // A word wider than the line is cut where it reaches the margin.
            while (w > width && t.size() > 1) {
                qsizetype n = 1;
                while (n < t.size() && fm.horizontalAdvance(t.left(n + 1)) <= width) ++n;
                place(t.left(n), run.bold);
                breakLine();
                t = t.mid(n);
                w = fm.horizontalAdvance(t);
            }
            place(t, run.bold);
        }
    }

    for (const std::vector<Fragment>& line : lines) {
        if (CurrentY + h > bodyBottom() && CurrentY > MarginTop) newPage();
        for (const Fragment& f : line) {
            PageItem item;
            item.kind = PageItem::Text;
            item.rect = QRectF(MarginLeft + f.x, CurrentY, f.width, h);
            item.text = f.text;
            item.bold = f.bold;
            m_pages.back().items.push_back(item);
        }
        CurrentY += h;
    }
}

void PrintDoc::Picture(std::shared_ptr<const PagePicture> picture) {
    requireOpen();
    PageItem item;
    item.kind = PageItem::Picture;
    item.rect = QRectF(0, 0, PageWidth(), PageHeight());
    item.picture = std::move(picture);
    m_pages.back().items.push_back(item);
}

void PrintDoc::StartOverlay(int page) {
    if (page < 1 || page > PageCount()) throw VxError::subscript();
    m_overlay = page;
}

void PrintDoc::EndOverlay() {
    m_overlay = 0;
}

// ---------------------------------------------------------------- tables

// One table laid out on the document: column widths, row heights, bands,
// and the merged blocks drawn as one cell.
class PrintDoc::TableLayout {
public:
    TableLayout(PrintDoc& doc, const PrintTable& t) : m_doc(doc), m_t(t) {
        m_spanAt.assign(static_cast<size_t>(t.rows) * t.cols, -1);
        for (size_t i = 0; i < t.spans.size(); ++i) {
            const PrintSpan& s = t.spans[i];
            for (int r = std::max(0, s.row1); r <= s.row2 && r < t.rows; ++r)
                for (int c = std::max(0, s.col1); c <= s.col2 && c < t.cols; ++c)
                    m_spanAt[static_cast<size_t>(r) * t.cols + c] = static_cast<int>(i);
        }
        measure();
    }

    void print() {
        std::vector<int> fixed, scrolling;
        for (int c = 0; c < m_t.cols; ++c) {
            if (hiddenCol(c)) continue;
            (c < m_t.fixedCols ? fixed : scrolling).push_back(c);
        }
        double fixedWidth = 0;
        for (int c : fixed) fixedWidth += m_width[static_cast<size_t>(c)];
        // Bands of scrolling columns, each as many as fit beside the headings.
        std::vector<std::vector<int>> bands;
        double used = fixedWidth;
        for (int c : scrolling) {
            const double w = m_width[static_cast<size_t>(c)];
            if (bands.empty() || (!bands.back().empty() && used + w > m_doc.bodyWidth())) {
                bands.emplace_back();
                used = fixedWidth;
            }
            bands.back().push_back(c);
            used += w;
        }
        if (bands.empty()) bands.emplace_back();

        std::vector<int> heading, body;
        for (int r = 0; r < m_t.rows; ++r) {
            if (hiddenRow(r)) continue;
            (r < m_t.fixedRows ? heading : body).push_back(r);
        }
        double headingHeight = 0;
        for (int r : heading) headingHeight += m_height[static_cast<size_t>(r)];

        for (size_t b = 0; b < bands.size(); ++b) {
            std::vector<int> cols = fixed;
            cols.insert(cols.end(), bands[b].begin(), bands[b].end());
            if (b > 0) m_doc.CurrentY += m_doc.lineHeight() / 2;
            const double first = body.empty() ? 0 : m_height[static_cast<size_t>(body.front())];
            if (m_doc.CurrentY + headingHeight + first > m_doc.bodyBottom() &&
                m_doc.CurrentY > m_doc.MarginTop)
                pageBreak();
            for (int r : heading) row(r, cols);
            for (int r : body) {
                if (m_doc.CurrentY + m_height[static_cast<size_t>(r)] > m_doc.bodyBottom() &&
                    m_doc.CurrentY > m_doc.MarginTop + headingHeight) {
                    pageBreak();
                    for (int h : heading) row(h, cols);
                }
                row(r, cols);
            }
            closeBlocks();
        }
    }

private:
    // A cell block being drawn: cells of one merged block in consecutive
    // rows of one page.
    struct Block {
        int span = -1;
        int row = 0, col = 0; // the cell whose text it shows
        QRectF rect;
    };

    bool hiddenRow(int r) const {
        return r < static_cast<int>(m_t.hiddenRows.size()) && m_t.hiddenRows[static_cast<size_t>(r)];
    }
    bool hiddenCol(int c) const {
        return c < static_cast<int>(m_t.hiddenCols.size()) && m_t.hiddenCols[static_cast<size_t>(c)];
    }
    int spanAt(int r, int c) const { return m_spanAt[static_cast<size_t>(r) * m_t.cols + c]; }

    double textWidth(int r, int c) const {
        const PrintCell& cell = m_t.cell(r, c);
        return QFontMetricsF(m_doc.font(cell.bold)).horizontalAdvance(cell.text);
    }

    void measure() {
        const double widest = m_doc.bodyWidth();
        m_width.assign(static_cast<size_t>(m_t.cols), MinColumn);
        for (int r = 0; r < m_t.rows; ++r) {
            if (hiddenRow(r)) continue;
            for (int c = 0; c < m_t.cols; ++c)
                if (spanAt(r, c) < 0 || spanCols(spanAt(r, c)) == 1)
                    m_width[static_cast<size_t>(c)] =
                        std::max(m_width[static_cast<size_t>(c)], textWidth(r, c) + 2 * CellPadX);
        }
        for (double& w : m_width) w = std::min(w, widest);
        // A merged heading wider than its columns widens the last of them.
        for (size_t i = 0; i < m_t.spans.size(); ++i) {
            const PrintSpan& s = m_t.spans[i];
            if (spanCols(static_cast<int>(i)) < 2 || hiddenRow(s.row1)) continue;
            double have = 0;
            int last = -1;
            for (int c = s.col1; c <= s.col2 && c < m_t.cols; ++c)
                if (!hiddenCol(c)) {
                    have += m_width[static_cast<size_t>(c)];
                    last = c;
                }
            const double need = textWidth(s.row1, s.col1) + 2 * CellPadX;
            if (last >= 0 && need > have)
                m_width[static_cast<size_t>(last)] =
                    std::min(widest, m_width[static_cast<size_t>(last)] + need - have);
        }
        const double line = m_doc.lineHeight() + 2 * CellPadY;
        m_height.assign(static_cast<size_t>(m_t.rows), std::max(line, m_t.minRowHeight));
    }

    int spanCols(int span) const {
        const PrintSpan& s = m_t.spans[static_cast<size_t>(span)];
        int n = 0;
        for (int c = s.col1; c <= s.col2 && c < m_t.cols; ++c)
            if (!hiddenCol(c)) ++n;
        return n;
    }

    // Lays out one row of the band's columns. Neighbouring cells of one
    // merged block make one cell; a block that goes on from the row above,
    // on the same page, grows down instead of starting again.
    void row(int r, const std::vector<int>& cols) {
        const double y = m_doc.CurrentY;
        const double h = m_height[static_cast<size_t>(r)];
        double x = m_doc.MarginLeft;
        std::map<int, Block> next; // by the block's first column
        for (size_t i = 0; i < cols.size();) {
            const int c0 = cols[i];
            const int span = spanAt(r, c0);
            double w = m_width[static_cast<size_t>(c0)];
            size_t j = i + 1;
            for (; span >= 0 && j < cols.size() && spanAt(r, cols[j]) == span; ++j)
                w += m_width[static_cast<size_t>(cols[j])];
            const auto open = m_open.find(c0);
            if (span >= 0 && open != m_open.end() && open->second.span == span &&
                open->second.rect.left() == x && open->second.rect.width() == w &&
                std::abs(open->second.rect.bottom() - y) < 0.5) {
                Block b = open->second;
                b.rect.setHeight(y + h - b.rect.top());
                next[c0] = b;
                m_open.erase(open);
            } else {
                Block b;
                b.span = span;
                b.row = span >= 0 ? m_t.spans[static_cast<size_t>(span)].row1 : r;
                b.col = span >= 0 ? m_t.spans[static_cast<size_t>(span)].col1 : c0;
                b.rect = QRectF(x, y, w, h);
                next[c0] = b;
            }
            x += w;
            i = j;
        }
        closeBlocks();
        m_open = std::move(next);
        m_doc.CurrentY = y + h;
    }

    // The block's cell shows the text of the block's first cell.
    void flush(const Block& b) {
        const PrintCell& cell = m_t.cell(b.row, b.col);
        PageItem item;
        item.kind = PageItem::Cell;
        item.rect = b.rect;
        item.text = cell.text;
        item.bold = cell.bold;
        item.align = cell.align;
        item.shaded = b.row < m_t.fixedRows || b.col < m_t.fixedCols;
        item.back = cell.back;
        item.fore = cell.fore;
        m_doc.m_pages.back().items.push_back(item);
    }

    void closeBlocks() {
        for (auto& [c, b] : m_open) flush(b);
        m_open.clear();
    }

    void pageBreak() {
        closeBlocks();
        m_doc.newPage();
    }

    PrintDoc& m_doc;
    const PrintTable& m_t;
    std::vector<int> m_spanAt;
    std::vector<double> m_width, m_height;
    std::map<int, Block> m_open;
};

void PrintDoc::Table(const PrintTable& table) {
    requireOpen();
    if (!m_runs.empty()) layoutRuns();
    if (table.cells.size() != static_cast<size_t>(table.rows) * table.cols)
        throw VxError::subscript();
    if (table.rows == 0 || table.cols == 0) return;
    TableLayout(*this, table).print();
    CurrentX = MarginLeft;
}

// ---------------------------------------------------------------- reading

const std::vector<PageItem>& PrintDoc::pageItems(int page) const {
    if (page < 1 || page > PageCount()) throw VxError::subscript();
    return m_pages[static_cast<size_t>(page) - 1].items;
}

QStringList PrintDoc::pageLines(int page) const {
    std::vector<const PageItem*> items;
    for (const PageItem& i : pageItems(page))
        if (i.kind != PageItem::Picture) items.push_back(&i);
    std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
        if (a->rect.top() != b->rect.top()) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    double top = -1;
    for (const PageItem* i : items) {
        if (lines.isEmpty() || i->rect.top() != top) {
            lines << QString();
            top = i->rect.top();
        } else if (i->kind == PageItem::Cell) {
            lines.last() += u'|';
        }
        lines.last() += i->text;
    }
    return lines;
}

void PrintDoc::paintPage(QPainter& p, int page, double dpiX, double dpiY) const {
    const std::vector<PageItem>& items = pageItems(page);
    p.save();
    p.scale(dpiX / 1440.0, dpiY / 1440.0);
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Picture) {
            if (item.picture) item.picture->paint(p);
            continue;
        }
        const QFont f = font(item.bold, item.header);
        const QFontMetricsF fm(f);
        QRectF textRect = item.rect;
        if (item.kind == PageItem::Cell) {
            if (item.back.isValid())
                p.fillRect(item.rect, item.back);
            else if (item.shaded)
                p.fillRect(item.rect, HeadingShade);
            QPen pen(Rule);
            pen.setWidthF(10);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(item.rect);
            textRect = item.rect.adjusted(CellPadX, 0, -CellPadX, 0);
        }
        const QString text =
            item.kind == PageItem::Cell
                ? fm.elidedText(item.text, Qt::ElideRight, textRect.width())
                : item.text;
        const double w = fm.horizontalAdvance(text);
        double x = textRect.left();
        if (item.align & Qt::AlignRight) x = textRect.right() - w;
        if (item.align & Qt::AlignHCenter) x = textRect.left() + (textRect.width() - w) / 2;
        const double y =
            textRect.top() + (textRect.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent();
        p.setFont(f);
        p.setPen(item.fore.isValid() ? item.fore : QColor(Qt::black));
        p.drawText(QPointF(x, y), text);
    }
    p.restore();
}

// ---------------------------------------------------------------- orientation

PrintOrientation composeOriented(bool forcePortrait,
                                 const std::function<int(PrintOrientation)>& compose) {
    const int portrait = compose(PrintOrientation::Portrait);
    if (forcePortrait || portrait < 2) return PrintOrientation::Portrait;
    if (compose(PrintOrientation::Landscape) < portrait) return PrintOrientation::Landscape;
    compose(PrintOrientation::Portrait);
    return PrintOrientation::Portrait;
}

} // namespace vx
