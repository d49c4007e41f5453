#pragma once
#include <QString>

namespace vx {

// One level of a factor. For a numeric factor the name is the level's value
// written as a number.
struct Level {
    QString sName;
    QString sDesc;
    float fCode = 0.0f; // stored by the factor editor, kept with the level
};

} // namespace vx
