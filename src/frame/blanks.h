#pragma once
// Blanks, as the program's texts count them: the space character only, not
// tabs or line ends.

#include <QString>

namespace vx {

// The text without leading and trailing spaces.
inline QString TrimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace vx
