#pragma once
// TextBox: the multi-line text box of the dialogs.
//
// A plain-text editor that takes from the clipboard (Ctrl+V, Shift+Insert,
// the middle button) only what carries at least one format. The text editor
// of the Qt we build on reads the first format of whatever it is handed
// without looking whether there is one, so an empty clipboard (nothing
// copied since the display started, or an owner that offers no format)
// would crash the program; such a paste now does nothing.

#include <QPlainTextEdit>

namespace vx {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace vx
