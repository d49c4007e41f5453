#include "support/chartchecks.h"

#include "charts/canvas.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "charts/measuredrecording.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "support/chartreading.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vx::test {


const std::vector<PageTarget>& pageTargets() {
    static const std::vector<PageTarget> targets = {
        {"first-run window, recording", 600, 400, TargetScreen, false, 96},
        {"first-run window, image", 600, 400, TargetScreen, true, 96},
        {"1,000 x 740 pane, recording", 1000, 740, TargetScreen, false, 96},
        {"1,000 x 740 pane, image", 1000, 740, TargetScreen, true, 96},
        {"1,000 x 740 pane, metafile", 1000, 740, TargetEmf, true, 96},
        {"printed page", 6600, 4600, TargetPrinter, true, 600},
    };
    return targets;
}


const char* checkName(PageCheck c) {
    switch (c) {
    case PageCheck::Cell: return "leaves its cell";
    case PageCheck::Missing: return "missing";
    case PageCheck::Margin: return "margin";
    case PageCheck::Overlap: return "overlap";
    case PageCheck::OnMark: return "on a mark or line";
    case PageCheck::Marker: return "marker size";
    case PageCheck::Frame: return "marker on the frame";
    case PageCheck::Size: return "text size";
    case PageCheck::ReadsApart: return "reads apart";
    case PageCheck::Figures: return "figures";
    case PageCheck::Names: return "names";
    case PageCheck::PlotEdge: return "across the plot's edge";
    }
    return "";
}


namespace {

// Whether the segment crosses the inside of the rectangle shrunk by slack
// (more than touching it: what is left of it inside has a length).
bool segmentCrosses(QPointF a, QPointF b, QRectF r, double slack) {
    r.adjust(slack, slack, -slack, -slack);
    if (r.width() <= 0 || r.height() <= 0) return false;
    double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
    if (!clipSegment(x0, y0, x1, y1, r.left(), r.top(), r.right(), r.bottom())) return false;
    if (x0 == x1 && y0 == y1) return false;
    // A segment along an edge touches the box without entering it.
    const bool alongX = y0 == y1 && (y0 == r.top() || y0 == r.bottom());
    const bool alongY = x0 == x1 && (x0 == r.left() || x0 == r.right());
    return !alongX && !alongY;
}

// The unit of a number's last figure shown: 0.01 for "-1.25", 1E-07 for
// "1.5E-06", 1 for "5000000".
double lastFigure(const QString& text) {
    QString t = text;
    int power = 0;
    const qsizetype e = t.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        power = t.mid(e + 1).toInt();
        t = t.left(e);
    }
    const qsizetype point = std::max(t.indexOf(u'.'), t.indexOf(u','));
    const int decimals = point < 0 ? 0 : static_cast<int>(t.size() - point - 1);
    return std::pow(10.0, power - decimals);
}

bool isNumber(const QString& t) {
    return num::userNumber(t).has_value();
}

} // namespace

std::vector<PageFault> drawAndCheckPage(ChartPage& page, const PageTarget& target, const ChartStyle& s) {
    std::vector<std::shared_ptr<Chart>> charts;
    for (const auto& c : page.Charts)
        if (c->bVisible) charts.push_back(c);
    std::unique_ptr<RecordingCanvas> rc =
        target.measured ? std::make_unique<MeasuredRecording>() : std::make_unique<RecordingCanvas>();
    DrawErrors errors;
    int32_t width = target.width, height = target.height;
    drawState() = DrawState{};
    if (target.target == TargetPrinter) {
        SetPrintArea(width, height, 1000, 740, s);
        drawState().PixelUnits = target.dpi / ScreenPixelsPerInch;
    }
    page.gphDrawAll(*rc, width, height, target.target, s, errors);
    std::vector<PageFault> faults;
    if (!errors.empty()) faults.push_back({0, -1, PageCheck::Cell, "drawing failed: " + errors.text().toStdString()});
    const double px = target.dpi / ScreenPixelsPerInch;

    // The cells, in the order the charts were drawn: the first rectangle
    // of each chart's drawing is its cell.
    const int visible = static_cast<int>(charts.size());
    const int cols = visible <= 1 ? 1 : visible <= 2 ? 1 : visible <= 4 ? 2 : 3;
    const int rows = visible <= 1 ? 1 : 2;
    const int32_t cellW = static_cast<int32_t>(num::roundHalfEven(double(width) / cols));
    const int32_t cellH = static_cast<int32_t>(num::roundHalfEven(double(height) / rows));
    struct Cell {
        QRect rect;
        size_t from = 0, to = 0; // its ops
    };
    std::vector<Cell> cells;
    const std::vector<CanvasOp>& ops = rc->ops();
    for (size_t i = 0; i < ops.size(); ++i) {
        const CanvasOp& op = ops[i];
        if (op.kind == CanvasOp::Rectangle && op.c - op.a == cellW && op.d - op.b == cellH &&
            op.penColour == s.ChartAxes) {
            if (!cells.empty()) cells.back().to = i;
            cells.push_back({QRect(op.a, op.b, cellW, cellH), i, ops.size()});
        }
    }
    if (cells.size() < charts.size()) {
        faults.push_back({0, -1, PageCheck::Cell, "cells not found"});
        return faults;
    }
    // The charts with geometry of this drawing: the screen's alone.
    const bool geometry = target.target == TargetScreen;

    std::vector<std::pair<size_t, ReadText>> texts;
    for (size_t k = 0; k < charts.size(); ++k) {
        const Chart& c = *charts[k];
        const Cell& cell = cells[k];
        const auto fault = [&](PageCheck check, const std::string& words) {
            faults.push_back({k, c.ChartType, check, words});
        };
        std::vector<ReadText> mine;
        std::vector<QRectF> marks;
        std::vector<std::pair<QPointF, QPointF>> lines;
        // The plot area: the largest rectangle the chart fills in its
        // colour (framed or not), short of the cell.
        QRectF area;
        for (size_t i = cell.from; i < cell.to; ++i) {
            const CanvasOp& op = ops[i];
            if (op.kind == CanvasOp::Rectangle && op.brushStyle == BrushStyle::Solid && op.brushColour == s.ChartArea &&
                !(op.c - op.a == cellW && op.d - op.b == cellH) &&
                double(op.c - op.a) * (op.d - op.b) > area.width() * area.height())
                area = QRectF(QPointF(op.a, op.b), QPointF(op.c, op.d));
        }
        for (size_t i = cell.from; i < cell.to; ++i) {
            const CanvasOp& op = ops[i];
            if (op.kind == CanvasOp::Text && !op.text.isEmpty()) {
                mine.push_back(readText(op, target.measured));
            } else if ((op.kind == CanvasOp::Ellipse || op.kind == CanvasOp::Rectangle) &&
                       op.penColour == s.ChartDataLine && op.penStyle != PenStyle::Null &&
                       op.c - op.a < cellW / 10 && op.d - op.b < cellH / 10) {
                marks.emplace_back(QPointF(op.a, op.b), QPointF(op.c, op.d));
            } else if (op.kind == CanvasOp::Polygon && op.penColour == s.ChartDataLine &&
                       c.ChartType != ChartPareto && c.ChartType != ChartSurfaceNet) {
                QRectF r;
                for (const CanvasPoint& p : op.points) r |= QRectF(p.x, p.y, 0.01, 0.01);
                if (r.width() < cellW / 10.0 && r.height() < cellH / 10.0) marks.push_back(r);
            } else if (op.kind == CanvasOp::LineTo && op.penStyle != PenStyle::Null) {
                lines.emplace_back(QPointF(op.c, op.d), QPointF(op.a, op.b));
            }
        }
        // Every marker of a visible size: three pixels each way from its
        // middle on the screen, as much of the page on paper.
        const double marker = 2 * 3 * px - 1;
        // The diagram's arrowheads are no markers.
        const auto small = std::find_if(marks.begin(), marks.end(), [&](const QRectF& m) {
            return m.width() < marker || m.height() < marker;
        });
        if (c.ChartType != ChartIPO && small != marks.end())
            fault(PageCheck::Marker, "a marker " + std::to_string(int(small->width())) + " x " +
                                           std::to_string(int(small->height())) + " at " +
                                           std::to_string(int(small->center().x())));
        // No marker on the frame: inside the plot, or (a legend's) clear
        // of it.
        const bool framed = c.ChartType != ChartIPO && c.ChartType != ChartSurfaceNet &&
                            c.ChartType != ChartResponse2 && c.ChartType != ChartResponse3 &&
                            c.ChartType != ChartBlank;
        if (geometry && framed) {
            const QRectF plot(QPointF(c.iPlotLeft, c.iPlotTop), QPointF(c.iPlotRight, c.iPlotBottom));
            for (const QRectF& m : marks)
                if (plot.intersects(m) && !plot.adjusted(-1, -1, 1, 1).contains(m)) {
                    fault(PageCheck::Frame, "a marker on the frame at " + std::to_string(int(m.center().x())) +
                                                  ", " + std::to_string(int(m.center().y())));
                    break;
                }
        }
        // Texts: inside the cell with a margin, legible, clear of marks
        // and lines.
        const double margin = 2 * px;
        const double legible = 8 * px;
        for (const ReadText& t : mine) {
            const std::string words = t.op->text.toStdString();
            const QRectF in = QRectF(cell.rect).adjusted(margin, margin, -margin, -margin);
            if (!QRectF(cell.rect).contains(t.bounds))
                fault(PageCheck::Cell, words);
            else if (!in.contains(t.bounds))
                fault(PageCheck::Margin, words);
            if (t.op->font.height < legible - 0.5)
                fault(PageCheck::Size, words + " is " + std::to_string(t.op->font.height) + " high");
            // A label of a point or a value stands in the plot area or
            // clear of it, never across its edge, framed or not.
            if (framed && !area.isEmpty() && area.adjusted(1, 1, -1, -1).intersects(t.bounds) &&
                !area.adjusted(-1, -1, 1, 1).contains(t.bounds))
                fault(PageCheck::PlotEdge, words + " across the plot's edge (" + std::to_string(int(area.left())) + ", " +
                                               std::to_string(int(area.top())) + " to " + std::to_string(int(area.right())) +
                                               ", " + std::to_string(int(area.bottom())) + ")");
            for (const QRectF& m : marks)
                if (t.bounds.adjusted(1, 1, -1, -1).intersects(m)) {
                    fault(PageCheck::OnMark, words + " on a marker");
                    break;
                }
            // A text on its own box blanks the lines under it.
            if (!t.op->textOpaque)
                for (const auto& [a, b] : lines)
                    if (segmentCrosses(a, b, t.bounds, 1)) {
                        fault(PageCheck::OnMark, words + " on a line from " + std::to_string(int(a.x())) + "," +
                                                     std::to_string(int(a.y())) + " to " + std::to_string(int(b.x())) +
                                                     "," + std::to_string(int(b.y())));
                        break;
                    }
            texts.emplace_back(k, t);
        }
        // One size for the labels of one axis: the texts that hang from
        // one row (category and tick labels) and those that end at one
        // column (the Y labels).
        // A text hangs from its row by its glyphs' top; a Y label ends
        // at its column.
        const auto rowOf = [](const ReadText& t) -> std::optional<std::pair<int, int32_t>> {
            if (t.op->font.escapement != 0) return std::nullopt;
            if (t.op->vAlign == TextVAlign::Top && t.op->hAlign == TextHAlign::Centre)
                return std::pair{0, static_cast<int32_t>(std::lround(t.bounds.top()))};
            if (t.op->hAlign == TextHAlign::Right && t.op->vAlign == TextVAlign::Baseline && isNumber(t.op->text))
                return std::pair{1, t.op->a};
            return std::nullopt;
        };
        std::map<std::pair<int, int32_t>, std::set<int32_t>> rowsOfTexts;
        for (const ReadText& t : mine)
            if (const auto row = rowOf(t)) rowsOfTexts[*row].insert(t.op->font.height);
        for (const auto& [at, sizes] : rowsOfTexts)
            if (sizes.size() > 1)
                fault(PageCheck::Size, std::string(at.first ? "labels ending at x " : "labels under row ") +
                                             std::to_string(at.second) + " in " +
                                             std::to_string(sizes.size()) + " sizes");

        // Labels of different values read differently: a text cut short
        // names one name of the chart alone, and numbers are whole.
        QStringList names{c.sTitle, c.sXlabel, c.sYlabel, c.sText1, c.sText2};
        QStringList labels;
        // The diagram writes a factor's levels after its name: one label
        // of one point. (A response plot's nodes are named by their level
        // names, not by the texts they keep for their read-outs.)
        const bool response = c.ChartType == ChartResponse2 || c.ChartType == ChartResponse3;
        for (const DataPoint& p : c.DataPoints)
            labels << (c.ChartType == ChartIPO && p.fX > 0
                           ? p.sId + QStringLiteral(" (") + num::userSingleText(p.fX) + QStringLiteral(") ")
                           : (response && p.bJoined ? QString() : p.sId))
                   << p.sId2 << (c.ChartType == ChartRun ? QStringLiteral("= ") + p.sId2 : QString());
        // A key's entry names its mark's name after "mark = "; a name
        // broken onto lines is read with the lines above and under it, in
        // its font from the same place, a line apart.
        static const QRegularExpression keyLead(QStringLiteral("^\\S{1,3} = "));
        static const QRegularExpression keyShared(QStringLiteral("\\.\\.\\..*:$"));
        const auto linesOf = [&](const ReadText& t) {
            const CanvasOp& op = *t.op;
            std::vector<const CanvasOp*> column;
            for (const ReadText& u : mine)
                if (u.op->a == op.a && u.op->hAlign == op.hAlign && u.op->vAlign == op.vAlign &&
                    u.op->font.height == op.font.height && u.op->font.escapement == 0 && op.font.escapement == 0)
                    column.push_back(u.op);
            std::sort(column.begin(), column.end(), [](const CanvasOp* a, const CanvasOp* b) { return a->b < b->b; });
            const auto at = std::find(column.begin(), column.end(), &op);
            // The lines of one name stand a line's pitch apart (nameLinePitch);
            // rows of names and a key's entries further. A run chart's
            // legend entry ("= name", or "=" over the name's lines) starts a
            // name of its own.
            const int32_t h = std::max(1, op.font.height);
            const int32_t pitch = h + std::max(1, h / 8) + 1;
            if (keyLead.match(op.text).hasMatch()) {
                // A key's entry goes on in the lines under it, indented past
                // its mark.
                QString joined = op.text;
                for (const CanvasOp* next : keyEntryLines(mine, op, keyLead, pitch))
                    joined += u' ' + next->text;
                return joined;
            }
            if (at == column.end()) return op.text;
            const auto next = [&](const CanvasOp* a, const CanvasOp* b) {
                return b->b - a->b <= pitch && !keyLead.match(a->text).hasMatch() &&
                       !keyLead.match(b->text).hasMatch() && !(b->text == u"=" || b->text.startsWith(QStringLiteral("= ")));
            };
            auto from = at, to = at;
            while (from != column.begin() && next(*(from - 1), *from)) --from;
            while (to + 1 != column.end() && next(*to, *(to + 1))) ++to;
            QStringList joined;
            for (auto it = from; it != to + 1; ++it) joined << (*it)->text;
            return joined.join(u' ');
        };
        // A key entry's further lines are read with its first.
        std::set<const CanvasOp*> further;
        for (const ReadText& t : mine)
            if (keyLead.match(t.op->text).hasMatch()) {
                const int32_t h = std::max(1, t.op->font.height);
                for (const CanvasOp* next : keyEntryLines(mine, *t.op, keyLead, h + std::max(1, h / 8) + 1))
                    further.insert(next);
            }
        for (const ReadText& t : mine) {
            // (A key's line "start ... end:" names what the entries under it
            // share; the key's reading joins them.)
            if (!t.op->text.contains(QStringLiteral("...")) || further.count(t.op) || keyShared.match(t.op->text).hasMatch())
                continue;
            const QString text = linesOf(t).remove(keyLead);
            std::set<QString> meant;
            for (const QString& n : names + labels)
                if (shortenedFrom(text, n)) meant.insert(n);
            if (meant.empty() || std::all_of(meant.begin(), meant.end(), [](const QString& n) { return isNumber(n); }))
                fault(PageCheck::ReadsApart, "a number cut: " + text.toStdString());
            else if (std::count_if(meant.begin(), meant.end(), [&](const QString& n) { return labels.contains(n); }) > 1)
                fault(PageCheck::ReadsApart, "cut to what other names begin with: " + text.toStdString());
            // A shortened title tells which of the chart's titles it is.
            else if (std::none_of(meant.begin(), meant.end(), [&](const QString& n) { return labels.contains(n); }) &&
                     std::count_if(meant.begin(), meant.end(), [&](const QString& n) { return !n.isEmpty() && names.contains(n); }) > 1)
                fault(PageCheck::ReadsApart, "reads as more than one title: " + text.toStdString());
        }
        // The titles are there, whole or shortened; and the two-factor
        // plot's second factor, which names its series, read with the
        // lines it stands on.
        const QString seriesFactor = c.ChartType == ChartEffects2 ? c.sText2 : QString();
        for (const auto& [want, onLines] : {std::pair{c.sTitle, false}, std::pair{c.sXlabel, false},
                                            std::pair{c.sYlabel, false}, std::pair{seriesFactor, true}}) {
            if (want.isEmpty() || c.ChartType == ChartIPO) continue;
            const bool there = std::any_of(mine.begin(), mine.end(), [&](const ReadText& t) {
                const QString text = onLines ? linesOf(t) : t.op->text;
                // (The factor's name may drop the start it shares with the
                // other titles: "...ö1" beside "Heat treatment soak ö2"; a
                // title only where what is left names it alone: "...03 L..."
                // beside "Batch 2026-11-03 02 Linie 3 – Ofen A".)
                if (text == want) return true;
                if (!shortenedFrom(text, want)) return false;
                return onLines || !text.startsWith(QStringLiteral("...")) ||
                       std::none_of(names.begin(), names.end(), [&](const QString& n) {
                           return !n.isEmpty() && n != want && shortenedFrom(text, n);
                       });
            });
            if (!there) fault(PageCheck::Missing, "missing: " + want.toStdString());
        }
        // Tick labels of one axis each read differently. A name that the
        // chart's points carry at several places (a level of two factors
        // alike) is theirs to show at each. (A response plot has no ticks:
        // its rows' numbers are node values, and two nodes may hold one.)
        // So is a key's mark that stands for one such name alone (the
        // marginal plots key a name by one mark under every factor that
        // has it), whole or shortened to what tells it apart.
        std::map<QString, std::set<double>> placesOf;
        for (const DataPoint& p : c.DataPoints)
            if ((p.idf & 1) && !p.sId.isEmpty()) placesOf[p.sId].insert(p.fX);
        const std::map<QString, QStringList> key = readKey(mine);
        const auto atSeveralPlaces = [&](const QString& text) {
            const auto places = [&](const QString& n) {
                const auto it = placesOf.find(n);
                return it == placesOf.end() ? size_t(0) : it->second.size();
            };
            if (places(text) > 1) return true;
            const auto entry = key.find(text);
            if (entry == key.end()) return false;
            std::set<QString> meant;
            for (const QString& shown : entry->second)
                for (const auto& [n, at] : placesOf)
                    if (shown == n || shortenedFrom(shown, n)) meant.insert(n);
            return meant.size() == 1 && places(*meant.begin()) > 1;
        };
        for (const auto& [at, sizes] : rowsOfTexts) {
            if (response) break;
            std::map<QString, int> seen;
            for (const ReadText& t : mine) {
                if (atSeveralPlaces(t.op->text)) continue;
                if (rowOf(t) == at && isNumber(t.op->text) && ++seen[t.op->text] == 2)
                    fault(PageCheck::ReadsApart, "two ticks read " + t.op->text.toStdString());
            }
        }
        // The figures of the limit read-out are the limits rounded.
        for (const ReadText& t : mine) {
            // Items end at ", " (a decimal comma has no space after it).
            static const QRegularExpression readout(QStringLiteral("(LDL|Mean|UDL)=(.+?)(?=, |,?$)"));
            auto it = readout.globalMatch(t.op->text);
            while (it.hasNext()) {
                const auto m = it.next();
                const auto shown = num::userNumber(m.captured(2).trimmed());
                if (!shown) continue;
                const double v = m.captured(1) == u"LDL" ? c.fLowerLimit : m.captured(1) == u"UDL" ? c.fUpperLimit : c.fCentreLine;
                if (std::fabs(*shown - v) > lastFigure(m.captured(2).trimmed()) / 2 * 1.0001)
                    fault(PageCheck::Figures, m.captured(0).toStdString() + " for " + std::to_string(v));
            }
        }
        // Every name of a category, a group, a series or a limit shown
        // whole, through the key or, in a small cell, by what tells it from
        // the others; none alike; each row in one font. A cell without room
        // for them all (chartreading.h) need not show each.
        const bool smallCell = cell.rect.width() < 300 * px || cell.rect.height() < 250 * px;
        for (const ExpectedNames& row : expectedNames(c)) {
            const NameReading r = readNames(mine, row);
            const bool room = roomForNames(row, c, cell.rect.width(), cell.rect.height(), px);
            const auto name = [&](const std::string& words) {
                fault(PageCheck::Names, row.what + " " + words);
            };
            if (room)
                for (const QString& n : r.missing) name("missing: " + n.toStdString());
            for (const QString& n : r.alike) name("alike: " + n.toStdString());
            if (!smallCell)
                for (const QString& n : r.shortened) name("shortened in a cell with room: " + n.toStdString());
            if (std::set<int32_t>(r.fonts.begin(), r.fonts.end()).size() > 1)
                fault(PageCheck::Size, row.what + " in " + std::to_string(std::set<int32_t>(r.fonts.begin(), r.fonts.end()).size()) + " fonts");
        }
        if (!geometry) continue;
        // The tick labels of a numeric scale: their values where they
        // stand, in the figures shown, and more than one of them.
        const bool normal = c.ChartType == ChartNormalResiduals || c.ChartType == ChartNormalEffects ||
                            c.ChartType == ChartNormalRegResiduals;
        const bool xScale = c.xAxisCount < 1 && c.ChartType != ChartBlank && c.ChartType != ChartIPO &&
                            c.ChartType != ChartSurfaceNet && c.ChartType != ChartResponse2 &&
                            c.ChartType != ChartResponse3;
        int xTicks = 0;
        for (const ReadText& t : mine) {
            const CanvasOp& op = *t.op;
            const auto v = num::userNumber(op.text);
            if (!v || op.font.escapement != 0) continue;
            const double unit = lastFigure(op.text);
            // The pairwise chart's scale stands under its plot, clear of the
            // stacks under its axis.
            const int32_t scaleRow = c.ChartType == ChartPairwise ? c.iPlotBottom : c.iAxisY;
            if (xScale && op.vAlign == TextVAlign::Top && op.hAlign == TextHAlign::Centre &&
                std::abs(t.bounds.top() - (scaleRow + c.PctToHeight(1.5))) <= 2 * px) {
                ++xTicks;
                const double there = c.fXMin + double(op.a - c.iPlotLeft) * (double(c.fXMax) - c.fXMin) /
                                                     (c.iPlotRight - c.iPlotLeft);
                const double pixel = std::fabs((double(c.fXMax) - c.fXMin) / (c.iPlotRight - c.iPlotLeft));
                // A label at the cell's edge may move inwards, as far as
                // it still stands over its tick.
                const double edge = c.PctToWidth(0.5f) + 3 * px + 1;
                const bool atEdge = t.bounds.left() <= cell.rect.left() + edge ||
                                    t.bounds.right() >= cell.rect.left() + cell.rect.width() - edge;
                const double tick = c.iPlotLeft + (*v - c.fXMin) * (c.iPlotRight - c.iPlotLeft) /
                                                      (double(c.fXMax) - c.fXMin);
                const bool over = tick >= t.bounds.left() - 1 && tick <= t.bounds.right() + 1;
                if (std::fabs(*v - there) > unit / 2 + 1.5 * pixel && !(atEdge && over))
                    fault(PageCheck::Figures, "x tick " + op.text.toStdString() + " stands at " + std::to_string(there));
            }
            // (The net's response labels stand on its box's axis, not on a
            // scale of the chart's Y range.)
            if (!normal && c.ChartType != ChartContour && c.ChartType != ChartSurfaceNet &&
                op.hAlign == TextHAlign::Right &&
                op.vAlign == TextVAlign::Baseline && op.a == c.iPlotLeft - c.PctToWidth(1.5) &&
                c.fYMax != c.fYMin) {
                const double there = c.fYMin + double(op.b - c.iPlotBottom) * (double(c.fYMax) - c.fYMin) /
                                                     (c.iPlotTop - c.iPlotBottom);
                const double pixel = std::fabs((double(c.fYMax) - c.fYMin) / (c.iPlotTop - c.iPlotBottom));
                if (std::fabs(*v - there) > unit / 2 + 1.5 * pixel)
                    fault(PageCheck::Figures, "y tick " + op.text.toStdString() + " stands at " + std::to_string(there));
            }
        }
        if (xScale && xTicks < 2)
            fault(PageCheck::ReadsApart, std::to_string(xTicks) + " tick labels on the X scale");
        // The net's response labels, one column left of its box's upright
        // axis: their values where they stand, as the first and the last of
        // them scale the axis.
        if (c.ChartType == ChartSurfaceNet) {
            std::map<int32_t, std::vector<std::pair<double, const CanvasOp*>>> columns;
            for (const ReadText& t : mine)
                if (const auto v = num::userNumber(t.op->text); v && t.op->font.escapement == 0 &&
                    t.op->hAlign == TextHAlign::Right && t.op->vAlign == TextVAlign::Baseline)
                    columns[t.op->a].emplace_back(*v, t.op);
            for (auto& [x, labels] : columns) {
                if (labels.size() < 3) continue;
                std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.second->b < b.second->b; });
                const auto& [v0, op0] = labels.front();
                const auto& [v1, op1] = labels.back();
                if (op1->b == op0->b) continue;
                const double perPixel = (v1 - v0) / (op1->b - op0->b);
                for (const auto& [v, op] : labels) {
                    const double there = v0 + perPixel * (op->b - op0->b);
                    const double slack = lastFigure(op->text) / 2 + lastFigure(op0->text) / 2 +
                                         lastFigure(op1->text) / 2 + 1.5 * std::fabs(perPixel);
                    if (std::fabs(v - there) > slack)
                        fault(PageCheck::Figures, "response tick " + op->text.toStdString() + " stands at " + std::to_string(there));
                }
            }
        }
    }
    // No two texts on one another.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const ReadText& a = texts[i].second;
            const ReadText& b = texts[j].second;
            if (a.op->text == b.op->text && a.bounds == b.bounds) continue;
            if (boxesOverlap(a.corners, b.corners, 1))
                faults.push_back({texts[i].first, charts[texts[i].first]->ChartType, PageCheck::Overlap,
                                  a.op->text.toStdString() + " over " + b.op->text.toStdString()});
        }
    return faults;
}

} // namespace vx::test
