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
    m_pending.clear();
    m_placed.clear();
    m_marks.clear();
    m_lines.clear();
    m_drawnLines.clear();
    m_nameRows.clear();
    m_keyMarks.clear();
    m_keyNames.clear();
    m_key = {};
    m_categoryNames = m_labelNames = false;
    m_tellingParts.emplace();
    drawState().LineLog = &m_drawnLines;
    m_gathering = true;
    try {
        DrawRect(ox, oy, ox + iWidth, oy + iHeight, s.ChartAxes,
                 ChartType == ChartSurfaceNet ? s.ChartArea : s.ChartBackground);
        SetFontSize(6);
        DrawText(nearest((iPlotLeft + iPlotRight) / 2.0), PctToY(0), sTitle, AlignTopCentre,
                 s.ChartTitles);
        // The X scale follows the ends the kind sets at each drawing; the
        // contour plot and the net keep theirs.
        if (ChartType != ChartSurfaceNet && ChartType != ChartContour) fXMajor = 0;
        FitLinesBelow();
        if (const ChartRenderer draw = chartKind(ChartType).draw) draw(*this, s);
    } catch (const std::exception& e) {
        errors.add(e, QStringLiteral("ChartDraw"));
    }
    // The texts given before a fault are laid out all the same.
    m_gathering = false;
    drawState().LineLog = nullptr;
    try {
        layOutTexts();
    } catch (const std::exception& e) {
        errors.add(e, QStringLiteral("ChartDraw"));
    }
    // A kind that failed while its text was turned leaves no turn behind.
    drawState().TextAngle = 0;
    m_tellingParts.reset();
    EndDraw();
}

// The caption lines under the plot (tick labels, category texts, the X
// title) each take a line of the axis font as the canvas measures it: where
// that is taller than the share of the cell they were given, the plot's
// bottom moves up. The net and the diagram lay out their own.
void Chart::FitLinesBelow() {
    if (iLinesBelow < 1 || ChartType == ChartBlank || ChartType == ChartIPO ||
        ChartType == ChartSurfaceNet)
        return;
    SetFontSize(5);
    const int32_t line = drawCanvas().textExtent(QStringLiteral("0")).height;
    // Lines one unit apart at the least, the last clear of the cell's edge.
    const int32_t needed =
        PctToHeight(1.5) + iLinesBelow * (line + 1) + std::max(textPadY(), PctToHeight(0.25f));
    const int32_t bottom = oy + iHeight - needed;
    if (bottom >= iPlotBottom || bottom <= iPlotTop) return;
    if (iAxisY == iPlotBottom) iAxisY = bottom;
    iPlotBottom = bottom;
}

void Chart::SetFontSize(double size) {
    // However small the cell, its texts stay legible.
    SetChartFont(std::max(PctToHeight(size * 0.75f), legibleHeight()));
}

void Chart::plotPoint(DataPoint& dp, int labelPlace, int32_t lineColour,
                      const CategoryLayout& categories) {
    const ChartStyle& s = drawStyle();
    const int32_t x = DataToX(dp.fX);
    if (dp.idf & 1) categoryText(dp, x, categories);
    const int32_t y = DataToY(dp.fY);
    if (dp.idf & 2) {
        switch (labelPlace) {
        case -3:
            // Named by the chart's row of names under the plot.
            if (m_labelNames) break;
            DrawText(x, iPlotBottom + PctToHeight(2.5), dp.sId2, AlignBaseCentre, s.ChartAxisText,
                     TextPlace::Fixed, slotRoom(x, categories.slot));
            break;
        case -2: {
            // Up and right, clear of the point's marker.
            const int32_t w = std::max(PctToWidth(2), 2 * (markerRadius() + 1));
            DrawText(nearest(x + w / 2.0), nearest(y - w / 2.0), dp.sId2, AlignBaseLeft,
                     s.ChartAxisText, TextPlace::Label);
            break;
        }
        case -1:
            break;
        case 0:
            DrawText(x + labelOffset(), y, dp.sId2, AlignBaseLeft, s.ChartAxisText,
                     TextPlace::Label);
            break;
        default:
            if (labelPlace >= 1)
                DrawText(x, captionBaseline(static_cast<double>(labelPlace - 1)), dp.sId2, AlignBaseLeft,
                         s.ChartAxisText, TextPlace::Fixed);
            break;
        }
    }
    if (dp.bJoined && iLastX > 0) {
        DrawLine(iLastX, iLastY, x, y, lineColour);
        if (m_gathering) m_lines.emplace_back(QPoint(iLastX, iLastY), QPoint(x, y));
    }
    iX2 = x;
    iY2 = y;
    iLastX = x;
    iLastY = y;
    DrawMarker(iX2, iY2, dp.iDotType);
    // Kept in 16 bits: a point beyond them is off the page, and stays so.
    dp.iWhereX = static_cast<int16_t>(std::clamp<int32_t>(x, INT16_MIN, INT16_MAX));
    dp.iWhereY = static_cast<int16_t>(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
}

void Chart::categoryText(const DataPoint& dp, int32_t x, const CategoryLayout& categories) {
    const ChartStyle& s = drawStyle();
    const int32_t down = iAxisY + PctToHeight(1.5);
    DrawLine(x, iAxisY, x, down, s.ChartAxes);
    // Named by the chart's row of names.
    if (m_categoryNames) return;
    if (categories.every > 1 &&
        static_cast<int64_t>(num::roundHalfEven(dp.fX)) % categories.every != 0)
        return;
    const TextRoom room = slotRoom(x, categories.slot);
    DrawText(x, down, dp.sId, AlignTopCentre, s.ChartAxisText, TextPlace::Fixed, room);
}

Chart::TextRoom Chart::slotRoom(int32_t x, int32_t slot) const {
    if (slot <= 0) return {};
    // Neighbours keep a gap between them.
    const int32_t half = std::max(1, (slot - textGap()) / 2);
    return {x - half, x + half};
}

Chart::CategoryLayout Chart::categoryLayout() {
    CategoryLayout out;
    std::vector<double> at;
    bool numbered = true;
    for (const DataPoint& dp : DataPoints) {
        if (!(dp.idf & 1)) continue;
        at.push_back(dp.fX);
        const double position = num::roundHalfEven(dp.fX);
        if (position != dp.fX || dp.sId != QString::number(static_cast<int64_t>(position)))
            numbered = false;
    }
    if (at.size() < 2) return out;
    std::sort(at.begin(), at.end());
    // A slot is the narrowest stretch between two neighbouring categories.
    double step = 0;
    for (size_t i = 1; i < at.size(); ++i)
        if (at[i] > at[i - 1] && (step == 0 || at[i] - at[i - 1] < step)) step = at[i] - at[i - 1];
    if (step == 0) return out;
    out.slot = std::abs(DataToX(at[0] + static_cast<double>(step)) - DataToX(at[0]));
    if (!numbered || out.slot < 1) return out;
    Canvas& canvas = drawCanvas();
    int32_t widest = 0;
    for (const DataPoint& dp : DataPoints)
        if (dp.idf & 1) widest = std::max(widest, canvas.textExtent(dp.sId).width);
    const int32_t apart = std::max(textGap(), drawState().FontHeight / 2);
    // Runs that cannot all be numbered are numbered every fifth (as the
    // charts' own every-fifth option numbers them), tenth, twentieth, ...
    out.every = niceStep(static_cast<double>(widest + apart) / out.slot * step);
    if (out.every == 2) out.every = 5;
    // Numbered positions keep their own width when only some are shown.
    if (out.every > 1) out.slot = 0;
    return out;
}

void Chart::PlotDataPoints(int labelPlace) {
    SetFontSize(bSmallXFont ? 2.5f : 5.0f);
    const CategoryLayout categories = categoryLayout();
    for (DataPoint& dp : DataPoints) {
        if (dp.fY == MissingValue) {
            // Its category still shows; the line goes on from the last point.
            if (dp.idf & 1) categoryText(dp, DataToX(dp.fX), categories);
            continue;
        }
        plotPoint(dp, labelPlace, drawStyle().ChartDataLine, categories);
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

int32_t Chart::labelOffset() const {
    return std::max(PctToWidth(2), markerRadius() + textGap());
}

int32_t Chart::markerRadius() const {
    // A hundredth of the cell across, but never so small that the eye loses
    // it: three pixels of the screen, or as much of a printed page.
    return std::max(nearest(PctToWidth(1) / 2.0), nearest(3 * drawState().PixelUnits));
}

void Chart::DrawMarker(int32_t x, int32_t y, int iDotType) {
    if (iDotType == 0) return;
    Canvas* canvas = drawState().canvas;
    if (!canvas) return;
    try {
        const ChartStyle& s = drawStyle();
        const int32_t r = markerRadius();
        const auto at = [](double v) { return nearest(v); };
        const bool known = iDotType >= 1 && iDotType <= 9;
        if (known) {
            canvas->setPen(PenStyle::Solid, iDotType == 9 ? 2 : 1, s.ChartDataLine);
            if (iDotType <= 4)
                canvas->setBrush(BrushStyle::Solid, s.ChartDataBlobs);
            else if (iDotType != 7 && iDotType != 9)
                canvas->setBrush(BrushStyle::Null, 0);
        }
        // The labels of the points keep off it.
        if (m_gathering && known) m_marks.emplace_back(nearest(x - 1.7 * r), nearest(y - 1.5 * r), nearest(3.4 * r) + 1,
                                 nearest(3 * r) + 1);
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
