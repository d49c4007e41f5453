#include "frame/language.h"

#include "frame/appstate.h"
#include "platform/readfile.h"
#include "platform/texthelpers.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

namespace vx {

namespace {

constexpr int EnglishColumn = 2;

QString& lastError() {
    return app().LangError;
}

// The text at the chosen language column of the current row, or English when
// that cell is Null. Empty when English is Null as well; nullopt when the row
// has no such column.
// `first` is the row's column of the table's first column.
std::optional<QString> languageCell(const SqlStatement& row, int first = 0) {
    const int col = first + app().LangColumn;
    const int english = first + EnglishColumn;
    if (col < first || col >= row.columnCount() || english >= row.columnCount())
        return std::nullopt;
    if (!row.isNull(col)) return row.text(col);
    return row.isNull(english) ? QString() : row.text(english);
}

// The text of a key in the chosen language (or English); nullopt when the
// catalogue is closed, has no such key or could not be asked.
std::optional<QString> catalogueText(const QString& key) {
    AppState& a = app();
    if (!a.LangOpen) return std::nullopt;
    // Asked for every caption and message: compiled once.
    SqlStatement& st = a.LangDb.prepareKept(
        QStringLiteral("SELECT * FROM Strings WHERE Tag = ?1 COLLATE NOCASE LIMIT 1"));
    const auto done = qScopeGuard([&] { st.reset(); });
    st.bind(1, key);
    if (!st.step()) return std::nullopt; // no row, or the query failed
    return languageCell(st);
}

} // namespace

bool OpenLanguage(const QString& path, const QString& language) {
    AppState& a = app();
    a.LangOpen = false;
    a.LangDb.close();
    lastError().clear();

    if (path.isEmpty() || !QFileInfo::exists(path)) {
        lastError() = QStringLiteral("the file %1 does not exist").arg(path);
        return false;
    }
    if (const QString kind = NotARegularFile(path); !kind.isEmpty()) {
        lastError() = QStringLiteral("the file %1 cannot be opened: %2").arg(path, kind);
        return false;
    }
    if (!a.LangDb.open(path, SqlDb::Mode::ReadOnly)) {
        lastError() = a.LangDb.lastError();
        return false;
    }
    const QStringList forms = a.LangDb.tableColumns(QStringLiteral("Forms"));
    const QStringList strings = a.LangDb.tableColumns(QStringLiteral("Strings"));
    if (forms.size() <= EnglishColumn || strings.size() <= EnglishColumn) {
        lastError() = QStringLiteral("%1 is not a text catalogue (it lacks the tables Forms "
                                     "and Strings with their English columns)")
                          .arg(path);
        a.LangDb.close();
        return false;
    }
    a.LangOpen = true;
    a.XlateOff = false;
    a.LangColumn = EnglishColumn;
    // Every column takes part in the search, the fixed ones included.
    for (int i = 0; i < forms.size(); ++i)
        if (forms[i] == language) {
            a.LangColumn = i;
            break;
        }
    return true;
}

QString LanguageError() {
    return lastError();
}

void CloseLanguage() {
    AppState& a = app();
    if (a.LangOpen) {
        a.LangDb.close();
        a.LangOpen = false;
    }
    a.XlateOff = false;
}

QString GetText(const QString& key) {
    return catalogueText(key).value_or(key);
}

QString uiText(const QString& key, const QString& english) {
    const std::optional<QString> text = catalogueText(key);
    return text && !text->isEmpty() ? *text : english;
}

QString GetTextSpaced(const QString& key) {
    return GetText(key) + u' ';
}

QString GetTextLabel(const QString& key) {
    return GetText(key) + QStringLiteral(": ");
}

void ReplacePercentS(QString& text, const QString& value) {
    const qsizetype p = text.indexOf(QStringLiteral("%s"));
    if (p >= 0) text.replace(p, 2, value);
}

QString FormatPercentS(const QString& text, const QString& value) {
    QString t = text;
    ReplacePercentS(t, value);
    return t;
}

QString FormatPlaceholders(const QString& text, const QStringList& values) {
    static const QRegularExpression numberedPlace(QStringLiteral("%[1-9]"));
    const bool numbered = text.contains(numberedPlace);
    QString out;
    out.reserve(text.size());
    qsizetype next = 0; // the value of the next "%s"
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size()) {
            const QChar c = text[i + 1];
            qsizetype v = -1;
            if (numbered && c >= u'1' && c <= u'9') v = c.unicode() - u'1';
            else if (!numbered && c == u's') v = next++;
            if (v >= 0 && v < values.size()) {
                out += values[v];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString LanguageList() {
    AppState& a = app();
    if (!a.LangOpen) return {};
    const QStringList cols = a.LangDb.tableColumns(QStringLiteral("Forms"));
    QString list;
    for (int i = EnglishColumn; i < cols.size(); ++i)
        AddBarItem(list, cols[i]);
    return list;
}

QString FormCaptionKey(const QString& src, int idx) {
    QString key = src;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return key + u'#' + QString::number(idx);
}

std::optional<QHash<QString, QString>> FormCaptions(const QString& window) {
    AppState& a = app();
    if (!a.LangOpen) return std::nullopt;
    // The rows of "window." and nothing else: every name that begins with
    // it sorts from "window." up to, not including, "window/".
    // Only whole-number indexes: a control's index is one.
    SqlStatement& st = a.LangDb.prepareKept(QStringLiteral(
        "SELECT Src, Idx, * FROM Forms WHERE Src >= ?1 COLLATE NOCASE AND Src < ?2 COLLATE NOCASE "
        "AND typeof(Idx) IN ('integer', 'real') AND Idx = CAST(Idx AS INTEGER) "
        "AND Idx BETWEEN -2147483648 AND 2147483647"));
    const auto done = qScopeGuard([&] { st.reset(); });
    st.bind(1, window + u'.').bind(2, window + u'/');
    QHash<QString, QString> captions;
    while (st.step()) {
        std::optional<QString> text = languageCell(st, 2);
        if (!text) return std::nullopt;
        // A control has one row (the catalogue's index is unique); in a
        // damaged file with more, the first found counts.
        const QString key = FormCaptionKey(st.text(0), int(st.integer(1)));
        if (!captions.contains(key)) captions.insert(key, *text);
    }
    if (!st.ok()) return std::nullopt;
    return captions;
}

} // namespace vx
