#pragma once
// The tests of the chart views in core: a fresh application state for each
// study of a test, a recorder for the message boxes, a statistics object,
// the charts the view added, and the reference files of data/.

#include "charts/chartpage.h"
#include "model/studyfixture.h"
#include "stats/statistics.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <vector>

namespace vx::test {

// A reference file of tests/analysis/data; empty when it cannot be read.
inline QJsonObject analysisReference(const char* name) {
    QFile f(sourceTreeFile(QStringLiteral("tests/analysis/data/") + QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

class ChartViewTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        fresh();
    }
    void TearDown() override {
        chartPage().gphStart();
        setUi(nullptr);
    }
    // A fresh application state for the next study of a test.
    void fresh() {
        resetAppState();
        settings().NumSF = 4;
        rec = &installRecorder();
        chartPage().gphStart();
    }
    static const Chart& chartAt(int i) { return *chartPage().Charts.item(i); }
    static std::vector<int32_t> kinds() {
        std::vector<int32_t> out;
        for (const auto& c : chartPage().Charts)
            out.push_back(c->ChartType);
        return out;
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const ShownBox& b : rec->shown)
            out << b.text;
        return out;
    }

    Statistics stats;
    RecordingUi* rec = nullptr;
};

} // namespace vx::test
