// The contour view of a cubic model in two free factors with a third
// stepped through six values: the model refitted, six charts traced on a
// grid of 20 cells (ContourCellSize 20) with their colour seeds, and the
// page laid out and drawn into a 1600 x 1000 image, as a click on the
// contour node costs.

#include "analysis/chartsettings.h"
#include "analysis/contourplot.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/imagecanvas.h"
#include "frame/appstate.h"
#include "frame/settings.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "platform/specialvalues.h"
#include "stats/statistics.h"
#include "factorialruns.h"

#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int PageWidth = 1600;
constexpr int PageHeight = 1000;

// Temp and Time at five levels, Speed at six; Yield a cubic in Temp and Time
// plus Speed, with a deterministic scatter.
std::shared_ptr<vx::Study> cubicStudy() {
    using namespace vx;
    auto p = std::make_shared<Problem>();
    auto s = std::make_shared<Study>();
    s->sKey = QStringLiteral("s1");
    const int levels[] = {5, 5, 6};
    const char* names[] = {"Temp", "Time", "Speed"};
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_shared<Factor>();
        f->sKey = QStringLiteral("f%1").arg(i + 1);
        f->sName = QString::fromLatin1(names[i]);
        f->sAbbr = QString(QChar(u'A' + i));
        for (int l = 1; l <= levels[i]; ++l)
            f->Levels.push_back(Level{QString::number(l), {}, 0.0f});
        p->Factors.add(f, f->sKey);
        s->Factors.add(std::make_shared<Item>(Item{f->sKey}));
    }
    auto v = std::make_shared<RespVar>();
    v->Clear();
    v->sKey = QStringLiteral("v1");
    v->sName = QStringLiteral("Yield");
    p->RespVars.add(v, v->sKey);
    s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{v->sKey, 0, 0.0f, 0.0f}));
    bench::AddFullFactorial3(*s, levels[0], levels[1], levels[2]);
    s->iReps = 1;
    s->SetDataArray();
    for (int r = 1; r <= s->iNumRuns; ++r) {
        const double x = s->GetTreatmentLevel(1, r) - 3, y = s->GetTreatmentLevel(2, r) - 3,
                     z = s->GetTreatmentLevel(3, r);
        s->SetData(1, r, 1,
                   float(50 + 2 * x - y + 0.5 * x * y - 1.5 * x * x + y * y + 0.3 * x * x * x -
                         0.2 * x * x * y + 0.1 * x * y * y - 0.25 * y * y * y + z +
                         0.05 * ((r * 7) % 11 - 5)));
    }
    s->REGRESS_sRVkey = QStringLiteral("v1");
    for (const char* code : {"0", "1", "2", "3", "1,2", "1,1", "2,2", "1,1,1", "1,1,2", "1,2,2",
                             "2,2,2"}) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = QString::fromLatin1(code);
        const QString c = t->sTerm;
        t->fValue = c == u"1" || c == u"2" ? FreeFactorValue : c == u"3" ? 1.0f : NoFactorValue;
        s->REGRESS_Rterms.add(t);
    }
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    s->CONTOUR_KeyFactor = QStringLiteral("f3");
    s->CONTOUR_flags = vx::ContourRainbow | vx::ContourTarget;
    p->Studies.add(s, s->sKey);
    app().setThisProblem(p);
    return s;
}

} // namespace

static void BM_ContourSixKeyValues(benchmark::State& state) {
    vx::resetAppState();
    vx::ReadSettings(vx::settings(), QDir::temp().filePath(QStringLiteral("varidex-bench-absent.ini")));
    vx::settings().ContourCellSize = 20;
    auto s = cubicStudy();
    vx::Statistics stats;
    vx::ChartPage page;
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        page.gphStart();
        vx::SetupContourPlot(page, *s, stats, QStringLiteral("1|2|3|4|5|6"), nullptr);
        if (page.Charts.count() != 6 || page.Charts.item(6)->DataPoints.size() < 100)
            state.SkipWithError("the view refused the model");
        if (draw) {
            image.fill(Qt::white);
            vx::ImageCanvas canvas(image);
            vx::DrawErrors errors;
            int32_t height = PageHeight;
            page.gphDrawAll(canvas, PageWidth, height, vx::TargetScreen,
                            vx::chartStyleFromSettings(), errors);
            if (!errors.empty()) state.SkipWithError("a chart failed to draw");
        }
        benchmark::ClobberMemory();
    }
}
// 0: computed only; 1: computed and drawn.
BENCHMARK(BM_ContourSixKeyValues)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
