#include "platform/textbox.h"

#include <QMimeData>

namespace vx {

namespace {
bool offersAFormat(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}
} // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
    return offersAFormat(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (offersAFormat(source)) QPlainTextEdit::insertFromMimeData(source);
}

} // namespace vx
