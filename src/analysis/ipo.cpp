/*
 * Draws the diagram as one chart whose points carry names rather than measurements. Factors are
 * added first and responses after them, both numbered from 1 in fY, and bJoined tells the two
 * kinds apart: true for a factor, false for a response. The factor points also carry their number
 * of levels, in fX.
 */
#include "analysis/ipo.h"

#include "charts/chart.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/factor.h"
#include "model/study.h"
#include "platform/msgbox.h"

#include <memory>

namespace vx {

void SetupIPO(ChartPage& page, const Study& s) {
    Guarded(QStringLiteral("SetupIPO"), [&] {
        auto c = page.NewChart(ChartIPO);
        c->sTitle = GetText(QStringLiteral("Cht8"));
        c->xAxisCount = static_cast<int16_t>(s.Factors.count() + 2);
        c->yAxisCount = static_cast<int16_t>(s.StudyRespVars.count() + 2);
        c->sText1 = s.sName;
        if (!s.sDesc.isEmpty()) c->sText1 += QStringLiteral("\r\n\r\n") + s.sDesc;
        // Emptied first, so the note appears only when the loop below meets a noise factor;
        // several of them still give one note, because the text is assigned and not appended.
        c->sText2.clear();
        int i = 1;
        for (const auto& item : s.Factors) {
            const QString key = item->sText;
            auto dp = std::make_unique<DataPoint>();
            dp->fX = static_cast<float>(s.GetPFactorLevelsCount(key));
            dp->fY = static_cast<float>(i++);
            QString name = s.GetPFactorName2(key);
            if (s.GetPFactorFlag(key) & FactorNoise) {
                name += u'*';
                c->sText2 = GetText(QStringLiteral("MNmsgi"));
            }
            dp->sId = name;
            dp->bJoined = true;
            c->AddData(dp);
        }
        int j = 1;
        for (const auto& rv : s.StudyRespVars) {
            auto dp = std::make_unique<DataPoint>();
            dp->fY = static_cast<float>(j++);
            dp->sId = s.GetPRVName2(rv->sKey);
            dp->bJoined = false;
            c->AddData(dp);
        }
    });
}

void SetupIPO() {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupIPO(chartPage(), *a.CurStudy);
}

} // namespace vx
