/*
 * Builds the statistics report and the data-collection worksheet as titled blocks of lines and
 * tables. Title and heading lines go to the Report at once, while table rows are gathered in a
 * Table and sent together when their widths can be settled. The statistics report hands the column
 * list of its results table on to the factor ranges, so the results must be written first. The
 * worksheet picks its layout from the study's sequence and number of replications, then fills the
 * same kind of table with blanks to write on.
 */
#include "analysis/textreports.h"

#include "analysis/reporttables.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/reportwriter.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"
#include "stats/statistics.h"

#include <algorithm>

namespace vx {

namespace {

const QString Title = QStringLiteral("Varidex for Windows - ");

// A row built by column (1 and up); the columns between stay empty.
class Row {
public:
    Row& at(int column, const ReportField& field) {
        // The row grows just as far as the highest column set, and setting a column again replaces
        // its field. Columns count from 1; a 0 would index before the first field.
        if (int(m_fields.size()) < column) m_fields.resize(size_t(column));
        m_fields[size_t(column - 1)] = field;
        return *this;
    }
    Row& at(int column, const QString& text) { return at(column, ReportField{text}); }
    Row& right(int column, const QString& text) { return at(column, ReportField::right(text)); }
    const ReportRow& fields() const { return m_fields; }

private:
    ReportRow m_fields;
};

// A table's rows, sent once all are known, so that its columns can be laid
// out from the widest field in each: a header then stays over its values
// whatever their lengths. A caption row (a name over a group of columns)
// is sent in the same columns; a caption wider than its group widens the
// group's last column, so that the next caption still stands over its own.
class Table {
public:
    // A column string counts by its length: blanks(6) stands for six characters and "12345678" for
    // eight.
    explicit Table(QStringList columns) : m_columns(std::move(columns)) {}
    Table& caption(const Row& row, bool truncate = false) { return add(row, truncate, false, false); }
    Table& row(const Row& row, bool truncate = false, bool spaced = false) {
        return add(row, truncate, spaced, true);
    }
    // The order of calls matters: the starting columns first, then the fit to the ordinary rows,
    // then the captions, which are measured against the fitted columns. No line is sent until this
    // is done, and the lines then go out in the order they were added, captions among them.
    void send(Report& rep) const {
        rep.RepFormatColumns(m_columns);
        std::vector<ReportRow> fitted;
        for (const Line& l : m_lines)
            if (l.fits) fitted.push_back(l.fields);
        rep.RepFitColumns(fitted);
        for (const Line& l : m_lines)
            if (!l.fits) rep.RepFitCaption(l.fields);
        for (const Line& l : m_lines) {
            rep.RepSendFormatted(l.fields, l.truncate);
            if (l.spaced) rep.RepLF();
        }
    }

private:
    // The flag truncate is handed to the writer with the line, spaced adds a line feed after it,
    // and fits tells an ordinary row, which takes part in the column widths, from a caption.
    struct Line {
        ReportRow fields;
        bool truncate, spaced, fits;
    };
    // The fields are copied, so a temporary Row may be passed and a Row may be changed after it
    // was added. Returning the table lets calls be chained.
    Table& add(const Row& row, bool truncate, bool spaced, bool fits) {
        m_lines.push_back({row.fields(), truncate, spaced, fits});
        return *this;
    }
    QStringList m_columns;
    std::vector<Line> m_lines;
};

// Run 7 becomes three blanks and "7", which lines up with the four characters of " Run"; a number
// of more than four digits is kept whole.
QString runLabel(int run) {
    return QString::number(run).rightJustified(4, u' ');
}

// The letter of replication r: "a" for the first (the 27th and later follow
// the character codes on from "z").
QString repLetter(int rep) {
    return QString(QChar(u'a' + rep - 1));
}

QString factorName(const Study& s, int j) {
    return s.GetPFactorName2(s.Factors.item(j)->sText);
}

// The position v, from 1, is the same one that GetData and the statistics take; names and units
// are looked up by the key instead.
QString rvKey(const Study& s, int v) {
    return s.StudyRespVars.item(v)->sKey;
}

QString blanks(qsizetype n) {
    return QString(n, u' ');
}

void header(Report& rep, const Problem& p, const Study& s, const QString& titleKey,
            const QString& date) {
    rep.RepSend(Title + GetText(titleKey));
    rep.RepUnderline();
    rep.RepSend(GetTextLabel(QStringLiteral("Problem")) + p.sName);
    rep.RepSend(GetTextLabel(QStringLiteral("Study")) + s.sName);
    rep.RepSend(GetTextLabel(QStringLiteral("Printed")) + date);
}

// Column 1 holds the run, so factor j stands in column j + 1. The heading is added as an ordinary
// row, not a caption, so that the factor names count towards the widths. Without factors the table
// is just the run numbers.
void treatmentsTable(Report& rep, const Study& s) {
    const int F = s.Factors.count();
    rep.RepSend(GetText(QStringLiteral("Ttable")));
    rep.RepUnderline();
    QStringList columns{blanks(6)};
    for (int j = 1; j <= F; ++j) columns << blanks(std::max<qsizetype>(6, factorName(s, j).size()));
    Table table(columns);
    Row heading;
    heading.at(1, QStringLiteral(" Run"));
    for (int j = 1; j <= F; ++j) heading.at(j + 1, factorName(s, j));
    table.row(heading);
    for (int run = 1; run <= s.iNumRuns; ++run) {
        Row row;
        row.at(1, runLabel(run));
        for (int j = 1; j <= F; ++j) row.at(j + 1, s.GetTreatmentLevelText(j, run));
        table.row(row);
    }
    table.send(rep);
    rep.RepLF();
}

// The results table; its columns as given to the layout, for the factor
// ranges that follow it.
QStringList resultsTable(Report& rep, const Study& s, const Statistics& st) {
    const int V = s.StudyRespVars.count(), n = s.iReps;
    // Three replications take 3 + 3 = 6 columns: the values, mean, range and standard deviation.
    // The first response then starts at column 2 and the second at column 8. A single replication
    // has no spread to show and takes 2 columns, so the second response starts at column 4.
    const int k = n > 1 ? n + 3 : n + 1; // the columns of one response variable
    const QString mean = GetText(QStringLiteral("Mean")), range = GetText(QStringLiteral("Range")),
                  stdDev = GetText(QStringLiteral("StdDev"));
    rep.RepSend(GetText(QStringLiteral("Results")));
    rep.RepUnderline();

    QStringList columns{blanks(6)};
    for (int v = 1; v <= V; ++v) {
        for (int r = 1; r <= n; ++r) columns << QStringLiteral("12345678");
        // The heading words come from the language texts, so a word longer than eight characters
        // widens its column from the start.
        columns << blanks(std::max<qsizetype>(8, mean.size()));
        if (n > 1) {
            columns << blanks(std::max<qsizetype>(8, range.size()));
            columns << blanks(std::max<qsizetype>(8, stdDev.size()));
        }
    }
    Table table(columns);

    // Column of the first replicate of response variable v.
    const auto first = [k](int v) { return 2 + (v - 1) * k; };
    Row names;
    for (int v = 1; v <= V; ++v)
        names.at(first(v), s.GetPRVName(rvKey(s, v)) + QStringLiteral("--->"));
    // As a caption, a long response name does not stretch the column of the first replicate, over
    // which it begins.
    table.caption(names);

    Row heading;
    heading.at(1, u' ' + GetText(QStringLiteral("Run")));
    for (int v = 1; v <= V; ++v) {
        // The running column c must step through the same sequence here as in the value rows
        // below, or headings and values part.
        int c = first(v);
        for (int r = 1; r <= n; ++r) heading.right(c++, repLetter(r));
        heading.right(c++, mean);
        if (n > 1) {
            heading.right(c++, range);
            heading.right(c, stdDev);
        }
    }
    table.row(heading);

    for (int run = 1; run <= s.iNumRuns; ++run) {
        Row row;
        row.at(1, runLabel(run));
        for (int v = 1; v <= V; ++v) {
            int c = first(v);
            // An observation is the stored value itself, shown whole.
            for (int r = 1; r <= n; ++r) row.right(c++, WholeValueText(s.GetData(v, run, r)));
            // The statistics take the run first and the response second, the reverse of GetData
            // above.
            row.right(c++, FormatSF(st.SampAvg(run, v)));
            if (n > 1) {
                row.right(c++, FormatSF(st.SampRng(run, v)));
                row.right(c, FormatSF(st.SampSig(run, v)));
            }
        }
        table.row(row);
    }

    // Under the last run come a rule and the overall averages. With three replications the first
    // response has its mean in column 5, so rules fill columns 5 to 7 and the label "Mean:" stands
    // in column 4, below the last replicate. With one replication the rule is in column 3 and the
    // label in column 2.
    Row rules, totals;
    for (int v = 1; v <= V; ++v) {
        const int m = first(v) + n; // the Mean column
        for (int c = m; c < first(v) + k; ++c) rules.at(c, ReportField::rule());
        totals.right(m - 1, mean + u':');
        totals.right(m, FormatSF(st.AvgAvg(v)));
        if (n > 1) {
            totals.right(m + 1, FormatSF(st.RngAvg(v)));
            totals.right(m + 2, FormatSF(st.SigAvg(v)));
        }
    }
    table.row(rules).row(totals);
    table.send(rep);
    // These are the widths as first set: the table worked on its own copy, and the fitting is done
    // in the writer.
    return columns;
}

// The least, greatest and mean setting of each factor over the runs, in the
// columns of the results table, widened where a name or a setting needs it.
void factorRanges(Report& rep, const Study& s, const QStringList& columns) {
    rep.RepLF();
    rep.RepSend(GetText(QStringLiteral("FacStat")));
    rep.RepUnderline();
    Table table(columns);
    table.row(Row()
                  .at(2, QStringLiteral("Min"))
                  .at(3, QStringLiteral("Max"))
                  .at(4, GetText(QStringLiteral("Mean"))));
    for (int j = 1; j <= s.Factors.count(); ++j) {
        // The rows wait in the table until the loop ends, so if a factor's range throws, the
        // section's heading has been written but none of its rows.
        const SettingRange range = FactorSettingRange(s, j);
        table.row(Row()
                      .at(1, factorName(s, j))
                      .at(2, num::userSingleText(range.lo))
                      .at(3, num::userSingleText(range.hi))
                      .at(4, num::userSingleText(range.mean)));
    }
    table.send(rep);
}

} // namespace

// The search stops at the first response whose flag lacks the StatsNoData bit; a study without
// responses gives false.
bool StatsReportHasData(const Study& s, const Statistics& stats) {
    for (int v = 1; v <= s.StudyRespVars.count(); ++v)
        if (!(stats.flag(v) & StatsNoData)) return true;
    return false;
}

void WriteStatsReport(Report& rep, const Problem& p, const Study& s, const Statistics& stats,
                      const QString& date) {
    header(rep, p, s, QStringLiteral("StatsRep"), date);
    rep.RepLF();
    treatmentsTable(rep, s);
    const QStringList columns = resultsTable(rep, s, stats);
    if (s.iDesFlag & DesUnstructured) factorRanges(rep, s, columns);
}

void WriteWorksheetReport(Report& rep, const Problem& p, const Study& s, const QString& date) {
    const int F = s.Factors.count(), V = s.StudyRespVars.count();
    const int n = s.iReps, N = s.iNumRuns;
    // Without a random sequence a run takes one line per response, its replicates side by side.
    // With a random one each observation has its own place in the order and so its own line. Four
    // runs, three replications and two responses give 8 lines of three blanks in the first case
    // and 24 lines of one blank in the second.
    const bool byRun = s.iSequence != SequenceRandom;
    const bool wide = byRun && n != 1;
    const int values = wide ? n : 1;
    const bool several = V > 1;

    header(rep, p, s, QStringLiteral("Wksheet"), date);
    rep.RepSend(GetTextLabel(QStringLiteral("Design")) + s.sDesignName);
    rep.RepSend(GetTextLabel(QStringLiteral("DatOrder")) + s.sSequence());
    rep.RepLF();
    const QString responseLabel = GetTextLabel(QStringLiteral("Response"));
    for (int v = 1; v <= V; ++v) {
        const QString key = rvKey(s, v);
        QString text = s.GetPRVName(key);
        const QString units = s.GetPRVUnits(key);
        if (!units.isEmpty()) text += QStringLiteral(" (") + units + u')';
        // Further responses are indented by the length of the label, so their names line up under
        // the first.
        rep.RepSend((v == 1 ? responseLabel : blanks(responseLabel.size())) + text);
    }
    rep.RepLF();

    const QString resp = GetText(QStringLiteral("Resp"));
    QStringList columns{blanks(6)};
    for (int j = 1; j <= F; ++j) columns << blanks(std::max<qsizetype>(6, factorName(s, j).size()));
    if (several) {
        // The response column must hold both its heading word and the longest response name.
        qsizetype width = resp.size();
        for (int v = 1; v <= V; ++v) width = std::max(width, s.GetPRVName2(rvKey(s, v)).size());
        columns << blanks(width);
    }
    for (int c = 1; c <= values; ++c) columns << QStringLiteral("12345678");
    Table table(columns);

    const int respCol = F + 2;              // with several responses
    // The bool counts as 0 or 1. With three factors the values start at column 5, or at column 6
    // when column 5 names the response.
    const int valueCol = F + 2 + several;   // the first value column
    Row top;
    if (F > 0) top.at(2, GetText(QStringLiteral("Factor")));
    if (several) top.at(respCol, resp);
    top.at(valueCol, GetText(wide ? QStringLiteral("Rep") : QStringLiteral("Value")));
    table.row(top);
    Row names;
    // The empty field gives the row at least one column even when there are no factors and no
    // replication letters.
    names.at(1, QString());
    for (int j = 1; j <= F; ++j) names.at(j + 1, factorName(s, j));
    if (values > 1)
        for (int r = 1; r <= n; ++r) names.at(valueCol + r - 1, repLetter(r));
    table.row(names, true);
    table.row(Row().at(1, u' ' + GetText(QStringLiteral("Run"))), true);

    const QString cell = QStringLiteral("________  ");
    const auto send = [&](const Row& row) { table.row(row, true, true); };
    // The rows of one run: its settings and the first response, then one row
    // for each further response.
    const auto runRows = [&](int run, const QString& label) {
        Row row;
        row.at(1, label.rightJustified(4, u' '));
        for (int j = 1; j <= F; ++j) row.at(j + 1, s.GetTreatmentLevelText(j, run));
        if (several) row.at(respCol, s.GetPRVName2(rvKey(s, 1)));
        // By run, the number of value columns equals n, also when n is 1, so this loop fills them
        // exactly.
        if (byRun)
            for (int r = 1; r <= n; ++r) row.at(valueCol + r - 1, QStringLiteral("________"));
        else
            row.at(valueCol, cell);
        send(row);
        // The further responses leave the run and factor columns empty, as they belong to the run
        // named in the line above.
        for (int v = 2; v <= V; ++v) {
            Row further;
            further.at(respCol, s.GetPRVName2(rvKey(s, v)));
            for (int c = 0; c < values; ++c) further.at(valueCol + c, cell);
            send(further);
        }
    };
    if (byRun) {
        for (int run = 1; run <= N; ++run) runRows(run, QString::number(run));
    } else {
        // Replication is the outer loop: the whole order of the first is listed before the second
        // begins. GetSeq turns a position in that order into its run, so run 7 in the second
        // replication is labelled "7b"; with a single replication the letter is dropped.
        for (int r = 1; r <= n; ++r)
            for (int pos = 1; pos <= N; ++pos) {
                const int run = s.GetSeq(pos, r);
                runRows(run, QString::number(run) + (n > 1 ? repLetter(r) : QString()));
            }
    }
    table.send(rep);
}

} // namespace vx
