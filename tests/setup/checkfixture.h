#pragma once
// The checks' tests: a fresh application state with the shipped catalogue
// open, and the catalogue's text of a key.

#include "frame/appstate.h"
#include "frame/language.h"
#include "model/studyfixture.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>

namespace vx::test {

class CheckTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
    }
    void TearDown() override { CloseLanguage(); }

    static QString text(const char* key) { return GetText(QString::fromLatin1(key)); }
};

} // namespace vx::test
