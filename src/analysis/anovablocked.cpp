// The ANOVA table of a blocked design: the additive analysis of the run
// averages, treatments (study factor 1) against blocks (factor 2), or against
// the rows (2) and columns (3) of a Latin square. Only the treatments are
// tested; the measure setting does not apply.

#include "analysis/anovawriter.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/blockstats.h"
#include "stats/statistics.h"

#include <iterator>

namespace vx::anova {

namespace {

// The narrow column 6 is the one between F and its probability that w.test receives as its second
// column number.
constexpr int Widths[BlockedColumns] = {400, 2000, 1000, 600, 900, 900, 192, 900, 900};

} // namespace

// Relies on ComputeANOVA having configured the response and recomputed the statistics. The errors
// thrown here are caught there and become the table's error text.
void writeBlockedTable(Study& s, Statistics& st, Writer& w, const QString& rvName) {
    AnovaTable& out = w.out;
    w.captions(QStringLiteral(" ") + GetText(QStringLiteral("BlockHdr")));
    out.grid.colWidths.assign(std::begin(Widths), std::end(Widths));
    // The source of a row (a contrast with every level it sets apart) gives
    // way to the numbers.
    out.grid.givingCol = 1;
    QString title = QStringLiteral(" ") + GetText(QStringLiteral("ANOVAmsg"));
    ReplacePercentS(title, rvName);
    w.titleRow(1, title + ValueToText(s.ANOVA_fAlpha));
    w.titleRow(2, GetTextLabel(QStringLiteral("Design")) + s.sDesignName);
    // Holds the last row written; the row helper steps on before it writes, so the first source
    // lands in row 3.
    w.cur = 2;

    const bool latin = s.iDesFlag & DesLatinSquare;
    BlockStats b;
    if (latin)
        b.Compute2(s, st);
    else
        b.Compute1(s, st);
    // Set before the checks below, so the caller still gets both values when one of them throws.
    out.mse = b.fErrorDF > 0 ? b.fErrorSS / b.fErrorDF : 0.0f;
    out.errDF = b.fErrorDF;
    if (b.fErrorDF <= 0 || b.fTreatDF <= 0)
        throw VxError(ErrDivisionByZero,
                      QStringLiteral("The design leaves no degrees of freedom for the F test"));
    if (b.fErrorSS == 0)
        throw VxError(ErrDivisionByZero,
                      QStringLiteral("The error sum of squares is 0, so no F ratio can be formed"));
    // The ratio of the two mean squares in one division. Treatments of 30 on 3 degrees of freedom
    // and an error of 12 on 6 give 180 / 36 = 5, the same as 10 / 2.
    const float f = (b.fTreatSS * b.fErrorDF) / (b.fErrorSS * b.fTreatDF);
    const float fcrit = upperPoint(s.ANOVA_fAlpha, b.fTreatDF, b.fErrorDF);

    // Appends a line and writes its cells. The reference returned is to the newest line, and a
    // later call may move the lines, so finish with it before adding another row.
    const auto row = [&](AnovaLine::Kind kind, const QString& source, float ss, float df,
                         bool meanSquare) -> AnovaLine& {
        ++w.cur;
        AnovaLine line;
        line.section = AnovaLine::Section::Blocked;
        line.kind = kind;
        line.row = w.cur;
        line.source = source;
        line.ss = ss;
        line.df = df;
        w.text(w.cur, 1, source);
        w.text(w.cur, 2, FormatSFn(4, ss));
        w.text(w.cur, 3, dfText(df));
        // The total passes false, and a source without degrees of freedom has nothing to divide
        // by; both leave the cell empty.
        if (meanSquare && df > 0) {
            line.ms = ss / df;
            w.text(w.cur, 4, FormatSFn(4, line.ms));
        }
        out.lines.push_back(line);
        return out.lines.back();
    };

    AnovaLine& t = row(AnovaLine::Kind::Term,
                       GetText(QStringLiteral("Treatments")) + QStringLiteral(" (") +
                           s.GetFactorName(1) + u')',
                       b.fTreatSS, b.fTreatDF, true);
    w.text(t.row, 5, FormatSFn(4, f));
    // Must come before the next row is added, because it still works on t. The rows that follow
    // get no F, which leaves blocks, rows and columns untested.
    w.test(t, f, b.fTreatDF, b.fErrorDF, fcrit, 5, 6, 7);
    if (latin) {
        // The column figures are read in this branch alone, after Compute2; the other branch has a
        // single block row.
        row(AnovaLine::Kind::Term, s.GetFactorName(2), b.fBlockSS, b.fBlockDF, true);
        row(AnovaLine::Kind::Term, s.GetFactorName(3), b.fColmnSS, b.fColmnDF, true);
    } else {
        row(AnovaLine::Kind::Term,
            GetText(QStringLiteral("Blocks")) + QStringLiteral(" (") + s.GetFactorName(2) + u')',
            b.fBlockSS, b.fBlockDF, true);
    }
    row(AnovaLine::Kind::Error, GetText(QStringLiteral("Error")), b.fErrorSS, b.fErrorDF, true);
    // Added last, so it closes the table under the error row.
    const AnovaLine& total =
        row(AnovaLine::Kind::Total, GetText(QStringLiteral("TOTAL")), b.fTotalSS, b.fTotalDF, false);
    w.bold(total.row, 1, 3);
}

} // namespace vx::anova
