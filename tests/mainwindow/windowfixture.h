#pragma once
// The main window for tests: default settings, the shipped text catalogue, a
// recorder for message boxes, file dialogs answered from a queue, and the
// fixture document saved in a private folder.

#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "frame/shellhooks.h"
#include "mainwindow/frmmain.h"
#include "model/docfixture.h"
#include "platform/keytree.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vx::test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        resetAppState();
        ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
        settings().DataDir = dir.path() + u'/';
        rec = &installRecorder();
        ASSERT_TRUE(OpenLanguage(vx::test::builtFile(QStringLiteral("VRXlang.db")),
                                 QStringLiteral("English")));
        shellHooks() = ShellHooks{};
        shellHooks().endProgram = [this] { ++programEnded; };
    }

    void TearDown() override {
        w.reset();
        shellHooks() = ShellHooks{};
        CloseLanguage();
        setUi(nullptr);
    }

    // The fixture document written to <dir>/name.
    QString fixtureFile(const QString& name = QStringLiteral("fixture.VRQ")) {
        const QString path = dir.filePath(name);
        auto p = makeFixtureDocument();
        EXPECT_TRUE(p->Save(path));
        app().setThisProblem(std::make_shared<Problem>());
        return path;
    }

    // A main window loaded and shown, as start-up shows it.
    frmMain& window() {
        w = std::make_unique<frmMain>();
        shellHooks().askFile = [this](const FileDialogRequest& r) {
            requests.push_back(r);
            if (dialogAnswers.empty()) return QString();
            const QString a = dialogAnswers.front();
            dialogAnswers.pop_front();
            return a;
        };
        w->Load();
        w->showPlaced();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return *w;
    }

    // Presses and releases a mouse button on the node, as the user does.
    void click(const QString& key, Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidgetItem* item = w->sstv1->node(key);
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        w->sstv1->scrollToItem(item);
        const QRect r = w->sstv1->visualItemRect(item);
        QTest::mouseClick(w->sstv1->viewport(), button, {}, QPoint(r.left() + 8, r.center().y()));
    }

    QStringList childKeys(const QString& key) const {
        QStringList keys;
        QTreeWidgetItem* n = w->sstv1->node(key);
        for (int i = 0; i < n->childCount(); ++i)
            keys << KeyTree::nodeKey(n->child(i));
        return keys;
    }

    // The document as its file holds it.
    QByteArray savedBytes() {
        const QString path = dir.filePath(QStringLiteral("bytes.VRQ"));
        QFile::remove(path);
        EXPECT_TRUE(app().ThisProblem()->Save(path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    int boxesShown() const { return static_cast<int>(rec->shown.size()); }

    QTemporaryDir dir;
    RecordingUi* rec = nullptr;
    std::unique_ptr<frmMain> w;
    std::vector<FileDialogRequest> requests;
    std::deque<QString> dialogAnswers;
    int programEnded = 0;
};

} // namespace vx::test
