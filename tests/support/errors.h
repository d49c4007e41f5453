#pragma once
// The number of the error a call raises, or 0 when it raises none.

#include "platform/vxerror.h"

#include <functional>

namespace vx::test {

inline int errorNumberOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VxError& e) {
        return e.number();
    }
    return 0;
}

} // namespace vx::test
