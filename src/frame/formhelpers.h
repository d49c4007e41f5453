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
class QLabel;
class QScrollArea;

namespace vx {

// Centres `form` over `over` (over its screen), once it has the size it is
// shown at: at once when it is shown, else when it is shown next. The whole
// window stays inside the available area of the screen under `over`
// whatever the position of `over`, shrunk to that area when it is larger.
void CentreForm(QWidget* form, const QWidget* over);
void CentreOnScreen(QWidget* form);
// Every dialog that its code does not place is centred as it is shown over
// the window it belongs to (the active window for one that belongs to
// none), whole on that window's screen. Installed once on the application.
void InstallDialogPlacement();
// Centres the dialog at once over the window it belongs to, whole on that
// window's screen: for a dialog whose size changes as it is shown.
void PlaceDialog(QWidget* dialog);
// Gives the controls of the window the names a screen reader announces,
// where they have none of their own: a control its label's text (the
// label's buddy), a button that shows only a picture, an arrow or dots its
// tool tip, a list or grid its tool tip, else the window's title.
void NameControls(QWidget* form);
// A box of `lines` lines that holds the word-wrapped label and scrolls when
// its text is longer: the text shows whole or scrolls, and the controls
// around keep their places whatever its length. The box takes the label's
// frame.
QScrollArea* ScrollingLabel(QLabel* label, int lines);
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
