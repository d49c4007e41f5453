#include "model/respvar.h"

#include "model/fileio.h"

namespace vx {

void RespVar::Clear() {
    sKey.clear();
    sName.clear();
    sAbbr.clear();
    sDesc.clear();
    sUnits.clear();
    fTarget = MissingValue;
}

bool RespVar::fRead(FileIO& io) {
    bool ok = true;
    for (QString* f : {&sKey, &sName, &sAbbr, &sDesc, &sUnits}) {
        *f = io.GetString();
        if (FileIO::isStringFailure(*f)) ok = false;
    }
    fTarget = io.GetFloat();
    return ok && !io.overrun();
}

bool RespVar::fWrite(FileIO& io) const {
    return io.PutString(sKey) && io.PutString(sName) && io.PutString(sAbbr) &&
           io.PutString(sDesc) && io.PutString(sUnits) && io.PutFloat(fTarget);
}

} // namespace vx
