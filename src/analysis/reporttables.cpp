/*
 * Fills grids for the data collection worksheet and the statistics tables, and assembles them into
 * printed reports. A Compose function starts the report with its heading lines, appends a part and
 * has a Setup function fill that part's table in place. Each Setup function clears its grid, lays
 * it out at its final size and then writes cells, so its size formulas and its loops must agree.
 * Runs, factors, responses and replications count from 1, while grid rows and columns count from
 * 0.
 */
#include "analysis/reporttables.h"

#include "frame/helpers.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <algorithm>

namespace vx {

namespace {

// Heights of the printed rows, in twips: the worksheet leaves room for
// handwriting.
constexpr int WorksheetRowHeight = 400;
constexpr int StatsRowHeight = 320;

const QString Blank = QStringLiteral("_______ ");

// A run label right-aligned in four characters; a longer one stays whole.
QString runLabel(const QString& label) {
    return label.rightJustified(4, u' ');
}

// The letter of a replication: "a" for the first.
QString repLetter(int rep) {
    // 96 + 1 is the character code of "a", so the letters hold for replications 1 to 26.
    return QString(QChar(96 + rep));
}

// Writes a row cell by cell from a column on, each cell right-aligned: the
// counter moves on before each cell.
class NextCell {
public:
    // `column` is the one before the first cell to be written: starting at 0 leaves the run column
    // alone.
    NextCell(GridTable& grid, int row, int column) : m_grid(grid), m_row(row), m_col(column) {}
    void operator()(const QString& text) {
        ++m_col;
        PrintCell& c = m_grid.cell(m_row, m_col);
        c.align = Qt::AlignRight;
        c.text = text;
    }
    void skip(int n) { m_col += n; }

private:
    GridTable& m_grid;
    int m_row;
    int m_col;
};

// The short name of study factor j (1 and up).
QString factorName(const Study& s, int j) {
    return s.GetPFactorName2(s.Factors.item(j)->sText);
}

// Row 0 is merged, so a name repeated in neighbouring heading cells shows as one heading across
// them.
void startStatsTable(GridTable& grid, int rows, int cols, int fixedRows) {
    grid.layout(rows, cols);
    grid.fixedRows = fixedRows;
    grid.mergeCells = true;
    grid.mergeRow[0] = true;
    grid.rowHeight = StatsRowHeight;
}

} // namespace

void SetupWorksheet(const Study& s, GridTable& grid) {
    Guarded(QStringLiteral("SetupWorksheet"), [&] {
        grid.clear();
        // Returning after the clear leaves an unstructured study with an empty grid, not with an
        // earlier worksheet.
        if (s.iDesFlag & DesUnstructured) return;
        const int F = s.Factors.count(), V = s.StudyRespVars.count();
        const int N = s.iNumRuns, R = s.iReps;
        const bool byRun = s.iSequence == SequenceByRun;
        // Only a by-run worksheet with replications puts several values in a row. With 8 runs, 2
        // responses and 3 replications it has 8 * 2 + 2 = 18 rows and three value columns; in
        // another sequence it has 8 * 3 * 2 + 2 = 50 rows and one.
        const bool oneValue = !(byRun && R > 1);
        const int rows = (byRun ? N * V : N * R * V) + 2;
        grid.layout(rows, oneValue ? F + 3 : F + 2 + R);
        grid.fixedRows = 2;
        grid.mergeCells = true;
        grid.mergeRow[0] = true;
        // With a single response every row repeats the same name, so the column is merged.
        if (V == 1) grid.mergeCol[static_cast<size_t>(F + 1)] = true;
        grid.rowHeight = WorksheetRowHeight;

        grid.cell(1, 0).text = GetText(QStringLiteral("Run"));
        if (F >= 1) grid.cell(0, 1).text = GetText(QStringLiteral("Factor"));
        for (int j = 1; j <= F; ++j) grid.cell(1, j).text = factorName(s, j);
        grid.cell(0, F + 1).text = GetText(QStringLiteral("Resp"));
        if (oneValue) {
            grid.cell(0, F + 2).text = GetText(QStringLiteral("Value"));
        } else {
            // The heading spans every replication column.
            for (int rep = 1; rep <= R; ++rep) {
                grid.cell(0, F + 1 + rep).text = GetText(QStringLiteral("Rep"));
                grid.cell(1, F + 1 + rep).text = repLetter(rep);
            }
        }

        // Shared by all calls of runRows, which moves it on by one row per response; it starts
        // below the two heading rows.
        int row = 2;
        const auto runRows = [&](int run, const QString& label) {
            for (int v = 1; v <= V; ++v, ++row) {
                // The label and the settings stand on the first response's row only; the run's
                // other rows leave them empty.
                if (v == 1) {
                    grid.cell(row, 0).text = runLabel(label);
                    for (int j = 1; j <= F; ++j)
                        grid.cell(row, j).text = s.GetTreatmentLevelText(j, run);
                }
                grid.cell(row, F + 1).text = s.GetPRVName2(s.StudyRespVars.item(v)->sKey);
                // Running to the last column serves both layouts: one blank, or one per
                // replication.
                for (int c = F + 2; c < grid.cols; ++c) grid.cell(row, c).text = Blank;
            }
        };
        if (byRun) {
            for (int run = 1; run <= N; ++run) runRows(run, QString::number(run));
        } else {
            for (int rep = 1; rep <= R; ++rep)
                for (int k = 1; k <= N; ++k) {
                    // k is a position in the sequence of this replication and GetSeq gives the run
                    // standing there, so the rows follow that sequence and not the run numbers.
                    const int run = s.GetSeq(k, rep);
                    runRows(run, QString::number(run) + (R > 1 ? repLetter(rep) : QString()));
                }
        }
    });
}

void SetupStats1(const Study& s, GridTable& grid) {
    Guarded(QStringLiteral("SetupStats1"), [&] {
        grid.clear();
        const int F = s.Factors.count(), N = s.iNumRuns;
        startStatsTable(grid, N + 1, F + 1, 1);
        grid.cell(0, 0).text = GetText(QStringLiteral("Run"));
        for (int j = 1; j <= F; ++j) grid.cell(0, j).text = factorName(s, j);
        for (int r = 1; r <= N; ++r) {
            grid.cell(r, 0).text = runLabel(QString::number(r));
            for (int j = 1; j <= F; ++j) grid.cell(r, j).text = s.GetTreatmentLevelText(j, r);
        }
    });
}

void SetupStats2(const Study& s, Statistics& stats, GridTable& grid) {
    Guarded(QStringLiteral("SetupStats2"), [&] {
        // Must come before the flags and averages are read, since they describe the study as last
        // computed.
        stats.Compute(s);
        grid.clear();
        const int V = s.StudyRespVars.count(), N = s.iNumRuns, R = s.iReps;
        bool anyData = false;
        for (int v = 1; v <= V; ++v)
            if (!(stats.flag(v) & StatsNoData)) anyData = true;
        // One response with data is enough to list them all; with none the grid stays cleared.
        if (!anyData) return;

        // Columns per response: the value and its mean without replications, otherwise R values
        // plus mean, range and standard deviation. With R = 3 a block has 6 columns, so the second
        // response starts at column 7. The rows are two headings, N runs and the summary.
        const int block = R == 1 ? 2 : R + 3;
        startStatsTable(grid, N + 3, V * block + 1, 2);
        for (int v = 1; v <= V; ++v) {
            const QString name = s.GetPRVName(s.StudyRespVars.item(v)->sKey);
            // The name goes over the replication columns only, not over the statistics beside
            // them.
            for (int rep = 1; rep <= R; ++rep) grid.cell(0, (v - 1) * block + rep).text = name;
        }

        grid.cell(1, 0).text = GetText(QStringLiteral("Run"));
        // The order of these headings must match the order in which the run rows below write their
        // values, since both just advance a column counter.
        NextCell heading(grid, 1, 0);
        for (int v = 1; v <= V; ++v) {
            for (int rep = 1; rep <= R; ++rep) heading(repLetter(rep));
            heading(GetText(QStringLiteral("Mean")));
            if (R > 1) {
                heading(GetText(QStringLiteral("Range")));
                heading(GetText(QStringLiteral("StdDev")));
            }
        }

        for (int run = 1; run <= N; ++run) {
            const int row = run + 1;
            grid.cell(row, 0).text = runLabel(QString::number(run));
            NextCell next(grid, row, 0);
            for (int v = 1; v <= V; ++v) {
                // An observation is the stored value itself, shown whole.
                for (int rep = 1; rep <= R; ++rep) next(WholeValueText(s.GetData(v, run, rep)));
                // The statistics take the run first and the response second, the reverse of
                // GetData.
                next(FormatSF(stats.SampAvg(run, v)));
                if (R > 1) {
                    next(FormatSF(stats.SampRng(run, v)));
                    next(FormatSF(stats.SampSig(run, v)));
                }
            }
        }

        const int summary = N + 2;
        for (int c = 0; c < grid.cols; ++c) grid.cell(summary, c).bold = true;
        // Starting at R - 1 puts "Mean:" under the last replication and the average under the Mean
        // heading. With R = 3 these are columns 3 and 4, range and deviation follow in 5 and 6,
        // and skipping 2 brings the next "Mean:" to column 9, the last replication of the second
        // block.
        NextCell total(grid, summary, R - 1);
        for (int v = 1; v <= V; ++v) {
            total(QStringLiteral("Mean:"));
            total(FormatSF(stats.AvgAvg(v)));
            if (R > 1) {
                total(FormatSF(stats.RngAvg(v)));
                total(FormatSF(stats.SigAvg(v)));
            }
            total.skip(R - 1);
        }
    });
}

// The mean is taken over runs, not over distinct settings: 10, 10 and 40 give 20. A setting that
// cannot be read as a number ends the whole calculation with a type mismatch.
SettingRange FactorSettingRange(const Study& s, int j) {
    const int N = s.iNumRuns;
    // The ends start reversed so that the first setting replaces both; this holds for settings
    // between -1e9 and 1e9.
    SettingRange r{1e9f, -1e9f, 0.0f};
    double sum = 0.0;
    for (int run = 1; run <= N; ++run) {
        const auto v = num::wholeNumber(s.GetTreatmentLevelName(j, run));
        if (!v) throw VxError::typeMismatch();
        const auto x = static_cast<float>(*v);
        r.lo = std::min(r.lo, x);
        r.hi = std::max(r.hi, x);
        sum += x;
    }
    // Checked explicitly because a floating-point division by zero would raise no error by itself.
    if (N == 0) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    r.mean = static_cast<float>(sum / N);
    return r;
}

void SetupStats3(const Study& s, GridTable& grid) {
    Guarded(QStringLiteral("SetupStats3"), [&] {
        grid.clear();
        const int F = s.Factors.count();
        startStatsTable(grid, F + 1, 4, 1);
        grid.cell(0, 0).text = GetText(QStringLiteral("Factor"));
        NextCell heading(grid, 0, 0);
        for (const char* t : {"Min", "Max", "Mean"}) heading(QString::fromLatin1(t));
        for (int j = 1; j <= F; ++j) {
            // Computed before the row is written: if it throws, this factor's row stays empty and
            // the rows above it remain.
            const SettingRange range = FactorSettingRange(s, j);
            grid.cell(j, 0).text = factorName(s, j);
            NextCell next(grid, j, 0);
            next(num::userSingleText(range.lo));
            next(num::userSingleText(range.hi));
            next(num::userSingleText(range.mean));
        }
    });
}

namespace {

QString label(const char* key, const char* english) {
    return uiText(key, english) + QStringLiteral(": ");
}

PrintedReport startReport(const Problem& p, const Study& s, const QString& title, bool runOrder) {
    PrintedReport r;
    r.title = QStringLiteral("Varidex for Windows - ") + title;
    r.heading = {{label("Problem", "Problem"), p.sName},
                 {label("Study", "Study"), s.sName},
                 {label("Design", "Design"), s.sDesignName}};
    // Only the worksheet asks for this line, as its rows are laid out by the study's sequence.
    if (runOrder) r.heading.push_back({label("DatOrder", "Run order"), s.sSequence()});
    return r;
}

} // namespace

// Each part is appended first and its table filled through back() at once, before the next
// push_back can move the parts in memory.
PrintedReport ComposeStatsReport(const Problem& problem, const Study& study, Statistics& stats) {
    PrintedReport r = startReport(problem, study, uiText("StatsRep", "Statistics report"), false);
    // Two such lines ahead of a title set it apart from the table above.
    const QString gap = QStringLiteral(" ");
    r.parts.push_back({{uiText("Ttable", "Treatment table")}, {}});
    SetupStats1(study, r.parts.back().table);
    r.parts.push_back({{gap, gap, uiText("Results", "Results")}, {}});
    SetupStats2(study, stats, r.parts.back().table);
    // Factor ranges are added for unstructured studies only. The results part is present even when
    // SetupStats2 leaves its table empty.
    if (study.iDesFlag & DesUnstructured) {
        r.parts.push_back({{gap, gap, uiText("FacStat", "Factor ranges")}, {}});
        SetupStats3(study, r.parts.back().table);
    }
    return r;
}

PrintedReport ComposeWorksheetReport(const Problem& problem, const Study& study) {
    PrintedReport r =
        startReport(problem, study, uiText("Wksheet", "Data collection worksheet"), true);
    // The worksheet part has no title lines of its own; for an unstructured study its table stays
    // empty.
    r.parts.push_back({{}, {}});
    SetupWorksheet(study, r.parts.back().table);
    return r;
}

} // namespace vx
