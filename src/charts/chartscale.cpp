// Scaling and axes of a chart: the plot rectangle in the cell, the percent
// and data transforms, the nice-number scales, and the axes with their ticks,
// labels and titles, and the decision limits.

#include "charts/chart.h"

#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/normaldist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace vx {

namespace {

// More ticks than this on one scale means a scale that is not one.
constexpr int MaxTicks = 10000;

// A computed real as a pixel: the nearest whole number, halves to the even
// one. A value far outside its scale lies far off the page (at a printer's
// resolution beyond 16 bits even when the screen holds it): it keeps its
// place up to a bound far beyond any page, so that lines towards it keep
// their direction; the canvases clip what they store narrower.
int32_t pixel(double v) {
    constexpr double FarOff = 1 << 22;
    if (!std::isfinite(v)) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return static_cast<int32_t>(num::roundHalfEven(std::clamp(v, -FarOff, FarOff)));
}

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

} // namespace

// The ticks of a scale stand on the multiples of its minor step: from its low
// end, when that is one (every scale of the nice-number rule), else from the
// first multiple above it (the contour plot keeps its exact range, 0.125 ..
// 0.5 on steps of 0.1), up to its high end. Counted, so that a step too small
// to move the value cannot run for ever; none for a scale without a positive
// step. The labelled ticks are the multiples of the major step.
Chart::ScaleTicks Chart::scaleTicks(double lo, double hi, double major, double minor) {
    ScaleTicks t;
    t.lo = lo;
    t.minor = minor;
    if (!(minor > 0) || !std::isfinite(lo) || !std::isfinite(hi) || hi < lo) return t;
    const double n = num::roundHalfEven(static_cast<double>(major) / minor);
    t.every = n >= 1 && n < MaxTicks ? static_cast<int>(n) : 1;
    // Within a ten-thousandth of a step a value is on the step.
    const double first = std::ceil(lo / minor - 1e-4);
    if (!(std::fabs(first) < 1e15)) return t;
    t.first = static_cast<int64_t>(first);
    t.offset = first * minor - lo;
    if (std::fabs(t.offset) < minor * 1e-4) t.offset = 0;
    const double steps = std::floor((hi - (lo + t.offset)) / minor + 1e-4);
    if (!(steps >= 0 && steps < MaxTicks)) return t;
    t.count = static_cast<int>(steps) + 1;
    return t;
}

std::vector<double> Chart::LabelledTickValues(double lo, double hi, double major, double minor) {
    std::vector<double> out;
    const ScaleTicks t = scaleTicks(lo, hi, major, minor);
    for (int i = 0; i < t.count; ++i)
        if (t.labelled(i)) out.push_back(t.value(i));
    return out;
}

namespace {

// An axis label in the number format of the scale: "#########0" and its
// forms with decimals give that many decimals, with the user's decimal
// separator; no format, the shortest text. A label that rounds to zero has no
// sign.
QString axisLabel(double v, const QString& format) {
    if (format.isEmpty()) return num::userSingleText(v);
    const qsizetype point = format.indexOf(u'.');
    const int decimals = point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
    return FormatFixed(std::min(decimals, 30), v);
}

// Labels longer than this many characters (a sign apart) are written with
// an exponent when that is shorter: "2E-09" for "0.0000000020".
constexpr qsizetype LongestFixedLabel = 6;

// v with an exponent, in so many significant figures, trailing zeros
// dropped: "-1.5E-09".
QString exponentText(double v, int figures) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                 std::clamp(figures - 1, 0, 16));
    const QString t = QString::fromLatin1(buf, r.ptr - buf);
    const qsizetype e = t.indexOf(u'e');
    QString mantissa = t.left(e);
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0')) mantissa.chop(1);
        if (mantissa.endsWith(u'.')) mantissa.chop(1);
    }
    const int power = t.mid(e + 1).toInt();
    return mantissa + (power < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QString::number(std::abs(power)).rightJustified(2, u'0');
}

// The labels of a scale's ticks, "" for the ticks without one: every n-th
// tick is labelled, n the whole number nearest to major / minor. When the
// longest label in the scale's format is too long, every label is written
// with an exponent instead, in the figures down to the labelled step, so
// that neighbours still read apart.
std::vector<QString> axisLabels(double lo, double hi, double major, double minor,
                                const QString& format) {
    const Chart::ScaleTicks ticks = Chart::scaleTicks(lo, hi, major, minor);
    std::vector<QString> labels(static_cast<size_t>(ticks.count));
    qsizetype longest = 0;
    for (int i = 0; i < ticks.count; ++i) {
        if (!ticks.labelled(i)) continue;
        QString& t = labels[static_cast<size_t>(i)];
        t = axisLabel(ticks.value(i), format);
        longest = std::max(longest, t.size() - (t.startsWith(u'-') ? 1 : 0));
    }
    if (longest <= LongestFixedLabel || !(major > 0)) return labels;
    const int stepPower = static_cast<int>(std::floor(std::log10(static_cast<double>(major)) + 1e-6));
    std::vector<QString> raised(labels.size());
    qsizetype longestRaised = 0;
    for (int i = 0; i < ticks.count; ++i) {
        if (!ticks.labelled(i)) continue;
        // A tick's value is a whole number of steps: rounded to them, the
        // sums leave no trace.
        const double v = std::round(ticks.value(i) / major) * major;
        QString& t = raised[static_cast<size_t>(i)];
        if (v == 0) {
            t = QStringLiteral("0");
        } else {
            const int power = static_cast<int>(std::floor(std::log10(std::fabs(v)) + 1e-9));
            t = num::userText(exponentText(v, std::max(1, power - stepPower + 1)));
        }
        longestRaised = std::max(longestRaised, t.size() - (t.startsWith(u'-') ? 1 : 0));
    }
    return longestRaised < longest ? raised : labels;
}

} // namespace

// ------------------------------------------------------------- transforms

int32_t Chart::PctToX(double p) const {
    return pixel(static_cast<double>(ox) + static_cast<double>(iWidth) * p / 100.0f);
}

int32_t Chart::PctToY(double p) const {
    return pixel(static_cast<double>(oy) + static_cast<double>(iHeight) * p / 100.0f);
}

int32_t Chart::PctToWidth(double p) const {
    return pixel(static_cast<double>(iWidth) * p / 100.0f);
}

int32_t Chart::PctToHeight(double p) const {
    return pixel(static_cast<double>(iHeight) * p / 100.0f);
}

int32_t Chart::DataToX(double x) const {
    if (fXMax == fXMin) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    return pixel(static_cast<double>(iPlotLeft) +
                 (x - fXMin) * static_cast<double>(iPlotRight - iPlotLeft) / (fXMax - fXMin));
}

int32_t Chart::DataToY(double y) const {
    if (fYMax == fYMin) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    return pixel(static_cast<double>(iPlotBottom) +
                 (y - fYMin) * static_cast<double>(iPlotTop - iPlotBottom) / (fYMax - fYMin));
}

int32_t Chart::ProbToY(double p) const {
    const double z = NormalInverse(p);
    if (fYMax == fYMin) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    return pixel(static_cast<double>(iPlotBottom) +
                 (z - fYMin) * static_cast<double>(iPlotTop - iPlotBottom) / (fYMax - fYMin));
}

// ------------------------------------------------------------- scales

void Chart::SetScaling() {
    iPlotLeft = PctToX(12);
    iPlotBottom = PctToY(100.0f - 5.0f * iLinesBelow);
    iPlotRight = PctToX(92);
    iPlotTop = plotTopUnder(iLinesAbove);
    iAxisY = iPlotBottom;
}

// ------------------------------------------------------------- caption lines

// A cell's lines keep their share of it (the title 6 %, each line 5 %) where
// that holds a line of their font; in a smaller cell, where the fonts stay
// legible, each line takes its font's height and a gap instead, and the
// plot gives up the room.

int32_t Chart::axisFontHeight() const {
    return std::max(PctToHeight(5 * 0.75f), legibleHeight());
}

int32_t Chart::captionGap() const {
    return std::max(1, nearest(2 * drawState().PixelUnits));
}

// The foot of the title's glyphs, which stand at the cell's top.
int32_t Chart::titleFoot() const {
    return oy + textPadY() + std::max(PctToHeight(6 * 0.75f), legibleHeight());
}

// The first caption line starts a device pixel under the title: the
// title's larger font keeps the two apart enough.
int32_t Chart::captionBaseline(double line) const {
    const int32_t font = axisFontHeight();
    const double stacked = titleFoot() + std::max(1, nearest(drawState().PixelUnits)) + font * 4 / 5 +
                           static_cast<double>(line - 1) * (font + captionGap());
    return std::max(PctToY(3.5f + 5.0f * line), nearest(stacked));
}

int32_t Chart::plotTopUnder(double lines) const {
    const double stacked = titleFoot() + std::max(1, nearest(drawState().PixelUnits)) +
                           static_cast<double>(lines) * (axisFontHeight() + captionGap());
    return std::max(PctToY(6.0f + 5.0f * lines), nearest(stacked));
}

int32_t Chart::captionFoot(int line) const {
    const int32_t stacked = oy + iHeight - textPadY() - line * (axisFontHeight() + captionGap());
    return std::min(PctToY(100.0f - 5.0f * static_cast<double>(line)), stacked);
}

QString Chart::GetScale(double& fmin, double& fmax, double& fMajor, double& fMinor) {
    // A range that holds nothing (its ends still apart the wrong way round,
    // or not numbers) gets the scale 0 .. 1.
    if (!std::isfinite(fmin) || !std::isfinite(fmax) || fmin > fmax) {
        fmin = 0;
        fmax = 1;
    }
    // Flat data gets a unit either way of its value; so do ends that agree
    // to ten figures: they are one value rounded apart (the predicted values
    // of a fit that found no effect), and a scale of their difference would
    // need labels of sixteen figures, steps too many out from 0 to count.
    const double size = std::max(std::fabs(fmin), std::fabs(fmax));
    if (fmax - fmin <= size * 1e-10) {
        const double mid = fmin + (fmax - fmin) / 2;
        fmin = mid - 1;
        fmax = mid + 1;
    }
    // A range narrower than 64 steps of double precision at its values (flat
    // data far from 0) is widened about its middle, so that every step of
    // the scale, minor ones too, moves the value. The values are doubles: a
    // quarter million that varies by hundredths keeps a scale of hundredths.
    const double far = std::max(std::fabs(fmin), std::fabs(fmax));
    const double narrowest = 64.0 * (std::nextafter(far, INFINITY) - far);
    if (static_cast<double>(fmax) - fmin < narrowest) {
        const double mid = (static_cast<double>(fmin) + fmax) / 2;
        fmin = static_cast<double>(mid - narrowest / 2);
        fmax = static_cast<double>(mid + narrowest / 2);
    }

    double raw = (fmax - fmin) / 7.0f;
    if (!std::isnormal(raw)) {
        // Ends too close together for double precision to tell apart.
        fmin -= 1;
        fmax += 1;
        raw = (fmax - fmin) / 7.0f;
    }
    int e = 0, minorSteps = 2;
    const auto step = static_cast<double>(NiceStep(raw, minorSteps, e));

    // The count of steps below fmin may pass 16 bits: it is held wider.
    const double k = std::floor(static_cast<double>(fmin / step));
    fmin = static_cast<double>(k * step);
    double v = fmin;
    for (int i = 0; v < fmax && i < MaxTicks; ++i)
        v += step;
    fmax = v;
    fMajor = step;
    fMinor = step / static_cast<double>(minorSteps);

    QString format = QStringLiteral("#########0");
    if (e < 0) format += u'.' + QString(-e, u'0');
    return format;
}

double Chart::NiceStep(double seventh, int& minorSteps, int& power) {
    power = static_cast<int>(std::floor(std::log(seventh) / std::log(10.0)));
    const double m = seventh / std::pow(10.0, power);
    double mantissa = 1;
    minorSteps = 2;
    if (m > 5) {
        minorSteps = 5;
        ++power;
    } else if (m > 2) {
        mantissa = 5;
        minorSteps = 5;
    } else if (m > 1) {
        mantissa = 2;
    }
    return mantissa * std::pow(10.0, power);
}

QString Chart::plotScale(double& lo, double& hi, double& major, double& minor, int32_t pixels) {
    const QString format = GetScale(lo, hi, major, minor);
    keepMarkersOffFrame(lo, hi, major, pixels, &lo == &fXMin);
    return format;
}

void Chart::keepMarkersOffFrame(double& lo, double& hi, double major, int32_t pixels, bool across) {
    // The values drawn with a marker.
    double dataLo = INFINITY, dataHi = -INFINITY;
    for (const DataPoint& dp : DataPoints) {
        if (dp.iDotType == 0 || !(dp.fY > MissingValue)) continue;
        const double v = across ? dp.fX : dp.fY;
        dataLo = std::min(dataLo, v);
        dataHi = std::max(dataHi, v);
    }
    // A value at an end of the range would have part of its marker outside
    // the frame: the range takes another step there (whole steps, so that
    // the labels stay on their round values). The widest marker (the
    // triangle) reaches 1.7 radii across, the tallest (the diamond) 1.5 up
    // and down (DrawMarker).
    // Two steps at the most, or a quarter of the range's steps where they
    // are many (runs across a narrow plot).
    const double room = nearest((across ? 1.7 : 1.5) * markerRadius()) + 1;
    const double steps = major > 0 ? (hi - lo) / major : 0;
    const int most = std::max(2, static_cast<int>(steps / 4));
    for (int i = 0; i < most && major > 0 && pixels > 0 && hi > lo; ++i) {
        const double perUnit = pixels / (static_cast<double>(hi) - lo);
        // A value a rounding away beyond an end sits on the frame as well.
        const bool top = std::fabs(hi - dataHi) * perUnit < room;
        const bool bottom = std::fabs(dataLo - lo) * perUnit < room;
        if (!top && !bottom) break;
        if (top) hi += major;
        if (bottom) lo -= major;
    }
}

void Chart::KeepYMarkersOffFrame() {
    if (fYMajor > 0) keepMarkersOffFrame(fYMin, fYMax, fYMajor, iPlotBottom - iPlotTop, false);
}

void Chart::SetupContourScales(double xMin, double xMax, double yMin, double yMax) {
    fXMin = xMin;
    fXMax = xMax;
    fYMin = yMin;
    fYMax = yMax;
    GetScale(fXMin, fXMax, fXMajor, fXMinor);
    GetScale(fYMin, fYMax, fYMajor, fYMinor);
    fXMin = xMin;
    fXMax = xMax;
    fYMin = yMin;
    fYMax = yMax;
}

void Chart::SetXRange() {
    fXMin = 1e9f;
    fXMax = -1e9f;
    for (const DataPoint& dp : DataPoints) {
        if (dp.fX < fXMin) fXMin = dp.fX;
        if (dp.fX > fXMax) fXMax = dp.fX;
    }
}

// A chart to which no value was added still gets a Y scale, 0 .. 1, and
// equal ends one unit either way.
void Chart::ensureYRange() {
    if (fYMin > fYMax) {
        fYMin = 0;
        fYMax = 1;
    }
    if (fYMin == fYMax) {
        fYMin -= 1;
        fYMax += 1;
    }
}

namespace {

// The widest of a scale's labels in the current font.
int32_t widestOf(const std::vector<QString>& labels) {
    Canvas& canvas = drawCanvas();
    int32_t widest = 0;
    for (const QString& label : labels)
        if (!label.isEmpty()) widest = std::max(widest, canvas.textExtent(label).width);
    return widest;
}

// The labels of a thinned scale in the decimals its shown values need:
// the zeros after the decimal point that every one of them ends with are
// dropped ("4999999.44" and "4999999.46" for "4999999.440" and
// "4999999.460", "2" and "4" for "2.0" and "4.0"). Labels with an exponent
// stay as they are.
void dropSharedZeros(std::vector<QString>& labels) {
    const QChar point = num::userDecimalPoint();
    const auto all = [&](const auto& test) {
        return !labels.empty() && std::all_of(labels.begin(), labels.end(), test);
    };
    if (!all([&](const QString& t) { return t.contains(point) && !t.contains(u'E'); })) return;
    while (all([](const QString& t) { return t.endsWith(u'0'); }))
        for (QString& t : labels) t.chop(1);
    if (all([&](const QString& t) { return t.endsWith(point); }))
        for (QString& t : labels) t.chop(1);
}

} // namespace

// The widest label of the Y scale in the axis font (size 5).
int32_t Chart::widestYLabel() {
    SetFontSize(5);
    return widestOf(axisLabels(fYMin, fYMax, fYMajor, fYMinor, sYFormat));
}

int32_t Chart::widestXLabel() {
    if (xAxisCount >= 1) return 0;
    double lo = fXMin, hi = fXMax, major = fXMajor, minor = fXMinor;
    QString format = sXFormat;
    if (major == 0) {
        format = GetScale(lo, hi, major, minor);
        keepMarkersOffFrame(lo, hi, major, iPlotRight - iPlotLeft, true);
    }
    SetFontSize(5);
    return widestOf(axisLabels(lo, hi, major, minor, format));
}

void Chart::SetYScale() {
    ensureYRange();
    if (fYMajor == 0) sYFormat = plotScale(fYMin, fYMax, fYMajor, fYMinor, iPlotBottom - iPlotTop);
    int32_t left = ox + textPad();
    if (!sYlabel.isEmpty()) {
        SetFontSize(5);
        // The title is drawn turned upwards, a little in from the cell's
        // edge: its height is its width.
        left = ox + PctToHeight(1) + drawCanvas().textExtent(sYlabel).height +
               textGap();
    }
    iPlotLeft = pixel(static_cast<double>(left) + widestYLabel() + PctToWidth(1.5));
}

void Chart::FitYLabels() {
    ensureYRange();
    // The Y title's line above the plot (DrawYAxis), the last caption line,
    // stays under the line before it (the chart's title when it is the
    // first): the plot's top moves down where the caption lines above it
    // leave too little room for the title and the highest tick label
    // under it. That first: the scale is fitted to the height left.
    if (!sYlabel.isEmpty()) {
        const int32_t font = axisFontHeight();
        const int32_t above = iLinesAbove > 1 ? captionBaseline(static_cast<double>(iLinesAbove - 1)) +
                                                    (font - font * 4 / 5)
                                              : titleFoot();
        iPlotTop = std::max(iPlotTop, above + 1 + font + font * 4 / 5);
    }
    if (fYMajor == 0) {
        sYFormat = plotScale(fYMin, fYMax, fYMajor, fYMinor, iPlotBottom - iPlotTop);
    } else if (sYFormat.isEmpty()) {
        // Steps taken without their format (the contour plot's): the format
        // of the nice-number scale of the range.
        double lo = fYMin, hi = fYMax, major = 0, minor = 0;
        sYFormat = GetScale(lo, hi, major, minor);
    }
    const int32_t needed = ox + textPad() + widestYLabel() + PctToWidth(1.5);
    iPlotLeft = std::max(iPlotLeft, needed);
}

bool Chart::widenKeptYScale() {
    if (!(fYMajor > 0)) return false;
    const int32_t pixels = iPlotBottom - iPlotTop;
    double lo = fYMin, hi = fYMax;
    keepMarkersOffFrame(lo, hi, fYMajor, pixels, false);
    if (lo == fYMin && hi == fYMax) return false;
    // Only a widening that clears them: one that does not would grow the
    // scale again at every drawing. In a low plot each step taken moves
    // the markers little, and a few more widenings may be needed to clear
    // them.
    bool clear = false;
    for (int more = 0; more < 8 && !clear; ++more) {
        double lo2 = lo, hi2 = hi;
        keepMarkersOffFrame(lo2, hi2, fYMajor, pixels, false);
        clear = lo2 == lo && hi2 == hi;
        lo = lo2;
        hi = hi2;
    }
    if (!clear) return false;
    fYMin = lo;
    fYMax = hi;
    return true;
}

// ------------------------------------------------------------- axes

void Chart::DrawXAxis() {
    const ChartStyle& s = drawStyle();
    if (xAxisCount > 0) fXMajor = 1;
    if (fXMajor == 0) sXFormat = plotScale(fXMin, fXMax, fXMajor, fXMinor, iPlotRight - iPlotLeft);
    DrawLine(iPlotLeft, iAxisY, iPlotRight, iAxisY, s.ChartAxes);
    if (!sXlabel.isEmpty()) {
        SetFontSize(5);
        DrawText(nearest((iPlotLeft + iPlotRight) / 2.0), PctToY(100), sXlabel, AlignBottomCentre,
                 s.ChartAxisText);
    }
}

void Chart::DrawYAxis(bool bVertical) {
    const ChartStyle& s = drawStyle();
    ensureYRange();
    if (fYMajor == 0) sYFormat = plotScale(fYMin, fYMax, fYMajor, fYMinor, iPlotBottom - iPlotTop);
    DrawLine(iPlotLeft, iPlotBottom, iPlotLeft, iPlotTop, s.ChartAxes);
    if (sYlabel.isEmpty()) return;
    if (bVertical) {
        drawState().TextAngle = 900;
        SetFontSize(5);
        DrawText(PctToX(4), nearest((iPlotTop + iPlotBottom) / 2.0), sYlabel, AlignBaseCentre,
                 s.ChartAxisText);
        drawState().TextAngle = 0;
    } else {
        // A line of the axis font above the plot, ending at its left edge:
        // clear of the highest tick label below it and of the caption line
        // above it. A title too wide for the margin runs on over the plot.
        SetFontSize(5);
        DrawText(iPlotLeft, iPlotTop - axisFontHeight(), sYlabel, AlignBaseRight, s.ChartAxisText);
    }
}

void Chart::DrawYAxisScaled(bool bMinor) {
    const ChartStyle& s = drawStyle();
    DrawLine(iPlotLeft, iPlotBottom, iPlotLeft, iPlotTop, s.ChartAxes);
    if (!sYlabel.isEmpty()) {
        drawState().TextAngle = 900;
        SetFontSize(5);
        DrawText(ox + PctToHeight(1), nearest((iPlotTop + iPlotBottom) / 2.0), sYlabel,
                 AlignTopCentre, s.ChartAxisText);
        drawState().TextAngle = 0;
    }
    DrawYScale(bMinor);
}

void Chart::DrawCategoryAxes() {
    const ChartStyle& s = drawStyle();
    SetYScale();
    DrawRect(iPlotLeft, iPlotTop, iPlotRight, iPlotBottom, s.ChartArea, s.ChartArea);
    SetCategoryRange();
    DrawYAxisScaled(true);
    DrawXAxis();
}

void Chart::SetCategoryRange() {
    fXMin = 0;
    fXMax = xAxisCount;
    keepMarkersOffFrame(fXMin, fXMax, 1, iPlotRight - iPlotLeft, true);
}

void Chart::DrawYScale(bool bMinor) {
    const ChartStyle& s = drawStyle();
    SetFontSize(5);
    const std::vector<QString> labels = axisLabels(fYMin, fYMax, fYMajor, fYMinor, sYFormat);
    const ScaleTicks ticks = scaleTicks(fYMin, fYMax, fYMajor, fYMinor);
    const int32_t major = PctToWidth(1.5);
    const int32_t minor = PctToWidth(0.75);
    // Labels closer than a line of their font (a low plot in a small cell)
    // are shown on every second, fifth, tenth, ... labelled tick, on the
    // multiples of that many steps.
    int shown = 1;
    if (const int32_t room = std::abs(DataToY(fYMin + fYMajor) - DataToY(fYMin)); room > 0)
        shown = niceStep(static_cast<double>(drawState().FontHeight + 1) / room);
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        const double v = ticks.value(i);
        const int32_t y = DataToY(v);
        if (ticks.labelled(i)) {
            if (std::llround(static_cast<double>(v) / fYMajor) % shown == 0)
                DrawText(iPlotLeft - major, y, labels[static_cast<size_t>(i)], AlignBaseRight,
                         s.ChartAxisText, TextPlace::Fixed, TextRoom{ox, iPlotLeft - major});
            DrawLine(iPlotLeft, y, iPlotLeft - major, y, s.ChartAxes);
        } else if (bMinor) {
            DrawLine(iPlotLeft, y, iPlotLeft - minor, y, s.ChartAxes);
        }
    }
}

void Chart::DrawXScale(bool bMinor) {
    if (xAxisCount >= 1) return;
    const ChartStyle& s = drawStyle();
    // A tick that cannot be placed is left out; the others are drawn.
    try {
        SetFontSize(5);
    } catch (const std::exception&) {
    }
    const std::vector<QString> labels = axisLabels(fXMin, fXMax, fXMajor, fXMinor, sXFormat);
    const ScaleTicks ticks = scaleTicks(fXMin, fXMax, fXMajor, fXMinor);
    // Labels too wide for the room between labelled ticks are shown on
    // every second, fifth, tenth, ... of them, on the multiples of that many
    // steps; where that would leave fewer than two on the scale, every n-th
    // from the first labelled tick on, n as small as keeps them apart.
    // Where even that leaves one label alone, the labels stand on two lines
    // by turns, so that those on a line are twice as far apart, where the
    // second line meets no text of the chart. Where that line has no room
    // either, every n-th label stands on the one line, in the decimals the
    // values shown need, those at the ends moved in from the cell's edges
    // over their ticks (apartAtTheEdges).
    int shown = 1;
    int64_t from = 0;
    int32_t second = 0; // the second line's drop; 0: one line
    // The labels shown where the rules above keep fewer than two: each
    // tick's text, empty where it has none, and their font.
    std::vector<QString> chosen;
    int32_t chosenFont = 0;
    try {
        Canvas& canvas = drawCanvas();
        int32_t widest = 0, tall = 0;
        std::vector<int32_t> widths(labels.size(), 0);
        for (size_t i = 0; i < labels.size(); ++i)
            if (!labels[i].isEmpty()) {
                const CanvasSize e = canvas.textExtent(labels[i]);
                widths[i] = e.width;
                widest = std::max(widest, e.width);
                tall = std::max(tall, e.height);
            }
        // A label that would reach past the cell's edge is not shown: it
        // counts for none of the scale's labels.
        const auto fits = [&](int i) {
            const int32_t x = DataToX(ticks.value(i)), half = (widths[static_cast<size_t>(i)] + 1) / 2;
            return x - half >= ox + textPad() && x + half <= ox + iWidth - textPad();
        };
        const int32_t room = std::abs(DataToX(fXMin + fXMajor) - DataToX(fXMin));
        // Neighbouring labels keep at least half a line's height apart.
        const int32_t apart = std::max(textGap(), drawState().FontHeight / 2);
        if (room > 0) {
            const double needed = static_cast<double>(widest + apart) / room;
            std::vector<int64_t> steps;
            std::vector<int32_t> places;
            for (int i = 0; i < static_cast<int>(labels.size()); ++i)
                if (ticks.labelled(i) && fits(i)) {
                    steps.push_back(std::llround(ticks.value(i) / fXMajor));
                    places.push_back(DataToX(ticks.value(i)));
                }
            // Whether the labels on every n-th step from `first` on stand
            // apart where their ticks are drawn: n times a step's room,
            // rounded to pixels, is not their distance (three steps of 16.5
            // pixels, 17 rounded, are 49 pixels, not 51), and the row keeps
            // each label whole only within half way to its neighbours.
            const auto apartEvery = [&](int64_t n, int64_t first) {
                std::optional<int32_t> last;
                for (size_t j = 0; j < steps.size(); ++j) {
                    if ((steps[j] - first) % n != 0) continue;
                    if (!last) {
                        last = places[j];
                        continue;
                    }
                    const int32_t between = std::abs(places[j] - *last);
                    if (between < widest + apart || widest > 2 * centredHalfRoom(between)) return false;
                    last = places[j];
                }
                return true;
            };
            const auto shownFrom = [&](int64_t n, int64_t first) {
                return std::count_if(steps.begin(), steps.end(), [&](int64_t k) { return (k - first) % n == 0; });
            };
            shown = niceStep(needed);
            while (shown < MaxTicks && !apartEvery(shown, 0)) shown = niceStep(shown + 1);
            bool two = shownFrom(shown, 0) >= 2;
            if (!two && steps.size() >= 2) {
                const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
                int least = std::max(1, static_cast<int>(std::ceil(needed - 1e-9)));
                while (least <= *hi - *lo && !apartEvery(least, *lo)) ++least;
                int byTurns = std::max(1, static_cast<int>(std::ceil(needed / 2 - 1e-9)));
                while (byTurns <= *hi - *lo && !(apartEvery(2 * byTurns, *lo) && apartEvery(2 * byTurns, *lo + byTurns)))
                    ++byTurns;
                if (*hi - *lo >= least) {
                    shown = least;
                    from = *lo;
                    two = true;
                } else if (*hi - *lo >= byTurns && tall > 0) {
                    const int32_t down = iAxisY + PctToHeight(1.5);
                    const int32_t drop = tall + 1;
                    const QRect line(QPoint(ox, down + drop), QPoint(ox + iWidth - 1, down + drop + tall - 1));
                    const std::vector<QRect> texts = GatheredTextBoxes();
                    SetFontSize(5);
                    const bool clear = line.bottom() < oy + iHeight - textPadY() &&
                                       std::none_of(texts.begin(), texts.end(),
                                                    [&](const QRect& r) { return r.intersects(line); });
                    if (clear) {
                        shown = byTurns;
                        from = *lo;
                        second = drop;
                        two = true;
                    }
                }
            }
            if (!two) chosen = apartAtTheEdges(labels, ticks, chosenFont);
        }
    } catch (const std::exception&) {
    }
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        try {
            const double v = ticks.value(i);
            const int32_t x = DataToX(v);
            if (ticks.labelled(i)) {
                const int32_t down = iAxisY + PctToHeight(1.5);
                DrawLine(x, iAxisY, x, down, s.ChartAxes);
                const auto step = static_cast<int64_t>(std::llround(static_cast<double>(v) / fXMajor));
                if (!chosen.empty()) {
                    if (!chosen[static_cast<size_t>(i)].isEmpty()) {
                        SetChartFont(chosenFont);
                        DrawText(x, down, chosen[static_cast<size_t>(i)], AlignTopCentre, s.ChartAxisText,
                                 TextPlace::Fixed);
                        SetFontSize(5);
                    }
                } else if ((step - from) % shown == 0) {
                    const int32_t y = ((step - from) / shown) % 2 ? down + second : down;
                    DrawText(x, y, labels[static_cast<size_t>(i)], AlignTopCentre, s.ChartAxisText,
                             TextPlace::Fixed);
                }
            } else if (bMinor) {
                DrawLine(x, iAxisY, x, iAxisY + PctToHeight(0.75), s.ChartAxes);
            }
        } catch (const std::exception&) {
        }
    }
}

std::vector<QString> Chart::apartAtTheEdges(const std::vector<QString>& labels, const ScaleTicks& ticks,
                                            int32_t& font) {
    Canvas& canvas = drawCanvas();
    const int32_t own = drawState().FontHeight;
    const int32_t cellLo = ox + textPad(), cellHi = ox + iWidth - textPad();
    // The labelled ticks within the cell's room for texts, each with its
    // multiple of the step.
    struct Tick {
        int index;
        int64_t step;
        int32_t x;
    };
    std::vector<Tick> all;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        if (!ticks.labelled(i) || labels[static_cast<size_t>(i)].isEmpty()) continue;
        const double v = ticks.value(i);
        const int32_t x = DataToX(v);
        if (x >= cellLo && x <= cellHi) all.push_back({i, std::llround(v / fXMajor), x});
    }
    if (all.size() < 2) return {};
    const int64_t span = all.back().step - all.front().step;
    // Whether the labels of these ticks, in the current font, each stand
    // over its tick in its room of the row (half way to its nearer
    // neighbour, less half a gap, and within the cell: Chart::fitRow's), and
    // neighbours keep half a line apart where they stand.
    const auto standApart = [&](const std::vector<Tick>& row, const std::vector<QString>& texts) {
        const int32_t apart = std::max(textGap(), drawState().FontHeight / 2);
        int32_t lastEnd = INT32_MIN;
        for (size_t j = 0; j < row.size(); ++j) {
            const int32_t x = row[j].x;
            int32_t half = INT32_MAX;
            if (j > 0) half = std::min(half, centredHalfRoom(x - row[j - 1].x));
            if (j + 1 < row.size()) half = std::min(half, centredHalfRoom(row[j + 1].x - x));
            const int32_t lo = std::max(cellLo, x - half), hi = std::min(cellHi, x + half);
            const int32_t width = canvas.textExtent(texts[j]).width;
            if (width > hi - lo) return false;
            // Placed as the row places it: centred on its tick, moved in
            // only as far as its room asks.
            const int32_t start = std::clamp(x - nearest(0.5 * width), lo, hi - width);
            if (j > 0 && start - lastEnd < apart) return false;
            lastEnd = start + width;
        }
        return true;
    };
    for (int32_t h = own; h >= smallestFont(own); --h) {
        SetChartFont(h);
        // Every n-th tick, as few steps apart as keeps two labels: on round
        // values first (the multiples of n steps, n of 1, 2, 5, 10, ...),
        // else, n as small as holds two, on the phase of n that shows the
        // most, and of those the one that needs the fewest figures.
        for (const bool round : {true, false}) {
            for (int64_t n = 1; n <= span; n = round ? niceStep(static_cast<double>(n) + 1) : n + 1) {
                std::vector<QString> best;
                size_t bestCount = 1;
                qsizetype bestFigures = 0;
                for (int64_t phase = 0; phase < (round ? 1 : n); ++phase) {
                    std::vector<Tick> row;
                    for (const Tick& t : all)
                        if (((t.step - phase) % n + n) % n == 0) row.push_back(t);
                    if (row.size() < bestCount) continue;
                    std::vector<QString> texts;
                    for (const Tick& t : row) texts.push_back(labels[static_cast<size_t>(t.index)]);
                    dropSharedZeros(texts);
                    const qsizetype figures = texts.front().size();
                    if (row.size() == bestCount && (best.empty() || figures >= bestFigures)) continue;
                    if (!standApart(row, texts)) continue;
                    best.assign(labels.size(), QString());
                    for (size_t j = 0; j < row.size(); ++j) best[static_cast<size_t>(row[j].index)] = texts[j];
                    bestCount = row.size();
                    bestFigures = figures;
                }
                if (!best.empty()) {
                    font = h;
                    SetChartFont(own);
                    return best;
                }
            }
        }
    }
    SetChartFont(own);
    return {};
}

namespace {

struct Limit {
    double value;
    QString name;
    CanvasColour colour;
    int32_t y = 0;
};

std::vector<Limit> limitsOf(const Chart& c, const ChartStyle& s) {
    std::vector<Limit> limits;
    if (c.fUpperLimit > MissingValue) limits.push_back({c.fUpperLimit, QStringLiteral("UDL"), s.ChartLimits});
    if (c.fCentreLine > MissingValue) limits.push_back({c.fCentreLine, QStringLiteral("Mean"), s.ChartMeanLine});
    if (c.fLowerLimit > MissingValue) limits.push_back({c.fLowerLimit, QStringLiteral("LDL"), s.ChartLimits});
    return limits;
}

} // namespace

std::vector<QString> Chart::limitNames() const {
    std::vector<QString> names;
    for (const Limit& l : limitsOf(*this, ChartStyle{})) names.push_back(l.name);
    return names;
}

// The names of the limits stand whole in the axis font right of the plot:
// the plot's right edge moves left as far as the widest of them needs.
void Chart::FitLimitNames() {
    SetFontSize(5);
    int32_t widest = 0;
    for (const Limit& l : limitsOf(*this, drawStyle()))
        widest = std::max(widest, drawCanvas().textExtent(l.name).width);
    if (widest > 0) iPlotRight = std::min(iPlotRight, ox + iWidth - textPad() - textGap() - widest);
}

// The limits as dashed lines across the plot, each named in the right
// margin level with its line, all in the axis font: baselines a third of
// the font under the lines put the names' middles on them, a line of the
// font apart at the least, and the lowest name inside the cell. A limit not
// set is left out.
void Chart::DrawLimits() {
    const ChartStyle& s = drawStyle();
    std::vector<Limit> limits = limitsOf(*this, s);
    for (Limit& l : limits) {
        l.y = DataToY(l.value);
        DrawDashedLine(iPlotLeft, l.y, iPlotRight, l.y, l.colour);
    }
    SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    std::stable_sort(limits.begin(), limits.end(), [](const Limit& a, const Limit& b) { return a.y < b.y; });
    std::vector<int32_t> base;
    for (const Limit& l : limits)
        base.push_back(std::max(l.y + font / 3, base.empty() ? INT32_MIN : base.back() + font + 1));
    const int32_t lowest = oy + iHeight - textPadY() - font / 5;
    if (!base.empty() && base.back() > lowest) {
        const int32_t up = base.back() - lowest;
        for (int32_t& b : base) b -= up;
    }
    const int32_t from = iPlotRight + textGap();
    for (size_t i = 0; i < limits.size(); ++i)
        DrawText(from, base[i], limits[i].name, AlignBaseLeft, s.ChartAxisText, TextPlace::Fixed,
                 {from, std::max(from + drawCanvas().textExtent(limits[i].name).width, ox + iWidth - textPad()), false});
}

} // namespace vx
