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

#include "analysis/modelsearch.h"
#include "analysis/optimiser.h"
#include "analysis/regressoptions.h"
#include "frame/appstate.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "stats/statistics.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>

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

} // namespace
