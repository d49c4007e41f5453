/*
 * Owns the page's charts and labels, turns a page size into a grid of cells, and maps mouse
 * positions and label places back through that same layout. gphDrawAll sets the layout fields, has
 * each visible chart scale and draw itself in its cell, and lets DrawTitles and DrawLabels add the
 * band and the labels. Drawing settings such as margins and font name travel through the shared
 * drawState(). ChartClick, ToggleZoom, SetLabelTag and ApplySelectionRect read the fields the last
 * drawing left, so they need a page that has been drawn. Failures while drawing are collected in
 * DrawErrors.
 */
#include "charts/chartpage.h"

#include "charts/canvas.h"
#include "charts/chartstyle.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/statereset.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vx {

namespace {

// Throws Overflow when the value has no 32-bit result; the drawing methods catch this and record
// it in their errors.
int32_t nearest(double v) {
    const auto r = num::toInt32(v);
    if (!r) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return *r;
}

struct Grid {
    int16_t cols;
    int16_t rows;
};

// The grid for 1 to 6 visible charts; column by column.
constexpr Grid PageGrids[] = {{1, 1}, {1, 2}, {2, 2}, {2, 2}, {3, 2}, {3, 2}};

} // namespace

ChartPage& chartPage() {
    static ChartPage page;
    // A static is initialised once, so the reset callback is registered on the first call and not
    // again on later ones.
    static const bool resettable = (onStateReset([] { page.reset(); }), true);
    (void)resettable;
    return page;
}

void ChartPage::reset() {
    // The count of pages goes on, so that what was reported of an earlier
    // page is never taken for the next one's.
    const int serial = m_serial;
    *this = ChartPage();
    m_serial = serial + 1;
}

void ChartPage::gphStart() {
    ChartsZoomed = false;
    // Emptying the whole list lets NewChart start its keys at "1" again.
    while (Charts.count() > 0)
        Charts.remove(1);
    EraseLabels();
    ++m_serial;
}

std::shared_ptr<Chart> ChartPage::NewChart(int32_t chtType) {
    // The key is the new count, which stays unique because charts leave the list all together, in
    // gphStart or reset. Taking out a single chart would let a later key repeat one in use.
    const QString key = QString::number(Charts.count() + 1);
    auto chart = std::make_shared<Chart>();
    chart->Init(chtType);
    Charts.add(chart, key);
    return Charts.item(key);
}

void ChartPage::EraseLabels() {
    Labels.clear();
    // Called after the clearing, and also when there were no labels to clear.
    if (labelsErased) labelsErased();
}

// Hidden labels count towards the highest index too: with 1 and 3 in the list the next is 4. The
// reference points into the vector, so it must not be kept past the next AddLabel or EraseLabels.
AnnotationLabel& ChartPage::AddLabel(const QString& caption) {
    int index = 0;
    for (const AnnotationLabel& l : Labels)
        index = std::max(index, l.index);
    AnnotationLabel& l = Labels.emplace_back();
    l.index = index + 1;
    l.caption = caption;
    return l;
}

AnnotationLabel* ChartPage::label(int index) {
    for (AnnotationLabel& l : Labels)
        if (l.index == index) return &l;
    return nullptr;
}

void ChartPage::gphDrawAll(Canvas& canvas, int32_t width, int32_t& height, int32_t target,
                           const ChartStyle& s, DrawErrors& errors) {
    // The mouse works on the screen's layout: another target's layout is
    // undone once it is drawn.
    struct Kept {
        int16_t cols, rows;
        int32_t cellWidth, cellHeight, target, pageWidth, pageHeight, band;
        std::vector<std::pair<std::shared_ptr<Chart>, ChartGeometry>> charts;
    };
    std::optional<Kept> kept;
    if (target != TargetScreen) {
        kept = Kept{PageCols, PageRows, CellWidth, CellHeight, PageTarget, PageWidth, PageHeight,
                    BandHeight, {}};
        // Geometry is kept per chart, held by shared pointer, because the loop below moves and
        // rescales the charts themselves.
        for (const auto& c : Charts)
            kept->charts.emplace_back(c, c->geometry());
    }

    DrawState& d = drawState();
    try {
        PageTarget = target;
        int visible = 0;
        for (const auto& c : Charts)
            if (c->bVisible) ++visible;
        if (visible > MaxPageCharts) {
            QString text = s.text(
                QStringLiteral("GPHmany"),
                QStringLiteral("A chart page holds at most six charts: only the first six of %s are shown"));
            // The count takes the place of the first %s.
            const qsizetype at = text.indexOf(QStringLiteral("%s"));
            // A text without %s is reported as it stands.
            if (at >= 0) text.replace(at, 2, QString::number(visible));
            errors.add(text, QStringLiteral("gphDrawAll"));
        }
        if (visible >= 1) {
            // Eight visible charts use the last entry, 3 columns by 2 rows. Three share the grid
            // of four and five that of six, so a blank chart, which stays in Charts afterwards,
            // does not change the layout when a later drawing counts it.
            const Grid g = PageGrids[std::min(visible, MaxPageCharts) - 1];
            PageCols = g.cols;
            PageRows = g.rows;
            // Three or five charts: a blank one fills the last cell.
            if (visible == 3 || visible == 5) NewChart(ChartBlank);
        }

        d.ChartFontName = s.GraphFont;
        // The printer's margins and PixelUnits are left as they were set before the call; other
        // targets start at the page's corner.
        if (target != TargetPrinter) {
            d.PrintMarginX = 0;
            d.PrintMarginY = 0;
            d.PixelUnits = 1;
        }
        PageWidth = width;
        PageHeight = height;
        const bool band = target == TargetPrinter ||
                          (target == TargetScreen && (s.HeadersFlag & 1)) ||
                          ((target & 0x80) && (s.HeadersFlag & 2));
        if (band) {
            // Two header lines at 4 percent of a height of 1000 give a band of 80. DrawTitles
            // reads BandHeight and the page size, so they are set first; only then does height
            // shrink to what the cells share.
            BandHeight = nearest(static_cast<double>(s.PageHeaders) * height * s.HdrLinePercent / 100.0);
            DrawTitles(canvas, s, errors);
            height -= BandHeight;
        } else {
            BandHeight = 0;
        }

        if (visible >= 1) {
            CellWidth = nearest(static_cast<double>(width) / PageCols);
            CellHeight = nearest(static_cast<double>(height) / PageRows);
            int i = 0;
            for (const auto& c : Charts) {
                if (!c->bVisible) continue;
                if (i >= PageCols * PageRows) {
                    // Off the page: no point of the page lies in its cell.
                    c->ox = -2 * CellWidth - 1;
                    c->oy = -2 * CellHeight - 1;
                    continue;
                }
                // Cells fill downwards first: in a grid of 3 by 2, chart i = 3 gets column 1, row
                // 1.
                const int column = i / PageRows;
                const int row = i % PageRows;
                c->ox = CellWidth * column + d.PrintMarginX;
                c->oy = CellHeight * row + BandHeight + d.PrintMarginY;
                c->Width(CellWidth);
                c->Height(CellHeight);
                // SetScaling works out the plot rectangle from the cell's origin and size, so it
                // follows them and precedes Draw.
                c->SetScaling();
                c->Draw(canvas, s, errors);
                ++i;
            }
        }

        DrawLabels(canvas, s, errors);
    } catch (const std::exception& e) {
        // The rest of the page, labels included, is given up, but control still reaches the
        // restoring of the layout below.
        errors.add(e, QStringLiteral("gphDrawAll"));
        EndDraw();
    }

    // What the printer's dots asked for ends with its page.
    d.PixelUnits = 1;
    if (kept) {
        PageCols = kept->cols;
        PageRows = kept->rows;
        CellWidth = kept->cellWidth;
        CellHeight = kept->cellHeight;
        PageTarget = kept->target;
        PageWidth = kept->pageWidth;
        PageHeight = kept->pageHeight;
        BandHeight = kept->band;
        for (auto& [chart, geometry] : kept->charts)
            chart->setGeometry(geometry);
    }
}

void ChartPage::DrawTitles(Canvas& canvas, const ChartStyle& s, DrawErrors& errors) {
    const DrawState& d = drawState();
    BeginDraw(canvas, s);
    try {
    DrawRect(d.PrintMarginX, d.PrintMarginY, d.PrintMarginX + PageWidth, d.PrintMarginY + BandHeight,
             s.HeaderBackground, s.HeaderBackground);
    const double headers = s.PageHeaders;
    // The font takes three quarters of a line's height and the first baseline lies two thirds down
    // the line. For a band of 80 with two lines the font is 30, the first baseline about 27 and
    // the next 40 lower.
    SetChartFont(nearest(BandHeight * 0.75 / headers));
    double y = nearest(d.PrintMarginY + BandHeight / (1.5 * headers));
    const int lines = static_cast<int>(num::roundHalfEven(headers));
    for (int k = 1; k <= lines && k <= static_cast<int>(s.Headers.size()); ++k) {
        QString text = s.Headers[static_cast<size_t>(k - 1)];
        // Each call takes the next part off the front of text, so the order of the calls decides
        // which part is left, centre and right.
        QString left = PopBarItem(text);
        QString centre = PopBarItem(text);
        QString right = PopBarItem(text);
        // Expanded after the split, so a bar in the expanded text cannot shift the columns.
        if (s.ExpandHeader) {
            s.ExpandHeader(left);
            s.ExpandHeader(centre);
            s.ExpandHeader(right);
        }
        const auto row = static_cast<int32_t>(y);
        if (!left.isEmpty())
            DrawChartText(d.PrintMarginX + 4, row, left, AlignBaseLeft, s.HeaderText);
        if (!centre.isEmpty())
            DrawChartText(nearest(PageWidth / 2.0 + d.PrintMarginX), row, centre, AlignBaseCentre,
                          s.HeaderText);
        if (!right.isEmpty())
            DrawChartText(PageWidth + d.PrintMarginX - 4, row, right, AlignBaseRight, s.HeaderText);
        y = nearest(y + BandHeight / headers);
    }
    } catch (const std::exception& e) {
        errors.add(e, QStringLiteral("DrawTitles"));
    }
    EndDraw();
}

void ChartPage::DrawLabels(Canvas& canvas, const ChartStyle& s, DrawErrors& errors) {
    DrawState& d = drawState();
    // This name stays in the shared state after the labels; gphDrawAll sets GraphFont again before
    // its next charts.
    d.ChartFontName = LabelFontName.isEmpty() ? s.GraphFont : LabelFontName;
    BeginDraw(canvas, s);
    try {
    const double area = PageHeight - BandHeight;
    for (const AnnotationLabel& l : Labels) {
        if (l.hidden) continue;
        // Works on a copy, since PopBarItem uses up the string and the label needs its Tag for the
        // next drawing.
        QString tag = l.Tag;
        const double x = static_cast<double>(num::leadingNumber(PopBarItem(tag)));
        const double y = static_cast<double>(num::leadingNumber(PopBarItem(tag)));
        const double h = static_cast<double>(num::leadingNumber(PopBarItem(tag)));
        // The Tag "0.5|0.25|0.1" on a page of 800 x 650 with a band of 50 has an area of 600: the
        // centre falls at 400, 200 and the font is 45. PageHeight still includes the band, hence
        // the subtraction above.
        const int32_t px = nearest(x * PageWidth + d.PrintMarginX);
        const int32_t py = nearest(y * area + d.PrintMarginY + BandHeight);
        SetChartFont(nearest(h * area * 0.75));
        DrawLabelText(px, py, l.caption);
    }
    } catch (const std::exception& e) {
        errors.add(e, QStringLiteral("DrawLabels"));
    }
    EndDraw();
}

// The edges belong to no cell: with cells 300 wide side by side, x = 300 lies in neither.
bool ChartPage::cellHolds(const Chart& c, double x, double y) const {
    return c.ox < x && x < c.ox + CellWidth && c.oy < y && y < c.oy + CellHeight;
}

// Visibility is tested as well as place, because a hidden chart keeps the origin of an earlier
// layout, which may overlap a cell now shown.
QString ChartPage::ChartClick(double x, double y, bool bCtrl, const ChartStyle& style) {
    for (const auto& c : Charts)
        if (c->bVisible && cellHolds(*c, x, y)) return c->Click(x, y, bCtrl, style);
    return {};
}

// Only changes which charts are visible; the new grid and cells come with the next gphDrawAll. The
// labels go because their fractions of the page would no longer meet the same spots on the charts.
void ChartPage::ToggleZoom(double x, double y) {
    if (Charts.count() < 2) return;
    EraseLabels();
    if (!ChartsZoomed) {
        for (const auto& c : Charts)
            c->bVisible = false;
        for (const auto& c : Charts)
            if (cellHolds(*c, x, y)) c->bVisible = true;
    } else {
        for (const auto& c : Charts)
            c->bVisible = true;
    }
    ChartsZoomed = !ChartsZoomed;
}

// The inverse of DrawLabels: on its page of 800 x 650 with a band of 50, a box at 360, 170 of 80 x
// 60 gives x 0.5, y 0.25 and h 0.1. The caller stores the result in the label. PageWidth and the
// area are divisors, so a layout must exist.
QString ChartPage::SetLabelTag(int32_t left, int32_t top, int32_t width, int32_t height) const {
    // Places below the band are fractions of the chart area, as the labels
    // are drawn back.
    const double area = static_cast<double>(PageHeight - BandHeight);
    const double x = (static_cast<double>(left) + static_cast<double>(width) / 2.0f) /
                    static_cast<double>(PageWidth);
    const double y = (static_cast<double>(top) + static_cast<double>(height) / 2.0f -
                     static_cast<double>(BandHeight)) / area;
    const double h = static_cast<double>(height) / area;
    return num::singleText(x) + u'|' + num::singleText(y) + u'|' + num::singleText(h);
}

// The rectangle comes back with its corners in order even when the result is false.
bool ChartPage::ApplySelectionRect(SelectionRect& rect) {
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    for (const auto& c : Charts) {
        if (!c->bVisible || !cellHolds(*c, static_cast<double>(rect.left), static_cast<double>(rect.top)))
            continue;
        // With two opposite corners inside one cell, the whole rectangle is inside it.
        if (!cellHolds(*c, static_cast<double>(rect.right), static_cast<double>(rect.bottom)))
            return false;
        if (c->sTextType != u"LHNPP") return false;
        return c->ComputeLOBF(rect.left, rect.top, rect.right, rect.bottom);
    }
    return false;
}

int MarkerIndex(int n) {
    return n >= 1 && n <= 8 ? n : 0;
}

// Each quarter of the range moves one or two channels, and neighbouring quarters agree where they
// meet: at 25 the second gives red 255 and green 255, where the first was heading. At 10 the
// result is red 255, green 102; reversed, 10 becomes 90, red 153 and blue 255.
int32_t RainbowColour(int v, bool reversed) {
    // Clamped before the reversal, so 120 reversed becomes 0 and not a negative value.
    v = std::clamp(v, 0, 100);
    if (reversed) v = 100 - v;
    const auto c = [](double x) { return static_cast<int32_t>(num::roundHalfEven(x)); };
    int32_t r = 0, g = 0, b = 0;
    if (v < 25) {
        r = 255;
        g = c(v * 255.0 / 25.0);
    } else if (v < 50) {
        r = c((50 - v) / 25.0 * 255.0);
        g = 255;
    } else if (v < 75) {
        g = c((75 - v) / 25.0 * 255.0);
        b = c((v - 50) / 25.0 * 255.0);
    } else {
        r = c((v - 75) / 25.0 * 255.0);
        b = 255;
    }
    // Red is the lowest byte, then green, then blue: 10 gives 255 + 256 * 102 = 26367.
    return r + 256 * g + 65536 * b;
}

} // namespace vx
