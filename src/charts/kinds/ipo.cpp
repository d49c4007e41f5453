// The input-process-output diagram: the factors as arrows into a process
// box, the responses as arrows out of it.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace vx {

namespace {

// The box spans 27.5 % to 72.5 % of the width; an arrow's head is 1.5 % of
// the cell long and a label keeps 2 % more from it.
constexpr double BoxLeft = 27.5f;
constexpr double BoxRight = 72.5f;
constexpr double Head = 1.5f;
constexpr double LabelGap = 2.0f;
constexpr double OutputLabel = 76.0f;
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

// The labels of one side's rows in a font that keeps each label's glyphs
// (the font's height, four fifths of it above the baseline) between its own
// arrow and the arrow above, and (down to three fifths of the diagram's
// font) within its room; the gap from a label's baseline down to its arrow.
int32_t rowFont(Chart& c, const std::vector<QString>& labels, int32_t pitch, int32_t room) {
    if (drawState().FontHeight > pitch - 2) SetChartFont(std::max(1, pitch - 2));
    std::vector<std::pair<QString, int32_t>> rooms;
    for (const QString& label : labels)
        rooms.emplace_back(label, room);
    c.FitFont(rooms);
    const int32_t font = drawState().FontHeight;
    return std::max(font / 5 + 1, std::min(c.PctToHeight(Head), pitch - font * 4 / 5 - 1));
}

} // namespace

void drawIPODiagram(Chart& c, const ChartStyle& s) {
    step([&] { c.SetScaling(); });
    c.iPlotLeft = c.PctToX(6);
    c.iPlotRight = c.PctToX(96);
    const int32_t boxLeft = c.PctToX(BoxLeft), boxRight = c.PctToX(BoxRight);
    step([&] { DrawThickRect(boxLeft, c.iPlotTop, boxRight, c.iPlotBottom, s.ChartAxes, s.ChartArea); });

    const int factors = c.xAxisCount - 2;
    const double size = factors > RowsAtFullSize ? 5.0f * RowsAtFullSize / double(factors) : 5.0f;
    step([&] { c.SetFontSize(size); });
    const int32_t font = drawState().FontHeight;

    // One side of the box: its rows' arrows and labels.
    const auto side = [&](bool inputs, int rows, int32_t labelX, int align, Chart::TextRoom room) {
        c.fYMin = double(rows - 1);
        c.fYMax = 0;
        c.fYMajor = 1;
        std::vector<QString> labels;
        for (const DataPoint& dp : c.DataPoints)
            if (dp.bJoined == inputs)
                labels.push_back(inputs ? dp.sId + QStringLiteral(" (") + num::userSingleText(dp.fX) +
                                              QStringLiteral(") ")
                                        : dp.sId);
        int32_t below = c.PctToHeight(Head);
        step([&] {
            SetChartFont(font);
            below = rowFont(c, labels, std::abs(c.DataToY(1) - c.DataToY(0)), room.to - room.from);
        });
        size_t i = 0;
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.bJoined != inputs) continue;
            const QString& label = labels[i++];
            step([&] {
                const int32_t y = c.DataToY(dp.fY);
                const int32_t tip = inputs ? boxLeft : c.iPlotRight;
                DrawLine(inputs ? c.iPlotLeft : boxRight, y, tip, y, s.ChartAxes);
                arrowhead(c, tip, y, s);
                c.DrawText(labelX, y - below, label, align, s.ChartAxisText,
                           Chart::TextPlace::Fixed, room);
            });
        }
    };
    // Inputs: each label right-aligned just above its arrow, before the
    // head; outputs: each from a little way out of the box up to its head,
    // which stands higher than the label's baseline does over the arrow.
    const int32_t inputLabel = boxLeft - c.PctToWidth(Head + LabelGap);
    side(true, c.xAxisCount, inputLabel, AlignBaseRight, {c.ox + c.textPad(), inputLabel, false});
    const int32_t outputLabel = c.PctToX(OutputLabel);
    side(false, c.yAxisCount, outputLabel, AlignBaseLeft,
         {outputLabel, c.iPlotRight - c.PctToWidth(Head) - c.textGap(), false});
    step([&] { SetChartFont(font); });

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
            c.DrawText(c.PctToX(50), c.PctToY(95), c.sText2, AlignBaseCentre, s.ChartAxisText);
        });
}

} // namespace vx
