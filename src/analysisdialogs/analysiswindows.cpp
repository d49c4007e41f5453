/*
 * Enters the dialog classes included here in the window registry, each under a name. It is one
 * straight run of calls that keeps no state of its own and returns nothing. Most dialogs go in
 * through the RegisterDialog template with a string for the name, while frmAPR goes in through its
 * own install().
 */
#include "analysisdialogs/analysiswindows.h"

#include "analysisdialogs/frmanom.h"
#include "analysisdialogs/frmapr.h"
#include "analysisdialogs/frmcalculator.h"
#include "analysisdialogs/frmconprog.h"
#include "analysisdialogs/frmanova.h"
#include "analysisdialogs/frmcontour2.h"
#include "analysisdialogs/frmfilter.h"
#include "analysisdialogs/frmfxplot.h"
#include "analysisdialogs/frmmchart.h"
#include "analysisdialogs/frmmmp.h"
#include "analysisdialogs/frmmulticon.h"
#include "analysisdialogs/frmnonlin.h"
#include "analysisdialogs/frmpairwise.h"
#include "analysisdialogs/frmregress.h"
#include "analysisdialogs/frmresiduals.h"
#include "analysisdialogs/frmresiduals2.h"
#include "analysisdialogs/frmresponse.h"
#include "analysisdialogs/frmrsm.h"
#include "analysisdialogs/frmrunchart.h"
#include "analysisdialogs/frmruncheck.h"
#include "analysisdialogs/frmscree.h"
#include "analysisdialogs/frmrunview.h"
#include "analysisdialogs/frmtextlabel.h"
#include "analysisdialogs/frmxform.h"
#include "frame/windowregistry.h"

namespace vx {

// A new dialog takes two edits: its header among the includes above, because the template needs
// the class, and a call in this list.
void RegisterAnalysisWindows() {
    // The compiler checks the class but not the string, so a misspelt name still builds and enters
    // the dialog under that wrong name.
    RegisterDialog<frmANOM>("frmANOM");
    RegisterDialog<frmANOVA>("frmANOVA");
    // No name is passed here: what frmAPR is registered as is settled inside its own install().
    frmAPR::install();
    RegisterDialog<frmCalculator>("frmCalculator");
    RegisterDialog<frmConProg>("frmConProg");
    RegisterDialog<frmContour2>("frmContour2");
    RegisterDialog<frmFXplot>("frmFXplot");
    RegisterDialog<frmFilter>("frmFilter");
    RegisterDialog<frmMChart>("frmMChart");
    RegisterDialog<frmMMP>("frmMMP");
    RegisterDialog<frmMultiCon>("frmMultiCon");
    RegisterDialog<frmNonLin>("frmNonLin");
    RegisterDialog<frmPairwise>("frmPairwise");
    RegisterDialog<frmRegress>("frmRegress");
    RegisterDialog<frmResiduals>("frmResiduals");
    RegisterDialog<frmResiduals2>("frmResiduals2");
    RegisterDialog<frmResponse>("frmResponse");
    RegisterDialog<frmRSM>("frmRSM");
    RegisterDialog<frmRunChart>("frmRunChart");
    RegisterDialog<frmRunCheck>("frmRunCheck");
    RegisterDialog<frmScree>("frmScree");
    RegisterDialog<frmRunView>("frmRunView");
    RegisterDialog<frmTextLabel>("frmTextLabel");
    RegisterDialog<frmXform>("frmXform");
}

} // namespace vx
