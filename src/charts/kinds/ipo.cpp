// The input-process-output diagram: the factors as arrows into a process
// box, the responses as arrows out of it.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "charts/namelayout.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <utility>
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

// The labels of one side's rows as they stand: one font for them all, each
// label on its lines, the last line's baseline `below` over its arrow.
struct RowLabels {
    int32_t font = 0;
    int32_t below = 0;
    std::vector<QStringList> lines;
};

// A label's level count stays with the last word of its name when the label
// is broken onto lines.
const QChar KeptTogether(0x00A0);

// The runs of a name's words that leave out words at its start or its end,
// what is left out marked with "...": "...ö2 Stufe 2 – Öl", "Spin ö2...".
// Shortest first; of equal length, the one nearer the name's end first
// (the end of a name tells it from the same name with a count after it).
std::vector<QString> wordRuns(const QString& name) {
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = words.size();
    std::vector<std::pair<qsizetype, QString>> runs;
    for (qsizetype from = 0; from < n; ++from)
        for (qsizetype to = from + 1; to <= n; ++to) {
            if (from == 0 && to == n) continue;
            runs.emplace_back(n - to, (from > 0 ? QStringLiteral("...") : QString()) +
                                          QStringList(words.mid(from, to - from)).join(u' ') +
                                          (to < n ? QStringLiteral("...") : QString()));
        }
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return a.second.size() != b.second.size() ? a.second.size() < b.second.size() : a.first < b.first;
    });
    std::vector<QString> out;
    for (auto& r : runs) out.push_back(std::move(r.second));
    return out;
}

// The labels of one side's rows, each above its arrow, with the room of a
// row (`pitch`) over it and `width` across: in the diagram's font, on one
// line and then on two or three (broken between words), then in a smaller
// font down to the least legible one; where none
// of that holds the names whole, the names shortened to what tells them
// apart among all the diagram's names (`parts`: what neighbours share at
// their start and at their end dropped) are tried the same way. A shortened
// name that reads as another row's text too ("...ö2..." of a response
// named as a factor reads as that factor's "...ö2... (5)") keeps the
// shortest run of its words that reads as it alone instead ("...ö2 Stufe 2
// – Öl"). Where even those do not fit, each stands in the smallest font on
// as few lines as hold it, or on one line for the layout to shorten. A
// shortened label, its lines read together, reads as none of the diagram's
// other texts (`all`, each with the row it names: `rowOf[k]` is row k's)
// but one the same as its label whole, though that text be its own name (a
// factor named as a response: "Härte..." would read as both the response
// and "Härte (2)").
RowLabels rowLabels(Chart& c, const std::vector<QString>& names, const std::vector<QString>& parts,
                    const std::vector<std::pair<size_t, QString>>& all, const std::vector<size_t>& rowOf,
                    const std::vector<QString>& suffixes, int32_t pitch, int32_t width) {
    const int32_t own = std::max(1, std::min(drawState().FontHeight, pitch - 2));
    NameRules rules;
    rules.font = own;
    rules.floor = std::min(own, c.legibleHeight());
    Canvas& canvas = drawCanvas();
    const NameMeasure measure = [&](const QString& text, int32_t h) {
        SetChartFont(h);
        return canvas.textExtent(text).width;
    };
    // The room under a label's glyphs down to its arrow: a descender's
    // depth at the least, the arrowhead's half height at the most.
    const auto below = [&](int lines, int32_t h) {
        const int32_t block = (lines - 1) * nameLinePitch(h) + h * 4 / 5;
        return std::max(h / 5 + 1, std::min(c.PctToHeight(Head), pitch - block - 1));
    };
    const auto fits = [&](int lines, int32_t h) {
        return (lines - 1) * nameLinePitch(h) + h + 2 <= pitch;
    };
    const auto labels = [&](const std::vector<QString>& shown) {
        std::vector<QString> out;
        for (size_t i = 0; i < shown.size(); ++i) out.push_back(shown[i] + suffixes[i]);
        return out;
    };
    // A shortened name, its lines read together, reads as that name alone.
    const auto readsAlone = [&](const QStringList& lines, size_t k) {
        const QString shown = QString(lines.join(u' ')).replace(KeptTogether, u' ').trimmed();
        if (!shown.contains(QStringLiteral("..."))) return true;
        const QString label = QString(names[k] + suffixes[k]).replace(KeptTogether, u' ');
        if (!readsAs(shown, label) && !readsAs(shown, names[k])) return false;
        return std::none_of(all.begin(), all.end(), [&](const std::pair<size_t, QString>& o) {
            return o.first != rowOf[k] && o.second.trimmed() != label.trimmed() && readsAs(shown, o.second);
        });
    };
    const auto tryForm = [&](const std::vector<QString>& texts) -> std::optional<RowLabels> {
        for (const int32_t h : nameFonts(rules))
            for (int n = 1; n <= rules.maxLines; ++n) {
                if (!fits(n, h)) break;
                RowLabels form{h, 0, {}};
                int used = 1;
                for (const QString& t : texts) {
                    QStringList lines = linesWithin(t, n, width, h, measure);
                    for (QString& l : lines) l.replace(KeptTogether, u' ');
                    if (lines.isEmpty() || !readsAlone(lines, form.lines.size())) break;
                    used = std::max(used, static_cast<int>(lines.size()));
                    form.lines.push_back(lines);
                }
                if (form.lines.size() != texts.size()) continue;
                form.below = below(used, h);
                return form;
            }
        return std::nullopt;
    };
    if (auto form = tryForm(labels(names))) return *form;
    // Where a name of one word and its count are too wide for a line, the
    // count goes on the line under it before the name is shortened.
    const auto countFree = [](std::vector<QString> texts) {
        for (QString& t : texts) t.replace(KeptTogether, u' ');
        return texts;
    };
    if (auto form = tryForm(countFree(labels(names)))) return *form;
    // Each row's shortened name: its telling part where that reads as it
    // alone, else the shortest run of its words that does.
    std::vector<QString> telling = parts;
    for (size_t k = 0; k < telling.size(); ++k) {
        if (readsAlone({telling[k] + suffixes[k]}, k)) continue;
        for (const QString& run : wordRuns(names[k]))
            if (readsAlone({run + suffixes[k]}, k)) {
                telling[k] = run;
                break;
            }
    }
    if (!parts.empty()) {
        if (auto form = tryForm(labels(parts))) return *form;
        if (auto form = tryForm(countFree(labels(parts)))) return *form;
        if (telling != parts) {
            if (auto form = tryForm(labels(telling))) return *form;
            if (auto form = tryForm(countFree(labels(telling)))) return *form;
        }
    }
    // Where nothing holds every label whole or shortened so, each stands in
    // the least font, shortened or whole, on as few lines as the row's room
    // takes; else on one line, cut with "..." as far as it must be and as
    // far as it still reads as its own name alone; one that cannot be is
    // left out (a cell so small shows the diagram's box and arrows).
    int most = 1;
    while (most < rules.maxLines && fits(most + 1, rules.floor))
        ++most;
    RowLabels last{rules.floor, 0, {}};
    int used = 1;
    const std::vector<QString> whole = labels(names);
    const std::vector<QString> shortened = parts.empty() ? whole : labels(telling);
    for (size_t k = 0; k < names.size(); ++k) {
        QStringList line;
        for (const QString& t : {shortened[k], whole[k]}) {
            for (const std::vector<QString>& form : {std::vector<QString>{t}, countFree({t})}) {
                QStringList lines = linesWithin(form.front(), most, width, rules.floor, measure);
                for (QString& l : lines) l.replace(KeptTogether, u' ');
                if (!lines.isEmpty() && readsAlone(lines, k)) {
                    line = lines;
                    break;
                }
            }
            if (!line.isEmpty()) break;
        }
        for (QString t : {shortened[k], whole[k]}) {
            if (!line.isEmpty()) break;
            t.replace(KeptTogether, u' ');
            for (qsizetype n = t.size() - 1; n >= 2 && line.isEmpty(); --n) {
                const QString cut = t.left(n).trimmed() + QStringLiteral("...");
                if (measure(cut, rules.floor) <= width && readsAlone({cut}, k)) line = {cut};
            }
        }
        used = std::max(used, static_cast<int>(line.size()));
        last.lines.push_back(line);
    }
    last.below = below(used, rules.floor);
    return last;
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

    // The names shortened, where they must be, to what tells each from all
    // the others of the diagram.
    std::vector<QString> allNames;
    for (const DataPoint& dp : c.DataPoints) allNames.push_back(dp.sId);
    const std::vector<QString> shortNames = c.tellingParts(allNames);
    // Each row's texts: its name, and an input's label with its levels.
    const auto countOf = [](const DataPoint& dp) {
        return QStringLiteral("(") + num::userSingleText(dp.fX) + QStringLiteral(")");
    };
    std::vector<std::pair<size_t, QString>> texts;
    for (size_t k = 0; k < c.DataPoints.size(); ++k) {
        const DataPoint& dp = c.DataPoints[k];
        texts.emplace_back(k, dp.sId);
        if (dp.bJoined) texts.emplace_back(k, dp.sId + u' ' + countOf(dp));
    }

    // One side of the box: its rows' arrows and labels.
    const auto side = [&](bool inputs, int rows, int32_t labelX, int align, Chart::TextRoom room) {
        c.fYMin = double(rows - 1);
        c.fYMax = 0;
        c.fYMajor = 1;
        // A factor's name, and after it its number of levels.
        std::vector<QString> names, suffixes;
        std::vector<size_t> own;
        for (size_t k = 0; k < c.DataPoints.size(); ++k)
            if (const DataPoint& dp = c.DataPoints[k]; dp.bJoined == inputs) {
                names.push_back(dp.sId);
                suffixes.push_back(inputs ? KeptTogether + countOf(dp) + u' ' : QString());
                own.push_back(k);
            }
        std::vector<QString> parts;
        if (!shortNames.empty())
            for (size_t k = 0; k < c.DataPoints.size(); ++k)
                if (c.DataPoints[k].bJoined == inputs) parts.push_back(shortNames[k]);
        RowLabels form{font, c.PctToHeight(Head), {}};
        step([&] {
            SetChartFont(font);
            form = rowLabels(c, names, parts, texts, own, suffixes, std::abs(c.DataToY(1) - c.DataToY(0)),
                             room.to - room.from);
        });
        size_t i = 0;
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.bJoined != inputs) continue;
            const size_t k = i++;
            step([&] {
                const int32_t y = c.DataToY(dp.fY);
                const int32_t tip = inputs ? boxLeft : c.iPlotRight;
                DrawLine(inputs ? c.iPlotLeft : boxRight, y, tip, y, s.ChartAxes);
                arrowhead(c, tip, y, s);
                if (k >= form.lines.size()) return;
                SetChartFont(form.font);
                const QStringList& lines = form.lines[k];
                const int32_t pitch = nameLinePitch(form.font);
                for (qsizetype j = 0; j < lines.size(); ++j)
                    c.DrawText(labelX, y - form.below - static_cast<int32_t>(lines.size() - 1 - j) * pitch, lines[j],
                               align, s.ChartAxisText, Chart::TextPlace::Fixed, room);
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
