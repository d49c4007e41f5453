/*
 * Appends blocks of text about the current view to the print log. ToolsAddLog finds the view's
 * entry by CurView, OpenLog prepares the file and writes the header, the entry's body sends its
 * lines through WriteLog, and CloseLog ends the block and reports the counts. The open file, the
 * failure count and the views live in app().PrintLog, so one block can be open at a time. Tables
 * go through LogGrid, which asks a TableLayout for the text of a row.
 */
#include "frame/printlog.h"

#include "frame/appstate.h"
#include "frame/blanks.h"
#include "frame/factorused.h"
#include "frame/logencoding.h"
#include "platform/valuetext.h"
#include "platform/filenames.h"
#include "platform/texthelpers.h"
#include "frame/language.h"
#include "platform/msgbox.h"
#include "frame/texteditor.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <map>
#include <memory>

namespace vx {

namespace {

constexpr int WrapWidth = 80;

PrintLogState& logState() {
    return app().PrintLog;
}

QString rule() {
    return QString(80, u'-');
}

std::map<QString, LogView>& logViews();

// The log is UTF-8; lines that an earlier version or another editor wrote
// in windows-1252 are mended before anything is appended, so that the file
// never holds two encodings. False, with why, when they could not be; the
// log is then as it was.
bool mendOldLines(const QString& path, QString& why) {
    const LogEncodingMend mend = MendLogEncoding(path);
    if (!mend.ok) why = mend.why;
    return mend.ok;
}

} // namespace

// Starts a block, first dropping one still open. True means the file is open; a header line that
// could not be written shows up in failedLines, not in the result.
bool OpenLog(bool withStudy) {
    AppState& a = app();
    PrintLogState& st = logState();
    AbandonLog();
    a.LogLines = 0;
    st.failedLines = 0;
    st.failure.clear();

    // Checked before the file is touched, because the header and the Study body dereference
    // CurStudy.
    if (withStudy && !a.CurStudy) {
        ReportError(QStringLiteral("No study is selected"), QStringLiteral("OpenLog"));
        return false;
    }
    const QString path = a.settings.PrintLog;
    // Unbuffered, so that each line's success is known when it is written.
    auto file = std::make_unique<QFile>(path);
    // An empty reason means all is well so far, and each step runs only while it stays empty.
    // Mending rewrites the log by its path, so it must be finished before the log is opened for
    // appending.
    QString why = path.isEmpty() ? QStringLiteral("no file is set") : QString();
    if (why.isEmpty() && mendOldLines(path, why) &&
        !file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        why = file->errorString();
    if (!why.isEmpty()) {
        ReportError(QStringLiteral("The print log '%1' cannot be opened: %2").arg(path, why),
                    QStringLiteral("OpenLog"));
        return false;
    }
    st.file = std::move(file);
    a.LogFile = 1;

    const QLocale loc;
    WriteLog(QStringLiteral("Date: ") + loc.toString(QDate::currentDate(), QLocale::ShortFormat) +
             QStringLiteral(" Time: ") + loc.toString(QTime::currentTime(), QLocale::ShortFormat));
    WriteLog(QStringLiteral("Problem: ") + a.ThisProblem()->sName);
    if (withStudy) WriteLog(QStringLiteral("Study: ") + a.CurStudy->sName);
    WriteLog(QStringLiteral(" "));
    return true;
}

// Does nothing while no block is open. There is no result: a caller that must know whether the
// line went out compares LogLines before and after, as LogGrid does.
void WriteLog(const QString& text) {
    PrintLogState& st = logState();
    if (!st.file) return;
    const QByteArray bytes = text.toUtf8() + "\r\n";
    // A line written in part counts as failed.
    if (st.file->write(bytes) == bytes.size()) {
        ++app().LogLines;
    } else {
        ++st.failedLines;
        // The first reason is kept for the final message; later failures just raise the count.
        if (st.failure.isEmpty()) st.failure = st.file->errorString();
    }
}

// The closing rule is counted too: a RespVar block has 3 header lines, 5 body lines and the rule,
// so 9 lines are reported.
void CloseLog() {
    PrintLogState& st = logState();
    if (!st.file) return;
    WriteLog(rule());
    // Copied now because AbandonLog frees the file object. The counts and the failure text outlast
    // that call, and the file is closed before RememberLogIsUtf8 takes its stamp.
    const QString path = st.file->fileName();
    AbandonLog();
    // Written whole, the log is UTF-8 throughout: the next block need not read it.
    if (st.failedLines == 0) RememberLogIsUtf8(path);
    const QString written =
        QStringLiteral("Data sent to Print Log - %1 lines written").arg(app().LogLines);
    if (st.failedLines == 0)
        InfoBox(written);
    else
        ErrorBox(written + QStringLiteral("; %1 lines could not be written to %2 (%3)")
                               .arg(st.failedLines)
                               .arg(path, st.failure));
}

// Ends the block without rule or message. Lines already written stay in the log, and the counters
// are left for CloseLog to read.
void AbandonLog() {
    PrintLogState& st = logState();
    if (st.file) st.file->close();
    st.file.reset();
    app().LogFile = 0;
}

namespace {

// The blocks of a merged row: runs of neighbouring cells of one text, as the
// grid shows them merged; first and last column of each.
std::vector<std::pair<int, int>> mergedBlocks(const TextGrid& grid, int row) {
    std::vector<std::pair<int, int>> blocks;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Texts A A B A give the blocks 0-1, 2-2 and 3-3: equal texts join only when they are
        // neighbours. Empty cells form blocks as well.
        if (!blocks.empty() && grid.cellText(row, c) == grid.cellText(row, blocks.back().first))
            blocks.back().second = c;
        else
            blocks.push_back({c, c});
    }
    return blocks;
}

// A merged row of more than one text (the data view's response names over
// their replications) is a row of headings over groups of columns; one of a
// single text is a title.
bool isGroupedRow(const TextGrid& grid, int row) {
    QString seen;
    for (const auto& [first, last] : mergedBlocks(grid, row)) {
        const QString text = grid.cellText(row, first);
        // Blank blocks do not count as a second text, so A, blank, A is still a title while A,
        // blank, B is a grouped row.
        if (text.isEmpty()) continue;
        if (!seen.isEmpty() && text != seen) return true;
        seen = text;
    }
    return false;
}

} // namespace

// Finds the grouped rows for every mode, since line() treats them differently from titles, and
// then measures columns for mode 1.
TableLayout::TableLayout(const TextGrid& grid, int firstRow, int lastRow, int mode, int columnWidth)
    : m_grid(grid), m_mode(mode), m_width(columnWidth) {
    // Rows past the table are no rows; writing them fails as it reaches them.
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, grid.rowCount() - 1); ++r)
        if (grid.isMergedRow(r) && isGroupedRow(grid, r)) m_grouped.insert(r);
    // Mode 0 parts cells with tabs and mode 2 has one fixed width, so neither needs measured
    // columns.
    if (m_mode != 1) return;
    m_widths.assign(static_cast<size_t>(grid.columnCount()), 0);
    for (int r = firstRow; r <= lastRow; ++r) {
        // A title row spans the table and must not widen any column.
        if (grid.isMergedRow(r)) continue;
        for (int c = 0; c < grid.columnCount(); ++c)
            m_widths[c] = std::max<int>(m_widths[c], grid.cellText(r, c).size());
    }
    // A heading over a group of columns widens the group's last column
    // where the group is narrower than the heading.
    for (const int r : m_grouped)
        for (const auto& [first, last] : mergedBlocks(grid, r)) {
            // Runs after the plain rows are measured. A 12-character heading over columns of 3 and
            // 4 has 3 + 2 + 4 = 9, so the last column grows by 3 to 7.
            const int need = int(grid.cellText(r, first).size());
            const int have = blockWidth(first, last);
            if (need > have) m_widths[size_t(last)] += need - have;
        }
}

// The characters a merged block takes before the blanks that part it from
// the next: its columns and the blanks between them.
int TableLayout::blockWidth(int first, int last) const {
    // In mode 2 each column is followed by one blank, and the last blank is left out: 3 columns of
    // 8 make 3 * 9 - 1 = 26.
    if (m_mode == 2) return (last - first + 1) * (m_width + 1) - 1;
    // Mode 1 puts two blanks between columns; a single column gets just its own width.
    int width = 2 * (last - first);
    for (int c = first; c <= last; ++c) width += m_widths[size_t(c)];
    return width;
}

// The text of one row, or nullopt when the mode is not 0, 1 or 2. A title row is returned before
// the mode is looked at, so it comes out unpadded in any mode.
std::optional<QString> TableLayout::line(int row) const {
    if (m_grid.isMergedRow(row) && !m_grouped.count(row)) return m_grid.cellText(row, 1);
    if (m_mode < 0 || m_mode > 2) return std::nullopt;
    QString out;
    const int cols = m_grid.columnCount();
    // A grouped row's cells are its blocks: each text once, over its columns.
    std::vector<std::pair<int, int>> cells;
    if (m_grouped.count(row)) {
        cells = mergedBlocks(m_grid, row);
    } else {
        for (int c = 0; c < cols; ++c) cells.push_back({c, c});
    }
    for (const auto& [first, last] : cells) {
        QString cell = m_grid.cellText(row, first);
        const int width = m_mode == 0 ? 0 : blockWidth(first, last);
        switch (m_mode) {
        case 0:
            // A block over several columns adds a tab for each further column, so the next block
            // lands in its own field: A over columns 0-2 and B over 3 give A, three tabs, B.
            if (first > 0) out += u'\t';
            out += cell + QString(last - first, u'\t');
            break;
        case 1:
            out += cell.leftJustified(width, u' ') + QStringLiteral("  ");
            break;
        case 2:
            // The underscore marks a cut and takes the last place: at width 6, Temperature becomes
            // Tempe_.
            if (cell.size() > width) cell = cell.left(width - 1) + u'_';
            out += cell.leftJustified(width, u' ') + u' ';
            break;
        default:
            break;
        }
    }
    return out;
}

// Writes the rows from firstRow to lastRow, both included, into the open block. The first failed
// write or an exception ends it with false, and rows already written stay. An empty range gives
// true; with no block open, the first row that has text gives false.
bool LogGrid(int firstRow, int lastRow, const TextGrid& grid) {
    const Settings& s = settings();
    try {
        const TableLayout layout(grid, firstRow, lastRow, s.ReportMode, s.ReportColWidth);
        for (int r = firstRow; r <= lastRow; ++r) {
            const auto line = layout.line(r);
            if (!line) continue;
            const int before = app().LogLines;
            WriteLog(*line);
            if (app().LogLines == before) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The last row with at least two filled cells, so trailing rows that hold no more than a row label
// are left out; blank rows before it do not end the search. 0 when no row qualifies.
int LastLoggedRow(const TextGrid& grid, int firstRow) {
    int last = 0;
    for (int r = std::max(firstRow, 0); r < grid.rowCount(); ++r) {
        int filled = 0;
        for (int c = 0; c < grid.columnCount() && filled < 2; ++c)
            if (!grid.cellText(r, c).trimmed().isEmpty()) ++filled;
        if (filled >= 2) last = r;
    }
    return last;
}

void LogGridView(const TextGrid& grid, int firstRow) {
    // With firstRow 1 and no filled row the range is 1 to 0, and nothing is written. The result
    // can be ignored because CloseLog reports failed writes.
    LogGrid(firstRow, LastLoggedRow(grid, firstRow), grid);
}

// Gives at least one line, an empty one for an empty text. Text of 80 characters or fewer passes
// unchanged, line breaks included.
QStringList WrapLogText(const QString& text) {
    QStringList lines;
    QString rest = text;
    while (rest.size() > WrapWidth) {
        int p = WrapWidth;
        // Looks back from character 80 for a blank or control character and cuts after it; a word
        // with no such place is cut at 80. As p is at least 2, rest gets shorter on each pass and
        // the loop ends.
        for (int i = WrapWidth; i >= 2; --i)
            if (rest[i - 1] <= u' ') {
                p = i;
                break;
            }
        lines << rest.left(p);
        rest = TrimBlanks(rest.mid(p));
    }
    lines << rest;
    return lines;
}

// Builds text only and needs no open block; the caller supplies usedText, which the Factor view
// takes from FactorUsedText.
QStringList FactorLogLines(const Factor& f, const QString& usedText) {
    QStringList out;
    out << GetText(QStringLiteral("Facinf"));
    out << GetTextLabel(QStringLiteral("Factor")) + f.sName;
    out << GetTextLabel(QStringLiteral("Desc")) + f.sDesc;
    out << Capitalise(QStringLiteral("levels")) + QStringLiteral(" (%1):").arg(f.levelCount());
    for (const Level& l : f.Levels)
        out << QStringLiteral("   ") + f.settingText(l.sName) +
                   (l.sDesc.isEmpty() ? QString() : QStringLiteral(" - ") + l.sDesc);
    out << GetTextLabel(QStringLiteral("NoiseF")) + f.sIsNuisance();
    out << GetTextLabel(QStringLiteral("Facnum")) + f.sIsNumeric();
    out << GetTextLabel(QStringLiteral("Used")) + usedText;
    return out;
}

QStringList RespVarLogLines(const RespVar& v) {
    return {GetText(QStringLiteral("RVinf")), GetTextLabel(QStringLiteral("Name")) + v.sName,
            GetTextLabel(QStringLiteral("Desc")) + v.sDesc,
            GetTextLabel(QStringLiteral("Units")) + v.sUnits,
            GetTextLabel(QStringLiteral("Target")) + ValueToText(v.fTarget)};
}

QStringList StudyLogLines(const Study& s) {
    QStringList out;
    out << GetTextLabel(QStringLiteral("Reps")) + QString::number(s.iReps);
    out << GetTextLabel(QStringLiteral("DatOrder")) + s.sSequence();
    out << GetTextLabel(QStringLiteral("Design")) + s.sDesignName;
    out << GetText(QStringLiteral("Factors")) + QStringLiteral(" (%1):").arg(s.Factors.count());
    for (const auto& item : s.Factors)
        out << QStringLiteral("   ") + s.GetPFactorName(item->sText) + QStringLiteral(" - ") +
                   s.GetPFactorDesc(item->sText);
    out << GetText(QStringLiteral("RVs")) + QStringLiteral(" (%1):").arg(s.StudyRespVars.count());
    bool transformed = false;
    for (const auto& rv : s.StudyRespVars) {
        out << QStringLiteral("   ") + s.GetPRVName(rv->sKey) + QStringLiteral(" - ") +
                   s.GetPRVDesc(rv->sKey);
        // Noted while the responses are listed, so that the Xforms heading appears only when at
        // least one line will follow it.
        transformed = transformed || rv->iType > 0;
    }
    if (transformed) {
        out << GetTextLabel(QStringLiteral("Xforms"));
        for (const auto& rv : s.StudyRespVars)
            if (rv->iType > 0)
                out << QStringLiteral("   ") + s.GetPRVName(rv->sKey) + QStringLiteral("* - ") +
                           s.TransformText(*rv);
    }
    // The label is wrapped together with the description, so it takes up part of the first 80
    // characters.
    out << WrapLogText(GetTextLabel(QStringLiteral("Desc")) + s.sDesc);
    return out;
}

namespace {

void writeLines(const QStringList& lines) {
    for (const QString& l : lines)
        WriteLog(l);
}

std::map<QString, LogView>& logViews() {
    PrintLogState& st = logState();
    // The built-in views are added once, at the first use of the map. RegisterLogView also comes
    // through here, so a view registered under a built-in name replaces that one and is not
    // overwritten later.
    if (!st.builtInViews) {
        st.builtInViews = true;
        auto& v = st.views;
        v[QStringLiteral("RespVar")] = {
            false, [] {
                AppState& a = app();
                // CurKey is read when the body runs, not when the view is registered, so the item
                // current at that moment is logged.
                writeLines(RespVarLogLines(*a.ThisProblem()->RespVars.item(a.CurKey)));
            }};
        v[QStringLiteral("Factor")] = {false, [] {
                                           AppState& a = app();
                                           const auto& f = a.ThisProblem()->Factors.item(a.CurKey);
                                           writeLines(FactorLogLines(*f, FactorUsedText(f->sKey)));
                                       }};
        // The true makes OpenLog refuse the block when no study is selected, before this body uses
        // CurStudy.
        v[QStringLiteral("Study")] = {true, [] { writeLines(StudyLogLines(*app().CurStudy)); }};
    }
    return st.views;
}

} // namespace

void RegisterLogView(const QString& view, LogView logView) {
    logViews()[view] = std::move(logView);
}

// A view registered with an empty body counts as one that cannot be logged, the same test as in
// ToolsAddLog.
bool CanLogView(const QString& view) {
    const auto it = logViews().find(view);
    return it != logViews().end() && it->second.writeBody;
}

void ToolsAddLog() {
    const auto it = logViews().find(app().CurView);
    if (it == logViews().end() || !it->second.writeBody) return;
    const LogView& view = it->second;
    if (!OpenLog(view.withStudy)) return;
    // CloseLog reports success and marks the log as UTF-8, so it is kept for a body that Guarded
    // reports as completed; otherwise the block ends without rule, message or mark.
    if (Guarded(QStringLiteral("ToolsAddLog"), view.writeBody))
        CloseLog();
    else
        AbandonLog();
}

void ToolsViewLog() {
    const Settings& s = settings();
    if (!FileExists(s.PrintLog)) {
        ErrorBox(GetText(QStringLiteral("MNerrf")));
        return;
    }
    // With no editor set nothing happens and no message is shown, unlike a missing log.
    if (s.TextEd.isEmpty()) return;
    StartTextEditor(s.TextEd, s.PrintLog, QStringLiteral("ToolsViewLog"));
}

} // namespace vx
