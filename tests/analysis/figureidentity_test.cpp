// Every figure an analysis states equals the figure computed: the study is
// drawn from the generator of factory-like studies (many seeds each run,
// responses from 1e-7 to 1e7 about offsets of either sign, empty cells and
// runs, long names), each analysis the program offers for a response is run
// as its view runs it, and every number it shows is read back and compared
// with a double-precision reference that the test computes from the stored
// singles, read as each analysis reads them (figurereference.h names the
// formulas' sources), to the figures
// shown. A figure that the program keeps as a single may differ by that
// single's rounding; nothing else is allowed, and no value that is not 0
// may read "0".
//
// Adding a read-out: a TEST_F that draws its studies with forEachStudy, runs
// the analysis and checks each number it shows with statesFigure against a
// reference of its own here or in figurereference.h.

#include "analysis/anovatable.h"
#include "analysis/pairwise.h"
#include "analysis/prerequisites.h"
#include "analysis/regresstable.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "figurereference.h"
#include "model/analysiscodes.h"
#include "platform/paths.h"
#include "stats/stattables.h"
#include "stats/statistics.h"
#include "support/factorystudy.h"
#include "support/recordingui.h"
#include "support/statedfigure.h"
#include "support/testpaths.h"

#include <functional>
#include <map>
#include <set>

namespace vx::test {
namespace {

namespace ref = reference;

// Checks whose program side another change mends. Until that change removes
// its entry here, the check runs with the slack the program's present
// arithmetic needs (or, where no slack would do, not at all); then it is as
// strict as the others.
enum class LeftToOtherChange {
    // The pooled error of the pairwise comparisons subtracts run averages
    // read as decimals from raw singles: with few observations near 250,000
    // the LSD is off by a few per cent.
    PairwisePooledError,
    // The ANOVA TOTAL (and "% of SS") when the rows do not make up the
    // values' total: runs left out, unequal replications, replicated centre
    // runs, a recipe. It should be the values' own total sum of squares.
    AnovaTotalNotOrthogonal,
};
const std::set<LeftToOtherChange> LeftToOtherChanges = {};
bool deferred(LeftToOtherChange c) { return LeftToOtherChanges.count(c) > 0; }

// The seeds every run draws, besides one new seed.
constexpr std::initializer_list<uint64_t> FixedSeeds = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 20261, 8220, 7109, 4000006, 12345000};

// The slack of a figure the program keeps as a single, reached through
// `roundings` roundings to a single of values of about its size: each moves
// a value by at most 2^-24 of itself.
double singles(double v, int roundings = 2) { return roundings * std::fabs(v) * 0x1p-24; }

class FigureIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        rec = &installRecorder();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        paths::setProgramFolder(builtFolder());
    }
    void TearDown() override {
        chartPage().gphStart();
        CloseLanguage();
        paths::setProgramFolder(QString());
        setUi(nullptr);
    }

    // Draws the studies of this run and calls `check` with each study and
    // the position and key of every response that analysis `code` is
    // offered for.
    void forEachStudy(int code, const std::function<void(FactoryStudy&, int, const QString&)>& check,
                      const FactoryShape& shape = {}) {
        forEachFactorySeed(FixedSeeds, [&](uint64_t seed) {
            resetAppState();
            rec = &installRecorder();
            ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
            paths::setProgramFolder(builtFolder());
            settings().NumSF = int16_t(3 + seed % 4);
            FactoryStudy f = makeFactoryStudy(seed, shape);
            ASSERT_TRUE(f.study) << f.describe();
            SCOPED_TRACE(f.describe());
            Study& s = *f.study;
            ComputeStudyStats(s, stats);
            for (const QString& name : RVComboEntries(s, stats, code)) {
                const QString key = f.problem->RVNameToKey(name);
                const int r = s.GetRVnum(key);
                SCOPED_TRACE(key.toStdString());
                check(f, r, key);
                ++analysed;
            }
            EXPECT_TRUE(rec->shown.empty()) << rec->shown.front().text.toStdString();
        });
    }

    Statistics stats;
    RecordingUi* rec = nullptr;
    int analysed = 0;
};

// ------------------------------------------------------------------ ANOVA

// The table's cells against the references of its rows: the one-way
// analysis of the runs, every contrast (sum of squares, mean square, F, p,
// effect, share), the curvature of centre points, the error term, the
// totals and the factor section.
TEST_F(FigureIdentityTest, AnovaTablesStateTheirFigures) {
    int cells = 0;
    forEachStudy(AnalysisANOVA, [&](FactoryStudy& f, int r, const QString& key) {
        Study& s = *f.study;
        s.ANOVA_sRVkey = key;
        s.ANOVA_iVariable = MeasureAverages;
        s.ANOVA_fAlpha = 0.05f;
        const AnovaTable t = ComputeANOVA(s, stats);
        const ref::Observations obs = ref::Observations::of(s, r, ref::Reading::Decimal);
        const GridTable& g = t.grid;
        const auto cell = [&](const AnovaLine& l, int col, double want, double slack) {
            ++cells;
            EXPECT_TRUE(statesFigure(g.text(l.row, col), want, slack))
                << l.source.toStdString() << " column " << col;
        };
        const auto df = [&](const AnovaLine& l, int want) {
            EXPECT_EQ(g.text(l.row, 3), QString::number(want)) << l.source.toStdString();
        };

        // The error term: within the runs, or with one replication the
        // centre points' variance (no contrast is pooled here).
        double mse = 0;
        int errDF = 0;
        const bool centre = s.iDesFlag & DesCentrePoints;
        // The curvature and the centre points' variance read the
        // observations as every other row does.
        std::vector<double> fObs, cObs;
        for (int run = 1; run <= s.iNumRuns; ++run) {
            bool atCentre = true;
            for (int k = 1; k <= s.Factors.count(); ++k) atCentre = atCentre && s.GetTreatmentLevel(k, run) == 0;
            for (double y : obs.runs[size_t(run)]) (atCentre ? cObs : fObs).push_back(y);
        }
        const auto meanOf = [](const std::vector<double>& v) {
            double m = 0;
            for (double y : v) m += y;
            return v.empty() ? 0.0 : m / double(v.size());
        };
        if (s.iReps > 1) {
            errDF = obs.errorDF();
            if (errDF > 0) mse = obs.sse() / errDF;
            if (errDF > 0 && obs.sse() == 0) {
                EXPECT_FALSE(t.error.isEmpty());
                return;
            }
        } else if (centre && cObs.size() > 1) {
            const double m = meanOf(cObs);
            double ss = 0;
            for (double y : cObs) ss += (y - m) * (y - m);
            errDF = int(cObs.size()) - 1;
            mse = ss / errDF;
        }
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        const bool tested = errDF > 0;
        const auto test = [&](const AnovaLine& l, double ms, int df1) {
            if (!tested) return;
            const double F = ms / mse;
            cell(l, 5, F, singles(F, 3) + 1e-9 * F);
            ++cells;
            EXPECT_TRUE(statesProbability(g.text(l.row, 8), ref::upperF(F, df1, errDF), 2e-6))
                << l.source.toStdString() << " p";
        };

        // Run values and weights for the contrasts.
        std::vector<double> means, weights;
        for (int run = 1; run <= s.iNumRuns; ++run) {
            means.push_back(obs.n(run) > 0 ? obs.mean(run) : 0.0);
            weights.push_back(obs.n(run));
        }
        std::map<QString, ref::ContrastFigures> contrasts;
        for (const auto& con : s.Contrasts) {
            std::vector<double> c;
            for (int run = 1; run <= s.iNumRuns; ++run) c.push_back(con->fGetLevel(run));
            contrasts[con->sName] = ref::contrastOf(c, means, weights);
        }
        // Whether the contrasts are orthogonal over the values: every run
        // with the same number of observations and a design of orthogonal
        // contrasts over all runs (centre runs take no part in them).
        bool balanced = true;
        for (int run = 1; run <= s.iNumRuns; ++run) balanced = balanced && obs.n(run) == s.iReps;
        const bool orthogonal = balanced && (f.designKind == u"FULLYX" || f.designKind == u"SINGLE" ||
                                             f.designKind == u"2KP");
        double contrastTotal = 0, curvature = 0;
        int lines = 0, contrastDF = 0, curvatureDF = 0;
        bool rowsMakeTotal = false;
        for (const AnovaLine& l : t.lines) {
            SCOPED_TRACE(l.source.toStdString());
            switch (l.kind) {
            case AnovaLine::Kind::Between: {
                const double ss = obs.betweenSS();
                const int dfB = obs.groups() - 1;
                cell(l, 2, ss, singles(ss, 3));
                df(l, dfB);
                if (dfB > 0) {
                    cell(l, 4, ss / dfB, singles(ss / dfB));
                    test(l, ss / dfB, dfB);
                }
                break;
            }
            case AnovaLine::Kind::Within:
            case AnovaLine::Kind::Error:
                cell(l, 2, mse * errDF, singles(mse * errDF, 3));
                df(l, errDF);
                cell(l, 4, mse, singles(mse));
                break;
            case AnovaLine::Kind::Contrast: {
                const auto it = contrasts.find(l.word);
                ASSERT_NE(it, contrasts.end()) << l.word.toStdString();
                const ref::ContrastFigures& c = it->second;
                // Sums of squares about 1e-12 of the response's squared
                // level are what the double arithmetic leaves of 0.
                const double level = f.responses[size_t(r - 1)].offset;
                const double noise = 1e-20 * (level * level + 1e-30) * obs.count;
                cell(l, 2, c.ss, singles(c.ss) + noise);
                df(l, c.estimable ? 1 : 0);
                if (c.estimable) {
                    cell(l, 4, c.ss, singles(c.ss) + noise);
                    if (c.effect != MissingValue)
                        cell(l, 7, c.effect, singles(c.effect) + 1e-12 * std::fabs(level));
                    if (c.ss > noise) test(l, c.ss, 1);
                }
                contrastTotal += c.ss;
                contrastDF += c.estimable ? 1 : 0;
                ++lines;
                break;
            }
            case AnovaLine::Kind::Curvature: {
                const double d = meanOf(fObs) - meanOf(cObs);
                const double nf = double(fObs.size()), nc = double(cObs.size());
                // Montgomery, eq. 6.30.
                const double ss = d * d * nf * nc / (nf + nc);
                curvature = ss;
                curvatureDF = 1;
                cell(l, 2, ss, singles(ss));
                df(l, 1);
                test(l, ss, 1);
                break;
            }
            case AnovaLine::Kind::Total:
                if (l.section == AnovaLine::Section::OneWay) {
                    cell(l, 2, obs.totalSS(), singles(obs.totalSS(), 4));
                    df(l, obs.count - 1);
                } else if (l.section == AnovaLine::Section::Contrasts) {
                    // The rows make up the values' total where the
                    // contrasts are orthogonal and, with the curvature and
                    // the error, take all of its degrees of freedom: the
                    // total is then the values' own less the curvature,
                    // which stays out of it. Several replicated centre
                    // runs differ by more than any row holds.
                    rowsMakeTotal =
                        orthogonal && contrastDF + curvatureDF + errDF == obs.count - 1;
                    if (rowsMakeTotal) {
                        const double total = obs.totalSS() - curvature;
                        cell(l, 2, total,
                             singles(contrastTotal + mse * errDF, lines + 2) + singles(curvature, 2));
                        df(l, obs.count - 1 - curvatureDF);
                    } else if (!deferred(LeftToOtherChange::AnovaTotalNotOrthogonal)) {
                        cell(l, 2, obs.totalSS(), singles(obs.totalSS(), lines + 2));
                        df(l, obs.count - 1);
                    }
                }
                break;
            case AnovaLine::Kind::Term:
                break;
            }
        }
        // The shares of the total.
        if (rowsMakeTotal || !deferred(LeftToOtherChange::AnovaTotalNotOrthogonal))
            for (const AnovaLine& l : t.lines)
                if (l.kind == AnovaLine::Kind::Contrast && l.percent != MissingValue) {
                    const double total = obs.totalSS() - (rowsMakeTotal ? curvature : 0.0);
                    const double share = 100 * contrasts[l.word].ss / total;
                    cell(l, 9, share, singles(share, 3) + 1e-6);
                }

        // The factor section: a factor's main effect is the spread of its
        // levels' means, sum of n_l (mean_l - mean)^2 (Montgomery, eq. 5.6),
        // the other terms the sums of their contrasts; its total the values'.
        double termTotal = 0;
        int terms = 0;
        for (const AnovaLine& l : t.lines) {
            if (l.section != AnovaLine::Section::Factors) continue;
            if (l.kind == AnovaLine::Kind::Term) {
                double ss = 0;
                int dfT = 0;
                int factor = 0;
                for (int k = 1; k <= s.Factors.count(); ++k)
                    if (s.GetFactorName(k) == l.source) factor = k;
                if (factor > 0) {
                    const int levels = s.GetNumLevels(factor);
                    const double grand = obs.grandMean();
                    for (int lv = 1; lv <= levels; ++lv) {
                        double sum = 0;
                        int n = 0;
                        for (int run = 1; run <= s.iNumRuns; ++run)
                            if (s.GetTreatmentLevel(factor, run) == lv)
                                for (double y : obs.runs[size_t(run)]) sum += y, ++n;
                        if (n > 0) ss += n * (sum / n - grand) * (sum / n - grand);
                    }
                    dfT = levels - 1;
                } else {
                    for (const auto& con : s.Contrasts)
                        if (s.GetContrastSource(*con) == l.source && con->iMain == 0 &&
                            contrasts[con->sName].estimable) {
                            ss += contrasts[con->sName].ss;
                            ++dfT;
                        }
                }
                cell(l, 2, ss, singles(ss, dfT + 2));
                df(l, dfT);
                cell(l, 4, ss / dfT, singles(ss / dfT, dfT + 3));
                test(l, ss / dfT, dfT);
                termTotal += ss;
                ++terms;
            } else if (l.kind == AnovaLine::Kind::Total && f.designKind == u"FULLYX") {
                cell(l, 2, obs.totalSS(), singles(obs.totalSS(), s.Contrasts.count() + 3));
                df(l, obs.count - 1);
            }
        }
    });
    if (factorySeedsReplayed()) return;
    EXPECT_GE(analysed, 20);
    EXPECT_GE(cells, 500);
}

// --------------------------------------------------------------- pairwise

// The read-out of the comparison: the least significant difference
// t(alpha/2, df) sqrt(2 MSE / n), or Duncan's standard error of an average
// sqrt(MSE / n) (Montgomery, eqs. 3.34 and 3.37), MSE the pooled
// within-run variance and n the observations of an average. The t point
// is that of the program's statistical table (TABLES.db), between whose
// rows the comparison reads as the table's own definition says.
TEST_F(FigureIdentityTest, PairwiseComparisonsStateTheirFigures) {
    int readOuts = 0;
    forEachStudy(AnalysisPairwise, [&](FactoryStudy& f, int r, const QString& key) {
        Study& s = *f.study;
        if (!IsResponseBalanced(s, stats, key)) return;
        const ref::Observations obs = ref::Observations::of(s, r, ref::Reading::Decimal);
        const int df = obs.errorDF();
        if (df <= 0) return;
        const double mse = obs.sse() / df;
        int perRun = 0;
        for (int run = 1; run <= s.iNumRuns; ++run)
            if (obs.n(run) > 0 && (perRun == 0 || obs.n(run) < perRun)) perRun = obs.n(run);
        // Duncan's ranges reach 100 averages; beyond them the comparison
        // says so instead.
        for (const int algorithm : {0, 1}) {
            if (algorithm == 1 && obs.groups() > 100) continue;
            s.PAIRWISE_sRVkey = key;
            s.PAIRWISE_iAlgorithm = int16_t(algorithm);
            s.PAIRWISE_fAlpha = 0.05f;
            chartPage().gphStart();
            Pairwise(chartPage(), s, stats);
            ASSERT_EQ(chartPage().Charts.count(), 1);
            const QString text = chartPage().Charts.item(1)->sText2;
            const qsizetype at = text.indexOf(QStringLiteral(" = "));
            double want = std::sqrt(mse / perRun);
            if (algorithm == 0) {
                const auto t = ReadtPercent(int16_t(df), s.PAIRWISE_fAlpha / 2);
                if (!t) continue;
                want = double(*t) * std::sqrt(2 * mse / perRun);
            }
            ASSERT_GE(at, 0) << text.toStdString();
            const double slack = singles(want, 3) +
                                 (deferred(LeftToOtherChange::PairwisePooledError) ? 5e-2 * want : 0);
            EXPECT_TRUE(statesFigure(text.mid(at + 3), want, slack)) << text.toStdString();
            ++readOuts;
        }
    });
    if (!factorySeedsReplayed()) EXPECT_GE(readOuts, 20);
}

// ------------------------------------------------------------- regression

// The regression table of a model of the numeric factors' linear terms (and
// the product of the first two in a full factorial), in the factors' own
// units or coded, against least squares by QR: coefficients, standard
// errors, t and p values, R-squared values, and every row's actual,
// predicted, residual and studentised residual e / sqrt(MSE (1 - h))
// (Montgomery, Introduction to Linear Regression Analysis, eq. 4.8).
TEST_F(FigureIdentityTest, RegressionTablesStateTheirFigures) {
    int tables = 0;
    forEachStudy(AnalysisRegression, [&](FactoryStudy& f, int r, const QString& key) {
        Study& s = *f.study;
        std::vector<int> numeric;
        for (int k = 1; k <= s.Factors.count(); ++k)
            if (!(s.GetPFactorFlag(s.GetFactorKey(k)) & FactorNonNumeric)) numeric.push_back(k);
        if (numeric.empty()) return;
        QStringList terms{QStringLiteral("0")};
        for (int k : numeric) terms << QString::number(k);
        if (numeric.size() >= 2 && f.designKind == u"FULLYX")
            terms << QStringLiteral("%1,%2").arg(numeric[0]).arg(numeric[1]);
        const bool coded = f.seed % 2;
        s.REGRESS_sRVkey = key;
        s.REGRESS_iFlag = int16_t(coded ? RegressCoded : 0);
        s.REGRESS_Rterms.clear();
        for (const QString& code : terms) {
            auto t = std::make_shared<Rterm>();
            t->sTerm = code;
            s.REGRESS_Rterms.add(t);
        }

        // The reference fit, rows as the table lists them.
        std::vector<std::vector<double>> x;
        std::vector<double> y;
        std::vector<QString> labels;
        // The settings as the observation model reads them: each level's
        // value as a single, in coded units the program's coding of it
        // (the design's definition of the coded column).
        const auto setting = [&](int k, int run) {
            const float v = float(num::leadingNumber(s.GetTreatmentLevelName(k, run)));
            return coded ? double(s.FValueToCode(s.GetFactorKey(k), v)) : double(v);
        };
        for (int run = 1; run <= s.iNumRuns; ++run)
            for (int k = 1; k <= s.iReps; ++k) {
                const float v = s.GetData(r, run, k);
                if (v == MissingValue) continue;
                std::vector<double> row;
                for (const QString& code : terms) {
                    double p = 1;
                    if (code != u"0")
                        for (const QString& e : code.split(u',')) p *= setting(e.toInt(), run);
                    row.push_back(p);
                }
                x.push_back(row);
                y.push_back(v);
                labels.push_back(QString::number(run) +
                                 (s.iReps > 1 ? QString(QChar(96 + k)) : QString()));
            }
        const ref::LeastSquares fit = ref::LeastSquares::fit(x, y);
        const RegressTable t = ComputeRegressionTable(s, stats);
        if (!t.fit.ok()) {
            // Refused: an exact fit, a constant response, too few rows or
            // aliased terms, which the reference sees too.
            double sumSq = 0;
            for (double v : y) sumSq += v * v;
            EXPECT_TRUE(!fit.ok || fit.sse <= 1e-20 * sumSq || fit.rsq != fit.rsq ||
                        y.size() <= size_t(terms.size()) + 1)
                << "refused: " << t.error.toStdString();
            rec->shown.clear();
            return;
        }
        ASSERT_TRUE(fit.ok);
        const GridTable& g = t.grid;
        double spread = std::sqrt(fit.mse);
        double level = 0;
        for (double v : y) level = std::max(level, std::fabs(v));
        // What two least-squares solutions in double precision may differ
        // by: a little of the data's level, and of its spread.
        const double fitted = 1e-11 * level + 1e-7 * spread;
        for (int k = 0; k < int(terms.size()); ++k) {
            const int row = 2 + k;
            SCOPED_TRACE(g.text(row, 1).toStdString());
            const double beta = fit.beta[size_t(k)], se = fit.se[size_t(k)];
            // What rounding leaves of a coefficient that is 0: a little of
            // the data's level over the term's reach.
            double reach = 0;
            for (const auto& xs : x) reach = std::max(reach, std::fabs(xs[size_t(k)]));
            const double noise = 1e-13 * level / reach;
            EXPECT_TRUE(statesFigure(g.text(row, 2), beta, singles(beta) + 1e-6 * se + noise));
            EXPECT_TRUE(statesFigure(g.text(row, 3), se, singles(se) + 1e-7 * se));
            const double tv = std::fabs(beta / se);
            EXPECT_TRUE(statesFigure(g.text(row, 4), tv, singles(tv, 3) + 1e-6 * (1 + tv)));
            const double p = ref::twoSidedT(tv, double(y.size() - terms.size()));
            EXPECT_TRUE(statesProbability(g.text(row, 5), p, 2e-6));
        }
        // R-squared is 1 less two sums of squares' ratio: what rounding
        // leaves of an R-squared of 0 grows with the data's level over
        // their spread.
        const double sst = fit.sse / (1 - fit.rsq);
        const double ratioNoise = 1e-9 + 1e-15 * double(y.size()) * level * level / sst;
        const int rsq = 2 + int(terms.size()) + 1;
        EXPECT_TRUE(statesFigure(g.text(rsq, 2), fit.rsq, singles(fit.rsq) + ratioNoise));
        EXPECT_TRUE(statesFigure(g.text(rsq + 1, 2), fit.rsqAdj, singles(fit.rsqAdj) + 2 * ratioNoise));
        const int first = rsq + 4;
        ASSERT_EQ(g.rows, first + int(y.size()) + 2);
        for (size_t i = 0; i < y.size(); ++i) {
            const int row = first + int(i);
            SCOPED_TRACE(labels[i].toStdString());
            EXPECT_EQ(g.text(row, 1), labels[i]);
            EXPECT_TRUE(statesFigure(g.text(row, 2), y[i]));
            EXPECT_TRUE(statesFigure(g.text(row, 3), fit.fitted[i], fitted));
            EXPECT_TRUE(statesFigure(g.text(row, 4), fit.residual[i], fitted));
            const double h = fit.hat[i];
            if (h > 1 - 1e-6) continue;
            const double student = fit.residual[i] / std::sqrt(fit.mse * (1 - h));
            EXPECT_TRUE(statesFigure(g.text(row, 5), student, fitted / spread * (1 + std::fabs(student))));
        }
        ++tables;
    });
    if (!factorySeedsReplayed()) EXPECT_GE(tables, 20);
}

} // namespace
} // namespace vx::test
