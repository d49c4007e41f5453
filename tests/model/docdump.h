#pragma once
// Every value of a problem that the document file stores, as text lines, so
// two problems can be compared field for field with a readable difference.

#include "model/problem.h"
#include "platform/numtext.h"

#include <QStringList>
#include <cstring>

namespace vx::test {

inline QString f2s(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return QString::number(u, 16); // exact, NaN-safe
}

inline QString esc(const QString& s) {
    QString out;
    for (QChar c : s) out += c.unicode() < 32 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
    return out;
}

inline void dumpRespVar(QStringList& o, const QString& at, const RespVar& r) {
    o << at + QStringLiteral(" rv %1|%2|%3|%4|%5|%6")
                  .arg(r.sKey, r.sName, r.sAbbr, r.sDesc, r.sUnits, f2s(r.fTarget));
}

inline void dumpFactor(QStringList& o, const QString& at, const Factor& f) {
    o << at + QStringLiteral(" f %1|%2|%3|%4|%5").arg(f.sKey, f.sName, f.sAbbr, f.sDesc).arg(f.iFlag);
    for (const Level& l : f.Levels)
        o << at + QStringLiteral("  level %1|%2|%3").arg(l.sName, l.sDesc, f2s(l.fCode));
}

inline QStringList dumpProblem(const Problem& p) {
    QStringList o;
    o << QStringLiteral("problem %1|%2").arg(p.sName, p.sDesc);
    for (const auto& r : p.RespVars) dumpRespVar(o, QString(), *r);
    for (const auto& f : p.Factors) dumpFactor(o, QString(), *f);
    for (const auto& s : p.Studies) {
        const QString at = QStringLiteral("[%1]").arg(s->sKey);
        o << at + QStringLiteral(" %1|%2|%3|%4|%5|%6|%7").arg(s->sName, s->sDesc).arg(s->iFlag)
                      .arg(s->iReps).arg(s->sPartial).arg(s->iSequence).arg(s->sMultiChart);
        for (const auto& i : s->Factors) o << at + QStringLiteral(" item ") + i->sText;
        for (const auto& r : s->StudyRespVars)
            o << at + QStringLiteral(" srv %1|%2|%3|%4").arg(r->sKey).arg(r->iType)
                          .arg(f2s(r->fParam1), f2s(r->fParam2));
        o << at + QStringLiteral(" anom %1|%2|%3|%4|%5").arg(s->ANOM_sRVkey, f2s(s->ANOM_fAlpha),
                                                             s->ANOM_sCharts).arg(s->ANOM_iSubgrouping).arg(s->ANOM_flags);
        o << at + QStringLiteral(" resp %1|%2|%3|%4|%5|%6").arg(s->RESPONSE_sRVkey, s->RESPONSE_sF1Key,
                                                                s->RESPONSE_sF2Key, s->RESPONSE_sF3Key)
                      .arg(s->RESPONSE_iVariable).arg(s->RESPONSE_iFlag);
        o << at + QStringLiteral(" fx %1|%2|%3|%4").arg(s->FXPLOT_sRVkey, s->FXPLOT_sF1Key,
                                                        s->FXPLOT_sF2Key, s->FXPLOT_sFilter);
        o << at + QStringLiteral(" anova %1|%2|%3|%4|%5").arg(s->ANOVA_sRVkey, f2s(s->ANOVA_fAlpha))
                      .arg(s->ANOVA_iVariable).arg(s->ANOVA_flags).arg(s->ANOVA_sCharts);
        o << at + QStringLiteral(" mmp %1|%2|%3").arg(s->MMP_bStdDevChart).arg(s->MMP_sRVkey).arg(s->MMP_flags);
        o << at + QStringLiteral(" reg %1|%2|%3|%4").arg(s->REGRESS_sRVkey).arg(s->REGRESS_iFlag)
                      .arg(s->REGRESS_iModelType).arg(s->REGRESS_RES_sCharts);
        for (const auto& t : s->REGRESS_Rterms)
            o << at + QStringLiteral(" term %1|%2|%3").arg(t->sTerm, f2s(t->fBeta), f2s(t->fValue));
        o << at + QStringLiteral(" rsm %1|%2|%3|%4").arg(s->REGRESS_RSM_iAlpha).arg(s->REGRESS_RSM_iBeta)
                      .arg(s->REGRESS_RSM_iNetSize).arg(s->REGRESS_RSM_flags);
        o << at + QStringLiteral(" contour %1|%2|%3|%4").arg(s->CONTOUR_flags).arg(s->CONTOUR_KeyFactor,
                                                                                    s->CONTOUR_KeyValues, s->CONTOUR_sFilter);
        o << at + QStringLiteral(" resid %1|%2|%3").arg(s->RESIDUAL_sRVkey, s->RESIDUAL_sCharts).arg(s->RESIDUAL_iModel);
        o << at + QStringLiteral(" pair %1|%2|%3|%4|%5").arg(s->PAIRWISE_sRVkey, f2s(s->PAIRWISE_fAlpha))
                      .arg(s->PAIRWISE_iAlgorithm).arg(s->RUN_flags).arg(s->RUN_iScaling);
        o << at + QStringLiteral(" design %1|%2|%3").arg(s->sDesignName).arg(s->iDesFlag).arg(s->iNumRuns);
        for (const auto& t : s->Treatments) o << at + QStringLiteral(" run ") + esc(t->sTlist);
        for (const auto& c : s->Contrasts)
            o << at + QStringLiteral(" con %1|%2|%3|%4|%5|%6").arg(c->sName, c->sMain).arg(c->iMain)
                          .arg(esc(c->sLevels), c->sAliases).arg(c->bPooled);
        const DataArray& d = s->dataArray();
        o << at + QStringLiteral(" array %1 %2x%3x%4").arg(d.exists()).arg(d.rvCount()).arg(d.runCount()).arg(d.repCount());
        for (int k = 1; k <= d.repCount(); ++k)
            for (int i = 1; i <= d.runCount(); ++i)
                for (int r = 1; r <= d.rvCount(); ++r) {
                    const DataCell& c = d.cell(r, i, k);
                    o << at + QStringLiteral(" cell %1,%2,%3 %4|%5|%6").arg(r).arg(i).arg(k)
                                  .arg(f2s(c.value)).arg(c.flags).arg(r == 1 ? c.seq : 0);
                }
        for (const auto& n : s->Notes)
            o << at + QStringLiteral(" note %1|%2|%3").arg(n->iRep).arg(n->iRun).arg(n->sText);
        for (const auto& f : s->MyFactors) dumpFactor(o, at + QStringLiteral(" my"), *f);
        for (const auto& r : s->MyRespVars) dumpRespVar(o, at + QStringLiteral(" my"), *r);
    }
    return o;
}

} // namespace vx::test
