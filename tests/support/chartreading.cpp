#include "support/chartreading.h"

#include "charts/canvas.h"
#include "charts/namelayout.h"
#include "charts/paintercanvas.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace vx::test {

ReadText readText(const CanvasOp& op, bool measured) {
    const int32_t h = std::max(1, op.font.height);
    CanvasSize size{static_cast<int32_t>(std::lround(0.5 * h * static_cast<double>(op.text.size()))), h, h * 4 / 5};
    if (measured) {
        static QImage probe(1, 1, QImage::Format_RGB32);
        size = measureText(canvasQFont(op.font), &probe, op.text);
    }
    double left = 0;
    if (op.hAlign == TextHAlign::Centre) left = -num::roundHalfEven(size.width / 2.0);
    if (op.hAlign == TextHAlign::Right) left = -size.width;
    double top = 0;
    if (op.vAlign == TextVAlign::Baseline) top = -size.ascent;
    if (op.vAlign == TextVAlign::Bottom) top = -size.height;
    const double baseline = top + size.ascent;
    const int32_t up = std::min(size.ascent, h * 4 / 5);
    const int32_t down = std::min(size.height - size.ascent, h - h * 4 / 5);
    ReadText t{&op, turnedCorners(op.a, op.b, left, baseline - up, size.width, up + down, op.font.escapement), {}};
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const QPointF& p : t.corners) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    t.bounds = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return t;
}

std::vector<ReadText> readTexts(const std::vector<const CanvasOp*>& ops, bool measured) {
    std::vector<ReadText> out;
    for (const CanvasOp* op : ops)
        if (op->kind == CanvasOp::Text && !op->text.isEmpty()) out.push_back(readText(*op, measured));
    return out;
}

namespace {

bool wholeNumber(const QString& t) {
    bool ok = false;
    t.toLongLong(&ok);
    return ok;
}

// The narrowest distance between two of the places.
double narrowest(std::vector<double> at) {
    std::sort(at.begin(), at.end());
    double step = 0;
    for (size_t i = 1; i < at.size(); ++i)
        if (at[i] > at[i - 1] && (step == 0 || at[i] - at[i - 1] < step)) step = at[i] - at[i - 1];
    return step;
}

struct RowBuilder {
    ExpectedNames row;
    std::vector<double> at;
    void add(const QString& name, double x) {
        if (name.isEmpty()) return;
        if (!row.names.contains(name)) row.names << name;
        at.push_back(x);
    }
    ExpectedNames done() {
        row.step = narrowest(at);
        return row;
    }
};

} // namespace

std::vector<ExpectedNames> expectedNames(const Chart& c) {
    std::vector<ExpectedNames> out;
    RowBuilder categories{{"categories", {}, 0}, {}};
    RowBuilder groups{{"groups", {}, 0}, {}};
    RowBuilder series{{"series", {}, 0}, {}};
    switch (c.ChartType) {
    case ChartDecision: {
        bool names = c.sTextType == u"Main";
        for (const DataPoint& dp : c.DataPoints)
            if ((dp.idf & 1) && !dp.sId.isEmpty() && !wholeNumber(dp.sId)) names = true;
        for (const DataPoint& dp : c.DataPoints) {
            if (names && (dp.idf & 1)) categories.add(dp.sId, dp.fX);
            if (dp.idf & 2) groups.add(dp.sId2, dp.fX);
        }
        ExpectedNames limits{"limits", {}, 0};
        if (c.fUpperLimit > MissingValue) limits.names << QStringLiteral("UDL");
        if (c.fCentreLine > MissingValue) limits.names << QStringLiteral("Mean");
        if (c.fLowerLimit > MissingValue) limits.names << QStringLiteral("LDL");
        if (!limits.names.isEmpty()) out.push_back(limits);
        break;
    }
    case ChartMarginalMeans:
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.idf & 1) categories.add(dp.sId, dp.fX);
            if (dp.iDotType == 0) groups.add(dp.sId2, dp.fX);
        }
        break;
    case ChartEffects1:
    case ChartEffects2:
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.idf & 1) categories.add(dp.sId, dp.fX);
            if (c.ChartType == ChartEffects2 && (dp.idf & 2) && dp.fY != MissingValue) series.add(dp.sId2, 0);
        }
        break;
    case ChartResidualsByFactor:
        for (const DataPoint& dp : c.DataPoints)
            if (dp.idf & 2) categories.add(dp.sId2, dp.fX);
        break;
    case ChartRegResidualsByFactor:
        if (c.xAxisCount > 0)
            for (const DataPoint& dp : c.DataPoints)
                if (dp.idf & 1) categories.add(dp.sId, dp.fX);
        break;
    case ChartPareto:
        for (const DataPoint& dp : c.DataPoints)
            categories.add(dp.sId, dp.fX);
        break;
    case ChartRun:
        // The legend writes each as "= name".
        for (const DataPoint& dp : c.DataPoints)
            if (dp.fX == 1) series.add(QStringLiteral("= ") + dp.sId2, 0);
        break;
    case ChartResponse2:
    case ChartResponse3: {
        // A row of level names along each axis.
        RowBuilder axes[3] = {{{"levels along X", {}, 0}, {}}, {{"levels along Y", {}, 0}, {}}, {{"levels in depth", {}, 0}, {}}};
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.bJoined) continue;
            const bool three = c.ChartType == ChartResponse3;
            if (three ? dp.fX > 0 : dp.fY == 0) axes[0].add(dp.sId, 0);
            if (three ? dp.fY > 0 : dp.fX == 0) axes[1].add(dp.sId, 0);
            if (three && dp.fZ > 0) axes[2].add(dp.sId, 0);
        }
        for (RowBuilder& b : axes)
            if (!b.row.names.isEmpty()) out.push_back(b.done());
        break;
    }
    default:
        break;
    }
    for (RowBuilder* b : {&categories, &groups, &series})
        if (!b->row.names.isEmpty()) out.push_back(b->done());
    if (c.ChartType == ChartResponse2 || c.ChartType == ChartResponse3)
        for (ExpectedNames& e : out) e.step = 0;
    if (c.ChartType == ChartRun || c.ChartType == ChartEffects2)
        for (ExpectedNames& e : out)
            if (e.what == "series") e.step = 0;
    return out;
}

bool roomForNames(const ExpectedNames& row, const Chart& c, double w, double h, double px) {
    const double legible = 8 * px;
    // A Pareto chart's bars, however narrow, take a key's marks in
    // staggered lines: a cell of 300 x 250 pixels holds them and the key.
    if (c.ChartType == ChartPareto) return w >= 300 * px && h >= 250 * px;
    // The plot takes about three quarters of its cell's width.
    const double slot = row.step > 0 && c.fXMax != c.fXMin ? row.step * 0.75 * w / std::fabs(c.fXMax - c.fXMin) : 1e9;
    const bool listed = row.names.size() * (legible + px) <= h / 2;
    return listed || slot >= 3 * legible;
}

namespace {

const QString Dots = QStringLiteral("...");

} // namespace

bool shortenedFrom(const QString& shown, const QString& name) {
    return shown.contains(Dots) && readsAs(shown, name);
}

namespace {

struct Candidate {
    QString text;
    int32_t font;
};

} // namespace

std::vector<const CanvasOp*> keyEntryLines(const std::vector<ReadText>& texts, const CanvasOp& entry,
                                           const QRegularExpression& lead, int32_t apart) {
    std::vector<const CanvasOp*> lines;
    const CanvasOp* above = &entry;
    // The key indents them by the widest "mark = " of its marks: past this
    // entry's own, by no more than a mark two letters longer takes, in the
    // font's measure or the rough one. A text further right (a column of
    // series marks beside the key) is no line of the entry.
    const int32_t h = std::max(1, entry.font.height);
    const QString longer = entry.text.left(entry.text.indexOf(QStringLiteral(" = ")) + 3) + QStringLiteral("MM");
    static QImage probe(1, 1, QImage::Format_RGB32);
    const int32_t indent = std::max(measureText(canvasQFont(entry.font), &probe, longer).width,
                                    static_cast<int32_t>(std::lround(0.5 * h * static_cast<double>(longer.size()))));
    for (int k = 0; k < 2; ++k) {
        const CanvasOp* next = nullptr;
        for (const ReadText& u : texts) {
            const CanvasOp& v = *u.op;
            if (v.hAlign != TextHAlign::Left || v.vAlign != TextVAlign::Top || v.a <= entry.a ||
                v.a > entry.a + indent || v.font.height != entry.font.height || v.font.escapement != 0 ||
                lead.match(v.text).hasMatch() || v.b <= above->b || v.b - above->b > apart)
                continue;
            if (!next || v.b < next->b) next = &v;
        }
        if (!next) break;
        lines.push_back(next);
        above = next;
    }
    return lines;
}

std::map<QString, QStringList> readKey(const std::vector<ReadText>& texts, std::set<const CanvasOp*>* entries) {
    static const QRegularExpression entryForm(QStringLiteral("^(\\S{1,3}) = (.+)$"));
    static const QRegularExpression sharedForm(QStringLiteral("^(.*)\\.\\.\\.(.*):$"));
    std::map<QString, QStringList> key;
    for (const ReadText& t : texts) {
        const CanvasOp& op = *t.op;
        const auto m = entryForm.match(op.text);
        if (!m.hasMatch() || op.hAlign != TextHAlign::Left || op.vAlign != TextVAlign::Top) continue;
        if (entries) entries->insert(&op);
        QString name = m.captured(2);
        // Under a line "start ... end:" naming what a run of names share,
        // or after it on its line, the entry names what stands in place of
        // the dots.
        // (A line too wide for the key stands as the shared start on a line
        // of its own over "... end:", or with its start broken between
        // words onto the lines over it.)
        const auto headText = [&](const CanvasOp& v) {
            QString text = v.text;
            for (const CanvasOp* top = &v; top;) {
                // (The nearest line over it from its place: a line of the
                // entries or of what another run shares ends the start.)
                const CanvasOp* above = nullptr;
                for (const ReadText& u : texts) {
                    const CanvasOp& w = *u.op;
                    if (w.hAlign == TextHAlign::Left && w.vAlign == TextVAlign::Top && w.font.height == v.font.height &&
                        w.a == v.a && w.b < top->b && top->b - w.b <= v.font.height * 5 / 2 + 1 &&
                        (!above || w.b > above->b))
                        above = &w;
                }
                if (above && (above->text.contains(Dots) || above->text.endsWith(u':') ||
                              entryForm.match(above->text).hasMatch()))
                    above = nullptr;
                if (above) text = above->text + u' ' + text;
                top = above;
            }
            return text;
        };
        const CanvasOp* head = nullptr;
        for (const ReadText& u : texts) {
            const CanvasOp& v = *u.op;
            if (v.hAlign == TextHAlign::Left && v.vAlign == TextVAlign::Top && v.font.height == op.font.height &&
                (v.b < op.b ? v.a <= op.a : v.b == op.b && v.a < op.a) && (!head || v.b > head->b) &&
                sharedForm.match(v.text).hasMatch())
                head = &v;
        }
        if (head) {
            const auto shared = sharedForm.match(headText(*head));
            name = shared.captured(1) + name + shared.captured(2);
        }
        key[m.captured(1)] << name;
        const int32_t h = std::max(1, op.font.height);
        for (const CanvasOp* next : keyEntryLines(texts, op, entryForm, h * 5 / 2 + 1)) {
            name += u' ' + next->text;
            key[m.captured(1)] << name;
        }
    }
    return key;
}

NameReading readNames(const std::vector<ReadText>& texts, const ExpectedNames& row) {
    NameReading out;
    // Texts alone, and those standing one under the other from one place in
    // one font, joined as the lines of one name.
    std::vector<Candidate> candidates;
    std::vector<const CanvasOp*> level;
    for (const ReadText& t : texts) {
        candidates.push_back({t.op->text.trimmed(), t.op->font.height});
        const CanvasOp& op = *t.op;
        if (op.font.escapement == 0 && (op.vAlign == TextVAlign::Top || op.vAlign == TextVAlign::Baseline) &&
            (op.hAlign == TextHAlign::Centre || op.hAlign == TextHAlign::Left || op.hAlign == TextHAlign::Right))
            level.push_back(&op);
    }
    // (Texts of another alignment from the same place, a value on its node
    // over a name's column, do not part its lines.)
    std::sort(level.begin(), level.end(), [](const CanvasOp* a, const CanvasOp* b) {
        return std::tie(a->a, a->hAlign, a->vAlign, a->font.height, a->b) <
               std::tie(b->a, b->hAlign, b->vAlign, b->font.height, b->b);
    });
    // The next line of a broken name: in the font, a line or (a legend's,
    // on the chart's caption lines) a little more under it.
    const auto nextLine = [](const CanvasOp* above, const CanvasOp* below) {
        const int32_t h = std::max(1, above->font.height);
        return below->font.height == above->font.height && below->b > above->b && below->b - above->b <= h * 5 / 2 + 1;
    };
    for (size_t i = 0; i < level.size(); ++i) {
        QString joined = level[i]->text;
        for (size_t j = i + 1; j < level.size() && j < i + 3; ++j) {
            if (level[j]->a != level[i]->a || level[j]->hAlign != level[i]->hAlign ||
                level[j]->vAlign != level[i]->vAlign || !nextLine(level[j - 1], level[j]))
                break;
            joined += u' ' + level[j]->text;
            candidates.push_back({joined, level[i]->font.height});
        }
    }
    std::set<const CanvasOp*> entries;
    const std::map<QString, QStringList> key = readKey(texts, &entries);
    std::map<QString, int32_t> marks; // drawn outside the key
    for (const ReadText& t : texts)
        if (!entries.count(t.op) && key.count(t.op->text.trimmed())) marks[t.op->text.trimmed()] = t.op->font.height;

    // The key's entries that name it whole, and their marks' font.
    const auto keyedFont = [&](const QString& name) -> int32_t {
        for (const auto& [mark, names] : key)
            if (marks.count(mark) && names.contains(name)) return marks[mark];
        return 0;
    };
    // A name shown whole may also stand elsewhere as another text (a level
    // "5" and the scale's tick "5"): the row's font is the one most of its
    // names are shown in, whole or by their marks; a name keyed in the row's
    // font is read through its key, not from a tick label that reads as it.
    std::map<int32_t, int> rowFonts;
    for (const QString& name : row.names) {
        std::set<int32_t> fonts;
        for (const Candidate& c : candidates)
            if (c.text == name) fonts.insert(c.font);
        if (const int32_t f = keyedFont(name)) fonts.insert(f);
        for (const int32_t f : fonts) ++rowFonts[f];
    }
    int32_t rowFont = 0;
    for (const auto& [f, n] : rowFonts)
        if (rowFont == 0 || n > rowFonts[rowFont]) rowFont = f;
    for (const QString& name : row.names) {
        const auto whole = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const Candidate& c) { return c.text == name; });
        const bool wholeInRow = std::any_of(candidates.begin(), candidates.end(),
                                            [&](const Candidate& c) { return c.text == name && c.font == rowFont; });
        if (whole != candidates.end() && (wholeInRow || keyedFont(name) != rowFont)) {
            out.fonts.push_back(wholeInRow ? rowFont : whole->font);
            continue;
        }
        bool keyed = false, cut = false;
        int32_t font = 0;
        for (const auto& [mark, names] : key) {
            if (!marks.count(mark)) continue;
            if (names.contains(name)) {
                keyed = true;
                font = marks[mark];
            } else if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return shortenedFrom(n, name); })) {
                cut = true;
                font = marks[mark];
            }
        }
        if (!keyed && !cut)
            for (const Candidate& c : candidates)
                if (shortenedFrom(c.text, name)) {
                    cut = true;
                    font = c.font;
                    break;
                }
        if (keyed)
            out.keyed << name;
        else if (cut)
            out.shortened << name;
        else
            out.missing << name;
        if (font > 0) out.fonts.push_back(font);
    }
    // Two names shown alike: a shortening or a mark that stands for both.
    std::set<QString> told;
    const auto alike = [&](const QStringList& names) {
        for (qsizetype i = 0; i < names.size(); ++i)
            for (qsizetype j = i + 1; j < names.size(); ++j) {
                const QString pair = names[i] + QStringLiteral(" | ") + names[j];
                if (told.insert(pair).second) out.alike << pair;
            }
    };
    for (const Candidate& c : candidates) {
        if (!c.text.contains(Dots)) continue;
        QStringList meant;
        for (const QString& name : row.names)
            if (shortenedFrom(c.text, name)) meant << name;
        alike(meant);
    }
    for (const auto& [mark, names] : key) {
        QStringList meant;
        for (const QString& name : row.names)
            if (names.contains(name) ||
                std::any_of(names.begin(), names.end(), [&](const QString& n) { return shortenedFrom(n, name); }))
                meant << name;
        alike(meant);
    }
    return out;
}

} // namespace vx::test
