// Scree and Pareto charts: what a click on them tells.

#include "charts/kinds/kinds.h"

#include "platform/valuetext.h"

#include <cmath>

namespace vx {

QString screePointText(const Chart&, const DataPoint& p, bool, const ChartStyle&) {
    return p.sId + QStringLiteral(", SS(C) = ") + ValueToText(p.fY);
}

// A bar answers within its half width (kept in fZ) at or below its top.
QString paretoHit(const Chart& c, float X, float Y, const ChartStyle&) {
    for (const DataPoint& dp : c.DataPoints)
        if (std::fabs(X - static_cast<float>(dp.iWhereX)) <= dp.fZ && Y >= dp.iWhereY) return dp.sId2;
    return {};
}

} // namespace vx
