#pragma once
// A text of the UI-text catalogue with the English text of the window's own
// code standing in while the catalogue has no row for the key (it is closed,
// or an older catalogue lacks the key).

#include "frame/language.h"

#include <QString>

namespace vx {

inline QString uiText(const QString& key, const QString& english) {
    const QString text = GetText(key);
    return text.compare(key, Qt::CaseInsensitive) == 0 ? english : text;
}

} // namespace vx
