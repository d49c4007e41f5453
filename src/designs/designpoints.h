#pragma once
// Centre and axial points for a study's design: reading the dialogs'
// answers, the proposed axial distance, and extending the design with its
// flags and name. Also which Study menu commands a study allows.

#include <QString>
#include <optional>

namespace vx {

class Study;

// The number of centre points typed: the leading number of the text, rounded
// half to even; empty unless it is 1 to 10.
std::optional<int> CentrePointCount(const QString& text);

// The proposed alpha: the fourth root of the number of runs whose first
// factor stands above its centre (centre runs do not count).
float DefaultAlpha(const Study& study);
// The alpha typed, blanks around it allowed; empty unless it is a number
// from 0.2 to 3 in single precision.
std::optional<float> AlphaFromText(const QString& text);

// Appends n centre points; the first time the design name grows by
// " with centre points" (" and centre points" after axial points) and the
// design is flagged as having them. Nothing happens for n below 1.
void AddCentrePointsToDesign(Study& study, int n);
// Appends the axial points at alpha, extends the name and flags the design.
void AddAxialPointsToDesign(Study& study, float alpha);

// The Study menu items a study allows (the Transform item is always on).
struct StudyMenuState {
    bool randomise = false;
    bool centre = false;
    bool axial = false;
    bool nonlin = false;
};
StudyMenuState StudyMenuStateOf(const Study& study);

} // namespace vx
