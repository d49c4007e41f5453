#pragma once
// The checks' tests: a fresh application state with the shipped catalogue
// open, the catalogue's text of a key, and a factor's level names.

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

inline QStringList levelNames(const Factor& f) {
    QStringList names;
    for (const Level& l : f.Levels) names << l.sName;
    return names;
}

} // namespace vx::test
