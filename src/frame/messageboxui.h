#pragma once
// The message boxes of the running program, on QMessageBox.

#include "platform/ui.h"

namespace vx {

class MessageBoxUi : public Ui {
public:
    Answer show(BoxKind kind, const QString& title, const QString& text,
                int helpContext = -1) override;
    void restoreCursor() override;
};

} // namespace vx
