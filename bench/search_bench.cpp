// The best-model search and the optimiser at their sizes of concern.
//
// Search15: the interactions model of five factors (15 candidates) on a 2^5
// with two replications, hierarchy off: 32,767 models on 64 rows, the data
// of bench/data/search15.csv. R's leaps on the same 64 x 15 matrix, timed by
// hand on this machine:
//   Rscript -e 'library(leaps); d <- read.csv("bench/data/search15.csv");
//     print(system.time(regsubsets(y ~ ., data = d, nvmax = 15, nbest = 6435,
//     really.big = TRUE)))'
// took 2.4 s of user time (1.1 s on an unloaded machine); the search must be
// faster.
//
// Optimiser4: a quadratic in four factors at N = 20, the ordered search:
// 20^4 = 160,000 first-pass and 21^4 = 194,481 second-pass points; it must
// solve well under a second.
//
// SearchWindow/k: the search window as the user runs it, shown (offscreen)
// with the program's event loop let through, hierarchy off, over the first k
// candidates of the quadratic model of a 3^5 (243 runs): 2^k - 1 models,
// every one listed. Counters: the models listed, the growth of the resident
// memory while they are listed (MB, and bytes a row), and the longest time
// the window went without handling its events while the search ran
// (max_gap_ms; a window that repaints and takes Stop keeps it near the 30 ms
// of the event interval) and in all (max_gap_all_ms, which includes marking
// the best model and writing every Cp once the search is done).
// SearchWindowStop/k: Stop pressed half way through such a search (once 2^(k-1)
// rows are listed, or after a minute); stop_ms is the time from the press to
// the window being idle again with its rows.

#include "analysis/modelsearch.h"
#include "analysis/optimiser.h"
#include "analysis/regressoptions.h"
#include "analysisdialogs/frmapr.h"
#include "analysisdialogs/frmregress.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/progress.h"
#include "stats/statistics.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>

using namespace vx;

namespace {

// A study of `factors` factors at the levels, its runs and data as given
// (codes 1 and 2 per factor, data[run][rep]), the response v1.
std::shared_ptr<Study> makeStudy(const std::vector<QStringList>& levels,
                                 const std::vector<std::vector<int>>& runs, int reps,
                                 const std::vector<std::vector<float>>& data) {
    auto p = std::make_shared<Problem>();
    auto s = std::make_shared<Study>();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto f = std::make_shared<Factor>();
        f->sKey = QStringLiteral("f%1").arg(i + 1);
        f->sName = QStringLiteral("Factor %1").arg(i + 1);
        f->sAbbr = QString(QChar(u'A' + int(i)));
        for (const QString& l : levels[i])
            f->Levels.push_back(Level{l, {}, 0.0f});
        p->Factors.add(f, f->sKey);
        s->Factors.add(std::make_shared<Item>(Item{f->sKey}));
    }
    auto v = std::make_shared<RespVar>();
    v->sKey = QStringLiteral("v1");
    v->sName = QStringLiteral("Yield");
    p->RespVars.add(v, v->sKey);
    s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{v->sKey, 0, 0.0f, 0.0f}));
    app().setThisProblem(p);
    for (const auto& codes : runs) {
        auto t = std::make_shared<Treatment>();
        t->SetZero(int(codes.size()));
        for (std::size_t f = 0; f < codes.size(); ++f)
            t->SetLevel(int(f) + 1, codes[f]);
        s->Treatments.add(t);
    }
    s->iNumRuns = int16_t(runs.size());
    s->iReps = int16_t(reps);
    s->SetDataArray();
    for (std::size_t r = 0; r < data.size(); ++r)
        for (std::size_t k = 0; k < data[r].size(); ++k)
            s->SetData(1, int(r) + 1, int(k) + 1, data[r][k]);
    s->REGRESS_sRVkey = v->sKey;
    p->Studies.add(s, QStringLiteral("s1"));
    return s;
}

// The 2^5 of the file: its first five columns are the factors (-1, +1), the
// last the response; two rows a run.
std::shared_ptr<Study> search15Study() {
    QFile f(QStringLiteral(VARIDEX_SOURCE_DIR "/bench/data/search15.csv"));
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QStringList lines = QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u',');
        std::vector<int> codes;
        for (int c = 0; c < 5; ++c)
            codes.push_back(cells[c].toInt() > 0 ? 2 : 1);
        if (runs.empty() || runs.back() != codes || data.back().size() == 2) {
            runs.push_back(codes);
            data.emplace_back();
        }
        data.back().push_back(cells.back().toFloat());
    }
    return makeStudy(std::vector<QStringList>(5, {QStringLiteral("10"), QStringLiteral("20")}),
                     runs, 2, data);
}

void Search15(benchmark::State& state) {
    auto s = search15Study();
    if (!s) {
        state.SkipWithError("bench/data/search15.csv is missing");
        return;
    }
    QStringList texts, codes;
    for (const RegressCandidate& c : RegressCandidates(*s, RegressInteractions)) {
        texts << c.text;
        codes << c.code;
    }
    Statistics stats;
    for (auto _ : state) {
        ModelSearch search(ModelSearch::MakeTermTable(texts, codes));
        search.Run(*s, QStringLiteral("v1"), 0, false, stats);
        if (search.models().size() != 32767u) state.SkipWithError("not every model was listed");
        benchmark::DoNotOptimize(search.best());
    }
}
BENCHMARK(Search15)->Unit(benchmark::kMillisecond);

void Optimiser4(benchmark::State& state) {
    const QStringList levels = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
    auto s = makeStudy(std::vector<QStringList>(4, levels), {{1, 1, 1, 1}}, 1, {{1.0f}});
    s->REGRESS_Rterms.clear();
    // The quadratic: constant, linear terms, products and squares.
    const QStringList terms = {"0",   "1",   "2",   "3",   "4",   "1,2", "1,3", "1,4",
                               "2,3", "2,4", "3,4", "1,1", "2,2", "3,3", "4,4"};
    float beta = 40.0f;
    for (const QString& code : terms) {
        auto t = NewModelTerm(code);
        t->fBeta = beta;
        beta = -beta * 0.37f + 0.11f;
        s->REGRESS_Rterms.add(t);
    }
    Regress model;
    model.Init(*s);
    for (auto _ : state) {
        Optimiser opt(model, *s);
        opt.Prepare(QStringLiteral("MAX"), false, {});
        opt.Solve(Optimiser::Method::Ordered, 20);
        if (opt.evaluations() != 160000 + 194481) state.SkipWithError("points missed");
        benchmark::DoNotOptimize(opt.bestValue());
    }
}
BENCHMARK(Optimiser4)->Unit(benchmark::kMillisecond);

// Resident memory of the process, in kB.
long residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The full 3^5 with a response that no model of the quadratic fits exactly.
std::shared_ptr<Study> quadraticStudy() {
    static bool language =
        OpenLanguage(QStringLiteral(VARIDEX_BIN_DIR "/VRXlang.db"), QStringLiteral("English"));
    (void)language;
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int i = 0; i < 243; ++i) {
        std::vector<int> codes;
        double y = 50, x[5];
        for (int f = 0, k = i; f < 5; ++f, k /= 3) {
            codes.push_back(k % 3 + 1);
            x[f] = k % 3 - 1;
        }
        y += 3 * x[0] - 2 * x[1] + x[2] + 1.5 * x[0] * x[1] - x[3] * x[3] + 0.5 * x[4];
        y += ((i * 37) % 17 - 8) * 0.21;
        runs.push_back(codes);
        data.push_back({float(y)});
    }
    auto s = makeStudy(std::vector<QStringList>(5, {QStringLiteral("10"), QStringLiteral("20"),
                                                    QStringLiteral("30")}),
                       runs, 1, data);
    s->REGRESS_iModelType = RegressQuadratic;
    app().CurStudy = s;
    return s;
}

struct WindowRun {
    std::size_t rows = 0;
    double seconds = 0;
    double grownMb = 0;
    int64_t maxGapMs = 0;    // while the search runs
    int64_t maxGapAllMs = 0; // up to the window's being idle again
    double stopMs = -1;
};

// One search of the first `candidates` candidates in the window, shown;
// with `stop`, Stop is pressed once half the models are listed or a minute
// has passed.
WindowRun runWindow(int candidates, bool stop) {
    WindowRun out;
    frmRegress d;
    d.optModel[RegressQuadratic]->click();
    d.grdTerms->setRows(candidates + 2);
    const long before = residentKb();
    frmAPR w(d);
    w.chkHierarchy->setChecked(false);
    w.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    int64_t last = 0, pressed = -1;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int64_t now = clock.elapsed();
        out.maxGapAllMs = std::max(out.maxGapAllMs, now - last);
        if (w.running()) out.maxGapMs = std::max(out.maxGapMs, now - last);
        last = now;
        const bool halfWay = w.grdResults->rows() > (1 << (candidates - 1)) || now >= 60000;
        if (stop && pressed < 0 && halfWay && w.running()) {
            pressed = now;
            w.cmdStart->click();
        }
    });
    tick.start();
    w.cmdStart->click();
    const int64_t done = clock.elapsed();
    out.maxGapAllMs = std::max(out.maxGapAllMs, done - last);
    tick.stop();
    out.seconds = double(done) / 1000.0;
    if (pressed >= 0) out.stopMs = double(done - pressed);
    out.rows = std::size_t(w.grdResults->rows() - 1);
    out.grownMb = double(residentKb() - before) / 1024.0;
    return out;
}

void SearchWindow(benchmark::State& state) {
    quadraticStudy();
    setProgress(std::make_unique<EventLoopProgress>());
    const int k = int(state.range(0));
    WindowRun r;
    for (auto _ : state) {
        r = runWindow(k, false);
        if (r.rows != (std::size_t(1) << k) - 1) state.SkipWithError("not every model was listed");
    }
    state.counters["models"] = double(r.rows);
    state.counters["MB"] = r.grownMb;
    state.counters["bytes_a_row"] = r.rows ? r.grownMb * 1048576.0 / double(r.rows) : 0;
    state.counters["max_gap_ms"] = double(r.maxGapMs);
    state.counters["max_gap_all_ms"] = double(r.maxGapAllMs);
    setProgress(nullptr);
}
BENCHMARK(SearchWindow)
    ->Arg(14)->Arg(16)->Arg(18)->Arg(20)
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void SearchWindowStop(benchmark::State& state) {
    quadraticStudy();
    setProgress(std::make_unique<EventLoopProgress>());
    WindowRun r;
    for (auto _ : state) r = runWindow(int(state.range(0)), true);
    if (r.stopMs < 0) state.SkipWithError("the search ended before Stop");
    state.counters["models"] = double(r.rows);
    state.counters["stop_ms"] = r.stopMs;
    state.counters["max_gap_ms"] = double(r.maxGapMs);
    setProgress(nullptr);
}
BENCHMARK(SearchWindowStop)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
