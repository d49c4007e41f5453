// The main of the benchmarks that open windows: they need the widget
// application.

#include "benchmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
