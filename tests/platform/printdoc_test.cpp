// The printed document without a printer: flow of text over pages, the page
// header, tables in bands and across pages, merged and hidden cells,
// overlays, and the choice of orientation.

#include "platform/printdoc.h"
#include "platform/vxerror.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

using namespace vx;

namespace {

PrintDoc& setUp(PrintDoc& d, PrintOrientation o = PrintOrientation::Portrait) {
    d.FontName = d.HeaderFontName = QStringLiteral("DejaVu Sans");
    d.FontSize = d.HeaderFontSize = 10;
    d.Header = QStringLiteral("Acme Mouldings| |Date: 14/12/2025");
    d.Orientation = o;
    return d;
}

// A table of rows x cols whose cells name themselves, with one heading row
// and one heading column.
PrintTable numbered(int rows, int cols, const QString& wide = {}) {
    PrintTable t;
    t.resize(rows, cols);
    t.fixedRows = 1;
    t.fixedCols = 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            t.cell(r, c).text = r == 0 && c == 0 ? QStringLiteral("Run")
                                                 : QStringLiteral("%1.%2%3").arg(r).arg(c).arg(wide);
    return t;
}

std::vector<const PageItem*> cells(const PrintDoc& d, int page) {
    std::vector<const PageItem*> out;
    for (const PageItem& i : d.pageItems(page))
        if (i.kind == PageItem::Cell) out.push_back(&i);
    return out;
}

int tablePages(const PrintTable& t, PrintOrientation o) {
    PrintDoc d;
    setUp(d, o).StartDoc();
    d.Table(t);
    d.EndDoc();
    return d.PageCount();
}

} // namespace

TEST(ComposeOriented, PortraitThenLandscapeThenPortraitAtMost) {
    using O = PrintOrientation;
    struct Case {
        bool force;
        int portrait, landscape;
        std::vector<O> passes;
        O chosen;
    } cases[] = {
        {false, 1, 1, {O::Portrait}, O::Portrait},                          // fits one page
        {false, 3, 2, {O::Portrait, O::Landscape}, O::Landscape},           // landscape saves a page
        {false, 3, 3, {O::Portrait, O::Landscape, O::Portrait}, O::Portrait},
        {false, 2, 5, {O::Portrait, O::Landscape, O::Portrait}, O::Portrait},
        // A view of a thousand pages either way ends too.
        {false, 1000, 1000, {O::Portrait, O::Landscape, O::Portrait}, O::Portrait},
        {true, 10, 1, {O::Portrait}, O::Portrait},   // forced: never landscape
        {true, 1200, 1, {O::Portrait}, O::Portrait},
    };
    for (const Case& c : cases) {
        std::vector<O> passes;
        const O chosen = composeOriented(c.force, [&](O o) {
            passes.push_back(o);
            return o == O::Portrait ? c.portrait : c.landscape;
        });
        EXPECT_EQ(passes, c.passes) << c.portrait << " " << c.landscape;
        EXPECT_EQ(chosen, c.chosen) << c.portrait << " " << c.landscape;
    }
}

TEST(PrintDoc, TextFlowsOverPagesUnderTheHeader) {
    PrintDoc d;
    setUp(d).StartDoc();
    d.Text(QStringLiteral("Name: "), true);
    d.Paragraph(QStringLiteral("Gloss"));
    const QString words =
        QStringLiteral("shrinkage gloss and cost of the moulded part ").repeated(40).trimmed();
    for (int i = 0; i < 6; ++i) d.Paragraph(words);
    d.Paragraph(QString()); // a blank line
    d.EndDoc();
    ASSERT_GE(d.PageCount(), 2);

    const QStringList first = d.pageLines(1);
    EXPECT_EQ(first[0], QStringLiteral("Acme MouldingsDate: 14/12/2025"));
    EXPECT_EQ(first[1], QStringLiteral("Name: Gloss"));
    EXPECT_TRUE(d.pageItems(1)[2].bold);   // after the two header parts
    EXPECT_FALSE(d.pageItems(1)[3].bold);
    for (int p = 1; p <= d.PageCount(); ++p) {
        EXPECT_TRUE(d.pageLines(p).first().startsWith(QStringLiteral("Acme Mouldings"))) << p;
        for (const PageItem& i : d.pageItems(p)) {
            if (i.header) {
                EXPECT_LT(i.rect.bottom(), d.MarginTop);
                continue;
            }
            // Lines stay between the margins; words wrap, no line ends in a blank.
            EXPECT_GE(i.rect.top(), d.MarginTop);
            EXPECT_LE(i.rect.bottom(), d.PageHeight() - d.MarginBottom + 0.01);
            EXPECT_LE(i.rect.right(), d.PageWidth() - d.MarginRight + 0.01);
            if (!i.bold) {
                EXPECT_FALSE(i.text.endsWith(u' ')) << i.text.toStdString();
            }
        }
    }
}

TEST(PrintDoc, LineBreaksAndOverlongWords) {
    PrintDoc d;
    setUp(d).StartDoc();
    d.Paragraph(QStringLiteral("first\r\nsecond\nthird"));
    d.Paragraph(QString(400, u'x'));
    d.EndDoc();
    const QStringList lines = d.pageLines(1);
    EXPECT_EQ(lines.mid(1, 3), (QStringList{"first", "second", "third"}));
    // The word is cut at the margin and goes on on the next lines.
    EXPECT_GT(lines.size(), 5);
    EXPECT_EQ(lines.mid(4).join(QString()), QString(400, u'x'));
}

TEST(PrintDoc, WideTablesGoOnInBandsWithTheirHeadings) {
    const PrintTable t = numbered(6, 30, QStringLiteral(" wide cell"));
    PrintDoc d;
    setUp(d).StartDoc();
    d.Table(t);
    d.EndDoc();
    // Every band starts with the heading column: "Run" once per band.
    int bands = 0;
    std::map<QString, int> printed;
    for (int p = 1; p <= d.PageCount(); ++p)
        for (const PageItem* c : cells(d, p)) {
            if (c->text == u"Run") ++bands;
            ++printed[c->text];
        }
    EXPECT_GT(bands, 1);
    // Each scrolling cell prints once, each heading-column cell once a band.
    for (int r = 0; r < 6; ++r)
        for (int c = 1; c < 30; ++c)
            EXPECT_EQ(printed[QStringLiteral("%1.%2 wide cell").arg(r).arg(c)], 1) << r << "," << c;
    EXPECT_EQ(printed[QStringLiteral("3.0 wide cell")], bands);
    for (int p = 1; p <= d.PageCount(); ++p)
        for (const PageItem* c : cells(d, p)) {
            EXPECT_LE(c->rect.right(), d.PageWidth() - d.MarginRight + 0.01);
            EXPECT_EQ(c->shaded, c->text == u"Run" || c->text.startsWith(u"0.") ||
                                     c->text.contains(QStringLiteral(".0 ")));
        }
    // Landscape is wider: fewer bands, here fewer pages.
    EXPECT_LT(tablePages(numbered(40, 30, QStringLiteral(" wide cell")), PrintOrientation::Landscape),
              tablePages(numbered(40, 30, QStringLiteral(" wide cell")), PrintOrientation::Portrait));
}

TEST(PrintDoc, LongTablesRepeatTheirHeadingRows) {
    PrintDoc d;
    setUp(d).StartDoc();
    d.Table(numbered(200, 3));
    d.EndDoc();
    ASSERT_GT(d.PageCount(), 2);
    int rowsPrinted = 0;
    for (int p = 1; p <= d.PageCount(); ++p) {
        const QStringList lines = d.pageLines(p);
        EXPECT_EQ(lines[1], QStringLiteral("Run|0.1|0.2")) << p;
        rowsPrinted += static_cast<int>(lines.size()) - 2;
    }
    EXPECT_EQ(rowsPrinted, 199);
}

TEST(PrintDoc, MergedAndHiddenCells) {
    PrintTable t = numbered(40, 4);
    t.fixedCols = 0;
    t.cell(0, 1).text = t.cell(0, 2).text = QStringLiteral("Shrinkage of the part in percent");
    t.spans.push_back({0, 1, 0, 2});
    // Column 3 repeats one text all the way down.
    for (int r = 1; r < 40; ++r) t.cell(r, 3).text = QStringLiteral("Gloss");
    t.spans.push_back({1, 3, 39, 3});
    t.hiddenRows[5] = true;
    t.hiddenCols[0] = true;
    t.minRowHeight = 600; // tall rows: the table needs two pages

    PrintDoc d;
    setUp(d).StartDoc();
    d.Table(t);
    d.EndDoc();
    ASSERT_EQ(d.PageCount(), 2);
    const auto page1 = cells(d, 1);
    const auto heading = std::find_if(page1.begin(), page1.end(), [](const PageItem* c) {
        return c->text.startsWith(QStringLiteral("Shrinkage"));
    });
    ASSERT_NE(heading, page1.end());
    // One cell over both columns, as wide as its text needs.
    const auto second = std::find_if(page1.begin(), page1.end(),
                                     [](const PageItem* c) { return c->text == u"1.2"; });
    ASSERT_NE(second, page1.end());
    EXPECT_DOUBLE_EQ((*heading)->rect.right(), (*second)->rect.right());
    // The repeated text is one tall cell on each page.
    for (int p = 1; p <= 2; ++p) {
        int gloss = 0;
        for (const PageItem* c : cells(d, p))
            if (c->text == u"Gloss") {
                ++gloss;
                EXPECT_GT(c->rect.height(), 600 * 5) << p;
            }
        EXPECT_EQ(gloss, 1) << p;
    }
    for (int p = 1; p <= 2; ++p)
        for (const PageItem* c : cells(d, p)) {
            EXPECT_FALSE(c->text.startsWith(QStringLiteral("5."))) << "hidden row";
            EXPECT_FALSE(c->text.endsWith(QStringLiteral(".0"))) << "hidden column";
        }
}

TEST(PrintDoc, OverlaysWriteOnFinishedPages) {
    PrintDoc d;
    setUp(d).StartDoc();
    d.Table(numbered(200, 3));
    d.EndDoc();
    const int pages = d.PageCount();
    d.StartOverlay(2);
    d.CurrentX = d.MarginLeft;
    d.CurrentY = d.PageHeight() - d.MarginBottom + 300;
    d.Paragraph(QStringLiteral("Page 2 of %1").arg(pages));
    d.EndOverlay();
    EXPECT_EQ(d.PageCount(), pages);
    EXPECT_EQ(d.pageLines(2).last(), QStringLiteral("Page 2 of %1").arg(pages));
    EXPECT_DOUBLE_EQ(d.pageItems(2).back().rect.top(), d.PageHeight() - d.MarginBottom + 300);
    EXPECT_NE(d.pageLines(1).last(), QStringLiteral("Page 2 of %1").arg(pages));
    EXPECT_THROW(d.StartOverlay(pages + 1), VxError);
    EXPECT_THROW(d.StartOverlay(0), VxError);
}

TEST(PrintDoc, ComposingNeedsAnOpenDocument) {
    PrintDoc d;
    EXPECT_THROW(d.Paragraph(QStringLiteral("x")), VxError);
    setUp(d).StartDoc();
    d.Paragraph(QStringLiteral("x"));
    d.EndDoc();
    EXPECT_THROW(d.Table(numbered(2, 2)), VxError);
    d.KillDoc();
    EXPECT_EQ(d.PageCount(), 0);
    EXPECT_THROW(d.pageItems(1), VxError);
}

TEST(PrintDoc, PaintsItsPagesOnAnyDevice) {
    PrintDoc d;
    setUp(d).StartDoc();
    d.Paragraph(QStringLiteral("Gloss"), true);
    d.Table(numbered(3, 3));
    d.EndDoc();
    // A4 at 50 dots per inch.
    QImage page(414, 585, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        d.paintPage(p, 1, 50, 50);
    }
    const auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(inked(50, 10, 200, 50));    // the header in the top margin
    EXPECT_TRUE(inked(50, 50, 200, 70));    // the first line below it
    EXPECT_FALSE(inked(0, 300, 414, 585));  // nothing further down
}
