#pragma once
// The setup dialogs on their own: a fresh application state with default
// settings, the shipped catalogue, a recorder for message boxes and a
// problem built in code.

#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "frame/shellhooks.h"
#include "model/studyfixture.h"
#include "setup/designselection.h"
#include "support/dialogdriver.h"
#include "support/gridtyping.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace vx::test {

class SetupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        resetAppState();
        ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
        rec = &installRecorder();
        shellHooks() = ShellHooks{};
        app().ThisProblem()->Clear();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
    }
    void TearDown() override {
        if (savedDesignSelection) SetupDesignSelection() = std::move(savedDesignSelection);
        shellHooks() = ShellHooks{};
        CloseLanguage();
        setUi(nullptr);
    }

    // The dialog shown (not modally) and active, for its controls to be used.
    template <class T> std::unique_ptr<T> open() {
        auto w = std::make_unique<T>();
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // A click on a check box's box, as the user clicks it.
    static void tick(QWidget* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // The design selection replaced by the 2x2 full factorial, built into
    // DlgStudy; designsOpened counts its openings. Undone at tear-down.
    void fakeDesignSelection() {
        savedDesignSelection = SetupDesignSelection();
        SetupDesignSelection() = [this](QWidget*) {
            ++designsOpened;
            twoByTwoDesign(*app().DlgStudy);
            return true;
        };
    }

    static QString text(const char* key) { return GetText(QString::fromLatin1(key)); }
    QStringList messages() const {
        QStringList m;
        for (const auto& b : rec->shown) m << b.text;
        return m;
    }
    // The boxes shown so far are forgotten.
    void forgetBoxes() { rec->shown.clear(); }

    QTemporaryDir dir;
    RecordingUi* rec = nullptr;
    int designsOpened = 0;

private:
    std::function<bool(QWidget*)> savedDesignSelection;
};

} // namespace vx::test
