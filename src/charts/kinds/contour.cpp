// The contour plot: a click tells the place in the units of the two axes
// and, when the chart holds its model, the value of the surface there.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

namespace vx {

QString contourHit(const Chart& c, float X, float Y, const ChartStyle& s) {
    if (X < c.iPlotLeft || X > c.iPlotRight || Y < c.iPlotTop || Y > c.iPlotBottom) return {};
    if (c.iPlotRight == c.iPlotLeft || c.iPlotTop == c.iPlotBottom) return {};
    float x = c.fXMin + (X - static_cast<float>(c.iPlotLeft)) * (c.fXMax - c.fXMin) /
                            static_cast<float>(c.iPlotRight - c.iPlotLeft);
    float y = c.fYMin + (Y - static_cast<float>(c.iPlotBottom)) * (c.fYMax - c.fYMin) /
                            static_cast<float>(c.iPlotTop - c.iPlotBottom);
    const QString text = c.sXlabel + QStringLiteral(" = ") + s.formatSF(x) + QStringLiteral(", ") +
                         c.sYlabel + QStringLiteral(" = ") + s.formatSF(y);
    QString model = c.sText3;
    if (PopBarItem(model) == u"1") {
        x = 2.0f * (X - static_cast<float>(c.iPlotLeft)) / static_cast<float>(c.iPlotRight - c.iPlotLeft) -
            1.0f;
        y = 2.0f * (Y - static_cast<float>(c.iPlotBottom)) /
                static_cast<float>(c.iPlotTop - c.iPlotBottom) -
            1.0f;
    }
    // A model that is not there gives the coordinates alone.
    const QString c0Text = PopBarItem(model);
    if (c0Text.isEmpty()) return text;
    double k[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 1; i < 6; ++i)
        k[i] = num::leadingNumber(PopBarItem(model));
    const double xs = x, ys = y;
    float z = static_cast<float>(num::leadingNumber(c0Text));
    z = static_cast<float>(z + k[1] * xs);
    z = static_cast<float>(z + k[2] * ys);
    z = static_cast<float>(z + k[3] * xs * ys);
    z = static_cast<float>(z + k[4] * xs * xs);
    z = static_cast<float>(z + k[5] * ys * ys);
    return text + QStringLiteral(", ") + c.sText2 + QStringLiteral(" = ") + s.formatSF(z);
}

} // namespace vx
