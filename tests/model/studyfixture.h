#pragma once
// Small builders for tests of studies: a problem with factors and response
// variables in the application state, and a study over some of them with a
// design given as level codes.

#include "frame/appstate.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace vx::test {

inline std::shared_ptr<Factor> addFactor(const QString& key, const QString& name,
                                         std::initializer_list<const char*> levels,
                                         const QString& abbr = {}, int flags = 0) {
    auto f = std::make_shared<Factor>();
    f->sKey = key;
    f->sName = name;
    f->sAbbr = abbr;
    f->iFlag = static_cast<int16_t>(flags);
    for (const char* l : levels)
        f->Levels.push_back(Level{QString::fromLatin1(l), {}, 0.0f});
    app().ThisProblem()->Factors.add(f, key);
    return f;
}

inline std::shared_ptr<RespVar> addRespVar(const QString& key, const QString& name,
                                           const QString& abbr = {}) {
    auto rv = std::make_shared<RespVar>();
    rv->Clear();
    rv->sKey = key;
    rv->sName = name;
    rv->sAbbr = abbr;
    app().ThisProblem()->RespVars.add(rv, key);
    return rv;
}

// A study over the factor and response-variable keys, with one run per entry
// of `runs` (each the level codes of the factors in order) and its data array
// dimensioned.
inline std::shared_ptr<Study> makeStudy(std::initializer_list<const char*> factors,
                                        std::initializer_list<const char*> rvs,
                                        const std::vector<std::vector<int>>& runs, int reps = 1) {
    auto s = std::make_shared<Study>();
    s->sKey = QStringLiteral("s1");
    for (const char* f : factors)
        s->Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(f)}));
    for (const char* r : rvs) {
        auto srv = std::make_shared<StudyRespVar>();
        srv->sKey = QString::fromLatin1(r);
        s->StudyRespVars.add(srv);
    }
    s->iReps = static_cast<int16_t>(reps);
    if (!runs.empty()) s->sDesignName = QStringLiteral("design");
    for (const auto& codes : runs) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(static_cast<int>(codes.size()));
        for (std::size_t f = 0; f < codes.size(); ++f)
            t->SetLevel(int(f) + 1, codes[f]);
        s->Treatments.add(t);
    }
    s->iNumRuns = static_cast<int16_t>(runs.size());
    s->SetDataArray();
    return s;
}

inline std::shared_ptr<Contrast> addContrast(Study& s, const QString& name, int iMain,
                                             const std::vector<float>& coefs) {
    auto c = std::make_shared<Contrast>();
    c->sName = name;
    c->iMain = static_cast<int16_t>(iMain);
    c->InitLevels(static_cast<int>(coefs.size()));
    for (std::size_t r = 0; r < coefs.size(); ++r)
        c->fSetLevel(int(r) + 1, coefs[r]);
    s.Contrasts.add(c);
    return c;
}

// The full factorial of the study's first two two-level factors, as the
// design builders leave it: four runs in standard order, contrasts A, B and
// AB, the first two marked as the factors' main effects.
inline void twoByTwoDesign(Study& s, int flags = DesFactorial | DesReflectable | DesTwoLevel) {
    s.ZapDesign();
    const int runs[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (const auto& r : runs) {
        auto t = std::make_shared<Treatment>();
        t->SetZero(2);
        t->SetLevel(1, r[0]);
        t->SetLevel(2, r[1]);
        s.Treatments.add(t);
    }
    s.iNumRuns = 4;
    for (const char* name : {"A", "B", "AB"}) {
        std::vector<float> coefs;
        for (const auto& r : runs) {
            float v = 1.0f;
            for (QChar letter : QString::fromLatin1(name)) v *= r[letter.unicode() - 'A'] == 2 ? 1 : -1;
            coefs.push_back(v);
        }
        auto c = addContrast(s, QString::fromLatin1(name), 0, coefs);
        if (c->sName.size() == 1) s.SetContrastMeaning(*c, c->sName[0].unicode() - 'A' + 1);
    }
    s.sDesignName = QStringLiteral("4-run Full factorial");
    s.iDesFlag = static_cast<int16_t>(flags);
}

// A generator that returns the given numbers in turn (then 0) and counts its draws.
class ScriptedRandom : public RandomGen {
public:
    explicit ScriptedRandom(std::vector<double> values = {}) : m_values(std::move(values)) {}
    double uniform() override {
        const double u = drawn < static_cast<int>(m_values.size()) ? m_values[drawn] : 0.0;
        ++drawn;
        return u;
    }
    int drawn = 0;

private:
    std::vector<double> m_values;
};

// The run order of replication k as a list.
inline std::vector<int> runOrder(const Study& s, int k) {
    std::vector<int> order;
    for (int p = 1; p <= s.iNumRuns; ++p)
        order.push_back(s.GetSeq(p, k));
    return order;
}

// A study "s1" of the problem over numeric factors Temp (A), Time (B),
// Speed (C), Feed (D), Load (E) (then "Factor 6" and on) at the given levels
// and the response Yield (Y, key v1): one run per entry of `runs` (level
// codes, 0 a centre run), data[run][rep] (MissingValue for a missing
// observation).
inline std::shared_ptr<Study> numericStudy(Problem& p, const std::vector<std::vector<QString>>& levels,
                                           const std::vector<std::vector<int>>& runs, int reps,
                                           const std::vector<std::vector<float>>& data) {
    static const char* names[] = {"Temp", "Time", "Speed", "Feed", "Load"};
    auto s = std::make_shared<Study>();
    s->sKey = QStringLiteral("s1");
    for (std::size_t f = 0; f < levels.size(); ++f) {
        auto factor = std::make_shared<Factor>();
        factor->sKey = QStringLiteral("f%1").arg(f + 1);
        factor->sName = f < std::size(names) ? QString::fromLatin1(names[f])
                                              : QStringLiteral("Factor %1").arg(f + 1);
        factor->sAbbr = QString(QChar(u'A' + int(f)));
        for (const QString& l : levels[f])
            factor->Levels.push_back(Level{l, {}, 0.0f});
        p.Factors.add(factor, factor->sKey);
        s->Factors.add(std::make_shared<Item>(Item{factor->sKey}));
    }
    auto rv = std::make_shared<RespVar>();
    rv->Clear();
    rv->sKey = QStringLiteral("v1");
    rv->sName = QStringLiteral("Yield");
    rv->sAbbr = QStringLiteral("Y");
    p.RespVars.add(rv, rv->sKey);
    auto srv = std::make_shared<StudyRespVar>();
    srv->sKey = QStringLiteral("v1");
    s->StudyRespVars.add(srv);
    s->sDesignName = QStringLiteral("design");
    for (const auto& codes : runs) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(int(codes.size()));
        for (std::size_t f = 0; f < codes.size(); ++f)
            if (codes[f] != 0) t->SetLevel(int(f) + 1, codes[f]);
        s->Treatments.add(t);
    }
    s->iNumRuns = int16_t(runs.size());
    s->iReps = int16_t(reps);
    s->SetDataArray();
    for (std::size_t i = 0; i < data.size(); ++i)
        for (std::size_t k = 0; k < data[i].size(); ++k)
            s->SetData(1, int(i) + 1, int(k) + 1, data[i][k]);
    p.Studies.add(s, s->sKey);
    return s;
}

// The same in the open problem.
inline std::shared_ptr<Study> numericStudy(const std::vector<std::vector<QString>>& levels,
                                           const std::vector<std::vector<int>>& runs, int reps,
                                           const std::vector<std::vector<float>>& data) {
    return numericStudy(*app().ThisProblem(), levels, runs, reps, data);
}

// Every test starts from a fresh application state and problem.
class StudyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        settings().NumSF = 4;
        settings().DefaultReps = 2;
    }
};

} // namespace vx::test
