#include "setup/designselection.h"

#include "designs/designwindows.h"

namespace vx {

std::function<bool(QWidget*)>& SetupDesignSelection() {
    static std::function<bool(QWidget*)> open = [](QWidget* parent) {
        return ShowDesignSelection(parent);
    };
    return open;
}

} // namespace vx
