// Drawing a chart: the cell, the title and the kind's drawing, and what the
// kinds share: the plotting of the points with their labels, joining lines
// and markers, the arrowhead and the lines of the line points.

#include "charts/chart.h"

#include "charts/canvas.h"
#include "charts/chartkind.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <algorithm>

namespace vx {

namespace {

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

} // namespace

void Chart::Draw(Canvas& canvas, const ChartStyle& s, DrawErrors& errors) {
    drawState().TextAngle = 0;
    iLastX = -1;
    iLastY = -1;
    BeginDraw(canvas, s);
    try {
        DrawRect(ox, oy, ox + iWidth, oy + iHeight, s.ChartAxes,
                 ChartType == ChartSurfaceNet ? s.ChartArea : s.ChartBackground);
        SetFontSize(6);
        DrawChartText(nearest((iPlotLeft + iPlotRight) / 2.0), PctToY(0), sTitle, AlignTopCentre,
                      s.ChartTitles);
        // The X scale follows the ends the kind sets at each drawing; the
        // contour plot and the net keep theirs.
        if (ChartType != ChartSurfaceNet && ChartType != ChartContour) fXMajor = 0;
        if (const ChartRenderer draw = chartKind(ChartType).draw) draw(*this, s);
    } catch (const std::exception& e) {
        errors.add(e, QStringLiteral("ChartDraw"));
    }
    // A kind that failed while its text was turned leaves no turn behind.
    drawState().TextAngle = 0;
    EndDraw();
}

void Chart::SetFontSize(float size) {
    SetChartFont(PctToHeight(size * 0.75f));
}

void Chart::plotPoint(DataPoint& dp, int labelPlace, int32_t lineColour) {
    const ChartStyle& s = drawStyle();
    const int32_t x = DataToX(dp.fX);
    if (dp.idf & 1) {
        const int32_t down = iAxisY + PctToHeight(1.5);
        DrawLine(x, iAxisY, x, down, s.ChartAxes);
        DrawChartText(x, down, dp.sId, AlignTopCentre, s.ChartAxisText);
    }
    const int32_t y = DataToY(dp.fY);
    if (dp.idf & 2) {
        switch (labelPlace) {
        case -3:
            DrawChartText(x, iPlotBottom + PctToHeight(2.5), dp.sId2, AlignBaseCentre,
                          s.ChartAxisText);
            break;
        case -2: {
            const int32_t w = PctToWidth(2);
            DrawChartText(nearest(x + w / 2.0), nearest(y - w / 2.0), dp.sId2, AlignBaseLeft,
                          s.ChartAxisText);
            break;
        }
        case -1:
            break;
        case 0:
            DrawChartText(x + PctToWidth(2), y, dp.sId2, AlignBaseLeft, s.ChartAxisText);
            break;
        default:
            if (labelPlace >= 1)
                DrawChartText(x, PctToY(6.0f + 5.0f * static_cast<float>(labelPlace - 1) - 2.5f),
                              dp.sId2, AlignBaseLeft, s.ChartAxisText);
            break;
        }
    }
    if (dp.bJoined && iLastX > 0) DrawLine(iLastX, iLastY, x, y, lineColour);
    iX2 = x;
    iY2 = y;
    iLastX = x;
    iLastY = y;
    DrawMarker(iX2, iY2, dp.iDotType);
    // Kept in 16 bits: a point beyond them is off the page, and stays so.
    dp.iWhereX = static_cast<int16_t>(std::clamp<int32_t>(x, INT16_MIN, INT16_MAX));
    dp.iWhereY = static_cast<int16_t>(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
}

void Chart::PlotDataPoints(int labelPlace) {
    const ChartStyle& s = drawStyle();
    SetFontSize(bSmallXFont ? 2.5f : 5.0f);
    for (DataPoint& dp : DataPoints) {
        if (dp.fY == MissingValue) {
            // Its category still shows; the line goes on from the last point.
            if (dp.idf & 1) {
                const int32_t x = DataToX(dp.fX);
                const int32_t down = iAxisY + PctToHeight(1.5);
                DrawLine(x, iAxisY, x, down, s.ChartAxes);
                DrawChartText(x, down, dp.sId, AlignTopCentre, s.ChartAxisText);
            }
            continue;
        }
        plotPoint(dp, labelPlace, s.ChartDataLine);
    }
}

void Chart::PlotPointSet(bool bTagged) {
    const ChartStyle& s = drawStyle();
    SetFontSize(5);
    for (DataPoint& dp : DataPoints) {
        if ((dp.sId == u"T") != bTagged) continue;
        // The value labels are the contour plot's own.
        DataPoint p = dp;
        p.idf &= ~2;
        plotPoint(p, -1, bTagged ? s.ChartLimits : s.ChartAxes);
        dp.iWhereX = p.iWhereX;
        dp.iWhereY = p.iWhereY;
    }
}

void Chart::DrawMarker(int32_t x, int32_t y, int iDotType) {
    if (iDotType == 0) return;
    Canvas* canvas = drawState().canvas;
    if (!canvas) return;
    try {
        const ChartStyle& s = drawStyle();
        const int32_t r = nearest(PctToWidth(1) / 2.0);
        const auto at = [](double v) { return nearest(v); };
        const bool known = iDotType >= 1 && iDotType <= 9;
        if (known) {
            canvas->setPen(PenStyle::Solid, iDotType == 9 ? 2 : 1, s.ChartDataLine);
            if (iDotType <= 4)
                canvas->setBrush(BrushStyle::Solid, s.ChartDataBlobs);
            else if (iDotType != 7 && iDotType != 9)
                canvas->setBrush(BrushStyle::Null, 0);
        }
        const std::vector<CanvasPoint> triangle = {
            {at(x - 1.7 * r), y + r}, {at(x + 1.7 * r), y + r}, {x, y - r}};
        const std::vector<CanvasPoint> diamond = {
            {x - r, y}, {x, at(y - 1.5 * r)}, {x + r, y}, {x, at(y + 1.5 * r)}};
        switch (iDotType) {
        case 1:
        case 5:
            canvas->ellipse(x - r, y - r, x + r, y + r);
            break;
        case 2:
        case 6:
            canvas->rectangle(x - r, y - r, x + r, y + r);
            break;
        case 3:
            canvas->polygon(triangle);
            break;
        case 4:
        case 8:
            canvas->polygon(diamond);
            break;
        case 7:
            canvas->moveTo(triangle[0].x, triangle[0].y);
            canvas->lineTo(triangle[1].x, triangle[1].y);
            canvas->lineTo(triangle[2].x, triangle[2].y);
            canvas->lineTo(triangle[0].x, triangle[0].y);
            break;
        case 9:
            canvas->moveTo(x - r, y - r);
            canvas->lineTo(x + r, y + r);
            canvas->moveTo(x + r, y - r);
            canvas->lineTo(x - r, y + r);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // A marker that cannot be placed is left out.
    }
    canvas->setPen(PenStyle::Null, 0, 0);
    canvas->setBrush(BrushStyle::Null, 0);
}

void Chart::DrawArrowhead(int32_t colour) {
    Canvas* canvas = drawState().canvas;
    if (!canvas) return;
    const auto& p = drawState().PolyPoints;
    canvas->setPen(PenStyle::Solid, 1, colour);
    canvas->setBrush(BrushStyle::Solid, colour);
    canvas->polygon({p[0], p[1], p[2]});
    canvas->setPen(PenStyle::Null, 0, 0);
    canvas->setBrush(BrushStyle::Null, 0);
}

void Chart::DrawLineSeries(int16_t iTag, int32_t width, int32_t colour) {
    Canvas& canvas = drawCanvas();
    canvas.setPen(PenStyle::Solid, width, colour);
    for (const LinePoint& lp : LinePoints) {
        if (lp.iTag != iTag) continue;
        const int32_t x = DataToX(lp.fX);
        const int32_t y = DataToY(lp.fY);
        if (lp.bJoined)
            canvas.lineTo(x, y);
        else
            canvas.moveTo(x, y);
    }
    canvas.setPen(PenStyle::Null, 0, 0);
}

} // namespace vx
