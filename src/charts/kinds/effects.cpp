// Effects and response plots: what a click on their points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "platform/valuetext.h"

#include <QStringList>

namespace vx {

namespace {

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

// The comma-separated fields of a text, from the front; "" when missing.
QString field(const QStringList& fields, int i) {
    return i < fields.size() ? fields[i] : QString();
}

} // namespace

QString effects1PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    if (p.sId2.isEmpty())
        return QStringLiteral("Average for ") + c.sXlabel + Eq + p.sId + QStringLiteral(" is ") +
               s.formatSF(p.fY);
    return QStringLiteral("Run = ") + p.sId2 + Sep + c.sXlabel + Eq + p.sId + Sep + c.sYlabel + Eq +
           ValueToText(p.fY);
}

QString effects2PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    return c.sXlabel + Eq + p.sId + Sep + c.sText2 + Eq + p.sId2 + Sep + c.sYlabel + Eq +
           ValueToText(p.fY);
}

QString response2PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    const QStringList f = p.sId.split(u',');
    return c.sXlabel + Eq + field(f, 0) + Sep + c.sYlabel + Eq + field(f, 1) + Sep + c.sText2 + Eq +
           p.sId2;
}

QString response3PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    if (p.sId2.isEmpty()) return {};
    const QStringList f = p.sId.split(u',');
    return c.sXlabel + Eq + field(f, 0) + Sep + c.sYlabel + Eq + field(f, 1) + Sep + c.sText1 + Eq +
           field(f, 2) + Sep + c.sText2 + Eq + p.sId2;
}

} // namespace vx
