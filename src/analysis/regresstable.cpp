#include "analysis/regresstable.h"

#include "frame/appstate.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/bgrcolor.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace vx {

namespace {

// A coefficient in four significant figures, a small one too: uncoded, a
// product of settings in the hundreds has one of a few millionths.
QString coefficientText(float beta) {
    return FormatSFn(4, beta);
}

// A standard error with three decimals, or in three significant figures
// where three decimals would keep fewer: a reader divides the coefficient by
// it and should find the t value beside it.
QString standardErrorText(float se) {
    if (se == 0 || std::fabs(se) >= 0.1f) return FormatFixed(3, se);
    return FormatSFn(3, se);
}

constexpr int Columns = 7; // columns 0 and 6 stay empty: margins
constexpr int Widths[Columns] = {192, 2000, 1400, 1400, 1400, 1400, 1400};

QString titleText(const Study& s, int flags) {
    QString t = GetTextSpaced(QStringLiteral("RegFor")) + s.GetRVname() + QStringLiteral(" (") +
                GetText((flags & RegressRunSD) ? QStringLiteral("SD") : QStringLiteral("ybar")) +
                u')';
    if (flags & RegressCoded) t += u' ' + GetText(QStringLiteral("usingdc"));
    return t;
}

// Columns 1 to 5 of a heading row, on the title colour.
void headings(TableWriter& w, int row, std::initializer_list<const char*> keys) {
    int col = 1;
    for (const char* k : keys)
        w.text(row, col++, GetText(QString::fromLatin1(k)));
    w.back(row, 1, Columns - 1, w.titles);
}

// The figures a number's text states, from its first figure that is not 0
// to its last ("12345030": 8, "1.234503E+07": 7, "0.0025": 2).
int figuresOf(const QString& text) {
    int first = -1, last = -1, i = 0;
    for (const QChar ch : text) {
        if (ch == u'E' || ch == u'e') break;
        if (ch.isDigit()) {
            if (first < 0 && ch != u'0') first = i;
            last = i;
            ++i;
        }
    }
    return first < 0 ? 1 : last - first + 1;
}

// A prediction beside the observation shown as `actual`: with its figures,
// and no fewer than NumSF, and written as it is (an observation shown whole,
// "12345030", has its prediction whole too, "12345045", not "1.234505E+07").
QString predictionText(double predicted, const QString& actual) {
    const int figures = std::max<int>(settings().NumSF, figuresOf(actual));
    QString text = FormatSFn(figures, predicted);
    const double size = std::fabs(predicted);
    if (!actual.contains(u'E', Qt::CaseInsensitive) && text.contains(u'E') && size >= 1 &&
        size < 1e9) {
        const int whole = static_cast<int>(std::floor(std::log10(size))) + 1;
        text = FormatFixed(std::max(0, figures - whole), predicted);
    }
    return text;
}

// An observed value (shown as `actual`) against its prediction, both in
// double precision: the residual is taken of the value and the fit's own,
// not of a prediction rounded to a single (which near 1,000,000 is a step of
// 0.06). Where the fit passes through the row (h = 1) no studentised
// residual exists: its cell stays empty.
void residualRow(TableWriter& w, int row, const QString& label, const QString& actual, double y,
                 double predicted, double studentCoeff) {
    const double residual = y - predicted;
    w.text(row, 1, label);
    w.text(row, 2, actual);
    w.text(row, 3, predictionText(predicted, actual));
    w.text(row, 4, FormatSF(residual));
    if (studentCoeff != 0.0) w.text(row, 5, FormatSF(residual * studentCoeff));
}

// The observations in fit order. The fit lists every good observation run by
// run, replication by replication, so the n-th row listed is row n of the
// fit: a missing observation gets no row and moves the later ones up.
int observationRows(TableWriter& w, int r, const Study& s, const Regress& model) {
    const std::vector<RegressRow>& rows = model.rows();
    const std::vector<double> predicted = model.EvaluateRuns();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const RegressRow& at = rows[n];
        QString label = QString::number(at.run);
        if (s.iReps > 1) label += QChar(96 + at.rep);
        // The observation is the stored value itself, shown whole.
        const float y = s.GetDataRV(at.run, at.rep);
        residualRow(w, r++, label, WholeValueText(y), y, predicted[std::size_t(at.run)],
                    model.GetStudentCoeff(int(n) + 1));
    }
    return r;
}

// Every run, by its own row of the fit. A run without a standard deviation
// was not fitted: it shows its prediction alone.
int runRows(TableWriter& w, int r, const Study& s, const Statistics& st, const Regress& model) {
    std::vector<int> fitRow(std::size_t(std::max<int>(s.iNumRuns, 0)) + 1, 0);
    for (std::size_t n = 0; n < model.rows().size(); ++n)
        fitRow[std::size_t(model.rows()[n].run)] = int(n) + 1;
    const std::vector<double> evaluated = model.EvaluateRuns();
    for (int run = 1; run <= s.iNumRuns; ++run, ++r) {
        const double predicted = evaluated[std::size_t(run)];
        const int row = fitRow[std::size_t(run)];
        if (row == 0) {
            w.text(r, 1, QString::number(run));
            w.text(r, 3, FormatSF(predicted));
            continue;
        }
        // The standard deviation as the fit took it, a single.
        const float sd = float(st.SampSigRV(run));
        residualRow(w, r, QString::number(run), ValueToText(sd), sd, predicted,
                    model.GetStudentCoeff(row));
    }
    return r;
}

// The end of the table: `rows` rows; numbers right-aligned, the names and
// the title from the left.
void finish(GridTable& g, int rows) {
    g.resizeRows(rows);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c)
            g.cell(r, c).align =
                c == 1 || g.mergeRow[std::size_t(r)] ? Qt::AlignLeft : Qt::AlignRight;
}

} // namespace

RegressTable ComputeRegressionTable(Study& s, Statistics& st) {
    RegressTable out;
    TableWriter w(out.grid, Columns, colorFromBgr(settings().ANOVATitles));
    GridTable& g = out.grid;
    g.fixedRows = 0;
    g.colWidths.assign(std::begin(Widths), std::end(Widths));
    int r = 0;
    try {
        const QString key = s.REGRESS_sRVkey;
        const int flags = s.REGRESS_iFlag;
        // The title names the column even when the fit is refused before
        // it chooses it.
        s.ConfigureRV(key);
        Regress model;
        out.fit = FitStudyModel(model, s, st);

        g.mergeRow[0] = true;
        const QString title = titleText(s, flags);
        for (int c = 1; c < Columns; ++c)
            w.text(0, c, title);
        w.back(0, 1, Columns - 1, w.titles);
        if (!out.fit) {
            out.error = out.fit.reason;
            finish(g, 1);
            return out;
        }

        headings(w, 1, {"Variable", "Coeff", "StdErr", "tvalue", "pvalue"});
        r = 2;
        for (int k = 1; k <= model.NumTerms(); ++k, ++r) {
            const Rterm& t = *model.terms()[std::size_t(k - 1)];
            w.text(r, 1,
                   t.sTerm == u"0" ? GetText(QStringLiteral("Constant"))
                                   : model.FactorListToText(t.sTerm));
            w.text(r, 2, coefficientText(t.fBeta));
            w.text(r, 3, standardErrorText(model.GetStat(k, 4)));
            w.text(r, 4, FormatFixed(3, model.GetStat(k, 3)));
            w.text(r, 5, FormatPValue(3, model.GetStat(k, 2)));
        }

        ++r;
        w.text(r, 1, GetText(QStringLiteral("Rsq")));
        w.text(r, 2, FormatSFn(4, model.fRSquared));
        ++r;
        w.text(r, 1, GetText(QStringLiteral("Rsqadj")));
        w.text(r, 2, FormatSFn(4, model.fRSquaredAdj));
        r += 2;
        headings(w, r, {"Run", "Actual", "Predicted", "Residual", "Student"});
        ++r;
        r = (flags & RegressRunSD) ? runRows(w, r, s, st, model) : observationRows(w, r, s, model);
    } catch (const VxError& e) {
        out.error = e.description() + QStringLiteral(" [DrawRegression]");
        finish(g, g.rows);
        return out;
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what()) + QStringLiteral(" [DrawRegression]");
        finish(g, g.rows);
        return out;
    }
    // Two empty rows below the last.
    finish(g, r + 2);
    return out;
}

} // namespace vx
