// The gauge reader's outside inputs: the port map kvComm.INI, and the bytes
// a gauge sends, assembled into lines and cut by a mask. The first two bytes
// choose the mask's start and length; all the bytes are both the map file
// and the received stream.

#include "fuzzsupport.h"

#include "gauge/lineassembler.h"
#include "gauge/portmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        qputenv("XDG_CONFIG_HOME", vx::fuzz::scratchFolder().toLocal8Bit());
        return true;
    }();
    (void)ready;
    if (vx::fuzz::writeFile(vx::kvcomm::PortMapFile(), data, size))
        for (int port = 0; port <= 5; ++port) (void)vx::kvcomm::PortDevice(port);

    const int start = size > 0 ? int(int8_t(data[0])) : 0;
    const int length = size > 1 ? int(data[1]) : 0;
    vx::kvcomm::LineAssembler lines;
    for (size_t i = 0; i < size; ++i) {
        if (const auto line = lines.take(char(data[i]))) {
            if (line->isEmpty() || line->size() > vx::kvcomm::LineAssembler::MaxLine)
                __builtin_trap();
            (void)vx::kvcomm::MaskedReading(*line, start, length);
        }
        if (lines.buffer().size() > vx::kvcomm::LineAssembler::MaxLine) __builtin_trap();
    }
    return 0;
}
