#pragma once
// What the simulator knows while it runs: the machine in use and the one the
// settings name, the switches, the factor names, the last result and the
// count of runs towards revealing the machine.

#include "simulator/machine.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace mockmill {

// A source of random numbers in [0, 1).
using Random = std::function<double()>;

struct MillState {
    // Machine chosen in the settings, 0 for a random one; it becomes the
    // machine in use when that is revealed. Never saved.
    int16_t iMachineSetting = 0;
    // Names shown above the switches, factors 1 to 6 at indices 0 to 5.
    std::array<QString, SwitchCount> sFactorName;
    // Runs since the window loaded or the machine setting last changed. Wide
    // enough that a long session never overflows it.
    int64_t iGoCount = 0;

    // Machine in use, 1 to 12.
    int16_t iMachine = 1;
    Switches iSwitch{};
    int16_t iResult = 0;
};

// The machine in use becomes the setting, or a random machine for 0.
inline void ChooseMachine(MillState& st, const Random& rnd) {
    st.iMachine =
        st.iMachineSetting != 0 ? st.iMachineSetting : static_cast<int16_t>(RandomMachine(rnd()));
}

} // namespace mockmill
