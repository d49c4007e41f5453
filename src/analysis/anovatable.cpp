// The ANOVA table of an unblocked design: the measure per run, the error
// term, the frame, and the one-way, contrast and factor sections. The
// blocked table is in anovablocked.cpp.

#include "analysis/anovatable.h"

#include "analysis/anovawriter.h"
#include "frame/appstate.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/cstat.h"
#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace vx {


using anova::dfText;
using anova::Writer;
using Section = AnovaLine::Section;
using Kind = AnovaLine::Kind;

namespace {

constexpr int Columns = 11;
constexpr int Widths[Columns] = {400, 2000, 1000, 600, 900, 900, 192, 900, 900, 900, 900};

QString zeroErrorText() {
    return QStringLiteral("The error mean square is 0, so no F ratio can be formed");
}

// Everything the sections share.
struct Context {
    Context(Study& study, Statistics& stats, Writer& writer) : s(study), st(stats), w(writer) {}
    Study& s;
    Statistics& st;
    Writer& w;
    int measure = 0;
    std::vector<RunValue> values;
    float mse = 0, errDF = 0;
    bool pooled = false;
    bool pooling = false; // the pooled marks apply
    float alpha = 0;
    // The rows do not make up the values' total (contrasts not orthogonal
    // over the values analysed, or variation between runs no row holds):
    // their sums of squares, each taken alone, need not add up, and the
    // total is the values' own (the note under the table says so).
    bool ownTotal = false;

    bool tested() const { return errDF > 0 && measure == MeasureAverages; }
    bool left(const Contrast& c) const { return pooling && c.bPooled; }

    // F of a row against the error term, with its test.
    void testRow(AnovaLine& line, float ms, float df1, float fcrit, int fCol, int starCol,
                 int pCol, bool fourFigures) {
        if (mse == 0) throw VxError(ErrDivisionByZero, zeroErrorText());
        const float f = ms / mse;
        w.text(line.row, fCol, fourFigures ? FormatSFn(4, f) : FormatSF(f));
        w.test(line, f, df1, errDF, fcrit, fCol, starCol, pCol);
    }

    AnovaLine& add(Section section, Kind kind, const QString& source) {
        AnovaLine line;
        line.section = section;
        line.kind = kind;
        line.row = w.cur;
        line.source = source;
        w.text(w.cur, 1, source);
        w.out.lines.push_back(line);
        return w.out.lines.back();
    }

    // The error row of a section, when there is an error term.
    void errorRow(Section section) {
        if (!tested()) return;
        AnovaLine& e = add(section, Kind::Error, GetText(pooled ? "Pooled" : "WithinE"));
        e.ss = mse * errDF;
        e.df = errDF;
        e.ms = mse;
        w.text(e.row, 2, FormatSFn(4, e.ss));
        w.text(e.row, 3, dfText(errDF));
        w.text(e.row, 4, FormatSFn(4, mse));
        ++w.cur;
    }

    void totalRow(Section section, float ss, float df) {
        AnovaLine& t = add(section, Kind::Total, GetText("TOTAL"));
        t.ss = ss;
        t.df = df;
        w.text(t.row, 2, FormatSFn(4, ss));
        w.text(t.row, 3, dfText(df));
        w.bold(t.row, 1, 3);
    }
};

// The pooled within-run variance of replicated data; false when no run has
// two observations, which leaves no error term.
bool withinRuns(Context& c) {
    double ssw = 0;
    float df = 0;
    for (int run = 1; run <= c.s.iNumRuns; ++run) {
        const double sd = c.st.SampSigRV(run);
        if (!(sd > MissingValue)) continue;
        const float d = float(c.st.ObsGoodPerRunRV(run) - 1);
        ssw += sd * sd * d;
        df += d;
    }
    if (df <= 0) return false;
    c.errDF = df;
    c.mse = float(ssw / df);
    return true;
}

// With one replication: the pooled contrasts, else the centre points.
void unreplicatedError(Context& c) {
    if (c.pooling) {
        double ss = 0;
        for (const auto& con : c.s.Contrasts) {
            if (!con->bPooled) continue;
            const SummedContrast sum = SumContrast(*con, c.values);
            con->fChat = float(sum.chat);
            con->fCSum = float(sum.csum);
            con->fCSS = float(sum.ss);
            if (!sum.estimable()) continue;
            ss += sum.ss;
            c.errDF += 1;
            c.pooled = true;
        }
        if (c.errDF > 0) c.mse = float(ss / c.errDF);
    }
    if (c.errDF == 0 && (c.s.iDesFlag & DesCentrePoints)) {
        Cstat cs;
        if (cs.ComputeRV(c.s, c.st) && cs.fCnum > 1) {
            c.errDF = cs.fCnum - 1;
            c.mse = cs.fCvar;
        }
    }
}

void oneWaySection(Context& c) {
    const double grand = c.st.AvgAvgRV();
    double ssb = 0;
    int groups = 0;
    for (int run = 1; run <= c.s.iNumRuns; ++run) {
        const double y = c.st.SampAvgRV(run);
        if (!(y > MissingValue)) continue;
        const double d = y - grand;
        ssb += c.st.ObsGoodPerRunRV(run) * d * d;
        ++groups;
    }
    // Runs without an observation are no groups.
    const float dfB = float(std::max(groups - 1, 0));
    const float msb = dfB > 0 ? float(ssb / dfB) : 0.0f;
    c.w.sectionHeading(GetText("1WANOVA"));

    AnovaLine& b = c.add(Section::OneWay, Kind::Between, GetText("Between"));
    b.ss = msb * dfB;
    b.df = dfB;
    b.ms = msb;
    c.w.text(b.row, 2, FormatSFn(4, b.ss));
    c.w.text(b.row, 3, dfText(dfB));
    c.w.text(b.row, 4, FormatSFn(4, msb));
    if (dfB > 0) c.testRow(b, msb, dfB, anova::upperPoint(c.alpha, dfB, c.errDF), 5, 6, 8, true);
    ++c.w.cur;

    AnovaLine& e = c.add(Section::OneWay, Kind::Within, GetText("WithinE"));
    e.ss = c.mse * c.errDF;
    e.df = c.errDF;
    e.ms = c.mse;
    c.w.text(e.row, 2, FormatSFn(4, e.ss));
    c.w.text(e.row, 3, dfText(c.errDF));
    c.w.text(e.row, 4, FormatSFn(4, c.mse));
    ++c.w.cur;

    c.totalRow(Section::OneWay, c.mse * c.errDF + msb * dfB, c.errDF + dfB);
    c.w.cur += 2;
}

// The contrasts that share out the total: those of the rows and, with
// pooled contrasts as the error term, those pooled; each a function of the
// runs. Orthogonal when every two of them, centred over the runs with a
// value as their sums of squares are, have no common part in the weights
// of the runs' values: sum of d_a d_b / n is 0 (Montgomery, Design and
// Analysis of Experiments, 8th ed., sec. 3.5.4). Only then do their sums of
// squares, each taken alone, add up to a part of the values' total.
bool contrastsOrthogonal(const Context& c) {
    const std::vector<RunValue>& v = c.values;
    const auto counts = [](const RunValue& r) { return r.y > MissingValue && r.n > 0; };
    std::vector<std::vector<double>> centred;
    for (const auto& con : c.s.Contrasts) {
        if (c.left(*con) && !c.pooled) continue;
        double mean = 0;
        int runs = 0;
        for (size_t i = 0; i < v.size(); ++i)
            if (counts(v[i])) {
                mean += con->fGetLevel(int(i) + 1);
                ++runs;
            }
        if (runs == 0) continue;
        mean /= runs;
        std::vector<double> d(v.size(), 0.0);
        for (size_t i = 0; i < v.size(); ++i)
            if (counts(v[i])) d[i] = con->fGetLevel(int(i) + 1) - mean;
        centred.push_back(std::move(d));
    }
    const auto dot = [&](const std::vector<double>& a, const std::vector<double>& b) {
        double sum = 0;
        for (size_t i = 0; i < v.size(); ++i)
            if (counts(v[i])) sum += a[i] * b[i] / v[i].n;
        return sum;
    };
    std::vector<double> norms;
    for (const auto& d : centred) norms.push_back(dot(d, d));
    for (size_t a = 0; a < centred.size(); ++a)
        for (size_t b = a + 1; b < centred.size(); ++b)
            if (std::fabs(dot(centred[a], centred[b])) > 1e-9 * std::sqrt(norms[a] * norms[b]))
                return false;
    return true;
}

// The total sum of squares of the values analysed about their mean, and its
// degrees of freedom (count - 1): the observations for the run averages, as
// the one-way section takes them, the run values for the other measures.
std::pair<double, float> valuesTotal(const Context& c) {
    std::vector<double> values;
    if (c.measure == MeasureAverages) {
        for (int run = 1; run <= c.s.iNumRuns; ++run)
            for (int rep = 1; rep <= c.s.iReps; ++rep)
                if (const float y = c.s.GetDataRV(run, rep); y != MissingValue)
                    values.push_back(Statistics::decimalDouble(y));
    } else {
        for (const RunValue& r : c.values)
            if (r.y > MissingValue && r.n > 0) values.push_back(r.y);
    }
    if (values.empty()) return {0.0, 0.0f};
    double mean = 0;
    for (double y : values) mean += y;
    mean /= double(values.size());
    double ss = 0;
    for (double y : values) ss += (y - mean) * (y - mean);
    return {ss, float(values.size() - 1)};
}

void contrastSection(Context& c) {
    const float fcrit = c.tested() ? anova::upperPoint(c.alpha, 1, c.errDF) : 0.0f;
    c.w.sectionHeading(GetText("SdofANOVA"));
    double totSS = 0;
    float totDF = 0;
    std::vector<size_t> rows; // the contrast lines, for their percentages
    for (const auto& con : c.s.Contrasts) {
        if (c.left(*con)) continue;
        const SummedContrast sum = SumContrast(*con, c.values);
        AnovaLine& l = c.add(Section::Contrasts, Kind::Contrast, c.s.GetContrastSource(*con));
        l.word = con->sName;
        l.ss = sum.ss;
        l.effect = sum.effect;
        c.w.text(l.row, 0, con->sName);
        c.w.text(l.row, 2, FormatSF(sum.ss));
        if (sum.estimable()) {
            l.df = 1;
            l.ms = sum.ss;
            c.w.text(l.row, 3, QStringLiteral("1"));
            c.w.text(l.row, 4, FormatSF(sum.ss));
            if (sum.hasEffect()) c.w.text(l.row, 7, FormatSF(sum.effect));
            if (c.tested()) c.testRow(l, sum.ss, 1, fcrit, 5, 6, 8, false);
            totDF += 1;
        } else {
            // No run with a value reaches it, or it takes one value over the
            // runs left: nothing to estimate, no degree of freedom.
            l.df = 0;
            c.w.text(l.row, 3, QStringLiteral("0"));
        }
        totSS += sum.ss;
        rows.push_back(c.w.out.lines.size() - 1);
        ++c.w.cur;
    }

    Cstat cs;
    float curvatureDF = 0;
    if ((c.s.iDesFlag & DesCentrePoints) && c.measure == MeasureAverages &&
        cs.ComputeRV(c.s, c.st)) {
        curvatureDF = 1;
        const double diff = cs.fFmean - cs.fCmean;
        const float sscurv = float(diff * (double(cs.fFnum) * cs.fCnum * diff) / (cs.fFnum + cs.fCnum));
        AnovaLine& l = c.add(Section::Contrasts, Kind::Curvature, GetText("PureQuad"));
        l.ss = l.ms = sscurv;
        l.df = 1;
        c.w.text(l.row, 2, FormatSF(sscurv));
        c.w.text(l.row, 3, QStringLiteral("1"));
        c.w.text(l.row, 4, FormatSF(sscurv));
        if (c.tested()) c.testRow(l, sscurv, 1, fcrit, 5, 6, 8, false);
        ++c.w.cur;
    }

    c.errorRow(Section::Contrasts);
    totDF += c.errDF;
    totSS += double(c.mse) * c.errDF;
    // The rows make up the values' total only when the contrasts are
    // orthogonal over the values and, with the curvature and the error,
    // take every degree of freedom the values have. Runs left out or
    // replicated unequally break the first; several replicated runs at the
    // centre (whose differences no row holds), or an error of pooled
    // contrasts beside centre runs, the second. Then the total is the
    // values' own.
    const auto [ownSS, ownDF] = valuesTotal(c);
    if (!contrastsOrthogonal(c) || totDF + curvatureDF != ownDF) {
        c.ownTotal = true;
        totSS = ownSS;
        totDF = ownDF;
    }

    // The shares of the sums of squares themselves, not of their texts. With
    // a total of 0 there are no shares to give.
    if (totSS > 0)
        for (size_t i : rows) {
            AnovaLine& l = c.w.out.lines[i];
            l.percent = float(100.0 * l.ss / totSS);
            c.w.text(l.row, 9, FormatFixed(1, l.percent));
        }
    c.totalRow(Section::Contrasts, float(totSS), totDF);
}

void factorSection(Context& c) {
    if (!(c.st.FlagRV() & StatsComplete) || !(c.s.iDesFlag & DesFactorial)) return;
    bool wide = false;
    for (int f = 1; f <= c.s.Factors.count(); ++f)
        if (c.s.GetNumLevels(f) > 2) wide = true;
    if (!wide) return;

    struct FactorTerm {
        QString sName;
        double fSS = 0;
        float fDF = 0;
    };
    std::vector<FactorTerm> terms;
    c.w.cur += 2;
    c.w.sectionHeading(GetText("FacANOVA"));
    for (const auto& con : c.s.Contrasts) {
        if (c.left(*con)) continue;
        const SummedContrast sum = SumContrast(*con, c.values);
        if (!sum.estimable()) continue;
        const QString name =
            con->iMain > 0 ? c.s.GetFactorName(con->iMain) : c.s.GetContrastSource(*con);
        auto it = std::find_if(terms.begin(), terms.end(),
                               [&](const FactorTerm& t) { return t.sName == name; });
        if (it == terms.end()) {
            terms.push_back({name, sum.ss, 1});
        } else {
            it->fSS += sum.ss;
            it->fDF += 1;
        }
    }
    double totSS = 0;
    float totDF = 0;
    for (const FactorTerm& t : terms) {
        AnovaLine& l = c.add(Section::Factors, Kind::Term, t.sName);
        l.ss = float(t.fSS);
        l.df = t.fDF;
        l.ms = float(t.fSS / t.fDF);
        c.w.text(l.row, 2, FormatSF(l.ss));
        c.w.text(l.row, 3, dfText(t.fDF));
        c.w.text(l.row, 4, FormatSF(l.ms));
        totSS += t.fSS;
        totDF += t.fDF;
        if (c.tested())
            c.testRow(l, l.ms, t.fDF, anova::upperPoint(c.alpha, t.fDF, c.errDF), 5, 6, 8, false);
        ++c.w.cur;
    }
    c.errorRow(Section::Factors);
    c.totalRow(Section::Factors, float(totSS + double(c.mse) * c.errDF), totDF + c.errDF);
}

// Under the table, after one empty row: how many runs had no value of the
// measure and so were left out, and why; then, where the rows do not make
// up the values' total, that their sums of squares need not add up to it.
void notes(Context& c, float target) {
    int gap = 2;
    const int n = c.w.out.leftOut = RunsLeftOut(c.values);
    if (n > 0) {
        // The standard deviation, and the MSD about a numeric target, need
        // two observations of a run; the averages and the MSD of a target to
        // maximise need one.
        const bool needsTwo =
            c.measure == MeasureStdDevs || (c.measure == MeasureMSD && target != TargetMax);
        QString note = needsTwo ? uiText("ANOVAleft2", "Left out: %s of the %s runs, those with "
                                                       "fewer than two observations (a standard "
                                                       "deviation needs two).")
                                : uiText("ANOVAleft1",
                                         "Left out: %s of the %s runs, those with no observation.");
        ReplacePercentS(note, QString::number(n));
        ReplacePercentS(note, QString::number(c.s.iNumRuns));
        c.w.cur += gap;
        c.w.noteRow(c.w.cur, note);
        gap = 1;
    }
    if (c.ownTotal) {
        c.w.cur += gap;
        c.w.noteRow(c.w.cur, uiText("ANOVAnotor",
                                    "The rows do not make up the total of the values analysed: "
                                    "each sum of squares is taken alone, and they need not add "
                                    "up to it."));
    }
}

QString measureHeading(const QString& rvName, int measure) {
    static const char* keys[] = {"RespAvgs", "StdDevs", "MSD", "snR"};
    if (measure < 0 || measure > 3) return {};
    return rvName + QStringLiteral(" (") + GetText(QString::fromLatin1(keys[measure])) + u')';
}

} // namespace

float MsdTarget(const Study& s, const QString& rvKey) {
    float t = s.GetPRVTarget(StripStar(rvKey));
    if (t == TargetMax) return t;
    if (t == TargetMin || t == MissingValue)
        throw VxError(ErrInvalidCall, MsdTargetText());
    if (rvKey.endsWith(u'*')) {
        s.TransformByRV(t, s.GetRVnum(rvKey));
        if (t == MissingValue)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The target has no value on the transformed scale"));
    }
    return t;
}

QString MsdTargetText() {
    return uiText("MSDerr1", "The mean-square deviation needs a numeric target or a target to "
                             "maximise");
}

std::vector<RunValue> MeasureRunValues(const Study& s, const Statistics& st, int measure,
                                       float target) {
    std::vector<RunValue> v(size_t(std::max<int>(s.iNumRuns, 0)));
    for (int run = 1; run <= s.iNumRuns; ++run) {
        RunValue& r = v[size_t(run - 1)];
        const double avg = st.SampAvgRV(run);
        const double sd = st.SampSigRV(run);
        switch (measure) {
        case MeasureAverages:
            r.y = avg;
            r.n = float(st.ObsGoodPerRunRV(run));
            break;
        case MeasureStdDevs:
            r.y = sd;
            break;
        case MeasureMSD:
            if (target == TargetMax) {
                double sum = 0;
                int n = 0;
                for (int rep = 1; rep <= s.iReps; ++rep) {
                    const float x = s.GetDataRV(run, rep);
                    if (x == MissingValue) continue;
                    if (x == 0.0f)
                        throw VxError(ErrDivisionByZero,
                                      QStringLiteral("An observation of 0 has no mean-square "
                                                     "deviation from a target to maximise"));
                    sum += 1.0 / (double(x) * x);
                    ++n;
                }
                if (n > 0) r.y = sum / n;
            } else if (avg > MissingValue && sd > MissingValue) {
                // A run without a standard deviation has no MSD.
                const double d = target - avg;
                r.y = d * d + sd * sd;
            }
            break;
        default:
            break;
        }
    }
    return v;
}

SummedContrast SumContrast(const Contrast& con, const std::vector<RunValue>& values) {
    SummedContrast s;
    const auto counts = [](const RunValue& r) { return r.y > MissingValue && r.n > 0; };
    // The contrast's and the values' means over the runs left: the sums
    // below are taken about them, so that neither the contrast's own mean
    // nor the data's level enters the sum of squares or the effect.
    double cMean = 0, yMean = 0;
    int runs = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!counts(values[i])) continue;
        cMean += con.fGetLevel(int(i) + 1);
        yMean += values[i].y;
        ++runs;
    }
    if (runs == 0) return s;
    cMean /= runs;
    yMean /= runs;

    double chat = 0, csum = 0, sumAbs = 0, dhat = 0, dsum = 0;
    // Each side's |c|-weighted sum of the values and its weight.
    double plus = 0, plusWeight = 0, minus = 0, minusWeight = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const RunValue& r = values[i];
        if (!counts(r)) continue;
        const double c = con.fGetLevel(int(i) + 1);
        const double y = r.y - yMean;
        chat += c * r.y;
        csum += c * c / r.n;
        sumAbs += std::fabs(c);
        const double d = c - cMean;
        dhat += d * y;
        dsum += d * d / r.n;
        if (c > 0) {
            plus += c * y;
            plusWeight += c;
        } else if (c < 0) {
            minus -= c * y;
            minusWeight -= c;
        }
    }
    s.chat = chat;
    s.csum = csum;
    s.sumAbs = sumAbs;
    // A contrast constant over the runs left is rounded to no variation.
    if (dsum > 1e-12 * csum) {
        s.dsum = dsum;
        s.ss = dhat * dhat / dsum;
    }
    if (plusWeight > 0 && minusWeight > 0) s.effect = plus / plusWeight - minus / minusWeight;
    return s;
}

int RunsLeftOut(const std::vector<RunValue>& values) {
    int n = 0;
    for (const RunValue& r : values)
        if (!(r.y > MissingValue) || r.n <= 0) ++n;
    return n;
}

bool PoolingApplies(const Study& s) {
    return s.iReps < 2 && !(s.iDesFlag & DesBlocked);
}

namespace {

// The unblocked table; false when nothing could be written.
bool writeTable(Study& s, Statistics& st, Writer& w, const QString& rvName) {
    AnovaTable& out = w.out;
    w.captions(QStringLiteral(" ") + GetText(QStringLiteral("ANOVAhdr")));
    out.grid.colWidths.assign(std::begin(Widths), std::end(Widths));
    // The source of a row (a contrast with every level it sets apart) gives
    // way to the numbers.
    out.grid.givingCol = 1;

    Context c(s, st, w);
    c.measure = s.ANOVA_iVariable;
    c.alpha = s.ANOVA_fAlpha;
    c.pooling = PoolingApplies(s);
    const float target = c.measure == MeasureMSD ? MsdTarget(s, s.ANOVA_sRVkey) : 0.0f;
    c.values = MeasureRunValues(s, st, c.measure, target);

    // Only the run averages have an error term.
    if (c.measure == MeasureAverages) {
        if (s.iReps > 1) {
            if (withinRuns(c) && c.mse == 0) {
                // Identical observations in every run: nothing to test against.
                out.error = GetText(QStringLiteral("MNerrc"));
                return false;
            }
        } else {
            unreplicatedError(c);
        }
    }
    out.mse = c.mse;
    out.errDF = c.errDF;
    out.pooled = c.pooled;

    QString title = QStringLiteral(" ") + GetText(QStringLiteral("ANOVAmsg"));
    ReplacePercentS(title, measureHeading(rvName, c.measure));
    w.titleRow(1, title + ValueToText(c.alpha));
    w.cur = 2;

    if (s.iReps >= 2 && c.measure == MeasureAverages && c.errDF != 0) oneWaySection(c);
    if (!s.Contrasts.isEmpty()) {
        contrastSection(c);
        factorSection(c);
    }
    notes(c, target);
    return true;
}

} // namespace

AnovaTable ComputeANOVA(Study& s, Statistics& st) {
    AnovaTable out;
    const bool blocked = s.iDesFlag & DesBlocked;
    Writer w(out, blocked ? anova::BlockedColumns : Columns);
    bool written = true;
    try {
        const QString key = s.ANOVA_sRVkey;
        s.ConfigureRV(key);
        st.ComputeRV(s);
        const QString rvName = s.GetRVname();
        if (blocked)
            anova::writeBlockedTable(s, st, w, rvName);
        else
            written = writeTable(s, st, w, rvName);
    } catch (const VxError& e) {
        out.error = e.description() + QStringLiteral(" [DrawANOVA]");
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what()) + QStringLiteral(" [DrawANOVA]");
    }
    w.finish();
    // Nothing of an earlier table stays: the heading alone.
    if (!written) out.grid.resizeRows(1);
    return out;
}

} // namespace vx
