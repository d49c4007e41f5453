#pragma once
#include <QString>

namespace vx {

// One run of a design. In level-code form one character per study factor
// whose code is the level number (0 for the centre); an axial run is "*"
// followed by "|" and each factor's coded value; a free-form run holds the
// factors' natural values joined by "|".
class Treatment {
public:
    QString sTlist;
};

} // namespace vx
