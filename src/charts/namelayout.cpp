#include "charts/namelayout.h"

#include "platform/numtext.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace vx {

namespace {

const QString Dots = QStringLiteral("...");

// The widest of the lines in the font.
int32_t widest(const QStringList& lines, int32_t height, const NameMeasure& measure) {
    int32_t w = 0;
    for (const QString& l : lines)
        w = std::max(w, measure(l, height));
    return w;
}

QStringList wrapWords(const QString& text, const QStringList& words, int lines, int32_t height,
                      const NameMeasure& measure);

// A text wrapped onto at most so many lines at a height, as a kept measure
// keeps it; the widest line once asked for.
struct Wrapped {
    QStringList lines;
    std::optional<int32_t> widest;
};

struct WrapKey {
    QString text;
    int lines;
    int32_t height;
    friend bool operator==(const WrapKey&, const WrapKey&) = default;
};

size_t qHash(const WrapKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.lines, k.height);
}

} // namespace

struct KeptNameMeasure::Kept {
    NameMeasure measure;
    QHash<std::pair<int32_t, QString>, int32_t> widths;
    QHash<WrapKey, Wrapped> wraps;
};

KeptNameMeasure::KeptNameMeasure(NameMeasure measure) : m_kept(std::make_shared<Kept>()) {
    m_kept->measure = std::move(measure);
}

int32_t KeptNameMeasure::operator()(const QString& text, int32_t height) const {
    auto key = std::make_pair(height, text);
    if (const auto it = m_kept->widths.constFind(key); it != m_kept->widths.constEnd()) return *it;
    const int32_t w = m_kept->measure(text, height);
    m_kept->widths.insert(std::move(key), w);
    return w;
}

namespace {

// The text wrapped onto at most `lines` lines; where the measure is a kept
// one, as it found that before (the text measured as it was then).
Wrapped& wrappedName(const QString& text, int lines, int32_t height, const NameMeasure& measure,
                     Wrapped& scratch) {
    const auto wrap = [&] { return wrapWords(text, text.split(u' ', Qt::SkipEmptyParts), lines, height, measure); };
    const KeptNameMeasure* kept = measure.target<KeptNameMeasure>();
    if (!kept) {
        scratch = {wrap(), {}};
        return scratch;
    }
    auto& wraps = kept->kept().wraps;
    WrapKey key{text, lines, height};
    auto it = wraps.find(key);
    if (it == wraps.end()) it = wraps.insert(std::move(key), {wrap(), {}});
    return *it;
}

} // namespace

QStringList linesWithin(const QString& text, int most, int32_t width, int32_t height, const NameMeasure& measure) {
    for (int n = 1; n <= most; ++n) {
        Wrapped scratch;
        Wrapped& wrapped = wrappedName(text, n, height, measure, scratch);
        if (!wrapped.widest) wrapped.widest = widest(wrapped.lines, height, measure);
        if (*wrapped.widest <= width) return wrapped.lines;
        if (wrapped.lines.size() < n) break; // no more words to break between
    }
    return {};
}

int32_t nameLinePitch(int32_t height) {
    return height + std::max(1, height / 8);
}

int32_t nameStackGap(int32_t height) {
    return std::max(1, height / 4);
}

std::vector<int32_t> nameFonts(const NameRules& rules) {
    std::vector<int32_t> out;
    const int32_t floor = std::max(1, std::min(rules.floor, rules.font));
    for (int32_t h = std::max(rules.font, floor); h > floor; h -= std::max(1, h / 16))
        out.push_back(h);
    out.push_back(floor);
    return out;
}

namespace {

// The words broken into at most `lines` lines, the widest of them as narrow
// as can be; `text` whole where there is one line.
QStringList wrapWords(const QString& text, const QStringList& words, int lines, int32_t height,
                      const NameMeasure& measure) {
    const int n = std::min<int>(lines, static_cast<int>(words.size()));
    if (n <= 1) return {text};
    // Each line a break can make (the words `from` up to `to`) is joined
    // and measured once, however many breaks share it.
    const qsizetype count = words.size();
    std::vector<std::optional<std::pair<QString, int32_t>>> made(static_cast<size_t>(count * (count + 1)));
    const auto line = [&](qsizetype from, qsizetype to) -> const std::pair<QString, int32_t>& {
        auto& m = made[static_cast<size_t>(from * (count + 1) + to)];
        if (!m) {
            QString l;
            for (qsizetype k = from; k < to; ++k) {
                if (k > from) l += u' ';
                l += words[k];
            }
            const int32_t w = measure(l, height);
            m.emplace(std::move(l), w);
        }
        return *m;
    };
    std::vector<std::pair<qsizetype, qsizetype>> best;
    int32_t bestWidth = INT32_MAX;
    const auto consider = [&](const std::vector<std::pair<qsizetype, qsizetype>>& candidate) {
        int32_t w = 0;
        for (const auto& [from, to] : candidate)
            w = std::max(w, line(from, to).second);
        if (w < bestWidth) {
            bestWidth = w;
            best = candidate;
        }
    };
    if (n == 2) {
        for (qsizetype a = 1; a < count; ++a)
            consider({{0, a}, {a, count}});
    } else {
        for (qsizetype a = 1; a < count - 1; ++a)
            for (qsizetype b = a + 1; b < count; ++b)
                consider({{0, a}, {a, b}, {b, count}});
    }
    QStringList out;
    for (const auto& [from, to] : best)
        out.push_back(line(from, to).first);
    return out;
}

} // namespace

QStringList wrapName(const QString& text, int lines, int32_t height, const NameMeasure& measure) {
    Wrapped scratch;
    return wrappedName(text, lines, height, measure, scratch).lines;
}

NameRowForm fitNameRow(const std::vector<QString>& names, const std::vector<NameSpan>& stretches,
                       const NameRules& rules, const NameMeasure& measure) {
    NameRowForm form;
    if (names.empty()) {
        form.fits = true;
        form.font = rules.font;
        return form;
    }
    const int most = rules.mayWrap ? std::max(1, rules.maxLines) : 1;
    for (const int32_t h : nameFonts(rules)) {
        // Side by side, each on as few lines as keep it to its stretch.
        for (int n = 1; n <= most; ++n) {
            std::vector<QStringList> shown;
            int used = 1;
            for (size_t i = 0; i < names.size(); ++i) {
                QStringList lines = linesWithin(names[i], n, stretches[i].width(), h, measure);
                if (lines.isEmpty()) break;
                used = std::max(used, static_cast<int>(lines.size()));
                shown.push_back(std::move(lines));
            }
            if (shown.size() != names.size()) continue;
            const int32_t depth = used * nameLinePitch(h);
            if (depth > rules.room) break; // more lines take more room still
            return {true, h, false, used, std::move(shown), depth};
        }
        // Turned, each upright in its stretch.
        if (rules.mayTurn) {
            bool narrow = false;
            int32_t longest = 0;
            for (size_t i = 0; i < names.size() && !narrow; ++i) {
                narrow = stretches[i].width() + rules.apart < nameLinePitch(h);
                longest = std::max(longest, measure(names[i], h));
            }
            if (!narrow && longest <= std::min(rules.room, rules.turnRoom)) {
                form = {true, h, true, 1, {}, longest};
                for (const QString& n : names)
                    form.shown.push_back({n});
                return form;
            }
        }
    }
    return form;
}

NameRowForm fitNameStack(const std::vector<QString>& names, int32_t width, const NameRules& rules,
                         const NameMeasure& measure) {
    NameRowForm form;
    const int most = rules.mayWrap ? std::max(1, rules.maxLines) : 1;
    for (const int32_t h : nameFonts(rules)) {
        for (int n = 1; n <= most; ++n) {
            std::vector<QStringList> shown;
            int32_t depth = 0;
            int used = 1;
            for (const QString& name : names) {
                QStringList lines = linesWithin(name, n, width, h, measure);
                if (lines.isEmpty()) break;
                // Names one under the other keep a gap that tells them apart.
                if (!shown.empty()) depth += nameStackGap(h);
                depth += static_cast<int32_t>(lines.size()) * nameLinePitch(h);
                used = std::max(used, static_cast<int>(lines.size()));
                shown.push_back(std::move(lines));
            }
            if (shown.size() != names.size()) continue;
            if (depth > rules.room) break;
            return {true, h, false, used, std::move(shown), depth};
        }
    }
    // Numbers (and the key's marks of them) are never broken onto lines, so
    // a number under another reads as a number of its own, not as a name's
    // next line: where the gaps alone leave some out of the room, they stand
    // a line's pitch apart, as a key's entries do.
    if (names.empty() || !std::all_of(names.begin(), names.end(), isNameNumber)) return form;
    for (const int32_t h : nameFonts(rules)) {
        const auto depth = static_cast<int32_t>(names.size()) * nameLinePitch(h);
        if (depth > rules.room) continue;
        if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return measure(n, h) > width; })) continue;
        NameRowForm close{true, h, false, 1, {}, depth};
        for (const QString& n : names)
            close.shown.push_back({n});
        close.close = true;
        return close;
    }
    return form;
}

bool isNameNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Every number read here has a digit, or is "inf" (signed or not) or
    // "nan", in any case: four characters at most, with an n. Any other
    // text is a word, told without parsing it twice, as the layout asks of
    // each name at each pass.
    if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }) &&
        (t.size() > 4 || !t.contains(u'n', Qt::CaseInsensitive)))
        return false;
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok || num::userNumber(t).has_value();
}

QString keyMark(int index, bool letters) {
    if (!letters) return QString::number(index + 1);
    QString mark;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        mark.prepend(QChar(u'A' + (n - 1) % 26));
    return mark;
}

QString keyLead(const QString& mark) {
    return mark + QStringLiteral(" = ");
}

int32_t NameKeyForm::width() const {
    if (placed.empty()) return columns * columnWidth;
    int32_t w = 0;
    for (const Placed& p : placed)
        w = std::max(w, p.x + p.width);
    return w;
}

namespace {

std::pair<qsizetype, qsizetype> sharedEnds(const std::vector<QString>& names);

// The key of names that share starts or ends, in a font: the names that
// share nothing with a neighbour first, entries whole side by side where
// they fit; then each run of neighbours that share a start or an end, under
// a line naming what they share, their entries what tells them apart.
// Entries side by side stand `gapDigits` digits' width apart.
NameKeyForm groupedKeyOf(const std::vector<QString>& marks, const std::vector<QString>& names, int32_t width,
                         const NameRules& rules, const NameMeasure& measure, int32_t h, int gapDigits, bool byParts,
                         bool apartFromMarks, bool* keptApart = nullptr) {
    const size_t count = names.size();
    const int most = rules.mayWrap ? std::max(1, rules.maxLines) : 1;
    // (Only for names whole: a shortened name's dots would read as the
    // shared part's.)
    if (std::any_of(names.begin(), names.end(), [](const QString& n) { return n.contains(Dots); })) return {};
    // Runs of neighbours sharing whole words at a start or an end, each
    // keeping something of its own; numbers stay whole.
    struct Run {
        size_t from, to;
        qsizetype start, end;
    };
    std::vector<Run> runs;
    std::vector<bool> number;
    for (const QString& n : names)
        number.push_back(isNameNumber(n));
    for (size_t i = 0; i < count;) {
        size_t j = i + 1;
        std::pair<qsizetype, qsizetype> ends{0, 0};
        while (j < count && !number[i] && !number[j]) {
            if (byParts && rules.parts[j] != rules.parts[i]) break;
            const auto e = sharedEnds(std::vector<QString>(names.begin() + std::ptrdiff_t(i), names.begin() + std::ptrdiff_t(j + 1)));
            bool own = e.first + e.second > 0;
            // A name that shares no start (or no end) with a run whose names
            // share one begins a run of its own: the levels of another factor
            // that happen to share the run's other end would otherwise stand
            // with them under that end alone, each entry near whole.
            if (j > i + 1 && ((ends.first > 0 && e.first == 0) || (ends.second > 0 && e.second == 0))) break;
            for (size_t k = i; own && k <= j; ++k)
                own = names[k].size() > e.first + e.second &&
                      !names[k].mid(e.first, names[k].size() - e.first - e.second).trimmed().isEmpty();
            if (!own) break;
            ends = e;
            ++j;
        }
        Run run{i, j, j - i > 1 ? ends.first : 0, j - i > 1 ? ends.second : 0};
        // With `apartFromMarks`, no entry reads as one of the key's marks
        // ("C = E" beside the mark "E"): the shared part gives up its words
        // next to what tells the names apart ("C = Ofen E") until none
        // does, and where it has none left, the names stand whole, a run
        // each (`keptApart` set where that changed a run).
        const QString& head = names[i];
        const auto readsAsMark = [&] {
            for (size_t k = run.from; k < run.to; ++k) {
                const QString entry = names[k].mid(run.start, names[k].size() - run.start - run.end).trimmed();
                if (std::find(marks.begin(), marks.end(), entry) != marks.end()) return true;
            }
            return false;
        };
        while (apartFromMarks && run.to - run.from > 1 && (run.start > 0 || run.end > 0) && readsAsMark()) {
            if (keptApart) *keptApart = true;
            if (run.start > 0) {
                const qsizetype space = head.lastIndexOf(u' ', run.start - 2);
                run.start = space < 0 ? 0 : space + 1;
            } else {
                const qsizetype space = head.indexOf(u' ', head.size() - run.end + 1);
                run.end = space < 0 ? 0 : head.size() - space;
            }
        }
        if (run.to - run.from > 1 && run.start == 0 && run.end == 0) {
            for (size_t k = i; k < j; ++k) runs.push_back({k, k + 1, 0, 0});
        } else {
            runs.push_back(run);
        }
        i = j;
    }
    if (std::none_of(runs.begin(), runs.end(), [](const Run& r) { return r.to - r.from > 1; })) return {};
    NameKeyForm form{true, h, 1, 0, 0, {}, 0, {}};
    int32_t indent = 0;
    for (const QString& m : marks)
        indent = std::max(indent, measure(keyLead(m), h));
    form.indent = indent;
    const int32_t gap = gapDigits * measure(QStringLiteral("0"), h);
    int line = 0;
    int32_t x = 0;
    const auto newLine = [&] {
        if (x > 0) ++line;
        x = 0;
    };
    // An entry side by side with the one before where it fits whole on
    // one line, else from a line of its own, broken onto lines.
    const auto entry = [&](size_t i, const QString& text) {
        const QString lead = keyLead(marks[i]);
        const int32_t w = measure(lead + text, h);
        if (x > 0 && x + gap + w <= width) {
            form.placed.push_back({x + gap, line, lead + text, w});
            x += gap + w;
            return true;
        }
        newLine();
        const QStringList lines = linesWithin(text, most, width - indent, h, measure);
        if (lines.isEmpty()) return false;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QString t = k == 0 ? lead + lines[k] : lines[k];
            const int32_t from = k == 0 ? 0 : indent;
            form.placed.push_back({from, line + static_cast<int>(k), t, measure(t, h)});
        }
        if (lines.size() > 1) {
            line += static_cast<int>(lines.size());
            x = 0;
        } else {
            x = form.placed.back().width;
        }
        return true;
    };
    for (const Run& r : runs)
        if (r.to - r.from == 1 && !entry(r.from, names[r.from])) return {};
    for (const Run& r : runs) {
        if (r.to - r.from == 1) continue;
        newLine();
        const QString& first = names[r.from];
        // The line naming what they share; where it is wider than the key,
        // their shared start on a line over the rest, which keeps the dots
        // (the start alone reads as no name).
        QStringList head{first.left(r.start) + Dots + first.right(r.end) + QStringLiteral(":")};
        const bool headTooWide = measure(head[0], h) > width;
        if (headTooWide && rules.mayBreakShared && r.start > 0 && r.end > 0)
            head = {first.left(r.start).trimmed(), Dots + first.right(r.end) + QStringLiteral(":")};
        const bool watched = rules.sharesWouldChange && !rules.mayBreakShared && !rules.mayWrapShared &&
                             !rules.entriesAfterShared;
        if (watched && headTooWide) *rules.sharesWouldChange = true;
        if (rules.mayWrapShared) {
            // Broken between the words of the shared start only: the dots
            // and the shared end stay whole on the last line (the dots with
            // the start's last word where the names share no end), so that
            // the lines over it read as the start.
            QStringList lines;
            for (const QString& t : head) {
                QStringList words = t.split(u' ', Qt::SkipEmptyParts);
                for (qsizetype k = 0; k < words.size(); ++k)
                    if (words[k].startsWith(Dots)) {
                        const qsizetype from = k > 0 && k + 1 == words.size() ? k - 1 : k;
                        const QString tail = QStringList(words.mid(from)).join(u' ');
                        words = words.mid(0, from) << tail;
                        break;
                    }
                QStringList l;
                for (int n = 1; n <= most && l.isEmpty(); ++n) {
                    const QStringList tried = wrapWords(t, words, n, h, measure);
                    if (widest(tried, h, measure) <= width) l = tried;
                    if (tried.size() < n) break;
                }
                if (l.isEmpty()) return {};
                lines += l;
            }
            head = lines;
        }
        for (const QString& t : head) {
            const int32_t w = measure(t, h);
            if (w > width) return {};
            form.placed.push_back({0, line++, t, w});
        }
        x = 0;
        if (watched) {
            // (Measured as the first entry measures it next.)
            const QString after = keyLead(marks[r.from]) + first.mid(r.start, first.size() - r.start - r.end);
            if (form.placed.back().width + gap + measure(after, h) <= width) *rules.sharesWouldChange = true;
        }
        const auto entries = [&] {
            for (size_t i = r.from; i < r.to; ++i)
                if (!entry(i, names[i].mid(r.start, names[i].size() - r.start - r.end))) return false;
            return true;
        };
        if (rules.entriesAfterShared) {
            // After the colon where the run's entries all stand there, or,
            // where the kind lets a run break, where that takes fewer lines
            // than under it: a run broken after its first entries reads as
            // two ("3 = C" beside its shared part, "4 = D  5 = E" under it).
            const size_t placed = form.placed.size();
            const int under = line;
            --line;
            x = form.placed.back().width;
            const bool after = entries();
            const int afterLines = line + (x > 0 ? 1 : 0);
            if (after && line == under - 1) continue;
            std::vector<NameKeyForm::Placed> kept(form.placed.begin() + std::ptrdiff_t(placed), form.placed.end());
            const int keptLine = line;
            const int32_t keptX = x;
            form.placed.resize(placed);
            line = under;
            x = 0;
            const bool broken = after && !rules.entriesTogether;
            if (entries() && (!broken || line + (x > 0 ? 1 : 0) <= afterLines)) continue;
            if (!broken) return {};
            form.placed.resize(placed);
            form.placed.insert(form.placed.end(), kept.begin(), kept.end());
            line = keptLine;
            x = keptX;
            continue;
        }
        if (!entries()) return {};
    }
    newLine();
    form.depth = line * nameLinePitch(h);
    if (form.depth > rules.room) return {};
    for (size_t i = 0; i < count; ++i)
        form.entries.push_back({keyLead(marks[i]) + names[i]});
    return form;
}

// The key of names that share starts or ends (groupedKeyOf); where the
// names are of parts (the levels of several factors), also with no run
// reaching across two parts, which stands where it takes no more lines: a
// run of one factor's levels under what they share reads as that factor's,
// and runs that share more ("Glühen mit Stickstoff ...:" over two levels,
// "Glühen mit Stic ... Kavität 1 – Größe:" over two more) take less than
// one run over both that shares only a word or two. Entries that read as
// none of the key's marks are taken where they take no more lines than
// entries cut to what tells the names apart ("C = E"); where they would
// take more, the cut entries stand where the rules let them (a line the key
// takes is one a name of the chart may lack).
NameKeyForm groupedKey(const std::vector<QString>& marks, const std::vector<QString>& names, int32_t width,
                       const NameRules& rules, const NameMeasure& measure, int32_t h, int gapDigits = 2) {
    const auto form = [&](bool byParts) {
        bool keptApart = false;
        NameKeyForm apart = groupedKeyOf(marks, names, width, rules, measure, h, gapDigits, byParts, true, &keptApart);
        if (!keptApart || !rules.mayReadAsMarks) return apart;
        NameKeyForm cut = groupedKeyOf(marks, names, width, rules, measure, h, gapDigits, byParts, false);
        return cut.fits && (!apart.fits || cut.depth < apart.depth) ? cut : apart;
    };
    NameKeyForm across = form(false);
    if (rules.parts.size() != names.size()) return across;
    NameKeyForm byParts = form(true);
    if (byParts.fits && (!across.fits || byParts.depth <= across.depth)) return byParts;
    return across;
}

} // namespace

NameKeyForm fitNameKey(const std::vector<QString>& marks, const std::vector<QString>& names, int32_t width,
                       const NameRules& rules, const NameMeasure& measure) {
    NameKeyForm form;
    const auto count = static_cast<int>(names.size());
    if (count == 0) {
        form.fits = true;
        form.font = rules.font;
        return form;
    }
    const int most = rules.mayWrap ? std::max(1, rules.maxLines) : 1;
    // Whether a name broken onto these lines still reads as what it names
    // alone (linesReadApart); with nothing to read it against, a shortened
    // name keeps to one line.
    const auto brokenApart = [&](const QString& name, const QStringList& lines) {
        if (!name.contains(Dots)) return true;
        return !rules.readAgainst.empty() && linesReadApart(name, lines, rules.readAgainst);
    };
    // The entries side by side in reading order, each whole on its line, in
    // the largest font that keeps them to the width and the room.
    const auto sideBySide = [&](int gapDigits = 2) {
        for (const int32_t h : nameFonts(rules)) {
            const int32_t columnGap = gapDigits * measure(QStringLiteral("0"), h);
            NameKeyForm out{true, h, 1, 0, 0, {}, 0, {}};
            int line = 0;
            int32_t x = 0;
            bool held = true;
            for (int i = 0; i < count && held; ++i) {
                const QString entry = keyLead(marks[static_cast<size_t>(i)]) + names[static_cast<size_t>(i)];
                const int32_t w = measure(entry, h);
                held = w <= width;
                if (x > 0 && x + w > width) {
                    ++line;
                    x = 0;
                }
                out.entries.push_back({entry});
                out.placed.push_back({x, line, entry, w});
                x += w + columnGap;
            }
            out.depth = (line + 1) * nameLinePitch(h);
            if (held && out.depth <= rules.room) return out;
        }
        return NameKeyForm{};
    };
    if (rules.mayGroup && rules.leastDepth) {
        // Whichever of the entries in columns, side by side, or under what
        // they share stated once takes the fewest lines, each in the
        // largest font that holds it (the first of these where they tie).
        NameRules whole = rules;
        whole.mayGroup = whole.groupFirst = whole.leastDepth = false;
        NameKeyForm best = fitNameKey(marks, names, width, whole, measure);
        const auto better = [&](const NameKeyForm& key) {
            return key.fits && (!best.fits || key.depth < best.depth);
        };
        if (NameKeyForm key = sideBySide(); better(key)) best = std::move(key);
        for (const int32_t h : nameFonts(rules))
            if (NameKeyForm key = groupedKey(marks, names, width, rules, measure, h); key.fits) {
                if (better(key)) best = std::move(key);
                break;
            }
        if (best.fits) return best;
    }
    if (rules.mayGroup && rules.groupFirst) {
        // The shared parts stated once where that takes fewer lines than
        // the entries whole (in the largest font that does), else those.
        NameRules whole = rules;
        whole.mayGroup = whole.groupFirst = false;
        const NameKeyForm plain = fitNameKey(marks, names, width, whole, measure);
        for (const int32_t h : nameFonts(rules))
            if (NameKeyForm key = groupedKey(marks, names, width, rules, measure, h);
                key.fits && (!plain.fits || key.depth < plain.depth))
                return key;
        if (plain.fits) return plain;
    }
    for (const int32_t h : nameFonts(rules)) {
        int32_t indent = 0;
        for (const QString& m : marks)
            indent = std::max(indent, measure(keyLead(m), h));
        const int32_t columnGap = 2 * measure(QStringLiteral("0"), h);
        // The key's depth: its rows, each as deep as its tallest entry.
        const auto depthOf = [&](const std::vector<QStringList>& lines, int columns) {
            const int rows = (count + columns - 1) / columns;
            int32_t depth = 0;
            for (int r = 0; r < rows; ++r) {
                qsizetype tallest = 1;
                for (int k = r; k < count; k += rows)
                    tallest = std::max(tallest, lines[static_cast<size_t>(k)].size());
                depth += static_cast<int32_t>(tallest) * nameLinePitch(h);
            }
            return depth;
        };
        const auto keyForm = [&](const std::vector<QStringList>& lines, int columns, int32_t columnWidth,
                                 int32_t depth) {
            NameKeyForm out{true, h, columns, columnWidth, indent, {}, depth, {}};
            for (int i = 0; i < count; ++i) {
                QStringList entry = lines[static_cast<size_t>(i)];
                entry[0] = keyLead(marks[static_cast<size_t>(i)]) + entry[0];
                out.entries.push_back(entry);
            }
            return out;
        };
        // Every entry on at most n lines of the width after its mark, and
        // the widest entry; empty where one does not keep to it. A
        // shortened name keeps to one line where a line of it alone would
        // read as another name (brokenApart).
        const auto entryLines = [&](int n, int32_t within, int32_t& column) {
            std::vector<QStringList> lines;
            column = 0;
            for (const QString& name : names) {
                QStringList l = linesWithin(name, n, within - indent, h, measure);
                if (l.size() > 1 && !brokenApart(name, l)) l = linesWithin(name, 1, within - indent, h, measure);
                if (l.isEmpty()) return std::vector<QStringList>{};
                column = std::max(column, indent + widest(l, h, measure));
                lines.push_back(std::move(l));
            }
            return lines;
        };
        for (int n = 1; n <= most; ++n) {
            int32_t column = 0;
            const std::vector<QStringList> lines = entryLines(n, width, column);
            if (lines.empty()) continue;
            const int columns = std::clamp((width + columnGap) / std::max(1, column + columnGap), 1, count);
            const int32_t depth = depthOf(lines, columns);
            if (depth > rules.room) continue;
            return keyForm(lines, columns, column + columnGap, depth);
        }
        // More columns than the widest entry leaves, their entries broken
        // onto more lines.
        for (int columns = 2; columns <= std::min(4, count); ++columns) {
            int32_t column = 0;
            const std::vector<QStringList> lines =
                entryLines(most, (width - (columns - 1) * columnGap) / columns, column);
            if (lines.empty()) break;
            const int32_t depth = depthOf(lines, columns);
            if (depth <= rules.room) return keyForm(lines, columns, column + columnGap, depth);
        }
    }
    // Where the columns are too deep: side by side in reading order, each
    // whole on its line.
    if (NameKeyForm out = sideBySide(); out.fits) return out;
    if (rules.mayGroup)
        for (const int32_t h : nameFonts(rules))
            if (NameKeyForm key = groupedKey(marks, names, width, rules, measure, h); key.fits) return key;
    // Where none of those holds it: the entries side by side a digit's
    // width apart, not two, so that two short ones share a line ("1 =
    // Spätschicht  2 = Nachtschicht"); each entry's "mark = " still tells
    // where it starts.
    if (!rules.mayCloseUp) {
        if (rules.closeUpWould) *rules.closeUpWould = true;
        return form;
    }
    if (NameKeyForm out = sideBySide(1); out.fits) return out;
    if (rules.mayGroup)
        for (const int32_t h : nameFonts(rules))
            if (NameKeyForm key = groupedKey(marks, names, width, rules, measure, h, 1); key.fits) return key;
    return form;
}

namespace {

// What all the names share at their start and at their end, in whole words
// (the lengths); 0, 0 when they are fewer than two.
std::pair<qsizetype, qsizetype> sharedEnds(const std::vector<QString>& names) {
    if (names.size() < 2) return {0, 0};
    qsizetype shortest = names.front().size();
    for (const QString& n : names)
        shortest = std::min(shortest, n.size());
    const QString& first = names.front();
    qsizetype start = 0;
    while (start < shortest &&
           std::all_of(names.begin(), names.end(), [&](const QString& n) { return n[start] == first[start]; }))
        ++start;
    while (start > 0 && !first[start - 1].isSpace())
        --start;
    const auto fromEnd = [](const QString& n, qsizetype i) { return n[n.size() - 1 - i]; };
    qsizetype end = 0;
    while (end < shortest - start &&
           std::all_of(names.begin(), names.end(), [&](const QString& n) { return fromEnd(n, end) == fromEnd(first, end); }))
        ++end;
    while (end > 0 && !fromEnd(first, end - 1).isSpace())
        --end;
    return {start, end};
}

} // namespace

namespace {

// The pieces of a shortened name between its "...", each trimmed.
QStringList shownPieces(const QString& shown) {
    QStringList pieces = shown.split(Dots);
    for (QString& p : pieces) p = p.trimmed();
    return pieces;
}

// Whether a shortened name, given as its pieces, reads as the name `whole`
// (trimmed).
bool piecesReadAs(const QStringList& pieces, const QString& whole) {
    if (!whole.startsWith(pieces.front()) || !whole.endsWith(pieces.back())) return false;
    qsizetype from = pieces.front().size();
    const qsizetype end = whole.size() - pieces.back().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype at = whole.indexOf(pieces[i], from);
        if (at < 0 || at + pieces[i].size() > end) return false;
        from = at + pieces[i].size();
    }
    return from <= end;
}

} // namespace

bool readsAs(const QString& shown, const QString& name) {
    if (!shown.contains(Dots)) return shown == name;
    return piecesReadAs(shownPieces(shown), name.trimmed());
}

bool linesReadApart(const QString& shown, const QStringList& lines, const std::vector<QString>& against) {
    if (!shown.contains(Dots) || lines.size() < 2) return true;
    for (const QString& other : against) {
        if (readsAs(shown, other)) continue;
        for (const QString& line : lines)
            if (readsAs(line.trimmed(), other)) return false;
    }
    return true;
}

std::vector<QString> tellingParts(const std::vector<QString>& names, const std::vector<QString>& others, bool middles) {
    std::vector<QString> distinct;
    for (const QString& n : names) {
        if (n.trimmed().isEmpty()) return {};
        if (std::find(distinct.begin(), distinct.end(), n) == distinct.end()) distinct.push_back(n);
    }
    // Whether a shortening reads as one name alone. Each shortening is
    // set against every name, so the names are trimmed once here and each
    // shortening split once.
    const auto trimmedAll = [](const std::vector<QString>& all) {
        std::vector<QString> out;
        out.reserve(all.size());
        for (const QString& n : all) out.push_back(n.trimmed());
        return out;
    };
    const std::vector<QString> distinctTrimmed = trimmedAll(distinct);
    const std::vector<QString> othersTrimmed = trimmedAll(others);
    const auto alone = [&](const QString& shown, const QString& name) {
        const bool cut = shown.contains(Dots);
        const QStringList pieces = cut ? shownPieces(shown) : QStringList();
        const auto apart = [&](const std::vector<QString>& all, const std::vector<QString>& trimmed) {
            for (size_t k = 0; k < all.size(); ++k) {
                if (all[k] == name) continue;
                if (cut ? piecesReadAs(pieces, trimmed[k]) : shown == all[k]) return false;
            }
            return true;
        };
        return apart(distinct, distinctTrimmed) && apart(others, othersTrimmed);
    };
    // Neighbours that share a start or an end, one run of them at a time;
    // a number stays whole.
    std::map<QString, QString> part;
    bool any = false;
    for (size_t i = 0; i < distinct.size();) {
        size_t j = i + 1;
        if (!isNameNumber(distinct[i]))
            while (j < distinct.size() && !isNameNumber(distinct[j])) {
                const std::vector<QString> run(distinct.begin() + std::ptrdiff_t(i), distinct.begin() + std::ptrdiff_t(j + 1));
                const auto [start, end] = sharedEnds(run);
                if (start == 0 && end == 0) break;
                ++j;
            }
        const std::vector<QString> run(distinct.begin() + std::ptrdiff_t(i), distinct.begin() + std::ptrdiff_t(j));
        const auto [start, end] = sharedEnds(run);
        // Both shared ends dropped, else the start alone, else the end
        // alone: the first way in which each reads as its own name alone;
        // where none does (the part left reads as another name too: "...C"
        // of "Ofen C" beside a factor "MaßC"), less of the shared start is
        // dropped, a word at a time, then less of the shared end.
        std::vector<std::pair<qsizetype, qsizetype>> ways = {{start, end}, {start, 0}, {0, end}};
        if (run.size() >= 2) {
            const QString& first = run.front();
            for (qsizetype from = start - 1; from > 0; --from)
                if (first[from - 1].isSpace()) {
                    ways.emplace_back(from, end);
                    ways.emplace_back(from, 0);
                }
            for (qsizetype to = end - 1; to > 0; --to)
                if (first[first.size() - to].isSpace()) ways.emplace_back(0, to);
            // (Less of the shared end with the start dropped, where asked:
            // "...A Linie..." of "Walzstraße Ofen A Linie 3 – Ofen A" …,
            // whose letter alone would read as every name's last word.)
            for (qsizetype to = end - 1; to > 0 && middles; --to)
                if (first[first.size() - to].isSpace())
                    for (qsizetype from = start; from > 0; --from)
                        if (from == start || first[from - 1].isSpace()) ways.emplace_back(from, to);
        }
        // Of the ways in which each reads alone, the one whose longest
        // part is the shortest ("...Ofen A..." rather than "...A Schicht –
        // Messstelle µ"), the first of those in that order.
        bool done = false;
        qsizetype best = 0;
        for (const auto& [from, to] : ways) {
            if ((from == 0 && to == 0) || run.size() < 2) continue;
            std::set<QString> middles;
            std::vector<QString> shown;
            bool apart = true;
            qsizetype longest = 0;
            for (const QString& n : run) {
                const QString middle = n.mid(from, n.size() - from - to).trimmed();
                const QString s = (from > 0 ? Dots : QString()) + middle + (to > 0 ? Dots : QString());
                apart = apart && !middle.isEmpty() && middles.insert(middle).second && alone(s, n);
                longest = std::max(longest, s.size());
                shown.push_back(s);
            }
            if (!apart || (done && longest >= best)) continue;
            for (size_t k = 0; k < run.size(); ++k)
                part[run[k]] = shown[k];
            best = longest;
            done = any = true;
        }
        if (!done)
            for (const QString& n : run)
                part[n] = n;
        i = j;
    }
    // What is shown must still read apart, across the runs too.
    std::set<QString> shown;
    for (const auto& [name, p] : part)
        if (!shown.insert(p).second) return {};
    if (!any) return {};
    std::vector<QString> out;
    for (const QString& n : names)
        out.push_back(part[n]);
    return out;
}

namespace {

struct PartsKey {
    std::vector<QString> names, others;
    bool middles;
    friend bool operator==(const PartsKey&, const PartsKey&) = default;
};

size_t qHash(const PartsKey& k, size_t seed = 0) {
    return qHashMulti(seed, qHashRange(k.names.begin(), k.names.end()),
                      qHashRange(k.others.begin(), k.others.end()), k.middles);
}

} // namespace

struct KeptTellingParts::Kept {
    QHash<PartsKey, std::vector<QString>> parts;
};

KeptTellingParts::KeptTellingParts(Parts parts) : m_parts(std::move(parts)), m_kept(std::make_shared<Kept>()) {}

std::vector<QString> KeptTellingParts::operator()(const std::vector<QString>& names,
                                                  const std::vector<QString>& others, bool middles) const {
    PartsKey key{names, others, middles};
    if (const auto it = m_kept->parts.constFind(key); it != m_kept->parts.constEnd()) return *it;
    std::vector<QString> parts = m_parts(names, others, middles);
    m_kept->parts.insert(std::move(key), parts);
    return parts;
}

QString tellingPiece(const QString& name, const std::vector<QString>& names, const std::vector<QString>& others,
                     int32_t width, int32_t height, const NameMeasure& measure) {
    const QString whole = name.trimmed();
    const auto n = whole.size();
    const auto form = [&](qsizetype from, qsizetype to) {
        return (from > 0 ? Dots : QString()) + whole.mid(from, to - from).trimmed() + (to < n ? Dots : QString());
    };
    const auto fits = [&](qsizetype from, qsizetype to) { return measure(form(from, to), height) <= width; };
    // The name's words, where each starts and ends, and whether each tells
    // it from a neighbour: one whose word at that place, counted from the
    // start and from the end, is another ("A" of "Ofen A Linie 3 – Ofen A"
    // beside "Ofen B Linie 3 – Ofen A", not the last "A").
    struct Word {
        qsizetype from, to;
        bool tells;
    };
    const QStringList mine = whole.split(u' ', Qt::SkipEmptyParts);
    std::vector<QStringList> theirs;
    for (const QString& o : names)
        if (o.trimmed() != whole) theirs.push_back(o.split(u' ', Qt::SkipEmptyParts));
    std::vector<Word> words;
    for (qsizetype i = 0, k = 0; i < n; ++k) {
        while (i < n && whole[i].isSpace()) ++i;
        if (i == n) break;
        qsizetype j = i;
        while (j < n && !whole[j].isSpace()) ++j;
        const qsizetype back = mine.size() - 1 - k;
        const bool tells = std::any_of(theirs.begin(), theirs.end(), [&](const QStringList& o) {
            const qsizetype fromEnd = o.size() - 1 - back;
            return (k >= o.size() || o[k] != mine[k]) && (fromEnd < 0 || o[fromEnd] != mine[k]);
        });
        words.push_back({i, j, tells});
        i = j;
    }
    const auto alone = [&](const QString& shown) {
        for (const std::vector<QString>* all : {&names, &others})
            for (const QString& o : *all)
                if (o.trimmed() != whole && readsAs(shown, o)) return false;
        return true;
    };
    // Of the runs that keep a telling word whole, or else its start of two
    // letters or more, the one with the most such words whole, then the
    // most of their letters, then the most characters. Where none keeps to
    // the width, a start of one letter that reads as the name alone does
    // ("...W..." of "... Wochenende zone – furnace B" in a column where
    // "...Fei..." and "...Sp..." stand, but a wide "Wo" does not): that
    // letter tells the name apart, where leaving it out names nothing.
    QString best;
    std::tuple<int, qsizetype, qsizetype> bestRank{0, 0, 0};
    for (const qsizetype least : {2, 1}) {
        // For each start, the longest run that fits: a longer one keeps as many
        // words and reads as no more names.
        qsizetype to = 0;
        for (qsizetype from = 0; from < n; ++from) {
            if (whole[from].isSpace()) continue;
            to = std::max(to, from + 1);
            while (to < n && fits(from, to + 1)) ++to;
            // (A run to the name's end takes no dots after it; past the name's
            // first letter it takes them before it.)
            if (to < n && fits(from, n)) to = n;
            while (to > from + 1 && !fits(from, to)) --to;
            if (!fits(from, to)) continue;
            int kept = 0;
            qsizetype letters = 0;
            for (const Word& w : words) {
                if (!w.tells || w.from < from || w.from >= to) continue;
                kept += w.to <= to ? 1 : 0;
                if (w.to <= to || to - w.from >= least) letters += std::min(w.to, to) - w.from;
            }
            const std::tuple<int, qsizetype, qsizetype> rank{kept, letters, to - from};
            if (letters == 0 || rank <= bestRank) continue;
            const QString shown = form(from, to);
            if (!alone(shown)) continue;
            best = shown;
            bestRank = rank;
        }
        if (!best.isEmpty()) break;
    }
    return best;
}

} // namespace vx
