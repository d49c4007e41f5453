#include "charts/chartstyle.h"

#include "platform/valuetext.h"

namespace vx {

QString ChartStyle::formatSF(float x) const {
    return FormatSFn(NumSF, x);
}

} // namespace vx
