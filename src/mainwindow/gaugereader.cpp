#include "mainwindow/gaugereader.h"

#include "platform/paths.h"

#include <QDir>
#include <QLibrary>
#include <future>

namespace vx {

namespace {

// Beside the program first, so an installed copy elsewhere never shadows
// the one built with it.
QStringList candidates() {
    const QString name = QString::fromLatin1(GaugeLibraryName);
    return {QDir(paths::programFolder()).filePath(name), name};
}

std::future<void>& preloading() {
    static std::future<void> loading;
    return loading;
}

} // namespace

void PreloadGaugeLibrary() {
    if (preloading().valid()) return;
    preloading() = std::async(std::launch::async, [files = candidates()] {
        for (const QString& candidate : files)
            if (QLibrary(candidate).load()) return;
    });
}

std::unique_ptr<KVdev> CreateGaugeReader() {
    using Factory = KVdev* (*)();
    if (preloading().valid()) preloading().get();
    for (const QString& candidate : candidates()) {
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
