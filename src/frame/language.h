#pragma once
// The UI-text catalogue: every caption and message of the program is a short
// key looked up here in the language the user chose. A missing catalogue, key
// or text never fails a caller: the key itself stands in for its text.
//
// The catalogue is an SQLite file with two tables, Forms (Src, Idx, English,
// further languages) and Strings (Tag, A, English, further languages); the
// language columns stand at the same positions in both. It is opened
// read-only, so any number of running copies of the program share it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx {

// Opens the catalogue at `path` and chooses the column named `language`
// (exact comparison; English when no column has that name). False when the
// file cannot be opened or is not a catalogue; LanguageError() says why.
bool OpenLanguage(const QString& path, const QString& language);
// Why the last OpenLanguage failed; empty after a success.
QString LanguageError();
// Closes the catalogue when it is open and turns translation back on.
void CloseLanguage();

// The text of a key (compared without regard to case) in the chosen language,
// the English text when that language has none, the key itself when the
// catalogue is closed or has no such key.
QString GetText(const QString& key);
QString GetTextSpaced(const QString& key); // GetText & " "
QString GetTextLabel(const QString& key);  // GetText & ": "

// A caption or message of a window: the catalogue's text for the key, as
// GetText finds it, or the English text written in the window's code while
// the catalogue has none (it is closed, an older catalogue lacks the key, or
// its row holds no text). Every window asks for its texts through this.
QString uiText(const QString& key, const QString& english);
inline QString uiText(const char* key, const char* english) {
    return uiText(QString::fromLatin1(key), QString::fromUtf8(english));
}

// Replaces the first "%s" of `text` by `value`; a text without one is unchanged.
void ReplacePercentS(QString& text, const QString& value);
QString FormatPercentS(const QString& text, const QString& value);
// A text of several values: "%1" to "%9" stand for values[0] to values[8]
// wherever they are, so a translation may put them in any order; a text
// without numbered places takes the values at its "%s" in turn. One pass:
// a "%s" or "%1" inside a value stays as it is. A place without a value
// stays too.
QString FormatPlaceholders(const QString& text, const QStringList& values);

// The language columns, English first, joined with "|".
QString LanguageList();

// Every caption stored for one window's controls, in one look-up, keyed by
// FormCaptionKey: the text in the chosen language, or else in English
// (empty when both are Null). Empty when the catalogue is closed or could
// not be asked.
std::optional<QHash<QString, QString>> FormCaptions(const QString& window);
// The key of a control's caption in FormCaptions: `src` is the window name
// & "." & the control name, `idx` its index in its control array or -1;
// letters compare as the catalogue compares them, A-Z as a-z.
QString FormCaptionKey(const QString& src, int idx);

} // namespace vx
