#pragma once
// Where the program finds its own files and where it writes the user's.
//  - program folder: the executable's folder (tests may point it elsewhere);
//  - read-only files: beside the executable (the build), else in
//    <executable's folder>/../share/varidex (an installed copy), else in
//    <configured prefix>/share/varidex;
//  - the settings file: $XDG_CONFIG_HOME (default ~/.config);
//  - files the program writes (sample data, print log, reports):
//    $XDG_DATA_HOME/Varidex (default ~/.local/share/Varidex);
//  - what may be thrown away (the record of checked databases):
//    $XDG_CACHE_HOME/Varidex (default ~/.cache/Varidex).

#include <QString>

namespace vx::paths {

QString programFolder();
void setProgramFolder(const QString& folder); // empty restores the default

// <program folder>/../share/varidex, where an installed copy keeps its files.
QString installedShareFolder();

// The full path of a shipped read-only file, or empty when it is in none of
// the places above.
QString findProgramFile(const QString& name);

QString configFolder();
QString userDataFolder();
QString cacheFolder();
// userDataFolder()/SAMPDATA, created when missing.
QString sampleDataFolder();

// The settings file.
QString settingsFile();

} // namespace vx::paths
