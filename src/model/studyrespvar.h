#pragma once
#include <QString>

namespace vx {

enum XformType : int { XformNone = 0, XformLog10 = 1, XformBoxCox = 2 };

// A response variable recorded in a study, with its transformation.
class StudyRespVar {
public:
    QString sKey;          // a problem response-variable key, never with "*"
    int16_t iType = 0;     // XformNone, XformLog10 or XformBoxCox
    float fParam1 = 0.0f;  // added to every value before the transform
    float fParam2 = 0.0f;  // Box-Cox exponent

    // Resets the transformation; the key stays.
    void Clear() {
        iType = XformNone;
        fParam1 = 0.0f;
        fParam2 = 0.0f;
    }
};

} // namespace vx
