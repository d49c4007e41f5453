#include "mainwindow/gaugereader.h"

#include "platform/paths.h"

#include <QDir>
#include <QLibrary>

namespace vx {

std::unique_ptr<KVdev> CreateGaugeReader() {
    using Factory = KVdev* (*)();
    const QString name = QString::fromLatin1(GaugeLibraryName);
    // Beside the program first, so an installed copy elsewhere never shadows
    // the one built with it.
    for (const QString& candidate : {QDir(paths::programFolder()).filePath(name), name}) {
        QLibrary lib(candidate);
        if (!lib.load()) continue;
        auto make = reinterpret_cast<Factory>(lib.resolve(GaugeFactorySymbol));
        if (!make) continue;
        // The library stays loaded for the rest of the run: the reader's code lives in it.
        return std::unique_ptr<KVdev>(make());
    }
    return nullptr;
}

} // namespace vx
