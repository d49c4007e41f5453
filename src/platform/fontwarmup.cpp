#include "platform/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace vx {

FontWarmUp::FontWarmUp() {
    try {
        // FcInit loads the configuration once for the process; the
        // toolkit's own calls then use it.
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit reads the configuration itself.
    }
}

FontWarmUp::~FontWarmUp() {
    finish();
}

void FontWarmUp::finish() {
    if (m_reader.joinable()) m_reader.join();
}

} // namespace vx
