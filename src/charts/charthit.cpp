// Hit testing: the text of what lies under the mouse on a chart (the kind's
// own, or that of the point found there); the ranks of a normal probability
// plot; and the line fitted through the points of a dragged rectangle on
// such a plot.

#include "charts/chart.h"

#include "charts/chartkind.h"
#include "charts/chartstyle.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/normaldist.h"

#include <cmath>
#include <cstdlib>

namespace vx {

namespace {

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

} // namespace

QString Chart::Click(double X, double Y, bool bCtrl, const ChartStyle& style) {
    const ChartKindRow& kind = chartKind(ChartType);
    if (kind.hit) return kind.hit(*this, X, Y, style);
    if (!kind.pointText) return {};

    iX1 = nearest(X);
    iY1 = nearest(Y);
    int32_t t = 0;
    try {
        t = markerRadius();
    } catch (const std::exception&) {
    }
    if (style.AllowNear) t *= 4;
    t *= kind.reach;

    const DataPoint* hit = nullptr;
    for (const DataPoint& dp : DataPoints) {
        // A point without a value was never drawn and lies nowhere.
        if (dp.fY == MissingValue) continue;
        if (std::abs(iX1 - dp.iWhereX) <= t && std::abs(iY1 - dp.iWhereY) <= t) {
            hit = &dp;
            break;
        }
    }
    if (!hit) return {};
    iX2 = hit->iWhereX;
    iY2 = hit->iWhereY;
    return kind.pointText(*this, *hit, bCtrl, style);
}

void Chart::RankForNPP() {
    const int n = static_cast<int>(DataPoints.size());
    for (int i = 1; i <= n; ++i) {
        DataPoint* lowest = nullptr;
        for (DataPoint& dp : DataPoints)
            if (dp.fY == MissingValue && (!lowest || dp.fX < lowest->fX)) lowest = &dp;
        // Every point must come without a value: a ranked point is never
        // ranked again.
        if (!lowest) throw VxError::invalidCall();
        lowest->iSeqPtr = static_cast<int16_t>(i);
        lowest->fY = static_cast<double>((i - 0.5) / n);
    }
}

bool Chart::ComputeLOBF(int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
    fFitXTop = MissingValue;
    const int n = static_cast<int>(DataPoints.size());
    if (n < 4) return false;
    iX1 = xa;
    iY1 = yb;
    iX2 = xb;
    iY2 = ya;
    if (iPlotRight == iPlotLeft || iPlotTop == iPlotBottom) return false;

    // The rectangle in data units: x across, probability up.
    const auto xAt = [&](int32_t px) {
        return fXMin + static_cast<double>(px - iPlotLeft) * (fXMax - fXMin) /
                           static_cast<double>(iPlotRight - iPlotLeft);
    };
    const auto pAt = [&](int32_t py) {
        return NormalProb(fYMin + static_cast<double>(py - iPlotBottom) * (fYMax - fYMin) /
                                      static_cast<double>(iPlotTop - iPlotBottom));
    };
    const double xLo = xAt(iX1), xHi = xAt(iX2);
    const double pLo = pAt(iY1), pHi = pAt(iY2);
    // The k-th point by rank; a rank outside the points leaves the point out.
    const auto ranked = [&](int i) -> DataPoint* {
        const int k = DataPoints[static_cast<size_t>(i)].iSeqPtr;
        return k >= 1 && k <= n ? &DataPoints[static_cast<size_t>(k - 1)] : nullptr;
    };
    const auto inside = [&](const DataPoint& p) {
        return xLo <= p.fX && p.fX <= xHi && pLo <= p.fY && p.fY <= pHi;
    };

    int m = 0;
    double sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const DataPoint* p = ranked(i);
        if (!p || !inside(*p)) continue;
        double y = 0;
        try {
            y = static_cast<double>(ProbToY(p->fY));
        } catch (const std::exception&) {
            continue;
        }
        ++m;
        sx += p->fX;
        sxx += p->fX * p->fX;
        sy += y;
        sxy += p->fX * y;
    }
    if (m < 4) return false;
    for (int i = 0; i < n; ++i)
        if (DataPoint* p = ranked(i)) p->iDotType = inside(*p) ? 1 : 2;

    const double mf = static_cast<double>(m);
    const double den = mf * sxx - sx * sx;
    // Every chosen point at one x, or a line along the rows: it cannot
    // cross the top and bottom of the plot.
    if (den == 0) return false;
    const double b = (mf * sxy - sx * sy) / den;
    const double a = sy / mf - b * sx / mf;
    if (b == 0) return false;
    fFitXTop = (static_cast<double>(iPlotTop) - a) / b;
    fFitXBottom = (static_cast<double>(iPlotBottom) - a) / b;
    return true;
}

} // namespace vx
