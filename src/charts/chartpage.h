#pragma once
// ChartPage: the charts of the current page, laid out on any drawing target
// (the chart pane, the printer, a graphics file): up to six charts in a grid
// of cells, under an optional band of page-header lines, with the annotation
// labels the user placed on the page. It answers the mouse on the page (the
// text of the point under it, the zoom of one chart to the whole page, the
// line fitted in a dragged rectangle).
//
// A view starts a page with gphStart, adds charts with NewChart and fills
// them; the window draws the page with gphDrawAll. The page of the chart
// pane is chartPage(). The mouse operations test against the layout the
// screen last drew: drawing for the printer or a file leaves it as it was.

#include "charts/chart.h"
#include "model/keyedlist.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

class Canvas;
class DrawErrors;
struct ChartStyle;

// Where gphDrawAll draws. The graphics files carry bit value 0x80.
enum DrawTarget : int32_t {
    TargetScreen = 1,
    TargetPrinter = 2,
    TargetWmf = 0x83,
    TargetEmf = 0x84,
    TargetBitmap = 0x85,
};

// An annotation label of the page: its text and its place as fractions of
// the chart area (the Tag "x|y|h": centre x, centre y and height).
struct AnnotationLabel {
    int index = 0; // 1 and up
    QString caption;
    QString Tag;
    bool hidden = false; // hidden by the user: no longer on the page
};

// A rectangle dragged on the page: its two corners, in either order.
struct SelectionRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The most charts one page holds.
inline constexpr int MaxPageCharts = 6;

class ChartPage {
public:
    // The charts in creation order, keyed "1", "2", ...
    KeyedList<Chart> Charts;
    bool ChartsZoomed = false;
    // The last layout: the grid, the size of a cell, the target, the page
    // (its height before the band is taken off) and the band.
    int16_t PageCols = 0, PageRows = 0;
    int32_t CellWidth = 0, CellHeight = 0;
    int32_t PageTarget = 0;
    int32_t PageWidth = 0, PageHeight = 0;
    int32_t BandHeight = 0;

    std::vector<AnnotationLabel> Labels;
    // The face of the labels' font (that of the window's label controls);
    // the GraphFont setting when empty.
    QString LabelFontName;
    // Told when the labels are erased, so a window removes its label controls.
    std::function<void()> labelsErased;

    // Counts the pages started: what was reported of one page need not be
    // reported again.
    int pageSerial() const { return m_serial; }

    // A new page: no charts, not zoomed, no labels.
    void gphStart();
    // The page as the program starts it: no charts, no layout, no label
    // font and nobody told of erased labels.
    void reset();
    // A new chart of the kind, after the charts already there.
    std::shared_ptr<Chart> NewChart(int32_t chtType);
    void EraseLabels();
    // The next label, after the highest index in use.
    AnnotationLabel& AddLabel(const QString& caption);
    AnnotationLabel* label(int index);

    // Lays out the visible charts on a page of width x height on the canvas
    // and draws them in the style, the band when the target has one, and the
    // labels. height comes back without the band. What fails is kept in
    // errors, to be reported after the drawing.
    void gphDrawAll(Canvas& canvas, int32_t width, int32_t& height, int32_t target,
                    const ChartStyle& style, DrawErrors& errors);
    // The page-header band and the labels of the last layout's page.
    void DrawTitles(Canvas& canvas, const ChartStyle& style, DrawErrors& errors);
    void DrawLabels(Canvas& canvas, const ChartStyle& style, DrawErrors& errors);

    // The text of the point under the page position; "" for none.
    QString ChartClick(double x, double y, bool bCtrl, const ChartStyle& style);
    // Shows the chart under the point alone, or all charts again.
    void ToggleZoom(double x, double y);
    // The Tag of a label with that box on the page (the last layout's).
    QString SetLabelTag(int32_t left, int32_t top, int32_t width, int32_t height) const;
    // Normalises the rectangle; when it lies in one visible probability plot
    // of effects, fits a line through the points inside. True when fitted.
    bool ApplySelectionRect(SelectionRect& rect);

private:
    bool cellHolds(const Chart& c, double x, double y) const;
    int m_serial = 0;
};

// The page of the main window's chart pane.
ChartPage& chartPage();

// The marker style of series n: n for 1 to 8, else 0 (none).
int MarkerIndex(int n);
// The colour v percent (0 to 100) along the rainbow: red, yellow, green,
// blue, magenta; the other way round when reversed (the RainbowScheme
// setting).
int32_t RainbowColour(int v, bool reversed);

} // namespace vx
