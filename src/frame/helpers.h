#pragma once
// Small routines that follow the user's settings: numbers to the chosen
// significant figures, the recent-document list and the cancel prompt. The
// routines that need no settings live in the platform layer
// (platform/valuetext.h, filenames.h, texthelpers.h).

#include <QString>

namespace vx {

// NumSF significant figures (FormatSFn): a value that is not 0 never
// reads "0".
QString FormatSF(double x);

// Puts the file at the top of the RecentFiles setting (exact comparison).
void AddToRecentList(const QString& file);

// Whether a dialog may be cancelled: asks first when it changed something
// and the ConfirmCancel setting is on.
bool OkToCancel(bool changed);

} // namespace vx
