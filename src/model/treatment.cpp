#include "model/treatment.h"

#include "platform/numtext.h"
#include "platform/vxerror.h"

namespace vx {

void Treatment::SetZero(int n) {
    if (n < 1) {
        sTlist.clear();
        return;
    }
    sTlist = QString(n - 1, QChar(1)) + QChar(0);
}

void Treatment::Centralise(int n) {
    sTlist = QString(n < 0 ? 0 : n, QChar(0));
}

void Treatment::SetLevel(int factor, int level) {
    if (factor < 1 || factor > sTlist.size() || level < 0 || level > 255)
        throw VxError::invalidCall();
    sTlist[factor - 1] = QChar(level);
}

int Treatment::GetLevel(int factor) const {
    if (factor < 1 || factor > sTlist.size()) throw VxError::invalidCall();
    return sTlist[factor - 1].unicode();
}

void Treatment::Append(float value) {
    if (!sTlist.isEmpty()) sTlist += u'|';
    sTlist += num::singleText(value);
}

} // namespace vx
