#pragma once
// The serial gauge reader as the main window sees it. The reader lives in the
// shared library kvcomm, loaded at run time; when the library is not there
// (or does not offer the reader) the main window has no reader, and the
// Device commands say that the gauge reader is not installed.

#include "gauge/kvdev.h"

#include <memory>

namespace vx {

// A new reader from the library beside the program (else on the library
// path); null when the library or its factory is missing or it makes none.
std::unique_ptr<KVdev> CreateGaugeReader();
// Starts loading the library on another core, so that CreateGaugeReader
// later finds it loaded; start-up calls it while it builds the window.
void PreloadGaugeLibrary();

} // namespace vx
