#pragma once
// The catalogue texts of the data grid, its Edit menu commands and the
// collection window.

#include <QString>

#if __has_include("frame/language.h")
#include "frame/language.h"
namespace vx {
inline QString gridText(const char* key) { return GetText(QString::fromLatin1(key)); }
inline QString gridTextWith(const char* key, const QString& value) {
    return FormatPercentS(gridText(key), value);
}
} // namespace vx
#else
namespace vx {
// Until the catalogue is there, a key stands for its own text.
inline QString gridText(const char* key) { return QString::fromLatin1(key); }
inline QString gridTextWith(const char* key, const QString& value) {
    QString t = gridText(key);
    const auto at = t.indexOf(QLatin1String("%s"));
    if (at >= 0) t.replace(at, 2, value);
    return t;
}
} // namespace vx
#endif
