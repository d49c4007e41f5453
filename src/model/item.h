#pragma once
#include <QString>

namespace vx {

// One entry of a study's factor list: the key of a problem factor.
struct Item {
    QString sText;
};

} // namespace vx
