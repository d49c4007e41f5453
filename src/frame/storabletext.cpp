#include "frame/storabletext.h"

#include "frame/language.h"
#include "platform/cp1252.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textbox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

namespace vx {

namespace {

// The characters refused since the last message, for the one to come.
QStringList& pendingCharacters() {
    static QStringList pending;
    return pending;
}

class StorableLineValidator : public OneLineValidator {
public:
    using OneLineValidator::OneLineValidator;
    State validate(QString& input, int& pos) const override {
        // The box holds what passed before, so the whole text is checked.
        if (!StorableOrSaid(input)) return Invalid;
        return OneLineValidator::validate(input, pos);
    }
};

} // namespace

QString UnstorableText(const QStringList& characters) {
    QStringList quoted;
    for (const QString& c : characters) quoted << u'"' + c + u'"';
    return FormatPercentS(uiText("DOCerr1", "The document cannot hold the characters %s: its texts take only "
                                            "the letters and signs of Western European languages "
                                            "(windows-1252). The text is left as it was."),
                          quoted.join(QStringLiteral(", ")));
}

bool StorableOrSaid(const QString& text) {
    const QStringList found = cp1252::unencodable(text);
    if (found.isEmpty()) return true;
    QStringList& pending = pendingCharacters();
    const bool queued = !pending.isEmpty();
    for (const QString& c : found)
        if (!pending.contains(c)) pending << c;
    if (!queued && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            const QStringList characters = std::exchange(pendingCharacters(), {});
            if (!characters.isEmpty()) ErrorBox(UnstorableText(characters));
        });
    return false;
}

void keepStorableLine(QLineEdit* box) {
    box->setValidator(new StorableLineValidator(box));
}

void keepStorable(TextBox* box) {
    box->setInsertCheck([](const QString& text) { return StorableOrSaid(text); });
}

void keepStorable(FlexGrid* grid, std::function<bool(int row, int col)> cell) {
    grid->setEditorSetup([cell = std::move(cell)](QLineEdit* editor, int row, int col) {
        if (!cell || cell(row, col)) keepStorableLine(editor);
    });
}

} // namespace vx
