#include "model/respvar.h"

namespace vx {

void RespVar::Clear() {
    sKey.clear();
    sName.clear();
    sAbbr.clear();
    sDesc.clear();
    sUnits.clear();
    fTarget = MissingValue;
}

} // namespace vx
