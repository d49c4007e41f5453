#include "platform/fontwarmup.h"

#include <QFontDatabase>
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

FontListing::FontListing() {
    try {
        // The toolkit's font database may be used from any thread.
        m_lister = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // The first window that needs a font makes the list.
    }
}

FontListing::~FontListing() {
    if (m_lister.joinable()) m_lister.join();
}

} // namespace vx
