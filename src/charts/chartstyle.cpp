/*
 * Turns chart values into text through the shared FormatSFn.
 */
#include "charts/chartstyle.h"

#include "platform/valuetext.h"

namespace vx {

// Reads NumSF at each call, so a changed setting applies immediately.
QString ChartStyle::formatSF(double x) const {
    return FormatSFn(NumSF, x);
}

} // namespace vx
