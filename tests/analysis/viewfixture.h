#pragma once
// The main window of the analysis-view tests, with the program folder set
// to the build's, where the statistical tables and the designs are.

#include "mainwindow/windowfixture.h"
#include "platform/paths.h"

#include <functional>
#include <memory>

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

    // The window first, then the document `make` builds (it becomes the
    // application's problem), shown in the tree.
    frmMain& openDocument(const std::function<std::shared_ptr<Problem>()>& make) {
        frmMain& m = window();
        doc = make();
        m.ProblemToTree();
        return m;
    }

    std::shared_ptr<Problem> doc;
};

} // namespace vx::test
