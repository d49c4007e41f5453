#include "platform/textbox.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace vx {

namespace {
bool offersAFormat(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}
bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    if (std::none_of(input.cbegin(), input.cend(), isLineBreak)) {
        m_last = input;
        return Acceptable;
    }
    // What came in lies between the part it shares with the old text at the
    // front and the part it shares at the back.
    qsizetype head = 0;
    while (head < input.size() && head < m_last.size() && input[head] == m_last[head]) ++head;
    qsizetype tail = 0;
    while (tail < input.size() - head && tail < m_last.size() - head &&
           input[input.size() - 1 - tail] == m_last[m_last.size() - 1 - tail])
        ++tail;
    QString inserted = input.mid(head, input.size() - head - tail);
    const auto cut = std::find_if(inserted.cbegin(), inserted.cend(), isLineBreak);
    inserted.truncate(cut - inserted.cbegin());
    input = input.left(head) + inserted + input.right(tail);
    // Breaks the old text may have held (set before the validator came) go too.
    input.removeIf(isLineBreak);
    pos = int(std::min<qsizetype>(head + inserted.size(), input.size()));
    m_last = input;
    return Acceptable;
}

void keepOneLine(QLineEdit* box) {
    box->setValidator(new OneLineValidator(box));
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
    return offersAFormat(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (!offersAFormat(source)) return;
    if (source->hasText() && !accepts(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    // A key that types a character the check refuses types nothing; every
    // other key (moving, deleting, the shortcuts) goes on.
    const QString typed = e->text();
    if (!typed.isEmpty() && typed.front().isPrint() && !(e->modifiers() & Qt::ControlModifier) &&
        !accepts(typed)) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
    if (!accepts(e->commitString())) {
        // The composition ends without its text.
        QInputMethodEvent none;
        QPlainTextEdit::inputMethodEvent(&none);
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

} // namespace vx
