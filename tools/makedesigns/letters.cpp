#include "letters.h"

#include "model/coefcode.h"

#include <stdexcept>

namespace mkd {

std::string letter(int i) {
    const QString s = vx::coef::contrastLetter(i);
    if (s.isEmpty()) throw std::out_of_range("no contrast letter for that position");
    return s.toStdString();
}

int letterPosition(char c) {
    return vx::coef::letterIndex(QChar(c));
}

} // namespace mkd
