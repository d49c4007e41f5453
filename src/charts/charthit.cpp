// Hit testing: the text of what lies under the mouse on a chart; the ranks of
// a normal probability plot; and the line fitted through the points of a
// dragged rectangle on such a plot.

#include "charts/chart.h"

#include "frame/appstate.h"
#include "frame/helpers.h"
#include "platform/specialvalues.h"
#include "platform/numtext.h"
#include "platform/vxerror.h"
#include "stats/normaldist.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"

#include <cmath>
#include <cstdlib>

namespace vx {

namespace {

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// The comma-separated fields of a text, from the front; "" when missing.
QString field(const QStringList& fields, int i) {
    return i < fields.size() ? fields[i] : QString();
}

} // namespace

QString Chart::runDetails(int run) const {
    const auto study = app().CurStudy;
    if (!study) return {};
    QStringList lines;
    for (int i = 1; i <= study->Factors.count(); ++i) {
        // A factor whose level cannot be told is left out.
        try {
            lines << study->GetFactorAbbr(i) + QStringLiteral(" = ") +
                         study->GetTreatmentLevelName(i, run);
        } catch (const std::exception&) {
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString Chart::Click(float X, float Y, bool bCtrl) {
    const auto F = [](float v) { return FormatSF(v); };
    const auto V = [](float v) { return ValueToText(v); };
    const auto run = [](double v) {
        const auto r = num::toInt16(v);
        return r ? static_cast<int>(*r) : 0;
    };

    if (ChartType == ChartBlank) return {};

    if (ChartType == ChartContour) {
        if (X < iPlotLeft || X > iPlotRight || Y < iPlotTop || Y > iPlotBottom) return {};
        if (iPlotRight == iPlotLeft || iPlotTop == iPlotBottom) return {};
        float x = fXMin + (X - static_cast<float>(iPlotLeft)) * (fXMax - fXMin) /
                              static_cast<float>(iPlotRight - iPlotLeft);
        float y = fYMin + (Y - static_cast<float>(iPlotBottom)) * (fYMax - fYMin) /
                              static_cast<float>(iPlotTop - iPlotBottom);
        const QString text = sXlabel + QStringLiteral(" = ") + F(x) + QStringLiteral(", ") +
                             sYlabel + QStringLiteral(" = ") + F(y);
        QString model = sText3;
        if (PopBarItem(model) == u"1") {
            x = 2.0f * (X - static_cast<float>(iPlotLeft)) / static_cast<float>(iPlotRight - iPlotLeft) - 1.0f;
            y = 2.0f * (Y - static_cast<float>(iPlotBottom)) / static_cast<float>(iPlotTop - iPlotBottom) - 1.0f;
        }
        // A model that is not there gives the coordinates alone.
        const QString c0Text = PopBarItem(model);
        if (c0Text.isEmpty()) return text;
        double c[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 1; i < 6; ++i)
            c[i] = num::leadingNumber(PopBarItem(model));
        const double xs = x, ys = y;
        float z = static_cast<float>(num::leadingNumber(c0Text));
        z = static_cast<float>(z + c[1] * xs);
        z = static_cast<float>(z + c[2] * ys);
        z = static_cast<float>(z + c[3] * xs * ys);
        z = static_cast<float>(z + c[4] * xs * xs);
        z = static_cast<float>(z + c[5] * ys * ys);
        return text + QStringLiteral(", ") + sText2 + QStringLiteral(" = ") + F(z);
    }

    if (ChartType == ChartPareto) {
        for (const DataPoint& dp : DataPoints)
            if (std::fabs(X - static_cast<float>(dp.iWhereX)) <= dp.fZ && Y >= dp.iWhereY)
                return dp.sId2;
        return {};
    }

    iX1 = nearest(X);
    iY1 = nearest(Y);
    int32_t t = 0;
    try {
        t = nearest(PctToWidth(1) / 2.0);
    } catch (const std::exception&) {
    }
    if (settings().AllowNear != 0) t *= 4;
    if (ChartType == ChartResponse2 || ChartType == ChartResponse3) t *= 4;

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
    const DataPoint& p = *hit;
    const QString eq = QStringLiteral(" = ");
    const QString sep = QStringLiteral(", ");

    switch (ChartType) {
    case ChartDecision:
        if (sTextType == u"Main")
            return QStringLiteral("Level = ") + p.sId + sep + sYlabel + QStringLiteral(" (Mean) = ") + F(p.fY);
        if (bCtrl) return runDetails(run(num::leadingNumber(p.sId)));
        return QStringLiteral("Run = ") + p.sId + sep + sYlabel + QStringLiteral(" (") + sTextType +
               QStringLiteral(") = ") + F(p.fY);
    case ChartMarginalMeans:
        return p.sId2 + eq + p.sId + sep + sYlabel + QStringLiteral(" (") + sTextType +
               QStringLiteral(") = ") + F(p.fY);
    case ChartEffects1:
        if (p.sId2.isEmpty())
            return QStringLiteral("Average for ") + sXlabel + eq + p.sId + QStringLiteral(" is ") + F(p.fY);
        return QStringLiteral("Run = ") + p.sId2 + sep + sXlabel + eq + p.sId + sep + sYlabel + eq + V(p.fY);
    case ChartEffects2:
        return sXlabel + eq + p.sId + sep + sText2 + eq + p.sId2 + sep + sYlabel + eq + V(p.fY);
    case ChartResidualsByRun:
        return QStringLiteral("Residual = ") + F(p.fY) + QStringLiteral(", Run/Rep = ") + p.sId2;
    case ChartResidualsByFactor:
        return QStringLiteral("Residual = ") + F(p.fY) + QStringLiteral(", Run/Rep = ") + p.sId;
    case ChartResidualsByPredicted: {
        QString s = QStringLiteral("Residual = ") + F(p.fY) + sep + sXlabel + eq + F(p.fX) +
                    QStringLiteral(", Run = ") + p.sId;
        if (p.sId2 != u"0") s += QStringLiteral(", Rep = ") + p.sId2;
        return s;
    }
    case ChartNormalResiduals:
        if (bCtrl) return runDetails(run(num::leadingNumber(p.sId)));
        return QStringLiteral("Residual = ") + F(p.fX) + QStringLiteral(", Run = ") + p.sId +
               QStringLiteral(", Rep = ") + p.sId2;
    case ChartResponse2: {
        const QStringList f = p.sId.split(u',');
        return sXlabel + eq + field(f, 0) + sep + sYlabel + eq + field(f, 1) + sep + sText2 + eq + p.sId2;
    }
    case ChartResponse3: {
        if (p.sId2.isEmpty()) return {};
        const QStringList f = p.sId.split(u',');
        return sXlabel + eq + field(f, 0) + sep + sYlabel + eq + field(f, 1) + sep + sText1 + eq +
               field(f, 2) + sep + sText2 + eq + p.sId2;
    }
    case ChartScree:
        return p.sId + QStringLiteral(", SS(C) = ") + V(p.fY);
    case ChartNormalEffects:
        return p.sId + QStringLiteral(", Effect = ") + F(p.fX);
    case ChartNormalRegResiduals: {
        QString s = QStringLiteral("Residual = ") + F(p.fX) + QStringLiteral(", Run = ") + p.sId;
        if (p.sId2 != u"0") s += QStringLiteral(", Rep = ") + p.sId2;
        return s;
    }
    case ChartPairwise:
        if (bCtrl) return runDetails(run(num::leadingNumber(p.sId2)));
        return sXlabel + eq + V(p.fX) + QStringLiteral(", Run = ") + p.sId2;
    case ChartRun:
        if (bCtrl) return runDetails(run(num::leadingNumber(ValueToStoredText(p.fX))));
        if (sTextType == u"Range")
            return p.sId2 + QStringLiteral(" (range) = ") + F(p.fY) + QStringLiteral(", Run = ") + V(p.fX);
        return p.sId2 + eq + F(p.fY) + QStringLiteral(", Run = ") + V(p.fX);
    case ChartRegResidualsByFactor:
        return QStringLiteral("Residual = ") + F(p.fY) + sep + sXlabel + eq + F(p.fX) +
               QStringLiteral(", Run = ") + p.sId;
    default:
        return {};
    }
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
        lowest->fY = static_cast<float>((i - 0.5) / n);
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
        return fXMin + static_cast<float>(px - iPlotLeft) * (fXMax - fXMin) /
                           static_cast<float>(iPlotRight - iPlotLeft);
    };
    const auto pAt = [&](int32_t py) {
        return NormalProb(fYMin + static_cast<float>(py - iPlotBottom) * (fYMax - fYMin) /
                                      static_cast<float>(iPlotTop - iPlotBottom));
    };
    const float xLo = xAt(iX1), xHi = xAt(iX2);
    const float pLo = pAt(iY1), pHi = pAt(iY2);
    // The k-th point by rank; a rank outside the points leaves the point out.
    const auto ranked = [&](int i) -> DataPoint* {
        const int k = DataPoints[static_cast<size_t>(i)].iSeqPtr;
        return k >= 1 && k <= n ? &DataPoints[static_cast<size_t>(k - 1)] : nullptr;
    };
    const auto inside = [&](const DataPoint& p) {
        return xLo <= p.fX && p.fX <= xHi && pLo <= p.fY && p.fY <= pHi;
    };

    int m = 0;
    float sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const DataPoint* p = ranked(i);
        if (!p || !inside(*p)) continue;
        float y = 0;
        try {
            y = static_cast<float>(ProbToY(p->fY));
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

    const float mf = static_cast<float>(m);
    const float den = mf * sxx - sx * sx;
    // Every chosen point at one x, or a line along the rows: it cannot
    // cross the top and bottom of the plot.
    if (den == 0) return false;
    const float b = (mf * sxy - sx * sy) / den;
    const float a = sy / mf - b * sx / mf;
    if (b == 0) return false;
    fFitXTop = (static_cast<float>(iPlotTop) - a) / b;
    fFitXBottom = (static_cast<float>(iPlotBottom) - a) / b;
    return true;
}

} // namespace vx
