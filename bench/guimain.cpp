// The main of the benchmarks that measure text: fonts need the GUI
// application.

#include "benchmain.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    return runBenchmarks<QGuiApplication>(argc, argv);
}
