/*
 * Converts between preference values and the text that stands for them; the one side effect is the
 * error box for a refused number.
 */
#include "frame/prefschecks.h"

#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

namespace vx {

int16_t CheckedPrefNumber(const QString& text, int low, int high, const QString& error,
                          int16_t fallback) {
    const double n = num::roundHalfEven(num::leadingNumber(text, num::userDecimalPoint()));
    // The range is tested on the double, before the cast, so 70000 cannot wrap round into it; low
    // and high must themselves fit int16_t.
    if (n >= low && n <= high) return static_cast<int16_t>(n);
    ErrorBox(error);
    return fallback;
}

std::array<QString, 3> SplitHeaderLine(const QString& line) {
    QString rest = line;
    std::array<QString, 3> pieces;
    for (QString& p : pieces) p = PopBarItem(rest);
    return pieces;
}

QString JoinHeaderLine(const QString& left, const QString& centre, const QString& right) {
    return left + u'|' + centre + u'|' + right;
}

int16_t ReportNumberAfterOK(bool numbered, int16_t reportNumber) {
    if (!numbered) return -1;
    // 0 is kept as a number already reached; -1 becomes 1.
    return reportNumber < 0 ? int16_t(1) : reportNumber;
}

QString ReportNumberText(int reportNumber) {
    return u'(' + QStringLiteral("%1").arg(reportNumber, 3, 10, QLatin1Char('0')) + u')';
}

} // namespace vx
