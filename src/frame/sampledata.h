#pragma once
// The sample documents: shipped in the SAMPDATA folder beside the program
// (or in the shared data folder), installed into the user's sample-data
// folder, where the open dialog starts, so that a new user has something to
// open.

#include <QString>

namespace vx {

inline constexpr const char* SampleFolderName = "SAMPDATA";

// Copies every shipped sample document (*.VRQ) of `shipped` into `target`
// where no file of its name is yet; the copies are the user's to change.
// Returns the number of documents copied. Without a shipped folder nothing
// happens.
int InstallSampleDocuments(const QString& shipped, const QString& target);

} // namespace vx
