#pragma once
// How code without windows reaches the user. The program installs a
// message-box implementation at start-up; tests install a recorder. Until one
// is installed, messages go to standard error and questions get their
// default answer.

#include <QString>
#include <memory>

namespace vx {

// OkCancel: information icon, OK and Cancel, OK the default. PlainYesNo: no
// icon, Yes and No, No the default.
enum class BoxKind { Info, Error, YesNo, WarnYesNo, YesNoHelp, YesNoCancel, OkCancel, PlainYesNo };
enum class Answer { Ok, Yes, No, Cancel };

// The answer of a box's default button (what a box answers when nobody
// chooses: no display, or a test that queued no answer).
Answer defaultAnswer(BoxKind kind);

// The result codes of AskYesNo.
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class Ui {
public:
    virtual ~Ui() = default;
    // Shows one box and returns the button pressed (Ok for boxes without a choice).
    // helpContext < 0 means no help topic.
    virtual Answer show(BoxKind kind, const QString& title, const QString& text,
                        int helpContext = -1) = 0;
    // Sets the mouse pointer back to the default arrow.
    virtual void restoreCursor() {}
};

Ui& ui();
// Installs an implementation; null restores the standard-error one.
void setUi(std::unique_ptr<Ui> impl);

// Titles of the message boxes.
inline constexpr const char* ProductTitle = "Varidex for Windows";
inline constexpr const char* ShortTitle = "Varidex";

} // namespace vx
