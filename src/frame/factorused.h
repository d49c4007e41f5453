#pragma once
// Whether a factor is in use, as the print log and the printed factor sheet
// say it.

#include <QString>

namespace vx {

// The catalogue's "Yes" when an unlocked study of the open problem uses the
// factor, else its "No". Tags the studies as IsFactorUsed does.
QString FactorUsedText(const QString& factorKey);

} // namespace vx
