#pragma once
// ChartStyle: what the chart engine takes of the user's preferences and of
// the open document, handed in by whoever draws or clicks: the colours, the
// chart font, the figures of values in captions and click texts, the page
// band and the printer margins, and the factor settings of a run. The parts
// that depend on the moment of drawing are functions. The engine
// reads no setting itself; its caller fills the style (chartStyleFromSettings
// does it for the program) just before it draws or answers a click.

#include "charts/canvas.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

struct ChartStyle {
    // Colours, 0x00BBGGRR.
    CanvasColour ChartBackground = 0, ChartArea = 0, ChartAxes = 0, ChartAxisText = 0,
                 ChartTitles = 0, ChartLimits = 0, ChartMeanLine = 0, ChartDataLine = 0,
                 ChartDataBlobs = 0, HeaderText = 0, HeaderBackground = 0, LabelText = 0,
                 LabelBackground = 0;
    // Face of the chart font.
    QString GraphFont = QStringLiteral("Arial");
    // Significant figures of values in captions and click texts.
    int NumSF = 0;
    // The rainbow runs from magenta to red instead of from red to magenta.
    bool RainbowReversed = false;
    // A click reaches four times as far to find a point.
    bool AllowNear = false;

    // The page band: on which targets (1 the screen, 2 the graphics files;
    // the printer always has it), how many lines, each line's height in
    // percent of the page, and the lines "left|centre|right" (the first at
    // index 0), whose parts ExpandHeader fills in as they are drawn.
    int16_t HeadersFlag = 0;
    float PageHeaders = 0;
    float HdrLinePercent = 0;
    std::vector<QString> Headers;
    std::function<void(QString& text)> ExpandHeader;
    // The printed page: margins in percent of each side, and whether the
    // charts keep the shape of the chart pane.
    float PrinterMargins = 0;
    bool RetainAspect = false;

    // The text of a message in the user's language, the English given when
    // there is none; the English when not set.
    std::function<QString(const QString& key, const QString& english)> Text;

    // The factor settings of a run, one "factor = level" a line, for the
    // click with Ctrl held; no text when not set.
    std::function<QString(int run)> RunSettings;

    // A value in NumSF significant figures.
    QString formatSF(double x) const;
    QString runSettings(int run) const { return RunSettings ? RunSettings(run) : QString(); }
    QString text(const QString& key, const QString& english) const {
        return Text ? Text(key, english) : english;
    }
};

} // namespace vx
