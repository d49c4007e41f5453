#include "designs/designpoints.h"

#include "frame/language.h"
#include "model/loadchecks.h"
#include "model/study.h"
#include "platform/numtext.h"

#include <cmath>

namespace vx {

std::optional<int> CentrePointCount(const QString& text) {
    const double n = num::roundHalfEven(num::leadingNumber(text, num::userDecimalPoint()));
    if (!(n >= 1 && n <= 10)) return std::nullopt;
    return int(n);
}

float DefaultAlpha(const Study& study) {
    int f = 0;
    for (int run = 1; run <= study.iNumRuns; ++run)
        if (study.GetTreatmentLevel(1, run) > 0) ++f;
    return float(std::pow(double(f), 0.25));
}

std::optional<float> AlphaFromText(const QString& text) {
    const auto x = num::userNumber(text);
    if (!x) return std::nullopt;
    const float a = float(*x);
    if (!(a >= 0.2f && a <= 3.0f)) return std::nullopt;
    return a;
}

namespace {

void extendName(Study& study, int otherFlag, const char* key, const char* english) {
    const QString joint =
        (study.iDesFlag & otherFlag) ? uiText("and", "and") : uiText("with", "with");
    study.sDesignName += u' ' + joint + u' ' + uiText(key, english);
}

} // namespace

void AddCentrePointsToDesign(Study& study, int n) {
    if (n < 1) return;
    study.AddCentrePoints(n);
    if (!(study.iDesFlag & DesCentrePoints)) extendName(study, DesAxialPoints, "cnpts", "centre points");
    study.iDesFlag = int16_t(study.iDesFlag | DesCentrePoints);
}

void AddAxialPointsToDesign(Study& study, float alpha) {
    study.AddAxialPoints(alpha);
    extendName(study, DesCentrePoints, "axpts", "axial points");
    study.iDesFlag = int16_t(study.iDesFlag | DesAxialPoints);
}

StudyMenuState StudyMenuStateOf(const Study& study) {
    StudyMenuState m;
    // Centre and axial runs lie between and beyond the levels' values: a
    // factor whose levels are no numbers has none (and a document holding
    // such a run would be refused when it is opened again).
    bool valued = true;
    for (int i = 1; i <= study.Factors.count(); ++i) {
        const QString key = study.GetFactorKey(i);
        valued = valued && study.GetPFactorLevelsCount(key) >= 2 &&
                 LevelsHaveValues(study.GetPFactorLevelName(key, 1), study.GetPFactorLevelName(key, 2));
    }
    const bool twoLevel = (study.iDesFlag & DesTwoLevel) && valued;
    m.axial = twoLevel && !(study.iDesFlag & DesAxialPoints);
    m.centre = twoLevel;
    m.randomise = study.iSequence == SequenceRandom && study.IsArrayEmpty();
    m.nonlin = (study.iDesFlag & DesCentrePoints) && study.iReps > 1;
    return m;
}

} // namespace vx
