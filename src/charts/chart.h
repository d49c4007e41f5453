#pragma once
// Chart: one chart of the chart page. Its kind (ChartType), texts, the cell of
// the page it occupies, scales and decision limits, the settings of a 3-D
// view, and the plotted points (DataPoints) and line vertices (LinePoints).
//
// A view creates a chart through the page (ChartPage::NewChart), sets its
// public fields, adds points and limits, and leaves the drawing to the page:
// before every drawing the page sets the cell (ox, oy, Width, Height) and the
// plot rectangle (SetScaling) and calls Draw. The same chart can so be drawn
// on the screen, the printer and a file in turn. Click and ComputeLOBF answer
// the mouse on the last drawing.
//
// Geometry: positions inside a chart are percentages of its cell; font size n
// is a font n x 0.75 % of the cell height high; every real turned into a
// pixel takes the nearest whole number, halves to the even one, and pixel
// values inside a chart are 16-bit (a value beyond raises an overflow).
//
// The members after the public fields are the chart engine's own: the kind
// renderers (charts/kinds/, one file per family, chosen through the table of
// kinds in chartkind.h) and the page use them; views do not. The renderers
// draw through the operations below, in the style of the open drawing
// (drawStyle()), and read and set the scales, the plot rectangle and the
// caption lines.

#include "charts/canvas.h"
#include "charts/datapoint.h"
#include "charts/namelayout.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vx {

class Canvas;
class DrawErrors;
struct ChartStyle;

// ChartType codes.
enum ChartKind : int32_t {
    ChartBlank = 0,
    ChartIPO = 1,
    ChartDecision = 2,
    ChartMarginalMeans = 3,
    ChartEffects1 = 4,
    ChartEffects2 = 5,
    ChartResidualsByRun = 6,
    ChartResidualsByFactor = 7,
    ChartResidualsByPredicted = 8,
    ChartNormalResiduals = 9,
    ChartResponse2 = 10,
    ChartResponse3 = 11,
    ChartSurfaceNet = 12,
    ChartScree = 13,
    ChartNormalEffects = 14,
    ChartContour = 15,
    ChartNormalRegResiduals = 16,
    ChartPairwise = 17,
    ChartPareto = 18,
    ChartRun = 19,
    ChartRegResidualsByFactor = 20,
    ChartScattergram = 21,
    // The number of kinds: a new kind goes before it, with its row in the
    // table of kinds (kinds/kindtable.cpp).
    ChartKindCount
};

// What a drawing leaves in a chart that the mouse operations read: the cell,
// the plot rectangle, the X scale and every point's drawn position. A page
// keeps the screen's while it draws the same charts for the printer or a file.
struct ChartGeometry {
    int32_t ox, oy, iWidth, iHeight;
    int32_t iPlotLeft, iPlotBottom, iPlotRight, iPlotTop, iAxisY;
    int32_t iLinesAbove, iLinesBelow;
    double fXMin, fXMax, fXMinor, fXMajor, fYMin, fYMax, fYMinor, fYMajor;
    QString sXFormat, sYFormat;
    std::vector<std::pair<int16_t, int16_t>> where;
};

// How a text of a chart may be placed (Chart::DrawText): a label of a
// point stands where it is put, or is left out where it would fall on a
// text, a marker or a data line laid out before it.
enum class ChartTextPlace { Fixed, Label, Free };
// The stretch a text keeps to along its line: columns for a level text, rows
// for one turned upright; the cell when empty. A text whose font its kind
// chose to suit its neighbours is cut without being made smaller.
struct ChartTextRoom {
    int32_t from = 0;
    int32_t to = 0;
    bool shrink = true;
    bool empty() const { return from >= to; }
};
// How the category texts under a chart's X axis share it: each within its
// own stretch of the axis (its slot), and, when they number the positions and
// are too wide for their slots, only those of every n-th position.
struct ChartCategoryLayout {
    int32_t slot = 0; // 0: no slots, the cell is the room
    int every = 1;
};

// Where a row of names stands: under the plot (the names of categories,
// and under them those of groups of them), over it (the names of groups of
// runs, under the caption lines), beside the ends of series, or beside the
// plot where its kind puts them (the levels beside a response plot's grid):
// the kind fits and draws those itself, and the layout gives them the key's
// marks and entries where the kind leaves them to the key.
enum class ChartNamePlace { UnderPlot, OverPlot, AtEnds, Beside };

// A row of names that the chart lays out before it draws its plot
// (Chart::fitNames) and draws with its other texts (Chart::drawNames).
struct ChartNameRow {
    ChartNamePlace place = ChartNamePlace::UnderPlot;
    std::vector<QString> names;
    // In data units along the X axis: each name's place and the stretch it
    // keeps to. Beside the ends of series: `at` the X and `from` the Y of
    // the point a name stands beside (`to` unused).
    std::vector<double> at, from, to;
    double fontSize = 5; // in the units of Chart::SetFontSize
    bool mayTurn = true;
    // Where an over-plot row starts, in device units (the renderer's).
    int32_t top = 0;
    // Beside the plot: the kind found no room for the names whole.
    bool toKey = false;
    // Beside the ends of series: the title of the names, over them.
    QString heading;
    // Texts the chart shows elsewhere (the values at its points, its
    // titles) that a shortening of these names must not read as.
    std::vector<QString> apartFrom;
    // Where the names do not all stand whole, only those that cannot go to
    // the key (a row of names of several kinds: the levels of several
    // factors); else every name of the row does.
    bool keyWhatNeeds = false;
    // With keyWhatNeeds: the part of the row each name is of (its factor),
    // the names of one part keyed alike; empty for a row of one part.
    std::vector<int> part;
    // Where the names would be shortened, the plot gives up more of its
    // height (down to a sixth of its cell, five lines of the axis font) for
    // a key that names them whole.
    bool plotGivesWay = false;
    // The key marks these names by letters (A, B, C ...), not by numbers:
    // the rows of a grid whose columns' marks are numbers, so that a mark
    // tells which of the two it names, and a letter is narrower than the
    // numbers after those of the columns ("10", "11").
    bool letterMarks = false;

    // ---- as laid out ----
    NameRowForm form;
    std::vector<QString> marks; // the key's mark of each name, when keyed
    bool keyed = false;
    bool shortened = false;
    int every = 1; // only every n-th name shown: the cell has no room for all
    // Beside the ends of series, in no form: each name kept to the
    // column's width, whole or as the run of its letters that reads as it
    // alone, and only their stack found no room in its height.
    bool shortOfHeight = false;
    // Beside the ends of series: the names stand as those runs, the stack
    // in the column's height, the last form before names are left out.
    bool pieces = false;
    // Beside the ends of series, in no form: the names the column leaves
    // out, too wide for it in any form or past its height.
    int lost = 0;
    // Side by side in order, each nudged off its place as little as keeps
    // it clear of its neighbours and inside the row's bounds: names each
    // wider than its stretch that the row's width holds together.
    bool spread = false;
    QStringList headingLines; // the heading as it stands, in its font
    int32_t headingFont = 0;
    // The heading's lines stand over the plot, ending at the cell's right
    // edge, where the column holds no form of it: what they take down.
    int32_t headingOver = 0;
    int32_t width = 0;        // beside the ends: what the names and their heading take across
};

// How many names of a row laid out stand on the chart: every n-th where it
// is thinned out, less those of them that found no room even whole (laid
// out with no line, and drawn so).
int shownNames(const ChartNameRow& row);

class Chart {
public:
    // ---- public fields ----
    QString sTitle;  // centred over the plot at the top of the cell
    QString sXlabel; // X-axis title
    QString sYlabel; // Y-axis title
    QString sText1;  // caption lines drawn by the kind
    QString sText2;
    QString sText3;  // contour charts: the packed model (and its axes' coding) that Click evaluates
    double fValue = 0; // parameter of the kind; MissingValue = none
    QString sTextType; // sub-kind: "X-bar", "Range", "Main", "Mean", "SD", "LHNPP"
    int16_t xAxisCount = 0; // > 0: a category X axis with that many steps
    int16_t yAxisCount = 0;
    int16_t zAxisCount = 0;
    int32_t ox = 0; // the cell's left edge on the page
    int32_t oy = 0; // the cell's top edge
    bool bVisible = true;

    // ---- operations of the views ----
    // Starts the chart afresh as a chart of kind chtType.
    void Init(int32_t chtType);
    // Appends the point (the chart takes it; dp is empty afterwards) and
    // widens the Y range by its value unless that is missing.
    void AddData(std::unique_ptr<DataPoint>& dp);
    void AddData(std::unique_ptr<DataPoint>&& dp) { AddData(dp); }
    // Appends the point without touching the range.
    void AddDataUnconsidered(std::unique_ptr<DataPoint>& dp);
    void AddDataUnconsidered(std::unique_ptr<DataPoint>&& dp) { AddDataUnconsidered(dp); }
    void AddLinePoint(double fX, double fY, double fZ, int16_t iTag, bool bJoined);
    // Widens the Y range to hold fY (a missing value changes nothing).
    void ConsiderValue(double fY);
    // Lower limit, centre line and upper limit; MissingValue = not drawn.
    void SetLimits(double fL, double fM, double fH);
    // The 3-D net: view angles in degrees, net size, and the switches 1 shade
    // walls, 2 filled net, 4 rainbow colours, 8 hide net.
    void RSMsettings(int16_t iAlpha, int16_t iBeta, int16_t iNet, uint8_t flags);
    // Ranks the points (all added with fY missing) by fX for a normal
    // probability plot: ranks 1..n in iSeqPtr, plotting probabilities
    // (i - 0.5) / n in fY.
    void RankForNPP();
    // The contour plot keeps its exact ranges and takes the steps of the
    // nice-number rule.
    void SetupContourScales(double xMin, double xMax, double yMin, double yMax);

    // A nice-number scale: widens fmin .. fmax to whole steps of 1, 2 or 5
    // times a power of ten, about seven steps; fMajor is the step and fMinor
    // a half or fifth of it. Returns the number format of its labels.
    static QString GetScale(double& fmin, double& fmax, double& fMajor, double& fMinor);
    // The step of that rule for a range of `seventh` x 7: 1, 2 or 5 times a
    // power of ten (`power`), of `minorSteps` minor steps.
    static double NiceStep(double seventh, int& minorSteps, int& power);

    // ---- operations of the page ----
    void Width(int32_t iW) { iWidth = iW; }
    void Height(int32_t iH) { iHeight = iH; }
    // The plot rectangle in the cell, from the caption lines of the kind.
    void SetScaling();
    // Draws the chart into its cell in the style; a fault ends this chart's
    // drawing and is kept in errors.
    void Draw(Canvas& canvas, const ChartStyle& style, DrawErrors& errors);
    // The description of what lies under the page position; "" for nothing.
    QString Click(double X, double Y, bool bCtrl, const ChartStyle& style);
    // Fits a line through the points of a normal probability plot inside the
    // rectangle (pixels: left, top, right, bottom); true when one was fitted.
    bool ComputeLOBF(int32_t xa, int32_t ya, int32_t xb, int32_t yb);
    ChartGeometry geometry() const;
    void setGeometry(const ChartGeometry& g);

    // ---- the engine's own state ----
    int32_t ChartType = 0;
    int16_t iLinesAbove = 0, iLinesBelow = 0; // caption lines above and below the plot
    double fUpperLimit = 0, fCentreLine = 0, fLowerLimit = 0;
    double fViewAlpha = 0, fViewBeta = 0; // radians
    int16_t iNetSize = 0;
    bool bShadeWalls = false, bNetFilled = false, bRainbow = false, bHideNet = false;
    int32_t iWidth = 0, iHeight = 0; // the cell
    double fXMin = 0, fXMax = 0, fYMin = 0, fYMax = 0;
    int32_t iPlotLeft = 0, iPlotBottom = 0, iPlotRight = 0, iPlotTop = 0;
    double fXMinor = 0, fXMajor = 0, fYMinor = 0, fYMajor = 0; // major 0: still to compute
    QString sXFormat, sYFormat;
    int32_t iAxisY = 0; // row of the X-axis line
    int32_t iLastX = -1, iLastY = -1; // the previously plotted point
    bool bSmallXFont = false;
    int32_t iX1 = 0, iY1 = 0, iX2 = 0, iY2 = 0; // pixel scratch
    double fFitXTop = 0, fFitXBottom = 0; // fitted line; fFitXTop missing = none
    std::vector<DataPoint> DataPoints;
    std::vector<LinePoint> LinePoints;

    // ---- transforms (16-bit pixels) ----
    int32_t PctToX(double p) const;
    int32_t PctToY(double p) const;
    int32_t PctToWidth(double p) const;
    int32_t PctToHeight(double p) const;
    int32_t DataToX(double x) const;
    int32_t DataToY(double y) const;
    // The pixel row of a probability on a normal-score Y axis.
    int32_t ProbToY(double p) const;

    // ---- caption lines ----
    // The title stands at the cell's top; under it the caption lines 1, 2,
    // ... above the plot, a twentieth of the cell apart, or, where that is
    // less, a line of the axis font and a gap apart; the plot starts under
    // them. The lines under the plot stand as far apart up from the cell's
    // foot.
    int32_t axisFontHeight() const;
    int32_t captionGap() const;
    int32_t titleFoot() const;
    // The baseline of a caption line above the plot (1: the first under the
    // title; a fraction lies between two).
    int32_t captionBaseline(double line) const;
    // The plot's top under so many caption lines.
    int32_t plotTopUnder(double lines) const;
    // The foot of a caption line under the plot, counted up from the last
    // (0, the X title's, at the cell's foot).
    int32_t captionFoot(int line) const;

    // ---- axes ----
    // The ticks of a scale lo .. hi: tick i stands at value(i), on a multiple
    // of the minor step; the labelled ones on multiples of the major step.
    struct ScaleTicks {
        double lo = 0, minor = 0;
        double offset = 0;  // of the first tick from lo
        int64_t first = 0;  // the first tick's multiple of the minor step
        int count = 0;
        int every = 1;      // minor steps to a major step
        // The tick within a thousandth of a step of zero is zero, not the
        // rounding of the sum (-7.45E-09 for -0.3 + 3 x 0.1), whose label
        // would show that rounding.
        double value(int i) const {
            const double v = lo + offset + static_cast<double>(i) * minor;
            return std::fabs(v) < 1e-3 * minor ? 0.0 : v;
        }
        bool labelled(int i) const { return ((first + i) % every + every) % every == 0; }
    };
    static ScaleTicks scaleTicks(double lo, double hi, double major, double minor);
    // The values of the labelled ticks of that scale.
    static std::vector<double> LabelledTickValues(double lo, double hi, double major, double minor);
    void SetXRange();
    // The widest label of the X scale for the plot's width, as DrawXScale
    // writes it in the axis font (its steps computed as DrawXAxis does where
    // they are still to compute); 0 for a category axis.
    int32_t widestXLabel();
    void SetYScale();
    // Moves the plot's left edge (kept where it is at the least) so that
    // the labels of the Y scale fit between it and the cell's edge; computes
    // the scale when it is still to be computed. For the kinds whose plot
    // keeps its left edge, before the plot is drawn.
    void FitYLabels();
    // A Y scale kept from an earlier drawing takes another whole step at an
    // end where this drawing's plot, smaller, would put a marker there on
    // the frame; true where it did.
    bool widenKeptYScale();
    // Moves the plot's bottom up where the caption lines below it are
    // lower than a line of the axis font as the canvas measures it.
    void FitLinesBelow();
    void DrawXAxis();
    void DrawYAxis(bool bVertical);
    void DrawXScale(bool bMinor);
    void DrawYScale(bool bMinor);
    void DrawYAxisScaled(bool bMinor);
    // The limits set, as dashed lines named in the right margin, in the
    // axis font; FitLimitNames gives that margin the room the names take.
    void DrawLimits();
    void FitLimitNames();
    // The names of the limits set ("UDL", "Mean", "LDL"), top to bottom.
    std::vector<QString> limitNames() const;
    // The plot area with a category X axis of xAxisCount steps and a scaled
    // Y axis with its minor ticks.
    void DrawCategoryAxes();
    // The category X axis's range, 0 .. xAxisCount, with a step more at an
    // end where a marker of a point there would stand on the frame.
    void SetCategoryRange();
    // A Y scale kept from an earlier drawing takes whole steps more at an end
    // where a marker would stand on the frame of this drawing's plot.
    void KeepYMarkersOffFrame();

    // ---- texts ----
    // Every text of a chart keeps to its cell. A fixed text (a tick label,
    // a point's label, a legend beside its marker) keeps its place, moved
    // only as far as its room demands; a free text (a title, a caption) may
    // also move along its line to keep clear of the texts laid out before
    // it. When its room is still narrower than the text, it is drawn in a
    // smaller font, down to three fifths of its own but never below a
    // legible size, and then shortened with "...": a name keeps the end that
    // tells it from its neighbours, and a number is never cut (it is left
    // out instead, as a row of labels leaves out every other one).
    using TextPlace = ChartTextPlace;
    using TextRoom = ChartTextRoom;
    // A text in the current font, turn and colour, placed as DrawChartText
    // places it (align codes of drawprimitives.h). While Draw runs, the
    // chart's texts are kept and laid out together when its drawing is done:
    // the fixed ones first, then the free ones in the order given; outside
    // Draw the text is fitted and drawn at once.
    void DrawText(int32_t x, int32_t y, const QString& text, int align, CanvasColour colour,
                  TextPlace place = TextPlace::Free, TextRoom room = {});
    // A caption of items joined by `separator` on lines as wide as the cell
    // holds them in the current font: each line but the last ends after a
    // separator (without its blank), and an item too long for a line is
    // broken between its words. Nothing is left out: a word longer than a
    // line stands on a line of its own. Empty for an empty caption.
    QStringList BreakCaption(const QString& text, const QString& separator);
    // The same on caption lines of their own from line `first` on, with
    // `after` more lines kept between them and the plot: in the caption
    // font (size 5), or, where that would push the plot's top past the
    // middle of the cell, in the least a caption is made; past the middle
    // even so, the last line that fits takes the rest. The font is left set.
    QStringList CaptionLines(const QString& text, const QString& separator, int first, int after);
    // Makes the chart font smaller, down to three fifths of it, until each
    // text is no wider than the room given with it: for texts that stand in
    // one font side by side (a legend, the rows of a diagram), passed on
    // with rooms that do not shrink them further.
    void FitFont(const std::vector<std::pair<QString, int32_t>>& texts);
    // The room a text keeps from the cell's sides, from its top and bottom,
    // and from its neighbours, in device units.
    int32_t textPad() const;
    int32_t textPadY() const;
    int32_t textGap() const;
    // How far either way a text centred in a row may reach with a
    // neighbour's place so far off.
    int32_t centredHalfRoom(int32_t apart) const;
    // The room between the glyphs of two lines of text of a font so high,
    // one over the other: a fifth of it, as lines of text stand.
    int32_t lineGap(int32_t fontHeight) const;
    // The least font height a text is drawn in: six points on the screen,
    // as much of a printed page.
    int32_t legibleHeight() const;
    // The stretch of the axis a text under the position x keeps to, when
    // such texts stand `slot` apart; the cell for no slot.
    TextRoom slotRoom(int32_t x, int32_t slot) const;
    // For a text the kind writes on the canvas itself, which the layout
    // does not move: the boxes the texts given so far take at their own
    // places and in their own fonts, moved into the cell as the layout
    // moves them (a text the layout shrinks only takes less), to keep
    // clear of; and its own box, which the texts laid out after it keep
    // clear of in turn.
    std::vector<QRect> GatheredTextBoxes();
    void KeepTextsClearOf(const QRect& box);

    // ---- names of categories, groups and series ----
    // Every name is shown, and none reads like another (the rules of
    // namelayout.h): a row's names wrap, turn and take a smaller font
    // before they are marked with a key's marks that a key under the plot
    // names in full, and only where the cell holds no such key are they
    // shortened to what tells them apart. A renderer adds its rows, has them
    // fitted before it draws its plot (the plot gives up the room they
    // take), and drawn with its other texts.
    using NameRow = ChartNameRow;
    void addNameRow(NameRow row);
    // The row of the categories under the plot: the sId of each point with
    // idf bit 1 at its fX (or, for `labels`, each point's sId2), a name
    // once at one place, each keeping to half way to its neighbours. Their
    // ticks stay PlotDataPoints'. For the levels of several factors
    // (`severalFactors`), only the names that cannot stand whole go to the
    // key, and the plot gives way for a key that names them whole
    // (NameRow::keyWhatNeeds, plotGivesWay).
    void addCategoryNames(bool labels = false, bool severalFactors = false);
    // Texts the chart shows elsewhere that no shortening of the names of
    // the rows given so far may read as (NameRow::apartFrom).
    void keepNamesApartFrom(const std::vector<QString>& texts);
    // Lays out the rows and the key, and moves the plot's bottom up (and
    // its top down for the rows over it) to give them room; refit fits the
    // kind's Y scale again to the plot's new height (SetYScale or
    // FitYLabels), and where that moves the plot's sides the rows are laid
    // out again. The X range must be set.
    void fitNames(const std::function<void()>& refit);
    void drawNames();
    // What the heading of the names beside the ends of series takes over
    // the plot, where it stands there (0 where it heads their column).
    int32_t endsHeadingOver() const;
    // Whether that heading heads their column on lines wider than the
    // column, which would cut them at its edge.
    bool endsHeadingCut();
    // Rows left thinned by the layout whose names, each wider than its
    // stretch, the row's line holds side by side in its font: all of them
    // there, in order, each nudged off its place only as far as its
    // neighbours make it and still over its own stretch; where the names
    // whole do not stand so, what tells them apart does; where one line
    // does not hold them so, in turn on as many lines (up to three) as the
    // layout gave the row.
    void spreadThinnedRows();
    const std::vector<NameRow>& nameRows() const { return m_nameRows; }
    // The parts that tell names apart (vx::tellingParts), kept for the
    // drawing under way: its passes ask for the same names again and again.
    std::vector<QString> tellingParts(const std::vector<QString>& names, const std::vector<QString>& others = {},
                                      bool middles = false) const;
    // Where the names of a row laid out side by side off their places
    // (NameRow::spread) start on each of their lines, from where the places
    // stand now; empty where its bounds no longer hold them so. `onLines`
    // and `widths`: the names on each line and each one's width, found
    // where `onLines` comes empty, else as an earlier call for the row
    // found them.
    std::vector<std::vector<int32_t>> spreadStarts(const NameRow& row, std::vector<std::vector<size_t>>& onLines,
                                                   std::vector<std::vector<int32_t>>& widths,
                                                   int32_t lastLeastLeft = INT32_MIN);
    // How many marks the key under the plot gives out.
    size_t keyMarkCount() const { return m_keyMarks.size(); }
    // A key laid out (fitNameKey) drawn from `left` and `top`, each text of
    // it keeping left of `right`.
    void drawKeyForm(const NameKeyForm& key, int32_t left, int32_t top, int32_t right);
    // The rows given so far let go, for a kind that fits its names afresh.
    void clearNameRows() { m_nameRows.clear(); }
    // Whether the key takes the shallowest of its forms (the three-factor
    // plot's, whose box keeps the height the key leaves it), else the first
    // of them that holds it.
    void keyInLeastDepth(bool least) { m_keyLeastDepth = least; }
    // Whether a response plot's key may state what runs of its names share
    // on lines of their own (the shared start broken between its words
    // over the dots and the shared end), its entries going on from the last
    // of them: fewer lines than the entries whole, though the shared part
    // takes lines of its own.
    void keySharesOnLines(bool lines) { m_keySharesOnLines = lines; }
    // Whether the key's marks of a three-factor plot's columns, where they
    // do not stand side by side each under its own column, may stand so on
    // one line in the columns' order, each nudged off its column as far as
    // its neighbours make it (a box too narrow for a mark a column), rather
    // than on staggered lines that take the height under the box.
    void marksOffPlaces(bool off) { m_marksOffPlaces = off; }
    // Whether a three-factor plot's key under the box, where no form of it
    // holds its entries two digits' widths apart, may stand them side by
    // side one digit's width apart (as the decision charts' and marginal
    // plots' keys do).
    void keyClosesUp(bool close) { m_keyClosesUp = close; }
    // Whether a three-factor plot's layout, where its key holds the names of
    // one of its factors beside the box but not of the other, weighs each
    // name the key leaves beside the box as one left out, not each factor's
    // row of them as one: the key then takes the factor of more levels,
    // whose names beside the box stand crowded the closer, and leaves the
    // box the factor of fewer.
    void keyWeighsEachName(bool each) { m_keyWeighsEachName = each; }
    // While watched, whether a key fitted since the watch began may have
    // stood otherwise with its shared parts on lines of their own (a run's
    // shared line wider than the key, or its first entry fitting after that
    // line's colon): where none may, a layout that tries those lines lays
    // out as one that does not, and need not be tried.
    void watchKeyShares(bool watch) {
        m_watchKeyShares = watch;
        m_keySharesChange = false;
    }
    bool keySharesChange() const { return m_keySharesChange; }
    // Whether a three-factor plot's key, not allowed to close up, found no
    // form that held its entries two apart since the last call to this
    // (which clears it): where none did, a key allowed to close up lays out
    // as one that is not.
    bool takeKeyWouldCloseUp() { return std::exchange(m_keyWouldCloseUp, false); }

    // ---- plotting ----
    void SetFontSize(double size);
    void PlotDataPoints(int labelPlace);
    void PlotPointSet(bool bTagged);
    void DrawMarker(int32_t x, int32_t y, int iDotType);
    // The half width of a marker, and the reach of a click on a point.
    int32_t markerRadius() const;
    // How far right of its point a label beside it starts.
    int32_t labelOffset() const;
    void DrawArrowhead(int32_t colour);
    void DrawLineSeries(int16_t iTag, int32_t width, int32_t colour);

private:
    struct PendingText {
        int32_t x, y;
        QString text;
        int align;
        CanvasColour colour;
        TextPlace place;
        TextRoom room;
        int32_t height;  // the font's
        int16_t angle;   // its turn, tenths of a degree
        // Where the part that tells it from its neighbours in its row
        // begins: a shortened text keeps it. 0 for the whole text.
        qsizetype tail = 0;
        bool shown = true; // left out when its row is thinned
    };
    // Places a text where it reads: a level or upright one along its line
    // (placeLineText), one at another turn within the cell
    // (placeSlantedText).
    void placeText(const PendingText& t);
    void placeLineText(const PendingText& t);
    void placeSlantedText(const PendingText& t);
    // The smallest font a text of that font may be made: three fifths of
    // it, never below the legible height.
    int32_t smallestFont(int32_t height) const;
    // The labels of a numeric X scale on which too few stand apart in a row
    // of centred labels: those of every n-th labelled tick, n as small as
    // keeps two of them, in the decimals the shown values need, the labels
    // at the ends moved in from the cell's edges over their ticks, in the
    // largest font down to the least that holds them (set in `font`). Each
    // tick's text, "" where none is shown; none at all where no n holds two.
    std::vector<QString> apartAtTheEdges(const std::vector<QString>& labels, const ScaleTicks& ticks,
                                         int32_t& font);
    void keepRoomClear(bool upright, int32_t& lo, int32_t& hi, int32_t start, int32_t width, int32_t top,
                       int32_t bottom) const;
    bool fitToWidth(const PendingText& t, QString& text, CanvasSize& size, int32_t width);
    // The cut of a title that reads as another text of the chart too gives
    // way to a shortening of it that fits and reads as it alone.
    QString titleCut(const QString& text, const QString& cut, const std::function<bool(const QString&)>& fits) const;
    QString titleCut(const QString& text, const QString& cut, int32_t width) const;
    bool labelCovers(const QRect& box, bool opaque) const;
    void layOutTexts();
    // The fixed texts that stand in one row (level texts of one baseline or
    // top, or ending at one column): one font for all, each kept to its
    // stretch between its neighbours, and every other one (or fewer) left
    // out when they cannot all be told apart in it, or, in a column, when
    // even the least font leaves neighbours less than a line's room apart.
    void fitRows();
    void fitRow(std::vector<PendingText*>& row, bool column);
    std::vector<PendingText> m_pending; // the texts of the drawing under way
    std::vector<QRect> m_placed;        // the glyphs' boxes of the texts laid out so far
    std::vector<QRect> m_marks;         // the markers of the drawing under way
    std::vector<std::pair<QPoint, QPoint>> m_lines; // and the lines that join its points
    std::vector<std::pair<CanvasPoint, CanvasPoint>> m_drawnLines; // every line it drew
    bool m_gathering = false;           // Draw is running: texts wait for the layout

    // The telling parts found in the drawing under way (none outside one).
    std::optional<KeptTellingParts> m_tellingParts;
    // The rows of names of the drawing under way, and their key.
    std::vector<NameRow> m_nameRows;
    std::vector<QString> m_keyMarks, m_keyNames;
    NameKeyForm m_key;
    // What the plot may still give up of its height for a key that names
    // whole what would be shortened (NameRow::plotGivesWay).
    int32_t m_plotSpare = 0;
    // Where the key keeps right of the Y axis's title: its least left edge.
    int32_t m_keyLeft = 0;
    int32_t m_keyTop = 0;
    // Where the first name of the line over the key starts, where the row
    // there stands side by side as fitted; INT32_MIN for none.
    int32_t m_overKeyStart = INT32_MIN;
    int32_t m_namesRight = 0; // the plot's right edge before the names beside the ends took their column
    // The column of names beside the ends reaches down beside the rows
    // under the plot and the key, which keep left of what it takes.
    bool m_endsDown = false;
    int32_t m_endsReserve = 0;
    bool m_endsKeptDown = false; // a pass of fitNames took that way: the next keep to it
    // The plot keeps the height the names beside the ends take whole in
    // the least font, not a line each: the rows under it and the key give
    // it up (a smaller font, fewer lines).
    bool m_endsWhole = false;
    // The plot keeps no line of its height for each name beside the ends:
    // they found no form in the column even so, and the rows under the
    // plot and the key take that height for their own names.
    bool m_endsUnreserved = false;
    // The rows across the plot leave the key to the names beside the ends:
    // shortened to what tells them apart where that stands, before their
    // own names go to the key.
    bool m_keyForEnds = false;
    // What the column took right of the plot where it held its names in
    // the plot's height: reaching down, it takes no less.
    int32_t m_endsDownLeast = 0;
    // Reaching down, the width it takes for its heading at the least,
    // where the heading holds in no form narrower (0: none asked).
    int32_t m_endsHeadingLeast = 0;
    // Reaching down, the column holds the marks that would follow those of
    // every name of the other rows in the key.
    bool m_endsAfterOthers = false;
    // Reaching down, the column is as wide as the widest number among its
    // names (a number is never cut and has no shorter form).
    bool m_endsNumbersWhole = false;
    // The key may start a run's entries after the colon of what they share
    // and stand its entries a digit apart: the last layouts of a two-factor
    // effects plot whose names are still left out try it.
    bool m_keyCloser = false;
    // A row of numbers across the plot stands whole (on staggered lines,
    // or nudged off its places on lines in turn) before its names go to
    // the key: a number read at its place needs no key. The last layouts
    // of a chart whose names are still left out try it.
    bool m_numbersStaggered = false;
    // The categories' names are drawn by a row: their points draw the
    // ticks alone (and no sId2 label under the plot for `m_labelNames`).
    bool m_categoryNames = false;
    bool m_labelNames = false;
    bool m_keyLeastDepth = true;
    bool m_keySharesOnLines = false;
    bool m_marksOffPlaces = false;
    bool m_keyClosesUp = false;
    bool m_keyWeighsEachName = false;
    bool m_watchKeyShares = false, m_keySharesChange = false;
    bool m_keyWouldCloseUp = false;
    // Whether a heading of the names at the plot's end may stand on lines
    // of its own over the plot (not where that leaves the plot too low to
    // keep its markers off the frame).
    bool m_headingOverPlot = true;
    // Whether such a heading stands over the plot before its column widens
    // so far that the plot's markers crowd one another.
    bool m_headingOverFirst = false;
    // Set where a layout's column held such a heading only as wide as
    // leaves the plot's markers crowded, a step of a marker's width each.
    bool m_headingCrowds = false;
    // What a heading over the plot takes of its height, kept out of the
    // room the rows under the plot and the key are given (0: none kept).
    int32_t m_headingOverKept = 0;
    struct NameDepths {
        int32_t over = 0;  // the foot of the rows over the plot; 0 for none
        int32_t tick = 0;  // what the axis's ticks (and numbers) take under the plot
        int32_t under = 0; // what those, the rows under the plot, the key and the X title take
        int32_t right = 0; // what the names beside the ends of series take right of the plot
    };
    NameDepths layOutNames();
    // `reserve`: by row, the room a row under the plot keeps for itself
    // from the rows laid out before it (at the least a line); `roomGiven`,
    // where given, the room the rows and the key had in all.
    NameDepths layOutNames(bool fewerFirst, int squeezePlot, const std::vector<int32_t>& reserve = {},
                           int32_t* roomGiven = nullptr);
    // The least room in which row i alone, the key empty, shows every name
    // (whole, keyed or shortened, none thinned out): what it and its key
    // take of it; 0 where `most` does not hold them.
    int32_t leastNameRoom(size_t i, int32_t most);
    // What a layout leaves unshown: names thinned out weigh most, rows
    // shortened less.
    int nameLoss() const;
    void placeNameRows(const NameDepths& depths, int32_t top, int32_t bottom, int32_t right, bool axisAtBottom);
    void fitNameRow(NameRow& row, int32_t& room, const std::vector<NameSpan>& stretches,
                    const NameRules& rules);
    std::vector<NameSpan> nameStretches(const NameRow& row) const;
    // The stretch of its line a row's names keep to: the cell's, or over
    // the plot, the plot's width.
    NameSpan nameBounds(const NameRow& row) const;
    // The bounds spreadNames keeps a row's names to: the row's, clear of
    // the Y title's column beside the scale.
    NameSpan spreadBounds(const NameRow& row);
    // The left edges of texts of the given widths side by side in the
    // row's order, each as near its place as its neighbours and the row's
    // bounds (clear of the Y title's column) let it stand; empty where the
    // bounds do not hold them with `spare` to spare. `which` picks the
    // row's names on one line (all of them where empty); `leastLeft`, where
    // given, where the first of them starts at the least; `apart`, where
    // given, the gap between them in place of the text gap.
    std::vector<int32_t> spreadNames(const NameRow& row, const std::vector<int32_t>& widths, int32_t spare = 0,
                                     const std::vector<size_t>& which = {}, int32_t leastLeft = INT32_MIN,
                                     int32_t apart = 0);
    // The left edges of the row's names on lines in turn (`onLines`, their
    // widths `widths`), side by side on each line as spreadNames stands
    // them; a name that would start where a name of the line over it
    // starts, which would read as that name's next line, is nudged off as
    // little as keeps it clear of that start, of its neighbours and of the
    // bounds and still over its own stretch. Empty where a line does not
    // hold its names or, `clearOnly`, a name finds no such place (else it
    // stands where spreadNames stood it). `lastLeastLeft`, where given, is
    // where the last line's first name starts at the least.
    std::vector<std::vector<int32_t>> spreadLines(const NameRow& row, const std::vector<std::vector<size_t>>& onLines,
                                                  const std::vector<std::vector<int32_t>>& widths, int32_t spare,
                                                  bool clearOnly, int32_t lastLeastLeft = INT32_MIN);
    // Where the key under the plot starts.
    int32_t keyLeftEdge() const;
    // Whether the texts (the row's names, or what tells them apart) stand
    // side by side so in the font on `lines` lines in turn, each over its
    // own stretch; and the row set to show them so. Marks (`marks`) stand
    // so each with its middle over its own places (from .. to), however
    // near the start of one on the line over it.
    bool spreadsInTurn(const NameRow& row, const std::vector<QString>& texts, int lines, int32_t font,
                       bool marks = false);
    static void spreadRow(NameRow& row, const std::vector<QString>& texts, int lines);
    // Where the column of a Y title standing upright beside the scale ends,
    // a text gap to its right.
    int32_t yTitleRight();
    bool keyCutsYTitle(bool unread, bool asDrawn);
    NameRules nameRules(const NameRow& row, int32_t room);
    // The height names stacked beside the ends of series take at the least.
    int32_t stackLeast(const NameRow& row);
    // That height, or where the plot keeps what they take whole
    // (`m_endsWhole`), the height of them whole in the least font.
    int32_t endsLeast(const NameRow& row);
    // The width the marks of such names take in the least font, were all
    // of them keyed after the key's present marks (`afterOthers`: or after
    // those of every name of the chart's other rows, where those are more).
    int32_t columnMarksWidth(const NameRow& row, int32_t floor, const NameMeasure& measure,
                             bool afterOthers = false) const;
    // The width the column of names beside the ends starts from: the
    // margin the plot leaves or three tenths of the cell, no more than
    // leaves the plot room for its places; at the least as wide as its
    // marks (`afterOthers`: as columnMarksWidth).
    int32_t endsColumnWidth(const NameRow& row, bool afterOthers = false);
    // How many of the narrowest steps between the places of the points
    // their span takes, with half a step beyond each outer place (at least
    // one): however the X range reaches beyond them.
    int32_t placeSteps() const;
    // Whether names stacked beside the ends of series may reach down beside
    // the rows under the plot (those keep to the plot's width) to the key.
    bool endsBesideRows() const;
    NameMeasure nameMeasure();
    bool overlapsOverPlot(const NameRow& row);
    void drawNameRow(const NameRow& row);
    void drawNameKey();

    int32_t widestYLabel();
    // GetScale for an axis of so many pixels, widened where a value at its
    // end would put its marker on the frame.
    QString plotScale(double& lo, double& hi, double& major, double& minor, int32_t pixels);
    // Widens a range by whole steps at an end where the marker of a point
    // there would reach the frame (across, or up and down).
    void keepMarkersOffFrame(double& lo, double& hi, double major, int32_t pixels, bool across);
    // The first of 1, 2, 5, 10, 20, 50, ... not below atLeast.
    static int niceStep(double atLeast);
    void ensureYRange();
    using CategoryLayout = ChartCategoryLayout;
    CategoryLayout categoryLayout();
    void categoryText(const DataPoint& dp, int32_t x, const CategoryLayout& categories);
    void plotPoint(DataPoint& dp, int labelPlace, int32_t lineColour,
                   const CategoryLayout& categories = CategoryLayout{});
};

} // namespace vx
