#pragma once
// The serial gauge reader as the main window sees it. The reader lives in the
// shared library kvcomm, loaded at run time; when the library is not there
// (or does not offer the reader) the main window has no reader and the Device
// commands only switch their menu items.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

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
    // Starts reading; each reading then arrives through DataReady.
    virtual int ReadData(int32_t key) = 0;
    virtual void StopReading() = 0;

    // One reading, on the user-interface thread.
    std::function<void(const QString& line)> DataReady;
};

// The name of the library and of the C function in it that makes a reader
// (returns a new KVdev the caller owns, or null).
inline constexpr const char* GaugeLibraryName = "kvcomm";
inline constexpr const char* GaugeFactorySymbol = "kvcomm_create_reader";

// A new reader from the library beside the program (else on the library
// path); null when the library or its factory is missing or it makes none.
std::unique_ptr<KVdev> CreateGaugeReader();

} // namespace vx
