#pragma once
// A Ui that records every box shown and answers from a queue (then the
// box's default: No, Cancel or Ok).

#include "platform/ui.h"

#include <deque>
#include <vector>

namespace vx::test {

struct ShownBox {
    BoxKind kind;
    QString title;
    QString text;
    int helpContext;
};

class RecordingUi : public Ui {
public:
    Answer show(BoxKind kind, const QString& title, const QString& text,
                int helpContext = -1) override;

    std::vector<ShownBox> shown;
    std::deque<Answer> answers;
};

// Installs a fresh recorder as the Ui and returns it (owned by the Ui slot).
RecordingUi& installRecorder();

} // namespace vx::test
