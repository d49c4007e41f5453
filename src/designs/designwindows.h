#pragma once
// The design windows as the study editor, the setup wizard, the quick study
// and the main window open them. Both work on the application state's
// DlgStudy.

#include "designs/designbuild.h"

class QWidget;

namespace vx {

// The design selection table for DlgStudy, shown modally. True when the user
// chose a design and it was built into DlgStudy (DialogOK); false on Cancel,
// the close box or a failed build, which leave DlgStudy as it was.
bool ShowDesignSelection(QWidget* parent);

// The design viewer for DlgStudy, shown modally. studyKnown: the study
// already belongs to the problem, so the print log names it.
void ShowDesignViewer(QWidget* parent, bool studyKnown);

// The builders whose designs are made in dialogs: the user-defined design
// (frmUD1, frmUD2, frmUD3) and the fraction edited by hand (frmFractional).
bool GetUserDesign(BuildContext& ctx);
bool GetFractionalDesign(BuildContext& ctx);
DialogBuilders DesignDialogs();

// The table of design kinds and the situations each suits (Help > Designs).
void ShowDesignsHelp(QWidget* parent);
// The designs database validator (Admin > Validate Designs).
void ShowValidator(QWidget* parent);

// Registers the windows of this folder for the dictionary.
void RegisterDesignWindows();

} // namespace vx
