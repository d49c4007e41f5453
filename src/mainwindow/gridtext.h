#pragma once
// The catalogue texts of the data grid, its Edit menu commands and the
// collection window.

#include "frame/language.h"

#include <QString>

namespace vx {

inline QString gridText(const char* key) { return GetText(QString::fromLatin1(key)); }
inline QString gridTextWith(const char* key, const QString& value) {
    return FormatPercentS(gridText(key), value);
}

} // namespace vx
