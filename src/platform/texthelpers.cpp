#include "platform/texthelpers.h"

namespace vx {

namespace {

QString popItem(QString& list, QChar sep) {
    const qsizetype i = list.indexOf(sep);
    if (i < 0) {
        QString all = list;
        list.clear();
        return all;
    }
    QString head = list.left(i);
    list = list.mid(i + 1);
    return head;
}

void addItem(QString& list, const QString& item, QChar sep) {
    list = list.isEmpty() ? item : list + sep + item;
}

} // namespace

QString PopCommaItem(QString& list) { return popItem(list, u','); }
QString PopBarItem(QString& list) { return popItem(list, u'|'); }
void AddCommaItem(QString& list, const QString& item) { addItem(list, item, u','); }
void AddBarItem(QString& list, const QString& item) { addItem(list, item, u'|'); }

QString Capitalise(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString StripStar(const QString& text) {
    return text.endsWith(u'*') ? text.left(text.size() - 1) : text;
}

QString ResolutionText(int r) {
    static const char* const names[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    if (r >= 0 && r <= 9) return QString::fromLatin1(names[r]);
    return QStringLiteral("Full");
}

QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return text.left(i);
    }
    return text;
}

} // namespace vx
