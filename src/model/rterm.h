#pragma once
#include <QString>

namespace vx {

// One term of a regression model: "0" the constant, else the comma-separated
// study-factor numbers multiplied in it ("1,3", "2,2").
class Rterm {
public:
    QString sTerm;
    float fBeta = 0.0f;
    float fValue = 0.0f; // held value, FreeFactorValue or NoFactorValue
};

} // namespace vx
