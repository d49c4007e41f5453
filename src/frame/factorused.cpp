#include "frame/factorused.h"

#include "frame/language.h"
#include "model/studycopy.h"

namespace vx {

QString FactorUsedText(const QString& factorKey) {
    return IsFactorUsed(factorKey) ? GetText(QStringLiteral("Yes")) : GetText(QStringLiteral("No"));
}

} // namespace vx
