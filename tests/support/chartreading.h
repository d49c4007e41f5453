#pragma once
// Reading back what a chart page drew, from its recording: the texts where
// they stand, and what each chart shows of the names of its categories,
// groups, series and limits.
//
//   std::vector<ReadText> texts = readTexts(ops, measured);
//   for (const ChartNameRow& row : expectedNames(chart)) {
//       const NameReading r = readNames(texts, row);   // missing, alike, ...
//   }
//
// A name counts as shown when the drawing holds it whole: on one line, on
// up to three lines one under the other (a text broken between words), or
// turned; or through a key: its mark drawn and an entry "mark = name" (its
// lines after the first indented) naming it whole; or, where a cell is too
// small for either, by a shortening that keeps what tells it from the other
// names of its row ("...Süd..."), which is told apart as such.

#include "charts/chart.h"
#include "charts/recordingcanvas.h"

#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vx::test {

// A recorded text where it stands: its glyphs' box (the font's height,
// four fifths above the baseline) turned about its reference point, as the
// recording measured it or (`measured`) as the image and printer canvases do.
struct ReadText {
    const CanvasOp* op = nullptr;
    std::array<QPointF, 4> corners{};
    QRectF bounds;
};
ReadText readText(const CanvasOp& op, bool measured);
std::vector<ReadText> readTexts(const std::vector<const CanvasOp*>& ops, bool measured);

// Whether a text shortened with "..." stands for the name: the pieces
// between the dots are its start, its end and pieces of it in between, in
// order (what is left once a shared start or end is dropped).
bool shortenedFrom(const QString& shown, const QString& name);

// The names a chart of its kind shows, row by row: the categories (level
// names; the bars of a Pareto chart; the levels a residual chart labels),
// the groups of them, the series, and the decision limits. `step` is the
// narrowest distance between two neighbours of a row in data units along
// X (0 for names that are not along X).
struct ExpectedNames {
    std::string what;
    QStringList names;
    double step = 0;
};
std::vector<ExpectedNames> expectedNames(const Chart& c);

// Whether a cell of w x h device units (px of them to a screen's pixel) has
// room for every name of the row: not where their places stand too close for
// a name of a few letters in the least legible font (eight pixels) and a
// list of them, one such line each, would take more than half the cell.
bool roomForNames(const ExpectedNames& row, const Chart& c, double w, double h, double px);

// The lines a key's entry goes on in under its first one: up to two,
// indented past its mark by no more than a longer mark would take, in its
// font, each at most `apart` under the line above it; a line that starts an
// entry of its own (`lead`) is none of them.
std::vector<const CanvasOp*> keyEntryLines(const std::vector<ReadText>& texts, const CanvasOp& entry,
                                           const QRegularExpression& lead, int32_t apart);

// The key of a chart's texts: each entry's mark ("1", "A") with the names
// its entry gives, its first line "mark = ..." read alone and with each
// line after it, indented, in its font, and, under a line "start ... end:",
// with what the names share around the entry's text. The entries' first
// lines go to `entries` where it is given.
std::map<QString, QStringList> readKey(const std::vector<ReadText>& texts,
                                       std::set<const CanvasOp*>* entries = nullptr);

struct NameReading {
    QStringList missing;   // not shown in any of the ways above
    QStringList shortened; // shown by what tells it apart only
    QStringList keyed;     // shown through the key
    QStringList alike;     // "a | b": two names shown alike
    std::vector<int32_t> fonts; // the font heights the row's names stand in
};
// What the texts of one chart (those in its cell) show of a row's names.
NameReading readNames(const std::vector<ReadText>& texts, const ExpectedNames& row);

} // namespace vx::test
