#pragma once
// How a file that could not be written is told: the caller's own first line,
// which names the file, then why, and that the disk was left as it was
// (every whole file goes through SafeFile, which replaces nothing on failure).

#include <QString>

namespace vx {

// `firstLine` (for example "Could not write the file /home/ann/a.VRQ"), a
// line break, and the reason: "Reason: No space left on device. Nothing on
// the disk was changed." Just `firstLine` when there is no reason.
QString WriteFailureMessage(const QString& firstLine, const QString& why);

// The settings file could not be written: which file and why.
QString SettingsWriteFailure(const QString& file, const QString& why);

} // namespace vx
