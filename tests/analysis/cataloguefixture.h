#pragma once
// The analysis tests without windows: a fresh state and problem, message
// boxes recorded, and the shipped UI-text catalogue open in English.

#include "frame/language.h"
#include "model/studyfixture.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

namespace vx::test {

class CatalogueStudyTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        rec = &installRecorder();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
    }
    void TearDown() override {
        CloseLanguage();
        setUi(nullptr);
    }

    RecordingUi* rec = nullptr;
};

} // namespace vx::test
