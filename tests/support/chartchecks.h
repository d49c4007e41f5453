#pragma once
// The checks of a drawn chart page, read from its recording: every text
// inside its cell with a margin, none on another, none on a marker, a line,
// a tick or the frame; every marker of a visible size and off the frame;
// no text across the edge of its plot area (inside it, or outside
// clear of it); texts of one axis or one row in one size, none below a legible size;
// labels of different values reading differently, numbers never cut, every
// figure of a tick label or a limit read-out its value rounded; and every
// name of a category, a group, a series or a limit shown (chartreading.h).
//
//   page.gphStart(); ... fill the page ...
//   for (const PageTarget& t : pageTargets())
//       for (const PageFault& f : drawAndCheckPage(page, t, style)) ...

#include "charts/chartstyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {
class ChartPage;
}

namespace vx::test {

// The canvases and sizes a page is drawn for.
struct PageTarget {
    const char* name;
    int32_t width, height;
    int32_t target;
    bool measured; // texts measured as the image, printer and metafile canvases do
    double dpi;    // of the page's units; a screen's pixels are 96 an inch
};

// The first-run window, a 1,000 x 740 pane (recorded, measured as images and
// as a metafile) and a printed page.
const std::vector<PageTarget>& pageTargets();

// What a check found: the chart (its place among the page's visible
// charts), its kind, which check, and the words.
enum class PageCheck { Cell, Missing, Margin, Overlap, OnMark, Marker, Frame, Size, ReadsApart, Figures, Names, PlotEdge };
const char* checkName(PageCheck c);

struct PageFault {
    size_t chart;
    int32_t kind;
    PageCheck check;
    std::string text;
};

// Draws the page's visible charts for the target in the style and returns
// what the checks found.
std::vector<PageFault> drawAndCheckPage(ChartPage& page, const PageTarget& target, const ChartStyle& s);

} // namespace vx::test
