#pragma once
#include <QString>

namespace vx {

// One effect column of a design. sLevels holds two characters per run (the
// coefficient coding); sAliases the alias words joined by ",".
class Contrast {
public:
    QString sName;
    QString sMain;
    int16_t iMain = 0;
    QString sLevels;
    QString sAliases;
    bool bPooled = false;
    // Working values of the analyses; not saved.
    float fCSS = 0.0f;
    float fChat = 0.0f;
    float fCSum = 0.0f;
};

} // namespace vx
