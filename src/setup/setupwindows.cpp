/*
 * Ties each window class of the setup folder to a text name by one RegisterDialog call per class.
 * The calls do not depend on each other.
 */
#include "setup/setupwindows.h"

#include "frame/windowregistry.h"
#include "setup/frmfactor.h"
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
#include "setup/frmwiz08.h"

namespace vx {

// In each line the text repeats the class name exactly. A new window needs its header included
// above as well as a line here, and a renamed class needs both parts of its line changed.
void RegisterSetupWindows() {
    RegisterDialog<frmFactor>("frmFactor");
    RegisterDialog<frmProblem>("frmProblem");
    RegisterDialog<frmQuick>("frmQuick");
    RegisterDialog<frmRV>("frmRV");
    RegisterDialog<frmSelFac>("frmSelFac");
    RegisterDialog<frmStudy>("frmStudy");
    RegisterDialog<frmWiz01>("frmWiz01");
    RegisterDialog<frmWiz02>("frmWiz02");
    RegisterDialog<frmWiz03>("frmWiz03");
    RegisterDialog<frmWiz04>("frmWiz04");
    RegisterDialog<frmWiz05>("frmWiz05");
    RegisterDialog<frmWiz06>("frmWiz06");
    RegisterDialog<frmWiz07>("frmWiz07");
    RegisterDialog<frmWiz08>("frmWiz08");
}

} // namespace vx
