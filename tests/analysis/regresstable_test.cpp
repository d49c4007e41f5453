// The regression table against statsmodels OLS (params, bse, tvalues,
// pvalues on N - p degrees of freedom, rsquared, rsquared_adj,
// fittedvalues, resid_studentized_internal), the reference cases of
// tests/stats/data/regress_reference.py, run by hand; the test reads its
// committed output. The table shows four significant figures (three decimals
// for the statistics), so a cell is compared to half a unit of its last
// figure.

#include "analysis/regresstable.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "platform/bgrcolor.h"
#include "platform/valuetext.h"
#include "stats/regressfixture.h"
#include "support/statedfigure.h"
#include "support/userlocale.h"

#include <cmath>

namespace vx::test {
namespace {

// A number the table shows, with either decimal separator.
double cellNumber(const QString& text) {
    QString t = text;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    EXPECT_TRUE(ok) << "not a number: \"" << text.toStdString() << '"';
    return ok ? v : NAN;
}

// The cell shows `want` to `figures` significant figures (or `decimals`
// decimals), give or take `slack` for the single-precision arithmetic.
::testing::AssertionResult shows(const QString& cell, double want, int figures,
                                 double slack = 0) {
    const double got = cellNumber(cell);
    const double unit = want == 0 ? 0
                                  : std::pow(10.0, std::floor(std::log10(std::fabs(want))) -
                                                       (figures - 1));
    if (std::fabs(got - want) <= 0.5 * unit * 1.001 + slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cell.toStdString() << " does not show " << want;
}

::testing::AssertionResult showsFixed(const QString& cell, double want, int decimals) {
    const double got = cellNumber(cell);
    if (std::fabs(got - want) <= 0.5001 * std::pow(10.0, -decimals))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cell.toStdString() << " does not show " << want;
}

class RegressTableTest : public RegressFixture {
protected:
    void TearDown() override { CloseLanguage(); }

    // The catalogue is part of the application state, which each study
    // built starts afresh.
    RegressTable compute(Study& s) {
        if (!app().LangOpen) {
            EXPECT_TRUE(
                OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        }
        return ComputeRegressionTable(s, stats);
    }

    // The row of the residual headings; -1 when there is none.
    static int residualHeading(const RegressTable& t) {
        for (int r = 2; r < t.grid.rows; ++r)
            if (t.grid.text(r, 1) == GetText(QStringLiteral("Run"))) return r;
        return -1;
    }
};

// Each case: the term rows, the R-squared values and the rows of the fit
// against the package; the labels and the run layout in their own tests.
// Uncoded, every row and figure is the fit in the factors' own units: for
// the central composite design's model that is not hierarchical it is
// another fit than the coded one, with another R-squared.
TEST_F(RegressTableTest, ShowsTheFitOfTheReferenceCases) {
    // "1,2" is shown "A x B".
    const auto termName = [](const QString& code) {
        if (code == u"0") return QStringLiteral("Constant");
        QStringList letters;
        for (const QString& k : code.split(u','))
            letters << QString(QChar(u'A' + k.toInt() - 1));
        return letters.join(QStringLiteral(" x "));
    };
    for (const char* name : {"a coded", "a uncoded", "a-gap coded", "a run SD coded",
                             "ccd coded", "ccd uncoded", "ccd not hierarchical uncoded"}) {
        SCOPED_TRACE(name);
        const QJsonObject c = regressCase(QString::fromLatin1(name));
        auto s = fromCase(c);
        const int flags = s->REGRESS_iFlag;
        const RegressTable t = compute(*s);
        ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
        EXPECT_TRUE(t.error.isEmpty());
        const GridTable& g = t.grid;

        const QStringList terms = caseTerms(c);
        const std::vector<double> params = referenceNumbers(c[QStringLiteral("params")]);
        const std::vector<double> bse = referenceNumbers(c[QStringLiteral("bse")]);
        const std::vector<double> tv = referenceNumbers(c[QStringLiteral("tvalues")]);
        const std::vector<double> pv = referenceNumbers(c[QStringLiteral("pvalues")]);
        for (int k = 0; k < terms.size(); ++k) {
            SCOPED_TRACE(terms[k].toStdString());
            const int r = 2 + k;
            EXPECT_EQ(g.text(r, 1), termName(terms[k]));
            // The coefficient is the single the fit stored, to four figures.
            EXPECT_EQ(g.text(r, 2), FormatSFn(4, s->REGRESS_Rterms.item(k + 1)->fBeta));
            EXPECT_TRUE(shows(g.text(r, 2), params[k], 4, 1e-6 * std::fabs(params[k])));
            EXPECT_TRUE(showsFixed(g.text(r, 3), bse[k], 3));
            EXPECT_TRUE(showsFixed(g.text(r, 4), tv[k], 3));
            if (pv[k] < 0.001)
                EXPECT_EQ(g.text(r, 5), shownNumber(QStringLiteral("<0.001")));
            else
                EXPECT_TRUE(showsFixed(g.text(r, 5), pv[k], 3));
            EXPECT_EQ(g.text(r, 0), "");
            EXPECT_EQ(g.text(r, 6), "");
        }
        int r = 2 + int(terms.size());
        EXPECT_EQ(g.text(r, 1), "");
        EXPECT_EQ(g.text(++r, 1), "R squared");
        EXPECT_TRUE(shows(g.text(r, 2), c[QStringLiteral("rsquared")].toDouble(), 4, 1e-6));
        EXPECT_EQ(g.text(++r, 1), "R squared (adjusted)");
        EXPECT_TRUE(shows(g.text(r, 2), c[QStringLiteral("rsquared_adj")].toDouble(), 4, 1e-6));
        EXPECT_EQ(g.text(++r, 1), "");
        ASSERT_EQ(residualHeading(t), ++r);
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(g.text(r, col),
                      GetText(QStringList{"Run", "Actual", "Predicted", "Residual",
                                          "Student"}[col - 1]));

        // One row per row of the fit, in its order.
        const std::vector<double> fitted = referenceNumbers(c[QStringLiteral("fittedvalues")]);
        const std::vector<double> stud =
            referenceNumbers(c[QStringLiteral("resid_studentized_internal")]);
        const std::vector<double> hat = referenceNumbers(c[QStringLiteral("hat_matrix_diag")]);
        const QJsonArray runs = c[QStringLiteral("row_runs")].toArray();
        const int n = c[QStringLiteral("rows")].toInt();
        ASSERT_EQ(g.rows, r + 1 + n + 2); // two empty rows below the last
        const double slack = (flags & RegressCoded) ? 1e-4 : 1e-3;
        for (int i = 0; i < n; ++i) {
            const int row = r + 1 + i;
            SCOPED_TRACE(g.text(row, 1).toStdString());
            // The replication letter follows the run with replications.
            const bool letter = !(flags & RegressRunSD) && s->iReps > 1;
            EXPECT_EQ(cellNumber(g.text(row, 1).chopped(letter ? 1 : 0)), runs[i].toInt());
            const double y = cellNumber(g.text(row, 2));
            EXPECT_TRUE(shows(g.text(row, 3), fitted[i], 4, slack));
            EXPECT_TRUE(shows(g.text(row, 4), y - fitted[i], 4, slack));
            // Where the fit passes through the row (h = 1) no studentised
            // residual exists; the package's is 0/0 in rounding there.
            if (hat[i] > 1 - 1e-7)
                EXPECT_EQ(g.text(row, 5), "");
            else
                EXPECT_TRUE(shows(g.text(row, 5), stud[i], 4, slack));
        }
        for (int row = r + 1 + n; row < g.rows; ++row)
            for (int col = 0; col < g.cols; ++col)
                EXPECT_EQ(g.text(row, col), "");
    }
}

// The title, the headings on the title colour, the layout of the grid.
TEST_F(RegressTableTest, TitleAndLayout) {
    struct Case {
        int flags;
        const char* title;
    } const cases[] = {
        {RegressCoded, "Regression of Yield (y-bar) using coded units"},
        {0, "Regression of Yield (y-bar)"},
        {RegressRunSD, "Regression of Yield (SD)"},
        {RegressRunSD | RegressCoded, "Regression of Yield (SD) using coded units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto s = fromReference(QStringLiteral("a"));
        setModel(*s, termsA, c.flags);
        const RegressTable t = compute(*s);
        ASSERT_TRUE(t.fit.ok());
        const GridTable& g = t.grid;
        EXPECT_EQ(g.cols, 7);
        EXPECT_EQ(g.fixedRows, 0);
        EXPECT_EQ(g.colWidths, (std::vector<int>{192, 2000, 1400, 1400, 1400, 1400, 1400}));
        EXPECT_TRUE(g.mergeRow[0]);
        EXPECT_EQ(g.text(0, 0), "");
        for (int col = 1; col <= 6; ++col) {
            EXPECT_EQ(g.text(0, col), c.title);
            EXPECT_EQ(g.cell(0, col).back, colorFromBgr(settings().ANOVATitles));
            EXPECT_EQ(g.cell(1, col).back, colorFromBgr(settings().ANOVATitles));
        }
        EXPECT_EQ(g.text(1, 1), "Variable");
        EXPECT_EQ(g.text(1, 5), "p-value");
        EXPECT_EQ(g.cell(2, 1).align, Qt::AlignLeft);
        EXPECT_EQ(g.cell(2, 2).align, Qt::AlignRight);
        EXPECT_EQ(g.cell(0, 2).align, Qt::AlignLeft); // the title reads from the left
    }
}

// A missing observation gets no row, and every row after it takes the
// studentised residual of its own row of the fit (the count of rows listed),
// not of its replication.
// Uncoded, a product of settings in the hundreds has a coefficient of a few
// millionths: each row shows its coefficient and standard error in figures
// that read as the coefficient, and their ratio is the t value beside them
// (four figures once read "0" with a standard error "0.000" beside t 0.461).
TEST_F(RegressTableTest, TinyCoefficientsAndTheirErrorsKeepTheirFigures) {
    const std::vector<std::vector<int>> runs = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 1},
                                                {2, 1}, {1, 2}, {2, 2}};
    auto s = build({{QStringLiteral("220"), QStringLiteral("250")},
                    {QStringLiteral("400"), QStringLiteral("600")}},
                   runs, 1, {{1.31f}, {1.39f}, {1.36f}, {1.41f}, {1.28f}, {1.44f}, {1.33f}, {1.40f}});
    setModel(*s, {"0", "1", "2", "1,2"}, 0);
    const RegressTable t = compute(*s);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    const int product = 2 + 3;
    EXPECT_EQ(t.grid.text(product, 1), "A x B");
    const float beta = s->REGRESS_Rterms.item(4)->fBeta;
    ASSERT_LT(std::fabs(beta), 1e-4f);
    ASSERT_GT(std::fabs(beta), 1e-7f);
    // Figures the model holds; the fit's own agreement with statsmodels on
    // uncoded columns is ShowsTheFitOfTheReferenceCases'.
    Regress model;
    model.Init(*s);
    ASSERT_TRUE(model.Compute(QStringLiteral("v1"), 0, stats).ok());
    for (int r = 2; r <= product; ++r) {
        SCOPED_TRACE(t.grid.text(r, 1).toStdString());
        EXPECT_TRUE(shows(t.grid.text(r, 2), s->REGRESS_Rterms.item(r - 1)->fBeta, 4));
        const double se = model.GetStat(r - 1, 4);
        if (se >= 0.1)
            EXPECT_TRUE(showsFixed(t.grid.text(r, 3), se, 3));
        else
            EXPECT_TRUE(shows(t.grid.text(r, 3), se, 3));
        // The coefficient over its error, as shown, is the t value shown
        // (the table gives its size): three figures of each agree to about
        // one per cent.
        const double tShown = cellNumber(t.grid.text(r, 4));
        const double ratio = cellNumber(t.grid.text(r, 2)) / cellNumber(t.grid.text(r, 3));
        EXPECT_NEAR(std::fabs(ratio), tShown, 0.01 * tShown + 0.002)
            << t.grid.text(r, 2).toStdString() << " / " << t.grid.text(r, 3).toStdString();
    }
    EXPECT_TRUE(showsFixed(t.grid.text(product, 4), model.GetStat(4, 3), 3));
}

// The rows of the fit of a 2 x 2 study of two replications at an offset: the
// same values as singles hold them exactly at every offset used (steps of
// 1/8), so every residual is the same at each.
std::vector<std::vector<float>> offsetData(double offset) {
    const double d[8] = {2.5, 4.125, 7.75, 5.5, 3.375, 9.25, 6.0, 1.625};
    std::vector<std::vector<float>> out;
    for (int run = 0; run < 4; ++run)
        out.push_back({float(offset + d[2 * run]), float(offset + d[2 * run + 1] + run)});
    return out;
}

// Near 12,345,000 the observations read whole ("12345030"): the prediction
// beside them has as many figures, not four ("1.235E+07"), is written the
// same way, and states the fit's own value.
TEST_F(RegressTableTest, PredictedHasTheFiguresOfActual) {
    const std::vector<std::vector<int>> runs = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    auto s = build({{QStringLiteral("150"), QStringLiteral("172.5")},
                    {QStringLiteral("0.125"), QStringLiteral("0.5")}},
                   runs, 2,
                   {{12345030.0f, 12345060.0f}, {12345010.0f, 12345080.0f},
                    {12345040.0f, 12345020.0f}, {12345070.0f, 12345050.0f}});
    setModel(*s, {"0", "1", "2"}, 0);
    const RegressTable t = compute(*s);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    Regress model;
    model.Init(*s);
    ASSERT_TRUE(model.Compute(QStringLiteral("v1"), 0, stats).ok());
    const auto fitted = model.EvaluateRuns();
    const int first = residualHeading(t) + 1;
    for (int i = 0; i < 8; ++i) {
        const int row = first + i;
        SCOPED_TRACE(t.grid.text(row, 1).toStdString());
        const QString actual = t.grid.text(row, 2), predicted = t.grid.text(row, 3);
        EXPECT_EQ(predicted.contains(u'E'), actual.contains(u'E'))
            << predicted.toStdString() << " beside " << actual.toStdString();
        const auto figures = [](const QString& text) {
            QString digits = text.left(text.indexOf(u'E'));
            digits.remove(u'-').remove(u'.').remove(u',');
            while (digits.startsWith(u'0')) digits.remove(0, 1);
            return digits.size();
        };
        EXPECT_GE(figures(predicted), figures(actual))
            << predicted.toStdString() << " beside " << actual.toStdString();
        EXPECT_TRUE(statesFigure(predicted, fitted[size_t(i / 2 + 1)], 1e-6));
    }
}

// The same data at offsets 0, 1e5 and 1e6 give the same residuals and
// studentised residuals: they are taken in double precision from the stored
// single and the fit's own constant, not a constant rounded to a single
// (0.0625 apart near 1,000,000).
TEST_F(RegressTableTest, ResidualsAreTheSameAtEveryOffset) {
    const std::vector<std::vector<int>> runs = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (const int flags : {0, int(RegressCoded)}) {
        SCOPED_TRACE(flags);
        std::vector<QStringList> columns;
        for (const double offset : {0.0, 1e5, 1e6}) {
            auto s = build({{QStringLiteral("150"), QStringLiteral("172.5")},
                            {QStringLiteral("0.125"), QStringLiteral("0.5")}},
                           runs, 2, offsetData(offset));
            setModel(*s, {"0", "1", "2"}, flags);
            const RegressTable t = compute(*s);
            ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
            const int first = residualHeading(t) + 1;
            QStringList texts;
            for (int row = first; row < first + 8; ++row)
                texts << t.grid.text(row, 4) + u' ' + t.grid.text(row, 5);
            columns.push_back(texts);
        }
        EXPECT_EQ(columns[1], columns[0]);
        EXPECT_EQ(columns[2], columns[0]);
    }
}

TEST_F(RegressTableTest, AMissingObservationLeavesNoRow) {
    const QJsonObject c = regressCase(QStringLiteral("a-gap coded"));
    auto s = fromCase(c);
    const RegressTable t = compute(*s);
    ASSERT_TRUE(t.fit.ok());
    const int first = residualHeading(t) + 1;
    QStringList labels;
    for (int r = first; r < first + 6; ++r)
        labels << t.grid.text(r, 1);
    EXPECT_EQ(labels, (QStringList{"1a", "1b", "2b", "3a", "3b", "4a"}));
    const std::vector<double> stud =
        referenceNumbers(c[QStringLiteral("resid_studentized_internal")]);
    // "2b" is the third row of the fit, "11b" the 21st.
    EXPECT_TRUE(shows(t.grid.text(first + 2, 5), stud[2], 4, 1e-4));
    EXPECT_EQ(t.grid.text(first + 20, 1), "11b");
    EXPECT_TRUE(shows(t.grid.text(first + 20, 5), stud[20], 4, 1e-4));
}

// The run-SD model lists every run. A run without a standard deviation (one
// observation) was not fitted: no actual value, residual or studentised
// residual; every later run takes the leverage of its own row of the fit,
// and the last run is there.
TEST_F(RegressTableTest, RunLayoutTakesEachRunsOwnRowOfTheFit) {
    const QJsonObject c = regressCase(QStringLiteral("a-nosd run SD coded"));
    auto s = fromCase(c);
    const RegressTable t = compute(*s);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    const GridTable& g = t.grid;
    const int first = residualHeading(t) + 1;
    ASSERT_EQ(g.rows, first + 11 + 2);
    const std::vector<double> fitted = referenceNumbers(c[QStringLiteral("fittedvalues")]);
    const std::vector<double> stud =
        referenceNumbers(c[QStringLiteral("resid_studentized_internal")]);
    const QJsonArray runs = c[QStringLiteral("row_runs")].toArray();
    int fitRow = 0;
    for (int run = 1; run <= 11; ++run) {
        SCOPED_TRACE(run);
        const int r = first + run - 1;
        EXPECT_EQ(g.text(r, 1), QString::number(run));
        if (run == 4) {
            EXPECT_EQ(g.text(r, 2), "");
            EXPECT_FALSE(g.text(r, 3).isEmpty()); // the model still predicts it
            EXPECT_EQ(g.text(r, 4), "");
            EXPECT_EQ(g.text(r, 5), "");
            continue;
        }
        ASSERT_EQ(runs[fitRow].toInt(), run);
        EXPECT_EQ(g.text(r, 2), ValueToText(stats.SampSigRV(run)));
        EXPECT_TRUE(shows(g.text(r, 3), fitted[fitRow], 4, 1e-5));
        EXPECT_TRUE(shows(g.text(r, 5), stud[fitRow], 4, 1e-4));
        ++fitRow;
    }
}

// Labels, the transformed column and the smallest model.
TEST_F(RegressTableTest, LabelsTheTransformedColumnAndTheConstantAlone) {
    // One replication: plain run numbers.
    auto s = build({{"1", "2", "3"}}, {{1}, {2}, {3}, {1}, {2}}, 1, {{1.0f}, {2.2f}, {2.9f}, {1.2f}, {2.0f}});
    setModel(*s, {"0", "1"}, RegressCoded);
    RegressTable t = compute(*s);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    int first = residualHeading(t) + 1;
    for (int run = 1; run <= 5; ++run)
        EXPECT_EQ(t.grid.text(first + run - 1, 1), QString::number(run));

    // The key with "*": the transformed column's name and values.
    auto a = fromReference(QStringLiteral("a"));
    a->StudyRespVars.item(1)->iType = XformLog10;
    a->REGRESS_sRVkey = QStringLiteral("v1*");
    setModel(*a, termsA, RegressCoded);
    t = compute(*a);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    EXPECT_EQ(t.grid.text(0, 1), "Regression of Yield* (y-bar) using coded units");
    first = residualHeading(t) + 1;
    EXPECT_EQ(t.grid.text(first, 1), "1a");
    EXPECT_NEAR(cellNumber(t.grid.text(first, 2)), std::log10(double(a->GetData(1, 1, 1))), 1e-6);

    // The constant alone: one term row, then the R-squared rows.
    setModel(*a, {"0"}, RegressCoded);
    a->REGRESS_sRVkey = QStringLiteral("v1");
    t = compute(*a);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    EXPECT_EQ(t.grid.text(2, 1), "Constant");
    EXPECT_EQ(t.grid.text(3, 1), "");
    EXPECT_EQ(t.grid.text(4, 1), "R squared");
    EXPECT_EQ(t.grid.text(4, 2), "0");
}

// A refused fit shows its reason and no statistic: the title alone; the
// stored coefficients stay as they were.
TEST_F(RegressTableTest, ARefusedFitShowsItsReasonAlone) {
    struct Case {
        const char* what;
        QStringList terms;
        int flags;
        int missingRun; // an observation of replication 2 made missing; 0 none
        const char* reason;
    } const cases[] = {
        {"A x A and B x B", termsA + QStringList{"2,2"}, RegressCoded, 0,
         "The term B x B is aliased with the terms before it, so the model cannot be fitted"},
        {"N - p = 1", termsA, RegressRunSD | RegressCoded, 11,
         "Insufficent D.O.F. to compute this equation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = fromReference(QStringLiteral("a"));
        if (c.missingRun) s->SetData(1, c.missingRun, 2, MissingValue);
        setModel(*s, c.terms, c.flags);
        const RegressTable t = compute(*s);
        EXPECT_FALSE(t.fit.ok());
        EXPECT_EQ(t.error, c.reason);
        EXPECT_EQ(t.grid.rows, 1);
        EXPECT_TRUE(t.grid.text(0, 1).startsWith("Regression of Yield"));
        for (float beta : betas(*s))
            EXPECT_EQ(beta, 7.0f);
    }
}

// The table grows with its content: a 2^8 with 2 replications lists 512
// observations below its terms.
TEST_F(RegressTableTest, HasNoRowLimit) {
    std::vector<std::vector<QString>> levels(8, {"10", "20"});
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int r = 0; r < 256; ++r) {
        runs.emplace_back();
        for (int f = 0; f < 8; ++f)
            runs.back().push_back(1 + (r >> f & 1));
        data.push_back({float(r % 7), float(r % 5)});
    }
    auto s = build(levels, runs, 2, data);
    setModel(*s, {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, RegressCoded);
    const RegressTable t = compute(*s);
    ASSERT_TRUE(t.fit.ok()) << t.error.toStdString();
    const int first = residualHeading(t) + 1;
    EXPECT_EQ(t.grid.rows, first + 512 + 2);
    EXPECT_EQ(t.grid.text(first + 511, 1), "256b");
    EXPECT_FALSE(t.grid.text(first + 511, 5).isEmpty());
}

} // namespace
} // namespace vx::test
