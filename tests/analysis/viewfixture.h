#pragma once
// The main window of the analysis-view tests, with the program folder set
// to the build's, where the statistical tables and the designs are.

#include "mainwindow/windowfixture.h"
#include "platform/paths.h"

namespace vx::test {

class AnalysisViewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        paths::setProgramFolder(builtFolder());
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        paths::setProgramFolder(QString());
    }
};

} // namespace vx::test
