#pragma once
// TextBox: the multi-line text box of the dialogs.
//
// A plain-text editor that takes from the clipboard (Ctrl+V, Shift+Insert,
// the middle button) only what carries at least one format. The text editor
// of the Qt we build on reads the first format of whatever it is handed
// without looking whether there is one, so an empty clipboard (nothing
// copied since the display started, or an owner that offers no format)
// would crash the program; such a paste now does nothing. A box may be given
// a check that every text coming in must pass.

#include <QPlainTextEdit>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace vx {

// Keeps a one-line box to one line whatever reaches it: text brought in with
// line breaks (pasted, dropped or set) keeps only its first line, the rest
// of the box as it was. Names and levels never hold a line break.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

private:
    mutable QString m_last; // the text the box held before this change
};

// Installs a OneLineValidator on the box.
void keepOneLine(QLineEdit* box);

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Asked with every text about to come in, typed (keys and input
    // methods), pasted or dropped: false keeps it out, the box as it was.
    void setInsertCheck(std::function<bool(const QString&)> accepts) { m_accepts = std::move(accepts); }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    bool accepts(const QString& text) const { return !m_accepts || text.isEmpty() || m_accepts(text); }

    std::function<bool(const QString&)> m_accepts;
};

} // namespace vx
