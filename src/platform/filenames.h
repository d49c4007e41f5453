#pragma once
// The parts of a path and joining them; paths use "/". Needs nothing but Qt
// Core, so that a program that shares no other code with Varidex can build it.

#include <QString>

namespace vx {

QString GetFPath(const QString& path); // up to and including the last "/"
QString GetFName(const QString& path); // after the last "/"; empty when none
QString GetFExt(const QString& path);  // extension in upper case, no dot
// folder & "/" & name with one "/" between them; either part may be empty.
QString JoinPath(const QString& folder, const QString& name);
// A file (not a folder) that can be opened for reading.
bool FileExists(const QString& path);

} // namespace vx
