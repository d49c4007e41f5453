// The contour plot: the traced lines against another marching-squares
// implementation, the levels and the target, the colour seeds, one chart
// per key value, and the inputs that once hung or broke the view.
//
// Reference: data/contour_reference.py (scikit-image's find_contours, run by
// hand; its output data/contour_reference.json is read here) on the 21 x 21
// corner values of a surface with a peak and a saddle.

#include "analysis/chartsettings.h"
#include "analysis/contourplot.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/imagecanvas.h"
#include "frame/helpers.h"
#include "frame/settings.h"
#include "model/studyfixture.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "contourfixture.h"
#include "stats/regressfixture.h"
#include "charts/drawprimitives.h"
#include "charts/measuredrecording.h"
#include "support/factorystudy.h"
#include "support/fakeprogress.h"
#include "support/recordingui.h"
#include "support/statedfigure.h"
#include "support/testpaths.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace vx::test {
namespace {

QJsonObject contourReference() {
    QFile f(sourceTreeFile(QStringLiteral("tests/analysis/data/contour_reference.json")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// One traced line: its points in order.
using Line = std::vector<const DataPoint*>;

// The lines of the chart (a line starts at each point not joined to the one
// before), seeds left out.
std::vector<Line> linesOf(const Chart& c) {
    std::vector<Line> out;
    for (const DataPoint& p : c.DataPoints) {
        if (p.sId == u"COL") continue;
        if (!p.bJoined || out.empty()) out.emplace_back();
        out.back().push_back(&p);
    }
    return out;
}

std::vector<float> seedValues(const Chart& c) {
    std::vector<float> out;
    for (const DataPoint& p : c.DataPoints)
        if (p.sId == u"COL") out.push_back(p.fZ);
    return out;
}

// Every point of `a` lies within tol of a point of `b`.
bool covers(const std::vector<std::pair<double, double>>& a,
            const std::vector<std::pair<double, double>>& b, double tol) {
    for (const auto& [x, y] : a) {
        bool found = false;
        for (const auto& [u, v] : b)
            if (std::fabs(x - u) <= tol && std::fabs(y - v) <= tol) found = true;
        if (!found) return false;
    }
    return true;
}

class ContourTracingTest : public StudyTest {
protected:
    void TearDown() override { setProgress(nullptr); }
};

// The same crossings per level as scikit-image finds; a ring ends where it
// began with the level's plain text; a line from border to border starts on
// the border with FormatSF of the level; a corner equal to the level is
// not crossed.
TEST_F(ContourTracingTest, AgreesWithMarchingSquares) {
    const QJsonObject ref = contourReference();
    ASSERT_FALSE(ref.isEmpty());
    const QJsonArray rows = ref[QStringLiteral("z")].toArray();
    ASSERT_EQ(rows.size(), 21);
    auto z = [&](float x, float y) {
        return float(rows[int(std::lround(y))].toArray()[int(std::lround(x))].toDouble());
    };
    const QJsonArray corner = ref[QStringLiteral("corner")].toArray();
    const double cx = corner[0].toDouble(), cy = corner[1].toDouble();
    // The corner's neighbours below the corner's own value, the level.
    std::vector<std::pair<double, double>> lowerNeighbours;
    for (const auto& [nx, ny] : {std::pair{cx - 1, cy}, std::pair{cx + 1, cy},
                                 std::pair{cx, cy - 1}, std::pair{cx, cy + 1}})
        if (z(float(nx), float(ny)) < z(float(cx), float(cy))) lowerNeighbours.emplace_back(nx, ny);
    EXPECT_FALSE(lowerNeighbours.empty());
    int rings = 0, open = 0;
    for (const QJsonValue& lv : ref[QStringLiteral("levels")].toArray()) {
        const float L = float(lv[QStringLiteral("level")].toDouble());
        SCOPED_TRACE(L);
        std::vector<std::pair<double, double>> theirs, ours;
        for (const QJsonValue& line : lv[QStringLiteral("lines")].toArray())
            for (const QJsonValue& p : line[QStringLiteral("points")].toArray())
                theirs.emplace_back(p[0].toDouble(), p[1].toDouble());

        Chart c;
        c.Init(ChartContour);
        ContourTracer tracer(c, ContourGrid::make(0, 20, 0, 20, 20), z, false);
        ASSERT_TRUE(tracer.traceLevel(L, 1, 0));
        for (const Line& line : linesOf(c)) {
            const DataPoint& first = *line.front();
            EXPECT_EQ(first.idf, 2);
            for (std::size_t k = 1; k < line.size(); ++k) {
                EXPECT_TRUE(line[k]->sId2.isEmpty());
                EXPECT_EQ(line[k]->idf, 0);
            }
            const DataPoint& last = *line.back();
            if (first.fX == last.fX && first.fY == last.fY) {
                ++rings;
                EXPECT_EQ(first.sId2, num::userSingleText(L));
            } else {
                ++open;
                EXPECT_EQ(first.sId2, FormatSF(L));
                const auto onBorder = [](const DataPoint& p) {
                    return p.fX == 0 || p.fX == 20 || p.fY == 0 || p.fY == 20;
                };
                EXPECT_TRUE(onBorder(first));
                EXPECT_TRUE(onBorder(last));
            }
            for (const DataPoint* p : line) {
                EXPECT_EQ(p->fZ, L);
                ours.emplace_back(p->fX, p->fY);
                // Between the corner equal to the level and a lower
                // neighbour nothing is crossed.
                for (const auto& [nx, ny] : lowerNeighbours) {
                    const bool onEdge = (nx == cx && p->fX == cx && (p->fY - cy) * (ny - cy) > 0 &&
                                         std::fabs(p->fY - cy) < 1) ||
                                        (ny == cy && p->fY == cy && (p->fX - cx) * (nx - cx) > 0 &&
                                         std::fabs(p->fX - cx) < 1);
                    EXPECT_FALSE(onEdge) << p->fX << ", " << p->fY;
                }
            }
        }
        EXPECT_TRUE(covers(ours, theirs, 1e-4));
        EXPECT_TRUE(covers(theirs, ours, 1e-4));
    }
    EXPECT_EQ(rings, 1);
    EXPECT_GE(open, 10);
}

// A level that crosses no cell adds nothing; a stop between two columns
// ends the level with what it has.
TEST_F(ContourTracingTest, NothingToTraceAndAStop) {
    Chart c;
    c.Init(ChartContour);
    ContourTracer tracer(c, ContourGrid::make(0, 1, 0, 1, 10), [](float x, float) { return x; },
                         true);
    EXPECT_TRUE(tracer.traceLevel(5, 1, 0));
    EXPECT_TRUE(c.DataPoints.empty());
    setProgress(std::make_unique<StopAfterSteps>(3));
    progress().begin();
    EXPECT_FALSE(tracer.traceLevel(0.55f, 1, 0));
    EXPECT_TRUE(c.DataPoints.empty()); // the line lies in column 5
}

// Corners above (1) and below (0) the level whose open line, walked back
// from its first cell, is sent round through saddle cells for ever: the
// walk is cut at four times the cells with the error the view reports.
TEST_F(ContourTracingTest, AnOpenLineGoingRoundIsCut) {
    const char* rows[] = {"10000", "10010", "10101", "01010", "10111"}; // y = 0 .. 4
    Chart c;
    c.Init(ChartContour);
    ContourTracer tracer(c, ContourGrid::make(0, 4, 0, 4, 4),
                         [&](float x, float y) {
                             return float(rows[std::lround(y)][std::lround(x)] - '0');
                         },
                         false);
    try {
        tracer.traceLevel(0.5f, 1, 0);
        ADD_FAILURE() << "no error";
    } catch (const VxError& e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("A contour line of %1 is longer than 16 grid cells").arg(FormatSF(0.5f)));
    }
}

struct LevelCase {
    const char* name;
    double zmin, zmax;
    float target;
    std::vector<double> levels;
    int targetAt;
};

TEST(ContourLevels, Choice) {
    const std::vector<LevelCase> cases = {
        // Steps of 1 give 1, 2, 3: redone at 0.5.
        {"three become seven", 0.2f, 3.9f, MissingValue, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}, 0},
        {"five stay", 0.01f, 5.98f, MissingValue, {1, 2, 3, 4, 5}, 0},
        {"target last", 0.01f, 5.98f, 2.5f, {1, 2, 3, 4, 5, 2.5f}, 6},
        // Once a second line over the first, labelled "3 3".
        {"target on a level", 0.01f, 5.98f, 3.0f, {1, 2, 4, 5, 3}, 5},
        {"target outside", 0.01f, 5.98f, 7.0f, {1, 2, 3, 4, 5}, 0},
        {"maximise", 0.01f, 5.98f, TargetMax, {1, 2, 3, 4, 5}, 0},
        {"minimise", -2e9f, 2e9f, TargetMin, {-1.5e9f, -1e9f, -5e8f, 0, 5e8f, 1e9f, 1.5e9f}, 0},
        // A spread of 0.85 at 250,000: each level the decimal it names, not
        // the single nearest to it (249999.59375 for 249999.6).
        {"a tiny spread far from 0", 249999.396927847, 250000.249482660, MissingValue,
         {249999.4, 249999.6, 249999.8, 250000, 250000.2}, 0},
        {"halved far from 0", -250000.31, -249999.93, MissingValue,
         {-250000.3, -250000.25, -250000.2, -250000.15, -250000.1, -250000.05, -250000,
          -249999.95},
         0},
    };
    for (const LevelCase& k : cases) {
        SCOPED_TRACE(k.name);
        const ContourLevels lv = ChooseContourLevels(k.zmin, k.zmax, k.target);
        EXPECT_EQ(lv.levels, k.levels);
        EXPECT_EQ(lv.target, k.targetAt);
    }
}

// The levels of one shape of surface are the same wherever it lies: near
// 5,000,000 a range of 9 once got a scale widened to 40 about its middle,
// and three of its seven levels on the surface (near 50 it gets five).
TEST(ContourLevels, TheShapeNotItsOffsetGivesTheLevels) {
    struct Shape {
        double lo, hi;
    };
    for (const Shape sh : {Shape{45.5, 54.5}, Shape{40, 60.5}, Shape{-3.5, 3}, Shape{0.5, 30}}) {
        SCOPED_TRACE(sh.lo);
        const std::vector<double> near0 = ChooseContourLevels(sh.lo, sh.hi, MissingValue).levels;
        ASSERT_GE(near0.size(), 5u);
        for (const double base : {5000000.0, -5000000.0, 4999950.0}) {
            SCOPED_TRACE(base);
            const std::vector<double> far =
                ChooseContourLevels(base + sh.lo, base + sh.hi, MissingValue).levels;
            ASSERT_EQ(far.size(), near0.size());
            for (std::size_t i = 0; i < far.size(); ++i)
                EXPECT_EQ(double(far[i]) - base, double(near0[i]));
        }
    }
}

// On nearly flat surfaces the single-precision sum of the steps once fell
// short of the widened top end, which became a level above the surface
// (1000.8 on 1000.2 .. 1000.79), and every band took another colour. Every
// level lies inside the surface's range, and every multiple of the spacing
// inside it is a level.
TEST(ContourLevels, NearlyFlatSurfacesKeepTheirLevelsInside) {
    for (const double base : {1000.0, -1000.0, 100.0, 0.001})
        for (int i = 0; i < 40; ++i)
            for (const double width : {0.58, 0.31, 0.0047}) {
                const double lo = base + width * 0.025 * i, hi = lo + width;
                const float flo = float(lo), fhi = float(hi);
                const std::vector<double> lv = ChooseContourLevels(flo, fhi, MissingValue).levels;
                ASSERT_GE(lv.size(), 5u) << lo << " .. " << hi;
                const double spacing = double(lv[1]) - lv[0];
                for (const double l : lv) {
                    EXPECT_GT(l, flo) << lo << " .. " << hi;
                    EXPECT_LT(l, fhi) << lo << " .. " << hi;
                }
                // A multiple of the spacing a hundredth of it inside the
                // ends is a level.
                const double inside = std::floor(double(fhi - flo) / spacing - 0.02);
                EXPECT_GE(double(lv.size()), inside) << lo << " .. " << hi;
            }
}

// Ranges too narrow for a step to move a level, down to none at all: the
// choice ends with at most the most levels a chart takes.
TEST(ContourLevels, NarrowRangesEnd) {
    for (const auto& [lo, hi] : {std::pair{1e6f, 1e6f}, std::pair{1e6f, 1.0000001e6f},
                                 std::pair{3e38f, 3.4e38f}, std::pair{0.0f, 1e-40f}}) {
        const ContourLevels lv = ChooseContourLevels(lo, hi, MissingValue);
        EXPECT_LE(lv.levels.size(), std::size_t(ContourMaxLevels));
        for (std::size_t i = 1; i < lv.levels.size(); ++i)
            EXPECT_GT(lv.levels[i], lv.levels[i - 1]);
    }
}

// ------------------------------------------------------------------- view

// A small wobble keeps the fits from being exact (an exact fit is refused).
float wobble(int run) {
    return 0.01f * float((run * 7) % 5 - 2);
}

class ContourViewTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        settings().ContourCellSize = 20;
        rec = &installRecorder();
        chartPage().gphStart();
    }
    void TearDown() override {
        chartPage().gphStart();
        setUi(nullptr);
        setProgress(nullptr);
    }

    static void addTerm(Study& s, const char* code, float value = NoFactorValue) {
        s.REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), 7.0f, value));
    }

    // Temp and Time at 0, 1, 2, 3, Yield about 0.3 + 0.9 (Temp + Time):
    // values 0.3 to 5.7, levels 1 to 5.
    std::shared_ptr<Study> plane() {
        std::vector<std::vector<int>> runs;
        std::vector<std::vector<float>> data;
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b) {
                runs.push_back({a, b});
                data.push_back({0.3f + 0.9f * float(a - 1 + b - 1) + wobble(int(runs.size()))});
            }
        auto s = AddRegressStudy(*app().ThisProblem(), {{"0", "1", "2", "3"}, {"0", "1", "2", "3"}},
                                 runs, 1, data);
        addTerm(*s, "0");
        addTerm(*s, "1", FreeFactorValue);
        addTerm(*s, "2", FreeFactorValue);
        s->sRSM_f1Key = QStringLiteral("f1");
        s->sRSM_f2Key = QStringLiteral("f2");
        return s;
    }

    std::shared_ptr<Study> stepped() {
        auto s = AddSteppedContourStudy(*app().ThisProblem());
        s->sRSM_f1Key = QStringLiteral("f1");
        s->sRSM_f2Key = QStringLiteral("f2");
        return s;
    }

    // A study of the generator for a surface, installed afresh.
    FactoryStudy surfaceStudy(uint64_t seed) {
        resetAppState();
        ReadSettings(settings(), QStringLiteral("/nonexistent/absent.ini"));
        settings().ContourCellSize = 20;
        rec = &installRecorder();
        chartPage().gphStart();
        FactoryStudy f = makeFactoryStudy(seed, SurfaceStudyShape());
        f.install();
        return f;
    }

    void show(Study& s, const QString& keyValues, ContourWatcher* w = nullptr) {
        SetupContourPlot(chartPage(), s, stats, keyValues, w);
    }
    std::size_t charts() const { return chartPage().Charts.count(); }
    const Chart& chart(int i) const { return *chartPage().Charts.item(i); }
    static std::set<double> levelsOf(const Chart& c) {
        std::set<double> out;
        for (const DataPoint& p : c.DataPoints)
            if (p.sId != u"COL") out.insert(p.fZ);
        return out;
    }

    Statistics stats;
    RecordingUi* rec = nullptr;
};

// Five levels without a target: seeds on both sides of each line, which
// leave no stretch of the plot between two lines without one; bands 1 to 6
// at 100 / 6 each, so 16.7 % to 100 %; without bit 1 no seed at all.
TEST_F(ContourViewTest, SeedsAndTheirColours) {
    auto s = plane();
    show(*s, QString());
    ASSERT_EQ(charts(), 1u);
    EXPECT_TRUE(rec->shown.empty());
    const Chart& c = chart(1);
    EXPECT_EQ(levelsOf(c), (std::set<double>{1, 2, 3, 4, 5}));
    const std::vector<float> seeds = seedValues(c);
    ASSERT_EQ(seeds.size(), 10u);
    const float step = float(100.0 / 6);
    std::set<int> bands;
    for (float z : seeds) {
        const int band = int(std::lround(z / step));
        EXPECT_EQ(z, step * float(band));
        bands.insert(band);
    }
    EXPECT_EQ(bands, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_NEAR(*std::min_element(seeds.begin(), seeds.end()), 16.67, 0.01);
    EXPECT_NEAR(*std::max_element(seeds.begin(), seeds.end()), 100.0, 1e-4);
    // The seeds come after every line.
    EXPECT_EQ(c.DataPoints.back().sId, "COL");
    EXPECT_NE(c.DataPoints.front().sId, "COL");

    chartPage().gphStart();
    s->CONTOUR_flags = 0;
    show(*s, QString());
    EXPECT_TRUE(seedValues(chart(1)).empty());
    EXPECT_FALSE(chart(1).DataPoints.empty());
}

// The target is the last level, its points marked "T", and places no seed:
// the seeds are those of the plot without it; outside the surface's
// values, or to be maximised, it is no level.
TEST_F(ContourViewTest, TheTargetContour) {
    auto s = plane();
    show(*s, QString());
    std::vector<std::tuple<float, float, float>> without;
    for (const DataPoint& p : chart(1).DataPoints)
        if (p.sId == u"COL") without.emplace_back(p.fX, p.fY, p.fZ);
    s->CONTOUR_flags = ContourRainbow | ContourTarget;
    RespVar& rv = *app().ThisProblem()->RespVars.item(1);
    for (const float target : {2.5f, 7.0f, TargetMax}) {
        SCOPED_TRACE(target);
        chartPage().gphStart();
        rv.fTarget = target;
        show(*s, QString());
        ASSERT_EQ(charts(), 1u);
        const Chart& c = chart(1);
        std::set<float> tagged;
        for (const DataPoint& p : c.DataPoints)
            if (p.sId == u"T") tagged.insert(p.fZ);
        std::vector<std::tuple<float, float, float>> seeds;
        for (const DataPoint& p : c.DataPoints)
            if (p.sId == u"COL") seeds.emplace_back(p.fX, p.fY, p.fZ);
        if (target == 2.5f) {
            EXPECT_EQ(tagged, std::set<float>{2.5f});
            EXPECT_EQ(c.DataPoints.back().sId, "COL");
            // Six levels with the target: bands of 100 / 6, none from it.
            EXPECT_EQ(seeds, without);
        } else {
            EXPECT_TRUE(tagged.empty());
            EXPECT_EQ(levelsOf(c), (std::set<double>{1, 2, 3, 4, 5}));
        }
    }
}

// "1|2|3": one chart per value, its texts naming the held value; the
// study's held value and the caller's list as they were.
TEST_F(ContourViewTest, OneChartPerKeyValue) {
    auto s = stepped();
    const QString list = QStringLiteral("1|2|3");
    show(*s, list);
    EXPECT_TRUE(rec->shown.empty());
    ASSERT_EQ(charts(), 3u);
    EXPECT_EQ(s->REGRESS_Rterms.item(4)->fValue, 2.0f);
    for (int i = 1; i <= 3; ++i) {
        const Chart& c = chart(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(c.ChartType, ChartContour);
        EXPECT_EQ(c.sText1, QStringLiteral("Subject to: Speed = %1").arg(i));
        EXPECT_EQ(c.sText2, "Y");
        EXPECT_TRUE(c.sTitle.endsWith(QStringLiteral(" Y")));
        EXPECT_EQ(c.sXlabel, "A");
        EXPECT_EQ(c.sYlabel, "B");
        EXPECT_EQ(c.xAxisCount, -1);
        EXPECT_TRUE(c.sText3.startsWith(QStringLiteral("0|")));
        EXPECT_EQ(c.fXMin, 10);
        EXPECT_EQ(c.fXMax, 30);
        EXPECT_EQ(c.fYMin, 1);
        EXPECT_EQ(c.fYMax, 3);
        EXPECT_FALSE(linesOf(c).empty());
    }
    // Speed adds 2 a step: the surfaces differ by the constant alone.
    EXPECT_NE(chart(1).sText3, chart(2).sText3);
    chartPage().gphStart();
    show(*s, QStringLiteral("2"));
    ASSERT_EQ(charts(), 1u);
    EXPECT_EQ(chart(1).sText1, "Subject to: Speed = 2");
}

// A model in coded units gives the surface of the same model in the
// factors' own units.
TEST_F(ContourViewTest, CodedUnitsGiveTheSameLines) {
    auto s = stepped();
    show(*s, QStringLiteral("1"));
    s->REGRESS_iFlag = RegressCoded;
    show(*s, QStringLiteral("1"));
    ASSERT_EQ(charts(), 2u);
    EXPECT_TRUE(chart(2).sText3.startsWith(QStringLiteral("1|")));
    const std::vector<Line> plain = linesOf(chart(1)), coded = linesOf(chart(2));
    ASSERT_EQ(plain.size(), coded.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i].size(), coded[i].size());
        for (std::size_t k = 0; k < plain[i].size(); ++k) {
            EXPECT_NEAR(plain[i][k]->fX, coded[i][k]->fX, 1e-3);
            EXPECT_NEAR(plain[i][k]->fY, coded[i][k]->fY, 1e-4);
        }
    }
}

// A stepped factor that is also an axis (left so by an older document or
// a set-up of the net) is not held at each value in turn: one chart, the
// one without a stepped factor, not charts flat along that axis that say
// it is held.
TEST_F(ContourViewTest, ASteppedFactorOnAnAxisIsNotStepped) {
    auto s = stepped();
    s->CONTOUR_KeyFactor.clear();
    show(*s, QString());
    s->CONTOUR_KeyFactor = QStringLiteral("f2");
    show(*s, QStringLiteral("1|2|3"));
    EXPECT_TRUE(rec->shown.empty());
    ASSERT_EQ(charts(), 2u);
    EXPECT_EQ(chart(2).sText1, "Subject to: Speed = 2");
    EXPECT_EQ(chart(2).sText3, chart(1).sText3);
    EXPECT_EQ(chart(2).DataPoints.size(), chart(1).DataPoints.size());
    EXPECT_EQ(s->REGRESS_Rterms.item(3)->fValue, FreeFactorValue);
}

// The model is fitted on the data as they are now, not on the stored
// coefficients; a fit the data refuse shows why and draws nothing.
TEST_F(ContourViewTest, RefitsFirst) {
    auto s = plane();
    for (const auto& t : s->REGRESS_Rterms)
        t->fBeta = 100;
    show(*s, QString());
    ASSERT_EQ(charts(), 1u);
    EXPECT_NEAR(s->REGRESS_Rterms.item(2)->fBeta, 0.9, 0.02);

    chartPage().gphStart();
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1,1")));
    s->REGRESS_Rterms.add(regressTerm(QStringLiteral("1,1")));
    show(*s, QString());
    EXPECT_EQ(charts(), 0u);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.contains(QStringLiteral("aliased")));
}

// What once hung or broke the view ends with the view's error report, the
// charts made so far kept; a key value that is no number ends the list.
TEST_F(ContourViewTest, RefusalsEndTheView) {
    struct Case {
        const char* name;
        int cells;
        const char* keyValues;
        const char* text; // in the report; empty: none
        std::size_t charts;
    };
    const std::vector<Case> cases = {
        {"no cells", 0, "", "cell size 0 is outside 5 to 50", 0},
        {"negative cells", -5, "", "cell size -5 is outside 5 to 50", 0},
        {"too many cells", 32767, "", "cell size 32767 is outside 5 to 50", 0},
        {"not a number", 20, "1|x|3", "Type mismatch", 1},
        {"fine", 20, "1|2", "", 2},
    };
    auto s = stepped();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        chartPage().gphStart();
        rec->shown.clear();
        settings().ContourCellSize = int16_t(k.cells);
        show(*s, QString::fromLatin1(k.keyValues));
        EXPECT_EQ(charts(), k.charts);
        if (*k.text) {
            ASSERT_EQ(rec->shown.size(), 1u);
            EXPECT_TRUE(rec->shown[0].text.contains(QString::fromLatin1(k.text)))
                << rec->shown[0].text.toStdString();
            EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(" [SetupContourPlot]")));
        } else {
            EXPECT_TRUE(rec->shown.empty());
        }
        EXPECT_EQ(s->REGRESS_Rterms.item(4)->fValue, 2.0f);
    }
}

// A free factor whose levels are one value: refused, naming the factor.
TEST_F(ContourViewTest, FreeFactorWithOneValue) {
    auto s = plane();
    Factor& time = *app().ThisProblem()->Factors.item(2);
    for (Level& l : time.Levels)
        l.sName = QStringLiteral("5");
    show(*s, QString());
    EXPECT_EQ(charts(), 0u);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.contains(QStringLiteral("Time"))) << rec->shown[0].text.toStdString();
}

// A surface far from zero and nearly flat (1e6 + 1e-3 xy) is traced to
// its end, with at most the most levels a chart takes.
TEST_F(ContourViewTest, NearlyFlatSurfaceEnds) {
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) {
            runs.push_back({a, b});
            data.push_back({1e6f + 1e-3f * float((a - 2) * (b - 2)) + 0.0625f * float(runs.size() % 2)});
        }
    auto s = AddRegressStudy(*app().ThisProblem(), {{"-1", "0", "1"}, {"-1", "0", "1"}}, runs, 1, data);
    addTerm(*s, "0");
    addTerm(*s, "1", FreeFactorValue);
    addTerm(*s, "2", FreeFactorValue);
    addTerm(*s, "1,2");
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    show(*s, QString());
    ASSERT_EQ(charts(), 1u);
    EXPECT_LE(levelsOf(chart(1)).size(), std::size_t(ContourMaxLevels));
}

// The watcher, when the setting asks for it: shown once per chart, told
// each level with the response's name, unloaded after; not used otherwise.
TEST_F(ContourViewTest, TheWatcher) {
    struct Log : ContourWatcher {
        QStringList events;
        void show() override { events << QStringLiteral("show"); }
        void progress(float level, const QString& name) override {
            events << name + u'=' + num::singleText(level);
        }
        void unload() override { events << QStringLiteral("unload"); }
    } log;
    auto s = plane();
    show(*s, QString(), &log);
    EXPECT_TRUE(log.events.isEmpty());
    settings().ContourProgress = 1;
    chartPage().gphStart();
    show(*s, QString(), &log);
    EXPECT_EQ(log.events, (QStringList{"show", "Yield=1", "Yield=2", "Yield=3", "Yield=4",
                                       "Yield=5", "unload"}));
}

// A stop between two columns ends the view quietly: the lines traced so far
// stay, no seed is placed, nothing is reported.
TEST_F(ContourViewTest, AStopEndsQuietly) {
    auto s = stepped();
    setProgress(std::make_unique<StopAfterSteps>(30));
    show(*s, QStringLiteral("1|2|3"));
    EXPECT_EQ(charts(), 1u);
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_TRUE(seedValues(chart(1)).empty());
    EXPECT_EQ(s->REGRESS_Rterms.item(4)->fValue, 2.0f);
}

// ------------------------------------------------- the scan and the scales

// The surface of a chart as its click evaluates it: the packed cubic of
// sText3, in double precision, in coded units when it says so, each axis
// coded by the mean and width packed after the constants (the folding of
// the model into ten constants, Regress::PackConstants). Each constant
// is the single its text names: "249985.38" is 249985.375, and read as the
// decimal it would lift the surface by 0.005.
double packedSurface(const Chart& c, double x, double y) {
    const QStringList f = c.sText3.split(u'|');
    if (f.size() < 11) return NAN;
    double k[10];
    for (int i = 0; i < 10; ++i) k[i] = float(num::wholeNumber(f[i + 1]).value_or(0));
    if (f[0] == u"1") {
        if (f.size() < 15) return NAN;
        const auto read = [&](int i) { return double(float(num::wholeNumber(f[i]).value_or(NAN))); };
        x = 2 * (x - read(11)) / read(12);
        y = 2 * (y - read(13)) / read(14);
    }
    return k[0] + k[1] * x + k[2] * y + k[3] * x * y + k[4] * x * x + k[5] * y * y + k[6] * x * x * x +
           k[7] * x * x * y + k[8] * x * y * y + k[9] * y * y * y;
}

// The levels a chart should have: those of the surface's values at the 21 x
// 21 points of its range, both ends of each axis among them (the scan of
// the levels), that the lines of a 20 x 20 grid over the same points cross
// by more than a millionth of the range: a level the surface touches only
// where a single-precision corner misses it draws nothing.
std::set<double> expectedLevels(const Chart& c, float target) {
    std::vector<double> z;
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j)
            z.push_back(packedSurface(c, c.fXMin + (c.fXMax - c.fXMin) * i / 20,
                                      c.fYMin + (c.fYMax - c.fYMin) * j / 20));
    const auto [lo, hi] = std::minmax_element(z.begin(), z.end());
    const double margin = (*hi - *lo) * 1e-6;
    std::set<double> out;
    for (const double l : ChooseContourLevels(*lo, *hi, target).levels)
        if (l > *lo + margin && l < *hi - margin) out.insert(l);
    return out;
}

std::set<double> drawnLevels(const Chart& c) {
    std::set<double> out;
    for (const DataPoint& p : c.DataPoints)
        if (p.sId != u"COL") out.insert(p.fZ);
    return out;
}

// The range scan sees the plot's last column and row: over 0.125 .. 0.5 its
// single-precision steps summed past the right and top edges and scanned 20
// columns of 21, so the largest value, at the top right corner, went unseen
// and the level just below it (-1999965) was not drawn. The same for the
// studies of the generator, over their factors' own ranges.
TEST_F(ContourViewTest, TheScanReachesTheLastColumnAndRow) {
    auto s = AddTwoMillionSurface(*app().ThisProblem());
    show(*s, QString());
    ASSERT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
    ASSERT_EQ(charts(), 1u);
    EXPECT_GT(packedSurface(chart(1), 0.5, 0.5), -1999965);
    EXPECT_EQ(drawnLevels(chart(1)), expectedLevels(chart(1), MissingValue));
    EXPECT_EQ(drawnLevels(chart(1)).count(-1999965), 1u);

    int plotted = 0, tried = 0;
    forEachFactorySeed({1, 2, 3, 5, 8, 13, 21, 34, 55, 89}, [&](uint64_t seed) {
        ++tried;
        const FactoryStudy f = surfaceStudy(seed);
        SCOPED_TRACE(f.describe());
        Study& st = *f.study;
        UseSurfaceModel(st);
        show(st, QString());
        if (!rec->shown.empty() || charts() != 1) return; // a fit the data refuse
        ++plotted;
        EXPECT_EQ(drawnLevels(chart(1)), expectedLevels(chart(1), MissingValue));
    });
    if (!factorySeedsReplayed()) EXPECT_GE(2 * plotted, tried);
}

// A plane's every level is one line from border to border, labelled once,
// also where the level runs through corners of the grid: each corner is
// placed from its own count, so that the cells about it agree on its value.
// Placed by summing a cell's width onto its neighbour's corner, a corner
// that lay on the level was above it for one cell and not for the next,
// and -1999985 came out as six lines and six labels.
TEST_F(ContourViewTest, APlaneGivesOneLineALevel) {
    auto s = AddTwoMillionSurface(*app().ThisProblem());
    show(*s, QString());
    ASSERT_EQ(charts(), 1u);
    std::map<double, int> lines;
    for (const Line& line : linesOf(chart(1))) {
        ++lines[line.front()->fZ];
        const auto onBorder = [&](const DataPoint& p) {
            return p.fX == 0.125 || p.fX == 0.5 || p.fY == 0.125 || p.fY == 0.5;
        };
        EXPECT_TRUE(onBorder(*line.front())) << line.front()->fX << ", " << line.front()->fY;
        EXPECT_TRUE(onBorder(*line.back())) << line.back()->fX << ", " << line.back()->fY;
    }
    EXPECT_EQ(lines.size(), 6u);
    for (const auto& [level, n] : lines) EXPECT_EQ(n, 1) << level;
}

// A target on a level is that level's line once, drawn as the target's:
// it once gave two lines on each other and two labels ("-1999980
// -1999980").
TEST_F(ContourViewTest, ATargetOnALevelIsOneLine) {
    auto s = AddTwoMillionSurface(*app().ThisProblem());
    s->CONTOUR_flags = ContourRainbow | ContourTarget;
    app().ThisProblem()->RespVars.item(1)->fTarget = -1999980;
    show(*s, QString());
    ASSERT_EQ(charts(), 1u);
    int tagged = 0, untagged = 0;
    std::map<QString, int> labels;
    for (const DataPoint& p : chart(1).DataPoints) {
        if (p.fZ != -1999980 || p.sId == u"COL") continue;
        (p.sId == u"T" ? tagged : untagged)++;
        if (!p.sId2.isEmpty()) ++labels[p.sId2];
    }
    EXPECT_GT(tagged, 0);
    EXPECT_EQ(untagged, 0);
    EXPECT_EQ(labels.size(), 1u);
    for (const auto& [text, n] : labels) EXPECT_EQ(n, 1) << text.toStdString();
}

// What a click on a plot of a coded model reads is the surface drawn there:
// the fitted model, each factor coded as the regression codes it, 2 (x -
// mean) / (highest - lowest) over its levels (the usual coding of a
// response-surface regression, e.g. Montgomery, Design and Analysis of
// Experiments, 8th ed., section 11.4). Over the uneven levels 0.125, 0.25
// and 0.5 the mean, 0.2917, is not the middle of the axis, 0.3125: the
// read-out, coding the axis's ends as -1 and +1, read a plane near
// -2,000,000 up to 2 away from it. The same for coded models of the
// generator's studies, whose levels are no round steps.
TEST_F(ContourViewTest, TheClickReadsTheSurfaceDrawnThere) {
    const auto check = [&](Study& st) {
        show(st, QString());
        if (!rec->shown.empty() || charts() != 1) return false; // a fit the data refuse
        Chart& c = *chartPage().Charts.item(1);
        c.ox = c.oy = 0;
        c.Width(600);
        c.Height(450);
        c.SetScaling();
        QImage image(QSize(600, 450), QImage::Format_RGB32);
        const ChartStyle style = chartStyleFromSettings();
        {
            ImageCanvas canvas(image);
            DrawErrors errors;
            c.Draw(canvas, style, errors);
            EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        }
        // The regression's coding of a value of factor k, from its levels.
        const auto code = [&](int k, double v) {
            const QString key = st.Factors.item(k)->sText;
            const int n = st.GetPFactorLevelsCount(key);
            double sum = 0, lo = 1e300, hi = -1e300;
            for (int l = 1; l <= n; ++l) {
                const double x = float(num::wholeNumber(st.GetPFactorLevelName(key, l)).value_or(0));
                sum += x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            return 2 * (v - sum / n) / (hi - lo);
        };
        // The value factor k is held at: that of its own term.
        const auto held = [&](int k) {
            for (const auto& t : st.REGRESS_Rterms)
                if (t->sTerm == QString::number(k)) return double(t->fValue);
            ADD_FAILURE() << "no term of factor " << k;
            return 0.0;
        };
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                const double X = c.iPlotLeft + (c.iPlotRight - c.iPlotLeft) * i / 4.0;
                const double Y = c.iPlotBottom + (c.iPlotTop - c.iPlotBottom) * j / 4.0;
                const double x = c.fXMin + (X - c.iPlotLeft) * (c.fXMax - c.fXMin) /
                                               (c.iPlotRight - c.iPlotLeft);
                const double y = c.fYMin + (Y - c.iPlotBottom) * (c.fYMax - c.fYMin) /
                                               (c.iPlotTop - c.iPlotBottom);
                // The model at (x, y); the plot folds it into ten single
                // constants, each term's part rounded twice at most.
                double z = 0, slack = 0;
                for (const auto& t : st.REGRESS_Rterms) {
                    double part = t->fBeta;
                    if (t->sTerm != u"0")
                        for (const QString& e : t->sTerm.split(u',')) {
                            const int k = e.toInt();
                            part *= code(k, k == 1 ? x : k == 2 ? y : held(k));
                        }
                    z += part;
                    slack += 3 * keptSingle(part);
                }
                const QString text = c.Click(X, Y, false, style);
                SCOPED_TRACE(text.toStdString());
                const qsizetype at = text.lastIndexOf(QStringLiteral(" = "));
                EXPECT_GT(at, 0);
                EXPECT_TRUE(statesFigure(text.mid(at + 3), z, slack)) << i << ", " << j;
            }
        return true;
    };
    {
        auto s = AddTwoMillionSurface(*app().ThisProblem());
        s->REGRESS_iFlag = RegressCoded;
        ASSERT_TRUE(check(*s));
    }
    int plotted = 0, tried = 0;
    forEachFactorySeed({4, 7, 10, 19, 27, 42}, [&](uint64_t seed) {
        ++tried;
        const FactoryStudy f = surfaceStudy(seed);
        SCOPED_TRACE(f.describe());
        UseSurfaceModel(*f.study);
        f.study->REGRESS_iFlag = RegressCoded;
        if (check(*f.study)) ++plotted;
    });
    if (!factorySeedsReplayed()) EXPECT_GE(2 * plotted, tried);
}

// Every tick of a contour plot stands at the value its label names: over
// 0.125 .. 0.5 (steps of 0.1) the ticks stood at 0.125, 0.225, ... and
// read "0.1", "0.2", .... Alone and six to a page, at the first-run
// window's, 1,024 x 768 and 1,600 x 1,200, measured as the screen and as
// the metafile measure, the labels of both axes and the ticks on the far
// sides: each label read back within a pixel of its place.
TEST_F(ContourViewTest, TicksStandAtTheValuesTheyName) {
    auto s = AddTwoMillionSurface(*app().ThisProblem());
    for (const int count : {1, 6})
        for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}, std::pair{1600, 1200}})
            for (const int32_t target : {int32_t(TargetScreen), int32_t(TargetEmf)}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2 x %3, target %4").arg(count).arg(w).arg(h).arg(target).toStdString());
                chartPage().gphStart();
                for (int i = 0; i < count; ++i) show(*s, QString());
                ASSERT_EQ(charts(), std::size_t(count));
                // A file is drawn in the layout of the screen, which the charts keep.
                MeasuredRecording screen, rc;
                DrawErrors errors;
                for (RecordingCanvas* canvas : {&screen, &rc}) {
                    drawState() = DrawState{};
                    int32_t height = h;
                    chartPage().gphDrawAll(*canvas, w, height, canvas == &rc ? target : TargetScreen,
                                           chartStyleFromSettings(), errors);
                }
                ASSERT_TRUE(errors.empty()) << errors.text().toStdString();
                for (int i = 1; i <= count; ++i) {
                    const Chart& c = chart(i);
                    const QRect cell(c.ox, c.oy, c.iWidth, c.iHeight);
                    const double perX = (c.fXMax - c.fXMin) / (c.iPlotRight - c.iPlotLeft);
                    const double perY = (c.fYMax - c.fYMin) / (c.iPlotBottom - c.iPlotTop);
                    std::set<int32_t> xLabels, yLabels, rightTicks, topTicks;
                    for (const CanvasOp& op : rc.ops()) {
                        if (op.kind == CanvasOp::LineTo && cell.contains(op.a, op.b)) {
                            if (op.c == c.iPlotRight && op.a > op.c && op.b == op.d) rightTicks.insert(op.b);
                            if (op.d == c.iPlotTop && op.b < op.d && op.a == op.c) topTicks.insert(op.a);
                        }
                        if (op.kind != CanvasOp::Text || !cell.contains(op.a, op.b) || op.font.escapement) continue;
                        const std::optional<double> v = num::userNumber(op.text);
                        if (!v) continue;
                        if (op.vAlign == TextVAlign::Top && op.hAlign == TextHAlign::Centre &&
                            op.b >= c.iAxisY && op.b <= c.iAxisY + c.PctToHeight(1.5) + op.font.height / 2) {
                            xLabels.insert(op.a);
                            const double at = c.fXMin + (op.a - c.iPlotLeft) * perX;
                            EXPECT_NEAR(*v, at, 1.5 * perX) << op.text.toStdString() << " on X";
                        }
                        if (op.hAlign == TextHAlign::Right && op.a == c.iPlotLeft - c.PctToWidth(1.5)) {
                            yLabels.insert(op.b);
                            const double at = c.fYMin + (c.iPlotBottom - op.b) * perY;
                            EXPECT_NEAR(*v, at, 1.5 * perY) << op.text.toStdString() << " on Y";
                        }
                    }
                    EXPECT_GE(xLabels.size(), 2u);
                    EXPECT_GE(yLabels.size(), 2u);
                    // The far sides' ticks stand level with the labelled ones.
                    for (const int32_t y : yLabels) EXPECT_EQ(rightTicks.count(y), 1u) << y;
                    for (const int32_t x : xLabels) EXPECT_EQ(topTicks.count(x), 1u) << x;
                }
            }
}

// ------------------------------------------------- values far from zero

// Surfaces whose values a single cannot resolve finely: a bowl tilted by an
// interaction over Temp and Time at 0 .. 5, base + scale * (0.6 (T - 2)^2 +
// 0.4 (U - 2.8)^2 + 0.2 T U), fitted by the quadratic model. The scan of
// the levels then runs in steps of 0.25, exactly as a single sums them.
struct FarSurface {
    const char* what;
    double base, scale;
};
const FarSurface farSurfaces[] = {
    {"ordinary", 0, 5},
    {"near 5,000,000", 5000002, 3},
    {"near -5,000,000, a range of 12", -5000000, 1},
    {"nearly flat", 100, 1e-3},
};

class ContourTruthTest : public ContourViewTest {
protected:
    void SetUp() override {
        ContourViewTest::SetUp();
        fresh();
    }
    // A new problem, the default settings and an empty page for each case.
    void fresh() {
        resetAppState();
        ReadSettings(settings(), QStringLiteral("/nonexistent/absent.ini"));
        settings().NumSF = 4;
        settings().ContourCellSize = 20;
        rec = &installRecorder();
        chartPage().gphStart();
    }

    std::shared_ptr<Study> bowl(const FarSurface& f) {
        std::vector<std::vector<int>> runs;
        std::vector<std::vector<float>> data;
        std::vector<QString> levels;
        for (int k = 0; k <= 5; ++k) levels.push_back(QString::number(k));
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) {
                runs.push_back({a, b});
                const double t = a - 1, u = b - 1;
                const double g = 0.6 * (t - 2) * (t - 2) + 0.4 * (u - 2.8) * (u - 2.8) + 0.2 * t * u;
                data.push_back({float(f.base + f.scale * (g + wobble(int(runs.size()))))});
            }
        auto s = AddRegressStudy(*app().ThisProblem(), {levels, levels},
                                 runs, 1, data);
        for (const auto& [code, value] :
             {std::pair{"0", NoFactorValue}, std::pair{"1", FreeFactorValue},
              std::pair{"2", FreeFactorValue}, std::pair{"1,1", NoFactorValue},
              std::pair{"2,2", NoFactorValue}, std::pair{"1,2", NoFactorValue}})
            addTerm(*s, code, value);
        s->sRSM_f1Key = QStringLiteral("f1");
        s->sRSM_f2Key = QStringLiteral("f2");
        return s;
    }

    // The contour plot of the surface on a fresh page; its study.
    std::shared_ptr<Study> plotted(const FarSurface& f) {
        fresh();
        auto s = bowl(f);
        show(*s, QString());
        return s;
    }

    // The fitted model in double precision: what the plot shows.
    static double truth(const Study& s, double x, double y) {
        double b[6];
        int i = 0;
        for (const auto& t : s.REGRESS_Rterms) b[i++] = t->fBeta;
        return b[0] + b[1] * x + b[2] * y + b[3] * x * x + b[4] * y * y + b[5] * x * y;
    }
    // The levels of the 21 x 21 scan of the true surface.
    static std::vector<double> levels(const Study& s) {
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const double z = truth(s, 0.25 * i, 0.25 * j);
                lo = std::min(lo, z);
                hi = std::max(hi, z);
            }
        return ChooseContourLevels(lo, hi, MissingValue).levels;
    }
    // Band i lies between levels i - 1 and i.
    static int band(const std::vector<double>& levels, double z) {
        return 1 + int(std::count_if(levels.begin(), levels.end(), [&](double l) { return l <= z; }));
    }
};

// Each seed paints the band its point truly lies in: around 5,000,000 a
// single rounds a seed's value onto the level, which once put every seed in
// its neighbour's band.
TEST_F(ContourTruthTest, SeedsLieInTheBandOfTheirTrueValue) {
    for (const FarSurface& f : farSurfaces) {
        SCOPED_TRACE(f.what);
        auto s = plotted(f);
        ASSERT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
        ASSERT_EQ(charts(), 1u);
        const Chart& c = chart(1);
        const std::vector<double> lv = levels(*s);
        for (double l : levelsOf(c)) EXPECT_NE(std::find(lv.begin(), lv.end(), l), lv.end()) << l;
        const float step = float(100.0 / double(lv.size() + 1));
        int seeds = 0;
        for (const DataPoint& p : c.DataPoints) {
            if (p.sId != u"COL") continue;
            ++seeds;
            const double z = truth(*s, p.fX, p.fY);
            EXPECT_EQ(p.fZ, step * float(band(lv, z))) << p.fX << ", " << p.fY << ": " << z;
        }
        EXPECT_GE(seeds, 8);
    }
}

// Every label tells its level from the others and reads back as it: on a
// nearly flat surface four figures once showed "100" on every line, and
// near 5,000,000 "5000000".
TEST_F(ContourTruthTest, LabelsTellTheLevelsApart) {
    for (const FarSurface& f : farSurfaces) {
        SCOPED_TRACE(f.what);
        auto s = plotted(f);
        ASSERT_EQ(charts(), 1u);
        std::map<QString, std::set<float>> levelsByText;
        for (const DataPoint& p : chart(1).DataPoints)
            if (!p.sId2.isEmpty()) levelsByText[p.sId2].insert(p.fZ);
        const std::vector<double> lv = levels(*s);
        ASSERT_GE(lv.size(), 2u);
        const double spacing = double(lv[1]) - lv[0];
        EXPECT_GE(levelsByText.size(), 4u);
        for (const auto& [text, shown] : levelsByText) {
            EXPECT_EQ(shown.size(), 1u) << text.toStdString();
            const std::optional<double> read = num::userNumber(text);
            ASSERT_TRUE(read) << text.toStdString();
            EXPECT_LT(std::fabs(*read - *shown.begin()), spacing / 2) << text.toStdString();
        }
    }
}

// Drawn on an image, every pixel of the plot three pixels or more from a
// line, a label or the frame has the colour of the band its true value lies
// in, at two chart sizes: the seeds' bands, a seed for every stretch
// between the lines, and the lines where the surface crosses the levels.
TEST_F(ContourTruthTest, EveryPixelAwayFromTheLinesIsInItsTrueBand) {
    for (const QSize size : {QSize(600, 450), QSize(400, 300)})
        for (const FarSurface& f : farSurfaces) {
            SCOPED_TRACE(f.what);
            SCOPED_TRACE(size.width());
            auto s = plotted(f);
            ASSERT_EQ(charts(), 1u);
            Chart& c = *chartPage().Charts.item(1);
            c.ox = c.oy = 0;
            c.Width(size.width());
            c.Height(size.height());
            c.SetScaling();
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            const ChartStyle style = chartStyleFromSettings();
            {
                ImageCanvas canvas(image);
                DrawErrors errors;
                c.Draw(canvas, style, errors);
                ASSERT_TRUE(errors.empty()) << errors.text().toStdString();
            }
            const std::vector<double> lv = levels(*s);
            const double step = 100.0 / double(lv.size() + 1);
            const auto rgb = [](CanvasColour bgr) {
                return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
            };
            // A band's colour; the renderer moves one that is the lines' or
            // the data lines' by its lowest bit.
            const auto colourOf = [&](int b) {
                const CanvasColour k =
                    RainbowColour(int(std::trunc(float(step) * float(b))), style.RainbowReversed);
                return rgb(k == style.ChartAxes || k == style.ChartDataLine ? k ^ 1 : k);
            };
            std::set<QRgb> bandColours;
            for (std::size_t b = 1; b <= lv.size() + 1; ++b) bandColours.insert(colourOf(int(b)));
            // Pixels within two of a pixel that is no band's (lines, labels,
            // the frame) are not judged.
            const int w = image.width(), h = image.height();
            std::vector<char> near(std::size_t(w * h), 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb p = image.pixel(x, y) | 0xFF000000;
                    if (bandColours.count(p) || p == rgb(style.ChartArea)) continue;
                    for (int v = std::max(0, y - 2); v <= std::min(h - 1, y + 2); ++v)
                        for (int u = std::max(0, x - 2); u <= std::min(w - 1, x + 2); ++u)
                            near[std::size_t(v * w + u)] = 1;
                }
            int checked = 0, wrong = 0;
            for (int y = c.iPlotTop + 3; y <= c.iPlotBottom - 3; ++y)
                for (int x = c.iPlotLeft + 3; x <= c.iPlotRight - 3; ++x) {
                    if (near[std::size_t(y * w + x)]) continue;
                    ++checked;
                    const double fx = c.fXMin + (x - c.iPlotLeft) * double(c.fXMax - c.fXMin) /
                                                    (c.iPlotRight - c.iPlotLeft);
                    const double fy = c.fYMin + (c.iPlotBottom - y) * double(c.fYMax - c.fYMin) /
                                                    (c.iPlotBottom - c.iPlotTop);
                    wrong += (image.pixel(x, y) | 0xFF000000) != colourOf(band(lv, truth(*s, fx, fy)));
                }
            EXPECT_GT(checked, (c.iPlotRight - c.iPlotLeft) * (c.iPlotBottom - c.iPlotTop) / 2);
            EXPECT_EQ(wrong, 0) << "of " << checked;
        }
}

} // namespace
} // namespace vx::test
