#include "frame/helpers.h"

#include "frame/appstate.h"
#include "model/specialvalues.h"
#include "platform/numtext.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>

namespace vx {

float TextToValue(QString& text) {
    text = text.trimmed();
    const QString head = text.left(3).toUpper();
    if (head == u"MAX") return TargetMax;
    if (head == u"MIN") return TargetMin;
    if (text.isEmpty()) return MissingValue;
    const auto v = num::wholeNumber(text);
    if (!v || std::fabs(*v) > 3.4028234663852886e38) return InvalidValue;
    return static_cast<float>(*v);
}

QString ValueToText(float x) {
    if (x == TargetMax) return QStringLiteral("MAXimize");
    if (x == TargetMin) return QStringLiteral("MINimize");
    if (x == MissingValue) return {};
    if (x == InvalidValue) return QStringLiteral("!");
    if (std::fabs(x) < 1e-5f) return QStringLiteral("0");
    return num::singleText(x);
}

float TextToSingle(const QString& text) {
    const auto v = num::wholeNumber(text);
    if (!v || std::fabs(*v) > 3.4028234663852886e38) return 0.0f;
    return static_cast<float>(*v);
}

QString FormatFixed(int n, float x) {
    if (x == MissingValue) return {};
    if (n < 0) n = 0;
    if (n > 30) n = 30;
    // "." whatever the locale.
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::fixed, n);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // A value that rounds to zero shows no sign.
    if (s.startsWith(u'-')) {
        bool zero = true;
        for (qsizetype i = 1; i < s.size() && zero; ++i) zero = s[i] == u'0' || s[i] == u'.';
        if (zero) s.remove(0, 1);
    }
    return s;
}

QString FormatPValue(int n, float p) {
    if (p == MissingValue) return {};
    const float bound = static_cast<float>(std::pow(10.0, -n));
    if (p >= bound) return FormatFixed(n, p);
    return QStringLiteral("<") + num::singleText(bound);
}

QString FormatSF(float x) { return FormatSFn(settings().NumSF, x); }

QString FormatSFn(int n, float x) {
    if (x == MissingValue) return {};
    if (!std::isfinite(x)) return num::singleText(x);
    int e = 0;
    if (x != 0.0f)
        e = static_cast<int>(std::floor(std::log(std::fabs(static_cast<double>(x))) / std::log(10.0)));
    const double s = std::pow(10.0, n - e - 1);
    float y = static_cast<float>(x * s);
    y = static_cast<float>(num::roundHalfEven(y));
    y = static_cast<float>(y / s);
    if (std::fabs(y) < 1e-5f) y = 0.0f;
    return num::singleText(y);
}

QString GetFPath(const QString& path) {
    const qsizetype i = path.lastIndexOf(u'/');
    return i < 0 ? QString() : path.left(i + 1);
}

QString GetFName(const QString& path) {
    const qsizetype i = path.lastIndexOf(u'/');
    return i < 0 ? QString() : path.mid(i + 1);
}

QString GetFExt(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'/') return {};
        if (path[i] == u'.') return path.mid(i + 1).toUpper();
    }
    return {};
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (name.isEmpty()) return folder;
    QString f = folder;
    if (f.endsWith(u'/')) f.chop(1);
    return name.startsWith(u'/') ? f + name : f + u'/' + name;
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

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

void AddToRecentList(const QString& file) {
    auto& list = settings().RecentFiles;
    int found = 0;
    for (int i = 1; i <= 4; ++i)
        if (list[i] == file) {
            found = i;
            break;
        }
    if (found == 1) return;
    const int from = found ? found : 4;
    for (int j = from; j >= 2; --j) list[j] = list[j - 1];
    list[1] = file;
}

} // namespace vx
