#pragma once
// The main of the benchmarks that need a Qt application object: fonts need
// the GUI application, windows the widget one. Offscreen when there is no
// display.

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

template <class Application> int runBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
