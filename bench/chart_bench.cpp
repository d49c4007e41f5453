// The chart page as the chart pane draws it: six charts of 2,000 joined and
// marked points each, laid out and drawn into a 1600 x 1000 image (what every
// step of a window resize costs), a hit test on that page, and the page as
// the two metafiles that Save Graphic writes.

#include "analysis/chartsettings.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/graphicsexport.h"
#include "charts/imagecanvas.h"
#include "frame/appstate.h"
#include "frame/settings.h"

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

// False when a chart could not be drawn (the time would then mean nothing).
bool drawPage(vx::ChartPage& page, QImage& image) {
    image.fill(Qt::white);
    vx::ImageCanvas canvas(image);
    vx::DrawErrors errors;
    int32_t height = PageHeight;
    page.gphDrawAll(canvas, PageWidth, height, vx::TargetScreen, vx::chartStyleFromSettings(), errors);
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
