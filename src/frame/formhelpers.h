#pragma once
// Helpers for windows and controls.

#include <QString>
#include <QList>

class QWidget;
class QComboBox;
class QRadioButton;
class QAbstractButton;

namespace vx {

// Centres `form` over `over`, top and left clamped at 0.
void CentreForm(QWidget* form, const QWidget* over);
void CentreOnScreen(QWidget* form);
// Selects the first entry equal to text, or clears the selection.
void SelectListItem(QComboBox* combo, const QString& text);
// The index of the first checked button of a control array (by its "idx"
// property), from the lowest index up; the highest index + 1 when none is.
int OptionIndex(const QList<QAbstractButton*>& options);

} // namespace vx
