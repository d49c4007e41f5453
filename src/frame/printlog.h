#pragma once
// The print log: one text file (the PrintLog setting) to which commands
// append a block: a dated header, the lines of what is logged, and a rule.
// Every writer calls OpenLog, then WriteLog and LogGrid, then CloseLog.

#include "frame/texttable.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vx {

class Factor;
class RespVar;
class Study;

// Opens the log for appending (created when missing) and writes the header:
// date and time, the problem, the current study when `withStudy`, and a
// line of one blank. False, after an error box, when the file cannot be opened.
bool OpenLog(bool withStudy);
// Writes one line. A line that does not reach the file is counted apart, so
// that CloseLog tells how many lines really were written.
void WriteLog(const QString& text);
// Writes the closing rule, closes the file and reports the lines written.
void CloseLog();
// Closes the log without the rule or the report (a command that failed).
void AbandonLog();

// Writes the grid's rows firstRow..lastRow in the layout of the ReportMode
// setting. True when every row was written.
bool LogGrid(int firstRow, int lastRow, const TextGrid& grid);

// The text layouts of a table (ReportMode): 0 cells joined by TAB, 1 columns
// padded to their widest cell over the rows laid out, 2 columns of
// `columnWidth` characters in which a cut cell ends in "_". A merged row is
// its column-1 text alone in every mode (a title); any other mode lays out
// no other row. A merged row of several texts, such as the data view's
// response names over their replications, is laid out in the columns: each
// text once, over the columns it is merged across, which in layout 1 are
// widened where the text is wider than they are.
class TableLayout {
public:
    TableLayout(const TextGrid& grid, int firstRow, int lastRow, int mode, int columnWidth);
    // The row's line, or nothing when the mode writes no line for it.
    std::optional<QString> line(int row) const;

private:
    int blockWidth(int first, int last) const;

    const TextGrid& m_grid;
    int m_mode;
    int m_width;
    std::vector<int> m_widths;
    std::set<int> m_grouped; // the merged rows of several texts
};

// The last row from firstRow on that has at least two cells with text other
// than blanks; 0 when no row has.
int LastLoggedRow(const TextGrid& grid, int firstRow);
// The body of a grid view: its rows from firstRow to the last row with data.
void LogGridView(const TextGrid& grid, int firstRow);

// What the Add-to-log command writes for a kind of view (CurView). Views
// register themselves; a view that is not registered logs nothing. The grid
// views register a body such as
//   RegisterLogView("ANOVA", {true, [] { LogGridView(FlexGridText(grdMain), 1); }});
struct LogView {
    bool withStudy = false;
    std::function<void()> writeBody;
};
void RegisterLogView(const QString& view, LogView logView);
// Whether the Add-to-log command writes anything for the view.
bool CanLogView(const QString& view);
void ToolsAddLog();
// Opens the print log in the text editor.
void ToolsViewLog();

// The body lines of the factor, response-variable and study views.
QStringList FactorLogLines(const Factor& f, const QString& usedText);
QStringList RespVarLogLines(const RespVar& v);
QStringList StudyLogLines(const Study& s);
// A text cut into lines of at most 80 characters, at a blank or control
// character where there is one.
QStringList WrapLogText(const QString& text);

// What the print log keeps between calls; it lives in the application state.
struct PrintLogState {
    // The open file while a block is written.
    std::unique_ptr<QFile> file;
    // The lines that did not reach the file, and the first reason.
    int failedLines = 0;
    QString failure;
    // What each kind of view writes; the built-in views join on first use.
    std::map<QString, LogView> views;
    bool builtInViews = false;
};

} // namespace vx
