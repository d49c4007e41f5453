#pragma once
// The study of the contour tests: Temp 10 .. 30 and Time 1 .. 3, the free
// factors, and Speed 1 .. 3, held at 2 and stepped from chart to chart; a
// 3^3 of Yield about 50 + 0.2 T + 3 U - U^2 + 2 V + 0.05 T U (T, U, V the
// three settings) with a small wobble, so that the fit is not exact.

#include "platform/specialvalues.h"
#include "stats/regressfixture.h"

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
