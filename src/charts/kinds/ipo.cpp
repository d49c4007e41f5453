// The input-process-output diagram: the factors as arrows into a process
// box, the responses as arrows out of it.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

#include <exception>

namespace vx {

namespace {

// The box spans 27.5 % to 72.5 % of the width; an arrow's head is 1.5 % of
// the cell long and a label keeps 2 % more from it.
constexpr float BoxLeft = 27.5f;
constexpr float BoxRight = 72.5f;
constexpr float Head = 1.5f;
constexpr float LabelGap = 2.0f;
constexpr float OutputLabel = 76.0f;
// The factors that fit the diagram's font; more make it smaller.
constexpr int RowsAtFullSize = 16;
// Pixels between the box and its text.
constexpr int32_t TextInset = 16;

// A step that fails is left out and the drawing goes on.
template <class Fn> void step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

void arrowhead(Chart& c, int32_t tipX, int32_t y, const ChartStyle& s) {
    auto& p = drawState().PolyPoints;
    p[0] = {tipX, y};
    p[1] = {tipX - c.PctToWidth(Head), y + c.PctToHeight(Head)};
    p[2] = {tipX - c.PctToWidth(Head), y - c.PctToHeight(Head)};
    c.DrawArrowhead(s.ChartAxes);
}

} // namespace

void drawIPODiagram(Chart& c, const ChartStyle& s) {
    step([&] { c.SetScaling(); });
    c.iPlotLeft = c.PctToX(6);
    c.iPlotRight = c.PctToX(96);
    const int32_t boxLeft = c.PctToX(BoxLeft), boxRight = c.PctToX(BoxRight);
    step([&] { DrawThickRect(boxLeft, c.iPlotTop, boxRight, c.iPlotBottom, s.ChartAxes, s.ChartArea); });

    const int factors = c.xAxisCount - 2;
    const float size = factors > RowsAtFullSize ? 5.0f * RowsAtFullSize / float(factors) : 5.0f;
    step([&] { c.SetFontSize(size); });

    c.fYMin = float(c.xAxisCount - 1);
    c.fYMax = 0;
    c.fYMajor = 1;
    for (const DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const int32_t y = c.DataToY(dp.fY);
            DrawLine(c.iPlotLeft, y, boxLeft, y, s.ChartAxes);
            arrowhead(c, boxLeft, y, s);
            DrawChartText(boxLeft - c.PctToWidth(Head + LabelGap), y - c.PctToHeight(Head),
                          dp.sId + QStringLiteral(" (") + num::userSingleText(dp.fX) +
                              QStringLiteral(") "),
                          AlignBaseRight, s.ChartAxisText);
        });
    }

    c.fYMin = float(c.yAxisCount - 1);
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        step([&] {
            const int32_t y = c.DataToY(dp.fY);
            DrawLine(boxRight, y, c.iPlotRight, y, s.ChartAxes);
            arrowhead(c, c.iPlotRight, y, s);
            DrawChartText(c.PctToX(OutputLabel), y - c.PctToHeight(Head), dp.sId, AlignBaseLeft,
                          s.ChartAxisText);
        });
    }

    // The study's name and description, wrapped inside the box; what does
    // not fit ends in "...".
    step([&] {
        Canvas& canvas = drawCanvas();
        canvas.save();
        canvas.setTextColour(s.ChartAxisText);
        canvas.setTextBackground(false, s.ChartArea);
        canvas.drawTextBox(boxLeft + TextInset, c.iPlotTop + TextInset, boxRight - TextInset,
                           c.iPlotBottom - TextInset, c.sText1);
        canvas.restore();
    });

    if (!c.sText2.isEmpty())
        step([&] {
            c.SetFontSize(10.0f / 3.0f);
            DrawChartText(c.PctToX(50), c.PctToY(95), c.sText2, AlignBaseCentre, s.ChartAxisText);
        });
}

} // namespace vx
