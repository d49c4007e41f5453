#include "support/pressdocument.h"

#include "frame/appstate.h"
#include "model/contrast.h"
#include "model/factor.h"
#include "model/respvar.h"
#include "model/treatment.h"

namespace vx::test {

std::shared_ptr<Problem> PressTrial(const std::vector<PressResponse>& responses, int factors,
                                    bool factorAbbreviations) {
    auto p = std::make_shared<Problem>();
    app().setThisProblem(p);
    p->sName = QStringLiteral("Press trial");
    int n = 0;
    for (const PressResponse& r : responses) {
        auto v = std::make_shared<RespVar>();
        v->sKey = QStringLiteral("v%1").arg(++n);
        v->sName = r.name;
        v->sAbbr = r.abbr;
        v->fTarget = r.target;
        p->RespVars.add(v, v->sKey);
    }
    for (int f = 1; f <= factors; ++f) {
        auto fac = std::make_shared<Factor>();
        fac->sKey = QStringLiteral("f%1").arg(f);
        fac->sName = QStringLiteral("Factor %1").arg(f);
        if (factorAbbreviations) fac->sAbbr = QStringLiteral("F%1").arg(f);
        fac->Levels.push_back(Level{QStringLiteral("10"), {}, -1});
        fac->Levels.push_back(Level{QStringLiteral("20"), {}, 1});
        p->Factors.add(fac, fac->sKey);
    }
    return p;
}

std::shared_ptr<Study> AddPressStudy(Problem& problem, const PressStudy& spec) {
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = spec.key;
    s->sName = spec.name;
    s->iReps = int16_t(spec.reps);
    for (int f = 1; f <= spec.factors; ++f)
        s->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f%1").arg(f)}));
    for (int v = 1; v <= spec.responses; ++v)
        s->StudyRespVars.add(
            std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v%1").arg(v)}));
    s->sDesignName = spec.design;
    s->iDesFlag = DesFactorial | DesTwoLevel;
    for (int r = 0; r < spec.runs; ++r) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(spec.factors);
        for (int f = 0; f < spec.factors; ++f)
            t->SetLevel(f + 1, spec.level ? spec.level(r, f) : (r >> f & 1) + 1);
        s->Treatments.add(t);
    }
    s->iNumRuns = int16_t(spec.runs);
    s->SetDataArray();
    problem.Studies.add(s, s->sKey);
    return s;
}

void AddInteractionContrasts(Study& s) {
    const int factors = s.Factors.count();
    const int runs = s.iNumRuns;
    for (int word = 1; word < (1 << factors); ++word) {
        auto con = std::make_shared<Contrast>();
        for (int f = 0; f < factors; ++f)
            if (word >> f & 1) con->sName += QChar(u'A' + f);
        con->InitLevels(runs);
        for (int r = 1; r <= runs; ++r) {
            float e = 1;
            for (int f = 0; f < factors; ++f)
                if (word >> f & 1) e *= s.GetTreatmentLevel(f + 1, r) == 2 ? 1.0f : -1.0f;
            con->fSetLevel(r, e);
        }
        if (con->sName.size() == 1) s.SetContrastMeaning(*con, con->sName[0].unicode() - 'A' + 1);
        s.Contrasts.add(con);
    }
}

void FillFirstResponse(Study& s, const std::function<float(int run, int rep)>& value) {
    for (int r = 0; r < s.iNumRuns; ++r)
        for (int k = 1; k <= s.iReps; ++k)
            s.SetData(1, r + 1, k, value(r, k));
}

std::pair<std::shared_ptr<Study>, std::shared_ptr<Study>>
AddReplicatedAndScreeningStudies(Problem& problem,
                                 const std::function<float(int run, int rep)>& value) {
    std::shared_ptr<Study> studies[2];
    for (int n = 1; n <= 2; ++n) {
        auto s = AddPressStudy(
            problem, {.key = QStringLiteral("s%1").arg(n),
                      .name = n == 1 ? QStringLiteral("Replicated") : QStringLiteral("Screening"),
                      .design = QStringLiteral("Eight runs"),
                      .factors = n == 1 ? 3 : 5,
                      .runs = 8,
                      .reps = n == 1 ? 3 : 2,
                      .level = [](int r, int f) { return ((r >> (f % 3)) ^ (f / 3)) % 2 + 1; }});
        FillFirstResponse(*s, value);
        studies[n - 1] = s;
    }
    return {studies[0], studies[1]};
}

} // namespace vx::test
