// The names of categories, groups, series and limits: the rules of their
// layout, and charts of factory data whose names share long starts and ends
// (seven furnace lines, two shifts of one batch, levels 0.125 / 0.25 / 0.5,
// the 31 contrasts of a 2^5 study), alone on pages of 600 x 400, 1,024 x 768
// and 1,600 x 1,200 and six to a page: every name shown whole or through the
// key, none alike, each row in one font.

#include "chartfixture.h"
#include "charts/drawprimitives.h"
#include "charts/measuredrecording.h"
#include "charts/namelayout.h"
#include "support/chartreading.h"
#include "support/firstrunpage.h"

#include <map>
#include <set>
#include <tuple>

namespace vx::test {
namespace {

// ------------------------------------------------------------ the rules

// Half the height a character, as the recording canvas measures.
int32_t fixedWidth(const QString& text, int32_t height) {
    return static_cast<int32_t>(std::lround(0.5 * height * static_cast<double>(text.size())));
}

std::vector<NameSpan> equalStretches(size_t n, int32_t width) {
    std::vector<NameSpan> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back({static_cast<int32_t>(i) * width, static_cast<int32_t>(i + 1) * width});
    return out;
}

NameRules rules(int32_t font, int32_t floor, int32_t room) {
    NameRules r;
    r.font = font;
    r.floor = floor;
    r.room = room;
    return r;
}

// Three furnaces whose names differ in a middle word that every name also
// ends with ("Walzstraße Ofen A Linie 3 – Ofen A", "... B ...", "... H ...").
std::vector<QString> walzstrasseFurnaces() {
    const QString dash = QStringLiteral(" \u2013 ");
    std::vector<QString> furnaces;
    for (const QString& f : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("H")})
        furnaces.push_back(QStringLiteral("Walzstraße Ofen ") + f + QStringLiteral(" Linie 3") + dash +
                           QStringLiteral("Ofen A"));
    return furnaces;
}

// Each text of a key on its line, each checked to keep to the key's width.
std::vector<std::pair<int, QString>> keyLines(const NameKeyForm& key, int32_t width) {
    std::vector<std::pair<int, QString>> shown;
    for (const NameKeyForm::Placed& p : key.placed) {
        shown.emplace_back(p.line, p.text);
        EXPECT_LE(p.x + p.width, width) << p.text.toStdString();
    }
    return shown;
}

// The key's names as the chart's reading finds them, the key drawn as the
// chart draws it (from 20, 120) and its marks at places over it; read as
// `whole` where given (the names its entries shorten).
NameReading readDrawnKey(const std::vector<QString>& marks, const std::vector<QString>& names,
                         const NameKeyForm& key, double step, const std::vector<QString>& whole = {}) {
    std::vector<CanvasOp> ops;
    const auto text = [&](const QString& t, int32_t x, int32_t y, TextHAlign h) {
        CanvasOp op;
        op.kind = CanvasOp::Text;
        op.text = t;
        op.a = x;
        op.b = y;
        op.font.height = key.font;
        op.hAlign = h;
        op.vAlign = TextVAlign::Top;
        ops.push_back(op);
    };
    for (size_t i = 0; i < marks.size(); ++i) text(marks[i], 40 + 20 * static_cast<int32_t>(i), 100, TextHAlign::Centre);
    const int32_t pitch = nameLinePitch(key.font);
    for (const NameKeyForm::Placed& p : key.placed)
        text(p.text, 20 + p.x, 120 + p.line * pitch, TextHAlign::Left);
    // Entries in columns (none placed), filled downwards, each row as deep
    // as its tallest entry, an entry's further lines indented.
    const auto count = static_cast<int>(key.entries.size());
    const int rows = key.placed.empty() && count > 0 ? (count + key.columns - 1) / std::max(1, key.columns) : 0;
    std::vector<int32_t> rowTop(static_cast<size_t>(rows) + 1, 120);
    for (int r = 0; r < rows; ++r) {
        qsizetype tallest = 1;
        for (int i = r; i < count; i += rows) tallest = std::max(tallest, key.entries[static_cast<size_t>(i)].size());
        rowTop[static_cast<size_t>(r) + 1] = rowTop[static_cast<size_t>(r)] + static_cast<int32_t>(tallest) * pitch;
    }
    for (int i = 0; i < count && rows > 0; ++i) {
        const QStringList& lines = key.entries[static_cast<size_t>(i)];
        for (qsizetype j = 0; j < lines.size(); ++j)
            text(lines[j], 20 + (i / rows) * key.columnWidth + (j == 0 ? 0 : key.indent),
                 rowTop[static_cast<size_t>(i % rows)] + static_cast<int32_t>(j) * pitch, TextHAlign::Left);
    }
    std::vector<const CanvasOp*> mine;
    for (const CanvasOp& op : ops) mine.push_back(&op);
    const std::vector<QString>& read = whole.empty() ? names : whole;
    return readNames(readTexts(mine, false), {"names", QStringList(read.begin(), read.end()), step});
}

// A row that fits side by side keeps its font on one line; one that does not
// wraps before it turns, turns before its font is made smaller, and takes
// the floor's font before it gives up; each step only where the room holds
// it.
TEST(NameLayoutTest, WrapsThenTurnsThenShrinks) {
    const std::vector<QString> names = {QStringLiteral("Lot Nord 01"), QStringLiteral("Lot Nord 02")};
    struct Case {
        const char* what;
        int32_t slot, room;
        bool fits, turned;
        int lines;
        int32_t font;
    };
    for (const Case& k : {Case{"side by side", 60, 100, true, false, 1, 10},
                          Case{"wrapped onto two lines", 42, 100, true, false, 2, 10},
                          Case{"on three", 22, 100, true, false, 3, 10},
                          Case{"turned", 12, 100, true, true, 1, 10},
                          Case{"turned, as small as the room needs", 12, 50, true, true, 1, 9},
                          Case{"smaller, on one line", 52, 10, true, false, 1, 9},
                          Case{"nothing fits", 6, 100, false, false, 1, 0}}) {
        SCOPED_TRACE(k.what);
        const NameRowForm f = fitNameRow(names, equalStretches(2, k.slot), rules(10, 8, k.room), fixedWidth);
        EXPECT_EQ(f.fits, k.fits);
        if (!f.fits) continue;
        EXPECT_EQ(f.turned, k.turned);
        EXPECT_EQ(f.lines, k.lines);
        EXPECT_EQ(f.font, k.font);
        for (const QStringList& lines : f.shown) EXPECT_EQ(lines.size(), f.turned ? 1 : k.lines);
        // Whole, broken only between words.
        EXPECT_EQ(f.shown[0].join(u' '), names[0]);
        EXPECT_EQ(f.shown[1].join(u' '), names[1]);
    }
}

// A name shortened drops what every name of its row shares at the start and
// at the end, in whole words; names that would then read alike, and numbers,
// are not shortened.
TEST(NameLayoutTest, ShortenedNamesKeepWhatTellsThemApart) {
    const QString dash = QStringLiteral(" \u2013 ");
    const std::vector<QString> furnaces = {QStringLiteral("Walzstraße Süd Linie 3") + dash + QStringLiteral("Ofen A"),
                                           QStringLiteral("Walzstraße Nord Linie 3") + dash + QStringLiteral("Ofen A"),
                                           QStringLiteral("Walzstraße Ost Linie 3") + dash + QStringLiteral("Ofen A")};
    EXPECT_EQ(tellingParts(furnaces),
              (std::vector<QString>{QStringLiteral("...Süd..."), QStringLiteral("...Nord..."), QStringLiteral("...Ost...")}));
    EXPECT_EQ(tellingParts({QStringLiteral("Batch 2026-11-03 Frühschicht"), QStringLiteral("Batch 2026-11-03 Spätschicht")}),
              (std::vector<QString>{QStringLiteral("...Frühschicht"), QStringLiteral("...Spätschicht")}));
    EXPECT_TRUE(tellingParts({QStringLiteral("0.125"), QStringLiteral("0.25"), QStringLiteral("0.5")}).empty());
    EXPECT_TRUE(tellingParts({QStringLiteral("Ofen A"), QStringLiteral("Halle B")}).empty());
    // What tells them apart is in two places: nothing can be dropped whole.
    EXPECT_TRUE(tellingParts({QStringLiteral("Linie 1 Ofen A"), QStringLiteral("Halle 1 Ofen B")}).empty());
    // The levels of two factors in one row: "...E..." would read as
    // "Walzstraße Ofen E" as well, so the first factor's names keep their
    // shared end, and each shortening reads as its own name alone.
    const std::vector<QString> two = {QStringLiteral("Temperatur Ofen E Stufe 2"), QStringLiteral("Temperatur Ofen F Stufe 2"),
                                      QStringLiteral("Walzstraße Ofen E"), QStringLiteral("Walzstraße Ofen F")};
    const std::vector<QString> parts = tellingParts(two);
    EXPECT_EQ(parts, (std::vector<QString>{QStringLiteral("...E Stufe 2"), QStringLiteral("...F Stufe 2"),
                                           QStringLiteral("...E"), QStringLiteral("...F")}));
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = 0; j < two.size(); ++j)
            EXPECT_EQ(readsAs(parts[i], two[j]), i == j) << parts[i].toStdString() << " / " << two[j].toStdString();
    // What is left of the responses, "...C" and "...D", reads as the
    // factors "MaßC" and "MaßD" too: they keep a word of their shared start.
    const std::vector<QString> diagram = {QStringLiteral("MaßC"), QStringLiteral("MaßD"),
                                          QStringLiteral("Walzstraße Ofen C"), QStringLiteral("Walzstraße Ofen D")};
    EXPECT_EQ(tellingParts(diagram), (std::vector<QString>{QStringLiteral("MaßC"), QStringLiteral("MaßD"),
                                                           QStringLiteral("...Ofen C"), QStringLiteral("...Ofen D")}));
}

// Names that differ in a middle word which every name also ends with: the
// word alone ("...A...") reads as each of them, so shortenings keep more.
// Asked for middles (names one a line, as beside the ends of series), the
// word and the next, dots on both sides, rather than the whole start.
TEST(NameLayoutTest, ShorteningsOneALineKeepAMiddleThatReadsAlone) {
    const std::vector<QString> furnaces = walzstrasseFurnaces();
    EXPECT_EQ(tellingParts(furnaces), (std::vector<QString>{QStringLiteral("Walzstraße Ofen A..."),
                                                            QStringLiteral("Walzstraße Ofen B..."),
                                                            QStringLiteral("Walzstraße Ofen H...")}));
    const std::vector<QString> middles = tellingParts(furnaces, {}, true);
    EXPECT_EQ(middles, (std::vector<QString>{QStringLiteral("...A Linie..."), QStringLiteral("...B Linie..."),
                                             QStringLiteral("...H Linie...")}));
    for (size_t i = 0; i < middles.size(); ++i)
        for (size_t j = 0; j < furnaces.size(); ++j)
            EXPECT_EQ(readsAs(middles[i], furnaces[j]), i == j) << middles[i].toStdString();
    // Where the middle word alone reads apart, it stays the shortening.
    const std::vector<QString> sides = {QStringLiteral("Walzstraße Süd Linie 3"), QStringLiteral("Walzstraße Nord Linie 3")};
    EXPECT_EQ(tellingParts(sides, {}, true), (std::vector<QString>{QStringLiteral("...Süd..."), QStringLiteral("...Nord...")}));
}

// A kept measure lays names out as the function it keeps does, at every
// width and font the layout tries, and asks that function for each text at
// each height once, however often the layout comes back to it.
TEST(NameLayoutTest, AKeptMeasureLaysOutAsItsFunctionAndMeasuresEachTextOnce) {
    // Wide letters wider, so that where a name breaks depends on its words.
    const auto unequal = [](const QString& text, int32_t height) {
        double w = 0;
        for (const QChar c : text) w += c.isUpper() || c == u'm' || c == u'W' ? 0.8 : 0.45;
        return static_cast<int32_t>(std::lround(w * height));
    };
    std::map<std::pair<int32_t, QString>, int> asked;
    const KeptNameMeasure kept([&](const QString& text, int32_t height) {
        ++asked[{height, text}];
        return unequal(text, height);
    });
    const std::vector<QString> names = {QStringLiteral("Walzstraße Süd Linie 3 Wochenende"),
                                        QStringLiteral("Walzstraße Nord Linie 3 Woche"), QStringLiteral("Ofen A"),
                                        QStringLiteral("Messstelle mit Wärme und Kühlung im Mittel")};
    const std::vector<QString> marks = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4")};
    for (int pass = 0; pass < 2; ++pass)
        for (const int32_t width : {40, 90, 160, 400})
            for (const int most : {1, 2, 3}) {
                for (const QString& n : names)
                    EXPECT_EQ(linesWithin(n, most, width, 10, kept), linesWithin(n, most, width, 10, unequal))
                        << n.toStdString() << " " << width << " " << most;
                NameRules r = rules(10, 6, 60);
                r.mayWrap = most > 1;
                r.maxLines = most;
                const NameKeyForm a = fitNameKey(marks, names, width, r, kept);
                const NameKeyForm b = fitNameKey(marks, names, width, r, unequal);
                EXPECT_EQ(a.fits, b.fits);
                EXPECT_EQ(a.font, b.font);
                EXPECT_EQ(a.entries, b.entries) << width << " " << most;
            }
    EXPECT_EQ(wrapName(names[3], 3, 8, kept), wrapName(names[3], 3, 8, unequal));
    ASSERT_FALSE(asked.empty());
    for (const auto& [key, times] : asked) EXPECT_EQ(times, 1) << key.second.toStdString();
}

// Kept telling parts are the function's own for each names, others and
// way, and the function is asked for each of those once however often a
// layout comes back to them: the furnaces shorten otherwise one a line
// (middles), the levels otherwise beside the groups (others).
TEST(NameLayoutTest, KeptTellingPartsAreTheirFunctionsWorkedOutOnce) {
    const std::vector<QString> furnaces = walzstrasseFurnaces();
    const std::vector<QString> levels = {QStringLiteral("Heat treatment Ofen B Kavität 1"),
                                         QStringLiteral("Heat treatment Ofen C Kavität 1")};
    const std::vector<QString> groups = {QStringLiteral("Batch Frühschicht furnace B"),
                                         QStringLiteral("Batch Spätschicht furnace C")};
    ASSERT_NE(tellingParts(furnaces), tellingParts(furnaces, {}, true));
    ASSERT_NE(tellingParts(levels), tellingParts(levels, groups));
    std::map<std::tuple<std::vector<QString>, std::vector<QString>, bool>, int> asked;
    const KeptTellingParts kept([&](const std::vector<QString>& names, const std::vector<QString>& others,
                                    bool middles) {
        ++asked[{names, others, middles}];
        return tellingParts(names, others, middles);
    });
    for (int pass = 0; pass < 2; ++pass)
        for (const std::vector<QString>& names : {furnaces, levels})
            for (const std::vector<QString>& others : {std::vector<QString>{}, groups})
                for (const bool middles : {false, true})
                    EXPECT_EQ(kept(names, others, middles), tellingParts(names, others, middles))
                        << names.front().toStdString() << " " << others.size() << " " << middles;
    EXPECT_EQ(asked.size(), 8U);
    for (const auto& [key, times] : asked) EXPECT_EQ(times, 1) << std::get<0>(key).front().toStdString();
}

// Names that are numbers (keyed with letters, never shortened): figures in
// either form, with an exponent or grouped, and the words for infinity and
// "not a number" that a number's text takes; words, even with those
// letters in them, are not.
TEST(NameLayoutTest, NamesThatAreNumbers) {
    const std::vector<std::pair<QString, bool>> cases = {
        {QStringLiteral(" 12 "), true},     {QStringLiteral("-3.5"), true},   {QStringLiteral("1e5"), true},
        {QStringLiteral("1,000"), true},    {QStringLiteral("inf"), true},    {QStringLiteral("-INF"), true},
        {QStringLiteral("NaN"), true},      {QStringLiteral("+inf"), true},   {QStringLiteral("Ofen 3"), false},
        {QStringLiteral("Linie"), false},   {QStringLiteral("Inn"), false},
        {QStringLiteral("infinity"), false}, {QStringLiteral("e5"), false},    {QStringLiteral(" "), false},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(isNameNumber(text), number) << text.toStdString();
}

// A key of long names takes as many columns as its widest entry leaves,
// entries wrapped where the width needs it, marks 1, 2, 3 or, for names
// that are numbers, A, B, C.
TEST(NameLayoutTest, KeyColumnsAndMarks) {
    EXPECT_EQ(keyMark(0, false), QStringLiteral("1"));
    EXPECT_EQ(keyMark(25, true), QStringLiteral("Z"));
    EXPECT_EQ(keyMark(26, true), QStringLiteral("AA"));
    const std::vector<QString> names = {QStringLiteral("Walzstraße Süd Linie 3"), QStringLiteral("Walzstraße Nord Linie 3"),
                                        QStringLiteral("Walzstraße Ost Linie 3")};
    const std::vector<QString> marks = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const NameKeyForm wide = fitNameKey(marks, names, 600, rules(10, 8, 100), fixedWidth);
    ASSERT_TRUE(wide.fits);
    EXPECT_EQ(wide.columns, 3);
    EXPECT_EQ(wide.entries[1], QStringList{QStringLiteral("2 = Walzstraße Nord Linie 3")});
    const NameKeyForm narrow = fitNameKey(marks, names, 100, rules(10, 8, 100), fixedWidth);
    ASSERT_TRUE(narrow.fits);
    EXPECT_EQ(narrow.columns, 1);
    EXPECT_EQ(narrow.entries[0].size(), 2);
    EXPECT_EQ(narrow.entries[0].join(u' '), QStringLiteral("1 = ") + names[0]);
    EXPECT_FALSE(fitNameKey(marks, names, 100, rules(10, 8, 20), fixedWidth).fits);
}

// A key's entry of a name shortened to what tells it apart breaks between
// its words only where no line of it alone reads as another of the chart's
// names: "A = ...Ofen" over "G..." reads, its second line alone, as the
// start of every "Glühen ..." name, so that entry stands on one line, in a
// smaller font where the row's does not hold it (or the key finds no form);
// "Temp" over "Frühschicht..." reads as no other name and breaks. Where the
// chart gives no names to read against, a shortened entry keeps to one line.
TEST(NameLayoutTest, KeyBreaksAShortenedNameOnlyIntoLinesThatReadAsItAlone) {
    const QString messstelle = QStringLiteral(" Schicht – Messstelle µ");
    const std::vector<QString> ovens = {QStringLiteral("Glühen mit Ofen F") + messstelle,
                                        QStringLiteral("Glühen mit Ofen G") + messstelle};
    const std::vector<QString> shifts = {QStringLiteral("Temp Frühschicht") + messstelle,
                                         QStringLiteral("Temp Spätschicht") + messstelle};
    const std::vector<QString> marks = {QStringLiteral("A"), QStringLiteral("B")};
    struct Case {
        const char* what;
        std::vector<QString> parts, whole;
        bool given;
        int32_t width, font;
        std::vector<QStringList> entries;
    };
    // "A = ...Ofen F..." is 16 characters: 80 units at 10, 64 at 8;
    // "A = Temp Frühschicht..." 23: "Frühschicht..." 70 after the indent
    // of 20.
    const Case cases[] = {
        {"a line alone reads as another name", {QStringLiteral("...Ofen F..."), QStringLiteral("...Ofen G...")},
         ovens, true, 70, 8, {{QStringLiteral("A = ...Ofen F...")}, {QStringLiteral("B = ...Ofen G...")}}},
        {"no names to read against", {QStringLiteral("...Ofen F..."), QStringLiteral("...Ofen G...")},
         ovens, false, 70, 8, {{QStringLiteral("A = ...Ofen F...")}, {QStringLiteral("B = ...Ofen G...")}}},
        {"lines that read as no other name",
         {QStringLiteral("Temp Frühschicht..."), QStringLiteral("Temp Spätschicht...")}, shifts, true, 100, 10,
         {{QStringLiteral("A = Temp"), QStringLiteral("Frühschicht...")},
          {QStringLiteral("B = Temp"), QStringLiteral("Spätschicht...")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameRules r = rules(10, 8, 100);
        if (c.given) r.readAgainst = c.whole;
        const NameKeyForm key = fitNameKey(marks, c.parts, c.width, r, fixedWidth);
        ASSERT_TRUE(key.fits);
        EXPECT_EQ(key.font, c.font);
        EXPECT_EQ(key.entries, c.entries);
        const NameReading reading = readDrawnKey(marks, c.parts, key, 20, c.whole);
        EXPECT_TRUE(reading.alike.isEmpty()) << reading.alike.join(u'|').toStdString();
        EXPECT_TRUE(reading.missing.isEmpty()) << reading.missing.join(u'|').toStdString();
        r.floor = 10;
        if (c.font < 10) {
            EXPECT_FALSE(fitNameKey(marks, c.parts, c.width, r, fixedWidth).fits) << "no smaller font";
        }
    }
}

// Six long names that one column of whole lines holds only deeper than the
// room: the key takes more columns, each entry broken onto lines, rather
// than failing (and leaving the names to be shortened).
TEST(NameLayoutTest, KeyBreaksEntriesIntoMoreColumnsWhereOneIsTooDeep) {
    std::vector<QString> names, marks;
    for (const char* where : {"Süd", "Nord", "Ost", "West", "Mitte", "Außen"}) {
        names.push_back(QStringLiteral("Kühlmittelfluss der Spindel ") + QString::fromUtf8(where) +
                        QStringLiteral(" zone – furnace B"));
        marks.push_back(keyMark(static_cast<int>(marks.size()), false));
    }
    // Each entry is some 250 units wide: one column of whole lines is six
    // lines (66 deep), two columns of two-line entries three rows of two
    // lines (66 again); three columns of two-line entries take 44.
    const NameKeyForm key = fitNameKey(marks, names, 500, rules(10, 10, 50), fixedWidth);
    ASSERT_TRUE(key.fits);
    EXPECT_EQ(key.columns, 3);
    EXPECT_EQ(key.depth, 44);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(key.entries[i].join(u' '), keyLead(marks[i]) + names[i]);
        for (const QString& line : key.entries[i])
            EXPECT_LE(fixedWidth(line, key.font) + (line.startsWith(keyLead(marks[i])) ? 0 : key.indent),
                      key.columnWidth);
    }
}

// Long names that share a start and an end, too many for the room one to an
// entry even broken into columns: the key states what they share once, on a
// line "start ... end:", and each entry what tells its name apart, entries
// side by side; a name sharing nothing keeps an entry of its own, whole.
// (Only for a kind that asks for it.)
TEST(NameLayoutTest, KeyStatesWhatNamesShareOnce) {
    std::vector<QString> names = {QStringLiteral("0.125")}, marks = {QStringLiteral("A")};
    for (const char* line : {"Nord", "Süd", "Ost", "West", "Mitte"}) {
        names.push_back(QStringLiteral("Kühlmitte ") + QString::fromUtf8(line) + QStringLiteral(" Linie 3 – Ofen A"));
        marks.push_back(keyMark(static_cast<int>(marks.size()) - 1, false));
    }
    // One to an entry the names take six lines (66 deep): more than 40.
    NameRules grouping = rules(10, 10, 40);
    EXPECT_TRUE(fitNameKey(marks, names, 300, grouping, fixedWidth).placed.empty()) << "only where the kind asks";
    grouping.mayGroup = true;
    const NameKeyForm key = fitNameKey(marks, names, 300, grouping, fixedWidth);
    ASSERT_TRUE(key.fits);
    const std::vector<std::pair<int, QString>> shown = keyLines(key, 300);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], std::make_pair(0, QStringLiteral("A = 0.125")));
    EXPECT_EQ(shown[1], std::make_pair(1, QStringLiteral("Kühlmitte ... Linie 3 – Ofen A:")));
    EXPECT_EQ(shown[2], std::make_pair(2, QStringLiteral("1 = Nord")));
    EXPECT_EQ(shown[6], std::make_pair(2, QStringLiteral("5 = Mitte")));
    EXPECT_LE(key.depth, 40);
}

// Where the plot's height is what its key takes from, the key stands in the
// fewest lines any of its forms take: what its names share stated once over
// short entries side by side, rather than an entry a line; short entries
// side by side in reading order, rather than in columns as wide as the
// widest. Each name is still read in full through its entry.
TEST(NameLayoutTest, KeyTakesItsShallowestFormWhereThePlotNeedsTheHeight) {
    const auto least = [](NameRules r) {
        r.mayGroup = r.leastDepth = true;
        return r;
    };
    // Three entries of 170 units in 200: an entry a line, 33 deep; under
    // "Anpressdruck Schweißkopf Ofen ...:", "1 = C 2 = D 3 = E" on one line.
    std::vector<QString> names, marks;
    for (const char* oven : {"C", "D", "E"}) {
        names.push_back(QStringLiteral("Anpressdruck Schweißkopf Ofen ") + QString::fromUtf8(oven));
        marks.push_back(keyMark(static_cast<int>(marks.size()), false));
    }
    NameRules grouping = rules(10, 10, 100);
    grouping.mayGroup = true;
    EXPECT_EQ(fitNameKey(marks, names, 200, grouping, fixedWidth).depth, 33) << "only where the kind asks";
    const NameKeyForm shared = fitNameKey(marks, names, 200, least(rules(10, 10, 100)), fixedWidth);
    ASSERT_TRUE(shared.fits);
    EXPECT_EQ(shared.depth, 22);
    ASSERT_EQ(shared.placed.size(), 4u);
    EXPECT_EQ(shared.placed[0].text, QStringLiteral("Anpressdruck Schweißkopf Ofen ...:"));
    EXPECT_EQ(shared.placed[3].text, QStringLiteral("3 = E"));
    // Seven numbers (which are never cut nor grouped) in 140: two columns
    // as wide as "G = 1093.5" take four lines, side by side three.
    names = {QStringLiteral("1.5"),   QStringLiteral("4.5"),   QStringLiteral("13.5"),  QStringLiteral("40.5"),
             QStringLiteral("121.5"), QStringLiteral("364.5"), QStringLiteral("1093.5")};
    marks.clear();
    for (size_t i = 0; i < names.size(); ++i) marks.push_back(keyMark(static_cast<int>(i), true));
    const NameKeyForm columns = fitNameKey(marks, names, 140, grouping, fixedWidth);
    ASSERT_TRUE(columns.fits);
    EXPECT_EQ(columns.depth, 44);
    const NameKeyForm sideBySide = fitNameKey(marks, names, 140, least(rules(10, 10, 100)), fixedWidth);
    ASSERT_TRUE(sideBySide.fits);
    EXPECT_EQ(sideBySide.depth, 33);
    EXPECT_EQ(sideBySide.font, 10);
    ASSERT_EQ(sideBySide.placed.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(sideBySide.placed[i].text, keyLead(marks[i]) + names[i]);
        EXPECT_LE(sideBySide.placed[i].x + sideBySide.placed[i].width, 140);
    }
}

// The levels of two factors one after the other in the key, each factor's
// names sharing a start of their own and all of them the same end: each
// factor's names stand under their own "start ... end:" line, not together
// under the end alone, where each entry would be near whole on a line of
// its own.
TEST(NameLayoutTest, KeyGroupsEachRunUnderItsOwnStart) {
    std::vector<QString> names, marks;
    for (const char* shift : {"Frühschicht", "Spätschicht", "Nachtschicht", "Feiertag"})
        names.push_back(QStringLiteral("Glühen mit St ") + QString::fromUtf8(shift) + QStringLiteral(" Stufe 2 – Öl"));
    for (const char* soak : {"01", "02", "03", "04", "05"})
        names.push_back(QStringLiteral("Heat treatment soak ") + QString::fromUtf8(soak) + QStringLiteral(" Stufe 2 – Öl"));
    for (size_t i = 0; i < names.size(); ++i) marks.push_back(keyMark(static_cast<int>(i), false));
    NameRules grouping = rules(10, 10, 60);
    grouping.mayGroup = true;
    const NameKeyForm key = fitNameKey(marks, names, 300, grouping, fixedWidth);
    ASSERT_TRUE(key.fits);
    std::vector<QString> heads;
    for (const NameKeyForm::Placed& p : key.placed) {
        if (p.text.endsWith(u':')) heads.push_back(p.text);
        EXPECT_LE(p.x + p.width, 300) << p.text.toStdString();
    }
    EXPECT_EQ(heads, (std::vector<QString>{QStringLiteral("Glühen mit St ... Stufe 2 – Öl:"),
                                           QStringLiteral("Heat treatment soak ... Stufe 2 – Öl:")}));
    EXPECT_LE(key.depth, 60);
}

// Short entries under a shared start that two digits' width apart take a
// line each: where the room holds no other form, two share a line a
// digit's width apart ("1 = Spätschicht 2 = Nachtschicht"), each still
// read whole after its mark; where the room holds the wider form, it stands.
TEST(NameLayoutTest, KeyEntriesShareALineADigitApartWhereNothingElseFits) {
    std::vector<QString> names, marks;
    for (const char* shift : {"Spätschicht", "Nachtschicht", "Sonderschicht", "Feiertag"}) {
        names.push_back(QStringLiteral("Kühlmitte ") + QString::fromUtf8(shift) + QStringLiteral(" zone – furnace B"));
        marks.push_back(keyMark(static_cast<int>(marks.size()), false));
    }
    // "1 = Spätschicht" is 75 units, "2 = Nachtschicht" 80, the digit 5:
    // together 160 a digit apart, 165 two apart; "3 = Sonderschicht" (85)
    // and "4 = Feiertag" (60) share a line either way; the shared line is
    // 155.
    const auto placedAt = [](const NameKeyForm& key) {
        std::vector<std::tuple<int, int32_t, QString>> out;
        for (const NameKeyForm::Placed& p : key.placed) out.emplace_back(p.line, p.x, p.text);
        return out;
    };
    struct Case {
        const char* what;
        int32_t room;
        std::vector<std::tuple<int, int32_t, QString>> placed;
    };
    const QString shared = QStringLiteral("Kühlmitte ... zone – furnace B:");
    for (const Case& k : {Case{"two digits apart, where four lines fit", 44,
                               {{0, 0, shared},
                                {1, 0, QStringLiteral("1 = Spätschicht")},
                                {2, 0, QStringLiteral("2 = Nachtschicht")},
                                {3, 0, QStringLiteral("3 = Sonderschicht")},
                                {3, 95, QStringLiteral("4 = Feiertag")}}},
                          Case{"a digit apart, where only three do", 40,
                               {{0, 0, shared},
                                {1, 0, QStringLiteral("1 = Spätschicht")},
                                {1, 80, QStringLiteral("2 = Nachtschicht")},
                                {2, 0, QStringLiteral("3 = Sonderschicht")},
                                {2, 90, QStringLiteral("4 = Feiertag")}}}}) {
        SCOPED_TRACE(k.what);
        NameRules grouping = rules(10, 10, k.room);
        grouping.mayGroup = grouping.mayCloseUp = true;
        const NameKeyForm key = fitNameKey(marks, names, 160, grouping, fixedWidth);
        ASSERT_TRUE(key.fits);
        EXPECT_EQ(placedAt(key), k.placed);
        EXPECT_LE(key.depth, k.room);
        EXPECT_LE(key.width(), 160);
    }
    NameRules tooLow = rules(10, 10, 32);
    tooLow.mayGroup = tooLow.mayCloseUp = true;
    EXPECT_FALSE(fitNameKey(marks, names, 160, tooLow, fixedWidth).fits);
    NameRules notAsked = rules(10, 10, 40);
    notAsked.mayGroup = true;
    EXPECT_FALSE(fitNameKey(marks, names, 160, notAsked, fixedWidth).fits) << "only where the kind asks";
}

// Names that share only a start too wide for the key's line: where the
// kind asks for it, the start breaks between its words onto lines over the
// last, which keeps the dots with the start's last word (a line of dots
// alone reads as nothing), rather than the key be given up. Drawn, the key
// reads each name whole.
TEST(NameLayoutTest, KeyBreaksASharedStartTooWideForItsLineBetweenItsWords) {
    std::vector<QString> names, marks;
    for (const char* zone : {"Nord", "Süd", "Ost", "West"}) {
        names.push_back(QStringLiteral("Temperatur der Vorwärmzone ") + QString::fromUtf8(zone));
        marks.push_back(keyMark(static_cast<int>(marks.size()), false));
    }
    // "Temperatur der Vorwärmzone ...:" takes 155 across; whole, one to an
    // entry broken onto two lines, the names take 88 deep.
    NameRules grouping = rules(10, 10, 50);
    grouping.mayGroup = true;
    EXPECT_FALSE(fitNameKey(marks, names, 100, grouping, fixedWidth).fits) << "only where the kind asks";
    grouping.mayWrapShared = true;
    const NameKeyForm key = fitNameKey(marks, names, 100, grouping, fixedWidth);
    ASSERT_TRUE(key.fits);
    EXPECT_LE(key.depth, 50);
    const std::vector<std::pair<int, QString>> shown = keyLines(key, 100);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], std::make_pair(0, QStringLiteral("Temperatur der")));
    EXPECT_EQ(shown[1], std::make_pair(1, QStringLiteral("Vorwärmzone ...:")));
    EXPECT_EQ(shown[2], std::make_pair(2, QStringLiteral("1 = Nord")));
    EXPECT_EQ(shown[5], std::make_pair(3, QStringLiteral("4 = West")));

    // Drawn as the chart draws it, its marks at the places.
    const NameReading r = readDrawnKey(marks, names, key, 1);
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u'|').toStdString();
    EXPECT_EQ(r.keyed, QStringList(names.begin(), names.end()));
}

// Where the kind asks for it, the entries under what their names share go
// on after its colon on its last line where they all fit there: a key of
// several factors' long names in a small cell takes a line less for each
// run whose shared part leaves room on its line. A run whose entries do
// not all fit there starts them on the line under it, not broken after
// its first ("3 = C" beside its shared part, "4 = D  5 = E  6 = F" under
// it, read as two runs), where that takes no more lines. Drawn, the key
// still reads each name whole: an entry beside the shared part as under
// it, and a run's shared start as the lines over its "...:" line alone,
// not with the start of the run over it.
TEST(NameLayoutTest, KeyEntriesGoOnAfterWhatTheirNamesShare) {
    std::vector<QString> names, marks;
    for (const char* soak : {"01", "02"})
        names.push_back(QStringLiteral("Anpressdruck Schweißkopf ") + QString::fromUtf8(soak) +
                        QStringLiteral(" Stufe 2 – Öl"));
    for (const char* oven : {"C", "D", "E", "F"})
        names.push_back(QStringLiteral("Lieferant Mülle Ofen ") + QString::fromUtf8(oven) +
                        QStringLiteral(" Kavität 1 – Größe"));
    for (size_t i = 0; i < names.size(); ++i) marks.push_back(keyMark(static_cast<int>(i), false));
    // In 170 each run's shared part stands on two lines: "... Stufe 2 –
    // Öl:" is 85 wide, "1 = 01" and "2 = 02" 30 each with gaps of 10 after
    // it; "... Kavität 1 – Größe:" 110, and "3 = C" 25 after it, but not
    // "4 = D" too, while all four (130 with their gaps) fit on a line.
    NameRules least = rules(10, 10, 100);
    least.mayGroup = least.leastDepth = true;
    const NameKeyForm under = fitNameKey(marks, names, 170, least, fixedWidth);
    ASSERT_TRUE(under.fits);
    EXPECT_EQ(under.depth, 66) << "only where the kind asks";
    least.entriesAfterShared = true;
    const NameKeyForm key = fitNameKey(marks, names, 170, least, fixedWidth);
    ASSERT_TRUE(key.fits);
    EXPECT_EQ(key.depth, 55);
    const std::vector<std::pair<int, QString>> lines = {{0, QStringLiteral("Anpressdruck Schweißkopf")},
                                                        {1, QStringLiteral("... Stufe 2 – Öl:")},
                                                        {1, QStringLiteral("1 = 01")},
                                                        {1, QStringLiteral("2 = 02")},
                                                        {2, QStringLiteral("Lieferant Mülle Ofen")},
                                                        {3, QStringLiteral("... Kavität 1 – Größe:")},
                                                        {4, QStringLiteral("3 = C")},
                                                        {4, QStringLiteral("4 = D")},
                                                        {4, QStringLiteral("5 = E")},
                                                        {4, QStringLiteral("6 = F")}};
    EXPECT_EQ(keyLines(key, 170), lines);

    // Drawn as the chart draws it, its marks at the places.
    const NameReading r = readDrawnKey(marks, names, key, 0);
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u'|').toStdString();
    EXPECT_EQ(r.keyed, QStringList(names.begin(), names.end()));

    // Where the kind keeps a run's entries together (the marginal plots),
    // not even where breaking it would take a line less: of six ovens,
    // "3 = C" beside "... Kavität 1 – Größe:" and "4 = D" to "8 = H" (165)
    // on the line under it read as two runs; the six start together under
    // it, five on a line. Elsewhere the broken run, a line shallower, stands.
    for (const char* oven : {"G", "H"}) {
        names.push_back(QStringLiteral("Lieferant Mülle Ofen ") + QString::fromUtf8(oven) +
                        QStringLiteral(" Kavität 1 – Größe"));
        marks.push_back(keyMark(static_cast<int>(marks.size()), false));
    }
    EXPECT_EQ(fitNameKey(marks, names, 170, least, fixedWidth).depth, 55);
    least.entriesTogether = true;
    const NameKeyForm six = fitNameKey(marks, names, 170, least, fixedWidth);
    ASSERT_TRUE(six.fits);
    std::vector<std::pair<int, QString>> sixLines(lines.begin(), lines.begin() + 6);
    for (const char* entry : {"3 = C", "4 = D", "5 = E", "6 = F", "7 = G"})
        sixLines.push_back({4, QString::fromUtf8(entry)});
    sixLines.push_back({5, QStringLiteral("8 = H")});
    EXPECT_EQ(keyLines(six, 170), sixLines);
    EXPECT_EQ(six.depth, 66);
}

// Where the key's names are of parts (the levels of several factors), a
// run under what its names share keeps to one part where that takes no
// more lines: two factors' levels that share only "Glühen mit" stand each
// under what its own levels share, which leaves shorter entries. An entry
// reads as none of the key's marks where that takes no more lines: "Ofen
// A" is not cut to "A", the mark of the first entry.
TEST(NameLayoutTest, KeyRunsKeepToTheirFactorWhereThatIsShallower) {
    const std::vector<QString> names = {QStringLiteral("Glühen mit Stickstoff Frühschicht"),
                                        QStringLiteral("Glühen mit Stickstoff Spätschicht"),
                                        QStringLiteral("Glühen mit Stic Ofen A Kavität 1 – Größe"),
                                        QStringLiteral("Glühen mit Stic Ofen B Kavität 1 – Größe")};
    const std::vector<QString> marks = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D")};
    NameRules marginal = rules(10, 10, 100);
    marginal.mayGroup = marginal.groupFirst = marginal.mayCloseUp = marginal.entriesAfterShared = true;
    // One run over all four: "Glühen mit ...:", then an entry a line
    // ("A = Stickstoff Frühschicht" is 130 wide in 200).
    const NameKeyForm across = fitNameKey(marks, names, 200, marginal, fixedWidth);
    ASSERT_TRUE(across.fits);
    EXPECT_EQ(across.depth, 55);
    marginal.parts = {0, 0, 1, 1};
    const NameKeyForm byFactor = fitNameKey(marks, names, 200, marginal, fixedWidth);
    ASSERT_TRUE(byFactor.fits);
    EXPECT_EQ(byFactor.depth, 44);
    const std::vector<std::pair<int, QString>> lines = {{0, QStringLiteral("Glühen mit Stickstoff ...:")},
                                                        {1, QStringLiteral("A = Frühschicht")},
                                                        {1, QStringLiteral("B = Spätschicht")},
                                                        {2, QStringLiteral("Glühen mit Stic ... Kavität 1 – Größe:")},
                                                        {3, QStringLiteral("C = Ofen A")},
                                                        {3, QStringLiteral("D = Ofen B")}};
    EXPECT_EQ(keyLines(byFactor, 200), lines);
    const NameReading r = readDrawnKey(marks, names, byFactor, 0);
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u'|').toStdString();

    // Where entries that read as no mark would take a line more ("A = Ofen
    // A" two to a line of 120, "A = A" three), the entries cut stand: the
    // line is one a name of the chart may lack.
    std::vector<QString> ovens, letters;
    for (const char* oven : {"A", "B", "C", "D", "E", "F"}) {
        ovens.push_back(QStringLiteral("Kühlmittelfluss Ofen ") + QString::fromUtf8(oven) +
                        QStringLiteral(" Linie 3 – Ofen A"));
        letters.push_back(QString::fromUtf8(oven));
    }
    NameRules tight = rules(10, 10, 100);
    tight.mayGroup = tight.groupFirst = true;
    const NameKeyForm cut = fitNameKey(letters, ovens, 120, tight, fixedWidth);
    ASSERT_TRUE(cut.fits);
    EXPECT_EQ(cut.depth, 44);
    EXPECT_EQ(keyLines(cut, 120), (std::vector<std::pair<int, QString>>{{0, QStringLiteral("Kühlmittelfluss Ofen")},
                                                                        {1, QStringLiteral("... Linie 3 – Ofen A:")},
                                                                        {2, QStringLiteral("A = A")},
                                                                        {2, QStringLiteral("B = B")},
                                                                        {2, QStringLiteral("C = C")},
                                                                        {3, QStringLiteral("D = D")},
                                                                        {3, QStringLiteral("E = E")},
                                                                        {3, QStringLiteral("F = F")}}));
    // Where the key marks two rows (the effects plot's levels by figures,
    // its series of numbers by letters), an entry that reads as a mark
    // reads as one row's name being the other's: the entries keep "Ofen",
    // a line deeper.
    tight.mayReadAsMarks = false;
    std::vector<QString> figures;
    for (size_t i = 0; i < ovens.size(); ++i) figures.push_back(keyMark(static_cast<int>(i), false));
    const std::vector<QString> marksOfTwoRows = {QStringLiteral("A"), QStringLiteral("B")};
    figures.insert(figures.begin(), marksOfTwoRows.begin(), marksOfTwoRows.end());
    std::vector<QString> named = {QStringLiteral("0.0625"), QStringLiteral("0.1875")};
    named.insert(named.end(), ovens.begin(), ovens.end());
    const NameKeyForm apart = fitNameKey(figures, named, 120, tight, fixedWidth);
    ASSERT_TRUE(apart.fits);
    std::vector<std::pair<int, QString>> apartLines = {{0, QStringLiteral("A = 0.0625")},
                                                       {0, QStringLiteral("B = 0.1875")},
                                                       {1, QStringLiteral("Kühlmittelfluss")},
                                                       {2, QStringLiteral("... Linie 3 – Ofen A:")}};
    for (size_t i = 0; i < ovens.size(); ++i)
        apartLines.push_back({3 + static_cast<int>(i) / 2, figures[i + 2] + QStringLiteral(" = Ofen ") + letters[i]});
    EXPECT_EQ(keyLines(apart, 120), apartLines);
    EXPECT_EQ(apart.depth, 66);
}

// A key fitted without its shared parts on lines of their own notes where
// those lines would lay a run out otherwise: its shared line wider than the
// key, or its first entry fitting after that line's colon. Where it notes
// neither, the key with those lines is the same key, text for text (the
// three-factor plot then does not try them).
TEST(NameLayoutTest, KeyNotesWhereItsSharedPartsOnLinesWouldStandOtherwise) {
    const auto numbered = [](const std::vector<QString>& names) {
        std::vector<QString> marks;
        for (size_t i = 0; i < names.size(); ++i) marks.push_back(keyMark(static_cast<int>(i), false));
        return marks;
    };
    const QString zone = QStringLiteral("Temperatur der Vorwärmzone ");
    const QString press = QStringLiteral("Anpressdruck Schweißkopf ");
    struct Case {
        const char* what;
        std::vector<QString> names;
        int32_t width, room;
        bool changes;
    } cases[] = {
        {"nothing shared", {QStringLiteral("Nord"), QStringLiteral("Süd"), QStringLiteral("Ost")}, 100, 50, false},
        // "Temperatur Zone ...:" 100 across, "1 = Nordflügel links" 100
        // more after a gap of 10.
        {"entries under their start",
         {QStringLiteral("Temperatur Zone Nordflügel links"), QStringLiteral("Temperatur Zone Südflügel rechts")},
         150, 100, false},
        {"shared start too wide", {zone + QStringLiteral("Nord"), zone + QStringLiteral("Süd")}, 100, 50, true},
        {"shared start and end too wide",
         {press + QStringLiteral("01 Stufe 2 – Öl"), press + QStringLiteral("02 Stufe 2 – Öl")}, 170, 100, true},
        // "Lieferant ...:" 70 across, "1 = Ost" 35 after a gap of 10.
        {"entries after the colon", {QStringLiteral("Lieferant Ost"), QStringLiteral("Lieferant West")}, 150, 100, true},
    };
    for (const Case& c : cases) {
        const std::vector<QString> marks = numbered(c.names);
        bool changes = false;
        NameRules least = rules(10, 10, c.room);
        least.mayGroup = least.leastDepth = true;
        least.mayBreakShared = false;
        least.sharesWouldChange = &changes;
        const NameKeyForm alone = fitNameKey(marks, c.names, c.width, least, fixedWidth);
        EXPECT_EQ(changes, c.changes) << c.what;
        least.sharesWouldChange = nullptr;
        least.mayBreakShared = least.mayWrapShared = least.entriesAfterShared = true;
        const NameKeyForm lines = fitNameKey(marks, c.names, c.width, least, fixedWidth);
        if (changes) continue;
        EXPECT_EQ(lines.fits, alone.fits) << c.what;
        EXPECT_EQ(lines.font, alone.font) << c.what;
        EXPECT_EQ(lines.depth, alone.depth) << c.what;
        EXPECT_EQ(lines.entries, alone.entries) << c.what;
        EXPECT_EQ(keyLines(lines, c.width), keyLines(alone, c.width)) << c.what;
    }
}

// A shortening never reads as a name of another row of the chart: "...B..."
// of "Heat treatment Ofen B Kavität 1" would also read as a group
// "Batch Frühschicht furnace B".
TEST(NameLayoutTest, ShorteningsReadApartFromTheChartsOtherNames) {
    const std::vector<QString> levels = {QStringLiteral("Heat treatment Ofen B Kavität 1"),
                                         QStringLiteral("Heat treatment Ofen C Kavität 1")};
    EXPECT_EQ(tellingParts(levels), (std::vector<QString>{QStringLiteral("...B..."), QStringLiteral("...C...")}));
    const std::vector<QString> groups = {QStringLiteral("Batch Frühschicht furnace B"),
                                         QStringLiteral("Batch Spätschicht furnace C")};
    const std::vector<QString> parts = tellingParts(levels, groups);
    for (const QString& part : parts)
        for (const QString& g : groups) EXPECT_FALSE(readsAs(part, g)) << part.toStdString();
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(readsAs(parts[i], levels[i]));
}

// A column too narrow for what tells its names apart shows of each the run
// of its characters that keeps to the column and still reads as it alone:
// "...Nord" would read as a level of the other factor too, and the start
// cut at the column's edge ("...Schw...") as every series. The run keeps
// the word that tells the name apart, not a word every name has at that
// place (the last "A" of "Ofen A Linie 3 – Ofen A").
TEST(NameLayoutTest, AColumnTooNarrowShowsTheRunOfEachNameThatTellsItApart) {
    std::vector<QString> series, levels;
    for (const char* where : {"Nord", "Ost", "West", "Mitte", "Außen"})
        series.push_back(QStringLiteral("Anpressdruck Schweißkopf ") + QString::fromUtf8(where));
    for (const char* where : {"Süd", "Nord", "Ost", "West", "Mitte", "Außen"})
        levels.push_back(QStringLiteral("Temperatur der Vorwärmzone ") + QString::fromUtf8(where));
    // Ten characters of 4 units in a font of 8.
    const std::vector<QString> wanted = {QStringLiteral("...pf Nord"), QStringLiteral("...opf Ost"),
                                         QStringLiteral("...pf West"), QStringLiteral("...f Mitte"),
                                         QStringLiteral("...f Außen")};
    for (size_t i = 0; i < series.size(); ++i) {
        const QString piece = tellingPiece(series[i], series, levels, 40, 8, fixedWidth);
        EXPECT_EQ(piece, wanted[i]);
        for (const QString& other : series)
            EXPECT_EQ(readsAs(piece, other), other == series[i]) << piece.toStdString();
        for (const QString& level : levels) EXPECT_FALSE(readsAs(piece, level)) << piece.toStdString();
    }
    // Too narrow for any run that reads alone: none.
    EXPECT_EQ(tellingPiece(series[0], series, levels, 24, 8, fixedWidth), QString());

    std::vector<QString> ovens;
    for (const char* oven : {"A", "B", "C"})
        ovens.push_back(QStringLiteral("Walzstraße Ofen ") + QString::fromUtf8(oven) + QStringLiteral(" Linie 3 – Ofen A"));
    EXPECT_EQ(tellingPiece(ovens[0], ovens, {}, 40, 8, fixedWidth), QStringLiteral("...A Li..."));
}

// Letters of unequal widths, as a font draws them (dots of 2 units, "i" of
// 2, "W" of 8, the others of 4, in a font of 8): in a column of 22 units
// "...Fei..." and "...Sp..." stand, but no two letters of "Wochenende".
// Its one letter that tells it apart stands ("...W..."), reading as it
// alone, rather than the name be left out of the column.
TEST(NameLayoutTest, AWideLetterAloneTellsANameApartWhereTwoDoNotFit) {
    const NameMeasure unequal = [](const QString& text, int32_t height) {
        int32_t units = 0;
        for (const QChar ch : text) units += ch == u'.' || ch == u'i' ? 2 : ch == u'W' ? 8 : 4;
        return units * height / 8;
    };
    std::vector<QString> series;
    for (const char* shift : {"Frühschicht", "Spätschicht", "Nachtschicht", "Wochenende", "Feiertag", "Sonderschicht"})
        series.push_back(QStringLiteral("Druck im ") + QString::fromUtf8(shift) + QStringLiteral(" zone – furnace B"));
    for (size_t i = 0; i < series.size(); ++i) {
        const QString piece = tellingPiece(series[i], series, {}, 22, 8, unequal);
        ASSERT_FALSE(piece.isEmpty()) << series[i].toStdString();
        EXPECT_LE(unequal(piece, 8), 22) << piece.toStdString();
        for (const QString& other : series)
            EXPECT_EQ(readsAs(piece, other), other == series[i]) << piece.toStdString();
        // One letter only where two do not fit.
        EXPECT_EQ(piece.count(u'.') == 6 && piece.size() == 7, series[i].contains(QStringLiteral("Wochenende")))
            << piece.toStdString();
    }
}

// Names stacked beside the ends of series keep a gap between them that
// tells one from the next; numbers, never broken onto lines, read each as
// itself without it. Where only the gaps leave some out of the room, a
// stack of numbers (or of a key's marks of them) stands a line's pitch
// apart; a stack of words of the same widths finds no form there, and
// numbers that the room holds with their gaps keep them. Five names in a
// font of 8: a pitch of 9 and gaps of 2 take 53 units, no gaps 45.
TEST(NameLayoutTest, AStackOfNumbersStandsALinesPitchApartWhereItsGapsLeaveSomeOut) {
    const std::vector<QString> numbers = {QStringLiteral("12.5"), QStringLiteral("37.5"), QStringLiteral("112.5"),
                                          QStringLiteral("337.5"), QStringLiteral("1012.5")};
    const std::vector<QString> marks = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5")};
    const std::vector<QString> words = {QStringLiteral("Ofen"), QStringLiteral("Nord"), QStringLiteral("Süd"),
                                        QStringLiteral("Ost"), QStringLiteral("West")};
    struct Case {
        const char* what;
        const std::vector<QString>& names;
        int32_t room;
        bool fits, close;
        int32_t depth;
    };
    const std::vector<Case> cases = {
        {"numbers, gaps held", numbers, 53, true, false, 53},
        {"numbers, gaps too deep", numbers, 50, true, true, 45},
        {"marks, gaps too deep", marks, 45, true, true, 45},
        {"numbers, too deep even so", numbers, 44, false, false, 0},
        {"words, gaps too deep", words, 50, false, false, 0},
    };
    for (const Case& c : cases) {
        const NameRowForm form = fitNameStack(c.names, 40, rules(8, 8, c.room), fixedWidth);
        EXPECT_EQ(form.fits, c.fits) << c.what;
        EXPECT_EQ(form.close, c.close) << c.what;
        if (!c.fits || !form.fits) continue;
        EXPECT_EQ(form.depth, c.depth) << c.what;
        for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(form.shown[i], QStringList{c.names[i]}) << c.what;
    }
}

// A key's entry and, right of it, a column of series marks under their
// factor's name, a line of that column a little under the entry: the mark
// is no line of the entry's name ("1 = ...Süd" read with "6" as
// "...Süd 6"). A line at the key's indent is.
TEST(NameReadingTest, AColumnOfMarksBesideTheKeyIsNoLineOfItsEntries) {
    std::vector<CanvasOp> ops;
    const auto text = [&](const QString& t, int32_t x, int32_t y) {
        CanvasOp op;
        op.kind = CanvasOp::Text;
        op.text = t;
        op.a = x;
        op.b = y;
        op.font.height = 8;
        op.hAlign = TextHAlign::Left;
        op.vAlign = TextVAlign::Top;
        ops.push_back(op);
    };
    text(QStringLiteral("1 = ...Süd"), 60, 100);
    text(QStringLiteral("6"), 116, 104);
    text(QStringLiteral("2 = ...Nord"), 60, 109);
    const auto lines = [&] {
        std::vector<const CanvasOp*> mine;
        for (const CanvasOp& op : ops) mine.push_back(&op);
        static const QRegularExpression lead(QStringLiteral("^\\S{1,3} = "));
        std::vector<QString> out;
        for (const CanvasOp* op : keyEntryLines(readTexts(mine, true), ops[0], lead, 10)) out.push_back(op->text);
        return out;
    };
    EXPECT_EQ(lines(), std::vector<QString>{});
    ops.erase(ops.begin() + 2);
    text(QStringLiteral("Ost"), 60 + 2 * 8, 109);
    EXPECT_EQ(lines(), std::vector<QString>{QStringLiteral("Ost")});
}

// A level "200" that the row marks "D" and the key names, beside a tick
// label "200" of the Y scale in the scale's font: the level is read through
// its key, in the font of its row's marks, not from the tick that reads as
// it.
TEST(NameReadingTest, AKeyedNameThatATickReadsAsCountsThroughItsKey) {
    std::vector<CanvasOp> ops;
    const auto text = [&](const QString& t, int32_t x, int32_t y, int32_t font, TextHAlign h, TextVAlign v) {
        CanvasOp op;
        op.kind = CanvasOp::Text;
        op.text = t;
        op.a = x;
        op.b = y;
        op.font.height = font;
        op.hAlign = h;
        op.vAlign = v;
        ops.push_back(op);
    };
    text(QStringLiteral("200"), 40, 100, 12, TextHAlign::Right, TextVAlign::Baseline);
    text(QStringLiteral("D"), 80, 200, 10, TextHAlign::Centre, TextVAlign::Top);
    text(QStringLiteral("E"), 100, 200, 10, TextHAlign::Centre, TextVAlign::Top);
    text(QStringLiteral("D = 200"), 20, 240, 8, TextHAlign::Left, TextVAlign::Top);
    text(QStringLiteral("E = Anpressdruck Schweißkopf Feiertag"), 20, 250, 8, TextHAlign::Left, TextVAlign::Top);
    std::vector<const CanvasOp*> mine;
    for (const CanvasOp& op : ops) mine.push_back(&op);
    const NameReading r = readNames(readTexts(mine, false),
                                    {"categories", {QStringLiteral("200"), QStringLiteral("Anpressdruck Schweißkopf Feiertag")}, 1});
    EXPECT_TRUE(r.missing.isEmpty());
    EXPECT_EQ(r.keyed, (QStringList{QStringLiteral("200"), QStringLiteral("Anpressdruck Schweißkopf Feiertag")}));
    EXPECT_EQ(std::set<int32_t>(r.fonts.begin(), r.fonts.end()), std::set<int32_t>{10});
}

// ------------------------------------------------------------ charts

const QString Dash = QStringLiteral(" \u2013 ");
QString furnace(int i) {
    static const char* where[] = {"Süd", "Nord", "Ost", "West", "Mitte", "Außen", "Innen"};
    return QStringLiteral("Walzstraße ") + QString::fromUtf8(where[i]) + QStringLiteral(" Linie %1").arg(3 + i % 2) +
           Dash + QStringLiteral("Ofen ") + QChar(u'A' + i % 3);
}
const QStringList Batches = {QStringLiteral("Batch 2026-11-03 Frühschicht"), QStringLiteral("Batch 2026-11-03 Spätschicht")};
const QStringList Fractions = {QStringLiteral("0.125"), QStringLiteral("0.25"), QStringLiteral("0.5")};
const QString FurnaceFactor = QStringLiteral("Ofenlinie der Walzstraße im Werk Süd");

QStringList furnaces() {
    QStringList out;
    for (int i = 0; i < 7; ++i) out << furnace(i);
    return out;
}

// A main-effect ANOM of the levels, near 250,000, with its limits.
void anomOf(Chart& c, const QStringList& levels) {
    setTexts(c, {.title = QStringLiteral("Main-effect ANOM of ") + FurnaceFactor, .xLabel = QStringLiteral("Level"),
                 .yLabel = QStringLiteral("Zugfestigkeit"), .text2 = QStringLiteral("v=36, H=2.883, alpha=0.05"),
                 .type = QStringLiteral("Main")});
    c.xAxisCount = static_cast<int16_t>(2 * levels.size());
    for (int j = 0; j < levels.size(); ++j) {
        DataPoint* p = addPoint(c, 2.0f * j + 1, 250000.0 + 0.05 * ((j * 5) % 7), 1, j > 0);
        p->sId = levels[j];
        p->idf = 1;
    }
    c.SetLimits(250000.12, 250000.15, 250000.18);
}

// A two-factor effects plot of the furnace lines near 3e-5, a series a
// level of `series`.
void interactionOf(Chart& c, const QStringList& series) {
    setTexts(c, {.title = QStringLiteral("Effects plot"), .xLabel = FurnaceFactor, .yLabel = QStringLiteral("Zugfestigkeit"),
                 .text1 = QStringLiteral("All data"), .text2 = QStringLiteral("Charge")});
    c.xAxisCount = 14;
    for (int k = 0; k < series.size(); ++k)
        for (int j = 0; j < 7; ++j) {
            DataPoint* p = addPoint(c, 2.0f * j + 1, 3e-5 + 1e-6 * (k + 0.1 * ((j * 3) % 5)), MarkerIndex(k + 1), j > 0);
            p->sId = furnace(j);
            p->sId2 = series[k];
            p->idf = (k == 0 ? 1 : 0) + (j == 6 ? 2 : 0);
        }
}

const QStringList& levelsOfShift() {
    static const QStringList shifts = {QStringLiteral("Spätschicht"), QStringLiteral("Nachtschicht"),
                                       QStringLiteral("Wochenende"),  QStringLiteral("Feiertag"),
                                       QStringLiteral("Sonderschicht"), QStringLiteral("Probelauf")};
    return shifts;
}

struct NamesCase {
    const char* name;
    int32_t kind;
    std::function<void(Chart&)> fill;
};

const std::vector<NamesCase>& namesCases() {
    static const std::vector<NamesCase> cases = {
        {"ANOM of seven furnace lines", ChartDecision, [](Chart& c) { anomOf(c, furnaces()); }},
        {"ANOM of two shifts", ChartDecision, [](Chart& c) { anomOf(c, Batches); }},
        {"ANOM of 0.125, 0.25, 0.5", ChartDecision, [](Chart& c) { anomOf(c, Fractions); }},
        {"ANOM of runs grouped by furnace line", ChartDecision, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("ANOM chart of run averages"), .xLabel = QStringLiteral("Run number"),
                          .yLabel = QStringLiteral("Zugfestigkeit"), .text1 = QStringLiteral("Grouped by ") + FurnaceFactor,
                          .text2 = QStringLiteral("v=42, H=3.012, alpha=0.05"), .type = QStringLiteral("X-bar")});
             c.xAxisCount = 43;
             for (int r = 1; r <= 42; ++r) {
                 DataPoint* p = addPoint(c, r, 250000.0 + 0.01 * ((r * 7) % 13), 1, (r - 1) % 6 != 0);
                 p->sId = QString::number((r * 11) % 42 + 1);
                 p->idf = 1;
                 if ((r - 1) % 6 == 0) {
                     p->idf += 2;
                     p->sId2 = furnace((r - 1) / 6);
                 }
             }
             c.SetLimits(250000.02, 250000.06, 250000.1);
         }},
        // Six runs, each a group of its own: the groups' marks over the
        // plot stand over the run numbers 1 to 6 under it.
        {"ANOM of six runs, a shift each", ChartDecision, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("ANOM chart of run averages"), .xLabel = QStringLiteral("Run number"),
                          .yLabel = QStringLiteral("Zugfestigkeit"), .text1 = QStringLiteral("Grouped by Schicht"),
                          .text2 = QStringLiteral("v=16.67, H=2.679, alpha=0.05"), .type = QStringLiteral("X-bar")});
             c.xAxisCount = 7;
             for (int r = 1; r <= 6; ++r) {
                 DataPoint* p = addPoint(c, r, -8.4e-8 + 1e-7 * ((r * 5) % 7 - 3), 1, false);
                 p->sId = QString::number(r);
                 p->idf = 3;
                 p->sId2 = QStringLiteral("Lieferant Müller & Söhne ") + levelsOfShift()[r - 1];
             }
             c.SetLimits(-2.703e-7, -8.447e-8, 1.014e-7);
         }},
        {"interaction of furnace lines and shifts", ChartEffects2, [](Chart& c) { interactionOf(c, Batches); }},
        // Keyed furnace lines beside eight numbered charges: the key's marks
        // read as none of the charges' names ("1" of a line and of a charge).
        {"interaction of furnace lines and eight numbered charges", ChartEffects2, [](Chart& c) {
             QStringList charges;
             for (int k = 0; k < 8; ++k) charges << QString::number(1 - 0.125 * ((k * 3) % 8));
             interactionOf(c, charges);
         }},
        {"marginal means of twelve levels", ChartMarginalMeans, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Marginal means"), .xLabel = QStringLiteral("Main effects"),
                          .yLabel = QStringLiteral("Zugfestigkeit"), .type = QStringLiteral("Mean")});
             const QStringList levels = furnaces() + Batches + Fractions;
             c.xAxisCount = 12;
             for (int j = 0; j < 12; ++j) {
                 DataPoint* p = addPoint(c, j + 1, 250000.0 + 0.02 * ((j * 5) % 7), 1, j != 0 && j != 7 && j != 9);
                 p->sId = levels[j];
                 p->idf = 1;
             }
             addGroupName(c, 4, FurnaceFactor);
             addGroupName(c, 8.5, QStringLiteral("Charge"));
             addGroupName(c, 11, QStringLiteral("Anteil Kupfer"));
         }},
        {"Pareto of the 31 contrasts of a 2^5", ChartPareto, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Pareto chart of effects"), .xLabel = QStringLiteral("Contrasts"),
                          .yLabel = QStringLiteral("l-hat/2"), .text1 = QStringLiteral("Zugfestigkeit")});
             c.xAxisCount = 32;
             for (int k = 1; k <= 31; ++k) {
                 QString name;
                 for (int b = 0; b < 5; ++b)
                     if (k & (1 << b)) name += QChar(u'A' + b);
                 DataPoint* p = addPoint(c, k, 3e-5 / k, 0);
                 p->sId = name;
             }
         }},
        {"residuals by furnace line", ChartResidualsByFactor, [](Chart& c) {
             setTexts(c, {.title = QStringLiteral("Residuals by levels of ") + FurnaceFactor, .xLabel = FurnaceFactor,
                          .yLabel = QStringLiteral("Residual")});
             c.xAxisCount = 8;
             for (int i = 0; i < 28; ++i) {
                 DataPoint* p = addPoint(c, 1 + i % 7, 0.01 * ((i * 5) % 9 - 4));
                 p->sId = QString::number(i + 1);
                 p->sId2 = furnace(i % 7);
                 p->idf = 2;
             }
         }},
    };
    return cases;
}

// A marginal means plot of main effects near `value`: the levels of each
// factor (its name and its level names), a group of points each.
// (Each level's value from `values` where given.)
void marginalOf(Chart& c, double value, const std::vector<std::pair<QString, QStringList>>& factors,
                const std::vector<double>& values = {}) {
    setTexts(c, {.title = QStringLiteral("Marginal means"), .xLabel = QStringLiteral("Main effects"),
                 .yLabel = QStringLiteral("Heat treatment soak 03"), .type = QStringLiteral("Mean")});
    int p = 0;
    for (const auto& [factor, levels] : factors) {
        const int first = p + 1;
        for (int j = 0; j < levels.size(); ++j) {
            ++p;
            const double v = values.empty() ? value + 0.001 * ((p * 5) % 7) : values[static_cast<size_t>(p - 1)];
            DataPoint* d = addPoint(c, p, v, 1, j > 0);
            d->sId = levels[j];
            d->sId2 = factor;
            d->idf = 1;
        }
        addGroupName(c, (first + p) / 2.0f, factor);
    }
    c.xAxisCount = static_cast<int16_t>(p);
}

QStringList levelsOf(const QString& start, const QStringList& middles, const QString& end) {
    QStringList out;
    for (const QString& m : middles) out << start + m + end;
    return out;
}

// Numbers and long names of three factors, as the generator makes them:
// five temperatures beside the shifts of a welding head and the stages of
// six sites; and seven, six and three long names.
const std::vector<std::pair<QString, QStringList>>& numbersAndShifts() {
    static const std::vector<std::pair<QString, QStringList>> factors = {
        {QStringLiteral("ZäA"), {QStringLiteral("-40"), QStringLiteral("40"), QStringLiteral("120"), QStringLiteral("200"), QStringLiteral("280")}},
        {QStringLiteral("ZäB"), levelsOf(QStringLiteral("Anpressdruck Schweißkopf "),
                                         {QStringLiteral("Nachtschicht"), QStringLiteral("Wochenende"), QStringLiteral("Feiertag"),
                                          QStringLiteral("Sonderschicht")}, QString())},
        {QStringLiteral("ZäC"), levelsOf(QStringLiteral("Anpressdruck Schweißk "),
                                         {QStringLiteral("Ost"), QStringLiteral("West"), QStringLiteral("Mitte"), QStringLiteral("Außen"),
                                          QStringLiteral("Innen"), QStringLiteral("Oben")}, QStringLiteral(" Stufe 2") + Dash + QStringLiteral("Öl"))},
    };
    return factors;
}

const std::vector<std::pair<QString, QStringList>>& sixteenLongNames() {
    static const std::vector<std::pair<QString, QStringList>> factors = {
        {QStringLiteral("MaßA"), levelsOf(QStringLiteral("Anpressdruck Schweißkopf "),
                                          {QStringLiteral("ä1"), QStringLiteral("ä2"), QStringLiteral("ö1"), QStringLiteral("ö2"),
                                           QStringLiteral("ü1"), QStringLiteral("ü2"), QStringLiteral("ß1")},
                                          QStringLiteral(" Stufe 2") + Dash + QStringLiteral("Öl"))},
        {QStringLiteral("MaßB"), levelsOf(QStringLiteral("Glühen mit Stickstoff "),
                                          {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
                                           QStringLiteral("06"), QStringLiteral("07")}, QString())},
        {QStringLiteral("MaßC"), levelsOf(QStringLiteral("Druck im Gießwerkzeug "),
                                          {QStringLiteral("Nord"), QStringLiteral("Ost"), QStringLiteral("West")}, QString())},
    };
    return factors;
}

// Eight shifts, as the generator names a factor's levels.
const QStringList& eightShifts() {
    static const QStringList shifts = {QStringLiteral("Frühschicht"), QStringLiteral("Spätschicht"),
                                       QStringLiteral("Nachtschicht"), QStringLiteral("Wochenende"),
                                       QStringLiteral("Feiertag"), QStringLiteral("Sonderschicht"),
                                       QStringLiteral("Probelauf"), QStringLiteral("Anfahren")};
    return shifts;
}

class ChartNamesTest : public ChartTest {
protected:
    // The cases drawn on one page of w x h as the image canvas measures
    // texts; each chart's texts (those whose reference point lies in its
    // cell) read for its names.
    void expectNamesShown(const std::vector<const NamesCase*>& cases, int32_t w, int32_t h, bool whole) {
        ChartPage& page = chartPage();
        page.gphStart();
        std::vector<std::shared_ptr<Chart>> charts;
        for (const NamesCase* k : cases) {
            charts.push_back(page.NewChart(k->kind));
            k->fill(*charts.back());
        }
        const MeasuredRecording rc = measuredPage(w, h);
        for (size_t k = 0; k < cases.size(); ++k) {
            const Chart& c = *charts[k];
            const std::vector<ReadText> texts = readTexts(textsInCell(rc, c), true);
            // A key's mark reads as no name of the chart's rows (the "1" of
            // a keyed level and a series "1").
            static const QRegularExpression entry(QStringLiteral("^(\\S{1,3}) = "));
            // Nor as a text under the axis (a group's "1" over the plot and
            // run 1 under it).
            QStringList underAxis;
            for (const DataPoint& p : c.DataPoints)
                if ((p.idf & 1) && !p.sId.isEmpty()) underAxis << p.sId;
            for (const ReadText& t : texts) {
                const auto m = entry.match(t.op->text);
                if (!m.hasMatch()) continue;
                for (const ExpectedNames& row : expectedNames(c))
                    EXPECT_FALSE(row.names.contains(m.captured(1)))
                        << cases[k]->name << ", " << cases.size() << " on " << w << " x " << h << ": the mark of \""
                        << t.op->text.toStdString() << "\" reads as one of the " << row.what;
                EXPECT_FALSE(underAxis.contains(m.captured(1)))
                    << cases[k]->name << ", " << cases.size() << " on " << w << " x " << h << ": the mark of \""
                    << t.op->text.toStdString() << "\" reads as a text under the axis";
            }
            for (const ExpectedNames& row : expectedNames(c)) {
                const NameReading r = readNames(texts, row);
                const std::string where = std::string(cases[k]->name) + ", " + row.what + ", " + std::to_string(cases.size()) +
                                          " on " + std::to_string(w) + " x " + std::to_string(h);
                if (roomForNames(row, c, c.iWidth, c.iHeight, 1)) {
                    EXPECT_TRUE(r.missing.isEmpty()) << where << ": missing " << r.missing.join(QStringLiteral(" / ")).toStdString();
                }
                EXPECT_TRUE(r.alike.isEmpty()) << where << ": alike " << r.alike.join(QStringLiteral(" / ")).toStdString();
                if (whole) {
                    EXPECT_TRUE(r.shortened.isEmpty()) << where << ": shortened " << r.shortened.join(QStringLiteral(" / ")).toStdString();
                }
                EXPECT_LE(std::set<int32_t>(r.fonts.begin(), r.fonts.end()).size(), 1u) << where << ": in several fonts";
            }
        }
    }
};

// Alone on each page every name stands whole (on lines, turned, or through
// the key); six to a page of the first-run window's size, where a cell is
// 200 x 200, by the part that tells it apart at the least.
TEST_F(ChartNamesTest, EveryNameShownAndNoneAlike) {
    std::vector<const NamesCase*> all;
    for (const NamesCase& k : namesCases()) all.push_back(&k);
    for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}, std::pair{1600, 1200}})
        for (const NamesCase* k : all) expectNamesShown({k}, w, h, true);
    for (size_t i = 0; i < all.size(); i += 6) {
        std::vector<const NamesCase*> six;
        for (size_t j = i; j < i + 6; ++j) six.push_back(all[j % all.size()]);
        for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}}) expectNamesShown(six, w, h, w > 600);
    }
}

// Six Pareto charts of a 2^5's 31 contrasts on a 1,600 x 1,200 page: the
// bars, a cell's 1 % gap apart, are too narrow for the names side by side
// but wide enough for them turned, a line's pitch apart; every bar is
// named, none left out for every other one.
TEST_F(ChartNamesTest, TurnedNamesOfNarrowBarsStandALineApart) {
    const auto pareto = std::find_if(namesCases().begin(), namesCases().end(),
                                     [](const NamesCase& k) { return k.kind == ChartPareto; });
    ASSERT_NE(pareto, namesCases().end());
    expectNamesShown(std::vector<const NamesCase*>(6, &*pareto), 1600, 1200, true);
}

// The marginal plots six to a page: the levels of several factors, numbers
// beside long names. Every name stands whole or through the key, never
// shortened where the cell is not the first-run window's sixth, in one font
// a row; the numbers that fit under their points keep their places there,
// only the long names going to the key; and where the key of sixteen long
// names does not fit beside a quarter of the cell, the plot gives up more of
// its height rather than the names being shortened.
TEST_F(ChartNamesTest, MarginalPlotsKeyTheNamesThatNeedItWhole) {
    const NamesCase numbers{"marginal means of temperatures and shifts", ChartMarginalMeans,
                            [](Chart& c) { marginalOf(c, -1085.95, numbersAndShifts()); }};
    const NamesCase sixteen{"marginal means of sixteen long names", ChartMarginalMeans,
                            [](Chart& c) { marginalOf(c, -1085.95, sixteenLongNames()); }};
    for (const NamesCase* k : {&numbers, &sixteen}) {
        for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}, std::pair{1600, 1200}}) {
            expectNamesShown({k}, w, h, true);
            expectNamesShown({k, k, k, k, k, k}, w, h, w > 600);
        }
    }
    // The temperatures stand whole under their points in the first-run
    // window, while the long names go to the key.
    for (const auto& [w, h, count] : {std::tuple{600, 400, 1}}) {
        ChartPage& page = chartPage();
        page.gphStart();
        for (int i = 0; i < count; ++i) numbers.fill(*page.NewChart(ChartMarginalMeans));
        const MeasuredRecording rc = measuredPage(w, h);
        const Chart& first = *page.Charts.item(1);
        const QRect cell(first.ox, first.oy, first.iWidth, first.iHeight);
        const auto under = [&](const QString& t) {
            return std::count_if(rc.ops().begin(), rc.ops().end(), [&](const CanvasOp& op) {
                return op.kind == CanvasOp::Text && op.text == t && op.b > first.iPlotBottom && cell.contains(op.a, op.b);
            });
        };
        for (const QString& t : {QStringLiteral("-40"), QStringLiteral("120"), QStringLiteral("280")})
            EXPECT_EQ(under(t), 1) << t.toStdString() << " on " << w;
        EXPECT_EQ(under(numbersAndShifts()[1].second[0]), 0) << w;
    }
}

// Marginal plots of four two-level factors six to a page in the first-run
// window's pane (cells of 126 x 173): the factors share the start and end
// of their names, and so do the levels of three of them, the fourth's
// levels are numbers. Every level's mark and the factors' key find room
// only where the eight marks stand side by side on one line, as near their
// places as their neighbours let them both ways; with a scale of wide
// labels (near 5,000,000), a pixel apart. Before, the marks took two
// staggered lines and three of the four factors' names were left out.
TEST_F(ChartNamesTest, MarginalPlotMarksStandSideBySideWhereTheFactorsKeyNeedsTheLine) {
    const auto factorsOf = [](const QString& start, const QStringList& levels) {
        static const QStringList shifts = {QStringLiteral("Wochenende"), QStringLiteral("Feiertag"),
                                           QStringLiteral("Sonderschicht"), QStringLiteral("Probelauf")};
        std::vector<std::pair<QString, QStringList>> out;
        for (int f = 0; f < 4; ++f)
            out.push_back({start + shifts[f] + QStringLiteral(" zone") + Dash + QStringLiteral("furnace B"),
                           levels.mid(2 * f, 2)});
        return out;
    };
    const QStringList levels = {QStringLiteral("Walzstraße Mitte"), QStringLiteral("Walzstraße Außen"),
                                QStringLiteral("Batch 2026-11-03 Wochenende"), QStringLiteral("Batch 2026-11-03 Feiertag"),
                                QStringLiteral("Heat treatment soak Feiertag"),
                                QStringLiteral("Heat treatment soak Sonderschicht"), QStringLiteral("1.5"),
                                QStringLiteral("4.5")};
    for (const double value : {250000.0, 5000001.5}) {
        const NamesCase shifts{"marginal means of four two-level factors", ChartMarginalMeans, [&](Chart& c) {
            marginalOf(c, value, factorsOf(QStringLiteral("Vorschub "), levels));
            c.sYlabel = QStringLiteral("Glühen mit Stickstoff 05");
        }};
        SCOPED_TRACE(value);
        expectNamesShown(std::vector<const NamesCase*>(6, &shifts), FirstRunPaneWidth, FirstRunPaneHeight, false);
    }
}

// A three-factor plot's box, in a cell of the first-run window's pane, too
// narrow for the key's marks of its six columns each under its own column
// (about 3 pixels a column): the marks take staggered lines, each line one
// that the key under the box loses. Where the plot's layout lets them
// stand off their columns, they stand on one line in the columns' order,
// each as near its column as its neighbours let it, a gap apart, inside
// the cell; the key names every column either way.
TEST_F(ChartNamesTest, ThreeFactorColumnMarksStandOnOneLineWhereLetOffTheirColumns) {
    const QStringList shifts = {QStringLiteral("Nachtschicht"), QStringLiteral("Wochenende"), QStringLiteral("Feiertag"),
                                QStringLiteral("Sonderschicht"), QStringLiteral("Probelauf"), QStringLiteral("Anfahren")};
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off);
        auto c = chart(ChartResponse3, FirstRunPaneWidth / 3, FirstRunPaneHeight / 2);
        c->sXlabel = QStringLiteral("OfenA");
        c->xAxisCount = 6;
        c->fXMin = 1;
        c->fXMax = 6;
        c->iPlotLeft = 50;
        c->iPlotRight = 66;
        c->iPlotTop = 40;
        c->iPlotBottom = 80;
        Chart::NameRow row;
        row.fontSize = 10.0 / 3.0;
        for (int i = 0; i < shifts.size(); ++i) {
            row.names.push_back(QStringLiteral("Glühen mit Stickstoff ") + shifts[i] + QStringLiteral(" Stufe 2") + Dash +
                                QStringLiteral("Öl"));
            row.at.push_back(i + 1);
            row.from.push_back(i + 0.5);
            row.to.push_back(i + 1.5);
        }
        c->addNameRow(row);
        MeasuredRecording rc;
        BeginDraw(rc, style());
        c->marksOffPlaces(off);
        c->fitNames(nullptr);
        std::vector<std::vector<size_t>> onLines;
        std::vector<std::vector<int32_t>> widths;
        const Chart::NameRow& laid = c->nameRows().front();
        const std::vector<std::vector<int32_t>> lefts = c->spreadStarts(laid, onLines, widths);
        EndDraw();
        ASSERT_TRUE(laid.keyed);
        EXPECT_EQ(laid.every, 1);
        EXPECT_EQ(laid.spread, off);
        if (!off) {
            EXPECT_GT(laid.form.lines, 1);
            continue;
        }
        EXPECT_EQ(laid.form.lines, 1);
        ASSERT_EQ(lefts.size(), 1u);
        ASSERT_EQ(lefts[0].size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(laid.form.shown[i], QStringList{keyMark(static_cast<int>(i), false)});
            EXPECT_GE(lefts[0][i], c->ox);
            EXPECT_LE(lefts[0][i] + widths[0][i], c->ox + c->iWidth);
            if (i > 0) {
                EXPECT_GE(lefts[0][i], lefts[0][i - 1] + widths[0][i - 1] + c->textGap()) << i;
            }
        }
        // As near their columns as that lets them: the run about the
        // columns' middle.
        const int32_t middle = (lefts[0].front() + lefts[0].back() + widths[0].back()) / 2;
        EXPECT_NEAR(middle, c->DataToX(3.5), 2);
    }
}

// Marginal plots of four two-level factors six to a page in the first-run
// window's pane (cells of 126 x 173): the factors' names share "Anpressdruck
// Schweiß Ofen" and "Stufe 2 – Öl", and the levels' key, of runs that share
// starts of their own, takes eight lines. Under a plot of the least height
// the factors' names stand shortened on two lines in turn, two to a line,
// where each keeps only what tells it apart and a word after it, dots on
// both sides ("...B Stufe..."): shortened only at its start, each is too
// wide for two to a line, and three of the four were left out.
TEST_F(ChartNamesTest, MarginalPlotFactorsStandByAMiddleOnLinesInTurnInThePane) {
    const NamesCase furnaces{"marginal means of four two-level factors by furnace", ChartMarginalMeans, [](Chart& c) {
        const QString stage = QStringLiteral(" Stufe 2") + Dash + QStringLiteral("Öl");
        const QString zone = QStringLiteral(" zone") + Dash + QStringLiteral("furnace B");
        marginalOf(c, -5000.0,
                   {{QStringLiteral("Anpressdruck Schweiß Ofen B") + stage, {QStringLiteral("0.35"), QStringLiteral("0.7")}},
                    {QStringLiteral("Anpressdruck Schweiß Ofen C") + stage,
                     {QStringLiteral("Vorschub der Frä Ofen E") + zone, QStringLiteral("Vorschub der Frä Ofen F") + zone}},
                    {QStringLiteral("Anpressdruck Schweiß Ofen D") + stage,
                     {QStringLiteral("Vorschub der Feiertag") + stage, QStringLiteral("Vorschub der Sonderschicht") + stage}},
                    {QStringLiteral("Anpressdruck Schweiß Ofen E") + stage,
                     {QStringLiteral("Vorschub der Fräse für Maß Wochenende"),
                      QStringLiteral("Vorschub der Fräse für Maß Feiertag")}}});
        static const float means[] = {-10534.4f, -1619.03f, -5358.65f, -6794.83f, -12081.2f, -72.3188f, -10224.1f, -1929.37f};
        for (DataPoint& p : c.DataPoints)
            if (p.iDotType != 0) p.fY = means[static_cast<int>(p.fX) - 1];
        c.sYlabel = QStringLiteral("Vorschub der Fräse f ä2") + zone;
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &furnaces), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// Marginal standard deviations of four two-level factors with short names
// ("MaßA" to "MaßD") six to a page in the first-run window's pane (cells of
// 126 x 173): the factors' names fill their line side by side from the
// key's left edge, and the key's heading "Lieferant Müller & Söhne ...:"
// takes the cell's width, so neither moves right of the other. The key
// keeps left of the first name instead; started where "MaßA" starts, the
// name read as the first line of the heading "Druck im Gießwerkzeug ...:",
// and both of that factor's levels were left out.
TEST_F(ChartNamesTest, MarginalPlotKeyKeepsLeftOfTheFactorsNamesOverItInThePane) {
    const NamesCase sds{"marginal standard deviations of four factors of short names", ChartMarginalMeans, [](Chart& c) {
        marginalOf(c, 10.0,
                   {{QStringLiteral("MaßA"), {QStringLiteral("Druck im Gießwerkzeug ä1"), QStringLiteral("Druck im Gießwerkzeug ä2")}},
                    {QStringLiteral("MaßB"), {QStringLiteral("3.3"), QStringLiteral("4.5")}},
                    {QStringLiteral("MaßC"),
                     {QStringLiteral("Lieferant Müller & Söhne Spätschicht"), QStringLiteral("Lieferant Müller & Söhne Nachtschicht")}},
                    {QStringLiteral("MaßD"), {QStringLiteral("0.125"), QStringLiteral("0.25")}}},
                   {10.2, 14.1, 9.6, 14.3, 11.4, 12.7, 8.5, 15.2});
        setTexts(c, {.title = QStringLiteral("Marginal standard deviations"), .xLabel = QStringLiteral("Main effects"),
                     .yLabel = QStringLiteral("Batch 2026-11-03 West"), .type = QStringLiteral("SD")});
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &sds), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// The names of the decision limits stand in one font, whichever limits are
// set, in a cell of the six-chart page and alone.
TEST_F(ChartNamesTest, LimitNamesInOneFont) {
    for (const auto& [w, h] : {std::pair{200, 190}, std::pair{1000, 740}}) {
        auto c = chart(ChartDecision, w, h);
        anomOf(*c, Batches);
        const RecordingCanvas rc = drawn(*c);
        std::set<int32_t> fonts;
        for (const char* name : {"UDL", "Mean", "LDL"}) {
            const CanvasOp* op = textOp(rc, QString::fromLatin1(name));
            ASSERT_NE(op, nullptr) << name << " at " << w;
            fonts.insert(op->font.height);
        }
        EXPECT_EQ(fonts.size(), 1u) << w;
    }
}

// An ANOM chart of run averages six to a page in the first-run window's
// pane (cells of 126 x 173): limits of seven figures take three caption
// lines and the Y scale half the cell's width, leaving eight groups of
// three runs about five pixels each. Their letters differ in width ("G" a
// pixel wider than "F"); they stand on two staggered lines, each nudged off
// its group's middle as far as its neighbours make it, where a third line
// leaves the key under the plot no room: every group is named.
TEST_F(ChartNamesTest, GroupLettersOfUnequalWidthsKeepToTwoLinesInThePane) {
    const NamesCase shifts{"ANOM of 24 runs in eight shifts", ChartDecision, [](Chart& c) {
        const QStringList& names = eightShifts();
        setTexts(c, {.title = QStringLiteral("ANOM chart of run averages"), .xLabel = QStringLiteral("Run number"),
                     .yLabel = QStringLiteral("Glühen mit Stickstoff Nord zone – furnace B"),
                     .text1 = QStringLiteral("Grouped by Glühen mit Stickstoff Linie 3 – Ofen A"),
                     .text2 = QStringLiteral("v=43.81, H=3.18, alpha=0.05"), .type = QStringLiteral("X-bar")});
        c.xAxisCount = 25;
        for (int r = 1; r <= 24; ++r) {
            DataPoint* p = addPoint(c, r, -0.0695114f + 1e-7f * static_cast<float>((r * 5) % 11 - 5), 1,
                                    (r - 1) % 3 != 0);
            p->sId = QString::number(r);
            p->idf = 1;
            if ((r - 1) % 3 == 0) {
                p->idf += 2;
                p->sId2 = QStringLiteral("Lieferan ") + names[(r - 1) / 3] + QStringLiteral(" Kavität 1 – Größe");
            }
        }
        c.SetLimits(-0.0695118, -0.0695114, -0.0695109);
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &shifts), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor effects plot six to a page in the first-run window's pane
// (cells of 126 x 173): three levels that share a start and an end
// ("Lieferant Frühschicht zone – furnace B" ...) need the key under the
// plot, and seven series named by numbers stand in the column beside it,
// a line each of the plot's height. The key states what the levels share
// once, over entries of what tells them apart, where that takes fewer
// lines than the names whole: three lines rather than six, which leaves the
// plot the height for every series.
TEST_F(ChartNamesTest, EffectsPlotKeyStatesWhatItsLevelsShareOnceInThePane) {
    const NamesCase shifts{"interaction of three shifts and seven pressures", ChartEffects2, [](Chart& c) {
        static const char* shift[] = {"Frühschicht", "Spätschicht", "Nachtschicht"};
        static const QStringList pressures = {QStringLiteral("2.5"),   QStringLiteral("7.5"),   QStringLiteral("22.5"),
                                              QStringLiteral("67.5"),  QStringLiteral("202.5"), QStringLiteral("607.5"),
                                              QStringLiteral("1822.5")};
        setTexts(c, {.title = QStringLiteral("Effects plot"),
                     .xLabel = QStringLiteral("Druck im Gießwerkzeug Außen Stufe 2") + Dash + QStringLiteral("Öl"),
                     .yLabel = QStringLiteral("Heat treatment soak Ofen G"), .text1 = QStringLiteral("All data"),
                     .text2 = QStringLiteral("Druck im Gießwerkzeug Innen Stufe 2") + Dash + QStringLiteral("Öl")});
        c.xAxisCount = 6;
        for (int k = 0; k < pressures.size(); ++k)
            for (int j = 0; j < 3; ++j) {
                DataPoint* p = addPoint(c, 2.0f * j + 1, 5e6f + 0.5f * static_cast<float>((k * 3 + j * 5) % 9 - 4),
                                        MarkerIndex(k + 1), j > 0);
                p->sId = QStringLiteral("Lieferant ") + QString::fromUtf8(shift[j]) + QStringLiteral(" zone") + Dash +
                         QStringLiteral("furnace B");
                p->sId2 = pressures[k];
                p->idf = (k == 0 ? 1 : 0) + (j == 2 ? 2 : 0);
            }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &shifts), FirstRunPaneWidth, FirstRunPaneHeight, false);
    const MeasuredRecording rc = measuredPage(FirstRunPaneWidth, FirstRunPaneHeight);
    const Chart& first = *chartPage().Charts.item(1);
    int shared = 0;
    for (const CanvasOp* op : textsInCell(rc, first)) {
        if (op->text == QStringLiteral("Lieferant ... zone") + Dash + QStringLiteral("furnace B:")) ++shared;
        EXPECT_FALSE(op->text.contains(QStringLiteral(" = Lieferant"))) << op->text.toStdString();
    }
    EXPECT_EQ(shared, 1);
}

// A two-factor effects plot six to a page in the first-run window's pane
// whose series' factor, "Druck im Gießwerkze ö2 Kavität 1 – Größe", its
// column holds whole only as wide as leaves the plot a marker's width a
// step: there, on three lines, it left the plot too narrow for its two
// levels, "0.0035" and "0.005", which were left out. The heading stands
// where the chart names more, here cut to what tells it apart in a column
// that leaves the plot its levels.
TEST_F(ChartNamesTest, EffectsPlotSeriesHeadingLeavesThePlotItsLevelsInThePane) {
    const NamesCase pressures{"interaction of two pressures in two dies", ChartEffects2, [](Chart& c) {
        const QString die = QStringLiteral("Druck im Gießwerkze ö%1 Kavität 1") + Dash + QStringLiteral("Größe");
        setTexts(c, {.title = QStringLiteral("Effects plot"), .xLabel = die.arg(1),
                     .yLabel = QStringLiteral("Druck im Gießwerkzeug ß2"), .text1 = QStringLiteral("All data"),
                     .text2 = die.arg(2)});
        c.xAxisCount = 4;
        static const char* levels[] = {"0.0035", "0.005"};
        static const char* series[] = {"-17.5", "-5"};
        static const float values[2][2] = {{249999.95f, 250000.43f}, {250000.48f, 249999.92f}};
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j) {
                DataPoint* p = addPoint(c, 2.0f * j + 1, values[k][j], MarkerIndex(k + 1), j > 0);
                p->sId = QString::fromLatin1(levels[j]);
                p->sId2 = QString::fromLatin1(series[k]);
                p->idf = (k == 0 ? 1 : 0) + (j == 1 ? 2 : 0);
            }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &pressures), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor effects plot six to a page in the first-run window's pane
// (cells of 126 x 173): two levels "Anpressdruck Schweißkopf Süd" and
// "… Nord" keyed "1" and "2" under the plot, and four series "Heat trea
// Feiertag Kavität 1 – Größe" ... that the column beside it holds as the
// runs that tell them apart ("...Feiertag..."). A shortened form in the
// column of a plot of a marker's width a step took that width instead,
// and the plot's two places left their marks no room: both levels were
// left out.
TEST_F(ChartNamesTest, EffectsPlotSeriesByTheirRunsLeaveThePlotItsLevelsInThePane) {
    const NamesCase shifts{"interaction of two pressures and four shifts", ChartEffects2, [](Chart& c) {
        setTexts(c, {.title = QStringLiteral("Effects plot"),
                     .xLabel = QStringLiteral("Walzstraße ö2 zone") + Dash + QStringLiteral("furnace B"),
                     .yLabel = QStringLiteral("Batch 2026-11-03 Sonderschicht"), .text1 = QStringLiteral("All data"),
                     .text2 = QStringLiteral("Walzstraße ü1 zone") + Dash + QStringLiteral("furnace B")});
        c.xAxisCount = 4;
        static const char* levels[] = {"Anpressdruck Schweißkopf Süd", "Anpressdruck Schweißkopf Nord"};
        static const char* series[] = {"Feiertag", "Nachtschicht", "Wochenende", "Spätschicht"};
        static const double values[4][2] = {
            {4999997.6, 5000000.0}, {4999998.85, 5000000.4}, {4999999.25, 4999999.3}, {4999998.65, 4999998.3}};
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 2; ++j) {
                DataPoint* p = addPoint(c, 2.0f * j + 1, static_cast<float>(values[k][j]), MarkerIndex(k + 1), j > 0);
                p->sId = QString::fromUtf8(levels[j]);
                p->sId2 = QStringLiteral("Heat trea ") + QString::fromUtf8(series[k]) + QStringLiteral(" Kavität 1") + Dash +
                          QStringLiteral("Größe");
                p->idf = (k == 0 ? 1 : 0) + (j == 1 ? 2 : 0);
            }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &shifts), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor effects plot six to a page in the first-run window's pane
// (cells of 126 x 173) of eight levels keyed under the plot, a Y scale of
// seven figures, and six series named by numbers, "0.0625" ... "15.1875":
// the column beside the plot held none of them as long as it stopped where
// the plot kept a marker's width a step, narrower than "15.1875", and no
// number is shortened. It widens as far as the widest number, and every
// series is named.
TEST_F(ChartNamesTest, EffectsPlotNumericSeriesWidenTheirColumnToTheWidestInThePane) {
    const NamesCase shifts{"interaction of eight shifts and six coolant flows", ChartEffects2, [](Chart& c) {
        static const char* shift[] = {"Frühschicht", "Spätschicht", "Nachtschicht", "Wochenende",
                                      "Feiertag",    "Sonderschicht", "Probelauf",  "Anfahren"};
        static const char* flows[] = {"0.0625", "0.1875", "0.5625", "1.6875", "5.0625", "15.1875"};
        setTexts(c, {.title = QStringLiteral("Effects plot"),
                     .xLabel = QStringLiteral("Kühlmittelfluss der 07 Linie 3") + Dash + QStringLiteral("Ofen A"),
                     .yLabel = QStringLiteral("Druck im Gießwerkzeug Oben"), .text1 = QStringLiteral("All data"),
                     .text2 = QStringLiteral("Kühlmittelfluss der 08 Linie 3") + Dash + QStringLiteral("Ofen A")});
        c.xAxisCount = 16;
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < 8; ++j) {
                DataPoint* p = addPoint(c, 2.0f * j + 1, 0.015027 + 1e-7 * ((k * 3 + j * 5) % 9 - 4),
                                        MarkerIndex(k + 1), j > 0);
                p->sId = QStringLiteral("Lie ") + QString::fromUtf8(shift[j]) + QStringLiteral(" Schicht") + Dash +
                         QStringLiteral("Messstelle µ");
                p->sId2 = QString::fromLatin1(flows[k]);
                p->idf = (k == 0 ? 1 : 0) + (j == 7 ? 2 : 0);
            }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &shifts), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor effects plot six to a page in the first-run window's pane
// (cells of 126 x 173): eight levels named by numbers ("920" ... "1760")
// under a plot whose Y scale takes half the cell, and seven series that
// share a start and an end. Keyed by letters ("A = 920" ...), the levels'
// key took four lines that the series' column needed: each stands whole
// under its place instead, nudged off it on lines in turn where the column
// of series reaching down leaves the last one too little room.
TEST_F(ChartNamesTest, EffectsPlotNumericLevelsStandUnderTheirPlacesWhereTheirKeyLeavesSeriesOutInThePane) {
    // (The other five cells hold two series each, which fit beside any
    // plot: the layout of seven is the costly one.)
    const auto soaksOf = [](int series) {
        return NamesCase{"interaction of eight soak times and shifts", ChartEffects2, [series](Chart& c) {
            static const char* soak[] = {"920", "980", "1080", "1240", "1340", "1500", "1660", "1760"};
            static const char* shift[] = {"Frühschicht", "Spätschicht",   "Nachtschicht", "Wochenende",
                                          "Feiertag",    "Sonderschicht", "Probelauf"};
            setTexts(c, {.title = QStringLiteral("Effects plot"),
                         .xLabel = QStringLiteral("Heat treatment soak ä2"),
                         .yLabel = QStringLiteral("Batch 2026-11-03 ö1 zone") + Dash + QStringLiteral("furnace B"),
                         .text1 = QStringLiteral("All data"), .text2 = QStringLiteral("Heat treatment soak ö1")});
            c.xAxisCount = 8;
            for (int k = 0; k < series; ++k)
                for (int j = 0; j < 8; ++j) {
                    DataPoint* p = addPoint(c, float(j) + 0.5f,
                                            2.0e7f + 1.5e5f * static_cast<float>((k * 5 + j * 3) % 11 - 5),
                                            MarkerIndex(k + 1), j > 0);
                    p->sId = QString::fromLatin1(soak[j]);
                    p->sId2 = QStringLiteral("Lieferant Mül ") + QString::fromUtf8(shift[k]) +
                              QStringLiteral(" Stufe 2") + Dash + QStringLiteral("Öl");
                    p->idf = (k == 0 ? 1 : 0) + (j == 7 ? 2 : 0);
                }
        }};
    };
    const NamesCase seven = soaksOf(7), two = soaksOf(2);
    expectNamesShown({&seven, &two, &two, &two, &two, &two}, FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor effects plot six to a page in the first-run window's pane
// (cells of 126 x 173) with data at one level of its first factor: the
// series' heading on three lines leaves the plot about a marker's width,
// and its X range widens to keep the markers off the frame. The one level
// is named under the plot's whole width; its stretch followed the range's
// step, 2 pixels there, and "7.3" was left out.
TEST_F(ChartNamesTest, EffectsPlotOfOneLevelNamesItUnderItsNarrowPlotInThePane) {
    const NamesCase coolants{"one coolant level and two others in series", ChartEffects2, [](Chart& c) {
        const QString coolant = QStringLiteral("Kühlmitte %1 Kavität 1") + Dash + QStringLiteral("Größe");
        setTexts(c, {.title = QStringLiteral("Effects plot"), .xLabel = coolant.arg(QStringLiteral("Nachtschicht")),
                     .yLabel = QStringLiteral("Glühen mit Stickstoff 06 Stufe 2") + Dash + QStringLiteral("Öl"),
                     .text1 = QStringLiteral("All data"), .text2 = coolant.arg(QStringLiteral("Wochenende"))});
        c.xAxisCount = 4;
        static const char* series[] = {"150", "187.5"};
        static const float values[] = {-1999971.0f, -1999996.0f};
        for (int k = 0; k < 2; ++k) {
            DataPoint* p = addPoint(c, 1.0f, values[k], MarkerIndex(k + 1), false);
            p->sId = QStringLiteral("7.3");
            p->sId2 = QString::fromLatin1(series[k]);
            p->idf = (k == 0 ? 1 : 0) + 2;
        }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &coolants), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor effects plot six to a page in the first-run window's pane
// (cells of 126 x 173): eight levels keyed under the plot by the figures
// that tell them apart ("1 = 01" ...), and seven series named by numbers,
// more than the plot's height holds a line each. The column reaching down
// beside the key is as wide as "187.5", which no form shortens: as wide
// as the key's marks, it left the wider numbers out.
TEST_F(ChartNamesTest, EffectsPlotColumnOfNumbersReachesDownAsWideAsItsWidestInThePane) {
    const NamesCase charges{"interaction of eight batches and seven feeds", ChartEffects2, [](Chart& c) {
        static const QStringList feeds = {QStringLiteral("150"),   QStringLiteral("187.5"), QStringLiteral("210"),
                                          QStringLiteral("270"),   QStringLiteral("307.5"), QStringLiteral("330"),
                                          QStringLiteral("390")};
        setTexts(c, {.title = QStringLiteral("Effects plot"), .xLabel = QStringLiteral("OfenA"),
                     .yLabel = QStringLiteral("Batch 2026-11-03 06 zone") + Dash + QStringLiteral("furnace B"),
                     .text1 = QStringLiteral("All data"), .text2 = QStringLiteral("OfenB")});
        c.xAxisCount = 8;
        for (int k = 0; k < feeds.size(); ++k)
            for (int j = 0; j < 8; ++j) {
                DataPoint* p = addPoint(c, float(j) + 0.5f,
                                        0.0355538f + 1e-7f * static_cast<float>((k * 5 + j * 3) % 11 - 5),
                                        MarkerIndex(k + 1), j > 0);
                p->sId = QStringLiteral("Batch 2026-11-03 0%1 Kavität 1").arg(j + 1) + Dash + QStringLiteral("Größe");
                p->sId2 = feeds[k];
                p->idf = (k == 0 ? 1 : 0) + (j == 7 ? 2 : 0);
            }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &charges), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A two-factor response plot six to a page in the first-run window's pane
// (cells of 126 x 173): eight columns "Lieferant Frühschicht Linie 3 – Ofen
// A" ... under the grid, seven rows "Batch 20 Frühschicht Kavität 1 –
// Größe" ... beside it, both keyed. The rows' key right of the grid takes
// its width for "... Kavität 1 – Größe:", and the grid's seven rows stand
// too close for their letters one over the other: the letters stand in two
// lanes, as close as letters side by side on a line, which leaves the grid
// the width for its columns' marks. Every row is named.
TEST_F(ChartNamesTest, ResponsePlotRowLettersStandInLanesAGapApartInThePane) {
    const NamesCase shifts{"response plot of eight suppliers and seven batches", ChartResponse2, [](Chart& c) {
        const auto column = [](int x) {
            return QStringLiteral("Lieferant ") + eightShifts()[x - 1] + QStringLiteral(" Linie 3") + Dash + QStringLiteral("Ofen A");
        };
        const auto row = [](int y) {
            return QStringLiteral("Batch 20 ") + eightShifts()[y - 1] + QStringLiteral(" Kavität 1") + Dash + QStringLiteral("Größe");
        };
        setTexts(c, {.title = QStringLiteral("Response plot of Zeit (Avg)"), .xLabel = QStringLiteral("MaßA"),
                     .yLabel = QStringLiteral("MaßB"), .text2 = QStringLiteral("Zeit")});
        c.xAxisCount = 8;
        c.yAxisCount = 7;
        for (int y = 1; y <= 7; ++y) addPoint(c, 0, float(y), 0, false)->sId = row(y);
        for (int x = 1; x <= 8; ++x) {
            addPoint(c, float(x), 0, 0, false)->sId = column(x);
            for (int y = 1; y <= 7; ++y) {
                DataPoint* p = addPoint(c, float(x), float(y), 0, true);
                p->sId = column(x) + u',' + row(y);
                p->sId2 = QString::number(-0.00401 + 0.0000173 * ((x * 5 + y * 3) % 11 - 5), 'g', 6);
            }
        }
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &shifts), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

// A three-factor response plot six to a page in the first-run window's pane
// (cells of 126 x 173): its three titles share "Anpressdruck Sc Ofen" and
// "Kavität 1 – Größe", its two columns start "Glühen mit Sti 0". The depth's
// title finds no room over its deepest name and stands at a clear place by
// what tells it apart; broken onto lines there ("...Sc" / "Ofen" / "G..."),
// its last line read alone as both columns. No names read alike, and the
// depth's title stands (here whole, on three lines).
TEST_F(ChartNamesTest, ThreeFactorDepthTitleShortenedStandsOnOneLineInThePane) {
    static const QString stove = QStringLiteral("Anpressdruck Sc Ofen %1 Kavität 1") + Dash + QStringLiteral("Größe");
    static const QStringList columns = {QStringLiteral("Glühen mit Sti 06 Schicht") + Dash + QStringLiteral("Messstelle µ"),
                                        QStringLiteral("Glühen mit Sti 07 Schicht") + Dash + QStringLiteral("Messstelle µ")};
    static const QStringList rows = {QStringLiteral("Batch 2026-11-03 ä1"), QStringLiteral("Batch 2026-11-03 ä2"),
                                     QStringLiteral("Batch 2026-11-03 ö1"), QStringLiteral("Batch 2026-11-03 ö2")};
    static const QStringList ovens = {QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};
    const auto depth = [](int z) {
        return QStringLiteral("Kühlmittelfluss Ofen ") + ovens[z - 1] + QStringLiteral(" Linie 3") + Dash + QStringLiteral("Ofen A");
    };
    const NamesCase stoves{"response plot of two sticks, four batches and four flows", ChartResponse3, [&](Chart& c) {
        setTexts(c, {.title = QStringLiteral("Response plot of Zeit (Avg)"), .xLabel = stove.arg(ovens[0]),
                     .yLabel = stove.arg(ovens[1]), .text1 = stove.arg(ovens[2]), .text2 = QStringLiteral("Zeit")});
        // (Values as the study's: "0.00003731" ...)
        addResponseNodes(
            c, 2, 4, 4,
            [](int x, int y, int z) { return QStringLiteral("0.0000%1").arg(2400 + 211 * ((x * 5 + y * 3 + z * 7) % 9)); },
            [&](int axis, int l) { return axis == 0 ? columns[l - 1] : axis == 1 ? rows[l - 1] : depth(l); });
        for (DataPoint& p : c.DataPoints)
            if (p.bJoined)
                p.sId = columns[int(p.fX) - 1] + u',' + rows[int(p.fY) - 1] + u',' + depth(int(p.fZ));
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &stoves), FirstRunPaneWidth, FirstRunPaneHeight, false);
    const MeasuredRecording rc = measuredPage(FirstRunPaneWidth, FirstRunPaneHeight);
    QStringList shown;
    for (const CanvasOp* op : textsInCell(rc, *chartPage().Charts.item(1))) shown << op->text;
    // (Whole or shortened, on up to three lines.)
    bool stands = false;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype n = 1; n <= 3 && i + n <= shown.size(); ++n)
            stands = stands || readsAs(QStringList(shown.mid(i, n)).join(u' '), stove.arg(ovens[2]));
    EXPECT_TRUE(stands) << shown.join(QStringLiteral(" | ")).toStdString();
}

// A three-factor response plot six to a page in the first-run window's pane
// (cells of 126 x 173): its two levels in depth, "Batch 2026-11-0 Ofen B
// Kavität 1 – Größe" and "... Ofen C ...", stand beside the box by what
// tells them apart; broken onto two lines each ("...Ofen" / "B..."), each
// line alone read as both names. No names read alike.
TEST_F(ChartNamesTest, ThreeFactorDepthNamesShortenedBreakOnlyIntoLinesThatReadApartInThePane) {
    static const QStringList columns = {QStringLiteral("Nachtschicht"), QStringLiteral("Wochenende"),
                                        QStringLiteral("Feiertag"), QStringLiteral("Sonderschicht")};
    static const QStringList rows = {QStringLiteral("0.35"), QStringLiteral("1.05"), QStringLiteral("3.15"),
                                     QStringLiteral("9.45"), QStringLiteral("28.35")};
    const auto level = [](int axis, int l) {
        if (axis == 0) return QStringLiteral("Glühen mit Stickstoff ") + columns[l - 1];
        if (axis == 1) return rows[l - 1];
        return QStringLiteral("Batch 2026-11-0 Ofen ") + QChar(u'A' + l) + QStringLiteral(" Kavität 1") + Dash +
               QStringLiteral("Größe");
    };
    const NamesCase ovens{"response plot of four shifts, five feeds and two batches", ChartResponse3, [&](Chart& c) {
        const QString feed = QStringLiteral("Vorschub der Fräse f 04 Linie 3") + Dash + QStringLiteral("Ofen A");
        setTexts(c, {.title = QStringLiteral("Response plot of ") + feed + QStringLiteral(" (Avg)"),
                     .xLabel = QStringLiteral("OfenA"), .yLabel = QStringLiteral("OfenB"),
                     .text1 = QStringLiteral("OfenC"), .text2 = feed});
        // (Values as the study's: "6.469067" ...)
        addResponseNodes(
            c, 4, 5, 2,
            [](int x, int y, int z) { return QStringLiteral("6.46%1").arg(3309 + 577 * ((x * 5 + y * 3 + z * 7) % 11)); },
            level);
        for (DataPoint& p : c.DataPoints)
            if (p.bJoined)
                p.sId = level(0, int(p.fX)) + u',' + level(1, int(p.fY)) + u',' + level(2, int(p.fZ));
    }};
    expectNamesShown(std::vector<const NamesCase*>(6, &ovens), FirstRunPaneWidth, FirstRunPaneHeight, false);
}

} // namespace
} // namespace vx::test
