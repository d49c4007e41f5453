#pragma once
// The help pages: one HTML file per help context number, <n>.html, and the
// contents, index.html, in the help folder beside the program (HelpFile of
// the application state), else in the shared data folder.

#include <QString>

namespace vx {

inline constexpr const char* HelpContentsPage = "index.html";
// The help context of the technical-support page.
inline constexpr int SupportHelpContext = 18;

// The page of a context number; the contents for 0 (no topic of its own);
// empty when the page is not installed.
QString HelpPagePath(int context);
QString HelpContentsPath();

} // namespace vx
