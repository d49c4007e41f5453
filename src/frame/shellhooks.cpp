#include "frame/shellhooks.h"

namespace vx {

ShellHooks& shellHooks() {
    static ShellHooks hooks;
    return hooks;
}

} // namespace vx
