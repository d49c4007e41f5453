#pragma once
#include <QString>

namespace vx {

// A note on one run of one replication.
struct Note {
    int16_t iRun = 0;
    int16_t iRep = 0;
    QString sText;
};

} // namespace vx
