#pragma once
// The sample documents: shipped in the SAMPDATA folder beside the program
// (or in the shared data folder), installed into the user's sample-data
// folder, where the open dialog starts, so that a new user has something to
// open.

#include <QString>

namespace vx {

inline constexpr const char* SampleFolderName = "SAMPDATA";

// The first copy that could not be written, and why.
struct SampleFailure {
    QString file;
    QString why;
};

// Copies every shipped sample document (*.VRQ) of `shipped` into `target`
// where no file of its name is yet; the copies are the user's to change.
// Returns the number of documents copied. Without a shipped folder nothing
// happens. A copy that cannot be written is left out (no part of it stays)
// and the first such is given in `failure`.
int InstallSampleDocuments(const QString& shipped, const QString& target,
                           SampleFailure* failure = nullptr);

} // namespace vx
