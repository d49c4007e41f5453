#pragma once
// The new-problem wizard's driver: File > New (using Wizard) settles the open
// document, replaces it by an empty one and leads the user through the eight
// pages one at a time: the problem (1), a factor (2) and the list of factors
// (3), a response variable (4) and their list (5), and one study (6 to 8).
// Each page stores what it accepts itself; the driver only follows the
// result each page reports and holds the key handed from a list page back to
// its edit page. Pages and the main window are reached through WizardShell,
// so that the driver runs without a window in tests.

#include <QString>

namespace vx {

class Problem;

// A page's result (its iRtn). Any value but 0 and 3 counts as Next.
enum WizardResult : int {
    WizardPrevious = 0,
    WizardNext = 1,
    WizardCancel = 3,
};

// What one visit of a page hands back: its result and, for the list pages 3
// and 5, the key of the entry picked when Previous was pressed (empty when
// none was).
struct WizardVisit {
    int iRtn = WizardCancel;
    QString sKey;
};

class WizardShell {
public:
    virtual ~WizardShell() = default;
    // The save question of a changed document; false when the user cancelled.
    virtual bool SaveLogic() = 0;
    // Replaces the document by an empty one and shows it.
    virtual void CreateNew() = 0;
    // Shows page 1 to 8 once, freshly loaded, modally. Pages 2 and 4 are
    // given the key first (SetKey): empty for a new entry.
    virtual WizardVisit ShowPage(int page, const QString& key) = 0;
    // Builds the problem tree afresh from the document.
    virtual void ProblemToTree() = 0;
};

enum class WizardEnd {
    NotStarted, // the save question was cancelled
    Cancelled,
    Failed,   // an error, reported with " [NewWizard]"
    Finished, // page 8's Finish stored the study
};

// Runs the wizard. After Finish the document is marked changed and the tree
// rebuilt. After Cancel or an error the document keeps what the pages stored
// so far: the tree is rebuilt to show it, and the document is marked changed
// unless it is still the empty problem that the wizard started from.
WizardEnd NewWizard(WizardShell& shell);

// The document as CreateNew leaves it: the name of a cleared problem, no
// description, factors, response variables or studies.
bool IsEmptyProblem(const Problem& p);

} // namespace vx
