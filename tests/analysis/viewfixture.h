#pragma once
// The main window of the analysis-view tests, with the program folder set
// to the build's, where the statistical tables and the designs are.

#include "mainwindow/windowfixture.h"
#include "platform/paths.h"

#include <QAction>
#include <QMenu>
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

    // The command of a node's pop-up menu, the menu opened and closed
    // first as a right click does.
    void popup(frmMain& m, const QString& key, QAction* command) {
        click(key, Qt::RightButton);
        settle();
        for (QMenu* menu : {m.mnuPopup2, m.mnuPopUp3}) menu->hide();
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    // The boxes shown while `act` ran, each after `where`.
    QStringList boxesDuring(const QString& where, const std::function<void()>& act) {
        QStringList boxes;
        const auto before = rec->shown.size();
        act();
        settle();
        for (auto i = before; i < rec->shown.size(); ++i) boxes << where + u' ' + rec->shown[i].text;
        return boxes;
    }

    std::shared_ptr<Problem> doc;
};

} // namespace vx::test
