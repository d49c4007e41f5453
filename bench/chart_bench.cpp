// The chart page as the chart pane draws it: six charts of 2,000 joined and
// marked points each, laid out and drawn into a 1600 x 1000 image (what every
// step of a window resize costs), a hit test on that page, and the page as
// the two metafiles that Save Graphic writes; and six charts of a factory's
// study with long names, as the analyses make them, laid out and drawn in
// the chart pane of the first-run window.

#include "analysis/anom.h"
#include "analysis/chartsettings.h"
#include "analysis/effectsplot.h"
#include "analysis/marginalmeans.h"
#include "analysis/prerequisites.h"
#include "analysis/responseplot.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/graphicsexport.h"
#include "charts/imagecanvas.h"
#include "frame/appstate.h"
#include "frame/settings.h"
#include "model/analysiscodes.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "platform/paths.h"
#include "stats/statistics.h"
#include "factorialruns.h"

#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int PageWidth = 1600;
constexpr int PageHeight = 1000;
constexpr int PointsPerChart = 2000;

void buildPage(vx::ChartPage& page) {
    page.gphStart();
    for (int c = 0; c < 6; ++c) {
        auto chart = page.NewChart(c % 2 == 0 ? vx::ChartRun : vx::ChartScattergram);
        chart->sTitle = QStringLiteral("Chart %1").arg(c + 1);
        chart->sXlabel = QStringLiteral("Run");
        chart->sYlabel = QStringLiteral("Value");
        chart->xAxisCount = c % 2 == 0 ? PointsPerChart : 0;
        for (int i = 1; i <= PointsPerChart; ++i) {
            auto p = std::make_unique<vx::DataPoint>();
            p->fX = static_cast<float>(i);
            p->fY = static_cast<float>(50 + 10 * std::sin(i * 0.01 * (c + 1)) + (i % 7));
            p->iDotType = static_cast<int16_t>(1 + c % 8);
            p->bJoined = i > 1;
            chart->AddData(p);
        }
        chart->SetLimits(40, 55, 70);
    }
}

// The page laid out and drawn on the screen's terms into the whole image.
// False when a chart could not be drawn (the time would then mean nothing).
bool drawPage(vx::ChartPage& page, QImage& image) {
    image.fill(Qt::white);
    vx::ImageCanvas canvas(image);
    vx::DrawErrors errors;
    int32_t height = image.height();
    page.gphDrawAll(canvas, image.width(), height, vx::TargetScreen, vx::chartStyleFromSettings(), errors);
    return errors.empty();
}

void setUp() {
    vx::resetAppState();
    vx::ReadSettings(vx::settings(), QDir::temp().filePath(QStringLiteral("varidex-bench-absent.ini")));
}

} // namespace

static void BM_DrawSixChartPage(benchmark::State& state) {
    setUp();
    vx::ChartPage page;
    buildPage(page);
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        if (!drawPage(page, image)) state.SkipWithError("a chart failed to draw");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSixChartPage)->Unit(benchmark::kMillisecond);

static void BM_HitTestOnThePage(benchmark::State& state) {
    setUp();
    vx::ChartPage page;
    buildPage(page);
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    if (!drawPage(page, image)) state.SkipWithError("a chart failed to draw");
    // The last point of the last run chart: the whole collection is searched
    // (a scattergram does not answer clicks on its points).
    const vx::DataPoint& target = page.Charts.item(5)->DataPoints.back();
    const vx::ChartStyle style = vx::chartStyleFromSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(page.ChartClick(target.iWhereX, target.iWhereY, false, style));
}
BENCHMARK(BM_HitTestOnThePage)->Unit(benchmark::kMicrosecond);

static void BM_MetafilesOfThePage(benchmark::State& state) {
    setUp();
    vx::ChartPage page;
    buildPage(page);
    const bool emf = state.range(0) == 1;
    qint64 bytes = 0;
    for (auto _ : state) {
        vx::DrawErrors errors;
        const vx::ChartStyle style = vx::chartStyleFromSettings();
        const QByteArray file = emf ? vx::chartEmf(page, style, errors) : vx::chartWmf(page, style, errors);
        if (!errors.empty()) state.SkipWithError("a chart failed to draw");
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
// 0: WMF, 1: EMF.
BENCHMARK(BM_MetafilesOfThePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Six charts of a factory's study in the chart pane of the first-run window:
// long level names that share a start and differ in the middle or at the end,
// eight and seven of them to the first two factors, laid out and drawn six to
// a page in cells of 126 x 173 (what the window of 600 x 400 leaves its chart
// pane).
// The charts come from the analyses, built once; each step lays out and draws
// the page as a redraw of the pane does.

namespace {

// The chart pane of the window of 600 x 400 that a first run opens: what
// the problem tree, the bars and the status line leave of it.
constexpr int PaneWidth = 379;
constexpr int PaneHeight = 346;

QStringList namesOf(const QString& start, const QStringList& words, const QString& end = {}) {
    QStringList out;
    for (const QString& w : words)
        out << (end.isEmpty() ? start + u' ' + w : start + u' ' + w + u' ' + end);
    return out;
}

// Three text factors, their full factorial of 112 runs (within the 128 runs
// the factory studies of the stress test are drawn to), two replications of
// one response near 250,000 spread over about two units:
//   f1 eight levels differing in the middle ("Walzstraße Süd Linie 3 – Ofen A"),
//   f2 seven differing at the end ("Batch 2026-11-03 Frühschicht"),
//   f3 two differing at the end ("Lieferant Müller & Söhne Ofen A").
std::shared_ptr<vx::Study> factoryStudy() {
    using namespace vx;
    const QString dash = QStringLiteral(" \u2013 ");
    const QStringList levels[] = {
        namesOf(QStringLiteral("Walzstraße"),
                {QStringLiteral("Süd"), QStringLiteral("Nord"), QStringLiteral("Ost"), QStringLiteral("West"),
                 QStringLiteral("Mitte"), QStringLiteral("Außen"), QStringLiteral("Innen"), QStringLiteral("Oben")},
                QStringLiteral("Linie 3") + dash + QStringLiteral("Ofen A")),
        namesOf(QStringLiteral("Batch 2026-11-03"),
                {QStringLiteral("Frühschicht"), QStringLiteral("Spätschicht"), QStringLiteral("Nachtschicht"),
                 QStringLiteral("Wochenende"), QStringLiteral("Feiertag"), QStringLiteral("Sonderschicht"),
                 QStringLiteral("Probelauf")}),
        namesOf(QStringLiteral("Lieferant Müller & Söhne"), {QStringLiteral("Ofen A"), QStringLiteral("Ofen B")}),
    };
    const QStringList factorNames = namesOf(QStringLiteral("Temperatur der Vorwärmzone"),
                                            {QStringLiteral("Süd"), QStringLiteral("Nord"), QStringLiteral("Ost")},
                                            QStringLiteral("Stufe 2") + dash + QStringLiteral("Öl"));
    auto p = std::make_shared<Problem>();
    p->sName = QStringLiteral("Werk Süd") + dash + QStringLiteral("Versuchsreihe");
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = QStringLiteral("s1");
    s->sName = QStringLiteral("Versuch Süd 17");
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_shared<Factor>();
        f->Clear();
        f->sKey = QStringLiteral("f%1").arg(i + 1);
        f->sName = factorNames[i];
        f->sAbbr = QStringLiteral("Ofen") + QChar(u'A' + i);
        f->iFlag = FactorNonNumeric;
        for (const QString& l : levels[i]) f->Levels.push_back(Level{l, {}, 0.0f});
        p->Factors.add(f, f->sKey);
        s->Factors.add(std::make_shared<Item>(Item{f->sKey}));
    }
    auto v = std::make_shared<RespVar>();
    v->Clear();
    v->sKey = QStringLiteral("v1");
    v->sName = QStringLiteral("Härte der Walzstraße Süd");
    v->sUnits = QStringLiteral("µm");
    p->RespVars.add(v, v->sKey);
    auto srv = std::make_shared<StudyRespVar>();
    srv->Clear();
    srv->sKey = v->sKey;
    s->StudyRespVars.add(srv);
    bench::AddFullFactorial3(*s, int(levels[0].size()), int(levels[1].size()), int(levels[2].size()));
    s->iReps = 2;
    s->SetDataArray();
    // Each level shifts the response, the first two factors interact, and a
    // deterministic scatter of unit size.
    for (int r = 1; r <= s->iNumRuns; ++r) {
        const int a = s->GetTreatmentLevel(1, r), b = s->GetTreatmentLevel(2, r), c = s->GetTreatmentLevel(3, r);
        const double mean = std::sin(a * 1.7) * 3 + std::cos(b * 2.3) * 2 + (c % 3) - 1 + ((a + b) % 2 ? 1.5 : -1.5);
        for (int rep = 1; rep <= s->iReps; ++rep)
            s->SetData(1, r, rep, float(250000 + 0.15 * (mean + ((r * 7 + rep * 13) % 11 - 5) * 0.2)));
    }
    p->Studies.add(s, s->sKey);
    app().setThisProblem(p);
    app().CurStudy = s;
    return s;
}

// The charts of the page, as the analyses' dialogs set them up, in the
// order the pane shows them: the ANOM chart of f1, the effects plot of f1
// by f2, the marginal plots of averages and of deviations, the response
// plots of f2 by f3 and of f1 by f2 by f3. False when an analysis was not
// ready or did not add its chart.
bool addFactoryCharts(vx::ChartPage& page, vx::Study& s, vx::Statistics& stats) {
    using namespace vx;
    const QString rv = QStringLiteral("v1");
    s.ANOM_sRVkey = s.MMP_sRVkey = s.RESPONSE_sRVkey = s.FXPLOT_sRVkey = rv;
    s.ANOM_fAlpha = 0.05f;
    s.ANOM_iSubgrouping = 0;
    s.ANOM_sCharts = QStringLiteral("f1");
    stats.Compute(s);
    const auto ready = [&](int code) { return IsAnalysisReady(s, stats, code); };
    if (!ready(AnalysisANOM)) return false;
    SetupANOM(page, s, stats, s.ANOM_sCharts);
    s.FXPLOT_sF1Key = QStringLiteral("f1");
    s.FXPLOT_sF2Key = QStringLiteral("f2");
    if (!ready(AnalysisEffectsPlot)) return false;
    SetupFXPlot(page, s, stats, QStringLiteral("0;0"));
    s.MMP_flags = 1;
    if (!ready(AnalysisMarginalMeans)) return false;
    SetupMMP(page, s, stats, QStringLiteral("X,S"));
    s.RESPONSE_iVariable = 0;
    s.RESPONSE_sF1Key = QStringLiteral("f2");
    s.RESPONSE_sF2Key = QStringLiteral("f3");
    s.RESPONSE_sF3Key.clear();
    if (!ready(AnalysisResponsePlot)) return false;
    SetupResponsePlot(page, s, stats);
    s.RESPONSE_sF1Key = QStringLiteral("f1");
    s.RESPONSE_sF2Key = QStringLiteral("f2");
    s.RESPONSE_sF3Key = QStringLiteral("f3");
    SetupResponsePlot(page, s, stats);
    const int32_t kinds[] = {ChartDecision,      ChartEffects2,  ChartMarginalMeans,
                             ChartMarginalMeans, ChartResponse2, ChartResponse3};
    if (page.Charts.count() != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (page.Charts.item(i + 1)->ChartType != kinds[i]) return false;
    return true;
}

} // namespace

static void BM_DrawSixNamedChartsInFirstRunPane(benchmark::State& state) {
    setUp();
    vx::paths::setProgramFolder(QStringLiteral(VARIDEX_BIN_DIR));
    const auto s = factoryStudy();
    vx::Statistics stats;
    vx::ChartPage page;
    page.gphStart();
    if (!addFactoryCharts(page, *s, stats)) {
        state.SkipWithError("the analyses did not make the six charts");
        return;
    }
    QImage image(PaneWidth, PaneHeight, QImage::Format_RGB32);
    // The first drawing sets the scales that the later ones keep.
    if (!drawPage(page, image)) {
        state.SkipWithError("a chart failed to draw");
        return;
    }
    for (auto _ : state) {
        if (!drawPage(page, image)) {
            state.SkipWithError("a chart failed to draw");
            break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSixNamedChartsInFirstRunPane)->Unit(benchmark::kMillisecond);
