#pragma once
// The gauge library's message boxes. They go through one hook, so that tests
// can record them and answer questions; by default they are real boxes with
// the library's own title.

#include <QString>
#include <exception>
#include <functional>

namespace vx::kvcomm {

enum class BoxKind { Exclamation, YesNoQuestion };

// Shows a box; returns true when a question was answered Yes.
using BoxHook = std::function<bool(BoxKind kind, const QString& text)>;

// Replaces the boxes; an empty hook restores the real ones.
void setBoxHook(BoxHook hook);

// "kvComm: " and the description, with the exclamation icon.
void ErrorMessage(const QString& description);

// A Yes/No question with the question icon; true for Yes.
bool AskYesNo(const QString& text);

// A failure of one of the library's operations, with its description.
struct Failure : std::exception {
    explicit Failure(QString text) : description(std::move(text)) {}
    const char* what() const noexcept override { return "kvComm failure"; }
    QString description;
};

// Runs a step; a failure shows its message box and ends the step. Returns
// whether the step ran to its end.
template <typename F>
bool Trapped(F&& step) {
    try {
        step();
        return true;
    } catch (const Failure& f) {
        ErrorMessage(f.description);
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace vx::kvcomm
