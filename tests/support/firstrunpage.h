#pragma once
// The chart pane of the main window as a first run shows it: a window of
// 600 x 400 (the stored settings' first values) whose problem tree takes its
// left part, the menu and tool bars and the status line their rows. The
// chart stress tests draw pages of this size; the main window's tests hold
// it to what the window gives its chart pane.

namespace vx::test {

inline constexpr int FirstRunPaneWidth = 379;
inline constexpr int FirstRunPaneHeight = 346;

} // namespace vx::test
