// The design windows registered for the dictionary.

#include "designs/buildsupport.h"
#include "designs/designwindows.h"
#include "designs/frmassign.h"
#include "designs/frmdeshelp2.h"
#include "designs/frmdessel.h"
#include "designs/frmdeswiz1.h"
#include "designs/frmfractional.h"
#include "designs/frmgetaxial.h"
#include "designs/frmgetcps.h"
#include "designs/frmsetseq.h"
#include "designs/frmud1.h"
#include "designs/frmud2.h"
#include "designs/frmud3.h"
#include "designs/frmviewdes.h"
#include "frame/appstate.h"
#include "frame/windowregistry.h"

namespace vx {

namespace {

// The fraction editor starts from a two-level full factorial: the scratch
// study gets one factor of two levels and its two runs (no contrasts, so
// that the designs database is not needed).
QWidget* fractionEditor(Study& study) {
    Problem& problem = *app().ThisProblem();
    auto factor = std::make_shared<Factor>();
    factor->sKey = QStringLiteral("F1");
    factor->sName = factor->sAbbr = QStringLiteral("A");
    factor->Levels = {Level{QStringLiteral("1"), {}, 0.0f}, Level{QStringLiteral("2"), {}, 0.0f}};
    problem.Factors.add(factor, factor->sKey);
    auto item = std::make_shared<Item>();
    item->sText = factor->sKey;
    study.Factors.add(item);
    for (int level = 1; level <= 2; ++level)
        study.Treatments.add(build::run({level}), QString::number(level));
    study.iNumRuns = 2;
    return new frmFractional(study);
}

} // namespace

void RegisterDesignWindows() {
    RegisterDialog(QStringLiteral("frmAssign"), [](Study& s) -> QWidget* { return new frmAssign(s); });
    RegisterDialog<frmDesHelp2>("frmDesHelp2");
    RegisterDialog<frmDesSel>("frmDesSel");
    RegisterDialog<frmDesWiz1>("frmDesWiz1");
    RegisterDialog(QStringLiteral("frmFractional"), fractionEditor);
    RegisterDialog<frmGetAxial>("frmGetAxial");
    RegisterDialog<frmGetCPs>("frmGetCPs");
    RegisterDialog<frmSetSeq>("frmSetSeq");
    // A new user-defined design: no runs to edit, an empty treatment table.
    RegisterDialog(QStringLiteral("frmUD1"), [](Study&) -> QWidget* { return new frmUD1(false); });
    RegisterDialog(QStringLiteral("frmUD2"), [](Study& s) -> QWidget* { return new frmUD2(s, 1); });
    RegisterDialog(QStringLiteral("frmUD3"), [](Study& s) -> QWidget* { return new frmUD3(s, 1); });
    RegisterDialog<frmViewDes>("frmViewDes");
}

} // namespace vx
