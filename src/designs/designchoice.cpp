#include "designs/designchoice.h"

#include "frame/language.h"
#include "model/studycopy.h"
#include "model/study.h"
#include "platform/msgbox.h"

#include <memory>

namespace vx {

QString DesignNameFor(const Design& row, int runs) {
    if (!row.bShowRuns) return row.sName;
    return QString::number(runs) + u'-' + uiText("Run", "Run").toLower() + u' ' + row.sName;
}

bool ChooseDesign(Study& study, const Design& row, const FactorClassification& cls,
                  const DesignEnvironment& env) {
    bool built = false;
    Guarded(QStringLiteral("DesSelOK"), [&] {
        auto work = std::make_shared<Study>();
        CopyStudyDesign(*work, study);
        // A user-defined design starts from the old one, which it may edit.
        if (row.sTag != designkind::User) work->ZapDesign();
        Design chosen = row;
        BuildContext ctx{*work, chosen, cls, env.problem, env.designsPath, env.random,
                         env.standardLatinSquare};
        if (!BuildDesign(ctx, env.dialogs)) return;

        // The new design replaces the old one whole; the study's other
        // contents (data, notes, analysis settings) are the caller's.
        study.Factors = work->Factors;
        study.Treatments = work->Treatments;
        study.Contrasts = work->Contrasts;
        study.iNumRuns = work->iNumRuns;
        study.sDesignName = DesignNameFor(chosen, work->iNumRuns);
        study.sDesignParam = chosen.sTag2;
        study.iDesFlag = chosen.iFlag;
        built = true;
    });
    return built;
}

} // namespace vx
