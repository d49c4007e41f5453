// The chart object: starting a chart, adding points, lines and limits, the
// Y range they span, and the settings of the 3-D net.

#include "charts/chart.h"

#include "platform/specialvalues.h"

namespace vx {

namespace {

struct KindLines {
    int16_t above;
    int16_t below;
};

// Caption lines above and below the plot, by ChartType 1 to 21.
constexpr KindLines KindCaptionLines[] = {
    {2, 2}, {3, 2}, {2, 3}, {2, 2}, {2, 2}, {2, 1}, {1, 2}, {1, 2}, {1, 2}, {2, 2}, {1, 2},
    {1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 2}, {2, 2}, {2, 2}, {2, 2}, {1, 1}, {2, 2},
};

// Ranges start outside every value they accept.
constexpr double RangeLow = 1e9f;
constexpr double RangeHigh = -1e9f;

} // namespace

void Chart::Init(int32_t chtType) {
    sTitle.clear();
    sText1.clear();
    sText2.clear();
    sXlabel.clear();
    sYlabel.clear();
    fValue = MissingValue;
    fUpperLimit = fCentreLine = fLowerLimit = MissingValue;
    bVisible = true;
    bSmallXFont = false;
    DataPoints.clear();
    LinePoints.clear();
    ChartType = chtType;
    // Type 6 reads row 5, {2, 1}: two lines above and one below. A type outside 1 to 21, such as
    // ChartBlank, has no row and keeps the counts already set.
    if (chtType >= 1 && chtType <= 21) {
        iLinesAbove = KindCaptionLines[chtType - 1].above;
        iLinesBelow = KindCaptionLines[chtType - 1].below;
    }
    fFitXTop = MissingValue;
    fYMajor = 0;
    fYMin = RangeLow;
    fYMax = RangeHigh;
}

void Chart::AddData(std::unique_ptr<DataPoint>& dp) {
    if (!dp) return;
    // The value must be read first, as the next call moves the point away and leaves dp null.
    ConsiderValue(dp->fY);
    AddDataUnconsidered(dp);
}

void Chart::AddDataUnconsidered(std::unique_ptr<DataPoint>& dp) {
    if (!dp) return;
    // Growth of the vector may move every stored point, so references into DataPoints do not
    // outlast an add.
    DataPoints.push_back(std::move(*dp));
    dp.reset();
}

void Chart::AddLinePoint(double fX, double fY, double fZ, int16_t iTag, bool bJoined) {
    LinePoints.push_back(LinePoint{fX, fY, fZ, iTag, bJoined});
    ConsiderValue(fY);
}

void Chart::ConsiderValue(double fY) {
    // The negated test also turns away NaN, which compares false with everything.
    if (!(fY > MissingValue)) return;
    // Both ends are tested independently because the first value has to set both: 5 turns 1e9 ..
    // -1e9 into 5 .. 5.
    if (fY < fYMin) fYMin = fY;
    if (fY > fYMax) fYMax = fY;
}

void Chart::SetLimits(double fL, double fM, double fH) {
    fLowerLimit = fL;
    // Limits widen the range like data, so it spans them too; setting closer limits later does not
    // narrow it again.
    ConsiderValue(fL);
    fCentreLine = fM;
    ConsiderValue(fM);
    fUpperLimit = fH;
    ConsiderValue(fH);
}

void Chart::RSMsettings(int16_t iAlpha, int16_t iBeta, int16_t iNet, uint8_t flags) {
    // The factor is 0.01745, not pi / 180, as the angles were always turned.
    fViewAlpha = static_cast<double>(iAlpha * 0.01745);
    fViewBeta = static_cast<double>(iBeta * 0.01745);
    iNetSize = iNet;
    bShadeWalls = flags & 1;
    bNetFilled = flags & 2;
    bRainbow = flags & 4;
    bHideNet = flags & 8;
}

ChartGeometry Chart::geometry() const {
    // The values are matched to ChartGeometry by position, so this order must follow its
    // declaration; swapping two neighbours of one type would still compile.
    ChartGeometry g{ox, oy, iWidth, iHeight, iPlotLeft, iPlotBottom, iPlotRight, iPlotTop,
                    iAxisY, iLinesAbove, iLinesBelow, fXMin, fXMax, fXMinor, fXMajor,
                    fYMin, fYMax, fYMinor, fYMajor, sXFormat, sYFormat, {}};
    g.where.reserve(DataPoints.size());
    for (const DataPoint& dp : DataPoints)
        g.where.emplace_back(dp.iWhereX, dp.iWhereY);
    return g;
}

void Chart::setGeometry(const ChartGeometry& g) {
    ox = g.ox;
    oy = g.oy;
    iWidth = g.iWidth;
    iHeight = g.iHeight;
    iPlotLeft = g.iPlotLeft;
    iPlotBottom = g.iPlotBottom;
    iPlotRight = g.iPlotRight;
    iPlotTop = g.iPlotTop;
    iAxisY = g.iAxisY;
    iLinesAbove = static_cast<int16_t>(g.iLinesAbove);
    iLinesBelow = static_cast<int16_t>(g.iLinesBelow);
    fXMin = g.fXMin;
    fXMax = g.fXMax;
    fXMinor = g.fXMinor;
    fXMajor = g.fXMajor;
    fYMin = g.fYMin;
    fYMax = g.fYMax;
    fYMinor = g.fYMinor;
    fYMajor = g.fYMajor;
    sXFormat = g.sXFormat;
    sYFormat = g.sYFormat;
    // Positions are paired by index, so the points must keep their order between the two calls.
    // With 3 saved positions and 5 points, the last 2 points keep their own.
    for (size_t i = 0; i < g.where.size() && i < DataPoints.size(); ++i) {
        DataPoints[i].iWhereX = g.where[i].first;
        DataPoints[i].iWhereY = g.where[i].second;
    }
}

} // namespace vx
