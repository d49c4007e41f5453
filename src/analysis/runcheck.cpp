/*
 * Reads a typed list of run numbers and finds the factor settings those runs share. ParseRunList
 * brings the separators to one form, checks item by item and stops at the first bad one.
 * CommonSettings takes run numbers as they come and does not check their range, so they should
 * have passed ParseRunList for the same study.
 */
#include "analysis/runcheck.h"

#include "frame/language.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

#include <cmath>

namespace vx {

namespace {

constexpr size_t MaxCheckedRuns = 16;

// Commas and runs of blanks become single commas; a leading comma stays.
QString commaList(QString s) {
    s.replace(u',', u' ');
    // One pass only halves a row of blanks (four become two), hence the loop. "1, 2  3" ends as
    // "1,2,3".
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.replace(u' ', u',');
    return s;
}

} // namespace

RunList ParseRunList(const QString& text, int numRuns) {
    RunList out;
    QString s = text.trimmed();
    if (s.isEmpty()) {
        out.empty = true;
        return out;
    }
    s = commaList(s);
    int count = 0;
    while (!s.isEmpty()) {
        const QString item = PopCommaItem(s);
        const auto x = num::wholeNumber(item);
        if (!x || !std::isfinite(*x)) {
            out.error = uiText("CHKerr1", "'%s' is not a run number.");
            ReplacePercentS(out.error, item);
            break;
        }
        // The range is checked on the full value: a number beyond any
        // integer width is simply no run of this study.
        const double r = num::roundHalfEven(*x) + 0.0; // no "-0"
        if (r < 1 || r > numRuns) {
            out.error = uiText("CHKerr2", "There is no run %s in this study.");
            ReplacePercentS(out.error, QString::number(r, 'f', 0));
            break;
        }
        ++count;
        // Items past the limit are still checked and counted, just not kept. The conversion to int
        // is defined because the range test came first.
        if (out.runs.size() < MaxCheckedRuns) out.runs.push_back(int(r));
    }
    // Items are counted, not distinct runs: "3,3" passes.
    if (out.error.isEmpty() && count < 2)
        out.error = uiText("CHKerr3", "Please enter at least two run numbers.");
    // An error never comes with a partial list.
    if (!out.error.isEmpty()) out.runs.clear();
    return out;
}

QStringList CommonSettings(const Study& study, const std::vector<int>& runs) {
    QStringList lines;
    if (runs.empty()) return lines;
    for (int f = 1; f <= study.Factors.count(); ++f) {
        QString t = study.GetTreatmentLevelText(f, runs.front());
        // An empty text doubles as the mark for "not shared": the first differing run clears it
        // and ends the loop. A factor with no text in the first run is therefore left out too.
        for (size_t i = 1; i < runs.size() && !t.isEmpty(); ++i)
            if (study.GetTreatmentLevelText(f, runs[i]) != t) t.clear();
        if (!t.isEmpty()) lines << study.GetFactorName(f) + QStringLiteral(" = ") + t;
    }
    return lines;
}

} // namespace vx
