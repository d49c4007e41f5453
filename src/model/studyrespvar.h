#pragma once
#include <QString>
#include <optional>

namespace vx {

enum XformType : int { XformNone = 0, XformLog10 = 1, XformBoxCox = 2 };

// A response variable recorded in a study, with its transformation.
class StudyRespVar {
public:
    QString sKey;          // a problem response-variable key, never with "*"
    int16_t iType = 0;     // XformNone, XformLog10 or XformBoxCox
    float fParam1 = 0.0f;  // added to every value before the transform
    float fParam2 = 0.0f;  // Box-Cox exponent

    // The transform of one value, y' = log10(y + a) or ((y + a)^b - 1) / b,
    // worked in double precision from y + a on, so that a small y keeps its
    // figures beside a; empty where y + a is not positive, which neither
    // transform takes. Without a transform the value comes back as it is.
    std::optional<double> Transformed(float value) const;

    // Resets the transformation; the key stays.
    void Clear() {
        iType = XformNone;
        fParam1 = 0.0f;
        fParam2 = 0.0f;
    }
};

} // namespace vx
