#pragma once
// How the names a chart shows for its categories, groups and series find
// room: the rules, apart from any canvas (the texts are measured through a
// function), so that they hold alike on the screen, the printer and in files.
//
// A row of names stands in one font. Where its names do not fit side by side
// in the row's own font, each wraps onto two or three lines (broken between
// words), then the names are turned to read upwards, then the font is made
// smaller, down to the least legible one, each of these tried in that order.
// Only where all of that fails is each name marked with a short key (1, 2, 3
// ... or A, B, C ... for names that are numbers) that a key under the chart
// names in full. Where the cell cannot hold that key either, the names are
// shortened to the part that tells each from the others: what they all share
// at their start and at their end is dropped, never what tells them apart.
// Places too close for even a mark each side by side take their names or
// marks in staggered lines (the chart's own steps, chartnames.cpp).

#include <QString>
#include <QStringList>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

// The width of a text in a font of the given height, in device units.
using NameMeasure = std::function<int32_t(const QString& text, int32_t height)>;

// A measure that keeps what it finds for as long as it lives: each text's
// width at each height, measured once, and how each text wraps onto so
// many lines at a height (wrapName, linesWithin), found once. For a layout
// that tries many ways with the same names; made where the texts' widths
// hold for the measure's life (one face, one canvas). Its copies share
// what it keeps.
class KeptNameMeasure {
public:
    explicit KeptNameMeasure(NameMeasure measure);
    int32_t operator()(const QString& text, int32_t height) const;

    struct Kept;
    Kept& kept() const { return *m_kept; }

private:
    std::shared_ptr<Kept> m_kept;
};

// A stretch along a row, from lo up to hi.
struct NameSpan {
    int32_t lo = 0;
    int32_t hi = 0;
    int32_t width() const { return hi - lo; }
};

struct NameRules {
    int32_t font = 0;  // the row's own font height
    int32_t floor = 0; // the least font height a name is shown in
    int32_t room = 0;  // the most the row may take across its line
    // The most turned names may take across the line: names so long that
    // they would take more read better in a smaller font or a key.
    int32_t turnRoom = INT32_MAX;
    // The gap taken off each stretch for names side by side. Turned names
    // are columns of glyphs: they stand a line's pitch apart, as the lines
    // of a wrapped name do, and may take that gap back.
    int32_t apart = 0;
    bool mayWrap = true;
    bool mayTurn = true;
    int maxLines = 3;
    // Whether a key whose whole entries find no room may state what runs of
    // its names share once, over entries of what tells them apart.
    bool mayGroup = false;
    // Whether such a key is taken where it is shallower than the entries
    // whole: where a cell's height is scarce (the marginal plots name the
    // levels of several factors and the factors too; the two-factor effects
    // plot's key takes the height its column of series needs).
    bool groupFirst = false;
    // Whether the key takes whichever of its forms (entries in columns,
    // side by side, or under what they share) is the shallowest: where the
    // plot's height is what the key takes from (the three-factor plot's box
    // in a small cell, its rows' marks one over the other).
    bool leastDepth = false;
    // Whether a line of what they share that is wider than the key may
    // stand as their shared start over "... end:" (in the three-factor plot
    // only in the layouts that try it: its rows need the height that line
    // would take).
    bool mayBreakShared = true;
    // Whether a line of what they share that is still wider than the key
    // (a shared start with no shared end, or the start of a broken line)
    // breaks between the start's words onto up to maxLines lines, the dots
    // and the shared end whole on the last, rather than the key be given
    // up (the two-factor effects plot's key, in a cell too narrow for the
    // start its levels share).
    bool mayWrapShared = false;
    // Whether a run's entries cut to what tells their names apart may read
    // as one of the key's marks ("C = E" beside the mark "E") where entries
    // that read as none would take more lines. Not where the key marks two
    // rows (the two-factor effects plot's levels and series): "1 = A" there
    // reads as the level 1 being the series A.
    bool mayReadAsMarks = true;
    // Whether, where no form of the key holds it, its entries may stand side
    // by side a digit's width apart rather than two.
    bool mayCloseUp = false;
    // Whether the entries under what their names share may start on the
    // shared part's last line, after its colon, where they fit there (the
    // three-factor plot's key, whose lines come out of its box's height).
    bool entriesAfterShared = false;
    // With that: whether a run's entries stand after the colon only where
    // all of them do. Otherwise a run broken after its first entries also
    // stands there where that takes a line less (the three-factor plot's
    // key, each line of which its depth's names may need).
    bool entriesTogether = false;
    // Where given (with none of those three allowed), set where they would
    // have laid a key's run of names otherwise: its shared line wider than
    // the key, or its first entry fitting after that line's colon. Where
    // none would, the key stands alike with them.
    bool* sharesWouldChange = nullptr;
    // Where given (and closing up not allowed), set where no form held the
    // key's entries two apart, so that entries a digit's width apart
    // (mayCloseUp) would have been tried.
    bool* closeUpWould = nullptr;
    // Where given, one a key's name: the part each is of (the factor of a
    // level); a run of names under what they share may keep to one part.
    std::vector<int> parts{};
    // The names a key's shortened names stand for, and the chart's others:
    // a shortened name ("...") breaks between its words onto lines only
    // where no line of it alone reads as one of these that the whole of it
    // does not ("G..." of "...Ofen G..." as every "Glühen ..." level).
    // Where none are given, a shortened name keeps to one line.
    std::vector<QString> readAgainst{};
};

// The pitch of the lines of a wrapped name, or of a key, in a font of that
// height: its glyphs and a gap.
int32_t nameLinePitch(int32_t height);

// The gap between names stacked one under the other, beyond the pitch of
// their lines.
int32_t nameStackGap(int32_t height);

// The font heights tried, from the row's own down to the floor.
std::vector<int32_t> nameFonts(const NameRules& rules);

// The lines of a text broken between its words into at most `lines` lines,
// the widest of them as narrow as can be.
QStringList wrapName(const QString& text, int lines, int32_t height, const NameMeasure& measure);

// The fewest lines, up to `most`, in which the text keeps to the width;
// empty when it does not in `most`.
QStringList linesWithin(const QString& text, int most, int32_t width, int32_t height, const NameMeasure& measure);

// A row laid out: its font, and how each name stands.
struct NameRowForm {
    bool fits = false;
    int32_t font = 0;
    bool turned = false;
    int lines = 1;                  // the most lines a name takes
    std::vector<QStringList> shown; // each name as it stands: its lines (one when turned)
    int32_t depth = 0;              // what the row takes across its line
    // Side by side on each of its lines in turn, each nudged off its place
    // as far as its neighbours make it, not centred on it.
    bool spread = false;
    // So, the gap between neighbours where it is narrower than the chart's
    // gap between texts (marks of a letter each); 0 for that gap.
    int32_t apart = 0;
    // One under the other, each a line's pitch below the one before, with
    // no gap between them: numbers stacked where the gaps would leave some
    // out (fitNameStack).
    bool close = false;
};

// The first form, in the order above, in which every name keeps to its own
// stretch and the row to its room; not fitting when none does.
NameRowForm fitNameRow(const std::vector<QString>& names, const std::vector<NameSpan>& stretches,
                       const NameRules& rules, const NameMeasure& measure);

// Names stacked one under the other beside their points (the names of
// series at their ends): each keeps to the width given, and all together,
// one under the other, to the room. Never turned.
NameRowForm fitNameStack(const std::vector<QString>& names, int32_t width, const NameRules& rules,
                         const NameMeasure& measure);

// Whether a text is a number, in the user's form or the stored one.
bool isNameNumber(const QString& text);

// The marks of a key for `count` names: 1, 2, 3 ... from `first`, or A, B,
// C ..., Z, AA, AB ... when `letters`.
QString keyMark(int index, bool letters);

// A key laid out: its font, its columns, and each entry's lines ("1 = "
// and the name, broken between words after its mark, the lines after the
// first indented by `indent`).
struct NameKeyForm {
    bool fits = false;
    int32_t font = 0;
    int columns = 1;
    int32_t columnWidth = 0;
    int32_t indent = 0;
    std::vector<QStringList> entries;
    int32_t depth = 0;
    // A key whose names share a start or an end states each such part once,
    // on a line "start ... end:" over the entries of the names that share
    // it, each entry "mark = " and what its name puts in place of "...",
    // entries side by side as the width holds them. Its texts, each at its
    // offset from the key's left edge and on its line; empty for a key of
    // whole entries.
    struct Placed {
        int32_t x = 0;
        int line = 0;
        QString text;
        int32_t width = 0;
    };
    std::vector<Placed> placed;

    // The width of all the key's columns or placed texts.
    int32_t width() const;
};

// The text of a key's entry before the name.
QString keyLead(const QString& mark);

// The key of the marks and names in a width and the rules' room: as many
// columns as its widest entry leaves, entries wrapped onto up to three
// lines (a shortened name only where its lines read as no other name:
// NameRules::readAgainst), the font made smaller down to the floor; where
// none of those keeps to the room, its entries one line each side by side
// as the width holds them, in the largest font that keeps to it.
NameKeyForm fitNameKey(const std::vector<QString>& marks, const std::vector<QString>& names, int32_t width,
                       const NameRules& rules, const NameMeasure& measure);

// The names shortened to what tells them apart: of each run of neighbours
// that share a start or an end, what all of the run share at their start
// and at their end, in whole words, dropped and marked with "...". A number
// is never cut (its figures all count), nor a name whose run would then read
// alike. Empty when nothing is dropped or the names would read alike. A
// shortening also never reads as one of `others` (the chart's other names).
// With `middles`, a shortening may also keep part of the shared end after
// what tells the names apart, dots on both sides, where that is shorter
// than the ways above: for names that each stand on one line (one a line
// beside the ends of series, or side by side on lines in turn), never
// broken between the words of a shortening.
std::vector<QString> tellingParts(const std::vector<QString>& names, const std::vector<QString>& others = {},
                                  bool middles = false);

// tellingParts as a layout keeps it: the parts for each set of names,
// others and way worked out once for as long as the keeper lives (one
// drawing of a chart, whose passes ask for the same names again and
// again), by the function it is given. Its copies share what it keeps.
class KeptTellingParts {
public:
    using Parts = std::function<std::vector<QString>(const std::vector<QString>& names,
                                                     const std::vector<QString>& others, bool middles)>;
    explicit KeptTellingParts(Parts parts = tellingParts);
    std::vector<QString> operator()(const std::vector<QString>& names, const std::vector<QString>& others = {},
                                    bool middles = false) const;

private:
    struct Kept;
    Parts m_parts;
    std::shared_ptr<Kept> m_kept;
};

// A run of a name's characters, "..." where it leaves some out, that keeps
// to the width in a font of that height and reads as the name alone among
// `names` and `others`: "...f Nord" of "Anpressdruck Schweißkopf Nord"
// beside "Temperatur der Vorwärmzone Nord", where "...Nord" reads as both
// and "...Schweißkopf Nord" is too wide. It keeps at least one whole word
// that not all of `names` have; of those that do, the one with the most
// whole words, then the most characters. Empty where none does.
QString tellingPiece(const QString& name, const std::vector<QString>& names, const std::vector<QString>& others,
                     int32_t width, int32_t height, const NameMeasure& measure);

// Whether a name shown shortened (its pieces between "..." its start, its
// end and pieces of it between, in order) or whole can be read as the name.
bool readsAs(const QString& shown, const QString& name);

// Whether a name broken onto these lines still reads as what it names
// alone, line by line: a name whole does; a shortened one where none of its
// lines, read alone, reads as one of `against` that the whole of it does
// not (broken between its words, "...Ofen G..." leaves "G...", the start
// of every "Glühen ..." level; "...Ofen B..." leaves "B...", the start of
// "Batch ... Ofen C ..." too).
bool linesReadApart(const QString& shown, const QStringList& lines, const std::vector<QString>& against);

} // namespace vx
