// The Study menu: run order, transformation, centre and axial points and the
// non-linearity test of the current study; and the Tools menu's run check
// and rank order. The dialogs collect the answers; the design changes are
// core operations (designs/designpoints.h).

#include "analysisdialogs/frmnonlin.h"
#include "analysisdialogs/frmruncheck.h"
#include "analysisdialogs/frmrunview.h"
#include "analysisdialogs/frmxform.h"
#include "designs/designpoints.h"
#include "designs/frmgetaxial.h"
#include "designs/frmgetcps.h"
#include "designs/frmsetseq.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "mainwindow/frmmain.h"
#include "model/problem.h"
#include "model/study.h"

#include <QMenu>

namespace vx {

namespace {

} // namespace

void frmMain::wireStudyCommands() {
    wireCommand(mnuStudyRandomise, QStringLiteral("mnuStudyRandomise"), [this] { StudyRandomise(); });
    wireCommand(mnuStudyTransform, QStringLiteral("mnuStudyTransform"), [this] { StudyTransform(); });
    wireCommand(mnuStudyCentre, QStringLiteral("mnuStudyCentre"), [this] { StudyCentre(); });
    wireCommand(mnuStudyAxial, QStringLiteral("mnuStudyAxial"), [this] { StudyAxial(); });
    wireCommand(mnuStudyNonlin, QStringLiteral("mnuStudyNonlin"), [this] { StudyNonlin(); });
    wireCommand(mnuRunCheck, QStringLiteral("mnuRunCheck"), [this] { ToolsRunCheck(); });
    wireCommand(mnuRankOrder, QStringLiteral("mnuRankOrder"), [this] { ToolsRankOrder(); });
    connect(mnuStudy, &QMenu::aboutToShow, this, [this] { StudyMenuOpening(); });
    // The Tools menu sets them as it opens (ToolsMenuOpening).
    setCommandEnabled(mnuRunCheck, false);
    setCommandEnabled(mnuRankOrder, false);
}

void frmMain::StudyMenuOpening() {
    // A menu does not take the focus from the data grid, so values typed
    // there are copied into the study now: the menu's choices depend on
    // them, and its commands reload the grid from the study.
    UnLoadDataGrid();
    const auto& study = app().CurStudy;
    if (!study) return;
    const StudyMenuState m = StudyMenuStateOf(*study);
    setCommandEnabled(mnuStudyAxial, m.axial);
    setCommandEnabled(mnuStudyCentre, m.centre);
    setCommandEnabled(mnuStudyRandomise, m.randomise);
    setCommandEnabled(mnuStudyNonlin, m.nonlin);
}

void frmMain::RefreshDataView() {
    FixUpDataGrid();
    LoadDataGrid();
    ShowGridView(QStringLiteral("Data"));
}

void frmMain::StudyRandomise() {
    AppState& a = app();
    a.DlgStudy = a.CurStudy;
    {
        frmSetSeq editor(this);
        editor.showModal();
    }
    // The editor changes the order in place, whichever way it closed.
    a.ThisProblem()->bChanged = true;
}

void frmMain::StudyTransform() {
    bool ok = false;
    {
        frmXform dialog(this);
        ok = dialog.showModal();
    }
    if (app().CurView == u"Data" && ok) RefreshDataView();
}

void frmMain::StudyCentre() {
    AppState& a = app();
    int n = 0;
    {
        frmGetCPs dialog(this);
        if (dialog.showModal()) n = dialog.iNumCPs;
    }
    if (n <= 0 || !a.CurStudy) return;
    AddCentrePointsToDesign(*a.CurStudy, n);
    a.ThisProblem()->bChanged = true;
    RefreshDataView();
}

void frmMain::StudyAxial() {
    AppState& a = app();
    a.DlgText.clear();
    bool ok = false;
    {
        frmGetAxial dialog(this);
        ok = dialog.showModal();
    }
    if (!ok || a.DlgText.isEmpty() || !a.CurStudy) return;
    const auto alpha = AlphaFromText(a.DlgText);
    if (!alpha) return;
    AddAxialPointsToDesign(*a.CurStudy, float(*alpha));
    a.ThisProblem()->bChanged = true;
    RefreshDataView();
}

void frmMain::StudyNonlin() {
    ignoringErrors([&] {
        frmNonLin dialog(this);
        dialog.exec();
    });
}

void frmMain::ToolsRunCheck() {
    frmRunCheck dialog(this);
    dialog.exec();
}

void frmMain::ToolsRankOrder() {
    frmRunView dialog(this);
    dialog.exec();
}

} // namespace vx
