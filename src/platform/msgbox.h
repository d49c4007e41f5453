#pragma once
// The message boxes every window and routine uses, and the error report.

#include "platform/ui.h"

#include <QString>
#include <exception>

namespace vx {

void InfoBox(const QString& text);
void ErrorBox(const QString& text);
int AskYesNo(const QString& text);            // vbYes or vbNo; No is the default
bool WarnYesNo(const QString& text);          // title & " - Warning!"; true for Yes
bool AskYesNoHelp(const QString& text, int helpContext = -1); // short title
Answer AskYesNoCancel(const QString& text);   // the save prompt; Cancel is the default
bool OkCancelBox(const QString& text);        // information icon; true for OK
bool WizardYesNo(const QString& text);        // no icon, titled "Varidex Wizard"; true for Yes

// The error report: description & " [" & tag & "]".
void ReportError(const QString& description, const QString& tag);
void ReportError(const std::exception& e, const QString& tag);

// Runs fn; an error that escapes it is reported under the tag. Returns false
// when it failed.
template <class Fn> bool Guarded(const QString& tag, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportError(e, tag);
    } catch (...) {
        ReportError(QStringLiteral("Unexpected error"), tag);
    }
    return false;
}

} // namespace vx
