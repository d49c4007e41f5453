#include "mainwindow/windowlist.h"

#include "analysisdialogs/frmtextlabel.h"
#include "designs/frmdessel.h"
#include "designs/frmviewdes.h"
#include "frame/appstate.h"
#include "frame/frmprinter.h"
#include "frame/windowregistry.h"
#include "mainwindow/frmcollect.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmprefs.h"
#include "setup/frmfactor.h"
#include "setup/frmlist.h"
#include "setup/frmproblem.h"
#include "setup/frmquick.h"
#include "setup/frmrv.h"
#include "setup/frmselfac.h"
#include "setup/frmstudy.h"
#include "setup/frmwiz01.h"
#include "setup/frmwiz02.h"
#include "setup/frmwiz03.h"
#include "setup/frmwiz04.h"
#include "setup/frmwiz05.h"
#include "setup/frmwiz06.h"
#include "setup/frmwiz07.h"

#include <QScopedValueRollback>

namespace vx {

namespace {
template <class T> void add(const char* name) {
    RegisterWindow(QString::fromLatin1(name), [] { return std::unique_ptr<QWidget>(new T); });
}
} // namespace

void RegisterProgramWindows() {
    add<frmDesSel>("frmDesSel");
    add<frmFactor>("frmFactor");
    add<frmList>("frmList");
    add<frmPrefs>("frmPrefs");
    add<frmPrinter>("frmPrinter");
    add<frmProblem>("frmProblem");
    add<frmQuick>("frmQuick");
    add<frmRV>("frmRV");
    add<frmSelFac>("frmSelFac");
    // The study editor works on DlgStudy from its load on: in its design
    // state it has an empty study of its own, whatever the caller holds.
    RegisterWindow(QStringLiteral("frmStudy"), [] {
        AppState& a = app();
        const QScopedValueRollback scratch(a.DlgStudy, std::make_shared<Study>());
        const QScopedValueRollback key(a.CurKey, QString());
        return std::unique_ptr<QWidget>(new frmStudy);
    });
    add<frmTextLabel>("frmTextLabel");
    add<frmViewDes>("frmViewDes");
    add<frmWiz01>("frmWiz01");
    add<frmWiz02>("frmWiz02");
    add<frmWiz03>("frmWiz03");
    add<frmWiz04>("frmWiz04");
    add<frmWiz05>("frmWiz05");
    add<frmWiz06>("frmWiz06");
    add<frmWiz07>("frmWiz07");
    RegisterWindow(QStringLiteral("frmCollect"),
                   [] { return std::unique_ptr<QWidget>(new frmCollect(nullptr)); });
    RegisterWindow(QStringLiteral("frmMain"), [] { return std::unique_ptr<QWidget>(frmMain::designCopy()); });
}

} // namespace vx
