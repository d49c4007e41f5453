#pragma once
// The contour plot of a study's fitted regression model over the plane of
// its two free factors (sRSM_f1Key across, sRSM_f2Key up), every other factor
// held at its value: one chart per value of the stepped key factor, each with
// the traced lines of its levels, labels, and the seeds from which the chart
// engine fills the bands between the lines.
//
// What a chart holds, for the renderer and the click:
// - every line is a run of points, the first with bJoined False, idf 2 and
//   its label in sId2, the others joined to the point before; fZ the level;
//   sId "T" on the target's level;
// - the seeds, after all lines of the chart: one each side of a line, then
//   one for each stretch of the plot between lines; sId "COL", fZ the
//   band's place (percent) on the colour ramp, the band told by the
//   surface's own value at the seed, which stands clear of lines and frame;
// - sText1 the held factors, sText2 the response, sText3 the packed cubic
//   ("coded|c0|...|c9"), for a coded model followed by the coding of each
//   axis, "|mean|width" across, then up (model/factor.h, LevelCoding).
//
// The model is fitted afresh on the study's data first, so the surface is
// that of the data as they are now. A stepped factor that is one of the
// axes is not stepped. Tracing lets the pending events through
// between grid columns (platform/progress.h) and ends quietly at a stop,
// keeping the charts made so far.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

class Chart;
class ChartPage;
class Statistics;
class Study;

// The range the preferences offer for the ContourCellSize setting: the grid
// cells along each axis.
inline constexpr int ContourCellMin = 5;
inline constexpr int ContourCellMax = 50;
// The most levels a chart has, the target's included.
inline constexpr int ContourMaxLevels = 20;

// Bits of Study::CONTOUR_flags.
enum ContourFlags : int {
    ContourRainbow = 1, // seeds for coloured bands
    ContourTarget = 2,  // the response's target is a level of its own
};

// What the user watches while a chart is traced (the progress window):
// shown before the first level, told each level, unloaded after the last.
class ContourWatcher {
public:
    virtual ~ContourWatcher() = default;
    virtual void show() = 0;
    virtual void progress(float level, const QString& name) = 0;
    virtual void unload() = 0;
};

// The levels of a surface whose scan found values zmin .. zmax: the
// multiples of a nice step strictly inside that range (halved until there
// are five or more, while the half still parts single-precision levels),
// then the target last when it lies inside the scanned range and is a
// number (not MissingValue, TargetMax or TargetMin). A flat surface has no
// level but the target.
struct ContourLevels {
    std::vector<double> levels;
    int target = 0; // 1-based place of the target among levels; 0 without
};
ContourLevels ChooseContourLevels(double zmin, double zmax, float target);

// The grid of the plot: cells x cells over xmin .. xmax, ymin .. ymax. Each
// corner is placed from its count, in double precision, so that every cell
// about it finds it in the same place (and the surface there on the same
// side of a level); the last lies on the far edge.
struct ContourGrid {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int cells = 0;
    double dx = 0, dy = 0;
    static ContourGrid make(double xmin, double xmax, double ymin, double ymax, int cells);
    double x(int p) const { return p >= cells ? xmax : xmin + (xmax - xmin) * p / cells; }
    double y(int q) const { return q >= cells ? ymax : ymin + (ymax - ymin) * q / cells; }
};

struct ColourMark {
    double x = 0, y = 0;
    int16_t band = 0; // band i lies between levels i - 1 and i
};

// Follows the lines of one level after another over the grid, adding their
// points to the chart. The last exit edge is carried from line to line and
// level to level, as the walk falls back on it where two cells disagree
// about their shared edge.
//
// The surface is evaluated in double precision: far from zero (a constant
// near 5,000,000) a single rounds values near a level onto it, which would
// misplace the crossings and put seeds in their neighbours' bands.
class ContourTracer {
public:
    using Surface = std::function<double(double x, double y)>;
    // `levels`: every level of the chart, the target's included; they give
    // the seeds their bands and the labels the figures that part them. With
    // none, a seed's band is told by the level it was placed beside alone.
    ContourTracer(Chart& chart, const ContourGrid& grid, Surface z, bool colourMarks,
                  ContourLevels levels = {});

    // Traces level L, the i-th of the chart (t the target's place, 0
    // without). False when a stop was asked between two columns. A line
    // longer than four times the cells raises the error the view reports.
    bool traceLevel(double L, int i, int t);

    // After the last level: a seed for each stretch of grid corners that
    // lie in one band, so that no band the lines enclose is left unpainted
    // (a line whose first point is its nearest to the middle places none,
    // and a plot that no level crosses has no line at all).
    void placeRegionMarks();

    // The seeds placed so far, in order.
    const std::vector<ColourMark>& marks() const { return m_marks; }

private:
    struct Crossing {
        double x = 0, y = 0;
        int a = 0, b = 0;
    };
    // Finds the exit of cell (a, b) other than `entry` (-1: none) and its
    // crossing point; -1 when no edge is crossed.
    int edgeTest(int a, int b, int entry);
    void traceFrom(int a, int b);
    void emitOpen(const std::vector<Crossing>& line, int startA, int startB, int startExit);
    void emitClosed(const std::vector<Crossing>& line);
    void addPoint(double x, double y, const QString& label, bool first);
    void placeMarks();
    // The band of a value: band i lies between the regular levels i - 1 and i.
    int16_t bandOf(double z) const;
    // How far (x, y) lies from the nearest regular level, in grid cells, as
    // the surface's slope there tells, or from the frame when that is nearer.
    double clearance(double x, double y) const;
    QString openLabel() const;
    QString closedLabel() const;
    bool inside(int a, int b) const { return a >= 0 && b >= 0 && a < m_g.cells && b < m_g.cells; }
    char& visited(int a, int b) { return m_visited[std::size_t(a) * (m_g.cells + 1) + b]; }
    [[noreturn]] void tooLong() const;

    Chart& m_chart;
    ContourGrid m_g;
    Surface m_z;
    bool m_colourMarks;
    std::vector<double> m_bands; // the regular levels, ascending
    int m_figures = 0;          // of the labels; 0: the NumSF setting's
    std::vector<ColourMark> m_marks;
    std::vector<char> m_visited;
    int m_lastExit = 0;
    // The level being traced.
    double m_L = 0;
    int m_i = 0, m_t = 0;
    double m_cx = 0, m_cy = 0; // the last crossing point found
    // The line's point nearest the middle of the plot, and the one before it.
    double m_bestX = 0, m_bestY = 0, m_prevX = 0, m_prevY = 0, m_bestD = 0;
};

// Adds the contour charts of the study to the page, one per item of
// keyValues ("|"-joined values of CONTOUR_KeyFactor; empty: one chart).
// Errors end the view under the tag "SetupContourPlot", keeping the charts
// added so far; a refused fit shows its reason and adds no chart. watcher
// may be null; it is used when the ContourProgress setting is on.
void SetupContourPlot(ChartPage& page, Study& study, Statistics& stats, const QString& keyValues,
                      ContourWatcher* watcher);
// The same for CurStudy, TheStats and the program's page.
void SetupContourPlot(const QString& keyValues, ContourWatcher* watcher);

} // namespace vx
