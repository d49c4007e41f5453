// The gauge library's one exported function: the program finds it by name
// after loading the library, and owns and deletes the reader it returns.

#include "gauge/kvdevreader.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT vx::KVdev* kvcomm_create_reader() {
    try {
        return new vx::kvcomm::KVdevReader;
    } catch (...) {
        return nullptr;
    }
}
