// The largest study the document file allows: the 2^10 full factorial (1024
// runs) with 30 replications of 3 responses, 92160 cells. Opening it, filling
// the data grid and computing its ANOVA table must each stay well under a
// second. The document is made once through the design builder, saved and
// then opened as the File menu does.

#include "analysis/anovatable.h"
#include "designs/designchoice.h"
#include "designs/designtable.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "mainwindow/datagrid.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "stats/statistics.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vx;

namespace {

// Times opening a full-size study, filling its data grid and computing its ANOVA table. The first
// call of largest() builds the document and saves it to a temporary file, and ok records whether
// that worked. Each benchmark checks ok before its loop, so the building is never part of the
// measured time. openLargest then loads the file into a new Problem and makes it the application's
// current one; the open benchmark repeats this on each pass, while the grid and ANOVA benchmarks
// do it once.
constexpr int Factors = 10;
constexpr int Reps = 30;
constexpr int Responses = 3;

struct LargestStudy {
    QTemporaryDir dir;
    QString file;
    bool ok = false;

    LargestStudy() {
        paths::setProgramFolder(QStringLiteral(VARIDEX_BIN_DIR));
        OpenLanguage(QStringLiteral(VARIDEX_BIN_DIR "/VRXlang.db"), QStringLiteral("English"));
        settings().DefaultReps = 2;
        file = dir.filePath(QStringLiteral("largest.VRQ"));
        auto p = std::make_shared<Problem>();
        p->sName = QStringLiteral("Largest");
        auto s = std::make_shared<Study>();
        s->sKey = QStringLiteral("s1");
        s->sName = QStringLiteral("Full factorial");
        for (int i = 1; i <= Factors; ++i) {
            auto f = std::make_shared<Factor>();
            f->sKey = QStringLiteral("f%1").arg(i);
            f->sName = QStringLiteral("Factor %1").arg(i);
            for (int l = 1; l <= 2; ++l) f->Levels.push_back(Level{QString::number(10 * l), {}, 0.0f});
            p->Factors.add(f, f->sKey);
            // The problem holds the factor itself and the study's entry carries only its key, so
            // both must use the same sKey.
            s->Factors.add(std::make_shared<Item>(Item{f->sKey}));
        }
        for (int r = 1; r <= Responses; ++r) {
            auto v = std::make_shared<RespVar>();
            v->Clear();
            v->sKey = QStringLiteral("v%1").arg(r);
            v->sName = QStringLiteral("Response %1").arg(r);
            p->RespVars.add(v, v->sKey);
            s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{v->sKey, 0, 0.0f, 0.0f}));
        }
        app().setThisProblem(p);
        const DesignTable t = ListDesigns(*s, *p);
        const Design* row = nullptr;
        // row points into t.Designs, so t must stay alive until ChooseDesign has used it. If
        // several designs carry the tag, the last one is taken.
        for (const Design& d : t.Designs)
            if (d.sTag == designkind::FullyX) row = &d;
        // Returning early leaves ok false, and each benchmark then ends with an error instead of
        // timing an incomplete study.
        if (!row) return;
        DesignEnvironment env{*p, {}, app().Random, false, {}};
        if (!ChooseDesign(*s, *row, t.cls, env)) return;
        s->iReps = Reps;
        s->ANOVA_sRVkey = QStringLiteral("v2");
        s->ANOVA_fAlpha = 0.05f;
        // Keep this after the design and the replication count are set and before the first
        // SetData.
        s->SetDataArray();
        for (int run = 1; run <= s->iNumRuns; ++run) {
            // Each factor moves the base up or down by its number modulo 3, so factors 3, 6 and 9
            // have no effect and the base lies between 10 and 30.
            double base = 20;
            for (int f = 1; f <= Factors; ++f)
                base += (s->GetTreatmentLevel(f, run) == 2 ? 1.0 : -1.0) * (f % 3);
            // The scatter repeats exactly from one execution to the next and stays within -0.5 to
            // 0.5: run 1, replication 1 gives 20 % 11 = 9, then (9 - 5) * 0.1 = 0.4. The base is
            // multiplied by the response number, the scatter is not.
            for (int rep = 1; rep <= Reps; ++rep)
                for (int r = 1; r <= Responses; ++r)
                    s->SetData(r, run, rep, float(r * base + ((run * 7 + rep * 13) % 11 - 5) * 0.1));
        }
        s->bDataFull = true;
        p->Studies.add(s, s->sKey);
        // Nothing is saved unless the chosen design has all 2^10 = 1024 runs, so a smaller design
        // cannot be timed by mistake.
        ok = s->iNumRuns == 1024 && p->Save(file);
    }
};

LargestStudy& largest() {
    // Built once and kept until the program exits, because the temporary directory deletes the
    // file when it is destroyed.
    static LargestStudy l;
    return l;
}

// Opens the document into the application state as the File menu does.
std::shared_ptr<Study> openLargest() {
    auto p = std::make_shared<Problem>();
    if (!p->Load(largest().file)) return nullptr;
    app().setThisProblem(p);
    auto s = p->Studies.item(1);
    app().CurStudy = s;
    return s;
}

void BM_LargestStudyOpen(benchmark::State& state) {
    if (!largest().ok) return state.SkipWithError("the study could not be made");
    for (auto _ : state) benchmark::DoNotOptimize(openLargest());
}
BENCHMARK(BM_LargestStudyOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The data view: the grid's layout and every cell's text, in each arrangement.
void BM_LargestStudyGrid(benchmark::State& state) {
    if (!largest().ok) return state.SkipWithError("the study could not be made");
    const auto s = openLargest();
    app().CurView = QStringLiteral("Data");
    // The benchmark's argument, 0, 1 or 2, selects the arrangement of the grid.
    settings().GridMode = int16_t(state.range(0));
    FlexGrid grid;
    DataGrid dg(&grid);
    for (auto _ : state) {
        dg.FixUpDataGrid();
        dg.LoadDataGrid();
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["rows"] = grid.rows();
    state.counters["cols"] = grid.cols();
    dg.release();
}
BENCHMARK(BM_LargestStudyGrid)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ANOVA view: the statistics of the study, then its table.
void BM_LargestStudyAnova(benchmark::State& state) {
    if (!largest().ok) return state.SkipWithError("the study could not be made");
    const auto s = openLargest();
    size_t rows = 0;
    for (auto _ : state) {
        // A new Statistics on each pass makes the loop pay for the whole computation, with nothing
        // kept from the pass before.
        Statistics st;
        if (!st.Compute(*s)) return state.SkipWithError("no statistics");
        const AnovaTable t = ComputeANOVA(*s, st);
        rows = size_t(t.grid.rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LargestStudyAnova)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
