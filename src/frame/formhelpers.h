#pragma once
// Helpers for windows and controls.

#include <QList>
#include <QString>
#include <Qt>
#include <exception>

class QWidget;
class QComboBox;
class QRadioButton;
class QAbstractButton;
class QDialogButtonBox;
class QPushButton;

namespace vx {

// Centres `form` over `over`, top and left clamped at 0.
void CentreForm(QWidget* form, const QWidget* over);
void CentreOnScreen(QWidget* form);
// Selects the first entry equal to text, or clears the selection.
void SelectListItem(QComboBox* combo, const QString& text);
// The index of the first checked button of a control array (by its "idx"
// property), from the lowest index up; the highest index + 1 when none is.
int OptionIndex(const QList<QAbstractButton*>& options);

// Runs one step of a command that goes on whatever fails in it; the failure
// was reported where it happened.
template <class Fn> void ignoringErrors(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

// A button box holding a dialog's OK (accept) and Cancel (reject) buttons.
QDialogButtonBox* OkCancelBox(QWidget* parent, QPushButton* ok, QPushButton* cancel,
                              Qt::Orientation orientation = Qt::Horizontal);

// Gives a control the name that the catalogue and the tests find it by, and
// a member of a control array its index (the "idx" property).
template <class W> W* named(W* w, const char* name, int idx = -1) {
    w->setObjectName(QString::fromLatin1(name));
    if (idx >= 0) w->setProperty("idx", idx);
    return w;
}

// Shows the busy pointer until the scope ends (or a message box has
// already put it back).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace vx
