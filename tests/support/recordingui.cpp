#include "support/recordingui.h"

namespace vx::test {

Answer RecordingUi::show(BoxKind kind, const QString& title, const QString& text,
                         int helpContext) {
    shown.push_back({kind, title, text, helpContext});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return defaultAnswer(kind);
}

RecordingUi& installRecorder() {
    auto rec = std::make_unique<RecordingUi>();
    RecordingUi& ref = *rec;
    setUi(std::move(rec));
    return ref;
}

} // namespace vx::test
