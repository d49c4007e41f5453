#pragma once
// The serial gauge reader's interface, shared by the program and the gauge
// library kvcomm, which the program loads at run time. Both sides are built
// from this header with the same compiler, so a plain C++ interface crosses
// the library boundary; only the factory is a C function.

#include <QString>
#include <cstdint>
#include <functional>

namespace vx {

// The caller number that the reader acts on; the same on both sides.
inline constexpr int32_t DeviceKey = 0x56584B44;

class KVdev {
public:
    virtual ~KVdev() = default;
    // Takes the stored settings string; an empty or damaged one gives the
    // reader's defaults. Always 0.
    virtual int Initialise(const QString& settings) = 0;
    // Shows the reader's settings dialog; the new settings string when the
    // user changed and confirmed something, else empty.
    virtual QString Configure(int32_t key) = 0;
    // Starts reading; each reading then arrives through DataReady. 0 when
    // the port is open and reading, non-zero (after a message) when it could
    // not be opened; 0 without doing anything for a wrong key.
    virtual int ReadData(int32_t key) = 0;
    virtual void StopReading() = 0;

    // One reading, on the user-interface thread, from within the port's
    // receive notification. Errors it throws are ignored.
    std::function<void(const QString& line)> DataReady;
    // Reading ended without StopReading (the port went away and the reader
    // closed it after saying so), on the user-interface thread.
    std::function<void()> ReadingStopped;
};

// The name of the library and of the C function in it that makes a reader:
//   extern "C" vx::KVdev* kvcomm_create_reader();
// returns a new reader that the caller owns and deletes.
inline constexpr const char* GaugeLibraryName = "kvcomm";
inline constexpr const char* GaugeFactorySymbol = "kvcomm_create_reader";

} // namespace vx
