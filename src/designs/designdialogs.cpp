// The design builders that ask the user: the user-defined design in its
// three steps and the fraction edited from the full factorial. Each works on
// the study of its build context, which the selection table keeps apart from
// the design study until a design has been built.

#include "designs/buildsupport.h"
#include "designs/designwindows.h"
#include "designs/frmdeshelp2.h"
#include "designs/frmfractional.h"
#include "designs/frmud1.h"
#include "designs/frmud2.h"
#include "designs/frmud3.h"
#include "designs/frmvalidate.h"
#include "frame/appstate.h"
#include "model/study.h"

namespace vx {

bool GetUserDesign(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetUserDesign"), [&] {
        AppState& a = app();
        Study& s = ctx.study;
        a.DlgResult = s.iNumRuns != 0 ? 1 : 0;
        {
            frmUD1 w(a.DlgResult != 0);
            if (!w.showModal()) return false;
        }
        const int mode = a.DlgResult;
        if (mode < 0) return false;
        if (mode >= 1) s.ZapDesign();
        if (mode == 2 && !GetFullyCrossed(ctx)) return false;
        {
            frmUD2 w(s, mode);
            if (!w.showModal()) return false;
        }
        frmUD3 w(s, mode);
        return w.showModal();
    });
}

bool GetFractionalDesign(BuildContext& ctx) {
    return build::guarded(QStringLiteral("GetFractionalDesign"), [&] {
        if (!GetFullyCrossed(ctx)) return false;
        frmFractional w(ctx.study);
        w.exec();
        return w.bRtn;
    });
}

DialogBuilders DesignDialogs() {
    return DialogBuilders{GetUserDesign, GetFractionalDesign};
}

void ShowDesignsHelp(QWidget* parent) {
    frmDesHelp2 w(parent);
    w.exec();
}

void ShowValidator(QWidget* parent) {
    frmValidate w({}, parent);
    w.exec();
}

} // namespace vx
