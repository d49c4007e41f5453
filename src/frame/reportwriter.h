#pragma once
// The plain-text reports (the statistics report, the data-collection
// worksheet): free lines and table rows laid out in columns by the
// ReportMode setting, written in UTF-8 (the text editors that open them read
// it) with CR LF like the print log.
//
// A table row is a list of fields, each with its placement, so that a field
// may hold any character, "|" included. Row texts of the older form (fields
// joined by "|", a placement mark at a field's head) are parsed into that
// list by ParseReportRow; the marks are private-use characters, so no letter
// of a name can be taken for one.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vx {

class SafeFile;

// The placement marks of a row text, each the first character of its field.
inline constexpr QChar RepMarkRight = QChar(0xE0F2);     // right-aligned in the column
inline constexpr QChar RepMarkRule = QChar(0xE0F4);      // a rule of "-", left-aligned
inline constexpr QChar RepMarkRuleRight = QChar(0xE0F5); // a rule of "-", right-aligned

struct ReportField {
    enum Placement { Left, Right, Rule, RuleRight };
    QString text;
    Placement placement = Left;

    static ReportField right(const QString& text) { return {text, Right}; }
    static ReportField rule() { return {QString(), RuleRight}; }
};
using ReportRow = std::vector<ReportField>;

// The fields of a row text: split at "|" (a bar at the very end adds no empty
// field), each field's leading mark taken as its placement.
ReportRow ParseReportRow(const QString& rowText);

// The layouts of ReportMode.
enum ReportModeKind { ReportTabs = 0, ReportFloating = 1, ReportFixed = 2 };

class Report {
public:
    // `mode` is the ReportMode setting (any value other than 0 and 1 lays out
    // fixed columns), `columnWidth` the ReportColWidth setting.
    Report(int mode, int columnWidth);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Starts the file (written whole when it is closed; until then an older
    // file of the name stays). False when it cannot be made, with why in
    // failure(); nothing is shown.
    bool RepOpen(const QString& file);
    // Writes to a device the caller has opened and keeps open.
    void RepOpen(QIODevice& device);
    // Writes one line. False when it could not be written; it is then not
    // counted and the underline length stays.
    bool RepSend(const QString& text);
    void RepLF();
    // A row of "-" as long as the last line sent.
    void RepUnderline();
    // Closes the file (a device of the caller's stays open); the lines written.
    int RepClose();

    // The columns of the next table rows: one per sample; in the floating
    // layout each is one character wider than its sample, else only their
    // number counts.
    void RepFormatColumns(const QStringList& samples);
    void RepFormatColumns(const QString& columnList); // samples joined by "|"
    // Widens the columns of the layout, in the fixed and floating layouts,
    // so that each holds the widest field that `rows` put in it and a blank
    // after it (blanks at a field's end and rules do not count). Laid out so
    // before its first row, a table keeps each header over its values: no
    // field of those rows is cut or pushes another.
    void RepFitColumns(const std::vector<ReportRow>& rows);
    // Widens the columns, in the fixed and floating layouts, so that each
    // field of a caption row stands over its own columns with a blank after
    // it: a caption field's columns run from its own to the one before the
    // caption row's next field with text (the last to the layout's last
    // column). Where a caption is wider, the last of its columns is widened.
    void RepFitCaption(const ReportRow& row);
    // Writes one table row. With `truncate`, a fixed column cuts a field too
    // long for it to one character less than its width, ending in "_".
    // Otherwise a field longer than its column pushes what follows to the
    // right: text never covers text, and at least one blank parts two fields.
    bool RepSendFormatted(const ReportRow& row, bool truncate);
    bool RepSendFormatted(const QString& rowText, bool truncate);

    int lineCount() const { return m_lines; }
    // The first write error (or why the file could not be made), or empty
    // while every line was written.
    QString failure() const { return m_failure; }

private:
    int start(int k) const;
    bool writeLine(const QString& text);

    int m_mode;
    int m_width;
    std::unique_ptr<SafeFile> m_file; // the file of RepOpen(file)
    std::unique_ptr<QIODevice> m_own; // its lines until RepClose
    QIODevice* m_dev = nullptr;
    int m_lines = 0;
    int m_underline = 0;
    std::vector<int> m_starts{1}; // 1-based start of column k at index k - 1
    QString m_failure;
};

} // namespace vx
