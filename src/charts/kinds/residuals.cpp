// Residual and probability plots: what a click on their points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "platform/numtext.h"

namespace vx {

namespace {

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

} // namespace

QString residualsByRunText(const Chart&, const DataPoint& p, bool, const ChartStyle& s) {
    return QStringLiteral("Residual = ") + s.formatSF(p.fY) + QStringLiteral(", Run/Rep = ") + p.sId2;
}

QString residualsByFactorText(const Chart&, const DataPoint& p, bool, const ChartStyle& s) {
    return QStringLiteral("Residual = ") + s.formatSF(p.fY) + QStringLiteral(", Run/Rep = ") + p.sId;
}

QString residualsByPredictedText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    QString text = QStringLiteral("Residual = ") + s.formatSF(p.fY) + Sep + c.sXlabel + Eq +
                   s.formatSF(p.fX) + QStringLiteral(", Run = ") + p.sId;
    if (p.sId2 != u"0") text += QStringLiteral(", Rep = ") + p.sId2;
    return text;
}

QString normalResidualsText(const Chart&, const DataPoint& p, bool bCtrl, const ChartStyle& s) {
    if (bCtrl) return s.runSettings(clickedRun(num::leadingNumber(p.sId)));
    return QStringLiteral("Residual = ") + s.formatSF(p.fX) + QStringLiteral(", Run = ") + p.sId +
           QStringLiteral(", Rep = ") + p.sId2;
}

QString normalEffectsText(const Chart&, const DataPoint& p, bool, const ChartStyle& s) {
    return p.sId + QStringLiteral(", Effect = ") + s.formatSF(p.fX);
}

QString normalRegResidualsText(const Chart&, const DataPoint& p, bool, const ChartStyle& s) {
    QString text = QStringLiteral("Residual = ") + s.formatSF(p.fX) + QStringLiteral(", Run = ") + p.sId;
    if (p.sId2 != u"0") text += QStringLiteral(", Rep = ") + p.sId2;
    return text;
}

QString regResidualsByFactorText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return QStringLiteral("Residual = ") + s.formatSF(p.fY) + Sep + c.sXlabel + Eq + s.formatSF(p.fX) +
           QStringLiteral(", Run = ") + p.sId;
}

} // namespace vx
