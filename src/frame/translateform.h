#pragma once
// Gives a window's controls their captions in the language of the UI-text
// catalogue. Controls are found by their objectName (the window's own
// objectName is the window name); the elements of a control array share one
// objectName and carry their index in the integer property "idx".

class QWidget;
class QObject;
class QString;

namespace vx {

void TranslateForm(QWidget* form);

// The caption of a control that has one (buttons, labels, group boxes, menus
// and menu items); false for every other kind.
bool controlCaption(const QObject* control, QString* caption);
bool setControlCaption(QObject* control, const QString& caption);

} // namespace vx
