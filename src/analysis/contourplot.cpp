#include "analysis/contourplot.h"

#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/progress.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/regress.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

namespace vx {

namespace {

// Points of the range scan along each axis, less one.
constexpr int ScanSteps = 20;

// Leaving a cell through edge e moves to the neighbour (a + da, b + db),
// which is entered through edge enteredBy[e].
constexpr int stepA[4] = {0, 1, 0, -1};
constexpr int stepB[4] = {-1, 0, 1, 0};
constexpr int enteredBy[4] = {2, 3, 0, 1};

// The level k steps from 0: the double nearest to the decimal k * step. The
// step is a decimal of at most `decimals` places (1, 2 or 5 times a power of
// ten, halved), so the product's own rounding is taken off and a level reads
// as the decimal it is (249999.6, not the 249999.59375 of a single or the
// 249999.60000000001 of a product).
double levelAt(double k, double step, int decimals) {
    const double v = k * step;
    if (decimals <= 0 || decimals > 22) return v;
    const double scale = std::pow(10.0, decimals); // exact up to 1e22
    const double scaled = std::nearbyint(v * scale);
    if (!(std::fabs(scaled) < 0x1p52)) return v;
    return scaled / scale;
}

} // namespace

// ------------------------------------------------------------------ levels

ContourLevels ChooseContourLevels(double zmin, double zmax, float target) {
    ContourLevels out;
    const bool hasTarget = target != MissingValue && target != TargetMax && target != TargetMin &&
                           target >= zmin && target <= zmax;
    const std::size_t room = ContourMaxLevels - (hasTarget ? 1 : 0);
    // The levels come from the surface's own range, in double precision:
    // a scale widened for single precision (a range of a few units near
    // 5,000,000) would put most of them off the surface, and steps summed in
    // single precision fall short of an end and make it a level. A flat
    // surface has nothing to part.
    if (std::isfinite(zmin) && std::isfinite(zmax) && zmin < zmax) {
        const auto size = static_cast<float>(std::max(std::fabs(zmin), std::fabs(zmax)));
        // Levels closer than this are one single-precision value.
        const double finest = std::nextafter(size, INFINITY) - size;
        int minorSteps = 0, power = 0;
        double step = Chart::NiceStep((zmax - zmin) / 7, minorSteps, power);
        int decimals = std::max(0, -power);
        for (;;) {
            out.levels.clear();
            // The multiples of the step inside the range, counted; one
            // within a ten-thousandth of a step of an end is that end, and
            // an end is never a level.
            constexpr double AtAnEnd = 1e-4;
            const double first = std::floor(zmin / step + AtAnEnd) + 1;
            const double last = std::ceil(zmax / step - AtAnEnd) - 1;
            for (double k = first; k <= last && out.levels.size() < room; ++k) {
                // In double precision, as the surface is evaluated: a
                // single would move a level near 250,000 by up to 0.008.
                const double level = levelAt(k, step, decimals);
                if (level > zmin && level < zmax &&
                    (out.levels.empty() || level > out.levels.back()))
                    out.levels.push_back(level);
            }
            if (out.levels.size() >= 5 || out.levels.size() == room || step / 2 < finest) break;
            step /= 2;
            ++decimals;
        }
    }
    if (hasTarget) {
        // A level the target falls on is the target's line alone: two lines
        // there would be drawn over each other and labelled twice.
        const auto same = std::find(out.levels.begin(), out.levels.end(), static_cast<double>(target));
        if (same != out.levels.end()) out.levels.erase(same);
        out.levels.push_back(target);
        out.target = static_cast<int>(out.levels.size());
    }
    return out;
}

ContourGrid ContourGrid::make(double xmin, double xmax, double ymin, double ymax, int cells) {
    ContourGrid g;
    g.xmin = xmin;
    g.xmax = xmax;
    g.ymin = ymin;
    g.ymax = ymax;
    g.cells = cells;
    g.dx = (xmax - xmin) / cells;
    g.dy = (ymax - ymin) / cells;
    return g;
}

// ----------------------------------------------------------------- tracing

ContourTracer::ContourTracer(Chart& chart, const ContourGrid& grid, Surface z, bool colourMarks,
                             ContourLevels levels)
    : m_chart(chart), m_g(grid), m_z(std::move(z)), m_colourMarks(colourMarks) {
    for (std::size_t k = 0; k < levels.levels.size(); ++k)
        if (static_cast<int>(k) + 1 != levels.target) m_bands.push_back(levels.levels[k]);
    std::sort(m_bands.begin(), m_bands.end());
    // Labels with figures enough to tell every level of the chart from the
    // others: on a nearly flat surface, or one far from zero, the common
    // count would show them all alike.
    if (!levels.levels.empty()) m_figures = FiguresToTellApart(settings().NumSF, levels.levels);
}

QString ContourTracer::openLabel() const {
    return m_figures > 0 ? FormatSFn(m_figures, m_L) : FormatSF(m_L);
}

// A ring's label is the level's plain text, which holds seven figures at
// most; levels that need more to be told apart have them.
QString ContourTracer::closedLabel() const {
    return m_figures > 7 ? FormatSFn(m_figures, m_L) : num::userSingleText(static_cast<float>(m_L));
}

void ContourTracer::tooLong() const {
    throw VxError(ErrSubscript,
                  QStringLiteral("A contour line of %1 is longer than %2 grid cells")
                      .arg(FormatSF(m_L))
                      .arg(4 * m_g.cells));
}

// Each edge runs from its first corner to its second: the bottom (0) left to
// right, the right (1) up, the top (2) right to left, the left (3) down.
int ContourTracer::edgeTest(int ca, int cb, int entry) {
    const double L = m_L;
    static constexpr int from[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int to[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int e = 0; e < 4; ++e) {
        if (e == entry) continue;
        const double x1 = m_g.x(ca + from[e][0]), y1 = m_g.y(cb + from[e][1]);
        const double x2 = m_g.x(ca + to[e][0]), y2 = m_g.y(cb + to[e][1]);
        const double z1 = m_z(x1, y1), z2 = m_z(x2, y2);
        // A corner equal to the level counts as below it.
        if ((z1 > L) == (z2 > L)) continue;
        // The crossing, measured back from the second corner.
        const double f = (L - z2) / (z1 - z2);
        m_cx = x2 + f * (x1 - x2);
        m_cy = y2 + f * (y1 - y2);
        return e;
    }
    return -1;
}

bool ContourTracer::traceLevel(double L, int i, int t) {
    m_L = L;
    m_i = i;
    m_t = t;
    m_visited.assign(std::size_t(m_g.cells + 1) * std::size_t(m_g.cells + 1), 0);
    Progress& pr = progress();
    for (int a = 0; a < m_g.cells; ++a) {
        if (!pr.step()) return false;
        for (int b = 0; b < m_g.cells; ++b)
            if (!visited(a, b)) traceFrom(a, b);
    }
    return true;
}

void ContourTracer::traceFrom(int a, int b) {
    const int startExit = edgeTest(a, b, -1);
    if (startExit < 0) {
        visited(a, b) = 1;
        return;
    }
    m_bestD = 1e9f;
    m_bestX = m_bestY = m_prevX = m_prevY = MissingValue;
    const std::size_t room = std::size_t(4) * std::size_t(m_g.cells);
    std::vector<Crossing> line;
    int ca = a, cb = b, exit = startExit;
    for (;;) {
        if (line.size() == room) tooLong();
        line.push_back({m_cx, m_cy, ca, cb});
        const int entry = enteredBy[exit];
        ca += stepA[exit];
        cb += stepB[exit];
        if (!inside(ca, cb)) {
            emitOpen(line, a, b, startExit);
            placeMarks();
            return;
        }
        if (ca == a && cb == b) {
            emitClosed(line);
            placeMarks();
            return;
        }
        exit = edgeTest(ca, cb, entry);
        // The cells disagree about their shared edge: carry on as before.
        if (exit < 0) exit = m_lastExit;
        m_lastExit = exit;
    }
}

void ContourTracer::emitOpen(const std::vector<Crossing>& line, int startA, int startB,
                             int startExit) {
    for (std::size_t k = line.size(); k-- > 0;) {
        const Crossing& c = line[k];
        addPoint(c.x, c.y, k + 1 == line.size() ? openLabel() : QString(), k + 1 == line.size());
        visited(c.a, c.b) = 1;
    }
    // The other half, from the start cell's other crossing to the border.
    // Where the walk is sent round through saddle cells it could go on for
    // ever; a line no longer than the first half's bound is all a sound
    // surface gives.
    const std::size_t room = std::size_t(4) * std::size_t(m_g.cells);
    int ca = startA, cb = startB, entry = startExit;
    for (std::size_t n = 0;; ++n) {
        if (n == room) tooLong();
        int exit = edgeTest(ca, cb, entry);
        if (exit < 0) exit = m_lastExit;
        m_lastExit = exit;
        entry = enteredBy[exit];
        ca += stepA[exit];
        cb += stepB[exit];
        addPoint(m_cx, m_cy, QString(), false);
        if (!inside(ca, cb)) return;
        visited(ca, cb) = 1;
    }
}

void ContourTracer::emitClosed(const std::vector<Crossing>& line) {
    for (std::size_t k = line.size(); k-- > 0;) {
        const Crossing& c = line[k];
        addPoint(c.x, c.y, k + 1 == line.size() ? closedLabel() : QString(), k + 1 == line.size());
        visited(c.a, c.b) = 1;
    }
    addPoint(line.back().x, line.back().y, QString(), false);
}

void ContourTracer::addPoint(double x, double y, const QString& label, bool first) {
    const double d = std::max(std::fabs((x - m_g.xmin) / (m_g.xmax - m_g.xmin) - 0.5),
                              std::fabs((y - m_g.ymin) / (m_g.ymax - m_g.ymin) - 0.5));
    if (d < m_bestD) {
        m_prevX = m_bestX;
        m_prevY = m_bestY;
        m_bestX = x;
        m_bestY = y;
        m_bestD = d;
    }
    auto dp = std::make_unique<DataPoint>();
    dp->fX = x;
    dp->fY = y;
    dp->fZ = m_L;
    dp->sId = m_i == m_t ? QStringLiteral("T") : QString();
    dp->sId2 = label;
    dp->idf = first ? 2 : 0;
    dp->bJoined = !first;
    m_chart.AddData(dp);
}

int16_t ContourTracer::bandOf(double z) const {
    if (m_bands.empty()) return static_cast<int16_t>(z < m_L ? m_i : m_i + 1);
    // A value equal to a level counts as below it, as a corner does.
    return static_cast<int16_t>(
        1 + std::count_if(m_bands.begin(), m_bands.end(), [z](double l) { return l < z; }));
}

double ContourTracer::clearance(double x, double y) const {
    const double z = m_z(x, y);
    double gap = std::numeric_limits<double>::infinity();
    if (m_bands.empty()) gap = std::fabs(z - m_L);
    for (double l : m_bands)
        gap = std::min(gap, std::fabs(z - l));
    // The slope across a tenth of a cell each way, in value per cell.
    const double hx = m_g.dx / 10, hy = m_g.dy / 10;
    const double gx = (m_z(x + hx, y) - m_z(x - hx, y)) * 5;
    const double gy = (m_z(x, y + hy) - m_z(x, y - hy)) * 5;
    const double slope = std::hypot(gx, gy);
    const double fromLevels =
        slope > 0 ? gap / slope : (gap > 0 ? std::numeric_limits<double>::infinity() : 0);
    // The frame bounds the fills as the lines do.
    const double fromFrame = std::min({(x - m_g.xmin) / m_g.dx, (m_g.xmax - x) / m_g.dx,
                                       (y - m_g.ymin) / m_g.dy, (m_g.ymax - y) / m_g.dy});
    return std::min(fromLevels, fromFrame);
}

namespace {

// A seed nearer a line than this (in grid cells) could fall on the line's
// other side once the line is drawn in whole pixels.
constexpr double ClearCells = 0.2;

} // namespace

void ContourTracer::placeMarks() {
    if (!m_colourMarks || m_i == m_t) return;
    // A line whose first point was already the nearest the middle has no
    // pair of points to place the seeds across.
    if (m_prevX == MissingValue) return;
    const double mx = (m_bestX + m_prevX) / 2, my = (m_bestY + m_prevY) / 2;
    const double ddx = m_bestX - m_prevX, ddy = m_bestY - m_prevY;
    const bool across = std::fabs(ddy) / m_g.dy < std::fabs(ddx) / m_g.dx;
    // A seed half a cell to each side of the line, below and above it when
    // the line runs more across than up, else left and right; where the
    // surface there is too close to a level, a little nearer or farther.
    // The band is told by the seed's own value, so a seed that lands beyond
    // a neighbouring line still paints its band's colour.
    for (const double side : {-1.0, 1.0}) {
        for (const double share : {0.5, 0.75, 1.0, 0.375, 0.25}) {
            ColourMark p{mx, my, 0};
            if (across) {
                p.y = my + side * share * m_g.dy;
                if (side < 0 && p.y <= m_g.ymin) p.y = (m_g.ymin + my) / 2;
                if (side > 0 && p.y >= m_g.ymax) p.y = (m_g.ymax + my) / 2;
            } else {
                p.x = mx + side * share * m_g.dx;
                if (side < 0 && p.x <= m_g.xmin) p.x = (m_g.xmin + mx) / 2;
                if (side > 0 && p.x >= m_g.xmax) p.x = (m_g.xmax + mx) / 2;
            }
            if (clearance(p.x, p.y) < ClearCells) continue;
            p.band = bandOf(m_z(p.x, p.y));
            m_marks.push_back(p);
            break;
        }
    }
}

void ContourTracer::placeRegionMarks() {
    if (!m_colourMarks || m_bands.empty()) return;
    const int n = m_g.cells + 1;
    const auto corner = [&](int p, int q) { return std::pair{m_g.x(p), m_g.y(q)}; };
    std::vector<int16_t> band(std::size_t(n) * std::size_t(n));
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q) {
            const auto [x, y] = corner(p, q);
            band[std::size_t(p) * n + q] = bandOf(m_z(x, y));
        }
    // Corners joined by an edge that no level crosses lie in one region of
    // the drawn plot: each such stretch gets one seed, at the place farthest
    // from the lines and the frame, unless a seed beside a line already lies
    // in it (each seed costs a fill of its region).
    std::vector<int> region(band.size(), -1);
    struct Stretch {
        ColourMark best;
        double clear = -1;
        bool seeded = false;
    };
    std::vector<Stretch> stretches;
    std::vector<std::pair<int, int>> stack;
    for (int p0 = 0; p0 < n; ++p0)
        for (int q0 = 0; q0 < n; ++q0) {
            if (region[std::size_t(p0) * n + q0] >= 0) continue;
            const int id = static_cast<int>(stretches.size());
            const int16_t b = band[std::size_t(p0) * n + q0];
            Stretch st{{0, 0, b}};
            region[std::size_t(p0) * n + q0] = id;
            stack.assign(1, {p0, q0});
            while (!stack.empty()) {
                const auto [p, q] = stack.back();
                stack.pop_back();
                // A corner on the frame offers places an eighth to half a
                // cell inside it instead.
                const int ix = p == 0 ? 1 : p == n - 1 ? -1 : 0;
                const int iy = q == 0 ? 1 : q == n - 1 ? -1 : 0;
                const bool onFrame = ix != 0 || iy != 0;
                for (int k = onFrame ? 1 : 0; k <= (onFrame ? 4 : 0); ++k) {
                    auto [x, y] = corner(p, q);
                    x += ix * k * m_g.dx / 8;
                    y += iy * k * m_g.dy / 8;
                    if (bandOf(m_z(x, y)) != b) continue;
                    const double c = clearance(x, y);
                    if (c > st.clear) {
                        st.clear = c;
                        st.best.x = x;
                        st.best.y = y;
                    }
                }
                for (const auto& [u, v] : {std::pair{p - 1, q}, std::pair{p + 1, q},
                                           std::pair{p, q - 1}, std::pair{p, q + 1}}) {
                    if (u < 0 || v < 0 || u >= n || v >= n) continue;
                    const std::size_t k = std::size_t(u) * n + v;
                    if (region[k] >= 0 || band[k] != b) continue;
                    region[k] = id;
                    stack.emplace_back(u, v);
                }
            }
            stretches.push_back(st);
        }
    // A seed lies in the stretch of a corner of its cell when the way
    // between them keeps to the seed's band.
    for (const ColourMark& m : m_marks) {
        const int a = std::clamp(static_cast<int>((m.x - m_g.xmin) / m_g.dx), 0, m_g.cells - 1);
        const int b = std::clamp(static_cast<int>((m.y - m_g.ymin) / m_g.dy), 0, m_g.cells - 1);
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{a + 1, b}, std::pair{a, b + 1},
                                   std::pair{a + 1, b + 1}}) {
            const std::size_t k = std::size_t(p) * n + q;
            if (band[k] != m.band) continue;
            const auto [cx, cy] = corner(p, q);
            bool along = true;
            for (int t = 1; t < 8 && along; ++t) {
                const double f = t / 8.0;
                along = bandOf(m_z(m.x + f * (cx - m.x), m.y + f * (cy - m.y))) == m.band;
            }
            if (along) {
                stretches[std::size_t(region[k])].seeded = true;
                break;
            }
        }
    }
    // A stretch with no place that clear of the lines (a sliver along the
    // frame, a band narrower than two fifths of a cell) still gets its best
    // place: its fill comes first, so that should it land beyond a line, the
    // seeds of that region paint over it.
    std::vector<ColourMark> close;
    for (const Stretch& st : stretches) {
        if (st.seeded || st.clear <= 0) continue;
        (st.clear >= ClearCells ? m_marks : close).push_back(st.best);
    }
    m_marks.insert(m_marks.begin(), close.begin(), close.end());
}

// -------------------------------------------------------------------- view

namespace {

// Shows the watcher for one chart and unloads it however the chart ends.
class WatchedChart {
public:
    explicit WatchedChart(ContourWatcher* w) : m_w(w) {
        if (m_w) m_w->show();
    }
    ~WatchedChart() {
        if (m_w) m_w->unload();
    }
    WatchedChart(const WatchedChart&) = delete;
    WatchedChart& operator=(const WatchedChart&) = delete;

private:
    ContourWatcher* m_w;
};

class ContourView {
public:
    ContourView(ChartPage& page, Study& study, Statistics& stats, ContourWatcher* watcher)
        : m_page(page), m_s(study), m_st(stats), m_watcher(watcher) {}

    void run(QString list) {
        const int cells = settings().ContourCellSize;
        if (cells < ContourCellMin || cells > ContourCellMax)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The contour cell size %1 is outside %2 to %3; set it "
                                         "in the preferences")
                              .arg(cells)
                              .arg(ContourCellMin)
                              .arg(ContourCellMax));
        const QString key = m_s.REGRESS_sRVkey;
        m_coded = m_s.REGRESS_iFlag & RegressCoded;
        const float target = (m_s.CONTOUR_flags & ContourTarget)
                                 ? m_s.GetPRVTarget(StripStar(key))
                                 : MissingValue;
        const QString f1 = m_s.sRSM_f1Key, f2 = m_s.sRSM_f2Key;
        // A factor on an axis is never held: a stepped factor that is one
        // (left so by an older document) gives the one chart of no stepping,
        // not charts flat along that axis.
        int keyFactor =
            m_s.CONTOUR_KeyFactor.isEmpty() ? 0 : m_s.GetFactorNum(m_s.CONTOUR_KeyFactor);
        if (keyFactor > 0 && (m_s.CONTOUR_KeyFactor == f1 || m_s.CONTOUR_KeyFactor == f2)) {
            keyFactor = 0;
            list.clear();
        }
        const float xmin = m_s.FGetMinLevel(f1), xmax = m_s.FGetMaxLevel(f1);
        const float ymin = m_s.FGetMinLevel(f2), ymax = m_s.FGetMaxLevel(f2);
        // A free factor whose levels are all one value spans no axis.
        for (const auto& [k, lo, hi] : {std::tuple{f1, xmin, xmax}, std::tuple{f2, ymin, ymax}})
            if (!(lo < hi))
                throw VxError(ErrInvalidCall,
                              QStringLiteral("The factor %1 has a single value, so the plot "
                                             "has no range along it")
                                  .arg(m_s.GetPFactorName(k)));
        // The coefficients stored with the model may be those of data no
        // longer there: the surface is that of the data as they are now.
        if (const RegressResult fit = FitStudyModel(m_model, m_s, m_st); !fit) {
            ErrorBox(fit.reason);
            return;
        }
        if (m_coded) {
            m_codeX = m_s.FCoding(f1);
            m_codeY = m_s.FCoding(f2);
        }
        const QString name = m_watcher ? m_s.SRVKeyToName(key) : QString();
        progress().begin();
        do {
            const QString item = PopBarItem(list);
            float v = 0;
            if (!item.isEmpty()) {
                const auto number = num::wholeNumber(item);
                if (!number) throw VxError::typeMismatch();
                v = static_cast<float>(*number);
            }
            QString conditions;
            if (keyFactor > 0) {
                const float held = m_model.SetmRTerm(keyFactor, v);
                const RegressResult folded = m_model.SetupFastConstants();
                conditions = m_model.GetConditions(0);
                m_model.SetmRTerm(keyFactor, held);
                if (!folded) throw VxError(ErrInvalidCall, folded.reason);
            } else {
                const RegressResult folded = m_model.SetupFastConstants();
                if (!folded) throw VxError(ErrInvalidCall, folded.reason);
                conditions = m_model.GetConditions(0);
            }

            std::shared_ptr<Chart> c = m_page.NewChart(ChartContour);
            QString response = m_s.GetPRVDisplayAbbr(key);
            if (m_s.REGRESS_iFlag & RegressRunSD) response += QStringLiteral(" (SD)");
            c->sTitle = GetText(QStringLiteral("Chtg")) + u' ' + response;
            c->sXlabel = m_s.GetPFactorName2(f1);
            c->sYlabel = m_s.GetPFactorName2(f2);
            c->xAxisCount = -1;
            c->sText1 = conditions;
            c->sText2 = response;
            c->sText3 = m_model.PackConstants();
            // A coded model's click codes the point as the plot does.
            if (m_coded)
                for (const LevelCoding& k : {m_codeX, m_codeY})
                    c->sText3 += u'|' + num::wholeSingleText(k.mean) + u'|' +
                                 num::wholeSingleText(k.width);
            c->SetupContourScales(xmin, xmax, ymin, ymax);

            if (!drawChart(*c, xmin, xmax, ymin, ymax, cells, target, name)) return;
        } while (!list.isEmpty());
    }

private:
    // The folded cubic in double precision, so that a value near a level
    // keeps its side of it however far the surface lies from zero.
    double z(double x, double y) const {
        const float* c = m_model.constants();
        double X = x, Y = y;
        if (m_coded) {
            X = m_codeX.code(X);
            Y = m_codeY.code(Y);
        }
        const double v = c[0] + c[1] * X + c[2] * Y + c[3] * X * Y + c[4] * X * X + c[5] * Y * Y +
                         c[6] * X * X * X + c[7] * X * X * Y + c[8] * X * Y * Y + c[9] * Y * Y * Y;
        if (!std::isfinite(v)) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
        return v;
    }

    // False when the tracing was stopped.
    bool drawChart(Chart& c, float xmin, float xmax, float ymin, float ymax, int cells,
                   float target, const QString& name) {
        // The scan's points are counted and each placed from its count, so
        // that the last column and row lie on the plot's edges: summed steps
        // fall short of an end or pass it, and an extreme there went unseen.
        double zmin = 1e9, zmax = -1e9;
        const auto scanPoint = [](double lo, double hi, int i) {
            return i == ScanSteps ? hi : lo + (hi - lo) * i / ScanSteps;
        };
        for (int i = 0; i <= ScanSteps; ++i)
            for (int j = 0; j <= ScanSteps; ++j) {
                const double v = z(scanPoint(xmin, xmax, i), scanPoint(ymin, ymax, j));
                if (v < zmin) zmin = v;
                if (v > zmax) zmax = v;
            }
        if (target < zmin || target > zmax) target = MissingValue;
        const ContourLevels lv = ChooseContourLevels(zmin, zmax, target);

        ContourTracer tracer(c, ContourGrid::make(xmin, xmax, ymin, ymax, cells),
                             [this](double px, double py) { return z(px, py); },
                             m_s.CONTOUR_flags & ContourRainbow, lv);
        const bool useWatcher = m_watcher && settings().ContourProgress;
        {
            WatchedChart watched(useWatcher ? m_watcher : nullptr);
            for (std::size_t i = 0; i < lv.levels.size(); ++i) {
                if (useWatcher) m_watcher->progress(lv.levels[i], name);
                if (!tracer.traceLevel(lv.levels[i], static_cast<int>(i) + 1, lv.target))
                    return false;
            }
        }
        tracer.placeRegionMarks();
        const int n = static_cast<int>(lv.levels.size());
        std::vector<ColourMark> marks = tracer.marks();
        // A surface too flat for any level between its ends is one band.
        if (n == (lv.target == 0 ? 0 : 1) && (m_s.CONTOUR_flags & ContourRainbow))
            marks.push_back({(double(xmin) + xmax) / 2, (double(ymin) + ymax) / 2, 1});
        const auto colourStep =
            static_cast<float>(lv.target == 0 ? 100.0 / (n + 1) : 100.0 / n);
        for (const ColourMark& m : marks) {
            auto dp = std::make_unique<DataPoint>();
            dp->fX = m.x;
            dp->fY = m.y;
            dp->fZ = colourStep * static_cast<float>(m.band);
            dp->sId = QStringLiteral("COL");
            c.AddData(dp);
        }
        return true;
    }

    ChartPage& m_page;
    Study& m_s;
    Statistics& m_st;
    ContourWatcher* m_watcher;
    Regress m_model;
    bool m_coded = false;
    LevelCoding m_codeX, m_codeY;
};

} // namespace

void SetupContourPlot(ChartPage& page, Study& study, Statistics& stats, const QString& keyValues,
                      ContourWatcher* watcher) {
    Guarded(QStringLiteral("SetupContourPlot"),
            [&] { ContourView(page, study, stats, watcher).run(keyValues); });
}

void SetupContourPlot(const QString& keyValues, ContourWatcher* watcher) {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupContourPlot(chartPage(), *a.CurStudy, a.TheStats(), keyValues, watcher);
}

} // namespace vx
