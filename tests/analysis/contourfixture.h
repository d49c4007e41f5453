#pragma once
// The studies of the contour tests. The stepped study: Temp 10 .. 30 and
// Time 1 .. 3, the free factors, and Speed 1 .. 3, held at 2 and stepped
// from chart to chart; a 3^3 of Yield about 50 + 0.2 T + 3 U - U^2 + 2 V +
// 0.05 T U (T, U, V the three settings) with a small wobble, so that the
// fit is not exact. A plane near -2,000,000 over levels 0.125, 0.25 and
// 0.5; and a surface model for the studies of the generator.

#include "platform/specialvalues.h"
#include "stats/regressfixture.h"
#include "support/factorystudy.h"

namespace vx::test {

inline std::shared_ptr<Study> AddSteppedContourStudy(Problem& p) {
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            for (int c = 1; c <= 3; ++c) {
                runs.push_back({a, b, c});
                const float t = float(10 * a), u = float(b), v = float(c);
                data.push_back({50 + 0.2f * t + 3 * u - u * u + 2 * v + 0.05f * t * u +
                                0.01f * float(int(runs.size() * 7) % 5 - 2)});
            }
    auto s = AddRegressStudy(p, {{"10", "20", "30"}, {"1", "2", "3"}, {"1", "2", "3"}}, runs, 1,
                             data);
    for (const auto& [code, value] :
         {std::pair{"0", NoFactorValue}, std::pair{"1", FreeFactorValue},
          std::pair{"2", FreeFactorValue}, std::pair{"3", 2.0f}, std::pair{"1,2", NoFactorValue},
          std::pair{"2,2", NoFactorValue}})
        s->REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), 0.0f, value));
    s->CONTOUR_KeyFactor = QStringLiteral("f3");
    return s;
}

} // namespace vx::test

namespace vx::test {

// A 3^3 surface near -2,000,000 over three factors at 0.125, 0.25 and 0.5:
// Yield about -1999964 - 40 (0.5 - T) - 40 (0.5 - U) + 8 (V - 0.25), stored
// as singles (steps of 0.125 there) with a wobble of a quarter so that the
// fit is not exact. T and U are the free factors (across and up), V is
// held at 0.25. Its largest value, about -1999964, lies at the plot's top
// right corner; a column and a row in from it the surface is 1.5 lower.
inline std::shared_ptr<Study> AddTwoMillionSurface(Problem& p) {
    const float at[] = {0.125f, 0.25f, 0.5f};
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            for (int c = 1; c <= 3; ++c) {
                runs.push_back({a, b, c});
                const double t = at[a - 1], u = at[b - 1], v = at[c - 1];
                data.push_back({float(-1999964.0 - 40 * (0.5 - t) - 40 * (0.5 - u) + 8 * (v - 0.25) +
                                      0.25 * (int(runs.size() * 7) % 3 - 1))});
            }
    const std::vector<QString> levels = {QStringLiteral("0.125"), QStringLiteral("0.25"), QStringLiteral("0.5")};
    auto s = AddRegressStudy(p, {levels, levels, levels}, runs, 1, data);
    for (const auto& [code, value] : {std::pair{"0", NoFactorValue}, std::pair{"1", FreeFactorValue},
                                      std::pair{"2", FreeFactorValue}, std::pair{"3", 0.25f}})
        s->REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), 0.0f, value));
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    return s;
}

} // namespace vx::test

namespace vx::test {

// Studies of the generator for surfaces: two or three numeric factors of
// three to five levels (no round steps), every combination run.
inline FactoryShape SurfaceStudyShape() {
    FactoryShape shape;
    shape.minFactors = 2;
    shape.maxFactors = 3;
    shape.minLevels = 3;
    shape.maxLevels = 5;
    shape.allNumeric = true;
    shape.designs = FactoryFull;
    return shape;
}

// The model of a surface over the study's first two factors, the free ones
// (across and up): the constant, both factors, their product and the square
// of each factor of three levels or more; every other factor held at its
// lowest level. On the study's first response, in the factors' own units.
inline void UseSurfaceModel(Study& s) {
    s.REGRESS_Rterms.clear();
    s.REGRESS_sRVkey = s.StudyRespVars.item(1)->sKey;
    s.REGRESS_iFlag = 0;
    const auto term = [&](const QString& code, float value) {
        s.REGRESS_Rterms.add(regressTerm(code, 0.0f, value));
    };
    term(QStringLiteral("0"), NoFactorValue);
    term(QStringLiteral("1"), FreeFactorValue);
    term(QStringLiteral("2"), FreeFactorValue);
    for (int f = 3; f <= s.Factors.count(); ++f)
        term(QString::number(f), s.FGetMinLevel(s.Factors.item(f)->sText));
    term(QStringLiteral("1,2"), NoFactorValue);
    for (int f = 1; f <= 2; ++f)
        if (s.GetPFactorLevelsCount(s.Factors.item(f)->sText) >= 3)
            term(QStringLiteral("%1,%1").arg(f), NoFactorValue);
    s.sRSM_f1Key = s.Factors.item(1)->sText;
    s.sRSM_f2Key = s.Factors.item(2)->sText;
}

} // namespace vx::test
