#pragma once
#include "platform/specialvalues.h"

#include <QString>

namespace vx {

class ExportFile;
class FileIO;

inline constexpr const char* RespVarKey = "v";
inline constexpr QChar TransformedMark = u'*';

// A measured result of the experiments.
class RespVar {
public:
    QString sKey;
    QString sName;
    QString sAbbr;
    QString sDesc;
    QString sUnits;
    float fTarget = 0.0f; // a number, TargetMax, TargetMin, or MissingValue for none

    void Clear();
    // The record in the document file, at the reader's current position.
    bool fRead(FileIO& io);
    bool fWrite(FileIO& io) const;
    // Block n of the text export.
    bool Export(ExportFile& out, int n) const;
};

} // namespace vx
