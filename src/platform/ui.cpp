#include "platform/ui.h"

#include <cstdio>

namespace vx {

namespace {

class ConsoleUi : public Ui {
public:
    Answer show(BoxKind kind, const QString& title, const QString& text, int) override {
        std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
        return defaultAnswer(kind);
    }
};

std::unique_ptr<Ui>& current() {
    static std::unique_ptr<Ui> impl = std::make_unique<ConsoleUi>();
    return impl;
}

} // namespace

Answer defaultAnswer(BoxKind kind) {
    switch (kind) {
    case BoxKind::Info:
    case BoxKind::Error:
    case BoxKind::Plain:
    case BoxKind::OkCancel: return Answer::Ok;
    case BoxKind::YesNoCancel: return Answer::Cancel;
    default: return Answer::No;
    }
}

Ui& ui() { return *current(); }

void setUi(std::unique_ptr<Ui> impl) {
    current() = impl ? std::move(impl) : std::make_unique<ConsoleUi>();
}

} // namespace vx
