#pragma once
// Where the tests find the built program, its data files and the source
// tree. Only testpaths.cpp knows the folders, so that no other test source
// depends on where the tree was checked out and a compiler cache can reuse
// their objects in another checkout.

#include <QString>

namespace vx::test {

// A file beside the built program ("VRXlang.db", "varidex").
QString builtFile(const QString& name);
// The built program's folder.
QString builtFolder();
// A path below the build folder ("tools/makedesigns/makedesigns").
QString buildTreeFile(const QString& relative);
// A path below the source folder ("src").
QString sourceTreeFile(const QString& relative);

} // namespace vx::test
