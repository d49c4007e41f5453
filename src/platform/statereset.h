#pragma once
// The reset between tests reaches global state that lives outside the
// application state, in folders the application state may not include (the
// chart page, the drawing state): such state registers here, on its first
// use, how it goes back to its start, and the reset runs every one.

#include <functional>

namespace vx {

void onStateReset(std::function<void()> reset);
// Runs the registered resets, in the order they were registered.
void runStateResets();

} // namespace vx
